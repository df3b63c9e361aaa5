// Turning the element over: x mirrored along the length, heights through
// the frame height, face-dependent codes swapped, the side switched; and
// turning twice gives the element back.
#include "EditTestObjects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>

namespace
{
class TurnTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        file.m_rLength = 6000;
        file.SetSide(0);
        Adopt(file, new EditFrame(&file, 4, 0, 160)); // frame height 160
    }
    void TearDown() override { file.DeleteContents(false); }
    template <class T>
    T* Add(T* p)
    {
        return Adopt(file, p);
    }
    static double V(C3DObject* p, int i) { return p->GetPropertyValue(i).GetValue(); }
    CZavFile file;
};
} // namespace

TEST_F(TurnTest, FramePartsBeamsAndRowsMirrorAlongTheLength)
{
    EditFrame* pOG = Add(new EditFrame(&file, 2));
    pOG->SetPropertyValue(1, CReal(1000));
    EditFrame* pQS = Add(new EditFrame(&file, 5));
    pQS->SetPropertyValue(4, CReal(100));
    pQS->SetPropertyValue(2, CReal(60));
    EditOp* pNR = Add(new EditOp(&file, 60));
    pNR->SetPropertyValue(1, CReal(100));
    pNR->SetPropertyValue(3, CReal(700));
    file.TurnElement();
    EXPECT_DOUBLE_EQ(V(pOG, 4), 5000);
    EXPECT_DOUBLE_EQ(V(pQS, 4), 5840);
    EXPECT_DOUBLE_EQ(V(pNR, 1), 5900);
    EXPECT_DOUBLE_EQ(V(pNR, 3), 5300);
    EXPECT_EQ(file.GetSide(), 1);
    EXPECT_EQ(file.GetSideText(), CString(L"AUSSEN"));
}

TEST_F(TurnTest, BeamInAModuleMirrorsInsideTheModule)
{
    EditFrame* pModul = Add(new EditFrame(&file, 9));
    pModul->SetPropertyValue(1, CReal(2400));
    pModul->SetPropertyValue(4, CReal(1000));
    EditFrame* pBeam = Add(new EditFrame(&file, 7));
    pBeam->SetInModulList(true);
    pBeam->SetParentModul(pModul);
    pBeam->SetPropertyValue(6, CReal(300));
    file.TurnElement();
    EXPECT_DOUBLE_EQ(V(pModul, 4), 2600);
    // The module moved its members by +1600 (index 4), then each corner x
    // is mirrored in the module.
    EXPECT_DOUBLE_EQ(V(pBeam, 6), 2100);
    EXPECT_DOUBLE_EQ(V(pBeam, 4), 2400 - 1600);
}

TEST_F(TurnTest, CodesAndHeightsSwapByFace)
{
    EditFrame* pBeam = Add(new EditFrame(&file, 7, 0, 160));
    EditBoard* pBoard = Add(new EditBoard(&file, 19, 10));
    EditOp* pBozOnBeam = Add(new EditOp(&file, 14, pBeam));
    pBozOnBeam->SetPropertyValue(1, CReal(250));
    EditOp* pBozOnBoard = Add(new EditOp(&file, 14, pBoard));
    pBozOnBoard->SetPropertyValue(1, CReal(250));
    EditOp* pKn = Add(new EditOp(&file, 68, pBoard));
    pKn->SetPropertyValue(5, CReal(40));
    struct Code
    {
        int nIn, nOut;
    } codes[] = {{2, 4}, {3, 1}, {5, 5}, {0, 2}};
    // A polygon machining keeps its side at value 1 and its tool index,
    // which the turn leaves, at value 2.
    std::vector<EditPolygon*> polys;
    for (const Code& c : codes)
    {
        polys.push_back(Add(new EditPolygon(&file, 56, pBeam)));
        polys.back()->SetPropertyValue(1, CReal(c.nIn));
        polys.back()->SetPropertyValue(2, CReal(c.nIn));
    }
    EditPolygon* pOnBoard = Add(new EditPolygon(&file, 57, pBoard));
    EditVertex* pPP = Add(new EditVertex(&file, 63, pOnBoard));
    pPP->SetPropertyValue(4, CReal(1205));
    EditVertex* pPP2 = Add(new EditVertex(&file, 63, pOnBoard));
    pPP2->SetPropertyValue(4, CReal(305));
    EditVertex* pKB = Add(new EditVertex(&file, 65, pOnBoard));
    pKB->SetPropertyValue(4, CReal(2));
    file.TurnElement();
    EXPECT_DOUBLE_EQ(V(pBozOnBeam, 1), 5750);
    EXPECT_DOUBLE_EQ(V(pBozOnBoard, 1), 250);
    EXPECT_DOUBLE_EQ(V(pKn, 5), 120);
    for (size_t i = 0; i < polys.size(); ++i)
    {
        EXPECT_DOUBLE_EQ(V(polys[i], 1), codes[i].nOut) << codes[i].nIn;
        EXPECT_DOUBLE_EQ(V(polys[i], 2), codes[i].nIn) << "tool index " << codes[i].nIn;
    }
    EXPECT_DOUBLE_EQ(V(pPP, 4), 1105);
    EXPECT_DOUBLE_EQ(V(pPP2, 4), 305);
    EXPECT_DOUBLE_EQ(V(pKB, 4), 3);
    file.TurnElement();
    EXPECT_DOUBLE_EQ(V(pPP, 4), 1205);
    EXPECT_DOUBLE_EQ(V(pKn, 5), 40);
}

TEST_F(TurnTest, TurningTwiceGivesTheElementBack)
{
    EditFrame* pLS = Add(new EditFrame(&file, 4));
    pLS->SetPropertyValue(1, CReal(160));
    pLS->SetPropertyValue(4, CReal(1234.5));
    EditBoard* pBoard = Add(new EditBoard(&file, 28, 15));
    pBoard->SetPropertyValue(1, CReal(2500));
    pBoard->SetPropertyValue(4, CReal(300));
    pBoard->SetPropertyValue(8, CReal(160));
    EditFrame* pQS = Add(new EditFrame(&file, 5));
    EditOp* pSz = Add(new EditOp(&file, 81, pQS));
    pSz->SetPropertyValue(1, CReal(77));
    for (C3DObject* p : {static_cast<C3DObject*>(pLS), static_cast<C3DObject*>(pBoard)})
        p->Recalculate();
    const CString strLS = pLS->GetText(), strBoard = pBoard->GetText();
    file.TurnElement();
    EXPECT_NE(pLS->GetText(), strLS);
    EXPECT_DOUBLE_EQ(V(pBoard, 8), 0);
    EXPECT_DOUBLE_EQ(V(pSz, 1), 77); // an SZ on a QS keeps its x
    file.TurnElement();
    EXPECT_EQ(pLS->GetText(), strLS);
    EXPECT_EQ(pBoard->GetText(), strBoard);
    EXPECT_EQ(file.GetSide(), 0);
}

// A code field that is no number ("nan", "inf") or no code at all (beyond
// an int) stays as it is, while the codes beside it swap. Fault: the turn
// rounded it with lround, whose result for such a value is unspecified,
// and wrote a code made of that.
TEST_F(TurnTest, CodesThatAreNoNumberStayAsTheyAre)
{
    const double kInf = std::numeric_limits<double>::infinity();
    EditFrame* pBeam = Add(new EditFrame(&file, 7, 0, 160));
    EditBoard* pBoard = Add(new EditBoard(&file, 19, 10));
    EditPolygon* pOnBoard = Add(new EditPolygon(&file, 57, pBoard));
    EditVertex* pSwapped = Add(new EditVertex(&file, 63, pOnBoard));
    pSwapped->SetPropertyValue(4, CReal(1205));
    for (const double d : {std::nan(""), kInf, -kInf, 1e300, -3e9})
    {
        SCOPED_TRACE(d);
        EditPolygon* pOnBeam = Add(new EditPolygon(&file, 56, pBeam));
        pOnBeam->SetPropertyValue(1, CReal(d));
        pOnBeam->SetPropertyValue(2, CReal(d));
        EditOp* pKn = Add(new EditOp(&file, 68, pBeam));
        pKn->SetPropertyValue(2, CReal(d));
        EditVertex* pPP = Add(new EditVertex(&file, 63, pOnBoard));
        pPP->SetPropertyValue(4, CReal(d));
        EditVertex* pKB = Add(new EditVertex(&file, 65, pOnBoard));
        pKB->SetPropertyValue(4, CReal(d));
        pKB->SetPropertyValue(6, CReal(d));
        const double before = V(pSwapped, 4);
        file.TurnElement();
        EXPECT_NE(V(pSwapped, 4), before) << "the element did not turn";
        for (const auto& [p, i] : {std::pair<C3DObject*, int>{pOnBeam, 1},
                                   {pOnBeam, 2},
                                   {pKn, 2},
                                   {pPP, 4},
                                   {pKB, 4},
                                   {pKB, 6}})
        {
            if (std::isnan(d))
                EXPECT_TRUE(std::isnan(V(p, i))) << p->GetTyp() << " field " << i;
            else
                EXPECT_EQ(V(p, i), d) << p->GetTyp() << " field " << i;
        }
    }
}

// A length that is no number counts as none: the element turns over the
// length of its parts, as a length of 0 does, and a part whose height is
// no number leaves the frame height to the others. Fault: every x and
// height of the element became NaN, and the view showed nothing.
TEST_F(TurnTest, ALengthThatIsNoNumberTurnsOverThePartsLength)
{
    for (const double d : {std::nan(""), std::numeric_limits<double>::infinity()})
    {
        SCOPED_TRACE(d);
        file.m_rLength = CReal(d);
        file.m_rMaxX = CReal(3000);
        file.SetSide(0);
        EditFrame* pOG = Add(new EditFrame(&file, 2));
        pOG->SetPropertyValue(1, CReal(1000));
        Add(new EditFrame(&file, 6, 0, std::nan(""))); // a part without a height
        EditBoard* pBoard = Add(new EditBoard(&file, 28, 15));
        pBoard->SetPropertyValue(1, CReal(500));
        pBoard->SetPropertyValue(4, CReal(200));
        pBoard->SetPropertyValue(8, CReal(150));
        EditOp* pNR = Add(new EditOp(&file, 60));
        pNR->SetPropertyValue(1, CReal(100));
        pNR->SetPropertyValue(3, CReal(700));
        file.TurnElement();
        EXPECT_DOUBLE_EQ(V(pOG, 4), 2000);
        EXPECT_DOUBLE_EQ(V(pBoard, 4), 2300);
        EXPECT_DOUBLE_EQ(V(pBoard, 8), 10); // through the frame's 160
        EXPECT_DOUBLE_EQ(V(pNR, 1), 2900);
        EXPECT_DOUBLE_EQ(V(pNR, 3), 2300);
        EXPECT_FALSE(std::isfinite(file.m_rLength.GetValue())) << "the turn changed the length";
        file.TurnElement();
        EXPECT_DOUBLE_EQ(V(pOG, 4), 0);
        EXPECT_DOUBLE_EQ(V(pBoard, 8), 150);
    }
}
