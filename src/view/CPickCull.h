// CPickCull: the boxes of what the top-level objects of an element draw,
// kept for the pick. A pick's selection pass leaves out every object whose
// box lies wholly outside the pick region: such an object could record no
// hit, so the pass records the hits the whole pass would. An object's box
// is taken once, in feedback mode, of everything its Render draws (its
// operations, nails, texts and markers with it), in the frame it is drawn
// in, clipped to a capture box that holds the pick region. An object is
// drawn whenever its box is not known: before it is taken, when its drawing
// followed the window (a leader line), while it or anything of it is
// selected or labelled (its drawing follows the selection), and after any
// change that may alter drawing, when every box is taken anew. An object
// without a box of its own is left out by the boxes a source keeps of it
// (the view's redraw boxes, which an object's change drops).
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

class C3DObject;
class CZavFile;

class CPickCull
{
public:
    // Before a pick's selection pass, with the view's context current in
    // render mode: the pick's and the view's projection and the model-view
    // the objects are drawn under (column-major, as GL keeps them);
    // nSettings sums up the view's drawing settings. Takes the boxes
    // missing; false when nothing may be left out.
    bool Prepare(CZavFile* pFile, const double* pPickProjection, const double* pViewProjection,
                 const double* pModelView, uint64_t nSettings);
    // In the pass, before an object's Render: true when the object, drawn
    // shifted by dz along z, can record no hit.
    bool CanSkip(const C3DObject* pObject, float dz);
    // After the pass: the pass is over, nothing more is left out.
    void EndPass() { m_bActive = false; }
    void Forget();
    // Objects the last pass left out, and boxes known (tests).
    int GetSkippedCount() const { return m_nSkipped; }
    int GetKnownCount() const;

    // A box of model space (the frame the objects draw in).
    struct Box
    {
        double lo[3] = {1e300, 1e300, 1e300};
        double hi[3] = {-1e300, -1e300, -1e300};
        bool IsEmpty() const { return lo[0] > hi[0]; }
        void Add(const double* p);
        void Add(const Box& b);
        double GapTo(const Box& b) const;
        double Side() const;
        bool Holds(const Box& b, double dz) const;
    };
    // An object's boxes: its primitives, near ones together (an object may
    // draw far from itself, as nails placed in the element's frame).
    using Boxes = std::vector<Box>;
    struct Point
    {
        double v[3];
    };
    // Boxes of model space kept elsewhere for what the objects draw now
    // (the view's redraw boxes): an object without a box of its own is
    // left out by them, and not taken anew. Null: none known.
    class BoxSource
    {
    public:
        virtual const Boxes* KnownBoxes(const C3DObject* pObject) const = 0;

    protected:
        ~BoxSource() = default;
    };
    void SetBoxSource(const BoxSource* pSource) { m_pSource = pSource; }

    // Adds a primitive (its corners) to an object's boxes: to the nearest
    // box when it stays small, a long one in slabs (shared with the view's
    // redraw boxes).
    static void AddPrimitive(Boxes& boxes, const std::vector<Point>& corners);

    // The feedback set-up that takes boxes (shared with the redraw boxes):
    // the capture box mapped onto a square viewport of nSide pixels, the
    // model-view cleared; EndCapture puts back what it changed.
    static void BeginCapture(const Box& capture, int nSide);
    static void EndCapture();
    // One feedback run of the objects' drawing, each after a pass-through
    // token with its index, into the buffer as nType (GL_3D, GL_3D_COLOR)
    // gives: the values written, negative when the buffer overflowed.
    // followsWindow tells for each object whether its drawing followed the
    // window.
    static int FeedbackRun(std::vector<float>& buffer, unsigned nType, C3DObject* const* ppObjects,
                           int n, std::vector<bool>& followsWindow);

private:
    struct Entry
    {
        Boxes boxes;
        bool bKnown = false;  // the box stands
        bool bTried = false;  // taken, or found not to be taken, since the last change
        bool bMarked = false; // it or something of it is selected or labelled
    };

    uint64_t StampOf(CZavFile* pFile, uint64_t nSettings) const;
    void ListObjects(CZavFile* pFile);
    bool MarkSelected(CZavFile* pFile);
    void SetCaptureBox(const Box& pick, const Box& view);
    void Capture();
    bool CaptureRun(C3DObject* const* ppObjects, int n);
    static void AddPrimitive(Boxes& boxes, const Box& b);
    static Box ClipToSlab(const std::vector<Point>& corners, int k, double a, double b);
    bool IsOutside(const Box& b, float dz) const;
    bool ReadFeedback(const float* p, int nValues, C3DObject* const* ppObjects, int n,
                      const std::vector<bool>& followsWindow);

    std::unordered_map<const C3DObject*, Entry> m_entries;
    std::vector<C3DObject*> m_vDrawn; // the draw list's objects of this pick
    std::vector<Entry*> m_vMarked;    // entries marked by this pick
    std::vector<float> m_vFeedback;
    Box m_capture; // the boxes are clipped to it
    Box m_pick;    // the pick region in the drawing frame
    double m_clip[16] = {};
    double m_dMargin = 0;
    uint64_t m_nStamp = 0;
    const BoxSource* m_pSource = nullptr;
    bool m_bActive = false;
    int m_nSkipped = 0;
};
