// The macro tests' application, folders and stand-ins.
#include "MacrosTestApp.h"

#include "view/ViewTestApp.h"

#include "core/CTools.h"
#include "platform/PrivateProfile.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>

// Gives each macro test a folder tree of its own under /tmp, points the ZAV_ environment variables
// at it and installs a host whose macro path is the Makros folder there. SetUp has to run first,
// since the helpers write below m_macros and TearDown removes m_root. The environment and the host
// are process-wide, so TearDown undoes both.
void EnsureMacrosApp()
{
    // The view tests' application: xcb under a display, else offscreen.
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display)
        qputenv("QT_QPA_PLATFORM", "offscreen");
    EnsureViewApp();
}

int CSpyFrame::Count(int nMessage) const
{
    return static_cast<int>(
        std::count_if(m_calls.begin(), m_calls.end(),
                      [nMessage](const Call& c) { return c.nMessage == nMessage; }));
}

void MacrosTest::SetUp()
{
    EnsureMacrosApp();
    // mkdtemp writes the final name over the six X, so the pattern has to be a writable array.
    char pattern[] = "/tmp/zavmacros-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    m_root = pattern;
    m_macros = m_root / "Makros";
    for (const char* folder : {"program", "windows", "Makros", "drives"})
        std::filesystem::create_directories(m_root / folder);
    setenv("ZAV_PROGRAM_DIR", (m_root / "program").c_str(), 1);
    setenv("ZAV_WINDOWS_DIR", (m_root / "windows").c_str(), 1);
    setenv("ZAV_DRIVE_ROOT", (m_root / "drives").c_str(), 1);
    setenv("ZAV_PROGRAM_NAME", "ZavEditor", 1);
    CTools::ResetStoredPaths();
    m_pHost = std::make_unique<CTestHost>();
    m_pHost->m_strMacroPath = CString::FromUtf8(m_macros.string());
}

void MacrosTest::TearDown()
{
    // Destroying the host sets the CViewHost entry back to null, so no later test reaches a dead
    // object.
    m_pHost.reset();
    CTools::ResetStoredPaths();
    for (const char* name :
         {"ZAV_PROGRAM_NAME", "ZAV_PROGRAM_DIR", "ZAV_WINDOWS_DIR", "ZAV_DRIVE_ROOT"})
        unsetenv(name);
    // With an error code, remove_all reports a failure there instead of throwing, so a leftover
    // folder does not fail the test.
    std::error_code ec;
    std::filesystem::remove_all(m_root, ec);
}

void MacrosTest::WriteMacroFile(const std::string& name, const std::string& bytes) const
{
    const std::filesystem::path path = m_macros / name;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

void MacrosTest::MakeMacroFolder(const std::string& name) const
{
    std::filesystem::create_directories(m_macros / name);
}

CString MacrosTest::MacroPath(const std::string& name) const
{
    return CString::FromUtf8((m_macros / name).string());
}

void MacrosTest::WriteLanguageText(int nLanguage, int nId, const wchar_t* pszText)
{
    CString strKey;
    strKey.Format(L"%i", nId);
    WritePrivateProfileString(L"Editor-Texte", strKey, pszText,
                              CTools::GetLanguageFilePath(nLanguage, L"ZavWorks"));
}
