// Small concrete record classes for the model tests: a plain object, a
// beam-like and a board-like wall part, an operation whose type tests the
// test sets, a vertex and a nail row with its NBR list.
#pragma once

#include "model/C3DObject.h"
#include "model/CBearbeitung.h"
#include "model/CWBauteil.h"
#include "model/ModelGL.h"
#include "zavfile/CZavFile.h"

#include <functional>

class TestObject : public C3DObject
{
public:
    TestObject(CZavFile* pOwner, int nTyp) : C3DObject(pOwner, nTyp) {}
    TestObject(const TestObject& o) = default;
    void Recalculate() override {}
    void OnVertexListChanged() override { ++m_nVertexListChanged; }
    int m_nVertexListChanged = 0;
};

class TestBeam : public CWBauteil
{
public:
    TestBeam(CZavFile* pOwner, int nTyp = 7) : CWBauteil(pOwner, nTyp) {}
    TestBeam(const TestBeam& o) = default;
    void Recalculate() override {}
    bool IsBalken() override { return true; }
    float GetEdgeAngle() override { return m_fEdgeAngle; }
    float GetEdgeAngle2() override { return m_fEdgeAngle2; }
    void Render() override;
    void DrawSolid() override;
    float m_fEdgeAngle = 0.0f;
    float m_fEdgeAngle2 = 0.0f;
};

// Counts as a board whatever its type code; the code only picks the kind. 30 answers yes to IsPLA,
// 20 to IsPLI, and a code outside both ranges, such as 7, to neither.
class TestBoard : public CWBauteil
{
public:
    TestBoard(CZavFile* pOwner, int nTyp) : CWBauteil(pOwner, nTyp) {}
    void Recalculate() override {}
    bool IsPlatte() override { return true; }
    bool IsPLA() override { return (m_nTyp >= 28 && m_nTyp <= 36) || m_nTyp == 100; }
    bool IsPLI() override { return (m_nTyp >= 19 && m_nTyp <= 27) || m_nTyp == 99; }
};

class TestOp : public CBearbeitung
{
public:
    // Without flags the operation fits beams only. The flags are independent of nTyp, so a test
    // can pair a type code with either kind of part.
    TestOp(CZavFile* pOwner, int nTyp, bool bOnBeam = true, bool bOnBoard = false)
        : CBearbeitung(pOwner, nTyp), m_bOnBeam(bOnBeam), m_bOnBoard(bOnBoard)
    {
        SetSpreadable(false);
    }
    TestOp(const TestOp& o) = default;
    void Recalculate() override {}
    bool IsBalkenBearbeitung() override { return m_bOnBeam; }
    bool IsPlattenBearbeitung() override { return m_bOnBoard; }
    // An operation without a part is on layer 0.
    int GetLayerNumber() override { return m_pParentBT ? m_pParentBT->GetLayerNumber() : 0; }
    void Render() override;
    void DrawSolid() override;
    void DrawWireframe() override { ++m_nWire; }
    void DrawEdges(int) override { ++m_nEdges; }
    bool m_bOnBeam;
    bool m_bOnBoard;
    // Calls of each drawing method; they are not reset between renders, so a test compares against
    // the earlier value.
    int m_nSolid = 0, m_nWire = 0, m_nEdges = 0;
    std::function<void()> m_onSolid; // runs inside DrawSolid
};

class TestVertex : public C3DObject
{
public:
    TestVertex(CZavFile* pOwner, int nTyp = 63) : C3DObject(pOwner, nTyp) { SetSpreadable(false); }
    void Recalculate() override {}
    bool IsPP() override { return true; }
};

class TestNR : public CBearbeitung
{
public:
    explicit TestNR(CZavFile* pOwner) : CBearbeitung(pOwner, 60) {}
    // Empties the list without deleting its entries, before the member and then the base class are
    // destroyed.
    ~TestNR() override { m_nbr.RemoveAll(); }
    void Recalculate() override {}
    CObList* GetNBRList() override { return &m_nbr; }
    CObList m_nbr;
};

// Puts an object into its element's master list, as the reader does.
template <class T>
T* Adopt(CZavFile& file, T* p)
{
    // A part deletes only those operations it still finds in this list, so a test of deletion has
    // to adopt them first.
    file.GetObjectList()->AddTail(p);
    return p;
}
