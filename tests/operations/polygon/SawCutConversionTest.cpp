// A notch milling on a beam turned into two SG saw cuts: the exact record
// lines, the refusals, idempotence and undo.
#include "PolygonTestSupport.h"

#include "operations/sawcuts/CSG.h"

#include <string>

namespace
{
const char* const kHead = "VERSION 3.2;\r\n"
                          "BT4      1000,100,60,0,0,0,100,1000,100,1000,0,7,Balken,0;\r\n";

class SawCutConversionTest : public ZavFileTest
{
protected:
    void TearDown() override
    {
        m_file.DeleteContents(false);
        ZavFileTest::TearDown();
    }
    // Loads the beam with a PAF of the given side and vertex lines.
    CPAF* LoadNotch(const std::string& side, const std::string& vertices)
    {
        EXPECT_TRUE(Load(m_file, std::string(kHead) + "PAF      " + side + ";\r\n" + vertices));
        for (POSITION pos = m_file.GetObjectList()->GetHeadPosition(); pos;)
        {
            if (auto* p = dynamic_cast<CPAF*>(
                    static_cast<C3DObject*>(m_file.GetObjectList()->GetNext(pos))))
                return p;
        }
        return nullptr;
    }
    std::vector<std::string> SawCutLines()
    {
        std::vector<std::string> out;
        for (POSITION pos = m_file.GetObjectList()->GetHeadPosition(); pos;)
        {
            auto* p = static_cast<C3DObject*>(m_file.GetObjectList()->GetNext(pos));
            if (p->GetTyp() == ZavTyp::kSG)
            {
                const std::wstring w = p->GetText().GetString();
                out.push_back(std::string(w.begin(), w.end()));
            }
        }
        return out;
    }
    CZavFile m_file;
};

// A far notch with its corner at (250, 50) and flanks at 45 degrees, deep
// through the beam.
const char* const kFarNotch = "PP       200,100,-70,150,0,0;\r\n"
                              "PP       250,50,-70,150,0,0;\r\n"
                              "PP       300,100,-70,150,0,0;\r\n";
} // namespace

TEST_F(SawCutConversionTest, TwoExactSawCutLines)
{
    CPAF* p = LoadNotch("2", kFarNotch);
    ASSERT_TRUE(p);
    const std::string before = Output(m_file);
    const int nUndo = m_file.GetUndoCount();
    ASSERT_TRUE(p->ConvertToSawCuts(nullptr));
    EXPECT_EQ(SawCutLines(), (std::vector<std::string>{"SG       200,100,60,90,45,50,1,1,0,0;",
                                                       "SG       300,100,60,90,135,50,1,2,0,0;"}));
    EXPECT_EQ(p->GetUngueltig(), 3);
    // The cuts stand right behind the milling's last vertex.
    POSITION pos = m_file.GetObjectList()->Find(static_cast<C3DObject*>(p->m_plPP->GetTail()));
    m_file.GetObjectList()->GetNext(pos);
    EXPECT_EQ(static_cast<C3DObject*>(m_file.GetObjectList()->GetAt(pos))->GetTyp(), ZavTyp::kSG);
    // Idempotent: a second call reports success and makes nothing.
    EXPECT_TRUE(p->ConvertToSawCuts(nullptr));
    EXPECT_EQ(SawCutLines().size(), 2u);
    // One undoable step that brings the element back as it was.
    EXPECT_EQ(m_file.GetUndoCount(), nUndo + 1);
    const std::string after = Output(m_file);
    m_file.Undo();
    EXPECT_EQ(Output(m_file), before);
    EXPECT_TRUE(SawCutLines().empty());
    // The converted element reads back and writes back byte for byte.
    CZavFile again;
    ASSERT_TRUE(Load(again, after));
    EXPECT_EQ(Output(again), after);
    again.DeleteContents(false);
}

TEST_F(SawCutConversionTest, Refusals)
{
    struct Case
    {
        const char* pszWhy;
        std::string side, vertices;
    } cases[] = {
        {"side 5", "5", kFarNotch},
        {"an arc point", "2",
         "PP 200,100,-70,150,0,0;\r\nKB 250,50,20,Acw,-70,150,0,0;\r\nPP 300,100,-70,150,0,0;\r\n"},
        {"not through the beam", "2",
         "PP 200,100,-20,150,0,0;\r\nPP 250,50,-20,150,0,0;\r\nPP 300,100,-20,150,0,0;\r\n"},
        {"a vertex angle", "2",
         "PP 200,100,-70,150,5,0;\r\nPP 250,50,-70,150,0,0;\r\nPP 300,100,-70,150,0,0;\r\n"},
        {"two vertices", "2", "PP 200,100,-70,150,0,0;\r\nPP 250,50,-70,150,0,0;\r\n"},
        {"two inside corners", "2",
         "PP 200,100,-70,150,0,0;\r\nPP 250,50,-70,150,0,0;\r\nPP 300,50,-70,150,0,0;\r\n"
         "PP 350,100,-70,150,0,0;\r\n"},
        {"an open chain ending in the corner", "2",
         "PP 200,100,-70,150,0,0;\r\nPP 250,50,-70,150,0,0;\r\n"},
        {"a corner of 80 degrees", "2",
         "PP 200,100,-70,150,0,0;\r\nPP 250,40,-70,150,0,0;\r\nPP 300,100,-70,150,0,0;\r\n"},
        {"neighbours of another index", "2",
         "PP 200,100,-70,250,0,0;\r\nPP 250,50,-70,150,0,0;\r\nPP 300,100,-70,150,0,0;\r\n"},
    };
    for (const Case& k : cases)
    {
        SCOPED_TRACE(k.pszWhy);
        CPAF* p = LoadNotch(k.side, k.vertices);
        ASSERT_TRUE(p);
        const std::string before = Output(m_file);
        const int nUndo = m_file.GetUndoCount();
        // Fault: a failed conversion left its marks and reported success on
        // the next call; it changes nothing and fails every time.
        EXPECT_FALSE(p->ConvertToSawCuts(nullptr));
        EXPECT_FALSE(p->ConvertToSawCuts(nullptr));
        EXPECT_EQ(p->GetUngueltig(), 0);
        EXPECT_FALSE(p->AreSawCutsCreated());
        EXPECT_EQ(Output(m_file), before);
        EXPECT_EQ(m_file.GetUndoCount(), nUndo);
        m_file.DeleteContents(false);
    }
}

TEST_F(SawCutConversionTest, SawSideOriginAndCodes)
{
    // Side 4, a near notch (opening towards Y 0): saw side 1, origin (B, H);
    // index 250 gives the codes (1, 2).
    CPAF* p = LoadNotch("4", "PP 200,0,-70,250,0,0;\r\nPP 250,50,-70,250,0,0;\r\n"
                             "PP 300,0,-70,250,0,0;\r\n");
    ASSERT_TRUE(p && p->ConvertToSawCuts(nullptr));
    EXPECT_EQ(SawCutLines(), (std::vector<std::string>{"SG       200,100,60,90,45,50,1,1,0,0;",
                                                       "SG       300,100,60,90,135,50,1,2,0,0;"}));
}

TEST_F(SawCutConversionTest, ExampleElementHoldsAConvertedNotch)
{
    // The notch of the example element with the two cuts its conversion
    // makes, as they stand in examples/wall.zav.
    ASSERT_TRUE(Load(m_file, "VERSION 3.2;\r\n"
                             "BT4      1260,120,160,1200,2320,1200,2200,2460,2200,2460,2320,7,"
                             "Sturz,2200;\r\n"
                             "PAF      2;\r\n"
                             "PP       240,120,-170,150,0,0;\r\n"
                             "PP       300,60,-170,150,0,0;\r\n"
                             "PP       360,120,-170,150,0,0;\r\n"));
    CPAF* p = nullptr;
    for (POSITION pos = m_file.GetObjectList()->GetHeadPosition(); pos && !p;)
        p = dynamic_cast<CPAF*>(static_cast<C3DObject*>(m_file.GetObjectList()->GetNext(pos)));
    ASSERT_TRUE(p && p->ConvertToSawCuts(nullptr));
    const std::string example = ReadBytes(std::string(ZAV_TEST_DATA) + "/../examples/wall.zav");
    const std::string made = Output(m_file);
    for (const std::string& line : SawCutLines())
    {
        EXPECT_NE(example.find(line + "\r\n"), std::string::npos) << line;
        EXPECT_NE(made.find(line), std::string::npos) << line;
    }
    EXPECT_EQ(SawCutLines().size(), 2u);
}
