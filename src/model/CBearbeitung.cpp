// CBearbeitung: machining-operation base.
#include "model/CBearbeitung.h"

#include <utility>

// Gives operation objects their shared defaults, answering both operation queries with true and
// drawing nothing, and maps cross-section points between reference sides. The mapping takes its
// mirroring from the axis code s for target sides 5 and 6, and from a table of side pairs
// otherwise.
CBearbeitung::CBearbeitung(CZavFile* pOwner, int nTyp) : C3DObject(pOwner, nTyp) {}

// The copy starts without a cut list: GetListSchnitte returns null until SetListSchnitte hands it
// one of its own.
CBearbeitung::CBearbeitung(const CBearbeitung& src)
    : C3DObject(src), m_nAbtrennend(src.m_nAbtrennend),
      m_nAbtrennendAllein(src.m_nAbtrennendAllein), m_dExtra1(src.m_dExtra1),
      m_dExtra2(src.m_dExtra2), m_dMaxX(src.m_dMaxX), m_dMinX(src.m_dMinX)
{}

CBearbeitung::~CBearbeitung() = default;

bool CBearbeitung::IsBearbeitung() { return true; }
bool CBearbeitung::IsBearbeitungNotPP() { return true; }
void CBearbeitung::DrawSolid() {}
void CBearbeitung::DrawWireframe() {}
void CBearbeitung::DrawEdges(int) {}

namespace
{
// Sides whose exchange mirrors the first, the second or both coordinates.
int MirrorOf(int f, int t)
{
    static const int s_pairs[12][3] = {{1, 2, 1}, {2, 3, 1}, {3, 4, 1}, {4, 1, 1},
                                       {2, 1, 2}, {3, 2, 2}, {4, 3, 2}, {1, 4, 2},
                                       {1, 3, 3}, {3, 1, 3}, {2, 4, 3}, {4, 2, 3}};
    for (const auto& p : s_pairs)
    {
        if (p[0] == f && p[1] == t)
            return p[2];
    }
    // Equal sides and sides outside 1 to 4 end here, which the caller reports as failure.
    return 0;
}
} // namespace

bool CBearbeitung::TransformCoordinates2(CReal a, CReal b, int p, int s, int f, int t, CReal c,
                                         CReal d, CReal* pOut1, CReal* pOut2, bool bSwapBefore,
                                         bool bSwapAfter)
{
    const bool bParity = p == 1 || p == -1;
    if (bSwapBefore && bParity)
        std::swap(c, d);
    *pOut1 = c;
    *pOut2 = d;
    // Here f is ignored, and an s outside ±1 to ±3 leaves the point unmirrored yet still succeeds.
    if (t == 5 || t == 6)
    {
        if (s == 1 || s == -3 || s == 2 || s == -2)
            *pOut1 = a - c;
        if (s == 3 || s == -1 || s == 2 || s == -2)
            *pOut2 = b - d;
    }
    else
    {
        const int nMirror = MirrorOf(f, t);
        // On failure the outputs already hold the unmirrored point, so callers must check the
        // result.
        if (nMirror == 0)
            return false;
        if (nMirror & 1)
            *pOut1 = a - c;
        if (nMirror & 2)
            *pOut2 = b - d;
    }
    // With a = 100, both swaps, p = 1 and sides 1 to 2, (10, 20) becomes (20, 10), then (80, 10),
    // and ends as (10, 80).
    if (bSwapAfter && bParity)
    {
        CReal tmp = *pOut1;
        *pOut1 = *pOut2;
        *pOut2 = tmp;
    }
    return true;
}
