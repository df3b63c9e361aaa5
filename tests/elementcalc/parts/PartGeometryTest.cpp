// Part geometry on record objects: the vertex-list crossing test, the
// outline winding of webs and beams, polygon vertices as kernel points, the
// ordering of object lists, the trace and the polygon-point list state's
// life with the element files.
#include "../../zavfile/ZavTestHelpers.h"
#include "calc/PPList.h"
#include "calc/PPListState.h"
#include "elementcalc/parts/PartGeometry.h"
#include "core/CListKontakte.h"
#include "core/ZavTyp.h"
#include "model/CPP.h"
#include "operations/polygon/CPAF.h"
#include "parts/beams/CBT4.h"
#include "parts/boards/CPlatten.h"
#include "parts/webs/CSteg.h"
#include "zavfile/CZavFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <memory>
#include <vector>

TEST(PartGeometry, VertexPolygonUsesTheCrossingTest)
{
    // The outline closes by repeating its first vertex, since the crossing test walks a plain
    // vertex list.
    TempVertices square({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}});
    EXPECT_EQ(IsPointInVertexPolygon(5, 5, &square.list), 1);
    // A point on the left edge counts as inside and one on the right edge as outside, so a point
    // on an edge shared by two neighbouring squares belongs to just one of them.
    EXPECT_EQ(IsPointInVertexPolygon(0, 5, &square.list), 1);
    EXPECT_EQ(IsPointInVertexPolygon(10, 5, &square.list), 0);
    TempVertices none({});
    EXPECT_EQ(IsPointInVertexPolygon(5, 5, &none.list), 0);
}

TEST(PartGeometry, ModulePointsByPlaneAndFlags)
{
    CPAF owner(nullptr);
    CPP* v = new CPP(nullptr, ZavTyp::kPP);
    v->SetPM1Both(10);
    v->SetPM2Both(20);
    v->SetTiefe(3);
    owner.m_plPP->AddTail(v);
    // The test never sets Z, so it reads the value back from the vertex and builds the expected
    // points on it instead of assuming a number.
    const double z = double(v->GetZ());
    struct Case
    {
        // The flags settle the third coordinate w: 0 without both, z with withZ alone, z + 3 with
        // both. The plane then places a = 10, b = 20 and w: 0 gives (a, b, w), 1 (b, a, w), 2 (a,
        // w, b), 3 (w, b, a), 4 (w, a, b) and 5 (b, w, a).
        bool withZ, withDepth;
        int plane;
        Vec3 want;
    } cases[] = {
        {true, true, 0, Vec3(10, 20, z + 3)}, {true, true, 5, Vec3(20, z + 3, 10)},
        {false, false, 4, Vec3(0, 10, 20)},   {true, false, 1, Vec3(20, 10, z)},
        {false, false, 2, Vec3(10, 0, 20)},   {false, false, 3, Vec3(0, 20, 10)},
    };
    for (const Case& c : cases)
    {
        Contour3D pts = {Vec3(-1, -1, -1)};
        CollectModulePoints(&owner, pts, c.withZ, c.withDepth, c.plane);
        ASSERT_EQ(pts.size(), 2u) << c.plane;
        EXPECT_TRUE(pts[0] == Vec3(-1, -1, -1)); // appended, never cleared
        EXPECT_TRUE(pts[1] == c.want) << c.plane;
    }
    Contour3D pts;
    // Depth without Z yields no point even on a valid plane, and neither does plane 6, which lies
    // past the last known plane 5.
    CollectModulePoints(&owner, pts, false, true, 0);
    CollectModulePoints(&owner, pts, true, false, 6);
    EXPECT_TRUE(pts.empty());
    // The vertex is freed by hand and the list emptied right after, so that owner is not destroyed
    // with a dangling pointer in its list.
    delete v;
    owner.m_plPP->RemoveAll();
}

// Gives each test a fresh element file, which is emptied before the base fixture is torn down.
class PartElementTest : public ZavFileTest
{
protected:
    void TearDown() override
    {
        m_file.DeleteContents(false);
        ZavFileTest::TearDown();
    }
    CZavFile m_file;
};

TEST_F(PartElementTest, OrderingByWorkpieceSkipsObjectsWithoutOne)
{
    ASSERT_TRUE(Load(m_file, "PLI1     3000,1000,12.5,0,0,1,A;\r\n"
                             "PLI1     1000,1000,12.5,0,0,2,B;\r\n"
                             "PLI1     2000,1000,12.5,0,0,3,C;\r\n"));
    std::vector<C3DObject*> b = ObjectsOfType(m_file, ZavTyp::kPLI1);
    // Lives on the stack and is only lent to the list, so it must outlive every use of that list.
    CPP loose(nullptr, ZavTyp::kPP); // no workpiece: keeps its place
    CPtrList list;
    for (C3DObject* o : {b[1], static_cast<C3DObject*>(&loose), b[2], b[0]})
        list.AddTail(o);
    EXPECT_TRUE(SortObjectList(true, 1, &list));
    std::vector<void*> got;
    for (POSITION pos = list.GetHeadPosition(); pos;)
        got.push_back(list.GetNext(pos));
    // The boards come out by length as 3000, 2000, 1000, while the loose vertex stays in the
    // second slot and the boards are sorted around it.
    EXPECT_EQ(got, (std::vector<void*>{b[0], &loose, b[2], b[1]}));
    // With false the order turns round, so the 1000 long board leads.
    EXPECT_TRUE(SortObjectList(false, 1, &list));
    EXPECT_EQ(list.GetHead(), b[1]);
    EXPECT_TRUE(SortObjectList(false, 9, &list)); // any other kind keeps the order
    EXPECT_EQ(list.GetHead(), b[1]);
}

// The tolerance comparison was handed to a sort that needs a strict weak
// ordering; the copy by left-bottom X is sorted by exact keys now.
TEST_F(PartElementTest, CopyByLeftBottomXSortsAndReverses)
{
    ASSERT_TRUE(Load(m_file, "PLI1     100,100,12.5,500,0,1,A;\r\n"
                             "PLI1     100,100,12.5,100.0002,0,2,B;\r\n"
                             "PLI1     100,100,12.5,100,0,3,C;\r\n"
                             "PLI1     100,100,12.5,900,0,4,D;\r\n"));
    std::vector<C3DObject*> b = ObjectsOfType(m_file, ZavTyp::kPLI1);
    // The arguments are addresses of list entries, as qsort passes them. X 100.0002 and 100 differ
    // by 0.0002, which the tolerance treats as equal.
    EXPECT_EQ(CompareBoardsByXLU(&b[1], &b[2]), 0); // equal within the tolerance
    // The board at 900 compares as smaller than the one at 500, so this comparison puts the larger
    // X first.
    EXPECT_EQ(CompareBoardsByXLU(&b[3], &b[0]), -1);
    CPtrList list;
    for (C3DObject* o : b)
        list.AddTail(o);
    // Source and target are the same list, so the entries must be taken over before the target is
    // refilled.
    SortListByXLU(1, 1, &list, &list); // sorted into itself, smallest X first
    std::vector<void*> got;
    for (POSITION pos = list.GetHeadPosition(); pos;)
        got.push_back(list.GetNext(pos));
    // X runs 100, 100.0002, 500, 900: the two boards that the comparison calls equal are still
    // told apart here.
    EXPECT_EQ(got, (std::vector<void*>{b[2], b[1], b[0], b[3]}));
    CPtrList reversed;
    SortListByXLU(1, 0, &list, &reversed);
    EXPECT_EQ(reversed.GetHead(), b[3]);
    for (C3DObject* o : b)
        o->SetCalcMark(5);
    ResetCalcMarks(&list);
}

TEST_F(PartElementTest, TraceAppendsOneBlockPerObject)
{
    ASSERT_TRUE(Load(m_file, "PLI1     100,100,12.5,500,0,1,A;\r\nPP       0,0,0;\r\n"));
    const CString path = PathOf("trace.txt");
    WriteObjectTrace(m_file.GetObjectList(), path, L"Caption", L"one", L"two");
    // An empty list must add no block, not even its caption. Both calls use one path, so finding
    // the first block afterwards also shows that the file was not overwritten.
    CObList empty;
    WriteObjectTrace(&empty, path, L"Nothing", L"", L"");
    const std::string text = ReadBytes(m_dir / "trace.txt");
    EXPECT_NE(text.find("\nCaption szPara1=one szPara2=two\n"), std::string::npos);
    EXPECT_NE(text.find("St->GetOrgString=PLI1     100,100,12.5,500,0,1,A;"), std::string::npos);
    EXPECT_NE(text.find(" PP1=0 PP2=0"), std::string::npos);
    EXPECT_EQ(text.find("Nothing"), std::string::npos);
}

TEST(PPListLife, ReferenceOutlineGoesWithTheLastElementFile)
{
    // Held by pointer so that the test can choose the moment at which this file ends.
    auto first = std::make_unique<CZavFile>();
    SteginPPList(1, 4, 30, 10, 120, 60, 35, 1, L"LSX", 0);
    const int live = CZavFile::GetInstanceCount();
    ASSERT_EQ(g_lRefOutline.GetCount(), 5);
    {
        // Going from two element files back to one must leave the global outline alone.
        CZavFile second;
    }
    // With further files alive, resetting the first would not end the last one, and the check for
    // an empty outline would fail for no fault of the code.
    if (live > 1)
        GTEST_SKIP() << "other element files are alive";
    EXPECT_EQ(g_lRefOutline.GetCount(), 5); // the first one still lives
    first.reset();
    EXPECT_TRUE(g_lRefOutline.IsEmpty());
}

TEST_F(PartElementTest, CrossStudReachesItsPartnersEdges)
{
    // The stud covers Y 500 to 1500. Low covers 450 to 530 and High 1400 to 1600, so each overlaps
    // one end of it; Short ends at X 50, before the stud begins at 100.
    ASSERT_TRUE(Load(m_file, "QS       1000,60,160,100,500,1,S;\r\n"
                             "LS       2000,80,160,0,450,2,Low;\r\n"
                             "LS       2000,200,160,0,1400,3,High;\r\n"
                             "LS       50,80,160,0,0,4,Short;\r\n"));
    C3DObject* qs = ObjectsOfType(m_file, ZavTyp::kQS)[0];
    std::vector<C3DObject*> ls = ObjectsOfType(m_file, ZavTyp::kLS);
    CPtrList holders;
    CListKontakte holder;
    holder.m_pLink1 = qs;
    holder.AddTail(new CTeileKontakt(ls[2])); // too short: not changed
    holders.AddTail(&holder);
    EXPECT_FALSE(FitPartsToContacts(qs, &holders));
    holder.AddTail(new CTeileKontakt(ls[0]));
    EXPECT_TRUE(FitPartsToContacts(qs, &holders));
    // The lower end moves down to Low's bottom edge while the top stays at 1500, hence 1500 - 450
    // = 1050.
    EXPECT_EQ(double(qs->GetYLU()), 450.0);
    EXPECT_EQ(double(qs->GetLaenge()), 1050.0);
    CListKontakte high;
    high.m_pLink1 = qs;
    high.AddTail(new CTeileKontakt(ls[1]));
    CPtrList other;
    other.AddTail(&high);
    EXPECT_TRUE(FitPartsToContacts(qs, &other));
    EXPECT_EQ(double(qs->GetLaenge()), 1150.0);      // from 450 up to 1600
    EXPECT_FALSE(FitPartsToContacts(ls[0], &other)); // no QS or BT4
}

TEST_F(PartElementTest, ContactSearchRecordsTheBestTouchingPlacement)
{
    const std::string square = "PP       0,0,-10,111;\r\nPP       100,0,-10,111;\r\n"
                               "PP       100,100,-10,111;\r\nPP       0,100,-10,111;\r\n"
                               "PP       0,0,-10,111;\r\n";
    ASSERT_TRUE(Load(m_file, "PLI1     1000,1000,12.5,0,0,1,A;\r\nPAF      2;\r\n" + square +
                                 "PLI1     1000,1000,12.5,2000,0,2,B;\r\nPAF      2;\r\n" +
                                 square));
    std::vector<C3DObject*> paf = ObjectsOfType(m_file, ZavTyp::kPAF);
    std::vector<C3DObject*> boards = ObjectsOfType(m_file, ZavTyp::kPLI1);
    ASSERT_EQ(paf.size(), 2u);
    CPtrList one;
    one.AddTail(paf[0]);
    // A single contour has nothing to touch, yet the call returns true: the result does not tell
    // whether a contact was found, so the partner has to be checked.
    EXPECT_TRUE(FindBoardContacts(&one, 0, 1000, 1000));
    EXPECT_EQ(static_cast<CPlatten*>(boards[0])->GetContactPartner(), nullptr);
    CPtrList pair;
    pair.AddTail(paf[0]);
    pair.AddTail(paf[1]);
    // Too small a rectangle: no placement fits, nothing is recorded.
    EXPECT_TRUE(FindBoardContacts(&pair, 0, 150, 150));
    EXPECT_EQ(static_cast<CPlatten*>(boards[1])->GetContactPartner(), nullptr);
    EXPECT_TRUE(FindBoardContacts(&pair, 0, 1000, 1000));
    // The two boards get opposite flags, and the first one points to the second as its partner.
    EXPECT_TRUE(static_cast<CPlatten*>(boards[1])->HasContactFlagSet());
    EXPECT_TRUE(static_cast<CPlatten*>(boards[0])->HasContactFlagClear());
    EXPECT_EQ(static_cast<CPlatten*>(boards[0])->GetContactPartner(), boards[1]);
}
