// Board infos of the overlap calculation: corner polygons and edges of PLX
// and SLX boards, the frame and inside tests, point sorting, and outlines
// from point lists with their arcs bounded, and the board's polygon
// machining lists.
#include "elementcalc/overlap/CPSFPlatteInfo.h"
#include "core/ZavTyp.h"
#include "geometry/CZavVector.h"
#include "model/CPP.h"
#include "parts/boards/CPLX.h"

#include "../../zavfile/ZavTestHelpers.h"

#include <climits>
#include <limits>
#include <cmath>

namespace
{
class PSFPlatteInfoTest : public ZavFileTest
{
protected:
    void TearDown() override
    {
        m_file.DeleteContents(false);
        ZavFileTest::TearDown();
    }
    // The first board of the element read from the lines.
    C3DObject* Board(const std::string& lines)
    {
        EXPECT_TRUE(Load(m_file, "VERSION 3.2;\r\n" + lines));
        for (POSITION pos = m_file.GetObjectList()->GetHeadPosition(); pos;)
        {
            auto* p = static_cast<C3DObject*>(m_file.GetObjectList()->GetNext(pos));
            if (p->IsPlatte())
                return p;
        }
        return nullptr;
    }
    static std::string Points(const std::vector<CPSFPunkt>& v)
    {
        std::string s;
        for (const CPSFPunkt& p : v)
            s += (s.empty() ? "" : " ") + std::to_string(int(std::lround(p.m_pt.x))) + "," +
                 std::to_string(int(std::lround(p.m_pt.y)));
        return s;
    }
    static CPSFPunkt P(double x, double y)
    {
        CPSFPunkt p;
        p.SetPoint(Vec3(x, y, 0));
        return p;
    }
    CZavFile m_file;
};
} // namespace

TEST_F(PSFPlatteInfoTest, ARectangularBoardGivesItsCornerPolygon)
{
    CPSFPlatteInfo info;
    info.Init(Board("PLI1     2500,1250,12.5,100,200,1,Gips;\r\n"), true);
    EXPECT_EQ(Points(info.GetEcken()), "100,200 2600,200 2600,1450 100,1450 100,200");
    EXPECT_EQ(Points(info.GetKontur()), Points(info.GetEcken()));
    EXPECT_EQ(info.GetFrame().size(), 4u);
    EXPECT_EQ(info.GetEdges().size(), 4u);
    EXPECT_EQ(info.GetEdges()[0]->GetPlatteId(), info.GetPlatteId());
    EXPECT_EQ(double(info.GetXMU()), -2147483648.0);
    EXPECT_EQ(double(info.GetYMO()), -2147483648.0);
    EXPECT_TRUE(info.HasAllCorners());
    EXPECT_NEAR(double(info.GetTopZ()), double(info.GetPlatte()->GetZLU()) + 12.5, 1e-9);
}

TEST_F(PSFPlatteInfoTest, APanelWithACoincidentMiddleCornerHasFiveEdges)
{
    CPSFPlatteInfo info;
    info.Init(Board("SLA2     1250,2800,12.5,0,0,0,0,1250,0,1250,2800,625,2900,0,2800,4,F;\r\n"),
              true);
    EXPECT_EQ(info.GetFrame().size(), 6u);
    EXPECT_EQ(info.GetEdges().size(), 5u);
    EXPECT_EQ(Points(info.GetKontur()), "0,0 0,0 1250,0 1250,2800 625,2900 0,2800 0,0");
}

TEST_F(PSFPlatteInfoTest, OperationListsAndTheirFirstIndex)
{
    CPSFPlatteInfo info;
    EXPECT_EQ(info.GetOperationList(ZavTyp::kPSG), nullptr) << "without board";
    C3DObject* pBoard = Board("PLI1     2500,1250,12.5,100,200,4,Gips;\r\nPSG     2;\r\n"
                              "PP       150,250,0;\r\nPP       300,250,0;\r\n");
    info.Init(pBoard, true);
    CObList* pPSG = info.GetOperationList(ZavTyp::kPSG);
    ASSERT_NE(pPSG, nullptr);
    ASSERT_EQ(pPSG->GetCount(), 1);
    EXPECT_EQ(static_cast<C3DObject*>(pPSG->GetHead())->GetTyp(), ZavTyp::kPSG);
    for (int t : {ZavTyp::kPSF, ZavTyp::kPAF, ZavTyp::kPML, ZavTyp::kPSZ})
    {
        ASSERT_NE(info.GetOperationList(t), nullptr) << t;
        EXPECT_TRUE(info.GetOperationList(t)->IsEmpty()) << t;
    }
    for (int t : {ZavTyp::kNR, ZavTyp::kPZF, 0})
        EXPECT_EQ(info.GetOperationList(t), nullptr) << t;
    CObList boards;
    EXPECT_EQ(CPSFPlatteInfo::GetFirstIndex(nullptr), INT_MIN);
    EXPECT_EQ(CPSFPlatteInfo::GetFirstIndex(&boards), INT_MIN);
    boards.AddTail(pBoard);
    EXPECT_EQ(CPSFPlatteInfo::GetFirstIndex(&boards), 4);
}

TEST_F(PSFPlatteInfoTest, FrameAndInsideTests)
{
    CPSFPlatteInfo info;
    info.Init(Board("PLI1     2500,1250,12.5,100,200,1,Gips;\r\n"), true);
    EXPECT_TRUE(info.IsOnFrame(P(1000, 200.0005)));
    EXPECT_FALSE(info.IsOnFrame(P(1000, 200.002)));
    // Fault mended: a point on the bottom edge was reported inside.
    EXPECT_FALSE(info.IsInside(P(1000, 200)));
    EXPECT_TRUE(info.IsInside(P(1000, 201)));
    EXPECT_FALSE(info.IsInside(P(50, 201)));
    CPSFPlatteInfo empty;
    EXPECT_EQ(empty.GetPlatteId(), -1);
    EXPECT_FALSE(empty.IsInside(P(0, 0)));
}

TEST_F(PSFPlatteInfoTest, SortPointsOrdersByXThenY)
{
    CPSFPunkt pts[] = {P(5, 1), P(3, 2), P(3, 1), P(3.0002, 1)};
    pts[0].m_nTyp = 65;
    CPSFPlatteInfo::SortPoints(4, pts);
    EXPECT_NEAR(pts[1].m_pt.x, 3.0002, 1e-9);
    EXPECT_EQ(Points({pts[0], pts[1], pts[2], pts[3]}), "3,1 3,1 3,2 5,1");
    EXPECT_EQ(pts[0].m_nTyp, 65); // only coordinates move
    CPSFPlatteInfo::SortPoints(0, nullptr);
}

TEST_F(PSFPlatteInfoTest, OutlinesFromPointListsBoundTheirArcs)
{
    struct Case
    {
        const char* pszVertices;
        bool bCheck;
        const char* pszOutline;
        size_t nEdges;
    };
    const Case cases[] = {
        // Small arc out of the board: the rectangle over its chord.
        {"PP       0,0,0;\r\nKB       600,0,500,Acc,0,0,0;\r\nPP       600,400,0;\r\n"
         "PP       0,400,0;\r\nPP       0,0,0;\r\n",
         false, "0,0 0,-100 600,-100 600,0 600,400 0,400 0,0", 4},
        // Large arc: the box of its circle part.
        {"PP       0,0,0;\r\nKB       600,0,500,ACC,0,0,0;\r\nPP       600,400,0;\r\n"
         "PP       0,400,0;\r\nPP       0,0,0;\r\n",
         false, "0,0 -200,0 -200,-900 800,-900 800,0 600,0 600,400 0,400 0,0", 4},
        // An arc into the board: its chord.
        {"PP       0,0,0;\r\nKB       600,0,500,Acw,0,0,0;\r\nPP       600,400,0;\r\n"
         "PP       0,400,0;\r\n",
         false, "0,0 600,0 600,400 0,400 0,0", 4},
        // Clockwise input comes out counter-clockwise.
        {"PP       0,0,0;\r\nPP       0,400,0;\r\nPP       600,400,0;\r\nPP       600,0,0;\r\n"
         "PP       0,0,0;\r\n",
         true, "0,0 600,0 600,400 0,400 0,0", 4},
        // Fault mended: a radius below half the chord gave no number; the
        // chord stands for the arc.
        {"PP       0,0,0;\r\nKB       600,0,200,Acc,0,0,0;\r\nPP       600,400,0;\r\n"
         "PP       0,400,0;\r\nPP       0,0,0;\r\n",
         false, "0,0 600,0 600,400 0,400 0,0", 4},
        // Reaching 100 outside the board is refused under the check.
        {"PP       0,0,0;\r\nKB       600,0,500,Acc,0,0,0;\r\nPP       600,400,0;\r\n"
         "PP       0,400,0;\r\nPP       0,0,0;\r\n",
         true, "0,0 600,0 600,400 0,400 0,0", 4},
        // A chain starting with an arc: the corner polygon.
        {"KB       600,0,500,Acc,0,0,0;\r\nPP       600,400,0;\r\nPP       0,400,0;\r\n", false,
         "0,0 600,0 600,400 0,400 0,0", 4},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszOutline);
        CPSFPlatteInfo info;
        info.Init(Board(std::string("PLI1     600,400,12.5,0,0,1,Gips;\r\n") + c.pszVertices),
                  c.bCheck);
        EXPECT_EQ(Points(info.GetKontur()), c.pszOutline);
        EXPECT_EQ(info.GetEdges().size(), c.nEdges);
        for (const CPSFPunkt& p : info.GetKontur())
            EXPECT_FALSE(std::isnan(p.m_pt.x) || std::isnan(p.m_pt.y));
        m_file.DeleteContents(false);
    }
}

// An arc whose direction code is no number ("nan", "inf") or none (beyond
// an int) joins by its chord. Fault: the code was rounded with lround,
// whose result for such a value is unspecified.
TEST_F(PSFPlatteInfoTest, AnArcWhoseCodeIsNoNumberJoinsByItsChord)
{
    for (const double d : {std::nan(""), std::numeric_limits<double>::infinity(), 1e300})
    {
        SCOPED_TRACE(d);
        // Clockwise: a code 0 would bulge out as a small arc.
        C3DObject* pBoard = Board("PLI1     600,400,12.5,0,0,1,Gips;\r\nPP       0,400,0;\r\n"
                                  "PP       600,400,0;\r\nKB       600,0,500,ACC,0,0,0;\r\n"
                                  "PP       0,0,0;\r\nPP       0,400,0;\r\n");
        ASSERT_NE(pBoard, nullptr);
        for (POSITION pos = m_file.GetObjectList()->GetHeadPosition(); pos;)
        {
            if (CPP* p = dynamic_cast<CPP*>(
                    static_cast<C3DObject*>(m_file.GetObjectList()->GetNext(pos)));
                p && p->GetTyp() == ZavTyp::kKB)
                p->SetPM4(CReal(d));
        }
        CPSFPlatteInfo info;
        info.Init(pBoard, false);
        EXPECT_EQ(Points(info.GetKontur()), "0,400 0,0 600,0 600,400 0,400");
        m_file.DeleteContents(false);
    }
}

TEST_F(PSFPlatteInfoTest, PsfRegionsOfABoard)
{
    C3DObject* pBoard = Board("PLI1     3000,2000,12.5,0,0,1,Gips;\r\n"
                              "PSF      2;\r\n"
                              "MP       500,500,40,0,7;\r\n"
                              "PSF      2;\r\n"
                              "MP       900,500,40,0,8;\r\n"
                              "PSF      2;\r\n"
                              "PP       1000,1000,0,7;\r\n"
                              "PP       1200,1000,0,7;\r\n"
                              "PP       1200,1100,0,7;\r\n"
                              "PP       1000,1100,0,7;\r\n"
                              "PP       1000,1000,0,7;\r\n"
                              "TXT // PSF      2;\r\n"
                              "TXT // MP       2000,500,40,0,7;\r\n");
    ASSERT_NE(pBoard, nullptr);
    CPSFPlatteInfo info;
    info.Init(pBoard, false);
    std::vector<Contour3D> regions;
    info.GetPSFRegions(7, 10, &m_file, 0, 0, 7, regions);
    ASSERT_EQ(regions.size(), 2u); // the other index and the deactivated one add nothing
    // The circle grown by the distance: every point 50 from the centre.
    Contour2D c2;
    CZavVector::ContourTo2D(regions[0], c2);
    EXPECT_EQ(CZavVector::ContourOrientation(c2), 3);
    for (const Vec3& p : regions[0])
    {
        EXPECT_NEAR(std::hypot(p.x - 500, p.y - 500), 50, 1e-6);
        EXPECT_EQ(p.z, 0.0);
    }
    // The rectangle offset outwards by 10.
    Vec3 lo, hi;
    ASSERT_TRUE(CZavVector::BoundingBox3D(regions[1], lo, hi));
    EXPECT_NEAR(lo.x, 990, 1e-6);
    EXPECT_NEAR(hi.y, 1110, 1e-6);
    info.GetPSFRegions(7, 10, &m_file, 0, 0, 0, regions);
    EXPECT_TRUE(regions.empty()); // mask 0 selects no side
}
