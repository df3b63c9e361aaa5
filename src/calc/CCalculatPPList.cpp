// The part outlines of webs and beams cut against the reference outline of
// the polygon-point lists: the outline of each part kind, the choice of a
// piece's corner and length, and the entries the macros call.
#include "calc/CCalculat.h"
#include "calc/PPList.h"
#include "calc/PPListState.h"
#include "core/ZavTyp.h"

#include <cmath>
#include <vector>

namespace
{
// A part's outline is cut against a reference outline that an earlier call left in globals. The
// entries work out corners and angle and pass them to InPPList: a non-zero start stores the
// reference, and later calls with start 0 cut against it and leave the usable pieces in the piece
// globals. Those calls depend on that order, and since the state is shared, only one reference can
// be in use at a time. The lists own their heap points, which DeleteListObjects frees.
struct XY
{
    CReal x, y;
};

// A closed outline of new points at height z.
void BuildOutline(CObList* list, const std::vector<XY>& corners, CReal z)
{
    for (const XY& c : corners)
        list->AddTail(new CPosition(c.x, c.y, z));
    // The closing corner is an object of its own, so that freeing the list deletes each point
    // once. corners must not be empty, as front() is read.
    list->AddTail(new CPosition(corners.front().x, corners.front().y, z));
}

bool HandlesType(int method, int type)
{
    if (ZavTyp::IsMember(method))
        return ZavTyp::IsFramePart(type);
    return type == method;
}

// Stores a usable piece's values; an unusable piece's points are freed.
bool TakePiece(int method, int type, CReal theta, CObList* list, CReal hz, CReal i,
               const CString& name, CReal by, bool first)
{
    CPosition* corner = nullptr;
    CReal length = 0.0;
    if (!EvaluatePiece(type, theta, &g_lRefOutline, list, &corner, &length))
    {
        DeleteListObjects(list);
        return false;
    }
    (first ? g_dPiece1Height : g_dPiece2Height) = hz;
    (first ? g_nPiece1Index : g_nPiece2Index) = int(i);
    (first ? g_strPiece1Name : g_strPiece2Name) = name;
    (first ? g_nPiece1Type : g_nPiece2Type) = type;
    (first ? g_dPiece1Angle : g_dPiece2Angle) = theta;
    (first ? g_posPiece1 : g_posPiece2) = *corner;
    // For a type the method does not handle, the length and width globals are left as they were,
    // although the piece still counts as found.
    if (HandlesType(method, type))
    {
        (first ? g_dPiece1Length : g_dPiece2Length) = length;
        (first ? g_dPiece1Width : g_dPiece2Width) = by;
    }
    return true;
}

// One pass of the cut and the evaluation of both pieces.
bool CutPass(int pass, int method, int type, CObList* outline, CReal theta, CReal hz, CReal i,
             const CString& name, CReal by)
{
    int side = 0;
    int t1 = 0, t2 = 0;
    // Pass 0 gives the part first and the reference second; pass 1 swaps them. The cut reports the
    // piece types in t1 and t2, which need not be the part's own type.
    if (pass == 0)
        CutOutline(0, &side, type, outline, g_nRefType, &g_lRefOutline, &t1, &g_lPiece1Outline, &t2,
                   &g_lPiece2Outline, &g_lPocketOutline);
    else
        CutOutline(1, &side, g_nRefType, &g_lRefOutline, type, outline, &t1, &g_lPiece1Outline, &t2,
                   &g_lPiece2Outline, &g_lPocketOutline);
    // Both calls must run before the results are joined; written inside the || expression, a
    // usable first piece would skip the second.
    const bool b1 = TakePiece(method, t1, theta, &g_lPiece1Outline, hz, i, name, by, true);
    const bool b2 = TakePiece(method, t2, theta, &g_lPiece2Outline, hz, i, name, by, false);
    return b1 || b2;
}

// The procedure all three entries share.
int InPPList(int start, int method, int type, const std::vector<XY>& corners, CReal theta, CReal hz,
             CReal by, CReal i, const CString& name, CReal z)
{
    if (start != 0)
    {
        g_nRefType = type;
        ResetPPLists();
        g_dRefAngle = theta;
        g_posRefOrigin = CPosition(corners.front().x, corners.front().y, z);
        BuildOutline(&g_lRefOutline, corners, z);
        // FALSE here means that no piece was cut, not that storing the reference failed.
        return FALSE;
    }
    CObList outline;
    // Pieces from the previous call are freed here, so a caller must finish with them before
    // calling again.
    DeleteListObjects(&g_lPiece1Outline);
    DeleteListObjects(&g_lPiece2Outline);
    DeleteListObjects(&g_lPocketOutline);
    g_bCovered = 0;
    g_dPiece1Angle = 0.0;
    g_dPiece2Angle = 0.0;
    BuildOutline(&outline, corners, z);
    bool bFound = false;
    if (!g_lRefOutline.IsEmpty())
    {
        bFound = CutPass(0, method, type, &outline, theta, hz, i, name, by);
        // The swapped order is tried only when the first pass gave no usable piece; TakePiece has
        // by then freed the points of both.
        if (!bFound)
            bFound = CutPass(1, method, type, &outline, theta, hz, i, name, by);
    }
    DeleteListObjects(&outline);
    return bFound ? TRUE : FALSE;
}
} // namespace

int SteginPPList(int start, int type, CReal lx, CReal by, CReal hz, CReal x, CReal y, CReal i,
                 CString name, CReal z)
{
    const bool bQS = type == ZavTyp::kQS;
    // For kQS the length runs along y. With lx 30 and by 10 at (60,35), the far corner is (70,65)
    // and the angle pi/2; other types give (90,45) and angle 0. A negative lx turns the angle to
    // -pi/2 or pi.
    const CReal ex = bQS ? by : lx;
    const CReal ey = bQS ? lx : by;
    const CReal theta = bQS ? std::atan2(double(lx), 0.0) : std::atan2(0.0, double(lx));
    return InPPList(start, ZavTyp::kLS, type, {{x, y}, {x + ex, y}, {x + ex, y + ey}, {x, y + ey}},
                    theta, hz, by, i, name, z);
}

int BT4inPPList(int start, int type, CReal lx, CReal by, CReal hz, CReal x1, CReal y1, CReal x2,
                CReal y2, CReal x3, CReal y3, CReal x4, CReal y4, CReal i, CString name, CReal z)
{
    (void)lx;
    // Direction from corner 4 to corner 1. Corners (15,45) and (65,55) give atan2(-10, -50), about
    // -168.7 degrees.
    const CReal theta = std::atan2(double(y1 - y4), double(x1 - x4));
    return InPPList(start, ZavTyp::kBT4, type, {{x1, y1}, {x2, y2}, {x3, y3}, {x4, y4}}, theta, hz,
                    by, i, name, z);
}

int BT6inPPList(int start, int type, CReal lx, CReal by, CReal hz, CReal x1, CReal y1, CReal x2,
                CReal y2, CReal x3, CReal y3, CReal x4, CReal y4, CReal x5, CReal y5, CReal x6,
                CReal y6, CReal i, CString name, CReal z)
{
    (void)lx;
    const CReal theta = std::atan2(double(y1 - y6), double(x1 - x6));
    return InPPList(start, ZavTyp::kBT6, type,
                    {{x1, y1}, {x2, y2}, {x3, y3}, {x4, y4}, {x6, y6}, {x5, y5}}, theta, hz, by, i,
                    name, z);
}

void RunPPListSample()
{
    // Start 1 makes the rectangle from (60,35) to (90,45) the reference; the next call, with start
    // 0, cuts the four-corner part against it.
    SteginPPList(1, ZavTyp::kLS, 30, 10, 120, 60, 35, 1, L"LSX", 0);
    BT4inPPList(0, ZavTyp::kBT4, 52, 26, 120, 15, 45, 20, 20, 70, 30, 65, 55, 1, L"BT4", 0);
    ResetPPLists();
}
