// Shared helpers of the drilling, milling, marking-text, notch and
// beam-zone classes.
#include "operations/drilling-marking/OperationSupport.h"

#include "core/CTools.h"
#include "core/TriangleNormal.h"
#include "model/C3DObject.h"
#include "model/ModelGL.h"

#include <climits>
#include <cstring>

namespace OperationSupport
{
CString KeywordBlanks(const CString& strText, const wchar_t* pszKeywordChars)
{
    CString str = strText;
    str.TrimRight(L';');
    str.TrimLeft(pszKeywordChars);
    CString strBlanks = CTools::GetLeadingBlanks(str);
    return strBlanks.IsEmpty() ? CString(L" ") : strBlanks;
}

bool IsRecordText(const CString& str) { return str.FindOneOf(L",;\r\n") < 0; }

namespace
{
bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t'; }

// Removes what separates the last number from the text field. True when
// the record ended there (a ";" behind the number).
bool SkipToTextField(const CString& strBefore, CString& strLine)
{
    const int nUsed = strBefore.GetLength() - strLine.GetLength();
    const wchar_t cSep = nUsed > 0 ? strBefore.GetAt(nUsed - 1) : L'\0';
    if (cSep == L',')
        return false;
    if (cSep == L';')
        return true;
    int i = 0;
    while (i < strLine.GetLength() && IsBlank(strLine.GetAt(i)))
        ++i;
    if (i < strLine.GetLength() && strLine.GetAt(i) == L';')
    {
        strLine = strLine.Mid(i);
        return true;
    }
    if (i < strLine.GetLength() && strLine.GetAt(i) == L',')
        ++i;
    strLine = strLine.Mid(i);
    return false;
}
} // namespace

void ReadNumbersThenText(CString& strLine, int n, double* pValues, CString& strText)
{
    const CString strBefore = strLine;
    CTools::NextTokenDoubles(strLine, n, pValues);
    strText.Empty();
    if (SkipToTextField(strBefore, strLine))
        return;
    const int nEnd = strLine.FindOneOf(L",;");
    strText = nEnd < 0 ? strLine : strLine.Left(nEnd);
    strText.Trim();
    strLine = nEnd < 0 ? CString() : strLine.Mid(nEnd + 1);
}

int TruncToInt(double v)
{
    if (!(v > -2147483648.0))
        return v != v ? 0 : INT_MIN;
    if (!(v < 2147483648.0))
        return INT_MAX;
    return static_cast<int>(v);
}

bool IsBeam(C3DObject* p) { return p->IsBalken(); }
bool IsWallPart(C3DObject* p) { return p->IsWBauteil(); }

C3DObject* AttachToFitting(C3DObject* pOp, C3DObject* pGiven, bool (*pfnFits)(C3DObject*))
{
    C3DObject* p = pGiven;
    while (p && !pfnFits(p))
        p = p->GetParentBauteil();
    // The base leaves the old part's list, deselects that part and drops
    // the display lists when the part changes.
    pOp->AttachToPart(p);
    if (!pOp->GetOrgBauteil())
        pOp->SetOrgBauteil(p);
    if (p)
        p->SetSelectState(0);
    return p;
}

void CopyPartSize(C3DObject* pOp, const C3DObject* pPart)
{
    if (!pPart)
        return;
    pOp->SetLaenge(pPart->GetLaenge());
    pOp->SetBreite(pPart->GetBreite());
    pOp->SetHoehe(pPart->GetHoehe());
}

void RenderOnPart(C3DObject* pOp, CReal x, CReal y, CReal z, int nSide)
{
    if (!pOp->IsDrawn() || !pOp->GetParentBauteil())
        return;
    CGLMatrixScope scope;
    glLoadName(static_cast<GLuint>(pOp->GetPickName()));
    pOp->DrawOnParent(x, y, z, nSide);
}

void RemoveFirst(CObList* pList, C3DObject* pOp)
{
    if (!pList)
        return;
    if (POSITION pos = pList->Find(pOp))
        pList->RemoveAt(pos);
}

bool BeginSolid(int nColor, bool bWireOverlay)
{
    if (bWireOverlay)
    {
        glEnable(GL_BLEND);
        glDisable(GL_DEPTH_TEST);
        ModelGL::SetPaletteColor4(nColor, 100);
        return true;
    }
    glDisable(GL_BLEND);
    ModelGL::SetPaletteColor(nColor);
    return false;
}

void EndSolid(bool bDepthOff)
{
    if (bDepthOff)
        glEnable(GL_DEPTH_TEST);
}

namespace
{
void Face(const float (*P)[3], int a, int b, int c, int d, int e, int f)
{
    float tri[9];
    CopyTriangleVertices(&P[0][0], a, b, c, tri);
    float n[3];
    TriangleNormal(tri, n);
    glNormal3fv(n);
    for (int i : {a, b, c, d, e, f})
        glVertex3fv(P[i]);
}

void Line(const float (*P)[3], int a, int b)
{
    glVertex3fv(P[a]);
    glVertex3fv(P[b]);
}
} // namespace

void DrawBoxFaces(const float (*P)[3])
{
    glBegin(GL_TRIANGLES);
    Face(P, 3, 0, 7, 0, 4, 7); // start
    Face(P, 1, 2, 5, 2, 6, 5); // end
    Face(P, 0, 1, 4, 1, 5, 4); // top
    Face(P, 2, 3, 6, 3, 7, 6); // bottom
    Face(P, 4, 5, 7, 5, 6, 7); // far side
    Face(P, 3, 2, 0, 2, 1, 0); // near side
    glEnd();
}

void DrawBoxEdges(const float (*P)[3], bool bDiagonals)
{
    glBegin(GL_LINE_STRIP);
    for (int i : {0, 4, 7, 3, 0, 1, 2, 6, 5, 1})
        glVertex3fv(P[i]);
    glEnd();
    glBegin(GL_LINES);
    Line(P, 4, 5);
    Line(P, 6, 7);
    Line(P, 3, 2);
    if (bDiagonals)
    {
        static const int kDiagonals[12][2] = {{0, 7}, {3, 4}, {1, 6}, {2, 5}, {0, 5}, {1, 4},
                                              {2, 7}, {3, 6}, {4, 6}, {5, 7}, {0, 2}, {1, 3}};
        for (const auto& d : kDiagonals)
            Line(P, d[0], d[1]);
    }
    glEnd();
}

namespace
{
using BoxShapes = CGLSharedShapesOf<25>;

// A box's faces or edges follow from its corners alone (the placement on
// the part is set outside): the boxes of one size replay one list, where a
// list of their own for each made thousands of lists at the first frame.
BoxShapes& Boxes()
{
    // Kept to the end: operations may outlive the statics.
    static BoxShapes* s_pShapes = new BoxShapes();
    return *s_pShapes;
}

// nKind: 0 faces, 1 edges, 2 edges with the diagonals.
BoxShapes::Key BoxKey(int nKind, const float (*P)[3])
{
    BoxShapes::Key key;
    key[0] = static_cast<float>(nKind);
    std::memcpy(&key[1], &P[0][0], 24 * sizeof(float));
    return key;
}
} // namespace

void DrawBoxFacesList(C3DObject* pOp, SharedBox& box, int& nList, const float (*P)[3])
{
    const bool bDepthOff = BeginSolid(pOp->GetDrawColor(), pOp->IsDrawWire());
    nList = Boxes().Draw(box.handle[1], BoxKey(0, P), static_cast<unsigned>(pOp->GetPickName() + 1),
                         [P] {
                             CGLMatrixScope scope;
                             DrawBoxFaces(P);
                         });
    EndSolid(bDepthOff);
}

void DrawBoxEdgesList(C3DObject* pOp, SharedBox& box, int& nList, const float (*P)[3], int nColor,
                      bool bDiagonals)
{
    ModelGL::SetPaletteColor(nColor);
    CTools::SetLineWidthDelta(pOp->GetLineWidthDelta());
    nList = Boxes().Draw(box.handle[0], BoxKey(bDiagonals ? 2 : 1, P),
                         static_cast<unsigned>(pOp->GetPickName() + 1),
                         [P, bDiagonals] { DrawBoxEdges(P, bDiagonals); });
}

void ReleaseBoxes(C3DObject* pOp, SharedBox& box, int& nList1, int& nList2)
{
    const bool bHeld = Boxes().Release(box.handle);
    // The ids named shared lists, which the object must not delete.
    nList1 = nList2 = -1;
    if (bHeld && pOp)
        pOp->NoteSharedListDropped();
}
} // namespace OperationSupport
