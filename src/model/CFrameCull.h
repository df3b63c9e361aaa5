// CFrameCull: the window rectangle a frame in part draws into (around the
// rectangles it draws again; the scissor keeps every pixel outside it),
// set while that frame draws. An object that draws many small pieces one
// at a time, as a nail row its nails, skips each piece whose window bounds
// do not meet the rectangle. Outside a frame in part (a whole frame, the
// pick's selection pass, the boxes' feedback) none is set and every piece
// is drawn.
#pragma once

#include <cstdint>

class CFrameCull
{
public:
    // Window pixels, GL's way up (y from the bottom), x0/y0 inside, x1/y1
    // outside.
    struct Rect
    {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    };

    // The rectangle for the lifetime of the scope; nMargin: the pixels a
    // primitive may cover beyond its vertices (line widths, rounding).
    class Scope
    {
    public:
        Scope(const Rect& r, int nMargin);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        bool m_bWasSet;
        Rect m_previous;
        int m_nPreviousMargin;
    };

    static constexpr int kMaxCorners = 8;
    // A piece's extent: corners relative to its anchor, in model space of
    // the model-view the cull was made under; everything the piece draws
    // lies in their convex hull. Made once for the pieces of one object.
    class Shape
    {
        friend class CFrameCull;
        double m_d[kMaxCorners][4] = {}; // each corner as a direction in clip space
        int m_n = 0;
    };

    // Reads the current matrices and viewport once. Off, every piece drawn,
    // outside a frame in part, in a selection or feedback pass and while a
    // display list is compiled.
    CFrameCull();
    bool IsOn() const { return m_bOn; }

    Shape MakeShape(const float (*pCorners)[3], int nCorners) const;
    // False only when no pixel the piece at anchor (x, y, z) draws can lie
    // in the rectangle; true whenever the cull is off.
    bool MayMeet(const Shape& s, float x, float y, float z) const;

    // Pieces skipped since the program started (tests).
    static uint64_t GetSkippedCount() { return s_nSkipped; }

private:
    bool m_bOn = false;
    double m_m[16] = {}; // projection times model-view, column-major
    double m_vp[4] = {};
    double m_rect[4] = {}; // x0, y0, x1, y1 of the rectangle
    double m_dMargin = 0;

    static bool s_bSet;
    static Rect s_rect;
    static int s_nMargin;
    static uint64_t s_nSkipped;
};
