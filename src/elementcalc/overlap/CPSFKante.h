// CPSFKante: one closed outline of the board-layer calculation, a chain of
// segments along the free edges of a group of adjacent boards; it merges
// runs of very short segments and computes the corner points of the outline
// grown inwards by the edge distance.
#pragma once

#include "elementcalc/overlap/CPSFZug.h"
#include "geometry/KernelTypes.h"

#include <memory>
#include <vector>

class C3DObject;
class CPSF;
class CPtrList;
class CZavFile;

class CPSFKante
{
public:
    using ZugList = std::vector<CPSFZug*>;

    explicit CPSFKante(int = 0) {}
    CPSFKante(const CPSFKante&) = delete;
    CPSFKante& operator=(const CPSFKante&) = delete;
    virtual ~CPSFKante();

    // The chain in walking order; its segments belong to the board infos or
    // to the calculation's bridge list.
    ZugList& GetZuege() { return m_plZuege; }
    void SetGueltig(bool b) { m_bGueltig = b; }
    bool IsGueltig() const { return m_bGueltig; }

    // At least 3 segments, the last ending where the first starts.
    static bool IsClosed(const ZugList& list);
    bool IsClosed() const { return IsClosed(m_plZuege); }
    static bool IsConnectedLoop(const ZugList& list);
    // +1 counter-clockwise, -1 clockwise, 0 for 2 segments or fewer.
    static int GetOrientation(const ZugList& list);

    // Replaces pairs of consecutive segments no longer than their threshold
    // (b for segments parallel to Y, else a) by their simplified polyline;
    // at most 5000 times. Then joins collinear neighbours into the merged chain.
    void MergeShortRuns(CReal a, CReal b);
    bool HasShortRun(CReal a, CReal b) const;
    void MergeCollinear();
    // One pass of neck cutting on the merged chain (the chain when there is
    // none): true when a neck ends exactly at a segment's end and cannot be
    // cut; bChanged when a loop was cut off (the pass ends there).
    bool CutNecks(CReal a, CReal b, bool& bChanged);
    // Passes until one cuts nothing (at most 5000); an uncuttable neck makes
    // the chain invalid.
    void CutAllNecks(CReal a, CReal b);
    // The segment before index i (cyclically) when it ends where the one at
    // i starts; null otherwise.
    static CPSFZug* PrevConnected(const ZugList& list, size_t i);

    // The corner points of the outline grown by a (b parallel to Y) to the
    // left of the chain.
    void BuildCornerPoints(CReal a, CReal b);
    void GetContour(Contour3D& out) const;
    const std::vector<CPSFPunkt>& GetPunkte() const { return m_lPunkte; }
    // The merged chain when there is one, else the chain.
    ZugList WorkList() const;

private:
    struct Neck
    {
        Vec3 r;       // the cut point on w's line
        size_t iw;    // the segment across the neck
        bool bInside; // r lies strictly inside w
    };
    bool FindNeck(const ZugList& list, size_t iz, CReal t, size_t& nScan, Neck& out);
    static bool IsClockwiseBetween(const ZugList& list, size_t iz, size_t iw, const Vec3& r);
    bool CutLoop(ZugList& list, CReal t, size_t iz, const Neck& neck);
    // Fewer than 4 segments, or 4 of which more than one is shorter than 2 t.
    static bool IsSmallLoop(const ZugList& loop, CReal t);
    static int CountShortSegments(const ZugList& loop, CReal rLength);
    void ReplaceLoop(ZugList& list, size_t iz, const Neck& neck, bool bFirst,
                     const std::vector<size_t>& removed);
    // Index of the first of two consecutive short segments, -1 for none.
    int FindShortRun(CReal a, CReal b) const;
    void AppendMerged(const CPSFZug* z);

    std::vector<CPSFPunkt> m_lPunkte;                      // corner points
    ZugList m_plZuege;                                     // not owned
    std::vector<std::unique_ptr<CPSFZug>> m_plErsatzZuege; // containers of merged runs
    std::vector<std::unique_ptr<CPSFZug>> m_plKette;       // merged chain
    std::vector<std::unique_ptr<CPSFZug>> m_plNeueZuege;   // made where loops were cut
    bool m_bGueltig = true;
};

// The segment after index i (cyclically) when it starts where the one at i
// ends; null otherwise.
CPSFZug* NextConnectedZug(const CPSFKante::ZugList& list, size_t i);

// At least 2 objects, the second a KB vertex.
bool IsSecondVertexArc(CPtrList* pList);
// A PSF polygon of PP vertices through the points (closed by a repeat of
// the first) on the board's layer face, inserted behind the board's
// objects; nothing for fewer than 3 points or without element or board.
void CreatePSFFromPoints(CZavFile* pFile, C3DObject* pBoard, const std::vector<CPSFPunkt>& points,
                         int nTyp);
// A new PSF on the board with nTyp as its second type code, in no list of
// the element yet; pLast receives the board's last object. Null when the
// factory makes none.
CPSF* NewBoardPSF(CZavFile* pFile, C3DObject* pBoard, int nTyp, C3DObject*& pLast);
// Enters the PSF with its vertices into the element behind pLast, deselected.
void InsertBoardPSF(CZavFile* pFile, CPSF* pPSF, C3DObject* pLast);
void CreatePSFFromContour(CZavFile* pFile, C3DObject* pBoard, const Contour3D& points, int nTyp);
