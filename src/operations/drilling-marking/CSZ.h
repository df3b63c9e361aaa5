// CSZ: a beam zone (record SZ, type code 81), the stretch of a beam from x
// for a length l across its whole cross-section. Reads and rebuilds its SZ
// line and draws a box with both diagonals on every face.
#pragma once

#include "core/CPosition.h"
#include "model/CBearbeitung.h"
#include "operations/drilling-marking/OperationSupport.h"

struct CZavField;
struct CZavRecordType;

class CSZ : public CBearbeitung
{
public:
    // What the element needs of the class: its codes, reader, factory
    // entries and hooks.
    static const CZavRecordType& RecordType();
    // The fields of the SZ line: x, l; the plane off the line. The values
    // by index are the zone's position and length.
    static const CZavField kFields[];

    explicit CSZ(CZavFile* pOwner);
    CSZ(const CSZ& src);
    ~CSZ() override;

    bool IsBalkenBearbeitung() override;
    void Recalculate() override;
    void RestoreState(bool bRedraw, bool b2, bool b3) override;
    void SaveState() override;
    void CalcGeometry() override;
    void SetParentBauteil(C3DObject* pPart) override;
    void DetachFromParent() override;
    void UpdateFromParent() override;
    CString GetInfoText() override;
    void Render() override;
    CReal GetYLU() override { return m_Position.GetY(); }
    CReal GetXLU() override { return m_Position.GetX(); }
    CReal GetZLU() override { return m_Position.GetZ(); }
    CReal GetPropertyValue(int nIndex) override;
    bool SetPropertyValue(int nIndex, CReal value) override;
    void DrawSolid() override;
    void DrawWireframe() override;
    void DrawEdges(int nColor) override;
    void DeleteDisplayLists() override;
    // The anchor corner, the end of a selected zone's leader line.
    void GetLabelPoint(float* pPoint) override;
    virtual void SetFromValues(int nId, CReal x, CReal l);
    virtual void SetBaseZ(CReal z);
    using C3DObject::SetFromZavLine;
    // Reads an SZ line ("the keyword, one blank and the rest").
    virtual void SetFromZavLine(const CString& strLine, C3DObject* pPart);

    CReal GetParamX() const { return m_dX; }
    CReal GetParamL() const { return m_dL; }
    void SetParamX(CReal v);
    void SetParamL(CReal v) { m_dL = v; }
    void SetPosition(CReal x, CReal y, CReal z) { m_Position.Set(x, y, z); }

    const float* GetCorner(int nIndex) const { return m_fPunkte[nIndex & 7]; }
    const float* GetAnchor() const { return m_fAnker; }

private:
    CReal m_dL;
    CPosition m_Position;
    CReal m_dSavedL, m_dSavedX;
    CPosition m_SavedPosition;
    int m_nSavedBezugsebene = 3;
    float m_fPunkte[8][3] = {};
    // The lists this box drew last, shared with the boxes of its corners.
    OperationSupport::SharedBox m_shared;
    // A zone whose width or height is 0 within the tolerance takes V0.
    float m_fAnker[3] = {-1.0f, -1.0f, 1.0f};
};
