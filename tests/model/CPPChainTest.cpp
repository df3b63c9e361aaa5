// Vertex chains: the owner's walk (open and closed), copying an owner,
// inserting and detaching, the depth sign rule, correction classes and
// sides, arc parameters and winding, and the owner's delete.
#include "VertexTestOwners.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

namespace
{
// -2^31, which both float and double hold exactly, so it can be compared without tolerance. The
// tests expect it where a vertex has no previous coordinate.
constexpr double kUnset = -2147483648.0;

// Fixture that holds the file. GoogleTest builds a new one for each test, and as a member m_file
// outlives the owners declared inside the test bodies.
class CPPChainTest : public ::testing::Test
{
protected:
    CPP* Add(CPPObject& owner, const wchar_t* pszLine)
    {
        return ReadVertex(m_file, owner, pszLine);
    }
    OwningFile m_file;
};
} // namespace

TEST_F(CPPChainTest, ClosedAndOpenChains)
{
    // The fourth vertex repeats the first, which closes the chain and gives the first vertex a
    // previous point.
    TestPolyOwner closed(&m_file, 58);
    CPP* a = Add(closed, L"PP 0,0,-5,0,0;");
    Add(closed, L"PP 100,0,-5,0,0;");
    Add(closed, L"PP 100,50,-5,0,0;");
    Add(closed, L"PP 0,0,-5,0,0;");
    EXPECT_EQ(a->GetPrevX(), 0);
    EXPECT_EQ(a->GetPrevY(), 0);
    EXPECT_TRUE(a->IsFirstInChain());

    TestPolyOwner open(&m_file, 58);
    CPP* b = Add(open, L"PP 0,0,-5,0,0;");
    CPP* b2 = Add(open, L"PP 100,0,-5,0,0;");
    CPP* b3 = Add(open, L"PP 100,50,-5,0,0;");
    // x is 0 in the closed chain as well, so the missing previous point shows in y and in
    // IsPrevPointValid, not in x.
    EXPECT_EQ(b->GetPrevX(), 0);
    EXPECT_EQ(b->GetPrevY(), kUnset);
    EXPECT_FALSE(b->IsPrevPointValid());
    EXPECT_TRUE(b2->IsPrevPointValid());
    EXPECT_TRUE(b2->IsSecondInChain());
    EXPECT_TRUE(b3->IsLastInChain());
    EXPECT_FALSE(b2->IsLastInChain());
    // P0 and P1 of the first vertex are still computed.
    EXPECT_FLOAT_EQ(b->GetEdgePoints()[5], -5.0f);

    // A lone vertex is first and last at once, and the walk treats it as closed: its previous
    // point is its own.
    TestPolyOwner single(&m_file, 58);
    CPP* s = Add(single, L"PP 3,4,-5,0,0;");
    EXPECT_TRUE(s->IsFirstInChain());
    EXPECT_TRUE(s->IsLastInChain());
    EXPECT_EQ(s->GetPrevX(), 3);
    EXPECT_EQ(s->GetPrevY(), 4);
}

TEST_F(CPPChainTest, EdgePointsOfAWall)
{
    TestPolyOwner owner(&m_file, 58);
    Add(owner, L"PP 100,0,-20,0,0;");
    CPP* v = Add(owner, L"PP 0,50,-20,0,0;");
    const float* P = v->GetEdgePoints();
    // Four points of three floats: this vertex at the top and at depth -20, then the previous
    // vertex at the top and at its depth.
    const float expected[12] = {0, 50, 0, 0, 50, -20, 100, 0, 0, 100, 0, -20};
    // The kernel rotates the wall profile into place: zero comes back as
    // rounding noise, far below any length of the element.
    for (int i = 0; i < 12; ++i)
        EXPECT_NEAR(P[i], expected[i], 1e-4) << i;
    // Explicit z under vertex mode 0: the depth goes along x.
    TestPolyOwner modeX(&m_file, 58);
    modeX.m_nVertexMode = 0;
    Add(modeX, L"PP 100,0,-20,0,0,7;"); // other height: no slope profile
    CPP* w = Add(modeX, L"PP 0,50,-20,0,0,5;");
    // The depth moves x from 0 to -20, while z keeps the explicit 5.
    EXPECT_FLOAT_EQ(w->GetEdgePoints()[3], -20.0f);
    EXPECT_FLOAT_EQ(w->GetEdgePoints()[5], 5.0f);
}

// The appending refresh must leave every vertex as the full walk does,
// also after an edit of an earlier vertex and with explicit z on a beam.
TEST_F(CPPChainTest, AppendingMatchesAFullWalk)
{
    // Every third vertex carries an explicit z as sixth value: i = 5 gives "PP 50,9,-4,105,0,5;".
    // Once vertex 6 is in, vertex 3 is moved, so the later additions continue on a chain that was
    // edited in its middle.
    auto build = [&](TestPolyOwner& owner, std::vector<CPP*>& v) {
        for (int i = 0; i < 12; ++i)
        {
            CString s;
            if (i % 3 == 2)
                s.Format(_T("PP %d,%d,-%d,%d,%d,%d;"), i * 10, (i * 7) % 13, 3 + i % 4, 100 + i,
                         i % 5, i);
            else
                s.Format(_T("PP %d,%d,-%d,%d,%d;"), i * 10, (i * 7) % 13, 3 + i % 4, 100 + i,
                         i % 5);
            v.push_back(Add(owner, s));
            if (i == 6)
                v[3]->MoveXY(1, 2);
        }
    };
    auto state = [](const std::vector<CPP*>& v) {
        std::vector<double> out;
        for (CPP* p : v)
        {
            out.insert(out.end(), p->GetEdgePoints(), p->GetEdgePoints() + 12);
            for (CReal r : {p->GetPrevX(), p->GetPrevY(), p->GetPrevZ(), p->GetPrevTiefe(),
                            p->GetZ(), p->GetTiefe()})
                out.push_back(static_cast<double>(r));
            // The weights 1, 2 and 4 pack the three flags into one number without ambiguity: first
            // and last together give 5.
            out.push_back(p->IsFirstInChain() + 2 * p->IsSecondInChain() + 4 * p->IsLastInChain());
        }
        return out;
    };
    for (bool bOnBeam : {false, true})
    {
        TestPolyOwner fastOwner(&m_file, 57, bOnBeam), fullOwner(&m_file, 57, bOnBeam);
        std::vector<CPP*> fast, full;
        build(fastOwner, fast);
        // The switch is static and holds for every owner, so it is on just while the reference
        // chain is built and off again before the next pass.
        CPPObject::s_bFullChainWalks = true;
        build(fullOwner, full);
        CPPObject::s_bFullChainWalks = false;
        EXPECT_EQ(state(fast), state(full)) << bOnBeam;
    }
}

// Random chains of the three vertex kinds, open and closed, with and
// without depth, explicit z and slope, under several owner kinds: the
// appending refresh and the single setting of an open chain's head leave
// every vertex bit for bit as the reference walk does.
TEST_F(CPPChainTest, RandomChainsMatchTheReferenceWalk)
{
    // A fixed seed lets a run of the same build repeat its chains, so a failing case number can be
    // found again.
    std::mt19937 rng(20261217);
    // Gives 0 to n - 1, so n must be above zero.
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    auto line = [&]() {
        CString s;
        // One depth in three is forced to 0, the others lie between 0 and 29. Indices fall in 0 to
        // 19, 100 to 119 or 200 to 219, and the slope is 0 in about two of three lines.
        const int x = pick(400) - 200, y = pick(400) - 200, t = pick(3) == 0 ? 0 : pick(30);
        const int a = pick(3) == 0 ? pick(120) - 60 : 0, i = 100 * pick(3) + pick(20);
        const bool bZ = pick(3) == 0;
        const int z = pick(40) - 20;
        // One case in five is a KB, one an MP, and the other three fall through to PP.
        switch (pick(5))
        {
        case 0:
            s.Format(_T("KB %d,%d,%d,%s,-%d,%d,%d"), x, y, 50 + pick(200),
                     pick(2) ? _T("Acw") : _T("ACC"), t, i, a);
            break;
        case 1: s.Format(_T("MP %d,%d,%d,-%d,%d"), x, y, pick(60) - 30, t, i); break;
        default: s.Format(_T("PP %d.%d,%d,-%d,%d,%d"), x, pick(10), y, t, i, a); break;
        }
        // The z is an extra last field, so it goes on before the closing ";", whichever kind was
        // drawn.
        if (bZ)
        {
            CString strZ;
            strZ.Format(_T(",%d"), z);
            s += strZ;
        }
        return s + _T(";");
    };
    // Compares bit patterns instead of numbers: 0.0 and -0.0 count as different, and a NaN equals
    // itself, neither of which holds for ==.
    auto bits = [](std::vector<unsigned long long>& out, double d) {
        unsigned long long u;
        std::memcpy(&u, &d, sizeof u);
        out.push_back(u);
    };
    auto state = [&](const std::vector<CPP*>& v) {
        std::vector<unsigned long long> out;
        for (CPP* p : v)
        {
            for (int i = 0; i < 12; ++i)
                bits(out, p->GetEdgePoints()[i]);
            for (int i = 0; i < 6; ++i)
                bits(out, p->GetArrowAnchors()[i]);
            for (CReal r : {p->GetPrevX(), p->GetPrevY(), p->GetPrevZ(), p->GetPrevTiefe(),
                            p->GetPrevWinkel(), p->GetZ(), p->GetTiefe(), p->GetPM1(), p->GetPM2(),
                            p->GetParamD(), p->GetOrigin().GetZ()})
                bits(out, static_cast<double>(r));
            out.push_back(p->IsFirstInChain() + 2 * p->IsSecondInChain() + 4 * p->IsLastInChain());
        }
        return out;
    };
    const int kOwners[] = {ZavTyp::kPAF, ZavTyp::kPML, ZavTyp::kPSG, ZavTyp::kPZF, ZavTyp::kPFY};
    for (int nCase = 0; nCase < 300; ++nCase)
    {
        const int nOwner = kOwners[pick(5)];
        const bool bOnBeam = pick(2) == 0;
        // One to eight lines, stored before use, so that both owners read exactly the same text.
        std::vector<CString> lines(1 + pick(8));
        for (CString& s : lines)
            s = line();
        // Repeating the first line at the end closes about half of the chains that have more than
        // one vertex.
        if (lines.size() > 1 && pick(2) == 0)
            lines.back() = lines.front();
        TestPolyOwner fastOwner(&m_file, nOwner, bOnBeam), fullOwner(&m_file, nOwner, bOnBeam);
        std::vector<CPP*> fast, full;
        for (const CString& s : lines)
            fast.push_back(Add(fastOwner, s));
        CPPObject::s_bFullChainWalks = true;
        for (const CString& s : lines)
            full.push_back(Add(fullOwner, s));
        CPPObject::s_bFullChainWalks = false;
        // Stops at the first difference, since the message already names the case and the owner
        // kind.
        ASSERT_EQ(state(fast), state(full)) << nCase << " " << nOwner;
    }
}

TEST_F(CPPChainTest, CopyAndInsert)
{
    TestPolyOwner owner(&m_file, 58);
    CPP* a = Add(owner, L"PP 0,0,-5,0,0;");
    CPP* b = Add(owner, L"PP 10,0,-5,0,0;");
    Add(owner, L"PP 10,10,-5,0,0;");
    Add(owner, L"PP 0,10,-5,0,0;");
    {
        // The copy has to bring its own vertices, in the same order and with itself as their
        // owner. The test then enters them in the file's list.
        TestPolyOwner copy(owner);
        ASSERT_EQ(copy.m_plPP->GetCount(), 4);
        CPtrList copies;
        copy.CollectVertices(&copies);
        for (POSITION pos = copies.GetHeadPosition(); pos;)
        {
            CPP* p = static_cast<CPP*>(copies.GetNext(pos));
            EXPECT_EQ(p->GetParentBauteil(), &copy);
            m_file.GetObjectList()->AddTail(p);
        }
        EXPECT_EQ(static_cast<CPP*>(copy.m_plPP->GetHead())->GetPM1(), 0);
        EXPECT_EQ(static_cast<CPP*>(copy.m_plPP->GetTail())->GetPM2(), 10);
    }
    CPP* n = new CPP(&m_file, 63);
    m_file.GetObjectList()->AddTail(n);
    n->SetParentBauteil(&owner);
    // Inserts behind b. With a at 0 and b at 1, the new vertex must turn up at index 2.
    n->InsertIntoParent(&owner, b);
    ASSERT_EQ(owner.m_plPP->GetCount(), 5);
    POSITION pos = owner.m_plPP->FindIndex(2);
    EXPECT_EQ(owner.m_plPP->GetAt(pos), n);
    // Adding a vertex that is in the list already leaves it there once.
    EXPECT_FALSE(owner.AddVertex(a, false));
    EXPECT_EQ(owner.m_plPP->GetCount(), 5);
    // Takes the vertex out of the owner's chain without deleting it, and the file's list still
    // holds it.
    n->DetachFromParent();
    EXPECT_EQ(owner.m_plPP->GetCount(), 4);
}

// Fault: deleting a polygon machining or board left its vertices with a
// dangling owner pointer.
TEST_F(CPPChainTest, DeletedOwnerLeavesNoDanglingVertexOwner)
{
    auto* owner = new TestPolyOwner(&m_file, 57);
    m_file.GetObjectList()->AddTail(owner);
    CPP* a = Add(*owner, L"PP 0,0,-5,0,0;");
    CPP* b = Add(*owner, L"PP 10,0,-5,0,0;");
    delete owner;
    // A vertex holds three links to its owner's side: the parent, the original part and the list
    // it stands in. The owner's delete must clear them all, or the later delete of a vertex would
    // reach into freed memory.
    EXPECT_EQ(a->GetParentBauteil(), nullptr);
    EXPECT_EQ(b->GetParentBauteil(), nullptr);
    EXPECT_EQ(a->GetOrgBauteil(), nullptr);
    EXPECT_EQ(a->m_pInVertexList, nullptr);
    delete a; // no owner to leave any more

    // The element's delete collects the vertices to delete them with it.
    auto* plate = new TestPlate(&m_file);
    m_file.GetObjectList()->AddTail(plate);
    Add(*plate, L"PP 0,0,5,0,0;");
    Add(*plate, L"PP 5,0,5,0,0;");
    CPtrList vertices;
    // Moves the vertices into the list passed in and empties the plate's own. Deleting the plate
    // then leaves them alone, and whoever holds the list has to delete them.
    plate->DetachVertices(&vertices);
    EXPECT_TRUE(plate->m_plPP->IsEmpty());
    delete plate;
    EXPECT_EQ(vertices.GetCount(), 2);
    while (!vertices.IsEmpty())
        delete static_cast<CPP*>(vertices.RemoveHead());
}

TEST_F(CPPChainTest, DepthSignRule)
{
    TestPolyOwner paf(&m_file, 57);
    TestPolyOwner pzf(&m_file, 95);
    TestPlate plate(&m_file);
    // The sign depends on the owner: paf turns depths negative, pzf and the plate positive. Values
    // as close to zero as 0.0004 keep the sign they came with.
    struct Case
    {
        C3DObject* pOwner;
        double in, out;
    } cases[] = {{&paf, 5, -5}, {&paf, 0.0004, 0.0004},   {&paf, -5, -5}, {&pzf, 5, 5},
                 {&pzf, -5, 5}, {&pzf, -0.0004, -0.0004}, {&plate, -5, 5}};
    for (const Case& c : cases)
    {
        CPP* v = new CPP(&m_file, 63);
        m_file.GetObjectList()->AddTail(v);
        // The owner has to be set before the values, because the setter asks it for the sign rule.
        v->SetParentBauteil(c.pOwner);
        v->SetAsPP(0, 1, 2, c.in, 0, 0, 0);
        EXPECT_DOUBLE_EQ(static_cast<double>(v->GetTiefe()), c.out) << c.in;
    }
    // With a reference saw cut, a set reference plane and RBE_NEW 0 the
    // sign stays.
    TestPolyOwner rbe(&m_file, 98);
    paf.SetParentRBE(&rbe);
    paf.SetBezugsebene(2);
    CPP* v = new CPP(&m_file, 63);
    m_file.GetObjectList()->AddTail(v);
    v->SetParentBauteil(&paf);
    // The same depth 5 became -5 under this owner in the first row of the table.
    v->SetAsPP(0, 1, 2, 5, 0, 0, 0);
    EXPECT_EQ(v->GetTiefe(), 5);
}

TEST_F(CPPChainTest, CorrectionClassesAndSides)
{
    TestPolyOwner owner(&m_file, 57);
    // In these rows the class follows the hundreds digit without regard to sign: 1105 and -150
    // give 1, 250 gives 2, and 7, with no hundreds, gives 3. Winding 1 puts class 1 on side 1 and
    // class 2 on side 2, and winding -1 exchanges the sides. Class 3 or winding 0 gives side 0.
    struct Case
    {
        int index, winding, cls, side;
    } cases[] = {{1105, -1, 1, 2}, {1105, 1, 1, 1}, {7, 1, 3, 0},  {-150, 1, 1, 1},
                 {250, 1, 2, 2},   {250, -1, 2, 1}, {150, 0, 1, 0}};
    CPP* v = Add(owner, L"PP 0,0,-5,0,0;");
    for (const Case& c : cases)
    {
        owner.m_nWinding = c.winding;
        v->SetIndex(c.index);
        EXPECT_EQ(v->GetCorrectionCodeClass(), c.cls) << c.index;
        EXPECT_EQ(v->GetCorrectionSide(), c.side) << c.index << " " << c.winding;
    }
    // A PZF owner's winding counts the other way round.
    TestPolyOwner pzf(&m_file, 95);
    CPP* w = Add(pzf, L"PP 0,0,5,0,0;");
    EXPECT_EQ(w->GetWindingDirection(), -1);
}

TEST_F(CPPChainTest, ArcParameters)
{
    CPP kb(&m_file, 65);
    // PM3 is the arc's radius, 10 in all the checks below.
    kb.SetPM3(10);
    // The distance follows from Pythagoras on half the chord: a chord of 12 gives sqrt(100 - 36) =
    // 8. A chord slightly longer than the diameter, 20.5 against 20, counts as the diameter and
    // gives 0, while 22 is too long and gives the unset marker.
    EXPECT_FLOAT_EQ(kb.GetCentreDistance(20.5f), 0.0f);
    EXPECT_FLOAT_EQ(kb.GetCentreDistance(22.0f), -2147483648.0f);
    EXPECT_FLOAT_EQ(kb.GetCentreDistance(12.0f), 8.0f);
    EXPECT_FLOAT_EQ(kb.GetHalfAngle(20.0f), 90.0f);
    // Half the angle of the arc is asin(chord / 2 / radius): asin(5 / 10) = 30 degrees and asin(6
    // / 10) = 36.87.
    EXPECT_NEAR(kb.GetHalfAngle(10.0f), 30.0f, 1e-4);
    EXPECT_NEAR(kb.GetHalfAngle(12.0f), 36.87f, 1e-2);
    // Both diagonals of the same rectangle, each in both directions. The midpoint must not depend
    // on where the chord starts.
    const struct
    {
        float px, py, x, y;
    } chords[] = {{0, 0, 10, 4}, {10, 0, 0, 4}, {10, 4, 0, 0}, {0, 4, 10, 0}};
    for (const auto& c : chords)
    {
        kb.SetPrevX(c.px);
        kb.SetPrevY(c.py);
        kb.SetPM1(c.x);
        kb.SetPM2(c.y);
        float mx = 0, my = 0;
        kb.GetChordMidpoint(mx, my);
        EXPECT_FLOAT_EQ(mx, 5.0f);
        EXPECT_FLOAT_EQ(my, 2.0f);
    }
}

TEST_F(CPPChainTest, Winding)
{
    // Builds a chain from the lines under a temporary owner and takes its winding before that
    // owner goes away.
    auto winding = [&](std::initializer_list<const wchar_t*> lines) {
        TestPolyOwner owner(&m_file, 58);
        for (const wchar_t* p : lines)
            Add(owner, p);
        return PolygonWinding(owner.m_plPP);
    };
    // A lone MP takes its direction from the sign of its third value, and a lone PP has none.
    EXPECT_EQ(winding({L"MP 0,0,-5,-3,0;"}), 1);
    EXPECT_EQ(winding({L"MP 0,0,5,-3,0;"}), -1);
    EXPECT_EQ(winding({L"PP 0,0,-3,0,0;"}), 0);
    // The straight way back adds no area to this chain, so the KB's direction word, read without
    // regard to case, decides.
    EXPECT_EQ(winding({L"PP 0,0,-3,0,0;", L"KB 10,0,5,Acc,-3,0,0;", L"PP 0,0,-3,0,0;"}), 1);
    EXPECT_EQ(winding({L"PP 0,0,-3,0,0;", L"KB 10,0,5,ACW,-3,0,0;", L"PP 0,0,-3,0,0;"}), -1);
    EXPECT_EQ(
        winding({L"PP 0,0,-3,0,0;", L"PP 10,0,-3,0,0;", L"PP 10,10,-3,0,0;", L"PP 0,10,-3,0,0;"}),
        1);
    // The repeated start point adds nothing: the open and the closed form of the square give the
    // same winding.
    EXPECT_EQ(winding({L"PP 0,0,-3,0,0;", L"PP 10,0,-3,0,0;", L"PP 10,10,-3,0,0;",
                       L"PP 0,10,-3,0,0;", L"PP 0,0,-3,0,0;"}),
              1);
    // The same square walked the other way, up the y axis first, gives the opposite sign.
    EXPECT_EQ(
        winding({L"PP 0,0,-3,0,0;", L"PP 0,10,-3,0,0;", L"PP 10,10,-3,0,0;", L"PP 10,0,-3,0,0;"}),
        -1);
}

TEST_F(CPPChainTest, OwnerNotifications)
{
    TestPolyOwner owner(&m_file, 58);
    CPP* v = Add(owner, L"PP 0,0,-3,0,0;");
    // Reading the vertex may already have notified the owner, so the checks count from here.
    const int n = owner.m_nListChanged;
    v->SetAsMP(0, 0, 0, 5, -3, 0, 0, 0, 0);
    EXPECT_EQ(owner.m_nListChanged, n + 1); // the relink, not the setter
    v->SetAsPP(0, 0, 0, -3, 0, 0, 0);
    EXPECT_EQ(owner.m_nListChanged, n + 3); // relink and the setter's notice
    // Deselecting a vertex deselects its owner and leaves the vertex alone.
    owner.SetSelectState(1);
    v->SetSelectState(1);
    v->Deselect();
    // The owner's state changes to 0 although Deselect was called on the vertex, whose own state
    // stays 1.
    EXPECT_EQ(owner.GetSelectState(), 0);
    EXPECT_EQ(v->GetSelectState(), 1);
}
