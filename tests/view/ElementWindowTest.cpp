// The element window as the operator uses it: its menu texts, its layer
// menu and the main frame's layer boxes, its command table and update
// states, and the reload question after an outside change.
#include "ElementWindowKit.h"

#include "view/CCmdUI.h"
#include "view/CQtMenuTree.h"
#include "view/CZavEdView.h"

#include "platform/CRecordingMessageSink.h"
#include "zavfile/CZavFile.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>

#include <filesystem>

namespace
{
// A menu without a window: items with captions and submenus.
struct MenuNode
{
    // A null pSub marks a plain item. The shared pointer lets a test keep hold of a submenu and
    // read its captions afterwards.
    struct Item
    {
        CString strText;
        std::shared_ptr<MenuNode> pSub;
    };
    std::vector<Item> items;
};

// Only a handle on a node: each call for a submenu makes a new handle on the same shared node, so
// a caption set through it changes the tree the test holds. Indexes are not checked.
class CFakeMenu : public CMenuTree
{
public:
    explicit CFakeMenu(std::shared_ptr<MenuNode> p) : m_p(std::move(p)) {}
    int GetItemCount() const override { return static_cast<int>(m_p->items.size()); }
    CString GetItemText(int n) const override { return m_p->items[n].strText; }
    void SetItemText(int n, const CString& s) override { m_p->items[n].strText = s; }
    std::unique_ptr<CMenuTree> GetSubMenu(int n) const override
    {
        return m_p->items[n].pSub ? std::make_unique<CFakeMenu>(m_p->items[n].pSub) : nullptr;
    }

private:
    std::shared_ptr<MenuNode> m_p;
};

constexpr int kEntrySave = 22; // the table's entry of text 20000

class ElementWindowTest : public ElementWindowFixture
{};

// The menu brings its items up to date when it is about to open, so the signal is sent before each
// look. An action kept from an earlier call may show an old state.
QAction* LayerItem(CChildFrame& f, int nId)
{
    QMenu* pMenu = f.GetLayerMenu();
    emit pMenu->aboutToShow();
    return f.GetAction(nId);
}
} // namespace

// ---- menu texts ---------------------------------------------------------------------

TEST_F(ElementWindowTest, MenuTranslationTurnsTheEscapeIntoATabAndATabIntoABlank)
{
    // In the source the doubled backslash puts a backslash and a t into the language file, while
    // the single one in "Close\tnow" below is a real tab character.
    WriteLanguageText(0, L"Editor-Texte", 20000, L"S&peichern\\tCtrl+S");
    WriteLanguageText(1, L"Editor-Texte", 20000, L"&Save\\tCtrl+S");
    WriteLanguageText(1, L"Editor-Texte", 20001, L"Close\tnow");
    WriteLanguageText(0, L"Editor-Texte", 20001, L"&Schlie\u00dfen");
    auto root = std::make_shared<MenuNode>();
    root->items = {{L"S&peichern\tCtrl+S", nullptr}, {L"&Schlie\u00dfen", nullptr}};
    CFakeMenu menu(root);
    m_pHost->m_pMenu = &menu;
    m_pHost->m_nLanguage = 1;
    std::vector<CString> captions;
    // The text of language 0 is unescaped to find the menu item, so "S&peichern" with its tab
    // matches, and the item takes the text of language 1.
    CChildFrame::TranslateMenuTexts(captions);
    EXPECT_EQ(root->items[0].strText, CString(L"&Save\tCtrl+S"));
    EXPECT_EQ(root->items[1].strText, CString(L"Close now")) << "a tab in the text is a blank";
    // The caption list keeps the text as it stands in the file, escape included; only the menu
    // gets the converted form.
    EXPECT_EQ(captions[kEntrySave], CString(L"&Save\\tCtrl+S"));
    EXPECT_GE(m_pHost->m_nMenuBarDrawn, 1);
}

TEST_F(ElementWindowTest, MenuTranslationChangesOnlyTheFirstDepthFirstMatch)
{
    WriteLanguageText(0, L"Editor-Texte", 20000, L"Drucken");
    WriteLanguageText(1, L"Editor-Texte", 20000, L"Print");
    auto sub = std::make_shared<MenuNode>();
    sub->items = {{L"Neu", nullptr}, {L"Drucken", nullptr}};
    auto root = std::make_shared<MenuNode>();
    // The walk enters the submenu of the first item before it looks at the second: "Neu" does not
    // match, the inner "Drucken" does, and the search ends there.
    root->items = {{L"&Datei", sub}, {L"Drucken", nullptr}};
    CFakeMenu menu(root);
    // The new text comes first, the text to look for second. The result is the number of items
    // changed, 1 although two would match.
    EXPECT_EQ(CChildFrame::ReplaceMenuText(menu, L"Print", L"Drucken"), 1);
    EXPECT_EQ(sub->items[1].strText, CString(L"Print"));
    EXPECT_EQ(root->items[1].strText, CString(L"Drucken")) << "only the first match changes";
}

TEST_F(ElementWindowTest, ASecondWindowMatchesNothingAndOnlyTakesTheNewText)
{
    WriteLanguageText(0, L"Editor-Texte", 20000, L"Drucken");
    WriteLanguageText(1, L"Editor-Texte", 20000, L"Print");
    WriteLanguageText(2, L"Editor-Texte", 20000, L"Imprimer");
    auto root = std::make_shared<MenuNode>();
    root->items = {{L"Drucken", nullptr}};
    CFakeMenu menu(root);
    m_pHost->m_pMenu = &menu;
    m_pHost->m_nLanguage = 1;
    // One caption list for each window. It is empty at first, and the search then uses the text of
    // language 0.
    std::vector<CString> first, second;
    CChildFrame::TranslateMenuTexts(first);
    // The first call has already turned "Drucken" into "Print", so this one finds nothing to
    // replace but still fills its list.
    CChildFrame::TranslateMenuTexts(second);
    EXPECT_EQ(root->items[0].strText, CString(L"Print"));
    EXPECT_EQ(second[kEntrySave], CString(L"Print")) << "the entry takes the text";
    m_pHost->m_nLanguage = 2;
    // This list holds "Print" from before, so that is the text looked for, not "Drucken".
    CChildFrame::TranslateMenuTexts(first);
    EXPECT_EQ(root->items[0].strText, CString(L"Imprimer")) << "the caption it last set matches";
    CChildFrame::TranslateMenuTexts(second);
    EXPECT_EQ(root->items[0].strText, CString(L"Imprimer"));
}

TEST_F(ElementWindowTest, ALongCaptionIsKeptWhole)
{
    // Captions once went through a buffer of 127 characters.
    const std::wstring strLong(300, L'x');
    EXPECT_EQ(CChildFrame::UnescapeMenuText(CString((strLong + L"\\tF1").c_str())),
              CString((strLong + L"\tF1").c_str()));
}

TEST_F(ElementWindowTest, TheDocumentMenuOfAWindowIsTranslatedInAQtMenuBar)
{
    WriteLanguageText(0, L"Editor-Texte", 20000, L"&Zoom +");
    WriteLanguageText(1, L"Editor-Texte", 20000, L"&Zoom in");
    // The language texts are in place before the window opens, so nothing it reads at the start
    // can miss them.
    auto w = OpenElementWindow(Fixture("layers.zav"));
    QMenuBar bar;
    w->frame->BuildDocumentMenu(&bar);
    // Wraps the real menu bar in the interface the fake menu has, so the translation takes the
    // same way through submenus and actions.
    CQtMenuTree tree(&bar);
    m_pHost->m_pMenu = &tree;
    m_pHost->m_nLanguage = 1;
    w->frame->ApplyLanguage();
    EXPECT_EQ(w->frame->GetAction(32777)->text(), QStringLiteral("&Zoom in"));
}

// ---- board-layer visibility ------------------------------------------------------------

TEST_F(ElementWindowTest, OneLayerOnlyShowsTheTopLayerAndGreysTheLayersAboveIt)
{
    auto w = OpenElementWindow(Fixture("layers.zav"));
    CChildFrame& f = *w->frame;
    // The fixture starts with inner layers up to 4 and outer layers up to 1.
    EXPECT_EQ(f.GetLayerSetting(0), 4);
    EXPECT_EQ(f.GetLayerSetting(1), 1);
    EXPECT_EQ(m_pHost->m_nCombos[0], 4) << "the main frame's boxes show the window's settings";
    EXPECT_FALSE(LayerItem(f, 32919)->isEnabled()) << "layer items wait for one-layer mode";
    LayerItem(f, 32938)->trigger(); // "[P/S]LI one layer only"
    EXPECT_TRUE(LayerItem(f, 32938)->isChecked());
    EXPECT_TRUE(LayerItem(f, 32919)->isChecked()) << "layer 4 is the one shown";
    // 32917 is layer 2 and 32919 is layer 4, so the numbers run with the layers and this loop
    // covers layers 5 to 10.
    for (int nId = 32920; nId <= 32925; ++nId)
        EXPECT_FALSE(LayerItem(f, nId)->isEnabled()) << nId;
    EXPECT_TRUE(LayerItem(f, 32917)->isEnabled());
    EXPECT_EQ(DrawnBoards(w->File(), 0, 0), 1);
    // One board drawn in all and one in layer 4: together they show that it is the same board.
    EXPECT_EQ(DrawnBoards(w->File(), 0, 4), 1);
    EXPECT_EQ(DrawnBoards(w->File(), 1, 0), 1) << "the outer side is untouched";
    LayerItem(f, 32917)->trigger(); // layer 2
    // Choosing another layer moves the single visible one; the total stays at 1 rather than
    // growing to 2.
    EXPECT_EQ(DrawnBoards(w->File(), 0, 2), 1);
    EXPECT_EQ(DrawnBoards(w->File(), 0, 0), 1);
}

TEST_F(ElementWindowTest, LayersOffHidesAllBoardsOfTheSideAndEndsOneLayerMode)
{
    auto w = OpenElementWindow(Fixture("layers.zav"));
    CChildFrame& f = *w->frame;
    // One-layer mode is switched on first, so the checks below show that it is ended and not
    // merely never begun.
    LayerItem(f, 32938)->trigger();
    LayerItem(f, 32936)->trigger(); // "[P/S]LI xx" off
    EXPECT_EQ(DrawnBoards(w->File(), 0, 0), 0);
    EXPECT_FALSE(LayerItem(f, 32936)->isChecked());
    EXPECT_FALSE(LayerItem(f, 32938)->isChecked());
    EXPECT_FALSE(LayerItem(f, 32938)->isEnabled());
    LayerItem(f, 32936)->trigger(); // on again
    // All four inner boards return, not just one, so switching the layers on does not bring back
    // one-layer mode.
    EXPECT_EQ(DrawnBoards(w->File(), 0, 0), 4);
}

TEST_F(ElementWindowTest, TheLayerBoxResetsTheMenuStateAndStoresTheSetting)
{
    auto w = OpenElementWindow(Fixture("layers.zav"));
    CChildFrame& f = *w->frame;
    LayerItem(f, 32938)->trigger();
    LayerItem(f, 32939)->trigger(); // outer one layer too
    // The call names only the inner side, yet the one-layer check of both sides must go, as the
    // next lines test.
    f.OnLayerSetting(0, 3);         // "Set highest visible PLI-layer" = 3
    EXPECT_EQ(f.GetLayerSetting(0), 3);
    EXPECT_FALSE(LayerItem(f, 32938)->isChecked());
    EXPECT_FALSE(LayerItem(f, 32939)->isChecked());
    EXPECT_EQ(DrawnBoards(w->File(), 0, 4), 0) << "layer 4 lies above the highest visible";
    // The inner side has one board in each of layers 1 to 4, so a highest layer of 3 leaves three.
    EXPECT_EQ(DrawnBoards(w->File(), 0, 0), 3);
    // The box must show 3 after the window passes its settings on, as happens when the main frame
    // turns to this window.
    f.UpdateMainFrameCombos();
    EXPECT_EQ(m_pHost->m_nCombos[0], 3);
    // 0 is a setting of its own, no layer visible, and has to uncheck the item that switches the
    // layers.
    f.OnLayerSetting(0, 0);
    EXPECT_FALSE(LayerItem(f, 32936)->isChecked()) << "no visible inner layer: layers off";
}

// ---- commands and their states ---------------------------------------------------------------

TEST_F(ElementWindowTest, CommandsReachTheViewFormAndDocumentThroughMenuAndKeys)
{
    auto w = OpenElementWindow(Fixture("layers.zav"));
    CChildFrame& f = *w->frame;
    QMenuBar bar;
    f.BuildDocumentMenu(&bar);
    // "PL&I" through the menu: both board and sheathing families go off.
    QAction* pPli = f.GetAction(32821);
    pPli->trigger();
    EXPECT_FALSE(f.GetView()->Flags().IsShown(19));
    EXPECT_FALSE(f.GetView()->Flags().IsShown(37));
    // Checks are not read live from the view's flags; they are brought up to date here.
    f.UpdateActions();
    EXPECT_TRUE(pPli->isChecked()) << "the menu lists the families switched off";
    EXPECT_EQ(DrawnBoards(w->File(), 0, 0), 0);
    // "&Selektion aus" clears the form's selection.
    f.GetAction(32844)->trigger();
    EXPECT_EQ(w->form.m_nCleared, 1);
    // Ctrl+S reaches the document.
    f.GetView()->setFocus();
    QTest::keyClick(f.GetView(), Qt::Key_S, Qt::ControlModifier);
    QApplication::processEvents();
    // Stops the test on an empty list, since back() may not be called on one.
    ASSERT_FALSE(w->doc.m_commands.empty());
    EXPECT_EQ(w->doc.m_commands.back(), 57603);
    // The view presets.
    f.GetAction(32780)->trigger(); // "&Hinten"
    EXPECT_FLOAT_EQ(f.GetView()->Projection().m_fRotY, 180);
    f.GetAction(57600)->trigger();
    EXPECT_EQ(m_pHost->m_nNewFiles, 1) << "a new file is the application's";
}

TEST_F(ElementWindowTest, UpdateStatesFollowTheUndoStackThePasteAndTheLanguage)
{
    auto w = OpenElementWindow(Fixture("layers.zav"));
    CChildFrame& f = *w->frame;
    // Whatever loading may have left on the undo stack is removed, so the disabled state below is
    // certain.
    w->File()->ClearUndoRedo();
    f.UpdateActions();
    EXPECT_FALSE(f.GetAction(57643)->isEnabled());
    // OnCommand checks the state itself, so a command sent without the menu is held back too.
    EXPECT_FALSE(f.OnCommand(57643)) << "a disabled command does not run";
    EXPECT_FALSE(f.GetAction(57637)->isEnabled()) << "nothing to paste";
    w->File()->PushUndo();
    // Makes HasNoPendingObject return false, which is what the paste command's state depends on.
    w->form.m_bPending = true;
    f.UpdateActions();
    EXPECT_TRUE(f.GetAction(57643)->isEnabled());
    EXPECT_TRUE(f.GetAction(57637)->isEnabled());
    // Redo needs an undone state; a pushed one alone does not enable it.
    EXPECT_FALSE(f.GetAction(57644)->isEnabled());
    QTest::keyClick(f.GetView(), Qt::Key_Z, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(w->doc.m_commands.back(), 57643);
    // The test does not call UpdateActions after the key, so the new state must have reached the
    // action with the command or the events run above.
    EXPECT_TRUE(f.GetAction(57644)->isEnabled()) << "the undone state waits for redo";
    struct
    {
        int nLanguage;
        int nId;
        // The check marks the current language: 32949 is unchecked at 11 and checked at 15.
        bool bChecked;
    } cases[] = {{11, 32945, true}, {11, 32949, false}, {15, 32949, true}, {0, 32875, true}};
    for (const auto& c : cases)
    {
        m_pHost->m_nLanguage = c.nLanguage;
        // A new state object for each case, so no check is carried over from the one before.
        CCmdUI ui;
        ASSERT_TRUE(f.OnUpdateCommand(c.nId, ui));
        EXPECT_EQ(ui.GetCheck() != 0, c.bChecked) << c.nId << " at " << c.nLanguage;
    }
    f.UpdateActions();
    f.GetAction(32875)->trigger();
    EXPECT_EQ(m_pHost->m_mainCommands.back(), 32875) << "the main frame switches the language";
    // The pane is visible at the start, so the first trigger hides it and the second shows it
    // again.
    for (const bool bShown : {false, true})
    {
        f.GetAction(32809)->trigger(); // "&Menu", shown on a fresh install
        f.UpdateActions();
        EXPECT_EQ(f.GetAction(32809)->isChecked(), bShown) << "the check follows the left pane";
    }
}

// ---- reload check ------------------------------------------------------------------------

TEST_F(ElementWindowTest, AnOutsideChangeAsksOnceAndReopensTheFile)
{
    const std::filesystem::path path = m_root / "program" / "reload.zav";
    // The test changes the file's time, so it works on a copy in its own folder.
    std::filesystem::copy_file(Fixture("layers.zav"), path);
    auto w = OpenElementWindow(path.string());
    CRecordingMessageSink sink;
    w->frame->CheckReload();
    EXPECT_TRUE(sink.Boxes().empty()) << "the file did not change";
    // Setting the time five seconds on makes the change certain without waiting, even where a file
    // system keeps coarse times.
    std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) +
                                               std::chrono::seconds(5));
    // While the question is open a second check asks nothing.
    class CReentrantSink : public CMessageSink
    {
    public:
        int Show(LPCTSTR psz, LPCTSTR, UINT) override
        {
            m_texts.push_back(psz);
            // Only the first question checks again from inside. If the second check did ask, it
            // would be recorded and the count below would be 2, without going round forever.
            if (m_texts.size() == 1)
                m_pFrame->CheckReload();
            return IDYES;
        }
        CChildFrame* m_pFrame = nullptr;
        std::vector<CString> m_texts;
    } reentrant;
    reentrant.m_pFrame = w->frame.get();
    CMessageSink* pOld = SetMessageSink(&reentrant);
    // The check is only queued here and runs in processEvents, so the sink must stay installed
    // until that returns.
    w->frame->PostCheckReload();
    QApplication::processEvents();
    // Put back before the size check, which may leave the test while the local sink is being
    // destroyed.
    SetMessageSink(pOld);
    ASSERT_EQ(reentrant.m_texts.size(), 1u);
    // The file as it was opened, not the element's Windows-form path.
    const CString strPath = CString::FromUtf8(path.string());
    EXPECT_NE(reentrant.m_texts[0].Find(strPath), -1) << reentrant.m_texts[0].ToUtf8();
    // Two checks and one yes lead to exactly one reopening.
    ASSERT_EQ(m_pHost->m_reopened.size(), 1u);
    EXPECT_EQ(m_pHost->m_reopened[0].ToUtf8(), path.string());
}

// Mended: the reload question came on top of an open question (the
// save's), and the two answers given without seeing both lost the change.
TEST_F(ElementWindowTest, TheReloadQuestionWaitsWhileAnotherQuestionIsOpen)
{
    const std::filesystem::path path = m_root / "program" / "stacked.zav";
    std::filesystem::copy_file(Fixture("layers.zav"), path);
    auto w = OpenElementWindow(path.string());
    CRecordingMessageSink sink;
    std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) +
                                               std::chrono::seconds(5));
    QDialog open;
    open.setWindowModality(Qt::ApplicationModal);
    // Shown with show and not exec, so the test goes on while the application counts the dialog as
    // its active modal window.
    open.show();
    QApplication::processEvents();
    ASSERT_NE(QApplication::activeModalWidget(), nullptr);
    // The changed time must not be taken as dealt with here, or the check after the dialog closes
    // would find nothing to ask.
    w->frame->CheckReload();
    EXPECT_TRUE(sink.Boxes().empty()) << "no question on top of the open one";
    open.hide();
    QApplication::processEvents();
    w->frame->CheckReload();
    // The file was not touched again in between, so this question comes from the change made
    // before the dialog opened.
    EXPECT_EQ(sink.Boxes().size(), 1u) << "the question comes once the other is answered";
}
