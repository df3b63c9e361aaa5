// CPresse: the press records (type codes 88 PRESSE and 89 NOTPRESSE): a box
// on a part's x axis with its record line, info text and drawing. The
// element's reader keeps PRESSE and NOTPRESSE lines as unknown records and
// its factory makes none, so a press record only comes from a copy of one
// that a part already holds.
#pragma once

#include "core/CPosition.h"
#include "model/CBearbeitung.h"

struct CZavField;
struct CZavRecordType;

class CPresse : public CBearbeitung
{
public:
    static const CZavRecordType& RecordType();
    // The record line's values in column order: w1, xb, w3, tz.
    static const CZavField kFields[];

    explicit CPresse(CZavFile* pOwner);
    CPresse(const CPresse& src);
    ~CPresse() override;

    bool IsBalkenBearbeitung() override;
    void Recalculate() override;
    void RestoreState(bool bRedraw, bool b2, bool b3) override;
    void SaveState() override;
    void CalcGeometry() override;
    void SetParentBauteil(C3DObject* pPart) override;
    void DetachFromParent() override;
    void UpdateFromParent() override;
    void Deselect() override;
    bool IsMachineObject() override;
    CString GetInfoText() override;
    void Render() override;
    CReal GetYLU() override { return m_posPresse.GetY(); }
    CReal GetXLU() override { return m_posPresse.GetX(); }
    CReal GetXRU() override { return m_posPresse.GetX() + m_dXb; }
    void DrawSolid() override;
    void DrawWireframe() override;
    void DrawEdges(int nColor) override;
    virtual CPosition GetPosition() { return m_posPresse; }
    virtual CReal GetPressValue() { return m_dMitteX; }

    // Rebuilds the line "PR w1,xb,w3,tz;" (89: "Not PR1 ..."); nothing
    // without a text. The id is not used.
    void SetFromValues(int nId, int nTyp, CReal w1, CReal xb, CReal w3, CReal tz);
    // The position with the middle behind it (x + xb / 2), and the middle
    // with the position before it.
    void SetPosition(CReal x, CReal y, CReal z);
    void SetPosition2(CReal x, CReal y, CReal z);

    CReal GetParamXb() const { return m_dXb; }
    void SetParamXb(CReal v) { m_dXb = v; }
    CReal GetParamTy() override { return m_dTy; }
    CReal GetParamTz() override { return m_dTz; }
    void SetParamTz(CReal v) { m_dTz = v; }
    CReal GetWert1() const { return m_dWert1; }
    void SetWert1(CReal v) { m_dWert1 = v; }
    CReal GetWert3() const { return m_dWert3; }
    void SetWert3(CReal v) { m_dWert3 = v; }
    CReal GetListFilterValue() const { return m_dListenWert; }
    int GetNotSp() const { return m_nNotSp; }
    void SetNotSp(int n) { m_nNotSp = n; }
    const float* GetBoxCorner(int i) const { return m_afBoxCorners[i & 7]; }

private:
    float m_afBoxCorners[8][3] = {};
    CPosition m_posPresse;
    CReal m_dTy = CReal(20);
    CReal m_dXb = CReal(100);
    CReal m_dWert3 = CReal(10);
    CReal m_dTz = CReal(10);
    CReal m_dMitteX;
    CReal m_dWert1;
    CPosition m_posSaved;
    CReal m_dTySaved = CReal(20), m_dXbSaved = CReal(100), m_dWert3Saved = CReal(10),
          m_dTzSaved = CReal(10), m_dMitteXSaved;
    int m_nBezugsebeneSaved2 = 1;
    CReal m_dListenWert;
    int m_nNotSp = 0;
};
