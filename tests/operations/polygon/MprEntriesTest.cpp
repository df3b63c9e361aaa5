// The MPR entries leave the element as it is; the value formatters, the
// vertex lines, the depth passes, the chain clipping, the glue contour and
// the side codes follow their rules.
#include "MprTestSupport.h"

#include "operations/polygon/CLeimPunkt.h"
#include "operations/polygon/MprWalkState.h"
#include "operations/press/CPresse.h"

#include <clocale>
#include <cmath>

namespace
{
// State of a file at one moment. The object pointers are not owned and serve for comparing
// identity, so a snapshot is of use only while the file keeps its objects.
struct Snapshot
{
    std::string text;
    int nUndo;
    std::vector<C3DObject*> objects;
    std::vector<std::string> lines;
};

// The encoded output shows what a save would write, while the record line of each object is taken
// on its own, so a changed line is caught even if the output hides it.
Snapshot Take(CZavFile& file)
{
    std::vector<CString> out;
    file.GetOutputLines(out, true);
    Snapshot s{CZavFile::EncodeLines(out, TRUE), file.GetUndoCount(), {}, {}};
    for (POSITION pos = file.GetObjectList()->GetHeadPosition(); pos;)
    {
        auto* p = static_cast<C3DObject*>(file.GetObjectList()->GetNext(pos));
        s.objects.push_back(p);
        s.lines.push_back(p->GetOrgString().ToUtf8());
    }
    return s;
}

// The checks are EXPECTs, so one difference does not hide the others. Comparing the pointers also
// catches an object that was replaced by an equal one or moved within the list.
void ExpectSame(const Snapshot& a, const Snapshot& b)
{
    EXPECT_EQ(a.text, b.text);
    EXPECT_EQ(a.nUndo, b.nUndo);
    EXPECT_EQ(a.objects, b.objects);
    EXPECT_EQ(a.lines, b.lines);
}

// 25 deep: with a tool step of 10 this milling needs three cuts, which brings the pass splitting
// into the tests that use it.
const char kDeep[] = "PAF      3;\r\n"
                     "PP       0,0,-25,121;\r\n"
                     "KB       100,50,25,Acw,-25,121,0;\r\n"
                     "PP       200,0,-25,121;\r\n";
} // namespace

// Producing the MPR text marked, mirrored, turned and split the element
// itself, without an undo step.
TEST_F(MprTest, ProducingTheTextLeavesTheElementUnchanged)
{
    struct Case
    {
        const char* pszHead;
        const char* pszBody;
        int nSide;
        int nVersion;
        bool bTool;
    };
    // The cases vary the record kind, the machine side and the tool, so that the different ways of
    // building the text run on copies. The first one, 25 deep with a step of 10, also splits into
    // passes.
    const Case cases[] = {
        {kBeamHead, kDeep, 4, 1, true},
        {kOuterBoardHead,
         "PAF      2;\r\nPP       0,0,-10,121;\r\nKB       100,50,25,Acw,-10,121,0;\r\n", 9, 1,
         false},
        {kBeamHead, "TXT // PAF      3;\r\nTXT // PP       0,0,-10,121;\r\n", 9, 1, false},
        {kBeamHead, "PSG      2;\r\nPP       10,0,-30,0;\r\nPP       10,120,-30,0;\r\n", 4, 1,
         false},
        {kBeamHead, "PFZ      20;\r\nPP       100,20,-20,211;\r\nPP       300,20,-20,211;\r\n", 4,
         1, false},
        {kBoardHead, "PML      2;\r\nPP       100,100,0,112;\r\nPP       2900,100,0,112;\r\n", 4, 1,
         false},
    };
    for (const Case& c : cases)
    {
        CPPBearbeitung* p = LoadFirst(std::string(c.pszHead) + c.pszBody);
        ASSERT_TRUE(p) << c.pszBody;
        p->SetMprSide(c.nSide);
        p->SetMprVersion(c.nVersion);
        p->SetSawParams(0, 0, 0);
        if (c.bTool)
            p->SetTool(true, true, 5, 0, L"", 0, 0, CReal(0), Tool(16, 10));
        // The loop condition compares the head's address, not its text, so the body runs for the
        // outer board case alone.
        for (POSITION pos = p->m_plPP->GetHeadPosition(); pos && c.pszHead == kOuterBoardHead;)
            static_cast<CPP*>(p->m_plPP->GetNext(pos))->SetAuxInt1(ZavTyp::kPLA1);
        // The undo step is pushed before the snapshot, so the count to be kept already includes it
        // and a step added or taken by the text would show.
        m_file.PushUndo();
        const Snapshot before = Take(m_file);
        const CString first = p->GetMprText();
        // The result is dropped on purpose: this call is made for its side effects, which the
        // comparison below would reveal.
        p->GetMprText2();
        ExpectSame(before, Take(m_file));
        EXPECT_EQ(Utf8(p->GetMprText()), Utf8(first)) << "a second call writes the same text";
        // Writing the text must not assign a tool either: without SetTool the number is still
        // INT_MIN.
        EXPECT_EQ(p->GetWerkzeug(), c.bTool ? 5 : INT_MIN);
    }
}

TEST_F(MprTest, DeactivatedMillingGivesNoText)
{
    CPPBearbeitung* p =
        LoadFirst(std::string(kBeamHead) + "TXT // PAF      3;\r\nTXT // PP       0,0,-10,121;\r\n"
                                           "TXT // PP       100,0,-10,121;\r\n");
    ASSERT_TRUE(p);
    p->SetMprVersion(1);
    // The loader still makes a machining of the commented records, so the pointer is valid, but
    // the text stays empty. The record line keeps its TXT prefix.
    EXPECT_EQ(Utf8(p->GetMprText()), "");
    EXPECT_EQ(Utf8(p->GetOrgString()), "TXT // PAF      3;");
}

// The passes cut one pass too many and the last overcut the depth; a
// huge depth made millions of copies.
TEST_F(MprTest, DepthPassesStayWithinTheDepthAndAreBounded)
{
    struct Case
    {
        const char* pszDepth;
        double dStep;
        size_t nPasses; // copies behind the machining
        double dFirst;
    };
    // The number of cuts is the depth divided by the step, rounded up, and the cuts are equally
    // deep: 25 / 10 gives 3 cuts of 8.33, that is the machining and 2 copies. 20 / 10 divides
    // evenly and gives 2 cuts, not 3. A depth of 1e9 stops at 100 cuts of 1e7, and a step of 0
    // means no split.
    const Case cases[] = {{"-25", 10, 2, -25.0 / 3}, {"-20", 10, 1, -10},    {"-5", 10, 0, -5},
                          {"25", 10, 2, 25.0 / 3},   {"-1e9", 10, 99, -1e7}, {"-25", 0, 0, -25}};
    for (const Case& c : cases)
    {
        std::string s = std::string(kBeamHead) + "PAF      3;\r\nPP       0,0," + c.pszDepth +
                        ",121;\r\nPP       200,0," + c.pszDepth + ",121;\r\n";
        CPPBearbeitung* p = LoadFirst(s);
        ASSERT_TRUE(p);
        p->SetTool(true, true, 5, 0, L"", 0, 0, CReal(0), Tool(1, c.dStep));
        // The split sets the depth of the object it is called on to that of the first pass, so it
        // runs on a copy and leaves the loaded machining alone.
        std::unique_ptr<CPPBearbeitung> pCopy = p->MprCopy();
        std::vector<std::unique_ptr<CPPBearbeitung>> passes;
        pCopy->SplitIntoDepthPasses(&passes, 0);
        ASSERT_EQ(passes.size(), c.nPasses) << c.pszDepth;
        // The depth member holds the amount.
        EXPECT_NEAR(double(static_cast<CPP*>(pCopy->m_plPP->GetHead())->GetTiefe()),
                    std::fabs(c.dFirst), 1e-6);
        const double dDepth = std::stod(c.pszDepth);
        if (!passes.empty())
        {
            // The last pass must end exactly at the full depth, whatever rounding the division
            // brought.
            auto* pLast = static_cast<CPP*>(passes.back()->m_plPP->GetTail());
            EXPECT_NEAR(double(pLast->GetTiefe()), std::fabs(dDepth), 1e-6) << c.pszDepth;
            EXPECT_EQ(passes.back()->GetOrgiRaw(), 2);
            EXPECT_EQ(pLast->GetOrgiRaw(), 2);
        }
    }
}

TEST_F(MprTest, DepthPassesFollowTheMachiningInItsText)
{
    CPPBearbeitung* p = LoadFirst(std::string(kBeamHead) + kDeep);
    ASSERT_TRUE(p);
    // Step 10 on a depth of 25 makes three passes, and the stored text fixes their order and form.
    p->SetTool(true, true, 5, 0, L"", 0, 0, CReal(0), Tool(1, 10));
    ExpectGolden("depth_passes", p->GetMprText());
}

TEST(MprVertexLine, ContourElementForm)
{
    // No file is loaded here: the milling supplies just the reference side, which appears as E=2
    // in the lines.
    CZavFile file;
    CPAF paf(&file);
    paf.SetBezugsebene(2);
    struct Case
    {
        int nTyp;
        double v[8];
        // -1 stands for no linked object, and the line then has no DS part.
        int nDs;
        const char* pszLine;
    };
    // A KB writes eight values, a PP and an MP six. Direction 1 is written as Acc, while 7 has no
    // name and is written as the number, so that the values after it keep their places.
    const Case cases[] = {
        {ZavTyp::kKB,
         {100, 200, 30, 1, -5, 102, 0, 0},
         -1,
         "KB  100,200,30,Acc,-5,102,0,0;// E=2 Z=0"},
        // A direction outside 0..3 lost its comma and the line had seven values.
        {ZavTyp::kKB,
         {100, 200, 30, 7, -5, 102, 0, 0},
         -1,
         "KB  100,200,30,7,-5,102,0,0;// E=2 Z=0"},
        {ZavTyp::kPP, {1.5, 2, -3, 121, 0, 0}, -1, "PP  1.5,2,-3,121,0,0;// E=2 Z=0"},
        {ZavTyp::kPP, {1.5, 2, -3, 121, 0, 0}, 3, "PP  1.5,2,-3,121,0,0;// E=2 Z=0 DS=3"},
        {ZavTyp::kMP, {10, 20, 5, -3, 111, 0}, -1, "MP  10,20,5,-3,111,0;// E=2 Z=0"},
    };
    for (const Case& c : cases)
    {
        CPP v(&file, c.nTyp);
        v.m_dPP_PM_1 = c.v[0];
        v.m_dPP_PM_2 = c.v[1];
        v.m_dPP_PM_3 = c.v[2];
        v.m_dPP_PM_4 = c.v[3];
        v.m_dPP_PM_5 = c.v[4];
        v.m_dPP_PM_6 = c.v[5];
        v.m_dPP_PM_7 = c.v[6];
        v.m_dPP_PM_8 = c.v[7];
        if (c.nDs != -1)
            v.SetLinkedObject(c.nDs);
        RebuildMprVertexLine(&v, paf);
        EXPECT_EQ(v.GetOrgString().ToUtf8(), c.pszLine);
    }
}

TEST_F(MprTest, ValueFormatters)
{
    CPPBearbeitung* pPsg =
        LoadFirst(std::string(kBeamHead) +
                  "PSG      2;\r\nPP       10,0,-30,0;\r\nPP       10,120,-30,0;\r\n");
    ASSERT_TRUE(pPsg);
    pPsg->SetTool(true, true, 5, 0, L"", 0, 0, CReal(0), Tool(16));
    struct ICase
    {
        double i;
        int nSide, nVariant;
        const char* psz;
    };
    // With a tool set, side 3 and variant 4 exchange the hundreds digits 1 and 2 and keep the
    // rest: 105 becomes 205 and 1299 becomes 1199. A 3 is left alone, as is any index for side 2
    // or variant 9.
    for (const ICase& c :
         {ICase{105, 3, 4, "205"}, ICase{1105, 3, 4, "1205"}, ICase{1299, 3, 4, "1199"},
          ICase{305, 3, 4, "305"}, ICase{105, 2, 4, "105"}, ICase{105, 3, 9, "105"}})
        EXPECT_EQ(Utf8(pPsg->FormatMprI(CReal(c.i), c.nSide, c.nVariant)), c.psz) << c.i;
    EXPECT_EQ(Utf8(pPsg->FormatMprAlpha(CReal(12.5), 3, 4)), "-12.5");
    // Without a tool the same side and variant no longer swap the index.
    pPsg->SetTool(true, true, 0, 0, L"", 0, 0, CReal(0), nullptr);
    EXPECT_EQ(Utf8(pPsg->FormatMprI(CReal(105), 3, 4)), "105");

    CPPBearbeitung* pPzf =
        LoadFirst(std::string(kBeamHead) +
                  "PZF      6;\r\nPP       0,30,-20,111;\r\nPP       0,90,-20,111;\r\n");
    ASSERT_TRUE(pPzf);
    // The fourth value is subtracted on side 5, 50 - 7 = 43, and added on side 6, 50 + 7 = 57.
    EXPECT_EQ(Utf8(pPzf->FormatMprX(CReal(50), CReal(1), CReal(2), CReal(7), 5, 9)), "43");
    EXPECT_EQ(Utf8(pPzf->FormatMprX(CReal(50), CReal(1), CReal(2), CReal(7), 6, 9)), "57");
    EXPECT_EQ(Utf8(pPzf->FormatMprT(CReal(-20), 1, 4)), "20");
    pPzf->SetTool(true, true, 5, 0, L"", 0, 0, CReal(0), Tool(16));
    EXPECT_EQ(Utf8(pPzf->FormatMprT(CReal(-20), 3, 4)), "-20");
    // On these sides Y and Z come out as their own argument, unmirrored. The three arguments
    // differ, so a mix-up would show.
    for (int nSide : {0, 7, 8})
    {
        EXPECT_EQ(Utf8(pPzf->FormatMprY(CReal(1), CReal(2.25), CReal(3), nSide, 4)), "2.25");
        EXPECT_EQ(Utf8(pPzf->FormatMprZ(CReal(1), CReal(2), CReal(3.5), nSide, 4)), "3.5");
    }

    CPPBearbeitung* pPfz =
        LoadFirst(std::string(kBeamHead) +
                  "PFZ      20;\r\nPP       100,20,-20,211;\r\nPP       300,20,-20,211;\r\n");
    ASSERT_TRUE(pPfz);
    const double W = double(pPfz->GetBreite());
    // Side 4 measures Y from the opposite edge, the width minus 20, whereas side 1 keeps the 20.
    EXPECT_EQ(Utf8(pPfz->FormatMprY(CReal(0), CReal(20), CReal(5), 4, 1)),
              Utf8(CTools::DoubleToString(W - 20)));
    EXPECT_EQ(Utf8(pPfz->FormatMprY(CReal(0), CReal(20), CReal(5), 1, 1)), "20");
}

TEST_F(MprTest, DimensionLinesIgnoreTheUserLocale)
{
    CPPBearbeitung* p = LoadFirst(std::string(kBeamHead) + kDeep);
    ASSERT_TRUE(p);
    C3DObject* pPart = p->GetOrgBauteil();
    ASSERT_TRUE(pPart);
    pPart->SetLaenge(CReal(12.3456));
    pPart->SetBreite(CReal(80));
    pPart->SetHoehe(CReal(160.25));
    // Lengths are rounded to three decimals, 12.3456 to 12.346, and trailing zeros are dropped.
    const std::string expected = "VA=\"lx 12.346\"\nVA=\"by 80\"\nVA=\"hz 160.25\"\n";
    EXPECT_EQ(Utf8(p->AppendMprDimensions(CString())), expected);
    // The name is copied because a later setlocale call may overwrite the string behind the
    // returned pointer.
    const std::string old = std::setlocale(LC_ALL, nullptr);
    // A German locale writes a decimal comma, which must not reach the text. Where neither name is
    // installed, this part is skipped.
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") || std::setlocale(LC_ALL, "de_DE.utf8"))
    {
        EXPECT_EQ(Utf8(p->AppendMprDimensions(CString())), expected);
        EXPECT_EQ(Utf8(p->FormatMprX(CReal(12.34567), CReal(0), CReal(0), CReal(0), 0, 9)),
                  "12.3457");
    }
    // The locale belongs to the whole process, so later tests would run with the German one if it
    // were not put back. The checks above are EXPECTs, so a failure still reaches this line.
    std::setlocale(LC_ALL, old.c_str());
}

// One counting press gave 100 - 150 = -50.
TEST_F(MprTest, QuadLengthIsNeverNegative)
{
    CPPBearbeitung* p = LoadFirst(std::string(kBeamHead) + kDeep);
    ASSERT_TRUE(p);
    p->SetValueA(CReal(110));
    p->SetValueB(CReal(400));
    // Without a press the length is simply B - A, 400 - 110 = 290.
    EXPECT_EQ(double(p->CalcQuadLength()), 290.0);
    C3DObject* pPart = p->GetParentBauteil();
    auto* pPress = new CPresse(&m_file);
    m_file.GetObjectList()->AddTail(pPress);
    pPress->SetTyp(ZavTyp::kNotPresse);
    pPress->SetNotSp(2);
    pPress->SetPosition(CReal(100), CReal(0), CReal(0));
    pPress->SetParamXb(CReal(50));
    pPress->SetOrgBauteil(p->GetOrgBauteil());
    pPart->m_plPresse->AddTail(pPress);
    // The press takes away more than there is left, and the result stops at 0.
    EXPECT_EQ(double(p->CalcQuadLength()), 0.0);
    // RemoveAll drops the pointer without deleting the press, which is still in the file's object
    // list.
    pPart->m_plPresse->RemoveAll();
}

TEST_F(MprTest, ClipWorksOnACopy)
{
    struct Case
    {
        std::vector<const char*> vs;
        std::vector<std::pair<double, double>> expected;
    };
    // The line X = 5 moves the vertex that ends the crossing segment onto it, with Y interpolated:
    // halfway from (0,0) to (10,10) is (5,5). The count stays the same, and in the second case the
    // vertex at 20 is not touched.
    const Case cases[] = {
        {{"PP       0,0,-10,121;", "PP       10,10,-10,121;"}, {{0, 0}, {5, 5}}},
        {{"PP       0,0,-10,121;", "PP       10,0,-10,121;", "PP       20,0,-10,121;"},
         {{0, 0}, {5, 0}, {20, 0}}},
    };
    for (const Case& c : cases)
    {
        std::string s = std::string(kBeamHead) + "PAF      3;\r\n";
        for (const char* v : c.vs)
            s += std::string(v) + "\r\n";
        CPPBearbeitung* p = LoadFirst(s);
        ASSERT_TRUE(p);
        const Snapshot before = Take(m_file);
        std::unique_ptr<CPPBearbeitung> pCut = p->ClipVerticesAtX(5);
        // The source is compared before the cut is looked at. The returned copy belongs to the
        // caller.
        ExpectSame(before, Take(m_file));
        ASSERT_TRUE(pCut);
        // This has to stop the test on a mismatch, since the loop below indexes the expected
        // points by vertex.
        ASSERT_EQ(pCut->m_plPP->GetCount(), int(c.expected.size()));
        int i = 0;
        for (POSITION pos = pCut->m_plPP->GetHeadPosition(); pos; ++i)
        {
            auto* v = static_cast<CPP*>(pCut->m_plPP->GetNext(pos));
            EXPECT_EQ(double(v->GetPM1()), c.expected[i].first);
            EXPECT_EQ(double(v->GetPM2()), c.expected[i].second);
        }
    }
}

TEST_F(MprTest, GlueContourOfTheGluePoints)
{
    CPPBearbeitung* p =
        LoadFirst(std::string(kBoardHead) +
                  "PML      2;\r\nPP       100,40,0,112;\r\nPP       250,40,0,112;\r\n");
    ASSERT_TRUE(p);
    auto* pLine = static_cast<CPML*>(p);
    // Vertices alone give no contour: the second text is empty until glue points are added.
    EXPECT_EQ(Utf8(p->GetMprText2()), "");
    static_cast<CPP*>(p->m_plPP->GetHead())
        ->SetAuxPosition(CPosition(CReal(0), CReal(40), CReal(0)));
    for (double x : {100.0, 250.0})
    {
        auto* r = new CLeimPunkt;
        r->m_nElement = 7;
        r->m_dX = CReal(x);
        pLine->m_plGluePoints->AddTail(r);
    }
    // The element number 7 opens the contour block, the first glue point becomes the start point
    // KP and the next one a line KL to X 250.
    EXPECT_EQ(Utf8(p->GetMprText2()), "\n]7\n$E0\nKP\nX=100\nY=40\nZ=0\nKO=0\n.X=100\n.Y=40\n.Z=0\n"
                                      ".KO=0\n\n$E1\nKL\nX=250\nY=40\n.X=250\n.Y=40\n.Z=0\n.WI=0\n"
                                      ".WZ=0\n\n");
}

// A line without vertices is left open by the rules: no text, no crash.
TEST_F(MprTest, GlueLineWithoutVerticesGivesNoText)
{
    auto* pLine = new CPML(&m_file);
    m_file.GetObjectList()->AddTail(pLine);
    // With a glue record present, the empty texts below are due to the missing vertices and not to
    // missing glue.
    auto* r = new CLeimPunkt;
    pLine->m_plGluePoints->AddTail(r);
    EXPECT_EQ(Utf8(pLine->GetMprText()), "");
    EXPECT_EQ(Utf8(pLine->GetMprText2()), "");
}

// A glue line without glue records wrote the later line bodies without a
// component head.
TEST_F(MprTest, EveryGlueBlockHasItsHead)
{
    CPPBearbeitung* p =
        LoadFirst(std::string(kBoardHead) +
                  "PML      2;\r\nPP       0,40,0,112;\r\nPP       100,40,0,112;\r\n"
                  "PP       200,40,0,112;\r\nPP       300,40,0,112;\r\n");
    ASSERT_TRUE(p);
    // The vertices get a linked object but the line gets no glue records, so the blocks come from
    // the vertices.
    for (POSITION pos = p->m_plPP->GetHeadPosition(); pos;)
        static_cast<CPP*>(p->m_plPP->GetNext(pos))->SetLinkedObject(4);
    const CString text = p->GetMprText();
    int nHeads = 0, nBodies = 0;
    // The search resumes one character behind the last hit, so a hit is not counted twice.
    for (int i = text.Find(L"IN=\"LEIMEN"); i >= 0; i = text.Find(L"IN=\"LEIMEN", i + 1))
        ++nHeads;
    for (int i = text.Find(L"VA=\"Xa1"); i >= 0; i = text.Find(L"VA=\"Xa1", i + 1))
        ++nBodies;
    // Four vertices make three segments, and each segment must bring one head and one body.
    EXPECT_EQ(nHeads, 3);
    EXPECT_EQ(nBodies, 3);
}

TEST_F(MprTest, SideCodesOfTheMillings)
{
    struct Case
    {
        const char* pszRecord;
        int nMprSide, nSaw1, nCode;
    };
    // On machine side 4 without a saw value, reference side 2 gives 1, side 1 gives 4, side 4
    // gives 3 and side 6 stays 6. Machine side 9 or a first saw value of 1 gives 0.
    const Case cases[] = {{"PAF      2;", 4, 0, 1}, {"PAF      1;", 4, 0, 4},
                          {"PAF      4;", 4, 0, 3}, {"PAF      2;", 9, 0, 0},
                          {"PAF      2;", 4, 1, 0}, {"PAF      6;", 4, 0, 6}};
    for (const Case& c : cases)
    {
        auto* p = dynamic_cast<CPAF*>(
            LoadFirst(std::string(kBeamHead) + c.pszRecord + "\r\nPP       0,0,-10,121;\r\n"));
        ASSERT_TRUE(p) << c.pszRecord;
        p->SetMprSide(c.nMprSide);
        p->SetSawParams(c.nSaw1, 0, 0);
        int nCode = 0;
        p->CalcMprSideCode(nCode);
        EXPECT_EQ(nCode, c.nCode) << c.pszRecord << " " << c.nMprSide;
    }
}

TEST_F(MprTest, ToolLinesAndComponentName)
{
    CPPBearbeitung* p = LoadFirst(std::string(kBeamHead) + kDeep);
    ASSERT_TRUE(p);
    // Without a tool just the two type lines are written; tool number, feed, Ext values and length
    // join them once a tool is set.
    EXPECT_EQ(Utf8(p->FormatMprToolData()), "VA=\"typ 57\"\nVA=\"b_typ 7\"\n");
    p->SetTool(true, true, 60, 0, L"", 800, 0, CReal(0), Tool(1));
    p->SetMprComponentNumber(3);
    EXPECT_EQ(Utf8(p->FormatMprToolData()),
              "VA=\"Werkzeug 60\"\nVA=\"Vorschub 800\"\nVA=\"typ 57\"\nVA=\"b_typ 7\"\n"
              "VA=\"Ext1 1.5\"\nVA=\"Ext2 3\"\nVA=\"Ext3 4.5\"\nVA=\"Ext4 6\"\nVA=\"Ext5 7.5\"\n"
              "VA=\"Ext6 9\"\nVA=\"Ext7 10.5\"\nVA=\"Ext8 12\"\nVA=\"WZLaenge 120\"\n");
    // The name ends in the component number. The part before the underscore is empty until version
    // and machine side are set.
    EXPECT_EQ(Utf8(p->GetMprComponentName()), "_3");
    p->SetMprVersion(1);
    p->SetMprSide(4);
    EXPECT_EQ(Utf8(p->GetMprComponentName()), "5_3");
    // The header is appended to the text passed in, which stays in front.
    EXPECT_EQ(Utf8(p->FormatMprHeader(L"x\n")),
              "x\nXA=\"0.0\"\nYA=\"0.0\"\nZA=\"0.0\"\nEM=\"0\"\n");
    p->SetTool(true, true, 0, 0, L"", 0, 0, CReal(0), nullptr);
    // A tool number of 0 is kept as 0, unlike the INT_MIN of a machining that was given no tool.
    EXPECT_EQ(p->GetWerkzeug(), 0);
    EXPECT_EQ(p->GetWZDBWerkzeug(), nullptr);
}

// A PSG's MPR text carries the machine side of its reference side, a cut
// through its part sawn from machine side 3 is turned over onto side 2
// (machine side 1), and a cut that meets no face of its part gives no text.
// The scratch copy that did all this marked itself invalid in the beam's
// lists, which kept it after its end.
TEST_F(MprTest, SawCutTextCarriesItsMachineSide)
{
    struct Case
    {
        const char* pszBody;
        int nSide, nSawParam1;
        const wchar_t* pszSpri; // null: no text
    };
    // The fourth cut shows the turning over: side 4 would give spri 3, but it is written as spri
    // 1. The last cut lies at X 5000, beyond the beam.
    const Case cases[] = {
        {"PSG      2;\r\nPP       10,0,-30,0;\r\nPP       10,120,-30,0;\r\n", 9, 0, L"spri 1"},
        {"PSG      3;\r\nPP       10,0,-30,0;\r\nPP       10,160,-30,0;\r\n", 9, 0, L"spri 2"},
        {"PSG      1;\r\nPP       10,0,-30,0;\r\nPP       10,160,-30,0;\r\n", 4, 1, L"spri 4"},
        {"PSG      4;\r\nPP       10,0,-170,0;\r\nPP       10,120,-170,0;\r\n", 4, 1, L"spri 1"},
        {"PSG      2;\r\nPP       5000,0,-30,0;\r\nPP       5000,120,-30,0;\r\n", 4, 1, nullptr},
    };
    for (const Case& c : cases)
    {
        auto* p = dynamic_cast<CPSG*>(LoadFirst(std::string(kBeamHead) + c.pszBody));
        ASSERT_TRUE(p) << c.pszBody;
        p->SetMprSide(c.nSide);
        p->SetMprVersion(1);
        p->SetSawParams(c.nSawParam1, 0, 0);
        C3DObject* pBeam = p->GetParentBauteil();
        // The list has to exist, as its count is read after the text is made.
        ASSERT_TRUE(pBeam && pBeam->GetUngueltigList());
        const Snapshot before = Take(m_file);
        const CString text = p->GetMprText();
        if (c.pszSpri)
            EXPECT_NE(text.Find(CString(L"VA=\"") + c.pszSpri + L"\"\n"), -1) << c.pszBody;
        else
            EXPECT_EQ(Utf8(text), "") << c.pszBody;
        ExpectSame(before, Take(m_file));
        // An entry left here would point to the scratch copy, which no longer exists once the text
        // is returned.
        EXPECT_EQ(pBeam->GetUngueltigList()->GetCount(), 0) << c.pszBody;
        EXPECT_EQ(p->GetUngueltig(), 0) << c.pszBody;
    }
}
