// CRedrawRegion: what a frame of the view must draw again after a change
// of a few objects. It keeps the boxes of model space that each top-level
// object of the element draws in (taken in feedback mode, of everything
// the object's Render draws, as the pick takes its boxes) and is told of
// every object whose drawing may change. A turn, zoom or resize leaves the
// boxes standing: an object's window rectangle is the projection of its
// boxes under the frame's matrices. A frame after a change redraws only
// the rectangles the changed objects covered before and cover now, and in
// them only the objects that reach them; the rest of the picture stays as
// the last frame left it.
//
// The boxes are taken in short slices while the program is idle, never in
// one pass; the boxes of the objects a change touched are taken with the
// frame that shows it. An object whose box is not known yet is drawn in
// every partial frame. The frame is drawn whole whenever it cannot tell:
// the first frame, a new view (camera, size, lights, outline), a change of
// the drawing settings (every box is taken anew), a changed object whose
// last box is not known or that draws where no box tells (bitmaps, leader
// lines that follow the window), a change of the draw order of the objects
// that stayed, too many changed objects, or a change that covers more than
// a small share of the view.
#pragma once

#include "model/C3DObject.h"
#include "view/CPickCull.h"

#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

class CZavFile;

class CRedrawRegion : private C3DObject::DrawingWatch, public CPickCull::BoxSource
{
public:
    // A rectangle of the window in pixels, GL's way up (y from the bottom),
    // x0/y0 inside, x1/y1 outside.
    struct Rect
    {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool IsEmpty() const { return x0 >= x1 || y0 >= y1; }
        bool Meets(const Rect& r) const
        {
            return !IsEmpty() && !r.IsEmpty() && x0 < r.x1 && r.x0 < x1 && y0 < r.y1 && r.y0 < y1;
        }
        long long Area() const
        {
            return IsEmpty() ? 0 : static_cast<long long>(x1 - x0) * (y1 - y0);
        }
    };
    // The frame's view: the projection times the model-view the objects
    // are drawn under (column-major), the viewport, a stamp of everything
    // beside the objects that decides the picture (the margin with it), a
    // stamp of the settings the objects draw by (a change takes every box
    // anew), and the pixels around a box's projection that its object's
    // drawing may cover (line widths, the rasterizer's rounding).
    struct View
    {
        double clip[16] = {};
        int viewport[4] = {};
        uint64_t nViewStamp = 0;
        uint64_t nDrawStamp = 0;
        int nMargin = 12;
    };
    // What a frame draws: everything, or the rectangles and, for each, the
    // objects of the frame (in draw order) that reach it, and those that
    // reach any of them (in draw order).
    struct Plan
    {
        bool bWhole = true;
        std::vector<Rect> rects;
        std::vector<std::vector<C3DObject*>> objects;
        std::vector<C3DObject*> reaching;
    };

    // Adds a value to a stamp; every bit of it reaches every bit of the
    // stamp (a plain multiply would let two sign flips cancel).
    static uint64_t MixStamp(uint64_t h, uint64_t v)
    {
        uint64_t x = (h ^ v) + 0x9E3779B97F4A7C15ull;
        x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
        x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
        return x ^ (x >> 31);
    }

    CRedrawRegion();
    ~CRedrawRegion();
    CRedrawRegion(const CRedrawRegion&) = delete;
    CRedrawRegion& operator=(const CRedrawRegion&) = delete;

    // The element whose objects are watched (null: none).
    void SetFile(CZavFile* pFile);
    // The next frame is drawn whole; the boxes stand.
    void ForgetPicture();
    // The next frame is drawn whole and every box is taken anew.
    void ForgetBoxes();

    // Before a frame, with the context current: the objects it draws
    // (spreadable, in draw order), its view and the element's model box
    // (the boxes are taken in a capture box around it). Takes the boxes of
    // the changed and new objects.
    Plan MakePlan(const std::vector<C3DObject*>& drawn, const View& view,
                  const CPickCull::Box& element);
    // The picture shows the frame of these objects under the view: nothing
    // was told to change since the last frame, no object came or went, and
    // the view and the drawing settings are the same.
    bool ShowsFrameOf(const std::vector<C3DObject*>& drawn, const View& view) const;
    // After the frame the plan drew.
    void FrameDrawn(const Plan& plan, const std::vector<C3DObject*>& drawn, const View& view);
    // While idle, with the context current: takes the boxes of the last
    // frame's objects that have none, for about dBudgetMs; true while some
    // remain to take. An object a change touched waits for its frame.
    bool TakeSlice(double dBudgetMs);
    bool HasBoxesToTake() const;

    // Before a pick's pass drawn by the settings of nDrawStamp: the boxes
    // the pick may use are those taken by the same settings of objects no
    // change has touched since (BoxSource).
    void BeginPick(uint64_t nDrawStamp);
    const CPickCull::Boxes* KnownBoxes(const C3DObject* pObject) const override;

    // Share of the view a change may cover and still be redrawn in part.
    static constexpr double kMaxShare = 0.4;

    // Objects whose boxes are known (tests) and the reason of the last
    // whole frame.
    std::size_t GetKnownCount() const;
    bool IsKnown(const C3DObject* pObject) const;
    const char* GetWholeReason() const { return m_pszWhy; }

private:
    struct Entry
    {
        CPickCull::Boxes boxes;
        bool bKnown = false;   // the boxes stand for the object's drawing
        bool bTried = false;   // taken, or found not to be taken, since its last change
        bool bBounded = false; // false: it may draw anywhere
        // What it draws: its primitives in the capture box with their
        // colours, and its drawing state.
        uint64_t nPrint = 0;
        // The window rectangles of the boxes under the view of nRectStamp.
        uint64_t nRectStamp = 0;
        std::vector<Rect> rects;
        bool bRectsBounded = false;
    };
    void OnDrawingChange(C3DObject* pObject) override;
    void OnObjectEnding(C3DObject* pObject) override;
    void ForgetEndedWhileClearing();
    Plan Whole(const char* pszWhy);
    const std::vector<Rect>* RectsOf(Entry& e, const View& view, bool* pbBounded);
    bool SameDrawing(const Entry& a, const Entry& b) const;
    void ObjectsReaching(Plan& plan, const std::vector<C3DObject*>& drawn, const View& view);
    // The frame draws the last frame's objects in its order and none of
    // them ended: m_inFrame is the set of them.
    bool IsLastFrame(const std::vector<C3DObject*>& drawn) const;
    std::unordered_set<const C3DObject*> Touched(const std::vector<C3DObject*>& drawn) const;
    std::unordered_set<const C3DObject*>
    Touched(const std::unordered_set<const C3DObject*>& current) const;
    // Takes the entries of the objects (feedback runs in the capture box).
    void Capture(C3DObject* const* ppObjects, std::size_t n);
    bool CaptureRun(C3DObject* const* ppObjects, int n);
    void SetCaptureBox(const CPickCull::Box& element);

    CZavFile* m_pFile = nullptr;
    std::unordered_map<const C3DObject*, Entry> m_entries;
    std::vector<C3DObject*> m_vOrder;                        // the last frame's objects
    std::unordered_set<const C3DObject*> m_inFrame;          // of them, those still alive
    std::unordered_set<C3DObject*> m_changed;                // live objects told of
    std::vector<std::pair<const C3DObject*, Entry>> m_vGone; // the last frame's, ended
    // The objects that ended in the element's clearing under way
    // (m_nClearing): their links are not kept up, and those of the objects
    // that end after them may name them.
    std::unordered_set<const C3DObject*> m_endedInClearing;
    uint64_t m_nClearing = UINT64_MAX;
    std::vector<float> m_vFeedback;
    CPickCull::Box m_capture; // boxes are taken in it; what reaches its faces is unbounded
    double m_dModelMargin = 0;
    std::size_t m_nCursor = 0; // where the slices go on in m_vOrder
    uint64_t m_nViewStamp = 0; // the view the picture was drawn in
    uint64_t m_nDrawStamp = 0; // the settings the boxes were taken with
    bool m_bPicture = false;   // the picture of m_vOrder under m_nViewStamp is shown
    bool m_bTooMany = false;   // more changes were told than are kept
    std::unordered_set<const C3DObject*> m_pickStale; // touched: no box for the pick
    bool m_bPickUsable = false;
    bool m_bPlanTook = false;  // the plan took the changed objects' boxes anew
    bool m_bCapturing = false; // changes told while it is are not kept
    const char* m_pszWhy = "first frame";
};
