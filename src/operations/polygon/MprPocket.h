// The pocket recognitions the MPR walk asks before it writes a chain as
// contour elements: an axis-parallel rectangle, strips of a slanted pocket
// and a turned rectangle. The polygon calculations register them; a finder
// that is not registered recognises nothing.
#pragma once

#include "core/CPosition.h"
#include "core/CReal.h"

#include <vector>

class CPtrList;

// One strip of a slanted pocket.
struct MprPocketStrip
{
    CPosition centre;
    CReal length, width, angle;
};

struct MprPocketFinders
{
    // (vertices, element side, flag, size X, size Y, third, centre X,
    // centre Y, PFY, 0) -> pocket count, 0 when none.
    int (*pfnRectangle)(CPtrList*, int, bool, CReal*, CReal*, CReal*, CReal*, CReal*, bool,
                        int) = nullptr;
    // (vertices, element side, flag, tool width, strips) -> pocket count.
    int (*pfnStrips)(CPtrList*, int, bool, CReal, std::vector<MprPocketStrip>&) = nullptr;
    // (vertices, element side, flag, centre X, Y, Z, length, width, third,
    // angle) -> pocket count.
    int (*pfnContour)(CPtrList*, int, bool, CReal*, CReal*, CReal*, CReal*, CReal*, CReal*,
                      CReal*) = nullptr;
};

MprPocketFinders& GetMprPocketFinders();
// Registers the polygon calculations' recognitions (MprPocketFinders.cpp).
void RegisterMprPocketFinders();
