// Join points of two beam edges and their whole-number twin.
#include "CalcTestHelpers.h"

#include <cmath>
#include <optional>
#include <random>
#include <vector>

namespace
{

struct JoinCase
{
    const char* name;
    CPosition p1, p2, p3, p4;
    std::optional<CPosition> corner2; // nullopt: empty corner
    std::optional<CPosition> corner1;
};

void ExpectJoin(const CPositionDouble& r, const JoinCase& c)
{
    const CPosition none = P(2147483647, 2147483647, 0);
    EXPECT_TRUE(Near(Corner2(r), c.corner2.value_or(none)));
    EXPECT_TRUE(Near(Corner1(r), c.corner1.value_or(none)));
}

std::vector<JoinCase> JoinCases()
{
    return {
        {"vertical crossing", P(0, 0), P(10, 0), P(5, -5), P(5, 5), P(5, 0), std::nullopt},
        {"collinear overlap", P(0, 0), P(10, 0), P(4, 0), P(20, 0), P(4, 0), P(10, 0)},
        // Two oblique edges are not crossed: only ends in the other's band count.
        {"oblique crossing", P(0, 0), P(10, 10), P(0, 10), P(10, 0), std::nullopt, std::nullopt},
        {"oblique crossing off centre", P(0, 0), P(10, 5), P(2, 8), P(8, -4), std::nullopt,
         std::nullopt},
        {"horizontal crosses oblique", P(0, 0), P(10, 0), P(2, -4), P(8, 8), P(4, 0), std::nullopt},
        {"oblique crosses horizontal", P(2, -4), P(8, 8), P(0, 0), P(10, 0), P(4, 0), std::nullopt},
        {"oblique crosses vertical", P(0, 0), P(10, 5), P(6, -5), P(6, 5), P(6, 3), std::nullopt},
        {"oblique band above", P(0, 0), P(10, 10), P(5, 5.05), P(20, 20.05), P(5, 5.05), P(10, 10)},
        {"oblique band below", P(0, 0), P(10, 10), P(-5, -5.05), P(5, 4.95), P(5, 4.95), P(0, 0)},
        {"horizontal has no band", P(0, 0), P(10, 0), P(5, 0.05), P(20, 0.05), std::nullopt,
         std::nullopt},
        {"given right to left", P(10, 0), P(0, 0), P(4, 0), P(20, 0), P(4, 0), P(10, 0)},
        // A on the vertical edge 2 goes to corner 1, then B replaces it.
        {"vertical collinear", P(0, 0), P(0, 10), P(0, 0), P(0, 20), P(0, 0), P(0, 10)},
        {"vertical collinear reversed", P(0, 20), P(0, 0), P(0, 10), P(0, 0), P(0, 0), P(0, 10)},
        {"vertical contained", P(0, 0), P(0, 20), P(0, 5), P(0, 15), P(0, 5), P(0, 15)},
        {"apart", P(0, 0), P(10, 0), P(0, 5), P(10, 6), std::nullopt, std::nullopt},
    };
}

} // namespace

TEST(CCalculatJoin, JoinPointsCaseTable)
{
    for (const JoinCase& c : JoinCases())
    {
        SCOPED_TRACE(c.name);
        ExpectJoin(CalcJoinPoints(c.p1, c.p2, c.p3, c.p4), c);
    }
}

TEST(CCalculatJoin, JoinPointsKeepZeroZ)
{
    const CPositionDouble r = CalcJoinPoints(P(0, 0, 5), P(10, 0, 5), P(4, 0, 7), P(20, 0, 7));
    EXPECT_EQ(r.GetZ1().GetValue(), 0.0);
    EXPECT_EQ(r.GetZ2().GetValue(), 0.0);
}

TEST(CCalculatJoin, SharedEndOfCollinearObliqueEdgesDependsOnEdgeOrder)
{
    // Edge 2 ahead: its C in pass 1 and edge 1's B in pass 2 both hold the
    // shared end. Edge 1 ahead: A equals the remembered point and gives way
    // to B, which lies outside edge 2.
    for (const auto& c :
         {JoinCase{"edge 2 ahead", P(0, 0), P(10, 10), P(10, 10), P(20, 20), P(10, 10), P(10, 10)},
          JoinCase{"edge 1 ahead", P(10, 10), P(20, 20), P(0, 0), P(10, 10), P(10, 10),
                   std::nullopt}})
    {
        SCOPED_TRACE(c.name);
        ExpectJoin(CalcJoinPoints(c.p1, c.p2, c.p3, c.p4), c);
        ExpectJoin(CalcEdgeContact(c.p1, c.p2, c.p3, c.p4), c);
    }
}

TEST(CCalculatJoin, RememberedEndGivesWayToTheOtherEnd)
{
    // C = (0, 0) is found first; edge 1's A equals it, so B = (5, 5), in
    // edge 2's band and x range, takes corner 1 in its place.
    const JoinCase c{"", P(0, 0), P(5, 5), P(0, 0), P(10, 10), P(0, 0), P(5, 5)};
    ExpectJoin(CalcJoinPoints(c.p1, c.p2, c.p3, c.p4), c);
    ExpectJoin(CalcEdgeContact(c.p1, c.p2, c.p3, c.p4), c);
}

TEST(CCalculatJoin, EdgeContactCaseTable)
{
    const std::vector<JoinCase> cases = {
        {"vertical crossing", P(0, 0), P(10, 0), P(5, -5), P(5, 5), P(5, 0), std::nullopt},
        {"collinear overlap", P(0, 0), P(10, 0), P(4, 0), P(20, 0), P(4, 0), P(10, 0)},
        {"oblique crossing", P(0, 0), P(10, 10), P(0, 10), P(10, 0), std::nullopt, std::nullopt},
        {"crossing rounded", P(0, 0), P(10, 10), P(4.6, -5), P(4.6, 20), P(5, 5), std::nullopt},
        {"horizontal crosses oblique", P(0, 0), P(10, 0), P(2, -4), P(8, 8), P(4, 0), std::nullopt},
        {"oblique band", P(0, 0), P(10, 10), P(5, 6), P(20, 21), P(5, 6), P(10, 10)},
        {"horizontal has no band", P(0, 0), P(10, 0), P(5, 1), P(20, 1), std::nullopt,
         std::nullopt},
        {"fractions rounded", P(0, 0), P(10, 0), P(4.5, 0), P(20, 0), P(5, 0), P(10, 0)},
        {"negative half rounded", P(0, 0), P(-10, 0), P(-4.5, 0), P(-20, 0), P(-5, 0), P(-10, 0)},
        {"given right to left", P(10, 0), P(0, 0), P(4, 0), P(20, 0), P(4, 0), P(10, 0)},
        {"vertical collinear", P(0, 0), P(0, 10), P(0, 0), P(0, 20), P(0, 0), P(0, 10)},
    };
    for (const JoinCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        ExpectJoin(CalcEdgeContact(c.p1, c.p2, c.p3, c.p4), c);
    }
}

TEST(CCalculatJoin, EdgeContactSurvivesExtremeCoordinates)
{
    // Fault guard: the intercept's products left the 32-bit range.
    const CPositionDouble r =
        CalcEdgeContact(P(-2000000000.0, -2000000000.0), P(2000000000.0, 1000000000.0),
                        P(-1500000000.0, 2000000000.0), P(1900000000.0, 2000000000.0));
    EXPECT_FALSE(std::isnan(r.GetX2().GetValue()));
    const CPositionDouble s =
        CalcEdgeContact(P(-2147483648.0, -2147483648.0), P(2147483647.0, 2147483647.0),
                        P(-2147483648.0, 2147483600.0), P(-2147483000.0, 2147483647.0));
    EXPECT_FALSE(std::isnan(s.GetX2().GetValue()));
}

TEST(CCalculatJoin, EdgeDirectionDoesNotMatter)
{
    std::mt19937 rng(99);
    std::uniform_int_distribution<int> coord(-20, 20);
    int crossings = 0;
    for (int trial = 0; trial < 500; ++trial)
    {
        const CPosition p1 = P(coord(rng), coord(rng));
        CPosition p2 = P(coord(rng), coord(rng));
        const CPosition p3 = P(coord(rng), coord(rng));
        CPosition p4 = P(coord(rng), coord(rng));
        // A third of the pairs get a horizontal edge 1, a third a vertical edge 2.
        if (trial % 3 == 0)
            p2 = P(p2.GetX(), p1.GetY());
        else if (trial % 3 == 1)
            p4 = P(p3.GetX(), p4.GetY());
        if (p1 == p2 || p3 == p4)
            continue;
        SCOPED_TRACE(trial);
        const CPositionDouble r = CalcJoinPoints(p1, p2, p3, p4);
        for (const CPositionDouble& s :
             {CalcJoinPoints(p2, p1, p3, p4), CalcJoinPoints(p1, p2, p4, p3)})
        {
            EXPECT_TRUE(Near(Corner2(s), Corner2(r), 1e-9));
            EXPECT_TRUE(Near(Corner1(s), Corner1(r), 1e-9));
        }
        const CPosition q = IntersectLines2D(p1, p2, p3, p4);
        const bool axisParallel = p1.GetX() == p2.GetX() || p1.GetY() == p2.GetY() ||
                                  p3.GetX() == p4.GetX() || p3.GetY() == p4.GetY();
        if (!IsMarker(q) && axisParallel)
        {
            ++crossings; // the crossing of a vertical or horizontal edge is reported
            EXPECT_TRUE(Near(Corner2(r), q, 1e-9));
        }
        else if (!axisParallel)
        {
            // Two oblique edges give no crossing: only their own ends.
            for (const CPosition& corner : {Corner2(r), Corner1(r)})
            {
                const bool empty = corner.GetX().GetValue() == 2147483647.0;
                const bool isEnd =
                    Near(corner, p1) || Near(corner, p2) || Near(corner, p3) || Near(corner, p4);
                EXPECT_TRUE(empty || isEnd);
            }
        }
    }
    EXPECT_GT(crossings, 30);
}
