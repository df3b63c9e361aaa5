// The automation object "theApp" in a real element window: the line
// intersection, the cut and join of the stacked beams, one BTL processing
// of the selected beam and the adding of converted record lines, and the
// one undo step of a macro that fails after a cut.
#include "AutomationFixture.h"
#include "MacroRunFixture.h"

#include "macros/CMakro.h"

#include "view/CMacroServices.h"

#include "core/CTools.h"
#include "core/ZavLimits.h"
#include "core/ZavTyp.h"
#include "platform/CRecordingMessageSink.h"
#include "platform/CStringList.h"
#include "platform/PrivateProfile.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>

namespace fs = std::filesystem;

namespace
{
// A beam across x 0 to 2000 and a cutter across it at x 950 to 1050.
constexpr const char* kCut = "VERSION 3.2;\r\n"
                             "ELM     3000,2800,160,1;\r\n"
                             "BT4      2000,100,160,0,100,0,0,2000,0,2000,100,1,H,0;\r\n"
                             "BT4      200,100,160,950,-50,1050,-50,1050,150,950,150,2,C,0;\r\n";
// Two beams under one cutter that crosses both, and a board.
constexpr const char* kCutAll = "VERSION 3.2;\r\n"
                                "ELM     3000,2800,160,1;\r\n"
                                "BT4      200,500,160,950,-50,1050,-50,1050,450,950,450,2,C,0;\r\n"
                                "BT4      2000,100,160,0,100,0,0,2000,0,2000,100,1,H,0;\r\n"
                                "BT4      2000,100,160,0,400,0,300,2000,300,2000,400,1,K,0;\r\n"
                                "PLA1     3000,2800,15,0,0,5,OSB;\r\n";
// Two beams that meet in a T.
constexpr const char* kTee = "VERSION 3.2;\r\n"
                             "ELM     3000,2800,160,1;\r\n"
                             "BT4      1000,100,60,0,0,0,100,1000,100,1000,0,7,A,0;\r\n"
                             "BT4      1000,100,60,500,100,400,100,400,1100,500,1100,7,B,0;\r\n"
                             "PLA1     3000,2800,15,0,0,5,OSB;\r\n";
// Four beams under one cutter that crosses them all, and a board.
constexpr const char* kCutFour =
    "VERSION 3.2;\r\n"
    "ELM     3000,2800,160,1;\r\n"
    "BT4      1050,100,160,950,-50,1050,-50,1050,1000,950,1000,2,C,0;\r\n"
    "BT4      2000,100,160,0,100,0,0,2000,0,2000,100,1,H,0;\r\n"
    "BT4      2000,100,160,0,400,0,300,2000,300,2000,400,1,K,0;\r\n"
    "BT4      2000,100,160,0,700,0,600,2000,600,2000,700,1,L,0;\r\n"
    "BT4      1800,100,160,0,1000,0,900,1800,900,1800,1000,1,M,0;\r\n"
    "PLA1     3000,2800,15,0,0,5,OSB;\r\n";
// A rail and three beams that meet it in a T.
constexpr const char* kRail =
    "VERSION 3.2;\r\n"
    "ELM     3000,2800,160,1;\r\n"
    "BT4      1600,100,60,0,0,0,100,1600,100,1600,0,7,A,0;\r\n"
    "BT4      1000,100,60,500,100,400,100,400,1100,500,1100,7,B,0;\r\n"
    "BT4      1000,100,60,900,100,800,100,800,1100,900,1100,7,C,0;\r\n"
    "BT4      1000,100,60,1300,100,1200,100,1200,1100,1300,1100,7,D,0;\r\n"
    "PLA1     3000,2800,15,0,0,5,OSB;\r\n";

std::string Squashed(std::string s)
{
    s.erase(std::remove(s.begin(), s.end(), ' '), s.end());
    return s;
}

class ZavInterfaceBeamsTest : public AutomationFixture
{
protected:
    void SetUp() override
    {
        ElementWindowFixture::SetUp();
        Open(kCut);
    }
    void Open(const char* pszElement) { AutomationFixture::Open(pszElement, "beams.zav", 6); }
    std::vector<std::string> Lines(int nTyp)
    {
        std::vector<std::string> v;
        for (C3DObject* p : Objects())
        {
            if (p->GetTyp() == nTyp)
                v.push_back(Squashed(p->GetText().ToUtf8()));
        }
        return v;
    }
    int Tagged()
    {
        int n = 0;
        for (C3DObject* p : Objects())
            n += p->GetMacroRunTag() == 6;
        return n;
    }
    static const std::wstring& Stack12()
    {
        static const std::wstring s = L"FINDFIRSTTYPE 7\r\nPUSHACTUAL1\r\nFINDNEXTTYPE 7\r\n"
                                      L"PUSHACTUAL2\r\n";
        return s;
    }
};
} // namespace

TEST_F(ZavInterfaceBeamsTest, IntersectLineLeavesThePointInTheTemporaryStore)
{
    EXPECT_EQ(Eval(L"INTERSECTLINE(0, 0, 10, 10, 0, 10, 10, 0, 0, 0)"), "10000");
    EXPECT_EQ(Eval(L"GETTEMPPARAM(10000) & \",\" & GETTEMPPARAM(10001)"), "5,5");
    EXPECT_EQ(Eval(L"INTERSECTLINE(0, 0, 10, 0, 0, 5, 10, 5, 0, 0)"), "0");
}

TEST_F(ZavInterfaceBeamsTest, BeamsCutReplacesTheStackOneBeamByItsPieces)
{
    ASSERT_EQ(Run(Stack12()), "");
    EXPECT_EQ(Eval(L"BEAMS_CUT"), "True");
    EXPECT_EQ(Lines(ZavTyp::kBT4),
              (std::vector<std::string>{"BT4200,100,160,950,-50,1050,-50,1050,150,950,150,2,C,0;",
                                        "BT4950,100,160,0,100,0,0,950,0,950,100,1,H,0;",
                                        "BT4950,100,160,1050,100,1050,0,2000,0,2000,100,1,H,0;"}));
    // The pieces are the run's: a new run of the macro removes them.
    EXPECT_EQ(Tagged(), 2);
    EXPECT_TRUE(m_w->doc.IsModified());
    // Both stacks are empty now.
    EXPECT_EQ(Eval(L"BEAMS_CUT"), "False");
    EXPECT_EQ(Eval(L"GETLASTERROR"), "");
}

TEST_F(ZavInterfaceBeamsTest, BeamsCutWithStackTwoEmptyPopsStackOneAndCutsNothing)
{
    ASSERT_EQ(Run(L"FINDFIRSTTYPE 7\r\nPUSHACTUAL1\r\n"), "");
    C3DObject* pBeam = Objects().at(0);
    EXPECT_EQ(Eval(L"BEAMS_CUT"), "False");
    EXPECT_EQ(m_pApp->GetActual(), nullptr);
    EXPECT_NE(pBeam->GetSelectState(), 0);
    EXPECT_EQ(Lines(ZavTyp::kBT4).size(), 2u);
    EXPECT_EQ(Eval(L"POPACTUAL1"), "False");
}

TEST_F(ZavInterfaceBeamsTest, AllBeamsCutCutsEveryOtherBeamButNotItsPieces)
{
    Open(kCutAll);
    ASSERT_EQ(Run(L"FINDFIRSTTYPE 7\r\nPUSHACTUAL1\r\n"), "");
    EXPECT_EQ(Eval(L"ALL_BEAMS_CUT"), "True");
    const std::vector<std::string> beams = Lines(ZavTyp::kBT4);
    ASSERT_EQ(beams.size(), 5u);
    // Every object recomputed its line; the cutter is still there.
    EXPECT_EQ(beams[0], "BT4100,500,160,950,450,950,-50,1050,-50,1050,450,2,C,0;");
    EXPECT_EQ(Tagged(), 4);
    EXPECT_EQ(Lines(ZavTyp::kPLA1).size(), 1u);
    // A board on stack 1 cuts nothing.
    ASSERT_EQ(Run(L"FINDFIRSTTYPE 28\r\nPUSHACTUAL1\r\n"), "");
    EXPECT_EQ(Eval(L"ALL_BEAMS_CUT"), "False");
    EXPECT_EQ(Lines(ZavTyp::kBT4).size(), 5u);
}

// ALL_BEAMS_CUT leaves the element that one BEAMS_CUT after the other
// leaves, record for record.
TEST_F(ZavInterfaceBeamsTest, AllBeamsCutEqualsOneCutAfterTheOther)
{
    auto records = [this] {
        std::vector<std::string> v;
        for (C3DObject* p : Objects())
            v.push_back(Squashed(p->GetText().ToUtf8()));
        return v;
    };
    Open(kCutFour);
    ASSERT_EQ(Run(L"FINDFIRSTTYPE 7\r\nPUSHACTUAL1\r\n"), "");
    EXPECT_EQ(Eval(L"ALL_BEAMS_CUT"), "True");
    const std::vector<std::string> all = records();
    const int nAllTagged = Tagged();
    Open(kCutFour);
    // The cutter stays first; the next beam not cut yet is the second.
    for (int i = 0; i < 4; ++i)
    {
        ASSERT_EQ(Run(L"FINDFIRSTTYPE 7\r\nPUSHACTUAL2\r\nFINDNEXTTYPE 7\r\nPUSHACTUAL1\r\n"), "");
        EXPECT_EQ(Eval(L"BEAMS_CUT"), "True") << i;
    }
    EXPECT_EQ(all, records());
    EXPECT_EQ(Lines(ZavTyp::kBT4).size(), 9u);
    EXPECT_EQ(nAllTagged, 8);
    EXPECT_EQ(Tagged(), nAllTagged);
}

TEST_F(ZavInterfaceBeamsTest, JoinsAddTheRunsPocketMillings)
{
    Open(kTee);
    ASSERT_EQ(Run(Stack12()), "");
    EXPECT_EQ(Eval(L"BEAMS_PZF(0, 20, 5, 7)"), "True");
    EXPECT_EQ(Lines(ZavTyp::kPAF).size(), 1u);
    EXPECT_EQ(Lines(ZavTyp::kPZF).size(), 1u);
    const int nJoined = Tagged();
    EXPECT_GT(nJoined, 2);
    EXPECT_EQ(Eval(L"BEAMS_PZF(0, 20, 5, 7)"), "False");

    Open(kTee);
    ASSERT_EQ(Run(L"FINDFIRSTTYPE 7\r\nPUSHACTUAL1\r\n"), "");
    EXPECT_EQ(Eval(L"ALL_BEAMS_PZF(0, 20, 5, 7)"), "True");
    EXPECT_EQ(Tagged(), nJoined);
}

// Every record a run of joins adds is the run's, and nothing else is.
TEST_F(ZavInterfaceBeamsTest, AllBeamsPzfMarksExactlyTheRecordsItAdds)
{
    Open(kRail);
    const size_t nBefore = Objects().size();
    ASSERT_EQ(Run(L"FINDFIRSTTYPE 7\r\nPUSHACTUAL1\r\n"), "");
    EXPECT_EQ(Eval(L"ALL_BEAMS_PZF(0, 20, 5, 7)"), "True");
    EXPECT_EQ(Lines(ZavTyp::kPZF).size(), 3u);
    EXPECT_EQ(Lines(ZavTyp::kPAF).size(), 3u);
    EXPECT_GT(Objects().size(), nBefore + 6);
    EXPECT_EQ(static_cast<size_t>(Tagged()), Objects().size() - nBefore);
    for (C3DObject* p : Objects())
    {
        if (p->GetTyp() == ZavTyp::kPZF || p->GetTyp() == ZavTyp::kPAF)
        {
            EXPECT_EQ(p->GetMacroRunTag(), 6);
        }
    }
}

TEST_F(ZavInterfaceBeamsTest, BtlFunctionConvertsAgainstTheSelectedBeam)
{
    // A saw cut of group 1, processing 010, at x 500, both angles 90.
    const std::wstring cut =
        L"BTLFUNCTION(1, 10, 2, 500, 0, 0, 0, 0, 90, 90, 0, 0, 0, 0, 0, 0, 0, 0)";
    EXPECT_EQ(Eval(cut), "False");
    EXPECT_EQ(Eval(L"GETLASTERROR"), "Can't add work: nothing selected.");
    ASSERT_EQ(Eval(L"FINDFIRSTTYPE(7)"), "True");
    EXPECT_EQ(Eval(cut), "True");
    ASSERT_EQ(Lines(ZavTyp::kSG).size(), 1u);
    // The side turned to its opposite before the conversion, which writes
    // the opposite of the record's side: the side the macro passed.
    EXPECT_EQ(Lines(ZavTyp::kSG)[0].substr(0, 6), "SG500,");
    EXPECT_NE(Lines(ZavTyp::kSG)[0].find(",2,1,"), std::string::npos) << Lines(ZavTyp::kSG)[0];
    C3DObject* pCut = m_pApp->GetLastAdded();
    ASSERT_NE(pCut, nullptr);
    EXPECT_EQ(pCut->GetParentBauteil(), Objects().at(0));
    // From the saw cut the owning beam is found.
    ASSERT_EQ(Eval(L"FINDFIRSTTYPE(10)"), "True");
    EXPECT_EQ(Eval(cut), "True");
    EXPECT_EQ(Lines(ZavTyp::kSG).size(), 2u);

    Open(kCutAll);
    ASSERT_EQ(Eval(L"FINDFIRSTTYPE(28)"), "True");
    EXPECT_EQ(Eval(cut), "False");
    EXPECT_EQ(Eval(L"GETLASTERROR"), "Can't do this BTL function.\r\nReason:\r\n\r\nSelected part "
                                     "is not a beam or a beam preocessing.");
    // A converter refusal comes after the fixed prefix.
    ASSERT_EQ(Eval(L"FINDFIRSTTYPE(7)"), "True");
    EXPECT_EQ(Eval(L"BTLFUNCTION(1, 10, 2, 500, 0, 0, 0, 0, 900, 90, 0, 0, 0, 0, 0, 0, 0, 0)"),
              "False");
    EXPECT_EQ(Eval(L"Left(GETLASTERROR, 40)"), "Can't do this BTL function.\r\nReason:\r\n\r\n");
    EXPECT_EQ(Lines(ZavTyp::kSG).size(), 0u);
}

TEST_F(ZavInterfaceBeamsTest, ConvertedRecordsFailWhenAnyLineFails)
{
    struct Case
    {
        const char* pszName;
        std::vector<const wchar_t*> lines;
        bool bResult;
        const char* pszError;
        std::vector<std::string> added; // MPL and BOY lines afterwards
    };
    const Case cases[] = {
        {"marking line", {L"MPL    1,0,2,3,1,0;"}, true, "", {"MPL1,0,2,3,1,0;"}},
        {"comments only", {L"TXT  anything", L"TXT"}, true, "", {}},
        {"no lines", {}, true, "", {}},
        // Fault mended: the result was the last line's only.
        {"a failing line before a good one",
         {L"BOY    1,2,3;", L"MPL    1,0,2,3,1,0;"},
         false,
         "Wrong value.",
         {"MPL1,0,2,3,1,0;"}},
        // Fault mended: missing fields took the values of the line before.
        {"missing fields",
         {L"MPL    1,0,2,3,1,0;", L"MPL    5;"},
         false,
         "Wrong value.",
         {"MPL1,0,2,3,1,0;"}},
        {"a field that is no number", {L"MPL    1,x,2,3,1,0;"}, false, "Wrong value.", {}},
        {"an unknown keyword ends the call",
         {L"MPL    1,0,2,3,1,0;", L"FOO 1;", L"MPL    4,0,5,6,1,0;"},
         false,
         "Can't do this BTL function.",
         {"MPL1,0,2,3,1,0;"}},
        {"a drilling", {L"BOY    100,80,20,120;"}, true, "", {"BOY100,80,20,120;"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        Open(kCut);
        CStringList lines;
        for (const wchar_t* psz : c.lines)
            lines.AddTail(CString(psz));
        EXPECT_EQ(m_pApp->AddConvertedRecords(lines), c.bResult);
        EXPECT_EQ(m_pApp->GetLastError().ToUtf8(), c.pszError);
        std::vector<std::string> added = Lines(ZavTyp::kMPL);
        for (const std::string& s : Lines(ZavTyp::kBOY))
            added.push_back(s);
        EXPECT_EQ(added, c.added);
    }
}

using ZavInterfaceBeamsRunTest = MacroRunFixture;

// A macro that fails after its cut, at a refused entry, at a run-time
// error or at the step limit, leaves an element that one Undo restores.
TEST_F(ZavInterfaceBeamsRunTest, OneUndoRestoresTheElementAfterAFailedMacro)
{
    const std::string cut = "FINDFIRSTTYPE 7\nPUSHACTUAL1\nFINDNEXTTYPE 7\nPUSHACTUAL2\n"
                            "If Not BEAMS_CUT Then Err.Raise 5\n";
    ExpectOneUndoAfterFailedMacros(kCut, cut,
                                   [](CZavFile* p) { return p->CountType(ZavTyp::kBT4) == 3; });
}
