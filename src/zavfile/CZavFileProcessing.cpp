// The processing update after an edit: the x range an operation occupies
// on its part, the values derived from it and the invalid code 7 for
// operations of zero size or wholly outside their workpiece. The
// operation classes hand over their values and the steps only they can
// take through two tables by type code.
#include "zavfile/CZavFile.h"

#include "model/C3DObject.h"
#include "model/CBearbeitung.h"

#include <cmath>

namespace
{
CZavFile::ProcessingValuesFn g_aValues[104] = {};
CZavFile::ProcessingRuleFn g_aRules[104] = {};

bool ReadValues(C3DObject* p, CZavFile::ProcessingValues& v)
{
    const int t = p->GetTyp();
    if (t < 0 || t >= 104 || !g_aValues[t])
        return false;
    g_aValues[t](p, v);
    return true;
}

bool OnSamePart(C3DObject* p) { return p->GetParentBauteil() == p->GetOrgBauteil(); }

void MarkOutside(C3DObject* p, double s, double e, double g = 0.0)
{
    if (CZavFile::IsOutsideWorkpiece(p, s, e, g))
        p->SetUngueltig(7);
}

void StoreMinMax(C3DObject* p, double s, double e)
{
    if (auto* pOp = dynamic_cast<CBearbeitung*>(p))
    {
        pOp->SetMinX(CReal(s));
        pOp->SetMaxX(CReal(e));
    }
}

// Rules of the plain operations; the range goes to *s and *e.
void DrillingOrMilling(C3DObject* p, const CZavFile::ProcessingValues& v, double* s, double* e)
{
    const int t = p->GetTyp();
    if (t == 12)
    {
        *s = v.x.GetValue();
        *e = (v.x + v.t).GetValue();
        if (OnSamePart(p) && (v.d == 0 || v.t == 0))
            p->SetUngueltig(7);
        return;
    }
    const bool bMilling = t == 15 || t == 16;
    *s = bMilling ? v.x.GetValue() : (v.x - v.d / 2).GetValue();
    *e = bMilling ? (v.x + v.xb).GetValue() : (v.x + v.d / 2).GetValue();
    if (!OnSamePart(p))
        return;
    StoreMinMax(p, *s, *e);
    if (bMilling || p->IsBalkenBearbeitung())
        MarkOutside(p, *s, *e);
    if (bMilling ? (v.xb == 0 || v.ty == 0 || v.tz == 0) : (v.d == 0 || v.t == 0))
        p->SetUngueltig(7);
}

// The saw cut: the class gives the pass-1 range (stored) and the pass-2
// range (tested); the allowance is the larger length allowance.
void SawCut(CZavFile* pFile, C3DObject* p, double* s, double* e)
{
    double s2 = 0.0, e2 = 0.0;
    if (!g_aRules[10] || !g_aRules[10](pFile, p, s, e, &s2, &e2))
        return;
    if (e2 == s2 || !OnSamePart(p))
        return;
    double g = 0.0;
    C3DObject* pWork = p->GetWerkstueck();
    for (CReal a :
         {pWork ? pWork->GetLengthExtra1() : CReal(0), pWork ? pWork->GetLengthExtra2() : CReal(0)})
    {
        if (a != 0 && -static_cast<double>(static_cast<int>(a)) < g)
            g = -static_cast<double>(static_cast<int>(a));
    }
    MarkOutside(p, s2, e2, g);
}
} // namespace

void CZavFile::RegisterProcessingValues(int nTyp, ProcessingValuesFn pfn)
{
    if (nTyp >= 0 && nTyp < 104)
        g_aValues[nTyp] = pfn;
}

void CZavFile::RegisterProcessingRule(int nTyp, ProcessingRuleFn pfn)
{
    if (nTyp >= 0 && nTyp < 104)
        g_aRules[nTyp] = pfn;
}

BOOL CZavFile::IsOutsideWorkpiece(C3DObject* p, double s, double e, double g)
{
    C3DObject* pWork = p->GetWerkstueck();
    if (!pWork)
        return FALSE;
    const CReal rLimit = pWork->GetLaenge() - g;
    return (g > s && g > e) || (CReal(s) > rLimit && CReal(e) > rLimit);
}

void CZavFile::UpdateProcessing(C3DObject* p)
{
    if (!p)
        return;
    const int t = p->GetTyp();
    double s = 0.0, e = 0.0;
    ProcessingValues v;
    switch (t) // ORDER: the processing rules by type code
    {
    case 10: SawCut(this, p, &s, &e); break;
    case 12:
    case 13:
    case 14:
    case 15:
    case 16:
        if (ReadValues(p, v))
            DrillingOrMilling(p, v, &s, &e);
        break;
    case 67:
        if (ReadValues(p, v))
        {
            s = v.xa.GetValue() - 5.0;
            e = v.xe.GetValue() + 5.0;
            if (OnSamePart(p))
                MarkOutside(p, s, e);
        }
        break;
    case 68:
        if (ReadValues(p, v))
        {
            s = e = v.x.GetValue();
            if (OnSamePart(p))
                MarkOutside(p, s, e);
        }
        break;
    case 69:
        if (ReadValues(p, v))
            s = e = v.x.GetValue();
        break;
    case 81:
        s = p->GetXLU().GetValue();
        e = s + p->GetLaenge().GetValue();
        p->SetUngueltig(p->GetLaenge() == 0 ? 7 : 1);
        break;
    case 98: s = e = p->GetDX().GetValue(); break;
    case 17:
    case 18:
    case 56:
    case 57:
    case 95:
    case 63:
    case 64:
    case 65:
    case 88:
    case 89:
        // Tool paths, vertex values and press positions belong to the
        // classes, which also store a polygon machining's range.
        if (g_aRules[t])
        {
            double s2 = 0.0, e2 = 0.0;
            g_aRules[t](this, p, &s, &e, &s2, &e2);
        }
        if (t == 88 || t == 89)
        {
            s = p->GetXLU().GetValue();
            e = p->GetXRU().GetValue();
        }
        break;
    default: break;
    }
    if (!p->IsPPBearbeitung() && p->IsBearbeitungNotPP())
    {
        if (auto* pOp = dynamic_cast<CBearbeitung*>(p))
        {
            pOp->SetExtra1(CReal(s));
            pOp->SetExtra2(CReal(e));
        }
    }
}
