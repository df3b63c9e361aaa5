// CParaWorks: the ZavWorks page's values, controls and data exchange.
#include "settings/CParaWorks.h"

// Qt before CTools.h: the number operators of CReal would otherwise take
// part in Qt's connect overload checks.
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include "core/CTools.h"
#include "core/ZavConstants.h"
#include "platform/PrivateProfile.h"
#include "settings/CPathEdit.h"
#include "settings/ControlSignals.h"
#include "settings/ParaPageControls.h"
#include "view/ProgramText.h"

#include <algorithm>
#include <array>
#include <string>

namespace
{
// These section and key names are the stored form of the settings in the editor INI. If one is
// renamed, values saved under the old name are no longer found, and reading falls back to the
// default passed in ReadSettings.
constexpr const wchar_t* kMacro = L"MACRO";
constexpr const wchar_t* kSettings = L"SETTINGS";
constexpr const wchar_t* kImperial = L"IMPERIAL";
constexpr const wchar_t* kRemember = L"REMEMBER";
constexpr const wchar_t* kUse = L"Use";
constexpr const wchar_t* kPath = L"Path";
constexpr const wchar_t* kPath2 = L"Path2";
constexpr const wchar_t* kWindowName = L"WorksWindowName";
// Each filter is a list of description and pattern pairs separated by bars and closed by a double
// bar, as MFC file dialogs expect. The specific type comes first, with all files as the second
// choice.
constexpr const wchar_t* kExeFilter = L"EXE files (*.exe)|*.exe|All files (*.*)|*.*||";
constexpr const wchar_t* kPdfFilter = L"PDF files (*.pdf)|*.pdf|All files (*.*)|*.*||";
constexpr const wchar_t* kZavFilter = L"ZAV files (*.zav)|*.zav|All files (*.*)|*.*||";
constexpr DWORD kTextBuffer = 260; // at most 259 characters are taken

// The ids whose language texts the page shows, in the order it fetches them.
constexpr std::array<int, 16> kTranslated = {
    CParaWorks::IDC_USE_WORKS,      CParaWorks::IDC_WORKS_GROUP,   CParaWorks::IDC_EDITOR_GROUP,
    CParaWorks::IDC_EXE_LABEL,      CParaWorks::IDC_WINDOW_LABEL,  CParaWorks::IDC_CALC_LABEL,
    CParaWorks::IDC_MULTIPLE_FILES, CParaWorks::IDC_DOKU_GROUP,    CParaWorks::IDC_VIEWER_LABEL,
    CParaWorks::IDC_SHEET_LABEL,    CParaWorks::IDC_OTHER_GROUP,   CParaWorks::IDC_REMEMBER,
    CParaWorks::IDC_MP_ANGLES,      CParaWorks::IDC_POLY_TOOL_IDX, CParaWorks::IDC_PP_DEPTH,
    CParaWorks::IDC_DEFAULT_LABEL,
};

// Reads one text from the editor INI. CTools::GetEditorIniPath is asked on each call, here and in
// WriteText, so reading and writing follow the same file.
CString IniText(LPCTSTR pszSection, LPCTSTR pszKey)
{
    // The buffer starts at full size because the profile call writes straight into it. The call
    // returns the number of characters copied without the terminator, and the resize cuts the
    // string to that length. Without it, the CString would be built from a string with trailing
    // null characters.
    std::wstring buf(kTextBuffer, L'\0');
    buf.resize(GetPrivateProfileString(pszSection, pszKey, L"", buf.data(), kTextBuffer,
                                       CTools::GetEditorIniPath()));
    return CString(buf);
}

void WriteText(LPCTSTR pszSection, LPCTSTR pszKey, const CString& strValue)
{
    WritePrivateProfileString(pszSection, pszKey, strValue, CTools::GetEditorIniPath());
}

using ParaControls::ReadIni;
using ParaControls::WriteIni;

// ToQ and FromQ go through std::wstring, so Qt does the conversion between wchar_t and its own
// UTF-16 text whatever the width of wchar_t is.
QString ToQ(const CString& s) { return QString::fromStdWString(s.Str()); }
CString FromQ(const QString& s) { return CString(s.toStdWString()); }
} // namespace

CParaWorks::CParaWorks() : CParaWorks(kTemplateId, 0) {}

// The first reading happens before a caller can have set a works source, so only the values from
// the INI arrive here. The ten values shared with the sheet keep their member defaults until a
// later ReadSettings, which OnInitPage does.
CParaWorks::CParaWorks(int nTemplateId, int nCaptionId)
    : CSettingsPage(nTemplateId, nCaptionId, CString(nCaptionId != 0 ? L"ZavWorks" : L""))
{
    ReadSettings();
}

CParaWorks::~CParaWorks() = default;

// Fills the members from two places: the ten shared values from the sheet's source, the rest from
// the editor INI. The controls are not touched; ShowValues has to follow if they are already
// built.
void CParaWorks::ReadSettings()
{
    // Without a source the ten shared values stay as they are; they are not read from the INI
    // instead, although WriteSettings stores eight of them there.
    if (m_source)
    {
        // The source is called once and its result kept, so all ten values stem from the same
        // moment.
        const CWorksValues v = m_source();
        m_strSetupPath = v.strSetupPath;
        m_strSetupPath2 = v.strSetupPath2;
        m_strWorksPath = v.strWorksPath;
        m_strWorksPath2 = v.strWorksPath2;
        m_strMakroPath = v.strMakroPath;
        m_nUseWorks = v.nUseWorks;
        m_strExeName = v.strExeName;
        m_strWindowName = v.strWindowName;
        m_strCalculator = v.strCalculator;
        m_nMultipleFiles = v.nMultipleFiles;
    }
    m_strDokuViewer = IniText(ZavText::kZavWorks, ZavText::kDokuViewer);
    m_strDokuSheet = IniText(ZavText::kZavWorks, ZavText::kDokuSheet);
    // Any stored number other than 0 counts as on, and so does a missing key, through the default
    // of 1. The page has no control for this value and WriteSettings does not store it.
    m_bZKoordSave = ReadIni(ZavText::kZavWorks, ZavText::kZKoordSave, 1) != 0;
    m_nImperial = ReadIni(kMacro, kImperial, 0);
    // The last five loaded values are those from before this reading.
    m_loaded = {m_strWorksPath,  m_strWorksPath2,  m_strMakroPath,  m_strExeName, m_strWindowName,
                m_strCalculator, m_nMultipleFiles, m_nImperial,     m_nRemember,  m_nMPwAngles,
                m_nPolyToolIdx,  m_nPPDepthAdjust, m_strDefaultFile};
    m_nRemember = ReadIni(kSettings, kRemember, 0);
    m_nMPwAngles = ReadIni(ZavText::kGeneral, ZavText::kMPwAngles, 0);
    m_nPolyToolIdx = ReadIni(ZavText::kGeneral, ZavText::kPolyProcessWToolIdx, 0);
    // The default of 1 matches the member's initial value in the header, so this adjustment is on
    // until 0 is stored. The other switches kept on this page start at 0.
    m_nPPDepthAdjust = ReadIni(ZavText::kGeneral, ZavText::kPPDepthAdjust, 1);
    m_strDefaultFile = IniText(ZavText::kGeneral, ZavText::kDefaultFile);
}

// Stores the members, not the controls: edits reach the INI only after ReadControls has run, as
// OnOK does. The two setup paths are left out, since they come from the works source alone.
void CParaWorks::WriteSettings()
{
    // The completed paths are put back into the members, so GetWorksValues returns the same text
    // afterwards that the INI holds.
    m_strWorksPath = CTools::AddBackslash(m_strWorksPath);
    m_strWorksPath2 = CTools::AddBackslash(m_strWorksPath2);
    m_strMakroPath = CTools::AddBackslash(m_strMakroPath);
    WriteIni(ZavText::kZavWorks, kUse, m_nUseWorks);
    WriteText(ZavText::kZavWorks, kPath, m_strWorksPath);
    WriteText(ZavText::kZavWorks, kPath2, m_strWorksPath2);
    WriteText(ZavText::kZavWorks, ZavText::kPathMakro, m_strMakroPath);
    WriteText(ZavText::kZavWorks, ZavText::kWorksEXEName, m_strExeName);
    WriteText(ZavText::kZavWorks, kWindowName, m_strWindowName);
    WriteText(ZavText::kZavWorks, ZavText::kCalculator, m_strCalculator);
    WriteIni(ZavText::kZavWorks, ZavText::kMultipleFiles, m_nMultipleFiles);
    WriteText(ZavText::kZavWorks, ZavText::kDokuViewer, m_strDokuViewer);
    WriteText(ZavText::kZavWorks, ZavText::kDokuSheet, m_strDokuSheet);
    WriteIni(kMacro, kImperial, m_nImperial);
    WriteIni(kSettings, kRemember, m_nRemember);
    WriteIni(ZavText::kGeneral, ZavText::kMPwAngles, m_nMPwAngles);
    WriteIni(ZavText::kGeneral, ZavText::kPolyProcessWToolIdx, m_nPolyToolIdx);
    WriteIni(ZavText::kGeneral, ZavText::kPPDepthAdjust, m_nPPDepthAdjust);
    WriteText(ZavText::kGeneral, ZavText::kDefaultFile, m_strDefaultFile);
}

// Reports a change if the flag is set or a compared member differs from m_loaded. Since members
// are compared, text typed into the EXE name field does not count until ReadControls has copied
// it. The documentation fields and the use switch are not compared, so their edits show only
// through the flag that Mark sets.
BOOL CParaWorks::IsChanged() const
{
    if (m_bChanged)
        return TRUE;
    const CLoaded& l = m_loaded;
    const bool bTexts = m_strWorksPath.Str() == l.strWorksPath.Str() &&
                        m_strWorksPath2.Str() == l.strWorksPath2.Str() &&
                        m_strMakroPath.Str() == l.strMakroPath.Str() &&
                        m_strExeName.Str() == l.strExeName.Str() &&
                        m_strWindowName.Str() == l.strWindowName.Str() &&
                        m_strCalculator.Str() == l.strCalculator.Str() &&
                        m_strDefaultFile.Str() == l.strDefaultFile.Str();
    // Numbers are compared as numbers, not as on or off. If the sheet delivered 2 for the multiple
    // files switch, the box is shown checked and reads back as 1, and 1 against the loaded 2
    // counts as a change.
    const bool bInts = m_nMultipleFiles == l.nMultipleFiles && m_nImperial == l.nImperial &&
                       m_nRemember == l.nRemember && m_nMPwAngles == l.nMPwAngles &&
                       m_nPolyToolIdx == l.nPolyToolIdx && m_nPPDepthAdjust == l.nPPDepthAdjust;
    return !(bTexts && bInts);
}

CParaWorks::CWorksValues CParaWorks::GetWorksValues() const
{
    // The order must be that of the fields in CWorksValues. Most neighbours are of type CString,
    // so two swapped entries would compile and silently exchange, for example, a setup path and a
    // works path.
    return {m_strSetupPath, m_strSetupPath2, m_strWorksPath,  m_strWorksPath2, m_strMakroPath,
            m_nUseWorks,    m_strExeName,    m_strWindowName, m_strCalculator, m_nMultipleFiles};
}

// Hands the ten shared values to the sheet and always accepts, as no field on this page is
// refused. The INI is not written here; that is the task of WriteSettings.
BOOL CParaWorks::OnOK()
{
    // Without controls the members still hold the values last read, and these are passed on
    // unchanged.
    if (HasControls())
        ReadControls();
    // The callback takes its arguments by position, in the same order as CWorksValues. A change to
    // one list has to be made in the other and in GetWorksValues.
    if (m_apply)
        m_apply(m_strSetupPath, m_strSetupPath2, m_strWorksPath, m_strWorksPath2, m_strMakroPath,
                m_nUseWorks, m_strExeName, m_strWindowName, m_strCalculator, m_nMultipleFiles);
    return TRUE;
}

// An id outside kTranslated is refused before the base class sees it, so the control keeps the
// text it was built with. For example 22377 (IDC_PP_DEPTH) is passed on, while 22378
// (IDC_MACRO_GROUP) gives FALSE. A new control with a language text must be entered in the table.
BOOL CParaWorks::SetItemText(int nControlId, LPCTSTR pszText)
{
    if (std::find(kTranslated.begin(), kTranslated.end(), nControlId) == kTranslated.end())
        return FALSE;
    return CSettingsPage::SetItemText(nControlId, pszText);
}

// Every control that is later fetched by id with ItemAs has to pass through here during building.
// ShowValues, ReadControls and ConnectChanges use the result without a null check.
void CParaWorks::Add(int nControlId, QWidget* pControl)
{
    ParaControls::Name(pControl, nControlId);
    AddItem(nControlId, pControl);
}

// The four parts are added from top to bottom, so the call order is the order on the page. The
// stretch at the end takes up spare height and keeps the groups together at the top. The widgets
// have Qt parents below pPage and are deleted with it.
void CParaWorks::BuildControls(QWidget* pPage)
{
    auto* pLayout = new QVBoxLayout(pPage);
    BuildFolders(pPage, pLayout);
    BuildNames(pPage, pLayout);
    BuildDoku(pPage, pLayout);
    BuildOptions(pPage, pLayout);
    pLayout->addStretch();
}

void CParaWorks::BuildFolders(QWidget* pPage, QVBoxLayout* pLayout)
{
    auto* pUse = new QCheckBox(QStringLiteral("ZavWorks Einstellungen benützen"), pPage);
    // The operator can't switch this box; it displays the value from the works source.
    // ReadControls still reads it, which gives the shown state back.
    pUse->setEnabled(false);
    Add(IDC_USE_WORKS, pUse);
    pLayout->addWidget(pUse);

    auto* pWorks = new QGroupBox(QStringLiteral("ZavWorks Verzeichnisse"), pPage);
    Add(IDC_WORKS_GROUP, pWorks);
    auto* pWorksForm = new QFormLayout(pWorks);
    // The list order decides the row order: IDC_SETUP_PATH (22204) stands above IDC_SETUP_PATH2
    // (22203), although its number is higher.
    for (const int nId : {IDC_SETUP_PATH, IDC_SETUP_PATH2})
    {
        auto* pEdit = new CPathEdit(pWorks);
        // Read-only for good, unlike the editor folders below, whose state UpdateFolderEdits sets
        // from the use switch.
        pEdit->setReadOnly(true);
        Add(nId, pEdit);
        pWorksForm->addRow(pEdit);
    }
    pLayout->addWidget(pWorks);

    auto* pEditor = new QGroupBox(QStringLiteral("ZavEditor Verzeichnisse"), pPage);
    Add(IDC_EDITOR_GROUP, pEditor);
    auto* pEditorForm = new QFormLayout(pEditor);
    for (const int nId : {IDC_WORKS_PATH, IDC_WORKS_PATH2})
    {
        auto* pEdit = new CPathEdit(pEditor);
        Add(nId, pEdit);
        pEditorForm->addRow(pEdit);
    }
    auto* pMakro = new CPathEdit(pEditor);
    Add(IDC_MAKRO_PATH, pMakro);
    // A label without a text of its own in the language files.
    pEditorForm->addRow(new QLabel(ProgramText::Tr("Macros:"), pEditor), pMakro);
    pLayout->addWidget(pEditor);
}

void CParaWorks::BuildNames(QWidget* pPage, QVBoxLayout* pLayout)
{
    auto* pForm = new QFormLayout;
    const struct
    {
        int nLabel;
        const char* pszLabel;
        int nField;
        // Chooses the kind of field: true gives a CFileEdit, false a plain line edit. SetFilters
        // fetches the EXE name and the calculator as CFileEdit, so these two rows must keep true.
        bool bFile;
    } rows[] = {
        {IDC_EXE_LABEL, "ZavWorks EXE Name:", IDC_EXE_NAME, true},
        {IDC_WINDOW_LABEL, "ZavWorks Window Name:", IDC_WINDOW_NAME, false},
        {IDC_CALC_LABEL, "Kalkulator-Einstellung:", IDC_CALCULATOR, true},
    };
    for (const auto& r : rows)
    {
        auto* pLabel = new QLabel(QString::fromUtf8(r.pszLabel), pPage);
        Add(r.nLabel, pLabel);
        QLineEdit* pEdit = r.bFile ? new CFileEdit(pPage) : new QLineEdit(pPage);
        Add(r.nField, pEdit);
        pForm->addRow(pLabel, pEdit);
    }
    pLayout->addLayout(pForm);
    auto* pMultiple = new QCheckBox(QStringLiteral("Mehrere Dateien zugleich öffnen"), pPage);
    pMultiple->setEnabled(false);
    Add(IDC_MULTIPLE_FILES, pMultiple);
    pLayout->addWidget(pMultiple);
}

void CParaWorks::BuildDoku(QWidget* pPage, QVBoxLayout* pLayout)
{
    auto* pDoku = new QGroupBox(QStringLiteral("Dokumentation"), pPage);
    Add(IDC_DOKU_GROUP, pDoku);
    auto* pDokuForm = new QFormLayout(pDoku);
    const struct
    {
        int nLabel;
        const char* pszLabel;
        int nField;
    } doku[] = {
        {IDC_VIEWER_LABEL, "Anwendung:", IDC_DOKU_VIEWER},
        {IDC_SHEET_LABEL, "Schnittstellenbeschreibung:", IDC_DOKU_SHEET},
    };
    // Both fields are CFileEdit because SetFilters gives each its own filter: programs for the
    // viewer, PDF files for the sheet.
    for (const auto& r : doku)
    {
        auto* pLabel = new QLabel(QString::fromUtf8(r.pszLabel), pDoku);
        Add(r.nLabel, pLabel);
        auto* pEdit = new CFileEdit(pDoku);
        Add(r.nField, pEdit);
        pDokuForm->addRow(pLabel, pEdit);
    }
    pLayout->addWidget(pDoku);
}

void CParaWorks::BuildOptions(QWidget* pPage, QVBoxLayout* pLayout)
{
    auto* pMacro = new QGroupBox(QStringLiteral("Macro"), pPage);
    Add(IDC_MACRO_GROUP, pMacro);
    auto* pMacroLayout = new QVBoxLayout(pMacro);
    auto* pImperial = new QCheckBox(QStringLiteral("Imperial"), pMacro);
    Add(IDC_IMPERIAL, pImperial);
    pMacroLayout->addWidget(pImperial);
    pLayout->addWidget(pMacro);

    auto* pOther = new QGroupBox(QStringLiteral("Sonstiges"), pPage);
    Add(IDC_OTHER_GROUP, pOther);
    auto* pOtherLayout = new QVBoxLayout(pOther);
    // Only the order on the page and the first texts are set here. A further switch also needs an
    // entry in ShowValues, ReadControls and ConnectChanges, and in kTranslated if it takes a
    // language text.
    const struct
    {
        int nId;
        const char* pszText;
    } boxes[] = {
        {IDC_REMEMBER, "Ansicht speichern"},
        {IDC_MP_ANGLES, "MP mit Winkeln"},
        {IDC_POLY_TOOL_IDX, "Polygon-Bearbeitung mit ToolIndex"},
        {IDC_PP_DEPTH, "PP Tiefe anpassen"},
    };
    for (const auto& b : boxes)
    {
        auto* pBox = new QCheckBox(QString::fromUtf8(b.pszText), pOther);
        Add(b.nId, pBox);
        pOtherLayout->addWidget(pBox);
    }
    auto* pDefaultForm = new QFormLayout;
    auto* pLabel = new QLabel(QStringLiteral("Defaultwerte-Datei:"), pOther);
    Add(IDC_DEFAULT_LABEL, pLabel);
    auto* pDefault = new CFileEdit(pOther);
    Add(IDC_DEFAULT_FILE, pDefault);
    pDefaultForm->addRow(pLabel, pDefault);
    pOtherLayout->addLayout(pDefaultForm);
    pLayout->addWidget(pOther);
}

// The order matters. The values are read again, now that the sheet may have set its source, then
// shown; the folder fields are locked by the use switch just read. The change handlers come last.
void CParaWorks::OnInitPage()
{
    SetBrowseTitles();
    ReadSettings();
    ShowValues();
    UpdateFolderEdits();
    SetFilters();
    ConnectChanges();
}

void CParaWorks::SetBrowseTitles()
{
    // The dialogs that pick a folder are titled with the language texts of the two group boxes.
    // The macro folder stands in the editor group and so takes that group's title.
    const CString strFile =
        CTools::GetLanguageFilePath(GetLanguage(), CString(ZavText::kLanguageFileBase));
    const CString strWorks = CTools::GetText(strFile, IDC_WORKS_GROUP);
    const CString strEditor = CTools::GetText(strFile, IDC_EDITOR_GROUP);
    for (const int nId : {IDC_SETUP_PATH, IDC_SETUP_PATH2})
        ItemAs<CPathEdit>(nId)->SetBrowseTitle(strWorks);
    for (const int nId : {IDC_WORKS_PATH, IDC_WORKS_PATH2, IDC_MAKRO_PATH})
        ItemAs<CPathEdit>(nId)->SetBrowseTitle(strEditor);
}

void CParaWorks::SetFilters()
{
    for (const int nId : {IDC_EXE_NAME, IDC_CALCULATOR, IDC_DOKU_VIEWER})
        ItemAs<CFileEdit>(nId)->SetFilter(CString(kExeFilter));
    ItemAs<CFileEdit>(IDC_DOKU_SHEET)->SetFilter(CString(kPdfFilter));
    ItemAs<CFileEdit>(IDC_DEFAULT_FILE)->SetFilter(CString(kZavFilter));
}

void CParaWorks::UpdateFolderEdits()
{
    // This method is public and may be called before the page is built, when there are no fields
    // to fetch.
    if (!HasControls())
        return;
    // With the use switch at 1 both works paths are locked, with 0 both can be typed in. The macro
    // folder is not in the list and stays editable either way.
    for (const int nId : {IDC_WORKS_PATH, IDC_WORKS_PATH2})
        ItemAs<QLineEdit>(nId)->setReadOnly(m_nUseWorks != 0);
}

// Copies the members into the controls; ReadControls is the way back. Both must cover the same
// fields, or a value would be shown but lost on OK, or be overwritten by an empty control.
void CParaWorks::ShowValues()
{
    const struct
    {
        int nId;
        const CString* pValue;
    } texts[] = {
        {IDC_WORKS_PATH, &m_strWorksPath},     {IDC_WORKS_PATH2, &m_strWorksPath2},
        {IDC_SETUP_PATH, &m_strSetupPath},     {IDC_SETUP_PATH2, &m_strSetupPath2},
        {IDC_EXE_NAME, &m_strExeName},         {IDC_WINDOW_NAME, &m_strWindowName},
        {IDC_CALCULATOR, &m_strCalculator},    {IDC_DOKU_SHEET, &m_strDokuSheet},
        {IDC_DOKU_VIEWER, &m_strDokuViewer},   {IDC_MAKRO_PATH, &m_strMakroPath},
        {IDC_DEFAULT_FILE, &m_strDefaultFile},
    };
    for (const auto& t : texts)
        ItemAs<QLineEdit>(t.nId)->setText(ToQ(*t.pValue));
    const struct
    {
        int nId;
        int nValue;
    } boxes[] = {
        {IDC_USE_WORKS, m_nUseWorks},     {IDC_MULTIPLE_FILES, m_nMultipleFiles},
        {IDC_IMPERIAL, m_nImperial},      {IDC_REMEMBER, m_nRemember},
        {IDC_MP_ANGLES, m_nMPwAngles},    {IDC_POLY_TOOL_IDX, m_nPolyToolIdx},
        {IDC_PP_DEPTH, m_nPPDepthAdjust},
    };
    for (const auto& b : boxes)
        ItemAs<QCheckBox>(b.nId)->setChecked(b.nValue != 0);
}

// Takes every field as it stands, without trimming or checking. Boxes become exactly 1 or 0,
// whatever non-zero number was loaded.
void CParaWorks::ReadControls()
{
    const auto text = [this](int nId) { return FromQ(ItemAs<QLineEdit>(nId)->text()); };
    const auto box = [this](int nId) { return ItemAs<QCheckBox>(nId)->isChecked() ? 1 : 0; };
    m_nUseWorks = box(IDC_USE_WORKS);
    m_strWorksPath = text(IDC_WORKS_PATH);
    m_strWorksPath2 = text(IDC_WORKS_PATH2);
    m_strSetupPath = text(IDC_SETUP_PATH);
    m_strSetupPath2 = text(IDC_SETUP_PATH2);
    m_strExeName = text(IDC_EXE_NAME);
    m_strWindowName = text(IDC_WINDOW_NAME);
    m_strCalculator = text(IDC_CALCULATOR);
    m_nMultipleFiles = box(IDC_MULTIPLE_FILES);
    m_strDokuSheet = text(IDC_DOKU_SHEET);
    m_strDokuViewer = text(IDC_DOKU_VIEWER);
    m_strMakroPath = text(IDC_MAKRO_PATH);
    m_nImperial = box(IDC_IMPERIAL);
    m_nRemember = box(IDC_REMEMBER);
    m_nMPwAngles = box(IDC_MP_ANGLES);
    m_nPolyToolIdx = box(IDC_POLY_TOOL_IDX);
    m_nPPDepthAdjust = box(IDC_PP_DEPTH);
    m_strDefaultFile = text(IDC_DEFAULT_FILE);
}

void CParaWorks::Mark()
{
    if (!m_bChanged)
        m_bChanged = TRUE;
}

// The handler is optional: without one, edits still count for IsChanged, but the sheet is not
// told.
void CParaWorks::Modified()
{
    if (m_modified)
        m_modified();
}

void CParaWorks::ConnectChanges()
{
    // Connected after the values are shown: filling the fields is no edit.
    OnClicked(ItemAs<QCheckBox>(IDC_USE_WORKS), [this] {
        // The members must be refreshed first, because UpdateFolderEdits at the end decides by
        // m_nUseWorks and not by the box.
        ReadControls();
        Mark();
        Modified();
        UpdateFolderEdits();
    });
    // These edits only notify the sheet. The flag isn't needed, since IsChanged finds them by
    // comparison once OnOK has read the controls.
    for (const int nId : {IDC_WORKS_PATH, IDC_WORKS_PATH2, IDC_MAKRO_PATH, IDC_EXE_NAME,
                          IDC_WINDOW_NAME, IDC_CALCULATOR})
        OnTextChanged(ItemAs<QLineEdit>(nId), [this] { Modified(); });
    for (const int nId : {IDC_MULTIPLE_FILES, IDC_IMPERIAL})
        OnClicked(ItemAs<QCheckBox>(nId), [this] { Modified(); });
    // The two documentation fields are missing from the comparison in IsChanged, so the flag set
    // here is what records their edits.
    for (const int nId : {IDC_DOKU_VIEWER, IDC_DOKU_SHEET, IDC_DEFAULT_FILE})
        OnTextChanged(ItemAs<QLineEdit>(nId), [this] {
            Mark();
            Modified();
        });
    for (const int nId : {IDC_REMEMBER, IDC_MP_ANGLES, IDC_POLY_TOOL_IDX, IDC_PP_DEPTH})
        OnClicked(ItemAs<QCheckBox>(nId), [this] {
            Mark();
            Modified();
        });
}
