// Marking texts KN: the record line with its seven blanks, short lines,
// text fields, properties, the refused texts, the outline from the stroke
// font and the parts.
#include "OperationTestHosts.h"

#include "core/ZavGlut.h"
#include "operations/drilling-marking/CKN.h"

namespace
{
// Checks a marking text from its record line through setters and rebuild to the outline on screen.
// Nearly every test starts with Read, which makes a CKN on the beam or a given part, then changes
// it and compares fields and record text. The text of the line is a state of its own: single
// setters change the fields alone, and Recalculate or SetFromValues with a leading 0 writes them
// into the line. The last test needs the stroke font and is skipped where it cannot be set up.
class MarkingTextTest : public OperationTest
{
protected:
    // Without pPart the text goes on the fixture's beam. The host is handed over twice, as its
    // type and as the object, and both must come from the same part.
    CKN* Read(const wchar_t* pszLine, C3DObject* pPart = nullptr)
    {
        CKN* p = Adopt(new CKN(&m_file));
        C3DObject* pHost = pPart ? pPart : m_pBeam;
        p->SetFromZavLine(pszLine, ZavTyp::kKN, pHost->GetTyp(), pHost);
        return p;
    }
};

TEST_F(MarkingTextTest, ReadsTheExampleLineAndWritesItBackUnchanged)
{
    // The line is already in the form the rebuild writes, seven blanks and six fields, so
    // Recalculate further down must give it back unchanged.
    CKN* p = Read(L"KN       1250,2,W1,300.5,0,7;");
    EXPECT_DOUBLE_EQ(p->GetParamX().GetValue(), 1250);
    EXPECT_EQ(p->GetBezugsebene(), 2);
    EXPECT_EQ(Utf8(p->GetParamTxt()), "W1");
    EXPECT_EQ(Utf8(p->GetName()), "W1");
    EXPECT_DOUBLE_EQ(p->GetParamY().GetValue(), 300.5);
    EXPECT_DOUBLE_EQ(p->GetParamZ().GetValue(), 0);
    EXPECT_EQ(p->GetIndex(), 7);
    EXPECT_FALSE(p->IsAutoZ());
    p->Recalculate();
    EXPECT_EQ(Utf8(p->GetText()), "KN       1250,2,W1,300.5,0,7;");
    // Reading the line also enters the text in the list of its host; the test adds nothing itself.
    EXPECT_TRUE(m_pBeam->m_plKN->Find(p));
    EXPECT_EQ(Utf8(p->GetInfoText()),
              "Typ: " + Utf8(p->GetTypeName()) + ", x: 1250, e: 2, txt: W1");
}

TEST_F(MarkingTextTest, ShortLineKeepsItsTextUntilRebuilt)
{
    // The missing y, z and index read as 0 and the line stays as read. The rebuild then writes
    // them out as ",0,0,0" but keeps the single blank behind KN.
    CKN* p = Read(L"KN 100,2,AB;");
    EXPECT_DOUBLE_EQ(p->GetParamY().GetValue(), 0);
    EXPECT_EQ(p->GetIndex(), 0);
    EXPECT_EQ(Utf8(p->GetText()), "KN 100,2,AB;");
    p->Recalculate();
    EXPECT_EQ(Utf8(p->GetText()), "KN 100,2,AB,0,0,0;");
}

TEST_F(MarkingTextTest, FieldFormsAndPlaneRounding)
{
    // Blanks at both ends of the text field are cut, the one inside stays.
    EXPECT_EQ(Utf8(Read(L"KN       100,2, A B ,1,2,3;")->GetParamTxt()), "A B");
    // The same field is treated in two ways: a plane read from a line is cut, 2.9 to 2, while one
    // set as a property is rounded, 2.5 to 3.
    CKN* p = Read(L"KN       100,2.9,T,1,2,3;");
    EXPECT_EQ(p->GetBezugsebene(), 2);
    EXPECT_TRUE(p->SetPropertyValue(2, CReal(2.5)));
    EXPECT_EQ(p->GetBezugsebene(), 3);
    // A plane of 12 is kept as 12 in the property, but the info text shows 2 and the rebuilt line
    // below writes 2.
    CKN* pTwelve = Read(L"KN       100,12,T,1,2,3;");
    EXPECT_DOUBLE_EQ(pTwelve->GetPropertyValue(2).GetValue(), 12);
    EXPECT_EQ(Utf8(pTwelve->GetInfoText()),
              "Typ: " + Utf8(pTwelve->GetTypeName()) + ", x: 100, e: 2, txt: T");
    // A tiny negative x must come out as "0", not as "-0" or with decimals; 300.50 and 2.0
    // likewise lose their trailing zeros.
    pTwelve->SetPropertyValue(1, CReal(-0.00001));
    pTwelve->SetPropertyValue(4, CReal(300.50));
    pTwelve->SetPropertyValue(5, CReal(2.0));
    pTwelve->Recalculate();
    EXPECT_EQ(Utf8(pTwelve->GetText()), "KN       0,2,T,300.5,2,3;");
}

TEST_F(MarkingTextTest, PropertiesByIndexAndKind)
{
    // Indexes follow the fields of the line: 1 is x, 2 the plane, 3 the text, 4 y, 5 z and 6 the
    // index. Asking for the wrong kind gives an empty string or 0, and setting the wrong kind or
    // an index outside gives false.
    CKN* p = Read(L"KN       1250,2,W1,300.5,0,7;");
    EXPECT_EQ(Utf8(p->GetPropertyString(3)), "W1");
    for (int i : {0, 1, 2, 4, 5, 6, 7})
        EXPECT_TRUE(p->GetPropertyString(i).IsEmpty()) << i;
    EXPECT_DOUBLE_EQ(p->GetPropertyValue(3).GetValue(), 0);
    EXPECT_DOUBLE_EQ(p->GetPropertyValue(6).GetValue(), 7);
    EXPECT_DOUBLE_EQ(p->GetPropertyValue(7).GetValue(), 0);
    EXPECT_FALSE(p->SetPropertyValue(3, CReal(1)));
    EXPECT_FALSE(p->SetPropertyValue(7, CReal(1)));
    EXPECT_FALSE(p->SetPropertyString(1, L"X"));
    // Whole-number fields round on setting: 8.5 becomes 9.
    EXPECT_TRUE(p->SetPropertyValue(6, CReal(8.5)));
    EXPECT_EQ(p->GetIndex(), 9);
    EXPECT_TRUE(p->SetPropertyString(3, L"W 2"));
    EXPECT_EQ(Utf8(p->GetText()), "KN       1250,2,W1,300.5,0,7;"); // setters store only
    p->Recalculate();
    EXPECT_EQ(Utf8(p->GetText()), "KN       1250,2,W 2,300.5,0,9;");
}

TEST_F(MarkingTextTest, TextSettersRefuseSeparatorsAndLineBreaks)
{
    // Fault: a "," or ";" or a line break in the text was written unescaped
    // and changed the record or added one.
    CKN* p = Read(L"KN       1250,2,W1,300.5,0,7;");
    for (const wchar_t* psz : {L"A,B", L"A;B", L"A\nB", L"A\rB"})
    {
        EXPECT_FALSE(p->SetPropertyString(3, psz));
        EXPECT_FALSE(p->SetParamTxt(psz));
        EXPECT_EQ(Utf8(p->GetParamTxt()), "W1");
        // SetFromValues has to take the numbers and the plane even when it refuses the text, so
        // the line is rebuilt with 5, 3, 6, 7 and 1 around the old "W1".
        p->SetFromValues(0, CReal(5), CReal(6), CReal(7), 3, psz, 1);
        EXPECT_EQ(Utf8(p->GetParamTxt()), "W1");
        EXPECT_EQ(Utf8(p->GetText()), "KN       5,3,W1,6,7,1;");
    }
}

TEST_F(MarkingTextTest, EmptyTextReadsBackEmptyWithLaterFieldsInPlace)
{
    // Fault: an empty text left the text field out, so y was read as the
    // text and the later values moved up.
    CKN* p = Read(L"KN       1250,2,W1,300.5,0,7;");
    // An empty text is allowed, unlike one with separators. The rebuild writes it as one blank, ",
    // ,", which holds the field's place so that 300.5 is still read as y.
    EXPECT_TRUE(p->SetPropertyString(3, CString()));
    p->Recalculate();
    EXPECT_EQ(Utf8(p->GetText()), "KN       1250,2, ,300.5,0,7;");
    CKN* pBack = Read(p->GetText());
    EXPECT_TRUE(pBack->GetParamTxt().IsEmpty());
    EXPECT_DOUBLE_EQ(pBack->GetParamY().GetValue(), 300.5);
    EXPECT_EQ(pBack->GetIndex(), 7);
    pBack->Recalculate();
    // The second rebuild must equal the first, otherwise an empty text would change the file with
    // every save.
    EXPECT_EQ(pBack->GetText(), p->GetText());
    EXPECT_TRUE(Read(L"KN       1250,2,,300.5,0,7;")->GetParamTxt().IsEmpty());
}

TEST_F(MarkingTextTest, RebuildGuardsAndDeactivation)
{
    // A new object has no record line yet. Setting values through the form without the leading 0
    // then neither makes a line nor stores them: x stays 0.
    CKN* pEmpty = Adopt(new CKN(&m_file));
    pEmpty->SetFromValues(CReal(1), CReal(2), CReal(3), 2, L"T", 4);
    EXPECT_TRUE(pEmpty->GetText().IsEmpty());
    EXPECT_DOUBLE_EQ(pEmpty->GetParamX().GetValue(), 0);
    CKN* pGlued = Adopt(new CKN(&m_file));
    // With the ";" right behind the keyword there are no blanks to keep, so the rebuild puts in
    // one of its own.
    pGlued->SetText(L"KN;");
    pGlued->SetFromValues(0, CReal(0), CReal(0), CReal(0), 2, L"Text", 0);
    EXPECT_EQ(Utf8(pGlued->GetText()), "KN 0,2,Text,0,0,0;");
    CKN* p = Read(L"KN       1250,2,W1,300.5,0,7;");
    // Deactivation shows in GetOrgString alone; GetText stays the bare record, and the rebuild
    // must bring both up to date.
    p->SetDeactivated(true, true);
    p->SetPropertyValue(1, CReal(1300));
    p->Recalculate();
    EXPECT_EQ(Utf8(p->GetText()), "KN       1300,2,W1,300.5,0,7;");
    EXPECT_EQ(Utf8(p->GetOrgString()), "TXT // KN       1300,2,W1,300.5,0,7;");
    // Moving changes the stored x to 1310 but not the line, which shows 1300 until the next
    // rebuild.
    p->MoveXY(CReal(10), CReal(0));
    EXPECT_DOUBLE_EQ(p->GetParamX().GetValue(), 1310);
    EXPECT_EQ(Utf8(p->GetText()), "KN       1300,2,W1,300.5,0,7;");
}

TEST_F(MarkingTextTest, SavedStateCopyAndParts)
{
    CKN* p = Read(L"KN       1250,2,W1,300.5,0,7;");
    p->SetFromValues(0, CReal(1), CReal(2), CReal(3), 4, L"Z", 5);
    // Brings back the values the line was read with, for the text and the plane as well as x.
    p->RestoreState(true, false, false);
    EXPECT_DOUBLE_EQ(p->GetParamX().GetValue(), 1250);
    EXPECT_EQ(Utf8(p->GetParamTxt()), "W1");
    EXPECT_EQ(p->GetBezugsebene(), 2);
    CKN* pCopy = Adopt(new CKN(*p));
    EXPECT_NE(pCopy->GetId(), p->GetId());
    EXPECT_EQ(Utf8(pCopy->GetParamTxt()), "W1");
    // Both parts are selected first so that the change of part can be seen to clear the selection
    // of the old host and the new one. It also moves the text from one list to the other.
    m_pBeam->SetSelectState(1);
    m_pBoard->SetSelectState(1);
    p->SetParentBauteil(m_pBoard);
    EXPECT_FALSE(m_pBeam->m_plKN->Find(p));
    EXPECT_TRUE(m_pBoard->m_plKN->Find(p));
    EXPECT_EQ(m_pBeam->GetSelectState(), 0);
    EXPECT_EQ(m_pBoard->GetSelectState(), 0);
    EXPECT_TRUE(p->IsPlattenBearbeitung());
    EXPECT_FALSE(p->IsBalkenBearbeitung());
    // Without a part the text belongs to neither kind and falls back to layer 0.
    CKN* pLoose = Adopt(new CKN(&m_file));
    EXPECT_FALSE(pLoose->IsPlattenBearbeitung());
    EXPECT_EQ(pLoose->GetLayerNumber(), 0);
}

TEST_F(MarkingTextTest, TurnOverSwapsBeamSidesAndMirrorsBoardHeights)
{
    m_file.SetElementLength(CReal(1000));
    // On the beam the turn swaps plane 1 for 3. On the board the plane stays and z is mirrored in
    // the frame height: 80 - 30 = 50. Neither x changes, and TurnElement rebuilds the lines
    // itself.
    CKN* pBeamText = Read(L"KN       100,1,T,0,0,0;");
    CKN* pBoardText = Read(L"KN       100,2,T,0,30,0;", m_pBoard);
    m_file.TurnElement();
    EXPECT_EQ(Utf8(pBeamText->GetText()), "KN       100,3,T,0,0,0;");
    EXPECT_EQ(Utf8(pBoardText->GetText()), "KN       100,2,T,0,50,0;"); // frame height 80
}

TEST_F(MarkingTextTest, OutlineWidthFromStrokeFontWidths)
{
    if (!ZavGlutInit())
        GTEST_SKIP() << "no X display";
    CKN* p = Read(L"KN       1250,2,W1,300.5,0,7;");
    // Size 100 is the font's own scale, where the text is as wide as the sum of its stroke widths.
    // At 50 further down it is half as wide.
    p->SetTextSize(100.0f);
    const float w = static_cast<float>(ZavStrokeWidth('W') + ZavStrokeWidth('1'));
    ASSERT_GT(w, 0.0f);
    EXPECT_FLOAT_EQ(p->GetTextWidth(), w);
    // The outline reaches 2 below the text and 4 above it whatever the size: 100 + 4 = 104 here
    // and 50 + 4 = 54 below. Only the text itself is scaled.
    EXPECT_FLOAT_EQ(p->GetOutlineCorner(0)[1], -2.0f);
    EXPECT_FLOAT_EQ(p->GetOutlineCorner(2)[0], w);
    EXPECT_FLOAT_EQ(p->GetOutlineCorner(2)[1], 104.0f);
    p->SetTextSize(50.0f);
    EXPECT_FLOAT_EQ(p->GetOutlineCorner(1)[0], w / 2);
    EXPECT_FLOAT_EQ(p->GetOutlineCorner(3)[1], 54.0f);
    // A character that code page 1252 lacks is measured as its default one.
    p->SetFromValues(0, CReal(0), CReal(0), CReal(0), 2, CString(L"\x4e2d"), 0);
    // Half of the width of "?", because the size is still 50 from above.
    EXPECT_FLOAT_EQ(p->GetTextWidth(), ZavStrokeWidth('?') / 2.0f);
}
} // namespace
