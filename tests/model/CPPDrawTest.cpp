// Vertex, arc and circle drawing in an OSMesa context: the geometry that
// reaches OpenGL (read back in feedback mode), display lists that are
// built once and then reused, and the matrix stack left as found.
#include "VertexTestOwners.h"

#include "GLTestContext.h"
#include "model/CModul.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <set>
#include <vector>

namespace
{
struct Pt
{
    float x, y, z;
};

// Window coordinates equal model coordinates + 32 under this projection.
void SetUpProjection()
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-32, 32, -32, 32, -1000, 1000);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

template <class F>
std::vector<Pt> Feedback(F draw)
{
    std::vector<GLfloat> buf(20000);
    glFeedbackBuffer(static_cast<GLsizei>(buf.size()), GL_3D, buf.data());
    glRenderMode(GL_FEEDBACK);
    draw();
    const GLint n = glRenderMode(GL_RENDER);
    std::vector<Pt> pts;
    for (GLint i = 0; i < n;)
    {
        const GLint token = static_cast<GLint>(buf[i++]);
        int nVertices = 0;
        if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN)
            nVertices = 2;
        else if (token == GL_POINT_TOKEN)
            nVertices = 1;
        else if (token == GL_POLYGON_TOKEN)
            nVertices = static_cast<int>(buf[i++]);
        else if (token == GL_PASS_THROUGH_TOKEN)
            ++i;
        for (int k = 0; k < nVertices; ++k, i += 3)
            pts.push_back({buf[i] - 32.0f, buf[i + 1] - 32.0f, buf[i + 2]});
    }
    return pts;
}

class CPPDrawTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_gl.IsValid());
        SetUpProjection();
    }
    // A PML owner with PP(-L/2, 0) and a KB to (L/2, 0) of radius r.
    CPP* Arc(float L, float r, const wchar_t* pszCode)
    {
        m_owners.push_back(std::make_unique<TestPolyOwner>(&m_file, 58));
        CString s1, s2;
        s1.Format(_T("PP %g,0,-5,0,0;"), -L / 2);
        s2.Format(_T("KB %g,0,%g,%s,-5,0,0;"), L / 2, r, pszCode);
        ReadVertex(m_file, *m_owners.back(), s1);
        return ReadVertex(m_file, *m_owners.back(), s2);
    }
    GLTestContext m_gl;
    OwningFile m_file;
    std::vector<std::unique_ptr<TestPolyOwner>> m_owners;
};

struct ArcCase
{
    float L, r;
    const wchar_t* pszCode;
    float yMin, yMax; // where the arc's points lie
};
} // namespace

TEST_F(CPPDrawTest, MinorAndMajorArcs)
{
    const ArcCase cases[] = {
        {20, 10, L"Acc", -10, 0}, // half circle: start 90, sweep 180
        {20, 10, L"ACW", 0, 10},  // the other half: start 270, sweep 180
        {12, 10, L"Acc", -2, 0},  // centre 8 to the left, 73.74 degrees
        {12, 10, L"ACW", 0, 18},  // the rest of that circle
    };
    for (const ArcCase& c : cases)
    {
        CPP* kb = Arc(c.L, c.r, c.pszCode);
        kb->SetDrawSolid(false);
        const std::vector<Pt> pts = Feedback([&] { kb->DrawArcBody(1); });
        ASSERT_FALSE(pts.empty()) << c.L << " " << c.pszCode;
        float yMin = 1e9f, yMax = -1e9f;
        for (const Pt& p : pts)
        {
            yMin = std::min(yMin, p.y);
            yMax = std::max(yMax, p.y);
        }
        EXPECT_NEAR(yMin, c.yMin, 0.05) << c.L << " " << c.pszCode;
        EXPECT_NEAR(yMax, c.yMax, 0.05) << c.L << " " << c.pszCode;
        EXPECT_EQ(GLTestContext::StackDepth(), 1);
    }
    // No circle of radius 10 through a chord of 23: nothing is drawn.
    CPP* kb = Arc(23, 10, L"Acc");
    kb->SetDrawSolid(false);
    EXPECT_TRUE(Feedback([&] { kb->DrawArcBody(1); }).empty());
    EXPECT_TRUE(kb->GetArrow2().IsVisible());
}

TEST_F(CPPDrawTest, SolidArcListIsBuiltOnceAndReused)
{
    CPP* kb = Arc(20, 10, L"ACC");
    kb->SetDrawSolid(true);
    const size_t nFirst = Feedback([&] { kb->DrawArcBody(1); }).size();
    const int nList = kb->GetVertexDisplayList(6);
    ASSERT_NE(nList, -1);
    const size_t nSecond = Feedback([&] { kb->DrawArcBody(1); }).size();
    EXPECT_EQ(kb->GetVertexDisplayList(6), nList);
    EXPECT_EQ(nSecond, nFirst);
    kb->MoveXY(0, 0); // a change drops the lists
    EXPECT_EQ(kb->GetVertexDisplayList(6), -1);
}

TEST_F(CPPDrawTest, WallOutlineAndOpenChain)
{
    TestPolyOwner owner(&m_file, 57);
    CPP* a = ReadVertex(m_file, owner, _T("PP 0,0,-5,0,0;"));
    CPP* b = ReadVertex(m_file, owner, _T("PP 10,0,-5,0,0;"));
    // The first vertex of an open chain shows nothing and builds no list.
    EXPECT_TRUE(Feedback([&] { a->DrawPickList(1); }).empty());
    EXPECT_EQ(a->GetVertexDisplayList(0), -1);
    const std::vector<Pt> pts = Feedback([&] { b->DrawPickList(1); });
    EXPECT_EQ(pts.size(), 8u); // four lines
    const int nList = b->GetVertexDisplayList(0);
    EXPECT_NE(nList, -1);
    // Selecting changes the colour of the next drawing, not the list.
    b->SetSelectState(1);
    EXPECT_EQ(Feedback([&] { b->Render(); }).empty(), false);
    EXPECT_EQ(b->GetVertexDisplayList(0), nList);
    // Hidden or deactivated vertices draw nothing.
    b->SetHidden(true);
    EXPECT_TRUE(Feedback([&] { b->Render(); }).empty());
    EXPECT_EQ(GLTestContext::StackDepth(), 1);
}

TEST_F(CPPDrawTest, PzfVertexDrawsThroughTheDepthTest)
{
    TestPolyOwner pzf(&m_file, 95);
    ReadVertex(m_file, pzf, _T("PP 0,0,5,0,0;"));
    CPP* v = ReadVertex(m_file, pzf, _T("PP 10,0,5,0,0;"));
    glEnable(GL_DEPTH_TEST);
    v->Render();
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
}

TEST_F(CPPDrawTest, CircleOutlineSpansTheDepth)
{
    TestPolyOwner owner(&m_file, 58);
    CPP* mp = ReadVertex(m_file, owner, _T("MP 0,0,10,-15,0;"));
    mp->SetDrawSolid(true); // the outline alone, without the arrow glyphs
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-32, 32, -32, 32, -32, 32); // window z = (32 - z) / 64
    glMatrixMode(GL_MODELVIEW);
    const std::vector<Pt> pts = Feedback([&] { mp->DrawVertex(1); });
    ASSERT_FALSE(pts.empty());
    float zMin = 1e9f, zMax = -1e9f;
    for (const Pt& p : pts)
    {
        const float z = 32.0f - 64.0f * p.z;
        zMin = std::min(zMin, z);
        zMax = std::max(zMax, z);
    }
    EXPECT_NEAR(zMin, -1.0f, 0.01);
    EXPECT_NEAR(zMax, 16.0f, 0.01);
    EXPECT_NE(mp->GetDisplayList2(), -1);
}

TEST_F(CPPDrawTest, ModuleBoxListsAreBuiltOnce)
{
    CModul* m = new CModul(&m_file, 9);
    m_file.GetObjectList()->AddTail(m);
    m->SetFromZavLine(_T("MODUL 10,20,5,0,0,A,0;"), 0, 0, 0);
    m->Render();
    const int n1 = m->GetDisplayList1(), n2 = m->GetDisplayList2();
    EXPECT_NE(n1, -1);
    EXPECT_NE(n2, -1);
    m->Render();
    EXPECT_EQ(m->GetDisplayList1(), n1);
    EXPECT_EQ(GLTestContext::StackDepth(), 1);
    m->Recalculate();
    EXPECT_EQ(m->GetDisplayList1(), -1);
}

// The markers of many vertices (their crosses and diamonds) replay one list
// of each shape and size, each drawn at its own vertex: a list for every
// vertex and marker made the first frame build tens of thousands of lists.
TEST_F(CPPDrawTest, MarkersOfManyVerticesReplayOneListEach)
{
    TestPolyOwner owner(&m_file, 57);
    std::vector<CPP*> vertices;
    for (int i = 0; i < 40; ++i)
    {
        CString s;
        s.Format(_T("PP %d,%d,-5,0,0;"), (i % 8) * 6 - 24, (i / 8) * 10 - 20);
        vertices.push_back(ReadVertex(m_file, owner, s));
    }
    struct Shape
    {
        const char* pszName;
        std::function<void(CPP*)> draw;
        std::size_t nPoints; // feedback points of one marker
    };
    const Shape shapes[] = {
        {"cross", [](CPP* v) { v->DrawMarker(); }, 4},
        {"diamond", [](CPP* v) { v->DrawMarker2(1.5f); }, 8},
    };
    std::vector<GLuint> probes; // names taken around the draws, kept to the end
    for (const Shape& shape : shapes)
    {
        SCOPED_TRACE(shape.pszName);
        for (int nRound = 0; nRound < 2; ++nRound) // records, then replays
        {
            const GLuint nBefore = glGenLists(1);
            for (CPP* v : vertices)
            {
                const std::vector<Pt> pts = Feedback([&] { shape.draw(v); });
                ASSERT_EQ(pts.size(), shape.nPoints);
                // Around the vertex's own point.
                float x = 0, y = 0;
                for (const Pt& p : pts)
                {
                    x += p.x / static_cast<float>(pts.size());
                    y += p.y / static_cast<float>(pts.size());
                }
                EXPECT_NEAR(x, v->m_fEdgePoints[0], 0.01);
                EXPECT_NEAR(y, v->m_fEdgePoints[1], 0.01);
            }
            const GLuint nAfter = glGenLists(1);
            probes.push_back(nBefore);
            probes.push_back(nAfter);
            // One list for all (a name for it the first round), none the next.
            EXPECT_LE(nAfter - nBefore, nRound == 0 ? 2u : 1u);
            EXPECT_EQ(GLTestContext::StackDepth(), 1);
        }
    }
    for (const GLuint n : probes)
        glDeleteLists(n, 1);
}

// The names in the hit records of a draw in selection mode.
std::set<GLuint> HitNames(const std::function<void()>& draw)
{
    std::vector<GLuint> buf(8192);
    glSelectBuffer(static_cast<GLsizei>(buf.size()), buf.data());
    glRenderMode(GL_SELECT);
    glInitNames();
    draw();
    const GLint nHits = glRenderMode(GL_RENDER);
    std::set<GLuint> names;
    for (GLint h = 0, i = 0; h < nHits; ++h)
    {
        const GLuint n = buf[i];
        i += 3;
        for (GLuint k = 0; k < n; ++k)
            names.insert(buf[i++]);
    }
    return names;
}

// x0, y0, x1, y1 of the points of a feedback draw.
std::array<float, 4> BoundsOf(const std::vector<Pt>& pts)
{
    std::array<float, 4> b = {1e9f, 1e9f, -1e9f, -1e9f};
    for (const Pt& p : pts)
        b = {std::min(b[0], p.x), std::min(b[1], p.y), std::max(b[2], p.x), std::max(b[3], p.y)};
    return b;
}

// Circle centres of one radius and depth replay one body list and one
// outline list, each at its own place under its own pick name (lists of
// their own for each made thousands of lists at the first frame); a centre
// whose radius changes draws from the lists of its new size, the others
// keep theirs, and a list goes with its last centre.
TEST_F(CPPDrawTest, CirclesOfOneSizeReplayOneListOfEachShape)
{
    TestPolyOwner owner(&m_file, 58);
    CPP* a = ReadVertex(m_file, owner, _T("MP -12,0,6,-15,0;"));
    CPP* b = ReadVertex(m_file, owner, _T("MP 12,0,6,-15,0;"));
    CPP* c = ReadVertex(m_file, owner, _T("MP 0,14,9,-15,0;")); // wider
    CPP* d = ReadVertex(m_file, owner, _T("MP 0,-14,6,-8,0;")); // shallower
    const std::vector<CPP*> all = {a, b, c, d};
    for (CPP* p : all)
        p->SetDrawSolid(true);
    // Drawn at the centre, as the part places it.
    auto at = [](CPP* p, const std::function<void()>& draw) {
        return [p, draw] {
            glPushMatrix();
            glTranslatef(p->m_fEdgePoints[0], p->m_fEdgePoints[1], p->m_fEdgePoints[2]);
            draw();
            glPopMatrix();
        };
    };
    struct Shape
    {
        const char* pszName;
        std::function<void(CPP*)> draw;
        std::function<int(CPP*)> list;
    };
    const Shape shapes[] = {
        {"body", [](CPP* p) { p->DrawCircleBody(); }, [](CPP* p) { return p->GetDisplayList1(); }},
        {"outline", [](CPP* p) { p->DrawVertex(1); }, [](CPP* p) { return p->GetDisplayList2(); }},
    };
    for (const Shape& shape : shapes)
    {
        SCOPED_TRACE(shape.pszName);
        for (int nRound = 0; nRound < 2; ++nRound) // records, then replays
        {
            const std::set<GLuint> names = HitNames([&] {
                for (CPP* p : all)
                    at(p, [&] { shape.draw(p); })();
            });
            for (CPP* p : all)
                EXPECT_TRUE(names.count(static_cast<GLuint>(p->GetPickName() + 1))) << nRound;
            EXPECT_NE(shape.list(a), -1);
            EXPECT_EQ(shape.list(b), shape.list(a));
            EXPECT_NE(shape.list(c), shape.list(a));
            EXPECT_NE(shape.list(d), shape.list(a));
            EXPECT_NE(shape.list(d), shape.list(c));
            EXPECT_NE(shape.list(c), -1);
            EXPECT_NE(shape.list(d), -1);
            EXPECT_EQ(GLTestContext::StackDepth(), 1);
        }
        // The same shape at two places: the same size, 24 apart.
        const std::array<float, 4> ba = BoundsOf(Feedback(at(a, [&] { shape.draw(a); })));
        const std::array<float, 4> bb = BoundsOf(Feedback(at(b, [&] { shape.draw(b); })));
        const std::array<float, 4> bc = BoundsOf(Feedback(at(c, [&] { shape.draw(c); })));
        ASSERT_LT(ba[0], ba[2]);
        EXPECT_NEAR(bb[0] - ba[0], 24.0f, 1e-3);
        EXPECT_NEAR(bb[2] - ba[2], 24.0f, 1e-3);
        EXPECT_NEAR(bb[1], ba[1], 1e-3);
        EXPECT_NEAR(bb[3], ba[3], 1e-3);
        EXPECT_GT(bc[2] - bc[0], ba[2] - ba[0] + 1.0f); // the wider circle
    }
    // b takes c's radius: its lists are dropped and the change told, then
    // it replays c's; a keeps its own, which go with it.
    const int nBody = a->GetDisplayList1(), nOutline = a->GetDisplayList2();
    const auto nChanges = C3DObject::GetDrawingChangeCount();
    b->SetPM3(CReal(9));
    b->DeleteDisplayLists();
    EXPECT_EQ(b->GetDisplayList1(), -1);
    EXPECT_EQ(b->GetDisplayList2(), -1);
    EXPECT_GT(C3DObject::GetDrawingChangeCount(), nChanges);
    b->DrawCircleBody();
    b->DrawVertex(1);
    EXPECT_EQ(b->GetDisplayList1(), c->GetDisplayList1());
    EXPECT_EQ(b->GetDisplayList2(), c->GetDisplayList2());
    EXPECT_TRUE(glIsList(static_cast<GLuint>(nBody)));
    EXPECT_TRUE(glIsList(static_cast<GLuint>(nOutline)));
    a->DeleteDisplayLists();
    EXPECT_FALSE(glIsList(static_cast<GLuint>(nBody)));
    EXPECT_FALSE(glIsList(static_cast<GLuint>(nOutline)));
    EXPECT_TRUE(glIsList(static_cast<GLuint>(c->GetDisplayList1())));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// A face polygon's vertex draws its face (a quad and its two side lines)
// as it is, without a list of its own: the same at every draw, and after
// its points move at their new place.
TEST_F(CPPDrawTest, AFaceVertexDrawsItsFaceWithoutAListOfItsOwn)
{
    TestPolyOwner owner(&m_file, 57);
    ReadVertex(m_file, owner, _T("PP 0,0,-5,0,0;"));
    CPP* v = ReadVertex(m_file, owner, _T("PP 10,0,-5,0,0;"));
    glDisable(GL_CULL_FACE);
    const std::vector<Pt> first = Feedback([&] { v->DrawPPFace(); });
    ASSERT_FALSE(first.empty());
    const std::vector<Pt> again = Feedback([&] { v->DrawPPFace(); });
    ASSERT_EQ(again.size(), first.size());
    for (std::size_t i = 0; i < first.size(); ++i)
    {
        EXPECT_EQ(again[i].x, first[i].x);
        EXPECT_EQ(again[i].y, first[i].y);
    }
    EXPECT_EQ(v->GetVertexDisplayList(1), -1);
    for (float& f : v->m_fEdgePoints)
        f += 3.0f;
    const std::vector<Pt> moved = Feedback([&] { v->DrawPPFace(); });
    ASSERT_EQ(moved.size(), first.size());
    EXPECT_NEAR(moved[0].x, first[0].x + 3.0f, 1e-3);
    EXPECT_EQ(GLTestContext::StackDepth(), 1);
}
