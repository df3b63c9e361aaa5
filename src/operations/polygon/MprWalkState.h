// CMprWalk: the state of one MPR walk along a polygon machining's chain
// (start point, previous values, running offset, pocket values) and its
// block writers. Used only by CPPBearbeitung::WriteMprText.
#pragma once

#include "operations/polygon/CPPBearbeitung.h"
#include "operations/polygon/MprPocket.h"

#include <vector>

void RebuildMprVertexLine(CPP* v, CPPBearbeitung& m);

class CMprWalk
{
public:
    CMprWalk(CPPBearbeitung& m, CPtrList* pVertices, int nVariant, int nSideCode);
    CString Run();

private:
    CPP* At(POSITION pos) const { return static_cast<CPP*>(m_pList->GetAt(pos)); }
    void Mirror();
    void RestoreMirror();
    void FindPocket();
    void TakeStart(CPP* v);
    void Step(POSITION& pos);
    // Blocks.
    void Circle(CPP* v);
    void Arc(CPP* v, POSITION& pos);
    void Pocket(CPP* v);
    void PocketBlock(CPP* v, CReal cx, CReal cy, CReal l, CReal b, CReal angle, bool bAlp,
                     int nAddend);
    void Line(CPP* v, POSITION& pos);
    bool LineHead(bool bGlue);
    void LineBody(CPP* v, bool bGlue);
    void ContourBlock();
    // Common lines.
    void Prefix(const wchar_t* pszKeyword);
    void Call(const wchar_t* pszStem);
    void Tool();
    void Dims();
    void ENp();
    void Id(int nAddend);
    void PartVersQuad(bool bQuad);
    void Va(const wchar_t* pszKey, const CString& strValue);
    CString X(CReal x, CReal y, CReal z, CReal t);
    // The three lines of a point under the keys given (X with depth t).
    void VaPoint(const wchar_t* pszX, const wchar_t* pszY, const wchar_t* pszZ, CReal x, CReal y,
                 CReal z, CReal t);
    CString Y(CReal x, CReal y, CReal z);
    CString Z(CReal x, CReal y, CReal z);
    CString T(CReal v);
    CString I(CReal v);
    CString A(CReal v);
    void SplitOnce();
    void MoveStart(CPP* v);
    const wchar_t* KindKeyword() const;

    CPPBearbeitung& m_m;
    CPtrList* m_pList;
    const int m_nTyp;
    const int m_nVariant;
    const int m_nSide;
    CString m_text;
    CReal m_sx, m_sy, m_sz, m_prevIndex, m_prevDepth;
    bool m_bStarted = false;
    int m_nOffset = 2;
    CPP* m_pPending = nullptr;
    CPP* m_pPrev = nullptr;
    bool m_bMirrored = false;
    bool m_bOrientSwapped = false;
    int m_nPocket = 0;
    CReal m_pl, m_pb, m_p3, m_pcx, m_pcy, m_pcz, m_pangle;
    std::vector<MprPocketStrip> m_vStrips;
    bool m_bQuad = false;
    CReal m_quad;
    bool m_bSplitDone = false;
    bool m_bFirstGlue = true;
    bool m_bContourDone = false;
};
