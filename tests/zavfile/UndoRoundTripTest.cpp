// Undo and redo through the reader: states, header records, turning over,
// deactivated lines and the header-line shifts of insertion and deletion.
#include "ZavTestHelpers.h"

namespace
{
const char* const kElement =
    "VERSION 3.51;\r\nELB     Wand Nord, West;\r\nELA     INNEN;\r\nELM     6000,2800,160,1;\r\n"
    "BT4 1;\r\nBOZ 2;\r\nXYZ 3;\r\n";

CZavHeaderRecords WithRecord(CZavFile& file, int nSlot, const wchar_t* pszText)
{
    CZavHeaderRecords h = file.GetHeaderRecords();
    h.m_astrText[nSlot] = CString(pszText);
    return h;
}
} // namespace

TEST_F(ZavFileTest, UndoAndRedoPassThroughTheStates)
{
    ScopedTestClasses classes({7, 14});
    CZavFile file;
    ASSERT_TRUE(Load(file, kElement));
    const std::string loaded = Output(file);
    file.PushUndo();
    ObjectAt(file, 0)->SetText(CString(L"BT4      A;"));
    const std::string afterA = Output(file);
    file.PushUndo();
    ObjectAt(file, 0)->SetText(CString(L"BT4      B;"));
    const std::string afterB = Output(file);
    file.Undo();
    EXPECT_EQ(Output(file), afterA);
    file.Undo();
    EXPECT_EQ(Output(file), loaded);
    file.Redo();
    EXPECT_EQ(Output(file), afterA);
    file.Redo();
    EXPECT_EQ(Output(file), afterB);
    EXPECT_TRUE(file.m_olRedo.IsEmpty());
    file.Undo();
    file.PushUndo();
    EXPECT_TRUE(file.m_olRedo.IsEmpty());
    // Numbered around the header lines 1 to 4; the beam took its BOZ back.
    EXPECT_EQ(ObjectAt(file, 0)->GetId(), 5u);
    EXPECT_EQ(ObjectAt(file, 1)->GetParentBauteil(), ObjectAt(file, 0));
    file.DeleteContents(false);
}

TEST_F(ZavFileTest, UndoBringsBackDeactivatedObjectsUnselected)
{
    ScopedTestClasses classes({7, 14});
    CZavFile file;
    ASSERT_TRUE(Load(file, kElement));
    ObjectAt(file, 2)->SetDeactivated(true, false);
    file.PushUndo();
    ObjectAt(file, 2)->SetDeactivated(false, false);
    ObjectAt(file, 0)->SetSelectState(1);
    file.Undo();
    EXPECT_TRUE(ObjectAt(file, 2)->IsDeactivated());
    EXPECT_EQ(ObjectAt(file, 0)->GetSelectState(), 0);
    file.DeleteContents(false);
}

// Fault: undo after a header change or a turn mixed objects of one state
// with the header of another; snapshots now carry the header records.
TEST_F(ZavFileTest, UndoRestoresTheHeaderOfTheSameState)
{
    ScopedTestClasses classes({7, 14});
    CZavFile file;
    ASSERT_TRUE(Load(file, kElement));
    const std::string loaded = Output(file);
    file.PushUndo();
    file.SetHeaderRecords(WithRecord(file, 2, L"ELB     Wand Sued;"));
    EXPECT_EQ(file.GetElementDesignation(), CString(L"Wand Sued"));
    file.Undo();
    EXPECT_EQ(Output(file), loaded);
    EXPECT_EQ(file.GetElementDesignation(), CString(L"Wand Nord"));
    file.Redo();
    EXPECT_EQ(file.GetElementDesignation(), CString(L"Wand Sued"));
    file.DeleteContents(false);
}

TEST_F(ZavFileTest, ATurnIsUndoneAsAWhole)
{
    ScopedTestClasses classes({7, 14});
    CZavFile file;
    ASSERT_TRUE(Load(file, kElement));
    const std::string loaded = Output(file);
    ASSERT_EQ(file.GetSide(), 0);
    file.TurnElement();
    EXPECT_EQ(file.GetSide(), 1);
    EXPECT_EQ(file.GetHeaderRecords().m_astrText[6], CString(L"ELA     AUSSEN;"));
    ObjectAt(file, 0)->SetText(CString(L"BT4      turned;"));
    const std::string turned = Output(file);
    file.Undo();
    EXPECT_EQ(Output(file), loaded);
    EXPECT_EQ(file.GetSide(), 0);
    file.Redo();
    EXPECT_EQ(Output(file), turned);
    EXPECT_EQ(file.GetSide(), 1);
    file.DeleteContents(false);
}

// Fault: the header application kept only the first word of ELB and ELN
// and read "innen" as the outer side; it now follows the reader.
TEST_F(ZavFileTest, HeaderApplicationFollowsTheReader)
{
    CZavFile file;
    ASSERT_TRUE(Load(file, kElement));
    const CString designation = file.GetElementDesignation();
    file.ApplyHeaderRecords();
    EXPECT_EQ(file.GetElementDesignation(), designation);
    EXPECT_EQ(designation, CString(L"Wand Nord"));
    struct Case
    {
        const wchar_t* psz;
        int nSide;
    } cases[] = {{L"ELA     innen;", 0},
                 {L"ELA     INNEN;", 0},
                 {L"ELA     aussen;", 1},
                 {L"ELA     EXTERNAL;", 1}};
    for (const Case& c : cases)
    {
        file.SetHeaderRecords(WithRecord(file, 6, c.psz));
        EXPECT_EQ(file.GetSide(), c.nSide) << c.nSide;
    }
    file.SetHeaderRecords(WithRecord(file, 3, L"ELN     Zwei Worte;"));
    EXPECT_EQ(file.GetElementName(), CString(L"Zwei Worte"));
    file.DeleteContents(false);
}

// Fault: the first insertion into an empty element could not be undone.
TEST_F(ZavFileTest, TheFirstInsertionIntoAnEmptyElementCanBeUndone)
{
    CZavFile file;
    file.Rebuild(true);
    file.PushUndo();
    TestObject* p = new TestObject(&file, 83);
    p->SetText(CString(L"TXT     first;"));
    EXPECT_TRUE(file.InsertObject(ZavEdit::kInsert, nullptr, p, nullptr, false));
    file.Undo();
    EXPECT_TRUE(file.GetObjectList()->IsEmpty());
    file.Redo();
    ASSERT_EQ(file.GetObjectList()->GetCount(), 1);
    EXPECT_EQ(ObjectAt(file, 0)->GetOrgString().Str(), L"TXT     first;");
    file.DeleteContents(false);
}

TEST_F(ZavFileTest, InsertionAndDeletionShiftTheHeaderLinesBehind)
{
    ScopedTestClasses classes({7, 14});
    CZavFile file;
    ASSERT_TRUE(
        Load(file, "VERSION 3.51;\r\nBT4 1;\r\nBOZ 2;\r\nELM     6000,2800,160,1;\r\nXYZ 3;\r\n"));
    ASSERT_EQ(file.GetHeaderRecords().m_anLine[7], 4);
    C3DObject* pBeam = ObjectAt(file, 0);
    TestOp* pOp = new TestOp(&file, 14);
    pOp->SetText(CString(L"BOZ 9;"));
    pOp->SetParentBauteil(pBeam);
    pBeam->AddBO(pOp);
    EXPECT_TRUE(file.InsertObject(ZavEdit::kInsert, nullptr, pOp, pBeam, false));
    EXPECT_EQ(file.GetHeaderRecords().m_anLine[7], 5);
    EXPECT_EQ(ObjectAt(file, 3)->GetId(), 6u);
    file.DeleteObject(pOp, false);
    file.DeleteObject(ObjectAt(file, 1), false);
    EXPECT_EQ(file.GetHeaderRecords().m_anLine[7], 3);
    EXPECT_EQ(ObjectAt(file, 1)->GetId(), 4u);
    file.DeleteContents(false);
}

TEST_F(ZavFileTest, NewHeaderRecordsRenumberTheObjects)
{
    CZavFile file;
    ASSERT_TRUE(Load(file, "XYZ 1;\r\nXYZ 2;\r\n"));
    CZavHeaderRecords h = file.GetHeaderRecords();
    h.m_astrText[0] = CString(L"VERSION 3.51;");
    h.m_anLine[0] = 1;
    h.m_astrText[7] = CString(L"ELM     6000,2800,160,1;");
    h.m_anLine[7] = 2;
    h.m_astrText[2] = CString(L"ELB     Wand;");
    file.SetHeaderRecords(h);
    // The seven records without a line take lines 3 to 9, in record order;
    // only those with a text hold their line.
    EXPECT_EQ(file.GetHeaderRecords().m_anLine[1], 3);
    EXPECT_EQ(file.GetHeaderRecords().m_anLine[2], 4);
    EXPECT_EQ(file.GetHeaderRecords().m_anLine[8], 9);
    EXPECT_EQ(ObjectAt(file, 0)->GetId(), 3u);
    EXPECT_EQ(ObjectAt(file, 1)->GetId(), 5u);
    file.DeleteContents(false);
}

// A line with its keyword alone is written as the keyword padded to column
// eight; read back from an undo step it gives the same line, not one with
// its blanks taken as a field.
TEST_F(ZavFileTest, AKeywordAloneComesBackFromUndoAsItWasRead)
{
    struct Case
    {
        const char* pszLine;
        const char* pszWritten;
    };
    const Case cases[] = {{"TXT;", "TXT     "},       {"TXT", "TXT     "},
                          {"TXT     ", "TXT     "},   {"TXT     ;", "TXT     ;"},
                          {"TXT  a  ", "TXT     a;"}, {"UNIT;", "UNIT     "}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszLine);
        CZavFile file;
        const std::string text = std::string("VERSION 3.2;\r\nELA     INNEN;\r\n"
                                             "ELM     6000,2800,160,1;\r\n") +
                                 c.pszLine + "\r\nQS       2680,60,160,625,60,3,Stiel,0;\r\n";
        ASSERT_TRUE(Load(file, text));
        const std::string loaded = Output(file);
        EXPECT_NE(loaded.find(std::string("\r\n") + c.pszWritten + "\r\n"), std::string::npos)
            << loaded;
        file.PushUndo();
        ObjectAt(file, 1)->SetText(CString(L"QS       2680,60,160,700,60,3,Stiel,0;"));
        file.Undo();
        EXPECT_EQ(Output(file), loaded);
        file.TurnElement();
        file.Undo();
        EXPECT_EQ(Output(file), loaded);
        file.DeleteContents(false);
    }
}
