// CPolyCalculat: the vertex chain rules of polygon owners (polygon
// machinings and boards): which vertex kind may be inserted where, which
// vertex may be deleted, how deactivating a PP reaches the arc behind it,
// and the rebuild of an active vertex list. Free functions on the lists, so
// that every owner uses them; the class itself is never instantiated.
#pragma once

class C3DObject;
class CPtrList;

class CPolyCalculat
{
public:
    virtual ~CPolyCalculat() = default;
};

// cKind: the vertex type code as a character ('?' PP, '@' MP, 'A' KB).
bool ChainCanInsertVertex(CPtrList* pList, C3DObject* pOwner, int cKind, C3DObject* pReference);
bool ChainCanDeleteVertex(CPtrList* pList, C3DObject* pVertex);
bool ChainStartsWithPP(CPtrList* pList);
void ChainPassDeactivationToArc(CPtrList* pList, C3DObject* pVertex, bool bFlag);
void ChainRebuildActive(CPtrList* pList, CPtrList* pActive);
void ChainCollectInto(C3DObject* pOwner, CPtrList* pList, CPtrList* pTarget);
void ChainSetOwner(CPtrList* pList, C3DObject* pPolygon);
