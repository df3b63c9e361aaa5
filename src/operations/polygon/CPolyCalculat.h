// CPolyCalculat: the vertex chain rules of polygon owners (polygon
// machinings and boards): which vertex kind may be inserted where, which
// vertex may be deleted, how deactivating a PP reaches the arc behind it,
// and the rebuild of an active vertex list. Free functions on the lists, so
// that every owner uses them; the class itself is never instantiated.
#pragma once

#include "core/CReal.h"
#include "core/Vec3.h"
#include "platform/CListCore.h"

#include <vector>

class C3DObject;
class CObList;
class CPtrList;

class CPolyCalculat
{
public:
    virtual ~CPolyCalculat() = default;
    class CCalcTascheData; // one strip of a slanted pocket (CCalcTascheData.h)
};

// cKind: the vertex type code as a character ('?' PP, '@' MP, 'A' KB).
bool ChainCanInsertVertex(CPtrList* pList, C3DObject* pOwner, int cKind, C3DObject* pReference);
bool ChainCanDeleteVertex(CPtrList* pList, C3DObject* pVertex);
bool ChainStartsWithPP(CPtrList* pList);
void ChainPassDeactivationToArc(CPtrList* pList, C3DObject* pVertex, bool bFlag);
void ChainRebuildActive(CPtrList* pList, CPtrList* pActive);
void ChainCollectInto(C3DObject* pOwner, CPtrList* pList, CPtrList* pTarget);
void ChainSetOwner(CPtrList* pList, C3DObject* pPolygon);

// ---- pocket outlines (CPolyCalculatPocket.cpp) ----------------------------------
// A closed five-point PP outline that is an axis-parallel rectangle: 4, else 0.
int CalcRectangleFromOutline(CPtrList* pList, int nElementSide, bool bReverse, CReal* pSizeX,
                             CReal* pSizeY, CReal* pThird, CReal* pCentreX, CReal* pCentreY,
                             bool bPFY, int nIgnored);
// The same outline as a rectangle in any rotation: the entry count minus 1, else 0.
int CalcPocketContour(CPtrList* pList, int nElementSide, bool bReverse, CReal* pCentreX,
                      CReal* pCentreY, CReal* pCentreZ, CReal* pLength1, CReal* pLength2,
                      CReal* pPM3, CReal* pAngle);
// A slanted parallelogram pocket across a beam face cut into strips of the
// tool width w (records appended to pOut, which is emptied first): the entry
// count minus 1, else 0. A refusal leaves the vertices as they were.
int CalcPocketPaths(CPtrList* pList, int nElementSide, bool bReverse, CReal w, CObList* pOut);
// Most strips CalcPocketPaths makes before it refuses a pocket.
constexpr int kMaxPocketStrips = 10000;

// ---- offset outlines (CPolyCalculatOffset.cpp) -----------------------------------
// The offset chain of a closed XY chain at distance d: one output point per
// input point (a repeated point repeats its predecessor's offset). P gains
// its closing point when open. False for fewer than 4 points after cleaning.
bool CalcOffsetPolygon(std::vector<Vec3>& P, std::vector<Vec3>& Q, double d);
// The same, moving only the corners on or beyond the band edges lo and hi.
bool CalcBandEdgeOffsetPolygon(std::vector<Vec3>& P, std::vector<Vec3>& Q, double d, double lo,
                               double hi);
// Steps cursor 0 (backwards or forwards) and cursors 1 to 3 that are in use
// (not null; always forwards); while cursor 0 stands on an element, each
// cursor in use moves its current element into its previous slot and takes
// the element at its new position.
void AdvanceVertexCursors(POSITION& p0, POSITION& p1, POSITION& p2, POSITION& p3, CPtrList* l0,
                          CPtrList* l1, CPtrList* l2, CPtrList* l3, C3DObject*& cur0,
                          C3DObject*& prev0, C3DObject*& cur1, C3DObject*& prev1, C3DObject*& cur2,
                          C3DObject*& prev2, C3DObject*& cur3, C3DObject*& prev3, bool bBackwards);
