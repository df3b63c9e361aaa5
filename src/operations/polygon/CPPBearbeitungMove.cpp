// CPPBearbeitung: moving and turning a machining in the plane of its part,
// and the values its vertices share (corner angle, angle, depth, index
// digits).
#include "operations/polygon/CPPBearbeitung.h"

#include "core/CTools.h"
#include "core/ZavTyp.h"
#include "geometry/CZavVector.h"
#include "parts/boards/CPlatten.h"
#include "platform/CPtrList.h"

#include <cmath>
#include <vector>

namespace
{
// Start marker for "no value yet": OffsetVertices hands it to the first vertex as its
// predecessor's position, and CalcCommonVertexAngle returns it when there is no shared angle.
const CReal kMin(-2147483648.0);

// The vector is a snapshot of pointers and owns nothing; reversing it leaves the list's own order
// alone. pList must not be null.
std::vector<CPP*> Vertices(CPtrList* pList, bool bReverse)
{
    std::vector<CPP*> v;
    for (POSITION pos = pList->GetHeadPosition(); pos;)
        v.push_back(static_cast<CPP*>(pList->GetNext(pos)));
    if (bReverse)
        std::reverse(v.begin(), v.end());
    return v;
}

// Takes degrees and turns about the origin, so callers first shift their points until the pivot
// lies at 0/0.
Contour3D TurnedAboutZ(const Contour3D& in, CReal angle)
{
    Vec3 axis;
    CZavVector::AxisVector(2, axis);
    Contour3D out;
    CZavVector::RotateContour(axis, M_PI * double(angle) / 180.0, in, out);
    return out;
}
} // namespace

BOOL CPPBearbeitung::MoveStartEnd(CReal dx, CReal dy, CReal dz)
{
    m_dStartX += dx;
    m_dStartY += dy;
    m_dStartDepth += dz;
    m_dEndX += dx;
    m_dEndY += dy;
    m_dEndDepth += dz;
    return TRUE;
}

// The third offset is ignored; a vertex's z and depth go back into SetValues as they were.
BOOL CPPBearbeitung::OffsetVertices(CReal dx, CReal dy, CReal)
{
    CReal prevX = kMin, prevY = kMin, prevAngle(0);
    for (CPP* v : Vertices(m_plPP, false))
    {
        v->SetPM1(v->GetPM1() + dx);
        v->SetPM2(v->GetPM2() + dy);
        // Needs the predecessor's position after its shift, so the vertices must be handled in
        // chain order, with the previous values saved only after this call.
        v->SetValues(v->GetZ(), prevX, prevY, v->GetTiefe(), v->GetZ(), false, prevAngle);
        prevX = v->GetPM1();
        prevY = v->GetPM2();
        prevAngle = v->GetWinkel();
    }
    return TRUE;
}

BOOL CPPBearbeitung::RotateStartEnd(CReal angle)
{
    // Turned about the saved part's corner: nothing to turn about without one.
    C3DObject* pPart = GetOrgBauteil();
    if (!pPart)
        return FALSE;
    const CReal x0 = pPart->GetXLU();
    const CReal y0 = pPart->GetYLU();
    Contour3D in{Vec3(double(m_dStartX - x0), double(m_dStartY - y0), 0.0),
                 Vec3(double(m_dEndX - x0), double(m_dEndY - y0), 0.0)};
    const Contour3D out = TurnedAboutZ(in, angle);
    if (out.size() != 2)
        return TRUE;
    m_dStartX = out[0].x;
    m_dStartY = out[0].y;
    m_dEndX = out[1].x;
    m_dEndY = out[1].y;
    return TRUE;
}

// Points are taken relative to a pivot (x0, y0), turned, and put back relative to a target origin
// (x1, y1), which may differ from the pivot.
BOOL CPPBearbeitung::RotateVertices(CReal angle)
{
    C3DObject* pPart = GetOrgBauteil();
    if (!pPart)
        return FALSE;
    CReal x0 = pPart->GetXLU(), y0 = pPart->GetYLU();
    CReal x1 = x0, y1 = y0;
    auto* pBoard = dynamic_cast<CPlatten*>(pPart);
    // A board machining with a contact partner may pivot on the contact vertex instead of the part
    // corner, and its target origin moves by the contact offset. The 90 degree shift below does
    // not apply then.
    if (IsPlattenBearbeitung() && pBoard && pBoard->GetContactPartner())
    {
        if (pBoard->HasContactFlagClear() && pBoard->GetContactVertex())
        {
            x0 = pBoard->GetContactVertex()->GetPM1();
            y0 = pBoard->GetContactVertex()->GetPM2();
        }
        x1 = x0 + pBoard->GetContactOffsetX();
        y1 = y0 + pBoard->GetContactOffsetY();
    }
    else if (angle == 90 && pPart)
        x1 = x0 + pPart->GetBreite();
    CPP* pFirst = FirstVertex();
    // With a winding direction of -1 the points are turned in reverse order. The results are
    // written back through the same vector, so out[i] still belongs to v[i].
    const std::vector<CPP*> v = Vertices(m_plPP, pFirst && pFirst->GetWindingDirection() == -1);
    Contour3D in;
    for (CPP* p : v)
        in.emplace_back(double(p->GetPM1() - x0), double(p->GetPM2() - y0), 0.0);
    const Contour3D out = TurnedAboutZ(in, angle);
    if (out.empty())
        return TRUE;
    // The count is checked before the first write, so a mismatch leaves the chain as it was.
    if (out.size() != v.size())
        return FALSE;
    for (size_t i = 0; i < v.size(); ++i)
    {
        v[i]->SetPM1(CReal(out[i].x) + x1);
        v[i]->SetPM2(CReal(out[i].y) + y1);
    }
    return TRUE;
}

// ---- values shared by the vertices --------------------------------------------------------------

BOOL CPPBearbeitung::CalcWinkelungleich90()
{
    // Looks at the corner M between its neighbours P and C and stops at the first one outside 88
    // to 92 degrees. The chain's first and last vertices are not examined as corners, and
    // m_dWinkelungleich90 keeps its old value when FALSE is returned.
    const std::vector<CPP*> v = Vertices(m_plPP, false);
    for (size_t i = 2; i < v.size(); ++i)
    {
        const CPP *P = v[i - 2], *M = v[i - 1], *C = v[i];
        const Vec3 f1(double(C->GetPM1() - M->GetPM1()), double(C->GetPM2() - M->GetPM2()), 0.0);
        const Vec3 f2(double(P->GetPM1() - M->GetPM1()), double(P->GetPM2() - M->GetPM2()), 0.0);
        double dAngle = 0.0;
        if (CZavVector::AngleBetween(f1, f2, dAngle) != 1)
            continue;
        // Adding 360 and taking off 180 until at most 180 remains also folds negative angles: -90
        // gives 270, then 90.
        CReal a = CTools::RadToDeg(CReal(dAngle)) + 360;
        while (a > 180)
            a = a - 180;
        if (a < 88 || a > 92)
        {
            m_dWinkelungleich90 = a;
            return TRUE;
        }
    }
    return FALSE;
}

// When the vertices differ the result is kMin, but m_dDirectionAngle still holds the first
// vertex's angle, so rely on the return value.
CReal CPPBearbeitung::CalcCommonVertexAngle()
{
    m_dDirectionAngle = kMin;
    for (CPP* v : Vertices(m_plPP, false))
    {
        if (m_dDirectionAngle == kMin)
            m_dDirectionAngle = v->GetParamC();
        else if (v->GetParamC() != m_dDirectionAngle)
            return kMin;
    }
    return m_dDirectionAngle;
}

void CPPBearbeitung::SetVertexDepths(CReal depth)
{
    for (CPP* v : Vertices(m_plPP, false))
    {
        // Keeps the sign of the old depth, with zero counting as positive: for a depth of 30, -12
        // becomes -30 and 0 becomes 30. ParamA must follow with the same value.
        v->SetTiefe(v->GetTiefe() < 0 ? -depth : depth);
        v->SetParamA(v->GetTiefe());
    }
}

int CPPBearbeitung::GetIndexUnitsDigit()
{
    CPP* v = FirstVertex();
    return v ? static_cast<int>(v->GetParamB()) % 10 : 0;
}

void CPPBearbeitung::SetIndexUnitsDigit(int nDigit)
{
    for (CPP* v : Vertices(m_plPP, false))
    {
        int n = static_cast<int>(v->GetParamB());
        // Replaces the last digit only: 123 with digit 7 becomes 127. Zero stays zero, and nDigit
        // has to be 0 to 9 or it would spill into the tens.
        if (n != 0)
            n = (n / 10) * 10 + nDigit;
        v->SetIndex(n);
        v->SetParamB(CReal(n));
    }
}

int CPPBearbeitung::GetCorrectionCode()
{
    CPP* v = FirstVertex();
    if (!v)
        return 0;
    // Index 123 with a ParamC of -45 gives 3 + 4500 + 100 = 4603; fractions of the angle are
    // dropped.
    return v->GetIndex() % 10 + 100 * static_cast<int>(fabs(v->GetParamC())) + 100;
}

int CPPBearbeitung::GetIndexHundreds()
{
    CPP* v = FirstVertex();
    if (!v)
        return 0;
    // Thousands are cut off first: 1234 gives 200, while 1050 gives 0.
    const int r = v->GetIndex() % 1000;
    return r >= 100 ? (r / 100) * 100 : 0;
}

// This query also writes: the machining's own index is set from the first vertex's ParamB. A value
// of 123 leaves 23, then 2, and so returns TRUE.
BOOL CPPBearbeitung::IsIndexTensTwo()
{
    CPP* v = FirstVertex();
    if (!IsPPBearbeitung() || !v)
        return FALSE;
    const int n = static_cast<int>(v->GetParamB());
    SetIndex(n);
    int r = n % 100;
    if (r != 0)
        r = r / 10;
    return r == 2;
}

void CPPBearbeitung::NegateVertexAngles()
{
    for (CPP* v : Vertices(m_plPP, false))
    {
        v->SetParamC(-v->GetParamC());
        // The angle is taken from the negated ParamC, so whatever Winkel held before is
        // overwritten.
        v->SetWinkel(v->GetParamC());
    }
}
