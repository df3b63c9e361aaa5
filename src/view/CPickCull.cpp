// The pick's boxes of the drawn objects: their capture in feedback mode and
// the test against the pick region.
#include "view/CPickCull.h"

#include "model/C3DObject.h"
#include "model/ClipMatrix.h"
#include "model/ObjectColorChanges.h"
#include "zavfile/CZavFile.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace
{
// Decides which objects a pick's selection pass may leave out without drawing them. Prepare turns
// the pick region into drawing-frame coordinates, drops the stored boxes when the stamp or the
// capture box no longer fits, marks selected objects, and has the missing boxes taken by feedback
// runs. CanSkip then only compares stored boxes with the pick's clip matrix, until EndPass.
// Entries outlive a pick, so a later one under the same stamp takes just what is missing. Wherever
// a box is in doubt, the object is drawn.
constexpr int kRunObjects = 256; // objects of one feedback run
// About 2.1 million floats, 8 MiB. A triangle takes 11 of them (token, count, three vertices of
// 3), so one run holds some 190,000 triangles.
constexpr std::size_t kFeedbackValues = 1u << 21;
constexpr double kRegionSlack = 3.0; // the 2 x 2 region taken as 6 x 6 pixels
constexpr double kDepthSlack = 1.0 + 1e-3;
constexpr std::size_t kMaxBoxes = 256; // boxes of one object
constexpr double kJoinGap = 250.0;     // primitives this near share a box,
constexpr double kJoinSide = 2000.0;   // while the box stays this small
constexpr double kSplitSide = 1500.0;  // a longer primitive is boxed in slabs
constexpr int kMaxSlabs = 32;

// Gauss-Jordan inverse of a column-major 4 x 4 matrix; false when singular.
bool Invert(const double* m, double* out)
{
    // The left half starts as m, the right half as the identity. The row steps that turn the left
    // into the identity leave the inverse in the right.
    double a[4][8];
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
        {
            a[r][c] = m[c * 4 + r];
            a[r][c + 4] = r == c ? 1.0 : 0.0;
        }
    for (int c = 0; c < 4; ++c)
    {
        // The largest entry of the column becomes the pivot, which keeps rounding errors small and
        // avoids dividing by a zero on the diagonal.
        int nPivot = c;
        for (int r = c + 1; r < 4; ++r)
            if (std::fabs(a[r][c]) > std::fabs(a[nPivot][c]))
                nPivot = r;
        if (std::fabs(a[nPivot][c]) < 1e-300)
            return false;
        std::swap(a[c], a[nPivot]);
        const double d = a[c][c];
        for (double& v : a[c])
            v /= d;
        for (int r = 0; r < 4; ++r)
            if (r != c && a[r][c] != 0.0)
            {
                const double f = a[r][c];
                for (int k = 0; k < 8; ++k)
                    a[r][k] -= f * a[c][k];
            }
    }
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            out[c * 4 + r] = a[r][c + 4];
    return true;
}

using ZavClip::Multiply;
using ZavClip::Transform;

// The result depends on the order of the calls, so the same values mixed in another order give
// another stamp.
uint64_t Mix(uint64_t h, uint64_t v)
{
    h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    return h;
}

// Values a vertex takes in a GL_3D feedback record.
constexpr int kVertexValues = 3;
} // namespace

// An empty box has lo at 1e300 and hi at -1e300, so the first point sets both without a special
// case.
void CPickCull::Box::Add(const double* p)
{
    for (int i = 0; i < 3; ++i)
    {
        lo[i] = std::min(lo[i], p[i]);
        hi[i] = std::max(hi[i], p[i]);
    }
}

// The box b must not be empty: its lo of 1e300 would count as a point and stretch hi that far.
void CPickCull::Box::Add(const Box& b)
{
    Add(b.lo);
    Add(b.hi);
}

double CPickCull::Box::Side() const
{
    return std::max({hi[0] - lo[0], hi[1] - lo[1], hi[2] - lo[2]});
}

// The largest gap along a single axis, not the straight distance: 100 apart in x and 200 in y
// gives 200. Boxes that touch or overlap give 0.
double CPickCull::Box::GapTo(const Box& b) const
{
    double d = 0;
    for (int i = 0; i < 3; ++i)
        d = std::max({d, b.lo[i] - hi[i], lo[i] - b.hi[i]});
    return d;
}

// Shifting the objects by dz against a fixed b is the same as shifting b by -dz against the
// unshifted objects, hence the subtraction. Touching faces still count as held.
bool CPickCull::Box::Holds(const Box& b, double dz) const
{
    const double d[3] = {0, 0, dz};
    for (int i = 0; i < 3; ++i)
        if (b.lo[i] - d[i] < lo[i] || b.hi[i] - d[i] > hi[i])
            return false;
    return true;
}

// The marked list points into the entries, so both must be cleared together. The emptied capture
// box makes the next Prepare set a new one.
void CPickCull::Forget()
{
    m_entries.clear();
    m_vMarked.clear();
    m_capture = Box();
    m_bActive = false;
}

int CPickCull::GetKnownCount() const
{
    return static_cast<int>(std::count_if(m_entries.begin(), m_entries.end(),
                                          [](const auto& e) { return e.second.bKnown; }));
}

// One stamp stands for everything that may alter drawing. When it differs, Prepare drops all boxes
// instead of finding out which objects changed.
uint64_t CPickCull::StampOf(CZavFile* pFile, uint64_t nSettings) const
{
    uint64_t h = Mix(0, reinterpret_cast<uintptr_t>(pFile));
    h = Mix(h, nSettings);
    h = Mix(h, C3DObject::GetDrawingChangeCount());
    h = Mix(h, C3DObject::GetLineEditCount());
    return Mix(h, ObjectColorChanges::Count()); // moves with every object made
}

// The frame's objects; every one gets an entry.
void CPickCull::ListObjects(CZavFile* pFile)
{
    m_vDrawn.clear();
    CObListChecked* pList = pFile->GetDrawList();
    for (POSITION pos = pList ? pList->GetHeadPosition() : nullptr; pos;)
    {
        C3DObject* p = static_cast<C3DObject*>(pList->GetNext(pos));
        if (p->IsSpreadable())
        {
            m_vDrawn.push_back(p);
            // An entry that exists already is left as it is, with its boxes from earlier picks.
            m_entries.try_emplace(p);
        }
    }
}

// Marks the frame's objects that hold a selected or labelled object (the
// object itself or a part it hangs on); false when such an object hangs on
// none of them.
bool CPickCull::MarkSelected(CZavFile* pFile)
{
    // The last pick's marks go first. The pointers are still good because an unordered_map keeps
    // its elements in place when it grows.
    for (Entry* e : m_vMarked)
        e->bMarked = false;
    m_vMarked.clear();
    CObListChecked* pList = pFile->GetObjectList();
    for (POSITION pos = pList ? pList->GetHeadPosition() : nullptr; pos;)
    {
        const C3DObject* p = static_cast<const C3DObject*>(pList->GetNext(pos));
        if (p->GetSelectState() == 0 && !p->HasLabelPosition())
            continue;
        bool bHeld = false;
        // The walk goes on to the topmost parent instead of stopping at the first hit, so each
        // listed ancestor is marked and drawn.
        for (const C3DObject* q = p; q; q = q->GetParentBauteil())
        {
            auto it = m_entries.find(q);
            if (it == m_entries.end())
                continue;
            bHeld = true;
            if (!it->second.bMarked)
            {
                it->second.bMarked = true;
                m_vMarked.push_back(&it->second);
            }
        }
        // No entry could be marked to keep this object drawn, so Prepare gives up and the whole
        // pass is drawn.
        if (!bHeld)
            return false;
    }
    return true;
}

void CPickCull::SetCaptureBox(const Box& pick, const Box& view)
{
    Box b = view;
    for (int i = 0; i < 3; ++i)
    {
        b.lo[i] = std::min(b.lo[i], pick.lo[i]);
        b.hi[i] = std::max(b.hi[i], pick.hi[i]);
    }
    double dSide = 1.0;
    for (int i = 0; i < 3; ++i)
        dSide = std::max(dSide, b.hi[i] - b.lo[i]);
    // Room for a zoom out or a pan before the boxes must be taken again.
    for (int i = 0; i < 3; ++i)
    {
        const double c = (b.lo[i] + b.hi[i]) / 2;
        // Each side grows to one and a half times its length plus 2. For 1000 x 400 x 100 the half
        // sides are 751, 301 and 188.5. The quarter of the longest side keeps a flat axis from
        // shrinking to nothing, which glOrtho could not take.
        const double h = std::max(b.hi[i] - b.lo[i], dSide / 4) * 0.75 + 1.0;
        b.lo[i] = c - h;
        b.hi[i] = c + h;
    }
    m_capture = b;
    // Far more than the feedback's float error over the box.
    m_dMargin = 0.5 + 1e-5 * dSide * 2;
}

bool CPickCull::Prepare(CZavFile* pFile, const double* pPickProjection,
                        const double* pViewProjection, const double* pModelView, uint64_t nSettings)
{
    // Cleared first, so that after any early return CanSkip leaves nothing out.
    m_bActive = false;
    m_nSkipped = 0;
    double pPick[16], pView[16], inv[16];
    // Each product takes a point of the drawing frame straight to clip space; its inverse brings
    // the region's corners back.
    Multiply(pPickProjection, pModelView, pPick);
    Multiply(pViewProjection, pModelView, pView);
    if (!pFile || !Invert(pPick, inv))
        return false;
    const uint64_t nStamp = StampOf(pFile, nSettings);
    if (nStamp != m_nStamp)
        Forget();
    m_nStamp = nStamp;
    Box pick, view;
    static const double kCorner[2] = {-1.0, 1.0};
    double viewInv[16];
    // A view matrix without an inverse is no failure: the pick region alone then sizes the capture
    // box.
    const bool bView = Invert(pView, viewInv);
    for (int k = 0; k < 8; ++k)
    {
        // The three bits of k choose the corner of the clip cube: k = 5 gives x = 1, y = -1, z =
        // 1.
        const double c[3] = {kCorner[k & 1], kCorner[(k >> 1) & 1], kCorner[(k >> 2) & 1]};
        double q[4];
        Transform(inv, c, q);
        // The division by q[3] is needed under a perspective projection, where it differs from
        // corner to corner.
        const double p[3] = {q[0] / q[3], q[1] / q[3], q[2] / q[3]};
        pick.Add(p);
        if (bView)
        {
            Transform(viewInv, c, q);
            const double v[3] = {q[0] / q[3], q[1] / q[3], q[2] / q[3]};
            view.Add(v);
        }
    }
    for (int i = 0; i < 3; ++i)
        if (!std::isfinite(pick.lo[i]) || !std::isfinite(pick.hi[i]))
            return false;
    if (!bView)
        view = pick;
    // The boxes say nothing of what is drawn outside the capture box, so a pick that leaves it
    // needs all of them taken anew. Forget must come before SetCaptureBox, since it empties the
    // capture box.
    if (m_capture.IsEmpty() || !m_capture.Holds(pick, 0))
    {
        Forget();
        SetCaptureBox(pick, view);
    }
    m_pick = pick;
    std::copy(pPick, pPick + 16, m_clip);
    // The order matters: MarkSelected looks up the entries made here, and Capture passes over the
    // marked ones.
    ListObjects(pFile);
    if (!MarkSelected(pFile))
        return false;
    Capture();
    m_bActive = true;
    return true;
}

void CPickCull::AddPrimitive(Boxes& boxes, const Box& b)
{
    Box* pNearest = nullptr;
    double dNearest = 0;
    for (Box& x : boxes)
    {
        const double d = x.GapTo(b);
        if (!pNearest || d < dNearest)
        {
            pNearest = &x;
            dNearest = d;
        }
    }
    // At 256 boxes the nearest one takes the primitive whatever its size, which bounds the list
    // and the work of CanSkip.
    bool bJoin = pNearest && boxes.size() >= kMaxBoxes;
    if (pNearest && !bJoin && dNearest <= kJoinGap)
    {
        Box u = *pNearest;
        u.Add(b);
        // A box of 1800 and a primitive of 100 lying 150 beyond it would make 2050, more than
        // 2000, so they stay apart. A box already longer may still take in what does not lengthen
        // it past its own side.
        bJoin = u.Side() <= std::max({kJoinSide, pNearest->Side(), b.Side()});
    }
    if (bJoin)
        pNearest->Add(b);
    else
        boxes.push_back(b);
}

// A primitive's boxes: a long one in slabs across its longest side, each
// the box of the primitive's part in the slab (a polygon is convex, a line
// a polygon of two corners).
void CPickCull::AddPrimitive(Boxes& boxes, const std::vector<Point>& corners)
{
    Box all;
    for (const Point& p : corners)
        all.Add(p.v);
    // One box around a long diagonal would cover much space where nothing is drawn; slabs follow
    // the line closely.
    const double dSide = all.Side();
    if (dSide <= kSplitSide || corners.size() < 2)
    {
        AddPrimitive(boxes, all);
        return;
    }
    int k = 0;
    for (int i = 1; i < 3; ++i)
        if (all.hi[i] - all.lo[i] > all.hi[k] - all.lo[k])
            k = i;
    // A side of 3200 gives 3 slabs of about 1067. A side of 60000 would need 40, is held to 32,
    // and each is then 1875 wide.
    const int nSlabs = std::min(kMaxSlabs, static_cast<int>(std::ceil(dSide / kSplitSide)));
    const double dStep = dSide / nSlabs;
    for (int s = 0; s < nSlabs; ++s)
    {
        const double a = all.lo[k] + s * dStep;
        // The last slab ends exactly at the primitive's end, so rounding in the steps cuts nothing
        // off.
        const double b = s + 1 == nSlabs ? all.hi[k] : a + dStep;
        Box part = ClipToSlab(corners, k, a, b);
        if (!part.IsEmpty())
            AddPrimitive(boxes, part);
    }
}

// The box of the convex polygon's part between a and b on axis k.
CPickCull::Box CPickCull::ClipToSlab(const std::vector<Point>& corners, int k, double a, double b)
{
    Box box;
    const std::size_t n = corners.size();
    for (std::size_t i = 0; i < n; ++i)
    {
        const Point& p = corners[i];
        // The last corner joins the first again. For a line this walks the same edge back, which
        // adds no new extent.
        const Point& q = corners[(i + 1) % n];
        if (p.v[k] >= a && p.v[k] <= b)
            box.Add(p.v);
        // where the edge crosses either side of the slab
        for (const double c : {a, b})
        {
            const double dp = p.v[k] - c, dq = q.v[k] - c;
            // A corner lying exactly on the plane is no crossing; the test above has already added
            // it.
            if ((dp < 0 && dq > 0) || (dp > 0 && dq < 0))
            {
                // The share of the way from p to q: from 1000 to 4000 with c = 1500 it is -500 /
                // -3000, one sixth.
                const double t = dp / (dp - dq);
                const double x[3] = {p.v[0] + t * (q.v[0] - p.v[0]), p.v[1] + t * (q.v[1] - p.v[1]),
                                     p.v[2] + t * (q.v[2] - p.v[2])};
                box.Add(x);
            }
        }
    }
    if (!box.IsEmpty())
    {
        // Rounding may put a crossing point slightly outside the slab, so the box is cut back to
        // it.
        box.lo[k] = std::max(box.lo[k], a);
        box.hi[k] = std::min(box.hi[k], b);
    }
    return box;
}

bool CPickCull::CanSkip(const C3DObject* pObject, float dz)
{
    if (!m_bActive)
        return false;
    auto it = m_entries.find(pObject);
    // Objects that ListObjects did not take in, and marked ones, are drawn.
    if (it == m_entries.end() || it->second.bMarked)
        return false;
    const Boxes* pBoxes = &it->second.boxes;
    if (!it->second.bKnown)
    {
        // Not clipped to the capture box: good for any shift.
        pBoxes = m_pSource ? m_pSource->KnownBoxes(pObject) : nullptr;
        if (!pBoxes)
            return false;
    }
    else if (dz != 0 && !m_capture.Holds(m_pick, dz))
        return false;
    // An object known to draw nothing inside the capture box has no boxes, passes this loop and is
    // left out.
    for (const Box& b : *pBoxes)
        if (!IsOutside(b, dz))
            return false;
    ++m_nSkipped;
    return true;
}

bool CPickCull::IsOutside(const Box& b, float dz) const
{
    double w[8][4];
    for (int k = 0; k < 8; ++k)
    {
        // The bits of k choose the corner, and the margin moves it outwards to cover the
        // feedback's rounding.
        const double p[3] = {(k & 1 ? b.hi[0] + m_dMargin : b.lo[0] - m_dMargin),
                             (k & 2 ? b.hi[1] + m_dMargin : b.lo[1] - m_dMargin),
                             (k & 4 ? b.hi[2] + m_dMargin : b.lo[2] - m_dMargin) + dz};
        Transform(m_clip, p, w[k]);
    }
    // Outside when every corner lies beyond one plane of the widened region.
    static const double kSlack[3] = {kRegionSlack, kRegionSlack, kDepthSlack};
    for (int i = 0; i < 3; ++i)
        for (double s : {1.0, -1.0})
        {
            bool bAllOut = true;
            // Comparing with w instead of dividing by it keeps the test linear, so it also holds
            // for corners behind the eye: if all eight lie beyond a plane, so does the whole box.
            // A box outside only across a corner of the region is not recognised and gets drawn.
            for (int k = 0; k < 8 && bAllOut; ++k)
                bAllOut = s * w[k][i] > kSlack[i] * w[k][3];
            if (bAllOut)
                return true;
        }
    return false;
}

void CPickCull::Capture()
{
    std::vector<C3DObject*> todo;
    for (C3DObject* p : m_vDrawn)
    {
        Entry& e = m_entries[p];
        // Objects tried before are not repeated, even if no box came of it. Marked ones wait until
        // their selection or label is gone, and those the source knows need no box here.
        if (!e.bTried && !e.bMarked && !(m_pSource && m_pSource->KnownBoxes(p)))
            todo.push_back(p);
    }
    if (todo.empty())
        return;
    m_vFeedback.resize(kFeedbackValues);
    // The 1024 must agree with the divisor in ReadFeedback, which turns pixels back into model
    // units.
    BeginCapture(m_capture, 1024);
    for (std::size_t i = 0; i < todo.size(); i += kRunObjects)
    {
        const int n = static_cast<int>(std::min<std::size_t>(kRunObjects, todo.size() - i));
        if (CaptureRun(&todo[i], n))
            continue;
        for (int k = 0; k < n; ++k) // too much for one run: one by one
            CaptureRun(&todo[i + static_cast<std::size_t>(k)], 1);
    }
    EndCapture();
}

void CPickCull::BeginCapture(const Box& b, int nSide)
{
    // The attributes cover viewport, depth range and matrix mode but not the matrices, which
    // therefore get their own pushes.
    glPushAttrib(GL_VIEWPORT_BIT | GL_TRANSFORM_BIT);
    glViewport(0, 0, nSide, nSide);
    glDepthRange(0, 1);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    // glOrtho measures near and far along -z, so the box's upper z gets depth 0 and its lower z
    // depth 1. ReadFeedback relies on this.
    glOrtho(b.lo[0], b.hi[0], b.lo[1], b.hi[1], -b.hi[2], -b.lo[2]);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
}

void CPickCull::EndCapture()
{
    // BeginCapture left the model-view mode current, so that matrix is popped first; an object's
    // Render must leave mode and stack as it found them.
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glPopAttrib();
    glMatrixMode(GL_MODELVIEW);
}

int CPickCull::FeedbackRun(std::vector<float>& buffer, unsigned nType, C3DObject* const* ppObjects,
                           int n, std::vector<bool>& followsWindow)
{
    // GL wants the buffer named before feedback mode is entered.
    glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), static_cast<GLenum>(nType),
                     buffer.data());
    glRenderMode(GL_FEEDBACK);
    followsWindow.assign(static_cast<std::size_t>(n), false);
    for (int i = 0; i < n; ++i)
    {
        glPassThrough(static_cast<GLfloat>(i));
        // A count that moves during Render shows that the object asked for window positions, so
        // its box would hold for this view only.
        const uint64_t nBefore = C3DObject::GetUnprojectCount();
        ppObjects[i]->Render();
        followsWindow[static_cast<std::size_t>(i)] = C3DObject::GetUnprojectCount() != nBefore;
    }
    return glRenderMode(GL_RENDER);
}

// One feedback run over n objects; false when the buffer overflowed
// (nothing is taken then).
bool CPickCull::CaptureRun(C3DObject* const* ppObjects, int n)
{
    std::vector<bool> followsWindow;
    const int nValues = FeedbackRun(m_vFeedback, GL_3D, ppObjects, n, followsWindow);
    if (nValues < 0)
    {
        // An object too large even alone is not tried again and stays drawn. In a larger run
        // nothing is noted, so that Capture can repeat it singly.
        if (n == 1)
            m_entries[ppObjects[0]].bTried = true;
        return false;
    }
    return ReadFeedback(m_vFeedback.data(), nValues, ppObjects, n, followsWindow);
}

bool CPickCull::ReadFeedback(const float* p, int nValues, C3DObject* const* ppObjects, int n,
                             const std::vector<bool>& followsWindow)
{
    std::vector<Boxes> boxes(static_cast<std::size_t>(n));
    const Box& c = m_capture;
    // For a capture box 2048 wide a pixel is 2 units, and window x = 512 lies 1024 from the low
    // side.
    const double sx = (c.hi[0] - c.lo[0]) / 1024, sy = (c.hi[1] - c.lo[1]) / 1024;
    int nCurrent = -1;
    bool bGood = true;
    std::vector<Point> corners;
    auto takeVertices = [&](int& at, int nVertices) {
        corners.clear();
        for (int v = 0; v < nVertices && bGood; ++v, at += kVertexValues)
        {
            // Stops at a record cut off by the buffer's end, or at vertices before any object
            // index.
            if (at + kVertexValues > nValues || nCurrent < 0)
            {
                bGood = false;
                break;
            }
            const double q[3] = {c.lo[0] + p[at] * sx, c.lo[1] + p[at + 1] * sy,
                                 c.hi[2] - p[at + 2] * (c.hi[2] - c.lo[2])};
            corners.push_back({{q[0], q[1], q[2]}});
        }
        if (bGood && !corners.empty())
            AddPrimitive(boxes[static_cast<std::size_t>(nCurrent)], corners);
    };
    for (int at = 0; at < nValues && bGood;)
    {
        const int nToken = static_cast<int>(p[at++]);
        switch (nToken)
        {
        case GL_PASS_THROUGH_TOKEN:
            nCurrent = at < nValues ? static_cast<int>(p[at++]) : -1;
            bGood = nCurrent >= 0 && nCurrent < n;
            break;
        case GL_POINT_TOKEN:
        case GL_BITMAP_TOKEN:
        case GL_DRAW_PIXEL_TOKEN:
        case GL_COPY_PIXEL_TOKEN: takeVertices(at, 1); break;
        case GL_LINE_TOKEN:
        case GL_LINE_RESET_TOKEN: takeVertices(at, 2); break;
        case GL_POLYGON_TOKEN:
            if (at < nValues)
            {
                const int nVertices = static_cast<int>(p[at++]);
                takeVertices(at, nVertices);
            }
            else
                bGood = false;
            break;
        default: bGood = false; // a record this reader does not know: no box is taken
        }
    }
    for (int i = 0; i < n; ++i)
    {
        Entry& e = m_entries[ppObjects[i]];
        e.bTried = true;
        // After an unreadable record the whole run stays unknown, since the boxes gathered may
        // lack parts. The objects count as tried all the same.
        e.bKnown = bGood && !followsWindow[static_cast<std::size_t>(i)];
        e.boxes = std::move(boxes[static_cast<std::size_t>(i)]);
    }
    // True even when a record was not understood: a repeat one by one is for overflow alone.
    return true;
}
