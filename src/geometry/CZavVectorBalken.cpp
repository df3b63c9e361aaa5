// Beam body corner lists: the axis box, the BT4 box or triangular prism and
// the BT6 hexagonal, pentagonal, box or triangular prism, each in the corner
// order of the body code (upper plan polygon counter-clockwise, the lower
// copy directly below).
#include "geometry/CZavVectorBalken.h"

#include "core/ZavTyp.h"

namespace
{

// z is the elevation of the bottom plan and h is added to it, so Up and Dn of one plan point lie
// on the same vertical edge.
Vec3 Up(const Vec2& p, double z, double h) { return Vec3(p.x, p.y, z + h); }
Vec3 Dn(const Vec2& p, double z) { return Vec3(p.x, p.y, z); }

// The four-corner body of plan points a, b, c, d (box rows of the BT4).
void Box(const Vec2& a, const Vec2& b, const Vec2& c, const Vec2& d, double z, double h, Vec3* o)
{
    // The first four entries are the side face above the edge b-c, the last four the face above
    // a-d. Entry i + 4 is the neighbour of entry i along the edges a-b and c-d: entry 0 is the
    // upper b and entry 4 the upper a. Whoever reads the corners relies on this pairing, so the
    // points cannot be reordered on their own.
    const Vec3 list[8] = {Up(b, z, h), Up(c, z, h), Dn(c, z), Dn(b, z),
                          Up(a, z, h), Up(d, z, h), Dn(d, z), Dn(a, z)};
    for (int i = 0; i < 8; ++i)
        o[i] = list[i];
}

// Same scheme as the box with one edge less: four entries for the face above p0-p1, then the upper
// and lower end of the vertical edge at p2. The output array needs room for six corners.
void Triangle(const Vec2& p0, const Vec2& p1, const Vec2& p2, double z, double h, Vec3* o)
{
    const Vec3 list[6] = {Up(p0, z, h), Up(p1, z, h), Dn(p1, z),
                          Dn(p0, z),    Up(p2, z, h), Dn(p2, z)};
    for (int i = 0; i < 6; ++i)
        o[i] = list[i];
}

void Hexagon(const Vec2 p[6], double z, double h, Contour3D& out)
{
    // Three upright quads, each cutting across the plan: first above p[2]-p[3], then above
    // p[1]-p[4], last above p[0]-p[5]. Neighbouring quads enclose one half of the body, with the
    // middle points p[1] and p[4] as the shared quad.
    out = {Up(p[2], z, h), Up(p[3], z, h), Dn(p[3], z), Dn(p[2], z),
           Up(p[1], z, h), Up(p[4], z, h), Dn(p[4], z), Dn(p[1], z),
           Up(p[0], z, h), Up(p[5], z, h), Dn(p[5], z), Dn(p[0], z)};
}

struct Bt6Plan
{
    // The corners run around the outline as lu, mu, ru, ro, mo, lo. The index lists of the
    // classification refer to these positions, so 1 and 4 are the middle points.
    Vec2 p[6];
    double z;
    double h;
};

Bt6Plan MakePlan(CReal h, CReal luX, CReal luY, CReal luZ, CReal muX, CReal muY, CReal ruX,
                 CReal ruY, CReal roX, CReal roY, CReal moX, CReal moY, CReal loX, CReal loY)
{
    return {{{luX, luY}, {muX, muY}, {ruX, ruY}, {roX, roY}, {moX, moY}, {loX, loY}},
            static_cast<double>(luZ),
            static_cast<double>(h)};
}

// The plan corners of the index list, ascending and each once.
int Remaining(const std::vector<int>& index, int n, const Bt6Plan& plan, Vec2* q)
{
    // Checked first because the count below only shows how many different corners were named, not
    // how long the list was.
    if (static_cast<int>(index.size()) != n)
        return CZavVectorBalken::kErrIndexCount;
    int count = 0;
    // The outer loop runs over the plan positions, so q comes out in outline order however the
    // list is sorted. For n = 4 the list {5, 0, 3, 2} gives p[0], p[2], p[3], p[5].
    for (int i = 0; i < 6; ++i)
        for (int k : index)
            if (k == i)
            {
                if (count < n)
                    q[count] = plan.p[i];
                ++count;
                // Stops at the first match, so a repeated index counts once. With n = 4 the list
                // {0, 2, 2, 5} reaches only a count of 3 and yields kErrIndexRepeated; an index
                // outside 0 to 5 matches nothing and ends the same way.
                break;
            }
    return count == n ? 1 : CZavVectorBalken::kErrIndexRepeated;
}

// Builds the prism over the n plan corners that are left. n must be 3, 4 or 5, and out needs room
// for 2 * n corners. When the index list is rejected, the error code is passed on and out is not
// written.
int Collapsed(int n, const std::vector<int>& index, const Bt6Plan& plan, Vec3* out)
{
    Vec2 q[5];
    const int rc = Remaining(index, n, plan, q);
    if (rc != 1)
        return rc;
    const double z = plan.z, h = plan.h;
    if (n == 3)
        Triangle(q[0], q[1], q[2], z, h, out);
    if (n == 4)
        Box(q[0], q[1], q[2], q[3], z, h, out);
    if (n == 5)
    {
        // The five corners follow the outline, so q[4] and q[2] are the neighbours of q[0] and
        // q[1]. The list goes from the face above q[0]-q[1] to the quad across q[4]-q[2] and ends
        // with the single vertical edge at q[3].
        const Vec3 list[10] = {Up(q[0], z, h), Up(q[1], z, h), Dn(q[1], z), Dn(q[0], z),
                               Up(q[4], z, h), Up(q[2], z, h), Dn(q[2], z), Dn(q[4], z),
                               Up(q[3], z, h), Dn(q[3], z)};
        for (int i = 0; i < 10; ++i)
            out[i] = list[i];
    }
    return 1;
}

// Hands the outline to the classifier as a flat x, y list, with p[4] at places 8 and 9. The
// callers read the result as 1 for a full hexagon and 3 to 5 for the number of corners left, whose
// positions are then in index; they reject other values.
int ClassifyPlan(const Bt6Plan& plan, std::vector<int>& index)
{
    double xy[12];
    for (int i = 0; i < 6; ++i)
    {
        xy[2 * i] = plan.p[i].x;
        xy[2 * i + 1] = plan.p[i].y;
    }
    return CZavVector::ClassifyHexagon2D(xy, index);
}

// Middle-point repair of a plan merged to five corners; false when an end
// edge collapsed and the body stays a pentagonal prism.
bool RepairMiddle(const std::vector<int>& index, Bt6Plan& plan)
{
    auto lacks = [&index](int k) {
        for (int i : index)
            if (i == k)
                return false;
        return true;
    };
    // One of the two positions 4 and 5 dropped out, so p[4] is moved to the middle of p[3] and
    // p[5]. For p[3] = (10, 5) and p[5] = (0, 5) it becomes (5, 5), and the plan again has six
    // points to build a twelve-corner body from.
    if (lacks(5) || lacks(4))
    {
        CZavVector::Midpoint2D(plan.p[3], plan.p[5], plan.p[4]);
        return true;
    }
    if (lacks(1) || lacks(2))
    {
        CZavVector::Midpoint2D(plan.p[0], plan.p[2], plan.p[1]);
        return true;
    }
    // Reached when the missing position is 0 or 3. The plan is unchanged here, so the index list
    // still fits it.
    return false;
}

// The BT6 body without the middle-point repair, as the section and point
// operations use it; 0 for an outline that cannot be classified.
int Bt6Body(const Bt6Plan& plan, Contour3D& corners)
{
    corners.clear();
    std::vector<int> index;
    const int kind = ClassifyPlan(plan, index);
    // Only kind 1 gives twelve corners here. A plan of kind 5 keeps its ten, unlike in
    // GetBT6Vertex, where the repair may turn it into a hexagon.
    if (kind == 1)
    {
        Hexagon(plan.p, plan.z, plan.h, corners);
        return 1;
    }
    if (kind < 3 || kind > 5)
        return 0;
    Vec3 buf[10];
    const int rc = Collapsed(kind, index, plan, buf);
    if (rc != 1)
        return rc;
    // Each remaining plan corner supplies an upper and a lower point, hence 2 * kind entries. On
    // the failure returns above corners stays empty.
    corners.assign(buf, buf + 2 * kind);
    return 1;
}

} // namespace

CZavVectorBalken::~CZavVectorBalken() = default;

// Length runs along x and width along y from the corner x, y, z. The four corners at y come first,
// then their partners at y + width in the same order.
void CZavVectorBalken::MakeBoxCorners(CReal length, CReal width, CReal height, CReal x, CReal y,
                                      CReal z, Contour3D& corners)
{
    const double l = length, w = width, h = height, x0 = x, y0 = y, z0 = z;
    corners = {{x0, y0, z0 + h},     {x0 + l, y0, z0 + h}, {x0 + l, y0, z0},
               {x0, y0, z0},         {x0, y0 + w, z0 + h}, {x0 + l, y0 + w, z0 + h},
               {x0 + l, y0 + w, z0}, {x0, y0 + w, z0}};
}

void CZavVectorBalken::GetBT4Vertex(CReal, CReal, CReal height, CReal luX, CReal luY, CReal luZ,
                                    CReal ruX, CReal ruY, CReal roX, CReal roY, CReal loX,
                                    CReal loY, Contour3D& corners)
{
    // The two leading sizes are unnamed in the called method, so zeros do; the shape comes from
    // the corner points alone. Passing luZ four times gives a level bottom.
    GetBT4Vertex3D(0.0, 0.0, height, luX, luY, luZ, ruX, ruY, luZ, roX, roY, luZ, loX, loY, luZ,
                   corners);
}

// Each corner has its own elevation, but the classification looks at x and y only. Kind 5 gives
// eight corners, kinds 1 to 4 a triangular prism of six; for other kinds corners stays empty,
// which callers have to check.
void CZavVectorBalken::GetBT4Vertex3D(CReal, CReal, CReal height, CReal luX, CReal luY, CReal luZ,
                                      CReal ruX, CReal ruY, CReal ruZ, CReal roX, CReal roY,
                                      CReal roZ, CReal loX, CReal loY, CReal loZ,
                                      Contour3D& corners)
{
    corners.clear();
    const Vec3 p[4] = {{luX, luY, luZ}, {ruX, ruY, ruZ}, {roX, roY, roZ}, {loX, loY, loZ}};
    const double h = height;
    const int kind =
        ClassifyQuadrilateral2D(p[0].x, p[0].y, p[1].x, p[1].y, p[2].x, p[2].y, p[3].x, p[3].y);
    // Raises each corner from its own elevation, so a sloping bottom gets a top parallel to it.
    auto up = [h](const Vec3& v) { return Vec3(v.x, v.y, v.z + h); };
    if (kind == 5)
    {
        corners = {up(p[1]), up(p[2]), p[2], p[1], up(p[0]), up(p[3]), p[3], p[0]};
        return;
    }
    if (kind < 1 || kind > 4)
        return;
    // The kind tells which corner to leave out. Kind 2 skips p[2] and keeps p[0], p[1], p[3]; kind
    // 4 wraps round to p[0] and keeps p[1], p[2], p[3].
    const int skip = kind == 4 ? 0 : kind; // 1 B, 2 C, 3 D, 4 A
    Vec3 q[3];
    for (int i = 0, k = 0; i < 4; ++i)
        if (i != skip)
            q[k++] = p[i];
    corners = {up(q[0]), up(q[1]), q[1], q[0], up(q[2]), q[2]};
}

void CZavVectorBalken::GetBoxAsBT4Vertex(CReal length, CReal width, CReal height, CReal x, CReal y,
                                         CReal z, Contour3D& corners)
{
    const double l = length, w = width, x0 = x, y0 = y;
    // Here the width runs along x and the length along y, the other way round than in
    // MakeBoxCorners. Width 2 and length 6 at the origin give the plan (0, 0), (2, 0), (2, 6), (0,
    // 6).
    GetBT4Vertex(length, width, height, x0, y0, z, x0 + w, y0, x0 + w, y0 + l, x0, y0 + l, corners);
}

int CZavVectorBalken::GetBT6Vertex(CReal, CReal, CReal height, CReal luX, CReal luY, CReal luZ,
                                   CReal muX, CReal muY, CReal ruX, CReal ruY, CReal roX, CReal roY,
                                   CReal moX, CReal moY, CReal loX, CReal loY, Contour3D& corners)
{
    corners.clear();
    Bt6Plan plan =
        MakePlan(height, luX, luY, luZ, muX, muY, ruX, ruY, roX, roY, moX, moY, loX, loY);
    std::vector<int> index;
    const int kind = ClassifyPlan(plan, index);
    // The order of the test matters: RepairMiddle changes the plan, so it may run only for kind 5.
    // If it returns false, the code below builds the ten-corner body from the same index list.
    if (kind == 1 || (kind == 5 && RepairMiddle(index, plan)))
    {
        Hexagon(plan.p, plan.z, plan.h, corners);
        return 1;
    }
    if (kind < 3 || kind > 5)
        return 0;
    // Ten is the largest case, two points for each of five corners.
    Vec3 buf[10];
    const int rc = Collapsed(kind, index, plan, buf);
    if (rc != 1)
        return rc;
    corners.assign(buf, buf + 2 * kind);
    return 1;
}

// The index list may be in any order but must name three different positions from 0 to 5. The
// caller provides out with room for six corners.
int CZavVectorBalken::Get3EckBT6Vertex(const std::vector<int>& index, CReal h, CReal luX, CReal luY,
                                       CReal luZ, CReal muX, CReal muY, CReal ruX, CReal ruY,
                                       CReal roX, CReal roY, CReal moX, CReal moY, CReal loX,
                                       CReal loY, Vec3* out)
{
    return Collapsed(3, index,
                     MakePlan(h, luX, luY, luZ, muX, muY, ruX, ruY, roX, roY, moX, moY, loX, loY),
                     out);
}

// As for three corners, with four different positions and room for eight corners in out.
int CZavVectorBalken::Get4EckBT6Vertex(const std::vector<int>& index, CReal h, CReal luX, CReal luY,
                                       CReal luZ, CReal muX, CReal muY, CReal ruX, CReal ruY,
                                       CReal roX, CReal roY, CReal moX, CReal moY, CReal loX,
                                       CReal loY, Vec3* out)
{
    return Collapsed(4, index,
                     MakePlan(h, luX, luY, luZ, muX, muY, ruX, ruY, roX, roY, moX, moY, loX, loY),
                     out);
}

// As for three corners, with five different positions and room for ten corners in out.
int CZavVectorBalken::Get5EckBT6Vertex(const std::vector<int>& index, CReal h, CReal luX, CReal luY,
                                       CReal luZ, CReal muX, CReal muY, CReal ruX, CReal ruY,
                                       CReal roX, CReal roY, CReal moX, CReal moY, CReal loX,
                                       CReal loY, Vec3* out)
{
    return Collapsed(5, index,
                     MakePlan(h, luX, luY, luZ, muX, muY, ruX, ruY, roX, roY, moX, moY, loX, loY),
                     out);
}

// n is the number of corners asked for, not a return code. The texts are string literals, so the
// caller must not free them.
const char* CZavVectorBalken::BT6VertexMessage(int n)
{
    switch (n)
    {
    case 3: return "Get3EckBT6Vertex - 3 Punkte nicht vorhanden!";
    case 4: return "Get4EckBT6Vertex - 4 Punkte nicht vorhanden!";
    case 5: return "Get5EckBT6Vertex - 5 Punkte nicht vorhanden!";
    default: return "";
    }
}

int CZavVectorBalken::SectionBoxByPlane(const CPlane& plane, CReal length, CReal width,
                                        CReal height, CReal x, CReal y, CReal z, Contour3D& out)
{
    Contour3D corners;
    MakeBoxCorners(length, width, height, x, y, z, corners);
    return SectionBody8ByPlane(plane, corners.data(), out);
}

int CZavVectorBalken::SectionBT4ByPlane(const CPlane& plane, CReal length, CReal width,
                                        CReal height, CReal luX, CReal luY, CReal luZ, CReal ruX,
                                        CReal ruY, CReal roX, CReal roY, CReal loX, CReal loY,
                                        Contour3D& out)
{
    Contour3D corners;
    GetBT4Vertex(length, width, height, luX, luY, luZ, ruX, ruY, roX, roY, loX, loY, corners);
    // An outline that cannot be classified leaves no corners. The result is then emptied as well,
    // so that no points of an earlier call remain in it.
    if (corners.empty())
    {
        out.clear();
        return 0;
    }
    return SectionBodyByPlane(plane, corners, out);
}

int CZavVectorBalken::SectionBT6ByPlane(const CPlane& plane, CReal, CReal, CReal height, CReal luX,
                                        CReal luY, CReal luZ, CReal muX, CReal muY, CReal ruX,
                                        CReal ruY, CReal roX, CReal roY, CReal moX, CReal moY,
                                        CReal loX, CReal loY, Contour3D& out)
{
    Contour3D corners;
    // Uses the body without the repair, so a plan merged to five corners is cut as a ten-corner
    // prism.
    const int rc = Bt6Body(
        MakePlan(height, luX, luY, luZ, muX, muY, ruX, ruY, roX, roY, moX, moY, loX, loY), corners);
    if (rc != 1)
    {
        out.clear();
        // Passes on 0 for an unclassified outline or the index error code.
        return rc;
    }
    return SectionBodyByPlane(plane, corners, out);
}

int CZavVectorBalken::IsPointInBox(const Vec3& p, CReal length, CReal width, CReal height, CReal x,
                                   CReal y, CReal z)
{
    Contour3D corners;
    MakeBoxCorners(length, width, height, x, y, z, corners);
    return IsPointInBody8(p, corners);
}

namespace
{
// The number of corners alone selects the test, which works because each body shape has its own
// count. An empty list, left by an unclassified outline, counts as not containing the point.
int PointInCorners(const Vec3& p, const Contour3D& c)
{
    switch (c.size())
    {
    case 6: return CZavVector::IsPointInBody6(p, c);
    case 8: return CZavVector::IsPointInBody8(p, c);
    case 10: return CZavVector::IsPointInBody10(p, c);
    case 12: return CZavVector::IsPointInBody12(p, c);
    default: return 0;
    }
}
} // namespace

int CZavVectorBalken::IsPointInBT4(const Vec3& p, CReal length, CReal width, CReal height,
                                   CReal luX, CReal luY, CReal luZ, CReal ruX, CReal ruY, CReal roX,
                                   CReal roY, CReal loX, CReal loY)
{
    Contour3D corners;
    GetBT4Vertex(length, width, height, luX, luY, luZ, ruX, ruY, roX, roY, loX, loY, corners);
    return PointInCorners(p, corners);
}

int CZavVectorBalken::IsPointInBT6(const Vec3& p, CReal, CReal, CReal height, CReal luX, CReal luY,
                                   CReal luZ, CReal muX, CReal muY, CReal ruX, CReal ruY, CReal roX,
                                   CReal roY, CReal moX, CReal moY, CReal loX, CReal loY)
{
    Contour3D corners;
    const int rc = Bt6Body(
        MakePlan(height, luX, luY, luZ, muX, muY, ruX, ruY, roX, roY, moX, moY, loX, loY), corners);
    // Failures of the body construction are folded into 0 here, whereas SectionBT6ByPlane hands
    // the code on.
    return rc == 1 ? PointInCorners(p, corners) : 0;
}

int CZavVectorBalken::GetContourElements(const std::vector<ContourVertex>* list,
                                         ElementContour& out)
{
    return ContourVertex::GetContourElements(list, out);
}

// Appends to out without clearing it, and the count returned at the end is the whole size of out.
// With two elements already there and three converted, it returns 5. A null or empty list returns
// 0 and leaves out alone.
int ContourVertex::GetContourElements(const std::vector<ContourVertex>* list, ElementContour& out)
{
    if (!list || list->empty())
        return 0;
    for (const ContourVertex& v : *list)
    {
        ContourElement e;
        if (v.typeCode == ZavTyp::kPP)
            e.kind = 0;
        else if (v.typeCode == ZavTyp::kMP)
            e.kind = 2;
        else if (v.typeCode == ZavTyp::kKB)
            e.kind = 1;
        else
            continue;
        e.point = v.point;
        e.depth = v.depth;
        e.index = v.index;
        e.angle = v.angle;
        e.radius = v.radius;
        // Stays -1 for points that are not of kind 1 and for a pm4 that equals none of the codes 0
        // to 3.
        e.arcMode = -1;
        // The test on e.kind sits in the loop condition, so the loop body is skipped for kinds 0
        // and 2. Both sides are compared as CReal, so its equality decides what counts as a match.
        for (int code = 0; code <= 3 && e.kind == 1; ++code)
            if (CReal(v.pm4) == CReal(static_cast<double>(code)))
            {
                e.arcMode = code;
                break;
            }
        out.push_back(e);
    }
    return static_cast<int>(out.size());
}
