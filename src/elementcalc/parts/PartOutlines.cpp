// The crossing test over polygon vertices and polygon vertices as kernel
// points.
#include "elementcalc/parts/PartGeometry.h"

#include "calc/CrossingTest.h"
#include "geometry/KernelTypes.h"
#include "model/CPP.h"
#include "model/CPPObject.h"
#include "platform/CPtrList.h"

#include <vector>

// Reads a polygon's vertices in two ways: as X and Y pairs for the crossing count, where a null
// entry is reported as no point, and as 3D points whose axes are swapped to suit a chosen plane.
int IsPointInVertexPolygon(CReal x, CReal y, CPtrList* vertices)
{
    return CrossingTest::Count(x, y, vertices, [](void* e, CReal& px, CReal& py) {
        const CPP* v = static_cast<const CPP*>(e);
        if (v == nullptr)
            return false;
        px = v->GetPM1();
        py = v->GetPM2();
        return true;
    });
}

void CollectModulePoints(CPPObject* pObject, Contour3D& points, bool withZ, bool withDepth,
                         int plane)
{
    if (pObject == nullptr || pObject->m_plPP == nullptr || (withDepth && !withZ) || plane < 0 ||
        plane > 5)
        return;
    for (POSITION pos = pObject->m_plPP->GetHeadPosition(); pos != nullptr;)
    {
        const CPP* v = static_cast<const CPP*>(pObject->m_plPP->GetNext(pos));
        if (v == nullptr)
            continue;
        const double a = double(v->GetPM1()), b = double(v->GetPM2());
        const double h =
            !withZ ? 0.0 : double(v->GetZ()) + (withDepth ? double(v->GetTiefe()) : 0.0);
        // The plane number is the index here. With a = 10, b = 20 and h = 5, plane 0 gives (10,
        // 20, 5), plane 2 (10, 5, 20) and plane 4 (5, 10, 20).
        const Vec3 byPlane[6] = {Vec3(a, b, h), Vec3(b, a, h), Vec3(a, h, b),
                                 Vec3(h, b, a), Vec3(h, a, b), Vec3(b, h, a)};
        points.push_back(byPlane[plane]);
    }
}
