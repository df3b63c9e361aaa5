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

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <set>
#include <vector>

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
// The window bounds of what a draw hands to the rasteriser: x0, y0, x1, y1.
std::array<float, 4> Bounds(const std::function<void()>& draw)
{
    std::vector<GLfloat> buffer(1 << 20);
    glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_2D, buffer.data());
    glRenderMode(GL_FEEDBACK);
    draw();
    const GLint n = glRenderMode(GL_RENDER);
    std::array<float, 4> b = {1e9f, 1e9f, -1e9f, -1e9f};
    auto add = [&b](const GLfloat* p) {
        b = {std::min(b[0], p[0]), std::min(b[1], p[1]), std::max(b[2], p[0]),
             std::max(b[3], p[1])};
    };
    for (GLint i = 0; i < n;)
    {
        const int token = static_cast<int>(buffer[i]);
        int k = 0;
        if (token == GL_POLYGON_TOKEN)
            k = static_cast<int>(buffer[++i]);
        else if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN)
            k = 2;
        else if (token == GL_POINT_TOKEN)
            k = 1;
        else
            ++i; // pass-through value
        for (++i; k > 0; --k, i += 2)
            add(&buffer[i]);
    }
    return b;
}
} // namespace

// Holes of one size and depth replay one body list, each at its own place
// and under its own pick name (a list for each hole made thousands of lists
// at the first frame); a hole whose size changes draws from the list of its
// new size, the others keep theirs, and a list goes with its last hole.
TEST_F(OperationsDrawTest, HolesOfOneSizeReplayOneBodyList)
{
    auto hole = [&](const wchar_t* pszLine) {
        auto* p = Adopt(new CBO_(&m_file, ZavTyp::kBOZ));
        p->SetFromZavLine(pszLine, ZavTyp::kBOZ, ZavTyp::kBT4, m_pBeam);
        return p;
    };
    CBO_* a = hole(L"BOZ      120,40,12,-30;");
    CBO_* b = hole(L"BOZ      700,40,12,-30;");
    CBO_* c = hole(L"BOZ      400,40,20,-30;");
    for (int i = 0; i < 2; ++i) // records, then replays
    {
        const std::set<GLuint> names = PickNames([&] { m_pBeam->Render(); });
        for (CBO_* p : {a, b, c})
            EXPECT_TRUE(names.count(static_cast<GLuint>(p->GetPickName() + 1))) << i;
        EXPECT_NE(a->GetDisplayList1(), -1);
        EXPECT_EQ(b->GetDisplayList1(), a->GetDisplayList1());
        EXPECT_NE(c->GetDisplayList1(), a->GetDisplayList1());
        EXPECT_NE(c->GetDisplayList1(), -1);
    }
    // The same body at two places: the same size, apart (window units:
    // 10 m over 64 pixels).
    const std::array<float, 4> ba = Bounds([&] { a->Render(); });
    const std::array<float, 4> bb = Bounds([&] { b->Render(); });
    const std::array<float, 4> bc = Bounds([&] { c->Render(); });
    ASSERT_LT(ba[0], ba[2]);
    EXPECT_NEAR(bb[2] - bb[0], ba[2] - ba[0], 1e-4);
    EXPECT_NEAR(bb[3] - bb[1], ba[3] - ba[1], 1e-4);
    EXPECT_GT(std::fabs(bb[0] - ba[0]) + std::fabs(bb[1] - ba[1]), 1.0f);
    EXPECT_GT(bc[2] - bc[0], ba[2] - ba[0]); // the wider hole
    EXPECT_EQ(Count([&] { b->DrawSolid(); }).triangles, Count([&] { a->DrawSolid(); }).triangles);

    // b takes c's size: its list is dropped, then it replays c's; a keeps its own.
    const int nSmall = a->GetDisplayList1();
    b->SetFromValues(0, ZavTyp::kBOZ, CReal(700), CReal(40), CReal(0), CReal(20), CReal(-30));
    EXPECT_EQ(b->GetDisplayList1(), -1);
    m_pBeam->Render();
    EXPECT_EQ(b->GetDisplayList1(), c->GetDisplayList1());
    EXPECT_EQ(a->GetDisplayList1(), nSmall);
    EXPECT_TRUE(glIsList(static_cast<GLuint>(nSmall)));
    const std::array<float, 4> bWide = Bounds([&] { b->Render(); });
    EXPECT_NEAR(bWide[2] - bWide[0], bc[2] - bc[0], 1e-4);
    // The last hole of the small size takes the wide one too: the small
    // body's list goes.
    a->SetFromValues(0, ZavTyp::kBOZ, CReal(120), CReal(40), CReal(0), CReal(20), CReal(-30));
    EXPECT_FALSE(glIsList(static_cast<GLuint>(nSmall)));
    m_pBeam->Render();
    EXPECT_EQ(a->GetDisplayList1(), c->GetDisplayList1());
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// Boxes of one size replay one faces list and one edges list, each at its
// own place and under its own pick name (a list of their own for each made
// thousands of lists at the first frame); a box whose size changes draws
// from the list of its new size, the others keep theirs, and a list goes
// with its last box.
TEST_F(OperationsDrawTest, BoxesOfOneSizeReplayOneList)
{
    auto mill = [&](const wchar_t* pszLine) {
        auto* p = Adopt(new CFR_(&m_file, ZavTyp::kFRY));
        p->SetFromZavLine(pszLine, ZavTyp::kFRY, m_pBeam);
        return p;
    };
    auto zone = [&](const wchar_t* pszLine) {
        auto* p = Adopt(new CSZ(&m_file));
        p->SetFromZavLine(pszLine, m_pBeam);
        return p;
    };
    struct Case
    {
        C3DObject* a; // a and b of one size, c of another
        C3DObject* b;
        C3DObject* c;
    };
    const Case cases[] = {
        {mill(L"FRY      100,50,20,30;"), mill(L"FRY      700,50,20,30;"),
         mill(L"FRY      400,90,20,30;")},
        {zone(L"SZ       500,120;"), zone(L"SZ       900,120;"), zone(L"SZ       200,300;")},
    };
    for (const Case& k : cases)
    {
        SCOPED_TRACE(k.a->GetTyp());
        for (int i = 0; i < 2; ++i) // records, then replays
        {
            const std::set<GLuint> names = PickNames([&] { m_pBeam->Render(); });
            for (C3DObject* p : {k.a, k.b, k.c})
                EXPECT_TRUE(names.count(static_cast<GLuint>(p->GetPickName() + 1))) << i;
            for (int nList : {1, 2})
            {
                auto id = [nList](C3DObject* p) {
                    return nList == 1 ? p->GetDisplayList1() : p->GetDisplayList2();
                };
                EXPECT_NE(id(k.a), -1) << i << nList;
                EXPECT_EQ(id(k.b), id(k.a)) << i << nList;
                EXPECT_NE(id(k.c), id(k.a)) << i << nList;
                EXPECT_NE(id(k.c), -1) << i << nList;
            }
        }
        // The same box at two places: the same size, apart.
        const std::array<float, 4> ba = Bounds([&] { k.a->Render(); });
        const std::array<float, 4> bb = Bounds([&] { k.b->Render(); });
        const std::array<float, 4> bc = Bounds([&] { k.c->Render(); });
        ASSERT_LT(ba[0], ba[2]);
        EXPECT_NEAR(bb[2] - bb[0], ba[2] - ba[0], 1e-4);
        EXPECT_NEAR(bb[3] - bb[1], ba[3] - ba[1], 1e-4);
        EXPECT_GT(std::fabs(bb[0] - ba[0]) + std::fabs(bb[1] - ba[1]), 1.0f);
        EXPECT_GT(bc[2] - bc[0], ba[2] - ba[0]); // the longer box
        EXPECT_EQ(Count([&] { k.b->DrawEdges(15); }).lines,
                  Count([&] { k.a->DrawEdges(15); }).lines);
    }

    // b takes c's size: its list is dropped and the change told, then it
    // replays c's; a keeps its own.
    CFR_* a = static_cast<CFR_*>(cases[0].a);
    CFR_* b = static_cast<CFR_*>(cases[0].b);
    CFR_* c = static_cast<CFR_*>(cases[0].c);
    const int nSmall = a->GetDisplayList1();
    const auto nChanges = C3DObject::GetDrawingChangeCount();
    b->SetFromValues(0, ZavTyp::kFRY, CReal(700), CReal(90), CReal(20), CReal(30));
    EXPECT_EQ(b->GetDisplayList1(), -1);
    EXPECT_EQ(b->GetDisplayList2(), -1);
    EXPECT_GT(C3DObject::GetDrawingChangeCount(), nChanges);
    m_pBeam->Render();
    EXPECT_EQ(b->GetDisplayList1(), c->GetDisplayList1());
    EXPECT_EQ(b->GetDisplayList2(), c->GetDisplayList2());
    EXPECT_EQ(a->GetDisplayList1(), nSmall);
    EXPECT_TRUE(glIsList(static_cast<GLuint>(nSmall)));
    // The last box of the small size takes the long one too: its lists go.
    const int nSmallEdges = a->GetDisplayList2();
    a->SetFromValues(0, ZavTyp::kFRY, CReal(100), CReal(90), CReal(20), CReal(30));
    EXPECT_FALSE(glIsList(static_cast<GLuint>(nSmall)));
    EXPECT_FALSE(glIsList(static_cast<GLuint>(nSmallEdges)));
    m_pBeam->Render();
    EXPECT_EQ(a->GetDisplayList1(), c->GetDisplayList1());
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}
