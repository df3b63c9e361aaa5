// Drawing in a real off-screen context: matrix-stack balance, picking,
// display lists and their context, spread offsets, label glyphs and text.
#include "GLTestContext.h"
#include "ModelTestObjects.h"

#include "core/ZavGlut.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace
{
// Draws model objects in an off-screen GL context and judges them by what GL reports back: stack
// depth, error flag, hit records, feedback counts, list names and the modelview matrix. Except for
// the alignment test, the tests make a GLTestContext before they draw, since GL calls need a
// current context. TestOp hands control back through m_onSolid in the middle of Render, where a
// test can add geometry or read the matrix. Spread mode is kept in globals, so a scoped guard sets
// it and switches it off again for whatever runs next.
struct SpreadGuard
{
    SpreadGuard(bool b, float f)
    {
        g_bSpreadMode = b;
        g_fExplodeStep = f;
    }
    // Goes back to fixed values, off and 100, not to those found at construction. Guards must
    // therefore not be nested: the end of an inner one would switch off the outer one's spread.
    ~SpreadGuard()
    {
        g_bSpreadMode = false;
        g_fExplodeStep = 100.0f;
    }
};

void DrawQuad()
{
    glBegin(GL_QUADS);
    glVertex3f(-1, -1, 0);
    glVertex3f(1, -1, 0);
    glVertex3f(1, 1, 0);
    glVertex3f(-1, 1, 0);
    glEnd();
}

class ReferenceRbe : public TestOp
{
public:
    ReferenceRbe() : TestOp(nullptr, 98) {}
    CReal GetDrehwinkel() override { return CReal(30.0); }
    CReal GetNeigungswinkel(bool bProjected) override { return CReal(bProjected ? 50.0 : 60.0); }
};

// Names of all hit records of a selection-mode draw.
std::vector<GLuint> PickNames(const std::function<void()>& draw)
{
    GLuint buffer[1024] = {};
    glSelectBuffer(1024, buffer);
    glRenderMode(GL_SELECT);
    glInitNames();
    // glLoadName is an error on an empty name stack, so one entry is needed for a draw to replace.
    // What is drawn without a name of its own is reported as 0.
    glPushName(0);
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    // Must be multiplied in ahead of glOrtho, as it narrows the finished view to 2 by 2 pixels at
    // its centre. In a viewport 64 pixels wide, with 20 units across, that is 2 * 20 / 64 = 0.625
    // units.
    gluPickMatrix(viewport[2] / 2.0, viewport[3] / 2.0, 2.0, 2.0, viewport);
    glOrtho(-10.0, 10.0, -10.0, 10.0, -1000.0, 1000.0);
    glMatrixMode(GL_MODELVIEW);
    draw();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    // Leaving selection mode yields the number of hit records, or -1 if the 1024 entries
    // overflowed. The loop then runs zero times and the result is empty.
    const GLint nHits = glRenderMode(GL_RENDER);
    std::vector<GLuint> names;
    GLuint* p = buffer;
    for (GLint i = 0; i < nHits; ++i)
    {
        // A hit record is the name count, the nearest and farthest depth, then the names. With one
        // name it takes 3 + 1 = 4 entries, so the second record starts at buffer[4].
        const GLuint nNames = p[0];
        for (GLuint k = 0; k < nNames; ++k)
            names.push_back(p[3 + k]);
        p += 3 + nNames;
    }
    return names;
}

bool Contains(const std::vector<GLuint>& v, GLuint n)
{
    for (GLuint x : v)
        if (x == n)
            return true;
    return false;
}
} // namespace

// Fault: the placement on a beam pushed once more than it popped, so every
// frame left the stack one level deeper until it overflowed.
TEST(C3DObjectDraw, EveryPlacementLeavesTheStackAsItFoundIt)
{
    GLTestContext gl;
    ASSERT_TRUE(gl.IsValid());
    CZavFile file;
    TestBeam bt4(&file, 7), bt6(&file, 8), web(&file, 2);
    TestBoard board(&file, 30);
    ReferenceRbe rbe;
    rbe.SetBezugsebene(2);
    C3DObject* parts[] = {&bt4, &bt6, &web, &board, nullptr};
    const int types[] = {10, 12, 13, 14, 15, 16, 17, 18, 55, 56, 57,
                         60, 67, 68, 76, 79, 81, 82, 83, 95, 98};
    for (int nRbeNew : {0, 1})
    {
        file.SetRbeNew(nRbeNew);
        for (bool bSpread : {false, true})
        {
            SpreadGuard spread(bSpread, 100.0f);
            // With 2 RBE settings, 2 spread modes, 5 parts (null stands for no part), 21 types and
            // 10 sides this makes 4200 draws in one context, so even a small leak would add up.
            for (C3DObject* pPart : parts)
                for (int t : types)
                    for (int side = 0; side <= 9; ++side)
                    {
                        TestOp op(&file, t);
                        op.SetParentBauteil(pPart);
                        op.SetParentRBE(&rbe);
                        op.SetBezugsebene(side);
                        op.SetSelectState(1);
                        op.SetLabelPosition(10, 10, 3, true, 2.0f, 100012, 50, 0.5f);
                        op.SetDrawSolid(side % 2 == 0);
                        const int nBefore = GLTestContext::StackDepth();
                        op.Render();
                        ASSERT_EQ(GLTestContext::StackDepth(), nBefore)
                            << "type " << t << " side " << side;
                        ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
                        // Even sides ask for the solid form, odd ones for the wire form. The sum
                        // of 1 means that the body was drawn once and not in both forms.
                        EXPECT_EQ(op.m_nSolid + op.m_nWire, 1);
                    }
        }
    }
}

TEST(C3DObjectDraw, PickingFindsThePickName)
{
    GLTestContext gl;
    // Ids must start from a known value: other takes 1 and beam takes 2, which gives the pick name
    // 5000 + 20 * 2 = 5040 checked below.
    C3DObject::s_nIdCounter = 0;
    C3DObject::s_nLastOwnedId = 0;
    CZavFile file;
    TestBeam other(&file);
    TestBeam beam(&file);
    std::vector<GLuint> names = PickNames([&] { beam.Render(); });
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names.back(), static_cast<GLuint>(5000 + 20 * beam.GetId()));
    EXPECT_EQ(names.back(), 5040u);

    beam.SetHidden(true);
    names = PickNames([&] { beam.Render(); });
    EXPECT_TRUE(names.empty());
    beam.DeleteDisplayLists();
    other.DeleteDisplayLists();
}

TEST(C3DObjectDraw, LeaderLineIsNeverPickedAsTheObject)
{
    GLTestContext gl;
    TestOp op(nullptr, 83);
    op.m_onSolid = DrawQuad;
    std::vector<GLuint> names = PickNames([&] { op.Render(); });
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0], static_cast<GLuint>(op.GetPickName()));
    op.SetSelectState(1);
    // Screen point 32, 32 is the centre of the view, so the leader line reaches into the pick
    // region. Its hit comes under name 0, apart from the object's own name.
    op.SetLabelPosition(32, 32, 2, true, 3.0f, 100012, 50, 0.5f);
    names = PickNames([&] { op.Render(); });
    EXPECT_TRUE(Contains(names, static_cast<GLuint>(op.GetPickName())));
    EXPECT_TRUE(Contains(names, 0u));
}

TEST(C3DObjectDraw, DisplayListsAreRecordedOnceAndDeletedTwiceSafely)
{
    GLTestContext gl;
    TestBeam beam(nullptr);
    beam.Render();
    const int nList = beam.GetDisplayList1();
    ASSERT_NE(nList, -1);
    EXPECT_TRUE(glIsList(static_cast<GLuint>(nList)));
    beam.Render();
    EXPECT_EQ(beam.GetDisplayList1(), nList);
    beam.DeleteDisplayLists();
    EXPECT_EQ(beam.GetDisplayList1(), -1);
    EXPECT_FALSE(glIsList(static_cast<GLuint>(nList)));
    beam.DeleteDisplayLists();
    beam.Render();
    beam.SetSelectState(1); // the draw colour changed: the list goes
    EXPECT_EQ(beam.GetDisplayList1(), -1);
    struct Change
    {
        const char* what;
        std::function<void()> change;
    };
    TestBeam other(nullptr);
    const Change changes[] = {{"colour", [&] { beam.SetColor(9); }},
                              {"selected colour", [&] { beam.SetColorSelected(9); }},
                              {"deactivated", [&] { beam.SetDeactivated(true, false); }},
                              {"reattached", [&] { beam.AttachToPart(&other); }}};
    for (const Change& c : changes)
    {
        // Takes back the deactivated case. It has to come ahead of Render, because a change of
        // this state can drop the list that the ASSERT below expects.
        beam.SetDeactivated(false, false);
        beam.Render();
        ASSERT_NE(beam.GetDisplayList1(), -1) << c.what;
        c.change();
        EXPECT_EQ(beam.GetDisplayList1(), -1) << c.what;
    }
}

TEST(C3DObjectDraw, ListsAreDeletedOnlyInTheContextThatRecordedThem)
{
    GLTestContext a;
    auto pBeam = std::make_unique<TestBeam>(nullptr);
    pBeam->Render();
    const GLuint nListA = static_cast<GLuint>(pBeam->GetDisplayList1());

    GLTestContext b; // current now
    // A list of B's own, which may carry the same number as the one the beam holds from A.
    // Deleting by number while B is current would destroy this one.
    const GLuint nListB = glGenLists(1);
    glNewList(nListB, GL_COMPILE);
    DrawQuad();
    glEndList();
    pBeam->DeleteDisplayLists(); // A is not current: queued
    EXPECT_EQ(CGLListJanitor::PendingCount(&a), 1u);
    EXPECT_TRUE(glIsList(nListB));

    pBeam->Render(); // records in B now
    CGLListJanitor::SetCurrentContext(nullptr);
    pBeam.reset(); // no context current: queued for B
    EXPECT_EQ(CGLListJanitor::PendingCount(&b), 1u);

    a.MakeCurrent(); // announcing A flushes A's queue only
    EXPECT_EQ(CGLListJanitor::PendingCount(&a), 0u);
    EXPECT_FALSE(glIsList(nListA));
    EXPECT_EQ(CGLListJanitor::PendingCount(&b), 1u);
    b.MakeCurrent();
    EXPECT_EQ(CGLListJanitor::PendingCount(&b), 0u);
    EXPECT_TRUE(glIsList(nListB)); // B's own list of the same number lives on
    glDeleteLists(nListB, 1);
}

TEST(C3DObjectDraw, SpreadOffsetsFollowTheBoardSide)
{
    GLTestContext gl;
    SpreadGuard spread(true, 100.0f);
    TestBoard pla(nullptr, 30), pli(nullptr, 21);
    pla.SetLayerNumber(3);
    pli.SetLayerNumber(3);
    struct Case
    {
        C3DObject* pBoard;
        int t;
        float z, m0;
    };
    // Layer 3 times the step of 100 gives an offset of 300; board type 30 spreads towards negative
    // z, type 21 towards positive z. Types 14 and 56 get no offset along z.
    const Case cases[] = {{&pla, 12, -300.0f, -1.0f}, {&pli, 12, 300.0f, -1.0f},
                          {&pla, 13, -300.0f, -1.0f}, {&pla, 68, -300.0f, 1.0f},
                          {&pla, 14, 0.0f, -1.0f},    {&pla, 56, 0.0f, 1.0f}};
    for (const Case& c : cases)
    {
        TestOp op(nullptr, c.t, false, true);
        op.SetParentBauteil(c.pBoard);
        op.SetPosX(CReal(c.t == 56 ? 5.0 : 0.0));
        GLfloat m[16] = {};
        // GL stores matrices by column: m[12] and m[14] are the x and z translation, and m[0] is
        // the cosine of a turn about y, so -1 means 180 degrees. It is read inside the draw, since
        // Render restores the stack before it returns.
        op.m_onSolid = [&m] { glGetFloatv(GL_MODELVIEW_MATRIX, m); };
        op.Render();
        EXPECT_FLOAT_EQ(m[14], c.z) << c.t;
        EXPECT_FLOAT_EQ(m[12], 0.0f) << c.t; // the free PSG ignores its x
        EXPECT_FLOAT_EQ(m[0], c.m0) << c.t;  // turned about y unless KN or free
    }
    TestOp side4(nullptr, 68);
    side4.SetBezugsebene(4);
    GLfloat m[16] = {};
    side4.m_onSolid = [&m] { glGetFloatv(GL_MODELVIEW_MATRIX, m); };
    side4.Render();
    EXPECT_FLOAT_EQ(m[5], -1.0f); // side 4 turns about x
}

TEST(C3DObjectDraw, KnIsLiftedAboveItsFace)
{
    GLTestContext gl;
    TestBeam beam(nullptr, 2);
    TestOp kn(nullptr, 68);
    kn.SetParentBauteil(&beam);
    kn.SetBezugsebene(2);
    GLfloat m[16] = {};
    kn.m_onSolid = [&m] { glGetFloatv(GL_MODELVIEW_MATRIX, m); };
    kn.Render();
    EXPECT_NEAR(m[14], 0.01f, 1e-5);
}

TEST(C3DObjectDraw, FaceRotationBySide)
{
    GLTestContext gl;
    struct Case
    {
        int t, side;
        float ax;
        bool result;
    };
    // The angle depends on the type: for side 1, type 12 turns by 90, type 15 by -90 and type 98
    // not at all. Side 9 is refused with false, yet the angles are still set to 0.
    const Case cases[] = {{12, 1, 90.0f, true},  {15, 1, -90.0f, true}, {12, 4, 0.0f, true},
                          {15, 4, 180.0f, true}, {15, 3, 90.0f, true},  {15, 2, 0.0f, true},
                          {98, 1, 0.0f, true},   {15, 9, 0.0f, false},  {15, 6, 0.0f, true}};
    for (const Case& c : cases)
    {
        TestOp op(nullptr, c.t);
        float ax = 1, ay = 1, az = 1;
        glPushMatrix();
        EXPECT_EQ(op.ApplyFaceRotation(c.side, &ax, &ay, &az), c.result);
        glPopMatrix();
        EXPECT_FLOAT_EQ(ax, c.ax) << c.t << "/" << c.side;
        EXPECT_FLOAT_EQ(ay, 0.0f);
    }
}

TEST(C3DObjectDraw, BeamAlignment)
{
    TestBeam web(nullptr, 2);
    TestBoard board(nullptr, 19);
    TestObject modul(nullptr, 9);
    TestOp box(nullptr, 12), drill(nullptr, 13);
    // 7 is a marker: the refused part below must leave x as it was, while an accepted one
    // overwrites it.
    float x = 7, y = 7, z = 7;
    EXPECT_FALSE(box.GetBeamAlignment(&web, &x, &y, &z)); // not its saved part
    EXPECT_EQ(x, 7.0f);
    EXPECT_TRUE(drill.GetBeamAlignment(&board, &x, &y, &z));
    EXPECT_EQ(x, 0.0f);
    EXPECT_TRUE(drill.GetBeamAlignment(&web, &x, &y, &z));
    EXPECT_FALSE(drill.GetBeamAlignment(&modul, &x, &y, &z));
    TestBeam bt4(nullptr, 7);
    bt4.m_posReference.Set(CReal(1.0), CReal(2.0), CReal(3.0));
    EXPECT_TRUE(drill.GetBeamAlignment(&bt4, &x, &y, &z));
    EXPECT_EQ(y, 2.0f);
}

TEST(C3DObjectDraw, TextTurnsLightingBackOn)
{
    GLTestContext gl;
    TestObject obj(nullptr, 68);
    glDisable(GL_LIGHTING);
    const int nBefore = GLTestContext::StackDepth();
    obj.DrawText3D(0, 0, 0, 0.1f, 3, L"");
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    EXPECT_EQ(GLTestContext::StackDepth(), nBefore);
    glDisable(GL_LIGHTING);
}

TEST(C3DObjectDraw, StrokeTextDrawsLines)
{
    if (!ZavGlutInit())
        GTEST_SKIP() << "stroke fonts need an X display";
    GLTestContext gl;
    TestObject obj(nullptr, 68);
    GLfloat feedback[4096];
    glFeedbackBuffer(4096, GL_3D, feedback);
    glRenderMode(GL_FEEDBACK);
    obj.DrawText3D(0, 0, 0, obj.GetTextSize() / 100.0f, 3, L"AB");
    // In feedback mode the return value counts the floats written. It is 0 if nothing fell inside
    // the view and -1 if the buffer was too small, so both fail here.
    EXPECT_GT(glRenderMode(GL_RENDER), 0);
}

TEST(C3DObjectDraw, UnprojectAndProject)
{
    GLTestContext gl;
    TestObject obj(nullptr, 68);
    obj.ProjectToScreen(0.0f, 0.0f, 0.0f);
    EXPECT_NEAR(obj.GetScreenX(), 32.0f, 1e-3);
    EXPECT_NEAR(obj.GetScreenY(), 32.0f, 1e-3);
    float x = 1, y = 1, z = 1;
    obj.SetLabelPosition(32, 32, 0, true, 1.0f, 100012, 50, 0.5f);
    obj.UnprojectPoint(32, 32, &x, &y, &z);
    EXPECT_NEAR(x, 0.0f, 1e-3);
    EXPECT_NEAR(y, 0.0f, 1e-3);
}

TEST(C3DObjectDraw, LeaderLineAndMarkerSphere)
{
    GLTestContext gl;
    TestObject obj(nullptr, 12);
    static GLfloat feedback[1 << 20];
    auto count = [&](const std::function<void()>& draw) {
        glFeedbackBuffer(1 << 20, GL_3D, feedback);
        glRenderMode(GL_FEEDBACK);
        draw();
        return glRenderMode(GL_RENDER);
    };
    EXPECT_EQ(count([&] { obj.DrawLeaderLine(1, 1, 0); }), 0); // no label set
    obj.SetLabelPosition(10, 10, 2, false, 3.0f, 100012, 50, 0.5f);
    const int nLine = count([&] { obj.DrawLeaderLine(1, 1, 0); });
    EXPECT_EQ(nLine, 7); // one line: token and two vertices
    obj.SetLabelPosition(10, 10, 2, true, 3.0f, 100012, 50, 0.5f);
    const int nFilled = count([&] { obj.DrawLeaderLine(1, 1, 0); });
    obj.SetLabelPosition(10, 10, 2, true, 3.0f, 100013, 50, 0.5f);
    const int nSilhouette = count([&] { obj.DrawLeaderLine(1, 1, 0); });
    // The marker adds to the 7 values of the bare line, and its outline form writes fewer of them
    // than the filled one.
    EXPECT_GT(nFilled, nSilhouette);
    EXPECT_GT(nSilhouette, nLine);
    // The draw has to leave these two states as expected, or later objects would be blended or
    // drawn without a depth test.
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
}
