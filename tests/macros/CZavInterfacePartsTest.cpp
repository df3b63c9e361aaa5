// The automation object "theApp" in a real element window: nail rows
// generated on the actual board, the outline getters, the line intersection
// and the deletion flag, and the one undo step of a macro that fails after GENNR.
#include "AutomationFixture.h"
#include "MacroRunFixture.h"

#include "macros/CMakro.h"

#include "view/CMacroServices.h"

#include "core/CTools.h"
#include "core/ZavLimits.h"
#include "core/ZavTyp.h"
#include "platform/CRecordingMessageSink.h"
#include "platform/PrivateProfile.h"

#include <cstdlib>
#include <fstream>

namespace fs = std::filesystem;

namespace
{
// A frame of a bottom plate and three studs under an outer board.
constexpr const char* kFrame = "VERSION 3.2;\r\n"
                               "ELM     2000,2800,160,1;\r\n"
                               "UG       2000,60,160,0,0,2,Schwelle;\r\n"
                               "QS       2680,60,160,0,60,2,Stiel;\r\n"
                               "QS       2680,60,160,970,60,2,Stiel;\r\n"
                               "QS       2680,60,160,1940,60,2,Stiel;\r\n"
                               "PLA1     2000,2800,15,0,0,5,OSB;\r\n";
// The same frame without its board.
constexpr const char* kNoBoard = "VERSION 3.2;\r\n"
                                 "ELM     2000,2800,160,1;\r\n"
                                 "UG       2000,60,160,0,0,2,Schwelle;\r\n"
                                 "QS       2680,60,160,0,60,2,Stiel;\r\n"
                                 "QS       2680,60,160,970,60,2,Stiel;\r\n"
                                 "QS       2680,60,160,1940,60,2,Stiel;\r\n";
const std::wstring kGenNr = L"GENNR(150, 0, 20, 100, 2, 1, 1)";

class ZavInterfacePartsTest : public AutomationFixture
{
protected:
    void SetUp() override
    {
        ElementWindowFixture::SetUp();
        Open(kFrame, "frame.zav", 5);
    }
    int Rows(int nTag)
    {
        int n = 0;
        for (C3DObject* p : Objects())
            n += p->GetTyp() == ZavTyp::kNR && (nTag == 0 || p->GetMacroRunTag() == nTag);
        return n;
    }
};
} // namespace

TEST_F(ZavInterfacePartsTest, GenNrLaysTheRunsRowsOnTheActualBoard)
{
    EXPECT_EQ(Eval(kGenNr), "False");
    EXPECT_EQ(Eval(L"GETLASTERROR"), "Can't do it: no actual part.");
    ASSERT_EQ(Eval(L"FINDFIRSTTYPE(5)"), "True");
    EXPECT_EQ(Eval(kGenNr), "False");
    EXPECT_EQ(Eval(L"GETLASTERROR"), "Can't do it: actual part is no plate.");
    EXPECT_EQ(Rows(0), 0);
    EXPECT_FALSE(m_w->doc.IsModified());

    ASSERT_EQ(Eval(L"FINDFIRSTTYPE(28)"), "True");
    EXPECT_EQ(Eval(kGenNr), "True");
    EXPECT_EQ(Eval(L"GETLASTERROR"), "");
    EXPECT_GT(Rows(5), 0);
    EXPECT_EQ(Rows(0), Rows(5));
    EXPECT_EQ(m_pApp->GetActual(), nullptr);
    EXPECT_TRUE(m_w->doc.IsModified());
    // No undo step of its own: the macro runner's snapshot is the one.
    EXPECT_EQ(File()->GetUndoCount(), 0);
}

// Faults mended: the outline getters and INTERSECTLINE stored nothing when
// nothing was delivered (the script's own arguments are stored), and
// INTERSECTLINE ignored its x and y; GENNR on a stud with nothing selected
// read through the actual object that its parent step had cleared.
TEST_F(ZavInterfacePartsTest, OutlineEntriesStoreTheScriptsOwnValuesAndGenNrFailsSafely)
{
    const struct
    {
        const wchar_t* pszCall;
        const char* pszResult;
        int nStored; // values from 10000 on
        int nText;   // the one text among them, -1 for none
        const char* pszStored;
    } cases[] = {
        // The points of GET_PAF only after a delivery: 10007 stays unset.
        {L"GET_PAF(7, 1, 2, 3, 4, 5, 6)", "0", 8, -1, "7,1,2,3,4,5,6,0"},
        {L"GET_Steg(7, 1, 2, 3, 4, 5, 6, \"n\", 8)", "0", 9, 7, "7,1,2,3,4,5,6,n,8"},
        {L"GET_BT4(7, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, \"n\", 14)", "0", 15, 13,
         "7,1,2,3,4,5,6,7,8,9,10,11,12,n,14"},
        {L"GET_BT6(7, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, \"n\", 18)", "0", 19,
         17, "7,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,n,18"},
        // The segments would meet only with the second one extended.
        {L"INTERSECTLINE(0, 0, 10, 0, 5, 1, 5, 10, 3, 4)", "0", 2, -1, "3,4"},
        {L"INTERSECTLINE(0, 0, 10, 10, 0, 10, 10, 0, 3, 4)", "10000", 2, -1, "5,5"},
        {L"GET_DEL", "False", 0, -1, ""},
    };
    for (const auto& c : cases)
    {
        const std::string call = CString(c.pszCall).ToUtf8();
        EXPECT_EQ(Eval(c.pszCall), c.pszResult) << call;
        std::wstring stored = L"\"\"";
        for (int k = 0; k < c.nStored; ++k)
            stored += std::wstring(k ? L" & \",\" & " : L" & ") +
                      (k == c.nText ? L"GETTEMPPARAMTEXT(" : L"GETTEMPPARAM(") +
                      std::to_wstring(10000 + k) + L")";
        EXPECT_EQ(Eval(stored), c.pszStored) << call;
    }
    // A stud as actual object, nothing selected: the parent steps find no
    // board, and the element stays as it was.
    Open(kNoBoard, "studs.zav", 6);
    ASSERT_EQ(Eval(L"FINDLAST"), "True");
    EXPECT_EQ(Eval(kGenNr), "False");
    EXPECT_EQ(Eval(L"GETLASTERROR"), "Can't do it: actual part is no plate.");
    EXPECT_EQ(Objects().size(), 4u);
    EXPECT_FALSE(m_w->doc.IsModified());
}

using ZavInterfacePartsRunTest = MacroRunFixture;

// A macro that fails after GENNR, at a refused entry, at a run-time error
// or at the step limit, leaves an element that one Undo restores.
TEST_F(ZavInterfacePartsRunTest, OneUndoRestoresTheElementAfterAFailedMacro)
{
    const std::string gen = "FINDFIRSTTYPE 28\nIf Not GENNR(150, 0, 20, 100, 2, 1, 1) Then "
                            "Err.Raise 5\n";
    ExpectOneUndoAfterFailedMacros(kFrame, gen,
                                   [](CZavFile* p) { return p->CountType(ZavTyp::kNR) > 0; });
}
