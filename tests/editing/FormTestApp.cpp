// The property form tests' application, program folder and helpers.
#include "FormTestApp.h"

#include "view/CColorListBox.h"

#include "core/CTools.h"
#include "model/C3DObject.h"
#include "platform/PrivateProfile.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <cstdlib>
#include <spawn.h>
#include <string>
#include <sys/wait.h>

// POSIX leaves this declaration to the program. posix_spawn below needs it to pass on the
// environment, including the variable set just before.
extern char** environ;

// LeakSanitizer looks up this function by its unmangled name, hence extern "C", and ignores leaks
// whose call stack matches a pattern. The patterns match parts of names, so a short one such as
// "dri" covers every name that contains it.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libGLX_mesa\nleak:libgallium\nleak:swrast\nleak:libLLVM\nleak:libdrm\n"
           "leak:libxcb\nleak:libX11\nleak:libfontconfig\nleak:libglut\nleak:libQt6\n"
           "leak:libEGL\nleak:libGL\nleak:dri\nleak:libdbus\nleak:libglib\n";
}

void EnsureFormApp(bool bOffscreen)
{
    // Qt allows one application object per process, so the first call decides the platform and
    // bOffscreen has no effect afterwards. The object is not deleted here and lives until the
    // process ends.
    static QApplication* s_pApp = nullptr;
    if (s_pApp)
        return;
    // The platform must be in the environment before QApplication is constructed. A display takes
    // precedence over a preset QT_QPA_PLATFORM. This matters for a process started by
    // RanWindowTestInOwnProcess, which inherits "offscreen" from its parent and would otherwise
    // keep it. Without a display, a preset value stays.
    const char* display = std::getenv("DISPLAY");
    if (bOffscreen)
        qputenv("QT_QPA_PLATFORM", "offscreen");
    else if (display && *display)
        qputenv("QT_QPA_PLATFORM", "xcb");
    else if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // QApplication keeps references to argc and argv for its whole life, so they have to be
    // static.
    static int argc = 1;
    static char name[] = "test_editing";
    static char* argv[] = {name, nullptr};
    s_pApp = new QApplication(argc, argv);
}

// Returns false when the platform is a real one and the caller should run its test body here. True
// means that the test was dealt with, in a second process or by a recorded failure, and the caller
// should return at once.
bool RanWindowTestInOwnProcess()
{
    if (QGuiApplication::platformName() != QStringLiteral("offscreen"))
        return false;
    // A process of its own that is offscreen too does not start another.
    constexpr const char* kOwnProcess = "ZAV_WINDOW_TEST_OWN_PROCESS";
    // The variable marks the second process. Without this stop, one that is offscreen as well
    // would start another, and so on without end.
    if (std::getenv(kOwnProcess))
    {
        ADD_FAILURE() << "the application is offscreen in the test's own process too";
        return true;
    }
    setenv(kOwnProcess, "1", 1);
    const testing::TestInfo* pTest = testing::UnitTest::GetInstance()->current_test_info();
    // Limits the new process to the running test, for example "--gtest_filter=Suite.Name". The
    // string must outlive the spawn call, since argv points into it.
    std::string filter =
        std::string("--gtest_filter=") + pTest->test_suite_name() + "." + pTest->name();
    // This path leads to the running test program itself, whatever its name or folder.
    char self[] = "/proc/self/exe";
    char* argv[] = {self, filter.data(), nullptr};
    pid_t pid = 0;
    int nStatus = 0;
    // The error number is the return value; errno is not used.
    const int nError = posix_spawn(&pid, self, nullptr, nullptr, argv, environ);
    // Removed as soon as the child has its copy, so that a later window test in this process can
    // start its own.
    unsetenv(kOwnProcess);
    EXPECT_EQ(nError, 0) << "the test's own process could not be started";
    // After a failed start there is no child, so the first condition skips waitpid and avoids a
    // second failure message. Otherwise only a normal exit with code 0 passes: a failed test exits
    // with another code, and a crash is no normal exit.
    EXPECT_TRUE(nError != 0 || (waitpid(pid, &nStatus, 0) == pid && WIFEXITED(nStatus) &&
                                WEXITSTATUS(nStatus) == 0))
        << "failed in a process of its own (its output above)";
    return true;
}

std::wstring W(const CString& s) { return s.Str(); }

// Answers are taken from the queue in the order the test put them in. Once it is empty, each call
// returns 104.
int CScriptedDialogs::ChooseNewType(QWidget*, CZavFile*, int)
{
    if (m_types.empty())
        return 104;
    const int n = m_types.front();
    m_types.pop_front();
    return n;
}

BOOL CScriptedDialogs::EditRecord(QWidget*, int nMode, C3DObject* pObject, int, CZavFile*)
{
    // Mode and line are recorded before the answer is chosen, so entry n of both lists belongs to
    // call n, even when the answer is to cancel. With no answers queued, the edit is accepted.
    m_editModes.push_back(nMode);
    m_editedLines.push_back(pObject->GetOrgString());
    if (m_edits.empty())
        return TRUE;
    const BOOL b = m_edits.front();
    m_edits.pop_front();
    return b;
}

int CScriptedDialogs::EditHeader(QWidget*, CZavFile*, const CZavHeaderRecords&, bool* pbChanged)
{
    *pbChanged = m_bHeaderChanged;
    // Unlike the two queues above, the header answer and its changed flag are fixed values that
    // serve repeated calls.
    return m_nHeaderAnswer;
}

namespace
{
// The language texts the tests read: the labels' own ids give the default
// labels, the others the texts of messages and remapped labels.
const std::pair<int, const wchar_t*> kTexts[] = {{22111, L"Typ:"},
                                                 {22113, L"Nr:"},
                                                 {22115, L"Name:"},
                                                 {22117, L"Index:"},
                                                 {22119, L"L:"},
                                                 {22121, L"B:"},
                                                 {22123, L"H:"},
                                                 {22125, L"xlu:"},
                                                 {22127, L"ylu:"},
                                                 {22129, L"zlu:"},
                                                 {22131, L"xmu:"},
                                                 {22133, L"ymu:"},
                                                 {22135, L"zmu:"},
                                                 {22137, L"xru:"},
                                                 {22139, L"yru:"},
                                                 {22141, L"zru:"},
                                                 {22143, L"xro:"},
                                                 {22145, L"yro:"},
                                                 {22147, L"zro:"},
                                                 {22149, L"xmo:"},
                                                 {22151, L"ymo:"},
                                                 {22153, L"zmo:"},
                                                 {22155, L"xlo:"},
                                                 {22157, L"ylo:"},
                                                 {22159, L"zlo:"},
                                                 {21000, L"Nothing selected"},
                                                 {21013, L"Insert"},
                                                 {21016, L"Row:"},
                                                 {21017, L"Spacing:"},
                                                 {21020, L"x:"},
                                                 {21021, L"y:"},
                                                 {21030, L"Text:"},
                                                 {21057, L"No such record"},
                                                 {21058, L"Delete"},
                                                 {21059, L"Edit"},
                                                 {21060, L"cannot be cut"},
                                                 {21063, L"Nothing to paste"},
                                                 {21223, L"The marker cannot be deleted"},
                                                 {21224, L"The marker cannot be edited"},
                                                 {21225, L"saved"},
                                                 {21247, L"Sizes must not be negative"},
                                                 {21963, L"beta:"},
                                                 {22345, L"Paste"}};
} // namespace

void FormTest::SetUp()
{
    // The order matters: widgets need the application, and the base class prepares the program
    // folder that the language file and m_root depend on. The texts are written before the form is
    // created, so it finds them when it sets its labels.
    EnsureFormApp();
    ProgramFolderTest::SetUp();
    const CString lang = CTools::GetLanguageFilePath(0, L"ZavWorks");
    for (const auto& t : kTexts)
        WritePrivateProfileString(L"Editor-Texte", CTools::IntToString(t.first), t.second, lang);
    // The tests work on a copy in the temporary program folder, so the checked-in fixture stays
    // unchanged.
    std::filesystem::copy_file(std::filesystem::path(ZAV_TEST_DATA) / "editing/data/form.zav",
                               m_root / "form.zav");
    m_pSink = std::make_unique<CRecordingMessageSink>();
    m_pDialogs = std::make_unique<CScriptedDialogs>();
    m_doc.m_bLoaded =
        m_doc.m_file.Load(CString((m_root / "form.zav").wstring()), nullptr, nullptr) != FALSE;
    // Ends SetUp before a form is built on a document that did not load.
    ASSERT_TRUE(m_doc.m_bLoaded);
    m_pForm = std::make_unique<CZavEdFormDetail>();
    m_pForm->resize(900, 240);
    // The form is shown because the helpers send real mouse and key events to it. The wait ends
    // after 5000 ms at the latest, and its result is dropped, so a slow window alone fails no
    // test.
    m_pForm->show();
    (void)QTest::qWaitForWindowExposed(m_pForm.get(), 5000);
    m_pForm->SetDocument(&m_doc);
    QApplication::processEvents();
}

void FormTest::TearDown()
{
    // The form goes first because it holds a pointer to the document and may still use the other
    // helpers. The program folder is cleaned up last.
    m_pForm.reset();
    m_pDialogs.reset();
    m_pSink.reset();
    ProgramFolderTest::TearDown();
}

std::vector<std::wstring> FormTest::Lines()
{
    // These are the lines the document would write, not the rows of the list, so a test can check
    // the data apart from the display.
    std::vector<CString> lines;
    m_doc.m_file.GetOutputLines(lines, true);
    std::vector<std::wstring> v;
    for (const CString& s : lines)
        v.push_back(s.Str());
    return v;
}

std::vector<std::wstring> FormTest::Rows()
{
    std::vector<std::wstring> v;
    CDetailListBox* pList = m_pForm->GetObjectListBox();
    for (int i = 0; i < pList->count(); ++i)
        v.push_back(pList->item(i)->text().toStdWString());
    return v;
}

int FormTest::CountLines(const std::wstring& kw)
{
    int n = 0;
    // Counts by prefix, so "TXT" also includes lines such as "TXT // QS".
    for (const std::wstring& s : Lines())
        n += s.rfind(kw, 0) == 0 ? 1 : 0;
    return n;
}

int FormTest::RowOf(const std::wstring& strStart, int nSkip)
{
    const std::vector<std::wstring> rows = Rows();
    // nSkip is lowered only on a matching row, because && stops at a failed prefix test. With
    // nSkip 1, the first match compares 1 with 0 and goes on, and the second compares 0 with 0 and
    // is returned. Too few matches give -1, which ClickRow rejects.
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].rfind(strStart, 0) == 0 && nSkip-- == 0)
            return static_cast<int>(i);
    return -1;
}

void FormTest::ClickRow(int nRow)
{
    CDetailListBox* pList = m_pForm->GetObjectListBox();
    // A failed ASSERT leaves only this helper. The calling test goes on with the old selection,
    // but is marked as failed.
    ASSERT_GE(nRow, 0);
    ASSERT_LT(nRow, pList->count());
    // A row outside the visible part has a rectangle outside the viewport, where a click would
    // miss it. The scrolling is carried out before the rectangle is read.
    pList->scrollToItem(pList->item(nRow));
    QApplication::processEvents();
    const QRect rc = pList->visualItemRect(pList->item(nRow));
    // The click goes to the viewport because the rectangle is in its coordinates, not in those of
    // the list box.
    QTest::mouseClick(pList->viewport(), Qt::LeftButton, Qt::NoModifier, rc.center());
    QApplication::processEvents();
}

void FormTest::KeyToList(int nKey, Qt::KeyboardModifiers mods)
{
    CDetailListBox* pList = m_pForm->GetObjectListBox();
    // The list gets the focus first, as it would have when a person types into it.
    pList->setFocus();
    QTest::keyClick(pList, static_cast<Qt::Key>(nKey), mods);
    QApplication::processEvents();
}

std::wstring FormTest::Field(int nId) { return m_pForm->GetValueField(nId)->text().toStdWString(); }

// isHidden tells whether the control itself was hidden. isVisible would also be false whenever the
// form's window is not shown.
bool FormTest::Shown(int nId) { return !m_pForm->GetFieldControl(nId)->isHidden(); }

std::wstring FormTest::LabelText(int nId) { return m_pForm->GetLabel(nId)->text().toStdWString(); }
