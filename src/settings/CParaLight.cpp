// CParaLight: values, INI section, controls and OK handling of a light
// source page.
#include "settings/CParaLight.h"

// Qt before the core headers: the number operators of core/CReal.h must not
// take part in Qt's signal templates.
#include <QCheckBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QSlider>

#include "core/CTools.h"
#include "settings/ControlSignals.h"
#include "settings/ParaPageControls.h"
#include "view/CLightSource.h"

namespace
{
// Carries one light's values between the members, the INI, a CLightSource and the controls.
// ReadSettings or LoadFromLightSource fills the members, BuildControls creates the controls and
// registers them by id, and OnInitPage then copies the members into them. After that a slider
// writes its colour back at once, while ReadControls takes the switches and numbers on a click on
// either check box and on leaving the page. WriteSettings sees only the members, so edits must
// have been read back before it runs. Several methods address their controls as id ranges, which
// makes the numbering below part of the logic.
constexpr int kAmbientGroup = 22261;
constexpr int kDiffuseGroup = 22271;
constexpr int kSpecularGroup = 22281;
constexpr int kPositionGroup = 22291;
// Every second id: the label of a field has the id just below it, so field 22293 goes with label
// 22292. NumberRows relies on that gap.
constexpr int kPositionFields[3] = {22293, 22295, 22297};
// 22298 is the last id that OnLightEnabled switches. The check box 22299 lies outside that range,
// and the spot labels and fields from 22300 to 22309 belong to OnSpotEnabled, so renumbering an
// item can move it from one range to the other.
constexpr int kSpotGroup = 22298;
constexpr int kSpotCheck = 22299;
constexpr int kDirectionFields[3] = {22301, 22303, 22305};
constexpr int kAngleField = 22307;
// Also the upper end of the id ranges in ConnectControls and OnSpotEnabled: a spot field with a
// higher id would get neither change tracking nor enabling.
constexpr int kExponentField = 22309;
constexpr int kEnabledCheck = 22310;
// The position in this array picks the row of the colors tables in the methods below (0 ambient, 1
// diffuse, 2 specular), so both orders must change together.
constexpr int kColorGroups[3] = {kAmbientGroup, kDiffuseGroup, kSpecularGroup};

// The keys in reading and writing order; the index is appended.
const wchar_t* const kColorKeys[9] = {L"AmbientRED_",  L"AmbientGREEN_",  L"AmbientBLUE_",
                                      L"DiffuseRED_",  L"DiffuseGREEN_",  L"DiffuseBLUE_",
                                      L"SpecularRED_", L"SpecularGREEN_", L"SpecularBLUE_"};
const wchar_t* const kPositionKeys[3] = {L"PositionX_", L"PositionY_", L"PositionZ_"};
const wchar_t* const kDirectionKeys[3] = {L"SpotDirectionX_", L"SpotDirectionY_",
                                          L"SpotDirectionZ_"};
const wchar_t* const kSpotKey = L"LightSpot_";
const wchar_t* const kAngleKey = L"SpotAngle_";
const wchar_t* const kExponentKey = L"SpotExponent_";
const wchar_t* const kEnabledKey = L"Enabled_Light_";

using ParaControls::GroupFieldId;
using ParaControls::GroupSliderId;

QString Fixed3(double d) { return QString::number(d, 'f', 3); }

// Labelled number fields in column 2 from row nRow on; the label of a
// field has the id before the field's.
void NumberRows(QWidget* pPage, QGridLayout* pGrid, int nRow, const int* pFields,
                const char* const* pLabels, int nCount, const ParaControls::AddItemFn& add)
{
    for (int k = 0; k < nCount; ++k)
    {
        ParaControls::RowLabel(pPage, pGrid, nRow + k, pFields[k] - 1,
                               QString::fromLatin1(pLabels[k]), add);
        // pPage owns the new field as its Qt parent; add registers it under its id, through which
        // ShowNumbers and ReadControls find it later.
        ParaControls::Place(new QLineEdit(pPage), pGrid, nRow + k, 2, 1, pFields[k], add);
    }
}
} // namespace

CParaLight::CParaLight() : CSettingsPage(kTemplateId, 0, CString()) {}

CParaLight::CParaLight(int nTemplateId, int nCaptionId, int nIndex)
    : CSettingsPage(nTemplateId, nCaptionId, CString(L"Light ") + CTools::IntToString(nIndex)),
      m_nIndex(nIndex)
{
    // Needs m_nIndex, which the initializer list has set by now: the section and key names are
    // built from it.
    ReadSettings();
}

void CParaLight::ReadSettings()
{
    using ParaControls::ReadIni;
    using ParaControls::ReadThousandths;
    // The index goes into the section and into the key: light 2 keeps its ambient red in section
    // Light2 under AmbientRED_2. WriteSettings has to build the same names, or saved values are
    // not found again.
    const CString strNr = CTools::IntToString(m_nIndex);
    const CString strSection = CString(L"Light") + strNr;
    // One pointer per colour group, in the group order of kColorKeys, so the values land directly
    // in the member arrays.
    float* const colors[3] = {m_fAmbient, m_fDiffuse, m_fSpecular};
    ParaControls::ReadColors(strSection, kColorKeys, strNr, colors);
    for (int i = 0; i < 3; ++i)
        m_dPosition[i] = ReadThousandths(strSection, kPositionKeys[i] + strNr);
    m_bSpotEnabled = ReadIni(strSection, kSpotKey + strNr, 0);
    for (int i = 0; i < 3; ++i)
        m_dSpotDirection[i] = ReadThousandths(strSection, kDirectionKeys[i] + strNr);
    m_dSpotAngle = ReadThousandths(strSection, kAngleKey + strNr);
    m_dSpotExponent = ReadThousandths(strSection, kExponentKey + strNr);
    m_bEnabled = ReadIni(strSection, kEnabledKey + strNr, 0);
}

// Stores the members as they stand without looking at the controls; a number still being typed is
// stored only after ReadControls has taken it.
void CParaLight::WriteSettings()
{
    using ParaControls::WriteIni;
    using ParaControls::WriteThousandths;
    const CString strNr = CTools::IntToString(m_nIndex);
    const CString strSection = CString(L"Light") + strNr;
    const float* const colors[3] = {m_fAmbient, m_fDiffuse, m_fSpecular};
    ParaControls::WriteColors(strSection, kColorKeys, strNr, colors);
    for (int i = 0; i < 3; ++i)
        WriteThousandths(strSection, kPositionKeys[i] + strNr, m_dPosition[i]);
    WriteIni(strSection, kSpotKey + strNr, m_bSpotEnabled);
    for (int i = 0; i < 3; ++i)
        WriteThousandths(strSection, kDirectionKeys[i] + strNr, m_dSpotDirection[i]);
    WriteThousandths(strSection, kAngleKey + strNr, m_dSpotAngle);
    WriteThousandths(strSection, kExponentKey + strNr, m_dSpotExponent);
    WriteIni(strSection, kEnabledKey + strNr, m_bEnabled);
}

// Replaces what ReadSettings loaded but leaves m_nIndex alone, so a later WriteSettings still uses
// this page's own section. The controls are not refreshed; OnInitPage brings the new values to the
// screen.
void CParaLight::LoadFromLightSource(const CLightSource* pLight)
{
    if (!pLight)
        return;
    m_fAmbient[0] = pLight->GetAmbientRed();
    m_fAmbient[1] = pLight->GetAmbientGreen();
    m_fAmbient[2] = pLight->GetAmbientBlue();
    m_fDiffuse[0] = pLight->GetDiffuseRed();
    m_fDiffuse[1] = pLight->GetDiffuseGreen();
    m_fDiffuse[2] = pLight->GetDiffuseBlue();
    m_fSpecular[0] = pLight->GetSpecularRed();
    m_fSpecular[1] = pLight->GetSpecularGreen();
    m_fSpecular[2] = pLight->GetSpecularBlue();
    m_bEnabled = pLight->IsEnabled();
    m_dPosition[0] = pLight->GetPositionX();
    m_dPosition[1] = pLight->GetPositionY();
    m_dPosition[2] = pLight->GetPositionZ();
    m_bSpotEnabled = pLight->IsSpotEnabled();
    m_dSpotDirection[0] = pLight->GetSpotDirectionX();
    m_dSpotDirection[1] = pLight->GetSpotDirectionY();
    m_dSpotDirection[2] = pLight->GetSpotDirectionZ();
    m_dSpotAngle = pLight->GetSpotCutoff();
    m_dSpotExponent = pLight->GetSpotExponent();
}

void CParaLight::BuildControls(QWidget* pPage)
{
    QGridLayout* pGrid = ParaControls::FrameGrid(pPage);
    const auto add = [this](int nId, QWidget* p) { AddItem(nId, p); };
    // Each builder returns the first row after its group and the next one starts there, so a group
    // added in between moves the rest down by itself.
    int nRow =
        ParaControls::ColorGroup(pPage, pGrid, 0, kAmbientGroup, QStringLiteral("Ambient"), add);
    nRow =
        ParaControls::ColorGroup(pPage, pGrid, nRow, kDiffuseGroup, QStringLiteral("Diffuse"), add);
    nRow = ParaControls::ColorGroup(pPage, pGrid, nRow, kSpecularGroup, QStringLiteral("Specular"),
                                    add);
    nRow = BuildPosition(pPage, pGrid, nRow);
    nRow = BuildSpot(pPage, pGrid, nRow);
    ParaControls::Place(new QCheckBox(QStringLiteral("Light enabled"), pPage), pGrid, nRow, 1, 3,
                        kEnabledCheck, add);
    // Has to follow all the builders, since it looks the controls up by the ids they registered.
    ConnectControls();
}

int CParaLight::BuildPosition(QWidget* pPage, QGridLayout* pGrid, int nRow)
{
    const auto add = [this](int nId, QWidget* p) { AddItem(nId, p); };
    // Four rows: the frame's first one, which holds no field, and one for each axis from nRow + 1
    // on.
    const int nNext = ParaControls::GroupFrame(pPage, pGrid, nRow, 4, kPositionGroup,
                                               QStringLiteral("Position"), add);
    const char* const labels[3] = {"X-axis:", "Y-axis:", "Z-axis:"};
    NumberRows(pPage, pGrid, nRow + 1, kPositionFields, labels, 3, add);
    return nNext;
}

int CParaLight::BuildSpot(QWidget* pPage, QGridLayout* pGrid, int nRow)
{
    const auto add = [this](int nId, QWidget* p) { AddItem(nId, p); };
    // Seven rows: the frame's first one, the check box at nRow + 1 and the five numbers from nRow
    // + 2 to nRow + 6.
    const int nNext = ParaControls::GroupFrame(pPage, pGrid, nRow, 7, kSpotGroup,
                                               QStringLiteral("SpotLight Properties"), add);
    ParaControls::Place(new QCheckBox(QStringLiteral("Spot-effect enabled"), pPage), pGrid,
                        nRow + 1, 1, 3, kSpotCheck, add);
    // Runs parallel to labels: same order, same length, and the count 5 handed to NumberRows has
    // to match both.
    const int fields[5] = {kDirectionFields[0], kDirectionFields[1], kDirectionFields[2],
                           kAngleField, kExponentField};
    const char* const labels[5] = {
        "X-direction:", "Y-direction:", "Z-direction:", "Angle:", "Exponent:"};
    NumberRows(pPage, pGrid, nRow + 2, fields, labels, 5, add);
    return nNext;
}

// The id loop from 22261 to 22309 also meets frames, labels, sliders and the spot check box. The
// qobject_cast gives null for those, so only line edits are connected.
void CParaLight::ConnectControls()
{
    for (int nGroup : kColorGroups)
        for (int k = 0; k < 3; ++k)
        {
            const int nSlider = GroupSliderId(nGroup, k);
            // nSlider is captured by value because the loop variable no longer exists when the
            // slider moves.
            OnValueChanged(ItemAs<QSlider>(nSlider), [this, nSlider](int) { OnHScroll(nSlider); });
        }
    // Every text field marks a change (the colour fields through the
    // sliders, the others as the operator types).
    for (int nId = kAmbientGroup; nId <= kExponentField; ++nId)
        if (auto* pEdit = qobject_cast<QLineEdit*>(Item(nId)))
            OnTextChanged(pEdit, [this] { MarkChanged(); });
    // setChecked emits no clicked signal, so filling the page does not start these handlers;
    // OnInitPage calls them itself.
    OnClicked(ItemAs<QCheckBox>(kSpotCheck), [this] { OnSpotEnabled(); });
    OnClicked(ItemAs<QCheckBox>(kEnabledCheck), [this] { OnLightEnabled(); });
}

void CParaLight::OnInitPage()
{
    // Check boxes and fields must be filled before the handlers below run, because ReadControls
    // copies them back over the members.
    ItemAs<QCheckBox>(kSpotCheck)->setChecked(m_bSpotEnabled != 0);
    ItemAs<QCheckBox>(kEnabledCheck)->setChecked(m_bEnabled != 0);
    const float* colors[3] = {m_fAmbient, m_fDiffuse, m_fSpecular};
    for (int g = 0; g < 3; ++g)
        for (int k = 0; k < 3; ++k)
            ParaControls::ShowColor(ItemAs<QSlider>(GroupSliderId(kColorGroups[g], k)),
                                    ItemAs<QLineEdit>(GroupFieldId(kColorGroups[g], k)),
                                    colors[g][k]);
    // The switches read the fields back: they show the full values then,
    // and the three-decimal form afterwards.
    ShowNumbers(false);
    // With three decimals on show, an exponent of 0.12345 would be read back as 0.123 and the
    // member would lose its last digits. Shown in full it survives both handlers.
    OnLightEnabled();
    OnSpotEnabled();
    ShowNumbers(true);
    // Must stay last: the text changes above and both handlers set the flag, and merely opening
    // the page would count as a change.
    m_bChanged = FALSE;
}

void CParaLight::ShowNumbers(bool bFixed3)
{
    const auto show = [this, bFixed3](int nId, double d) {
        if (bFixed3)
            ItemAs<QLineEdit>(nId)->setText(Fixed3(d));
        else
            ShowDouble(nId, d);
    };
    for (int k = 0; k < 3; ++k)
    {
        show(kPositionFields[k], m_dPosition[k]);
        show(kDirectionFields[k], m_dSpotDirection[k]);
    }
    show(kAngleField, m_dSpotAngle);
    show(kExponentField, m_dSpotExponent);
}

void CParaLight::MarkChanged()
{
    if (!m_bChanged)
        m_bChanged = TRUE;
}

// Stops at the first refused field. Members read before it keep their new values and later ones
// their old: a refused exponent leaves the new position in place and direction and angle
// untouched. The colours are not read here but in OnHScroll and OnKillActive.
BOOL CParaLight::ReadControls()
{
    // The switches first, so that a refused number never leaves the
    // enabled state of the items behind the check boxes.
    m_bSpotEnabled = ItemAs<QCheckBox>(kSpotCheck)->isChecked() ? 1 : 0;
    m_bEnabled = ItemAs<QCheckBox>(kEnabledCheck)->isChecked() ? 1 : 0;
    for (int k = 0; k < 3; ++k)
        if (!ReadDouble(kPositionFields[k], m_dPosition[k]))
            return FALSE;
    // The exponent is limited to 0 to 100 and the angle below to 0 to 90; position and direction
    // are read without limits.
    if (!ReadDouble(kExponentField, m_dSpotExponent, true, 0, 100))
        return FALSE;
    for (int k = 0; k < 3; ++k)
        if (!ReadDouble(kDirectionFields[k], m_dSpotDirection[k]))
            return FALSE;
    return ReadDouble(kAngleField, m_dSpotAngle, true, 0, 90);
}

void CParaLight::EnableItems(int nFirst, int nLast, bool bEnable)
{
    ParaControls::EnableItems([this](int nId) { return Item(nId); }, nFirst, nLast, bEnable);
}

// Gives a pointer into the colour members, or null for an id that is no colour slider. Slider
// 22280, for example, is 22271 + 9, the last of the diffuse group, and leads to m_fDiffuse[2]; its
// field is 22279.
float* CParaLight::Component(int nSliderId)
{
    float* const colors[3] = {m_fAmbient, m_fDiffuse, m_fSpecular};
    return ParaControls::GroupComponent(colors, kColorGroups, nSliderId);
}

void CParaLight::OnHScroll(int nSliderId)
{
    float* pComponent = Component(nSliderId);
    if (!pComponent)
        return;
    // The field is the one before the slider; its text marks the change.
    *pComponent =
        ParaControls::FollowSlider(ItemAs<QSlider>(nSliderId), ItemAs<QLineEdit>(nSliderId - 1));
}

void CParaLight::OnSpotEnabled()
{
    MarkChanged();
    // Also takes the numbers typed so far. A refusal is ignored, as the two switches have been
    // read by then and only they decide what is enabled.
    ReadControls();
    // With the light off the spot items are left as they are; OnLightEnabled calls this method
    // again when the light is switched on.
    if (!m_bEnabled)
        return;
    // Starts at 22300, the first label, so the check box 22299 is not disabled by its own switch
    // and can turn the spot on again.
    EnableItems(kSpotCheck + 1, kExponentField, m_bSpotEnabled != 0);
}

void CParaLight::OnLightEnabled()
{
    MarkChanged();
    ReadControls();
    EnableItems(kAmbientGroup, kSpotGroup, m_bEnabled != 0);
    // The spot items depend on both switches, so they are settled after the light's own range.
    OnSpotEnabled();
}

BOOL CParaLight::OnKillActive()
{
    // Without controls there is nothing to read back: the members still hold the loaded values and
    // the page may be left.
    if (!HasControls())
        return TRUE;
    // The colours are taken before any number can be refused, so a component of 0.333 shown as
    // 0.33 becomes 0.33 even if ReadControls then returns FALSE.
    float* colors[3] = {m_fAmbient, m_fDiffuse, m_fSpecular};
    for (int g = 0; g < 3; ++g)
        for (int k = 0; k < 3; ++k)
            colors[g][k] = ParaControls::LeadingFloat(
                ItemAs<QLineEdit>(GroupFieldId(kColorGroups[g], k))->text());
    return ReadControls();
}

BOOL CParaLight::OnOK()
{
    if (!OnKillActive())
        return FALSE;
    // Reached only when no field was refused; a refusal returns before the sheet hears of a
    // change.
    ReportChange();
    return TRUE;
}
