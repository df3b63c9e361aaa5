// The ZavWorks page: values from the sheet and the editor INI, the controls,
// OK handing the ten values back, the changed test and the INI writing.
#include "settings/CParaWorks.h"

#include "SettingsTestApp.h"
#include "settings/CPathEdit.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

#include <memory>
#include <vector>

#include "core/CTools.h"
#include "platform/PrivateProfile.h"

namespace
{
// Converting to UTF-8 lets the expected values be plain literals and makes a failed comparison
// print readable text.
QString Q(const char* psz) { return QString::fromUtf8(psz); }
std::string U(const CString& s) { return s.ToUtf8(); }

// A key of the editor INI, "<none>" when missing.
std::string Ini(const wchar_t* pszSection, const wchar_t* pszKey)
{
    // The buffer holds 599 characters and the terminator; a longer INI value comes back cut, so a
    // test of longer texts needs a larger one.
    wchar_t buf[600] = {};
    GetPrivateProfileString(pszSection, pszKey, L"<none>", buf, 600, CTools::GetEditorIniPath());
    return CString(buf).ToUtf8();
}

// The starting values several tests share: folders already ending in a backslash, nUseWorks at 0
// so that the works paths can be edited, nMultipleFiles at 1 so that its box shows checked. The
// expected lists below repeat these texts, so a change here must be made there too.
CParaWorks::CWorksValues SheetValues()
{
    CParaWorks::CWorksValues v;
    v.strSetupPath = L"C:\\Setup\\";
    v.strSetupPath2 = L"C:\\Setup2\\";
    v.strWorksPath = L"C:\\Works\\";
    v.strWorksPath2 = L"C:\\Works2\\";
    v.strMakroPath = L"C:\\Makro\\";
    v.nUseWorks = 0;
    v.strExeName = L"Works.exe";
    v.strWindowName = L"ZavWorks";
    v.strCalculator = L"calc.exe";
    v.nMultipleFiles = 1;
    return v;
}

// The ten values of one confirmation, in the order they were passed.
struct CApplied
{
    int nCalls = 0;
    std::vector<std::string> texts;
    // -1 is neither state of a switch, so a confirmation that did not arrive cannot pass for a 0.
    int nUse = -1;
    int nMultiple = -1;
};

// A page shown on a parent widget, with the sheet's values and its
// confirmation recorded.
struct CShownPage
{
    // The source and the handlers must be set before Create, which fills the controls from them.
    // The lambdas keep this pointer; that holds because the QWidget member makes the struct
    // impossible to copy or move.
    explicit CShownPage(const CParaWorks::CWorksValues& sheet) : m_sheet(sheet)
    {
        // The page gets a fresh copy whenever it asks, so a second Create shows the sheet's values
        // again instead of earlier edits.
        page.SetWorksSource([this] { return m_sheet; });
        // The use switch sits between the fifth and the sixth text: a to e are the folders, f to h
        // the program, window and calculator names. The texts vector closes that gap, so texts[2]
        // is the works path and texts[6] the window name.
        page.SetApplyWorks([this](const CString& a, const CString& b, const CString& c,
                                  const CString& d, const CString& e, int nUse, const CString& f,
                                  const CString& g, const CString& h, int nMultiple) {
            ++applied.nCalls;
            applied.texts = {U(a), U(b), U(c), U(d), U(e), U(f), U(g), U(h)};
            applied.nUse = nUse;
            applied.nMultiple = nMultiple;
        });
        page.SetModifiedHandler([this] { ++nModified; });
        // With the modified handler already in place, a report sent while the controls are being
        // filled would be counted; a test below expects none.
        pWidget = page.Create(&parent);
    }
    template <class T>
    T* Control(int nId) const
    {
        // Controls are found by object name, 22206 as "id22206". A wrong number or a type that
        // does not fit gives null, and the callers use the result unchecked, so both must match a
        // control of the page.
        return pWidget->findChild<T*>(QStringLiteral("id%1").arg(nId));
    }

    CParaWorks::CWorksValues m_sheet;
    // Declared before the page and so destroyed after it: the page goes while its parent widget
    // still exists.
    QWidget parent;
    CParaWorks page;
    QWidget* pWidget = nullptr;
    CApplied applied;
    int nModified = 0;
};
} // namespace

class ParaWorksTest : public SettingsTest
{};

TEST_F(ParaWorksTest, EmptyIniAndNoSheetValuesGiveEmptyFieldsAndTheDefaultSwitches)
{
    // No INI is written and no source is set, so the getters read before Create show what
    // construction alone leaves: both switches on and no caption. The caption appears when the
    // caption id is passed, as at the end of this test.
    CParaWorks page;
    EXPECT_EQ(page.GetTemplateId(), 181);
    EXPECT_TRUE(page.GetCaption().IsEmpty());
    EXPECT_TRUE(page.GetZKoordSave());
    EXPECT_EQ(page.GetPPDepthAdjust(), 1);
    QWidget parent;
    QWidget* pWidget = page.Create(&parent);
    for (auto* pEdit : pWidget->findChildren<QLineEdit*>())
        EXPECT_TRUE(pEdit->text().isEmpty()) << pEdit->objectName().toStdString();
    // The comparison expects 22377 to be checked and the remaining boxes to be clear, as their
    // settings start at 0.
    for (auto* pBox : pWidget->findChildren<QCheckBox*>())
        EXPECT_EQ(pBox->isChecked(), pBox->objectName() == QStringLiteral("id22377"))
            << pBox->objectName().toStdString();
    // Looked up as QWidget because boxes and edits are asked alike. The static_casts below are not
    // checked at run time, so their ids must belong to line edits.
    const auto control = [pWidget](int nId) {
        return pWidget->findChild<QWidget*>(QStringLiteral("id%1").arg(nId));
    };
    // The two ZavWorks switches are shown but not changed here; the setup
    // paths are shown read-only.
    EXPECT_FALSE(control(22201)->isEnabled());
    EXPECT_FALSE(control(22332)->isEnabled());
    EXPECT_TRUE(static_cast<QLineEdit*>(control(22204))->isReadOnly());
    EXPECT_TRUE(static_cast<QLineEdit*>(control(22203))->isReadOnly());
    EXPECT_FALSE(static_cast<QLineEdit*>(control(22206))->isReadOnly());
    EXPECT_FALSE(page.IsChanged());
    CParaWorks sheetPage(CParaWorks::kTemplateId, CParaWorks::kCaptionId);
    EXPECT_EQ(U(sheetPage.GetCaption()), "ZavWorks");
}

TEST_F(ParaWorksTest, ShowsTheSheetAndIniValuesAndOkHandsTheTenValuesBackInOrder)
{
    // The values lie off their defaults, 1 where a switch starts at 0 and 0 where it starts at 1,
    // so a key that is not read shows up as a failure.
    WriteProgramFile("ZavEditor.ini",
                     "[ZavWorks]\r\nDoku_viewer=viewer.exe\r\nDoku_sheet=iface.pdf\r\n"
                     "Z-Koord_Save=0\r\n[MACRO]\r\nIMPERIAL=1\r\n[SETTINGS]\r\nREMEMBER=1\r\n"
                     "[General]\r\nMPwAngles=1\r\nPolyProcessWToolIdx=1\r\nPPDepthAdjust=0\r\n"
                     "Default_file=D:\\Elements\\w1.zav\r\n");
    CShownPage shown(SheetValues());
    // The first eight rows come from the sheet's values, the last three from the INI keys
    // Doku_viewer, Doku_sheet and Default_file.
    const struct
    {
        int nId;
        const char* text;
    } fields[] = {
        {22204, "C:\\Setup\\"},
        {22203, "C:\\Setup2\\"},
        {22206, "C:\\Works\\"},
        {22207, "C:\\Works2\\"},
        {22214, "C:\\Makro\\"},
        {22209, "Works.exe"},
        {22211, "ZavWorks"},
        {22331, "calc.exe"},
        {22212, "viewer.exe"},
        {22213, "iface.pdf"},
        {14448, "D:\\Elements\\w1.zav"},
    };
    for (const auto& f : fields)
        EXPECT_EQ(shown.Control<QLineEdit>(f.nId)->text(), Q(f.text)) << f.nId;
    // 22332 is checked through the sheet's nMultipleFiles, the others through INI switches set to
    // 1.
    for (const int nId : {22332, 1453, 22372, 22374, 22376})
        EXPECT_TRUE(shown.Control<QCheckBox>(nId)->isChecked()) << nId;
    EXPECT_FALSE(shown.Control<QCheckBox>(22377)->isChecked());
    EXPECT_FALSE(shown.page.GetZKoordSave());
    EXPECT_FALSE(shown.page.IsChanged());

    // One field is edited, so the confirmation must bring the new text in seventh place and the
    // other texts as they were loaded.
    shown.Control<QLineEdit>(22211)->setText(QStringLiteral("ZavWorks 2"));
    EXPECT_TRUE(shown.page.OnOK());
    ASSERT_EQ(shown.applied.nCalls, 1);
    EXPECT_EQ(shown.applied.texts, (std::vector<std::string>{
                                       "C:\\Setup\\", "C:\\Setup2\\", "C:\\Works\\", "C:\\Works2\\",
                                       "C:\\Makro\\", "Works.exe", "ZavWorks 2", "calc.exe"}));
    EXPECT_EQ(shown.applied.nUse, 0);
    EXPECT_EQ(shown.applied.nMultiple, 1);
    // Confirming writes nothing: the INI keeps its values until the saving.
    EXPECT_EQ(Ini(L"ZavWorks", L"WorksWindowName"), "<none>");
    // The window name only enables Apply; the comparison finds the change.
    EXPECT_EQ(shown.page.GetChangedFlag(), 0);
    EXPECT_TRUE(shown.page.IsChanged());
    EXPECT_GT(shown.nModified, 0);
}

TEST_F(ParaWorksTest, WritingAppendsBackslashesAndLeavesSetupPathsAndZFlagAlone)
{
    // Z-Koord_Save is preset to 0, off its default, so a page that wrote the default would fail
    // the last row of the table.
    WriteProgramFile("ZavEditor.ini", "[ZavWorks]\r\nZ-Koord_Save=0\r\n");
    CParaWorks::CWorksValues sheet = SheetValues();
    // Three shapes of path: "C:\Works" is stored with a backslash added, "  D:\Data  " loses its
    // blanks and becomes "D:\Data\", and an empty path stays empty instead of turning into a lone
    // backslash.
    sheet.strWorksPath = L"C:\\Works";
    sheet.strWorksPath2 = L"  D:\\Data  ";
    sheet.strMakroPath = L"";
    CShownPage shown(sheet);
    // The click turns MPwAngles from 0 to 1; the neighbouring switches keep 0, so a box tied to
    // the wrong key would be noticed.
    shown.Control<QCheckBox>(22374)->click();
    shown.Control<QLineEdit>(14448)->setText(QStringLiteral("D:\\Elements\\w1.zav"));
    // OnOK brings the edited controls into the page and must come before WriteSettings, which puts
    // the page's values into the INI.
    ASSERT_TRUE(shown.page.OnOK());
    // The sheet gets the paths as typed; it adds the backslashes itself.
    EXPECT_EQ(shown.applied.texts[2], "C:\\Works");
    ASSERT_TRUE(shown.page.IsChanged());
    shown.page.WriteSettings();
    const struct
    {
        const wchar_t* section;
        const wchar_t* key;
        const char* value;
    } keys[] = {
        {L"ZavWorks", L"Use", "0"},
        {L"ZavWorks", L"Path", "C:\\Works\\"},
        {L"ZavWorks", L"Path2", "D:\\Data\\"},
        {L"ZavWorks", L"PathMakro", ""},
        {L"ZavWorks", L"WorksEXEName", "Works.exe"},
        {L"ZavWorks", L"WorksWindowName", "ZavWorks"},
        {L"ZavWorks", L"Calculator", "calc.exe"},
        {L"ZavWorks", L"Multiple_Files", "1"},
        {L"ZavWorks", L"Doku_viewer", ""},
        {L"ZavWorks", L"Doku_sheet", ""},
        {L"MACRO", L"IMPERIAL", "0"},
        {L"SETTINGS", L"REMEMBER", "0"},
        {L"General", L"MPwAngles", "1"},
        {L"General", L"PolyProcessWToolIdx", "0"},
        {L"General", L"PPDepthAdjust", "1"},
        {L"General", L"Default_file", "D:\\Elements\\w1.zav"},
        {L"ZavWorks", L"Z-Koord_Save", "0"},
    };
    for (const auto& k : keys)
        EXPECT_EQ(Ini(k.section, k.key), k.value) << CString(k.key).ToUtf8();
    for (const wchar_t* pszKey : {L"SetupPath", L"SetupPath2", L"Setup"})
        EXPECT_EQ(Ini(L"ZavWorks", pszKey), "<none>");
    // After the writing the page's own path carries the backslash as well, so page and INI agree,
    // although OnOK passed it on as typed.
    EXPECT_EQ(U(shown.page.GetWorksValues().strWorksPath), "C:\\Works\\");
}

TEST_F(ParaWorksTest, OnlyTheDocumentationSwitchAndDefaultFileEditsMarkThePage)
{
    // bBox chooses between a click and a new text, bMarks says whether that edit must set the
    // changed flag.
    const struct
    {
        int nId;
        bool bBox;
        bool bMarks;
    } cases[] = {
        {22212, false, true},  {22213, false, true},  {14448, false, true},  {22372, true, true},
        {22374, true, true},   {22376, true, true},   {22377, true, true},   {22206, false, false},
        {22207, false, false}, {22214, false, false}, {22209, false, false}, {22211, false, false},
        {22331, false, false}, {1453, true, false},
    };
    for (const auto& c : cases)
    {
        // A new page for every case, because the changed flag stays once it is set and would carry
        // over into the next case.
        CShownPage shown(SheetValues());
        // Both edits surely differ from the loaded value: a click flips the box, and none of the
        // fields starts as "x".
        if (c.bBox)
            shown.Control<QCheckBox>(c.nId)->click();
        else
            shown.Control<QLineEdit>(c.nId)->setText(QStringLiteral("x"));
        EXPECT_EQ(shown.page.GetChangedFlag() != 0, c.bMarks) << c.nId;
        // The handler hears of the edit once, also from the controls that leave the flag at 0.
        EXPECT_EQ(shown.nModified, 1) << c.nId;
        // Every edit is found once the controls are read back.
        ASSERT_TRUE(shown.page.OnOK());
        EXPECT_TRUE(shown.page.IsChanged()) << c.nId;
    }
    // Showing the values is no edit.
    CShownPage shown(SheetValues());
    EXPECT_EQ(shown.nModified, 0);
    EXPECT_EQ(shown.page.GetChangedFlag(), 0);
}

TEST_F(ParaWorksTest, UsingZavWorksSettingsMakesTheWorksPathsReadOnly)
{
    CParaWorks::CWorksValues sheet = SheetValues();
    // With 1 the two works paths are locked while the macro folder stays open for editing.
    sheet.nUseWorks = 1;
    CShownPage shown(sheet);
    EXPECT_TRUE(shown.Control<QCheckBox>(22201)->isChecked());
    EXPECT_TRUE(shown.Control<QLineEdit>(22206)->isReadOnly());
    EXPECT_TRUE(shown.Control<QLineEdit>(22207)->isReadOnly());
    EXPECT_FALSE(shown.Control<QLineEdit>(22214)->isReadOnly());
    // Box 22201 is disabled and cannot be changed by the user, so the 1 handed back is the sheet's
    // own value passed through.
    ASSERT_TRUE(shown.page.OnOK());
    EXPECT_EQ(shown.applied.nUse, 1);
}

TEST_F(ParaWorksTest, TranslatesItsSixteenTextsAndTakesBrowserTitlesFromTheGroups)
{
    // Two entries are there to be ignored: 22378 must not become "Makro-Gruppe", and 22209 is the
    // id of a field, whose value must not be replaced by a language text.
    WriteProgramFile("ZavWorksdeu.ini", "[Editor-Texte]\r\n22202=Works-Ordner\r\n"
                                        "22205=Editor-Ordner\r\n22372=Ansicht merken\r\n"
                                        "22378=Makro-Gruppe\r\n1453=Zoll\r\n22209=no text\r\n");
    CShownPage shown(SheetValues());
    EXPECT_EQ(shown.Control<QGroupBox>(22202)->title(), QStringLiteral("Works-Ordner"));
    EXPECT_EQ(shown.Control<QCheckBox>(22372)->text(), QStringLiteral("Ansicht merken"));
    // "Macro" and "Imperial" take no language text: the program's own
    // table gives them in German, as the label without one; fields keep
    // their values.
    EXPECT_EQ(shown.Control<QGroupBox>(22378)->title(), QStringLiteral("Makro"));
    EXPECT_EQ(shown.Control<QCheckBox>(1453)->text(), QStringLiteral("Zoll"));
    EXPECT_EQ(shown.Control<QLineEdit>(22209)->text(), QStringLiteral("Works.exe"));
    EXPECT_EQ(shown.Control<QLabel>(22208)->text(), QStringLiteral("ZavWorks-Programmname:"));
    // Fault: the macro folder's label, which has no text id, stayed English.
    auto* pMacros = shown.Control<CPathEdit>(22214);
    // The label has no id to search for, so it is reached through the form layout that pairs it
    // with its field; this needs the edit to sit directly in that layout.
    auto* pForm = qobject_cast<QFormLayout*>(pMacros->parentWidget()->layout());
    ASSERT_NE(pForm, nullptr);
    auto* pMacrosLabel = qobject_cast<QLabel*>(pForm->labelForField(pMacros));
    ASSERT_NE(pMacrosLabel, nullptr);
    EXPECT_EQ(pMacrosLabel->text(), QStringLiteral("Makros:"));
    // The folder dialogs are titled like the translated group around the field: 22202 for the
    // setup folders, 22205 for the works and macro folders.
    EXPECT_EQ(U(shown.Control<CPathEdit>(22204)->GetBrowseTitle()), "Works-Ordner");
    EXPECT_EQ(U(shown.Control<CPathEdit>(22203)->GetBrowseTitle()), "Works-Ordner");
    for (const int nId : {22206, 22207, 22214})
        EXPECT_EQ(U(shown.Control<CPathEdit>(nId)->GetBrowseTitle()), "Editor-Ordner") << nId;
    // The filters are pairs of description and pattern split by bars and closed by two bars, the
    // form MFC file dialogs take.
    EXPECT_EQ(U(shown.Control<CFileEdit>(14448)->GetFilter()),
              "ZAV files (*.zav)|*.zav|All files (*.*)|*.*||");
    EXPECT_EQ(U(shown.Control<CFileEdit>(22213)->GetFilter()),
              "PDF files (*.pdf)|*.pdf|All files (*.*)|*.*||");
    for (const int nId : {22209, 22331, 22212})
        EXPECT_EQ(U(shown.Control<CFileEdit>(nId)->GetFilter()),
                  "EXE files (*.exe)|*.exe|All files (*.*)|*.*||")
            << nId;
}

TEST_F(ParaWorksTest, ReshowingReplacesUnsavedEditsAndLongTextsAreCut)
{
    // 300 characters go in and 259 are shown. The cut text counts as the loaded one, so the
    // shortening is not taken for an edit.
    const std::string longName(300, 'v');
    WriteProgramFile("ZavEditor.ini",
                     "[ZavWorks]\r\nDoku_viewer=" + longName + "\r\n[SETTINGS]\r\nREMEMBER=1\r\n");
    CShownPage shown(SheetValues());
    EXPECT_EQ(shown.Control<QLineEdit>(22212)->text().size(), 259);
    EXPECT_FALSE(shown.page.IsChanged());
    shown.Control<QLineEdit>(22211)->setText(QStringLiteral("edited"));
    // REMEMBER is 1 in the INI, so this click clears the box and, unlike the edit of the window
    // name, sets the changed flag.
    shown.Control<QCheckBox>(22372)->click();
    ASSERT_TRUE(shown.page.OnOK());
    // Destroy drops the controls but not the page. The next Create takes the sheet's values and
    // the INI again, so the confirmed but unwritten edits are gone.
    shown.page.Destroy();
    // Declared after shown and so destroyed first: the page outlives the widget it made here.
    QWidget parent;
    QWidget* pWidget = shown.page.Create(&parent);
    EXPECT_EQ(pWidget->findChild<QLineEdit*>(QStringLiteral("id22211"))->text(),
              QStringLiteral("ZavWorks"));
    EXPECT_TRUE(pWidget->findChild<QCheckBox*>(QStringLiteral("id22372"))->isChecked());
    // The changed flag, once set, stays.
    EXPECT_TRUE(shown.page.IsChanged());
}

TEST_F(ParaWorksTest, ConstructionKeepsTheSwitchesFromBeforeReadingAsLoadedValues)
{
    // The last five loaded values are taken before their keys are read: a
    // page that only was constructed counts an INI value off its default as
    // a change; the first showing renews them.
    WriteProgramFile("ZavEditor.ini", "[SETTINGS]\r\nREMEMBER=1\r\n");
    CParaWorks page;
    // The page already holds the 1 from the INI while its loaded value is still the one from
    // before the reading, so the comparison finds a change. Create sets the loaded value anew and
    // the two agree.
    EXPECT_EQ(page.GetRemember(), 1);
    EXPECT_TRUE(page.IsChanged());
    QWidget parent;
    page.Create(&parent);
    EXPECT_FALSE(page.IsChanged());
}
