// CPLX: a layered board, records PLI1 to PLI10 (inner face) and PLA1 to
// PLA10 (outer face). An axis-parallel box from its reference point, with
// the PP/MP/KB lines after its record as its outline and the operations
// that lie on it. Reading and rebuilding the record line, layers,
// properties and the child operations (CPLX.cpp); drawing (CPLXDraw.cpp).
#pragma once

#include "parts/boards/CPlatten.h"

class CPP;
struct CZavField;
struct CZavRecordType;

class CPLX : public CPlatten
{
public:
    CPLX(CZavFile* pOwner, int nTyp, int nRecordMode = 8);
    CPLX(const CPLX& src);
    ~CPLX() override;

    bool IsPLX() override { return true; }
    bool IsPLI() override;
    bool IsPLA() override;
    void Recalculate() override;
    void ShiftAboveLayer(int nSide, int nLayer, CReal dz) override;
    int GetLayerIndex(int nSide) override;
    CPosition GetOrigin() override { return m_posOrigin; }
    void SetOrigin(CPosition pos) override;
    void SaveState() override;
    int GetWindingDirection() override;
    int GetLayerSide() override;
    int GetLayerNumber() override;
    void CalcGeometry() override;
    void OnVertexListChanged() override;
    void CollectInto(CPtrList* pList) override;
    void SetHidden(bool b) override;
    void ToggleDeactivated(bool bPropagate) override;
    void SetDeactivated(bool bFlag, bool bPropagate) override;
    float GetEdgeAngle() override { return 0.0f; }
    void Deselect() override;
    CString GetInfoText() override;
    void SetFromZavLine(const CString& strLine, int dx, int dy) override;
    void DrawSolid() override;
    void DrawWireframe() override;
    void DrawEdges(int nColor) override;
    void SetBaseZ(CReal z) override;
    CReal GetProcessingSurfaceZ(int nTyp) override;
    void SetZLevel(CReal z) override;
    // SetZLevel(z), then with pOriginZ the origin moved to that height, then
    // SaveState: the outline takes only the height it ends at.
    void SetZLevelAndSave(CReal z, const CReal* pOriginZ);
    void PlaceProcessing(int nKind, POSITION pos) override { ApplySurfaceZ(nKind, pos); }

    // Rebuilds the record line from the values and sets them; the type
    // only chooses the keyword. A name the record cannot hold is refused.
    virtual void RebuildRecord(int nId, int nTyp, CReal lx, CReal by, CReal hz, CReal x, CReal y,
                               CReal z, int nIndex, const CString& strName);

    // One outline vertex from a PP, MP or KB line ("the keyword, one blank
    // and the rest"); the vertex is attached and appended to the element.
    CPP* AddVertexFromRecord(const CString& strText, const CString& strKeyword, int a,
                             int nHostType, int nNumber, int nId);
    void MoveChildOperations()
    {
        MoveChildren();
        OnVertexListChanged();
    }
    bool HasOutline() const { return m_plPP->GetCount() > 2; }
    const float* GetCorners() const { return m_afVertex; }
    static CString KeywordOf(int nTyp);

    // The element's hooks (the record type's entries): the reader's
    // hand-off, one outline vertex, the factory's template or default values.
    static const CZavRecordType& RecordType();
    // The record line's fields, in column order: sizes, the reference
    // point's x and y, the index, the name and the optional z.
    static const CZavField kFields[];
    static void SetFactoryValues(C3DObject* p, C3DObject* pTemplate, CReal z);

private:
    void DrawFaces();

    float m_afVertex[8 * 3] = {};
    int m_nRecordMode = 8;
    CPosition m_posOrigin;
    C3DObject* m_pAppending = nullptr; // the vertex being read, while it is attached
};
