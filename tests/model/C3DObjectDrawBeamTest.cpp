// Placement of operations on a beam face, read back from the model-view
// matrix in effect when the operation draws itself.
#include "GLTestContext.h"
#include "ModelTestObjects.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace
{
using Matrix = std::array<GLfloat, 16>;

class RefRbe : public TestOp
{
public:
    explicit RefRbe(int nSide) : TestOp(nullptr, 98) { SetBezugsebene(nSide); }
    CReal GetDrehwinkel() override { return CReal(30.0); }
    CReal GetNeigungswinkel(bool bProjected) override { return CReal(bProjected ? 50.0 : 60.0); }
};

Matrix Placement(TestOp& op)
{
    Matrix m{};
    op.m_onSolid = [&m] { glGetFloatv(GL_MODELVIEW_MATRIX, m.data()); };
    op.Render();
    return m;
}

bool SameRotation(const Matrix& a, const Matrix& b)
{
    for (int i : {0, 1, 2, 4, 5, 6, 8, 9, 10})
        if (std::fabs(a[i] - b[i]) > 1e-5f)
            return false;
    return true;
}

Matrix PlaceOn(C3DObject& beam, int t, int side, C3DObject* pRbe = nullptr)
{
    TestOp op(beam.GetOwner(), t);
    op.SetParentBauteil(&beam);
    op.SetParentRBE(pRbe);
    op.SetBezugsebene(side);
    return Placement(op);
}
} // namespace

TEST(C3DObjectDrawBeam, BoxAtEndFaceOfAnotherPartUsesOnlyItsOwnPosition)
{
    GLTestContext gl;
    TestBeam web(nullptr, 2);
    web.SetLaenge(CReal(100.0));
    web.SetBreite(CReal(10.0));
    web.SetHoehe(CReal(20.0));
    TestOp box(nullptr, 12);
    box.SetParentBauteil(&web); // never saved: web is not its saved part
    box.SetBezugsebene(6);
    box.SetPosition(CReal(5.0), CReal(7.0), CReal(9.0));
    const Matrix m = Placement(box);
    EXPECT_NEAR(m[12], 5.0f, 1e-4);
    EXPECT_NEAR(m[13], 7.0f, 1e-4);
    EXPECT_NEAR(m[14], 9.0f, 1e-4);

    box.SaveState(); // now the web is its saved part: corner and face offset apply
    const Matrix saved = Placement(box);
    EXPECT_GT(std::fabs(saved[12] - m[12]) + std::fabs(saved[14] - m[14]), 1.0f);
    box.SetParentBauteil(nullptr);
    box.SetOrgBauteil(nullptr);
}

TEST(C3DObjectDrawBeam, RefkerAndSawCutTurnLikeTheNeighbouringSide)
{
    GLTestContext gl;
    TestBeam web(nullptr, 2);
    const Matrix sz1 = PlaceOn(web, 81, 1);
    const Matrix sz2 = PlaceOn(web, 81, 2);
    EXPECT_FALSE(SameRotation(sz1, sz2));
    EXPECT_TRUE(SameRotation(PlaceOn(web, 82, 2), sz1)); // REFKER side 2 as side 1
    EXPECT_TRUE(SameRotation(PlaceOn(web, 10, 4), sz1)); // SG side 4 as side 1
    EXPECT_TRUE(SameRotation(PlaceOn(web, 10, 5), PlaceOn(web, 81, 5)));
}

TEST(C3DObjectDrawBeam, RbeFrameOfAPafInOldAndNewMode)
{
    GLTestContext gl;
    CZavFile file;
    TestBeam web(&file, 2);
    RefRbe rbeSide2(2), rbeSide3(3);
    const Matrix plain = PlaceOn(web, 57, 2);
    file.SetRbeNew(0);
    EXPECT_FALSE(SameRotation(PlaceOn(web, 57, 2, &rbeSide2), plain));
    EXPECT_TRUE(SameRotation(PlaceOn(web, 57, 2, &rbeSide3), plain));
    file.SetRbeNew(1);
    EXPECT_TRUE(SameRotation(PlaceOn(web, 57, 2, &rbeSide2), plain));
    EXPECT_FALSE(SameRotation(PlaceOn(web, 57, 5, &rbeSide2), PlaceOn(web, 57, 5)));
}

TEST(C3DObjectDrawBeam, BeamDirectionTurnsAboutZ)
{
    GLTestContext gl;
    TestBeam bt4(nullptr, 7);
    bt4.m_fEdgeAngle = 90.0f;
    bt4.m_fEdgeAngle2 = 0.0f;
    const Matrix side1 = PlaceOn(bt4, 81, 1);
    const Matrix side2 = PlaceOn(bt4, 81, 2);
    // Faces 1 and 4 follow the edge angle, the others the second one.
    EXPECT_NEAR(side2[0], 1.0f, 1e-5);
    EXPECT_NEAR(std::fabs(side1[1]), 1.0f, 1e-5);
}

TEST(C3DObjectDrawBeam, FastenerOnABeamIsPlacedFreely)
{
    GLTestContext gl;
    TestBeam web(nullptr, 2);
    web.m_fEdgeAngle = 45.0f;
    TestOp befest(nullptr, 79);
    befest.SetParentBauteil(&web);
    befest.SetPosition(CReal(3.0), CReal(4.0), CReal(5.0));
    const Matrix m = Placement(befest);
    EXPECT_FLOAT_EQ(m[0], 1.0f);  // not turned by the beam
    EXPECT_FLOAT_EQ(m[12], 0.0f); // a free type: not even moved
}
