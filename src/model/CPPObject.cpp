// CPPObject: the vertex list of parts and polygon machinings.
#include "model/CPPObject.h"

CPPObject::CPPObject(CZavFile* pOwner, int nTyp) : C3DObject(pOwner, nTyp)
{
    m_plPP = new CPtrList();
    m_plPPActive = m_plPP;
}

CPPObject::CPPObject(const CPPObject& src) : C3DObject(src)
{
    // The vertices are copied by the vertex classes when they attach to
    // the copy; the copy starts with a list of its own.
    m_plPP = new CPtrList();
    m_plPPActive = m_plPP;
}

CPPObject::~CPPObject()
{
    m_plPP->RemoveAll();
    delete m_plPP;
    m_plPP = nullptr;
    m_plPPActive = nullptr;
}

bool CPPObject::IsPPObject() { return true; }

void CPPObject::AddVertex(C3DObject* pVertex, bool bAtHead)
{
    if (!pVertex || m_plPP->Find(pVertex))
        return;
    if (bAtHead)
        m_plPP->AddHead(pVertex);
    else
        m_plPP->AddTail(pVertex);
}

void CPPObject::RemoveVertex(C3DObject* pVertex)
{
    if (!pVertex)
        return;
    int nRemoved = 0;
    for (POSITION pos = m_plPP->Find(pVertex); pos; pos = m_plPP->Find(pVertex))
    {
        m_plPP->RemoveAt(pos);
        ++nRemoved;
    }
    const int nTyp = pVertex->GetTyp();
    if (nRemoved > 0 && pVertex != this && nTyp >= 63 && nTyp <= 65)
        OnVertexListChanged();
}
