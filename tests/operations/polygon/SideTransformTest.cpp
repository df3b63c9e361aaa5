// The reference-side mapping of a vertex's coordinate pair: every mode,
// side pair and direction against the rule tables written out as data, the
// worked numbers, and the arc-direction and correction-code helpers.
#include "PolygonTestSupport.h"

#include <string>
#include <utility>
#include <vector>

namespace
{
// One row of a mode's table: the pairs (from, to) it holds for, or the
// target face with the directions; the two results and whether the arc
// direction flips. Rows are tried in order.
struct Rule
{
    // A non-empty list makes Holds ignore nTo; only a row with an empty list is matched by its
    // target face, and then the source side plays no part.
    std::vector<std::pair<int, int>> pairs;
    int nTo = 0;
    // An empty list lets the row hold for every direction.
    std::vector<int> dirs;
    const char* pszC;
    const char* pszD;
    bool bFlip = false;
    int nOwnSide = 0; // mode 3: the machining's own side, 0 any
};

const std::vector<std::pair<int, int>> kAdjacent = {{1, 2}, {2, 1}, {3, 4}, {4, 3}};
const std::vector<std::pair<int, int>> kAcross = {{1, 4}, {4, 1}, {2, 3}, {3, 2}};
const std::vector<std::pair<int, int>> kOpposite = {{1, 3}, {3, 1}, {2, 4}, {4, 2}};
// For these directions Expected swaps C with D and A with B before a rule is evaluated, so the
// expressions in the tables work on the swapped values.
const std::vector<int> kOdd = {1, -1, 3, -3};

// Returns the rows for one mode; modes 0 and 4 share the default table. A combination without a
// row is no error: Expected then keeps the pair, swapped for an odd direction, and the arc
// direction does not flip.
std::vector<Rule> RulesOf(int nMode)
{
    switch (nMode)
    {
    case 1:
        return {{{{1, 2}, {3, 4}}, 0, {}, "A-C", "D", true},
                {{{2, 1}, {4, 3}}, 0, {}, "C", "B-D", true},
                {kOpposite, 0, {}, "A-C", "B-D", true}};
    case 2:
        // With A=100, B=60, C=10, D=5 and direction 1 towards face 5, the swap comes first (A=60,
        // B=100, C=5, D=10), so B-C gives 95 and D gives 10.
        return {{{}, 5, {1}, "B-C", "D"},
                {{}, 6, {1}, "C", "A-D"},
                {kAdjacent, 0, {}, "A-C", "D"},
                {kAcross, 0, {}, "C", "B-D"},
                {{{1, 3}, {3, 1}}, 0, {}, "A-C", "D", true},
                {{{2, 4}, {4, 2}}, 0, {}, "C", "B-D", true}};
    case 3: return {}; // written out in Mode3 below
    default:
        return {{{}, 5, {2, -2}, "B-C", "A-D"},  {{}, 5, {1}, "B-C", "D"},
                {{}, 6, {2, -2}, "B-C", "A-D"},  {{}, 6, {1}, "C", "A-D"},
                {kAdjacent, 0, {}, "A-C", "D"},  {kAcross, 0, {}, "C", "B-D"},
                {kOpposite, 0, {}, "A-C", "B-D"}};
    }
}

// Tests one row against a side pair and direction. The direction has to fit in both forms of row,
// with or without pairs.
bool Holds(const Rule& r, int f, int t, int dir)
{
    const bool bDir =
        r.dirs.empty() || std::find(r.dirs.begin(), r.dirs.end(), dir) != r.dirs.end();
    if (!r.pairs.empty())
        return bDir &&
               std::find(r.pairs.begin(), r.pairs.end(), std::make_pair(f, t)) != r.pairs.end();
    return r.nTo == t && bDir;
}

// Evaluates a table expression with the values as Expected passes them, that is after any swap.
// The two plain negations are needed by Mode3 only.
double Eval(const std::string& e, double A, double B, double C, double D)
{
    if (e == "A-C")
        return A - C;
    if (e == "B-C")
        return B - C;
    if (e == "A-D")
        return A - D;
    if (e == "B-D")
        return B - D;
    if (e == "-C")
        return -C;
    if (e == "-D")
        return -D;
    return e == "C" ? C : D;
}

// Mode 3: negations only.
std::pair<const char*, const char*> Mode3(int f, int t, int dir, int s)
{
    const bool bOdd = std::find(kOdd.begin(), kOdd.end(), dir) != kOdd.end();
    // Staying on the same side negates nothing, but for an odd direction Expected has already
    // swapped the pair, so C and D change places even here.
    if (f == t)
        return {"C", "D"};
    // Towards an end face only odd or even direction counts, not its sign, and the machining's own
    // side is not looked at.
    if (t == 5 || t == 6)
        return !bOdd    ? std::make_pair("C", "D")
               : t == 5 ? std::make_pair("-C", "D")
                        : std::make_pair("C", "-D");
    // Directions 1 and -3 differ by four steps and share one result, as do -1 and 3 below with the
    // opposite signs. For own side 5, direction 1 and C=10, D=5 the swapped pair is (5, 10) and
    // the result (5, -10); direction -1 gives (-5, 10).
    if (dir == 1 || dir == -3)
        return s == 5   ? std::make_pair("C", "-D")
               : s == 6 ? std::make_pair("-C", "D")
                        : std::make_pair("C", "D");
    if (dir == -1 || dir == 3)
        return s == 5   ? std::make_pair("-C", "D")
               : s == 6 ? std::make_pair("C", "-D")
                        : std::make_pair("C", "D");
    if (dir == 2 || dir == -2)
        return {"-C", "-D"};
    return {"C", "D"};
}

struct Result
{
    double c, d;
    int o;
};

// Works out the expected result independently of the tested method, in a fixed order: mode 1
// replaces inputs, odd directions swap, a rule is applied, and mode 1 clears the coordinate
// belonging to the target side.
Result Expected(int nMode, int f, int t, int dir, int s, double A, double B, double C, double D)
{
    if (nMode == 1)
    {
        // Mode 1 puts the point on the edge its source side stands for, side 1 at C=A and side 3
        // at C=0, sides 2 and 4 likewise for D. This has to come before the swap, because it uses
        // the unswapped sizes.
        C = f == 1 ? A : f == 3 ? 0 : C;
        D = f == 2 ? B : f == 4 ? 0 : D;
    }
    if (std::find(kOdd.begin(), kOdd.end(), dir) != kOdd.end())
    {
        // The sizes are swapped along with the coordinates so that A still belongs to C and B to
        // D; otherwise A-C would subtract from the wrong size.
        std::swap(C, D);
        std::swap(A, B);
    }
    Result r{C, D, 0};
    if (nMode == 3)
    {
        const auto e = Mode3(f, t, dir, s);
        r = {Eval(e.first, A, B, C, D), Eval(e.second, A, B, C, D), 0};
    }
    else if (!(nMode == 1 && (t == 5 || t == 6)))
    {
        for (const Rule& rule : RulesOf(nMode))
        {
            if (!Holds(rule, f, t, dir))
                continue;
            r = {Eval(rule.pszC, A, B, C, D), Eval(rule.pszD, A, B, C, D), rule.bFlip ? 1 : 0};
            break;
        }
    }
    if (nMode == 1)
    {
        // Cleared last, after swap and rule, since this depends on the target side and overrides
        // whatever the rule gave.
        r.c = (t == 1 || t == 3) ? 0 : r.c;
        r.d = (t == 2 || t == 4) ? 0 : r.d;
    }
    return r;
}
} // namespace

using SideTransformTest = PolygonPartsTest;

TEST_F(SideTransformTest, EveryModeSidePairAndDirectionFollowsTheTables)
{
    // The four values are chosen so that the differences stay apart (A-C 90, B-C 50, A-D 95, B-D
    // 55) and a mixed-up expression shows as a wrong number.
    const double A = 100, B = 60, C = 10, D = 5;
    // The own side changes the expectation in mode 3 only, where 5 and 6 have signs of their own;
    // 2 stands for the remaining sides.
    for (int s : {2, 5, 6})
    {
        CPAF* p = Make<CPAF>();
        p->SetBezugsebene(s);
        for (int nMode = 0; nMode <= 4; ++nMode)
            for (int f = 1; f <= 6; ++f)
                for (int t = 1; t <= 6; ++t)
                    for (int dir = -3; dir <= 3; ++dir)
                    {
                        CReal oc, od;
                        // Starts at a value that is not expected for any combination, so an output
                        // left unwritten fails the comparison.
                        int o = -1;
                        EXPECT_TRUE(p->TransformBySide(nMode, A, B, dir, f, t, C, D, 0, oc, od, o));
                        const Result e = Expected(nMode, f, t, dir, s, A, B, C, D);
                        EXPECT_DOUBLE_EQ(double(oc), e.c) << nMode << f << t << dir << s;
                        EXPECT_DOUBLE_EQ(double(od), e.d) << nMode << f << t << dir << s;
                        EXPECT_EQ(o, e.o) << nMode << f << t << dir << s;
                    }
    }
}

TEST_F(SideTransformTest, WorkedNumbers)
{
    CPAF* p = Make<CPAF>();
    CReal c, d;
    int o = 0;
    // Opposite sides in mode 0: 100-10=90 and 60-5=55, with arc direction 2 passed through.
    // Direction 1 in the next call swaps first, giving 60-5=55 and 100-10=90.
    p->TransformBySide(0, 100, 60, 0, 1, 3, 10, 5, 2, c, d, o);
    EXPECT_EQ(double(c), 90.0);
    EXPECT_EQ(double(d), 55.0);
    EXPECT_EQ(o, 2);
    p->TransformBySide(0, 100, 60, 1, 1, 3, 10, 5, 2, c, d, o);
    EXPECT_EQ(double(c), 55.0);
    EXPECT_EQ(double(d), 90.0);
    // Source side 1 sets C to 100, so A-C is 0; target side 2 clears D. The flip turns arc
    // direction 2 into 3.
    p->TransformBySide(1, 100, 60, 0, 1, 2, 10, 5, 2, c, d, o);
    EXPECT_EQ(double(c), 0.0);
    EXPECT_EQ(double(d), 0.0);
    EXPECT_EQ(o, 3);
    p->TransformBySide(3, 100, 60, 2, 2, 4, 10, 5, 0, c, d, o);
    EXPECT_EQ(double(c), -10.0);
    EXPECT_EQ(double(d), -5.0);
}

TEST_F(SideTransformTest, ArcDirectionAndCorrectionCodeAgainstTheWinding)
{
    EXPECT_EQ(SwapOrientation(0), 1);
    EXPECT_EQ(SwapOrientation(3), 2);
    EXPECT_EQ(SwapOrientation(7), 7);
    struct Case
    {
        const wchar_t* pszCode;
        bool bCounterClockwise;
        bool bMatches;
    };
    // Code 1150 fits a counterclockwise path and 250 a clockwise one, while -150 fits neither.
    const Case cases[] = {{L"1150", true, true}, {L"1150", false, false}, {L"250", false, true},
                          {L"250", true, false}, {L"-150", true, false},  {L"-150", false, false}};
    for (const Case& c : cases)
    {
        CPAF* p = Read<CPAF>(L"PAF", L"1;", m_pBoard);
        CString v1 = L"PP 0,0,-5," + CString(c.pszCode) + L";";
        CString v2 = L"PP 100,0,-5,0;";
        // The path first runs along +X, so a third vertex at Y 100 makes a left turn and one at Y
        // -100 a right turn.
        CString v3 = CString(L"PP 100,") + (c.bCounterClockwise ? L"100" : L"-100") + L",-5,0;";
        AddVertices(*p, {v1.GetString(), v2.GetString(), v3.GetString()});
        EXPECT_EQ(VertexSideMatchesDirection(VertexAt(*p, 0)) != 0, c.bMatches) << c.pszCode;
    }
    // A single vertex has no turn to compare with, and the answer is false.
    CPAF* q = Read<CPAF>(L"PAF", L"1;", m_pBoard);
    AddVertices(*q, {L"PP 0,0,-5,150;"});
    EXPECT_FALSE(VertexSideMatchesDirection(VertexAt(*q, 0)));
}
