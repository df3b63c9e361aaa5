// The saw geometry of PSG cuts: the face a straight cut is sawn on, the
// turn with its part, the machine side, the through depth and the part ends.
#include "PolygonTestSupport.h"

#include "operations/polygon/CPAF.h"
#include "operations/polygon/CPSG.h"
#include "operations/sawcuts/CSG.h"

#include <set>

namespace
{
class PsgSawGeometryTest : public PolygonPartsTest
{
protected:
    // A PSG on the BT4 with the vertex lines.
    CPSG* Cut(const wchar_t* pszSide, std::initializer_list<const wchar_t*> lines)
    {
        CPSG* p = Read<CPSG>(L"PSG", pszSide, m_pBT4);
        AddVertices(*p, lines);
        return p;
    }
    struct TestPSG : CPSG
    {
        using CPSG::m_nNeighbourSide;
    };
    struct SeparatingSG : CSG
    {
        explicit SeparatingSG(CZavFile* pOwner) : CSG(pOwner) { m_nAbtrennend = 1; }
    };
    // A machining on the BT4's side with a cut-contact list of its own.
    template <class T>
    T* Contact(T* p, int nSide)
    {
        p->SetParentBauteil(m_pBT4);
        p->SetBezugsebene(nSide);
        p->SetListSchnitte(std::make_unique<CListSchnitte>());
        return p;
    }
};
} // namespace

TEST_F(PsgSawGeometryTest, ChooseSawFaceNeedsTwoVerticesOnASetSide)
{
    CPSG* one = Cut(L"2;", {L"PP 100,20,-30,115,0,0;"});
    EXPECT_EQ(one->ChooseSawFace(false, false), -1);
    CPSG* three = Cut(
        L"2;", {L"PP 100,20,-30,115,0,0;", L"PP 200,20,-30,115,0,0;", L"PP 300,20,-30,115,0,0;"});
    EXPECT_EQ(three->ChooseSawFace(false, false), -1);
    CPSG* end = Cut(L"5;", {L"PP 100,20,-30,115,0,0;", L"PP 300,20,-30,115,0,0;"});
    EXPECT_EQ(end->ChooseSawFace(false, false), -1);
}

TEST_F(PsgSawGeometryTest, StraightCutStaysOnItsFace)
{
    // Side 2 of a beam wider than high: the clipped face touches face 2.
    ASSERT_TRUE(m_pBT4->GetBreite() >= m_pBT4->GetHoehe());
    CPSG* p = Cut(L"2;", {L"PP 100,20,-30,115,30,0;", L"PP 300,20,-30,115,30,0;"});
    EXPECT_EQ(p->ChooseSawFace(false, false), 1);
    EXPECT_EQ(p->GetBezugsebeneSide(), 2);
    std::set<int> xs;
    for (int i = 0; i < 2; ++i)
    {
        CPP* v = VertexAt(*p, i);
        xs.insert(static_cast<int>(v->GetPM1()));
        EXPECT_NEAR(double(v->GetParamD()), 0, 1e-3) << i;
        EXPECT_NEAR(double(v->GetPM3()), -30.06, 1e-3) << i;
        EXPECT_NEAR(double(v->GetParamC()), 30, 1e-9) << i; // no angle change
    }
    EXPECT_EQ(xs, (std::set<int>{100, 300}));
}

TEST_F(PsgSawGeometryTest, AnyOtherFaceTurnsTheTilt)
{
    // The saw line runs out over face 1 (Y = B): in the any-other mode the
    // cut moves there and its tilt turns by 90 degrees.
    const double B = double(m_pBT4->GetBreite());
    struct Case
    {
        const wchar_t* pszAngle;
        double after;
    } cases[] = {{L"30", -60}, {L"-30", 60}};
    for (const Case& k : cases)
    {
        CString a, b;
        a.Format(L"PP 100,%g,-30,115,%s,0;", B / 2, k.pszAngle);
        b.Format(L"PP 300,%g,-30,115,%s,0;", B * 1.5, k.pszAngle);
        CPSG* p = Cut(L"2;", {a.GetString(), b.GetString()});
        EXPECT_EQ(p->ChooseSawFace(false, true), 1);
        EXPECT_EQ(p->GetBezugsebeneSide(), 1);
        for (int i = 0; i < 2; ++i)
        {
            EXPECT_NEAR(double(VertexAt(*p, i)->GetParamC()), k.after, 1e-9);
            EXPECT_NEAR(double(VertexAt(*p, i)->GetWinkel()), k.after, 1e-9);
        }
    }
}

TEST_F(PsgSawGeometryTest, NoFaceLeavesTheCut)
{
    // A cut that stays below the face: the default mode keeps it (result 1),
    // the restricted modes refuse it (0) and leave it as it was.
    for (int mode = 0; mode < 3; ++mode)
    {
        CPSG* p = Cut(L"2;", {L"PP 100,20,-20,115,30,-10;", L"PP 300,20,-20,115,30,-10;"});
        const CString t0 = VertexAt(*p, 0)->GetText(), t1 = VertexAt(*p, 1)->GetText();
        EXPECT_EQ(p->ChooseSawFace(mode == 1, mode == 2), mode == 0 ? 1 : 0);
        EXPECT_EQ(p->GetBezugsebeneSide(), 2);
        EXPECT_DOUBLE_EQ(double(VertexAt(*p, 0)->GetPM2()), 20);
        EXPECT_DOUBLE_EQ(double(VertexAt(*p, 1)->GetParamD()), -10);
        if (mode == 0)
            continue; // a kept cut is recalculated and its lines rebuilt
        EXPECT_EQ(std::wstring(VertexAt(*p, 0)->GetText().GetString()), t0.GetString()) << mode;
        EXPECT_EQ(std::wstring(VertexAt(*p, 1)->GetText().GetString()), t1.GetString()) << mode;
    }
}

TEST_F(PsgSawGeometryTest, FailingLastPassUndoesTheEarlierOne)
{
    // Fault: a failing pass left the changes of the passes before it. The
    // first vertex here has a cut face of its own that runs out over face 1
    // (its pass moves the cut there); the second one has none to clip.
    const double B = double(m_pBT4->GetBreite());
    CString a;
    a.Format(L"PP 300,%g,-30,115,30,0;", B * 1.5);
    CPSG* p = Cut(L"2;", {a.GetString(), a.GetString()});
    CPP* v = VertexAt(*p, 0);
    v->SetValues(CReal(0), CReal(100), CReal(B / 2), CReal(-30), CReal(0), false, CReal(30));
    const CString t0 = v->GetText();
    EXPECT_EQ(p->ChooseSawFace(false, true), 0);
    EXPECT_EQ(p->GetBezugsebeneSide(), 2);
    EXPECT_DOUBLE_EQ(double(v->GetPM2()), B * 1.5);
    EXPECT_DOUBLE_EQ(double(v->GetParamC()), 30);
    EXPECT_EQ(std::wstring(v->GetText().GetString()), t0.GetString());
}

TEST_F(PsgSawGeometryTest, OnceAndMirror)
{
    CPSG* p = Cut(L"2;", {L"PP 100,20,-20,115,30,-10;", L"PP 300,20,-20,215,30,-10;"});
    AddVertices(*p, {L"PP 400,20,-20,315,30,-10;"});
    EXPECT_EQ(p->ChooseSawFaceOnce(), -1);
    EXPECT_TRUE(p->IsSawFaceChosen());
    EXPECT_EQ(p->ChooseSawFaceOnce(), 1); // without looking again
    EXPECT_TRUE(p->MirrorCorrectionSides());
    EXPECT_EQ(static_cast<int>(VertexAt(*p, 0)->GetPM4()), 215);
    EXPECT_EQ(static_cast<int>(VertexAt(*p, 1)->GetPM4()), 115);
    EXPECT_EQ(static_cast<int>(VertexAt(*p, 2)->GetPM4()), 315);
    p->CalcSawGeometry(p, 2, false, false, false, 0, 0, false, 0);
    EXPECT_FALSE(p->IsSawFaceChosen());
}

TEST_F(PsgSawGeometryTest, TurningWithThePart)
{
    CPSG* p = Cut(L"2;", {L"PP 100,20,-20,115,0,0;", L"PP 300,20,-20,115,0,0;"});
    const double B = double(p->GetBreite()), H = double(p->GetHoehe());
    p->CalcSawGeometry(p, 0, true, true, true, 0, 0, true, 4);
    EXPECT_EQ(p->GetBezugsebeneSide(), 2); // n = 0 does nothing
    p->CalcSawGeometry(p, 1, false, true, false, 0, 0, false, 0);
    EXPECT_EQ(p->GetBezugsebeneSide(), 3);
    EXPECT_DOUBLE_EQ(double(p->GetBreite()), H);
    EXPECT_DOUBLE_EQ(double(p->GetHoehe()), B);
    p->CalcSawGeometry(p, 2, false, true, false, 0, 0, true, 0);
    EXPECT_EQ(p->GetBezugsebeneSide(), 1);
    EXPECT_DOUBLE_EQ(double(p->GetBreite()), H); // an even turn keeps the size
}

TEST_F(PsgSawGeometryTest, MachineSideAndDepth)
{
    struct Case
    {
        const wchar_t* pszSide;
        int nResult, nMachine;
    } cases[] = {{L"2;", 1, 1}, {L"5;", 0, 77}};
    for (const Case& k : cases)
    {
        CPSG* p = Cut(k.pszSide, {L"PP 100,20,-12,115,0,0;", L"PP 300,20,8,115,0,0;"});
        int m = 77;
        EXPECT_EQ(p->CalcMachineSide(true, m), k.nResult);
        EXPECT_EQ(m, k.nMachine);
    }
    CPSG* p = Cut(L"2;", {L"PP 100,20,-12,115,0,0;", L"PP 300,20,8,115,0,0;"});
    EXPECT_NEAR(double(p->GetMaxVertexDepth()), 12.1, 1e-9);
    EXPECT_DOUBLE_EQ(double(Cut(L"2;", {})->GetMaxVertexDepth()), 0);
}

TEST_F(PsgSawGeometryTest, PartEnds)
{
    const double L = double(m_pBT4->GetLaenge());
    CString far;
    far.Format(L"PP %g,50,-30,115,0,0;", L - 0.5);
    CPSG* both = Cut(L"2;", {L"PP 0.5,50,-30,115,0,0;", far.GetString()});
    m_pBT4->SetAuxInt(0);
    both->ClassifyPartEnds(0, true);
    EXPECT_EQ(m_pBT4->GetAuxInt(), 360);
    EXPECT_EQ(both->GetPartEnd(), 5);
    EXPECT_EQ(both->GetPartEndCode(), 56);
    m_pBT4->SetAuxInt(0);
    CString nearFar;
    nearFar.Format(L"PP %g,50,-30,115,0,0;", L - 300);
    CPSG* farOnly = Cut(L"2;", {nearFar.GetString(), far.GetString()});
    farOnly->ClassifyPartEnds(0, true);
    EXPECT_EQ(m_pBT4->GetAuxInt(), 540);
    EXPECT_EQ(farOnly->GetPartEnd(), 6);
    EXPECT_EQ(farOnly->GetPartEndCode(), 6);
    // A second cut at the start end of a part marked far end conflicts.
    CPSG* second = Cut(L"2;", {L"PP 0.5,50,-30,115,0,0;", L"PP 300,50,-30,115,0,0;"});
    second->ClassifyPartEnds(0, true);
    EXPECT_EQ(second->GetUngueltig(), 5);
    struct Swap
    {
        int from, to;
    } swaps[] = {{5, 6}, {6, 5}, {0, 0}};
    for (const Swap& s : swaps)
    {
        second->SetPartEnd(s.from);
        EXPECT_EQ(second->SwapPartEnd(), s.to);
    }
    CPSG* t = Cut(L"1;", {});
    t->SaveState();
    int CPSG::*pNeighbour = &TestPSG::m_nNeighbourSide;
    t->*pNeighbour = 2;
    t->SetBezugsebene(3);
    EXPECT_EQ(t->GetNeighbourSide(), 4);
}

TEST_F(PsgSawGeometryTest, NeighbourSideFromTheCutContacts)
{
    CPSG* psg = Contact(Cut(L"2;", {}), 2);
    CPAF* invalid = Contact(Make<CPAF>(), 1);
    invalid->SetUngueltig(5);
    CPAF* listless = Make<CPAF>();
    listless->SetBezugsebene(1);
    CSG* separating = Make<SeparatingSG>();
    CSG* saw = Make<CSG>();
    for (CSG* p : {separating, saw})
        p->SetFromZavLine(HandOff(L"SG", L"200,100,60,90,45,50,1,1,0,0;"), m_pBT4);
    Contact(separating, 1);
    Contact(saw, 4);
    ASSERT_EQ(separating->GetUngueltig(), 0);
    CPAF* milling = Contact(Make<CPAF>(), 3);
    CListSchnitte* list = psg->GetListSchnitte();
    for (C3DObject* n : {static_cast<C3DObject*>(nullptr), static_cast<C3DObject*>(psg),
                         static_cast<C3DObject*>(invalid), static_cast<C3DObject*>(listless),
                         static_cast<C3DObject*>(separating), static_cast<C3DObject*>(saw),
                         static_cast<C3DObject*>(milling)})
        list->AddTail(n);
    // The first entry that counts is the saw cut that does not separate.
    EXPECT_EQ(psg->FindNeighbourSide(psg), 4);
    EXPECT_EQ(psg->GetStoredNeighbourSide(), 4);

    // Only the machining's own list is searched, and a PAF counts too.
    CPAF* other = Contact(Make<CPAF>(), 2);
    other->GetListSchnitte()->AddTail(milling);
    EXPECT_EQ(psg->FindNeighbourSide(other), 3);

    // No neighbour: 0, and the stored side stays.
    struct Case
    {
        const char* what;
        int nSide;
        bool bList;
        int nInvalid;
    } cases[] = {{"odd side of a part wider than high", 1, true, 0},
                 {"side not set", 0, true, 0},
                 {"invalid", 2, true, 3},
                 {"no list", 2, false, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CPAF* o = Contact(Make<CPAF>(), c.nSide);
        if (!c.bList)
            o->SetListSchnitte(nullptr);
        else
            o->GetListSchnitte()->AddTail(saw);
        o->SetUngueltig(c.nInvalid);
        EXPECT_EQ(psg->FindNeighbourSide(o), 0);
        EXPECT_EQ(psg->GetStoredNeighbourSide(), 3);
    }
    EXPECT_EQ(psg->FindNeighbourSide(nullptr), 0);
    // A copy does not take the list over.
    CPSG copy(*psg);
    EXPECT_EQ(copy.GetListSchnitte(), nullptr);
}
