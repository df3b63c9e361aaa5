// A frame after a change of a few objects redraws only what they covered
// and cover: its picture is the picture of a whole frame of the same
// state, pixel for pixel, after selections from the list and by a click,
// a deletion, its undo and redo, an edit that moves a part far away, and
// the same after a turn and a zoom (the objects' boxes stand), on
// elements of boards over studs, nail rows, layers and translucent
// modules; and while the boxes are still being taken.
#include "ElementWindowKit.h"

#include "../../bench/window/WindowElement.h"

#include "view/CChildFrame.h"
#include "view/CDetailTabView.h"
#include "view/CZavEdView.h"
#include "view/DocumentCommandIds.h"
#include "view/IEditDialogRunner.h"

#include "core/ZavTyp.h"
#include "model/C3DObject.h"
#include "model/CFrameCull.h"
#include "operations/drilling-marking/CBO_.h"
#include "zavfile/CZavFile.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPalette>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
using Window = PlainWindow;

bool HasDisplay()
{
    const char* d = std::getenv("DISPLAY");
    return d && *d;
}

// Where two pictures differ: the count and the box of the pixels.
std::string Difference(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return "sizes differ";
    int n = 0, x0 = a.width(), y0 = a.height(), x1 = -1, y1 = -1;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
            {
                ++n;
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
    return std::to_string(n) + " pixels in " + std::to_string(x0) + "," + std::to_string(y0) +
           " - " + std::to_string(x1) + "," + std::to_string(y1);
}

// The view's frames settled and the objects' boxes taken, as the idle
// program takes them after a frame.
void Settle(Window& w)
{
    QApplication::processEvents();
    (void)w.Grab();
    w.View()->TakeRedrawBoxes();
}

struct Tally
{
    int nSteps = 0;
    int nPartial = 0; // steps drawn in part
};

enum class Expect
{
    kAny,
    kPartial, // the step must be drawn in part
};

// The picture the change's frame draws against a whole frame of the same
// state; the boxes are then taken unless bSettle is false.
QImage CheckStep(Window& w, const char* pszStep, Tally& t, Expect expect = Expect::kAny,
                 bool bSettle = true)
{
    SCOPED_TRACE(pszStep);
    CZavEdView* v = w.View();
    const int nPartial = v->GetPartialFrames();
    const QImage drawn = w.Grab();
    const bool bPartial = v->GetPartialFrames() != nPartial;
    const std::string why = bPartial ? "" : v->GetWholeFrameReason();
    v->ForgetRedrawRegion();
    const QImage whole = w.Grab();
    ++t.nSteps;
    t.nPartial += bPartial ? 1 : 0;
    EXPECT_TRUE(drawn == whole) << Difference(drawn, whole)
                                << (bPartial ? " (drawn in part)" : " (drawn whole: ") << why;
    if (expect == Expect::kPartial)
    {
        EXPECT_TRUE(bPartial) << "drawn whole: " << why;
    }
    if (bSettle)
        Settle(w);
    return whole;
}

std::vector<C3DObject*> ObjectsOf(CZavFile* pFile, int nTyp)
{
    std::vector<C3DObject*> v;
    CObList* pList = pFile->GetObjectList();
    for (POSITION pos = pList->GetHeadPosition(); pos;)
    {
        C3DObject* p = static_cast<C3DObject*>(pList->GetNext(pos));
        if (nTyp == ZavTyp::kNone || p->GetTyp() == nTyp)
            v.push_back(p);
    }
    return v;
}

// Drawn parts of the element, beams first: what the steps change.
std::vector<C3DObject*> Targets(CZavFile* pFile)
{
    std::vector<C3DObject*> v, others;
    for (C3DObject* p : ObjectsOf(pFile, ZavTyp::kNone))
        if (p->IsDrawn() && !p->GetParentBauteil() && p->GetTyp() != ZavTyp::kEndModul &&
            p->GetTyp() != ZavTyp::kUnit)
            (p->IsBalken() ? v : others).push_back(p);
    v.insert(v.end(), others.begin(), others.end());
    return v;
}

class ViewRedrawTest : public ViewWindowTest
{
protected:
    // The generated wall of 300 lines with every record class, written to
    // the test's folder: its path.
    std::string WriteGeneratedWall()
    {
        const std::string wall = (m_root / "wall.zav").string();
        std::ofstream(wall, std::ios::binary) << WindowBench::MakeWindowElement(300);
        return wall;
    }
};
} // namespace

TEST_F(ViewRedrawTest, AFrameDrawnInPartIsTheWholeFramesPicture)
{
    if (!HasDisplay())
        GTEST_SKIP() << "needs an X display (Xvfb)";
    const std::string wall = WriteGeneratedWall();
    Tally t;
    for (const std::string& path :
         {wall, Fixture("studs.zav"), Fixture("layers.zav"), Fixture("modules.zav")})
    {
        SCOPED_TRACE(path);
        auto w = OpenPlainWindow(path, true);
        CZavEdView* v = w->View();
        CZavFile* pFile = &w->doc.m_file;
        Settle(*w);
        std::vector<C3DObject*> targets = Targets(pFile);
        ASSERT_GE(targets.size(), 2u);
        C3DObject* pA = targets[targets.size() / 3];
        C3DObject* pB = targets[targets.size() * 2 / 3];

        // selections as the list makes them: one, another (the first
        // going back to its colour), then none
        v->ShowObjectInView(pA);
        CheckStep(*w, "select from the list", t);
        v->ShowObjectInView(pB);
        CheckStep(*w, "select another", t);
        // a click in the middle and one beside it
        QTest::mouseClick(v, Qt::LeftButton, Qt::NoModifier, v->rect().center());
        CheckStep(*w, "pick in the middle", t);
        QTest::mouseClick(v, Qt::LeftButton, Qt::NoModifier,
                          QPoint(v->width() / 3, v->height() / 2));
        CheckStep(*w, "pick beside", t);

        // a deletion, its undo and redo, and the undo again
        pFile->PushUndo();
        pFile->DeleteWithPartner(pA);
        v->Redraw(false, true);
        CheckStep(*w, "delete", t);
        v->OnDocumentCommand(DocumentCommand::kUndo);
        CheckStep(*w, "undo", t);
        v->OnDocumentCommand(DocumentCommand::kRedo);
        CheckStep(*w, "redo", t);
        v->OnDocumentCommand(DocumentCommand::kUndo);
        CheckStep(*w, "undo again", t);

        // an edit that moves a part far away, as the record dialog writes
        // it: the place it leaves and the place it takes are drawn again
        // (the steps read the objects anew)
        targets = Targets(pFile);
        C3DObject* pMoved = targets[targets.size() / 2];
        if (!pMoved->IsBalken())
            pMoved = targets[0];
        pB = targets[targets.size() * 2 / 3];
        const QImage before = w->Grab();
        const double dFar = pFile->GetExtentX().GetValue() * 0.4;
        MoveAlongX(pFile, pMoved, dFar);
        v->Redraw(false, true);
        EXPECT_FALSE(CheckStep(*w, "move far", t) == before) << "the part moved";
        MoveAlongX(pFile, pMoved, -dFar);
        v->Redraw(false, true);
        CheckStep(*w, "move back", t);
        // turned and zoomed: the boxes stand, the first change after is
        // drawn in part (on the wall, whose parts draw no texts)
        const Expect inPart = path == wall ? Expect::kPartial : Expect::kAny;
        v->SetViewRotation(-55, 20, 35);
        QApplication::processEvents();
        (void)w->Grab();
        v->ShowObjectInView(pB);
        CheckStep(*w, "select in a turned view", t, inPart, false);
        v->ClearSelection();
        v->Redraw(false, true);
        CheckStep(*w, "deselect in a turned view", t, inPart);
        v->ZoomIn();
        v->ZoomIn();
        QApplication::processEvents();
        (void)w->Grab();
        targets = Targets(pFile);
        v->ShowObjectInView(targets[targets.size() / 3]);
        CheckStep(*w, "select in a zoomed view", t, inPart, false);
        C3DObject* pGone = targets[targets.size() / 4];
        pFile->PushUndo();
        pFile->DeleteWithPartner(pGone);
        v->Redraw(false, true);
        CheckStep(*w, "delete in a zoomed view", t, inPart, false);
        v->OnDocumentCommand(DocumentCommand::kUndo);
        CheckStep(*w, "undo in a zoomed view", t);
        // mirrored from one side to the other (two signs of the matrix
        // flip) with a selection in the same frame: a new view, drawn whole
        const int nZeroPoint = pFile->m_nZeroPoint;
        pFile->m_nZeroPoint = 2;
        v->Redraw(false, true);
        Settle(*w);
        pFile->m_nZeroPoint = 3;
        targets = Targets(pFile);
        v->ShowObjectInView(targets[targets.size() / 2]);
        CheckStep(*w, "mirror and select", t);
        pFile->m_nZeroPoint = nZeroPoint;
    }
    // Most steps are drawn in part; the rest fell back to whole frames.
    EXPECT_GT(t.nPartial, t.nSteps / 2) << t.nPartial << " of " << t.nSteps;
}

// The undo and redo of a stud's deletion read the stud again and give every
// object the drawing flags of a read (a board's outline vertices, which
// the board sets itself as it draws them, among them) and the view's
// display settings again: only the stud's place is drawn again, as the
// whole frame draws it, in a turned and a zoomed view too. The fault: every
// board was taken as changed and each step was drawn whole.
TEST_F(ViewRedrawTest, TheUndoAndRedoOfAStudsDeletionAreDrawnInPart)
{
    if (!HasDisplay())
        GTEST_SKIP() << "needs an X display (Xvfb)";
    const std::string wall = WriteGeneratedWall();
    auto w = OpenPlainWindow(wall, true);
    CZavEdView* v = w->View();
    CZavFile* pFile = &w->doc.m_file;
    Settle(*w);
    Tally t;
    const auto stud = [&] {
        const std::vector<C3DObject*> studs = ObjectsOf(pFile, ZavTyp::kQS);
        return studs[studs.size() / 2];
    };
    const std::function<void()> views[] = {
        [] {},
        [&] { v->SetViewRotation(-55, 20, 35); },
        [&] {
            v->ZoomIn();
            v->ZoomIn();
        },
    };
    for (const auto& turn : views)
    {
        turn();
        QApplication::processEvents();
        Settle(*w);
        pFile->PushUndo();
        pFile->DeleteWithPartner(stud());
        v->Redraw(false, true);
        const QImage deleted = CheckStep(*w, "delete a stud", t, Expect::kPartial);
        v->OnDocumentCommand(DocumentCommand::kUndo);
        EXPECT_FALSE(CheckStep(*w, "undo", t, Expect::kPartial) == deleted) << "the stud is back";
        v->OnDocumentCommand(DocumentCommand::kRedo);
        EXPECT_TRUE(CheckStep(*w, "redo", t, Expect::kPartial) == deleted);
        v->OnDocumentCommand(DocumentCommand::kUndo);
        CheckStep(*w, "undo again, no idle time before", t, Expect::kPartial, false);
        pFile->PushUndo();
        pFile->DeleteWithPartner(stud());
        v->Redraw(false, true);
        CheckStep(*w, "delete right after the undo", t, Expect::kPartial, false);
        v->OnDocumentCommand(DocumentCommand::kUndo);
        CheckStep(*w, "and its undo", t, Expect::kPartial);
    }
}

// A board's outline vertex takes its solid and edge flags from the board
// as the board draws it: a change of them tells the view nothing. The
// board's own flags, a flag of a vertex that draws by its own (a circle
// centre's, a machining's outside a face) and any other change of the
// vertex are told, and the next frame draws them as a whole frame does.
TEST_F(ViewRedrawTest, OnlyTheFlagsABoardGivesItsVerticesTellNoChange)
{
    if (!HasDisplay())
        GTEST_SKIP() << "needs an X display (Xvfb)";
    const std::string wall = WriteGeneratedWall();
    auto w = OpenPlainWindow(wall, true);
    CZavEdView* v = w->View();
    CZavFile* pFile = &w->doc.m_file;
    Settle(*w);
    C3DObject* pOutline = nullptr;
    C3DObject* pOwnFlags = nullptr;
    for (C3DObject* p : ObjectsOf(pFile, ZavTyp::kNone))
    {
        C3DObject* pOwner = p->GetParentBauteil();
        if (!pOwner || (p->GetTyp() != ZavTyp::kPP && p->GetTyp() != ZavTyp::kMP))
            continue;
        if (!pOutline && pOwner->IsPlatte() && p->GetTyp() == ZavTyp::kPP)
            pOutline = p;
        if (!pOwnFlags && (p->GetTyp() == ZavTyp::kMP || pOwner->GetTyp() == ZavTyp::kPAF))
            pOwnFlags = p;
    }
    ASSERT_TRUE(pOutline && pOwnFlags);
    EXPECT_TRUE(pOutline->TakesDrawingFlagsFromOwner());
    EXPECT_FALSE(pOwnFlags->TakesDrawingFlagsFromOwner());
    EXPECT_FALSE(pOutline->GetParentBauteil()->TakesDrawingFlagsFromOwner());
    pOutline->SetShowEdges(!pOutline->IsShowEdges());
    pOutline->SetDrawSolid(!pOutline->IsDrawSolid());
    v->Redraw(false, true);
    const QImage drawn = w->Grab();
    EXPECT_EQ(v->GetWholeFrameReason(), std::string("nothing changed"))
        << "the frame took a change";
    v->ForgetRedrawRegion();
    EXPECT_TRUE(drawn == w->Grab());
    Settle(*w);
    Tally t;
    struct Case
    {
        const char* pszName;
        std::function<void()> change;
    };
    C3DObject* pBoard = pOutline->GetParentBauteil();
    const Case cases[] = {
        {"the board in wire", [&] { pBoard->SetDrawSolid(!pBoard->IsDrawSolid()); }},
        {"the board solid again", [&] { pBoard->SetDrawSolid(!pBoard->IsDrawSolid()); }},
        {"a vertex drawn by its own flags",
         [&] { pOwnFlags->SetShowEdges(!pOwnFlags->IsShowEdges()); }},
        {"its other flag", [&] { pOwnFlags->SetDrawSolid(!pOwnFlags->IsDrawSolid()); }},
    };
    for (const Case& c : cases)
    {
        c.change();
        v->Redraw(false, true);
        CheckStep(*w, c.pszName, t, Expect::kPartial);
    }
    pOutline->SetSelectState(1);
    v->Redraw(false, true);
    CheckStep(*w, "the outline vertex selected", t);
}

// The holes of one size and depth draw their body from one list: a hole
// that takes another size is drawn from the list of its new size, the frame
// after it (in part) is the whole frame's picture and shows the wider hole,
// the other holes keep their list, and back at its size the hole shows as
// before and replays the shared list again.
TEST_F(ViewRedrawTest, AHoleThatChangesSizeIsDrawnAsTheWholeFrameDrawsIt)
{
    if (!HasDisplay())
        GTEST_SKIP() << "needs an X display (Xvfb)";
    auto w = OpenPlainWindow(WriteGeneratedWall(), true);
    CZavEdView* v = w->View();
    CZavFile* pFile = &w->doc.m_file;
    Settle(*w);
    std::vector<CBO_*> holes;
    for (C3DObject* p : ObjectsOf(pFile, ZavTyp::kNone))
        if (auto* pHole = dynamic_cast<CBO_*>(p); pHole && pHole->IsDrawn())
            holes.push_back(pHole);
    ASSERT_GE(holes.size(), 3u);
    // Two holes of one size and depth.
    CBO_* pHole = holes[holes.size() / 2];
    CBO_* pOther = nullptr;
    for (CBO_* p : holes)
        if (p != pHole && p->GetParamD().GetValue() == pHole->GetParamD().GetValue() &&
            p->GetParamT().GetValue() == pHole->GetParamT().GetValue())
            pOther = p;
    ASSERT_TRUE(pOther);
    const int nShared = pOther->GetDisplayList1();
    ASSERT_NE(nShared, -1);
    EXPECT_EQ(pHole->GetDisplayList1(), nShared);
    const QImage before = w->Grab();
    const double d = pHole->GetParamD().GetValue();
    Tally t;
    for (const double dNew : {d * 30, d})
    {
        pHole->SetFromValues(static_cast<int>(pHole->GetId()), pHole->GetTyp(), pHole->GetParamX(),
                             pHole->GetParamY(), pHole->GetParamZ(), CReal(dNew),
                             pHole->GetParamT());
        pFile->RebuildAfterEdit();
        v->Redraw(false, true);
        const QImage drawn = CheckStep(*w, dNew == d ? "back at its size" : "wider", t);
        EXPECT_EQ(drawn == before, dNew == d);
        EXPECT_EQ(pOther->GetDisplayList1(), nShared) << "the other holes keep their list";
    }
    EXPECT_EQ(pHole->GetDisplayList1(), nShared);
}

// The view gives the element its display settings again after every undo
// and redo (the objects read anew take them): the objects that had them
// already, the notches among them, are not told of a change. A notch's
// text size that does change is told, and its outline drawn anew.
TEST_F(ViewRedrawTest, TheDisplaySettingsGivenAgainChangeNoDrawing)
{
    if (!HasDisplay())
        GTEST_SKIP() << "needs an X display (Xvfb)";
    const std::string wall = WriteGeneratedWall();
    auto w = OpenPlainWindow(wall, true);
    CZavEdView* v = w->View();
    CZavFile* pFile = &w->doc.m_file;
    Settle(*w);
    const std::vector<C3DObject*> notches = ObjectsOf(pFile, ZavTyp::kKN);
    ASSERT_FALSE(notches.empty());
    const float fSize = notches.front()->GetTextSize();
    v->ApplyLights();
    v->Redraw(false, true);
    (void)w->Grab();
    EXPECT_EQ(v->GetWholeFrameReason(), std::string("nothing changed"))
        << "the settings given again told a change";
    Settle(*w);
    Tally t;
    const QImage before = w->Grab();
    pFile->SetMarkingStyle(2, 0, 0, fSize * 4);
    for (C3DObject* p : notches)
        EXPECT_EQ(p->GetTextSize(), fSize * 4);
    v->Redraw(false, true);
    EXPECT_FALSE(CheckStep(*w, "larger notch texts", t, Expect::kPartial) == before);
    pFile->SetMarkingStyle(2, 0, 0, fSize);
    v->Redraw(false, true);
    EXPECT_TRUE(CheckStep(*w, "the notch texts as before", t, Expect::kPartial) == before);
}

// A nail row that reaches a rectangle of a frame in part draws only the
// nails whose window bounds meet the rectangle around the rectangles. Each
// stud selected in turn cuts through the board's rows (dense, overlapping
// crosses: nails inside, outside and across the rectangles' edges; one row
// along the stud's edge, one oblique), straight on, turned, turned and
// zoomed, as crosses and as 3D glyphs. Each frame in part shows the whole
// frame's picture, and nails of both kinds are skipped; a whole frame
// skips none.
TEST_F(ViewRedrawTest, ANailRowCutByARectangleDrawsTheWholeFramesPicture)
{
    if (!HasDisplay())
        GTEST_SKIP() << "needs an X display (Xvfb)";
    auto w = OpenPlainWindow(Fixture("nailrows.zav"), true);
    CZavEdView* v = w->View();
    CZavFile* pFile = &w->doc.m_file;
    Settle(*w);
    const std::vector<C3DObject*> studs = ObjectsOf(pFile, ZavTyp::kQS);
    ASSERT_EQ(studs.size(), 2u);
    ASSERT_EQ(ObjectsOf(pFile, ZavTyp::kNR).size(), 4u);
    struct Case
    {
        const char* pszName;
        std::function<void()> set;
    };
    const Case cases[] = {
        {"straight on", [] {}},
        {"turned", [&] { v->SetViewRotation(-55, 20, 35); }},
        {"turned and zoomed", [&] { v->ZoomIn(); }},
        {"3D nails, turned and zoomed", [&] { v->ToggleNailDisplay(); }},
        {"3D nails, turned the other way", [&] { v->SetViewRotation(-20, -35, -10); }},
    };
    uint64_t nSkipped[2] = {}; // by crosses and glyphs
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        c.set();
        QApplication::processEvents();
        Settle(*w);
        for (C3DObject* pStud : studs)
        {
            const int nPartial = v->GetPartialFrames();
            const uint64_t nBefore = CFrameCull::GetSkippedCount();
            v->ShowObjectInView(pStud);
            const QImage drawn = w->Grab();
            nSkipped[v->IsNailDisplay() ? 1 : 0] += CFrameCull::GetSkippedCount() - nBefore;
            ASSERT_NE(v->GetPartialFrames(), nPartial) << v->GetWholeFrameReason();
            v->ForgetRedrawRegion();
            const uint64_t nWholeBefore = CFrameCull::GetSkippedCount();
            const QImage whole = w->Grab();
            EXPECT_EQ(CFrameCull::GetSkippedCount(), nWholeBefore) << "a whole frame skipped";
            EXPECT_TRUE(drawn == whole) << Difference(drawn, whole);
            Settle(*w);
        }
    }
    EXPECT_GT(nSkipped[0], 0u) << "no cross skipped";
    EXPECT_GT(nSkipped[1], 0u) << "no glyph skipped";
}

// The boxes are taken in slices while the program is idle: a change that
// arrives before they are all taken is drawn in part when the boxes of
// what it changes are known (the objects without one are drawn in every
// rectangle), and whole when they are not.
TEST_F(ViewRedrawTest, AChangeWhileTheBoxesAreTakenDrawsTheWholeFramesPicture)
{
    if (!HasDisplay())
        GTEST_SKIP() << "needs an X display (Xvfb)";
    const std::string wall = WriteGeneratedWall();
    auto w = OpenPlainWindow(wall, true);
    CZavEdView* v = w->View();
    CZavFile* pFile = &w->doc.m_file;
    QApplication::processEvents();
    // Every box dropped (as after the open), a frame drawn, then one batch
    // of boxes taken and the rest still to take; no events between.
    v->ForgetRedrawBoxes();
    (void)w->Grab();
    ASSERT_TRUE(v->TakeRedrawBoxes(1, 0.0));
    const std::vector<C3DObject*> targets = Targets(pFile);
    C3DObject* pKnown = nullptr;
    C3DObject* pUnknown = nullptr;
    for (C3DObject* p : targets)
        (v->IsRedrawBoxKnown(p) ? pKnown : pUnknown) = p;
    ASSERT_TRUE(pKnown && pUnknown);
    Tally t;
    v->ShowObjectInView(pKnown);
    CheckStep(*w, "select a part whose box is known", t, Expect::kPartial, false);
    v->ShowObjectInView(pUnknown);
    CheckStep(*w, "select a part whose box is not known", t, Expect::kAny, false);
    (void)v->TakeRedrawBoxes(1, 0.0);
    QTest::mouseClick(v, Qt::LeftButton, Qt::NoModifier, v->rect().center());
    CheckStep(*w, "pick while boxes are taken", t, Expect::kAny, false);
    pFile->PushUndo();
    pFile->DeleteWithPartner(pKnown);
    v->Redraw(false, true);
    CheckStep(*w, "delete while boxes are taken", t, Expect::kAny, false);
    v->OnDocumentCommand(DocumentCommand::kUndo);
    CheckStep(*w, "undo while boxes are taken", t, Expect::kAny, false);
    // Taken to the end, nothing is left without a box.
    EXPECT_FALSE(v->TakeRedrawBoxes());
    EXPECT_GE(v->GetRedrawBoxesKnown(), Targets(pFile).size() / 2);
}

namespace
{
// The view's rectangle as the X server shows it in the window.
QImage OnScreen(Window& w)
{
    CZavEdView* v = w.View();
    const QPoint at = v->mapTo(w.frame.get(), QPoint(0, 0));
    QScreen* pScreen = w.frame->screen();
    return pScreen->grabWindow(w.frame->winId(), at.x(), at.y(), v->width(), v->height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// Handles events until nothing is pending and a short while has passed
// without one (a closed window's exposes arrive late from the server).
void SettleEvents()
{
    for (int i = 0; i < 5; ++i)
    {
        QApplication::processEvents();
        QTest::qWait(30);
    }
}

bool Activate(QWidget* p)
{
    p->activateWindow();
    p->raise();
    const bool b = QTest::qWaitForWindowActive(p, 5000);
    SettleEvents();
    return b;
}

// A record dialog cancelled: the element stays as it was.
class CCancelledDialogRunner : public IEditDialogRunner
{
public:
    int Run(CZavEdView* pView, int, C3DObject*, int, CZavFile*, BOOL* pbModified) override
    {
        QDialog dlg(pView);
        dlg.resize(300, 200);
        QTimer::singleShot(0, &dlg, [&] {
            EXPECT_TRUE(QTest::qWaitForWindowActive(&dlg, 10000));
            SettleEvents();
            dlg.reject();
        });
        dlg.exec();
        *pbModified = FALSE;
        return 2;
    }
};
} // namespace

// Qt repaints the view when the element window is activated or
// deactivated: by the user's choice of another program and back, or as a
// dialog or message box opens over it and closes again (under a window
// manager, as on a desktop). It does so as the view loses and gets back
// the focus, and, wherever the focus is, when the window's palette differs
// between the two states (as a desktop's theme makes it). Nothing of the
// view changed: it keeps its picture, and the window shows what a whole
// frame draws.
TEST_F(ViewRedrawTest, AWindowsActivationOrADialogOverItDrawsNoFrame)
{
    if (!HasDisplay())
        GTEST_SKIP() << "needs an X display (Xvfb)";
    const std::string wall = WriteGeneratedWall();
    auto w = OpenPlainWindow(wall, true);
    CZavEdView* v = w->View();
    QWidget other;
    other.setWindowTitle("another program");
    other.setGeometry(1000, 800, 200, 150);
    WaitShown(&other);
    CTestWindowManager manager(m_root / "home");
    if (!manager.Manages(w->frame.get()) || !manager.Manages(&other))
        GTEST_SKIP() << "no window manager (openbox)";
    // A text field of the bottom pane, where the focus may be instead.
    QLineEdit field(w->frame->GetBottomTabView());
    field.show();
    ASSERT_TRUE(Activate(w->frame.get()));
    Settle(*w);
    SettleEvents();
    CCancelledDialogRunner runner;
    IEditDialogRunner* pBefore = IEditDialogRunner::Set(&runner);
    // Each case ends with the element window active.
    auto activeAgain = [&] {
        EXPECT_TRUE(QTest::qWaitForWindowActive(w->frame.get(), 10000))
            << "the window manager did not give the activation back";
        SettleEvents();
    };
    struct Case
    {
        const char* pszName;
        std::function<void()> run;
    };
    const Case cases[] = {
        {"another program chosen and then the element window",
         [&] {
             EXPECT_TRUE(Activate(&other));
             EXPECT_TRUE(Activate(w->frame.get()));
         }},
        {"a message box over the view",
         [&] {
             QMessageBox box(QMessageBox::Information, "ZavEditor", "A message", QMessageBox::Ok,
                             w->frame.get());
             QTimer::singleShot(0, &box, [&] {
                 EXPECT_TRUE(QTest::qWaitForWindowActive(&box, 10000));
                 SettleEvents();
                 box.accept();
             });
             box.exec();
             activeAgain();
         }},
        {"a record dialog cancelled",
         [&] {
             bool bCancelled = false;
             v->ShowEditDialog(9, Targets(&w->doc.m_file).front(), 0, &bCancelled);
             EXPECT_TRUE(bCancelled);
             activeAgain();
         }},
    };
    QPalette desktop = w->frame->palette();
    for (const QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button})
        desktop.setColor(QPalette::Inactive, role, desktop.color(QPalette::Active, role).darker());
    struct Route
    {
        const char* pszName;
        std::function<void()> setUp;
    };
    const Route routes[] = {
        {"the focus in the view", [&] { v->setFocus(); }},
        {"a palette of its own for an inactive window, the focus in a field",
         [&] {
             w->frame->setPalette(desktop);
             field.setFocus();
         }},
    };
    for (const Route& r : routes)
        for (const Case& c : cases)
        {
            SCOPED_TRACE(std::string(r.pszName) + ": " + c.pszName);
            r.setUp();
            SettleEvents();
            const int nDrawn = v->GetFramesPainted(), nKept = v->GetPicturesKept();
            c.run();
            EXPECT_EQ(v->GetFramesPainted(), nDrawn) << "a frame was drawn";
            EXPECT_GE(v->GetPicturesKept(), nKept + 2) << "Qt did not repaint the view twice";
            const QImage shown = OnScreen(*w), kept = w->Grab();
            EXPECT_EQ(v->GetFramesPainted(), nDrawn) << "the grab drew a frame";
            // A whole frame forced, as the window shows it.
            v->ForgetRedrawRegion();
            v->RepaintWindow();
            ASSERT_TRUE(QTest::qWaitFor([&] { return v->GetFramesPainted() != nDrawn; }, 10000));
            SettleEvents();
            const QImage whole = OnScreen(*w);
            EXPECT_TRUE(shown == whole) << Difference(shown, whole);
            EXPECT_TRUE(kept == w->Grab()) << "the framebuffer holds another picture";
        }
    IEditDialogRunner::Set(pBefore);
}

// Every kind of change of what the view shows draws at the next paint,
// also at one Qt asks for without the program's asking (a grab, as the
// window's activation would): the objects, the camera, the size, the
// drawing settings, the selection and the zoom rectangle over the view.
TEST_F(ViewRedrawTest, EveryChangeOfThePictureDrawsAtTheNextPaint)
{
    if (!HasDisplay())
        GTEST_SKIP() << "needs an X display (Xvfb)";
    const std::string wall = WriteGeneratedWall();
    auto w = OpenPlainWindow(wall, true);
    CZavEdView* v = w->View();
    CZavFile* pFile = &w->doc.m_file;
    Settle(*w);
    const std::vector<C3DObject*> targets = Targets(pFile);
    ASSERT_GE(targets.size(), 4u);
    C3DObject* pBeam = targets[targets.size() / 4];
    if (!pBeam->IsBalken())
        pBeam = targets[0];
    C3DObject* pSelected = targets[targets.size() / 2];
    C3DObject* pGone = targets[targets.size() * 3 / 4];
    struct Case
    {
        const char* pszName;
        std::function<void()> change; // none of them asks the view for a frame
    };
    const Case cases[] = {
        {"a part moved", [&] { MoveAlongX(pFile, pBeam, pFile->GetExtentX().GetValue() * 0.3); }},
        {"a part deleted",
         [&] {
             pFile->PushUndo();
             pFile->DeleteWithPartner(pGone);
         }},
        {"a part selected", [&] { pSelected->SetSelectState(1); }},
        {"the selection cleared", [&] { v->ClearSelection(); }},
        {"the view turned", [&] { v->RotateStep(1, true, false); }},
        {"the element mirrored", [&] { pFile->m_nZeroPoint = 2; }},
        {"wire frames", [&] { v->SetWire(false); }},
        {"solid again", [&] { v->SetSolid(false); }},
        {"the layers spread", [&] { v->ToggleExplode(false); }},
        {"the layers back", [&] { v->ToggleExplode(false); }},
        {"the window resized", [&] { w->frame->resize(760, 640); }},
        // asked by the program: a zoom step, the nails' display, the zoom
        // rectangle dragged over the view
        {"zoomed in", [&] { v->ZoomIn(); }},
        {"the nails drawn in 3D", [&] { v->ToggleNailDisplay(); }},
        {"a zoom rectangle dragged",
         [&] {
             v->BeginZoomWindow();
             QTest::mousePress(v, Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
             QTest::mouseMove(v, QPoint(260, 200));
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        const QImage before = w->Grab();
        const int nDrawn = v->GetFramesPainted();
        c.change();
        QApplication::processEvents();
        const QImage drawn = w->Grab();
        EXPECT_GT(v->GetFramesPainted(), nDrawn) << "no frame drawn";
        EXPECT_FALSE(drawn == before) << "the picture did not change";
        v->ForgetRedrawRegion();
        const QImage whole = w->Grab();
        EXPECT_TRUE(drawn == whole) << Difference(drawn, whole);
        Settle(*w);
    }
    QTest::mouseRelease(v, Qt::LeftButton, Qt::NoModifier, QPoint(260, 200));
}

// Changes one after another, each frame drawn in part after the last one
// drawn in part, with no idle time between: every picture is the one a
// window that draws every frame whole shows after the same changes (a
// second window on the same file), after selections, a deletion and a
// selection right after it, an undo that reads the parts anew and the
// selections and redo after it.
TEST_F(ViewRedrawTest, FramesDrawnInPartOneAfterAnotherShowTheWholeFramesPicture)
{
    if (!HasDisplay())
        GTEST_SKIP() << "needs an X display (Xvfb)";
    const std::string wall = WriteGeneratedWall();
    auto a = OpenPlainWindow(wall, true);
    auto b = OpenPlainWindow(wall, true);
    b->View()->SetPartialRedraw(false);
    Settle(*a);
    Settle(*b);
    // Both windows take the same step on their own element's parts.
    auto both = [&](const std::function<void(PlainWindow&, const std::vector<C3DObject*>&)>& f) {
        for (PlainWindow* w : {a.get(), b.get()})
            f(*w, Targets(&w->doc.m_file));
    };
    auto select = [&](std::size_t nPart, std::size_t nOf) {
        both([=](PlainWindow& w, const std::vector<C3DObject*>& t) {
            w.View()->ShowObjectInView(t[t.size() * nPart / nOf]);
        });
    };
    struct Step
    {
        const char* pszName;
        std::function<void()> change;
        bool bInPart = false; // must be drawn in part (the boxes it needs are known)
    };
    const Step steps[] = {
        {"select", [&] { select(1, 3); }, true},
        {"select another", [&] { select(2, 3); }, true},
        {"delete",
         [&] {
             both([](PlainWindow& w, const std::vector<C3DObject*>& t) {
                 w.doc.m_file.PushUndo();
                 w.doc.m_file.DeleteWithPartner(t[t.size() / 2]);
                 w.View()->Redraw(false, true);
             });
         }},
        {"select after the deletion", [&] { select(1, 4); }, true},
        {"undo",
         [&] {
             both([](PlainWindow& w, const std::vector<C3DObject*>&) {
                 w.View()->OnDocumentCommand(DocumentCommand::kUndo);
             });
         }},
        {"select after the undo", [&] { select(1, 5); }},
        {"select one more", [&] { select(3, 5); }},
        {"redo",
         [&] {
             both([](PlainWindow& w, const std::vector<C3DObject*>&) {
                 w.View()->OnDocumentCommand(DocumentCommand::kRedo);
             });
         }},
        {"select after the redo", [&] { select(4, 5); }},
    };
    for (const Step& s : steps)
    {
        SCOPED_TRACE(s.pszName);
        const int nBefore = a->View()->GetPartialFrames();
        s.change();
        const QImage drawn = a->Grab();
        const QImage whole = b->Grab();
        const bool bPartial = a->View()->GetPartialFrames() != nBefore;
        EXPECT_TRUE(drawn == whole)
            << Difference(drawn, whole) << (bPartial ? " (drawn in part)" : " (drawn whole)");
        if (s.bInPart)
        {
            EXPECT_TRUE(bPartial) << "drawn whole: " << a->View()->GetWholeFrameReason();
        }
        EXPECT_EQ(a->doc.m_file.GetObjectList()->GetCount(),
                  b->doc.m_file.GetObjectList()->GetCount());
    }
}
