// Macros run in an element window with the script builder installed: a
// script error is reported against the included file or the macro file
// it came from, the globals and the prelude are there, and a missing
// include shows the builder's box before the run's report.
#include "../view/ElementWindowKit.h"

#include "macros/CMakro.h"

#include "view/CMacroServices.h"

#include "core/CTools.h"
#include "platform/CRecordingMessageSink.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace
{
class MakroRunTest : public ElementWindowFixture
{
protected:
    void SetUp() override
    {
        ElementWindowFixture::SetUp();
        fs::create_directories(m_root / "drives" / "c");
        fs::copy(fs::path(ZAV_TEST_DATA) / "macros" / "data", m_root / "drives" / "c" / "macros",
                 fs::copy_options::recursive);
        setenv("ZAV_DRIVE_ROOT", (m_root / "drives").c_str(), 1);
        std::ofstream(m_root / "program" / "globvars.WMK") << "Dim g\ng = 5\n";
        WriteLanguageText(m_pHost->m_nLanguage, L"Editor-Texte", 21013, L"Macro");
        WriteLanguageText(m_pHost->m_nLanguage, L"Editor-Texte", 21103, L"Cannot read macro");
        CMacroServices::Install(&CMakro::Make, nullptr);
    }
    void TearDown() override
    {
        CMacroServices::Install(nullptr, nullptr);
        unsetenv("ZAV_DRIVE_ROOT");
        ElementWindowFixture::TearDown();
    }
};
} // namespace

TEST_F(MakroRunTest, ARunReportsTheLineOfTheFileTheErrorCameFrom)
{
    auto w = OpenElementWindow(Fixture("layers.zav"));
    struct Case
    {
        const wchar_t* pszPath;
        bool bRan;
        const wchar_t* pszFirstCaption; // the first box's, when there are two
        const wchar_t* pszInLastBox;
    };
    const Case cases[] = {
        {L"C:\\MACROS\\RUNGOOD.WMK", true, nullptr, nullptr},
        {L"C:\\MACROS\\RUNBAD.WMK", false, nullptr, L"C:\\MACROS\\SUB\\BAD.WMK(2, "},
        // The include and the globals are there, so the error is on line 4.
        {L"c:\\macros\\runmain.wmk", false, nullptr, L"C:\\MACROS\\RUNMAIN.WMK(4, "},
        {L"C:\\MACROS\\MISSING.WMK", false, L"Macro - [MenuMakroDlg 2]",
         L"C:\\MACROS\\MISSING.WMK"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(CString(c.pszPath).ToUtf8());
        CRecordingMessageSink sink;
        EXPECT_EQ(w->frame->RunMacro(1000, 0, c.pszPath) != FALSE, c.bRan);
        const auto boxes = sink.Boxes();
        ASSERT_EQ(boxes.size(), c.bRan ? 0u : c.pszFirstCaption ? 2u : 1u);
        if (c.bRan)
            continue;
        if (c.pszFirstCaption)
        {
            EXPECT_EQ(boxes[0].m_strCaption, CString(c.pszFirstCaption));
        }
        EXPECT_NE(boxes.back().m_strText.Find(c.pszInLastBox), -1)
            << boxes.back().m_strText.ToUtf8();
    }
}

// A block left open at the end of the macro was reported at a script line
// past the macro's last line: no file, no text.
TEST_F(MakroRunTest, AMissingEndIfNamesTheMacroFileItsLineAndTheMessage)
{
    auto w = OpenElementWindow(Fixture("layers.zav"));
    CRecordingMessageSink sink;
    EXPECT_FALSE(w->frame->RunMacro(1000, 0, L"C:\\MACROS\\NOENDIF.WMK"));
    const auto boxes = sink.Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    const CString& strText = boxes[0].m_strText;
    EXPECT_NE(strText.Find(L"C:\\MACROS\\NOENDIF.WMK(4, "), -1) << strText.ToUtf8();
    EXPECT_NE(strText.Find(L"Expected 'End'"), -1) << strText.ToUtf8();
    EXPECT_NE(strText.Find(L"a = 2"), -1) << strText.ToUtf8();
}
