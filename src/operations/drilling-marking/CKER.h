// CKER: a notch (record REFKER, type code 82), a V-groove cut across one
// face of a beam at x, marked with a short text. Reads and rebuilds its
// REFKER line and draws itself as a triangular prism on its beam.
#pragma once

#include "model/CBearbeitung.h"

struct CZavField;
struct CZavRecordType;

class CKER : public CBearbeitung
{
public:
    // What the element needs of the class: its codes, reader, factory
    // entries and hooks.
    static const CZavRecordType& RecordType();
    // The fields of the REFKER line: x, text, e.
    static const CZavField kFields[];

    explicit CKER(CZavFile* pOwner);
    CKER(const CKER& src);
    ~CKER() override;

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
    void DrawSolid() override;
    void DrawWireframe() override;
    void DrawEdges(int nColor) override;
    // Prism corner V3, the end of a selected notch's leader line.
    void GetLabelPoint2(float* pPoint) override;
    // Stores the values and rebuilds the record line; a text that the line
    // cannot carry (IsRecordText) is refused and the current one kept.
    virtual void SetFromValues(int nId, CReal x, const CString& strTxt, int e);

    using C3DObject::SetFromZavLine;
    // Reads a REFKER line ("the keyword, one blank and the rest"); the part
    // may be null.
    void SetFromZavLine(const CString& strLine, C3DObject* pPart);

    CReal GetParamX() const { return m_dX; }
    void SetParamX(CReal v) { m_dX = v; }
    CString GetParamTxt() const { return m_strTxt; }
    // False, and the text unchanged, for a text the record line cannot carry.
    bool SetParamTxt(const CString& str);

    // Corner 0..5 of the prism.
    const float* GetCorner(int nIndex) const { return m_fPunkte[nIndex % 6]; }
    float GetSpan() const { return m_fPunkte[0][2] - 1.0f; }
    float GetDepth() const { return m_fPunkte[4][1]; }

private:
    int m_nHalbeBreite = 30;
    int m_nTiefeProzent = 15;
    CString m_strTxt;
    int m_nSavedHalbeBreite = 30;
    int m_nSavedTiefeProzent = 15;
    CReal m_dSavedX;
    CString m_strSavedTxt;
    int m_nSavedBezugsebene = 3;
    float m_fPunkte[6][3] = {};
};
