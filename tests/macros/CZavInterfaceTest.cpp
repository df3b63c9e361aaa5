// The automation object "theApp" in a real element window: the run tags and
// their removal, the last error text, and the adders run from scripts, with
// the records' lines, their parts and the refusals.
#include "AutomationFixture.h"

#include "macros/CMakro.h"

#include "view/CMacroServices.h"

#include "core/CTools.h"
#include "core/ZavTyp.h"
#include "platform/PrivateProfile.h"
#include "zavfile/ZavRoundTrip.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace
{
// An element with two webs, a BT4 beam with a drilling, and an outer board.
constexpr const char* kElement = "VERSION 3.2;\r\n"
                                 "ANR     1003;\r\n"
                                 "ELB     Automation test;\r\n"
                                 "ELN     auto;\r\n"
                                 "ZNR     Z-004;\r\n"
                                 "ELA     INNEN;\r\n"
                                 "ELM     3000,2800,160,1;\r\n"
                                 "UG       3000,60,160,0,0,2,Schwelle;\r\n"
                                 "QS       2680,60,160,0,60,2,Stiel;\r\n"
                                 "BT4      1260,120,160,1200,2320,1200,2200,2460,2200,2460,2320,"
                                 "7,Sturz,2200;\r\n"
                                 "PLA1     3000,2800,15,0,0,5,OSB;\r\n";

// Only beams: no board and no point host.
constexpr const char* kBeamsOnly = "VERSION 3.2;\r\n"
                                   "ELM     3000,2800,160,1;\r\n"
                                   "UG       3000,60,160,0,0,2,Schwelle;\r\n";
// Only a board: no beam.
constexpr const char* kBoardOnly = "VERSION 3.2;\r\n"
                                   "ELM     3000,2800,160,1;\r\n"
                                   "PLA1     3000,2800,15,0,0,5,OSB;\r\n";

// The text without blanks (the writer aligns the values after the keyword).
std::string Squashed(std::string s)
{
    s.erase(std::remove(s.begin(), s.end(), ' '), s.end());
    return s;
}

class ZavInterfaceTest : public AutomationFixture
{
protected:
    void SetUp() override
    {
        ElementWindowFixture::SetUp();
        Open(kElement);
    }
    void Open(const char* pszElement) { AutomationFixture::Open(pszElement, "auto.zav", 7); }
    // The objects of the element with the run tag, in master-list order.
    std::vector<C3DObject*> Tagged(int nTag)
    {
        std::vector<C3DObject*> v;
        CObList* pList = File()->GetObjectList();
        for (POSITION pos = pList->GetHeadPosition(); pos;)
        {
            auto* p = static_cast<C3DObject*>(pList->GetNext(pos));
            if (p->GetMacroRunTag() == nTag)
                v.push_back(p);
        }
        return v;
    }
    std::string LineOf(C3DObject* p) { return p->GetText().ToUtf8(); }
    C3DObject* Named(int nTyp)
    {
        CObList* pList = File()->GetObjectList();
        C3DObject* pFound = nullptr;
        for (POSITION pos = pList->GetHeadPosition(); pos;)
        {
            auto* p = static_cast<C3DObject*>(pList->GetNext(pos));
            if (p->GetTyp() == nTyp)
                pFound = p;
        }
        return pFound;
    }

    // The element's file bytes, and the same after reading and writing them.
    std::string Written()
    {
        std::vector<CString> lines;
        File()->GetOutputLines(lines, true);
        return CZavFile::EncodeLines(lines, File()->m_bUnicode);
    }
    int Count() { return static_cast<int>(File()->GetObjectList()->GetCount()); }
};
} // namespace

TEST_F(ZavInterfaceTest, StartsWithoutIdAndWithoutLastAdded)
{
    CZavInterface fresh;
    EXPECT_EQ(fresh.GetMacroId(), -1);
    EXPECT_TRUE(fresh.GetLastError().IsEmpty());
    EXPECT_EQ(fresh.GetLastAdded(), nullptr);
}

// Each adder from a script, with nothing selected: the record's line as its
// class writes it, its run tag and the part it hangs under.
TEST_F(ZavInterfaceTest, AddersWriteTheirRecordUnderTheLookedUpPart)
{
    struct Case
    {
        const wchar_t* pszCall;
        int nTyp;
        const char* pszLine;
        int nParentTyp; // -1: none
    };
    const Case cases[] = {
        {L"RBE(10,20,30,45,90,1,2)", 98, "RBE      10,20,30,45.000,90.000,1,2;", 7},
        {L"SG(100,0,0,45,90,160,1,2,30,3)", 10, "SG      100,0,0,45.000,90.000,160,1,2,30.000,3;",
         7},
        {L"SZ(100,200)", 81, "SZ      100,200;", 7},
        {L"BOX(10,20,30,40)", 12, "BOX      10,20,30,40;", 7},
        {L"BOY(10,20,30,40)", 13, "BOY      10,20,30,40;", 7},
        {L"BOZ(10,20,30,40)", 14, "BOZ     10,20,30,40,0;", 28},
        {L"FRZ(10,20,30,40)", 16, "FRZ      10,20,30,40;", 7},
        {L"FRY(10,20,30,40)", 15, "FRY      10,20,30,40;", 7},
        {L"PFZ(12.5)", 18, "PFZ      12.5;", 7},
        {L"PFY(7)", 17, "PFY      7;", 7},
        {L"KN(100,1,\"T\",20,0,3)", 68, "KN      100,1,T,20,0,3;", 7},
        {L"MPL(0,0,100,100,1,2)", 67, "MPL      0,0,100,100,1,2;", 7},
        {L"KER(100,\"K\")", 82, "REFKER      100,K,3;", 7},
        {L"refker(100,\"K\")", 82, "REFKER      100,K,3;", 7},
        {L"NC(\"G1\")", 69, "NC     G1,,,,,;", 28},
        {L"NR(0,0,1000,0,100,1)", 60, "NR     0,0,1000,0,100,1;", 28},
        // PSZ, PSF and PML keep the factory's record: no side of their own.
        {L"PSZ()", 59, "PSZ     ;", 28},
        {L"PSF()", 55, "PSF     ;", 28},
        {L"PML()", 58, "PML     ;", 28},
        {L"PAF(3)", 57, "PAF     3;", 28},
        // A side beyond 6 under a board becomes 2.
        {L"PZF(9)", 95, "PZF     2;", 28},
        {L"PSG(2)", 56, "PSG     2;", 28},
        {L"BT4(1260,120,160,1200,2320,1200,2200,2460,2200,2460,2320,7,\"Sturz\",2200)", 7,
         "BT4     1260,120,160,1200,2320,1200,2200,2460,2200,2460,2320,7,Sturz,2200;", -1},
        {L"BT6(100,100,160,0,0,500,0,1000,0,1000,100,500,100,0,100,3,\"B6\",0)", 8,
         "BT6     100,100,160,0,0,500,0,1000,0,1000,100,500,100,0,100,3,B6,0;", -1},
        {L"LS(2000,60,160,100,60,2,\"L\",0)", 4, "LS     2000,60,160,100,60,2,L,0;", -1},
        {L"QS(2680,60,160,500,60,2,\"Q\",0)", 5, "QS     2680,60,160,500,60,2,Q,0;", -1},
        {L"OG(3000,60,160,0,2740,2,\"O\",0)", 2, "OG     3000,60,160,0,2740,2,O,0;", -1},
        {L"UG(3000,60,160,0,0,2,\"U\",0)", 3, "UG     3000,60,160,0,0,2,U,0;", -1},
        {L"EBT(500,60,160,700,800,2,\"E\",0)", 6, "EBT     500,60,160,700,800,2,E,0;", -1},
        {L"PLI(2,3000,2800,12.5,0,0,1,\"Gips\",160)", 20, "PLI2     3000,2800,12.5,0,0,1,Gips,160;",
         -1},
        // Layers from 10 on are the family's layer 10.
        {L"PLA(12,3000,2800,12.5,0,0,1,\"OSB\",160)", 100,
         "PLA10     3000,2800,12.5,0,0,1,OSB,160;", -1},
        {L"SLI(1,1000,1000,12,0,0,500,0,1000,0,1000,1000,500,1000,0,1000,1,\"S\",0)", 37,
         "SLI1     1000,1000,12,0,0,500,0,1000,0,1000,1000,500,1000,0,1000,1,S,0;", -1},
        {L"SLA(3,1000,1000,12,0,0,500,0,1000,0,1000,1000,500,1000,0,1000,1,\"S\",0)", 48,
         "SLA3     1000,1000,12,0,0,500,0,1000,0,1000,1000,500,1000,0,1000,1,S,0;", -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(CString(c.pszCall).ToUtf8());
        File()->DeselectAll();
        const int nBefore = Count();
        ASSERT_EQ(Eval(c.pszCall), "True");
        EXPECT_EQ(Count(), nBefore + 1);
        EXPECT_EQ(m_pApp->GetLastError(), CString());
        C3DObject* p = m_pApp->GetLastAdded();
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->GetTyp(), c.nTyp);
        EXPECT_EQ(LineOf(p), c.pszLine);
        EXPECT_EQ(p->GetMacroRunTag(), 7);
        EXPECT_EQ(p->GetParentBauteil() ? p->GetParentBauteil()->GetTyp() : -1, c.nParentTyp);
        // Only the new object is selected.
        EXPECT_EQ(File()->FindSelected(false), p);
        EXPECT_EQ(File()->FindSelected(true), p);
    }
    // Written, read back and written again, every added line keeps its
    // values (a polygon without vertices and an NC on a board are kept as
    // comment lines).
    fs::create_directories(m_root / "rt");
    const std::string bytes = Squashed(ZavReadWrite(Written(), (m_root / "rt").string()));
    for (const Case& c : cases)
    {
        const std::string line = Squashed(c.pszLine);
        EXPECT_TRUE(bytes.find("\n" + line + "\r") != std::string::npos ||
                    bytes.find("\nTXT//" + line + "\r") != std::string::npos)
            << c.pszLine;
    }
    EXPECT_TRUE(m_w->doc.IsModified());
}

// Vertices go to the selected point host, which an empty polygon becomes
// when it is added; the vertex values go to the class in record order.
TEST_F(ZavInterfaceTest, VerticesGoToTheNewPolygon)
{
    ASSERT_EQ(Run(L"PSZ\r\nPP 10,20,-5,1,0,0\r\nMP 50,50,-5,20,1,0\r\n"
                  L"KB 60,60,-5,\"ACW\",20,1,0,0\r\n"),
              "");
    const std::vector<C3DObject*> added = Tagged(7);
    ASSERT_EQ(added.size(), 4u);
    C3DObject* pPolygon = Named(59);
    ASSERT_NE(pPolygon, nullptr);
    // The depth (the fourth value) takes the sign that the host's side asks for.
    const char* lines[] = {"PP   10,20,-5,1,0.000,0;", "MP   50,50,-5.000,-20,1,0;",
                           "KB   60,60,-5.000,ACW,-20,1,0.000,0;"};
    for (int n = 0; n < 3; ++n)
    {
        C3DObject* p = Named(63 + n);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(LineOf(p), lines[n]);
        EXPECT_EQ(p->GetParentBauteil(), pPolygon);
        EXPECT_EQ(p->GetMacroRunTag(), 7);
    }
    // The KB direction text "ACW" is code 2; in small letters it is refused.
    const int nBefore = Count();
    EXPECT_EQ(Eval(L"KB(60,60,-5,\"acw\",20,1,0,0)"), "False");
    EXPECT_EQ(Eval(L"GETLASTERROR()"), "Wrong circlebow type.");
    EXPECT_EQ(Count(), nBefore);
}

// Refusals: the result is False, the text tells why, and the element is
// left as it was.
TEST_F(ZavInterfaceTest, RefusedAddersLeaveTheElementUnchanged)
{
    struct Case
    {
        const char* pszElement;
        const wchar_t* pszCall;
        const char* pszError;
    };
    const Case cases[] = {
        {kBoardOnly, L"RBE(10,20,30,45,90,1,2)", "Can't add work to part."},
        {kBoardOnly, L"SG(100,0,0,45,90,160,1,2,30,3)", "Can't add work to part."},
        {kBoardOnly, L"SZ(100,200)", "Can't add work to part."},
        {kBoardOnly, L"BOX(10,20,30,40)", "Can't add work to part."},
        {kBoardOnly, L"BOY(10,20,30,40)", "Can't add work to part."},
        {kBoardOnly, L"FRZ(10,20,30,40)", "Can't add work to part."},
        {kBoardOnly, L"PFY(7)", "Can't add work to part."},
        {kBoardOnly, L"KN(100,1,\"T\",20,0,3)", "Can't add work to part."},
        {kBoardOnly, L"MPL(0,0,100,100,1,2)", "Can't add work to part."},
        {kBoardOnly, L"KER(100,\"K\")", "Can't add work to part."},
        {kBeamsOnly, L"NR(0,0,1000,0,100,1)", "Can't add work to part."},
        {kBeamsOnly, L"PSZ()", "Can't add work to part."},
        {kBeamsOnly, L"PP(10,20,-5,1,0,0)", "Can't add polygon points to part."},
        {kBeamsOnly, L"MP(50,50,-5,20,1,0)", "Can't add circle to part."},
        {kBeamsOnly, L"KB(60,60,-5,\"ACW\",20,1,0,0)", "Can't add circlebow to part."},
        // A field of an NC record holds no blank.
        {kElement, L"NC(\"G1 X0\")", "Wrong value."},
        {kElement, L"PLI(0,3000,2800,12.5,0,0,1,\"Gips\",160)", "Wrong layer number."},
        {kBeamsOnly, L"PSF()", "Can't add work to part."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(CString(c.pszCall).ToUtf8());
        Open(c.pszElement);
        const int nBefore = Count();
        EXPECT_EQ(Eval(c.pszCall), "False");
        EXPECT_EQ(Eval(L"GETLASTERROR()"), c.pszError);
        EXPECT_EQ(Count(), nBefore);
        EXPECT_TRUE(Tagged(7).empty());
        EXPECT_FALSE(m_w->doc.IsModified());
    }
}

TEST_F(ZavInterfaceTest, LastErrorTellsTheMissingWindowOrElementAndClearsOnSuccess)
{
    CZavInterface bare;
    ScriptEngine engine;
    engine.AddObject(L"theApp", bare.GetDispatch(), true);
    ASSERT_TRUE(engine.AddCode(L"r = BOX(10, 20, 30, 40)\r\n"));
    EXPECT_EQ(bare.GetLastError(), CString(L"Can't add part: no parent window."));
    bare.SetParentWindow(m_w->frame.get());
    ASSERT_TRUE(engine.AddCode(L"r = UG(3000,60,160,0,0,2,\"U\",0)\r\n"));
    EXPECT_EQ(bare.GetLastError(), CString(L"Can't add part: no open document."));

    EXPECT_EQ(Eval(L"SZ(1, 2) & \"|\" & GETLASTERROR()"), "True|");
    EXPECT_EQ(Eval(L"KB(1,1,1,\"x\",1,1,1,1)"), "False");
    // Reading the text leaves it.
    EXPECT_EQ(Eval(L"GETLASTERROR() & GETLASTERROR()"),
              "Wrong circlebow type.Wrong circlebow type.");
    EXPECT_EQ(Eval(L"BOX(1, 2, 3, 4) & \"|\" & GETLASTERROR()"), "True|");
}

// An operation right after an RBE refers to it; any other object in
// between, or a new run, breaks the link.
TEST_F(ZavInterfaceTest, OnlyAnOperationDirectlyAfterAnRbeGetsIt)
{
    ASSERT_EQ(Run(L"RBE 10,20,30,45,90,1,2\r\nSG 100,0,0,45,90,160,1,2,30,3\r\n"), "");
    C3DObject* pRbe = Named(98);
    EXPECT_EQ(Named(10)->GetParentRBE(), pRbe);
    ASSERT_EQ(Run(L"RBE 10,20,30,45,90,1,2\r\nBOX 1,2,3,4\r\nSG 100,0,0,45,90,160,1,2,30,3\r\n"),
              "");
    EXPECT_EQ(Named(10)->GetParentRBE(), nullptr);
    ASSERT_EQ(Run(L"RBE 10,20,30,45,90,1,2\r\n"), "");
    m_pApp->SetMacroId(8);
    ASSERT_EQ(Run(L"SG 100,0,0,45,90,160,1,2,30,3\r\n"), "");
    EXPECT_EQ(Named(10)->GetParentRBE(), nullptr);
}

// The first selected object decides the part; operations added one after
// another go to the same part.
TEST_F(ZavInterfaceTest, OperationsGoToThePartOfTheSelection)
{
    C3DObject* pStud = Named(5);
    C3DObject* pPlate = Named(3);
    File()->DeselectAll();
    pStud->SetSelectState(1);
    File()->NoteMarkedObject(pStud);
    ASSERT_EQ(Run(L"BOX 1,2,3,4\r\nSZ 5,6\r\n"), "");
    EXPECT_EQ(Named(12)->GetParentBauteil(), pStud);
    EXPECT_EQ(Named(81)->GetParentBauteil(), pStud);
    // After a part adder the operations go to the new part.
    ASSERT_EQ(Run(L"UG 3000,60,160,0,0,2,\"U\",0\r\nBOY 1,2,3,4\r\n"), "");
    EXPECT_NE(Named(13)->GetParentBauteil(), pPlate);
    EXPECT_EQ(Named(13)->GetParentBauteil(), Named(3));
}

TEST_F(ZavInterfaceTest, RemoveMacroObjectsUntagsOrDeletesTheRunsObjects)
{
    ASSERT_EQ(Run(L"UG 3000,60,160,0,0,2,\"U\",0\r\nBOX 1,2,3,4\r\n"), "");
    m_pApp->SetMacroId(8);
    ASSERT_EQ(Run(L"SZ 5,6\r\n"), "");
    const int nAll = Count();

    // Flag 0: the marks of the current id go, the objects stay.
    m_pApp->SetMacroId(7);
    m_pApp->RemoveMacroObjects(0);
    EXPECT_TRUE(Tagged(7).empty());
    EXPECT_EQ(Tagged(8).size(), 1u);
    EXPECT_EQ(Count(), nAll);

    // Any other flag deletes the current id's objects (a part with its
    // operations), selected or not, and no other.
    ASSERT_EQ(Run(L"UG 3000,60,160,0,0,2,\"U\",0\r\nBOX 1,2,3,4\r\n"), "");
    ASSERT_EQ(Tagged(7).size(), 2u);
    const int nWithRun = Count();
    m_pApp->SetMacroId(7);
    m_pApp->RemoveMacroObjects(1000);
    EXPECT_TRUE(Tagged(7).empty());
    EXPECT_EQ(Count(), nWithRun - 2);
    EXPECT_EQ(Tagged(8).size(), 1u);
    EXPECT_EQ(m_pApp->GetLastAdded(), nullptr);

    // A selected object that goes leaves its part selected.
    m_pApp->SetMacroId(9);
    C3DObject* pStud = Named(5);
    File()->DeselectAll();
    pStud->SetSelectState(1);
    File()->NoteMarkedObject(pStud);
    ASSERT_EQ(Run(L"KER 100,\"K\"\r\n"), "");
    ASSERT_EQ(File()->FindSelected(false), Named(82));
    m_pApp->RemoveMacroObjects(1);
    EXPECT_EQ(Named(82), nullptr);
    EXPECT_EQ(File()->FindSelected(false), pStud);
    EXPECT_EQ(File()->FindSelected(true), pStud);
}

namespace
{
// The element window runs macros with the automation object installed.
class ZavInterfaceRunTest : public ElementWindowFixture
{
protected:
    void SetUp() override
    {
        ElementWindowFixture::SetUp();
        fs::create_directories(m_root / "drives" / "c" / "macros");
        setenv("ZAV_DRIVE_ROOT", (m_root / "drives").c_str(), 1);
        std::ofstream(m_root / "drives" / "c" / "macros" / "ADDBOX.WMK")
            << "If Not BOX(10, 20, 30, 40) Then Err.Raise 5\n";
        std::ofstream(m_root / "auto.zav", std::ios::binary) << kElement;
        CMacroServices::Install(&CMakro::Make, &CZavInterface::Make);
    }
    void TearDown() override
    {
        CMacroServices::Install(nullptr, nullptr);
        unsetenv("ZAV_DRIVE_ROOT");
        ElementWindowFixture::TearDown();
    }
    static int CountType(CZavFile* pFile, int nTyp) { return pFile->CountType(nTyp); }
    // Objects that carry a run tag.
    static int Marked(CZavFile* pFile)
    {
        int n = 0;
        CObList* pList = pFile->GetObjectList();
        for (POSITION pos = pList->GetHeadPosition(); pos;)
            n += static_cast<C3DObject*>(pList->GetNext(pos))->GetMacroRunTag() != -1;
        return n;
    }
};
} // namespace

// Every run adds its records marked with its macro's id; a listed macro
// run again first unmarks what its earlier run added. A run is one undo
// step.
TEST_F(ZavInterfaceRunTest, RunsAddTaggedRecordsThatUndoRemoves)
{
    auto w = OpenElementWindow((m_root / "auto.zav").string());
    const CString strPath = L"C:\\MACROS\\ADDBOX.WMK";
    ASSERT_TRUE(w->frame->RunMacro(1000, 0, strPath));
    ASSERT_TRUE(w->frame->RunMacro(1000, 0, strPath));
    EXPECT_EQ(CountType(w->File(), 12), 2);
    EXPECT_TRUE(w->doc.IsModified());

    ASSERT_EQ(w->frame->AddMacro(strPath), 1);
    ASSERT_TRUE(w->frame->RunMacro(0, 0, CString()));
    ASSERT_TRUE(w->frame->RunMacro(0, 0, CString()));
    EXPECT_EQ(CountType(w->File(), 12), 4);
    EXPECT_EQ(Marked(w->File()), 3);

    w->File()->Undo();
    EXPECT_EQ(CountType(w->File(), 12), 3);
    w->File()->Undo();
    EXPECT_EQ(CountType(w->File(), 12), 2);
}

// Fault mended: NBR always failed, since the board lookup gives no row and
// the element takes no nail without one. A nail joins the selected row or
// the board's last row, behind the row's nails, and reads back with it.
TEST_F(ZavInterfaceTest, NbrJoinsTheRowBehindItsNails)
{
    EXPECT_EQ(Eval(L"NBR(10, 0, 1)"), "False");
    EXPECT_EQ(Eval(L"GETLASTERROR"), "Can't add work to part.");
    ASSERT_EQ(Run(L"NR 0,0,1000,0,100,1\r\n"), "");
    C3DObject* pRow = Named(ZavTyp::kNR);
    ASSERT_NE(pRow, nullptr);
    const INT_PTR nBefore = pRow->GetNBRList()->GetCount();
    ASSERT_EQ(Run(L"NBR 10,0,1\r\nNBR 20,0,1\r\nFINDFIRSTTYPE 28\r\nNBR 30,0,1\r\n"), "");
    ASSERT_EQ(pRow->GetNBRList()->GetCount(), nBefore + 3);
    std::vector<std::string> nails;
    for (C3DObject* p : Tagged(7))
    {
        if (p->GetTyp() == ZavTyp::kNBR)
        {
            EXPECT_NE(pRow->GetNBRList()->Find(p), nullptr);
            nails.push_back(Squashed(LineOf(p)));
        }
    }
    EXPECT_EQ(nails, (std::vector<std::string>{"NBR10,0,1;", "NBR20,0,1;", "NBR30,0,1;"}));
    EXPECT_EQ(static_cast<C3DObject*>(pRow->GetNBRList()->GetTail()), Tagged(7).back());
    fs::create_directories(m_root / "rt");
    const std::string bytes = Squashed(ZavReadWrite(Written(), (m_root / "rt").string()));
    EXPECT_NE(bytes.find("NBR10,0,1;\r\nNBR20,0,1;\r\nNBR30,0,1;"), std::string::npos) << bytes;
}

// The prelude's InputBoxFLoc asks IMPERIAL which input box to show: with
// the entry there it runs in both settings (headless: the default text).
TEST_F(ZavInterfaceRunTest, InputBoxFLocRunsInMetricAndImperialSettings)
{
    std::ofstream(m_root / "drives" / "c" / "macros" / "ASK.WMK")
        << "Dim x\nx = InputBoxFLoc(\"Length\", \"Ask\", 25.4)\n"
           "If Not FILEAPPEND(\"C:\\MACROS\\OUT.TXT\", CStr(x) & \";\") Then Err.Raise 5\n";
    auto w = OpenElementWindow((m_root / "auto.zav").string());
    const CString strIni = CTools::GetEditorIniPath();
    for (const wchar_t* pszImperial : {L"0", L"1"})
    {
        WritePrivateProfileString(L"MACRO", L"IMPERIAL", pszImperial, strIni);
        EXPECT_TRUE(w->frame->RunMacro(1000, 0, L"C:\\MACROS\\ASK.WMK"))
            << CString(pszImperial).ToUtf8();
    }
    WritePrivateProfileString(L"MACRO", L"IMPERIAL", nullptr, strIni);
    std::ifstream in(m_root / "drives" / "c" / "macros" / "OUT.TXT");
    std::string text;
    std::getline(in, text);
    EXPECT_EQ(text.substr(0, 5), "25.4;");
    EXPECT_GT(text.size(), 5u);
}

// A PZF that a macro puts on a board is held in none of the board's lists,
// so it ends after the board when an undo reads the stretch again. Fault
// mended: the view's redraw region then read the board that had ended
// (a use after free). The undo gives the element back as it was.
TEST_F(ZavInterfaceTest, AnUndoEndsAMacrosPzfOnABoardAfterTheBoard)
{
    const char* const elements[] = {
        kBoardOnly,
        "VERSION 3.2;\r\nELM     3000,2800,160,1;\r\n"
        "SLA2     1250,2800,12.5,0,0,625,0,1250,0,1250,2800,625,2900,0,2800,4,F;\r\n",
    };
    for (const char* pszElement : elements)
    {
        SCOPED_TRACE(pszElement);
        Open(pszElement);
        const std::string before = Written();
        File()->PushUndo();
        ASSERT_EQ(Run(L"If Not FINDFIRST Then Err.Raise 5\nIf Not PZF(6) Then Err.Raise 5\n"), "");
        ASSERT_NE(Written(), before);
        File()->Undo();
        EXPECT_EQ(Written(), before);
        File()->Redo();
        EXPECT_NE(Written(), before);
    }
}
