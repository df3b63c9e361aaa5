// CPAF: the contour preparation: the target's reference side is turned by
// quarter turns and the milling's vertices are mapped onto the new side,
// directly or through the frame of the reference saw cut.
#include "operations/polygon/CPAF.h"

#include "core/CTools.h"
#include "core/Matrix3.h"
#include "core/ZavTyp.h"
#include "operations/polygon/CPolygonReference.h"
#include "platform/CPtrList.h"

#include <utility>

// Turns the reference side of a target and carries the milling's vertices over to the new side.
// PrepareContour notes the sides before the turn, applies it, and then either flips the sign of
// PM3 or sends the vertices one by one through MapVertex. ContourStep carries the values that stay
// the same for the whole chain. MapVertex picks a coordinate pair, maps it directly or with the
// help of the reference saw cut, writes it back to the same fields and rebuilds the record.
// PrepareContourSideA and PrepareContourSideB do the point conversions for the saw cut's frame.
struct CPAF::ContourStep
{
    int a = 0;     // quarter turns
    int r = 0;     // remainder of a / 2
    int nKind = 0; // kind in effect (4 is used as 2)
    int nKind0 = 0;
    int sP0 = 0; // target's side before the turn
};

namespace
{
void SwapSize(C3DObject* p)
{
    const CReal w = p->GetBreite();
    p->SetBreite(p->GetHoehe());
    p->SetHoehe(w);
}

// Decides which two fields of a vertex MapVertex works on: PM2 and ParamD when true, PM1 and PM2
// when false.
bool UsesYZ(C3DObject* pTarget, C3DObject* pRBE)
{
    return pTarget->IsBezugsebeneSet() || (pRBE && pTarget->GetTyp() == ZavTyp::kPZF);
}

// Brings a side number that a subtraction pushed to zero or below back into the range from 1, in
// steps of four quarter turns: 1 - 2 = -1 becomes 3, and 0 becomes 4.
int RaisedSide(int s)
{
    while (s <= 0)
        s += 4;
    return s;
}

void SwapCodes(CPtrList* pList)
{
    for (POSITION pos = pList->GetHeadPosition(); pos;)
    {
        CPP* v = static_cast<CPP*>(pList->GetNext(pos));
        if (v->GetTyp() != ZavTyp::kMP)
            v->SetParamB(CReal(CTools::SwapHundreds(static_cast<int>(v->GetParamB()))));
        // Done for MP vertices too, although their ParamB is not swapped, so index and ParamB
        // agree along the whole chain.
        v->SetIndex(static_cast<int>(v->GetParamB()));
    }
}
} // namespace

void CPAF::PrepareContour(C3DObject* pTarget, int a, BOOL bSwapBefore, BOOL bSwapAfter,
                          BOOL bTransformVertices, BOOL, BOOL, BOOL bNegateRadii, int nKind)
{
    // Leaves before the size swaps, so a zero turn changes nothing at all.
    if (a == 0 || !pTarget)
        return;
    ContourStep step;
    step.a = a;
    step.nKind0 = nKind;
    step.nKind = nKind == 4 ? 2 : nKind;
    // Non-zero for an odd number of quarter turns: a = 3 leaves 1, a = 2 leaves 0. Width and
    // height change places only in the odd case.
    step.r = CTools::LDiv(a, 2.0).rem;
    // Read before the turn, because the target can be this milling itself and its side would then
    // already be the new one.
    const int sM0 = GetBezugsebeneSide();
    if (bSwapBefore && step.r != 0)
        SwapSize(pTarget);
    step.sP0 = pTarget->GetBezugsebeneSide();
    pTarget->ApplyBezugsebene(a);
    if (bTransformVertices)
    {
        // The target's saw cut counts only when the milling has one as well; otherwise the
        // vertices are mapped without it.
        C3DObject* pRBE = GetParentRBE() ? pTarget->GetParentRBE() : nullptr;
        // Kind 3 also rules out the sign-only branch below, which needs a kind under 1.
        if (pRBE && pRBE->IsBezugsebeneSet())
            step.nKind = 3;
        if (pTarget->IsBezugsebeneSet() && step.nKind < 1)
        {
            const int s = GetBezugsebeneSide();
            // PM3 changes sign only when the turn crosses between sides 1 and 2 on one hand and 3
            // and 4 on the other: from 2 to 3 it flips, from 1 to 2 it does not. The coordinates
            // are not mapped in this branch.
            const bool bLowToHigh = (sM0 == 1 || sM0 == 2) && (s == 3 || s == 4);
            const bool bHighToLow = (sM0 == 3 || sM0 == 4) && (s == 1 || s == 2);
            for (POSITION pos = m_plPP->GetHeadPosition();
                 pos && bNegateRadii && (bLowToHigh || bHighToLow);)
            {
                CPP* v = static_cast<CPP*>(m_plPP->GetNext(pos));
                v->SetPM3(-v->GetPM3());
            }
        }
        else if (!m_plPP->IsEmpty())
        {
            // Must be taken before the loop, which changes the vertices; the comparison after it
            // shows whether the mapping upset the match.
            const BOOL d0 = VertexSideMatchesDirection(FirstVertex());
            for (POSITION pos = m_plPP->GetHeadPosition(); pos;)
                MapVertex(static_cast<CPP*>(m_plPP->GetNext(pos)), pTarget, pRBE, step);
            if (step.nKind0 == 4 && VertexSideMatchesDirection(FirstVertex()) != d0)
                SwapCodes(m_plPP);
        }
    }
    // Comes after the mapping, since MapVertex reads the target's width and height and would
    // otherwise work with the exchanged values.
    if (bSwapAfter && step.r != 0)
        SwapSize(pTarget);
}

void CPAF::MapVertex(CPP* v, C3DObject* P, C3DObject* R, const ContourStep& st)
{
    if (st.nKind != 3)
        v->SetBezugsebene(GetBezugsebeneSide());
    v->SetAuxInt2(m_nTyp);
    v->SetTiefe(v->GetTiefe());
    const bool bYZ = UsesYZ(P, R);
    const bool bLong = P->IsBezugsebeneSet();
    const CReal X = bYZ ? v->GetPM2() : v->GetPM1();
    const CReal Y = bYZ ? v->GetParamD() : v->GetPM2();
    CReal X2 = X, Y2 = Y;
    // The arc keeps its direction unless the mapping turns it.
    const int nOwn = static_cast<int>(v->GetPM4());
    int o = v->GetTyp() == ZavTyp::kKB ? nOwn : 0;
    const CReal w = P->GetBreite(), h = P->GetHoehe();
    const int sP = P->GetBezugsebeneSide();
    const bool bPAF = P->GetTyp() == ZavTyp::kPAF;
    const bool bHalf = st.a == 2 || st.a == -2;
    const bool bQuarter = st.a == 1 || st.a == -1 || st.a == 3 || st.a == -3;
    // Width and height go into TransformBySide in exchanged order here, unlike in the direct case
    // further down.
    if (st.nKind == 2)
    {
        if (v->GetTyp() != ZavTyp::kMP)
            v->SetParamB(CReal(CTools::SwapHundreds(static_cast<int>(v->GetParamB()))));
        v->SetIndex(static_cast<int>(v->GetParamB()));
        if (st.nKind0 == 4)
        {
            // Kind 4 is a mirroring: ParamC changes sign, an arc reverses its direction, and one
            // coordinate is measured from the opposite edge, so a PM2 of 30 on a width of 200
            // becomes 170.
            v->SetParamC(-v->GetParamC());
            if (v->GetTyp() == ZavTyp::kKB)
                o = SwapOrientation(nOwn);
            if (P->IsBezugsebeneEven())
                X2 = w - v->GetPM2();
            else if (P->IsBezugsebeneOdd())
                Y2 = h - v->GetPM2();
        }
        else
            TransformBySide(2, h, w, st.r, st.sP0, sP, X, Y, nOwn, X2, Y2, o);
    }
    else if (st.nKind != 3 && !R)
        TransformBySide(st.nKind, w, h, bLong ? st.r : st.a, st.sP0, sP, X, Y, nOwn, X2, Y2, o);
    else if (R && bLong)
    {
        // Turns the saw cut back just to read the side it had before the turn, then forward again.
        // The two calls must stay a pair, because this runs for every vertex and a leftover turn
        // would add up.
        R->ApplyBezugsebene(-st.a);
        const int sR0 = R->GetBezugsebeneSide();
        R->ApplyBezugsebene(st.a);
        TransformBySide(st.nKind, w, h, st.a, sR0, R->GetBezugsebeneSide(), X, Y, nOwn, X2, Y2, o);
    }
    else if (R && bHalf && bPAF)
    {
        // A half turn about the origin, so (30, 10) becomes (-30, -10); neither width nor height
        // is needed.
        X2 = -X;
        Y2 = -Y;
    }
    else if (R && bHalf)
        TransformBySide(0, w, h, st.r, RaisedSide(R->GetBezugsebeneSide() - st.a),
                        R->GetBezugsebeneSide(), X, Y, nOwn, X2, Y2, o);
    else if (R && bQuarter && bPAF)
    {
        CReal t0(0), a1, a2;
        // Only the first result, t0, is used further; a1 and a2 just receive the other two.
        PrepareContourSideA(R, X, Y, CReal(0), t0, a1, a2);
        TransformBySide(1, w, h, st.r, st.sP0, sP, X, Y, nOwn, X2, Y2, o);
        // t0, X2 and Y2 serve as input and output at once, which works because the inputs are
        // passed by value.
        PrepareContourSideB(R, t0, X2, Y2, t0, X2, Y2);
        // Y2 has to take X2 before X2 is overwritten; in the other order both would end up as t0.
        Y2 = X2;
        X2 = t0;
    }
    else if (R && bQuarter)
        TransformBySide(0, h, w, st.r, RaisedSide(R->GetBezugsebeneSide() - st.r),
                        R->GetBezugsebeneSide(), X, Y, nOwn, X2, Y2, o);
    // Must use the same test as the reading above, so that the pair returns to the fields it came
    // from. In the YZ case the arc direction is stored only when the target has its reference side
    // set.
    if (bYZ)
    {
        v->SetPM2(X2);
        v->SetParamD(Y2);
        if (bLong && v->GetTyp() == ZavTyp::kKB)
            v->SetPM4(CReal(o));
    }
    else
    {
        v->SetPM1(X2);
        v->SetPM2(Y2);
        if (v->GetTyp() == ZavTyp::kKB)
            v->SetPM4(CReal(o));
    }
    // The record line follows the mapped values; it carries no mark.
    v->RebuildRecord();
}

namespace
{
BOOL MapPoint(bool bInto, const CReal origin[3], int nSide, CReal rot, CReal tilt, CReal x, CReal y,
              CReal z, CReal& ox, CReal& oy, CReal& oz)
{
    const CReal in[3] = {x, y, z};
    CReal out[3] = {CReal(0), CReal(0), CReal(0)};
    // The two functions take their point arrays in opposite order, so the arguments are switched
    // to keep in as the source and out as the result both times.
    const int n = bInto ? TransformFromSidePlain(origin, nSide, rot, CReal(0), tilt, nSide, in, out)
                        : TransformToSidePlain(origin, nSide, rot, CReal(0), tilt, nSide, out, in);
    // On failure the caller's ox, oy and oz keep their old values.
    if (n == 0)
        return FALSE;
    ox = out[0];
    oy = out[1];
    oz = out[2];
    return TRUE;
}
} // namespace

void CPAF::PrepareContourForReference(C3DObject* pMilling)
{
    // The milling is its own target. Its sizes are swapped before the turn and not again after it;
    // an object of another class is left alone.
    if (auto* p = dynamic_cast<CPAF*>(pMilling))
        p->PrepareContour(p, 1, TRUE, FALSE, TRUE, FALSE, FALSE, FALSE, 0);
}

// For a CPolygonReference the frame comes from its GetOrig values, for any other object from its
// current ones. PrepareContourSideB always takes the current ones, so a point sent through both
// moves from the one placement to the other.
BOOL CPAF::PrepareContourSideA(C3DObject* R, CReal x, CReal y, CReal z, CReal& ox, CReal& oy,
                               CReal& oz)
{
    if (!R)
        return FALSE;
    auto* pRef = dynamic_cast<CPolygonReference*>(R);
    const CReal origin[3] = {pRef ? pRef->GetOrigDX() : R->GetDX(),
                             pRef ? pRef->GetOrigDY() : R->GetDY(),
                             pRef ? pRef->GetOrigDZ() : R->GetDZ()};
    // Keeps the last digit of the stored side, so 13 gives side 3.
    const int nSide = pRef ? pRef->GetOrigSide() % 10 : R->GetBezugsebeneSide();
    return MapPoint(false, origin, nSide, pRef ? pRef->GetOrigDrehwinkel() : R->GetDrehwinkel(),
                    pRef ? pRef->GetOrigNeigungswinkel() : R->GetNeigungswinkel(false), x, y, z, ox,
                    oy, oz);
}

BOOL CPAF::PrepareContourSideB(C3DObject* R, CReal x, CReal y, CReal z, CReal& ox, CReal& oy,
                               CReal& oz)
{
    if (!R)
        return FALSE;
    const CReal origin[3] = {R->GetDX(), R->GetDY(), R->GetDZ()};
    return MapPoint(true, origin, R->GetBezugsebeneSide(), R->GetDrehwinkel(),
                    R->GetNeigungswinkel(false), x, y, z, ox, oy, oz);
}
