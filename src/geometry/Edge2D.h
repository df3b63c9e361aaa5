// Edge2D: a directed region edge between two vertex indices of its region.
#pragma once

struct Edge2D
{
    int a = -1; // start vertex index
    int b = -1; // end vertex index

    Edge2D() = default;
    Edge2D(int start, int end) : a(start), b(end) {}
    bool operator==(const Edge2D& o) const { return a == o.a && b == o.b; }
};

// Key order of a region's edge map: by end, then by start.
struct Edge2DLess
{
    bool operator()(const Edge2D& l, const Edge2D& r) const
    {
        return l.b != r.b ? l.b < r.b : l.a < r.a;
    }
};
