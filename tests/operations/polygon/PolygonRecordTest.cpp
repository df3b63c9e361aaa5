// Polygon machining records: the record line's side and tool index, the
// rebuilt line, start and end values from the vertices, the kinds' face
// flags and deactivation, and the per-object flags and info text.
#include "PolygonTestSupport.h"

#include "operations/polygon/CPF_.h"
#include "operations/polygon/CPML.h"
#include "operations/polygon/CPSG.h"
#include "operations/polygon/CPSZ.h"
#include "operations/polygon/CPZF.h"

#include <cmath>

using PolygonRecordTest = PolygonPartsTest;

TEST_F(PolygonRecordTest, SideAndToolIndexOfTheRecordLine)
{
    struct Case
    {
        const wchar_t* pszRest;
        // Index into the parts array below, so its order and these numbers must change together.
        int nPart; // 0 none, 1 BT4, 2 BT6, 3 board
        int nSide;
        bool bDeactivated;
        int nToolIndex;
    };
    // On a part, side 7 under the BT4 becomes 2 and deactivates the record, as does -1, whereas 0,
    // an empty rest or an unreadable side gives 2 and leaves it active. Without a part, 7 stays 7.
    // Tool indices from 20 to 999 are kept; 19 and 1000 both give 0. A blank separates the two
    // numbers as well as a comma does, and reading stops at the first semicolon, so "5,120;9,999"
    // still gives 120.
    const Case cases[] = {
        {L"3,120;", 2, 3, false, 120},
        {L"3,120;", 3, 3, false, 120},
        {L"7;", 1, 2, true, 0},
        {L"7;", 0, 7, false, 0},
        {L"8;", 2, 8, false, 0},
        {L";", 0, 2, false, 0},
        {L"", 1, 2, false, 0},
        {L"0;", 1, 2, false, 0},
        {L"-1;", 1, 2, true, 0},
        {L"x;", 1, 2, false, 0},
        {L"4,19;", 1, 4, false, 0},
        {L"4,20;", 1, 4, false, 20},
        {L"4,999;", 1, 4, false, 999},
        {L"4,1000;", 1, 4, false, 0},
        {L"4 120;", 1, 4, false, 120},
        {L"5,120;9,999", 1, 5, false, 120},
        // Fault guarded: numbers beyond int overflowed the conversion.
        {L"99999999999,99999999999;", 1, 2, true, 0},
        {L"2,-99999999999;", 1, 2, false, 0},
    };
    C3DObject* parts[] = {nullptr, m_pBT4, m_pBT6, m_pBoard};
    for (const Case& c : cases)
    {
        CPAF* p = Read<CPAF>(L"PAF", c.pszRest, parts[c.nPart]);
        EXPECT_EQ(p->GetBezugsebeneSide(), c.nSide) << c.pszRest;
        // Reading sets the saved side and tool index along with the current ones. They differ only
        // after later changes, such as a rebuild.
        EXPECT_EQ(p->GetSavedBezugsebeneSide(), c.nSide) << c.pszRest;
        EXPECT_EQ(p->IsDeactivated(), c.bDeactivated) << c.pszRest;
        EXPECT_EQ(p->GetToolIndex(), c.nToolIndex) << c.pszRest;
        EXPECT_EQ(p->GetSavedToolIndex(), c.nToolIndex) << c.pszRest;
    }
}

TEST_F(PolygonRecordTest, ALineWithoutSemicolonGetsOneAndKeepsAnyOther)
{
    CPAF* p = Read<CPAF>(L"PAF", L"3", m_pBT4);
    EXPECT_EQ(p->GetText(), CString(L"PAF      3;"));
    // A semicolon anywhere in the line is enough; none is added behind the x.
    CPAF* q = Read<CPAF>(L"PAF", L"3;x", m_pBT4);
    EXPECT_EQ(q->GetText(), CString(L"PAF      3;x"));
}

TEST_F(PolygonRecordTest, RebuildKeepsTheGapAndWritesTheToolIndexOnlyWithTheSetting)
{
    CPAF* p = Make<CPAF>();
    // The line has five blanks behind the keyword, one fewer than HandOff would write, so a
    // rebuild that used a fixed gap would show up in the texts below.
    p->SetFromZavLine(L"PAF     3;", 0, 0, ZavTyp::kNone, m_pBT4);
    p->RebuildRecord(0, 4, 120);
    EXPECT_EQ(p->GetText(), CString(L"PAF     4;"));
    // The setting lives in the editor's ini file and outlasts this object; TearDown puts it back
    // to 0 for the tests that follow.
    SetPolyProcessWToolIdx(L"1");
    p->RebuildRecord(0, 4, 120);
    EXPECT_EQ(p->GetText(), CString(L"PAF     4, 120;"));
    // Fault mended: the index written is the one kept, not the argument.
    p->RebuildRecord(0, 4, 5000);
    // 5000 lies above the highest index accepted, 999, so the index kept is 0 and that is what the
    // line shows.
    EXPECT_EQ(p->GetText(), CString(L"PAF     4, 0;"));
    // Side 9 under a BT4 becomes 2; the saved side stays.
    p->RebuildRecord(0, 9, 120);
    EXPECT_EQ(p->GetText(), CString(L"PAF     2, 120;"));
    EXPECT_EQ(p->GetSavedBezugsebeneSide(), 3);
    // A line that reads back gives the same object.
    CPAF* q = Make<CPAF>();
    q->SetFromZavLine(p->GetText(), 0, 0, ZavTyp::kNone, m_pBT4);
    EXPECT_EQ(q->GetBezugsebeneSide(), 2);
    EXPECT_EQ(q->GetToolIndex(), 120);
}

TEST_F(PolygonRecordTest, ADeactivatedRecordIsRebuiltWithoutThePrefixAndWrittenWithItOnce)
{
    CPSG* p = Read<CPSG>(L"PSG", L"3;", m_pBoard);
    p->SetDeactivated(true, true);
    p->RebuildRecord(0, 4, 0);
    p->Recalculate();
    EXPECT_EQ(p->GetText(), CString(L"PSG      4;"));
    // The prefix is added only in the string to be written. If the rebuild left it in the text as
    // well, it would appear twice here.
    EXPECT_EQ(p->GetOrgString(), CString(L"TXT // PSG      4;"));
    CPAF* q = Make<CPAF>();
    q->SetText(L"");
    q->RebuildRecord(0, 4, 0);
    // With no text to start from, the rebuild leaves the record empty instead of making up a line.
    EXPECT_TRUE(q->GetText().IsEmpty());
}

TEST_F(PolygonRecordTest, VerticesGiveStartEndAndTheirAngle)
{
    CPAF* p = Read<CPAF>(L"PAF", L"1;", m_pBT4);
    AddVertices(*p, {L"PP 0,0,5,121,0,5;"});
    // A single vertex is both start and end, so there is no direction to measure and the angle is
    // 0.
    EXPECT_DOUBLE_EQ(double(p->GetStartEndAngle()), 0.0);
    EXPECT_DOUBLE_EQ(double(p->GetStartX()), double(p->GetEndX()));
    AddVertices(*p, {L"PP 100,0,8,121,0,8;", L"KB 100,50,25,Acw,9,121,0,9;"});
    EXPECT_DOUBLE_EQ(double(p->GetStartX()), 0.0);
    EXPECT_DOUBLE_EQ(double(p->GetStartDepth()), 5.0);
    EXPECT_DOUBLE_EQ(double(p->GetEndX()), 100.0);
    EXPECT_DOUBLE_EQ(double(p->GetEndY()), 50.0);
    EXPECT_DOUBLE_EQ(double(p->GetEndDepth()), 9.0);
    // The chain runs from 0,0 to the end point of the KB at 100,50, and atan(50 / 100) is about
    // 0.4636 radians.
    EXPECT_NEAR(double(p->GetStartEndAngle()), 0.4636, 1e-4);
    EXPECT_EQ(p->m_plPP->GetCount(), 3);
    // Each vertex keeps the line it was read from.
    EXPECT_EQ(VertexAt(*p, 2)->GetText(), CString(L"KB       100,50,25,Acw,9,121,0,9;"));
}

TEST_F(PolygonRecordTest, APZFRecordReadIntoAPAFBecomesAPZFInThePZFList)
{
    // The keyword of the line decides the type, not the class of the object: this CPAF takes the
    // PZF type and is entered in the part's PZF list. Detaching has to look in that same list, or
    // the part would keep a pointer to it.
    CPAF* p = Read<CPAF>(L"PZF", L"5;", m_pBT4);
    EXPECT_EQ(p->GetTyp(), ZavTyp::kPZF);
    EXPECT_TRUE(m_pBT4->m_plPZF->Find(p));
    p->DetachFromParent();
    EXPECT_FALSE(m_pBT4->m_plPZF->Find(p));
    CPAF* q = Read<CPAF>(L"PAF", L"5;", m_pBT4);
    EXPECT_TRUE(m_pBT4->m_plPAF->Find(q));
    q->DetachFromParent();
    EXPECT_FALSE(m_pBT4->m_plPAF->Find(q));
}

TEST_F(PolygonRecordTest, NewMillingsAndTheirWidthFromASingleArc)
{
    CPAF* p = Make<CPAF>();
    EXPECT_DOUBLE_EQ(double(p->GetAuxValue()), 247.0);
    EXPECT_EQ(p->GetBezugsebeneSide(), 2);
    EXPECT_EQ(p->GetLayerNumber(), 1);
    EXPECT_EQ(p->GetLayerSide(), 0);
    EXPECT_TRUE(p->IsChildTypeAllowed(ZavTyp::kKB));
    EXPECT_FALSE(p->IsChildTypeAllowed(ZavTyp::kPAF));
    CPAF* q = Read<CPAF>(L"PAF", L"2;", m_pBoard);
    AddVertices(*q, {L"MP 500,500,40,-10,111;"});
    // The call returns the radius 40 of the only MP and stores twice that, 80, as the auxiliary
    // value.
    EXPECT_DOUBLE_EQ(double(q->SetAuxFromSingleArc()), 40.0);
    EXPECT_DOUBLE_EQ(double(q->GetAuxValue()), 80.0);
    AddVertices(*q, {L"PP 1,2,-10,111;"});
    // With a second vertex the chain is no longer a single arc, and the call returns 0.
    EXPECT_DOUBLE_EQ(double(q->SetAuxFromSingleArc()), 0.0);
    CPF_* f = Make<CPF_>(ZavTyp::kPFY);
    EXPECT_DOUBLE_EQ(double(f->GetAuxValue()), 246.0);
}

TEST_F(PolygonRecordTest, PFSideFollowsTheSignOfItsValue)
{
    struct Case
    {
        int nTyp;
        const wchar_t* pszRest;
        int nSide;
    };
    // A positive value gives side 3 for PFY and 4 for PFZ; the others give 1 and 2. The 0.0004 is
    // so small that it counts as zero and gives 1, and text that is no number falls on the same
    // side as a negative value.
    const Case cases[] = {{ZavTyp::kPFY, L"5;", 3},  {ZavTyp::kPFY, L"-5;", 1},
                          {ZavTyp::kPFY, L"0;", 1},  {ZavTyp::kPFY, L"0.0004;", 1},
                          {ZavTyp::kPFZ, L"5;", 4},  {ZavTyp::kPFZ, L"-5;", 2},
                          {ZavTyp::kPFZ, L"abc;", 2}};
    for (const Case& c : cases)
    {
        // The type goes to the constructor through the last argument of Read and must match the
        // keyword.
        CPF_* p = Read<CPF_>(c.nTyp == ZavTyp::kPFY ? L"PFY" : L"PFZ", c.pszRest, m_pBT4, c.nTyp);
        EXPECT_EQ(p->GetBezugsebeneSide(), c.nSide) << c.pszRest;
        EXPECT_TRUE(m_pBT4->m_plPF->Find(p));
    }
}

TEST_F(PolygonRecordTest, PFRebuildKeepsTheGapAndDropsWhatFollowsTheValue)
{
    CPF_* p = Make<CPF_>(ZavTyp::kPFZ);
    // Three blanks stand behind the keyword and remain, while "12 rest" is replaced as a whole by
    // the new value.
    p->SetFromZavLine(L"PFZ   12 rest;", 0, 0, ZavTyp::kBT4, m_pBT4);
    p->RebuildPFRecord(0, ZavTyp::kPFZ, CReal(7.25));
    EXPECT_EQ(p->GetText(), CString(L"PFZ   7.25;"));
    EXPECT_EQ(p->GetBezugsebeneSide(), 4);
    CPF_* q = Make<CPF_>(ZavTyp::kPFY);
    q->SetFromZavLine(L"PFY;", 0, 0, ZavTyp::kBT4, m_pBT4);
    q->SetDeactivated(true, true);
    q->RebuildPFRecord(0, ZavTyp::kPFY, CReal(-12.5));
    // Fault mended: with no blank behind the keyword the line was rebuilt as
    // "PFY-12.5;", which reads back as a record of no known keyword.
    EXPECT_EQ(q->GetText(), CString(L"PFY -12.5;"));
    EXPECT_EQ(q->GetOrgString(), CString(L"TXT // PFY -12.5;"));
    EXPECT_EQ(q->GetBezugsebeneSide(), 1);
}

TEST_F(PolygonRecordTest, VerticesOfADeactivatedPolygon)
{
    // PF and PSZ pass their own deactivation to every vertex; PSG does not.
    CPF_* f = Read<CPF_>(L"PFY", L"5;", m_pBT4, ZavTyp::kPFY);
    // The polygon is deactivated before its vertices are read, and AddVertices passes false for
    // them, so a deactivated vertex can have got that state only from the polygon.
    f->SetDeactivated(true, true);
    AddVertices(*f, {L"PP 0,0,-5,111;", L"PP 10,0,-5,111;"});
    EXPECT_DOUBLE_EQ(double(f->GetEndX()), 10.0);
    EXPECT_TRUE(VertexAt(*f, 0)->IsDeactivated());
    CPSG* g = Read<CPSG>(L"PSG", L"2;", m_pBoard);
    g->SetDeactivated(true, true);
    AddVertices(*g, {L"PP 0,0,-5,0;"});
    EXPECT_FALSE(VertexAt(*g, 0)->IsDeactivated());
    CPSZ* z = Read<CPSZ>(L"PSZ", L"2;", m_pBoard);
    // A PSZ is deactivated even when read from a line without the prefix.
    EXPECT_TRUE(z->IsDeactivated());
    AddVertices(*z, {L"PP 0,0,0,110;", L"MP 50,50,20,0,120;", L"PP 100,0,0,7;"});
    EXPECT_TRUE(VertexAt(*z, 1)->IsDeactivated());
    EXPECT_DOUBLE_EQ(double(z->GetDirectionAngle()), 0.0);
    EXPECT_DOUBLE_EQ(double(z->GetStartEndAngle()), 0.0);
    EXPECT_FALSE(z->GetOptionFlag());
    EXPECT_TRUE(z->IsChildTypeAllowed(ZavTyp::kMP));
    EXPECT_FALSE(z->IsChildTypeAllowed(ZavTyp::kKB));
    CPSZ* copy = new CPSZ(*z);
    EXPECT_TRUE(copy->IsDeactivated());
    EXPECT_EQ(copy->m_plPP->GetCount(), 3);
    CPtrList vertices;
    // The copy is not in the element's list, so the test has to free it. Its vertices are moved to
    // a local list first and deleted one by one; GetNext moves pos on before the object is
    // deleted.
    copy->DetachVertices(&vertices);
    for (POSITION pos = vertices.GetHeadPosition(); pos;)
        delete static_cast<C3DObject*>(vertices.GetNext(pos));
    delete copy;
}

TEST_F(PolygonRecordTest, PMLFaceFlagFromTheCorrectionValues)
{
    struct Case
    {
        std::initializer_list<const wchar_t*> lines;
        bool bFlag;
        int nIndex;
    };
    // The index is that of the last vertex. The flag can change as vertices are added: 125 behind
    // 112 turns it off, while 100 behind 112 leaves it on.
    const Case cases[] = {
        {{L"PP 0,0,0,112;"}, true, 112},
        {{L"PP 0,0,0,3015;"}, true, 3015},
        {{L"PP 0,0,0,112;", L"PP 1,0,0,125;"}, false, 125},
        {{L"PP 0,0,0,112;", L"PP 1,0,0,100;"}, true, 100},
        {{L"PP 0,0,0,7;"}, false, 7},
    };
    for (const Case& c : cases)
    {
        CPML* p = Read<CPML>(L"PML", L";", m_pBoard);
        AddVertices(*p, c.lines);
        EXPECT_EQ(p->GetOptionFlag(), c.bFlag) << c.nIndex;
        EXPECT_EQ(p->GetIndex(), c.nIndex);
        EXPECT_TRUE(VertexAt(*p, 0)->IsFirstInChain());
        EXPECT_TRUE(m_pBoard->m_plPML->Find(p));
    }
    CPML* bare = Read<CPML>(L"PML", L"", m_pBoard);
    EXPECT_EQ(bare->GetBezugsebeneSide(), 2);
    EXPECT_EQ(bare->GetToolIndex(), 0);
    CPML* copy = new CPML(*bare);
    // The copy starts without a glue point list of its own.
    EXPECT_EQ(copy->m_plGluePoints, nullptr);
    delete copy;
}

TEST_F(PolygonRecordTest, FlagsInfoTextAndOwningPart)
{
    CPAF* p = Read<CPAF>(L"PAF", L"3,120;", m_pBT6);
    EXPECT_TRUE(p->AreAllFlagsSet());
    p->SetFlagAt(false, 5);
    p->SetFlagAt(false, 0);
    // Clearing flag 0 does not affect the result, but clearing flag 2 does, so AreAllFlagsSet does
    // not look at flag 0.
    EXPECT_TRUE(p->AreAllFlagsSet());
    EXPECT_FALSE(p->GetFlagAt(0));
    p->SetFlagAt(false, 2);
    EXPECT_FALSE(p->AreAllFlagsSet());
    EXPECT_EQ(p->GetInfoText(), L"Typ: " + p->GetTypeName() + L", e: 3, i: 120");
    // The part was given when the line was read, yet no owning part is reported until the polygon
    // has a vertex.
    EXPECT_EQ(p->GetOwningPart(), nullptr);
    AddVertices(*p, {L"PP 0,0,-5,111;"});
    EXPECT_EQ(p->GetOwningPart(), m_pBT6);
    EXPECT_DOUBLE_EQ(double(p->GetPropertyValue(1)), 3.0);
    EXPECT_DOUBLE_EQ(double(p->GetPropertyValue(2)), 120.0);
    EXPECT_TRUE(p->SetPropertyValue(1, CReal(4.5)));
    // The side is rounded, not cut off: 4.5 becomes 5.
    EXPECT_EQ(p->GetBezugsebeneSide(), 5);
    EXPECT_FALSE(p->SetPropertyValue(3, CReal(1)));
}
