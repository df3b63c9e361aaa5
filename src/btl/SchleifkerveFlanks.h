// The flank geometry of the Schleifkerve bird's mouth: the two tilted flank
// planes in a local frame and the saw-cut angles measured on them. A unit
// of its own, so that the converter's sources need no kernel headers.
#pragma once

#include "core/CReal.h"
#include "core/Vec3.h"

#include <vector>

namespace btl
{
// Millimetres and degrees, the BTL parameters divided by 10.
struct SchleifkerveInput
{
    CReal dThick;  // T: the faces are z = 0 and z = -T
    CReal dDepth;  // P11, the depth on the first face
    CReal dOther;  // P12, the depth on the second face
    CReal dTurn;   // P06
    CReal dAngle8; // P08, the first flank
    CReal dAngle7; // P07, the second flank
};

// Fills points (emptied first) with the eight result points and angle 1 to
// 6 through the pointers, the flanks exchanged when the second lies at the
// smaller x. 0 when done, else the number of the failing step; what was
// filled by then stays.
int CalcSchleifkerveFlanks(const SchleifkerveInput& in, std::vector<Vec3>& points,
                           CReal* const (&angle)[6]);
} // namespace btl
