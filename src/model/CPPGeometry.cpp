// CPP geometry: the four edge points of the wall ending at the vertex, the
// KB arc parameters, the marker lift, the winding of a vertex chain and the
// re-linking of a vertex in its owner.
#include "model/CPP.h"
#include "core/ZavTyp.h"

#include "core/ZavTyp.h"

#include "core/Vec2.h"
#include "core/Vec3.h"
#include "geometry/CZavVector.h"
#include "model/CPPObject.h"
#include "model/CPSFPunkt.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
// Marks a coordinate that was never given. The value is -2^31, which float holds exactly, so the
// casts in IsPrevPointValid still match it after the edge points were narrowed.
constexpr double kUnset = -2147483648.0;

void Store(float* p, double x, double y, double z)
{
    p[0] = static_cast<float>(x);
    p[1] = static_cast<float>(y);
    p[2] = static_cast<float>(z);
}
} // namespace

// Elements 6 and 7 are x and y of the predecessor's base point; one unset value is enough to fail.
// Its z is not looked at.
bool CPP::IsPrevPointValid() const
{
    return !(CTools::IsEqual(m_fEdgePoints[6], static_cast<float>(kUnset)) ||
             CTools::IsEqual(m_fEdgePoints[7], static_cast<float>(kUnset)));
}

void CPP::UpdateOwnerType()
{
    if (m_pParentBT)
        SetOwnerType(m_pParentBT->GetTyp());
}

// Fills four points of three floats: own base (0), own depth point (3), predecessor's base (6) and
// its depth point (9). Without an owner or a predecessor x it returns early and the old points
// stay.
void CPP::CalcGeometry()
{
    if (m_dPrevX == kUnset || !m_pParentBT)
        return;
    const int nOwner = m_pParentBT->GetTyp();
    double T = m_dTiefe, Y = m_dPP_PM_2, Z = GetZ(), PY = m_dPrevY, PZ = m_dPrevZ;
    const double X = m_dPP_PM_1, PX = m_dPrevX;
    // A PFY owner's polygon is turned into another plane: the given z becomes y, and y becomes
    // negated z. With y = 100 and a given z of 20 the point gets Y = 20, Z = -100. Taking fabs
    // before the side gives the sign keeps repeated calls from flipping the depths.
    if (nOwner == ZavTyp::kPFY)
    {
        Z = m_dZVorgabe;
        m_posPunkt.SetZ(m_dZVorgabe);
        const bool bSide3 = m_pParentBT->GetBezugsebeneSide() == 3;
        const double t = std::fabs(static_cast<double>(m_dTiefe));
        const double pt = std::fabs(static_cast<double>(m_dPrevTiefe));
        T = bSide3 ? -t : t;
        m_dPrevTiefe = bSide3 ? -pt : pt;
        const double y = Y, py = PY;
        Y = Z;
        Z = -y;
        PY = PZ;
        PZ = -py;
    }
    // Read only now, because the PFY branch may just have changed the sign of m_dPrevTiefe.
    const double D = m_dPrevTiefe;
    float* P = m_fEdgePoints;
    float before[12];
    std::copy(P, P + 12, before);
    Store(P, X, Y, Z);
    // Without explicit z both ends share this vertex's Z and depth; the predecessor's depth then
    // enters only through ApplySlope.
    if (!m_bZVorgabe)
    {
        Store(P + 3, X, Y, Z + T);
        Store(P + 6, PX, PY, Z);
        Store(P + 9, PX, PY, Z + T);
    }
    else
    {
        // With explicit z each end keeps its own z and depth, and k names the axis the depth runs
        // along. For k = 1, T = 18 and a base of (0, 50, 0) the depth point is (0, 68, 0).
        int k = 2;
        if (m_pParentBT->IsPPBearbeitung() && m_pParentBT->IsPPObject())
            k = static_cast<CPPObject*>(m_pParentBT)->GetVertexMode();
        k = (k == 0 || k == 1) ? k : 2;
        Store(P + 6, PX, PY, PZ);
        for (int i = 0; i < 3; ++i)
        {
            P[3 + i] = P[i] + (i == k ? static_cast<float>(T) : 0.0f);
            P[9 + i] = P[6 + i] + (i == k ? static_cast<float>(D) : 0.0f);
        }
    }
    ApplySlope(P, static_cast<float>(T), static_cast<float>(D));
    // The vertex lists are drawn from the edge points.
    if (!std::equal(P, P + 12, before))
        DeleteDisplayLists();
    // The anchors run from the predecessor to this vertex. They use base points, which ApplySlope
    // leaves alone.
    for (int i = 0; i < 3; ++i)
    {
        m_fArrowAnchors[i] = P[6 + i];
        m_fArrowAnchors[3 + i] = P[i];
    }
    if (m_bSecondInChain)
        UpdateArrows(true);
}

// Moves only the depth points, to the corners of a profile tilted by the negated predecessor
// angle. Corner 3 belongs to this vertex, corner 2 to the predecessor.
void CPP::ApplySlope(float P[12], float T, float D)
{
    if (!IsPrevPointValid())
        return;
    // Without a depth at either end the profile is the base edge alone,
    // which changes no edge point: most vertices need no profile.
    if (CZavVector::IsEqualEps(T, 0.0, ZV_EPS) && CZavVector::IsEqualEps(D, 0.0, ZV_EPS))
        return;
    Contour3D out;
    // Any result but 1 (including the placement failures 214 to 217) leaves
    // the wall upright.
    if (CZavVector::MakeSlopeProfile3D(Vec3(P[0], P[1], P[2]), T, Vec3(P[6], P[7], P[8]), D,
                                       -static_cast<double>(m_dPrevWinkel), out) != 1)
        return;
    auto put = [](float* p, const Vec3& v) { Store(p, v.x, v.y, v.z); };
    if (out.size() == 4)
    {
        put(P + 3, out[3]);
        put(P + 9, out[2]);
    }
    else if (out.size() == 3)
    {
        // A triangle means one end has no depth: that end's depth point falls onto its base point,
        // and the one free corner goes to the other end.
        if (CTools::IsEqual(D, 0.0f))
        {
            put(P + 3, out[2]);
            std::copy(P + 6, P + 9, P + 9);
        }
        else if (CTools::IsEqual(T, 0.0f))
        {
            std::copy(P, P + 3, P + 3);
            put(P + 9, out[2]);
        }
    }
}

// ---- arc parameters ---------------------------------------------------------------

void CPP::GetChordMidpoint(float& x, float& y)
{
    const float px = m_dPrevX, py = m_dPrevY, cx = m_dPP_PM_1, cy = m_dPP_PM_2;
    const float a = AngleFromVector(px, py, cx, cy, nullptr);
    // The half extents carry no sign, so the quadrant of the angle decides whether to add or
    // subtract them. From (0, 0) to (100, 40) they are 50 and 20, and the midpoint is (50, 20).
    const float hx = CTools::AbsDiff(cx, px) / 2.0f;
    const float hy = CTools::AbsDiff(cy, py) / 2.0f;
    if (a >= 0.0f && a <= 90.0f)
        x = cx - hx, y = cy - hy;
    else if (a > 90.0f && a <= 180.0f)
        x = cx + hx, y = cy - hy;
    else if (a > 180.0f && a <= 270.0f)
        x = cx + hx, y = cy + hy;
    else
        x = cx - hx, y = cy + hy;
}

float CPP::GetCentreDistance(float fChord)
{
    const double r = m_dPP_PM_3;
    const double ra = std::fabs(r), La = std::fabs(fChord);
    // A chord up to 1 longer than the diameter counts as a half circle, with the centre on the
    // chord.
    const CReal over = La - 2.0 * ra;
    if (over > 0 && over <= 1)
        return 0.0f;
    // Pythagoras on half the chord: radius 50 and chord 60 give 2500 - 900 = 1600, so a distance
    // of 40.
    const double h = ra * ra - double(fChord) * fChord / 4.0;
    if (h >= 0.0)
        return static_cast<float>(std::sqrt(h));
    // Within the tolerance of 0 the root is taken as 0.
    if (CReal(h) == 0)
        return 0.0f;
    // The chord is too long for the radius, so callers must test for the unset value before using
    // the distance.
    return static_cast<float>(kUnset);
}

float CPP::GetHalfAngle(float fChord)
{
    const double r = m_dPP_PM_3;
    const CReal over = std::fabs(fChord) - 2.0 * std::fabs(r);
    if (over > 0 && over <= 1)
        return 90.0f;
    // Rounding could push the quotient just above 1, where acos yields NaN.
    if (std::fabs(fChord - 2.0 * r) < 0.0001)
        return 90.0f;
    // Equals the arcsine of chord / (2r): chord 50 and radius 50 give 90 - 60 = 30 degrees. A
    // negative radius gives a negative angle, here -30.
    return static_cast<float>(
        90.0 - static_cast<double>(CTools::RadToDeg(std::acos(double(fChord) / (2.0 * r)))));
}

float CPP::GetMarkerLift()
{
    if (m_bZVorgabe)
        return 0.0f;
    if (m_pParentBT && m_pParentBT->IsPlatte())
        return 0.0f;
    // A height of exactly 0 lifts upwards.
    return GetZ() < 0 ? -1.0f : 1.0f;
}

// ---- winding ------------------------------------------------------------------------

namespace
{
// Serves both list classes. The cast to CPP is unchecked, so the lists may hold vertices only; a
// null list gives an empty vector.
template <class L>
std::vector<CPP*> VerticesOf(L* pList)
{
    std::vector<CPP*> v;
    if (pList)
        for (POSITION pos = pList->GetHeadPosition(); pos;)
            v.push_back(static_cast<CPP*>(static_cast<C3DObject*>(pList->GetNext(pos))));
    return v;
}

int WindingOf(const std::vector<CPP*>& v);
} // namespace

int PolygonWinding(CObList* pList) { return WindingOf(VerticesOf(pList)); }
int PolygonWinding(CPtrList* pList) { return WindingOf(VerticesOf(pList)); }

namespace
{
// Returns 1 or -1 for the two directions and 0 when there is none.
int WindingOf(const std::vector<CPP*>& v)
{
    if (v.empty())
        return 0;
    if (v.size() == 1)
    {
        // A lone MP vertex takes its direction from the sign of its radius; other lone vertices
        // have none.
        if (v[0]->GetTyp() != ZavTyp::kMP)
            return 0;
        return v[0]->m_dRadius < 0 ? 1 : (v[0]->m_dRadius > 0 ? -1 : 0);
    }
    const bool bClosed = v.front()->m_dPP_PM_1 == v.back()->m_dPP_PM_1 &&
                         v.front()->m_dPP_PM_2 == v.back()->m_dPP_PM_2;
    CPP* pArc = nullptr;
    if (bClosed && v.size() == 2 && v[1]->GetTyp() == ZavTyp::kKB)
        pArc = v[1];
    else if (bClosed && v.size() == 3 && v[1]->GetTyp() == ZavTyp::kKB)
        pArc = v[1];
    // Such a short closed chain has at most two distinct points, too few for an area, so the arc's
    // own orientation code decides.
    if (pArc)
    {
        const int o = static_cast<int>(pArc->m_dPP_PM_4);
        return (o == 1 || o == 3) ? 1 : -1;
    }
    // The closing vertex repeats the first and is dropped: a closed square of five entries yields
    // four points. Arcs in longer chains count by their end points only.
    const size_t n = bClosed ? v.size() - 1 : v.size();
    std::vector<CPSFPunkt> points(n);
    for (size_t i = 0; i < n; ++i)
    {
        points[i].SetX(v[i]->m_dPP_PM_1);
        points[i].SetY(v[i]->m_dPP_PM_2);
    }
    std::vector<Vec2> contour;
    CollectEndPoints2D(points.data(), static_cast<int>(n), contour);
    const int o = contour.size() < 3 ? 0 : CZavVector::OrientationOfContour2D(contour, false);
    return o == 3 ? 1 : (o == 2 ? -1 : 0);
}
} // namespace

// ---- relinking ------------------------------------------------------------------------

void CPP::RelinkInParent(BOOL bRemove) { Relink(bRemove, false); }

// Only a vertex its owner really lists is handled. For an SLX owner outside the other kinds
// nothing happens beyond the removal.
void CPP::Relink(BOOL bRemove, bool bAppended)
{
    C3DObject* pParent = m_pParentBT;
    if (!pParent || !pParent->IsPPObject())
        return;
    CPPObject* pOwner = static_cast<CPPObject*>(pParent);
    const int nTyp = pParent->GetTyp();
    const bool bKind = nTyp == ZavTyp::kPFY || nTyp == ZavTyp::kPFZ ||
                       (nTyp >= ZavTyp::kPSF && nTyp <= ZavTyp::kPSZ) || nTyp == ZavTyp::kPZF;
    const bool bBoard = pParent->IsPLX();
    if (!bKind && !bBoard && !pParent->IsSLX())
        return;
    if (!pOwner->HasVertex(this))
        return;
    // Removal comes first, so that the adoption below sets predecessors and flags from the
    // remaining list.
    if (bRemove)
        pOwner->RemoveVertex(this);
    if (bKind)
        pOwner->AdoptVertexList(bAppended ? this : nullptr);
    else if (bBoard)
    {
        // An edited vertex takes the board's height again; a vertex being
        // appended gets its values from the attach step, in one walk.
        if (!bAppended)
            pParent->SetZLevel(pParent->GetZLU());
        pParent->OnVertexListChanged();
    }
}

void CPP::InitNewVertex()
{
    if (!m_pParentBT || !IsPlattenBearbeitung())
        return;
    // A new vertex lies on the processing surface of its board, or of the
    // board that holds its polygon machining.
    C3DObject* pBoard = m_pParentBT->IsPlatte() ? m_pParentBT : m_pParentBT->GetParentBauteil();
    // Without a board the vertex is placed at height 0.
    const CReal z =
        pBoard && pBoard->IsPlatte() ? pBoard->GetProcessingSurfaceZ(ZavTyp::kNR) : CReal(0);
    const int nId = static_cast<int>(GetId());
    switch (m_nTyp)
    {
    case ZavTyp::kPP:
        SetAsPP(nId, m_dPP_PM_1, m_dPP_PM_2, m_dTiefe, GetIndex(), m_dWinkel, z);
        break;
    case ZavTyp::kKB:
        SetAsKB(nId, m_dPP_PM_1, m_dPP_PM_2, m_dRadius, static_cast<int>(m_dPP_PM_4), m_dTiefe,
                GetIndex(), m_dWinkel, z);
        break;
    case ZavTyp::kMP:
        // SetAsMP takes z before the angle, while the other two setters take the angle first.
        SetAsMP(nId, m_dPP_PM_1, m_dPP_PM_2, m_dRadius, m_dTiefe, GetIndex(), z, m_dWinkel,
                m_dNeigungsWinkel);
        break;
    default: break;
    }
}

void CPP::MoveXY(CReal dx, CReal dy)
{
    SetPM1(m_dPP_PM_1 + dx);
    SetPM2(m_dPP_PM_2 + dy);
    CalcGeometry();
    // CalcGeometry drops the lists only when edge points change, and returns early without a
    // predecessor, so a moved vertex needs this call as well.
    DeleteDisplayLists();
    RebuildRecord();
}
