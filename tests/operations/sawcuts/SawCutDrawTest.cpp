// Drawing of saw-cut references, saw cuts and press records in a real
// off-screen context: primitives, colours, pick names, the matrix stack,
// and a copied cut without its outline lists.
#include "../../model/GLTestContext.h"
#include "../GLCounting.h"
#include "SawCutTestSupport.h"

#include "core/ZavTyp.h"
#include "operations/press/CPresse.h"
#include "parts/beams/CBT4.h"

#include <functional>
#include <set>

namespace
{
using GLCounting::Count;
using GLCounting::PickNames;

// The current colour as bytes.
std::array<int, 3> CurrentColor()
{
    GLfloat c[4];
    glGetFloatv(GL_CURRENT_COLOR, c);
    return {int(c[0] * 255 + 0.5f), int(c[1] * 255 + 0.5f), int(c[2] * 255 + 0.5f)};
}

class SawCutDrawTest : public SawCutFileTest
{
protected:
    void SetUp() override
    {
        SawCutFileTest::SetUp();
        ASSERT_TRUE(m_gl.IsValid());
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-5000.0, 5000.0, -5000.0, 5000.0, -5000.0, 5000.0);
        glMatrixMode(GL_MODELVIEW);
    }
    void TearDown() override
    {
        m_file.DeleteContents(false);
        SawCutFileTest::TearDown();
    }
    GLTestContext m_gl;
};
} // namespace

TEST_F(SawCutDrawTest, ValidCutDrawsOutlinesInColour30AndAWireBoxOtherwise)
{
    ASSERT_TRUE(Load(Element(std::string(kBeam4) + "SG       500,0,200,90,90,200,2,1,0,0;\r\n")));
    CSG* p = First<CSG>();
    ASSERT_TRUE(p->IsGeometryValid());
    const int nDepth = GLTestContext::StackDepth();
    // Two closed outlines of four points, four joining lines.
    EXPECT_EQ(Count([&] { p->Render(); }).lines, 12);
    EXPECT_EQ(CurrentColor(), (std::array<int, 3>{154, 205, 50}));
    EXPECT_EQ(Count([&] { p->Render(); }).lines, 12) << "replayed";
    EXPECT_EQ(GLTestContext::StackDepth(), nDepth);
    const std::set<GLuint> names = PickNames([&] { p->Render(); });
    EXPECT_TRUE(names.count(static_cast<GLuint>(p->GetPickName())));
    EXPECT_TRUE(names.count(static_cast<GLuint>(p->GetPickName() + 60002)));
    // A copy keeps counts and flag but has no outline lists: no joining
    // lines, and nothing read beyond the lists.
    CSG copy(*p);
    EXPECT_EQ(Count([&] { copy.Render(); }).lines, 8);
    // Selected: the selected colour.
    p->SetSelectState(1);
    p->Render();
    EXPECT_NE(CurrentColor(), (std::array<int, 3>{154, 205, 50}));
    p->SetSelectState(0);
    // Hidden or deactivated: nothing.
    p->SetDeactivated(true, false);
    EXPECT_EQ(Count([&] { p->Render(); }).lines, 0);
    EXPECT_TRUE(PickNames([&] { p->Render(); }).empty());
}

TEST_F(SawCutDrawTest, CutWithoutGeometryDrawsTheTwelveEdgesOfItsGrid)
{
    ASSERT_TRUE(Load(Element(std::string(kBeam4) + "SG       500,0,200,90,90,200,2,1,0,0;\r\n")));
    CSG* p = First<CSG>();
    p->CalcGeometry(0, nullptr);
    ASSERT_FALSE(p->IsGeometryValid());
    p->OnSawWidthChanged();
    EXPECT_EQ(Count([&] { p->Render(); }).lines, 12);
    EXPECT_EQ(GLTestContext::StackDepth(), 1);
}

TEST_F(SawCutDrawTest, OtherOutlineCountsDrawInColour24)
{
    // A tilted cut close to the beam's start: its blade faces lose a corner
    // to the end face and have five corners each.
    ASSERT_TRUE(Load(Element(std::string(kBeam4) + "SG       5,40,200,30,45,100,2,1,0,0;\r\n")));
    CSG* p = First<CSG>();
    ASSERT_TRUE(p->IsGeometryValid());
    ASSERT_EQ(p->GetPointCountA(), 5);
    ASSERT_EQ(p->GetPointCountB(), 5);
    ASSERT_EQ(p->GetFaceA().size(), 5u);
    // Two closed outlines of five and five joining lines.
    EXPECT_EQ(Count([&] { p->Render(); }).lines, 15);
    EXPECT_EQ(CurrentColor(), (std::array<int, 3>{0, 255, 255}));
    // The grid cells keep the four corners of the intersection.
    for (int k = 1; k <= 4; ++k)
        EXPECT_LT(std::fabs(D(p->GridPoint(1, k).GetX())), 2000.0);
}

TEST_F(SawCutDrawTest, ReferenceDrawsItsSectionAsAFan)
{
    ASSERT_TRUE(Load(Element(std::string(kBeam4) + "RBE      500,0,200,90,90,2,0;\r\n")));
    CRBE* p = First<CRBE>();
    ASSERT_EQ(p->GetSectionPointCount(), 4);
    EXPECT_EQ(Count([&] { p->DrawSolid(); }).triangles, 2);
    const int nDepth = GLTestContext::StackDepth();
    const std::set<GLuint> names = PickNames([&] { First<CBT4>()->Render(); });
    EXPECT_TRUE(names.count(static_cast<GLuint>(p->GetPickName())));
    EXPECT_TRUE(names.count(static_cast<GLuint>(p->GetPickName() + 1)));
    EXPECT_EQ(GLTestContext::StackDepth(), nDepth);
    EXPECT_NEAR(D(p->EvalPointListA()), 500, 1e-3);
    EXPECT_NEAR(D(p->EvalPointListB()), 500, 1e-3);
}

TEST_F(SawCutDrawTest, PressRecordLineBoxAndPositions)
{
    ASSERT_TRUE(Load(Element(kBeam4)));
    CPresse* p = new CPresse(&m_file);
    m_file.GetObjectList()->AddTail(p);
    p->SetFromValues(0, ZavTyp::kPresse, 0, 100, 10, 10);
    EXPECT_TRUE(p->GetText().IsEmpty()) << "no text, no change";
    p->SetText(CString(L"PRESSE;"));
    p->SetParentBauteil(First<CBT4>());
    p->Recalculate();
    EXPECT_EQ(Utf8(p->GetText()), "PR 0,100,10,10;");
    p->SetPosition(500, 0, 0);
    EXPECT_DOUBLE_EQ(D(p->GetPressValue()), 550);
    p->SetPosition2(500, 0, 0);
    EXPECT_DOUBLE_EQ(D(p->GetPressValue()), 500);
    EXPECT_DOUBLE_EQ(D(p->GetXLU()), 450);
    EXPECT_EQ(Utf8(p->GetInfoText()).substr(Utf8(p->GetInfoText()).find("x:")),
              "x: 450,  xb: 100,  ty: 20,  tz: 10");
    EXPECT_EQ(Count([&] { p->DrawSolid(); }).triangles, 12);
    EXPECT_EQ(Count([&] { p->DrawEdges(15); }).lines, 12);
    EXPECT_FLOAT_EQ(p->GetBoxCorner(6)[2], -10);
    p->SetFromValues(0, ZavTyp::kNotPresse, 1, 50, 2, 3);
    EXPECT_EQ(Utf8(p->GetText()), "Not PR1 1,50,2,3;");
    CPresse copy(*p);
    EXPECT_DOUBLE_EQ(D(copy.GetWert1()), 0);
    EXPECT_DOUBLE_EQ(D(copy.GetParamXb()), 50);
    m_file.UpdateProcessing(p);
    EXPECT_DOUBLE_EQ(D(p->GetExtra1()), 450);
    EXPECT_DOUBLE_EQ(D(p->GetExtra2()), 500);
}

// The rebuilt press line writes each value shortest; the saved state
// brings back the width and the two depths, not the first value.
TEST_F(SawCutDrawTest, PressRebuildWritesShortestNumbersAndRestoresItsSizes)
{
    ASSERT_TRUE(Load(Element(kBeam4)));
    CPresse* p = new CPresse(&m_file);
    m_file.GetObjectList()->AddTail(p);
    p->SetText(CString(L"PR 1;"));
    p->SetParentBauteil(First<CBT4>());
    const struct
    {
        double w1, xb, w3, tz;
        const char* pszLine;
    } cases[] = {
        {1.50, 100, 10, 10, "PR 1.5,100,10,10;"},
        {-0.0, 1e3, 0.125, -2.5, "PR 0,1000,0.125,-2.5;"},
        {1e-4, 12345.678, 1e7, 0, "PR 0.0001,12345.678,10000000,0;"},
    };
    for (const auto& c : cases)
    {
        p->SetFromValues(0, ZavTyp::kPresse, c.w1, c.xb, c.w3, c.tz);
        EXPECT_EQ(Utf8(p->GetText()), c.pszLine);
    }
    p->SaveState();
    p->SetFromValues(0, ZavTyp::kPresse, 7, 8, 9, 11);
    p->RestoreState(false, false, false);
    EXPECT_EQ(Utf8(p->GetText()), "PR 0.0001,12345.678,10000000,0;");
    EXPECT_DOUBLE_EQ(D(p->GetParamXb()), 12345.678);
    EXPECT_DOUBLE_EQ(D(p->GetWert3()), 1e7);
    EXPECT_DOUBLE_EQ(D(p->GetParamTz()), 0);
    EXPECT_DOUBLE_EQ(D(p->GetWert1()), 7);
}

TEST_F(SawCutDrawTest, PressLinesStayUnknownRecordsAndTheFactoryMakesNone)
{
    const std::string lines = std::string(kBeam4) + "PRESSE  1,2,3;\r\nNOTPRESSE 4;\r\nPR 1;\r\n";
    ASSERT_TRUE(Load(Element(lines)));
    EXPECT_TRUE(ObjectsOf<CPresse>().empty());
    EXPECT_EQ(Output(), Element(lines));
    EXPECT_EQ(m_file.CreateObject(ZavTyp::kPresse, First<CBT4>(), nullptr, nullptr), nullptr);
    EXPECT_EQ(m_file.CreateObject(ZavTyp::kNotPresse, First<CBT4>(), nullptr, nullptr), nullptr);
}
