// CHullEdge: one directed edge of the plane hull under construction, linked
// into a counter-clockwise ring (the hull's inside lies to its left).
#pragma once

#include <vector>

#include "core/Vec2.h"

class CHullEdge
{
public:
    CHullEdge(int from, int to) : m_nFrom(from), m_nTo(to) {}

    // +1 when point p lies right of the edge (outside), -1 left, 0 on its line.
    // Decided in doubles outside +-tol, else as the exact sign for the
    // points with coordinates below 2^-75 taken as 0 (in doubles where their
    // error bound allows); caches the last answer.
    int Orientation(int p, const std::vector<Vec2>& pts, double tol);

    int m_nFrom;                  // index into the points
    int m_nTo;                    // index into the points
    CHullEdge* m_pPrev = nullptr; // not owned: ring neighbour
    CHullEdge* m_pNext = nullptr; // not owned: ring neighbour
    int m_nCached = 0;            // orientation of m_nCachedPoint
    int m_nCachedPoint = -1;      // -1 until the first test
};
