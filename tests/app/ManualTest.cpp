// The manual, the calculator command's title, the default element, the
// window list dialog and the settings command, as the main frame offers
// them (offscreen Qt).
#include "ShellFixture.h"

#include "ModalStep.h"

#include "app/AppIds.h"
#include "app/AppText.h"
#include "app/CManual.h"
#include "app/CShellCommands.h"
#include "app/CWinList.h"
#include "core/CTools.h"
#include "platform/CTestClock.h"
#include "platform/PrivateProfile.h"
#include "platform/Registry.h"
#include "settings/CParaWorks.h"
#include "settings/CParameters.h"
#include "view/CLightSource.h"
#include "zavfile/CZavFile.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QListWidget>

namespace
{
// The header lines of the default element, joined.
std::wstring Header(const CZavFile* pFile)
{
    std::wstring out;
    for (int n = 0; n <= pFile->GetLastHeaderLine(); ++n)
        out += pFile->GetHeaderLine(n).Str() + L"|";
    return out;
}

class ManualTest : public ShellFixture
{
protected:
    void Setting(const wchar_t* pszSection, const wchar_t* pszKey, const std::string& value)
    {
        WritePrivateProfileString(pszSection, pszKey, CString::FromUtf8(value),
                                  CTools::GetEditorIniPath());
        // The holder serves the ZavWorks page's values: the page reads the
        // file again, as it does each time the sheet shows it.
        if (CParameters* pSheet = CEinstellungen::Sheet())
            pSheet->GetWorksPage()->ReadSettings();
    }
    std::vector<std::string> Command(const std::string& viewer, const std::string& sheet, int n)
    {
        std::vector<std::string> out;
        for (const CString& s :
             CManual::BuildCommand(CString::FromUtf8(viewer), CString::FromUtf8(sheet), n))
            out.push_back(s.ToUtf8());
        return out;
    }
};

TEST_F(ManualTest, SheetFollowsTheLanguage)
{
    struct Case
    {
        const wchar_t* sheet;
        int language;
        const wchar_t* expected;
    } cases[] = {
        {L"C:\\DOC\\HANDBUCH_DEU.PDF", 1, L"C:\\DOC\\HANDBUCH_ENU.PDF"},
        {L"C:\\DOC\\HANDBUCH_DEU.PDF", 5, L"C:\\DOC\\HANDBUCH_ENU.PDF"},
        {L"C:\\DOC\\HANDBUCH_DEU.PDF", 0, L"C:\\DOC\\HANDBUCH_DEU.PDF"},
        {L"C:\\DOC\\Hand_deu.pdf.old", 2, L"C:\\DOC\\Hand_FRA.PDF"},
        {L"C:\\DOC\\HANDBUCH.PDF", 2, L"C:\\DOC\\HANDBUCH.PDF"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CManual::SheetForLanguage(c.sheet, c.language).Str(), c.expected) << c.language;
    EXPECT_EQ(CManual::SheetForLanguage(L"handbuch_deu.pdf", 2).Str(),
              (CTools::GetExeDir() + L"handbuch_FRA.PDF").Str());
}

TEST_F(ManualTest, ViewerAndManualGoAsWholeArguments)
{
    // Fault: a path with blanks was split into several arguments, and the
    // upper-cased paths were not found on a case-sensitive file system.
    const std::string folder = m_env.Work("my docs");
    WriteScript(folder + "/view er", "exit 0\n");
    AppTestEnv::Write(folder + "/Handbuch_enu.pdf", "%PDF");
    AppTestEnv::Write(m_env.Work("plain/Manual.pdf"), "%PDF");
    WriteScript(m_env.Work("plain/viewer"), "exit 0\n");
    EXPECT_EQ(Command(folder + "/view er", folder + "/Handbuch_DEU.pdf", 1),
              (std::vector<std::string>{folder + "/view er", folder + "/Handbuch_enu.pdf"}));
    EXPECT_EQ(
        Command(" " + m_env.Work("plain/viewer") + " ", m_env.Work("plain/Manual.pdf"), 0),
        (std::vector<std::string>{m_env.Work("plain/viewer"), m_env.Work("plain/Manual.pdf")}));
    // No manual file, or no viewer and none registered for ".PDF": nothing.
    EXPECT_TRUE(Command(folder + "/view er", folder + "/Missing_DEU.PDF", 1).empty());
    EXPECT_TRUE(Command(folder + "/missing", m_env.Work("plain/Manual.pdf"), 0).empty());
}

TEST_F(ManualTest, ShowManualStartsTheViewerWithTheManual)
{
    const std::string folder = m_env.Work("d o c");
    AppTestEnv::Write(folder + "/Manual_FRA.PDF", "%PDF");
    WriteScript(folder + "/viewer", "printf '%s\\n' \"$@\" > \"" + folder + "/args.txt\"\n");
    Setting(L"ZavWorks", L"Doku_viewer", folder + "/viewer");
    Setting(L"ZavWorks", L"Doku_sheet", folder + "/Manual_DEU.PDF");
    CTestClock clock; // the viewer's ready wait is bounded
    CManual::ShowManual(*Frame()->GetSettings(), 2);
    // The viewer's shell makes the file before it writes the line: wait for
    // the whole line.
    const std::string expected = folder + "/Manual_FRA.PDF\n";
    for (int i = 0; i < 250 && AppTestEnv::Read(folder + "/args.txt") != expected; ++i)
        usleep(20000);
    EXPECT_EQ(AppTestEnv::Read(folder + "/args.txt"), expected);
    EXPECT_TRUE(m_sink->Boxes().empty());
}

TEST_F(ManualTest, WithoutTheManualOrItsViewerF1SaysWhichIsMissing)
{
    // Fault: F1 did nothing and said nothing when the manual was missing.
    const std::string folder = m_env.Work("doc");
    WriteScript(folder + "/viewer", "exit 0\n");
    AppTestEnv::Write(folder + "/Manual_DEU.PDF", "%PDF");
    struct Case
    {
        std::string viewer, sheet, says;
    };
    const Case cases[] = {
        {folder + "/viewer", folder + "/Other_DEU.PDF", folder + "/Other_DEU.PDF"},
        {folder + "/missing", folder + "/Manual_DEU.PDF", folder + "/missing"},
    };
    for (const Case& c : cases)
    {
        Setting(L"ZavWorks", L"Doku_viewer", c.viewer);
        Setting(L"ZavWorks", L"Doku_sheet", c.sheet);
        m_sink->Clear();
        CManual::ShowManual(*Frame()->GetSettings(), 0);
        ASSERT_EQ(m_sink->Boxes().size(), 1u) << c.sheet;
        EXPECT_NE(m_sink->LastText().ToUtf8().find(c.says), std::string::npos)
            << m_sink->LastText().ToUtf8();
    }
}

// F1 and the calculator named the INI key of an empty setting
// ("Doku_sheet", "Calculator"): they name its label in the settings sheet.
TEST_F(ManualTest, AnEmptySettingIsNamedByItsLabelInTheSettingsSheet)
{
    const std::string folder = m_env.Work("doc");
    AppTestEnv::Write(folder + "/Manual_DEU.PDF", "%PDF");
    struct Case
    {
        std::string viewer, sheet;
        int nLabel;
        const wchar_t* pszKey;
    };
    const Case cases[] = {
        {"", "", CParaWorks::IDC_SHEET_LABEL, L"Doku_sheet"},
        {"", folder + "/Manual_DEU.PDF", CParaWorks::IDC_VIEWER_LABEL, L"Doku_viewer"},
    };
    for (const Case& c : cases)
    {
        Setting(L"ZavWorks", L"Doku_viewer", c.viewer);
        Setting(L"ZavWorks", L"Doku_sheet", c.sheet);
        m_sink->Clear();
        CManual::ShowManual(*Frame()->GetSettings(), 0);
        if (m_sink->Boxes().empty())
            continue; // the desktop opens PDF files: nothing is missing
        const CString strLabel = AppText::SettingLabel(c.nLabel);
        ASSERT_FALSE(strLabel.IsEmpty());
        EXPECT_NE(m_sink->LastText().Find(strLabel), -1) << m_sink->LastText().ToUtf8();
        EXPECT_EQ(m_sink->LastText().Find(c.pszKey), -1) << m_sink->LastText().ToUtf8();
    }
    Setting(L"ZavWorks", L"Calculator", "");
    m_sink->Clear();
    CShellCommands::OnCalculator(Frame());
    ASSERT_EQ(m_sink->Boxes().size(), 1u);
    EXPECT_NE(m_sink->LastText().Find(AppText::SettingLabel(CParaWorks::IDC_CALC_LABEL)), -1)
        << m_sink->LastText().ToUtf8();
    EXPECT_EQ(m_sink->LastText().Find(L"Calculator"), -1) << m_sink->LastText().ToUtf8();
}

TEST_F(ManualTest, DefaultElementChangesOnlyWithANewName)
{
    AppTestEnv::Write(m_env.Work("d1.zav"), "VERSION 3.2;\r\nELN     d1;\r\n");
    AppTestEnv::Write(m_env.Work("d2.zav"), "VERSION 3.2;\r\nELN     d2;\r\n");
    Setting(L"General", L"Default_file", m_env.Work("d1.zav"));
    Frame()->LoadDefaultZavFile();
    ASSERT_TRUE(Frame()->HasDefaultZavFile());
    EXPECT_NE(Header(Frame()->GetDefaultZavFile()).find(L"ELN     d1;"), std::wstring::npos);
    EXPECT_EQ(Frame()->GetDefaultZavFile()->m_nZeroPointLanguage, Frame()->GetLanguage());
    Setting(L"General", L"Default_file", "");
    Frame()->LoadDefaultZavFile();
    EXPECT_TRUE(Frame()->HasDefaultZavFile()); // emptied: the element stays
    Setting(L"General", L"Default_file", m_env.Work("d2.zav"));
    Frame()->LoadDefaultZavFile();
    ASSERT_TRUE(Frame()->HasDefaultZavFile());
    EXPECT_NE(Header(Frame()->GetDefaultZavFile()).find(L"ELN     d2;"), std::wstring::npos);
    Setting(L"General", L"Default_file", m_env.Work("gone.zav"));
    Frame()->LoadDefaultZavFile();
    EXPECT_FALSE(Frame()->HasDefaultZavFile()); // a missing file: the old one is gone
    AppTestEnv::Write(m_env.Work("gone.zav"), "VERSION 3.2;\r\n");
    Frame()->LoadDefaultZavFile();
    EXPECT_FALSE(Frame()->HasDefaultZavFile()); // a name is tried once
}

TEST_F(ManualTest, WindowListReturnsTheChosenRow)
{
    struct Case
    {
        std::vector<CString> titles;
        int row; // -1: Cancel
        int expected;
    } cases[] = {
        {{L"a.zav", L"b.zav"}, 1, 32002},
        {{L"a.zav", L"b.zav"}, 0, 32001},
        {{}, 0, 32000},
        {{L"a.zav"}, -1, IDCANCEL},
    };
    for (const Case& c : cases)
    {
        CWinList dlg(c.titles);
        dlg.show();
        EXPECT_EQ(dlg.windowTitle(),
                  QString::fromStdWString(AppText::Get(AppTextId::kWindowListCaption).Str()));
        EXPECT_EQ(dlg.GetList()->currentRow(), c.titles.empty() ? -1 : 0);
        if (c.row < 0)
            dlg.reject();
        else
        {
            if (!c.titles.empty())
                dlg.GetList()->setCurrentRow(c.row);
            dlg.accept();
        }
        EXPECT_EQ(dlg.result(), c.expected);
        EXPECT_FALSE(dlg.isVisible());
    }
}

TEST_F(ManualTest, SettingsCommandShowsTheSheetAndHandsTheWorksPageToTheFrame)
{
    // Level 5: no password; no element window: the ZavWorks page only.
    HKEY h = nullptr;
    ASSERT_EQ(ZavRegCreateKeyEx(HKEY_CLASSES_ROOT, L"Software\\Tovra", 0, nullptr, 0,
                                KEY_ALL_ACCESS, nullptr, &h, nullptr),
              ERROR_SUCCESS);
    ZavRegSetDword(h, L"OperatorLevel", 5);
    ZavRegCloseKey(h);
    // At start the lights come from the pages: one light in use.
    ASSERT_EQ(Frame()->GetLights().size(), 8u);
    EXPECT_EQ(Frame()->GetLights()[0]->GetIndex(), 0);
    EXPECT_EQ(Frame()->GetLights()[2]->GetIndex(), -1);
    QAction* pAction = Frame()->findChild<QAction*>(QStringLiteral("Command32872"));
    ASSERT_NE(pAction, nullptr);
    int nTabs = -1;
    CModalStep sheet([&](QWidget& window) {
        nTabs = window.findChild<QTabWidget*>()->count();
        window.findChild<QLineEdit*>(QStringLiteral("id22211"))->setText(QStringLiteral("WW"));
        window.findChild<QPushButton*>(QStringLiteral("IDOK"))->click();
    });
    m_sink->Answer(IDNO);
    pAction->trigger();
    EXPECT_TRUE(sheet.Ran());
    EXPECT_EQ(nTabs, 1);
    // The question after OK; the window name came back through message 2032.
    ASSERT_EQ(m_sink->Boxes().size(), 1u);
    EXPECT_NE(m_sink->Boxes()[0].m_strCaption.Str().find(L" - [Einstellungen 1]"),
              std::wstring::npos);
    EXPECT_EQ(Frame()->GetPathSettings().GetWorksWindowName().Str(), L"WW");
    // The lights were made again from the pages: one light in use.
    ASSERT_EQ(Frame()->GetLights().size(), 8u);
    EXPECT_EQ(Frame()->GetLights()[0]->GetIndex(), 0);
    EXPECT_EQ(Frame()->GetLights()[1]->GetIndex(), -1);
    for (int nCommand :
         {AppId::kImportBtl, AppId::kCalculator, AppId::kHandOverToZavWorks, AppId::kKeyHelp})
        EXPECT_NE(Frame()->findChild<QAction*>(QStringLiteral("Command%1").arg(nCommand)), nullptr)
            << nCommand;
    // The held menu text (German by default) is the title looked for.
    EXPECT_EQ(CShellCommands::CalculatorTitle().Str(), L"Rechner");
}
} // namespace
