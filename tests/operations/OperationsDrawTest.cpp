// Drawing of drillings, millings, marking texts, notches and beam zones in
// a real off-screen context: the faces and edges of their lists, pick
// names, the matrix stack after recording and replaying, and lists built
// again after a change.
#include "../model/GLTestContext.h"
#include "GLCounting.h"
#include "OperationTestHosts.h"

#include "operations/drilling-marking/CBO_.h"
#include "operations/drilling-marking/CFR_.h"
#include "operations/drilling-marking/CKER.h"
#include "operations/drilling-marking/CKN.h"
#include "operations/drilling-marking/CSZ.h"

#include <functional>
#include <set>

namespace
{
using GLCounting::Count;
using GLCounting::PickNames;
using GLCounting::Primitives;

class OperationsDrawTest : public OperationTest
{
protected:
    void SetUp() override
    {
        OperationTest::SetUp();
        ASSERT_TRUE(m_gl.IsValid());
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-5000.0, 5000.0, -5000.0, 5000.0, -5000.0, 5000.0);
        glMatrixMode(GL_MODELVIEW);
    }
    GLTestContext m_gl;
};

TEST_F(OperationsDrawTest, MillingAndZoneBoxesFacesAndEdges)
{
    auto* pMill = Adopt(new CFR_(&m_file, ZavTyp::kFRY));
    pMill->SetFromZavLine(L"FRY      100,50,20,30;", ZavTyp::kFRY, m_pBeam);
    EXPECT_EQ(Count([&] { pMill->DrawSolid(); }).triangles, 12);
    EXPECT_EQ(Count([&] { pMill->DrawEdges(15); }).lines, 12);
    auto* pZone = Adopt(new CSZ(&m_file));
    pZone->SetFromZavLine(L"SZ       500,120;", m_pBeam);
    EXPECT_EQ(Count([&] { pZone->DrawSolid(); }).triangles, 12);
    const Primitives zoneEdges = Count([&] { pZone->DrawEdges(15); });
    EXPECT_EQ(zoneEdges.lines, 24); // the twelve edges and both diagonals of each face
    // Replaying the lists draws the same.
    EXPECT_EQ(Count([&] { pZone->DrawEdges(15); }).lines, 24);
    EXPECT_EQ(Count([&] { pMill->DrawSolid(); }).triangles, 12);
}

TEST_F(OperationsDrawTest, NotchPrismAndDrillingCylinder)
{
    auto* pNotch = Adopt(new CKER(&m_file));
    pNotch->SetFromZavLine(L"REFKER   125.5,A,3;", m_pBeam);
    EXPECT_EQ(Count([&] { pNotch->DrawSolid(); }).triangles, 8);
    EXPECT_EQ(Count([&] { pNotch->DrawEdges(15); }).lines, 9);
    auto* pDrill = Adopt(new CBO_(&m_file, ZavTyp::kBOZ));
    pDrill->SetFromZavLine(L"BOZ      120,40,12,-30;", ZavTyp::kBOZ, ZavTyp::kBT4, m_pBeam);
    const int nShallow = Count([&] { pDrill->DrawSolid(); }).triangles;
    EXPECT_GT(nShallow, 0);
    // A huge depth draws no more than the depth bound allows.
    pDrill->SetFromValues(0, ZavTyp::kBOZ, CReal(120), CReal(40), CReal(0), CReal(12), CReal(-1e9));
    EXPECT_EQ(pDrill->GetDisplayList1(), -1);
    const int nDeep = Count([&] { pDrill->DrawSolid(); }).triangles;
    EXPECT_LE(nDeep, 20 * 2 * CBO_::kMaxStacks + 20 * 4);
    EXPECT_NE(pDrill->GetDisplayList1(), -1);
}

TEST_F(OperationsDrawTest, PartDrawsItsOperationsUnderTheirPickNamesAndKeepsTheStack)
{
    auto* pDrill = Adopt(new CBO_(&m_file, ZavTyp::kBOZ));
    pDrill->SetFromZavLine(L"BOZ      120,40,12,-30;", ZavTyp::kBOZ, ZavTyp::kBT4, m_pBeam);
    auto* pMill = Adopt(new CFR_(&m_file, ZavTyp::kFRZ));
    pMill->SetFromZavLine(L"FRZ      100,50,20,30;", ZavTyp::kFRZ, m_pBeam);
    auto* pText = Adopt(new CKN(&m_file));
    pText->SetFromZavLine(L"KN       100,2,W1,30,0,7;", ZavTyp::kKN, ZavTyp::kBT4, m_pBeam);
    auto* pNotch = Adopt(new CKER(&m_file));
    pNotch->SetFromZavLine(L"REFKER   125.5,A,3;", m_pBeam);
    auto* pZone = Adopt(new CSZ(&m_file));
    pZone->SetFromZavLine(L"SZ       500,120;", m_pBeam);
    auto* pBoardDrill = Adopt(new CBO_(&m_file, ZavTyp::kBOZ));
    pBoardDrill->SetFromZavLine(L"BOZ      600,60,12,-15;", ZavTyp::kBOZ, ZavTyp::kPLI1, m_pBoard);
    const int nDepth = GLTestContext::StackDepth();
    for (int i = 0; i < 2; ++i) // records, then replays the lists
    {
        const std::set<GLuint> names = PickNames([&] {
            m_pBeam->Render();
            m_pBoard->Render();
        });
        for (C3DObject* p :
             std::initializer_list<C3DObject*>{pDrill, pMill, pText, pNotch, pZone, pBoardDrill})
        {
            EXPECT_TRUE(names.count(static_cast<GLuint>(p->GetPickName()))) << p->GetTyp();
            EXPECT_TRUE(names.count(static_cast<GLuint>(p->GetPickName() + 1))) << p->GetTyp();
            EXPECT_NE(p->GetDisplayList1(), -1) << p->GetTyp();
        }
        EXPECT_EQ(GLTestContext::StackDepth(), nDepth);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
    // A change drops the lists; the next drawing records them again.
    pMill->SetFromValues(0, ZavTyp::kFRZ, CReal(100), CReal(60), CReal(20), CReal(30));
    EXPECT_EQ(pMill->GetDisplayList1(), -1);
    m_pBeam->Render();
    EXPECT_NE(pMill->GetDisplayList1(), -1);
    // Hidden and deactivated operations are not drawn.
    pZone->SetDeactivated(true, true);
    const std::set<GLuint> after = PickNames([&] { m_pBeam->Render(); });
    EXPECT_FALSE(after.count(static_cast<GLuint>(pZone->GetPickName())));
    EXPECT_EQ(GLTestContext::StackDepth(), nDepth);
}
} // namespace
