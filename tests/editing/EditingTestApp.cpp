// The Qt application and fixture of the editing tests.
#include "EditingTestApp.h"
#include "FormTestApp.h"

#include "core/CTools.h"
#include "model/C3DObject.h"
#include "platform/PrivateProfile.h"

#include <QApplication>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

// One Qt application for all editing tests: the form tests' (with the leak
// suppressions of the test program); the dialog tests run offscreen.
void EnsureEditingApp() { EnsureFormApp(true); }

void EditingTest::SetUp()
{
    EnsureEditingApp();
    // mkdtemp writes the chosen name over the six X's, so the pattern has to be a writable array
    // and not a string literal.
    char pattern[] = "/tmp/zavediting-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    m_root = pattern;
    std::filesystem::create_directories(m_root / "program");
    std::filesystem::create_directories(m_root / "windows");
    setenv("ZAV_PROGRAM_DIR", (m_root / "program").c_str(), 1);
    setenv("ZAV_WINDOWS_DIR", (m_root / "windows").c_str(), 1);
    setenv("ZAV_PROGRAM_NAME", "ZavEditor", 1);
    // Comes after the setenv calls, so that paths stored under an earlier environment are not kept
    // for this test.
    CTools::ResetStoredPaths();
    // Every text the dialogs fetch names its id, so the tests see which
    // text a message or caption took.
    std::ofstream deu(m_root / "program" / "ZavWorksdeu.INI", std::ios::binary);
    deu << "[Editor-Texte]\n";
    // Id 21000, for instance, gives the line "21000=T21000".
    for (int nId : {21000, 21001, 21002, 21003, 21004, 21005, 21006, 21007, 21008, 21009, 21010,
                    21012, 21013, 21014, 21015, 21122, 21247})
        deu << nId << "=T" << nId << "\n";
    // These ids get words or labels in place of their number, so a test has to expect "LINKS
    // UNTEN" for 21118, not "T21118".
    deu << "21118=LINKS UNTEN\n21119=LINKS OBEN\n21120=RECHTS UNTEN\n21121=RECHTS OBEN\n";
    deu << "21020=x:\n21021=y:\n21022=z:\n21963=beta:\n22051=0_XLO:\n";
}

void EditingTest::TearDown()
{
    m_file.DeleteContents(false);
    CTools::ResetStoredPaths();
    unsetenv("ZAV_PROGRAM_NAME");
    unsetenv("ZAV_PROGRAM_DIR");
    unsetenv("ZAV_WINDOWS_DIR");
    // With an error code passed in, a folder that can't be removed raises no exception during
    // teardown.
    std::error_code ec;
    std::filesystem::remove_all(m_root, ec);
}

// A failed load ends only this function; the calling test runs on unless it checks for the fatal
// failure itself.
void EditingTest::LoadElement(const std::string& text)
{
    const std::filesystem::path path = m_root / "e.zav";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before Load reads it.
    std::ofstream(path, std::ios::binary) << text;
    ASSERT_TRUE(m_file.Load(CString(path.wstring()), nullptr, nullptr));
}

// A fixture that can't be opened yields an empty text, which still goes to LoadElement.
void EditingTest::LoadFixture(const char* pszName)
{
    std::ifstream in(std::string(ZAV_TEST_DATA) + "/editing/data/" + pszName, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    LoadElement(s.str());
}

// Null when the list holds nSkip or fewer objects of the type.
C3DObject* EditingTest::FirstOfType(int nTyp, int nSkip)
{
    CZavObjectList* pList = m_file.GetObjectList();
    for (POSITION pos = pList->GetHeadPosition(); pos;)
    {
        auto* p = static_cast<C3DObject*>(pList->GetNext(pos));
        // The count drops only on a type match, because && stops before it otherwise: with nSkip 1
        // the first match takes it to 0 and the second is returned.
        if (p->GetTyp() == nTyp && nSkip-- == 0)
            return p;
    }
    return nullptr;
}

std::string EditingTest::Output()
{
    std::vector<CString> lines;
    m_file.GetOutputLines(lines, true);
    std::string out;
    for (const CString& line : lines)
        out += line.ToUtf8() + "\n";
    return out;
}

// Code "deu" addresses the file that SetUp wrote; a key already in the section gets the new text.
void EditingTest::WriteLanguageText(const char* pszCode, const wchar_t* pszSection, int nId,
                                    const std::wstring& text)
{
    const std::filesystem::path path =
        m_root / "program" / ("ZavWorks" + std::string(pszCode) + ".INI");
    WritePrivateProfileString(pszSection, std::to_wstring(nId).c_str(), text.c_str(),
                              CString(path.wstring()));
    CTools::ResetStoredPaths();
}
