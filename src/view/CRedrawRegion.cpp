// The view's redraw region: the objects' boxes of model space, their
// capture in feedback mode in idle slices, and the plan of a frame after a
// change.
#include "view/CRedrawRegion.h"

#include "model/ClipMatrix.h"
#include "zavfile/CZavFile.h"

#include <GL/gl.h>

#include <QElapsedTimer>

#include <algorithm>
#include <bit>
#include <cmath>

namespace
{
constexpr int kRunObjects = 64; // objects of one feedback run
constexpr std::size_t kFeedbackValues = 1u << 20;
// Changes told beyond this many are not kept one by one: the frame is
// drawn whole and every box taken anew.
constexpr std::size_t kMaxChanged = std::size_t(1) << 16;
// Changed objects a frame in part may take anew whatever the frame's size;
// beyond it, a share of the frame's objects (taking a box costs about as
// much as drawing the object).
constexpr std::size_t kFewObjects = 4;
constexpr std::size_t kChangedShare = 8;
// Values a vertex takes in a GL_3D_COLOR feedback record (RGBA).
constexpr int kVertexValues = 7;
constexpr double kCaptureSide = 1024.0; // the capture's viewport
// A vertex this near a face of the capture box may have been clipped.
constexpr double kFaceSlack = 1e-3;

uint64_t Mix(uint64_t h, uint64_t v)
{
    h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    return h;
}

CRedrawRegion::Rect Union(const CRedrawRegion::Rect& a, const CRedrawRegion::Rect& b)
{
    if (a.IsEmpty())
        return b;
    if (b.IsEmpty())
        return a;
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

// The rectangles clipped to the view and joined where they meet.
std::vector<CRedrawRegion::Rect> JoinRects(const std::vector<CRedrawRegion::Rect>& dirty,
                                           const CRedrawRegion::Rect& view)
{
    std::vector<CRedrawRegion::Rect> rects;
    for (CRedrawRegion::Rect r : dirty)
    {
        r = {std::max(view.x0, r.x0), std::max(view.y0, r.y0), std::min(view.x1, r.x1),
             std::min(view.y1, r.y1)};
        if (!r.IsEmpty())
            rects.push_back(r);
    }
    for (bool bJoined = true; bJoined;)
    {
        bJoined = false;
        for (std::size_t i = 0; i < rects.size() && !bJoined; ++i)
            for (std::size_t j = i + 1; j < rects.size(); ++j)
                if (rects[i].Meets(rects[j]))
                {
                    rects[i] = Union(rects[i], rects[j]);
                    rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
                    bJoined = true;
                    break;
                }
    }
    return rects;
}

using ZavClip::Transform;
} // namespace

CRedrawRegion::CRedrawRegion() { C3DObject::AddDrawingWatch(this); }

CRedrawRegion::~CRedrawRegion() { C3DObject::RemoveDrawingWatch(this); }

void CRedrawRegion::SetFile(CZavFile* pFile)
{
    if (pFile == m_pFile)
        return;
    ForgetEndedWhileClearing();
    m_pFile = pFile;
    ForgetBoxes();
}

void CRedrawRegion::ForgetPicture()
{
    m_bPicture = false;
    m_pszWhy = "no picture kept";
}

void CRedrawRegion::ForgetBoxes()
{
    ForgetPicture();
    m_entries.clear();
    m_vOrder.clear();
    m_inFrame.clear();
    m_changed.clear();
    m_vGone.clear();
    m_capture = CPickCull::Box();
    m_nCursor = 0;
    m_bTooMany = false;
}

bool CRedrawRegion::IsKnown(const C3DObject* pObject) const
{
    auto it = m_entries.find(pObject);
    return it != m_entries.end() && it->second.bKnown;
}

std::size_t CRedrawRegion::GetKnownCount() const
{
    return static_cast<std::size_t>(std::count_if(m_entries.begin(), m_entries.end(),
                                                  [](const auto& e) { return e.second.bKnown; }));
}

void CRedrawRegion::OnDrawingChange(C3DObject* pObject)
{
    // What an object's Render does to it while its box is taken (its lists
    // compiled anew) is the drawing the box is taken of.
    if (m_bCapturing)
        return;
    if (pObject->GetOwner() != m_pFile || !m_pFile)
        return;
    if (m_changed.size() < kMaxChanged)
        m_changed.insert(pObject);
    else
        m_bTooMany = true;
}

void CRedrawRegion::OnObjectEnding(C3DObject* pObject)
{
    m_changed.erase(pObject);
    auto it = m_entries.find(pObject);
    Entry e;
    if (it != m_entries.end())
    {
        e = std::move(it->second);
        m_entries.erase(it);
    }
    if (!m_pFile)
        return;
    // The objects that end in one clearing keep stale links to each other,
    // whoever owns them (a macro's PZF on a board ends after the board).
    const bool bClearing = m_pFile->IsClearing();
    if (bClearing)
    {
        if (m_nClearing != m_pFile->GetClearingCount())
        {
            m_endedInClearing.clear();
            m_nClearing = m_pFile->GetClearingCount();
        }
        m_endedInClearing.insert(pObject);
    }
    else
        ForgetEndedWhileClearing();
    if (pObject->GetOwner() != m_pFile)
        return;
    if (m_inFrame.erase(pObject))
    {
        // One of the last frame's objects: what it covered is drawn again
        // unless a new one draws the same.
        if (m_vGone.size() < kMaxChanged)
            m_vGone.emplace_back(pObject, std::move(e));
        else
            m_bTooMany = true;
        return;
    }
    // Something an object of the frame draws: that object changes. A part
    // that ended before it in the same clearing is gone (the object's link
    // to it was not cleared): its own end was told.
    for (C3DObject* q = pObject->GetParentBauteil(); q; q = q->GetParentBauteil())
    {
        if (bClearing && m_endedInClearing.count(q))
            return;
        if (m_inFrame.count(q))
        {
            m_changed.insert(q);
            return;
        }
    }
}

void CRedrawRegion::ForgetEndedWhileClearing()
{
    if (!m_endedInClearing.empty())
        std::unordered_set<const C3DObject*>().swap(m_endedInClearing);
    m_nClearing = UINT64_MAX;
}

void CRedrawRegion::BeginPick(uint64_t nDrawStamp)
{
    m_pickStale.clear();
    m_bPickUsable = !m_bTooMany && nDrawStamp == m_nDrawStamp && !m_capture.IsEmpty();
    if (!m_bPickUsable)
        return;
    // A changed object and every part it hangs on may draw otherwise now.
    for (const C3DObject* p : m_changed)
        for (const C3DObject* q = p; q; q = q->GetParentBauteil())
            m_pickStale.insert(q);
}

const CPickCull::Boxes* CRedrawRegion::KnownBoxes(const C3DObject* pObject) const
{
    if (!m_bPickUsable || m_pickStale.count(pObject))
        return nullptr;
    auto it = m_entries.find(pObject);
    if (it == m_entries.end() || !it->second.bKnown || !it->second.bBounded)
        return nullptr;
    return &it->second.boxes;
}

CRedrawRegion::Plan CRedrawRegion::Whole(const char* pszWhy)
{
    m_pszWhy = pszWhy;
    return Plan();
}

void CRedrawRegion::SetCaptureBox(const CPickCull::Box& element)
{
    if (!m_capture.IsEmpty() && m_capture.Holds(element, 0))
        return;
    CPickCull::Box b = element;
    if (b.IsEmpty())
        for (int i = 0; i < 3; ++i)
            b.lo[i] = b.hi[i] = 0;
    double dSide = 1.0;
    for (int i = 0; i < 3; ++i)
        dSide = std::max(dSide, b.hi[i] - b.lo[i]);
    // Room for what an object draws beside the element (markers, texts,
    // an edit that moves a part out); what reaches a face is unbounded.
    const double h = dSide * 1.5 + 5000.0;
    for (int i = 0; i < 3; ++i)
    {
        const double c = (b.lo[i] + b.hi[i]) / 2;
        m_capture.lo[i] = c - h;
        m_capture.hi[i] = c + h;
    }
    // Far more than the feedback's float error over the box.
    m_dModelMargin = 0.5 + 1e-5 * h * 2;
}

// The frame's objects that the changes told reach: the changed object or
// the first part it hangs on that the frame draws.
std::unordered_set<const C3DObject*>
CRedrawRegion::Touched(const std::vector<C3DObject*>& drawn) const
{
    if (m_changed.empty())
        return {};
    if (IsLastFrame(drawn))
        return Touched(m_inFrame);
    return Touched(std::unordered_set<const C3DObject*>(drawn.begin(), drawn.end()));
}

bool CRedrawRegion::IsLastFrame(const std::vector<C3DObject*>& drawn) const
{
    return m_inFrame.size() == m_vOrder.size() && drawn == m_vOrder;
}

std::unordered_set<const C3DObject*>
CRedrawRegion::Touched(const std::unordered_set<const C3DObject*>& current) const
{
    std::unordered_set<const C3DObject*> touched;
    for (C3DObject* p : m_changed)
        for (const C3DObject* q = p; q; q = q->GetParentBauteil())
            if (current.count(q))
            {
                touched.insert(q);
                break;
            }
    return touched;
}

const std::vector<CRedrawRegion::Rect>* CRedrawRegion::RectsOf(Entry& e, const View& view,
                                                               bool* pbBounded)
{
    *pbBounded = e.bKnown && e.bBounded;
    if (!*pbBounded)
        return nullptr;
    if (e.nRectStamp == view.nViewStamp && e.nRectStamp != 0)
    {
        *pbBounded = e.bRectsBounded;
        return &e.rects;
    }
    e.rects.clear();
    e.bRectsBounded = true;
    const double m = m_dModelMargin;
    const int* vp = view.viewport;
    for (const CPickCull::Box& b : e.boxes)
    {
        double lo[2] = {1e300, 1e300}, hi[2] = {-1e300, -1e300};
        for (int k = 0; k < 8 && e.bRectsBounded; ++k)
        {
            const double p[3] = {k & 1 ? b.hi[0] + m : b.lo[0] - m,
                                 k & 2 ? b.hi[1] + m : b.lo[1] - m,
                                 k & 4 ? b.hi[2] + m : b.lo[2] - m};
            double c[4];
            Transform(view.clip, p, c);
            if (!(c[3] > 1e-12)) // at or behind the eye: no rectangle holds it
            {
                e.bRectsBounded = false;
                break;
            }
            const double x = vp[0] + (c[0] / c[3] + 1) / 2 * vp[2];
            const double y = vp[1] + (c[1] / c[3] + 1) / 2 * vp[3];
            lo[0] = std::min(lo[0], x);
            lo[1] = std::min(lo[1], y);
            hi[0] = std::max(hi[0], x);
            hi[1] = std::max(hi[1], y);
        }
        if (!e.bRectsBounded)
            break;
        // Far outside the view: clamped, so that the integers hold.
        auto clamp = [vp](double v, int k) {
            const double lim = 4.0 * (vp[2] + vp[3]) + 1e4;
            return std::clamp(v, vp[k] - lim, vp[k] + lim);
        };
        const int d = view.nMargin;
        e.rects.push_back({static_cast<int>(std::floor(clamp(lo[0], 0))) - d,
                           static_cast<int>(std::floor(clamp(lo[1], 1))) - d,
                           static_cast<int>(std::ceil(clamp(hi[0], 0))) + 1 + d,
                           static_cast<int>(std::ceil(clamp(hi[1], 1))) + 1 + d});
    }
    e.nRectStamp = view.nViewStamp;
    *pbBounded = e.bRectsBounded;
    return &e.rects;
}

bool CRedrawRegion::SameDrawing(const Entry& a, const Entry& b) const
{
    if (!a.bKnown || !b.bKnown || !a.bBounded || !b.bBounded || a.nPrint != b.nPrint ||
        a.boxes.size() != b.boxes.size())
        return false;
    for (std::size_t i = 0; i < a.boxes.size(); ++i)
        for (int k = 0; k < 3; ++k)
            if (a.boxes[i].lo[k] != b.boxes[i].lo[k] || a.boxes[i].hi[k] != b.boxes[i].hi[k])
                return false;
    return true;
}

bool CRedrawRegion::ShowsFrameOf(const std::vector<C3DObject*>& drawn, const View& view) const
{
    return m_bPicture && !m_bTooMany && view.nViewStamp == m_nViewStamp &&
           view.nDrawStamp == m_nDrawStamp && m_changed.empty() && m_vGone.empty() &&
           drawn == m_vOrder;
}

CRedrawRegion::Plan CRedrawRegion::MakePlan(const std::vector<C3DObject*>& drawn, const View& view,
                                            const CPickCull::Box& element)
{
    if (view.nDrawStamp != m_nDrawStamp)
    {
        ForgetBoxes();
        m_nDrawStamp = view.nDrawStamp;
        SetCaptureBox(element);
        return Whole("drawing settings changed");
    }
    SetCaptureBox(element);
    if (!m_bPicture)
        return Whole(m_pszWhy);
    if (view.nViewStamp != m_nViewStamp)
        return Whole("view changed");
    if (m_bTooMany)
        return Whole("too many changes");
    // A frame asked for when nothing told changed: something this region
    // does not follow may have.
    if (m_changed.empty() && m_vGone.empty() && drawn == m_vOrder)
        return Whole("nothing changed");
    // The same objects as the last frame, none ended: m_inFrame is the set
    // of them (the common case, a change that adds and removes nothing).
    const bool bLastFrame = IsLastFrame(drawn);
    const std::unordered_set<const C3DObject*> touched = Touched(drawn);
    // The frame's objects that changed or are new, in draw order, and what
    // the changed ones drew before.
    std::vector<C3DObject*> take;
    for (C3DObject* p : drawn)
        if (touched.count(p) || !m_inFrame.count(p))
            take.push_back(p);
    if (take.size() > std::max(kFewObjects, drawn.size() / kChangedShare))
        return Whole("too many objects changed");
    std::vector<Entry> before(take.size());
    for (std::size_t i = 0; i < take.size(); ++i)
    {
        if (!m_inFrame.count(take[i]))
            continue;
        auto it = m_entries.find(take[i]);
        if (it == m_entries.end() || !it->second.bKnown)
            return Whole("a changed object's box is not known");
        if (!it->second.bBounded)
            return Whole("an unbounded object changed");
        before[i] = it->second;
    }
    for (const auto& [p, e] : m_vGone)
        if (!e.bKnown || !e.bBounded)
            return Whole("an ended object's box is not known");
    Capture(take.data(), take.size());
    m_bPlanTook = true;

    std::vector<Rect> dirty;
    bool bBounded = true;
    auto addRects = [&](Entry& e) {
        bool b = false;
        if (const std::vector<Rect>* pRects = RectsOf(e, view, &b); b)
            dirty.insert(dirty.end(), pRects->begin(), pRects->end());
        bBounded = bBounded && b;
    };
    // A new object that draws what a gone one drew is that object again
    // (an undo reads the lines after the change anew).
    std::unordered_map<uint64_t, std::vector<std::size_t>> goneByPrint;
    for (std::size_t i = m_vGone.size(); i-- > 0;)
        goneByPrint[m_vGone[i].second.nPrint].push_back(i);
    std::vector<bool> matched(m_vGone.size(), false);
    std::unordered_map<const C3DObject*, const C3DObject*> again; // new -> gone
    for (std::size_t i = 0; i < take.size() && bBounded; ++i)
    {
        Entry& now = m_entries[take[i]];
        if (!now.bKnown || !now.bBounded)
            return Whole("a changed object draws where no box tells");
        if (m_inFrame.count(take[i]))
        {
            if (SameDrawing(before[i], now))
                continue; // told of, but it draws as it drew
            addRects(before[i]);
        }
        else if (auto g = goneByPrint.find(now.nPrint);
                 g != goneByPrint.end() && !g->second.empty())
        {
            const std::size_t k = g->second.back();
            if (SameDrawing(m_vGone[k].second, now))
            {
                g->second.pop_back();
                matched[k] = true;
                again[take[i]] = m_vGone[k].first;
                continue;
            }
        }
        addRects(now);
    }
    for (std::size_t k = 0; k < m_vGone.size() && bBounded; ++k)
        if (!matched[k])
            addRects(m_vGone[k].second);
    // The last frame's objects that stayed (or came again) keep their order.
    std::unordered_set<const C3DObject*> built;
    if (!bLastFrame)
        built.insert(drawn.begin(), drawn.end());
    const std::unordered_set<const C3DObject*>& current = bLastFrame ? m_inFrame : built;
    std::unordered_set<const C3DObject*> cameAgain;
    for (const auto& [pNew, pOld] : again)
        cameAgain.insert(pOld);
    std::vector<const C3DObject*> keptBefore, keptNow;
    keptBefore.reserve(m_vOrder.size());
    for (const C3DObject* p : m_vOrder)
    {
        if (!m_inFrame.count(p)) // ended (its pointer is not read)
        {
            if (cameAgain.count(p))
                keptBefore.push_back(p);
            continue;
        }
        if (current.count(p))
        {
            keptBefore.push_back(p);
            continue;
        }
        auto it = m_entries.find(p); // left the frame
        if (it == m_entries.end() || !it->second.bKnown || !it->second.bBounded)
            return Whole("an object left the frame without a known box");
        addRects(it->second);
    }
    if (!bBounded)
        return Whole("a changed object's box reaches behind the eye");
    keptNow.reserve(drawn.size());
    for (const C3DObject* p : drawn)
    {
        if (m_inFrame.count(p))
            keptNow.push_back(p);
        else if (auto it = again.find(p); it != again.end())
            keptNow.push_back(it->second);
    }
    if (keptBefore != keptNow)
        return Whole("draw order changed");
    Plan plan;
    plan.bWhole = false;
    if (dirty.empty())
    {
        m_pszWhy = "";
        return plan; // nothing to draw again
    }
    const int* vp = view.viewport;
    const Rect whole{vp[0], vp[1], vp[0] + vp[2], vp[1] + vp[3]};
    const std::vector<Rect> rects = JoinRects(dirty, whole);
    long long nArea = 0;
    for (const Rect& r : rects)
        nArea += r.Area();
    if (static_cast<double>(nArea) > kMaxShare * static_cast<double>(whole.Area()))
        return Whole("change too large");
    plan.rects = rects;
    ObjectsReaching(plan, drawn, view);
    m_pszWhy = "";
    return plan;
}

// For each of the plan's rectangles, the frame's objects in draw order
// whose rectangles reach it, with those that may draw anywhere, and the
// objects that reach any (one pass over the frame).
void CRedrawRegion::ObjectsReaching(Plan& plan, const std::vector<C3DObject*>& drawn,
                                    const View& view)
{
    plan.objects.assign(plan.rects.size(), {});
    plan.reaching.clear();
    for (C3DObject* p : drawn)
    {
        auto it = m_entries.find(p);
        bool b = false;
        const std::vector<Rect>* pRects =
            it != m_entries.end() ? RectsOf(it->second, view, &b) : nullptr;
        bool bAny = false;
        for (std::size_t i = 0; i < plan.rects.size(); ++i)
            if (!b || std::any_of(pRects->begin(), pRects->end(),
                                  [&r = plan.rects[i]](const Rect& x) { return x.Meets(r); }))
            {
                plan.objects[i].push_back(p);
                bAny = true;
            }
        if (bAny)
            plan.reaching.push_back(p);
    }
}

void CRedrawRegion::FrameDrawn(const Plan& plan, const std::vector<C3DObject*>& drawn,
                               const View& view)
{
    ForgetEndedWhileClearing();
    if (m_bTooMany)
        ForgetBoxes();
    else if (plan.bWhole && !m_bPlanTook)
        // The changed objects' boxes are of their drawing before: taken
        // again by the slices.
        for (const C3DObject* p : Touched(drawn))
            if (auto it = m_entries.find(p); it != m_entries.end())
                it->second = Entry();
    if (!IsLastFrame(drawn))
    {
        m_vOrder = drawn;
        m_inFrame.clear();
        m_inFrame.insert(drawn.begin(), drawn.end());
    }
    m_changed.clear();
    m_vGone.clear();
    m_nViewStamp = view.nViewStamp;
    m_nDrawStamp = view.nDrawStamp;
    m_bPicture = true;
    m_bPlanTook = false;
    m_nCursor = 0;
}

bool CRedrawRegion::HasBoxesToTake() const
{
    return m_bPicture && !m_capture.IsEmpty() && m_nCursor < m_vOrder.size();
}

bool CRedrawRegion::TakeSlice(double dBudgetMs)
{
    if (!HasBoxesToTake() || m_bTooMany)
        return false;
    // The objects a change touched wait for its frame: their boxes now
    // would be of the drawing after it, the picture shows the one before.
    const std::unordered_set<const C3DObject*> touched = Touched(m_inFrame);
    QElapsedTimer t;
    t.start();
    std::vector<C3DObject*> batch;
    // One batch at least, then on while the budget lasts.
    do
    {
        batch.clear();
        for (; m_nCursor < m_vOrder.size() && batch.size() < std::size_t(kRunObjects) / 4;
             ++m_nCursor)
        {
            C3DObject* p = m_vOrder[m_nCursor];
            if (!m_inFrame.count(p) || touched.count(p))
                continue;
            if (auto it = m_entries.find(p); it != m_entries.end() && it->second.bTried)
                continue;
            batch.push_back(p);
        }
        Capture(batch.data(), batch.size());
    } while (m_nCursor < m_vOrder.size() && t.nsecsElapsed() < dBudgetMs * 1e6);
    return m_nCursor < m_vOrder.size();
}

void CRedrawRegion::Capture(C3DObject* const* ppObjects, std::size_t n)
{
    if (n == 0)
        return;
    m_vFeedback.resize(kFeedbackValues);
    CPickCull::BeginCapture(m_capture, static_cast<int>(kCaptureSide));
    for (std::size_t i = 0; i < n; i += kRunObjects)
    {
        const int nRun = static_cast<int>(std::min<std::size_t>(kRunObjects, n - i));
        if (CaptureRun(&ppObjects[i], nRun))
            continue;
        for (int k = 0; k < nRun; ++k) // too much for one run: one by one
            if (!CaptureRun(&ppObjects[i + static_cast<std::size_t>(k)], 1))
            {
                Entry& e = m_entries[ppObjects[i + static_cast<std::size_t>(k)]];
                e = Entry();
                e.bTried = true;
            }
    }
    CPickCull::EndCapture();
}

// One feedback run over n objects, each after a pass-through token with its
// index; false when the buffer overflowed.
bool CRedrawRegion::CaptureRun(C3DObject* const* ppObjects, int n)
{
    std::vector<bool> follows;
    m_bCapturing = true;
    const int nValues = CPickCull::FeedbackRun(m_vFeedback, GL_3D_COLOR, ppObjects, n, follows);
    m_bCapturing = false;
    if (nValues < 0)
        return false;
    const float* p = m_vFeedback.data();
    const CPickCull::Box& c = m_capture;
    const double sx = (c.hi[0] - c.lo[0]) / kCaptureSide, sy = (c.hi[1] - c.lo[1]) / kCaptureSide;
    std::vector<CPickCull::Boxes> boxes(static_cast<std::size_t>(n));
    std::vector<bool> bounded(static_cast<std::size_t>(n), true);
    std::vector<uint64_t> prints(static_cast<std::size_t>(n), 0);
    std::vector<CPickCull::Point> corners;
    int nCurrent = -1;
    bool bGood = true;
    auto takeVertices = [&](int& at, int nToken, int nVertices, bool bBounded) {
        if (nCurrent < 0 || at + kVertexValues * nVertices > nValues)
        {
            bGood = false;
            return;
        }
        const std::size_t k = static_cast<std::size_t>(nCurrent);
        bounded[k] = bounded[k] && bBounded;
        uint64_t& h = prints[k];
        h = Mix(h, static_cast<uint64_t>(nToken));
        corners.clear();
        for (int v = 0; v < nVertices; ++v, at += kVertexValues)
        {
            const double x = p[at], y = p[at + 1], z = p[at + 2];
            // At a face of the capture box it may have been clipped there.
            if (x <= kFaceSlack || y <= kFaceSlack || x >= kCaptureSide - kFaceSlack ||
                y >= kCaptureSide - kFaceSlack || z <= 1e-6 || z >= 1 - 1e-6)
                bounded[k] = false;
            corners.push_back(
                {{c.lo[0] + x * sx, c.lo[1] + y * sy, c.hi[2] - z * (c.hi[2] - c.lo[2])}});
            for (int i = 0; i < kVertexValues; ++i)
                h = Mix(h, std::bit_cast<uint32_t>(p[at + i]));
        }
        if (!corners.empty())
            CPickCull::AddPrimitive(boxes[k], corners);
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
        case GL_POINT_TOKEN: takeVertices(at, nToken, 1, true); break;
        case GL_BITMAP_TOKEN:
        case GL_DRAW_PIXEL_TOKEN:
        case GL_COPY_PIXEL_TOKEN: // their extent in the window is not given
            takeVertices(at, nToken, 1, false);
            break;
        case GL_LINE_TOKEN:
        case GL_LINE_RESET_TOKEN: takeVertices(at, nToken, 2, true); break;
        case GL_POLYGON_TOKEN:
            if (at < nValues)
            {
                const int nVertices = static_cast<int>(p[at++]);
                takeVertices(at, nToken, nVertices, true);
            }
            else
                bGood = false;
            break;
        default: bGood = false; // a record this reader does not know
        }
    }
    for (int i = 0; i < n; ++i)
    {
        const std::size_t k = static_cast<std::size_t>(i);
        // What the feedback does not give: the state the object draws in.
        const C3DObject* q = ppObjects[i];
        uint64_t h = prints[k];
        for (const int v :
             {q->GetTyp(), int(q->IsDrawSolid()), int(q->IsDrawWire()), int(q->IsShowEdges()),
              int(q->IsShowLabels()), q->GetDrawPercent(), q->GetSelectState()})
            h = Mix(h, static_cast<uint64_t>(v));
        h = Mix(h, std::bit_cast<uint32_t>(q->GetLineWidthDelta()));
        Entry& e = m_entries[q];
        e = Entry();
        e.bTried = true;
        e.bKnown = bGood;
        e.bBounded = bounded[k] && !follows[k];
        e.nPrint = h;
        e.boxes = std::move(boxes[k]);
    }
    return true;
}
