// The nail positions along a row, the direction arrows and the bound of
// the walk.
#include "NailTestSupport.h"

#include <gtest/gtest.h>

#include <random>

namespace
{
// Builds rows from plain values and checks where the nails fall, when arrows appear and how a too
// long walk is cut. SetFromValues computes the geometry at once, while SetParamA and SetParamXa
// leave it as it was until CalcGeometry runs. Since a row keeps what it has computed, two tests
// with random edits and lifts compare it with a fresh copy, and Geometry flattens both sides into
// vectors for that. Rows and boards belong to a TestElement, which deletes them at the end of a
// test.
struct WalkCase
{
    const char* pszName;
    double xa, ya, xe, ye, a;
    std::vector<std::pair<double, double>> expected; // x, y
};

void PrintTo(const WalkCase& c, std::ostream* os) { *os << c.pszName; }

class NailWalk : public ::testing::TestWithParam<WalkCase>
{};

// The "NR ;" text gives SetFromValues a line to fill in. The element's list owns the row, so
// callers must not delete it.
CNR* MakeRow(CZavFile& file, double xa, double ya, double xe, double ye, double a)
{
    CNR* p = Add<CNR>(file, true);
    p->SetText(CString(L"NR ;"));
    p->SetFromValues(0, xa, ya, xe, ye, a, 1);
    return p;
}

TEST_P(NailWalk, Positions)
{
    const WalkCase& c = GetParam();
    TestElement file;
    CNR* p = MakeRow(file, c.xa, c.ya, c.xe, c.ye, c.a);
    ASSERT_EQ(p->GetPositionCount(), static_cast<int>(c.expected.size()));
    for (size_t i = 0; i < c.expected.size(); ++i)
    {
        const CPosition pos = p->GetPosition(static_cast<int>(i));
        // The expected values carry two decimals, so half a hundredth covers their rounding, as
        // with 70.7107 against 70.71.
        EXPECT_NEAR(double(pos.GetX()), c.expected[i].first, 0.005) << i;
        EXPECT_NEAR(double(pos.GetY()), c.expected[i].second, 0.005) << i;
    }
}

// AlongX30 stops at 90 since 120 lies past 100, and AlongX25 keeps the end that it hits exactly.
// On the 45 degree row the 100 is measured along the row, 100 * 0.7071 = 70.71 in x and y, and a
// sixth nail at 353.55 would pass 300. The steep row keeps x at 0 throughout. Spacing 0 yields the
// two ends, or one nail if they coincide; a negative one yields the start alone.
INSTANTIATE_TEST_SUITE_P(
    Rows, NailWalk,
    ::testing::Values(
        WalkCase{"AlongX30", 0, 0, 100, 0, 30, {{0, 0}, {30, 0}, {60, 0}, {90, 0}}},
        WalkCase{"AlongX25", 0, 0, 100, 0, 25, {{0, 0}, {25, 0}, {50, 0}, {75, 0}, {100, 0}}},
        WalkCase{"Descending", 100, 0, 0, 0, 30, {{100, 0}, {70, 0}, {40, 0}, {10, 0}}},
        WalkCase{"AlongY", 5, 0, 5, 60, 20, {{5, 0}, {5, 20}, {5, 40}, {5, 60}}},
        WalkCase{"SteepCountsAsY",
                 0,
                 0,
                 1,
                 1000,
                 100,
                 {{0, 0},
                  {0, 100},
                  {0, 200},
                  {0, 300},
                  {0, 400},
                  {0, 500},
                  {0, 600},
                  {0, 700},
                  {0, 800},
                  {0, 900},
                  {0, 1000}}},
        WalkCase{"Oblique45",
                 0,
                 0,
                 300,
                 300,
                 100,
                 {{0, 0}, {70.71, 70.71}, {141.42, 141.42}, {212.13, 212.13}, {282.84, 282.84}}},
        WalkCase{"ZeroSpacing", 0, 0, 100, 0, 0, {{0, 0}, {100, 0}}},
        WalkCase{"ZeroSpacingPoint", 7, 7, 7, 7, 0, {{7, 7}}},
        WalkCase{"NegativeSpacing", 0, 0, 100, 0, -5, {{0, 0}}},
        WalkCase{"PointWithSpacing", 7, 7, 7, 7, 10, {{7, 7}}}),
    [](const auto& info) { return std::string(info.param.pszName); });

TEST(NailRowGeometry, ArrowsShowDirectionAndStayAfterShortening)
{
    TestElement file;
    CNR* p = MakeRow(file, 0, 0, 100, 0, 25);
    ASSERT_TRUE(p->GetArrowEnd().IsVisible());
    ASSERT_TRUE(p->GetArrowStart().IsVisible());
    // Whether a short row shows arrows depends on its past: this row had them at length 100 and
    // keeps them at 4, while the new row of the same values below gets none.
    p->SetFromValues(0, 0, 0, 4, 0, 1, 1);
    EXPECT_TRUE(p->GetArrowEnd().IsVisible()) << "a row of 5 units or less keeps its arrows";
    EXPECT_EQ(p->GetPositionCount(), 5);
    CNR* q = MakeRow(file, 0, 0, 4, 0, 1);
    EXPECT_FALSE(q->GetArrowEnd().IsVisible()) << "a new short row shows none";
}

TEST(NailRowGeometry, InvalidOrDeactivatedRowHasNoPositions)
{
    TestElement file;
    CNR* p = MakeRow(file, 0, 0, 100, 0, 25);
    p->SetDeactivated(true, true);
    EXPECT_EQ(p->GetPositionCount(), 0);
    // SetDeactivated brings the five nails back without a CalcGeometry call here; after
    // SetUngueltig the test runs CalcGeometry before it looks at the count.
    p->SetDeactivated(false, true);
    EXPECT_EQ(p->GetPositionCount(), 5) << "an active row shows its nails again";
    p->SetUngueltig(8);
    p->CalcGeometry();
    EXPECT_EQ(p->GetPositionCount(), 0);
}

TEST(NailRowGeometry, TinySpacingWalkIsBoundedAndReported)
{
    // Fault mended: a tiny spacing made the walk run until |x| reached
    // 400000, tens of millions of positions for one row.
    CRecordingMessageSink sink;
    TestElement file;
    // 3000 / 0.001 would be about three million nails; the walk stops at kMaxPositions instead and
    // IsWalkCut reports it.
    CNR* p = MakeRow(file, 0, 0, 3000, 0, 0.001);
    EXPECT_EQ(p->GetPositionCount(), CNR::kMaxPositions);
    EXPECT_TRUE(p->IsWalkCut());
    ASSERT_EQ(sink.Boxes().size(), 1u);
    EXPECT_NE(S(sink.Boxes()[0].m_strText).find("NR 0,0,3000,0,0.001,1;"), std::string::npos);
    // A wider spacing clears the cut flag: 3000 steps of 1 plus the start make 3001 nails.
    p->SetFromValues(0, 0, 0, 3000, 0, 1, 1);
    EXPECT_FALSE(p->IsWalkCut());
    EXPECT_EQ(p->GetPositionCount(), 3001);
}

TEST(NailRowGeometry, PositionsStayAsComputedUntilTheRowIsComputedAgain)
{
    // The row keeps its walk, not its positions: the values it draws must
    // not follow an edit of the row before the row is computed again.
    TestElement file;
    CNR* p = MakeRow(file, 10.3, 7.1, 1210.9, 409.7, 33.3); // oblique: a float run in y
    std::vector<CPosition> before;
    for (int i = 0; i < p->GetPositionCount(); ++i)
        before.push_back(p->GetPosition(i));
    // The row is about 1266.3 long, and 1266.3 / 33.3 is a little over 38 steps, hence 39 nails
    // with the start.
    ASSERT_EQ(before.size(), 39u);
    p->SetParamA(5);
    p->SetParamXa(0);
    // The copy carries the computed walk along, so it too must answer with the old positions.
    CNR copy(*p);
    for (const CNR* q : {static_cast<const CNR*>(p), static_cast<const CNR*>(&copy)})
    {
        ASSERT_EQ(q->GetPositionCount(), static_cast<int>(before.size()));
        for (size_t i = 0; i < before.size(); ++i)
        {
            const CPosition pos = q->GetPosition(static_cast<int>(i));
            EXPECT_EQ(double(pos.GetX()), double(before[i].GetX())) << i;
            EXPECT_EQ(double(pos.GetY()), double(before[i].GetY())) << i;
            EXPECT_EQ(double(pos.GetZ()), double(before[i].GetZ())) << i;
        }
    }
    EXPECT_THROW(p->GetPosition(static_cast<int>(before.size())), std::out_of_range);
    EXPECT_THROW(p->GetPosition(-1), std::out_of_range);
    p->CalcGeometry();
    EXPECT_GT(p->GetPositionCount(), 39) << "computed again with the new spacing";
}

// What a row computes and keeps: its positions, drawing points and arrows.
std::vector<double> Geometry(const CNR& row)
{
    // Count and cut flag lead the vector, and each nail adds three numbers, so two rows with
    // different counts never compare equal.
    std::vector<double> v{double(row.GetPositionCount()), double(row.IsWalkCut())};
    for (int i = 0; i < row.GetPositionCount(); ++i)
    {
        const CPosition pos = row.GetPosition(i);
        v.insert(v.end(), {double(pos.GetX()), double(pos.GetY()), double(pos.GetZ())});
    }
    for (int i = 0; i < 3; ++i)
        v.insert(v.end(), {row.GetDrawStart()[i], row.GetDrawEnd()[i]});
    // The const_cast is needed because these getters are not const: asking for an arrow can create
    // it.
    for (const CArrow* pArrow :
         {&const_cast<CNR&>(row).GetArrowStart(), &const_cast<CNR&>(row).GetArrowEnd()})
    {
        v.push_back(pArrow->IsVisible());
        v.insert(v.end(), pArrow->GetPoints(), pArrow->GetPoints() + 18);
    }
    return v;
}

TEST(NailRowGeometry, GeometryKeptWhileItsValuesStandIsTheOneComputedAfresh)
{
    // A row computes its geometry again only when a value it was computed
    // from changed: over random edits, what it keeps is what a copy that
    // never computed it gets from scratch.
    TestElement file;
    EditBoard* pInner = Add<EditBoard>(file, 19, 10.0, 0.0);
    EditBoard* pOuter = Add<EditBoard>(file, 28, 10.0, 0.0);
    CNR* p = MakeRow(file, 0, 0, 100, 0, 25);
    // A fixed seed repeats the same edits on each run, so the edit number in a failure leads back
    // to the same step.
    std::mt19937 rng(46);
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    // 0 and -40 also serve as spacings, so the row can pass through the two-nail and the
    // single-nail walks as well as the longer ones.
    const double kValues[] = {0, 7.5, 25, 100, 333.3, -40};
    auto value = [&] { return kValues[pick(6)]; };
    for (int i = 0; i < 400; ++i)
    {
        switch (pick(7))
        {
        case 0: p->SetFromValues(0, value(), value(), value(), value(), value(), 1); break;
        case 1: p->SetZ(CReal(value())); break;
        case 2: p->SetRichtung(CReal(value() / 100)); break;
        case 3: p->SetParamA(CReal(value())); break;
        case 4: p->SetParentBauteil(pick(3) == 0 ? nullptr : pick(2) ? pInner : pOuter); break;
        case 5: p->SetDeactivated(pick(2) == 0, true); break;
        default:
            // The side is given to the element and to the row, so that both agree before the
            // geometry is computed.
            file.SetSide(pick(2));
            p->SetElementSide(file.GetSide());
            break;
        }
        p->CalcGeometry();
        CNR fresh(*p); // a copy has computed nothing yet
        fresh.CalcGeometry();
        ASSERT_EQ(Geometry(*p), Geometry(fresh)) << "edit " << i;
    }
}

TEST(NailRowGeometry, RowMovedToAnotherHeightHasTheGeometryComputedAfresh)
{
    // A row whose ends only change height keeps its walk and lifts it:
    // over random rows and heights, with the arrows made before, between
    // or after the lifts, it is what a copy computes from scratch.
    TestElement file;
    EditBoard* pInner = Add<EditBoard>(file, 19, 10.0, 0.0);
    EditBoard* pOuter = Add<EditBoard>(file, 28, 10.0, 0.0);
    std::mt19937 rng(4711);
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    const double kPlan[] = {0, 3, 4.5, 25, 100, 333.3, -40, 1200};
    const double kHeights[] = {0, 12.5, -19, 160, 0.001, 1e5};
    auto plan = [&] { return kPlan[pick(8)]; };
    for (int nRow = 0; nRow < 150; ++nRow)
    {
        CNR* p = MakeRow(file, plan(), plan(), plan(), plan(), pick(4) == 0 ? 0 : plan());
        if (pick(3) == 0)
            p->SetParentBauteil(pick(2) ? pInner : pOuter);
        // About half the rows have their arrows made here and must carry them through the lifts;
        // the rest are first asked for theirs by Geometry, after the last lift.
        if (pick(2))
            p->GetArrowEnd(); // the arrows exist through the lifts
        for (int i = 0, n = 1 + pick(5); i < n; ++i)
        {
            if (pick(6) == 0)
            {
                file.SetSide(pick(2));
                p->SetElementSide(file.GetSide());
            }
            p->SetZ(CReal(kHeights[pick(6)]));
        }
        p->CalcGeometry();
        CNR fresh(*p); // a copy has computed nothing yet
        fresh.CalcGeometry();
        ASSERT_EQ(Geometry(*p), Geometry(fresh)) << "row " << nRow;
        // Geometry leaves out the values of GetArrowAtStart, GetArrowAtEnd and GetArrowTurn, so
        // these are compared separately.
        for (int k = 0; k < 3; ++k)
        {
            ASSERT_EQ(p->GetArrowAtStart()[k], fresh.GetArrowAtStart()[k]) << "row " << nRow;
            ASSERT_EQ(p->GetArrowAtEnd()[k], fresh.GetArrowAtEnd()[k]) << "row " << nRow;
        }
        ASSERT_EQ(p->GetArrowTurn(), fresh.GetArrowTurn()) << "row " << nRow;
    }
}

TEST(NailRowGeometry, InfoTextShowsPoints)
{
    TestElement file;
    CNR* p = MakeRow(file, 100, 50, 1300, 50, 100);
    // MakeRow sets the index to 1; the row is filled again to get the 3 that the text must show.
    p->SetText(CString(L"NR ;"));
    p->SetFromValues(0, 100, 50, 1300, 50, 100, 3);
    EXPECT_NE(S(p->GetInfoText())
                  .find("|1|  xla: 100,  yla: 50,  zla: 0,  xle: 1300,  yle: 50,  zle: 0,  i: 3"),
              std::string::npos);
}

TEST(NailRowGeometry, FaceOffsetLiftsDrawingCopies)
{
    TestElement file;
    EditBoard* pOuter = Add<EditBoard>(file, 28, 10.0, 0.0);
    CNR* p = MakeRow(file, 0, 0, 100, 0, 50);
    // The outer board lies at z 0, and the offset of -1 goes into both the drawing start and the
    // nail positions, so each ends at 0 - 1 = -1.
    p->SetParentBauteil(pOuter);
    EXPECT_FLOAT_EQ(p->GetFaceOffset(), -1.0f) << "inside element, outer face";
    EXPECT_FLOAT_EQ(p->GetDrawStart()[2], -1.0f);
    EXPECT_DOUBLE_EQ(double(p->GetPosition(0).GetZ()), -1.0);
}
} // namespace
