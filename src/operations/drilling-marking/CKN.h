// CKN: a marking text (record KN, type code 68): a short text that the line
// marks on a part at (x, y, z) on the side e. Reads and rebuilds its KN
// line, and draws the text in the stroke font inside its outline.
#pragma once

#include "model/CBearbeitung.h"

struct CZavField;
struct CZavRecordType;

class CKN : public CBearbeitung
{
public:
    // What the element needs of the class: its codes, reader, factory
    // entries and hooks.
    static const CZavRecordType& RecordType();
    // The fields of the KN line: x, e, text, y, z, index.
    static const CZavField kFields[];

    explicit CKN(CZavFile* pOwner);
    CKN(const CKN& src);
    ~CKN() override;

    bool IsPlattenBearbeitung() override;
    bool IsBalkenBearbeitung() override;
    void Recalculate() override;
    void RestoreState(bool bRefresh, bool b2, bool b3) override;
    void SaveState() override;
    int GetLayerSide() override;
    int GetLayerNumber() override;
    void CalcGeometry() override;
    void SetParentBauteil(C3DObject* pPart) override;
    void DetachFromParent() override;
    void Deselect() override;
    CString GetInfoText() override;
    void Render() override;
    CString GetName() override;
    void DrawSolid() override;
    void DrawWireframe() override;
    void DrawEdges(int nColor) override;
    // The outline follows the text size.
    void SetTextSize(float f) override;
    virtual void MoveXY(CReal dx, CReal dy);

    using C3DObject::SetFromZavLine;
    // Reads a KN line ("the keyword, one blank and the rest").
    void SetFromZavLine(const CString& strLine, int nTyp, int nPartTyp, C3DObject* pPart);
    // The record line from the fields, behind the keyword blanks kept.
    void RebuildRecord();
    // Stores the values and rebuilds the record line; a text that the line
    // cannot carry (IsRecordText) is refused and the current one kept.
    void SetFromValues(int nId, CReal x, CReal y, CReal z, int e, const CString& strTxt,
                       int nIndex);
    void SetFromValues(CReal x, CReal y, CReal z, int e, const CString& strTxt, int nIndex)
    {
        SetFromValues(0, x, y, z, e, strTxt, nIndex);
    }

    CReal GetParamX() const { return m_dX; }
    CReal GetParamY() const { return m_dY; }
    CReal GetParamZ() const { return m_dZ; }
    void SetParamX(CReal v) { m_dX = v; }
    void SetParamY(CReal v) { m_dY = v; }
    void SetParamZ(CReal v) { m_dZ = v; }
    CString GetParamTxt() const { return m_strTxt; }
    // False, and the text unchanged, for a text the record line cannot carry.
    bool SetParamTxt(const CString& str);

    using C3DObject::GetLineWidthDelta;
    using C3DObject::SetLineWidthDelta;
    void SetDrawFloatA(float f) { m_fDrawFloatA = f; }
    void SetDrawFloatB(float f) { m_fDrawFloatB = f; }
    float GetDrawFloatA() const { return m_fDrawFloatA; }
    float GetDrawFloatB() const { return m_fDrawFloatB; }
    void Refresh();

    float GetTextWidth();
    float GetOutlineHeight() { return GetTextSize() + 4.0f; }
    // Corner 0..3 of the outline.
    const float* GetOutlineCorner(int nIndex) const { return m_fRahmen[nIndex & 3]; }

private:
    void DrawTextAndOutline();

    float m_fRahmen[4][3] = {};
    float m_fDrawFloatA = 0.0f;
    float m_fDrawFloatB = 0.0f;
    CString m_strTxt;
    CReal m_dSavedX, m_dSavedY, m_dSavedZ;
    int m_nSavedBezugsebene = 0;
    CString m_strSavedTxt;
};
