// CFR_: a milling (records FRY and FRZ, type codes 15 and 16), a
// rectangular pocket of length xb from x along its beam with the cross
// dimensions ty and tz. Keeps its record line until its values are set,
// computes its box and leader point and draws the box on its beam.
#pragma once

#include "core/CPosition.h"
#include "model/CBearbeitung.h"
#include "operations/drilling-marking/OperationSupport.h"

struct CZavField;
struct CZavRecordType;

class CFR_ : public CBearbeitung
{
public:
    // What the element needs of the class: its codes, reader, factory
    // entries and hooks.
    static const CZavRecordType& RecordType();
    // The fields of the FRY and FRZ line: x, xb, ty, tz; the y, z and plane
    // of the object off the line.
    static const CZavField kFields[];

    CFR_(CZavFile* pOwner, int nTyp);
    CFR_(const CFR_& src);
    ~CFR_() override;

    bool IsBalkenBearbeitung() override;
    void Recalculate() override;
    void RestoreState(bool bRedraw, bool b2, bool b3) override;
    void SaveState() override;
    void CalcGeometry() override;
    void SetParentBauteil(C3DObject* pPart) override;
    void DetachFromParent() override;
    void UpdateFromParent() override;
    void Deselect() override;
    CString GetInfoText() override;
    void Render() override;
    // Index 1, x, moves the start as well.
    bool SetPropertyValue(int nIndex, CReal value) override;
    void DrawSolid() override;
    void DrawWireframe() override;
    void DrawEdges(int nColor) override;
    void DeleteDisplayLists() override;
    void GetLabelPoint(float* pPoint) override;
    CReal GetParamTy() override { return m_dTy; }
    CReal GetParamTz() override { return m_dTz; }
    virtual void SetFromValues(int nFlag, int nTyp, CReal x, CReal xb, CReal ty, CReal tz);

    using C3DObject::SetFromZavLine;
    // Reads an FRY or FRZ line ("the keyword, one blank and the rest").
    void SetFromZavLine(const CString& strLine, int nTyp, C3DObject* pPart);

    CReal GetParamX() const { return m_dX; }
    CReal GetParamXb() const { return m_dXb; }
    CReal GetParamY() const { return m_dY; }
    CReal GetParamZ() const { return m_dZ; }
    void SetParamX(CReal v);
    void SetParamXb(CReal v) { m_dXb = v; }
    void SetParamTy(CReal v) { m_dTy = v; }
    void SetParamTz(CReal v) { m_dTz = v; }
    void SetPosition(CReal x, CReal y, CReal z);
    const CPosition& GetStart() const { return m_posStart; }

    // Corner 0..7 of the box into p (0, 0, 0 for any other index).
    void GetBoxCorner(int nIndex, float* p) const;

private:
    void SetPlane(bool bWithSaved);

    float m_fLeaderPoint[3] = {0.0f, 0.0f, 0.0f};
    float m_fBox[8][3] = {};
    // The lists this box drew last, shared with the boxes of its corners.
    OperationSupport::SharedBox m_shared;
    CReal m_dXb, m_dTy, m_dTz;
    CPosition m_posStart;
    int m_nSavedBezugsebene = 0;
    CPosition m_posSavedStart;
    CReal m_dSavedXb, m_dSavedTy, m_dSavedTz;
    CReal m_dSavedX, m_dSavedY, m_dSavedZ;
};
