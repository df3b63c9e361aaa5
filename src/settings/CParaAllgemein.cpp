// CParaAllgemein: values, INI section, controls, light count and OK
// handling of the general page.
#include "settings/CParaAllgemein.h"

// Qt before the core headers: the number operators of core/CReal.h must not
// take part in Qt's signal templates.
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>

#include "core/ZavConstants.h"
#include "settings/CParaLight.h"
#include "settings/ControlSignals.h"
#include "settings/ParaPageControls.h"

namespace
{
constexpr int kLightCountField = 22162;
constexpr int kLightCountSpin = 22163;
// Index k means the same colour in the fields, the sliders, kAmbientKeys and m_dBasicAmbient: 0
// red, 1 green, 2 blue. Reordering one of them means reordering the others.
constexpr int kAmbientFields[3] = {22168, 22169, 22170};
constexpr int kAmbientSliders[3] = {22171, 22172, 22173};
constexpr int kSingleRadio = 22175;
constexpr int kMultipleRadio = 22176;
constexpr int kPointerOnBeginCheck = 22197;
constexpr int kSolidRadio = 22312;
constexpr int kWireRadio = 22313;
constexpr int kSphereCheck = 22320;
constexpr int kTxtAllCheck = 22348;
constexpr int kZAdjustingCheck = 22367;
constexpr int kHandleZCheck = 22375;
// The pointer items that follow "Pointer on begin".
constexpr int kFirstPointerItem = 22312;
// UpdatePointerControls switches this whole id range, 22312 to 22320. The "Pointer on begin" box
// (22197) lies outside it and must stay there, or switching it off would disable the box itself.
constexpr int kLastPointerItem = 22320;

const wchar_t* const kSection = ZavText::kGeneral;
const wchar_t* const kAmbientKeys[3] = {L"BasicLightRED", L"BasicLightGREEN", L"BasicLightBLUE"};

// Passes through unsigned before it becomes a float, so the result is not negative: a stored -1
// turns into about 4.29e9. Used for the values that are floats in memory but whole numbers in the
// INI.
float ReadUnsigned(const wchar_t* pszKey, int nDefault)
{
    return static_cast<float>(
        static_cast<unsigned>(ParaControls::ReadIni(kSection, pszKey, nDefault)));
}

// Gives the position of the checked button, or -1 when neither is checked. OnInitPage checks
// neither for a stored value other than 0 or 1, so on a newly built page a stored 2 is read back
// as -1.
int RadioValue(const QAbstractButton* pFirst, const QAbstractButton* pSecond)
{
    if (pFirst->isChecked())
        return 0;
    return pSecond->isChecked() ? 1 : -1;
}
} // namespace

// Both constructors load the INI at once, so the page's values can be used before its controls are
// built or even if they never are.
CParaAllgemein::CParaAllgemein() : CSettingsPage(kTemplateId, 0, CString()) { ReadSettings(); }

CParaAllgemein::CParaAllgemein(int nTemplateId, int nCaptionId)
    : CSettingsPage(nTemplateId, nCaptionId, CString(L"General"))
{
    ReadSettings();
}

// Fills the members from the INI without touching controls; OnInitPage carries them over. The
// light count is not read here and keeps the value it has. Key names and colour scaling must match
// WriteSettings.
void CParaAllgemein::ReadSettings()
{
    using ParaControls::ReadIni;
    for (int i = 0; i < 3; ++i)
        m_dBasicAmbient[i] = ParaControls::ReadThousandths(kSection, kAmbientKeys[i]);
    m_nSelectionMode = ReadIni(kSection, L"Select_mode", 0);
    m_nPlateTransparency = ReadIni(kSection, L"Platten_Transparency", 100);
    m_nModuleTransparency = ReadIni(kSection, L"Modul_Transparency", 100);
    m_nSawWidth = ReadIni(kSection, L"Saw_width", 1);
    m_nTxtAll = ReadIni(kSection, L"TXT_All", 1);
    m_fMarkingLineWidth = ReadUnsigned(L"Kennzeichnen_LineWidth", 2);
    m_fMarkingLength = ReadUnsigned(L"Kennzeichnen_Length", 100);
    m_fMarkingWidthPercent = ReadUnsigned(L"Kennzeichnen_Width_Percent", 30);
    m_nFontSize = ReadIni(kSection, L"Schriftgroesse", 100);
    m_nPointerOnBegin = ReadIni(kSection, L"Pointer_active", 0);
    m_fOutlineWidth = ReadUnsigned(L"Wire_linewidth", 0);
    m_nPointerStyle = ReadIni(kSection, L"Pointer_type", 0);
    m_nPointerTransparency = ReadIni(kSection, L"Pointer_transparency", 50);
    m_nPointerSize = ReadIni(kSection, L"Pointer_size", 5);
    m_nSphereAtStart = ReadIni(kSection, L"Sphere_draw", 1);
    m_nToolSize = ReadIni(kSection, L"Werkzeug_groesse", 0);
    m_nZAdjusting = ReadIni(kSection, ZavText::kZAdjusting, 0);
    m_nHandleZValuesNew = ReadIni(kSection, L"HandleZValuesNew", 0);
}

// Writes each value, changed or not, from the members and not from the controls, so ReadControls
// must have run first for the operator's input to be stored.
void CParaAllgemein::WriteSettings()
{
    using ParaControls::Truncate;
    using ParaControls::WriteIni;
    WriteIni(kSection, L"Light_count", m_nLightCount);
    for (int i = 0; i < 3; ++i)
        ParaControls::WriteThousandths(kSection, kAmbientKeys[i], m_dBasicAmbient[i]);
    WriteIni(kSection, L"Select_mode", m_nSelectionMode);
    WriteIni(kSection, L"Platten_Transparency", m_nPlateTransparency);
    WriteIni(kSection, L"Modul_Transparency", m_nModuleTransparency);
    WriteIni(kSection, L"Saw_width", m_nSawWidth);
    WriteIni(kSection, L"TXT_All", m_nTxtAll);
    // The float members go through Truncate because the INI holds whole numbers, which
    // ReadUnsigned turns back into floats.
    WriteIni(kSection, L"Kennzeichnen_LineWidth", Truncate(m_fMarkingLineWidth));
    WriteIni(kSection, L"Kennzeichnen_Length", Truncate(m_fMarkingLength));
    WriteIni(kSection, L"Kennzeichnen_Width_Percent", Truncate(m_fMarkingWidthPercent));
    WriteIni(kSection, L"Pointer_active", m_nPointerOnBegin);
    WriteIni(kSection, L"Schriftgroesse", m_nFontSize);
    WriteIni(kSection, L"Wire_linewidth", Truncate(m_fOutlineWidth));
    WriteIni(kSection, L"Pointer_type", m_nPointerStyle);
    WriteIni(kSection, L"Pointer_transparency", m_nPointerTransparency);
    WriteIni(kSection, L"Pointer_size", m_nPointerSize);
    WriteIni(kSection, L"Sphere_draw", m_nSphereAtStart);
    WriteIni(kSection, L"Werkzeug_groesse", m_nToolSize);
    WriteIni(kSection, ZavText::kZAdjusting, m_nZAdjusting);
    WriteIni(kSection, L"HandleZValuesNew", m_nHandleZValuesNew);
}

// Stores the colour and nothing more: the sliders and fields show it at the next OnInitPage, and
// the page is not marked changed.
void CParaAllgemein::SetBasicAmbient(float fRed, float fGreen, float fBlue)
{
    m_dBasicAmbient[0] = fRed;
    m_dBasicAmbient[1] = fGreen;
    m_dBasicAmbient[2] = fBlue;
}

// One row per number box: field id, spin button id, smallest and largest value, and the member
// behind it. Exactly one of the two pointers in a row is set, which tells int from float. The
// table is built on each call because it points into this object. A new row also needs a Spin call
// in one of the Build methods, since ConnectControls, OnInitPage and ReadControls look up the box
// of every row.
std::array<CParaAllgemein::SpinValue, 12> CParaAllgemein::SpinValues()
{
    return {{
        {kLightCountField, kLightCountSpin, 1, 8, &m_nLightCount, nullptr},
        {22179, 22180, 0, 255, &m_nPlateTransparency, nullptr},
        {22182, 22183, 0, 255, &m_nModuleTransparency, nullptr},
        {22185, 22186, 1, 100, &m_nSawWidth, nullptr},
        {22189, 22190, 0, 6, nullptr, &m_fMarkingLineWidth},
        {22192, 22193, 1, 500, nullptr, &m_fMarkingLength},
        {22195, 22196, 0, 100, nullptr, &m_fMarkingWidthPercent},
        {22199, 22200, 0, 6, nullptr, &m_fOutlineWidth},
        {22315, 22316, 0, 255, &m_nPointerTransparency, nullptr},
        {22318, 22319, 1, 100, &m_nPointerSize, nullptr},
        {22201, 14438, 0, 100, &m_nToolSize, nullptr},
        {14440, 14439, 0, 1000, &m_nFontSize, nullptr},
    }};
}

void CParaAllgemein::Label(QWidget* pPage, QGridLayout* pGrid, int nRow, int nId,
                           const QString& text)
{
    ParaControls::RowLabel(pPage, pGrid, nRow, nId, text,
                           [this](int nItem, QWidget* p) { AddItem(nItem, p); });
}

// Finds the limits by the field id in SpinValues. An id without a row there creates no box, so the
// row has to be added first.
void CParaAllgemein::Spin(QWidget* pPage, QGridLayout* pGrid, int nRow, int nField, int nSpin)
{
    for (const SpinValue& v : SpinValues())
        if (v.nField == nField)
        {
            // The field and its spin button are one spin box.
            QSpinBox* p = ParaControls::Spin(pPage, nField, v.nMin, v.nMax);
            ParaControls::Place(p, pGrid, nRow, 2, 1, nField,
                                [this](int nItem, QWidget* pItem) { AddItem(nItem, pItem); });
            // Registers the same box a second time under the spin button's id, so both ids lead to
            // it.
            AddItem(nSpin, p);
        }
}

void CParaAllgemein::Button(QAbstractButton* pButton, QGridLayout* pGrid, int nRow, int nId)
{
    ParaControls::Place(pButton, pGrid, nRow, 1, 3, nId,
                        [this](int nItem, QWidget* p) { AddItem(nItem, p); });
}

// The row number is handed from builder to builder: each returns the first row below its own
// group, so a group can grow without renumbering those after it. The order also counts because
// BuildPointer needs the selection buttons of BuildNumbers, and ConnectControls needs the controls
// of all four.
void CParaAllgemein::BuildControls(QWidget* pPage)
{
    QGridLayout* pGrid = ParaControls::FrameGrid(pPage);
    Label(pPage, pGrid, 0, 22161, QStringLiteral("Number of Light sources:"));
    Spin(pPage, pGrid, 0, kLightCountField, kLightCountSpin);
    int nRow = BuildAmbient(pPage, pGrid, 1);
    nRow = BuildNumbers(pPage, pGrid, nRow);
    nRow = BuildPointer(pPage, pGrid, nRow);
    BuildSwitches(pPage, pGrid, nRow);
    ConnectControls();
}

int CParaAllgemein::BuildAmbient(QWidget* pPage, QGridLayout* pGrid, int nRow)
{
    const auto add = [this](int nId, QWidget* p) { AddItem(nId, p); };
    // The 4 counts the group's title row and one row per colour. Called with row 1, the colours
    // land in rows 2, 3 and 4.
    const int nNext = ParaControls::GroupFrame(pPage, pGrid, nRow, 4, 22164,
                                               QStringLiteral("Basic ambient light"), add);
    const char* labels[3] = {"Red:", "Green:", "Blue:"};
    for (int k = 0; k < 3; ++k)
    {
        const int nRowK = nRow + 1 + k;
        // The label ids follow one another from 22165, so blue (k = 2) gets 22167.
        Label(pPage, pGrid, nRowK, 22165 + k, QString::fromLatin1(labels[k]));
        // The field only shows the value; the operator changes a colour with the slider, and
        // OnHScroll updates the text.
        ParaControls::Place(ParaControls::ReadOnlyField(pPage, kAmbientFields[k]), pGrid, nRowK, 2,
                            1, kAmbientFields[k], add);
        ParaControls::Place(ParaControls::ColorSlider(pPage, kAmbientSliders[k]), pGrid, nRowK, 3,
                            1, kAmbientSliders[k], add);
    }
    return nNext;
}

int CParaAllgemein::BuildNumbers(QWidget* pPage, QGridLayout* pGrid, int nRow)
{
    const auto add = [this](int nId, QWidget* p) { AddItem(nId, p); };
    int nNext =
        ParaControls::GroupFrame(pPage, pGrid, nRow, 3, 22174, QStringLiteral("Selection"), add);
    Button(new QRadioButton(QStringLiteral("Single element"), pPage), pGrid, nRow + 1,
           kSingleRadio);
    Button(new QRadioButton(QStringLiteral("Multiple elements"), pPage), pGrid, nRow + 2,
           kMultipleRadio);
    // The next group starts where the previous frame ended. nNext is then set again, so the
    // offsets + 1, + 2 and so on count from the current group's title row.
    nRow = nNext;
    nNext = ParaControls::GroupFrame(pPage, pGrid, nRow, 3, 22177,
                                     QStringLiteral("Transparency factor"), add);
    Label(pPage, pGrid, nRow + 1, 22178, QStringLiteral("Platten:"));
    Spin(pPage, pGrid, nRow + 1, 22179, 22180);
    Label(pPage, pGrid, nRow + 2, 22181, QStringLiteral("Modul:"));
    Spin(pPage, pGrid, nRow + 2, 22182, 22183);
    nRow = nNext;
    nNext = ParaControls::GroupFrame(pPage, pGrid, nRow, 3, 22352, QStringLiteral("Saegung"), add);
    Label(pPage, pGrid, nRow + 1, 22184, QStringLiteral("width of saw:"));
    Spin(pPage, pGrid, nRow + 1, 22185, 22186);
    // This row sets m_fOutlineWidth, stored as "Wire_linewidth", although it stands in the saw
    // group.
    Label(pPage, pGrid, nRow + 2, 22198, QStringLiteral("Umrandung:"));
    Spin(pPage, pGrid, nRow + 2, 22199, 22200);
    nRow = nNext;
    nNext =
        ParaControls::GroupFrame(pPage, pGrid, nRow, 4, 22187, QStringLiteral("Kennzeichnen"), add);
    Label(pPage, pGrid, nRow + 1, 22188, QStringLiteral("Line width:"));
    Spin(pPage, pGrid, nRow + 1, 22189, 22190);
    Label(pPage, pGrid, nRow + 2, 22191, QStringLiteral("Length:"));
    Spin(pPage, pGrid, nRow + 2, 22192, 22193);
    Label(pPage, pGrid, nRow + 3, 22194, QStringLiteral("Width %:"));
    Spin(pPage, pGrid, nRow + 3, 22195, 22196);
    return nNext;
}

int CParaAllgemein::BuildPointer(QWidget* pPage, QGridLayout* pGrid, int nRow)
{
    const auto add = [this](int nId, QWidget* p) { AddItem(nId, p); };
    Button(new QCheckBox(QStringLiteral("Pointer on begin"), pPage), pGrid, nRow,
           kPointerOnBeginCheck);
    // The check box above takes nRow itself, so the frame starts one row lower and its contents
    // run from nRow + 2 to nRow + 5.
    const int nNext =
        ParaControls::GroupFrame(pPage, pGrid, nRow + 1, 5, 22311, QStringLiteral("Pointer"), add);
    auto* pSolid = new QRadioButton(QStringLiteral("Solid"), pPage);
    auto* pWire = new QRadioButton(QStringLiteral("Wire"), pPage);
    ParaControls::Place(pSolid, pGrid, nRow + 2, 1, 1, kSolidRadio, add);
    ParaControls::Place(pWire, pGrid, nRow + 2, 2, 1, kWireRadio, add);
    Label(pPage, pGrid, nRow + 3, 22314, QStringLiteral("Transparenz:"));
    Spin(pPage, pGrid, nRow + 3, 22315, 22316);
    Label(pPage, pGrid, nRow + 4, 22317, QStringLiteral("Size %:"));
    Spin(pPage, pGrid, nRow + 4, 22318, 22319);
    Button(new QCheckBox(QStringLiteral("Sphere at startpoint"), pPage), pGrid, nRow + 5,
           kSphereCheck);
    // Each pair of radio buttons is a group of its own.
    auto* pStyles = new QButtonGroup(pPage);
    // Qt makes radio buttons with the same parent exclude one another, and these four all sit on
    // the page. Without separate groups, choosing "Wire" would clear "Single element".
    pStyles->addButton(pSolid);
    pStyles->addButton(pWire);
    auto* pModes = new QButtonGroup(pPage);
    // Fetched by id because BuildNumbers created them; they must be registered by now.
    pModes->addButton(ItemAs<QRadioButton>(kSingleRadio));
    pModes->addButton(ItemAs<QRadioButton>(kMultipleRadio));
    return nNext;
}

void CParaAllgemein::BuildSwitches(QWidget* pPage, QGridLayout* pGrid, int nRow)
{
    const auto add = [this](int nId, QWidget* p) { AddItem(nId, p); };
    const int nNext =
        ParaControls::GroupFrame(pPage, pGrid, nRow, 3, 22353, QStringLiteral("Werkzeug"), add);
    Label(pPage, pGrid, nRow + 1, 22355, QString::fromUtf8("Grösse:"));
    Spin(pPage, pGrid, nRow + 1, 22201, 14438);
    Label(pPage, pGrid, nRow + 2, 22356, QStringLiteral("Schriftgr.:"));
    Spin(pPage, pGrid, nRow + 2, 14440, 14439);
    nRow = nNext;
    // The returned row is not needed, as no group follows this one.
    ParaControls::GroupFrame(pPage, pGrid, nRow, 4, 22354, QStringLiteral("Sonstiges"), add);
    Button(new QCheckBox(QStringLiteral("Bearbeitungen austexten"), pPage), pGrid, nRow + 1,
           kTxtAllCheck);
    Button(new QCheckBox(QStringLiteral("Z Koordinate anpassen"), pPage), pGrid, nRow + 2,
           kZAdjustingCheck);
    Button(new QCheckBox(QStringLiteral("Neue Z-Koordinaten Behandlung"), pPage), pGrid, nRow + 3,
           kHandleZCheck);
}

// Connects the controls to the handlers. It runs once the controls exist but before OnInitPage
// fills them, so filling can already set off handlers; OnInitPage deals with that by blocking the
// spin boxes and clearing the changed mark late.
void CParaAllgemein::ConnectControls()
{
    for (int k = 0; k < 3; ++k)
    {
        const int nSlider = kAmbientSliders[k];
        // The id is copied into the lambda, which runs long after this loop has ended.
        OnValueChanged(ItemAs<QSlider>(nSlider), [this, nSlider](int) { OnHScroll(nSlider); });
        // This is how a slider move marks the page: OnHScroll changes the text and the text change
        // ends up here.
        OnTextChanged(ItemAs<QLineEdit>(kAmbientFields[k]), [this] { MarkChanged(); });
    }
    for (const SpinValue& v : SpinValues())
    {
        auto* pSpin = ItemAs<QSpinBox>(v.nField);
        // The light count is the one number that also changes the sheet, by adding and removing
        // light pages; the others just mark the page.
        if (v.nField == kLightCountField)
            OnValueChanged(pSpin, [this](int n) { OnLightCountDeltaPos(n); });
        else
            OnValueChanged(pSpin, [this](int) { MarkChanged(); });
    }
    for (int nId : {kSingleRadio, kMultipleRadio, kSolidRadio, kWireRadio, kSphereCheck,
                    kTxtAllCheck, kZAdjustingCheck, kHandleZCheck})
        OnClicked(ItemAs<QAbstractButton>(nId), [this] { MarkChanged(); });
    OnClicked(ItemAs<QAbstractButton>(kPointerOnBeginCheck), [this] {
        MarkChanged();
        UpdatePointerControls();
    });
}

// Carries the members over to the controls. All controls must be set before UpdatePointerControls
// at the end, because that reads them all back: called earlier, it would overwrite members with
// the contents of controls not filled yet.
void CParaAllgemein::OnInitPage()
{
    // Setting the controls is no operator's step: no light count change.
    for (const SpinValue& v : SpinValues())
    {
        auto* pSpin = ItemAs<QSpinBox>(v.nField);
        // Holds until the end of this turn of the loop. Without it, setting the light count would
        // run OnLightCountDeltaPos, which rebuilds the light pages and reads boxes that later
        // turns have yet to fill.
        const QSignalBlocker block(pSpin);
        // A spin box forces the value into its range. A font size of 2000 in the INI shows as
        // 1000, and the read at the end of this method puts 1000 into the member too.
        pSpin->setValue(v.pInt ? *v.pInt : ParaControls::Truncate(*v.pFloat));
    }
    for (int k = 0; k < 3; ++k)
        ParaControls::ShowColor(ItemAs<QSlider>(kAmbientSliders[k]),
                                ItemAs<QLineEdit>(kAmbientFields[k]), m_dBasicAmbient[k]);
    const auto check = [this](int nId, bool b) { ItemAs<QAbstractButton>(nId)->setChecked(b); };
    check(kSingleRadio, m_nSelectionMode == 0);
    check(kMultipleRadio, m_nSelectionMode == 1);
    check(kSolidRadio, m_nPointerStyle == 0);
    check(kWireRadio, m_nPointerStyle == 1);
    check(kPointerOnBeginCheck, m_nPointerOnBegin != 0);
    check(kSphereCheck, m_nSphereAtStart != 0);
    check(kTxtAllCheck, m_nTxtAll != 0);
    check(kZAdjustingCheck, m_nZAdjusting != 0);
    check(kHandleZCheck, m_nHandleZValuesNew != 0);
    // Cleared after the colour fields are filled, as their text changes may have marked the page,
    // so the mark stands for the operator's changes alone.
    m_bChanged = FALSE;
    UpdatePointerControls();
}

void CParaAllgemein::MarkChanged()
{
    if (!m_bChanged)
        m_bChanged = TRUE;
}

// Copies the controls into the members and stops with FALSE at the first number that cannot be
// read. Rows before that one are then already stored, while the later rows, the radio buttons and
// the check boxes keep their old members. The ambient colours are not read here because OnHScroll
// keeps them current.
BOOL CParaAllgemein::ReadControls()
{
    for (const SpinValue& v : SpinValues())
    {
        if (v.pInt && !ReadInt(v.nField, *v.pInt))
            return FALSE;
        double d = 0;
        if (v.pFloat && !ReadDouble(v.nField, d))
            return FALSE;
        // The number is read into a double first and narrowed here, so a failed read leaves the
        // float member as it was.
        if (v.pFloat)
            *v.pFloat = static_cast<float>(d);
    }
    const auto checked = [this](int nId) {
        return ItemAs<QAbstractButton>(nId)->isChecked() ? 1 : 0;
    };
    m_nSelectionMode =
        RadioValue(ItemAs<QAbstractButton>(kSingleRadio), ItemAs<QAbstractButton>(kMultipleRadio));
    m_nPointerStyle =
        RadioValue(ItemAs<QAbstractButton>(kSolidRadio), ItemAs<QAbstractButton>(kWireRadio));
    m_nPointerOnBegin = checked(kPointerOnBeginCheck);
    m_nSphereAtStart = checked(kSphereCheck);
    m_nTxtAll = checked(kTxtAllCheck);
    m_nZAdjusting = checked(kZAdjustingCheck);
    m_nHandleZValuesNew = checked(kHandleZCheck);
    return TRUE;
}

// Reads the controls first because m_nPointerOnBegin has to reflect the box just clicked. The
// check boxes come last in ReadControls, so if a number cannot be read, the state set here follows
// the earlier value.
void CParaAllgemein::UpdatePointerControls()
{
    ReadControls();
    ParaControls::EnableItems([this](int nId) { return Item(nId); }, kFirstPointerItem,
                              kLastPointerItem, m_nPointerOnBegin != 0);
}

// Finds the colour that belongs to the slider and takes over its new value; an id that is none of
// the three sliders changes nothing.
void CParaAllgemein::OnHScroll(int nSliderId)
{
    for (int k = 0; k < 3; ++k)
        if (kAmbientSliders[k] == nSliderId)
            // The text change marks the page changed.
            m_dBasicAmbient[k] = ParaControls::FollowSlider(ItemAs<QSlider>(nSliderId),
                                                            ItemAs<QLineEdit>(kAmbientFields[k]));
}

void CParaAllgemein::OnLightCountDeltaPos(int nCount)
{
    // The same limits as the light count row in SpinValues; a count outside them changes neither
    // the member nor the sheet.
    if (nCount > 8 || nCount < 1)
        return;
    MarkChanged();
    ReadControls();
    // Set after ReadControls, so that the reported count holds even if that call stopped early or
    // read something else from the field.
    m_nLightCount = nCount;
    if (!m_pSheet)
        return;
    // Removes at the same index each time, since the pages behind move up by one. Every page from
    // the second light on goes, even when the count grows: from 3 to 5 lights, pages 2 and 3 are
    // taken out and 2 to 5 put in, which keeps them in order.
    while (m_pSheet->GetPageCount() > kPagesBeforeSecondLight)
        m_pSheet->RemovePage(kPagesBeforeSecondLight);
    // With one light there is nothing to add back, because the first light's page was not removed
    // above.
    if (nCount <= 1 || !m_pLightPages)
        return;
    // i is the light's number counted from 1, and its page is at index i - 1: a count of 3 adds
    // indexes 1 and 2. A list that is too short or holds a null entry just yields fewer pages.
    for (int i = 2; i <= nCount; ++i)
        if (static_cast<size_t>(i - 1) < m_pLightPages->size())
            if (CParaLight* pPage = (*m_pLightPages)[i - 1])
                m_pSheet->AddPage(pPage);
}

// A page whose controls were never built has nothing to read and may be left. The test must come
// first, as ReadControls uses the controls without checking for them.
BOOL CParaAllgemein::OnKillActive() { return !HasControls() || ReadControls(); }

BOOL CParaAllgemein::OnOK()
{
    // A number that cannot be read stops the OK here, before the change is reported, so no
    // half-read page is announced.
    if (!OnKillActive())
        return FALSE;
    ReportChange();
    return TRUE;
}
