// The vertex chain rules: which vertex kind may be inserted where, which
// vertex may be deleted, and how deactivating a PP reaches the arc after it.
#include "PolygonTestSupport.h"

#include "operations/polygon/CPolyCalculat.h"

#include <string>

namespace
{
class ChainRulesTest : public PolygonPartsTest
{
protected:
    // A milling whose chain has the kinds of the text: P (PP), M (MP), K (KB).
    CPAF* Chain(const std::string& kinds)
    {
        CPAF* p = Read<CPAF>(L"PAF", L"1;", m_pBoard);
        int x = 0;
        for (char c : kinds)
        {
            CString s;
            if (c == 'M')
                s.Format(L"MP %i,0,20,-5,111;", x);
            else if (c == 'K')
                s.Format(L"KB %i,10,20,Acw,-5,111,0;", x);
            else
                s.Format(L"PP %i,0,-5,111;", x);
            x += 100;
            AddVertices(*p, {s.GetString()});
        }
        return p;
    }
};
} // namespace

TEST_F(ChainRulesTest, Insertion)
{
    struct Case
    {
        const char* pszChain;
        int nReference; // -1: the polygon itself, else the vertex index
        int nKind;
        bool bAllowed;
    };
    using namespace ZavTyp;
    const Case cases[] = {
        {"", -1, kPP, true},   {"", -1, kMP, true},    {"", -1, kKB, false},
        {"M", -1, kPP, false}, {"M", 0, kPP, false},   {"M", 0, kMP, false},
        {"M", 0, kKB, false},  {"PKP", 0, kKB, false}, {"PKP", 1, kKB, true},
        {"PKP", 2, kKB, true}, {"PKP", 0, kPP, true},  {"PKP", 2, kPP, true},
        {"PP", 0, kKB, true},  {"PM", 0, kKB, false},  {"PP", -1, kMP, false},
        {"PP", 0, 70, true},   {"PP", -1, 70, true},
    };
    for (const Case& c : cases)
    {
        CPAF* p = Chain(c.pszChain);
        C3DObject* pRef =
            c.nReference < 0 ? static_cast<C3DObject*>(p) : VertexAt(*p, c.nReference);
        EXPECT_EQ(p->CanInsertVertex(c.nKind, pRef), c.bAllowed)
            << c.pszChain << " " << c.nReference << " " << c.nKind;
    }
    // A vertex reference into an empty chain allows any kind, a missing one none.
    CPAF* pEmpty = Chain("");
    CPAF* pOther = Chain("P");
    EXPECT_TRUE(ChainCanInsertVertex(pEmpty->m_plPP, pEmpty, ZavTyp::kKB, VertexAt(*pOther, 0)));
    EXPECT_FALSE(ChainCanInsertVertex(pEmpty->m_plPP, pEmpty, ZavTyp::kPP, nullptr));
}

TEST_F(ChainRulesTest, Deletion)
{
    struct Case
    {
        const char* pszChain;
        int nVertex;
        bool bAllowed;
    };
    const Case cases[] = {{"PKP", 0, false}, {"PKP", 1, true}, {"PKP", 2, true},
                          {"P", 0, true},    {"PP", 0, true},  {"KP", 0, true}};
    for (const Case& c : cases)
    {
        CPAF* p = Chain(c.pszChain);
        EXPECT_EQ(p->CanDeleteVertex(VertexAt(*p, c.nVertex)), c.bAllowed)
            << c.pszChain << " " << c.nVertex;
    }
    CPAF* p = Chain("PP");
    CPAF* q = Chain("P");
    EXPECT_FALSE(p->CanDeleteVertex(VertexAt(*q, 0)));
}

TEST_F(ChainRulesTest, DeactivatingAPPReachesTheArcBehindIt)
{
    struct Case
    {
        const char* pszChain;
        int nVertex;
        int nArc;
        bool bReached;
    };
    const Case cases[] = {
        {"PKPK", 2, 3, true},  // the nearest active predecessor is no PP
        {"PPK", 1, 2, false},  // its predecessor is a PP
        {"PPK", 0, 2, false},  // its nearest active successor is a PP
        {"PK", 0, 1, true},    // the first vertex passes the predecessor test
        {"PKPK", 3, 3, false}, // the last vertex reaches nothing
    };
    for (const Case& c : cases)
    {
        CPAF* p = Chain(c.pszChain);
        VertexAt(*p, c.nVertex)->SetDeactivatedAndNotify(true);
        EXPECT_EQ(VertexAt(*p, c.nArc)->IsDeactivated(), c.bReached || c.nArc == c.nVertex)
            << c.pszChain << " " << c.nVertex;
    }
    EXPECT_FALSE(ChainStartsWithPP(Chain("")->m_plPP));
    EXPECT_FALSE(ChainStartsWithPP(Chain("MP")->m_plPP));
    EXPECT_FALSE(ChainStartsWithPP(Chain("KP")->m_plPP));
    EXPECT_TRUE(ChainStartsWithPP(Chain("PK")->m_plPP));
}

TEST_F(ChainRulesTest, ARebuildOfADistinctActiveListTakesTheDrawnVertices)
{
    CPAF* p = Chain("PPKP");
    VertexAt(*p, 1)->SetHidden(true);
    CPtrList active;
    ChainRebuildActive(p->m_plPP, &active);
    ASSERT_EQ(active.GetCount(), 3);
    EXPECT_EQ(active.GetHead(), VertexAt(*p, 0));
    EXPECT_TRUE(VertexAt(*p, 0)->IsFirstInChain());
    EXPECT_FALSE(VertexAt(*p, 2)->IsSecondInChain());
    // The same list is left alone.
    ChainRebuildActive(p->m_plPP, p->m_plPP);
    EXPECT_EQ(p->m_plPP->GetCount(), 4);
    CPtrList collected;
    p->CollectInto(&collected);
    EXPECT_EQ(collected.GetCount(), 5);
    EXPECT_EQ(collected.GetHead(), p);
}
