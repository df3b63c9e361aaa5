// CPPBearbeitung: mapping a vertex's coordinate pair from one reference
// side of its part to another, and the arc-direction and correction-code
// helpers that go with it.
#include "operations/polygon/CPPBearbeitung.h"

#include <utility>

// Exchanges 0 with 1 and 2 with 3, so applying it twice restores the input; other values pass
// through.
int SwapOrientation(int nOrient)
{
    switch (nOrient)
    {
    case 0: return 1;
    case 1: return 0;
    case 2: return 3;
    case 3: return 2;
    default: return nOrient;
    }
}

// Looks at the hundreds of PM4: 1215 leaves 215, which fits a winding direction of -1, while 100
// to 199 fits 1. A null vertex or a direction of 0 gives FALSE.
BOOL VertexSideMatchesDirection(CPP* pVertex)
{
    if (!pVertex)
        return FALSE;
    const int nCode = static_cast<int>(pVertex->GetPM4()) % 1000;
    const int w = pVertex->GetWindingDirection();
    const bool bRight = nCode >= 200 && nCode <= 299;
    const bool bLeft = nCode >= 100 && nCode <= 199;
    return w != 0 && (w != -1 || bRight) && (w != 1 || bLeft);
}

namespace
{
// Order does not matter, so one test covers both ways between two sides.
bool IsPair(int f, int t, int a, int b) { return (f == a && t == b) || (f == b && t == a); }
bool Adjacent(int f, int t) { return IsPair(f, t, 1, 2) || IsPair(f, t, 3, 4); }
bool Across(int f, int t) { return IsPair(f, t, 1, 4) || IsPair(f, t, 2, 3); }
bool Opposite(int f, int t) { return IsPair(f, t, 1, 3) || IsPair(f, t, 2, 4); }
// True for quarter turns, where the two coordinates change places; 2 and -2 are half turns.
bool Odd(int d) { return d == 1 || d == -1 || d == 3 || d == -3; }

// A and B are the extents, C and D the coordinates. Results are kept apart from the inputs, so a
// mode can change one and leave the other at its preset.
struct Pair
{
    CReal A, B, C, D;
    CReal outC, outD;
    int orient, outOrient;
};

// Mirrors a coordinate as extent minus value, for example 600 - 100 = 500, and swaps the
// orientation with it. Targets 5 and 6, or an unlisted pair, keep the presets.
void ModeOne(Pair& p, int f, int t)
{
    if (t == 5 || t == 6)
        return;
    if ((f == 1 && t == 2) || (f == 3 && t == 4))
        p.outC = p.A - p.C;
    else if ((f == 2 && t == 1) || (f == 4 && t == 3))
        p.outD = p.B - p.D;
    else if (Opposite(f, t))
    {
        p.outC = p.A - p.C;
        p.outD = p.B - p.D;
    }
    else
        return;
    p.outOrient = SwapOrientation(p.orient);
}

// The first matching case wins. Only opposite sides swap the orientation here.
void ModeTwo(Pair& p, int dir, int f, int t)
{
    if (t == 5 && dir == 1)
        p.outC = p.B - p.C;
    else if (t == 6 && dir == 1)
        p.outD = p.A - p.D;
    else if (Adjacent(f, t))
        p.outC = p.A - p.C;
    else if (Across(f, t))
        p.outD = p.B - p.D;
    else if (IsPair(f, t, 1, 3))
    {
        p.outC = p.A - p.C;
        p.outOrient = SwapOrientation(p.orient);
    }
    else if (IsPair(f, t, 2, 4))
    {
        p.outD = p.B - p.D;
        p.outOrient = SwapOrientation(p.orient);
    }
}

// Works by changing signs alone, without the extents, so it mirrors about the origin: a half turn
// between sides 1 to 4 takes 100/50 to -100/-50.
void ModeThree(Pair& p, int dir, int f, int t, int s)
{
    if (f == t)
        return;
    const bool bFace = t == 5 || t == 6;
    if (bFace)
    {
        if (!Odd(dir))
            return;
        if (t == 5)
            p.outC = -p.C;
        else
            p.outD = -p.D;
        return;
    }
    if (dir == 2 || dir == -2)
    {
        p.outC = -p.C;
        p.outD = -p.D;
        return;
    }
    // One step forward equals three steps back, hence the pairing of 1 with -3. Which coordinate
    // changes sign depends on the machining's own side s, and sides other than 5 and 6 leave both
    // as they are.
    const bool bForward = dir == 1 || dir == -3;
    const bool bBackward = dir == -1 || dir == 3;
    if ((bForward && s == 5) || (bBackward && s == 6))
        p.outD = -p.D;
    else if ((bForward && s == 6) || (bBackward && s == 5))
        p.outC = -p.C;
}

// Uses the extents like ModeTwo, but mirrors both coordinates for opposite sides and keeps the
// orientation throughout.
void OtherModes(Pair& p, int dir, int f, int t)
{
    const bool bHalf = dir == 2 || dir == -2;
    if ((t == 5 || t == 6) && bHalf)
    {
        p.outC = p.B - p.C;
        p.outD = p.A - p.D;
    }
    else if (t == 5 && dir == 1)
        p.outC = p.B - p.C;
    else if (t == 6 && dir == 1)
        p.outD = p.A - p.D;
    else if (Adjacent(f, t))
        p.outC = p.A - p.C;
    else if (Across(f, t))
        p.outD = p.B - p.D;
    else if (Opposite(f, t))
    {
        p.outC = p.A - p.C;
        p.outD = p.B - p.D;
    }
}
} // namespace

// Example for mode 2, direction 1, side 1 to 2, with a = 600, b = 300, c = 100, d = 50: the swap
// gives A = 300, B = 600, C = 50, D = 100, and the result is outC = 300 - 50 = 250 and outD = 100.
BOOL CPPBearbeitung::TransformBySide(int nMode, CReal a, CReal b, int nDir, int nFrom, int nTo,
                                     CReal c, CReal d, int nOrient, CReal& outC, CReal& outD,
                                     int& outOrient)
{
    Pair p{a, b, c, d, CReal(0), CReal(0), nOrient, nOrient};
    // In mode 1 the source side fixes one coordinate to an edge, replacing the value passed in.
    // This has to happen before the swap, while C still belongs to a and D to b.
    if (nMode == 1)
    {
        if (nFrom == 1)
            p.C = p.A;
        else if (nFrom == 2)
            p.D = p.B;
        else if (nFrom == 3)
            p.C = 0;
        else if (nFrom == 4)
            p.D = 0;
    }
    if (Odd(nDir))
    {
        std::swap(p.C, p.D);
        std::swap(p.A, p.B);
    }
    // Presets for the cases in which a mode changes nothing.
    p.outC = p.C;
    p.outD = p.D;
    switch (nMode)
    {
    case 1: ModeOne(p, nFrom, nTo); break;
    case 2: ModeTwo(p, nDir, nFrom, nTo); break;
    case 3: ModeThree(p, nDir, nFrom, nTo, GetBezugsebeneSide()); break;
    default: OtherModes(p, nDir, nFrom, nTo); break;
    }
    // The target side fixes one coordinate to zero, whatever the mode calculated for it.
    if (nMode == 1)
    {
        if (nTo == 1 || nTo == 3)
            p.outC = 0;
        else if (nTo == 2 || nTo == 4)
            p.outD = 0;
    }
    outC = p.outC;
    outD = p.outD;
    outOrient = p.outOrient;
    return TRUE;
}
