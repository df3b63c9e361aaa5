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
        // Fault guard: two oblique edges got no crossing point.
        {"oblique crossing", P(0, 0), P(10, 10), P(0, 10), P(10, 0), P(5, 5), std::nullopt},
        {"oblique crossing off centre", P(0, 0), P(10, 5), P(2, 8), P(8, -4), P(4.8, 2.4),
         std::nullopt},
        {"oblique band above", P(0, 0), P(10, 10), P(5, 5.05), P(20, 20.05), P(5, 5.05), P(10, 10)},
        {"oblique band below", P(0, 0), P(10, 10), P(-5, -5.05), P(5, 4.95), P(5, 4.95), P(0, 0)},
        {"horizontal has no band", P(0, 0), P(10, 0), P(5, 0.05), P(20, 0.05), std::nullopt,
         std::nullopt},
        {"given right to left", P(10, 0), P(0, 0), P(4, 0), P(20, 0), P(4, 0), P(10, 0)},
        // Fault guard: a third point overwrote the second; a repeated end now
        // counts once and no point is replaced.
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

TEST(CCalculatJoin, JoinPointsDoNotDependOnEdgeOrder)
{
    // Collinear oblique edges sharing one end: one point, whichever comes first.
    for (const auto& c :
         {JoinCase{"a", P(0, 0), P(10, 10), P(10, 10), P(20, 20), P(10, 10), std::nullopt},
          JoinCase{"b", P(10, 10), P(20, 20), P(0, 0), P(10, 10), P(10, 10), std::nullopt}})
    {
        SCOPED_TRACE(c.name);
        ExpectJoin(CalcJoinPoints(c.p1, c.p2, c.p3, c.p4), c);
        ExpectJoin(CalcEdgeContact(c.p1, c.p2, c.p3, c.p4), c);
    }
}

TEST(CCalculatJoin, EdgeContactCaseTable)
{
    const std::vector<JoinCase> cases = {
        {"vertical crossing", P(0, 0), P(10, 0), P(5, -5), P(5, 5), P(5, 0), std::nullopt},
        {"collinear overlap", P(0, 0), P(10, 0), P(4, 0), P(20, 0), P(4, 0), P(10, 0)},
        {"oblique crossing", P(0, 0), P(10, 10), P(0, 10), P(10, 0), P(5, 5), std::nullopt},
        {"crossing rounded", P(0, 0), P(10, 10), P(0, 10.6), P(10, 0), P(5, 5), std::nullopt},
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
        const CPosition p1 = P(coord(rng), coord(rng)), p2 = P(coord(rng), coord(rng));
        const CPosition p3 = P(coord(rng), coord(rng)), p4 = P(coord(rng), coord(rng));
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
        if (!IsMarker(q))
        {
            ++crossings; // every crossing is reported, oblique edges included
            EXPECT_TRUE(Near(Corner2(r), q, 1e-9));
        }
    }
    EXPECT_GT(crossings, 50);
}
