// Vertex owners for the vertex tests: a polygon machining of a chosen type
// code and a board, both vertex-list owners, and a helper that reads a
// vertex line into an owner as the element reader does.
#pragma once

#include "model/CPP.h"
#include "model/CPPObject.h"
#include "zavfile/CZavFile.h"

// An element that deletes the objects of its master list when it dies.
class OwningFile : public CZavFile
{
public:
    ~OwningFile() override { DeleteContents(false); }
};

class TestPolyOwner : public CPPObject
{
public:
    TestPolyOwner(CZavFile* pFile, int nTyp, bool bOnBeam = false)
        : CPPObject(pFile, nTyp), m_bOnBeam(bOnBeam)
    {}
    TestPolyOwner(const TestPolyOwner& o) = default;
    void Recalculate() override {}
    bool IsPPBearbeitung() override { return true; }
    bool IsBearbeitung() override { return true; }
    bool IsBalkenBearbeitung() override { return m_bOnBeam; }
    int GetWindingDirection() override { return m_nWinding; }
    int GetVertexMode() override { return m_nVertexMode; }
    void OnVertexListChanged() override { ++m_nListChanged; }
    bool m_bOnBeam;
    int m_nWinding = 1;
    int m_nVertexMode = 2;
    int m_nListChanged = 0;
};

class TestPlate : public CPPObject
{
public:
    TestPlate(CZavFile* pFile, int nTyp = 19) : CPPObject(pFile, nTyp) {}
    void Recalculate() override {}
    bool IsPlatte() override { return true; }
    bool IsPLX() override { return true; }
    bool IsPLI() override { return true; }
};

// Reads a line into a new vertex of the owner; the element file owns it.
inline CPP* ReadVertex(CZavFile& file, CPPObject& owner, const CString& strLine)
{
    CString s = strLine;
    const CString strKeyword = CTools::NextTokenString(s);
    const int nTyp = strKeyword == _T("MP") ? 64 : (strKeyword == _T("KB") ? 65 : 63);
    CPP* p = new CPP(&file, nTyp);
    file.GetObjectList()->AddTail(p);
    p->ReadZav(strLine, 0, 0, nTyp, 0, owner.m_plPP->GetCount() + 1, &owner);
    return p;
}
