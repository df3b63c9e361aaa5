// Where two planar faces meet: the kernel's polygon intersection first, then,
// unless tolerant, every edge of each face against the other face.
#include "calc/CCalculat.h"

#include "geometry/CZavVector.h"
#include "platform/CPtrList.h"

#include <vector>

namespace
{

// Two faces given as closed point lists are reduced to two points in *result, the first in corner
// 2 and the second in corner 1. The lists are copied into contours and boxes, and cheap rejections
// come before the kernel call. Points from the kernel are taken first; in strict mode WalkEdges
// then runs once in each direction. Read *result only after a non-zero return, since the walks can
// write to it and still end with 0.
constexpr double kBoxSlack = 5.0; // box slack and kernel tolerance, coordinate units

struct FaceBox
{
    // Starts inverted so that the first point sets both ends. An empty face stays inverted and so
    // counts as apart from a box of ordinary coordinates.
    CReal lo[3] = {CReal(2147483647), CReal(2147483647), CReal(2147483647)};
    CReal hi[3] = {CReal(-2147483647.0 - 1), CReal(-2147483647.0 - 1), CReal(-2147483647.0 - 1)};

    void Widen(const CPosition& p)
    {
        const CReal v[3] = {p.GetX(), p.GetY(), p.GetZ()};
        for (int i = 0; i < 3; ++i)
        {
            if (v[i] < lo[i])
                lo[i] = v[i];
            if (v[i] > hi[i])
                hi[i] = v[i];
        }
    }
};

void ReadFace(CPtrList* face, Contour3D& contour, FaceBox& box)
{
    POSITION pos = face->GetHeadPosition();
    while (pos != nullptr)
    {
        const CPosition* p = static_cast<const CPosition*>(face->GetNext(pos));
        contour.push_back(Vec3(p->GetX(), p->GetY(), p->GetZ()));
        box.Widen(*p);
    }
}

bool BoxesApart(const FaceBox& a, const FaceBox& b)
{
    for (int i = 0; i < 3; ++i)
    {
        // A gap on one axis is enough. With a.hi at 100, a b.lo of 104 is not above 105 and the
        // test goes on, while 106 ends it.
        if (a.lo[i] > b.hi[i] + kBoxSlack || b.lo[i] > a.hi[i] + kBoxSlack)
            return true;
    }
    return false;
}

void SetCorner2(CPositionDouble* r, const Vec3& p) { r->Set2(p.x, p.y, p.z); }

void SetCorner1(CPositionDouble* r, const Vec3& p) { r->Set1(p.x, p.y, p.z); }

// Each edge of walked against face: 1 with two points in *result, else 0.
// Single points of one walk are combined only within that walk.
int WalkEdges(CPtrList* walked, CPtrList* face, CPositionDouble* result)
{
    bool haveOne = false;
    CPosition found;
    const CPosition* prev = nullptr;
    POSITION pos = walked->GetHeadPosition();
    while (pos != nullptr)
    {
        const CPosition* cur = static_cast<const CPosition*>(walked->GetNext(pos));
        // No edge is added from the last entry back to the first, so the list must repeat its
        // first corner. The call overwrites *result, which is why an earlier single hit is kept in
        // found.
        if (prev != nullptr && *prev != *cur && IntersectLineFace6(1, face, *prev, *cur, result))
        {
            if (result->GetX1() != g_nNoPointX)
                return 1;
            if (haveOne)
            {
                result->Set1(found.GetX(), found.GetY(), found.GetZ());
                return 1;
            }
            haveOne = true;
            found = CPosition(result->GetX2(), result->GetY2(), result->GetZ2());
        }
        prev = cur;
    }
    return 0;
}

} // namespace

int IntersectFaceFace(BOOL tolerant, CPtrList* face1, CPtrList* face2, CPositionDouble* result)
{
    Contour3D contour1;
    Contour3D contour2;
    FaceBox box1;
    FaceBox box2;
    ReadFace(face1, contour1, box1);
    ReadFace(face2, contour2, box2);
    if (BoxesApart(box1, box2))
        return 0;
    CZavVector::RemoveDuplicatePoints(contour1);
    CZavVector::RemoveDuplicatePoints(contour2);
    if (contour1.size() <= 2 || contour2.size() <= 2)
        return 0;

    const bool tolerantMode = tolerant == 1;
    Contour3D contour3;
    const int code = tolerantMode ? CZavVector::IntersectPolygonsTolerant(contour1, contour2,
                                                                          contour3, kBoxSlack)
                                  : CZavVector::IntersectPolygons3D(contour1, contour2, contour3);
    if (contour3.size() >= 2)
    {
        std::vector<Vec3> points(contour3.size());
        CZavVector::GetContourPoints(contour3, points.data());
        SetCorner2(result, points[0]);
        SetCorner1(result, points[1]);
        // A code of 0 or less is raised to 1, so that points found here come with a non-zero
        // return.
        return code > 0 ? code : 1;
    }
    if (contour3.size() == 1 && code == 4)
    {
        SetCorner2(result, contour3[0]);
        SetCorner1(result, contour3[0]);
        return 4;
    }
    if (tolerantMode)
        return 0;
    if (WalkEdges(face1, face2, result) == 1)
        return 1;
    // Needed when a small face pierces the middle of a large face1: the edges of face1 all miss,
    // but those of the small face hit.
    return WalkEdges(face2, face1, result);
}
