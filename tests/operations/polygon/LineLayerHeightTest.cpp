// A PML line takes its board's face height from the layer calculation:
// its points are drawn on the board, and its records stay as read.
#include "PolygonTestSupport.h"

#include "operations/polygon/CPML.h"
#include "zavfile/CZavRecordType.h"

TEST_F(ZavFileTest, LinePointsLieOnTheBoardFace)
{
    const std::string text = "VERSION 3.2;\r\n"
                             "PLI1     3000,2800,12.5,0,0,1,Gips;\r\n"
                             "PML      2;\r\n"
                             "PP       100,100,0,0;\r\n"
                             "PP       500,100,0,0;\r\n";
    CZavFile file;
    ASSERT_TRUE(Load(file, text));
    CPML* pLine = nullptr;
    C3DObject* pBoard = nullptr;
    for (POSITION pos = file.GetObjectList()->GetHeadPosition(); pos;)
    {
        auto* p = static_cast<C3DObject*>(file.GetObjectList()->GetNext(pos));
        if (auto* l = dynamic_cast<CPML*>(p))
            pLine = l;
        else if (p->IsPlatte())
            pBoard = p;
    }
    ASSERT_TRUE(pLine && pBoard);
    const double zl = double(pBoard->GetZLU()), h = double(pBoard->GetHoehe());
    const double z = double(pLine->FirstVertex()->GetPunkt().GetZ());
    EXPECT_TRUE(z == zl || z == zl + h) << z << " " << zl << " " << h;
    // The entry the layer calculation calls places the points at a height.
    const std::string before = Output(file);
    CPML::RecordType().pfnLayerZ(pLine, CReal(42));
    EXPECT_DOUBLE_EQ(double(pLine->FirstVertex()->GetPunkt().GetZ()), 42);
    EXPECT_DOUBLE_EQ(double(pLine->FirstVertex()->GetZ()), 42);
    EXPECT_EQ(Output(file), before);
    CZavFile again;
    ASSERT_TRUE(Load(again, Output(file)));
    EXPECT_EQ(Output(again), Output(file));
    again.DeleteContents(false);
    file.DeleteContents(false);
}
