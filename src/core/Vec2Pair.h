// Vec2Pair: a 2D line or segment as origin (first) and direction (second);
// the segment's end is first + second.
#pragma once

#include "core/Vec2.h"

struct Vec2Pair
{
    Vec2 first;  // origin
    Vec2 second; // direction

    Vec2Pair() : first(0.0, 0.0), second(0.0, 0.0) {}
    Vec2Pair(const Vec2& origin, const Vec2& direction) : first(origin), second(direction) {}
    Vec2Pair(const Vec2Pair& o) = default;
    Vec2Pair& operator=(const Vec2Pair& o) = default;

    const Vec2& Origin() const { return first; }
    const Vec2& Direction() const { return second; }
    Vec2& Direction() { return second; }
    Vec2 End() const { return first + second; }
};
