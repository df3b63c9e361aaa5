// Layered boards: the record read and rebuilt byte for byte, layers,
// corners, processing surface, the vertex chain and the pending offsets.
#include "parts/boards/CPLX.h"

#include "core/ZavTyp.h"
#include "model/CPP.h"
#include "zavfile/CZavFile.h"

#include <gtest/gtest.h>

namespace
{
// Checks layered boards from record text to geometry and back. A test pads a record with the
// helper, hands it to SetFromZavLine, then reads values, corners and layers, or calls Recalculate
// or RebuildRecord and compares the text. Vertices are added after the board's own record has been
// read, since they take their z and position from the board. The boards under test live on the
// stack while their vertices belong to the element, so the tests with vertices end with
// DeleteContents. One static switch, s_bFullChainWalks, outlives a test and has to be false again
// afterwards.
CString HandOff(const wchar_t* pszKeyword, const wchar_t* pszRest)
{
    CString s = pszKeyword;
    // The keyword fills eight columns and one more blank follows, so the fields begin at index 9:
    // "PP" gets six blanks here and a seventh on return, "PLA10" gets three and a fourth.
    while (s.GetLength() < 8)
        s += L" ";
    return s + L" " + pszRest;
}

// Appends n vertices in a zigzag with distinct x values, so that a wrong neighbour shows up in the
// comparisons: i = 0 to 3 gives (0,0), (1001,0), (2,10) and (1003,10).
void AddOutline(CPLX& board, int n)
{
    for (int i = 0; i < n; ++i)
    {
        CString rest;
        rest.Format(L"%i,%i,0;", (i % 2) * 1000 + i, (i / 2) * 10);
        board.AddVertexFromRecord(HandOff(L"PP", rest), L"PP", 0, board.GetTyp(), i + 1, 1000 + i);
    }
}
} // namespace

TEST(CPLX, ReadsAndRebuildsTheRecordLinesByteForByte)
{
    struct Case
    {
        int nTyp;
        const wchar_t* pszKeyword;
        const wchar_t* pszRest;
        bool bZFlag;
    };
    // The cases vary what follows the index: nothing, a name, a name with z, or an empty name with
    // z. In the PLA9 line the empty field must survive the rebuild, because it keeps 300 in the
    // place of the z.
    const Case cases[] = {
        {ZavTyp::kPLI1 + 2, L"PLI3", L"2500,1250,12.5,0,0,7,Gips;", false},
        {ZavTyp::kPLA10, L"PLA10", L"2500,1250,15,100,200,1,OSB,300;", false},
        {ZavTyp::kPLI10, L"PLI10", L"625,2400,12.5,0,0,3,Platte 1,40;", true},
        {ZavTyp::kPLA1, L"PLA1", L"2500,1250,15,0,0,0;", false},
        {ZavTyp::kPLA9, L"PLA9", L"2500,1250,15,0,0,0,,300;", false},
    };
    for (const Case& c : cases)
    {
        CZavFile file;
        CPLX board(&file, c.nTyp);
        board.SetZFlag2(c.bZFlag);
        const CString line = HandOff(c.pszKeyword, c.pszRest);
        board.SetFromZavLine(line, 0, 0);
        // Recalculate writes the record anew from the values read, so the comparison below covers
        // both reading and writing, including the blanks after the keyword.
        board.Recalculate();
        EXPECT_EQ(board.GetText(), line) << line.GetString();
    }
}

// Lines off the normal form read as the tokenizer cuts them and rebuild to
// the normal form, the values read being those the rebuild writes.
TEST(CPLX, OddLinesRebuildToTheNormalForm)
{
    // An empty number field is dropped and the later ones move up: "2500,,15,100,0,0,OSB" gives
    // width 15, height 100 and an index read from "OSB", which is 0, and no name is left. After an
    // empty name, a text becomes the name and a z of 0 is written. An index of 7.6 is cut to 7,
    // and missing fields count as 0.
    const struct
    {
        const wchar_t* pszRest;
        const wchar_t* pszRebuilt;
        double z; // the board's z
    } cases[] = {
        {L"2500 , 1250 ,15,100,0,0, OSB 15 ;", L"2500,1250,15,100,0,0,OSB 15;", 0},
        {L"1.50,1250.0,15,-0,0,0,OSB;", L"1.5,1250,15,0,0,0,OSB;", 0},
        {L"1e3,1250,15,100,0,0,OSB,2.50;", L"1000,1250,15,100,0,0,OSB,2.5;", 2.5},
        {L"2500,1250,15,100,0,0,OSB", L"2500,1250,15,100,0,0,OSB;", 0},
        // Without its ";" the last field still counts: the z is read.
        {L"2500,1250,15,100,0,0,OSB,20", L"2500,1250,15,100,0,0,OSB,20;", 20},
        {L"2500,1250,15,100,0,0,,St;", L"2500,1250,15,100,0,0,St,0;", 0},
        {L"2500,,15,100,0,0,OSB;", L"2500,15,100,0,0,0;", 0},
        {L"2500,1250,15,100,0,7.6,OSB;", L"2500,1250,15,100,0,7,OSB;", 0},
        {L"2500,1250,15;", L"2500,1250,15,0,0,0;", 0},
    };
    for (const auto& c : cases)
    {
        CZavFile file;
        CPLX board(&file, ZavTyp::kPLA1);
        board.SetZFlag2(false);
        board.SetFromZavLine(HandOff(L"PLA1", c.pszRest), 0, 0);
        // The z is compared before Recalculate, so this checks what the reader stored and not what
        // the rebuild made of it.
        EXPECT_EQ(double(board.GetZLU()), c.z) << c.pszRest;
        board.Recalculate();
        EXPECT_EQ(board.GetText().Str(), HandOff(L"PLA1", c.pszRebuilt).Str());
    }
}

TEST(CPLX, InnerBoardOfLayerThree)
{
    CZavFile file;
    CPLX board(&file, ZavTyp::kPLI1 + 2);
    board.SetFromZavLine(HandOff(L"PLI3", L"2500,1250,12.5,0,0,7,Gips;"), 0, 0);
    EXPECT_EQ(board.GetLayerNumber(), 3);
    EXPECT_EQ(board.GetLayerSide(), 0);
    // The layer index counts from 10 in the middle: layer 3 gives 10 + 3 = 13 for the board's own
    // side and 10 - 3 = 7 for the other one.
    EXPECT_EQ(board.GetLayerIndex(0), 13);
    EXPECT_EQ(board.GetLayerIndex(1), 7);
    // The record ends with the name, so the board has no z of its own and counts as automatic.
    EXPECT_TRUE(board.IsAutoZ());
    // The corners lie in one flat array with three floats each, so 3 * n + k is coordinate k of
    // corner n. Corner 0 is on the upper face at z 0 + 12.5 and corner 3 on the lower face at 0.
    const float* c = board.GetCorners();
    EXPECT_FLOAT_EQ(c[3 * 1], 2500.0f);
    EXPECT_FLOAT_EQ(c[3 * 4 + 1], 1250.0f);
    EXPECT_FLOAT_EQ(c[2], 12.5f);
    EXPECT_FLOAT_EQ(c[3 * 3 + 2], 0.0f);
    EXPECT_EQ(board.GetName(), CString(L"Gips"));
    EXPECT_EQ(board.GetIndex(), 7);
}

TEST(CPLX, OuterBoardOnAnOutsideElementHangsDown)
{
    CZavFile file;
    CPLX board(&file, ZavTyp::kPLA10);
    board.SetFromZavLine(HandOff(L"PLA10", L"2500,1250,15,100,200,1,OSB,300;"), 0, 0);
    EXPECT_EQ(board.GetLayerNumber(), 10);
    EXPECT_EQ(board.GetLayerSide(), 1);
    EXPECT_FALSE(board.IsAutoZ());
    EXPECT_EQ(double(board.GetXLU()), 100.0);
    EXPECT_EQ(double(board.GetZLU()), 300.0);
    board.SetElementSide(1);
    // The side was changed after the record was read, so the corners have to be computed again
    // before they are compared.
    board.CalcGeometry();
    // The thickness now goes down from the board's z: 300 - 15 = 285 at corner 0, while corner 3
    // stays at 300.
    EXPECT_FLOAT_EQ(board.GetCorners()[2], 285.0f);
    EXPECT_FLOAT_EQ(board.GetCorners()[3 * 3 + 2], 300.0f);
}

TEST(CPLX, RebuildKeepsTheBlanksAndLeavesOutAnEmptyName)
{
    CZavFile file;
    CPLX board(&file, ZavTyp::kPLI1);
    board.SetZFlag2(false);
    // Four blanks here instead of the helper's five: the rebuild must take the gap from the
    // existing text and not pad to a fixed column.
    board.SetFromZavLine(L"PLI1    2500,1250,12.5,0,0,0,Platte;", 0, 0);
    board.SetPropertyValue(6, CReal(2));
    board.Recalculate();
    EXPECT_EQ(board.GetText(), CString(L"PLI1    2500,1250,12.5,0,0,2,Platte;"));
    CPLX bare(&file, ZavTyp::kPLI1);
    bare.SetZFlag2(false);
    bare.SetFromZavLine(L"PLI1 2500,1250,12.5,0,0,0,Platte;", 0, 0);
    // The three zeros are x, y and z, followed by the index and the name. With an empty name and
    // no z to write, the record ends after the index, without a trailing comma.
    bare.RebuildRecord(0, ZavTyp::kPLI1, bare.GetLaenge(), bare.GetBreite(), bare.GetHoehe(),
                       CReal(0), CReal(0), CReal(0), 0, CString());
    EXPECT_EQ(bare.GetText(), CString(L"PLI1 2500,1250,12.5,0,0,0;"));
}

TEST(CPLX, ProcessingSurfaceOfANailRow)
{
    CZavFile file;
    CPLX inner(&file, ZavTyp::kPLI1);
    inner.SetHoehe(12.5);
    inner.SetZLevel(CReal(160));
    // A nail row lies on top of an inner board, at 160 + 12.5 = 172.5. For the type on the next
    // line the same board answers 0.
    EXPECT_EQ(double(inner.GetProcessingSurfaceZ(ZavTyp::kNR)), 172.5);
    EXPECT_EQ(double(inner.GetProcessingSurfaceZ(ZavTyp::kBOZ)), 0.0);
    CPLX outer(&file, ZavTyp::kPLA1);
    outer.SetHoehe(12.5);
    // The outer board's thickness is not added: its z is still 0, and so is the surface.
    EXPECT_EQ(double(outer.GetProcessingSurfaceZ(ZavTyp::kNR)), 0.0);
}

TEST(CPLX, PropertiesOutsideTheTableAreRefused)
{
    CZavFile file;
    CPLX board(&file, ZavTyp::kPLI1);
    EXPECT_EQ(double(board.GetPropertyValue(9)), 0.0);
    EXPECT_FALSE(board.SetPropertyValue(9, CReal(1)));
    // Property 6 is the index, a number, so it takes no string. Property 7 is the name, which may
    // contain blanks but no comma, since a comma would split it into two fields on the next read.
    EXPECT_FALSE(board.SetPropertyString(6, L"x"));
    EXPECT_FALSE(board.SetPropertyString(7, L"a,b"));
    EXPECT_TRUE(board.SetPropertyString(7, L"OSB 15"));
}

// Fault: loading a board walked the whole vertex chain once per vertex.
TEST(CPLX, VerticesReadOneByOneMatchTheFullWalk)
{
    CZavFile file;
    CPLX board(&file, ZavTyp::kPLI1);
    board.SetFromZavLine(HandOff(L"PLI1", L"2500,1250,12.5,0,0,0,P,40;"), 0, 0);
    AddOutline(board, 7);
    ASSERT_EQ(board.m_plPP->GetCount(), 7);
    struct Values
    {
        double z, pm1, pm2;
    };
    std::vector<Values> read;
    for (POSITION pos = board.m_plPP->GetHeadPosition(); pos;)
    {
        CPP* v = static_cast<CPP*>(board.m_plPP->GetNext(pos));
        read.push_back({double(v->GetZ()), double(v->GetPrevX()), double(v->GetPrevY())});
    }
    // The z set here is the one the board already has, so the vertices must keep the values saved
    // above. A difference would mean that appending had left a vertex out of date.
    board.SetBaseZ(board.GetZLU());
    int i = 0;
    for (POSITION pos = board.m_plPP->GetHeadPosition(); pos; ++i)
    {
        CPP* v = static_cast<CPP*>(board.m_plPP->GetNext(pos));
        EXPECT_EQ(read[i].z, double(v->GetZ())) << i;
        EXPECT_EQ(read[i].pm1, double(v->GetPrevX())) << i;
        EXPECT_EQ(read[i].pm2, double(v->GetPrevY())) << i;
    }
    // The vertex record holds 0 where the board has z 40, so the 40 can only have come from the
    // board.
    EXPECT_EQ(read[0].z, 40.0);
    EXPECT_EQ(read[1].pm1, double(static_cast<CPP*>(board.m_plPP->GetHead())->GetPM1()));
    // The chain is closed: the vertex before the head is the tail, here i = 6 with x 6.
    EXPECT_EQ(read[0].pm1, double(static_cast<CPP*>(board.m_plPP->GetTail())->GetPM1()));
    file.DeleteContents(false); // the element owns the vertices
}

// Reading a board refreshes only the chain's tail per vertex (the load
// benchmark shows the cost); the result must be the full walk's.
TEST(CPLX, AppendingRefreshMatchesTheFullChainWalk)
{
    // Builds the same board with either way of refreshing and returns its chain as plain numbers,
    // which stay valid after the vertices are deleted. It sets the switch itself, so the order in
    // which the two calls run does not matter.
    auto state = [](bool bFull) {
        CPPObject::s_bFullChainWalks = bFull;
        CZavFile file;
        CPLX board(&file, ZavTyp::kPLA1);
        board.SetFromZavLine(HandOff(L"PLA1", L"2500,1250,15,0,0,2,OSB,12;"), 0, 0);
        AddOutline(board, 11);
        // The switch is static and would otherwise stay on for the tests that run later in this
        // process.
        CPPObject::s_bFullChainWalks = false;
        std::vector<double> out;
        for (POSITION pos = board.m_plPP->GetHeadPosition(); pos;)
        {
            CPP* p = static_cast<CPP*>(board.m_plPP->GetNext(pos));
            out.insert(out.end(), p->GetEdgePoints(), p->GetEdgePoints() + 12);
            for (CReal r : {p->GetPrevX(), p->GetPrevY(), p->GetPrevZ(), p->GetPrevTiefe(),
                            p->GetZ(), p->GetTiefe()})
                out.push_back(double(r));
            // Packs the three chain flags into one number so that each combination differs; a
            // vertex that is both first and last would give 5.
            out.push_back(p->IsFirstInChain() + 2 * p->IsSecondInChain() + 4 * p->IsLastInChain());
        }
        file.DeleteContents(false);
        return out;
    };
    // The comparison is exact, without tolerance: 11 vertices with 12 + 6 + 1 = 19 numbers make
    // 209 values a side.
    EXPECT_EQ(state(false), state(true));
}

TEST(CPLX, OutlineVerticesFollowAMovedBoard)
{
    CZavFile file;
    CPLX board(&file, ZavTyp::kPLI1);
    board.SetFromZavLine(HandOff(L"PLI1", L"2500,1250,12.5,0,0,0,P,40;"), 0, 0);
    AddOutline(board, 4);
    board.SetOffsetX(CReal(100));
    board.SetOffsetY(CReal(50));
    // The new x and y equal the pending offsets, and the head stood at (0,0), so it must land on
    // (100,50). Applying the shift twice would give (200,100).
    board.RebuildRecord(0, board.GetTyp(), board.GetLaenge(), board.GetBreite(), board.GetHoehe(),
                        CReal(100), CReal(50), CReal(60), 0, L"P");
    CPP* first = static_cast<CPP*>(board.m_plPP->GetHead());
    EXPECT_EQ(double(first->GetPM1()), 100.0);
    EXPECT_EQ(double(first->GetPM2()), 50.0);
    EXPECT_EQ(double(first->GetZ()), 60.0);
    EXPECT_EQ(double(board.GetOffsetX()), 0.0);
    file.DeleteContents(false); // the element owns the vertices
}

// Fault: the pending z offset was never cleared, so every rebuild moved
// the operations again.
TEST(CPLX, PendingOffsetsAreAppliedOnceThenCleared)
{
    CZavFile file;
    CPLX board(&file, ZavTyp::kPLI1);
    board.SetFromZavLine(HandOff(L"PLI1", L"2500,1250,12.5,0,0,0,P,40;"), 0, 0);
    AddOutline(board, 4);
    board.SetOffsetX(CReal(10));
    board.SetOffsetZ(CReal(25));
    board.Recalculate();
    EXPECT_EQ(double(board.GetOffsetZ()), 0.0);
    // The x is saved after the first Recalculate, which uses up the offset of 10; the second one
    // must find nothing left to apply.
    const double x = double(static_cast<CPP*>(board.m_plPP->GetHead())->GetPM1());
    board.Recalculate();
    EXPECT_EQ(double(static_cast<CPP*>(board.m_plPP->GetHead())->GetPM1()), x);
    file.DeleteContents(false); // the element owns the vertices
}

TEST(CPLX, ShiftAboveLayerMovesOnlyHigherLayers)
{
    CZavFile file;
    CPLX low(&file, ZavTyp::kPLI1), high(&file, ZavTyp::kPLI1 + 1);
    low.SetFromZavLine(HandOff(L"PLI1", L"2500,1250,12.5,0,0,0,A,160;"), 0, 0);
    high.SetFromZavLine(HandOff(L"PLI2", L"2500,1250,12.5,0,0,0,B,172.5;"), 0, 0);
    // Inner layer 1 has index 10 + 1 = 11, which is not above the limit of 11, so this board
    // stays. Layer 2 has index 12 and rises from 172.5 to 182.5.
    low.ShiftAboveLayer(0, 11, CReal(10));
    high.ShiftAboveLayer(0, 11, CReal(10));
    EXPECT_EQ(double(low.GetZLU()), 160.0);
    EXPECT_EQ(double(high.GetZLU()), 182.5);
    // The shift is already part of the z; an offset left pending would be added again at the next
    // rebuild.
    EXPECT_EQ(double(high.GetOffsetZ()), 0.0);
}

TEST(CPLX, CollectsItselfFirstThenItsChildrenByIdAndCopiesWithANewId)
{
    CZavFile file;
    CPLX board(&file, ZavTyp::kPLI1);
    board.SetFromZavLine(HandOff(L"PLI1", L"2500,1250,12.5,0,0,0,P,40;"), 0, 0);
    AddOutline(board, 3);
    CPtrList list;
    board.CollectInto(&list);
    // One board and its three vertices.
    ASSERT_EQ(list.GetCount(), 4);
    EXPECT_EQ(list.GetHead(), &board);
    // The element takes the copy and its vertices, as the copy command does.
    CPLX* copy = new CPLX(board);
    file.GetObjectList()->AddTail(copy);
    for (POSITION pos = copy->m_plPP->GetHeadPosition(); pos;)
        file.GetObjectList()->AddTail(static_cast<C3DObject*>(copy->m_plPP->GetNext(pos)));
    EXPECT_NE(copy->GetId(), board.GetId());
    EXPECT_EQ(copy->m_plPP->GetCount(), 3);
    EXPECT_EQ(double(copy->GetZLU()), 40.0);
    file.DeleteContents(false); // the element owns the vertices
}

TEST(CPLX, InfoTextNamesSizesPositionIndexAndName)
{
    CZavFile file;
    CPLX board(&file, ZavTyp::kPLI1);
    board.SetFromZavLine(HandOff(L"PLI1", L"2500,1250,12.5,100,200,1,Gips,40;"), 0, 0);
    // no type texts are loaded here: the type name is empty
    EXPECT_EQ(std::wstring(board.GetInfoText().GetString()),
              L"Typ: ,  lx: 2500,  by: 1250,  hz: 12.5,  x: 100,  y: 200,  z: 40,  i: 1,  "
              L"Name: Gips");
}
