// The element reader and writer with the polygon machining classes: every
// kind reads its record line and the PP, MP and KB lines behind it into
// vertices on its part and is written back byte for byte.
#include "model/CPP.h"
#include "operations/polygon/CPAF.h"
#include "operations/polygon/CPF_.h"
#include "operations/polygon/CPML.h"
#include "operations/polygon/CPSG.h"
#include "operations/polygon/CPSZ.h"
#include "operations/polygon/CPZF.h"

#include "../../zavfile/ZavTestHelpers.h"

#include <cmath>

namespace
{
// Each machining lies on the part whose line comes before it, so the order of the blocks matters:
// the first PAF falls on the BT4 and the second on the PLI1. The block mixes plain lines with
// lines behind the "TXT // " prefix. The last PSG has the prefix while its two PP lines do not.
const char kElement[] =
    "VERSION 3.2;\r\n"
    "ELM     6000,2800,160,1;\r\n"
    "BT4      1260,120,160,1200,2320,1200,2200,2460,2200,2460,2320,7,Sturz,2200;\r\n"
    "PAF      3,120;\r\n"
    "PP       0,0,-10,121;\r\n"
    "PP       100,0,-10,121;\r\n"
    "KB       100,50,25,Acw,-10,121,0;\r\n"
    "PZF      6;\r\n"
    "PP       0,30,-20,111;\r\n"
    "PP       0,90,-20,111;\r\n"
    "PFY      -12.5;\r\n"
    "MP       600,80,40,-12.5,111;\r\n"
    "PFZ      20;\r\n"
    "PP       100,20,-20,211;\r\n"
    "PP       300,20,-20,211;\r\n"
    "PSG      2;\r\n"
    "PP       10,0,-30,0;\r\n"
    "PP       10,120,-30,0;\r\n"
    "PLI1     3000,2800,12.5,0,0,1,Gips;\r\n"
    "PAF      2;\r\n"
    "MP       1500,1400,50,-12.5,111;\r\n"
    "PML      2;\r\n"
    "PP       100,100,0,112;\r\n"
    "PP       2900,100,0,112;\r\n"
    "TXT // PSZ      2;\r\n"
    "TXT // PP       500,500,0,125;\r\n"
    "TXT // MP       700,500,50,0,125;\r\n"
    "TXT // PSG      4;\r\n"
    "PP       0,1000,-12.5,0;\r\n"
    "PP       3000,1000,-12.5,0;\r\n";

class PolygonFileTest : public ZavFileTest
{};

template <class T>
std::vector<T*> ObjectsOf(CZavFile& file)
{
    std::vector<T*> v;
    for (POSITION pos = file.GetObjectList()->GetHeadPosition(); pos;)
    {
        // The list hands out untyped pointers, so each one is cast to C3DObject before
        // dynamic_cast can test its class.
        auto* p = dynamic_cast<T*>(static_cast<C3DObject*>(file.GetObjectList()->GetNext(pos)));
        // The typeid check keeps only objects of exactly T; dynamic_cast alone would also count
        // objects of classes derived from T.
        if (p && typeid(*p) == typeid(T))
            v.push_back(p);
    }
    return v;
}
} // namespace

TEST_F(PolygonFileTest, EveryKindReadsItsVerticesAndWritesBackByteForByte)
{
    CZavFile file;
    ASSERT_TRUE(Load(file, kElement));
    EXPECT_EQ(Output(file), kElement);
    const auto pafs = ObjectsOf<CPAF>(file);
    ASSERT_EQ(pafs.size(), 2u);
    EXPECT_EQ(pafs[0]->m_plPP->GetCount(), 3);
    EXPECT_EQ(pafs[0]->GetBezugsebeneSide(), 3);
    EXPECT_EQ(pafs[0]->GetToolIndex(), 120);
    EXPECT_TRUE(pafs[0]->IsBalkenBearbeitung());
    EXPECT_TRUE(pafs[1]->IsPlattenBearbeitung());
    ASSERT_EQ(ObjectsOf<CPZF>(file).size(), 1u);
    EXPECT_EQ(ObjectsOf<CPZF>(file)[0]->GetBezugsebeneSide(), 6);
    const auto pfs = ObjectsOf<CPF_>(file);
    ASSERT_EQ(pfs.size(), 2u);
    // A PF line has no side number. The side follows from the sign of the value: -12.5 in the PFY
    // gives 1, and 20 in the PFZ gives 4.
    EXPECT_EQ(pfs[0]->GetBezugsebeneSide(), 1);
    EXPECT_EQ(pfs[1]->GetBezugsebeneSide(), 4);
    ASSERT_EQ(ObjectsOf<CPML>(file).size(), 1u);
    EXPECT_TRUE(ObjectsOf<CPML>(file)[0]->GetOptionFlag());
    const auto psz = ObjectsOf<CPSZ>(file);
    ASSERT_EQ(psz.size(), 1u);
    EXPECT_TRUE(psz[0]->IsDeactivated());
    const auto psg = ObjectsOf<CPSG>(file);
    ASSERT_EQ(psg.size(), 2u);
    EXPECT_TRUE(psg[1]->IsDeactivated());
    // A deactivated PSG leaves its vertices as their own lines say, and these PP lines have no
    // prefix.
    EXPECT_FALSE(static_cast<C3DObject*>(psg[1]->m_plPP->GetHead())->IsDeactivated());
    // The vertices are objects of their polygon, not text.
    int nVertices = 0;
    for (POSITION pos = file.GetObjectList()->GetHeadPosition(); pos;)
    {
        auto* v = dynamic_cast<CPP*>(static_cast<C3DObject*>(file.GetObjectList()->GetNext(pos)));
        if (!v)
            continue;
        ++nVertices;
        EXPECT_TRUE(v->GetParentBauteil() && v->GetParentBauteil()->IsPPBearbeitung());
    }
    // In file order the blocks bring 3 + 2 + 1 + 2 + 2 + 1 + 2 + 2 + 2 = 17 vertices, counting
    // those behind the prefix. Adding a vertex line to kElement changes this number.
    EXPECT_EQ(nVertices, 17);
    file.DeleteContents(false);
}
