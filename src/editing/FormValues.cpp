// The property form: loading the selected object's values into the fields.
#include "editing/CZavEdFormDetail.h"

#include "view/CColorListBox.h"
#include "view/CViewDocument.h"
#include "view/CZavEdView.h"

#include "core/CPosition.h"
#include "core/CTools.h"
#include "core/ZavTyp.h"
#include "model/C3DObject.h"
#include "operations/drilling-marking/CSZ.h"
#include "operations/nails/CMPL.h"
#include "parts/beams/CBT4.h"
#include "parts/beams/CBT6.h"
#include "zavfile/CZavFile.h"
#include "zavfile/CZavRecordType.h"

namespace
{
double D(CReal r) { return r.GetValue(); }


// The values an object's type may set; cleared (all but the name) before
// each object loads, so that no field shows the value of the object loaded
// before.
void ClearValues(CZavEdFormDetail& f)
{
    CZavSlotValues cleared;
    cleared.m_strName = f.m_values.m_strName;
    f.m_values = cleared;
}
} // namespace

void CZavEdFormDetail::OnObjectSelChange(BOOL bSelectInView)
{
    if (m_bFilling)
        return;
    int nRow = m_lbObjects->currentRow();
    if (nRow >= 0)
    {
        C3DObject* p = GetObjectAtRow(nRow);
        m_pSelectedRecord = p;
        m_nSelectedRow = p ? nRow : -1;
        if (p)
        {
            LoadObjectValues(p);
            NotifyNavigatorSelection(p, nRow);
            if (bSelectInView && GetView())
                GetView()->ShowObjectInView(p);
        }
        else
            NotifyNavigatorSelection(nullptr, -1);
    }
    else
        NotifyNavigatorSelection(nullptr, -1);
    ExchangeToControls();
    if (!m_bKeepView && m_pDoc && GetView())
        GetView()->RepaintWindow();
}

CString CZavEdFormDetail::TypeNameOf(C3DObject* p)
{
    CString str = p->GetTypeName();
    if (str.IsEmpty())
        str = CZavFile::GetKeyword(p->GetTyp()).Trim(); // no type texts loaded
    return str;
}

void CZavEdFormDetail::LoadObjectValues(C3DObject* p)
{
    // Each object shows its own values: an equal record line of another
    // object loads again, and so does the object renumbered by a record
    // put in or taken out above it.
    const CString strLine = p->GetOrgString();
    if (p == m_pLastLoaded && strLine == m_strLastOrgString && p->GetId() == m_nLastLoadedId)
        return;
    m_pLastLoaded = p;
    m_strLastOrgString = strLine;
    m_nLastLoadedId = p->GetId();
    ShowFieldLayout(p->GetTyp());
    m_strType = TypeNameOf(p);
    m_values.m_strName = p->GetName();
    m_dRunningNo = static_cast<double>(p->GetId());
    m_dIndex = p->GetIndex();
    ClearValues(*this);
    LoadTypeValues(p);
    RoundAllValues();
    ExchangeToControls();
}

// A web's or beam's slots hold its coordinates relative to its module, as
// its record line does; the form shows element coordinates.
void CZavEdFormDetail::LoadPartValues(C3DObject* p)
{
    C3DObject* pModul = p->GetParentModul();
    if (!pModul)
        return;
    const double origin[3] = {D(pModul->GetXLU()), D(pModul->GetYLU()), D(pModul->GetZLU())};
    for (const CZavField& f : CZavRecordTypes::FieldsOf(*p, p->GetTyp()))
    {
        const int nAxis = ZavSlots::AxisOf(f.slot);
        if (double* pValue = nAxis < 0 ? nullptr : m_values.Number(ZavSlots::ForForm(f.slot)))
            *pValue += origin[nAxis];
    }
}

// The z of each corner of a beam; the field table's slots hold the rest.
void CZavEdFormDetail::LoadBeamValues(C3DObject* p)
{
    CBT4* pBeam = dynamic_cast<CBT4*>(p);
    if (!pBeam)
        return;
    if (CBT6* pBT6 = dynamic_cast<CBT6*>(p))
    {
        m_values.m_dZmu = D(pBT6->GetMitteUntenZ());
        m_values.m_dZru = D(p->GetZRU());
        m_values.m_dZro = D(pBeam->GetRechtsObenZ());
        m_values.m_dZmo = D(pBT6->GetMitteObenZ());
        m_values.m_dZlo = D(pBeam->GetZLO());
    }
    else
    {
        // The BT4 layout shows these rows under the ru, ro and lo labels.
        m_values.m_dZmu = D(p->GetZRU());
        m_values.m_dZru = D(pBeam->GetRechtsObenZ());
        m_values.m_dZro = D(pBeam->GetZLO());
    }
}

void CZavEdFormDetail::LoadOperationValues(C3DObject* p)
{
    if (CMPL* pMPL = dynamic_cast<CMPL*>(p))
    {
        m_values.m_dZlu = D(pMPL->GetParamZa());
        m_values.m_dZmu = D(pMPL->GetParamZe());
    }
    else if (dynamic_cast<CSZ*>(p))
    {
        m_values.m_dXlu = D(p->GetXLU());
        m_values.m_dYlu = D(p->GetYLU());
        m_values.m_dZlu = D(p->GetZLU());
    }
}

void CZavEdFormDetail::LoadTypeValues(C3DObject* p)
{
    const int t = p->GetTyp();
    // The index field shows the index or a machining's one value.
    ZavFields::ForEachSlot(*p, CZavRecordTypes::FieldsOf(*p, t), [this](CZavSlotValue v) {
        if (v.slot == CZavFieldSlot::kIndex || v.slot == CZavFieldSlot::kValue)
            m_dIndex = v.d;
        else
        {
            v.slot = ZavSlots::ForForm(v.slot);
            m_values.Take(v);
        }
    });
    if (t >= ZavTyp::kOG && t <= ZavTyp::kBT6)
    {
        LoadPartValues(p);
        LoadBeamValues(p);
    }
    else if (CTools::IsLayerType(t) || ZavTyp::IsModulRecord(t))
        return; // the field table's slots hold every value of a board, panel or module
    else
        LoadOperationValues(p);
}

void CZavEdFormDetail::RoundAllValues()
{
    for (double* p :
         {&m_values.m_dWidth, &m_values.m_dHeight, &m_values.m_dLength, &m_dRunningNo,
          &m_dIndex,          &m_values.m_dYlu,    &m_values.m_dZlu,    &m_values.m_dXlo,
          &m_values.m_dYlo,   &m_values.m_dZlo,    &m_values.m_dXmo,    &m_values.m_dYmo,
          &m_values.m_dZmo,   &m_values.m_dYmu,    &m_values.m_dZmu,    &m_values.m_dXro,
          &m_values.m_dYro,   &m_values.m_dZro,    &m_values.m_dXru,    &m_values.m_dYru,
          &m_values.m_dZru,   &m_values.m_dXlu,    &m_values.m_dXmu,    &m_dPieceCount})
        *p = RoundTo3(*p);
}
