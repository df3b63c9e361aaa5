// The window rectangle of a frame in part and the test of a piece's
// window bounds against it.
#include "model/CFrameCull.h"

#include "model/ClipMatrix.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

// Decides whether a small piece can touch the window rectangle being redrawn. A Scope puts the
// rectangle and margin into static state, and a CFrameCull built meanwhile copies them together
// with the matrices and viewport. MakeShape transforms the corner offsets once, so MayMeet only
// has to transform each anchor and add them. Later matrix changes are not seen, and doubtful cases
// count as meeting.
bool CFrameCull::s_bSet = false;
CFrameCull::Rect CFrameCull::s_rect;
int CFrameCull::s_nMargin = 0;
uint64_t CFrameCull::s_nSkipped = 0;

CFrameCull::Scope::Scope(const Rect& r, int nMargin)
    : m_bWasSet(s_bSet), m_previous(s_rect), m_nPreviousMargin(s_nMargin)
{
    s_bSet = true;
    s_rect = r;
    s_nMargin = nMargin;
}

CFrameCull::Scope::~Scope()
{
    // Putting back the saved values lets scopes nest, provided they end in reverse order.
    s_bSet = m_bWasSet;
    s_rect = m_previous;
    s_nMargin = m_nPreviousMargin;
}

CFrameCull::CFrameCull()
{
    if (!s_bSet)
        return;
    GLint nMode = 0, nList = 0;
    glGetIntegerv(GL_RENDER_MODE, &nMode);
    glGetIntegerv(GL_LIST_INDEX, &nList);
    // A piece skipped while a list is compiled would be missing from every later replay of that
    // list.
    if (nMode != GL_RENDER || nList != 0)
        return;
    GLdouble proj[16], mv[16];
    GLint vp[4];
    glGetDoublev(GL_PROJECTION_MATRIX, proj);
    glGetDoublev(GL_MODELVIEW_MATRIX, mv);
    glGetIntegerv(GL_VIEWPORT, vp);
    ZavClip::Multiply(proj, mv, m_m);
    for (int i = 0; i < 4; ++i)
        m_vp[i] = vp[i];
    m_rect[0] = s_rect.x0;
    m_rect[1] = s_rect.y0;
    m_rect[2] = s_rect.x1;
    m_rect[3] = s_rect.y1;
    m_dMargin = s_nMargin;
    m_bOn = true;
}

CFrameCull::Shape CFrameCull::MakeShape(const float (*pCorners)[3], int nCorners) const
{
    Shape s;
    // Corners beyond kMaxCorners are dropped, so a caller must describe the whole piece with at
    // most eight.
    s.m_n = std::clamp(nCorners, 0, kMaxCorners);
    // The translation column is left out because corners are offsets; MayMeet adds it once with
    // the anchor.
    for (int k = 0; k < s.m_n; ++k)
        for (int r = 0; r < 4; ++r)
            s.m_d[k][r] =
                m_m[r] * pCorners[k][0] + m_m[4 + r] * pCorners[k][1] + m_m[8 + r] * pCorners[k][2];
    return s;
}

bool CFrameCull::MayMeet(const Shape& s, float x, float y, float z) const
{
    if (!m_bOn || s.m_n == 0)
        return true;
    double a[4];
    for (int r = 0; r < 4; ++r)
        a[r] = m_m[r] * x + m_m[4 + r] * y + m_m[8 + r] * z + m_m[12 + r];
    double lo[2] = {HUGE_VAL, HUGE_VAL}, hi[2] = {-HUGE_VAL, -HUGE_VAL};
    for (int k = 0; k < s.m_n; ++k)
    {
        const double w = a[3] + s.m_d[k][3];
        // Written as a negation so that a NaN w also keeps the piece.
        if (!(w > 1e-12)) // at or behind the eye: its projection is unbounded
            return true;
        for (int i = 0; i < 2; ++i)
        {
            const double v = m_vp[i] + ((a[i] + s.m_d[k][i]) / w + 1) / 2 * m_vp[2 + i];
            // std::min and std::max would silently pass over a NaN here and leave the bounds too
            // small.
            if (std::isnan(v))
                return true;
            lo[i] = std::min(lo[i], v);
            hi[i] = std::max(hi[i], v);
        }
    }
    // The pixels of the corners' hull, widened as a part's rectangle is.
    for (int i = 0; i < 2; ++i)
        if (std::ceil(hi[i]) + 1 + m_dMargin <= m_rect[i] ||
            std::floor(lo[i]) - m_dMargin >= m_rect[2 + i])
        {
            // Being apart on one axis is enough. With hi = 99.2 and margin 2 the sum is 103, so a
            // rectangle starting at 103 skips the piece and one starting at 102 keeps it.
            ++s_nSkipped;
            return false;
        }
    return true;
}
