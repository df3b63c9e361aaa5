// Board regions of a layer: one outline per group of adjacent boards,
// shrunk by the edge distance, gaps up to the tolerance bridged, and short
// runs of an outline merged.
#include "elementcalc/overlap/CPSFBerechnung.h"
#include "geometry/CZavVector.h"

#include "../../zavfile/ZavTestHelpers.h"

namespace
{
class PSFRegionsTest : public ZavFileTest
{
protected:
    void TearDown() override
    {
        m_file.DeleteContents(false);
        ZavFileTest::TearDown();
    }
    std::vector<Contour3D> Regions(const std::string& boards, double a, double gap)
    {
        EXPECT_TRUE(Load(m_file, "VERSION 3.2;\r\n" + boards));
        CPSFBerechnung calc(&m_file);
        std::vector<Contour3D> out;
        calc.CalcRegions(0, 1, a, gap, 1, 0, out);
        return out;
    }
    static std::string Box(const Contour3D& c)
    {
        Vec3 lo, hi;
        CZavVector::BoundingBox3D(c, lo, hi);
        return std::to_string(int(std::lround(lo.x))) + "," +
               std::to_string(int(std::lround(lo.y))) + " " +
               std::to_string(int(std::lround(hi.x))) + "," +
               std::to_string(int(std::lround(hi.y)));
    }
    CZavFile m_file;
};
} // namespace

TEST_F(PSFRegionsTest, GroupsOfAdjacentBoards)
{
    struct Case
    {
        const char* pszSecondX; // the second board, 980 long, or none
        double a, gap;
        std::vector<std::string> boxes;
        size_t nCorners;
    };
    const Case cases[] = {
        {nullptr, 20, 10, {"20,20 980,480"}, 4},                    // one board
        {"1000", 20, 10, {"20,20 1960,480"}, 4},                    // touching
        {"1005", 20, 10, {"20,20 1965,480"}, 4},                    // a gap below the tolerance
        {"1015", 20, 10, {"20,20 980,480", "1035,20 1975,480"}, 4}, // a gap above it
        // Without an edge distance nothing is merged: the corners where the
        // boards meet stay.
        {"1000", 0, 10, {"0,0 1980,500"}, 6},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszSecondX ? c.pszSecondX : "one");
        std::string boards = "PLI1     1000,500,12.5,0,0,1,A;\r\n";
        if (c.pszSecondX)
            boards += std::string("PLI1     980,500,12.5,") + c.pszSecondX + ",0,2,B;\r\n";
        const std::vector<Contour3D> out = Regions(boards, c.a, c.gap);
        ASSERT_EQ(out.size(), c.boxes.size());
        for (size_t i = 0; i < out.size(); ++i)
        {
            EXPECT_EQ(Box(out[i]), c.boxes[i]);
            EXPECT_EQ(out[i].size(), c.nCorners);
        }
        m_file.DeleteContents(false);
    }
}

TEST_F(PSFRegionsTest, TwoCallsAppend)
{
    ASSERT_TRUE(Load(m_file, "VERSION 3.2;\r\nPLI1     1000,500,12.5,0,0,1,A;\r\n"));
    CPSFBerechnung calc(&m_file);
    std::vector<Contour3D> out;
    calc.CalcRegions(0, 1, 20, 10, 1, 0, out);
    calc.CalcRegions(0, 1, 20, 10, 1, 0, out);
    EXPECT_EQ(out.size(), 2u);
    calc.CalcRegions(1, 1, 20, 10, 1, 0, out);
    EXPECT_EQ(out.size(), 2u);
}

TEST(PSFKante, ShortRunsAreMergedAndTwoSegmentsNeverClose)
{
    auto seg = [](double x0, double y0, double x1, double y1) {
        CPSFPunkt a, b;
        a.SetPoint(Vec3(x0, y0, 0));
        b.SetPoint(Vec3(x1, y1, 0));
        return std::make_unique<CPSFZug>(a, b);
    };
    std::vector<std::unique_ptr<CPSFZug>> owned;
    owned.push_back(seg(0, 0, 100, 0));
    owned.push_back(seg(100, 0, 103, 1));
    owned.push_back(seg(103, 1, 106, 0));
    owned.push_back(seg(106, 0, 200, 0));
    owned.push_back(seg(200, 0, 200, 100));
    owned.push_back(seg(200, 100, 0, 100));
    owned.push_back(seg(0, 100, 0, 0));
    CPSFKante k;
    for (const auto& z : owned)
        k.GetZuege().push_back(z.get());
    EXPECT_TRUE(k.HasShortRun(5, 5));
    k.MergeShortRuns(5, 5);
    EXPECT_FALSE(k.HasShortRun(5, 5));
    k.BuildCornerPoints(10, 10);
    Contour3D c;
    k.GetContour(c);
    ASSERT_EQ(c.size(), 4u); // the bump merged away, the bottom one segment
    CPSFKante two;
    two.GetZuege() = {owned[0].get(), owned[1].get()};
    EXPECT_FALSE(two.IsClosed());
    EXPECT_EQ(CPSFKante::GetOrientation(two.GetZuege()), 0);
    two.BuildCornerPoints(10, 10);
    EXPECT_TRUE(two.GetPunkte().empty());
}

namespace
{
// A chain of segments through the points, closed back to the first.
struct Chain
{
    explicit Chain(const std::vector<Vec2>& points)
    {
        for (size_t i = 0; i < points.size(); ++i)
        {
            CPSFPunkt a, b;
            a.SetPoint(Vec3(points[i].x, points[i].y, 0));
            const Vec2& q = points[(i + 1) % points.size()];
            b.SetPoint(Vec3(q.x, q.y, 0));
            owned.push_back(std::make_unique<CPSFZug>(a, b));
            kante.GetZuege().push_back(owned.back().get());
        }
    }
    std::vector<std::unique_ptr<CPSFZug>> owned;
    CPSFKante kante;
};
} // namespace

TEST(PSFKante, NecksAreCutOrMakeTheChainInvalid)
{
    struct Case
    {
        const char* pszName;
        std::vector<Vec2> points; // counter-clockwise, 200 x 100 with a feature below
        bool bValid;
        size_t nCorners;
        double dLowestY; // of the outline grown by the distance
    };
    const Case cases[] = {
        // A spike out of the bottom edge, its base narrower than twice the
        // distance: the small loop is cut off (uncut, the grown outline
        // crosses itself down into the spike); the sliver left by the cut
        // is no neck and leaves a dent of less than a unit.
        {"spike",
         {{0, 0}, {100, 0}, {107, -50}, {114, 0}, {200, 0}, {200, 100}, {0, 100}},
         true,
         7,
         9.37},
        // A tab as narrow as twice the distance: its neck ends at a
        // segment's end, which cannot be cut.
        {"narrow tab",
         {{0, 0}, {100, 0}, {100, -50}, {120, -50}, {120, 0}, {200, 0}, {200, 100}, {0, 100}},
         false,
         0,
         0},
        // A wide tab is no neck.
        {"wide tab",
         {{0, 0}, {100, 0}, {100, -50}, {160, -50}, {160, 0}, {200, 0}, {200, 100}, {0, 100}},
         true,
         8,
         -40},
    };
    // On the merged chain, which owns its segments, and on the chain itself.
    for (const bool bMerged : {true, false})
        for (const Case& c : cases)
        {
            SCOPED_TRACE(std::string(c.pszName) + (bMerged ? " merged" : ""));
            Chain chain(c.points);
            if (bMerged)
                chain.kante.MergeShortRuns(10, 10);
            chain.kante.CutAllNecks(10, 10);
            EXPECT_EQ(chain.kante.IsGueltig(), c.bValid);
            if (!c.bValid)
                continue;
            chain.kante.BuildCornerPoints(10, 10);
            Contour3D out;
            chain.kante.GetContour(out);
            EXPECT_EQ(out.size(), c.nCorners);
            Vec3 lo, hi;
            CZavVector::BoundingBox3D(out, lo, hi);
            EXPECT_NEAR(lo.y, c.dLowestY, 0.5);
        }
}
