// CPSFPlatteInfo: cut-out infos, one per PAF opening of a board, each a
// board info of its own whose corners, frame and edges follow the PAF's
// vertices, so that edge distances can be measured to openings as to
// neighbouring boards.
#include "elementcalc/overlap/CPSFPlatteInfo.h"

#include "core/ZavTyp.h"
#include "model/CPP.h"
#include "model/CPPObject.h"
#include "platform/CPtrList.h"

// Turns the board's active PAFs with a positive GetOrgi into infos of their own, which
// m_plAusschnitte then owns. CollectCutOuts picks the PAFs and sets type, source and radius, after
// InitFromPAF has filled corners, frame, edges and contour from the vertices. A PAF with exactly
// one active vertex counts only if that vertex is an MP, whose radius is kept; with none or
// several it becomes a kPP info of radius 0.
void CPSFPlatteInfo::CollectCutOuts(CReal, CReal, void*, int)
{
    if (!m_pPlatte)
        return;
    for (POSITION pos = m_pPlatte->m_plPAF->GetHeadPosition(); pos;)
    {
        auto* pPAF = static_cast<C3DObject*>(m_pPlatte->m_plPAF->GetNext(pos));
        auto* pPoly = dynamic_cast<CPPObject*>(pPAF);
        if (!pPoly || pPAF->IsDeactivated() || pPAF->GetOrgi() <= 0)
            continue;
        CPtrList* pActive = pPoly->m_plPPActive;
        const int nActive = pActive ? static_cast<int>(pActive->GetCount()) : 0;
        auto* v = nActive == 1 ? static_cast<CPP*>(pActive->GetHead()) : nullptr;
        if (nActive == 1 && v->GetTyp() != ZavTyp::kMP)
            continue;
        auto info = std::make_unique<CPSFPlatteInfo>();
        info->InitFromPAF(pPAF);
        info->SetTyp(v ? ZavTyp::kMP : ZavTyp::kPP);
        info->SetQuelle(pPAF);
        info->SetRadius(v ? v->GetRadius() : CReal(0));
        m_plAusschnitte.push_back(std::move(info));
    }
}

void CPSFPlatteInfo::InitFromPAF(C3DObject* pPAF)
{
    m_pEcken.clear();
    auto* pPoly = dynamic_cast<CPPObject*>(pPAF);
    // The tail is read further down, so an empty list must not get past here; the corners then
    // stay empty.
    if (!pPoly || pPAF->GetTyp() != ZavTyp::kPAF || !pPoly->m_plPP || pPoly->m_plPP->IsEmpty())
        return;
    CPtrList* pList = pPoly->m_plPP;
    for (POSITION pos = pList->GetHeadPosition(); pos;)
    {
        auto* v = static_cast<CPP*>(pList->GetNext(pos));
        CPSFPunkt p;
        p.SetPoint(Vec3(double(v->GetPM1()), double(v->GetPM2()), 0));
        p.m_nTyp = v->GetTyp();
        p.SetWert(v->GetTyp() == ZavTyp::kKB ? v->GetPM3() : CReal(0));
        m_pEcken.push_back(p);
    }
    const bool bLastMP = static_cast<CPP*>(pList->GetTail())->GetTyp() == ZavTyp::kMP;
    for (size_t i = 0; i < m_pEcken.size(); ++i)
    {
        const CPSFPunkt& a = m_pEcken[i];
        // The modulo closes the ring from the last corner to the first; a single corner is paired
        // with itself.
        const CPSFPunkt& b = m_pEcken[(i + 1) % m_pEcken.size()];
        m_plRahmenZuege.push_back(std::make_unique<CPSFZug>(a, b));
        m_plRahmenZuege.back()->GetStart() = a, m_plRahmenZuege.back()->GetEnd() = b;
        // A square whose fifth vertex repeats the first gives five frame segments but four edges.
        // With an MP at the tail the zero-length edge is kept, as a lone MP has no other.
        if (a == b && !bLastMP)
            continue;
        m_plKantenZuege.push_back(std::make_unique<CPSFZug>(a, b));
        m_plKantenZuege.back()->GetStart() = a, m_plKantenZuege.back()->GetEnd() = b;
    }
    m_pKontur.clear();
    for (const CPSFPunkt& p : m_pEcken)
    {
        CPSFPunkt c;
        c.SetPoint(p.GetPoint());
        m_pKontur.push_back(c);
    }
}
