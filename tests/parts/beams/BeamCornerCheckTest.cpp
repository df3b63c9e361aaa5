// The corner-point check: the corner order of an outline, the repair, the
// invalid code 7 and the debug file.
#include "BeamTestSupport.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <bit>
#include <cstdint>
#include <fstream>
#include <random>

namespace
{
const wchar_t* const kLine = L"BT4      2000,100,160,0,0,100,0,100,2000,0,2000,1,P,0;";

struct Pt
{
    double x, y;
};

Pt Transform(Pt p, bool bMirror, double deg)
{
    if (bMirror)
        p.x = -p.x;
    const double a = deg * 3.14159265358979323846 / 180.0;
    return {p.x * std::cos(a) - p.y * std::sin(a), p.x * std::sin(a) + p.y * std::cos(a)};
}

double Dist(const CPosition& a, const CPosition& b)
{
    return std::hypot(double(a.GetX() - b.GetX()), double(a.GetY() - b.GetY()));
}
} // namespace

// Every way of walking a 100 x 2000 outline (each start, both directions)
// given as the four corners, mirrored or not and turned by several angles,
// is put into the one order:
// LinksUnten-LinksOben the left long side, the outline counter-clockwise.
TEST_F(BeamTest, CornerCheckOrdersEveryPermutationMirrorAndRotation)
{
    const Pt base[4] = {{0, 0}, {0, 2000}, {100, 2000}, {100, 0}};
    for (bool bMirror : {false, true})
    {
        for (double deg : {0.0, 30.0, 90.0, 135.0, 200.0, 270.0, 315.0})
        {
            std::vector<std::array<double, 8>> results;
            for (int nWalk = 0; nWalk < 8; ++nWalk)
            {
                std::array<int, 4> perm;
                for (int i = 0; i < 4; ++i)
                    perm[i] = ((nWalk % 4) + (nWalk < 4 ? i : 4 - i)) % 4;
                CBT4* b = Adopt(new CBT4(&m_file));
                b->SetText(CString(kLine));
                b->SetBreite(CReal(100));
                b->SetHoehe(CReal(160));
                CPosition c[4];
                for (int i = 0; i < 4; ++i)
                {
                    const Pt p = Transform(base[perm[i]], bMirror, deg);
                    c[i] = CPosition(p.x, p.y, 0.0);
                }
                b->SetCorners(c[0], c[1], c[3], c[2]); // check order LU, LO, RO, RU
                CBalken::CheckCornerPoints(b, true);
                ASSERT_EQ(b->GetUngueltig(), 0) << bMirror << " " << deg << " " << nWalk;
                EXPECT_NEAR(Dist(b->LinksUnten, b->LinksOben), 2000, 1e-6);
                EXPECT_NEAR(Dist(b->LinksUnten, b->RechtsUnten), 100, 1e-6);
                EXPECT_NEAR(Dist(b->RechtsOben, b->LinksOben), 100, 1e-6);
                // The length follows the corners as the line writes them
                // (to thousandths).
                EXPECT_NEAR(D(b->GetLaenge()), 2000, 2e-3);
                results.push_back({D(b->GetXLU()), D(b->GetYLU()), D(b->GetXLO()), D(b->GetYLO()),
                                   D(b->GetXRO()), D(b->GetYRO()), D(b->GetXRU()), D(b->GetYRU())});
                // The repaired beam is well ordered: a second check finds nothing.
                EXPECT_FALSE(CBalken::CheckCornerPoints(b, false));
            }
            for (const auto& r : results)
                EXPECT_EQ(r, results.front()) << bMirror << " " << deg;
        }
    }
}

TEST_F(BeamTest, CornerCheckReportsTheSpecExampleAndRepairs)
{
    CBT4* b = Read4(L"BT4      2000,100,160,0,0,0,2000,100,2000,100,0,1,P;");
    // Read as LU (0,0), RU (0,2000), RO (100,2000), LO (100,0): clockwise,
    // exchanged by the reader, then repaired by the check.
    EXPECT_EQ(b->GetUngueltig(), 0);
    EXPECT_DOUBLE_EQ(D(b->GetXLO()), 0);
    EXPECT_DOUBLE_EQ(D(b->GetYLO()), 2000);
    EXPECT_DOUBLE_EQ(D(b->GetXRU()), 100);
    EXPECT_DOUBLE_EQ(D(b->GetYRU()), 0);
}

// Fault mended: outside reading the check repaired the record itself, an
// edit without undo snapshot; now it reports that a repair is due.
TEST_F(BeamTest, CornerCheckWithoutRepairOnlyReports)
{
    CBT4* b = Read4(kLine);
    const CString strText = b->GetText();
    b->SetCorners(CPosition(0, 0, 0), CPosition(100, 0, 0), CPosition(0, 2000, 0),
                  CPosition(100, 2000, 0));
    EXPECT_TRUE(CBalken::CheckCornerPoints(b, false));
    EXPECT_DOUBLE_EQ(D(b->GetXLO()), 100); // unchanged
    EXPECT_EQ(Text(b->GetText()), Text(strText));
    const std::string report = DebugFileText();
    EXPECT_NE(report.find(Text(strText) + " 1 0 100 2000 0\n"), std::string::npos) << report;
    EXPECT_NE(report.find(Text(strText) + " 3 100 0 0 2000\n"), std::string::npos) << report;
    EXPECT_TRUE(CBalken::CheckCornerPoints(b, true));
    EXPECT_DOUBLE_EQ(D(b->GetXLO()), 0);
    EXPECT_FALSE(CBalken::CheckCornerPoints(b, false));
}

// Fault mended: the check cleared every invalid code, not only its own 7.
TEST_F(BeamTest, CornerCheckClearsOnlyItsOwnCode)
{
    CBT4* b = Read4(kLine);
    b->SetUngueltig(8);
    CBalken::CheckCornerPoints(b, true);
    EXPECT_EQ(b->GetUngueltig(), 8);
    b->SetUngueltig(0);
    b->SetBreite(CReal(50)); // the outline is 100 wide: no order exists
    CBalken::CheckCornerPoints(b, true);
    EXPECT_EQ(b->GetUngueltig(), 7);
    EXPECT_NE(DebugFileText().find(Text(b->GetText()) + "\n\n"), std::string::npos);
    b->SetBreite(CReal(100));
    CBalken::CheckCornerPoints(b, false);
    EXPECT_EQ(b->GetUngueltig(), 0);
}

TEST_F(BeamTest, CornerCheckOfDegenerateAndSixCornerOutlines)
{
    // A triangle: RechtsOben and RechtsUnten coincide and both get the point.
    CBT4* t = Read4(L"BT4      2000,100,160,0,0,100,0,100,0,0,2000,1,T;");
    EXPECT_EQ(t->GetUngueltig(), 0);
    EXPECT_DOUBLE_EQ(D(t->GetXRO()), D(t->GetXRU()));
    EXPECT_DOUBLE_EQ(D(t->GetYRO()), D(t->GetYRU()));
    // MitteUnten alone on RechtsUnten: five distinct points, MitteUnten takes it.
    CBT6* s = Read6(L"BT6      2050,100,160,0,0,100,0,100,0,100,2000,50,2050,0,2000,1,S;");
    EXPECT_EQ(s->GetUngueltig(), 0);
    EXPECT_DOUBLE_EQ(D(s->GetMitteUntenX()), 100);
    EXPECT_DOUBLE_EQ(D(s->GetMitteUntenY()), 0);
    EXPECT_DOUBLE_EQ(D(s->GetMitteObenX()), 50);
    EXPECT_DOUBLE_EQ(D(s->GetMitteObenY()), 2050);
}

// Faults mended: a point inside a side was left out and the shorter list
// stored, one corner taking another's place; a crossed outline, or one that
// came back to a corner, was stored in a reading that the next one took
// apart; the length was taken from corners finer than the line writes
// them. Each line read back changed on every save.
TEST_F(BeamTest, BeamLinesReadBackAsWritten)
{
    const wchar_t* const kInside =
        L"BT6      1240,80,160,0,80,-20,40,0,0,1200,0,1220,0,9200,80,9,Keil,12.5;";
    CBT6* s = Read6(kInside);
    EXPECT_EQ(s->GetUngueltig(), 7);
    EXPECT_EQ(Text(s->GetText()), Text(kInside));
    struct Case
    {
        const wchar_t* pszLine;
        bool bSix;
    } cases[] = {
        {kInside, true},
        {L"BT4      2000,100,160,0,0,0,1000,0,2000,100,2000,1,P,0;", false},
        {L"BT4      1000,80,200,0,5,80,0,80,1000,0,0,5,A1;", false},
        {L"BT4      1000,8,45,1,13,1,1,2,3,33.3333333,45,0,,0;", false},
        {L"BT6      1000,8,45,0,0,0.33333,5,8.66666,0,8,1000.55555,4,990.1,0,1000,1,S;", true},
        // An outline that comes back to a corner: a spike.
        {L"BT6      80,80,160,0,0,40,1200,80,0,8,0,0,0,0,81200,0,,0;", true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(Text(c.pszLine));
        C3DObject* once = c.bSix ? static_cast<C3DObject*>(Read6(c.pszLine)) : Read4(c.pszLine);
        const CString strOnce = once->GetText();
        C3DObject* twice = c.bSix ? static_cast<C3DObject*>(Read6(strOnce.GetString()))
                                  : Read4(strOnce.GetString());
        EXPECT_EQ(Text(twice->GetText()), Text(strOnce));
        EXPECT_EQ(twice->GetUngueltig(), once->GetUngueltig());
    }
}

// Fault mended: the debug file had a fixed name in a shared folder, was
// opened through links and grew without bound.
TEST_F(BeamTest, DebugFileIsPrivateNotFollowedAndCapped)
{
    EXPECT_EQ(Text(CBalken::GetDebugFilePath()),
              (m_dir / "ZavEditor" / "PruefeBT4orBT6_Punkte.txt").string());
    std::filesystem::create_directories(m_dir / "ZavEditor");
    const auto target = m_dir / "elsewhere.txt";
    std::ofstream(target) << "keep";
    std::filesystem::create_symlink(target, m_dir / "ZavEditor" / "PruefeBT4orBT6_Punkte.txt");
    CBT4* b = Read4(kLine);
    b->SetBreite(CReal(50));
    CBalken::CheckCornerPoints(b, false);
    std::ifstream in(target);
    std::string s;
    std::getline(in, s);
    EXPECT_EQ(s, "keep");
    std::filesystem::remove(m_dir / "ZavEditor" / "PruefeBT4orBT6_Punkte.txt");
    std::ofstream(m_dir / "ZavEditor" / "PruefeBT4orBT6_Punkte.txt")
        << std::string(static_cast<size_t>(CBalken::kDebugFileCap), 'x');
    CBalken::CheckCornerPoints(b, false);
    const std::string text = DebugFileText();
    EXPECT_LT(text.size(), 1000u);
    EXPECT_EQ(text.rfind(Text(b->GetText()), 0), 0u);
}

namespace
{
// Every bit of a beam's length and second corner set.
std::vector<uint64_t> SecondSetBits(CBT4* b)
{
    std::vector<uint64_t> bits = {std::bit_cast<uint64_t>(b->GetLaenge().GetValue())};
    for (int k = 0; k < b->GetCornerCount(); ++k)
    {
        const CPosition& c = b->OutlineCorner2(k);
        for (const CReal& v : {c.GetX(), c.GetY(), c.GetZ()})
            bits.push_back(std::bit_cast<uint64_t>(v.GetValue()));
    }
    return bits;
}
} // namespace

// The reading's corner check leaves the second corner set and the length
// as they are when it moves no corner: over random beams, finding them
// again from the corners after the reading changes no bit.
TEST_F(BeamTest, ReadingKeepsTheSecondCornerSetItFound)
{
    std::mt19937 rng(3);
    const double kSteps[] = {1.0, 0.5, 0.001, 0.0004, 1.0 / 3.0};
    auto coord = [&] {
        return std::to_string(int(rng() % 9) * 25 - 50) + "." + std::to_string(rng() % 1000) +
               (rng() % 4 == 0 ? "7" : "");
    };
    int nRead = 0;
    for (int nCase = 0; nCase < 600; ++nCase)
    {
        const bool bSix = nCase % 2 == 1;
        std::string line = bSix ? "BT6      1000," : "BT4      1000,";
        line += std::to_string(20 + rng() % 200) + ",160";
        // Rectangles and sixes in a frame turned a little, and free points.
        const double a = (rng() % 7) * kSteps[rng() % 5];
        const double ca = std::cos(a), sa = std::sin(a), w = 40 + rng() % 100, l = 2000;
        const double four[][2] = {{0, 0}, {w, 0}, {w, l}, {0, l}};
        const double six[][2] = {{0, 0}, {w / 2, -10}, {w, 0}, {w, l}, {w / 2, l + 10}, {0, l}};
        for (int k = 0; k < (bSix ? 6 : 4); ++k)
        {
            const double* p = bSix ? six[k] : four[k];
            if (nCase % 5 == 4)
                line += "," + coord() + "," + coord();
            else
                line += "," + std::to_string(p[0] * ca - p[1] * sa) + "," +
                        std::to_string(p[0] * sa + p[1] * ca);
        }
        line += ",1,C,0;";
        const std::wstring text(line.begin(), line.end());
        CBT4* b = bSix ? Read6(text.c_str()) : Read4(text.c_str());
        const std::vector<uint64_t> read = SecondSetBits(b);
        b->UpdateLengthFromCorners();
        EXPECT_EQ(SecondSetBits(b), read) << line;
        ++nRead;
    }
    EXPECT_EQ(nRead, 600);
}
