// NC records: the six fields, their line, their part and their state.
#include "NailTestSupport.h"

#include <gtest/gtest.h>

namespace
{
// One line as a file holds it, the fields it must split into, and its text once rebuilt. The line
// and the rebuilt text differ wherever the source was not in normal form, since reading keeps the
// text and only Recalculate rewrites it.
struct NCCase
{
    const char* pszLine;
    // Needs one entry per field, "" for an empty one: the test indexes it up to CNC::kFieldCount
    // without a bounds check.
    std::vector<const char*> fields;
    const char* pszRebuilt;
};
// GoogleTest finds this by argument-dependent lookup and names a failing case by its line instead
// of dumping its bytes.
void PrintTo(const NCCase& c, std::ostream* os) { *os << c.pszLine; }

class NCReading : public ::testing::TestWithParam<NCCase>
{};

TEST_P(NCReading, SplitsFieldsAndKeepsLine)
{
    const NCCase& c = GetParam();
    TestElement file;
    CNC* p = Add<CNC>(file);
    p->SetFromZavLine(CString(c.pszLine), 0, 0, nullptr);
    // GetField counts from 1, the vector from 0.
    for (int i = 0; i < CNC::kFieldCount; ++i)
        EXPECT_EQ(S(p->GetField(i + 1)), c.fields[static_cast<size_t>(i)]) << i + 1;
    EXPECT_EQ(S(p->GetText()), c.pszLine);
    p->Recalculate();
    EXPECT_EQ(S(p->GetText()), c.pszRebuilt);
}

// A run of separators counts as one and a blank separates like a comma: "NC A,,B;" puts B in field
// 2, not 3, and rebuilds as "NC A,B,,,,;". The rebuild writes five commas even for empty fields
// and drops values past the sixth.
INSTANTIATE_TEST_SUITE_P(
    Lines, NCReading,
    ::testing::Values(NCCase{"NC       P1,P2,P3,P4,P5,Bezeichnung;",
                             {"P1", "P2", "P3", "P4", "P5", "Bezeichnung"},
                             "NC       P1,P2,P3,P4,P5,Bezeichnung;"},
                      NCCase{"NC A,,B;", {"A", "B", "", "", "", ""}, "NC A,B,,,,;"},
                      NCCase{"NC X Y,Z;", {"X", "Y", "Z", "", "", ""}, "NC X,Y,Z,,,;"},
                      NCCase{
                          "NC 1,2,3,4,5,6,7,8;", {"1", "2", "3", "4", "5", "6"}, "NC 1,2,3,4,5,6;"},
                      // Fault mended: "NC;" was rebuilt with the keyword glued on.
                      NCCase{"NC;", {"", "", "", "", "", ""}, "NC ,,,,,;"}));

TEST(NCRecord, FieldSettersRefuseSeparators)
{
    // Fault mended: a field with a comma, semicolon or line break was
    // written as it stood and read back as other fields.
    TestElement file;
    CNC* p = Add<CNC>(file);
    p->SetFromZavLine(CString(L"NC A,B,C,D,E,F;"), 0, 0, nullptr);
    // Properties 1 to 6 are the fields. Number 7 is refused on writing and reads as an empty
    // string.
    EXPECT_TRUE(p->SetPropertyString(2, CString(L"Q")));
    EXPECT_EQ(S(p->GetField2()), "Q");
    EXPECT_FALSE(p->SetPropertyString(7, CString(L"Q")));
    EXPECT_EQ(S(p->GetPropertyString(7)), "");
    // Blank and tab are refused too, because the reader splits at them just as at a comma.
    for (const wchar_t* psz : {L"a,b", L"a;b", L"a\nb", L"a\rb", L"a b", L"a\tb"})
    {
        EXPECT_FALSE(p->SetPropertyString(3, CString(psz)));
        EXPECT_FALSE(p->SetField6(CString(psz)));
        // The other five values are empty, so a call that stored anything before refusing the bad
        // one would clear fields 3 and 6, which are checked after the loop.
        EXPECT_FALSE(p->SetFromValues(0, CString(psz), CString(), CString(), CString(), CString(),
                                      CString()));
    }
    EXPECT_EQ(S(p->GetField3()), "C");
    EXPECT_EQ(S(p->GetField6()), "F");
    // Field 2 is "Q" by now but the text still shows B: a setter changes the field alone, and the
    // line follows only on a rebuild.
    EXPECT_EQ(S(p->GetText()), "NC A,B,C,D,E,F;");
}

TEST(NCRecord, Field1ShiftKeepsTextAndFraction)
{
    // Fault mended: the shift turned "P1" into "0" plus the shift and cut
    // every number to an integer.
    TestElement file;
    CNC* p = Add<CNC>(file);
    struct Case
    {
        const wchar_t* pszField;
        double dx;
        const char* pszAfter;
        // Number read from the field before the shift; 0 for a text that does not start with one.
        double x;
    };
    // Only a leading number moves and what follows it stays: "12.5mm" shifted by 1 gives "13.5mm",
    // ".5" gives "1.5", while "P1" has no number to move.
    for (const Case& c :
         {Case{L"P1", 50, "P1", 0}, Case{L"100", 50.5, "150.5", 100},
          Case{L"12.5mm", 1, "13.5mm", 12.5}, Case{L"-3", 0, "-3", -3}, Case{L".5", 1, "1.5", 0.5}})
    {
        ASSERT_TRUE(p->SetField1(CString(c.pszField)));
        // Must come before the shift, which changes the number. Exact comparison works because
        // 12.5 and 0.5 have exact binary forms.
        EXPECT_EQ(p->GetField1Number(), c.x) << S(CString(c.pszField));
        p->ShiftField1(c.dx);
        EXPECT_EQ(S(p->GetField1()), c.pszAfter);
    }
}

TEST(NCRecord, PartKinds)
{
    TestElement file;
    EditBoard* pBoard = Add<EditBoard>(file, 19, 10.0);
    EditFrame* pBeam = Add<EditFrame>(file, 7);
    CNC* p = Add<CNC>(file);
    // Without a part the record is neither kind; the kind comes from the parent, not from the
    // record's own fields.
    EXPECT_FALSE(p->IsPlattenBearbeitung());
    EXPECT_FALSE(p->IsBalkenBearbeitung());
    p->SetParentBauteil(pBoard);
    EXPECT_TRUE(p->IsPlattenBearbeitung());
    EXPECT_FALSE(p->IsBalkenBearbeitung());
    p->SetParentBauteil(pBeam);
    EXPECT_FALSE(p->IsPlattenBearbeitung());
    EXPECT_TRUE(p->IsBalkenBearbeitung());
    // Changing the parent must also take the record out of the old part's list, or the board would
    // still count it.
    EXPECT_EQ(pBoard->m_plNC->GetCount(), 0);
    EXPECT_EQ(pBeam->m_plNC->GetCount(), 1);
}

// One active NC and one that already carries the deactivation prefix; both are read as NC records,
// and both belong to the beam.
const char* const kBeamWithNC = "BT4     1200,2200,0,1260,120,160,7;\r\n"
                                "MPL      1250,0,1250,80,0,3;\r\n"
                                "NC       P1,P2,P3,P4,P5,Bezeichnung;\r\n"
                                "TXT // NC       A,B,C,D,E,F;\r\n";

TEST_F(NailFileTest, FileLoadDeactivatesEveryNC)
{
    // An NC is data for the line: an active line comes back deactivated
    // and is written with the deactivation prefix.
    CZavFile file;
    ASSERT_TRUE(Load(file, kBeamWithNC));
    const auto ncs = All<CNC>(file, ZavTyp::kNC);
    ASSERT_EQ(ncs.size(), 2u);
    EXPECT_TRUE(ncs[0]->IsDeactivated());
    EXPECT_TRUE(ncs[1]->IsDeactivated());
    EXPECT_TRUE(ncs[0]->IsBalkenBearbeitung());
    // Only the active NC line changes. The second one must not gain another prefix.
    EXPECT_EQ(Output(file), "BT4     1200,2200,0,1260,120,160,7;\r\n"
                            "MPL      1250,0,1250,80,0,3;\r\n"
                            "TXT // NC       P1,P2,P3,P4,P5,Bezeichnung;\r\n"
                            "TXT // NC       A,B,C,D,E,F;\r\n");
    file.DeleteContents(false);
}

TEST_F(NailFileTest, UndoAndRedoKeepTheNCStateTheUserGaveIt)
{
    // Fault mended: undo re-read the element as a file load, so an NC the
    // user had activated came back deactivated.
    CZavFile file;
    ASSERT_TRUE(Load(file, kBeamWithNC));
    // Loading deactivated this NC, so the toggle activates it.
    ASSERT_TRUE(file.ToggleDeactivatedEdit(All<CNC>(file, ZavTyp::kNC).at(0)));
    const std::string activated = Output(file);
    // The leading line break matters: the deactivated line contains "NC       P1," as well, but
    // behind "TXT // ".
    ASSERT_NE(activated.find("\nNC       P1,"), std::string::npos);
    // A second edit on another object, so that the first undo takes back this one and has to leave
    // the NC active.
    ASSERT_TRUE(file.ToggleDeactivatedEdit(All<C3DObject>(file, ZavTyp::kMPL).at(0)));
    file.Undo();
    EXPECT_EQ(Output(file), activated);
    // The NC is looked up again after each step, so the check does not rely on an earlier pointer
    // outliving an undo or redo.
    EXPECT_FALSE(All<CNC>(file, ZavTyp::kNC).at(0)->IsDeactivated());
    // Takes back the NC's own toggle, returning it to the state it was loaded in.
    file.Undo();
    EXPECT_TRUE(All<CNC>(file, ZavTyp::kNC).at(0)->IsDeactivated());
    file.Redo();
    EXPECT_FALSE(All<CNC>(file, ZavTyp::kNC).at(0)->IsDeactivated());
    EXPECT_EQ(Output(file), activated);
    file.DeleteContents(false);
}

TEST_F(NailFileTest, NewNCIsDeactivatedAndToggleIsAnUndoableEdit)
{
    // Fault mended: the toggle was no edit: no undo step, nothing modified.
    CZavFile file;
    ASSERT_TRUE(Load(file, kBeamWithNC));
    EditFrame* pBeam = All<EditFrame>(file, ZavTyp::kBT4).at(0);
    C3DObject* pNew = file.CreateObject(ZavTyp::kNC, pBeam, nullptr, nullptr);
    ASSERT_NE(pNew, nullptr);
    EXPECT_TRUE(pNew->IsDeactivated());
    EXPECT_EQ(S(pNew->GetOrgString()), "TXT // NC     P1,P2,P3,P4,P5,Bezeichnung;");
    // The created NC was not inserted, so the test frees it itself, before the output to compare
    // with is taken.
    delete pNew;
    CNC* pRead = All<CNC>(file, ZavTyp::kNC).at(0);
    const std::string before = Output(file);
    ASSERT_TRUE(file.ToggleDeactivatedEdit(pRead)); // read deactivated: the toggle activates
    EXPECT_FALSE(pRead->IsDeactivated());
    const std::string after = Output(file);
    EXPECT_NE(after.find("\nNC       P1,"), std::string::npos);
    file.Undo();
    EXPECT_EQ(Output(file), before);
    file.Redo();
    EXPECT_EQ(Output(file), after);
    file.DeleteContents(false);
}

TEST_F(NailFileTest, ProcessingValueOfNCIsField1)
{
    CZavFile file;
    ASSERT_TRUE(Load(file, "BT4     1200,2200,0,1260,120,160,7;\r\nNC       25.5,a,b,c,d,e;\r\n"));
    CNC* p = All<CNC>(file, ZavTyp::kNC).at(0);
    file.UpdateProcessing(p);
    // Field 1 is "25.5", and both extra values take its number.
    EXPECT_EQ(double(p->GetExtra1()), 25.5);
    EXPECT_EQ(double(p->GetExtra2()), 25.5);
    file.DeleteContents(false);
}
} // namespace
