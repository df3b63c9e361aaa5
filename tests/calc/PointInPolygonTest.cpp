// The crossing test over position lists, its tolerant form and the
// rectangle test.
#include "CalcTestHelpers.h"

#include "platform/CObList.h"
#include "platform/CPtrList.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
struct Points
{
    Points(std::vector<CPosition> v) : pts(std::move(v))
    {
        for (CPosition& p : pts)
            list.AddTail(&p);
    }
    std::vector<CPosition> pts;
    CObList list;
};
} // namespace

TEST(PointInPolygon, ClosedUnclosedAndEmptyLists)
{
    Points empty({}), one({P(0, 0)});
    // Without the first corner repeated the edge back to it is missing: here
    // the right edge.
    Points open({P(10, 10), P(0, 10), P(0, 0), P(10, 0)});
    Points closed({P(0, 0), P(10, 0), P(10, 10), P(0, 10), P(0, 0)});
    EXPECT_EQ(IsPointInPointList(5, 5, &empty.list), 0);
    EXPECT_EQ(IsPointInPointList(0, 0, &one.list), 0);
    EXPECT_EQ(IsPointInPointList(5, 5, &open.list), 0);
    EXPECT_EQ(IsPointInPointList(5, 5, &closed.list), 1);
    EXPECT_EQ(IsPointInPointList(0, 5, &closed.list), 1);  // left edge: inside
    EXPECT_EQ(IsPointInPointList(10, 5, &closed.list), 0); // right edge: outside
}

TEST(PointInPolygon, VertexLevelWithThePoint)
{
    // A diamond passes the level y = 5 at its left and right vertices: each
    // counts once. A notch touching y = 5 from above and turning back counts
    // both edges or neither.
    Points diamond({P(5, 0), P(10, 5), P(5, 10), P(0, 5), P(5, 0)});
    EXPECT_EQ(IsPointInPointList(5, 5, &diamond.list), 1);
    EXPECT_EQ(IsPointInPointList(-1, 5, &diamond.list), 0);
    Points notch({P(0, 0), P(10, 0), P(10, 10), P(7, 10), P(6, 5), P(5, 10), P(0, 10), P(0, 0)});
    EXPECT_EQ(IsPointInPointList(2, 5, &notch.list), 1);
    EXPECT_EQ(IsPointInPointList(8, 5, &notch.list), 1);
}

TEST(PointInPolygon, TolerantTestTriesTheDiagonalNeighbours)
{
    Points closed({P(0, 0), P(10, 0), P(10, 10), P(0, 10), P(0, 0)});
    EXPECT_EQ(IsPointInPointList(10.005, 5, &closed.list), 0);
    EXPECT_EQ(IsPointInPointListTolerant(0.01, 10.005, 5, &closed.list), 1);
    EXPECT_EQ(IsPointInPointListTolerant(0.01, 10.5, 5, &closed.list), 0);
    CPtrList ptrs;
    for (CPosition& p : closed.pts)
        ptrs.AddTail(&p);
    EXPECT_EQ(IsPointInPointListTolerant(0.01, 10.005, 5, &ptrs), 1);
}

TEST(PointInPolygon, RectangleBorderIsOutside)
{
    CPosition corner = P(0, 0);
    EXPECT_EQ(IsPointInRect(5, 5, &corner, 10, 20), 1);
    EXPECT_EQ(IsPointInRect(0, 5, &corner, 10, 20), 0);
    EXPECT_EQ(IsPointInRect(0.0004, 5, &corner, 10, 20), 0); // within the tolerance
    EXPECT_EQ(IsPointInRect(5, 20, &corner, 10, 20), 0);
    EXPECT_EQ(IsPointInRect(5, 5, nullptr, 10, 20), 0);
}
