// A pick leaves out the objects its 2 x 2 region cannot reach: the hit
// records it gives are those of the pass over the whole scene, word for
// word, for clicks all over elements of every record class, in turned
// views, with a selection, after an edit and with the boards spread; with
// the view's redraw boxes taken only as far as the idle program took them,
// and taken to the end (the pick then leaves out by them).
#include "ElementWindowKit.h"

#include "../../bench/window/WindowElement.h"

#include "view/CChildFrame.h"
#include "view/CZavEdView.h"

#include "model/C3DObject.h"
#include "zavfile/CZavFile.h"

#include <QApplication>
#include <QTest>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace
{
using Window = PlainWindow;

std::unique_ptr<Window> Open(const std::string& path) { return OpenPlainWindow(path, true); }

bool HasDisplay()
{
    const char* d = std::getenv("DISPLAY");
    return d && *d;
}

// The words the records of a buffer take (each: names + 3).
int RecordWords(const std::vector<unsigned>& v, int nHits)
{
    int at = 0;
    for (int i = 0; i < nHits && at < static_cast<int>(v.size()); ++i)
        at += 3 + static_cast<int>(v[static_cast<std::size_t>(at)]);
    return std::min(at, static_cast<int>(v.size()));
}

struct Tally
{
    int nPoints = 0;    // clicks compared
    int nHitPoints = 0; // of them, clicks that hit something
    int nSkipped = 0;   // objects the culled passes left out
};

// The culled pass against the whole pass at every point of a grid.
void CompareOverGrid(CZavEdView* v, int nStep, Tally& t)
{
    std::vector<unsigned> whole(1024), culled(1024);
    for (int y = nStep / 2; y < v->height(); y += nStep)
        for (int x = nStep / 2; x < v->width(); x += nStep)
        {
            SCOPED_TRACE(testing::Message() << "click at " << x << ", " << y);
            std::fill(whole.begin(), whole.end(), 0u);
            std::fill(culled.begin(), culled.end(), 0u);
            v->SetPickCulling(false);
            const int nWhole = v->SelectHitsAt(x, y, whole.data());
            v->SetPickCulling(true);
            const int nCulled = v->SelectHitsAt(x, y, culled.data());
            t.nSkipped += v->GetPickSkippedCount();
            ++t.nPoints;
            t.nHitPoints += nWhole != 0 ? 1 : 0;
            ASSERT_EQ(nCulled, nWhole);
            const int nWords = RecordWords(whole, nWhole);
            ASSERT_TRUE(std::equal(whole.begin(), whole.begin() + nWords, culled.begin()));
        }
}

void Settle(Window& w, bool bTakeBoxes)
{
    w.View()->Redraw(false, true);
    (void)w.View()->grabFramebuffer();
    QApplication::processEvents();
    if (bTakeBoxes)
        (void)w.View()->TakeRedrawBoxes();
}

// A suite of its own: its clicks take a while, beside the other window tests.
class ViewPickCullTest : public ViewWindowTest
{};
} // namespace

TEST_F(ViewPickCullTest, ACulledPickRecordsTheHitsOfTheWholePass)
{
    if (!HasDisplay())
        GTEST_SKIP() << "needs an X display (Xvfb)";
    const std::string wall = (m_root / "wall.zav").string();
    {
        std::ofstream(wall, std::ios::binary) << WindowBench::MakeWindowElement(300);
    }
    struct Turn
    {
        float x, y, z;
    };
    static const Turn kTurns[] = {{0, 0, 0}, {-55, 20, 35}, {0, 180, 0}};
    for (const bool bTakeBoxes : {false, true})
        for (const std::string& path :
             {Fixture("studs.zav"), Fixture("layers.zav"), Fixture("modules.zav"), wall})
        {
            SCOPED_TRACE(path);
            SCOPED_TRACE(bTakeBoxes ? "redraw boxes taken"
                                    : "redraw boxes as the idle program took them");
            auto w = Open(path);
            CZavEdView* v = w->View();
            const int nStep = path == wall ? 48 : 32;
            Tally t;
            for (const Turn& turn : kTurns)
            {
                SCOPED_TRACE(testing::Message() << "turned " << turn.x << ", " << turn.y);
                v->SetViewRotation(turn.x, turn.y, turn.z);
                Settle(*w, bTakeBoxes);
                CompareOverGrid(v, nStep, t);
                // with the object in the middle selected, as a click selects it
                QTest::mouseClick(v, Qt::LeftButton, Qt::NoModifier, v->rect().center());
                Settle(*w, bTakeBoxes);
                CompareOverGrid(v, nStep, t);
            }
            // an edit: the last object of the list goes, then comes back
            CZavFile* pFile = &w->doc.m_file;
            v->SetViewRotation(0, 0, 0);
            pFile->PushUndo();
            pFile->DeleteWithPartner(static_cast<C3DObject*>(pFile->GetObjectList()->GetTail()));
            Settle(*w, bTakeBoxes);
            CompareOverGrid(v, nStep, t);
            v->OnDocumentCommand(57643); // undo
            Settle(*w, bTakeBoxes);
            CompareOverGrid(v, nStep, t);
            // a beam moved far, picked before the frame that shows it: its
            // boxes of before do not tell where it is
            C3DObject* pBeam = nullptr;
            for (POSITION pos = pFile->GetObjectList()->GetHeadPosition(); pos && !pBeam;)
                if (auto* p = static_cast<C3DObject*>(pFile->GetObjectList()->GetNext(pos));
                    p->IsBalken() && p->IsDrawn() && !p->GetParentBauteil())
                    pBeam = p;
            if (pBeam)
            {
                const double dFar = pFile->GetExtentX().GetValue() * 0.4;
                MoveAlongX(pFile, pBeam, dFar);
                CompareOverGrid(v, nStep, t);
                MoveAlongX(pFile, pBeam, -dFar);
                Settle(*w, bTakeBoxes);
            }
            // the boards spread by their layers
            v->ToggleExplode(true);
            v->SetViewRotation(-55, 20, 35);
            Settle(*w, bTakeBoxes);
            CompareOverGrid(v, nStep, t);
            v->ToggleExplode(true);
            EXPECT_GT(t.nHitPoints, t.nPoints / 8) << "the grid hits the element";
            EXPECT_GT(t.nSkipped, 0) << "the passes left objects out";
        }
}
