// The winding of webs' and beams' outlines: by their box or corners, read
// either way round, and as that of a vertex list through the corners.
#include "../zavfile/ZavTestHelpers.h"
#include "core/ZavTyp.h"
#include "model/CPP.h"
#include "parts/PartOutline.h"
#include "parts/beams/CBT4.h"
#include "zavfile/CZavFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace
{
class PartOutlineTest : public ZavFileTest
{
protected:
    void TearDown() override
    {
        m_file.DeleteContents(false);
        ZavFileTest::TearDown();
    }
    CZavFile m_file;
};
} // namespace

TEST_F(PartOutlineTest, WindingOfWebsAndBeamsInBothDirections)
{
    ASSERT_TRUE(Load(m_file,
                     "LS       1000,60,160,0,0,1,A;\r\n"
                     "QS       1000,60,160,0,0,1,B;\r\n"
                     "BT4      1000,100,160,0,0,1000,0,1000,100,0,100,1,C;\r\n"
                     "BT6      1000,100,160,0,0,500,-20,1000,0,1000,100,500,120,0,100,1,D;\r\n"
                     "PLI1     1000,1000,12.5,0,0,1,E;\r\n"));
    EXPECT_TRUE(IsBeamOutlineWindingPositive(ObjectsOfType(m_file, ZavTyp::kLS)[0]));
    EXPECT_TRUE(IsBeamOutlineWindingPositive(ObjectsOfType(m_file, ZavTyp::kQS)[0]));
    C3DObject* bt4 = ObjectsOfType(m_file, ZavTyp::kBT4)[0];
    C3DObject* bt6 = ObjectsOfType(m_file, ZavTyp::kBT6)[0];
    EXPECT_TRUE(IsBeamOutlineWindingPositive(bt4));
    EXPECT_TRUE(IsBeamOutlineWindingPositive(bt6));
    EXPECT_TRUE(IsBeamOutlineWindingPositive(ObjectsOfType(m_file, ZavTyp::kPLI1)[0])); // no beam
    EXPECT_TRUE(IsBeamOutlineWindingPositive(nullptr));
    // A beam given clockwise is turned counter-clockwise by its reader.
    CZavFile cw;
    ASSERT_TRUE(Load(cw, "BT4      1000,100,160,0,100,1000,100,1000,0,0,0,1,C;\r\n"));
    EXPECT_TRUE(IsBeamOutlineWindingPositive(ObjectsOfType(cw, ZavTyp::kBT4)[0]));
    cw.DeleteContents(false);
}

// The winding from the corners alone is the one of a vertex list from the
// last corner round, over beams of every shape, degenerate ones included;
// the ids the objects after take are as with that list's vertices.
TEST_F(PartOutlineTest, BeamWindingIsThatOfAVertexListThroughItsCorners)
{
    std::srand(7);
    auto coord = [] { return std::to_string(std::rand() % 5 * 100 - 100); };
    int nBeams = 0;
    for (int nCase = 0; nCase < 300; ++nCase)
    {
        const bool bSix = nCase % 2 == 1;
        std::string line = bSix ? "BT6      1000,100,160" : "BT4      1000,100,160";
        for (int i = 0; i < (bSix ? 12 : 8); ++i)
            line += "," + coord();
        CZavFile file;
        ASSERT_TRUE(Load(file, line + ",1,C;\r\n"));
        for (C3DObject* p : ObjectsOfType(file, bSix ? ZavTyp::kBT6 : ZavTyp::kBT4))
        {
            CBT4* beam = static_cast<CBT4*>(p);
            const std::vector<int> order =
                bSix ? std::vector<int>{6, 4, 1, 2, 5, 3} : std::vector<int>{1, 2, 3, 4};
            const CPosition last = beam->GetCorner(order.back());
            TempVertices v({{last.GetX(), last.GetY()}});
            for (int n : order)
            {
                const CPosition c = beam->GetCorner(n);
                TempVertices one({{c.GetX(), c.GetY()}});
                v.list.AddTail(one.list.RemoveHead());
            }
            const uint32_t nIds = C3DObject::s_nIdCounter;
            EXPECT_EQ(IsBeamOutlineWindingPositive(p), PolygonWinding(&v.list) == 1) << line;
            EXPECT_EQ(C3DObject::s_nIdCounter - nIds, order.size() + 1) << line;
            ++nBeams;
        }
        file.DeleteContents(false);
    }
    EXPECT_GT(nBeams, 100);
}
