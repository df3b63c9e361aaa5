// The path settings of the main frame: the macro folder as a table of
// configured values and folders, the INI entries read at start, and the
// settings sheet's message 2032.
#include "AppTestEnv.h"

#include "app/CPathSettings.h"
#include "core/CTools.h"
#include "platform/PrivateProfile.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace
{
// A machine whose program folder is <root>/A/B/C and whose drives lie in
// <root>/drives.
struct MacroTree
{
    // Members are constructed before this body runs, so m_env can already give its root here
    // although it is declared last.
    MacroTree()
    {
        setenv("ZAV_DRIVE_ROOT", (m_env.Root() + "/drives").c_str(), 1);
        std::filesystem::create_directories(Base());
    }
    // The variable belongs to the whole process, so destroying one tree removes it for any other
    // tree still alive. A case that needs drives therefore builds its own tree just before the
    // call.
    ~MacroTree() { unsetenv("ZAV_DRIVE_ROOT"); }
    std::string Base() const { return m_env.Root() + "/A/B/C"; }
    void Folder(const std::string& rel) const
    {
        std::filesystem::create_directories(m_env.Root() + "/" + rel);
    }

    AppTestEnv m_env{false};
};

class PathSettingsTest : public ::testing::Test, protected MacroTree
{};

TEST_F(PathSettingsTest, MacroFolderFollowsTheStepsAndFallbacks)
{
    // Relative folders start at ~/A/B/C, so two steps up lead to ~/A/Makros, and blanks around a
    // name are dropped. If the configured folder is missing, the rows fall back to Macros or
    // Makros in the base folder or its parent, and then to the base folder itself. A missing
    // folder on a drive falls back to Macros on drive C, or else to an empty path.
    struct Case
    {
        const char* configured;
        const char* folders;  // made below the root before the call, blank-separated
        const char* expected; // "~" is the root
    } cases[] = {
        {"..\\..\\Makros", "A/Makros", "~/A/Makros"},
        {"", "", "~/A/B/C/"},
        // Fault: with no folder set the tree opened on the build folder.
        {"", "A/B/C/Macros A/examples/macros", "~/A/examples/macros"},
        {"", "A/B/C/examples/macros", "~/A/B/C/examples/macros"},
        {"  Own  ", "A/B/C/Own", "~/A/B/C/Own"},
        {"Missing", "A/B/C/Macros", "~/A/B/C/Macros"},
        {"Missing", "A/B/Makros", "~/A/B/Makros"},
        {"Missing", "", "~/A/B/C"},
        {"..\\Missing", "A/B/Macros", "~/A/B/Macros"},
        {"D:\\Makro", "drives/d/Makro", "D:\\Makro"},
        {"D:\\Missing", "", ""},
        {"D:\\Missing", "drives/c/Macros", "\\Macros"},
    };
    for (const Case& c : cases)
    {
        MacroTree fresh; // a clean tree per case
        std::string folders = c.folders;
        // Cuts the list at its blanks. The last piece has none after it, so end is npos and substr
        // takes the rest. The row "A/B/C/Macros A/examples/macros" thus makes two folders, and
        // shows that the examples folder wins over Macros when nothing is configured.
        for (size_t at = 0; !folders.empty();)
        {
            const size_t end = folders.find(' ', at);
            fresh.Folder(folders.substr(at, end - at));
            if (end == std::string::npos)
                break;
            at = end + 1;
        }
        std::string expected = c.expected;
        // Only a leading ~ is replaced. Drive results such as D:\Makro are compared as they are,
        // since they come back in drive form and not as the mapped folder.
        if (!expected.empty() && expected[0] == '~')
            expected = fresh.m_env.Root() + expected.substr(1);
        EXPECT_EQ(CPathSettings::ResolveMacroPath(CString::FromUtf8(c.configured),
                                                  CString::FromUtf8(fresh.Base()))
                      .ToUtf8(),
                  expected)
            << c.configured << " with " << c.folders;
    }
}

TEST_F(PathSettingsTest, LoadPathSettingsReadsBothIniFiles)
{
    setenv("ZAV_PROGRAM_DIR", Base().c_str(), 1);
    // Paths stored by an earlier test could still point to another program folder, so they are
    // dropped after the variable is set, and again at the end once it is removed.
    CTools::ResetStoredPaths();
    Folder("A/B/C/Makros2");
    Folder("data2");
    const CString ini = CTools::GetEditorIniPath();
    const CString works = CTools::GetWorksIniPath();
    // The entries below are written to this file, so the test stops if it does not lie in the
    // test's own program folder.
    ASSERT_EQ(works.ToUtf8(), Base() + "/ZavWorks.INI");
    WritePrivateProfileString(L"Setup", L"Path", L"/nowhere", works);
    // Path names a folder that is not there and Path2 one that was made above; the default file
    // folder is expected to be Path2's.
    WritePrivateProfileString(L"Setup", L"Path2", CString::FromUtf8(m_env.Root() + "/data2"),
                              works);
    WritePrivateProfileString(L"ZavWorks", L"WorksEXEName", L"ZavWorks", ini);
    WritePrivateProfileString(L"ZavWorks", L"Calculator", L"galculator", ini);
    WritePrivateProfileString(L"ZavWorks", L"PathMakro", L"Makros2", ini);
    WritePrivateProfileString(L"ZavWorks", L"Multiple_Selection", L"1", ini);
    WritePrivateProfileString(L"ZavWorks", L"Use", L"1", ini);
    CPathSettings s;
    s.ReadUseZavWorksSettings();
    s.LoadPathSettings();
    EXPECT_EQ(s.GetWorksExeName().Str(), L"ZavWorks");
    EXPECT_EQ(s.GetCalculator().Str(), L"galculator");
    EXPECT_EQ(s.GetMacroPath().ToUtf8(), Base() + "/Makros2");
    // No entry was written for this value, so 0 is what a missing one gives.
    EXPECT_EQ(s.GetMultipleFiles(), 0);
    EXPECT_EQ(s.GetMultipleSelection(), 1);
    EXPECT_EQ(s.GetDefaultFileFolder().ToUtf8(), m_env.Root() + "/data2");
    // Switching the ZavWorks settings off empties the default folder, even though the paths were
    // loaded before.
    s.SetUseZavWorksSettings(0);
    EXPECT_TRUE(s.GetDefaultFileFolder().IsEmpty());
    unsetenv("ZAV_PROGRAM_DIR");
    CTools::ResetStoredPaths();
}

TEST_F(PathSettingsTest, SettingsMessageChangesOneValueEach)
{
    CPathSettings s;
    std::vector<int> checks;
    // Records every value the check is called with. The single 1 found after two messages shows
    // that the path message did not call it.
    s.SetLanguageCheck([&](int bUse) { checks.push_back(bUse); });
    EXPECT_EQ(s.OnZavWorksSetting(CPathSettings::kUseZavWorks, CString(), 1), 0);
    s.OnZavWorksSetting(CPathSettings::kSetupPath, L"C:\\Data");
    EXPECT_EQ(checks, std::vector<int>{1}); // index 4 switched the language source first
    EXPECT_EQ(s.GetSetupPath().Str(), L"C:\\Data");
    s.OnZavWorksSetting(CPathSettings::kMultipleFiles, L"1");
    EXPECT_EQ(s.GetMultipleFiles(), 1);
    // The text x1 is not read as 1; it sets the value back to 0.
    s.OnZavWorksSetting(CPathSettings::kMultipleFiles, L"x1");
    EXPECT_EQ(s.GetMultipleFiles(), 0);
    const std::wstring longText(120, L'w'); // longer than the message's 81 characters
    s.OnZavWorksSetting(CPathSettings::kWorksWindowName, CString(longText));
    EXPECT_EQ(s.GetWorksWindowName().Str(), longText);
    // Index 10 is ignored, and the calculator message after it still takes effect.
    s.OnZavWorksSetting(10, L"ignored");
    s.OnZavWorksSetting(CPathSettings::kCalculator, L"calc");
    EXPECT_EQ(s.GetCalculator().Str(), L"calc");
}
} // namespace
