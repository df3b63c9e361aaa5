// The processing update after an edit: the x range an operation occupies
// on its part, the values derived from it and the invalid code 7 for
// operations of zero size or wholly outside their workpiece. The
// operation classes hand over their values and the steps only they can
// take through their record-type descriptors.
#include "zavfile/CZavFile.h"

#include "model/C3DObject.h"
#include "model/CBearbeitung.h"

#include <cmath>

namespace
{
using namespace ZavTyp;

bool ReadValues(C3DObject* p, CZavFile::ProcessingValues& v)
{
    const CZavRecordType* pType = CZavRecordTypes::Find(p->GetTyp());
    if (!pType || !pType->pfnProcessingValues)
        return false;
    pType->pfnProcessingValues(p, v);
    return true;
}

// The class's own processing step; FALSE when it has none or is done.
BOOL RunRule(CZavFile* pFile, C3DObject* p, double* s, double* e, double* s2, double* e2)
{
    const CZavRecordType* pType = CZavRecordTypes::Find(p->GetTyp());
    if (!pType || !pType->pfnProcessingRule)
        return FALSE;
    return pType->pfnProcessingRule(pFile, p, s, e, s2, e2);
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
    if (t == kBOX)
    {
        *s = v.x.GetValue();
        *e = (v.x + v.t).GetValue();
        if (OnSamePart(p) && (v.d == 0 || v.t == 0))
            p->SetUngueltig(7);
        return;
    }
    const bool bMilling = IsMilling(t);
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
    if (!RunRule(pFile, p, s, e, &s2, &e2))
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
    case kSG: SawCut(this, p, &s, &e); break;
    case kBOX:
    case kBOY:
    case kBOZ:
    case kFRY:
    case kFRZ:
        if (ReadValues(p, v))
            DrillingOrMilling(p, v, &s, &e);
        break;
    case kMPL:
        if (ReadValues(p, v))
        {
            s = v.xa.GetValue() - 5.0;
            e = v.xe.GetValue() + 5.0;
            if (OnSamePart(p))
                MarkOutside(p, s, e);
        }
        break;
    case kKN:
        if (ReadValues(p, v))
        {
            s = e = v.x.GetValue();
            if (OnSamePart(p))
                MarkOutside(p, s, e);
        }
        break;
    case kNC:
        if (ReadValues(p, v))
            s = e = v.x.GetValue();
        break;
    case kSZ:
        s = p->GetXLU().GetValue();
        e = s + p->GetLaenge().GetValue();
        p->SetUngueltig(p->GetLaenge() == 0 ? 7 : 1);
        break;
    case kRBE: s = e = p->GetDX().GetValue(); break;
    case kPFY:
    case kPFZ:
    case kPSG:
    case kPAF:
    case kPZF:
    case kPP:
    case kMP:
    case kKB:
    case kPresse:
    case kNotPresse:
        // Tool paths, vertex values and press positions belong to the
        // classes, which also store a polygon machining's range.
        {
            double s2 = 0.0, e2 = 0.0;
            RunRule(this, p, &s, &e, &s2, &e2);
        }
        if (IsPressRecord(t))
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
