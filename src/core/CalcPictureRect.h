// CalcPictureRect: where a picture goes inside a target rectangle: the
// largest rectangle of the picture's aspect ratio that fits, along the
// target's top or left edge, centred across when the centre flag is set.
// Measured from (0, 0): callers pass targets whose top-left corner is there.
#pragma once

#include "core/CReal.h"

struct CPictureRect
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool operator==(const CPictureRect& o) const
    {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
};

CPictureRect CalcPictureRect(const CPictureRect& target, const CReal& width, const CReal& height,
                             int nCentre);
