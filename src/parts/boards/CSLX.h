// CSLX: a sheathing panel, records SLI1 to SLI10 (inner face) and SLA1 to
// SLA10 (outer face). A prism over a hexagon of six corners with its
// thickness in z, the PP/MP/KB lines after its record as vertices and the
// operations that lie on it. Record, layers and properties (CSLX.cpp);
// drawing (CSLXDraw.cpp).
#pragma once

#include "parts/boards/CPlatten.h"

class CPP;
struct CZavField;
struct CZavRecordType;

class CSLX : public CPlatten
{
public:
    CSLX(CZavFile* pOwner, int nTyp, int nRecordMode = 8);
    CSLX(const CSLX& src);
    ~CSLX() override;

    bool IsSLX() override { return true; }
    bool IsSLI() override;
    bool IsSLA() override;
    void Recalculate() override;
    void ShiftAboveLayer(int nSide, int nLayer, CReal dz) override;
    int GetLayerIndex(int nSide) override;
    int GetWindingDirection() override;
    int GetLayerSide() override;
    int GetLayerNumber() override;
    void CalcGeometry() override;
    void CollectInto(CPtrList* pList) override { CollectChildren(pList); }
    void SetHidden(bool b) override;
    void ToggleDeactivated(bool bPropagate) override;
    void SetDeactivated(bool bFlag, bool bPropagate) override;
    CReal GetXLO() override { return LinksOben.GetX(); }
    CReal GetYLO() override { return LinksOben.GetY(); }
    CReal GetXRO() override { return RechtsOben.GetX(); }
    CReal GetYRO() override { return RechtsOben.GetY(); }
    void Deselect() override { DeselectAll(); }
    CString GetInfoText() override;
    CReal GetYRU() override { return RechtsUnten.GetY(); }
    CReal GetXRU() override { return RechtsUnten.GetX(); }
    CReal GetZRU() override { return RechtsUnten.GetZ(); }
    void SetFromZavLine(const CString& strLine, int dx, int dy) override;
    void DrawSolid() override;
    void DrawWireframe() override;
    void DrawEdges(int nColor) override;
    void SetBaseZ(CReal z) override;
    CReal GetProcessingSurfaceZ(int nTyp) override;
    void SetZLevel(CReal z) override { SetCornersZ(z); }
    void PlaceProcessing(int nKind, POSITION pos) override { ApplySurfaceZ(nKind, pos); }

    // Sets the panel from values and rebuilds its record line. Corners:
    // LinksUnten, MitteUnten, RechtsUnten, RechtsOben, MitteOben, LinksOben,
    // x, y, z each; the z of LinksUnten is the panel's z.
    virtual void BuildZavLine(int nId, int nTyp, CReal lx, CReal by, CReal hz,
                              const double* pCorners, int nIndex, const CString& strName);

    CPP* AddVertexFromRecord(const CString& strText, const CString& strKeyword, int a,
                             int nHostType, int nNumber, int nId);
    // x and y of the six corners in record order, all at z 0.
    void SetCorners(const CReal* xy);
    void SetCornersZ(CReal z);
    void MoveChildOperations() { MoveChildren(); }
    CReal GetLinksObenZ() const { return LinksOben.GetZ(); }
    CReal GetMitteUntenX() const { return MitteUnten.GetX(); }
    CReal GetMitteUntenY() const { return MitteUnten.GetY(); }
    CReal GetMitteUntenZ() const { return MitteUnten.GetZ(); }
    CReal GetMitteObenX() const { return MitteOben.GetX(); }
    CReal GetMitteObenY() const { return MitteOben.GetY(); }
    CReal GetMitteObenZ() const { return MitteOben.GetZ(); }
    CReal GetRechtsObenZ() const { return RechtsOben.GetZ(); }
    const float* GetVertices() const { return m_afVertex; }
    static CString KeywordOf(int nTyp);

    static const CZavRecordType& RecordType();
    // The record line's fields, in column order: sizes, the six corners'
    // x and y, the index, the name and the optional z; then what the form
    // and the record dialog show beyond them (the corners' z values, the
    // reference point).
    static const CZavField kFields[];
    static void SetFactoryValues(C3DObject* p, C3DObject* pTemplate, CReal z);

    CPosition LinksUnten, LinksOben, MitteUnten, MitteOben, RechtsUnten, RechtsOben;

private:
    // The corners in record order.
    CPosition* RecordCorner(int k);
    void FillCorners(double* c, CReal dz);

    C3DObject* m_pLastVertex = nullptr;
    float m_afVertex[12 * 3] = {};
    int m_nRecordMode = 8;
};
