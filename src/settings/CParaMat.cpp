// CParaMat: values, INI section, controls and OK handling of the material
// page.
#include "settings/CParaMat.h"

// Qt before the core headers: the number operators of core/CReal.h must not
// take part in Qt's signal templates.
#include <QCheckBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QSlider>
#include <QSpinBox>

#include "settings/ControlSignals.h"
#include "settings/ParaPageControls.h"
#include "view/CLightSource.h"

namespace
{
// Keeps the colours, the shininess and the colour switch of the material in members and carries
// them to and from the INI, a CLightSource and the controls. The constructors load the INI values,
// LoadFromLightSource can replace them, and OnInitPage shows them once BuildControls has
// registered the controls by id. Colours return to the members through the sliders alone, switch
// and shininess through ReadControls. WriteSettings stores the members only, so the page must be
// read back first.
constexpr int kColorMaterialCheck = 22227;
constexpr int kAmbientGroup = 22228;
constexpr int kDiffuseGroup = 22238;
constexpr int kSpecularGroup = 22248;
constexpr int kShininessLabel = 22258;
constexpr int kShininessField = 22259;
// Second id of the spin box that also answers to 22259; BuildControls registers one widget under
// both.
constexpr int kShininessSpin = 22260;
constexpr int kColorGroups[3] = {kAmbientGroup, kDiffuseGroup, kSpecularGroup};
// The last item that colour material disables (the diffuse blue slider).
constexpr int kLastOwnColorItem = 22247;

const wchar_t* const kSection = L"Material";
const wchar_t* const kColorMaterialKey = L"Mat_Original_Colors";
// Reading and writing order; "Abmient" is the keys' spelling.
const wchar_t* const kColorKeys[9] = {L"Mat_AbmientRED", L"Mat_AbmientGREEN", L"Mat_AbmientBLUE",
                                      L"Mat_DiffuseRED", L"Mat_DiffuseGREEN", L"Mat_DiffuseBLUE",
                                      L"Mat_SpecRED",    L"Mat_SpecGREEN",    L"Mat_SpecBLUE"};
const wchar_t* const kShininessKey = L"Mat_Shininess";

using ParaControls::GroupFieldId;
using ParaControls::GroupSliderId;
} // namespace

// Reads the INI as well, unlike the default constructor of CParaLight, which leaves its values at
// 0.
CParaMat::CParaMat() : CSettingsPage(kTemplateId, 0, CString()) { ReadSettings(); }

CParaMat::CParaMat(int nTemplateId, int nCaptionId)
    : CSettingsPage(nTemplateId, nCaptionId, CString(L"Material"))
{
    ReadSettings();
}

void CParaMat::ReadSettings()
{
    using ParaControls::ReadIni;
    m_bColorMaterial = ReadIni(kSection, kColorMaterialKey, 1);
    // The three rows follow the group order of kColorKeys; WriteSettings must use the same order,
    // or the colours change places on the next start.
    double* const colors[3] = {m_dAmbient, m_dDiffuse, m_dSpecular};
    ParaControls::ReadColors(kSection, kColorKeys, CString(), colors);
    m_nShininess = ReadIni(kSection, kShininessKey, 0);
}

void CParaMat::WriteSettings()
{
    using ParaControls::WriteIni;
    WriteIni(kSection, kColorMaterialKey, m_bColorMaterial);
    const double* const colors[3] = {m_dAmbient, m_dDiffuse, m_dSpecular};
    ParaControls::WriteColors(kSection, kColorKeys, CString(), colors);
    WriteIni(kSection, kShininessKey, m_nShininess);
}

// Changes the members only. Controls already on screen keep their old values until OnInitPage runs
// again.
void CParaMat::LoadFromLightSource(const CLightSource* pLight)
{
    if (!pLight)
        return;
    m_bColorMaterial = pLight->IsColorMaterial();
    m_dAmbient[0] = pLight->GetMaterialAmbientRed();
    m_dAmbient[1] = pLight->GetMaterialAmbientGreen();
    m_dAmbient[2] = pLight->GetMaterialAmbientBlue();
    m_dDiffuse[0] = pLight->GetMaterialDiffuseRed();
    m_dDiffuse[1] = pLight->GetMaterialDiffuseGreen();
    m_dDiffuse[2] = pLight->GetMaterialDiffuseBlue();
    m_dSpecular[0] = pLight->GetMaterialSpecularRed();
    m_dSpecular[1] = pLight->GetMaterialSpecularGreen();
    m_dSpecular[2] = pLight->GetMaterialSpecularBlue();
    m_nShininess = pLight->GetShininess();
}

void CParaMat::BuildControls(QWidget* pPage)
{
    QGridLayout* pGrid = ParaControls::FrameGrid(pPage);
    const auto add = [this](int nId, QWidget* p) { AddItem(nId, p); };
    ParaControls::Place(new QCheckBox(QStringLiteral("Set own colors of material"), pPage), pGrid,
                        0, 1, 3, kColorMaterialCheck, add);
    int nRow =
        ParaControls::ColorGroup(pPage, pGrid, 1, kAmbientGroup, QStringLiteral("Ambient"), add);
    nRow =
        ParaControls::ColorGroup(pPage, pGrid, nRow, kDiffuseGroup, QStringLiteral("Diffuse"), add);
    nRow = ParaControls::ColorGroup(pPage, pGrid, nRow, kSpecularGroup, QStringLiteral("Specular"),
                                    add);
    ParaControls::RowLabel(pPage, pGrid, nRow, kShininessLabel, QStringLiteral("Shininess:"), add);
    // The field and its spin button are one spin box.
    QSpinBox* pSpin = ParaControls::Spin(pPage, kShininessField, 0, 128);
    ParaControls::Place(pSpin, pGrid, nRow, 2, 1, kShininessField, add);
    // Registers the same widget a second time, so that a lookup by either id reaches it.
    AddItem(kShininessSpin, pSpin);
    // Looks the controls up by id, so it has to come after the last AddItem.
    ConnectControls();
}

void CParaMat::ConnectControls()
{
    for (int nGroup : kColorGroups)
        for (int k = 0; k < 3; ++k)
        {
            const int nSlider = GroupSliderId(nGroup, k);
            OnValueChanged(ItemAs<QSlider>(nSlider), [this, nSlider](int) { OnHScroll(nSlider); });
            // OnHScroll sets no change flag itself: FollowSlider rewrites the field, and the
            // changed text arrives here.
            OnTextChanged(ItemAs<QLineEdit>(GroupFieldId(nGroup, k)), [this] { MarkChanged(); });
        }
    OnValueChanged(ItemAs<QSpinBox>(kShininessField), [this](int) { MarkChanged(); });
    OnClicked(ItemAs<QCheckBox>(kColorMaterialCheck), [this] { OnColorMaterial(); });
}

void CParaMat::OnInitPage()
{
    // Switch and shininess must be on show before OnColorMaterial runs, since its ReadControls
    // writes both back. An unset spin box would overwrite m_nShininess.
    ItemAs<QCheckBox>(kColorMaterialCheck)->setChecked(m_bColorMaterial != 0);
    auto* pSpin = ItemAs<QSpinBox>(kShininessField);
    // The spin box clamps to 0 to 128: a stored 200 is shown as 128, and the read-back in
    // OnColorMaterial puts 128 into the member.
    pSpin->setValue(m_nShininess);
    const double* colors[3] = {m_dAmbient, m_dDiffuse, m_dSpecular};
    for (int g = 0; g < 3; ++g)
        for (int k = 0; k < 3; ++k)
            ParaControls::ShowColor(ItemAs<QSlider>(GroupSliderId(kColorGroups[g], k)),
                                    ItemAs<QLineEdit>(GroupFieldId(kColorGroups[g], k)),
                                    colors[g][k]);
    // Called directly because setChecked emits no clicked signal; it brings the enabled state in
    // line with the switch.
    OnColorMaterial();
    // Must stay last, as filling the controls and OnColorMaterial have set the flag.
    m_bChanged = FALSE;
}

void CParaMat::MarkChanged()
{
    if (!m_bChanged)
        m_bChanged = TRUE;
}

// The switch is read first, so it is up to date even if the shininess is refused. The limits
// repeat those given to the spin box in BuildControls and should change with them.
BOOL CParaMat::ReadControls()
{
    m_bColorMaterial = ItemAs<QCheckBox>(kColorMaterialCheck)->isChecked() ? 1 : 0;
    return ReadInt(kShininessField, m_nShininess, true, 0, 128);
}

// Points into the colour member that belongs to the slider, or is null for another id. 22247 is
// 22238 + 9, the diffuse blue slider, and gives m_dDiffuse[2]; its field is 22246.
double* CParaMat::Component(int nSliderId)
{
    double* const colors[3] = {m_dAmbient, m_dDiffuse, m_dSpecular};
    return ParaControls::GroupComponent(colors, kColorGroups, nSliderId);
}

void CParaMat::OnHScroll(int nSliderId)
{
    double* pComponent = Component(nSliderId);
    if (!pComponent)
        return;
    *pComponent =
        ParaControls::FollowSlider(ItemAs<QSlider>(nSliderId), ItemAs<QLineEdit>(nSliderId - 1));
}

// Reads the switch before using it. When it is on, the items 22228 to 22247, that is the ambient
// and diffuse groups, are disabled; the specular group from 22248 on and the shininess stay as
// they are.
void CParaMat::OnColorMaterial()
{
    MarkChanged();
    ReadControls();
    ParaControls::EnableItems([this](int nId) { return Item(nId); }, kAmbientGroup,
                              kLastOwnColorItem, m_bColorMaterial == 0);
}

// HasControls is tested first because ReadControls uses the widgets directly; a page that was
// never built can be left with its loaded values.
BOOL CParaMat::OnKillActive() { return !HasControls() || ReadControls(); }

BOOL CParaMat::OnOK()
{
    if (!OnKillActive())
        return FALSE;
    // Comes after the read-back, so the members are current when the sheet is told of the change.
    ReportChange();
    return TRUE;
}
