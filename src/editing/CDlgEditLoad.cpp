// CDlgEdit: loading an object's values into the fields, by type code.
#include "editing/CDlgEdit.h"

#include "editing/EditingTexts.h"

#include "core/CTools.h"
#include "core/ZavTyp.h"
#include "model/C3DObject.h"
#include "operations/nails/CMPL.h"
#include "zavfile/CZavRecordType.h"

#include <QComboBox>

namespace
{
double D(const CReal& r) { return static_cast<double>(r); }

void RoundNumbers(CDlgEditValues& v)
{
    double* const numbers[] = {
        &v.m_dWidth, &v.m_dHeight, &v.m_dLength, &v.m_dXlo,    &v.m_dXlu,    &v.m_dXmo,   &v.m_dXmu,
        &v.m_dXro,   &v.m_dXru,    &v.m_dYlo,    &v.m_dYlu,    &v.m_dYmo,    &v.m_dYmu,   &v.m_dYro,
        &v.m_dYru,   &v.m_dZlo,    &v.m_dZlu,    &v.m_dZmo,    &v.m_dZmu,    &v.m_dZro,   &v.m_dZru,
        &v.m_d0Xlo,  &v.m_d0Ylo,   &v.m_d0Zlo,   &v.m_dXluAlt, &v.m_dYluAlt, &v.m_dYmuAlt};
    for (double* p : numbers)
        *p = EditingTexts::RoundTo3(*p);
}
} // namespace

void CDlgEdit::LoadObjectValues()
{
    if (!m_pObject)
        return;
    m_raw.m_strType = m_pObject->GetTypeName();
    m_raw.m_strName = m_pObject->GetName();
    m_raw.m_nRunningNo = static_cast<int>(m_pObject->GetId());
    m_raw.m_nIndex = m_pObject->GetIndex();
    LoadTypeValues(m_pObject);
    m_v = m_raw;
    RoundNumbers(m_v);
    // The field shows "???" for a nameless object; the object keeps its
    // name unless the operator types another (EffectiveValues).
    if (m_v.m_strName.IsEmpty())
        m_v.m_strName = L"???";
    m_loaded = m_v;
    SaveValues();
    ShowValues();
    m_cbArcType->setCurrentIndex(m_v.m_nArcType);
}

void CDlgEdit::LoadTypeValues(C3DObject* p)
{
    const int nTyp = p->GetTyp();
    ZavSlots::Load(*p, CZavRecordTypes::FieldsOf(*p, nTyp), m_raw, &ZavSlots::ForRecordDialog);
    if (nTyp >= ZavTyp::kOG && nTyp <= ZavTyp::kBT6)
        LoadFrameValues(p);
    else if (CTools::IsLayerType(nTyp) || ZavTyp::IsModulRecord(nTyp))
        return; // the field table's slots hold every value of a board, panel or module
    else
        LoadOperationValues(p);
}

// The field table's slots hold a web's or beam's values, relative to its
// module as its record line holds them; the module row shows the module's
// origin.
void CDlgEdit::LoadFrameValues(C3DObject* p)
{
    CDlgEditValues& v = m_raw;
    if (C3DObject* pModul = p->IsInModulList() ? p->GetParentModul() : nullptr)
    {
        const int nTyp = p->GetTyp();
        double* pTarget[3] = {&v.m_dXmu, &v.m_dYmu, &v.m_dZmu};
        if (nTyp == ZavTyp::kBT4)
            pTarget[0] = &v.m_dXmo, pTarget[1] = &v.m_dYmo, pTarget[2] = &v.m_dZmo;
        else if (nTyp == ZavTyp::kBT6)
            pTarget[0] = &v.m_d0Xlo, pTarget[1] = &v.m_d0Ylo, pTarget[2] = &v.m_d0Zlo;
        *pTarget[0] = D(pModul->GetXLU());
        *pTarget[1] = D(pModul->GetYLU());
        *pTarget[2] = D(pModul->GetZLU());
    }
    if (ZavTyp::IsBeam(p->GetTyp()))
        LoadBeamCorners(p);
}

// A beam has one z: every corner row shows the z of LinksUnten.
void CDlgEdit::LoadBeamCorners(C3DObject* p)
{
    CDlgEditValues& v = m_raw;
    v.m_dZmu = v.m_dZru = v.m_dZro = v.m_dZlu;
    if (p->GetTyp() == ZavTyp::kBT6)
        v.m_dZmo = v.m_dZlo = v.m_dZlu;
}

void CDlgEdit::LoadOperationValues(C3DObject* p)
{
    CDlgEditValues& v = m_raw;
    switch (p->GetTyp())
    {
    case ZavTyp::kMPL:
        if (auto* q = dynamic_cast<CMPL*>(p))
            v.m_dZlu = D(q->GetParamZa()), v.m_dZmu = D(q->GetParamZe());
        break;
    default: break;
    }
}
