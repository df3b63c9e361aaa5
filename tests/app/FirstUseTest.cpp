// The real program as a new user meets it: a fresh home folder, its own X
// server, keys and clicks through the window system, the screen checked by
// what it shows and the saved file by its bytes.
#include "AppTestEnv.h"

#include <gtest/gtest.h>

// X11 after gtest: its macros (None, Bool) would break gtest's names.
#include "XvfbKit.h"

#include <X11/keysym.h>

#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <thread>
#include <utility>

namespace
{
using namespace std::chrono_literals;
using namespace XvfbKit;

const std::string kExamples = std::string(ZAV_TEST_DATA) + "/../examples";

// Places in the main window (1024 x 768 on the test's screen) as a fresh
// install opens the element window: the navigator at the left, the view at
// the top, the form below it filling its pane. The layout buttons of the
// second toolbar, rows of the object list, header fields, menu titles and
// items.
struct Spot
{
    int x, y;
};
constexpr Spot kDialogLayoutButton{49, 63}; // the form pane off and on
constexpr Spot kFirstStudRow{250, 394};     // the first QS line of wall.zav
constexpr Spot kEditMenu{104, 8};
constexpr Spot kHeaderItem{130, 209};
constexpr Spot kWindowMenu{283, 8};
constexpr Spot kF7Button{532, 723}; // of the function-key bar
constexpr Spot kCascadeItem{300, 30};
// The object list with its upper frame line: rows 12 px apart from y 352,
// the lowest whole row ends at 531, the next one is cut at 535.
constexpr int kListRect[4] = {165, 351, 688, 536};
constexpr int kOrderFieldRect[4] = {226, 582, 330, 594};
constexpr int kFileFieldRect[4] = {226, 559, 520, 571};

// The share of the rectangle's pixels in the yellow of the element's boards.
double YellowShare(const QImage& img, int x0, int y0, int x1, int y1)
{
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
        {
            const QRgb c = img.pixel(x, y);
            n += qRed(c) > 150 && qGreen(c) > 150 && qBlue(c) < 100;
        }
    return n / static_cast<double>((x1 - x0) * (y1 - y0));
}

std::string Slurp(const std::string& path) { return AppTestEnv::Read(path); }

class FirstUseTest : public ProgramTest
{
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        if (IsSkipped())
            return;
        m_original = Slurp(kExamples + "/wall.zav");
        AppTestEnv::Write(m_env.Work("wall.zav"), m_original);
    }

    // Starts the program on the copy of wall.zav; a fresh install shows
    // the list and the form at once.
    Window StartOnTheWall()
    {
        if (!Launch("wall.zav"))
            return 0;
        // The first frame may take a while on a loaded machine.
        GrabWithContent(m_pDisplay, m_main, kListRect[0], kListRect[1], kListRect[2], kListRect[3],
                        0.05, 30s);
        return m_main;
    }
    // Answers the box whose caption holds the tag with its default button.
    bool Answer(const std::string& tag) { return AnswerBox(m_pDisplay, tag); }
    // The first and last pixel row of the list's highlight: the longest run
    // of rows that are not white in the list's right part, where no text
    // reaches (a focus frame is one pixel high).
    static std::pair<int, int> HighlightedRows(const QImage& img)
    {
        std::pair<int, int> best{-1, -2};
        int start = -1;
        for (int y = kListRect[1] + 2; y <= kListRect[3]; ++y)
        {
            const bool bFilled =
                y < kListRect[3] && img.pixel(kListRect[2] - 60, y) != qRgb(255, 255, 255);
            if (bFilled && start < 0)
                start = y;
            if (!bFilled && start >= 0)
            {
                if (y - 1 - start > best.second - best.first)
                    best = {start, y - 1};
                start = -1;
            }
        }
        return best;
    }
    // Pixels of the list that differ between the two pictures, the bands of
    // rows (first, last) left out.
    static int ChangedPixelsBesides(const QImage& a, const QImage& b,
                                    std::initializer_list<std::pair<int, int>> bands)
    {
        int n = 0;
        for (int y = kListRect[1]; y < kListRect[3]; ++y)
        {
            bool bSkip = false;
            for (const auto& [y0, y1] : bands)
                bSkip = bSkip || (y0 <= y && y <= y1);
            for (int x = kListRect[0]; !bSkip && x < kListRect[2]; ++x)
                n += a.pixel(x, y) != b.pixel(x, y);
        }
        return n;
    }
    // Ctrl+S answered Yes; waits until the file holds the marker record.
    // The one line of the original that the saved file lacks; the rest must
    // be as it was.
    std::string RemovedLine(const std::string& saved) const
    {
        size_t at = 0;
        while (at < saved.size() && at < m_original.size() && saved[at] == m_original[at])
            ++at;
        at = m_original.rfind('\n', at == 0 ? 0 : at - 1);
        at = at == std::string::npos ? 0 : at + 1;
        const size_t end = m_original.find('\n', at);
        if (end == std::string::npos)
            return "(nothing removed)";
        std::string expected = m_original;
        expected.erase(at, end + 1 - at);
        EXPECT_EQ(saved, expected);
        return m_original.substr(at, end - 1 - at); // without its CR LF
    }
    std::string SaveAndRead()
    {
        std::filesystem::remove(m_env.Work("wall.zav"));
        PressKeys(m_pDisplay, m_main, XK_Control_L, XK_s);
        EXPECT_TRUE(Answer("[ZavEditorDoc 2]")) << "no save question";
        std::string saved;
        for (int i = 0; i < 200; ++i)
        {
            saved = Slurp(m_env.Work("wall.zav"));
            if (saved.find("!* ZavEditor *!") != std::string::npos)
                break;
            std::this_thread::sleep_for(100ms);
        }
        std::this_thread::sleep_for(300ms);
        return Slurp(m_env.Work("wall.zav"));
    }
    void SaveShot(const QImage& img, const char* pszName) const
    {
        img.save(QString::fromUtf8(pszName));
    }

    std::string m_original;
};

TEST_F(FirstUseTest, OpeningTheWallShowsTheObjectListAndTheHeader)
{
    // Faults: the list and the header fields stayed empty after every open;
    // a fresh install opened the element window with the 3D view only; the
    // form kept its least size in the corner of its pane.
    ASSERT_NE(StartOnTheWall(), 0u) << "no main window naming the file";
    const QImage img = GrabWithContent(m_pDisplay, m_main, kOrderFieldRect[0], kOrderFieldRect[1],
                                       kOrderFieldRect[2], kOrderFieldRect[3], 0.02, 10s);
    SaveShot(img, "firstuse-open.png");
    EXPECT_GT(Content(img, kListRect[0], kListRect[1], kListRect[2], kListRect[3]), 0.05)
        << "object list";
    EXPECT_GT(Content(img, kOrderFieldRect[0], kOrderFieldRect[1], kOrderFieldRect[2],
                      kOrderFieldRect[3]),
              0.02)
        << "order number";
    EXPECT_GT(
        Content(img, kFileFieldRect[0], kFileFieldRect[1], kFileFieldRect[2], kFileFieldRect[3]),
        0.02)
        << "file name";
    // The list fills the pane's width and height where the fixed form had
    // its field area and its header: the list's white.
    for (const Spot& p : {Spot{650, 450}, Spot{400, 525}})
        EXPECT_EQ(img.pixel(p.x, p.y), qRgb(255, 255, 255)) << p.x << "," << p.y;
}

TEST_F(FirstUseTest, DeleteUndoAndRedoByKeysThenSave)
{
    // Fault: a key released in the question box stayed held, so the next
    // key deleted again; Ctrl+Y did nothing.
    ASSERT_NE(StartOnTheWall(), 0u);
    Click(m_pDisplay, m_main, kFirstStudRow.x, kFirstStudRow.y);
    Key(0, XK_Delete);
    ASSERT_TRUE(Answer("[ZavEdFormDetail 3]")) << "no delete question";
    for (unsigned long key : {XK_z, XK_y, XK_z, XK_y})
    {
        std::this_thread::sleep_for(500ms);
        // To the main window: on a busy machine the focus may come back to
        // it late after the box.
        PressKeys(m_pDisplay, m_main, XK_Control_L, key);
    }
    std::this_thread::sleep_for(500ms);
    // Deleted, undone, redone, undone and redone: exactly the clicked record
    // is gone.
    EXPECT_EQ(RemovedLine(WithoutMarker(SaveAndRead())), "QS       2680,60,160,0,60,2,Stiel,0;");
}

TEST_F(FirstUseTest, AClickOnARowAtTheListsEdgeSelectsThatRow)
{
    // Fault: the selection scrolled neighbours into view during the press,
    // so the row beside the clicked one was highlighted and acted on.
    ASSERT_NE(StartOnTheWall(), 0u);
    struct Case
    {
        int y;               // of the click in the list, rows 12 px apart
        int nNotches;        // of the wheel down over the list first, 3 rows each
        const char* pszLine; // the record of the row under the pointer
    };
    const Case cases[] = {
        {526, 0, "EBT      400,600,100,4500,900,5,Dose,0;"}, // the last whole row
        // The row cut by the edge, scrolled: unscrolled it is the lintel, which
        // takes its machinings along.
        {534, 1, "BOY      300,60,8,-25;"},
        {358, 1, "QS       2680,60,160,0,60,2,Stiel,0;"}, // the top row, scrolled
        {534, 2, "KN       630,2,W1,60,0,7;"},
    };
    for (const Case& c : cases)
    {
        Click(m_pDisplay, m_main, kListRect[0] + 80, kListRect[1] + 9);
        Key(0, XK_Home);
        GrabSettled(m_pDisplay, m_main, 5s);
        for (int i = 0; i < c.nNotches; ++i)
        {
            Click(m_pDisplay, m_main, kListRect[0] + 80, kListRect[1] + 40, false, 5);
            GrabSettled(m_pDisplay, m_main, 5s);
        }
        // Settled pictures: a busy machine may draw the list late, and a
        // list still moving after the click is what the check must see.
        const QImage before = GrabSettled(m_pDisplay, m_main, 5s);
        const auto [b0, b1] = HighlightedRows(before);
        Click(m_pDisplay, m_main, kListRect[0] + 80, c.y);
        // A busy machine may show the click late: wait until the highlight
        // has moved.
        QImage after;
        for (int i = 0; i < 40; ++i)
        {
            std::this_thread::sleep_for(250ms);
            after = GrabSettled(m_pDisplay, m_main, 5s);
            if (HighlightedRows(after) != std::make_pair(b0, b1))
                break;
        }
        const auto [y0, y1] = HighlightedRows(after);
        EXPECT_TRUE(y0 <= c.y && c.y <= y1 && y1 - y0 < 20)
            << "clicked at " << c.y << ", highlighted " << y0 << " to " << y1;
        EXPECT_EQ(ChangedPixelsBesides(before, after, {{y0 - 1, y1 + 1}, {b0 - 1, b1 + 1}}), 0)
            << "the list moved under the pointer at " << c.y;
        Key(0, XK_Delete);
        ASSERT_TRUE(Answer("[ZavEdFormDetail 3]")) << "no delete question";
        EXPECT_EQ(RemovedLine(WithoutMarker(SaveAndRead())), c.pszLine) << c.y;
        Key(XK_Control_L, XK_z);
        std::this_thread::sleep_for(500ms);
    }
}

TEST_F(FirstUseTest, TheViewShowsTheElementAtOnceAfterALayoutChangeAndCascade)
{
    // Faults: after the layout button the view kept the projection of its
    // old size until the next click (the element in its top left corner);
    // after Window > Cascade the form took the whole window.
    ASSERT_NE(StartOnTheWall(), 0u);
    // The settled picture once the rectangle shows the element, or the last
    // one after 30 s: a busy machine lays the window out and draws the view
    // in steps. With the fault the view stays wrong until the next click.
    auto settledWithElement = [this](const QImage& before, int x0, int y0, int x1, int y1) {
        const auto end = std::chrono::steady_clock::now() + 30s;
        QImage img = GrabSettled(m_pDisplay, m_main, 5s);
        while ((img == before || YellowShare(img, x0, y0, x1, y1) <= 0.5) &&
               std::chrono::steady_clock::now() < end)
        {
            std::this_thread::sleep_for(250ms);
            img = GrabSettled(m_pDisplay, m_main, 5s);
        }
        return img;
    };
    // The window before each command: the picture after it must differ.
    QImage before = GrabSettled(m_pDisplay, m_main, 5s);
    Click(m_pDisplay, m_main, kDialogLayoutButton.x, kDialogLayoutButton.y);
    QImage img = settledWithElement(before, 640, 120, 760, 300);
    SaveShot(img, "firstuse-layout.png");
    EXPECT_NE(img, before) << "the layout button changed nothing";
    EXPECT_GT(YellowShare(img, 640, 120, 760, 300), 0.5) << "the element's right part";
    // A click before the menu is up would miss its item.
    before = img;
    Click(m_pDisplay, m_main, kWindowMenu.x, kWindowMenu.y);
    ASSERT_TRUE(WaitPopups(m_pDisplay, 1)) << "the window menu did not open";
    WaitDrawn(m_pDisplay, FindPopup(m_pDisplay, kPopupWait));
    Click(m_pDisplay, m_main, kCascadeItem.x, kCascadeItem.y);
    ASSERT_TRUE(WaitPopups(m_pDisplay, 0)) << "the window menu did not close";
    img = settledWithElement(before, 350, 120, 650, 250);
    SaveShot(img, "firstuse-cascade.png");
    EXPECT_NE(img, before) << "the cascade changed nothing";
    EXPECT_GT(YellowShare(img, 350, 120, 650, 250), 0.5) << "no 3D view in the cascaded window";
}

TEST_F(FirstUseTest, HandOverWithoutZavWorksShowsItsWaitAndStopsOnCancel)
{
    // Fault: F7 without ZavWorks froze the window for 15 s without a sign.
    ASSERT_NE(StartOnTheWall(), 0u);
    Click(m_pDisplay, m_main, kF7Button.x, kF7Button.y);
    const Window wait = FindWindow(m_pDisplay, "ZavWorks", 10s);
    ASSERT_NE(wait, 0u) << "no sign of the wait";
    std::this_thread::sleep_for(500ms);
    PressKeys(m_pDisplay, wait, 0, XK_Escape);
    EXPECT_TRUE(WaitWindowGone(m_pDisplay, "ZavWorks", 3s)) << "Cancel did not stop the wait";
}

TEST_F(FirstUseTest, HeaderDialogOkWithoutAChangeLeavesTheFileAsItWas)
{
    // Fault: OK without a change turned ZNR Z-001 into 0 and REIHE ; into 0
    // and added a WNP record.
    ASSERT_NE(StartOnTheWall(), 0u);
    Click(m_pDisplay, m_main, kEditMenu.x, kEditMenu.y);
    std::this_thread::sleep_for(800ms);
    Click(m_pDisplay, m_main, kHeaderItem.x, kHeaderItem.y);
    const Window dialog = FindWindow(m_pDisplay, "Kopfdaten", 20s);
    ASSERT_NE(dialog, 0u) << "no header dialog";
    PressKeys(m_pDisplay, dialog, 0, XK_Return);
    ASSERT_TRUE(WaitWindowGone(m_pDisplay, "Kopfdaten", 10s));
    EXPECT_EQ(WithoutMarker(SaveAndRead()), m_original);
}

TEST_F(FirstUseTest, TheInstallationsKeyOpensTheSettingsOnAFreshInstall)
{
    // Fault: on a fresh install the key was never accepted and nothing said
    // why.
    ASSERT_NE(StartOnTheWall(), 0u);
    PressKeys(m_pDisplay, m_main, XK_Alt_L, XK_x);
    std::this_thread::sleep_for(800ms);
    Key(0, XK_e);
    const Window password = FindWindow(m_pDisplay, "Passwort", 20s);
    ASSERT_NE(password, 0u) << "no password dialog";
    XSetInputFocus(m_pDisplay, password, RevertToParent, CurrentTime);
    std::this_thread::sleep_for(300ms);
    TypeText(m_pDisplay, "QRN527");
    Key(0, XK_Return);
    EXPECT_TRUE(WaitWindowGone(m_pDisplay, "Passwort", 20s)) << "the key was refused";
    EXPECT_TRUE(std::filesystem::exists(m_env.Root() + "/config/ZavEditor/windows/ZavSetup.INI"));
}

TEST_F(FirstUseTest, SaveAsProposesTheNameInItsOwnCase)
{
    // Fault: Save As proposed wall.ZAV for wall.zav, another file on Linux.
    ASSERT_NE(StartOnTheWall(), 0u);
    PressKeys(m_pDisplay, m_main, XK_Alt_L, XK_d);
    std::this_thread::sleep_for(800ms);
    Key(0, XK_u);
    const Window dialog = FindWindow(m_pDisplay, "Speichern unter", 20s);
    ASSERT_NE(dialog, 0u) << "no Save As dialog";
    PressKeys(m_pDisplay, dialog, 0, XK_Return);
    // The proposed name is the file itself: the dialog asks to replace it.
    const Window replace = FindWindow(m_pDisplay, "Speichern unter", 20s);
    ASSERT_NE(replace, 0u);
    std::this_thread::sleep_for(1s);
    PressKeys(m_pDisplay, 0, XK_Alt_L, XK_y);
    for (int i = 0;
         i < 100 && Slurp(m_env.Work("wall.zav")).find("!* ZavEditor *!") == std::string::npos; ++i)
        std::this_thread::sleep_for(100ms);
    EXPECT_FALSE(std::filesystem::exists(m_env.Work("wall.ZAV")));
    EXPECT_EQ(WithoutMarker(Slurp(m_env.Work("wall.zav"))), m_original);
}

TEST_F(FirstUseTest, OpeningALargeElementShowsHowFarTheReadIs)
{
    // Fault: a large element opened without any sign for many seconds.
    std::string big = m_original.substr(0, m_original.find("TXT "));
    for (int i = 0; i < 10000; ++i)
        big += "QS       2680,60,160," + std::to_string(i % 6000) + ",60,3,Stiel,0;\r\n";
    AppTestEnv::Write(m_env.Work("big.zav"), big);
    m_pEditor = std::make_unique<EditorProcess>(std::vector<std::string>{m_env.Work("big.zav")},
                                                m_display.name, Home());
    EXPECT_NE(FindWindow(m_pDisplay, "wird gelesen", 120s), 0u) << "no progress shown";
    EXPECT_NE(FindWindow(m_pDisplay, "ZavEditor Professional - [big.zav]", 180s), 0u);
    EXPECT_TRUE(WaitWindowGone(m_pDisplay, "wird gelesen", 30s)) << "the progress stays";
}

// The longest run of pixel rows in the column x whose colour is c.
int LongestRun(const QImage& img, int x, QRgb c)
{
    int best = 0;
    int run = 0;
    for (int y = 0; y < img.height(); ++y)
    {
        run = img.pixel(x, y) == c ? run + 1 : 0;
        best = std::max(best, run);
    }
    return best;
}

TEST(FirstUseLargeScreenTest, TheViewTakesTheRoomOfALargeWindow)
{
    // Fault: maximised on 1600 x 1000 the 3D view kept 250 px while the
    // object list below it took all the extra height.
    TestDisplay display("1600x1000x24");
    Display* pDisplay = display.name.empty() ? nullptr : XOpenDisplay(display.name.c_str());
    if (!pDisplay)
        GTEST_SKIP() << "no X display";
    if (DisplayWidth(pDisplay, 0) < 1600 || DisplayHeight(pDisplay, 0) < 1000)
    {
        XCloseDisplay(pDisplay);
        GTEST_SKIP() << "no screen of 1600 x 1000 (no Xvfb of the test's own)";
    }
    AppTestEnv env;
    AppTestEnv::Write(env.Work("wall.zav"), Slurp(kExamples + "/wall.zav"));
    std::filesystem::create_directories(env.Root() + "/home");
    auto editor = std::make_unique<EditorProcess>(std::vector<std::string>{env.Work("wall.zav")},
                                                  display.name, env.Root() + "/home");
    const Window main = FindWindow(pDisplay, "ZavEditor Professional - [wall.zav]", 60s);
    ASSERT_NE(main, 0u) << "no main window naming the file";
    GrabWithContent(pDisplay, main, kListRect[0], kListRect[1], kListRect[2], kListRect[3], 0.05,
                    30s);
    // The screen's whole extent, as a window manager maximises it.
    XMoveResizeWindow(pDisplay, main, 0, 0, 1600, 1000);
    XSync(pDisplay, False);
    // At the right of the list no text reaches: its white, and the view's
    // background beside the element. A busy machine lays the window out
    // late, and a picture that stays the same for a moment may still be
    // the small layout: the picture is taken until the view has the room
    // (or a while has passed).
    QImage img;
    int nList = 0, nView = 0;
    const auto end = std::chrono::steady_clock::now() + 30s;
    do
    {
        img = GrabSettled(pDisplay, main, 10s);
        nList = LongestRun(img, 1200, qRgb(255, 255, 255));
        nView = LongestRun(img, 1200, img.pixel(1200, 100));
    } while ((img.size() != QSize(1600, 1000) || nView <= nList || nList <= 150) &&
             std::chrono::steady_clock::now() < end);
    img.save(QStringLiteral("firstuse-large.png"));
    ASSERT_EQ(img.size(), QSize(1600, 1000));
    EXPECT_GT(nView, nList) << "view " << nView << " px, list " << nList << " px";
    EXPECT_GT(nList, 150) << "the list keeps its rows";
    editor.reset();
    XCloseDisplay(pDisplay);
}

TEST(FirstUseMacroTest, TheExampleMacrosRunFromTheTree)
{
    // A batch run has no element window for the macros to look into: they
    // run to their message and leave the file as it was.
    AppTestEnv env;
    const std::string original = Slurp(kExamples + "/wall.zav");
    for (const char* pszMacro : {"CountStuds.wmk", "CountObjects.wmk"})
    {
        AppTestEnv::Write(env.Work("wall.zav"), original);
        const std::string cmd = "cd '" + env.Root() +
                                "' && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM '" +
                                ZAVEDITOR_EXE + "' work/wall.zav '" + kExamples + "/macros/" +
                                pszMacro + "' 2>&1 >/dev/null";
        std::string err;
        FILE* p = popen(cmd.c_str(), "r");
        std::array<char, 4096> buf{};
        size_t n;
        while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0)
            err.append(buf.data(), n);
        const int st = pclose(p);
        EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << pszMacro << "\n" << err;
        EXPECT_NE(err.find(": 0, "), std::string::npos) << pszMacro << "\n" << err;
        EXPECT_EQ(WithoutMarker(Slurp(env.Work("wall.zav"))), original) << pszMacro;
    }
}
} // namespace
