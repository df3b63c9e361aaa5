// CParaZoom: the Zoom page's INI keys, controls and data exchange.
#include "settings/CParaZoom.h"

#include "settings/ControlSignals.h"
#include "settings/CSpinButton.h"
#include "settings/ParaPageControls.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace
{
constexpr const wchar_t* kSection = L"Zoom";

// One group box of the page with its numbered fields.
struct FieldRow
{
    int nLabelId;
    const char* pszLabel;
    int nFieldId;
    int nSpinId;
};
struct Group
{
    int nGroupId;
    const char* pszTitle;
    // Room for two rows, of which nRows are filled. In groups with one row the second entry is
    // zeroed and its label pointer is null, so loops must stop at nRows.
    FieldRow rows[2];
    int nRows;
};

// The table drives BuildControls: groups and rows appear in this order. The ids need to be unique
// only within this page; 22212 and 22213, for example, also number the documentation fields of
// CParaWorks.
const Group kGroups[] = {
    {22212,
     "Schrittweite GROB",
     {{22213, "Zoom + ", CParaZoom::IDC_ZOOM_PLUS_GROB, CParaZoom::IDC_ZOOM_PLUS_GROB_SPIN},
      {22216, "Zoom - ", CParaZoom::IDC_ZOOM_MINUS_GROB, CParaZoom::IDC_ZOOM_MINUS_GROB_SPIN}},
     2},
    {22219,
     "Schrittweite FINE",
     {{22220, "Zoom + ", CParaZoom::IDC_ZOOM_PLUS_FINE, CParaZoom::IDC_ZOOM_PLUS_FINE_SPIN},
      {22223, "Zoom - ", CParaZoom::IDC_ZOOM_MINUS_FINE, CParaZoom::IDC_ZOOM_MINUS_FINE_SPIN}},
     2},
    {22357,
     "Drehen",
     {{22359, "Schrittweite", CParaZoom::IDC_TURN_STEP, CParaZoom::IDC_TURN_SPIN}},
     1},
    {22358,
     "Verschieben",
     {{22360, "Schrittweite", CParaZoom::IDC_MOVE_STEP, CParaZoom::IDC_MOVE_SPIN}},
     1},
    {22379,
     "Explosion",
     {{22380, "Schrittweite", CParaZoom::IDC_EXPLODE_STEP, CParaZoom::IDC_EXPLODE_SPIN}},
     1},
};

// The spin ranges, in the order they are set.
struct SpinRange
{
    int nSpinId;
    int nLower;
    int nUpper;
};
// The limits of the four zoom spins are repeated as numbers in Exchange, 1 to 20 for fine and 1 to
// 9 for coarse steps. Change both places together, or field and spin will accept different values.
const SpinRange kRanges[] = {
    {CParaZoom::IDC_ZOOM_PLUS_FINE_SPIN, 1, 20}, {CParaZoom::IDC_ZOOM_MINUS_FINE_SPIN, 1, 20},
    {CParaZoom::IDC_ZOOM_PLUS_GROB_SPIN, 1, 9},  {CParaZoom::IDC_ZOOM_MINUS_GROB_SPIN, 1, 9},
    {CParaZoom::IDC_MOVE_SPIN, 1, 500},          {CParaZoom::IDC_TURN_SPIN, 1, 359},
    {CParaZoom::IDC_EXPLODE_SPIN, 50, 1000},
};

} // namespace

CParaZoom::CParaZoom() : CSettingsPage(kTemplateId, 0, CString(L"Zoom")) { ReadSettings(); }

CParaZoom::CParaZoom(UINT nTemplateId, UINT nCaptionId)
    : CSettingsPage(static_cast<int>(nTemplateId), static_cast<int>(nCaptionId), CString(L"Zoom"))
{
    ReadSettings();
}

// One table serves reading and writing, so a key can't be spelled differently in the two. The
// pointers lead to members of this object, which is why the table is built on each call; it must
// not outlive the page.
std::array<CParaZoom::KeyRef, 8> CParaZoom::Keys()
{
    return {{
        {L"Zoom_plus_Grob_Step", &m_nZoomPlusGrobStep, 1},
        {L"Zoom_minus_Grob_Step", &m_nZoomMinusGrobStep, 1},
        {L"Zoom_plus_Fine_Step", &m_nZoomPlusFineStep, 1},
        {L"Zoom_minus_Fine_Step", &m_nZoomMinusFineStep, 1},
        {L"Zoom_at_Mouse_release", &m_nZoomAtMouseRelease, 0},
        {L"Move_Step", &m_nMoveStep, 1},
        {L"Turn_Step", &m_nTurnStep, 1},
        {L"Explode_Step", &m_nExplodeStep, 100},
    }};
}

void CParaZoom::ReadSettings()
{
    // Values are taken as stored, with no check against the ranges; a missing key gives the
    // table's default, such as 100 for Explode_Step.
    for (const KeyRef& key : Keys())
        *key.pValue = ParaControls::ReadIni(kSection, key.pszName, key.nDefault);
}

void CParaZoom::WriteSettings()
{
    for (const KeyRef& key : Keys())
        ParaControls::WriteIni(kSection, key.pszName, *key.pValue);
}

void CParaZoom::BuildControls(QWidget* pPage)
{
    auto* pLayout = new QVBoxLayout(pPage);
    const auto add = [this](int nId, QWidget* p) { AddItem(nId, p); };
    for (const Group& group : kGroups)
    {
        auto* pGroup = new QGroupBox(QString::fromLatin1(group.pszTitle), pPage);
        ParaControls::Name(pGroup, group.nGroupId);
        AddItem(group.nGroupId, pGroup);
        auto* pGrid = new QGridLayout(pGroup);
        // Bounded by nRows and not by the array size, because the second row of a short group has
        // no label or ids.
        for (int i = 0; i < group.nRows; ++i)
        {
            const FieldRow& row = group.rows[i];
            ParaControls::Place(new QLabel(QString::fromLatin1(row.pszLabel), pGroup), pGrid, i, 0,
                                1, row.nLabelId, add);
            // The operator types the step or spins it; OK checks the range.
            auto* pField = new QLineEdit(pGroup);
            ParaControls::Place(pField, pGrid, i, 1, 1, row.nFieldId, add);
            auto* pSpin = new CSpinButton(pGroup);
            // The spin is tied to the field of its own row, so the field has to exist first.
            pSpin->SetBuddy(pField);
            ParaControls::Place(pSpin, pGrid, i, 2, 1, row.nSpinId, add);
            // Connected while building, so the first filling of the fields in OnInitPage can
            // already set the change flag. OnInitPage clears it again at its end.
            OnTextChanged(pField, [this] { MarkChanged(); });
        }
        pLayout->addWidget(pGroup);
    }
    auto* pCheck = new QCheckBox(QStringLiteral("Zoom by Mouse-release"), pPage);
    ParaControls::Name(pCheck, IDC_ZOOM_AT_MOUSE_RELEASE);
    AddItem(IDC_ZOOM_AT_MOUSE_RELEASE, pCheck);
    OnClicked(pCheck, [this] { MarkChanged(); });
    pLayout->addWidget(pCheck);
    pLayout->addStretch(1);
}

CSpinButton* CParaZoom::Spin(int nControlId) const { return ItemAs<CSpinButton>(nControlId); }

void CParaZoom::MarkChanged()
{
    if (!m_bChanged)
        m_bChanged = TRUE;
}

void CParaZoom::OnInitPage()
{
    for (const SpinRange& range : kRanges)
    {
        // The spins are set up before the fields are filled, so what finally stands in the fields
        // are the loaded values and not the start position 1.
        Spin(range.nSpinId)->SetRange(range.nLower, range.nUpper);
        Spin(range.nSpinId)->SetPos(1);
    }
    ShowInt(IDC_ZOOM_MINUS_FINE, m_nZoomMinusFineStep);
    ShowInt(IDC_ZOOM_MINUS_GROB, m_nZoomMinusGrobStep);
    ShowInt(IDC_ZOOM_PLUS_FINE, m_nZoomPlusFineStep);
    ShowInt(IDC_ZOOM_PLUS_GROB, m_nZoomPlusGrobStep);
    ItemAs<QCheckBox>(IDC_ZOOM_AT_MOUSE_RELEASE)->setChecked(m_nZoomAtMouseRelease != 0);
    ShowInt(IDC_MOVE_STEP, m_nMoveStep);
    ShowInt(IDC_TURN_STEP, m_nTurnStep);
    ShowInt(IDC_EXPLODE_STEP, m_nExplodeStep);
    // Must stay last: filling the fields above may have run MarkChanged, and without this the page
    // would count as edited as soon as it opens.
    m_bChanged = FALSE;
}

// The fields into the values, stopping at the first refused field.
BOOL CParaZoom::Exchange()
{
    // Reading stops at the first refusal, but fields before it have already been read. If the fine
    // plus step is refused, both minus steps have been taken over, while the coarse plus step, the
    // box and the remaining steps keep their old values.
    if (!ReadInt(IDC_ZOOM_MINUS_FINE, m_nZoomMinusFineStep, true, 1, 20) ||
        !ReadInt(IDC_ZOOM_MINUS_GROB, m_nZoomMinusGrobStep, true, 1, 9) ||
        !ReadInt(IDC_ZOOM_PLUS_FINE, m_nZoomPlusFineStep, true, 1, 20) ||
        !ReadInt(IDC_ZOOM_PLUS_GROB, m_nZoomPlusGrobStep, true, 1, 9))
        return FALSE;
    m_nZoomAtMouseRelease = ItemAs<QCheckBox>(IDC_ZOOM_AT_MOUSE_RELEASE)->isChecked() ? 1 : 0;
    // These three are read without limits of their own here; their ranges stand only in kRanges,
    // for the spins.
    return ReadInt(IDC_MOVE_STEP, m_nMoveStep) && ReadInt(IDC_TURN_STEP, m_nTurnStep) &&
           ReadInt(IDC_EXPLODE_STEP, m_nExplodeStep);
}

BOOL CParaZoom::OnKillActive()
{
    Exchange();
    return Exchange();
}

// A refused field keeps the sheet open before anything is taken from the spins or reported.
BOOL CParaZoom::OnOK()
{
    if (!Exchange())
        return FALSE;
    // From here the spin positions replace the seven steps that Exchange has just read. Only the
    // mouse release switch, which has no spin, keeps its value from Exchange.
    m_nZoomPlusGrobStep = Spin(IDC_ZOOM_PLUS_GROB_SPIN)->GetPos();
    m_nZoomMinusGrobStep = Spin(IDC_ZOOM_MINUS_GROB_SPIN)->GetPos();
    m_nZoomPlusFineStep = Spin(IDC_ZOOM_PLUS_FINE_SPIN)->GetPos();
    m_nZoomMinusFineStep = Spin(IDC_ZOOM_MINUS_FINE_SPIN)->GetPos();
    m_nMoveStep = Spin(IDC_MOVE_SPIN)->GetPos();
    m_nTurnStep = Spin(IDC_TURN_SPIN)->GetPos();
    m_nExplodeStep = Spin(IDC_EXPLODE_SPIN)->GetPos();
    // Reported last, when all eight values are final.
    ReportChange();
    return TRUE;
}
