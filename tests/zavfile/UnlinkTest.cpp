// Deleting an object clears every pointer at it: each object of an element
// with parts, operations, vertices, nails, a reference saw cut with its
// processings and a unit holding a module is deleted in turn, and the rest
// is walked, drawn, written and brought back by the undo step.
#include "ZavTestHelpers.h"

#include "../model/GLTestContext.h"

#include <set>

namespace
{
const char* const kElement =
    "VERSION 3.2;\r\n"
    "ELM     6000,2800,160,1;\r\n"
    "UG       6000,60,160,0,0,2,Schwelle,0;\r\n"
    "QS       2680,60,160,0,60,2,Stiel,2200;\r\n"
    "BOZ      600,60,12,-80;\r\n"
    "FRY      1250,80,-60.5,0.123;\r\n"
    "PZF      6;\r\n"
    "PP       0,30,20,111,0.000,0;\r\n"
    "PP       0,90,20,111,0.000,0;\r\n"
    "BT4      1000,80,200,0,80,0,0,1000,0,1000,80,1,B1,0;\r\n"
    "RBE      100.5,20,0,90,45,2,0;\r\n"
    "SG       100,0,0,90,90,50,3,1,0,0;\r\n"
    "SG       500,0,200,90,90,200,2,3,-120,1;\r\n"
    "UNIT     1-001-1 Wall;\r\n"
    "MODUL    1200,400,160,3600,1000,Kasten,0;\r\n"
    "BT6      1240,80,160,0,80,-20,40,0,0,1200,0,1220,40,1200,80,8,Keil,0;\r\n"
    "BOX      60,60,10,40;\r\n"
    "ENDMODUL    1200,400,160,3600,1000,Kasten,0;\r\n"
    "ENDUNIT     1-001-1 Wall;\r\n"
    "PLI1     3000,2800,12.5,0,0,1,Gips,2360;\r\n"
    "NR       50,50,2950,50,75,1;\r\n"
    "NBR      1.235,2,3;\r\n"
    "NBR      12.5,30,4;\r\n"
    "KN       1500,2,PLI1,1300,175,1;\r\n"
    "SZ       500,120;\r\n"
    "REFKER   125.5,A,3;\r\n"
    "PLI1     3000,2800,12.5,3000,0,2,Gips,2360;\r\n"
    "PP       3000,0,0,0,0.000,0;\r\n"
    "PP       6000,0,0,0,0.000,0;\r\n"
    "PP       6000,2800,0,0,0.000,0;\r\n";

// Touches every object the element's objects point at or list as theirs;
// a pointer at a dead object is a fault the sanitizer reports.
int WalkLinks(CZavFile& file)
{
    int nSeen = 0;
    for (POSITION pos = file.GetObjectList()->GetHeadPosition(); pos;)
    {
        C3DObject* p = static_cast<C3DObject*>(file.GetObjectList()->GetNext(pos));
        for (C3DObject* q :
             {p->GetParentBauteil(), p->GetParentModul(), p->GetParentUnit(), p->GetParentRBE()})
            nSeen += q ? (q->GetTyp() != ZavTyp::kNone) : 0;
        CPtrList block;
        p->CollectInto(&block);
        for (POSITION b = block.GetHeadPosition(); b;)
            nSeen += static_cast<C3DObject*>(block.GetNext(b))->GetTyp() != ZavTyp::kNone;
    }
    return nSeen;
}

void Draw(CZavFile& file)
{
    GLTestContext gl;
    ASSERT_TRUE(gl.IsValid());
    file.SettleEdits();
    CObListChecked* pList = file.GetDrawList();
    for (POSITION pos = pList ? pList->GetHeadPosition() : nullptr; pos;)
        static_cast<C3DObject*>(pList->GetNext(pos))->Render();
    file.DeleteAllDisplayLists();
}
} // namespace

TEST_F(ZavFileTest, DeletingAnyObjectLeavesNoPointerAtIt)
{
    CZavFile probe;
    ASSERT_TRUE(Load(probe, kElement));
    const int nCount = static_cast<int>(probe.GetObjectList()->GetCount());
    ASSERT_GE(nCount, 28);
    std::set<int> kinds;
    for (int i = 0; i < nCount; ++i)
        kinds.insert(ObjectAt(probe, i)->GetTyp());
    probe.DeleteContents(false);
    // Parts, operations, vertices, nails, the reference saw cut and its
    // processings, the unit and the module are all among them.
    for (int t : {ZavTyp::kQS, ZavTyp::kBOZ, ZavTyp::kPP, ZavTyp::kNR, ZavTyp::kNBR, ZavTyp::kRBE,
                  ZavTyp::kSG, ZavTyp::kModul, ZavTyp::kEndModul, ZavTyp::kUnit})
        EXPECT_TRUE(kinds.count(t)) << "type " << t;
    for (int i = 0; i < nCount; ++i)
    {
        CZavFile file;
        ASSERT_TRUE(Load(file, kElement));
        const std::string before = Output(file);
        C3DObject* p = ObjectAt(file, i);
        SCOPED_TRACE(testing::Message() << "object " << i << ", type " << p->GetTyp());
        file.PushUndo();
        file.DeleteWithPartner(p);
        EXPECT_LT(file.GetObjectList()->GetCount(), nCount);
        WalkLinks(file);
        Draw(file);
        EXPECT_LT(Output(file).size(), before.size());
        file.Undo();
        EXPECT_EQ(Output(file), before);
        WalkLinks(file);
        Draw(file);
        file.DeleteContents(false);
    }
}

// A copy not put into the element yet kept a dangling pointer at its part
// once that part was deleted: only the listed objects were asked.
TEST_F(ZavFileTest, ACopyOutsideTheListsForgetsItsDeletedPart)
{
    CZavFile file;
    ASSERT_TRUE(Load(file, kElement));
    C3DObject* pStud = ObjectAt(file, 1);
    C3DObject* pDrilling = ObjectAt(file, 2);
    ASSERT_EQ(pStud->GetTyp(), ZavTyp::kQS);
    ASSERT_EQ(pDrilling->GetParentBauteil(), pStud);
    std::unique_ptr<C3DObject> pCopy(file.CloneObject(pDrilling));
    ASSERT_TRUE(pCopy);
    EXPECT_EQ(pCopy->GetParentBauteil(), pStud);
    file.DeleteWithPartner(pStud);
    EXPECT_EQ(pCopy->GetParentBauteil(), nullptr);
    pCopy.reset();
    WalkLinks(file);
    file.DeleteContents(false);
}
