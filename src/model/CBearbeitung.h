// CBearbeitung: the base of the machining operations that are no polygon
// machinings. Marks its objects as operations, keeps the values the saw
// cuts and the processing update share, and maps a cross-section point
// between a part's reference sides.
#pragma once

#include "model/C3DObject.h"
#include "model/CListSchnitte.h"

#include <memory>

class CBearbeitung : public C3DObject
{
public:
    CBearbeitung(CZavFile* pOwner, int nTyp);
    CBearbeitung(const CBearbeitung& src);
    ~CBearbeitung() override;

    bool IsBearbeitung() override;
    bool IsBearbeitungNotPP() override;
    void DrawSolid() override;
    void DrawWireframe() override;
    void DrawEdges(int nColor) override;

    CListSchnitte* GetListSchnitte() override { return m_pListSchnitte.get(); }
    void SetListSchnitte(std::unique_ptr<CListSchnitte> p) { m_pListSchnitte = std::move(p); }

    int GetAbtrennend() const { return m_nAbtrennend; }
    int GetAbtrennendAllein() const { return m_nAbtrennendAllein; }
    void SetExtra1(CReal v) { m_dExtra1 = v; }
    void SetExtra2(CReal v) { m_dExtra2 = v; }
    CReal GetExtra1() const { return m_dExtra1; }
    CReal GetExtra2() const { return m_dExtra2; }
    void SetMaxX(CReal v) { m_dMaxX = v; }
    void SetMinX(CReal v) { m_dMinX = v; }
    CReal GetMaxX() const { return m_dMaxX; }
    CReal GetMinX() const { return m_dMinX; }

    // Maps the point (c, d) of a cross-section a x b from reference side
    // f to side t (s: signed axis code for the end faces, p: parity).
    bool TransformCoordinates2(CReal a, CReal b, int p, int s, int f, int t, CReal c, CReal d,
                               CReal* pOut1, CReal* pOut2, bool bSwapBefore, bool bSwapAfter);

protected:
    std::unique_ptr<CListSchnitte> m_pListSchnitte; // owned; not copied
    int m_nAbtrennend = 0;                          // read by the saw-cut checks
    int m_nAbtrennendAllein = 0;
    CReal m_dExtra1; // values of the processing update
    CReal m_dExtra2;
    CReal m_dMaxX; // saw-cut point grid extent
    CReal m_dMinX;
};
