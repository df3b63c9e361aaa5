// Notches REFKER: the record line, empty texts, the plane default, span
// and depth from plane and part, properties and the factory's defaults.
#include "OperationTestHosts.h"

#include "operations/drilling-marking/CKER.h"

namespace
{
// Checks notches on a beam: reading the line with x, text and plane, rebuilding it, and the span
// and depth that follow from the plane and the beam's size. Read hangs a new notch on the beam
// that SetUp has resized. The parameterised test covers the forms of the line, the others change a
// notch by setters or through its part and compare text and geometry. The last one goes through
// the file's factory instead of Read.
class NotchTest : public OperationTest
{
protected:
    void SetUp() override
    {
        // The base call must come first, since it provides the beam that is resized next.
        OperationTest::SetUp();
        // Width 60 and height 200 differ so that a span shows which side it was taken from.
        m_pBeam->SetSize(3000, 60, 200, 0);
    }
    CKER* Read(const CString& strLine)
    {
        CKER* p = Adopt(new CKER(&m_file));
        p->SetFromZavLine(strLine, m_pBeam);
        return p;
    }
};

struct NotchCase
{
    const wchar_t* pszLine;
    double x;
    const char* pszTxt;
    int e;
};

// Names a failing case by its record line in the test output.
void PrintTo(const NotchCase& c, std::ostream* os) { *os << CString(c.pszLine).ToUtf8(); }

class NotchRecordTest : public NotchTest, public ::testing::WithParamInterface<NotchCase>
{};

// A missing plane and a plane of 0 both give 3, while 7 is taken as it is. Blanks around the text
// are cut and one behind the number does no harm. An empty text counts as a field whether it is
// written as ", ," or ",,".
const NotchCase kNotchCases[] = {
    {L"REFKER   125.5,A,3;", 125.5, "A", 3},
    {L"REFKER   100;", 100, "", 3},
    {L"REFKER   100,Text with blanks ,1;", 100, "Text with blanks", 1},
    {L"REFKER   100,A,0;", 100, "A", 3},
    {L"REFKER   100,A,7;", 100, "A", 7},
    {L"REFKER   100 ,A,2;", 100, "A", 2},
    // Fault: an empty text (written as one blank) let the plane field be
    // read as the text.
    {L"REFKER   5, ,3;", 5, "", 3},
    {L"REFKER   5, ,1;", 5, "", 1},
    {L"REFKER   5,,4;", 5, "", 4},
};

TEST_P(NotchRecordTest, ReadsXTextAndPlane)
{
    const NotchCase& c = GetParam();
    CKER* p = Read(c.pszLine);
    EXPECT_DOUBLE_EQ(p->GetParamX().GetValue(), c.x);
    EXPECT_EQ(Utf8(p->GetParamTxt()), c.pszTxt);
    EXPECT_EQ(p->GetBezugsebene(), c.e);
    // The line is kept as read even where a value differs from it: "REFKER   100,A,0;" keeps its 0
    // although the plane is 3.
    EXPECT_EQ(Utf8(p->GetText()), CString(c.pszLine).ToUtf8());
    EXPECT_TRUE(m_pBeam->m_plKER->Find(p));
}

INSTANTIATE_TEST_SUITE_P(Lines, NotchRecordTest, ::testing::ValuesIn(kNotchCases));

TEST_F(NotchTest, RebuildKeepsTheBlanksAndWritesAnEmptyTextAsOneBlank)
{
    CKER* p = Read(L"REFKER   5,A,3;");
    // The three blanks behind the keyword come from the line that was read; the rebuild replaces
    // the fields only.
    p->SetFromValues(0, CReal(12.5), L"A", 3);
    EXPECT_EQ(Utf8(p->GetText()), "REFKER   12.5,A,3;");
    p->SetFromValues(0, CReal(12.50000), CString(), 1);
    EXPECT_EQ(Utf8(p->GetText()), "REFKER   12.5, ,1;");
    CKER* pBack = Read(p->GetText());
    EXPECT_TRUE(pBack->GetParamTxt().IsEmpty());
    EXPECT_EQ(pBack->GetBezugsebene(), 1);
    // Rounds to zero and is written without a sign.
    p->SetFromValues(0, CReal(-0.00001), L"B", 3);
    EXPECT_EQ(Utf8(p->GetText()), "REFKER   0,B,3;");
    CKER* pGlued = Adopt(new CKER(&m_file));
    // No blank stands behind the keyword here, so the rebuild adds a single one.
    pGlued->SetText(L"REFKER;");
    pGlued->SetFromValues(0, CReal(125.5), L"A", 3);
    EXPECT_EQ(Utf8(pGlued->GetText()), "REFKER 125.5,A,3;");
    CKER* pEmpty = Adopt(new CKER(&m_file));
    // Without a record line there is nothing to rebuild: the values do not create one.
    pEmpty->SetFromValues(0, CReal(1), L"A", 3);
    EXPECT_TRUE(pEmpty->GetText().IsEmpty());
}

TEST_F(NotchTest, TextSettersRefuseSeparatorsAndLineBreaks)
{
    // Fault: a "," or ";" or a line break in the text was written unescaped.
    CKER* p = Read(L"REFKER   125.5,A,3;");
    for (const wchar_t* psz : {L"A,B", L"A;B", L"A\nB", L"A\r\nB"})
    {
        EXPECT_FALSE(p->SetPropertyString(2, psz));
        EXPECT_FALSE(p->SetParamTxt(psz));
        // Refused here as well, but without a return value to tell; the old text "A" stays and the
        // line is still rebuilt.
        p->SetFromValues(0, CReal(125.5), psz, 3);
        EXPECT_EQ(Utf8(p->GetParamTxt()), "A");
        EXPECT_EQ(Utf8(p->GetText()), "REFKER   125.5,A,3;");
    }
}

TEST_F(NotchTest, SpanAndDepthFromPlaneAndPart)
{
    // Plane 1 spans the beam's height and plane 2 its width. The depths are 15 percent of a beam
    // size: 9 of 60, 30 of 200 and, for the upright beam below, 450 of 3000.
    CKER* pOne = Read(L"REFKER   100,A,1;");
    EXPECT_FLOAT_EQ(pOne->GetSpan(), 200);
    EXPECT_FLOAT_EQ(pOne->GetDepth(), 9);
    EXPECT_FLOAT_EQ(pOne->GetCorner(0)[0], -31);
    // The outline stands out by 1 at both ends of the span: 200 + 1 here and 0 - 1 at corner 5.
    EXPECT_FLOAT_EQ(pOne->GetCorner(0)[2], 201);
    EXPECT_FLOAT_EQ(pOne->GetCorner(5)[2], -1);
    CKER* pTwo = Read(L"REFKER   100,A,2;");
    EXPECT_FLOAT_EQ(pTwo->GetSpan(), 60);
    EXPECT_FLOAT_EQ(pTwo->GetDepth(), 30);
    CKER* pSeven = Read(L"REFKER   100,A,7;");
    EXPECT_FLOAT_EQ(pSeven->GetSpan(), 60);
    EXPECT_FLOAT_EQ(pSeven->GetDepth(), 9);
    m_pBeam->m_bUpright = true;
    // The flag is set directly on the beam, so the notch has to be told to take its sizes anew.
    // Plane 7 then spans the length, 3000, instead of the width.
    pSeven->UpdateFromParent();
    EXPECT_FLOAT_EQ(pSeven->GetSpan(), 3000);
    EXPECT_FLOAT_EQ(pSeven->GetDepth(), 450);
    float lbl[3];
    pOne->GetLabelPoint2(lbl);
    EXPECT_FLOAT_EQ(lbl[0], pOne->GetCorner(3)[0]);
    EXPECT_FLOAT_EQ(lbl[2], pOne->GetCorner(3)[2]);
}

TEST_F(NotchTest, PlaneAboveTenIsKeptUntilRecalculated)
{
    // Until the rebuild the plane stays 13, with a span from the width, though the info text
    // already shows 3. Recalculate reduces the stored plane to 3, and the span changes to the
    // height, 200.
    CKER* p = Read(L"REFKER   100,A,13;");
    EXPECT_EQ(p->GetBezugsebene(), 13);
    EXPECT_FLOAT_EQ(p->GetSpan(), 60); // both from the width
    EXPECT_EQ(Utf8(p->GetInfoText()), "Typ: " + Utf8(p->GetTypeName()) + ", x: 100, txt: A, e: 3");
    p->Recalculate();
    EXPECT_EQ(Utf8(p->GetText()), "REFKER   100,A,3;");
    EXPECT_FLOAT_EQ(p->GetSpan(), 200);
}

TEST_F(NotchTest, PropertiesStateAndDeselect)
{
    CKER* p = Read(L"REFKER   125.5,A,3;");
    // Index 1 is the number x and index 2 the text; each refuses the other kind.
    EXPECT_DOUBLE_EQ(p->GetPropertyValue(2).GetValue(), 0);
    EXPECT_TRUE(p->GetPropertyString(1).IsEmpty());
    EXPECT_EQ(Utf8(p->GetPropertyString(2)), "A");
    EXPECT_FALSE(p->SetPropertyValue(2, CReal(1)));
    EXPECT_FALSE(p->SetPropertyString(1, L"B"));
    EXPECT_TRUE(p->SetPropertyValue(1, CReal(130)));
    EXPECT_TRUE(p->SetPropertyString(2, L"B"));
    p->Recalculate();
    EXPECT_EQ(Utf8(p->GetText()), "REFKER   130,B,3;");
    // Returns to the values read from the line, even though a rebuild has written 130 and "B" in
    // between.
    p->RestoreState(true, false, false);
    EXPECT_DOUBLE_EQ(p->GetParamX().GetValue(), 125.5);
    EXPECT_EQ(Utf8(p->GetParamTxt()), "A");
    CKER* pCopy = Adopt(new CKER(*p));
    EXPECT_FLOAT_EQ(pCopy->GetSpan(), p->GetSpan());
    CKER* pLoose = Adopt(new CKER(&m_file));
    // A notch without a part ignores Deselect and keeps its state of 2.
    pLoose->SetSelectState(2);
    pLoose->Deselect();
    EXPECT_EQ(pLoose->GetSelectState(), 2);
}

TEST_F(NotchTest, FactoryMakesANotchNamedAfterItsType)
{
    C3DObject* p = m_file.CreateObject(ZavTyp::kREFKER, m_pBeam, nullptr, nullptr);
    ASSERT_NE(p, nullptr);
    // The test enters the new object in the file's list itself, and does so before the cast is
    // checked, because a failing ASSERT leaves the test at once.
    m_file.GetObjectList()->AddTail(p);
    CKER* pNotch = dynamic_cast<CKER*>(p);
    ASSERT_NE(pNotch, nullptr);
    EXPECT_DOUBLE_EQ(pNotch->GetParamX().GetValue(), 0);
    EXPECT_EQ(pNotch->GetBezugsebene(), 3);
    // The factory gives a new notch its type name as text, with x 0 and the default plane 3.
    EXPECT_EQ(pNotch->GetParamTxt(), pNotch->GetTypeName());
    EXPECT_EQ(pNotch->GetParentBauteil(), m_pBeam);
    // Cloning through the base pointer must still yield a CKER; the clone is entered in the list
    // like the first one.
    C3DObject* pClone = m_file.CloneObject(p);
    ASSERT_NE(dynamic_cast<CKER*>(pClone), nullptr);
    m_file.GetObjectList()->AddTail(pClone);
}
} // namespace
