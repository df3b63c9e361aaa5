// The settings tests' application and program folder.
#include "SettingsTestApp.h"

#include "core/CTools.h"

#include <QApplication>

#include <cstdlib>
#include <fstream>
#include <iterator>

// Each settings test gets a temporary folder with a program and a windows folder, and environment
// variables point the code under test to them. SetUp creates the folders and sets the variables
// before it drops the paths CTools has stored; TearDown drops them again so that the next test
// does not see a deleted folder. One QApplication is created on first use and shared by the tests
// of the process. LeakSanitizer finds this function by its name, which is why it has C linkage.
extern "C" const char* __lsan_default_suppressions()
{
    // Font and platform libraries keep blocks until the process ends.
    return "leak:libfontconfig\nleak:libQt6\nleak:libdbus\nleak:libglib\nleak:libX11\n"
           "leak:libxcb\nleak:libEGL\nleak:libGL\n";
}

void EnsureSettingsApp()
{
    static QApplication* s_pApp = nullptr;
    if (s_pApp)
        return;
    // Qt reads the platform name while the application is constructed, so it must be set before
    // that.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // QApplication keeps references to argc and argv for its whole life, so they are static and
    // not locals of this call.
    static int argc = 1;
    static char name[] = "test_settings";
    static char* argv[] = {name, nullptr};
    s_pApp = new QApplication(argc, argv);
}

void SettingsTest::SetUp()
{
    EnsureSettingsApp();
    // mkdtemp writes the chosen name over the six X, so the pattern must be a writable array.
    char pattern[] = "/tmp/zavsettings-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    m_root = pattern;
    m_program = m_root / "program";
    std::filesystem::create_directories(m_program);
    std::filesystem::create_directories(m_root / "windows");
    setenv("ZAV_PROGRAM_DIR", m_program.c_str(), 1);
    setenv("ZAV_WINDOWS_DIR", (m_root / "windows").c_str(), 1);
    setenv("ZAV_PROGRAM_NAME", "ZavEditor", 1);
    CTools::ResetStoredPaths();
}

void SettingsTest::TearDown()
{
    CTools::ResetStoredPaths();
    unsetenv("ZAV_PROGRAM_NAME");
    unsetenv("ZAV_PROGRAM_DIR");
    unsetenv("ZAV_WINDOWS_DIR");
    std::error_code ec;
    // The error_code form does not throw, so a folder that cannot be removed does not fail the
    // test.
    std::filesystem::remove_all(m_root, ec);
}

void SettingsTest::WriteProgramFile(const std::string& name, const std::string& bytes) const
{
    std::ofstream(m_program / name, std::ios::binary) << bytes;
}

std::string SettingsTest::ReadProgramFile(const std::string& name) const
{
    std::ifstream in(m_program / name, std::ios::binary);
    // A file that cannot be opened reads as an empty string, the same as an empty file.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string SettingsTest::EditorIni() const { return CTools::GetEditorIniPath().ToUtf8(); }
