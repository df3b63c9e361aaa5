// A record object makes its child lists and arrow glyphs on first use:
// until then they read as empty lists and as arrows in their first state.
#include "GLTestContext.h"
#include "ModelTestObjects.h"

#include "core/ZavTyp.h"
#include "model/CPP.h"
#include "zavfile/CZavFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

TEST(C3DObjectLazyParts, ChildListsAreMadeOnFirstAddAndReadEmptyBefore)
{
    TestBeam part(nullptr);
    const TestBeam& constPart = part;
    EXPECT_EQ(part.m_plBO.Peek(), nullptr);
    EXPECT_TRUE(part.m_plBO.IsEmptyList());
    EXPECT_EQ(constPart.m_plBO->GetCount(), 0);
    EXPECT_EQ(part.m_plBO.Peek(), nullptr) << "reading a const part makes no list";
    TestOp op(nullptr, 12, true, false);
    part.AddBO(&op);
    ASSERT_NE(part.m_plBO.Peek(), nullptr);
    EXPECT_EQ(part.m_plBO->GetCount(), 1);
    EXPECT_EQ(part.m_plBO->GetHead(), &op);
    EXPECT_EQ(part.m_plFR.Peek(), nullptr) << "other kinds stay unmade";
    // Removing a child of a kind the part never held makes no list.
    TestOp fr(nullptr, 15, true, false);
    part.RemoveChild(&fr);
    EXPECT_EQ(part.m_plFR.Peek(), nullptr);
    part.RemoveChild(&op);
    EXPECT_EQ(part.m_plBO->GetCount(), 0);
    // A list used as a pointer is never null.
    CObListChecked* pList = part.m_plSZ;
    ASSERT_NE(pList, nullptr);
    EXPECT_TRUE(pList->IsEmpty());
}

TEST(C3DObjectLazyParts, CopyAndDeletionOfAnElementWithUnmadeLists)
{
    CZavFile file;
    TestBeam* pBeam = new TestBeam(&file);
    file.GetObjectList()->AddTail(pBeam);
    TestOp* pOp = new TestOp(&file, 12, true, false);
    file.GetObjectList()->AddTail(pOp);
    pBeam->AddBO(pOp);
    TestBeam copy(*pBeam);
    EXPECT_EQ(copy.m_plBO.Peek(), nullptr) << "a copy starts without operations";
    delete pBeam; // deletes its operation, passes over the lists it never made
    EXPECT_EQ(file.GetObjectList()->GetCount(), 0);
}

// The module, unit and reference saw-cut links live apart from the other
// rare values: setting either keeps the other, a copy takes both, and the
// end of a linked object clears its link only.
TEST(C3DObjectLazyParts, LinksAndRareValuesKeepEachOther)
{
    CZavFile file;
    auto adopt = [&file](C3DObject* p) {
        file.GetObjectList()->AddTail(p);
        return p;
    };
    C3DObject* pModul = adopt(new TestObject(&file, ZavTyp::kModul));
    C3DObject* pUnit = adopt(new TestObject(&file, 12));
    C3DObject* pSaw = adopt(new TestObject(&file, 12));
    C3DObject* pObj = adopt(new TestObject(&file, 12));
    EXPECT_EQ(pObj->GetParentModul(), nullptr);
    pObj->SetParentModul(pModul);
    pObj->SetParentUnit(pUnit);
    EXPECT_FLOAT_EQ(pObj->GetTextSize(), 80.0f) << "a link alone leaves the defaults";
    EXPECT_EQ(pObj->GetDrawPercent(), 100);
    pObj->SetTextSize(5.0f);
    pObj->SetParentRBE(pSaw);
    EXPECT_EQ(pObj->GetParentModul(), pModul);
    EXPECT_EQ(pObj->GetParentUnit(), pUnit);
    EXPECT_EQ(pObj->GetParentRBE(), pSaw);
    EXPECT_FLOAT_EQ(pObj->GetTextSize(), 5.0f);
    TestObject values(nullptr, 12);
    values.SetTextSize(6.0f);
    EXPECT_EQ(values.GetParentUnit(), nullptr);
    values.SetParentUnit(pUnit);
    values.SetParentUnit(nullptr);
    EXPECT_EQ(values.GetParentUnit(), nullptr);
    EXPECT_FLOAT_EQ(values.GetTextSize(), 6.0f);
    TestObject copy(*static_cast<TestObject*>(pObj));
    EXPECT_EQ(copy.GetParentModul(), pModul);
    EXPECT_EQ(copy.GetParentRBE(), pSaw);
    EXPECT_FLOAT_EQ(copy.GetTextSize(), 5.0f);
    copy.SetParentModul(nullptr);
    copy.SetParentUnit(nullptr);
    copy.SetParentRBE(nullptr);
    delete pModul;
    EXPECT_EQ(pObj->GetParentModul(), nullptr);
    EXPECT_EQ(pObj->GetParentUnit(), pUnit);
    EXPECT_EQ(pObj->GetParentRBE(), pSaw);
    EXPECT_FLOAT_EQ(pObj->GetTextSize(), 5.0f);
}

TEST(C3DObjectLazyParts, ArrowsMadeLateMatchArrowsMadeEarly)
{
    TestObject early(nullptr, 12), late(nullptr, 12);
    early.GetArrow1();
    early.SetArrowSize(7.5f);
    late.SetArrowSize(7.5f);
    EXPECT_FLOAT_EQ(late.GetArrow1().GetCylinderRadius(), early.GetArrow1().GetCylinderRadius());
    EXPECT_FLOAT_EQ(late.GetArrow2().GetCylinderRadius(), 7.5f);
    EXPECT_EQ(late.GetArrow1().IsVisible(), early.GetArrow1().IsVisible());
    EXPECT_FLOAT_EQ(float(late.GetArrow1().GetSizeValue()),
                    float(early.GetArrow1().GetSizeValue()));
    TestObject copy(late);
    EXPECT_FLOAT_EQ(copy.GetArrow2().GetCylinderRadius(), 7.5f);
}

namespace
{
// A vertex that tells whether its arrows were made.
class PeekVertex : public CPP
{
public:
    using CPP::CPP;
    PeekVertex(const PeekVertex& o) = default;
    bool HasArrows() const { return PeekArrows() != nullptr; }
};

void ExpectVertexArrows(CPP& v, int nColor, const char* pszWhat)
{
    for (int i = 0; i < 2; ++i)
    {
        CArrow& a = i == 0 ? v.GetArrow1() : v.GetArrow2();
        EXPECT_EQ(a.GetOwner(), &v) << pszWhat;
        EXPECT_EQ(a.GetColor(), nColor) << pszWhat;
        EXPECT_DOUBLE_EQ(double(a.GetHalfWidth()), 2.0) << pszWhat;
        EXPECT_DOUBLE_EQ(double(a.GetSizeValue()), 5.0) << pszWhat;
        EXPECT_FLOAT_EQ(a.GetLineWidth(), 1.0f) << pszWhat;
        EXPECT_EQ(a.HasShaft(), 0) << pszWhat;
        EXPECT_EQ(a.IsTipAtPlacement(), i) << pszWhat;
        EXPECT_EQ(a.IsVisible(), 0) << pszWhat;
    }
}
} // namespace

// A vertex makes its arrows on first use, set up as at its construction:
// with the colour it had then, even when it was selected since, owned by
// the vertex itself also in a copy.
TEST(C3DObjectLazyParts, VertexArrowsAreMadeOnFirstUseAsAtConstruction)
{
    PeekVertex made(nullptr, ZavTyp::kPP);
    const int nColor = made.GetDrawColor();
    EXPECT_FALSE(made.HasArrows()) << "a vertex read costs no arrows";
    made.SetSelectState(1);
    ASSERT_NE(made.GetDrawColor(), nColor);
    PeekVertex copyBefore(made);
    EXPECT_FALSE(copyBefore.HasArrows());
    ExpectVertexArrows(made, nColor, "late");
    ExpectVertexArrows(copyBefore, nColor, "copy of a vertex without arrows");
    made.SetArrowSize(4.0f);
    PeekVertex copyAfter(made);
    ASSERT_TRUE(copyAfter.HasArrows());
    ExpectVertexArrows(copyAfter, nColor, "copy of a vertex with arrows");
    EXPECT_FLOAT_EQ(copyAfter.GetArrow2().GetCylinderRadius(), 4.0f);
    PeekVertex sized(nullptr, ZavTyp::kPP);
    sized.SetArrowSize(3.0f);
    EXPECT_FLOAT_EQ(sized.GetArrow1().GetCylinderRadius(), 3.0f) << "the size set before";
}

namespace
{
// Every value a draw hands to OpenGL, under a view that clips nothing.
std::vector<GLfloat> FeedbackOf(const std::function<void()>& draw)
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-1000, 1000, -1000, 1000, -1000, 1000);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    std::vector<GLfloat> buffer(1 << 16);
    glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D, buffer.data());
    glRenderMode(GL_FEEDBACK);
    draw();
    buffer.resize(static_cast<size_t>(std::max(glRenderMode(GL_RENDER), 0)));
    return buffer;
}
} // namespace

// The placements a vertex's arrow takes before the arrows are made reach
// them when they are, with the arrow size set since, also in a copy: it
// draws as the arrow of a vertex that made its arrows first.
TEST(C3DObjectLazyParts, VertexArrowPlacedBeforeItIsMadeDrawsAsOneMadeFirst)
{
    GLTestContext gl;
    PeekVertex early(nullptr, ZavTyp::kPP), late(nullptr, ZavTyp::kPP);
    early.GetArrow1();
    for (PeekVertex* v : {&early, &late})
    {
        v->SetOwnerType(ZavTyp::kPAF);
        v->SetTiefe(-12);
        v->SetArrowSize(3.0f);
        const float first[6] = {300, 40, 5, 20, 10, 5};
        std::copy(first, first + 6, v->m_fArrowAnchors);
        v->UpdateArrows(false);
        const float second[6] = {100, 400, 5, 20, 10, 5};
        std::copy(second, second + 6, v->m_fArrowAnchors);
        v->UpdateArrows(true);
        v->SetArrowSize(6.0f);
    }
    EXPECT_FALSE(late.HasArrows()) << "a placement makes no arrows";
    PeekVertex copy(late);
    const std::vector<GLfloat> want = FeedbackOf([&] { early.GetArrow1().Draw(); });
    ASSERT_FALSE(want.empty());
    EXPECT_EQ(FeedbackOf([&] { copy.GetArrow1().Draw(); }), want) << "the copy";
    EXPECT_EQ(FeedbackOf([&] { late.GetArrow1().Draw(); }), want);
    EXPECT_FLOAT_EQ(late.GetArrow1().GetCylinderRadius(), 6.0f);
    EXPECT_FLOAT_EQ(late.GetArrow1().GetCylinderHeight(), early.GetArrow1().GetCylinderHeight());
    EXPECT_EQ(late.GetArrow1().IsVisible(), 1);
    EXPECT_EQ(late.GetArrow2().IsVisible(), 0);
}
