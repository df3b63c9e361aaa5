// The element window of the real program as an operator uses it, in an X
// server of the test's own with a fresh home folder: the navigator page, the
// main frame's layer boxes across two element windows, Insert with the
// default element's values, and a running macro's box coming to the front
// when the window is activated. Keys and clicks go through the window system;
// what the window shows is compared with pictures of known states, what it
// saves by its bytes.
#include "AppTestEnv.h"

#include <gtest/gtest.h>

// X11 after gtest: its macros (None, Bool) would break gtest's names.
#include "XvfbKit.h"

#include <X11/keysym.h>

#include <QRect>

#include <chrono>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <thread>

namespace
{
using namespace std::chrono_literals;
using namespace XvfbKit;

// A frame of four studs and a rail: one side ("Ohne Seite"), one layer, the
// kinds UG, OG, QS and LS in file order.
const char* const kFrame = "VERSION 3.2;\r\n"
                           "ANR     7;\r\n"
                           "ELN     frame;\r\n"
                           "ELA     INNEN;\r\n"
                           "ELM     3000,2800,160,1;\r\n"
                           "UG       3000,60,160,0,0,2,Schwelle,0;\r\n"
                           "OG       3000,60,160,0,2740,1,Rahmen,0;\r\n"
                           "QS       2680,60,160,0,60,2,Stiel,0;\r\n"
                           "QS       2680,60,160,1000,60,3,Stiel,0;\r\n"
                           "QS       2680,60,160,2000,60,3,Stiel,0;\r\n"
                           "QS       2680,60,160,2940,60,2,Stiel,0;\r\n"
                           "LS       940,60,160,1060,1400,4,Riegel,0;\r\n";
// The frame with inner boards in layers 1 and 2 and one outer board.
const char* const kBoarded = "VERSION 3.2;\r\n"
                             "ANR     8;\r\n"
                             "ELN     boarded;\r\n"
                             "ELA     INNEN;\r\n"
                             "ELM     3000,2800,160,1;\r\n"
                             "UG       3000,60,160,0,0,2,Schwelle,0;\r\n"
                             "QS       2680,60,160,0,60,2,Stiel,0;\r\n"
                             "QS       2680,60,160,2940,60,2,Stiel,0;\r\n"
                             "PLI1     3000,2800,12.5,0,0,1,Gips;\r\n"
                             "PLI2     3000,2800,12.5,0,0,1,Gips;\r\n"
                             "PLA1     3000,2800,15,0,0,3,OSB;\r\n";

// More places in the main window once the layout button has shown the
// navigator, the object list and the form.
struct Spot
{
    int x, y;
};
constexpr Spot kSideCombo{70, 142};
constexpr Spot kLayerCombo{70, 189};
constexpr Spot kKindsCombo{70, 237};
constexpr Spot kNavigatorTab{30, 666};
constexpr Spot kMacroTab{87, 666};
constexpr Spot kWindowMenu{283, 8};
constexpr Spot kFirstMacro{50, 93}; // the first entry of the macro tree
constexpr int kRowX = 300;
constexpr int kFirstRowY = 358; // of the object list, rows 12 px apart
const QRect kObjectInfo(706, 356, 306, 194);
const QRect kStatusInfo(150, 682, 874, 17);
// The text of the four layer boxes of the toolbar, 101 px apart.
QRect LayerBoxText(int n) { return QRect(581 + 101 * n, 57, 72, 16); }

int RowY(int nRow) { return kFirstRowY + 12 * nRow; }

QImage Part(const QImage& img, const QRect& r) { return img.copy(r); }

// The rectangle's dark pixels (text) in black, the rest white: a focus
// frame or a hover shade leaves it as it is.
QImage Ink(const QImage& img, const QRect& r)
{
    QImage out = img.copy(r);
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x)
            out.setPixel(x, y, qGray(out.pixel(x, y)) < 128 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    return out;
}

class ElementWindowXvfbTest : public ProgramTest
{
protected:
    // The list (or menu) popup of the program, 0 when none comes.
    Window Popup() { return FindPopup(m_pDisplay, kPopupWait); }
    // A busy machine may close the list late.
    bool PopupGone() { return WaitPopups(m_pDisplay, 0); }
    // Opens the drop-down list with a click and closes it with Enter on its
    // nth entry, as an operator does with the keys.
    void ChooseInList(const Spot& combo, int n)
    {
        Click(m_pDisplay, m_main, combo.x, combo.y);
        ASSERT_NE(Popup(), 0u) << "the list did not open";
        Key(0, XK_Home);
        for (int i = 0; i < n; ++i)
            Key(0, XK_Down);
        Key(0, XK_Return);
        ASSERT_TRUE(PopupGone());
    }
    // The picture of the open list of the combo.
    QImage ListPicture(const Spot& combo)
    {
        Click(m_pDisplay, m_main, combo.x, combo.y);
        const Window popup = Popup();
        if (!popup)
            return QImage();
        std::this_thread::sleep_for(300ms);
        const QImage img = GrabSettled(m_pDisplay, popup, 3s);
        Key(0, XK_Escape);
        PopupGone();
        return img;
    }
    // The picture of the selected object in the view, its data in the form
    // and in the status line.
    static std::vector<QImage> Selection(const QImage& img)
    {
        return {Part(img, kView), Part(img, kObjectInfo), Part(img, kStatusInfo)};
    }
    // What parts() takes of the settled picture once it is (bSame) or is no
    // longer the one given, or the last one after 10 s: a busy machine may
    // show a key's or a click's effect late.
    template <class Parts>
    std::vector<QImage> PartsOnce(bool bSame, const std::vector<QImage>& given, Parts parts)
    {
        std::vector<QImage> shown = parts(Settled());
        for (int i = 0; i < 40 && (shown == given) != bSame; ++i)
        {
            std::this_thread::sleep_for(250ms);
            shown = parts(Settled());
        }
        return shown;
    }
    // What parts() takes of the settled picture once done() holds for it,
    // or the last one after 30 s.
    template <class Parts, class Done>
    std::vector<QImage> PartsWhen(Parts parts, Done done)
    {
        const auto end = std::chrono::steady_clock::now() + 30s;
        std::vector<QImage> shown = parts(Settled());
        while (!done(shown) && std::chrono::steady_clock::now() < end)
        {
            std::this_thread::sleep_for(250ms);
            shown = parts(Settled());
        }
        return shown;
    }
    std::vector<QImage> SelectionOnce(bool bSame, const std::vector<QImage>& given)
    {
        return PartsOnce(bSame, given, &Selection);
    }
    // The viewable top-level window on top of the others.
    Window TopWindow()
    {
        Window root = 0, parent = 0, top = 0;
        Window* pChildren = nullptr;
        unsigned n = 0;
        XQueryTree(m_pDisplay, DefaultRootWindow(m_pDisplay), &root, &parent, &pChildren, &n);
        for (unsigned i = 0; i < n; ++i)
        {
            XWindowAttributes a;
            if (XGetWindowAttributes(m_pDisplay, pChildren[i], &a) && a.map_state == IsViewable)
                top = pChildren[i];
        }
        if (pChildren)
            XFree(pChildren);
        return top;
    }
    bool TitleSaysModified() { return FindWindow(m_pDisplay, ".zav*]", 5s) == m_main; }
    // Ctrl+S answered Yes; the file once it holds the marker record.
    std::string SaveAndRead(const std::string& name)
    {
        std::filesystem::remove(m_env.Work(name));
        PressKeys(m_pDisplay, m_main, XK_Control_L, XK_s);
        EXPECT_TRUE(AnswerBox(m_pDisplay, "[ZavEditorDoc 2]")) << "no save question";
        for (int i = 0; i < 200; ++i)
        {
            if (AppTestEnv::Read(m_env.Work(name)).find("!* ZavEditor *!") != std::string::npos)
                break;
            std::this_thread::sleep_for(100ms);
        }
        std::this_thread::sleep_for(300ms);
        return WithoutMarker(AppTestEnv::Read(m_env.Work(name)));
    }
};

TEST_F(ElementWindowXvfbTest, TheNavigatorChoosesStepsFollowsEditsAndTheLanguage)
{
    ASSERT_NE(Start("frame.zav", kFrame, true), 0u) << "no main window naming the file";
    // Tab 0 is the navigator; the macro tab shows another page.
    const QImage first = Settled();
    first.save(QStringLiteral("navigator-open.png"));
    Click(m_pDisplay, m_main, kMacroTab.x, kMacroTab.y);
    EXPECT_NE(Part(Settled(), kNavigatorPane), Part(first, kNavigatorPane));
    Click(m_pDisplay, m_main, kNavigatorTab.x, kNavigatorTab.y);
    EXPECT_EQ(Part(Settled(), kNavigatorPane), Part(first, kNavigatorPane));

    // What the first row of the object list, the sill, and the studs one
    // row after the other with the arrow key show.
    const std::vector<QImage> unselected = Selection(Settled());
    Click(m_pDisplay, m_main, kRowX, kFirstRowY);
    std::vector<std::vector<QImage>> listed{SelectionOnce(false, unselected)};
    Key(0, XK_Down);
    const std::vector<QImage> rail = SelectionOnce(false, listed[0]);
    for (int n = 0; n < 4; ++n)
    {
        Key(0, XK_Down);
        listed.push_back(SelectionOnce(false, n == 0 ? rail : listed.back()));
    }
    for (int n = 1; n < 4; ++n)
        ASSERT_NE(listed[n], listed[n + 1]) << "the studs look alike";

    // Side "Ohne Seite" and layer 1 select the sill; kind QS (of UG, OG,
    // QS, LS) its first stud; each list closed with Enter. Then the search
    // keys in the kinds list step through the studs.
    ChooseInList(kSideCombo, 0);
    EXPECT_EQ(SelectionOnce(true, listed[0]), listed[0]) << "the side's first object";
    ChooseInList(kLayerCombo, 0);
    EXPECT_EQ(SelectionOnce(true, listed[0]), listed[0]) << "the layer's first object";
    ChooseInList(kKindsCombo, 2);
    EXPECT_EQ(SelectionOnce(true, listed[1]), listed[1]) << "the first stud";
    struct Step
    {
        bool bBackwards;
        int nStud; // the nth QS selected after the step
    };
    // No wrap-around at either end.
    const Step steps[] = {{false, 1}, {false, 2}, {false, 3}, {false, 3},
                          {true, 2},  {true, 1},  {true, 0},  {true, 0}};
    for (const Step& step : steps)
    {
        if (step.bBackwards)
            CtrlShiftKey(XK_f);
        else
            Key(XK_Control_L, XK_f);
        const std::vector<QImage> shown = SelectionOnce(true, listed[1 + step.nStud]);
        EXPECT_EQ(shown, listed[1 + step.nStud])
            << (step.bBackwards ? "Ctrl+Shift+F" : "Ctrl+F") << ": not stud " << step.nStud;
    }

    // Deleting the rail in the list takes OG out of the kinds; undo brings
    // it back.
    const QImage kinds = ListPicture(kKindsCombo);
    ASSERT_FALSE(kinds.isNull());
    Click(m_pDisplay, m_main, kRowX, RowY(1));
    Key(0, XK_Delete);
    ASSERT_TRUE(AnswerBox(m_pDisplay, "[ZavEdFormDetail 3]")) << "no delete question";
    EXPECT_TRUE(TitleSaysModified());
    const QImage fewer = ListPicture(kKindsCombo);
    EXPECT_LT(fewer.height(), kinds.height()) << "the kinds list kept the deleted rail's kind";
    PressKeys(m_pDisplay, m_main, XK_Control_L, XK_z);
    // A busy machine may refill the list after the popup first opens.
    int nRefilled = ListPicture(kKindsCombo).height();
    for (int i = 0; i < 10 && nRefilled != kinds.height(); ++i)
    {
        std::this_thread::sleep_for(500ms);
        nRefilled = ListPicture(kKindsCombo).height();
    }
    EXPECT_EQ(nRefilled, kinds.height()) << "undo did not refill the kinds list";

    // The group title, the three labels with the side list's entry and the
    // tab captions in English, then in German as they were.
    const QRect texts[] = {QRect(0, 86, 146, 20), QRect(0, 112, 146, 42), QRect(0, 160, 146, 16),
                           QRect(0, 206, 146, 18), QRect(0, 655, 146, 24)};
    const QImage german = Settled();
    // A busy machine may repaint the texts late: wait until every text is
    // (or is no longer) the German one, then check.
    auto settledUntil = [&](bool bGerman) {
        QImage img;
        for (int i = 0; i < 20; ++i)
        {
            img = Settled();
            bool bAll = true;
            for (const QRect& r : texts)
                bAll = bAll && (Ink(img, r) == Ink(german, r)) == bGerman;
            if (bAll)
                break;
            std::this_thread::sleep_for(250ms);
        }
        return img;
    };
    ASSERT_NO_FATAL_FAILURE(SwitchLanguage(1));
    const QImage english = settledUntil(false);
    english.save(QStringLiteral("navigator-english.png"));
    for (const QRect& r : texts)
        EXPECT_NE(Ink(english, r), Ink(german, r)) << "not translated at y " << r.top();
    ASSERT_NO_FATAL_FAILURE(SwitchLanguage(0));
    const QImage again = settledUntil(true);
    for (const QRect& r : texts)
        EXPECT_EQ(Ink(again, r), Ink(german, r)) << "not German again at y " << r.top();
}

TEST_F(ElementWindowXvfbTest, TheLayerBoxesShowTheActiveWindowsSettings)
{
    Set(L"ZavWorks", L"Multiple_Files", "1");
    ASSERT_NE(Start("boarded.zav", kBoarded, false), 0u);
    auto boxes = [this](const QImage& img) {
        std::vector<QImage> v;
        for (int n = 0; n < 4; ++n)
            v.push_back(Ink(img, LayerBoxText(n)));
        return v;
    };
    // Inner top layer 2, outer 1; lowest transparent 1 on both sides. A
    // busy machine fills the boxes a while after the view is drawn.
    const std::vector<QImage> opened =
        PartsWhen(boxes, [](const std::vector<QImage>& v) { return v[0] != v[2] && v[1] == v[3]; });
    ASSERT_NE(opened[0], opened[2]) << "the highest inner layer is not 2";
    ASSERT_EQ(opened[1], opened[3]);
    // The operator shows inner layer 1 only: the box's entry above.
    Click(m_pDisplay, m_main, LayerBoxText(0).center().x(), LayerBoxText(0).center().y());
    ASSERT_NE(Popup(), 0u) << "the layer list did not open";
    Key(0, XK_Up);
    Key(0, XK_Return);
    ASSERT_TRUE(PopupGone());
    const std::vector<QImage> chosen =
        PartsWhen(boxes, [&](const std::vector<QImage>& v) { return v[0] == opened[2]; });
    EXPECT_EQ(chosen[0], opened[2]);

    // A second window on an element without boards: its own settings.
    AppTestEnv::Write(m_env.Work("bare.zav"), kFrame);
    PressKeys(m_pDisplay, m_main, XK_Control_L, XK_o);
    const Window open = FindWindow(m_pDisplay, "ffnen", 20s);
    ASSERT_NE(open, 0u) << "no open dialog";
    // A dialog mapped but not yet drawn may not take the keys yet.
    WaitDrawn(m_pDisplay, open);
    XSetInputFocus(m_pDisplay, open, RevertToParent, CurrentTime);
    std::this_thread::sleep_for(300ms);
    TypeText(m_pDisplay, m_env.Work("bare.zav"));
    Key(0, XK_Return);
    ASSERT_NE(FindWindow(m_pDisplay, "[bare.zav]", 20s), 0u);
    const std::vector<QImage> bare = PartsWhen(boxes, [&](const std::vector<QImage>& v) {
        return v[0] == v[2] && v[0] != chosen[0] && v[1] != opened[1];
    });
    EXPECT_EQ(bare[0], bare[2]) << "no layers: both inner boxes show none";
    EXPECT_NE(bare[0], chosen[0]);
    EXPECT_NE(bare[1], opened[1]);

    // Window > the other element window, by the menu's number: the menu
    // lists the windows from the top, the active one first.
    auto switchTo = [this](const std::string& name) {
        Click(m_pDisplay, m_main, kWindowMenu.x, kWindowMenu.y);
        if (!Popup())
            return ::testing::AssertionFailure() << "the window menu did not open";
        Key(0, XK_2);
        if (!PopupGone())
            return ::testing::AssertionFailure() << "the window menu did not close";
        if (!FindWindow(m_pDisplay, "[" + name + "]", 20s))
            return ::testing::AssertionFailure() << name << " did not become the active window";
        return ::testing::AssertionSuccess();
    };
    ASSERT_TRUE(switchTo("boarded.zav"));
    EXPECT_EQ(PartsOnce(true, chosen, boxes), chosen)
        << "the boxes kept the other window's settings";
    ASSERT_TRUE(switchTo("bare.zav"));
    EXPECT_EQ(PartsOnce(true, bare, boxes), bare);
    ASSERT_TRUE(switchTo("boarded.zav"));

    // Deleting the one outer board (the list's last row) leaves no outer
    // layer: the element's layers are taken again.
    ASSERT_TRUE(ShowAllPanes());
    Click(m_pDisplay, m_main, kRowX, RowY(0));
    Key(0, XK_End);
    Key(0, XK_Delete);
    ASSERT_TRUE(AnswerBox(m_pDisplay, "[ZavEdFormDetail 3]")) << "no delete question";
    EXPECT_TRUE(TitleSaysModified());
    const std::vector<QImage> deleted = PartsWhen(boxes, [&](const std::vector<QImage>& v) {
        return v[0] == opened[0] && v[1] == bare[1] && v[2] == opened[2] && v[3] == bare[3];
    });
    EXPECT_EQ(deleted[0], opened[0]);
    EXPECT_EQ(deleted[1], bare[1]) << "the outer box still shows the deleted board's layer";
    EXPECT_EQ(deleted[2], opened[2]);
    EXPECT_EQ(deleted[3], bare[3]);
}

// View > Zoom > "Bereich zoomen" starts the zoom rectangle as the toolbar
// button does: the closing menu uncovers the view, and the frame that draws
// must not end the mode before the press. The press then picks nothing, and
// "Zoom +" zooms to the rectangle.
TEST_F(ElementWindowXvfbTest, TheZoomRectangleStartsFromTheMenuAsFromTheButton)
{
    const QPoint kZoomWindowButton(411, 34), kZoomInButton(436, 34);
    const QRect kDragged(500, 120, 150, 120); // over the boards
    struct Case
    {
        const char* pszName;
        bool bMenu;
    };
    const Case cases[] = {{"the toolbar button", false}, {"View > Zoom > Bereich zoomen", true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        ASSERT_NE(Start("boarded.zav", kBoarded, true), 0u) << "no main window naming the file";
        const QImage before = Settled();
        if (c.bMenu)
        {
            Key(XK_Alt_L, XK_a);
            ASSERT_TRUE(WaitPopups(m_pDisplay, 1)) << "the view menu did not open";
            Key(0, XK_z);
            ASSERT_TRUE(WaitPopups(m_pDisplay, 2)) << "the zoom menu did not open";
            Key(0, XK_b);
            ASSERT_TRUE(WaitPopups(m_pDisplay, 0)) << "the menus did not close";
        }
        else
            Click(m_pDisplay, m_main, kZoomWindowButton.x(), kZoomWindowButton.y());
        Settled();
        Drag(m_pDisplay, m_main, kDragged.topLeft(), kDragged.bottomRight());
        EXPECT_TRUE(Part(Settled(), kObjectInfo) == Part(before, kObjectInfo))
            << "the press picked a part";
        Click(m_pDisplay, m_main, kZoomInButton.x(), kZoomInButton.y());
        const std::vector<QImage> zoomed =
            PartsOnce(false, {Part(before, kView)},
                      [](const QImage& img) { return std::vector<QImage>{Part(img, kView)}; });
        // Zoomed to the rectangle over the boards: no background left.
        EXPECT_LT(Content(zoomed[0], 0, 0, zoomed[0].width(), zoomed[0].height()), 0.05)
            << "the view did not zoom to the rectangle";
        m_pEditor.reset();
        m_main = 0;
    }
}

TEST_F(ElementWindowXvfbTest, InsertTakesTheDefaultElementsValues)
{
    AppTestEnv::Write(m_env.Work("default.zav"), "VERSION 3.2;\r\n"
                                                 "ANR     99;\r\n"
                                                 "ELN     vorlage;\r\n"
                                                 "ELA     INNEN;\r\n"
                                                 "ELM     1000,1000,100,1;\r\n"
                                                 "QS       2500,80,140,500,75,2,Vorlage,0;\r\n");
    Set(L"General", L"Default_file", m_env.Work("default.zav"));
    ASSERT_NE(Start("frame.zav", kFrame, true), 0u);
    Click(m_pDisplay, m_main, kRowX, RowY(2));
    Key(0, XK_Insert);
    const Window choose = FindWindow(m_pDisplay, "Neues Bauteil", 20s);
    ASSERT_NE(choose, 0u) << "no choice of the new record's kind";
    // The wall parts' branch, then QS by its name.
    PressKeys(m_pDisplay, choose, 0, XK_Right);
    TypeText(m_pDisplay, "QS");
    Key(0, XK_Return);
    const Window edit = FindWindow(m_pDisplay, "Bauteil bearbeiten", 20s);
    ASSERT_NE(edit, 0u) << "no record dialog";
    PressKeys(m_pDisplay, edit, 0, XK_Return);
    ASSERT_TRUE(WaitWindowGone(m_pDisplay, "Bauteil bearbeiten", 10s));
    EXPECT_TRUE(TitleSaysModified());
    // Sizes, place and name from the default element; z from the frame.
    EXPECT_EQ(SaveAndRead("frame.zav"),
              std::string(kFrame) + "QS       2500,80,140,500,75,2,Vorlage,20;\r\n");
    PressKeys(m_pDisplay, m_main, XK_Control_L, XK_z);
    std::this_thread::sleep_for(500ms);
    EXPECT_EQ(SaveAndRead("frame.zav"), kFrame) << "undo left the inserted record";
}
TEST_F(ElementWindowXvfbTest, WhileAMacroRunsActivatingTheWindowBringsTheMacroWindowToTheFront)
{
    // Fault mended: the macro's box stayed behind the window the operator
    // activated, with the keyboard in it, and the editor seemed to hang.
    const std::string folder = m_env.Root() + "/macros";
    AppTestEnv::Write(folder + "/Wait.wmk", "' Waits for the operator.\r\n"
                                            "Dim x\r\n"
                                            "x = MsgBox(\"Weiter\", 0, \"Macro\")\r\n");
    Set(L"ZavWorks", L"PathMakro", folder);
    ASSERT_NE(Start("frame.zav", kFrame, true), 0u);
    Click(m_pDisplay, m_main, kMacroTab.x, kMacroTab.y);
    Settled();
    Click(m_pDisplay, m_main, kFirstMacro.x, kFirstMacro.y, true);
    const Window box = FindWindow(m_pDisplay, "Macro", 20s);
    ASSERT_NE(box, 0u) << "the macro did not run";
    // The operator activates the editor: a window manager raises its window
    // over the box and gives it the focus.
    std::this_thread::sleep_for(500ms);
    XRaiseWindow(m_pDisplay, m_main);
    XSetInputFocus(m_pDisplay, m_main, RevertToParent, CurrentTime);
    XSync(m_pDisplay, False);
    bool bOnTop = false;
    for (int i = 0; i < 50 && !bOnTop; ++i)
    {
        std::this_thread::sleep_for(100ms);
        bOnTop = TopWindow() == box;
    }
    EXPECT_TRUE(bOnTop) << "the macro's box stayed behind the editor";
    PressKeys(m_pDisplay, box, 0, XK_Return);
    EXPECT_TRUE(WaitWindowGone(m_pDisplay, "Macro", 10s)) << "the macro did not end";
}
} // namespace
