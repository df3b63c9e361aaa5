// CPPObject: a record object that owns an ordered list of polygon vertices
// (the wall parts and the polygon machinings). The list refers to the
// vertices; the element file owns them.
#pragma once

#include "model/C3DObject.h"

class CPPObject : public C3DObject
{
public:
    CPPObject(CZavFile* pOwner, int nTyp);
    CPPObject(const CPPObject& src);
    ~CPPObject() override;

    bool IsPPObject() override;
    CPtrList* GetVertexList() override { return m_plPP; }

    // Adds a vertex once (head or tail); null and present vertices are ignored.
    void AddVertex(C3DObject* pVertex, bool bAtHead);
    void RemoveVertex(C3DObject* pVertex);

    CPtrList* m_plPP;         // owned list, vertices not owned
    CPtrList* m_plPPActive;   // the very same list
};
