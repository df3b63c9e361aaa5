// The line intersection with a beam body, with golden points.
#include "BeamTestSupport.h"

#include <climits>
#include <sstream>

namespace
{
std::string Show(const CPositionDouble& r)
{
    std::ostringstream s;
    auto one = [&s](const CReal& x, const CReal& y, const CReal& z) {
        if (x == INT_MAX)
            s << "-";
        else
            s << double(x) << " " << double(y) << " " << double(z);
    };
    one(r.GetX1(), r.GetY1(), r.GetZ1());
    s << " | ";
    one(r.GetX2(), r.GetY2(), r.GetZ2());
    return s.str();
}

CPosition P(double x, double y, double z) { return CPosition(x, y, z); }
} // namespace

// Cases: through base and top, missing the body (then found with the body
// lengthened by its length, or by 80), starting inside the body, lying in the
// base face, across the sides, through top and end. Fault mended: a single
// meeting point was thrown away, and point 2 could hold a computed point
// that was no meeting point.
TEST_F(BeamTest, LineIntersectionGoldenPoints)
{
    CBT4* b = Read4(L"BT4      1000,80,200,0,0,80,0,80,1000,0,1000,5,A1,0;");
    struct Case
    {
        int nCase;
        CPosition p1, p2;
        const char* pszBT4;
        const char* pszBT6;
    };
    const Case cases[] = {
        {0, P(500, 40, -10), P(500, 40, 300), "500 40 0 | 500 40 200", "500 40 0 | 500 40 160"},
        {0, P(2000, 40, -10), P(2000, 40, 300), "- | -", "- | -"},
        {22, P(2000, 40, -10), P(2000, 40, 300), "2000 40 0 | 2000 40 200",
         "2000 40 0 | 2000 40 160"},
        {12, P(1050, 40, -10), P(1050, 40, 300), "1050 40 0 | 1050 40 200",
         "1050 40 0 | 1050 40 160"},
        {0, P(500, 40, 100), P(500, 40, 300), "- | 500 40 200", "- | 500 40 160"},
        {0, P(-10, 40, 0), P(1010, 40, 0), "0 40 0 | 1000 40 0", "0 40 0 | 0 40 0"},
        {0, P(500, -10, 100), P(500, 90, 100), "500 80 100 | 500 0 100", "500 80 100 | 500 0 100"},
        {0, P(500, 40, 250), P(1200, 40, 50), "675 40 200 | 1000 40 107.143", "- | 815 40 160"},
    };
    CBT6* s = Read6(L"BT6      1240,80,160,0,80,-20,40,0,0,1200,0,1220,40,1200,80,8,Keil,0;");
    for (const Case& c : cases)
    {
        EXPECT_EQ(Show(b->IntersectLineWithPart(c.nCase, c.p1, c.p2)), c.pszBT4);
        EXPECT_EQ(Show(s->IntersectLineWithPart(c.nCase, c.p1, c.p2)), c.pszBT6);
    }
}
