// CSteg line intersection: where a segment meets the box of the web in its
// own frame, the box lengthened at both ends by the case code.
#include "parts/webs/CSteg.h"

#include "calc/CCalculat.h"

#include <climits>

CPositionDouble CSteg::IntersectLineWithPart(int nCase, CPosition pos1, CPosition pos2)
{
    const CReal L = GetLaenge(), B = CReal(0) + GetBreite(), H = CReal(0) + GetHoehe();
    CReal e(0);
    if (nCase >= 10)
        e = CReal(80);
    if (nCase >= 20)
        e = L;
    const CReal a = CReal(0) - e, b = (CReal(0) + e) + L, o(0);
    const CPosition faces[6][4] = {
        {{a, o, o}, {b, o, o}, {b, B, o}, {a, B, o}}, // bottom
        {{a, o, H}, {b, o, H}, {b, B, H}, {a, B, H}}, // top
        {{a, o, o}, {b, o, o}, {b, o, H}, {a, o, H}}, // side y = 0
        {{a, B, o}, {b, B, o}, {b, B, H}, {a, B, H}}, // side y = B
        {{a, o, o}, {a, B, o}, {a, B, H}, {a, o, H}}, // end x = -e
        {{b, o, o}, {b, B, o}, {b, B, H}, {b, o, H}}, // end x = L + e
    };
    const CReal kNone(INT_MAX);
    CPositionDouble result;
    result.Set1(kNone, kNone, kNone);
    result.Set2(kNone, kNone, kNone);
    bool bKept = false;
    CPosition kept;
    for (const auto& f : faces)
    {
        CPositionDouble out;
        out.Set1(kNone, kNone, kNone);
        out.Set2(kNone, kNone, kNone);
        if (!IntersectLineFace4(1, f[0], f[1], f[2], f[3], pos1, pos2, &out))
            continue;
        if (out.GetX1() != kNone)
            return out; // the segment lies in the face and crosses two edges
        if (bKept)
        {
            out.Set1(kept.GetX(), kept.GetY(), kept.GetZ());
            return out;
        }
        kept = CPosition(out.GetX2(), out.GetY2(), out.GetZ2());
        bKept = true;
    }
    // Fewer than two points: only a point that was found is returned.
    if (bKept)
        result.Set2(kept.GetX(), kept.GetY(), kept.GetZ());
    return result;
}
