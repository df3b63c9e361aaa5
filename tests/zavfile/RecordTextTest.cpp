// The record text a class receives ("the keyword, one blank and the rest")
// and what the module and unit classes make of it: a file in the element's
// forms loads and saves byte for byte.
#include "ZavTestHelpers.h"

#include "model/CBauteilTXT.h"
#include "model/CModul.h"
#include "model/CUnit.h"
#include "zavfile/CZavReader.h"

namespace
{
// One case: the line as it stands in a file, and the text that the record's class must receive for
// it.
struct HandOff
{
    const wchar_t* pszLine;
    const wchar_t* pszText;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// HandOff. Without it a failing case would be shown as raw bytes of the struct, not as its line.
void PrintTo(const HandOff& c, std::ostream* os) { *os << CString(c.pszLine).ToUtf8(); }

class RecordTextCut : public ::testing::TestWithParam<HandOff>
{};
} // namespace

// CutRecord also gives the keyword's length within the text it made, not within the input line:
// the input may start with blanks that the text drops. The character at that position must be the
// first blank, so the keyword can be split off without searching again.
TEST_P(RecordTextCut, IsTheNormalFormWithOneBlankMore)
{
    std::wstring text;
    size_t nKeyword = 0;
    CZavReader::CutRecord(GetParam().pszLine, text, &nKeyword);
    EXPECT_EQ(CString(text), CString(GetParam().pszText));
    ASSERT_LT(nKeyword, text.size());
    EXPECT_EQ(text.substr(0, nKeyword), std::wstring(GetParam().pszText).substr(0, nKeyword));
    EXPECT_EQ(text[nKeyword], L' ');
}

// Up to eight letters, the keyword and its blanks fill nine characters: SG gets seven blanks and
// PLI10 four, whether the input had one or six. NOTPRESSE already has nine letters and gets two
// blanks. Leading blanks are dropped, and a tab or a comma right after the keyword is replaced by
// blanks. A line already in this form comes back unchanged.
INSTANTIATE_TEST_SUITE_P(
    Lines, RecordTextCut,
    ::testing::Values(
        HandOff{L"MODUL    1000,2000,300,50,60,M1,120;", L"MODUL    1000,2000,300,50,60,M1,120;"},
        HandOff{L"MODUL   1,2;", L"MODUL    1,2;"},
        HandOff{L"MPL     1250,0,1250,80,0,3;", L"MPL      1250,0,1250,80,0,3;"},
        HandOff{L"SG      10,20;", L"SG       10,20;"}, HandOff{L"KN 5,0,0;", L"KN       5,0,0;"},
        HandOff{L"UNIT     1-001-1 Wall;", L"UNIT     1-001-1 Wall;"},
        HandOff{L"PLI10 5;", L"PLI10    5;"}, HandOff{L"NOTPRESSE 4;", L"NOTPRESSE  4;"},
        HandOff{L"  SG\t1;", L"SG       1;"}, HandOff{L"KN,1;", L"KN       1;"}));

// Fault mended: a MODUL with four blanks came back with three and its
// ENDMODUL with one ("ENDMODUL 685,..."): opening and saving changed the file.
TEST_F(ZavFileTest, ModulesAndUnitsInTheElementsFormsRoundTripByteForByte)
{
    const std::string bytes = DataFile("groups.zav");
    CZavFile file;
    ASSERT_TRUE(Load(file, bytes));
    EXPECT_EQ(file.GetUnplacedLineCount(), 0);
    EXPECT_EQ(Output(file), bytes);
    // The bytes are compared once more after a real write to disk, apart from the check of Output
    // above.
    ASSERT_TRUE(file.WriteFile(PathOf("out.zav")));
    EXPECT_EQ(ReadBytes(m_dir / "out.zav"), bytes);
    // The nested and the deactivated pairs are read as pairs, deactivated
    // (the header records make no objects).
    for (int i : {2, 3, 5, 6, 8, 9, 10, 11, 16})
        EXPECT_TRUE(ObjectAt(file, i)->IsDeactivated()) << i;
    for (int i : {0, 1, 4, 7, 12, 13, 14, 15})
        EXPECT_FALSE(ObjectAt(file, i)->IsDeactivated()) << i;
    auto* pInnerEnd = dynamic_cast<CModul*>(ObjectAt(file, 3));
    ASSERT_NE(pInnerEnd, nullptr);
    // Objects 2 and 3 are both deactivated, so this shows that pairing also works behind the TXT
    // prefix.
    EXPECT_EQ(pInnerEnd->GetBeginModul(), ObjectAt(file, 2));
    EXPECT_EQ(ObjectAt(file, 1)->GetParentUnit(), ObjectAt(file, 0));
    file.DeleteContents(false);
}

// On loading, the end's text is END put before the module's text, blanks included. Rebuilding it
// leaves just the keyword, four blanks and a semicolon, so the loaded text has to be checked
// before Recalculate. The module itself rebuilds to the same line.
TEST_F(ZavFileTest, EndModulHoldsEndAndItsModulsTextUntilRebuilt)
{
    CZavFile file;
    ASSERT_TRUE(Load(file, "MODUL    1000,2000,300,50,60,M1,120;\r\n"
                           "ENDMODUL    1000,2000,300,50,60,M1,120;\r\n"));
    auto* pModul = dynamic_cast<CModul*>(ObjectAt(file, 0));
    auto* pEnd = dynamic_cast<CModul*>(ObjectAt(file, 1));
    ASSERT_TRUE(pModul && pEnd);
    EXPECT_EQ(pModul->GetText(), CString(L"MODUL    1000,2000,300,50,60,M1,120;"));
    EXPECT_EQ(pEnd->GetText(), CString(L"ENDMODUL    1000,2000,300,50,60,M1,120;"));
    EXPECT_DOUBLE_EQ(pModul->GetZLU().GetValue(), 120);
    // The end's position is the module's start plus its fourth and fifth values: 1000 + 50 = 1050
    // and 2000 + 60 = 2060.
    EXPECT_DOUBLE_EQ(pEnd->GetXLU().GetValue(), 1050);
    EXPECT_DOUBLE_EQ(pEnd->GetYLU().GetValue(), 2060);
    EXPECT_FALSE(pEnd->IsDrawn());
    pEnd->Recalculate();
    EXPECT_EQ(pEnd->GetText(), CString(L"ENDMODUL    ;"));
    pModul->Recalculate();
    EXPECT_EQ(pModul->GetText(), CString(L"MODUL    1000,2000,300,50,60,M1,120;"));
    file.DeleteContents(false);
}

// The unit's name is the rest of its line without the semicolon, and ENDUNIT takes over that text
// on loading. As with a module, rebuilding the end drops the text while rebuilding the unit keeps
// it.
TEST_F(ZavFileTest, EndUnitHoldsEndAndItsUnitsTextUntilRebuilt)
{
    CZavFile file;
    ASSERT_TRUE(Load(file, "UNIT     1-001-1 Wall;\r\nENDUNIT     1-001-1 Wall;\r\n"));
    auto* pUnit = dynamic_cast<CUnit*>(ObjectAt(file, 0));
    auto* pEnd = dynamic_cast<CUnit*>(ObjectAt(file, 1));
    ASSERT_TRUE(pUnit && pEnd);
    EXPECT_EQ(pUnit->GetName(), CString(L"1-001-1 Wall"));
    EXPECT_EQ(pEnd->GetText(), CString(L"ENDUNIT     1-001-1 Wall;"));
    pUnit->Recalculate();
    EXPECT_EQ(pUnit->GetText(), CString(L"UNIT     1-001-1 Wall;"));
    pEnd->Recalculate();
    EXPECT_EQ(pEnd->GetText(), CString(L"ENDUNIT     ;"));
    file.DeleteContents(false);
}

// Every class reads through the one hand-off: a record in normal form is
// kept, and written back, with one blank more after its keyword.
TEST_F(ZavFileTest, EveryClassReceivesTheKeywordOneBlankAndTheRest)
{
    // Declared before the file, so the test classes stay registered until the file has been
    // destroyed.
    ScopedTestClasses classes{ZavTyp::kBT4, ZavTyp::kMPL};
    CZavFile file;
    ASSERT_TRUE(Load(file, "BT4     1;\r\nMPL     1250,0,1250,80,0,3;\r\n"));
    EXPECT_EQ(ObjectAt(file, 1)->GetTyp(), ZavTyp::kMPL);
    EXPECT_EQ(ObjectAt(file, 1)->GetText(), CString(L"MPL      1250,0,1250,80,0,3;"));
    // Both keywords have three letters: five blanks in the input become six, and Output writes the
    // text as the class received it.
    EXPECT_EQ(Output(file), "BT4      1;\r\nMPL      1250,0,1250,80,0,3;\r\n");
    file.DeleteContents(false);
}

// Comment and unit lines in the shapes files carry: read, written back and
// rebuilt (turning the element over), with the comment or the name each
// record holds.
TEST_F(ZavFileTest, CommentAndUnitLinesReadWriteAndRebuildAsTheyStand)
{
    // Each line is checked at three stages: as written after loading, as the value each object
    // holds, and as written after a rebuild. The number of values is also the number of objects
    // expected.
    struct Case
    {
        const char* pszFile;
        const char* pszWritten;
        std::vector<std::wstring> values; // comment of a TXT, name of a unit
        const char* pszRebuilt;
    };
    // A TXT comment starts after the keyword and one blank, so the four blanks that follow belong
    // to it. Only semicolons at the end are cut: "A, B;C ;" keeps the inner one and the blank
    // before the last. Loading keeps a run such as ";;;" and a rebuild leaves one. A missing
    // semicolon is added, except where the record is empty, which gets it only on a rebuild. A
    // unit without a name rebuilds as "_", and an ENDUNIT without a unit is written as a
    // deactivated line.
    const Case cases[] = {
        {"  TXT x;", "TXT     x;", {L"    x"}, "TXT     x;"},
        {"TXT\tA, B;C ;", "TXT     A, B;C ;", {L"    A, B;C "}, "TXT     A, B;C ;"},
        {"TXT     no semicolon",
         "TXT     no semicolon;",
         {L"    no semicolon"},
         "TXT     no semicolon;"},
        {"TXT;", "TXT     ", {L"    "}, "TXT     ;"},
        {"TXT     trailing   ;",
         "TXT     trailing   ;",
         {L"    trailing   "},
         "TXT     trailing   ;"},
        {"TXT     a;;;", "TXT     a;;;", {L"    a"}, "TXT     a;"},
        {"TXT,1.50,-0;", "TXT     1.50,-0;", {L"    1.50,-0"}, "TXT     1.50,-0;"},
        {"TXT // TXT     inner;", "TXT // TXT     inner;", {L"    inner"}, "TXT // TXT inner;"},
        {"UNIT     1-001-1 Wall;\r\nENDUNIT     1-001-1 Wall;",
         "UNIT     1-001-1 Wall;\r\nENDUNIT     1-001-1 Wall;",
         {L"1-001-1 Wall", L"1-001-1 Wall"},
         "UNIT     1-001-1 Wall;\r\nENDUNIT     ;"},
        {"  UNIT\tTabbed;\r\nENDUNIT;",
         "UNIT     Tabbed;\r\nENDUNIT     Tabbed;",
         {L"Tabbed", L"Tabbed"},
         "UNIT     Tabbed;\r\nENDUNIT     ;"},
        {"UNIT     no semicolon\r\nENDUNIT",
         "UNIT     no semicolon;\r\nENDUNIT     no semicolon;",
         {L"no semicolon", L"no semicolon"},
         "UNIT     no semicolon;\r\nENDUNIT     ;"},
        {"UNIT;\r\nENDUNIT;",
         "UNIT     \r\nENDUNIT     ",
         {L"", L""},
         "UNIT     _;\r\nENDUNIT     ;"},
        {"UNIT     a,b;c ;\r\nENDUNIT;",
         "UNIT     a,b;c ;\r\nENDUNIT     a,b;c ;",
         {L"a,b;c ", L"a,b;c "},
         "UNIT     a,b;c ;\r\nENDUNIT     ;"},
        {"TXT // UNIT     off;\r\nTXT // ENDUNIT;",
         "TXT // UNIT     off;\r\nTXT // ENDUNIT     off;",
         {L"off", L"off"},
         "TXT // UNIT     off;\r\nTXT // ENDUNIT     ;"},
        {"ENDUNIT", "TXT // ENDUNIT", {L""}, "TXT // ENDUNIT;"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszFile);
        CZavFile file;
        ASSERT_TRUE(Load(file, std::string(c.pszFile) + "\r\n"));
        EXPECT_EQ(Output(file), std::string(c.pszWritten) + "\r\n");
        // Stops here on a wrong count, because the loop below fetches objects by the index of
        // their expected value.
        ASSERT_EQ(file.GetObjectList()->GetCount(), static_cast<int>(c.values.size()));
        for (size_t i = 0; i < c.values.size(); ++i)
        {
            C3DObject* p = ObjectAt(file, static_cast<int>(i));
            // A TXT is asked for its comment and any other object for its name; the cast decides
            // which applies.
            auto* pText = dynamic_cast<CBauteilTXT*>(p);
            EXPECT_EQ((pText ? pText->GetComment() : p->GetName()).Str(), c.values[i]) << i;
            // Each object is rebuilt before the next is read. An ENDUNIT is therefore checked
            // after its unit has been rebuilt, and must still hold the name from loading: for
            // "UNIT;" that is empty, although the unit's own line now shows "_".
            p->Recalculate();
        }
        EXPECT_EQ(Output(file), std::string(c.pszRebuilt) + "\r\n");
        file.DeleteContents(false);
    }
}

// Fault mended: a unit line without blanks behind its keyword (as a caller
// may hand one in) was rebuilt as "UNIT_;" or "UNITy;", which reads back
// as another keyword.
TEST_F(ZavFileTest, ARebuiltUnitKeepsItsKeywordApartFromItsName)
{
    // A tab or comma right after the keyword becomes part of the name and already separates the
    // two, so it is written back with no blank added. Otherwise the rebuild puts in one blank:
    // three blanks before y shrink to one, and an empty name becomes "_".
    const struct
    {
        const wchar_t* pszLine;
        const wchar_t* pszName;
        const wchar_t* pszRebuilt;
    } cases[] = {
        {L"UNIT", L"", L"UNIT _;"},          {L"UNIT;", L"", L"UNIT _;"},
        {L"\tUNIT   y;;", L"y", L"UNIT y;"}, {L"UNIT\ty;", L"\ty", L"UNIT\ty;"},
        {L"UNIT,y;", L",y", L"UNIT,y;"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(CString(c.pszLine).ToUtf8());
        CZavFile owner;
        // The unit is built by hand so that SetFromZavLine gets the raw line, without the blanks
        // that a load would put after the keyword. Being in the owner's list, it is released by
        // DeleteContents.
        auto* pUnit = new CUnit(&owner, ZavTyp::kUnit);
        owner.GetObjectList()->AddTail(pUnit);
        pUnit->SetFromZavLine(CString(c.pszLine));
        EXPECT_EQ(pUnit->GetName().Str(), c.pszName);
        pUnit->Recalculate();
        // A copy of the text, because the unit is gone after DeleteContents while the line is
        // still needed for the second load.
        const std::wstring out = pUnit->GetText().Str();
        EXPECT_EQ(out, c.pszRebuilt);
        owner.DeleteContents(false);
        CZavFile file;
        // Reading the rebuilt line back is the real proof: had keyword and name run together,
        // object 0 would not be a unit. The ENDUNIT gives the unit its partner. Narrowing
        // character by character works because the lines are plain ASCII.
        ASSERT_TRUE(Load(file, std::string(out.begin(), out.end()) + "\r\nENDUNIT;\r\n"));
        EXPECT_NE(dynamic_cast<CUnit*>(ObjectAt(file, 0)), nullptr);
        EXPECT_EQ(ObjectAt(file, 0)->GetTyp(), ZavTyp::kUnit);
        file.DeleteContents(false);
    }
}
