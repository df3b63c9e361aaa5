// The main frame as an operator uses it (offscreen Qt, real widgets): the
// menus translated from the language files and back, the held menu texts,
// status prompts and tooltips, the Window menu and Close All, Save All, the
// layer combo boxes, the toolbar toggle and the dock state kept over a
// restart. Element windows are stand-ins that record what the frame asks.
#include "AppTestEnv.h"

#include "app/CDocumentFrame.h"
#include "app/CFCtrlBar.h"
#include "app/CHovComboBox.h"
#include "app/CMainFrame.h"
#include "app/CZavEditorApp.h"
#include "app/CZavEditorDoc.h"
#include "app/FrameTables.h"
#include "app/QtText.h"
#include "core/CTools.h"
#include "platform/CRecordingMessageSink.h"
#include "platform/PrivateProfile.h"
#include "view/CChildFrame.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QHelpEvent>
#include <QLabel>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolBar>

#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>
#include <utility>
#include <map>
#include <sstream>

namespace
{
// An element window that records what the main frame asks of it and answers
// every command's update request.
class SpyWindow : public CDocumentFrame
{
public:
    explicit SpyWindow(CZavEditorDoc* pDoc) : CDocumentFrame(pDoc) {}
    static CDocumentFrame* Create(CZavEditorDoc* pDoc, bool) { return new SpyWindow(pDoc); }
    bool OnUpdateFrameCommand(CCmdUI& ui) override
    {
        if (CDocumentFrame::OnUpdateFrameCommand(ui))
            return true;
        ui.Enable(true);
        return ui.GetId() != 32872; // the settings stay the frame's
    }
    void OnLanguageChanged() override { ++m_nLanguageCalls; }
    void OnApplicationActivated() override { ++m_nActivations; }
    int m_nActivations = 0;
    void OnLayerChoice(int nCombo, int nLayer) override { m_layer = {nCombo, nLayer}; }
    int m_nLanguageCalls = 0;
    std::pair<int, int> m_layer{-1, -1};
};

const char* const kElement = "VERSION 3.2;\r\nANR     1;\r\n";

// The [section] id=value entries of an INI file (values as written).
std::map<std::string, std::map<int, std::string>> ReadIni(const std::string& path)
{
    std::map<std::string, std::map<int, std::string>> ini;
    std::istringstream in(AppTestEnv::Read(path));
    std::string line, section;
    while (std::getline(in, line))
    {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty() && line[0] == '[')
            section = line.substr(1, line.find(']') - 1);
        else if (line.find('=') != std::string::npos && !line.empty() && isdigit(line[0]))
            ini[section][std::stoi(line)] = line.substr(line.find('=') + 1);
    }
    return ini;
}

// Every item text of the menu bar, depth first.
void CollectTexts(const QList<QAction*>& items, std::vector<QString>& out)
{
    for (QAction* p : items)
    {
        out.push_back(p->text());
        if (p->menu())
            CollectTexts(p->menu()->actions(), out);
    }
}

class MainFrameTest : public ::testing::Test
{
protected:
    MainFrameTest()
    {
        TestQtApp();
        // A French language file: the English texts with a French mark.
        std::ostringstream fra;
        for (const auto& [section, entries] : ReadIni(Program("ZavWorksenu.INI")))
        {
            fra << "[" << section << "]\r\n";
            for (const auto& [id, text] : entries)
                fra << id << "=Fr " << text << "\r\n";
        }
        AppTestEnv::Write(Program("ZavWorksfra.INI"), fra.str());
        CZavEditorApp::SetElementWindowFactory(&SpyWindow::Create);
        Start();
    }
    ~MainFrameTest() override
    {
        Stop();
        CZavEditorApp::SetElementWindowFactory(nullptr);
    }
    void Start()
    {
        m_app = std::make_unique<CZavEditorApp>();
        m_app->InitInstance({});
    }
    void Stop()
    {
        for (CZavEditorDoc* p : std::vector<CZavEditorDoc*>(m_app->GetDocuments()))
            p->OnCloseDocument();
        Flush();
        m_app->ExitInstance();
        m_app.reset();
    }
    static void Flush() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    std::string Program(const std::string& name) const { return m_env.Program() + "/" + name; }
    CMainFrame* Frame() const { return m_app->GetMainFrame(); }
    CZavEditorDoc* Open(const std::string& name)
    {
        AppTestEnv::Write(m_env.Work(name), kElement);
        return m_app->OpenDocumentFile(CString::FromUtf8(m_env.Work(name)));
    }
    // A menu item chosen: the menu brings the states up to date as it
    // opens (the idle update may not have run since the windows opened).
    void Choose(int nId)
    {
        Frame()->UpdateCommandStates();
        Frame()->GetAction(nId)->trigger();
    }
    // The switch as the settings sheet sets it (the frame reads the INI once).
    void AllowManyFiles()
    {
        Frame()->GetPathSettings().OnZavWorksSetting(CPathSettings::kMultipleFiles, L"1");
    }
    std::vector<QString> MenuTexts() const
    {
        std::vector<QString> v;
        CollectTexts(Frame()->menuBar()->actions(), v);
        return v;
    }
    // Language file text of an id as a menu shows it.
    QString Shown(const std::string& file, const std::string& section, int nId)
    {
        const std::string text = ReadIni(Program(file))[section][nId];
        return ToQt(CMainFrame::UnescapeMenuText(CString::FromUtf8(text)));
    }
    QString Shown8(const std::string& file, const std::string& section, int nId)
    {
        // The German file is 8-bit (Windows-1252).
        const std::string text = ReadIni(Program(file))[section][nId];
        return ToQt(CMainFrame::UnescapeMenuText(
            CString(QString::fromLatin1(text.c_str()).toStdWString())));
    }
    // The menu texts of a language: the German tree with each table text
    // replaced by the language's text of the same id.
    std::vector<QString> Expected(const std::vector<QString>& german, const std::string& file)
    {
        std::map<QString, QString> map;
        for (const CChildFrame::MenuTextEntry& t : CChildFrame::MenuTextTable())
        {
            const std::string section = FromQt(QString::fromWCharArray(t.pszSection)).ToUtf8();
            map[Shown8("ZavWorksdeu.INI", section, t.nId)] = Shown(file, section, t.nId);
        }
        std::vector<QString> v;
        for (const QString& s : german)
            v.push_back(map.count(s) ? map[s] : s);
        return v;
    }

    AppTestEnv m_env;
    std::unique_ptr<CZavEditorApp> m_app;
};

TEST_F(MainFrameTest, EveryMenuIsTranslatedAndBackAgainAfterASwitch)
{
    const std::vector<QString> german = MenuTexts();
    ASSERT_GT(german.size(), 100u);
    EXPECT_EQ(german[0], QStringLiteral("&Datei"));
    Frame()->GetAction(32876)->trigger(); // Extras / Sprache / Englisch
    const std::vector<QString> english = MenuTexts();
    EXPECT_EQ(english, Expected(german, "ZavWorksenu.INI"));
    EXPECT_EQ(english[0], QStringLiteral("&File"));
    EXPECT_EQ(Frame()->GetAction(57600)->text(), QStringLiteral("&New\tCtrl+N"));
    Frame()->GetAction(32880)->trigger(); // French
    EXPECT_EQ(MenuTexts(), Expected(german, "ZavWorksfra.INI"));
    Frame()->GetAction(32875)->trigger(); // back to German
    EXPECT_EQ(MenuTexts(), german);
    // The captions of the toolbars and the combo boxes follow as well.
    Frame()->OnLanguage(2);
    EXPECT_EQ(Frame()->GetToolBar(147)->windowTitle(), QStringLiteral("Fr Zoom"));
    EXPECT_EQ(Frame()->GetHighestVisiblePliCombo()->itemText(0), QStringLiteral("Fr PLI -"));
    EXPECT_EQ(Frame()->GetHighestVisiblePliCombo()->count(), 11);
    EXPECT_EQ(Frame()->GetHighestVisiblePliCombo()->currentText(), QStringLiteral("[P/S]LI1"));
    EXPECT_EQ(Frame()->GetLowestTransparentPlaCombo()->currentIndex(), -1);
    // The language was stored for the next start.
    EXPECT_NE(AppTestEnv::Read(CTools::GetEditorIniPath().ToUtf8()).find("Sprache=fra"),
              std::string::npos);
}

TEST_F(MainFrameTest, SecondSwitchSearchesTheHeldTextsNotTheGermanOnes)
{
    Frame()->OnLanguage(1);
    EXPECT_EQ(Frame()->GetHeldMenuTexts()[0].Str(), std::wstring(L"&File"));
    // The German file no longer names the File menu: the switch to French
    // still finds it by the English text it holds.
    WritePrivateProfileString(L"Sprache", L"5000", L"&Anders",
                              CString::FromUtf8(Program("ZavWorksdeu.INI")));
    Frame()->OnLanguage(2);
    EXPECT_EQ(Frame()->menuBar()->actions()[0]->text(), QStringLiteral("Fr &File"));
    EXPECT_EQ(Frame()->GetHeldMenuTexts()[0].Str(), std::wstring(L"Fr &File"));
}

TEST_F(MainFrameTest, SameLanguageWritesNothingAndZavWorksSettingsKeepBothFiles)
{
    const std::string editorIni = CTools::GetEditorIniPath().ToUtf8();
    const std::string before = AppTestEnv::Read(editorIni);
    Frame()->GetAction(32875)->trigger(); // German again
    EXPECT_EQ(AppTestEnv::Read(editorIni), before);
    Stop();
    WritePrivateProfileString(L"ZavWorks", L"Use", L"1", CTools::GetEditorIniPath());
    Start();
    const std::string editor = AppTestEnv::Read(editorIni);
    const std::string works = AppTestEnv::Read(CTools::GetWorksIniPath().ToUtf8());
    Frame()->GetAction(32876)->trigger();
    EXPECT_EQ(Frame()->menuBar()->actions()[0]->text(), QStringLiteral("&File"));
    EXPECT_EQ(AppTestEnv::Read(editorIni), editor);
    EXPECT_EQ(AppTestEnv::Read(CTools::GetWorksIniPath().ToUtf8()), works);
}

TEST(MenuTextTest, EmptyOldTextNeverMatchesTheFirstSeparator)
{
    // Fault: an entry without held or German text gave its text to the
    // first separator.
    TestQtApp();
    QMenu menu;
    menu.addSeparator();
    QAction* pItem = menu.addAction(QStringLiteral("&Neu\tStrg+N"));
    EXPECT_EQ(CMainFrame::ReplaceMenuText(&menu, CString(L"X"), CString()), -1);
    EXPECT_TRUE(menu.actions()[0]->isSeparator());
    EXPECT_TRUE(menu.actions()[0]->text().isEmpty());
    // A TAB is searched as backslash and "t"; the new text's escape becomes a TAB.
    EXPECT_EQ(
        CMainFrame::ReplaceMenuText(&menu, CString(L"&New\\tCtrl+N"), CString(L"&Neu\\tStrg+N")),
        1);
    EXPECT_EQ(pItem->text(), QStringLiteral("&New\tCtrl+N"));
}

TEST(MenuTextTest, FirstDepthFirstMatchTakesTheText)
{
    TestQtApp();
    QMenu bar;
    QMenu* pSub = bar.addMenu(QStringLiteral("Sub"));
    QAction* pInner = pSub->addAction(QStringLiteral("Same"));
    QAction* pOuter = bar.addAction(QStringLiteral("Same"));
    EXPECT_EQ(CMainFrame::ReplaceMenuText(&bar, CString(L"One"), CString(L"Same")), 0);
    EXPECT_EQ(CMainFrame::ReplaceMenuText(&bar, CString(L"Two"), CString(L"Same")), 1);
    EXPECT_EQ(pInner->text(), QStringLiteral("One"));
    EXPECT_EQ(pOuter->text(), QStringLiteral("Two"));
}

TEST(MenuTextTest, BackslashAndItsCharacterBecomeOneTab)
{
    struct Case
    {
        const wchar_t* pszIn;
        const wchar_t* pszOut;
    };
    const Case cases[] = {
        {L"&Neu\\tCtrl+N", L"&Neu\tCtrl+N"},
        {L"A\\B", L"A\t"},
        {L"A\\", L"A\t"},
        {L"plain", L"plain"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CMainFrame::UnescapeMenuText(CString(c.pszIn)).Str(), std::wstring(c.pszOut))
            << CString(c.pszIn).ToUtf8();
    // Fault: menu texts went into a buffer of 128 characters; a long text
    // stays whole.
    const std::wstring longText(300, L'x');
    EXPECT_EQ(CMainFrame::UnescapeMenuText(CString(longText)).Str(), longText);
}

TEST_F(MainFrameTest, StatusPromptsFallBackToEnglishGermanAndTheStringTable)
{
    Frame()->OnLanguage(2);
    const CString fra = CString::FromUtf8(Program("ZavWorksfra.INI"));
    const CString enu = CString::FromUtf8(Program("ZavWorksenu.INI"));
    const CString deu = CString::FromUtf8(Program("ZavWorksdeu.INI"));
    WritePrivateProfileString(L"Editor-Texte", L"20513", L"Zoom fr", fra);
    WritePrivateProfileString(L"Editor-Texte", L"20513", L"Zoom en", enu);
    WritePrivateProfileString(L"Editor-Texte", L"20513", L"Zoom de", deu);
    struct Step
    {
        const CString* pFile; // the file whose text is removed before the lookup
        const wchar_t* pszExpected;
    };
    const Step steps[] = {{nullptr, L"Zoom fr"},
                          {&fra, L"Zoom en"},
                          {&enu, L"Zoom de"},
                          {&deu, L"Mark area to zoom"}};
    for (const Step& s : steps)
    {
        if (s.pFile)
            WritePrivateProfileString(L"Editor-Texte", L"20513", nullptr, *s.pFile);
        EXPECT_EQ(Frame()->GetMessageString(32776).Str(), std::wstring(s.pszExpected));
    }
    // An entry without a line feed is the whole prompt and no tooltip; a
    // command in neither table has the string table's prompt or none.
    WritePrivateProfileString(L"Editor-Texte", L"20559", nullptr, fra);
    WritePrivateProfileString(L"Editor-Texte", L"20559", nullptr, enu);
    WritePrivateProfileString(L"Editor-Texte", L"20559", nullptr, deu);
    EXPECT_EQ(Frame()->GetMessageString(32872).Str(),
              std::wstring(L"Ermöglicht die Programmparameter einzustellen."));
    EXPECT_TRUE(Frame()->GetToolTipString(32872).IsEmpty());
    EXPECT_TRUE(Frame()->GetMessageString(32945).IsEmpty());
    EXPECT_EQ(Frame()->GetToolTipString(33334).Str(), std::wstring(L"Explode"));
}

TEST_F(MainFrameTest, TooltipsOfButtonsAndTheHoveredComboBox)
{
    Frame()->OnLanguage(1);
    QToolBar* pZoom = Frame()->GetToolBar(147);
    Frame()->SetHoverComboId(0);
    EXPECT_EQ(Frame()->GetToolTipText(32777).Str(), std::wstring(L"Zoom +"));
    EXPECT_EQ(Frame()->GetMessageText().Str(), std::wstring(L"Zoom plus"));
    // The mouse on the third combo box: its request gets that box's tooltip,
    // and so does a button outside the toolbar commands (explode).
    CHovComboBox* pCombo = Frame()->GetLowestTransparentPliCombo();
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(pCombo, &move);
    EXPECT_EQ(Frame()->GetHoverComboId(), 3);
    QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), QPoint(5, 5));
    QCoreApplication::sendEvent(pCombo, &help);
    EXPECT_EQ(Frame()->GetMessageText().Str(), std::wstring(L"Set lowest transparent PLI-layer"));
    EXPECT_EQ(Frame()->GetToolTipText(33334).Str(),
              std::wstring(L"Set lowest transparent PLI-layer"));
    EXPECT_EQ(Frame()->GetToolTipText(32776).Str(), std::wstring(L"Mark area to zoom"));
    // A tooltip request on a zoom button through the bar itself.
    pZoom->setVisible(true);
    pZoom->resize(300, 30);
    pZoom->layout()->activate();
    const QRect r = pZoom->actionGeometry(Frame()->GetAction(32785));
    QHelpEvent onButton(QEvent::ToolTip, r.center(), pZoom->mapToGlobal(r.center()));
    QCoreApplication::sendEvent(pZoom, &onButton);
    EXPECT_EQ(Frame()->GetMessageText().Str(), std::wstring(L"Zoom minus (unzoom)"));
    // Fault: a text longer than the tooltip buffer overflowed it; it is cut
    // to 79 characters and the prompt keeps its whole text.
    const std::wstring longText(120, L'w');
    WritePrivateProfileString(L"Editor-Texte", L"20713", longText.c_str(),
                              CString::FromUtf8(Program("ZavWorksenu.INI")));
    EXPECT_EQ(Frame()->GetToolTipText(32776).Str(), longText.substr(0, 79));
}

TEST_F(MainFrameTest, WindowMenuListsNineWindowsAndThenMore)
{
    AllowManyFiles();
    for (int i = 1; i <= 10; ++i)
        ASSERT_NE(Open("w" + std::to_string(i) + ".zav"), nullptr);
    Frame()->RebuildWindowMenu();
    QMenu* pWindow = Frame()->FindWindowMenu();
    ASSERT_NE(pWindow, nullptr);
    const QList<QAction*> items = pWindow->actions();
    ASSERT_EQ(items.size(), 4 + 9 + 1);
    // The topmost window first: the last one opened.
    EXPECT_EQ(items[4]->text(), QStringLiteral("&1 w10.zav"));
    EXPECT_TRUE(items[4]->isChecked());
    EXPECT_EQ(items[12]->text(), QStringLiteral("&9 w2.zav"));
    EXPECT_EQ(items[13]->objectName(), QStringLiteral("Command32010"));
    // A hidden window is neither listed nor counted for the ids.
    Frame()->GetChildrenInWindowOrder()[1]->hide();
    Frame()->RebuildWindowMenu();
    EXPECT_EQ(pWindow->actions().size(), 4 + 9);
    EXPECT_EQ(pWindow->actions()[5]->text(), QStringLiteral("&2 w8.zav"));
    EXPECT_EQ(Frame()->GetChildCount(), 10);
    // Choosing the third item activates the third visible window.
    Frame()->GetAction(32003)->trigger();
    EXPECT_EQ(Frame()->GetMdiArea()->activeSubWindow()->windowTitle().contains("w7.zav"), true);
}

TEST_F(MainFrameTest, AnIdleFrameKeepsItsTitle)
{
    // Fault: a maximised element window adds its title to the frame's, and
    // every idle pass set the frame's title again.
    ASSERT_NE(Open("a.zav"), nullptr);
    for (int i = 0; i < 3; ++i)
        QTest::qWait(300);
    struct CTitleCount : QObject
    {
        int n = 0;
        bool eventFilter(QObject*, QEvent* e) override
        {
            n += e->type() == QEvent::WindowTitleChange;
            return false;
        }
    } count;
    const QString title = Frame()->windowTitle();
    Frame()->installEventFilter(&count);
    QTest::qWait(1000);
    Frame()->removeEventFilter(&count);
    EXPECT_EQ(count.n, 0);
    EXPECT_EQ(Frame()->windowTitle(), title);
    EXPECT_TRUE(title.contains(QStringLiteral("a.zav"))) << title.toStdString();
}

TEST_F(MainFrameTest, CloseAllStopsWhenAWindowRefusesToClose)
{
    // Fault: Close All looped for as long as a window stayed open.
    AllowManyFiles();
    ASSERT_NE(Open("a.zav"), nullptr);
    ASSERT_NE(Open("b.zav"), nullptr);
    CZavEditorDoc* pKeep = Open("keep.zav"); // the active window
    pKeep->SetModifiedFlag(TRUE);
    CRecordingMessageSink sink;
    sink.Answer(IDCANCEL);
    Choose(32887);
    Flush();
    EXPECT_EQ(sink.Boxes().size(), 1u);
    EXPECT_EQ(Frame()->GetChildCount(), 3);
    EXPECT_EQ(Frame()->GetActiveDocument(), pKeep);
    // Without the modified document every window closes.
    pKeep->SetModifiedFlag(FALSE);
    Choose(32887);
    Flush();
    EXPECT_EQ(Frame()->GetChildCount(), 0);
    EXPECT_TRUE(m_app->GetDocuments().empty());
}

TEST_F(MainFrameTest, SaveAllSavesEveryWindowWithoutAQuestion)
{
    AllowManyFiles();
    CZavEditorDoc* p1 = Open("s1.zav");
    CZavEditorDoc* p2 = Open("s2.zav");
    // Other bytes under the times the files had when they were read: no
    // change by another program, which a save would ask about.
    for (const auto& [name, text] : {std::pair{"s1.zav", "OLD1;\r\n"}, {"s2.zav", "OLD2;\r\n"}})
    {
        struct stat read = {};
        ASSERT_EQ(stat(m_env.Work(name).c_str(), &read), 0);
        AppTestEnv::Write(m_env.Work(name), text);
        const timespec times[2] = {read.st_atim, read.st_mtim};
        ASSERT_EQ(utimensat(AT_FDCWD, m_env.Work(name).c_str(), times, 0), 0);
    }
    p1->SetModifiedFlag(TRUE);
    p2->SetModifiedFlag(TRUE);
    CRecordingMessageSink sink;
    Choose(32888);
    EXPECT_EQ(AppTestEnv::Read(m_env.Work("s1.zav")), kElement);
    EXPECT_EQ(AppTestEnv::Read(m_env.Work("s2.zav")), kElement);
    EXPECT_EQ(AppTestEnv::Read(m_env.Work("s1.BAK")), "OLD1;\r\n");
    EXPECT_TRUE(sink.Boxes().empty());
}

TEST_F(MainFrameTest, LayerComboChoiceGoesToTheActiveWindow)
{
    CHovComboBox* pCombo = Frame()->GetLowestTransparentPlaCombo();
    pCombo->setCurrentIndex(3);
    Frame()->OnLayerComboChosen(3); // no window: nothing is sent
    ASSERT_NE(Open("l.zav"), nullptr);
    auto* pSpy = dynamic_cast<SpyWindow*>(Frame()->GetActiveChild());
    ASSERT_NE(pSpy, nullptr);
    EXPECT_EQ(pCombo->itemText(3), QStringLiteral("[P/S]LA3"));
    pCombo->setCurrentIndex(3);
    emit pCombo->activated(3);
    EXPECT_EQ(pSpy->m_layer, std::make_pair(3, 3));
    pCombo->setCurrentIndex(0);
    emit pCombo->activated(0);
    EXPECT_EQ(pSpy->m_layer, std::make_pair(3, 0));
    // A language switch reaches the open element windows.
    Frame()->OnLanguage(1);
    EXPECT_EQ(pSpy->m_nLanguageCalls, 1);
}

TEST_F(MainFrameTest, ToolbarToggleAndTheElementBarsFollowTheWindows)
{
    QToolBar* pMain = Frame()->GetToolBar(59392);
    QToolBar* pZoom = Frame()->GetToolBar(147);
    Frame()->UpdateCommandStates();
    EXPECT_TRUE(pZoom->isHidden());
    Frame()->GetAction(59392)->trigger();
    EXPECT_TRUE(pMain->isHidden());
    Frame()->GetAction(59392)->trigger();
    EXPECT_FALSE(pMain->isHidden());
    EXPECT_TRUE(pZoom->isHidden());
    ASSERT_NE(Open("t.zav"), nullptr);
    EXPECT_FALSE(pZoom->isHidden());
    EXPECT_FALSE(Frame()->GetToolBar(151)->isHidden());
    // The model buttons form one group: the third releases the others.
    Frame()->UpdateCommandStates();
    Frame()->GetAction(32789)->trigger();
    Frame()->GetAction(32865)->trigger();
    EXPECT_TRUE(Frame()->GetAction(32865)->isChecked());
    EXPECT_FALSE(Frame()->GetAction(32789)->isChecked());
}

TEST_F(MainFrameTest, DockStateIsRestoredAfterARestart)
{
    QToolBar* pZoom = Frame()->GetToolBar(147);
    Frame()->addToolBar(Qt::LeftToolBarArea, pZoom);
    Frame()->addDockWidget(Qt::TopDockWidgetArea, Frame()->GetFCtrlBar());
    EXPECT_TRUE(Frame()->close());
    Stop();
    Start();
    EXPECT_EQ(Frame()->toolBarArea(Frame()->GetToolBar(147)), Qt::LeftToolBarArea);
    EXPECT_EQ(Frame()->toolBarArea(Frame()->GetToolBar(149)), Qt::TopToolBarArea);
    EXPECT_EQ(Frame()->dockWidgetArea(Frame()->GetFCtrlBar()), Qt::TopDockWidgetArea);
}

TEST_F(MainFrameTest, BecomingActiveAsksTheActiveWindowOnceAfterwards)
{
    Frame()->OnActivateApp(true); // no window: nothing to ask
    ASSERT_NE(Open("r.zav"), nullptr);
    auto* pSpy = dynamic_cast<SpyWindow*>(Frame()->GetActiveChild());
    ASSERT_NE(pSpy, nullptr);
    Frame()->OnActivateApp(true);
    EXPECT_EQ(pSpy->m_nActivations, 0); // posted, not sent
    QCoreApplication::processEvents();
    EXPECT_EQ(pSpy->m_nActivations, 1);
    Frame()->OnActivateApp(false);
    Frame()->OnActivateApp(true);
    QCoreApplication::processEvents();
    EXPECT_EQ(pSpy->m_nActivations, 2);
}

TEST_F(MainFrameTest, StatusBarHasFivePanesAndTheIdlePrompt)
{
    EXPECT_EQ(Frame()->GetPane(1)->objectName(), QStringLiteral("Pane59143"));
    EXPECT_EQ(Frame()->GetPane(4)->objectName(), QStringLiteral("Pane59139"));
    EXPECT_EQ(Frame()->GetMessageText().Str(), std::wstring(L"Bereit"));
    Frame()->OnLanguage(1);
    EXPECT_EQ(Frame()->GetMessageText().Str(), std::wstring(L"Ready"));
    EXPECT_EQ(Frame()->findChildren<QToolBar*>().size(), 8);
}

TEST_F(MainFrameTest, LeavingAToolbarBringsTheIdlePromptBack)
{
    // Fault: the prompt of the last button the mouse passed stayed in the
    // status line after the mouse had left the toolbar.
    QToolBar* pZoom = Frame()->GetToolBar(147);
    Frame()->GetAction(32777)->hover();
    const CString strPrompt = Frame()->GetMessageString(32777);
    ASSERT_NE(strPrompt.Str(), std::wstring(L"Bereit"));
    EXPECT_EQ(Frame()->GetMessageText().Str(), strPrompt.Str());
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(pZoom, &leave);
    EXPECT_EQ(Frame()->GetMessageText().Str(), std::wstring(L"Bereit"));
}
} // namespace

// Switching the language with three element windows reversed their order
// and activated another element.
TEST_F(MainFrameTest, ALanguageSwitchKeepsTheWindowOrderAndTheActiveWindow)
{
    AllowManyFiles();
    Frame()->show();
    Frame()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Frame()));
    for (const char* pszName : {"l1.zav", "l2.zav", "l3.zav"})
        ASSERT_NE(Open(pszName), nullptr);
    QCoreApplication::processEvents();
    // The middle window active: the order is l2, l3, l1 from the top.
    Frame()->GetMdiArea()->setActiveSubWindow(Frame()->GetChildrenInWindowOrder()[1]);
    const auto titles = [this] {
        std::vector<std::string> v;
        for (CDocumentFrame* p : Frame()->GetChildrenInWindowOrder())
            v.push_back(p->windowTitle().toStdString());
        return v;
    };
    const std::vector<std::string> before = titles();
    ASSERT_EQ(before.size(), 3u);
    QMdiSubWindow* pActive = Frame()->GetMdiArea()->activeSubWindow();
    ASSERT_NE(pActive, nullptr);
    for (int nLanguage : {1, 0})
    {
        Frame()->OnLanguage(nLanguage);
        QCoreApplication::processEvents();
        EXPECT_EQ(titles(), before) << nLanguage;
        EXPECT_EQ(Frame()->GetMdiArea()->activeSubWindow(), pActive) << nLanguage;
    }
}
