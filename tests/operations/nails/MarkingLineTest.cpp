// Marking lines: record line, values, beam, heights, arrow and drawing.
#include "../../model/GLTestContext.h"
#include "NailTestSupport.h"

#include <gtest/gtest.h>

namespace
{
// Makes a marking line in the element and reads a record into it with the given part as its
// current one; the tests below start from it and then change, move, rebuild or draw the line. The
// record holds xa, ya, xe, ye, the index and the reference plane, in this order. The part may be a
// board, which leaves the line without a part. Each call adds a further line, so a second call on
// one beam does not replace the first.
CMPL* LineOn(CZavFile& file, C3DObject* pBeam, const wchar_t* pszLine)
{
    CMPL* p = Add<CMPL>(file);
    p->SetFromZavLine(CString(pszLine), ZavTyp::kMPL, pBeam);
    return p;
}

TEST(MarkingLine, ReadsExampleLineAndRebuildsWithItsBlanks)
{
    TestElement file;
    EditFrame* pBeam = Add<EditFrame>(file, 7);
    CMPL* p = LineOn(file, pBeam, L"MPL      1250,0,1250,80,0,3;");
    EXPECT_EQ(double(p->GetParamXa()), 1250);
    EXPECT_EQ(double(p->GetParamYe()), 80);
    EXPECT_EQ(p->GetIndex(), 0);
    EXPECT_EQ(p->GetBezugsebene(), 3);
    EXPECT_EQ(double(p->GetParamZa()), 0);
    EXPECT_EQ(p->GetParentBauteil(), pBeam);
    EXPECT_EQ(pBeam->m_plMPL->GetCount(), 1);
    p->Recalculate();
    // The six blanks behind the keyword are taken over from the line read; the rebuild does not
    // set a padding of its own.
    EXPECT_EQ(S(p->GetText()), "MPL      1250,0,1250,80,0,3;");
}

TEST(MarkingLine, ReadingTable)
{
    TestElement file;
    EditFrame* pBeam = Add<EditFrame>(file, 7);
    // The empty field is skipped and does not count as zero, so 200 becomes ya and the last value,
    // 3, still lands in the plane.
    CMPL* p = LineOn(file, pBeam, L"MPL 100,,200,300,400,1,3;");
    EXPECT_EQ(double(p->GetParamYa()), 200);
    EXPECT_EQ(p->GetBezugsebene(), 3);
    // Index and plane are cut towards zero: 2.7 gives 2 and -1.5 gives -1, where rounding down
    // would give -2.
    p = LineOn(file, pBeam, L"MPL 1,2,3,4,2.7,-1.5;");
    EXPECT_EQ(p->GetIndex(), 2);
    EXPECT_EQ(p->GetBezugsebene(), -1);
    p = LineOn(file, pBeam, L"MPL 1,2,3,4;");
    EXPECT_EQ(p->GetIndex(), 0);
    EXPECT_EQ(p->GetBezugsebene(), 0);
}

TEST(MarkingLine, NumbersPlaneAndProperties)
{
    TestElement file;
    EditFrame* pBeam = Add<EditFrame>(file, 7);
    CMPL* p = LineOn(file, pBeam, L"MPL 0,0,0,0,0,13;");
    EXPECT_EQ(double(p->GetPropertyValue(6)), 13);
    p->SetFromValues(0, 12.5, 2.0, -0.0004, 1.23456, 4, 13 % 10);
    // The record has at most three decimals and no trailing zeros: 1.23456 becomes 1.235, and
    // -0.0004 becomes 0 without a minus sign. The info text shows four decimals, 1.2346.
    EXPECT_EQ(S(p->GetText()), "MPL 12.5,2,0,1.235,4,3;");
    EXPECT_NE(S(p->GetInfoText()).find("ye: 1.2346"), std::string::npos);
    // A plane set as a property is rounded, 2.5 to 3, unlike one read from a record, which is cut.
    EXPECT_TRUE(p->SetPropertyValue(6, 2.5));
    EXPECT_EQ(p->GetBezugsebene(), 3);
    EXPECT_FALSE(p->SetPropertyValue(7, 1));
    // Fault mended: "MPL;" was rebuilt with the keyword glued on.
    p->SetText(CString(L"MPL;"));
    p->Recalculate();
    EXPECT_EQ(S(p->GetText()).substr(0, 4), "MPL ");
    p->SetDeactivated(true, true);
    p->SetFromValues(0, 1, 2, 3, 4, 5, 6);
    // The values of a deactivated line can still change, and its original string keeps the TXT //
    // prefix in front of the new record.
    EXPECT_EQ(S(p->GetOrgString()), "TXT // MPL 1,2,3,4,5,6;");
}

TEST(MarkingLine, ArrowOnlyForALineWithDirection)
{
    TestElement file;
    EditFrame* pBeam = Add<EditFrame>(file, 7);
    CMPL* p = LineOn(file, pBeam, L"MPL 0,0,0,0,0,3;");
    EXPECT_FALSE(p->GetArrow1().IsVisible());
    p->SetFromValues(0, 10, 10, 110, 10, 0, 3);
    EXPECT_TRUE(p->GetArrow1().IsVisible());
    // The drawn points are relative to the line's start: 110 - 10 = 100 for the end and 0 for the
    // start.
    EXPECT_FLOAT_EQ(p->GetDrawEnd()[0], 100);
    EXPECT_FLOAT_EQ(p->GetDrawStart()[0], 0);
    // This line has no length, like the first one, but it had a direction before. Arrow visibility
    // therefore depends on the order of these calls.
    p->SetFromValues(0, 10, 10, 10, 10, 0, 3);
    EXPECT_TRUE(p->GetArrow1().IsVisible()) << "a collapsed line keeps its arrow";
}

TEST(MarkingLine, WithoutBeamItHasNoPart)
{
    TestElement file;
    EditBoard* pBoard = Add<EditBoard>(file, 19, 10.0);
    CMPL* p = LineOn(file, pBoard, L"MPL 0,0,100,0,0,3;");
    EXPECT_EQ(p->GetParentBauteil(), nullptr);
    // The line is 100 long and so has a direction; the arrow is missing because there is no beam.
    EXPECT_FALSE(p->GetArrow1().IsVisible());
}

TEST(MarkingLine, MovingToAnotherBeam)
{
    TestElement file;
    EditFrame* pA = Add<EditFrame>(file, 7);
    EditFrame* pB = Add<EditFrame>(file, 7);
    CMPL* p = LineOn(file, pA, L"MPL 0,0,100,0,0,3;");
    // The old beam is selected first, so that the 0 below shows that the move cleared its
    // selection.
    pA->SetSelectState(1);
    p->SetParentBauteil(pB);
    EXPECT_EQ(pA->m_plMPL->GetCount(), 0);
    EXPECT_EQ(pB->m_plMPL->GetCount(), 1);
    EXPECT_EQ(pA->GetSelectState(), 0);
    EXPECT_EQ(p->GetOrgBauteil(), pA);
}

TEST(MarkingLine, HeightsFromTheLayerCalculation)
{
    TestElement file;
    EditFrame* pBeam = Add<EditFrame>(file, 7, 100.0, 60.0);
    CMPL* p = LineOn(file, pBeam, L"MPL 0,0,100,0,0,3;");
    // The record carries no heights, so they come from this step, which needs the line to be on
    // its beam already.
    file.CalcLayers();
    // The beam's face is not the upper one: both heights are its lower z.
    EXPECT_EQ(double(p->GetParamZa()), 100);
    EXPECT_EQ(double(p->GetParamZe()), 100);
    EXPECT_EQ(S(p->GetText()), "MPL 0,0,100,0,0,3;") << "heights are not in the record";
}

TEST(MarkingLine, FactoryLine)
{
    TestElement file;
    EditFrame* pBeam = Add<EditFrame>(file, 7);
    C3DObject* p = file.CreateObject(ZavTyp::kMPL, pBeam, nullptr, nullptr);
    ASSERT_NE(p, nullptr);
    // The factory sets the part but leaves adding to the object list to the caller.
    file.GetObjectList()->AddTail(p);
    // The factory's padding (three blanks behind a current part) is kept.
    EXPECT_EQ(S(p->GetText()), "MPL   0,0,0,0,0,3;");
    EXPECT_EQ(p->GetParentBauteil(), pBeam);
}

TEST(MarkingLine, DrawsStippledLineCrossesAndArrow)
{
    GLTestContext gl;
    TestElement file;
    EditFrame* pBeam = Add<EditFrame>(file, 7);
    CMPL* p = LineOn(file, pBeam, L"MPL 0,0,8,0,0,3;");
    // Taken before drawing, to show that each matrix pushed while recording and drawing is popped
    // again.
    const int nDepth = GLTestContext::StackDepth();
    p->DrawWireframe();
    EXPECT_EQ(GLTestContext::StackDepth(), nDepth);
    GLint nPattern = 0, nRepeat = 0;
    // Pattern and repeat stay in the GL state after stippling is switched off, so they can be read
    // after the drawing. In 0x5555 every other bit is set, and repeat 3 makes that three pixels
    // on, three off.
    glGetIntegerv(GL_LINE_STIPPLE_PATTERN, &nPattern);
    glGetIntegerv(GL_LINE_STIPPLE_REPEAT, &nRepeat);
    EXPECT_EQ(nPattern, 0x5555);
    EXPECT_EQ(nRepeat, 3);
    EXPECT_FALSE(glIsEnabled(GL_LINE_STIPPLE));
    EXPECT_NE(p->GetDisplayList1(), -1);
    EXPECT_NE(p->GetDisplayList2(), -1);
    p->Recalculate();
    EXPECT_EQ(p->GetDisplayList1(), -1) << "a rebuild drops the recorded line";
}
} // namespace
