// PSF records that the overlap calculation writes around a board's
// drillings and PAF/PSG machinings, as the record lines the element saves,
// and the cut-out infos of a board's PAF openings.
#include "elementcalc/overlap/CPSFPlatteInfo.h"
#include "elementcalc/overlap/CPSFKante.h"
#include "core/ZavTyp.h"
#include "model/CPP.h"
#include "operations/drilling-marking/CBO_.h"
#include "operations/polygon/CPSF.h"

#include "../../zavfile/ZavTestHelpers.h"

namespace
{
const char kBoard[] = "VERSION 3.2;\r\nPLI1     1000,500,12.5,0,0,1,A;\r\n";
const char kDrillings[] = "BOZ      100,200,30,-12.5;\r\nBOZ      300,200,30,-12.5;\r\n";
const char kCircle[] = "PAF      2;\r\nMP       500,250,40,-12.5,111;\r\n";
// An L whose notch at (800,200) the convex hull bridges.
const char kConcave[] =
    "PAF      2;\r\nPP       600,100,-12.5,111;\r\nPP       900,100,-12.5,111;\r\n"
    "PP       900,400,-12.5,111;\r\nPP       800,400,-12.5,111;\r\n"
    "PP       800,200,-12.5,111;\r\nPP       600,200,-12.5,111;\r\n"
    "PP       600,100,-12.5,111;\r\n";

class PSFDrillingsTest : public ZavFileTest
{
protected:
    void TearDown() override
    {
        m_file.DeleteContents(false);
        ZavFileTest::TearDown();
    }
    CPSFPlatteInfo& Info(const std::string& lines)
    {
        EXPECT_TRUE(Load(m_file, kBoard + lines));
        m_info.Init(Boards().at(0), true);
        return m_info;
    }
    std::vector<C3DObject*> Boards()
    {
        std::vector<C3DObject*> v;
        for (C3DObject* p : ObjectsOfClass<C3DObject>(m_file))
            if (p->IsPlatte())
                v.push_back(p);
        return v;
    }
    // The lines the element saves after the board's own records.
    std::string Written(size_t nOwn)
    {
        const std::string s = Output(m_file);
        size_t at = 0;
        for (size_t i = 0; i < nOwn + 2 && at != std::string::npos; ++i)
            at = s.find("\r\n", at) + 2;
        return s.substr(at);
    }
    CZavFile m_file;
    CPSFPlatteInfo m_info;
};
} // namespace

TEST_F(PSFDrillingsTest, DrillingsBecomeCirclesGrownByTheDistance)
{
    CPSFPlatteInfo& info = Info(kDrillings);
    // A drilling on the board's upper face only: the second one is moved to
    // a side face.
    ObjectsOfClass<CBO_>(m_file).at(1)->SetBezugsebeneAndSaved(1);
    info.ApplyDrillings(10, 99, &m_file);
    EXPECT_EQ(Written(2), "PSF     ;\r\nMP     100,200,25.000,0,0,0;\r\n");
    const std::vector<CPSF*> psf = ObjectsOfClass<CPSF>(m_file);
    ASSERT_EQ(psf.size(), 1u);
    EXPECT_EQ(psf[0]->GetOrgTyp(), ZavTyp::kBOZ);
    EXPECT_EQ(psf[0]->GetBauteilTyp(), ZavTyp::kPLI1);
    EXPECT_EQ(psf[0]->GetParentBauteil(), Boards().at(0));
    // The written record reads back as a PSF circle and saves unchanged.
    const std::string saved = Output(m_file);
    m_file.DeleteContents(false);
    ASSERT_TRUE(Load(m_file, saved));
    ASSERT_EQ(ObjectsOfClass<CPSF>(m_file).size(), 1u);
    const std::vector<CPP*> mp = ObjectsOfClass<CPP>(m_file);
    ASSERT_EQ(mp.size(), 1u);
    EXPECT_EQ(mp[0]->GetTyp(), ZavTyp::kMP);
    EXPECT_EQ(double(mp[0]->GetRadius()), 25.0);
}

TEST_F(PSFDrillingsTest, PAFCircleAndConcavePolygonAsRecordLines)
{
    struct Case
    {
        BYTE bHull;
        const char* pszPolygon;
    };
    const Case cases[] = {
        {1, "PSF     ;\r\nPP     910,410,0,0,0.000,0;\r\nPP     910,90,0,0,0.000,0;\r\n"
            "PP     590,90,0,0,0.000,0;\r\nPP     590,204.1421,0,0,0.000,0;\r\n"
            "PP     795.8579,410,0,0,0.000,0;\r\nPP     910,410,0,0,0.000,0;\r\n"},
        {0, "PSF     ;\r\nPP     590,90,0,0,0.000,0;\r\nPP     590,210,0,0,0.000,0;\r\n"
            "PP     790,210,0,0,0.000,0;\r\nPP     790,410,0,0,0.000,0;\r\n"
            "PP     910,410,0,0,0.000,0;\r\nPP     910,90,0,0,0.000,0;\r\n"
            "PP     590,90,0,0,0.000,0;\r\n"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(int(c.bHull));
        Info(std::string(kCircle) + kConcave).ApplyPAFs(10, 10, &m_file, c.bHull, 7);
        EXPECT_EQ(Written(10),
                  std::string("PSF     ;\r\nMP     500,250,50.000,0,0,0;\r\n") + c.pszPolygon);
        const std::vector<CPSF*> psf = ObjectsOfClass<CPSF>(m_file);
        ASSERT_EQ(psf.size(), 2u);
        EXPECT_EQ(psf[0]->GetOrgTyp(), ZavTyp::kPAF);
        EXPECT_EQ(psf[0]->GetBauteilTyp(), ZavTyp::kPLI1);
        m_file.DeleteContents(false);
    }
}

TEST_F(PSFDrillingsTest, PSFPolygonFromPointsIsClosedOnTheBoardFace)
{
    Info("");
    std::vector<CPSFPunkt> points(3);
    points[0].SetPoint(Vec3(10, 10, 0));
    points[1].SetPoint(Vec3(90, 10, 0));
    points[2].SetPoint(Vec3(50, 60, 0));
    CreatePSFFromPoints(&m_file, Boards().at(0), {points[0], points[1]}, 0); // too few
    CreatePSFFromPoints(&m_file, Boards().at(0), points, 57);
    const std::vector<CPSF*> psf = ObjectsOfClass<CPSF>(m_file);
    ASSERT_EQ(psf.size(), 1u);
    EXPECT_EQ(psf[0]->GetOrgTyp(), ZavTyp::kPAF);
    std::vector<CPP*> v;
    for (POSITION pos = psf[0]->m_plPP->GetHeadPosition(); pos;)
        v.push_back(static_cast<CPP*>(psf[0]->m_plPP->GetNext(pos)));
    ASSERT_EQ(v.size(), 4u);
    EXPECT_EQ(double(v[3]->GetPM1()), 10.0);
    EXPECT_EQ(double(v[3]->GetPM2()), 10.0);
    for (size_t i = 0; i < v.size(); ++i)
    {
        EXPECT_EQ(v[i]->GetAuxInt1(), ZavTyp::kPLI1);
        EXPECT_EQ(double(v[i]->GetPM6()), 12.5); // the upper face of the inner board
    }
    EXPECT_EQ(v[0]->GetContext(2), 1);
    EXPECT_EQ(v[2]->GetContext(2), 3);
    EXPECT_EQ(v[3]->GetContext(2), -1); // the closing vertex has no running number
}

TEST_F(PSFDrillingsTest, CutOutInfosFollowThePAFVertices)
{
    CPSFPlatteInfo& info = Info(std::string(kCircle) + kConcave +
                                "PAF      2;\r\nPP       10,10,-12.5,111;\r\n" // one PP: none
                                "TXT // PAF      2;\r\nTXT // MP       50,50,5,-12.5,111;\r\n" +
                                kCircle);
    // Only machinings made from others (passes) count as cut-outs; the last
    // circle stays a machining as read.
    std::vector<C3DObject*> paf;
    for (C3DObject* p : ObjectsOfClass<C3DObject>(m_file))
        if (p->GetTyp() == ZavTyp::kPAF)
            paf.push_back(p);
    ASSERT_EQ(paf.size(), 5u);
    for (size_t i = 0; i + 1 < paf.size(); ++i)
        paf[i]->SetOrgi(1);
    info.CollectCutOuts(0, 0, nullptr, 0);
    const auto& cuts = info.GetAusschnitte();
    ASSERT_EQ(cuts.size(), 2u);
    // The circle: its centre as the one corner, a frame and an edge of length 0.
    EXPECT_EQ(cuts[0]->GetTyp(), ZavTyp::kMP);
    EXPECT_EQ(double(cuts[0]->GetRadius()), 40.0);
    EXPECT_EQ(cuts[0]->GetEcken().size(), 1u);
    EXPECT_EQ(cuts[0]->GetFrame().size(), 1u);
    ASSERT_EQ(cuts[0]->GetEdges().size(), 1u);
    EXPECT_EQ(double(cuts[0]->GetEdges()[0]->GetLength()), 0.0);
    EXPECT_EQ(cuts[0]->GetQuelle(), paf[0]);
    // The polygon repeats its first point: the degenerate closing segment is
    // in the frame, not among the edges.
    EXPECT_EQ(cuts[1]->GetTyp(), ZavTyp::kPP);
    EXPECT_EQ(double(cuts[1]->GetRadius()), 0.0);
    EXPECT_EQ(cuts[1]->GetEcken().size(), 7u);
    EXPECT_EQ(cuts[1]->GetFrame().size(), 7u);
    EXPECT_EQ(cuts[1]->GetEdges().size(), 6u);
    EXPECT_EQ(cuts[1]->GetKontur().size(), 7u);
    EXPECT_EQ(cuts[1]->GetXLU(), CReal(-2147483648.0));
    EXPECT_EQ(cuts[1]->GetPlatte(), nullptr);
}
