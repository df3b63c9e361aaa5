// CMPL: a marking line (record MPL) on a beam: start and end point, the
// heights of both from the layer calculation, an index and the reference
// plane. Drawn as a stippled line with a cross on each end and an arrow
// at the end point.
#pragma once

#include "model/CBearbeitung.h"

struct CZavField;
struct CZavRecordType;

class CMPL : public CBearbeitung
{
public:
    // What the element needs of the class: reader, factory, passes.
    static const CZavRecordType& RecordType();
    // The fields of the MPL line: xa, ya, xe, ye, index, e.
    static const CZavField kFields[];

    explicit CMPL(CZavFile* pOwner);
    CMPL(const CMPL& src);
    ~CMPL() override;

    bool IsBalkenBearbeitung() override { return true; }
    void Recalculate() override;
    void RestoreState(bool bRefresh, bool b2, bool b3) override;
    void SaveState() override;
    void CalcGeometry() override;
    void SetParentBauteil(C3DObject* pPart) override;
    void DetachFromParent() override;
    void UpdateFromParent() override { CalcGeometry(); }
    void Deselect() override;
    CString GetInfoText() override;
    void Render() override;
    void DrawSolid() override { DrawWireframe(); }
    // The point a selected line's leader goes to: its start.
    void GetLabelPoint(float* pPoint) override;
    void DrawWireframe() override;

    virtual void SetFromValues(int nId, CReal xa, CReal ya, CReal xe, CReal ye, int i, int e);

    void SetFromZavLine(const CString& strLine, int nTyp, C3DObject* pPart);
    void SetValues(CReal xa, CReal ya, CReal za, CReal xe, CReal ye, CReal ze);

    CReal GetParamXa() override { return m_dXa; }
    CReal GetParamYa() override { return m_dYa; }
    CReal GetParamZa() const { return m_dZa; }
    CReal GetParamXe() const { return m_dXe; }
    CReal GetParamYe() const { return m_dYe; }
    CReal GetParamZe() const { return m_dZe; }
    void SetParamXa(CReal v) { m_dXa = v; }
    void SetParamYa(CReal v) { m_dYa = v; }
    void SetParamZa(CReal v) { m_dZa = v; }
    void SetParamXe(CReal v) { m_dXe = v; }
    void SetParamYe(CReal v) { m_dYe = v; }
    void SetParamZe(CReal v);
    const float* GetDrawStart() const { return m_fDrawStart; }
    const float* GetDrawEnd() const { return m_fDrawEnd; }

    void DrawOnPart();
    void DrawLine();
    void DrawCross();

private:
    float m_fDrawStart[3] = {0, 0, 0};
    float m_fDrawEnd[3] = {0, 0, 0};
    CReal m_dXa, m_dYa, m_dZa;
    CReal m_dXe, m_dYe, m_dZe;
    float m_fArrowFrom[3] = {0, 0, 0};
    float m_fArrowTo[3] = {0, 0, 0};
    CReal m_dSavedXa, m_dSavedYa, m_dSavedZa, m_dSavedXe, m_dSavedYe, m_dSavedZe;
    int m_nSavedBezugsebene = 0;
};
