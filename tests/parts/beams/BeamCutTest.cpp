// The beam cut: the part of A outside B as new beams, with golden lines.
#include "BeamTestSupport.h"

namespace
{
const wchar_t* const kA = L"BT4      2000,100,160,0,100,0,0,2000,0,2000,100,1,H,0;";

class BeamCutTest : public BeamTest
{
protected:
    std::vector<std::string> Cut(C3DObject* a, C3DObject* b, bool* pbOk)
    {
        std::vector<C3DObject*> pieces;
        *pbOk = CBalken::CutBeam(a, b, pieces);
        std::vector<std::string> lines;
        for (C3DObject* p : pieces)
            lines.push_back(Text(Adopt(p)->GetText()));
        return lines;
    }
};
} // namespace

TEST_F(BeamCutTest, CrossingCutterGivesTwoPiecesOfFullWidth)
{
    CBT4* a = Read4(kA);
    CBT4* b = Read4(L"BT4      200,100,160,950,-50,1050,-50,1050,150,950,150,2,C,0;");
    ASSERT_EQ(b->GetUngueltig(), 0);
    bool bOk = false;
    const std::vector<std::string> lines = Cut(a, b, &bOk);
    EXPECT_TRUE(bOk);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "BT4 950,100,160,0,100,0,0,950,0,950,100,1,H,0;");
    EXPECT_EQ(lines[1], "BT4 950,100,160,1050,100,1050,0,2000,0,2000,100,1,H,0;");
    C3DObject* p1 = nullptr;
    C3DObject* p2 = nullptr;
    ASSERT_TRUE(CBalken::CutBeam(a, b, &p1, &p2));
    Adopt(p1);
    Adopt(p2);
    EXPECT_DOUBLE_EQ(D(p1->GetLaenge()), 950);
    EXPECT_DOUBLE_EQ(D(p2->GetBreite()), 100);
}

TEST_F(BeamCutTest, CutterBeyondTheEndCutsNothing)
{
    CBT4* a = Read4(kA);
    CBT4* b = Read4(L"BT4      200,100,160,2950,-50,3050,-50,3050,150,2950,150,2,C,0;");
    bool bOk = true;
    EXPECT_TRUE(Cut(a, b, &bOk).empty());
    EXPECT_FALSE(bOk);
}

// Fault mended: a remainder that made no beam, and every piece from the
// third on, was dropped while the caller deleted A: timber disappeared.
TEST_F(BeamCutTest, RemainderThatMakesNoBeamRefusesTheWholeCut)
{
    CBT4* a = Read4(kA);
    // A notch from one long side to the middle: an eight-corner remainder.
    CBT4* notch = Read4(L"BT4      200,100,160,900,50,1100,50,1100,250,900,250,2,N,0;");
    bool bOk = true;
    EXPECT_TRUE(Cut(a, notch, &bOk).empty());
    EXPECT_FALSE(bOk);
    // A chevron whose notch leaves a third, narrow part under it.
    CBT6* chevron =
        Read6(L"BT6      250,400,160,800,-50,1000,60,1200,-50,1200,200,1000,200,800,200,3,V,0;");
    ASSERT_EQ(chevron->GetUngueltig(), 0);
    EXPECT_TRUE(Cut(a, chevron, &bOk).empty());
    EXPECT_FALSE(bOk);
    C3DObject* p1 = reinterpret_cast<C3DObject*>(1);
    C3DObject* p2 = p1;
    EXPECT_FALSE(CBalken::CutBeam(a, chevron, &p1, &p2));
    EXPECT_EQ(p1, nullptr);
    EXPECT_EQ(p2, nullptr);
}

TEST_F(BeamCutTest, CornerCutOffGivesASixCornerBeam)
{
    CBT4* a = Read4(L"BT4      2000,100,160,0,100,0,0,2000,0,2000,100,1,H,0;");
    CBT4* b = Read4(L"BT4      70.7107,70.7107,160,2000,50,2050,100,2000,150,1950,100,2,D,0;");
    ASSERT_EQ(b->GetUngueltig(), 0);
    bool bOk = false;
    const std::vector<std::string> lines = Cut(a, b, &bOk);
    EXPECT_TRUE(bOk);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "BT6 2000,100,160,0,100,0,0,0,0,2000,0,2000,50,1950,100,1,H,0;");
}

TEST_F(BeamCutTest, SlantedCutterGivesTwoSlantedEnds)
{
    CBT4* a = Read4(kA);
    CBT4* b = Read4(L"BT4      400,100,160,823.2233,-56.0661,893.9339,-126.7767,1176.7767,156.0661,"
                    L"1106.066,226.7767,2,S,0;");
    ASSERT_EQ(b->GetUngueltig(), 0);
    bool bOk = false;
    const std::vector<std::string> lines = Cut(a, b, &bOk);
    EXPECT_TRUE(bOk);
    ASSERT_EQ(lines.size(), 2u);
    // The lengths are those of the corners as written, as a reading gives.
    EXPECT_EQ(lines[0], "BT4 979.289,100,160,0,100,0,0,879.289,0,979.289,100,1,H,0;");
    EXPECT_EQ(lines[1], "BT4 979.289,100,160,1120.711,100,1020.711,0,2000,0,2000,100,1,H,0;");
}

TEST_F(BeamCutTest, DeactivatedOrInvalidPartsAreNotCut)
{
    CBT4* a = Read4(kA);
    CBT4* b = Read4(L"BT4      200,100,160,950,-50,1050,-50,1050,150,950,150,2,C,0;");
    bool bOk = true;
    b->SetDeactivated(true, false);
    EXPECT_TRUE(Cut(a, b, &bOk).empty());
    EXPECT_FALSE(bOk);
    b->SetDeactivated(false, false);
    a->SetUngueltig(7);
    EXPECT_TRUE(Cut(a, b, &bOk).empty());
    EXPECT_FALSE(bOk);
}
