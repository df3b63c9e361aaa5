// The beam join: two touching parts get a PAF or PZF pocket milling of five
// vertices on each side of the shared stretch, with golden record lines.
#include "model/CPP.h"
#include "operations/polygon/CPAF.h"
#include "parts/beams/CBalken.h"

#include "../../zavfile/ZavTestHelpers.h"

#include <string>
#include <vector>

namespace
{
class BeamJoinTest : public ZavFileTest
{
protected:
    void LoadParts(const char* pszLines)
    {
        ASSERT_TRUE(Load(m_file, std::string("VERSION 3.2;\r\n") + pszLines));
    }
    C3DObject* Part(int n)
    {
        int i = 0;
        for (POSITION pos = m_file.GetObjectList()->GetHeadPosition(); pos;)
        {
            auto* p = static_cast<C3DObject*>(m_file.GetObjectList()->GetNext(pos));
            if (p->IsWBauteil() && i++ == n)
                return p;
        }
        return nullptr;
    }
    // The lines of every milling with its vertices, in list order.
    std::vector<std::string> MillingLines()
    {
        std::vector<std::string> lines;
        for (POSITION pos = m_file.GetObjectList()->GetHeadPosition(); pos;)
        {
            auto* p = static_cast<C3DObject*>(m_file.GetObjectList()->GetNext(pos));
            if (p->IsPPBearbeitung() || p->IsPP())
                lines.push_back(CString(p->GetText()).ToUtf8());
        }
        return lines;
    }
    void TearDown() override
    {
        m_file.DeleteContents(false);
        ZavFileTest::TearDown();
    }
    CZavFile m_file;
};
} // namespace

namespace
{
// A lies along x (0..1000, 0..100); B stands on its top side at x 400..500.
const char kTee[] = "BT4      1000,100,60,0,0,0,100,1000,100,1000,0,7,A,0;\r\n"
                    "BT4      1000,100,60,500,100,400,100,400,1100,500,1100,7,B,0;\r\n";
} // namespace

TEST_F(BeamJoinTest, GoldenLinesOfBothKinds)
{
    const std::vector<std::string> rectangular = {"PAF   1;",
                                                  "PP 400,20,-7,111,0.000,0;",
                                                  "PP 500,20,-7,111,0.000,0;",
                                                  "PP 500,40,-7,111,0.000,0;",
                                                  "PP 400,40,-7,111,0.000,0;",
                                                  "PP 400,20,-7,111,0.000,0;",
                                                  "PZF   5;",
                                                  "PP 20,100,5,111,0.000,0;",
                                                  "PP 40,100,5,111,0.000,0;",
                                                  "PP 40,0,5,111,0.000,0;",
                                                  "PP 20,0,5,111,0.000,0;",
                                                  "PP 20,100,5,111,0.000,0;"};
    const std::vector<std::string> flanked = {"PAF   1;",
                                              "PP 425.1197,0,-7,111,0.000,0;",
                                              "PP 474.8803,0,-7,111,0.000,0;",
                                              "PP 460,25.7735,-7,111,0.000,0;",
                                              "KB 440,25.7735,11.547,Acc,-7,111,0.000,0;",
                                              "PP 425.1197,0,-7,111,0.000,0;",
                                              "PZF   5;",
                                              "PP 60,74.8803,5,211,0.000,0;",
                                              "PP 34.2265,60,5,211,0.000,0;",
                                              "KB 34.2265,40,11.547,Acc,5,211,0.000,0;",
                                              "PP 60,25.1197,5,211,0.000,0;",
                                              "PP 60,74.8803,5,211,0.000,0;"};
    LoadParts(kTee);
    EXPECT_TRUE(CBalken::BalkenVerbinden(Part(0), Part(1), 0, 20, 5, 7));
    EXPECT_EQ(MillingLines(), rectangular);
    // Each milling stands behind its part in the element, its vertices behind it.
    EXPECT_TRUE(ObjectAt(m_file, 1)->IsPPBearbeitung());
    EXPECT_EQ(ObjectAt(m_file, 1)->GetParentBauteil(), Part(0));
    EXPECT_EQ(ObjectAt(m_file, 1)->GetVertexList()->GetCount(), 5);
    m_file.DeleteContents(false);
    LoadParts(kTee);
    EXPECT_TRUE(CBalken::BalkenVerbinden(Part(0), Part(1), 1, 20, 5, 7));
    EXPECT_EQ(MillingLines(), flanked);
}

TEST_F(BeamJoinTest, TheOtherSidesOfABT4)
{
    // B hangs below A at x 400..500: A's lower side, B's upper end.
    LoadParts("BT4      1000,100,60,0,0,0,100,1000,100,1000,0,7,A,0;\r\n"
              "BT4      1000,100,60,500,-1000,400,-1000,400,0,500,0,7,B,0;\r\n");
    EXPECT_TRUE(CBalken::BalkenVerbinden(Part(0), Part(1), 0, 20, 5, 7));
    const std::vector<std::string> lines = MillingLines();
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines[0], "PAF   3;");
    EXPECT_EQ(lines[6], "PZF   6;");
}

TEST_F(BeamJoinTest, RefusedInputAndPartsThatDoNotJoin)
{
    LoadParts(kTee);
    C3DObject* a = Part(0);
    C3DObject* b = Part(1);
    EXPECT_FALSE(CBalken::BalkenVerbinden(nullptr, b, 0, 20, 5, 7));
    EXPECT_FALSE(CBalken::BalkenVerbinden(a, b, 2, 20, 5, 7));
    b->SetDeactivated(true, true);
    EXPECT_FALSE(CBalken::BalkenVerbinden(a, b, 0, 20, 5, 7));
    b->SetDeactivated(false, true);
    // Fault mended: a part the element does not hold got a milling nobody
    // owned; the join is refused before anything is made.
    POSITION pos = m_file.GetObjectList()->Find(b);
    m_file.GetObjectList()->RemoveAt(pos);
    EXPECT_FALSE(CBalken::BalkenVerbinden(a, b, 0, 20, 5, 7));
    EXPECT_TRUE(MillingLines().empty());
    m_file.GetObjectList()->AddTail(b);
    // Parallel parts make nothing, even along a shared edge.
    m_file.DeleteContents(false);
    LoadParts("BT4      1000,100,60,0,0,0,100,1000,100,1000,0,7,A,0;\r\n"
              "BT4      1000,100,60,0,100,0,200,1000,200,1000,100,7,B,0;\r\n");
    EXPECT_TRUE(CBalken::BalkenVerbinden(Part(0), Part(1), 0, 20, 5, 7));
    EXPECT_TRUE(MillingLines().empty());
}
