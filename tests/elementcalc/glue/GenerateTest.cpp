// The glue program written into the element: one PML per pass with its PP
// vertices and glue commands, the glue length, the debug mode and the
// debug files.
#include "GlueTestKit.h"

#include "elementcalc/glue/CZavDuesenSatz.h"
#include "elementcalc/glue/CZavRaupenObject.h"
#include "model/CPP.h"
#include "operations/polygon/CLeimPunkt.h"
#include "operations/polygon/CPML.h"
#include "platform/CObList.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// Runs the planner from regions to finished program and checks what it leaves in a loaded
// one-board element and in its text files. Plan sets the regions, plans one side and generates;
// the tests then read the element's PMLs back, each as its vertices, its glue commands or its
// written text. The fixture owns the element, the regions and the drive root, so these outlive the
// planner that Plan returns. Debug mode is read while generating and therefore has to be switched
// on before Plan.
class GenerateTest : public ZavFileTest
{
protected:
    void SetUp() override
    {
        ZavFileTest::SetUp();
        ASSERT_TRUE(Load(m_file, kOneBoardElement));
        // Stops at the first board, or at the null that ObjectAt gives past the last object.
        for (int i = 0; ObjectAt(m_file, i) && !m_pBoard; ++i)
            if (ObjectAt(m_file, i)->IsPlatte())
                m_pBoard = ObjectAt(m_file, i);
        ASSERT_NE(m_pBoard, nullptr);
    }
    void TearDown() override
    {
        m_file.DeleteContents(false);
        ZavFileTest::TearDown();
    }
    // Plans the regions with N nozzles at spacing U and generates.
    std::unique_ptr<CZavLeimAnlage> Plan(int nDuesen, const std::vector<Contour3D>& boards,
                                         const std::vector<Contour3D>& psf = {})
    {
        m_regions.boards = boards;
        m_regions.psf = psf;
        // Nozzle and bead spacing are both 12.5, so the stride is 1 and neighbouring nozzles lay
        // neighbouring beads.
        std::unique_ptr<CZavLeimAnlage> p(NewPlanner(nDuesen, 12.5, 12.5));
        // The planner gets the address of a fixture member, not of a local, because it is still
        // used after this function returns.
        p->SetRegionSource(&m_regions);
        // A non-fatal check, as gtest's ASSERT macros only work in functions returning void.
        EXPECT_EQ(p->PlanSide(&m_file, 0, 1, 0, 1, 1, 0, 7), 1);
        p->Generate(&m_file, m_pBoard);
        return p;
    }
    std::vector<CPML*> PMLs()
    {
        std::vector<CPML*> out;
        // Keeps the order of the element's list, so index k is the k-th PML generated. The
        // pointers still belong to the element.
        for (POSITION pos = m_file.GetObjectList()->GetHeadPosition(); pos;)
            if (auto* p = dynamic_cast<CPML*>(
                    static_cast<CObject*>(m_file.GetObjectList()->GetNext(pos))))
                out.push_back(p);
        return out;
    }
    static std::string Vertices(CPML* pPml)
    {
        std::string s;
        for (POSITION pos = pPml->m_plPP->GetHeadPosition(); pos;)
        {
            auto* v = static_cast<CPP*>(pPml->m_plPP->GetNext(pos));
            // The number after the @ is the linked object, which generation fills with the mask of
            // the open nozzles.
            s +=
                CString(v->GetText()).ToUtf8() + " @" + std::to_string(v->GetLinkedObject()) + "\n";
        }
        return s;
    }
    static std::string Commands(CPML* pPml)
    {
        std::string s;
        for (POSITION pos = pPml->m_plGluePoints->GetHeadPosition(); pos;)
        {
            auto* c = static_cast<CLeimPunkt*>(pPml->m_plGluePoints->GetNext(pos));
            // One line per command: nozzle mask, pass number, direction, X and the row's Y.
            s += std::to_string(c->m_nSpsWort) + " " + std::to_string(c->m_nElement) + " " +
                 std::to_string(c->m_nRichtung) + " " + CTools::DoubleToString(c->m_dX).ToUtf8() +
                 " " + CTools::DoubleToString(c->m_dValue2).ToUtf8() + "\n";
        }
        return s;
    }

    // The element's text from its first PML on.
    std::string ProgramText()
    {
        const std::string s = Output(m_file);
        const size_t n = s.find("PML;");
        // Without a PML the search gives npos, and substr would throw on that.
        return n == std::string::npos ? std::string() : s.substr(n);
    }
    static std::vector<double> GlueX(CPML* pPml)
    {
        std::vector<double> out;
        for (POSITION pos = pPml->m_plGluePoints->GetHeadPosition(); pos;)
            out.push_back(static_cast<CLeimPunkt*>(pPml->m_plGluePoints->GetNext(pos))->m_dX);
        return out;
    }
    std::string Header() const
    {
        // Built from the element's own path, so the expected text holds wherever the tests run.
        return " LEIMEN: " +
               CString(m_file.GetDrive() + m_file.GetDir() + m_file.GetFileTitle()).ToUtf8() +
               ".mpr\n";
    }

    GlueDriveRoot m_drive;
    // The expected texts spell out the DATE line, so the time has to come from a fixed clock.
    CTestClock m_clock;
    CZavFile m_file;
    C3DObject* m_pBoard = nullptr;
    FixedRegions m_regions;
};


// Nozzles 0 and 1 open at X 100 and close at X 300, lead 100, row Y 500.
TEST_F(GenerateTest, OnePassGivesStartCommandAndEndVertices)
{
    // The region spans Y 500 to 512.5, giving two beads 12.5 apart, which two nozzles lay in one
    // pass.
    auto p = Plan(2, {Rect(100, 500, 300, 512.5)});
    ASSERT_EQ(PMLs().size(), 1u);
    CPML* pPml = PMLs().front();
    EXPECT_EQ(ProgramText(), "PML;\r\n"
                             "PP 0,500,1,1,0;\r\n"
                             "PP 100,500,1,1,0;\r\n"
                             "PP 300,500,1,1,0;\r\n"
                             "PP 400,500,1,1,0;\r\n");
    EXPECT_EQ(Vertices(pPml), "PP 0,500,1,1,0; @0\nPP 100,500,1,1,0; @3\n"
                              "PP 300,500,1,1,0; @0\nPP 400,500,1,1,0; @0\n");
    // The pass starts one lead before the first command, 100 - 100 = 0, and stops one lead after
    // the last, 300 + 100 = 400. Mask 3 opens nozzles 0 and 1 together, mask 0 closes both.
    EXPECT_EQ(Commands(pPml), "0 1 1 0 500\n3 1 1 100 500\n0 1 1 300 500\n0 1 1 400 500\n");
    EXPECT_EQ(pPml->GetParentBauteil(), m_pBoard);
    // Generating appends to the configuration dump. The length is the whole travel from 0 to 400
    // with both leads, not just the 200 glued.
    EXPECT_EQ(m_drive.Read("LEIM_CONF.txt"),
              CString(p->GetKonfigurator()->GetDumpText()).ToUtf8() +
                  "\n\n-----------------------------------------\n DATE:   01/01/24 00:00:00\n" +
                  Header() +
                  " Leimraupenlänge   =      400 mm (inkrementiert), Seite = 1, Lage = 1");
}

// Every command vertex once carried the pass's first switching position.
TEST_F(GenerateTest, EachCommandVertexCarriesItsOwnCommandsPosition)
{
    auto p = Plan(2, {Rect(100, 500, 300, 512.5)});
    std::vector<double> x;
    for (POSITION pos = PMLs().front()->m_plPP->GetHeadPosition(); pos;)
        x.push_back(
            static_cast<CPP*>(PMLs().front()->m_plPP->GetNext(pos))->GetAuxPosition().GetX());
    // The two inner vertices carry their own commands' X, 100 and 300. The start and end vertices
    // have no switching of their own and carry the first one, 100.
    EXPECT_EQ(x, (std::vector<double>{100, 100, 300, 100}));
}

TEST_F(GenerateTest, SecondCommandAtTheSameXMovesByATenthInTravel)
{
    // The bead at Y 500 closes at X 300 just where the bead at 512.5 opens. Opening and closing
    // are separate commands, so the second is put at 300.1 and no two share an X.
    auto p = Plan(2, {Rect(100, 500, 300, 505), Rect(300, 507.5, 500, 512.5)});
    ASSERT_EQ(PMLs().size(), 1u);
    EXPECT_EQ(GlueX(PMLs().front()), (std::vector<double>{0, 100, 300, 300.1, 500, 600}));
}

// Four beads, one nozzle pair per pass: the second pass runs back.
TEST_F(GenerateTest, PassInMinusXStartsOneLeadAfterItsFirstCommand)
{
    // One nozzle and four beads at Y 500, 512.5, 525 and 537.5 need four passes.
    auto p = Plan(1, {Rect(100, 500, 300, 537.5)});
    ASSERT_EQ(p->GetNozzleSets().size(), 4u);
    ASSERT_EQ(PMLs().size(), 4u);
    // In -X the leads swap sides: the pass starts at 300 + 100 = 400, opens at 300, closes at 100
    // and stops at 100 - 100 = 0.
    EXPECT_EQ(Commands(PMLs()[1]), "0 2 -1 400 512.5\n1 2 -1 300 512.5\n0 2 -1 100 512.5\n"
                                   "0 2 -1 0 512.5\n");
    EXPECT_EQ(Vertices(PMLs()[1]).substr(0, 18), "PP 400,512.5,1,1,0");
}

TEST_F(GenerateTest, DebugModeMakesATwoPointLinePerStretchAndTheProgramText)
{
    // Has to stand before Plan, which already generates.
    ScopedLeimDebug debug(L"1");
    auto p = Plan(2, {Rect(100, 500, 300, 512.5)});
    ASSERT_EQ(PMLs().size(), 2u);
    // Each glued stretch becomes a PML of its own without lead vertices, linked to the bit of the
    // nozzle that lays it: 1 for nozzle 0, 2 for nozzle 1.
    EXPECT_EQ(Vertices(PMLs()[0]), "PP 100,500,1,1,0; @1\nPP 300,500,1,1,0; @1\n");
    EXPECT_EQ(Vertices(PMLs()[1]), "PP 100,512.5,1,1,0; @2\nPP 300,512.5,1,1,0; @2\n");
    // The switching goes into the text of LEIM_NC.txt here, not into glue commands.
    EXPECT_TRUE(PMLs()[0]->m_plGluePoints->IsEmpty());
    EXPECT_EQ(m_drive.Read("LEIM_NC.txt"),
              Header() + "\nFahrt: 1\nRichtung: 1\nStart bei X/Y (Duese 1): 100/500\n"
                         " X: 0\tDS: 0\tBeschleunigung vorwaerts\n X: 100\tDS: 3\n X: 300\tDS: 0\n"
                         " X: 400\tDS: 0\tAnhalteweg vorwaerts\n"
                         "\nLeimraupenlänge: 400 mm (inkrementiert)");
    // The length stands at the end of LEIM_NC.txt in this mode, so the configuration dump stays
    // without the appended part.
    EXPECT_EQ(m_drive.Read("LEIM_CONF.txt"), CString(p->GetKonfigurator()->GetDumpText()).ToUtf8());
}

// The debug lines once compared the nozzle index with the pass's command
// count: nozzles from the third on lost their bit.
TEST_F(GenerateTest, DebugLineOfEveryNozzleCarriesItsBit)
{
    ScopedLeimDebug debug(L"1");
    auto p = Plan(4, {Rect(100, 500, 300, 537.5)});
    ASSERT_EQ(PMLs().size(), 4u);
    // The fourth bead lies at 500 + 3 * 12.5 = 537.5 and belongs to nozzle 3, whose bit is 1 << 3
    // = 8.
    EXPECT_EQ(Vertices(PMLs()[3]), "PP 100,537.5,1,1,0; @8\nPP 300,537.5,1,1,0; @8\n");
}

TEST_F(GenerateTest, WithoutNozzleSetsNothingIsAddedAndTheLengthIsZero)
{
    // Planning without regions still succeeds, as Plan checks, and the length line is written with
    // 0.
    auto p = Plan(2, {});
    EXPECT_TRUE(PMLs().empty());
    const std::string s = m_drive.Read("LEIM_CONF.txt");
    EXPECT_NE(s.find("=        0 mm (inkrementiert), Seite = 1, Lage = 1"), std::string::npos);
}
} // namespace
