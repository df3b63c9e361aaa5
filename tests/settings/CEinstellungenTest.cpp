// The settings holder: its getters over the sheet's pages and the editor
// INI, the splitter sizes, and the settings command with the operator
// level, the password dialog, the page titles and the saving question,
// driven by scripted dialogs and the recording message sink.
#include "settings/CEinstellungen.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include "ParaPageTestTools.h"
#include "SettingsTestApp.h"
#include "core/CTools.h"
#include "platform/CRecordingMessageSink.h"
#include "platform/Registry.h"
#include "settings/CParaAllgemein.h"
#include "settings/CParaWorks.h"
#include "settings/CParaZoom.h"
#include "settings/CParameters.h"
#include "settings/CPasswordDlg.h"
#include "settings/CSettingsHost.h"
#include "view/CLightSource.h"
#include "view/CViewSettings.h"

#include <cstdlib>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Drives the settings holder through its calls and its modal dialogs without a user. A test writes
// the editor INI, builds a holder over it, stores an operator level if it needs one and queues the
// answer to the saving question. Run then starts the settings command, which blocks in its dialogs
// while a timer in CModalScript works each window with the next step. What the command did is read
// from the titles shown, the recorded boxes, the host's log and the INI. All preparation must come
// before Run, since the command is over when it returns.
class CRecordingHost : public CSettingsHost
{
public:
    int GetLanguage() const override { return m_nLanguage; }
    void NotifySettingsChanged() override { m_log.push_back("notify"); }
    void RecreateLights() override { m_log.push_back("recreate"); }
    void OnWorksSetting(int nIndex, const CString&, int) override
    {
        m_log.push_back("works " + std::to_string(nIndex));
    }
    int m_nLanguage = 0;
    std::vector<std::string> m_log;
};

// Runs one step on each modal window as it shows, in order.
class CModalScript
{
public:
    using Step = std::function<void(QWidget&)>;
    // The timer fires only while an event loop runs, and during the command that is the loop of
    // the open dialog. The script must therefore exist before the call that opens the first one.
    explicit CModalScript(std::deque<Step> steps) : m_steps(std::move(steps))
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Poll(); });
        m_timer.start(5);
    }
    // Runs when the script leaves its scope, after the command has returned, so an expected dialog
    // that never opened fails the test.
    ~CModalScript() { EXPECT_TRUE(m_steps.empty()) << m_steps.size() << " dialogs not shown"; }
    std::vector<std::string> m_shown;

private:
    // Serves at most one window per tick. Steps are matched to windows by order alone, not by
    // title.
    void Poll()
    {
        QWidget* pModal = QApplication::activeModalWidget();
        if (!pModal || !pModal->isVisible() || pModal->property("scripted").toBool())
            return;
        // Marked before its step runs, so that a later tick which still finds this window open
        // does not spend the next dialog's step on it.
        pModal->setProperty("scripted", true);
        m_shown.push_back(pModal->windowTitle().toStdString());
        if (m_steps.empty())
        {
            ADD_FAILURE() << "unexpected dialog " << m_shown.back();
            // Without this the command would wait in the dialog for ever. The call is queued, so
            // the dialog closes after Poll has returned, and it goes by name because only a
            // QWidget pointer is at hand.
            QMetaObject::invokeMethod(pModal, "reject", Qt::QueuedConnection);
            return;
        }
        // Moved to a local first, because pop_front destroys the queue's element and the function
        // must live through its own call.
        Step step = std::move(m_steps.front());
        m_steps.pop_front();
        step(*pModal);
    }
    std::deque<Step> m_steps;
    QTimer m_timer;
};

// The window must have a push button with this object name. The slots connected directly to it
// have run when Click returns.
void Click(QWidget& window, const QString& name) { window.findChild<QPushButton*>(name)->click(); }

// The step keeps the pointer and not a copy, so the text must live until the dialog is served; the
// string literals used here do. With bOk false the text is typed but the dialog is left by its
// other button.
CModalScript::Step TypePassword(const char* pszText, bool bOk = true)
{
    return [pszText, bOk](QWidget& dlg) {
        dlg.findChild<QLineEdit*>(QStringLiteral("id14445"))->setText(QString::fromUtf8(pszText));
        Click(dlg, bOk ? QStringLiteral("id1") : QStringLiteral("id2"));
    };
}

// The tab count shows which pages the command has opened. The optional function runs while the
// sheet is still open and before the button is pressed, so it can inspect the pages or mark one as
// changed. The button's name must outlive the step, as it is held by pointer.
CModalScript::Step Sheet(int nTabs, const char* pszButton,
                         std::function<void(QWidget&)> before = nullptr)
{
    return [nTabs, pszButton, before](QWidget& sheet) {
        EXPECT_EQ(sheet.findChild<QTabWidget*>()->count(), nTabs);
        if (before)
            before(sheet);
        Click(sheet, QString::fromLatin1(pszButton));
    };
}
} // namespace

class EinstellungenTest : public SettingsTest
{
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        // Set before a test builds its holder, so that the levels stored by SetLevelValue go to a
        // file below m_root.
        setenv("ZAV_REGISTRY_FILE", (m_root / "registry.txt").c_str(), 1);
        // This is the key that the tests type into the password dialog, once with its letter case
        // swapped.
        WriteProgramFile("ZavInstall.INI", "[Setup]\r\nInitialKey1=Hobel42\r\n");
    }
    void TearDown() override
    {
        // The holder goes first, while the registry variable and the base fixture's files are
        // still in place.
        m_pHolder.reset();
        unsetenv("ZAV_REGISTRY_FILE");
        SettingsTest::TearDown();
    }
    // The INI must be written before the holder is built, as the pages keep the values they start
    // with. The returned reference is valid until the next call or TearDown.
    CEinstellungen& Holder(const std::string& ini)
    {
        ParaPageTest::WriteIni(EditorIni(), ini);
        // Assigning the new holder directly would build it while the old one still lives; the
        // reset keeps the two from overlapping.
        m_pHolder.reset();
        m_pHolder = std::make_unique<CEinstellungen>();
        return *m_pHolder;
    }
    void SetLevel(DWORD nLevel)
    {
        // A REG_DWORD is stored low byte first: 0x10005 becomes 05 00 01 00.
        const unsigned char bytes[4] = {
            static_cast<unsigned char>(nLevel), static_cast<unsigned char>(nLevel >> 8),
            static_cast<unsigned char>(nLevel >> 16), static_cast<unsigned char>(nLevel >> 24)};
        SetLevelValue(REG_DWORD, std::string(reinterpret_cast<const char*>(bytes), 4));
    }
    // Type and bytes are stored as given, so a test can also write a level in a form that is not a
    // DWORD. A failed ASSERT leaves only this function, not the calling test.
    void SetLevelValue(DWORD nType, const std::string& data)
    {
        HKEY h = nullptr;
        ASSERT_EQ(ZavRegCreateKeyEx(HKEY_CLASSES_ROOT, L"Software\\Tovra", 0, nullptr, 0,
                                    KEY_ALL_ACCESS, nullptr, &h, nullptr),
                  ERROR_SUCCESS);
        ZavRegSetValueEx(h, L"OperatorLevel", 0, nType, reinterpret_cast<const BYTE*>(data.data()),
                         static_cast<DWORD>(data.size()));
        ZavRegCloseKey(h);
    }
    // Needs a holder from Holder first. The titles are copied out at the end because the script,
    // and with it the check for unused steps, ends with this function.
    void Run(BOOL bWindows, std::deque<CModalScript::Step> steps)
    {
        CModalScript script(std::move(steps));
        m_pHolder->OnSettingsCommand(&m_host, &m_lights, bWindows, CString(L"S"), CString(),
                                     CString(L"W"), CString(), CString(), 0, CString(L"x.exe"),
                                     CString(L"ZW"), CString(), 0);
        m_shown = script.m_shown;
    }
    // An absent key comes back as "<missing>", which keeps it apart from an empty value.
    std::string Ini(const char* section, const char* key) const
    {
        return ParaPageTest::IniValue(EditorIni(), section, key);
    }

    std::unique_ptr<CEinstellungen> m_pHolder;
    CRecordingHost m_host;
    std::vector<CLightSource*> m_lights;
    std::vector<std::string> m_shown;
    CRecordingMessageSink m_sink;
};

TEST_F(EinstellungenTest, WithTheSheetTheTurnAndMoveStepsAreTheZoomPagesDefaults)
{
    // With an empty INI each source shows by its own default: the turn step is 1 from the page and
    // 2 once the sheet is gone.
    CEinstellungen& holder = Holder("");
    EXPECT_EQ(holder.GetTurnStep(), 1);
    EXPECT_EQ(holder.GetMoveStep(), 1);
    EXPECT_EQ(holder.GetTxtAll(), 1);
    EXPECT_EQ(holder.GetExplodeStep(), 100);
    EXPECT_EQ(holder.GetSplitter2Row0(), 600);
    EXPECT_TRUE(holder.GetZKoordSave());
    EXPECT_FALSE(holder.GetZAdjusting());
    // Without the sheet the INI's defaults apply.
    delete CParameters::GetExisting();
    // The holder outlives its sheet here, so its getters have to look for the sheet at each call.
    EXPECT_EQ(holder.GetTurnStep(), 2);
    EXPECT_EQ(holder.GetMoveStep(), 5);
    EXPECT_EQ(holder.GetSchriftgroesse(), 100.0f);
}

TEST_F(EinstellungenTest, PageBackedGettersFollowThePagesAndTheOthersTheIni)
{
    CEinstellungen& holder =
        Holder("[General]\r\nWerkzeug_groesse=7\r\nSchriftgroesse=80\r\nZ_adjusting=1\r\n"
               "Default_file=D:\\def.zav\r\n[Zoom]\r\nTurn_Step=4\r\nExplode_Step=300\r\n"
               "[ZavWorks]\r\nZ-Koord_Save=0\r\nDoku_viewer=viewer.exe\r\n");
    EXPECT_EQ(holder.GetWerkzeugGroesse(), 3); // 7 halved, truncated
    EXPECT_FLOAT_EQ(holder.GetSchriftgroesse(), 80.0f);
    EXPECT_TRUE(holder.GetZAdjusting());
    EXPECT_FALSE(holder.GetZKoordSave());
    EXPECT_EQ(holder.GetDokuViewer().ToUtf8(), "viewer.exe");
    EXPECT_EQ(holder.GetDefaultFile().ToUtf8(), "D:\\def.zav");
    EXPECT_EQ(holder.GetTurnStep(), 4);
    // A changed INI: the page getters keep the page's values, the Zoom
    // getters without a page read the file.
    ParaPageTest::WriteIni(EditorIni(),
                           "[General]\r\nWerkzeug_groesse=0\r\n[Zoom]\r\nTurn_Step=9\r\n"
                           "Explode_Step=500\r\nZoom_plus_Fine_Step=6\r\n");
    EXPECT_EQ(holder.GetWerkzeugGroesse(), 3);
    EXPECT_EQ(holder.GetTurnStep(), 4);
    // The sheet still exists, yet 300 has become 500: this getter reads the file at call time,
    // unlike the turn step above.
    EXPECT_EQ(holder.GetExplodeStep(), 500);
    EXPECT_EQ(holder.GetZoomPlusFineStep(), 6);
    EXPECT_FALSE(holder.GetZKoordSave()); // the page keeps its 0
    delete CParameters::GetExisting();
    EXPECT_EQ(holder.GetWerkzeugGroesse(), 0); // the INI's value is not halved
    EXPECT_TRUE(holder.GetZKoordSave());       // the key is missing now
}

TEST_F(EinstellungenTest, SaveSplitterSizesWritesTheFourKeys)
{
    CEinstellungen& holder = Holder("");
    holder.SaveSplitterSizes(250, 0, 600, 0);
    EXPECT_EQ(Ini("Screen", "Splitter_1_Col0"), "250");
    EXPECT_EQ(Ini("Screen", "Splitter_1_Col1"), "0");
    EXPECT_EQ(Ini("Screen", "Splitter_2_Row0"), "600");
    EXPECT_EQ(Ini("Screen", "Splitter_2_Row1"), "0");
    // Read through a holder built before the save, so a size remembered from its construction
    // would fail here.
    EXPECT_EQ(holder.GetSplitter1Col0(), 250);
}

TEST_F(EinstellungenTest, SetLightSourceFillsTheLightFromTheSheet)
{
    CEinstellungen& holder =
        Holder("[General]\r\nLight_count=1\r\n[Light0]\r\nEnabled_Light_0=1\r\n");
    CLightSource light0, light1;
    holder.SetLightSource(0, &light0);
    // Light_count=1 leaves index 1 without a light, and the object ends with index -1.
    holder.SetLightSource(1, &light1);
    EXPECT_EQ(light0.GetIndex(), 0);
    EXPECT_TRUE(light0.IsEnabled());
    EXPECT_EQ(light1.GetIndex(), -1);
}

TEST_F(EinstellungenTest, AMissingSetupFileIsCreatedAndItsPasswordOpensTheDisplayPages)
{
    const std::string setupIni = CTools::GetSetupIniPath().ToUtf8();
    ASSERT_FALSE(std::filesystem::exists(setupIni));
    CEinstellungen& holder = Holder("");
    // A start that does not ask for the password makes no hash of it.
    EXPECT_FALSE(std::filesystem::exists(setupIni));
    // The first call creates the file and the second must give the same text.
    const CString strPassword = holder.GetPassword();
    EXPECT_TRUE(std::filesystem::exists(setupIni));
    EXPECT_EQ(strPassword.Str(), CTools::GetSetupKey().Str());
    EXPECT_EQ(holder.GetPassword().Str(), strPassword.Str());
    // OK on the sheet raises the saving question, so its answer has to be ready before Run.
    m_sink.Answer(IDNO);
    // Level 0 (no registry key); the password in other letter case.
    Run(TRUE, {TypePassword("hOBEL42"), Sheet(5, CSettingsSheet::kOkName)});
    EXPECT_EQ(m_shown.size(), 2u);
}

TEST_F(EinstellungenTest, OnAFirstStartTheSettingsCommandMakesTheRecordItAsksFor)
{
    const std::string setupIni = CTools::GetSetupIniPath().ToUtf8();
    // GetPassword is not called here, so the command itself must create the file before it can
    // check what is typed.
    Holder("");
    ASSERT_FALSE(std::filesystem::exists(setupIni));
    m_sink.Answer(IDNO);
    Run(TRUE, {TypePassword("Hobel42"), Sheet(5, CSettingsSheet::kOkName)});
    EXPECT_EQ(m_shown.size(), 2u);
    EXPECT_TRUE(std::filesystem::exists(setupIni));
}

// Mended: a level stored as text was read from its first two bytes, so "3"
// gave 51 and full access, and a value that is no level was not refused.
TEST_F(EinstellungenTest, ALevelIsReadAsTheStartUpCheckReadsItAndFailsClosed)
{
    // REG_SZ data: UTF-16LE with its closing NUL.
    const auto Text = [](const std::string& str) {
        std::string bytes;
        // The braces build a string of two characters, which keeps the zero byte. "3" becomes 33
        // 00 and, with the closing NUL, 33 00 00 00.
        for (char c : str)
            bytes += std::string{c, '\0'};
        return bytes + std::string(2, '\0');
    };
    // The refused values would be high enough if read loosely: "5x" begins with a 5 and the single
    // byte is 9. Blanks around a number are accepted, so " 7 " counts as 7.
    const struct
    {
        const char* name;
        DWORD nType;
        std::string data;
        bool bPassword;
    } cases[] = {
        {"text 3", REG_SZ, Text("3"), true},
        {"text 7", REG_SZ, Text(" 7 "), false},
        {"text that is no number", REG_SZ, Text("5x"), true},
        {"one byte", REG_BINARY, std::string("\x09", 1), true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Holder("");
        // Stored after the holder was built, so the command has to read the level when it runs.
        SetLevelValue(c.nType, c.data);
        m_sink.Answer(IDNO);
        std::deque<CModalScript::Step> steps;
        if (c.bPassword)
            steps.push_back(TypePassword("Hobel42"));
        steps.push_back(Sheet(5, CSettingsSheet::kOkName));
        Run(TRUE, std::move(steps));
        EXPECT_EQ(m_shown.size(), c.bPassword ? 2u : 1u);
    }
}

TEST_F(EinstellungenTest, TheOperatorLevelDecidesWhetherThePasswordIsAsked)
{
    struct Case
    {
        DWORD nLevel;
        BOOL bWindows;
        bool bPassword;
        int nTabs;
    };
    // Levels 4 and 5 lie on the two sides of the limit. The right password opens the same five
    // pages as level 5, while without an element window even level 9 gets one.
    const Case cases[] = {
        {5, TRUE, false, 5},       // level 5: no password
        {0x10005, TRUE, false, 5}, // the low 16 bits give 5
        {9, FALSE, false, 1},      // no element window: the ZavWorks page only
        {4, TRUE, true, 5},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.nLevel);
        CEinstellungen& holder = Holder("");
        (void)holder;
        SetLevel(c.nLevel);
        m_sink.Answer(IDNO);
        std::deque<CModalScript::Step> steps;
        if (c.bPassword)
            steps.push_back(TypePassword("Hobel42"));
        steps.push_back(Sheet(c.nTabs, CSettingsSheet::kOkName));
        Run(c.bWindows, std::move(steps));
        EXPECT_EQ(m_shown.size(), c.bPassword ? 2u : 1u);
    }
}

TEST_F(EinstellungenTest, CancelInThePasswordDialogLeavesTheWorksPageOnly)
{
    Holder("[General]\r\nLight_count=2\r\n");
    SetLevel(3);
    m_sink.Answer(IDNO);
    Run(TRUE, {TypePassword("wrong", false), Sheet(1, CSettingsSheet::kOkName)});
    EXPECT_EQ(m_sink.Boxes().size(), 1u); // OK: the question is asked
    // The whole log is compared, so order and number both count. The ten page values reach the
    // host although the saving question was answered no.
    const std::vector<std::string> calls = {"works 0", "works 1",  "works 2",  "works 3", "works 4",
                                            "works 5", "works 6",  "works 7",  "works 8", "works 9",
                                            "notify",  "recreate", "recreate", "notify"};
    EXPECT_EQ(m_host.m_log, calls);
}

TEST_F(EinstellungenTest, PageTitlesAndTheQuestionComeFromTheFramesLanguage)
{
    WriteProgramFile("ZavWorksenu.ini",
                     "[Editor-Texte]\r\n21044=General settings\r\n21045=Works\r\n"
                     "21048=First light\r\n21097=Save the settings?\r\n21062=Settings\r\n");
    // The host's language selects the text file, so the index is taken from the same "enu" that
    // the file name above ends with.
    m_host.m_nLanguage = CTools::GetLanguageIndex(CString(L"enu"));
    Holder("");
    SetLevel(5);
    m_sink.Answer(IDNO);
    Run(TRUE, {Sheet(5, CSettingsSheet::kOkName, [](QWidget& sheet) {
            // The titles are read inside the step, because the sheet is sure to be open only until
            // its button is pressed.
            auto* pTabs = sheet.findChild<QTabWidget*>();
            EXPECT_EQ(pTabs->tabText(0), QStringLiteral("Works"));
            EXPECT_EQ(pTabs->tabText(1), QStringLiteral("General settings"));
            EXPECT_EQ(pTabs->tabText(2), QString()); // no text: an empty title
            EXPECT_EQ(pTabs->tabText(4), QStringLiteral("First light"));
        })});
    ASSERT_EQ(m_sink.Boxes().size(), 1u);
    const CRecordingMessageSink::Box box = m_sink.Boxes()[0];
    EXPECT_EQ(box.m_strText.ToUtf8(), "Save the settings?");
    EXPECT_EQ(box.m_strCaption.ToUtf8(), "Settings - [Einstellungen 1]");
    EXPECT_EQ(box.m_nType, static_cast<UINT>(MB_YESNO | MB_ICONQUESTION));
    // Answered no: nothing written.
    EXPECT_EQ(Ini("Zoom", "Turn_Step"), "<missing>");
}

TEST_F(EinstellungenTest, CancelAfterAZoomChangeAsksTheSecondQuestionAndYesWritesTheZoomPage)
{
    Holder("");
    SetLevel(5);
    m_sink.Answer(IDYES);
    Run(TRUE, {Sheet(5, CSettingsSheet::kCancelName, [](QWidget&) {
            // Only the changed flag is set and no field is edited, which is enough to bring up the
            // question.
            CParameters::GetExisting()->GetZoomPage()->SetChanged(TRUE);
        })});
    ASSERT_EQ(m_sink.Boxes().size(), 1u);
    // This test writes no language file, so the part before the dash is empty. The 2 sets this
    // question apart from the one after OK, which carries a 1.
    EXPECT_EQ(m_sink.Boxes()[0].m_strCaption.ToUtf8(), " - [Einstellungen 2]");
    // This is the page's default and not the INI's 2, so the value written comes from the page.
    EXPECT_EQ(Ini("Zoom", "Turn_Step"), "1");
}

TEST_F(EinstellungenTest, CancelAfterAWorksPageChangeOnlyAsksNothingAndWritesNothing)
{
    Holder("");
    SetLevel(5);
    // No answer is queued, since no box may appear.
    Run(TRUE, {Sheet(5, CSettingsSheet::kCancelName, [](QWidget&) {
            CParameters::GetExisting()->GetWorksPage()->SetChanged(TRUE);
        })});
    EXPECT_TRUE(m_sink.Boxes().empty());
    EXPECT_EQ(Ini("ZavWorks", "Multiple_Files"), "<missing>");
    // The same closing calls as after OK, but without the "works" ones: a cancelled sheet passes
    // no page values to the host.
    const std::vector<std::string> calls = {"notify", "recreate", "recreate", "notify"};
    EXPECT_EQ(m_host.m_log, calls);
}

TEST_F(EinstellungenTest, TheViewsAskTheInstalledHolderAndTheIniWithoutOne)
{
    CEinstellungen& holder = Holder("[General]\r\nWerkzeug_groesse=9\r\n");
    EXPECT_EQ(CViewSettings::GetTurnStep(), 2); // no holder installed: the INI default
    EXPECT_EQ(CViewSettings::GetWerkzeugGroesse(), 9);
    CViewSettings::SetProvider(&holder);
    EXPECT_EQ(CViewSettings::GetTurnStep(), 1);        // the Zoom page's default
    EXPECT_EQ(CViewSettings::GetWerkzeugGroesse(), 4); // the page's value halved
    // Four different numbers, so that swapped arguments would show: 14 must come back as the last
    // one and 11 as the first.
    CViewSettings::SaveSplitterSizes(11, 12, 13, 14);
    EXPECT_EQ(holder.GetSplitter2Row1(), 14);
    // The provider is set through a static call and would outlast this test, so it is taken out
    // before TearDown destroys the holder. The 11 read afterwards shows that the save reached the
    // INI.
    CViewSettings::SetProvider(nullptr);
    EXPECT_EQ(CViewSettings::GetSplitter1Col0(), 11);
    EXPECT_EQ(CViewSettings::GetTurnStep(), 2);
}
