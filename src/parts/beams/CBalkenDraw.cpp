// CBalken drawing: the part under its pick name, then its operations.
#include "parts/beams/CBalken.h"

#include "model/ModelGL.h"
#include "model/OperationLists.h"

// Draws the beam under its pick name, solid or as wireframe, then its operations. The inner block
// closes the matrix scope before the operation lists, which are drawn only while labels are shown.
void CBalken::Render()
{
    if (!IsDrawn())
        return;
    {
        CGLMatrixScope scope;
        glLoadName(static_cast<GLuint>(GetPickName()));
        if (IsDrawSolid())
        {
            DrawSolid();
            if (IsShowEdges())
                DrawEdges(GetEdgesColor());
        }
        else
            DrawWireframe();
    }
    if (!IsShowLabels())
        return;
    for (OperationLists::Member pList : OperationLists::Of(OperationLists::Walk::kBeamDraw))
        RenderList((this->*pList).Peek());
}
