// The property form: loading the selected object's values into the fields.
#include "editing/CZavEdFormDetail.h"

#include "view/CColorListBox.h"
#include "view/CViewDocument.h"
#include "view/CZavEdView.h"

#include "core/CPosition.h"
#include "core/CTools.h"
#include "core/ZavTyp.h"
#include "model/C3DObject.h"
#include "model/CPP.h"
#include "operations/drilling-marking/CSZ.h"
#include "operations/nails/CMPL.h"
#include "parts/beams/CBT4.h"
#include "parts/beams/CBT6.h"
#include "zavfile/CZavFile.h"
#include "zavfile/CZavRecordType.h"

namespace
{
double D(CReal r) { return r.GetValue(); }

// The value members an object's type may set; cleared before each object
// loads, so that no field shows the value of the object loaded before.
void ClearValues(CZavEdFormDetail& f)
{
    for (double* p :
         {&f.m_dWidth, &f.m_dHeight, &f.m_dLength, &f.m_dYlu, &f.m_dZlu, &f.m_dXlo, &f.m_dYlo,
          &f.m_dZlo,   &f.m_dXmo,    &f.m_dYmo,    &f.m_dZmo, &f.m_dYmu, &f.m_dZmu, &f.m_dXro,
          &f.m_dYro,   &f.m_dZro,    &f.m_dXru,    &f.m_dYru, &f.m_dZru, &f.m_dXlu, &f.m_dXmu})
        *p = 0;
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
    if (m_pDoc && GetView())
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
    // object loads again.
    const CString strLine = p->GetOrgString();
    if (p == m_pLastLoaded && strLine == m_strLastOrgString)
        return;
    m_pLastLoaded = p;
    m_strLastOrgString = strLine;
    ShowFieldLayout(p->GetTyp());
    m_strType = TypeNameOf(p);
    m_strName = p->GetName();
    m_dRunningNo = static_cast<double>(p->GetId());
    m_dIndex = p->GetIndex();
    ClearValues(*this);
    LoadTypeValues(p);
    RoundAllValues();
    ExchangeToControls();
}

void CZavEdFormDetail::LoadPartValues(C3DObject* p)
{
    m_dLength = D(p->GetLaenge());
    m_dWidth = D(p->GetBreite());
    m_dHeight = D(p->GetHoehe());
    m_dXlu = D(p->GetXLU());
    m_dYlu = D(p->GetYLU());
    m_dZlu = D(p->GetZLU());
}

// The corners of a beam, absolute; the field table's slots hold its sizes,
// index and name.
void CZavEdFormDetail::LoadBeamValues(C3DObject* p)
{
    CBT4* pBeam = dynamic_cast<CBT4*>(p);
    if (!pBeam)
        return;
    m_dXlu = D(p->GetXLU());
    m_dYlu = D(p->GetYLU());
    m_dZlu = D(p->GetZLU());
    if (CBT6* pBT6 = dynamic_cast<CBT6*>(p))
    {
        m_dXmu = D(pBT6->GetMitteUntenX());
        m_dYmu = D(pBT6->GetMitteUntenY());
        m_dZmu = D(pBT6->GetMitteUntenZ());
        m_dXru = D(p->GetXRU());
        m_dYru = D(p->GetYRU());
        m_dZru = D(p->GetZRU());
        m_dXro = D(p->GetXRO());
        m_dYro = D(p->GetYRO());
        m_dZro = D(pBeam->GetRechtsObenZ());
        m_dXmo = D(pBT6->GetMitteObenX());
        m_dYmo = D(pBT6->GetMitteObenY());
        m_dZmo = D(pBT6->GetMitteObenZ());
        m_dXlo = D(p->GetXLO());
        m_dYlo = D(p->GetYLO());
        m_dZlo = D(pBeam->GetZLO());
    }
    else
    {
        // The BT4 layout shows these rows under the ru, ro and lo labels.
        m_dXmu = D(p->GetXRU());
        m_dYmu = D(p->GetYRU());
        m_dZmu = D(p->GetZRU());
        m_dXru = D(p->GetXRO());
        m_dYru = D(p->GetYRO());
        m_dZru = D(pBeam->GetRechtsObenZ());
        m_dXro = D(p->GetXLO());
        m_dYro = D(p->GetYLO());
        m_dZro = D(pBeam->GetZLO());
    }
}

// The form's field for a generic slot of a record class's field table.
void CZavEdFormDetail::LoadSlot(const CZavSlotValue& v)
{
    switch (v.slot)
    {
    case CZavFieldSlot::kLength: m_dLength = v.d; break;
    case CZavFieldSlot::kWidth: m_dWidth = v.d; break;
    case CZavFieldSlot::kHeight: m_dHeight = v.d; break;
    case CZavFieldSlot::kXlu: m_dXlu = v.d; break;
    case CZavFieldSlot::kYlu: m_dYlu = v.d; break;
    case CZavFieldSlot::kZlu: m_dZlu = v.d; break;
    case CZavFieldSlot::kXmu: m_dXmu = v.d; break;
    case CZavFieldSlot::kYmu: m_dYmu = v.d; break;
    case CZavFieldSlot::kZmu: m_dZmu = v.d; break;
    case CZavFieldSlot::kXru: m_dXru = v.d; break;
    case CZavFieldSlot::kYru: m_dYru = v.d; break;
    case CZavFieldSlot::kZru: m_dZru = v.d; break;
    case CZavFieldSlot::kXro: m_dXro = v.d; break;
    case CZavFieldSlot::kYro: m_dYro = v.d; break;
    case CZavFieldSlot::kZro: m_dZro = v.d; break;
    case CZavFieldSlot::kXmo: m_dXmo = v.d; break;
    case CZavFieldSlot::kYmo: m_dYmo = v.d; break;
    case CZavFieldSlot::kZmo: m_dZmo = v.d; break;
    case CZavFieldSlot::kXlo: m_dXlo = v.d; break;
    case CZavFieldSlot::kYlo: m_dYlo = v.d; break;
    case CZavFieldSlot::kZlo: m_dZlo = v.d; break;
    case CZavFieldSlot::kIndex: m_dIndex = v.d; break;
    case CZavFieldSlot::kName: m_strName = v.str; break;
    case CZavFieldSlot::kXluAlt: m_dXlu = v.d; break;
    case CZavFieldSlot::kYluAlt: m_dYlu = v.d; break;
    case CZavFieldSlot::kYmuAlt: m_dYmu = v.d; break;
    case CZavFieldSlot::kParamS: m_dZmu = v.d; break;
    case CZavFieldSlot::kValue: m_dIndex = v.d; break;
    case CZavFieldSlot::kNone: break;
    }
}

void CZavEdFormDetail::LoadOperationValues(C3DObject* p)
{
    if (CMPL* pMPL = dynamic_cast<CMPL*>(p))
    {
        m_dZlu = D(pMPL->GetParamZa());
        m_dZmu = D(pMPL->GetParamZe());
    }
    else if (dynamic_cast<CSZ*>(p))
    {
        m_dXlu = D(p->GetXLU());
        m_dYlu = D(p->GetYLU());
        m_dZlu = D(p->GetZLU());
    }
}

void CZavEdFormDetail::LoadVertexValues(C3DObject* p)
{
    CPP* pVertex = dynamic_cast<CPP*>(p);
    if (!pVertex)
        return;
    const int t = p->GetTyp();
    m_dLength = D(pVertex->GetPM1());
    m_dWidth = D(pVertex->GetPM2());
    m_dHeight = D(pVertex->GetZ());
    if (t == ZavTyp::kPP)
    {
        m_dIndex = D(pVertex->GetPM4());
        m_dXlu = D(pVertex->GetPM3());
        m_dYlu = D(pVertex->GetWinkel());
    }
    else if (t == ZavTyp::kMP)
    {
        m_dXlu = D(pVertex->GetRadius());
        m_dYlu = D(pVertex->GetPM4());
        m_dZlu = D(pVertex->GetWinkel());
        m_dXmu = D(pVertex->GetNeigungsWinkel());
    }
    else
    {
        m_strName = pVertex->GetOrientationText();
        m_dXlu = D(pVertex->GetPM3());
        m_dYlu = D(pVertex->GetPM7());
        m_dZlu = D(pVertex->GetPM5());
    }
}

void CZavEdFormDetail::LoadTypeValues(C3DObject* p)
{
    const int t = p->GetTyp();
    ZavFields::ForEachSlot(*p, CZavRecordTypes::FieldsOf(*p, t),
                           [this](const CZavSlotValue& v) { LoadSlot(v); });
    if ((t >= ZavTyp::kOG && t <= ZavTyp::kEBT) || (t >= ZavTyp::kPLI1 && t <= ZavTyp::kPLA9) ||
        t == ZavTyp::kPLI10 || t == ZavTyp::kPLA10)
        LoadPartValues(p);
    else if (t == ZavTyp::kBT4 || t == ZavTyp::kBT6)
        LoadBeamValues(p);
    else if (CTools::IsSL(t) || ZavTyp::IsModulRecord(t))
        return; // the field table's slots hold every value of a panel or module
    else if (t == ZavTyp::kPP || t == ZavTyp::kMP || t == ZavTyp::kKB)
        LoadVertexValues(p);
    else
        LoadOperationValues(p);
}

void CZavEdFormDetail::RoundAllValues()
{
    for (double* p : {&m_dWidth, &m_dHeight, &m_dLength, &m_dRunningNo, &m_dIndex, &m_dYlu,
                      &m_dZlu,   &m_dXlo,    &m_dYlo,    &m_dZlo,       &m_dXmo,   &m_dYmo,
                      &m_dZmo,   &m_dYmu,    &m_dZmu,    &m_dXro,       &m_dYro,   &m_dZro,
                      &m_dXru,   &m_dYru,    &m_dZru,    &m_dXlu,       &m_dXmu,   &m_dPieceCount})
        *p = RoundTo3(*p);
}
