// A day's work with the real program in an X server of the test's own, with
// a fresh home folder: the edit keys step once wherever the focus is, New and
// Save As give a typed name the element files' extension, every change marks
// the document, tiled element windows stay on the screen, and a language
// switch (under a window manager) keeps the windows' order and the active
// one. What the program saves is checked by its bytes.
#include "AppTestEnv.h"

#include <gtest/gtest.h>

// X11 after gtest: its macros (None, Bool) would break gtest's names.
#include "XvfbKit.h"

#include <X11/keysym.h>

#include <QRect>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

namespace
{
using namespace std::chrono_literals;
using namespace XvfbKit;

const char* const kHeader = "VERSION 3.2;\r\n"
                            "ANR     7;\r\n"
                            "ELN     frame;\r\n"
                            "ELA     INNEN;\r\n"
                            "ELM     3000,2800,160,1;\r\n";
// The records of the frame, in file order.
const char* const kRecords[] = {
    "UG       3000,60,160,0,0,2,Schwelle,0;\r\n",   "OG       3000,60,160,0,2740,1,Rahmen,0;\r\n",
    "QS       2680,60,160,0,60,2,Stiel,0;\r\n",     "QS       2680,60,160,1000,60,3,Stiel,0;\r\n",
    "QS       2680,60,160,2000,60,3,Stiel,0;\r\n",  "QS       2680,60,160,2940,60,2,Stiel,0;\r\n",
    "LS       940,60,160,1060,1400,4,Riegel,0;\r\n"};
constexpr int kRecordCount = 7;

// The frame with its first n records.
std::string Frame(int n)
{
    std::string s = kHeader;
    for (int i = 0; i < n; ++i)
        s += kRecords[i];
    return s;
}

// More places in the main window once the layout button has shown the
// navigator, the object list and the form.
constexpr int kRowX = 300;
constexpr int kFirstRowY = 358;        // of the object list, rows 12 px apart
constexpr QPoint kFormField(843, 381); // the selected object's name in the form
constexpr QPoint kEmptyViewSpot(980, 100);

int RowY(int nRow) { return kFirstRowY + 12 * nRow; }

class EditorSessionXvfbTest : public ProgramTest
{
protected:
    void ClickAt(const QPoint& p)
    {
        Click(m_pDisplay, m_main, p.x(), p.y());
        Settled();
    }
    bool TitleSaysModified(bool bModified)
    {
        for (int i = 0; i < 50; ++i)
        {
            if ((FindWindow(m_pDisplay, ".zav*]", 100ms) == m_main) == bModified)
                return true;
            std::this_thread::sleep_for(100ms);
        }
        return false;
    }
    // Types the path into the file dialog whose title holds the text and
    // closes it with Enter.
    bool ChooseFile(const std::string& title, const std::string& path)
    {
        const Window dialog = FindWindow(m_pDisplay, title, 20s);
        if (!dialog)
            return false;
        // A dialog mapped but not yet drawn may not take the keys yet.
        WaitDrawn(m_pDisplay, dialog);
        XSetInputFocus(m_pDisplay, dialog, RevertToParent, CurrentTime);
        std::this_thread::sleep_for(500ms);
        Key(XK_Control_L, XK_a);
        TypeText(m_pDisplay, path);
        Key(0, XK_Return);
        return WaitWindowGone(m_pDisplay, title, 10s);
    }
    // New (Ctrl+N), the question answered Yes, the name typed.
    bool NewFile(const std::string& path)
    {
        PressKeys(m_pDisplay, m_main, XK_Control_L, XK_n);
        return AnswerBox(m_pDisplay, "[ZavEditor 1]") && ChooseFile("Neue ZAV-Datei", path);
    }
    // The program started again on the file: its window names it.
    bool Reopens(const std::string& name) { return Launch(name) != 0; }
    // Deletes the list's row, answering the question.
    void DeleteRow(int nRow)
    {
        ClickAt(QPoint(kRowX, RowY(nRow)));
        Key(0, XK_Delete);
        ASSERT_TRUE(AnswerBox(m_pDisplay, "[ZavEdFormDetail 3]")) << "no delete question";
        Settled();
    }
    // The file once it holds the marker record, without that record.
    std::string ReadSaved(const std::string& path)
    {
        for (int i = 0; i < 200; ++i)
        {
            if (AppTestEnv::Read(path).find("!* ZavEditor *!") != std::string::npos)
                break;
            std::this_thread::sleep_for(100ms);
        }
        std::this_thread::sleep_for(300ms);
        return WithoutMarker(AppTestEnv::Read(path));
    }
    // Opens the file of the work folder in another element window (Ctrl+O).
    bool OpenAnother(const std::string& name, const std::string& content)
    {
        AppTestEnv::Write(m_env.Work(name), content);
        PressKeys(m_pDisplay, m_main, XK_Control_L, XK_o);
        return ChooseFile("ffnen", m_env.Work(name)) &&
               FindWindow(m_pDisplay, "[" + name + "]", 20s) != 0;
    }
    // Whether the main window's title names the file (of the active element
    // window) within a few seconds.
    bool Active(const std::string& name)
    {
        for (int i = 0; i < 50; ++i)
        {
            if (WindowName(m_pDisplay, m_main).find("[" + name + "]") != std::string::npos)
                return true;
            std::this_thread::sleep_for(100ms);
        }
        return false;
    }
    // The nth element window of the Window menu (Alt and the menu's key):
    // the menu lists them from the top. The number goes to the menu only:
    // a menu that does not open is a failure.
    void ChooseWindow(unsigned long menuKey, int n)
    {
        PressKeys(m_pDisplay, m_main, XK_Alt_L, menuKey);
        ASSERT_TRUE(WaitPopups(m_pDisplay, 1))
            << "the window menu (Alt+" << XKeysymToString(menuKey) << ") did not open"
            << "; " << PopupsText(m_pDisplay);
        Key(0, XK_0 + n);
        ASSERT_TRUE(WaitPopups(m_pDisplay, 0)) << "the window menu did not close"
                                               << "; " << PopupsText(m_pDisplay);
        Settled();
    }
    // Ctrl+S answered Yes; the file as saved.
    std::string SaveAndRead(const std::string& name)
    {
        std::filesystem::remove(m_env.Work(name));
        PressKeys(m_pDisplay, m_main, XK_Control_L, XK_s);
        EXPECT_TRUE(AnswerBox(m_pDisplay, "[ZavEditorDoc 2]")) << "no save question";
        return ReadSaved(m_env.Work(name));
    }
};

TEST_F(EditorSessionXvfbTest, UndoAndRedoKeysStepOnceWhereverTheFocusIs)
{
    // Fault mended: with the focus in the object list Ctrl+Z and Ctrl+Y took
    // two steps, one by the element window's key and one by the list's.
    ASSERT_NE(Start("frame.zav", Frame(kRecordCount), true), 0u);
    for (int nRow : {6, 5, 4})
        DeleteRow(nRow);
    ASSERT_EQ(SaveAndRead("frame.zav"), Frame(4));
    struct Step
    {
        QPoint focus; // where the operator clicks first
        const char* pszWhere;
        bool bUndo;
        int nRecords; // in the file after the step
    };
    const Step steps[] = {
        {QPoint(kRowX, RowY(0)), "list", true, 5},
        {kFormField, "form", true, 6},
        {kEmptyViewSpot, "view", true, 7},
        {kEmptyViewSpot, "view", false, 6},
        {kFormField, "form", false, 5},
        {QPoint(kRowX, RowY(0)), "list", false, 4},
    };
    for (const Step& s : steps)
    {
        ClickAt(s.focus);
        Key(XK_Control_L, s.bUndo ? XK_z : XK_y);
        Settled();
        EXPECT_TRUE(TitleSaysModified(true)) << s.pszWhere;
        EXPECT_EQ(SaveAndRead("frame.zav"), Frame(s.nRecords))
            << (s.bUndo ? "Ctrl+Z" : "Ctrl+Y") << " in the " << s.pszWhere;
    }
}

TEST_F(EditorSessionXvfbTest, TurningAndCuttingMarkTheDocumentARefusalDoesNot)
{
    // Faults mended: turning the element over from the object list
    // (Ctrl+Shift+I) left the document unmarked, so that closing lost the
    // turn without a question; after Cut the title showed no "*".
    const std::string original = Frame(kRecordCount);
    ASSERT_NE(Start("frame.zav", original, true), 0u);
    ClickAt(QPoint(kRowX, RowY(0)));
    CtrlShiftKey(XK_i);
    EXPECT_TRUE(TitleSaysModified(true)) << "the turn did not mark the document";
    Key(XK_Control_L, XK_z);
    EXPECT_EQ(SaveAndRead("frame.zav"), original) << "undo did not turn the element back";
    EXPECT_TRUE(TitleSaysModified(false));
    // The saved element's first row is the marker line, then the sill.
    ClickAt(QPoint(kRowX, RowY(1)));
    Key(XK_Control_L, XK_y);
    EXPECT_TRUE(TitleSaysModified(true));
    const std::string turned = SaveAndRead("frame.zav");
    EXPECT_NE(turned, original) << "redo did not turn the element";
    EXPECT_NE(turned.find("ELA     AUSSEN;"), std::string::npos) << turned;

    // The marker line cannot be cut: nothing changes, nothing is marked.
    ClickAt(QPoint(kRowX, RowY(0)));
    Key(XK_Control_L, XK_x);
    EXPECT_TRUE(AnswerBox(m_pDisplay, "[ZavEdFormDetail 53]")) << "no refusal";
    Settled();
    EXPECT_TRUE(TitleSaysModified(false)) << "a refused cut marked the document";
    ClickAt(QPoint(kRowX, RowY(1)));
    Key(XK_Control_L, XK_x);
    EXPECT_TRUE(TitleSaysModified(true)) << "the cut did not mark the document";
}

TEST_F(EditorSessionXvfbTest, NewAndSaveAsGiveATypedNameTheExtension)
{
    // Fault mended: a name typed without extension was written as it stood,
    // and the program then refused to open its own file.
    Set(L"ZavWorks", L"Multiple_Files", "1");
    ASSERT_NE(Start("frame.zav", Frame(kRecordCount), false), 0u);
    ASSERT_TRUE(NewFile(m_env.Work("neu")));
    EXPECT_NE(FindWindow(m_pDisplay, "[neu.zav]", 20s), 0u) << "the new element did not open";
    EXPECT_TRUE(std::filesystem::exists(m_env.Work("neu.zav")));
    EXPECT_FALSE(std::filesystem::exists(m_env.Work("neu")));
    // A typed extension keeps its letter case.
    ASSERT_TRUE(NewFile(m_env.Work("GROSS.ZAV")));
    EXPECT_NE(FindWindow(m_pDisplay, "[GROSS.ZAV]", 20s), 0u);
    EXPECT_TRUE(std::filesystem::exists(m_env.Work("GROSS.ZAV")));
    EXPECT_FALSE(std::filesystem::exists(m_env.Work("GROSS.ZAV.zav")));

    // Datei > Speichern unter, by keys, on the active window.
    PressKeys(m_pDisplay, m_main, XK_Alt_L, XK_d);
    ASSERT_NE(FindPopup(m_pDisplay, kPopupWait), 0u) << "no file menu";
    Key(0, XK_u);
    ASSERT_TRUE(ChooseFile("Speichern unter", m_env.Work("kopie")));
    EXPECT_NE(FindWindow(m_pDisplay, "[kopie.zav]", 20s), 0u);
    const std::string saved = ReadSaved(m_env.Work("kopie.zav"));
    EXPECT_EQ(saved.rfind("VERSION", 0), 0u) << saved;
    EXPECT_FALSE(std::filesystem::exists(m_env.Work("kopie")));

    // The program opens what it wrote.
    m_pEditor.reset();
    EXPECT_TRUE(Reopens("kopie.zav"));
    m_pEditor.reset();
    EXPECT_TRUE(Reopens("neu.zav"));
}

TEST_F(EditorSessionXvfbTest, TiledElementWindowsStayInsideTheMainWindowAndTheScreen)
{
    // Fault mended: Window > Tile with two element windows made the main
    // window about twice the screen's width; maximised, the tiled windows
    // overflowed the client area behind a scroll bar.
    Set(L"ZavWorks", L"Multiple_Files", "1");
    ASSERT_NE(Start("frame.zav", Frame(kRecordCount), false), 0u);
    AppTestEnv::Write(m_env.Work("second.zav"), Frame(3));
    PressKeys(m_pDisplay, m_main, XK_Control_L, XK_o);
    ASSERT_TRUE(ChooseFile("ffnen", m_env.Work("second.zav")));
    ASSERT_NE(FindWindow(m_pDisplay, "[second.zav]", 20s), 0u);
    Settled();
    XWindowAttributes before;
    ASSERT_TRUE(XGetWindowAttributes(m_pDisplay, m_main, &before));
    // Fenster > Nebeneinander, by its key.
    Click(m_pDisplay, m_main, 283, 8);
    ASSERT_NE(FindPopup(m_pDisplay, kPopupWait), 0u) << "no window menu";
    Key(0, XK_n);
    ASSERT_TRUE(WaitPopups(m_pDisplay, 0)) << "the window menu did not close"
                                           << "; " << PopupsText(m_pDisplay);
    Settled();
    XWindowAttributes after;
    ASSERT_TRUE(XGetWindowAttributes(m_pDisplay, m_main, &after));
    const Screen* pScreen = DefaultScreenOfDisplay(m_pDisplay);
    EXPECT_EQ(after.width, before.width);
    EXPECT_EQ(after.height, before.height);
    EXPECT_LE(after.x + after.width, WidthOfScreen(pScreen));
    EXPECT_LE(after.y + after.height, HeightOfScreen(pScreen));
}

TEST_F(EditorSessionXvfbTest, ALanguageSwitchKeepsTheWindowsOrderAndTheActiveOne)
{
    // Fault mended: switching the language with three element windows open
    // reversed their order and activated another element. Under a window
    // manager, as a user has one: its focus is what made another window
    // active.
    if (!StartWindowManager())
        GTEST_SKIP() << "no window manager (openbox)";
    Set(L"ZavWorks", L"Multiple_Files", "1");
    ASSERT_NE(Start("l1.zav", Frame(kRecordCount), false), 0u);
    ASSERT_TRUE(OpenAnother("l2.zav", Frame(3)));
    ASSERT_TRUE(OpenAnother("l3.zav", Frame(2)));
    // From the top l3, l2, l1; the middle one brought up: l2, l3, l1.
    ASSERT_NO_FATAL_FAILURE(ChooseWindow(XK_f, 2));
    ASSERT_TRUE(Active("l2.zav"));
    ASSERT_NO_FATAL_FAILURE(SwitchLanguage(1)); // English
    EXPECT_TRUE(Active("l2.zav")) << WindowName(m_pDisplay, m_main);
    // The lowest window, then the one that is lowest after it.
    ASSERT_NO_FATAL_FAILURE(ChooseWindow(XK_w, 3));
    EXPECT_TRUE(Active("l1.zav")) << WindowName(m_pDisplay, m_main);
    ASSERT_NO_FATAL_FAILURE(ChooseWindow(XK_w, 3));
    EXPECT_TRUE(Active("l3.zav")) << WindowName(m_pDisplay, m_main);
}
} // namespace
