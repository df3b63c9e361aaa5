// Vec3Pair: a 3D line or segment as origin (first) and direction (second);
// the segment's end is first + second.
#pragma once

#include "core/Vec3.h"

struct Vec3Pair
{
    Vec3 first;  // origin
    Vec3 second; // direction

    Vec3Pair() : first(0.0, 0.0, 0.0), second(0.0, 0.0, 0.0) {}
    Vec3Pair(const Vec3& origin, const Vec3& direction) : first(origin), second(direction) {}
    Vec3Pair(const Vec3Pair& o) = default;
    Vec3Pair& operator=(const Vec3Pair& o) = default;

    const Vec3& Origin() const { return first; }
    const Vec3& Direction() const { return second; }
    const Vec3& First() const { return first; }
    const Vec3& Second() const { return second; }
    Vec3& Direction() { return second; }
    Vec3 End() const { return first + second; }
};
