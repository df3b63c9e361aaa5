// Attaching the nail-row records to parts; the nail cross.
#include "operations/nails/NailParts.h"

#include "model/C3DObject.h"

#include <GL/gl.h>

namespace NailParts
{
C3DObject* AttachToFirst(C3DObject* pOp, C3DObject* pPart, bool (C3DObject::*pfnIs)())
{
    C3DObject* p = pPart;
    // pPart itself is tested first, so a part that already matches is taken without climbing.
    while (p && !(p->*pfnIs)())
        p = p->GetParentBauteil();
    // Runs even when the walk found nothing and then receives null; the steps after it need a part
    // and are guarded.
    pOp->AttachToPart(p);
    if (!pOp->GetOrgBauteil() && p)
        pOp->SetOrgBauteil(p);
    if (p)
        p->SetSelectState(0);
    return p;
}

void DrawCrossLines()
{
    glBegin(GL_LINES);
    glVertex3f(0, -kCrossHalf, 0);
    glVertex3f(0, kCrossHalf, 0);
    glVertex3f(-kCrossHalf, 0, 0);
    glVertex3f(kCrossHalf, 0, 0);
    glEnd();
}
} // namespace NailParts
