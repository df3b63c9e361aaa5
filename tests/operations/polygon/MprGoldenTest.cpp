// The MPR text of small elements against golden texts: one component per
// element of the chain (circle, arc, line, pocket, strips, saw line, glue
// line), with the settings the layer calculation would give them.
#include "MprTestSupport.h"

#include "operations/polygon/CLeimPunkt.h"
#include "operations/polygon/CPolyCalculat.h"

namespace
{
// Every record gets its own CR LF and the head already ends with one, so the pieces join without a
// gap. The vertices follow the element record in list order, which becomes the order of the chain.
std::string Chain(const char* pszHead, const char* pszRecord, std::initializer_list<const char*> vs)
{
    std::string s = std::string(pszHead) + pszRecord + "\r\n";
    for (const char* v : vs)
        s += std::string(v) + "\r\n";
    return s;
}

// Each search resumes one character after the last hit, so overlapping hits would count
// separately. A text without a hit gives 0, because Find is then negative at once.
int Count(const CString& text, const wchar_t* pszWhat)
{
    int n = 0;
    for (int i = text.Find(pszWhat); i >= 0; i = text.Find(pszWhat, i + 1))
        ++n;
    return n;
}
} // namespace

TEST_F(MprTest, BeamArcThenLine)
{
    CPPBearbeitung* p = LoadFirst(Chain(
        kBeamHead, "PAF      3;",
        {"PP       0,0,-10,121;", "KB       100,50,25,Acw,-10,121,0;", "PP       200,0,-10,121;"}));
    ASSERT_TRUE(p);
    const CString text = p->GetMprText();
    ExpectGolden("beam_arc_line", text);
    // This check holds even when the golden files are being rewritten, where the comparison above
    // compares the text with itself. The two lines must follow each other directly.
    EXPECT_NE(text.Find(L"VA=\"ENDE 0\"\nVA=\"PLATTE_I"), -1);
}

TEST_F(MprTest, BoardCircle)
{
    CPPBearbeitung* p =
        LoadFirst(Chain(kBoardHead, "PAF      2;", {"MP       1500,1400,50,-12.5,111;"}));
    ASSERT_TRUE(p);
    ExpectGolden("board_circle", p->GetMprText());
}

// A lone PP has no second point to mill to. The element must still load; only its text is empty,
// so no golden file is needed.
TEST_F(MprTest, SinglePointGivesNoComponent)
{
    CPPBearbeitung* p = LoadFirst(Chain(kBeamHead, "PAF      3;", {"PP       0,0,-10,121;"}));
    ASSERT_TRUE(p);
    EXPECT_EQ(Utf8(p->GetMprText()), "");
}

TEST_F(MprTest, TwoPointsWithToolOnTheSpecialOutput)
{
    CPPBearbeitung* p = LoadFirst(
        Chain(kBeamHead, "PAF      2;", {"PP       10,20,-10,121;", "PP       300,20,-10,121;"}));
    ASSERT_TRUE(p);
    p->SetMprSide(4);
    p->SetMprVersion(1);
    p->SetSawParams(0, 0, 0);
    // Tool(16) fills and returns the fixture's own m_tool, so the pointer stays valid until the
    // test ends. All settings have to be in place before GetMprText is called below.
    p->SetTool(true, true, 5, 0, L"Fraeser", 800, 18000, CReal(0), Tool(16));
    p->SetValueA(CReal(10));
    p->SetValueB(CReal(300));
    ExpectGolden("chain2_side4_tool", p->GetMprText());
}

// The two PP points form a line run from x 0 to 100, and the circle behind them has to close that
// run before its own output starts.
TEST_F(MprTest, LineBeforeCircleEndsItsRun)
{
    CPPBearbeitung* p = LoadFirst(
        Chain(kBeamHead, "PAF      3;",
              {"PP       0,0,-10,121;", "PP       100,0,-10,121;", "MP       300,60,40,-10,111;"}));
    ASSERT_TRUE(p);
    ExpectGolden("chain3_circle_last", p->GetMprText());
}

// A chain that opens with a circle started its path at (0, 0, 0).
TEST_F(MprTest, ChainOpeningWithCircleStartsAtItsFirstPoint)
{
    CPPBearbeitung* p = LoadFirst(Chain(
        kBeamHead, "PAF      3;",
        {"MP       300,60,40,-10,111;", "PP       40,30,-10,121;", "PP       140,30,-10,121;"}));
    ASSERT_TRUE(p);
    const CString text = p->GetMprText();
    ExpectGolden("chain3_circle_first", text);
    // (40, 30) is the first PP behind the circle, whose record has 300 and 60 in the same places.
    // The path has to start at that point.
    EXPECT_NE(text.Find(L"VA=\"X1 40\"\nVA=\"Y1 30\""), -1);
    // The two PP points make one line run, so one such component is expected; a second would mean
    // that the circle had opened a run of its own.
    EXPECT_EQ(Count(text, L"IN=\"Fr_PP"), 1);
}

TEST_F(MprTest, OuterBoardChainIsMirrored)
{
    CPPBearbeitung* p =
        LoadFirst(Chain(kOuterBoardHead, "PAF      2;",
                        {"PP       0,0,-10,121;", "KB       100,50,25,Acw,-10,121,0;",
                         "PP       200,0,-10,121;", "PP       200,100,-10,121;"}));
    ASSERT_TRUE(p);
    // The vertices of a milling on an outer board layer carry its type code.
    for (POSITION pos = p->m_plPP->GetHeadPosition(); pos;)
        static_cast<CPP*>(p->m_plPP->GetNext(pos))->SetAuxInt1(ZavTyp::kPLA1);
    const CString text = p->GetMprText();
    ExpectGolden("chain4_outer_board", text);
    // The element keeps its own codes.
    EXPECT_EQ(double(static_cast<CPP*>(p->m_plPP->GetHead())->GetParamB()), 121.0);
    // The vertex records carry 121 and the text has to show 221, while the check above still reads
    // 121 from the element. The change for the outer board may therefore touch the output only.
    EXPECT_NE(text.Find(L"VA=\"i 221\""), -1);
    EXPECT_NE(text.Find(L"VA=\"Type 2\""), -1);
}

TEST_F(MprTest, ZigzagPzfOnAnEndFace)
{
    CPPBearbeitung* p = LoadFirst(
        Chain(kBeamHead, "PZF      6;",
              {"PP       0,30,-20,111;", "PP       40,60,-20,111;", "PP       0,90,-20,111;",
               "PP       40,120,-20,111;", "PP       0,150,-20,111;"}));
    ASSERT_TRUE(p);
    ExpectGolden("chain5_pzf", p->GetMprText());
}

TEST_F(MprTest, RectangleIsOnePocket)
{
    // The finders sit in a shared table that a test may replace, so this makes sure that the real
    // rectangle recognition is at work before the text is judged.
    ASSERT_EQ(GetMprPocketFinders().pfnRectangle, &CalcRectangleFromOutline);
    CPPBearbeitung* p = LoadFirst(
        Chain(kBeamHead, "PAF      2;",
              {"PP       100,20,-15,101;", "PP       300,20,-15,101;", "PP       300,80,-15,101;",
               "PP       100,80,-15,101;", "PP       100,20,-15,101;"}));
    ASSERT_TRUE(p);
    const CString text = p->GetMprText();
    ExpectGolden("pocket", text);
    EXPECT_NE(text.Find(L"VA=\"Lfd 5\""), -1);
    // An axis-parallel rectangle is written without an angle entry; the slanted pocket in the next
    // test does get one.
    EXPECT_EQ(text.Find(L"alp"), -1);
}

TEST_F(MprTest, SlantedPocketInStrips)
{
    // A parallelogram across the beam's side-2 face, slanted at 45 degrees.
    CPPBearbeitung* p = LoadFirst(
        Chain(kBeamHead, "PAF      2;",
              {"PP       0,0,-15,101;", "PP       300,0,-15,101;", "PP       420,120,-15,101;",
               "PP       120,120,-15,101;", "PP       0,0,-15,101;"}));
    ASSERT_TRUE(p);
    ASSERT_NE(GetMprPocketFinders().pfnStrips, nullptr);
    p->SetMprSide(4);
    m_file.SetMprLfd(10);
    // A start value other than 0 shows the reset: with three strips the counter must end at -2,
    // whereas counting on from 7 would give 5.
    m_file.SetMprOrgCounter(7);
    const CString text = p->GetMprText();
    ExpectGolden("strips", text);
    const int nStrips = Count(text, L"IN=\"Fr_TA");
    // The counter checks below are worked out from nStrips, so a wrong number of strips stops the
    // test here.
    ASSERT_EQ(nStrips, 3);
    EXPECT_NE(text.Find(L"VA=\"alp -45\""), -1);
    // The third strip's prefix shows the marks of the first two.
    EXPECT_NE(text.Find(L"2; //TB  //TB \n"), -1);
    // Each strip after the first is one more component of the file; the
    // org counter starts from 0 with each text.
    EXPECT_EQ(m_file.GetMprLfd(), 10 + nStrips - 1);
    EXPECT_EQ(m_file.GetMprOrgCounter(), -(nStrips - 1));
    // The second text is dropped, since only its effect on the counters matters. With three strips
    // the Lfd goes from 10 to 12 and then to 14, while the org counter is -2 after both calls.
    p->GetMprText();
    EXPECT_EQ(m_file.GetMprLfd(), 10 + 2 * (nStrips - 1));
    EXPECT_EQ(m_file.GetMprOrgCounter(), -(nStrips - 1));
}

TEST_F(MprTest, SawLineHasTwoEmLines)
{
    CPPBearbeitung* p = LoadFirst(
        Chain(kBeamHead, "PSG      2;", {"PP       10,0,-30,0;", "PP       10,120,-30,0;"}));
    ASSERT_TRUE(p);
    const CString text = p->GetMprText();
    ExpectGolden("psg", text);
    EXPECT_NE(text.Find(L"EM=\"0\"\nEM=\"0\"\n"), -1);
}

namespace
{
// A glue line of n glued points with n glue records.
void MakeGlue(CPPBearbeitung* p, int n)
{
    // The cast is unchecked, so the caller must pass an element read from a PML record.
    auto* pLine = static_cast<CPML*>(p);
    int k = 0;
    for (POSITION pos = p->m_plPP->GetHeadPosition(); pos; ++k)
    {
        auto* v = static_cast<CPP*>(p->m_plPP->GetNext(pos));
        // All vertices are linked, not just n of them: GlueLines builds n + 2, and n sets only the
        // number of glue records. The numbers start at 1, so that no vertex is linked to 0.
        v->SetLinkedObject(k + 1);
        v->SetAuxPosition(CPosition(CReal(100.0 * k), CReal(40), CReal(12.5)));
    }
    for (int i = 0; i < n; ++i)
    {
        auto* r = new CLeimPunkt;
        r->m_nSpsWort = 10 + i;
        r->m_nElement = 7;
        r->m_nRichtung = 2;
        // The records lie 100 apart from x 0, matching the first n vertices.
        r->m_dX = CReal(100.0 * i);
        pLine->m_plGluePoints->AddTail(r);
    }
}
} // namespace

TEST_F(MprTest, GlueLines)
{
    // For n = 1 the chain has points at x 0, 100 and 200 and one glue record, compared with glue1.
    // Each pass loads into the same file, which drops the previous element, so p has to be fetched
    // anew.
    for (int n : {1, 2, 5})
    {
        std::string s = std::string(kBoardHead) + "PML      2;\r\n";
        for (int i = 0; i < n + 2; ++i)
            s += "PP       " + std::to_string(100 * i) + ",40,0,112;\r\n";
        CPPBearbeitung* p = LoadFirst(s);
        ASSERT_TRUE(p);
        MakeGlue(p, n);
        ExpectGolden(("glue" + std::to_string(n)).c_str(), p->GetMprText());
    }
}
