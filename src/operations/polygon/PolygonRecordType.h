// What the descriptors of the polygon machining kinds share: the reader's
// vertex hand-off, the layer height of a line and the processing update's tool
// path rule.
#pragma once

#include "model/CPP.h"
#include "platform/WinTypes.h"
#include "zavfile/CZavRecordType.h"

class C3DObject;
class CZavFile;

namespace PolygonRecordType
{
// One PP/MP/KB line for a polygon host of class T.
template <class T>
C3DObject* AddVertex(C3DObject* pHost, const CZavReadArgs& a)
{
    T* p = dynamic_cast<T*>(pHost);
    if (!p)
        return nullptr;
    // The vertex shares the line read: no rest is cut from it.
    const CString strText = a.Text();
    return p->AddVertex(CString(), a.Keyword(), a.nBoardType, p->GetTyp(), a.nVertexCount, a.nLine,
                        a.pParent, a.bDeactivated, &strText);
}

// The layer height of a line on its board: its points are drawn there (the
// record values stay as read).
void PlacePointsAtZ(C3DObject* p, CReal z);

// The tool path values after an edit, stored as the processing update's
// contract says; the range goes to *pStart and *pEnd.
BOOL ToolPathRule(CZavFile* pFile, C3DObject* p, double* pStart, double* pEnd, double*, double*);
} // namespace PolygonRecordType
