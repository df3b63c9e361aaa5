// The object factory: refusal of types without a class, keyword padding,
// family steps, parent links and default Z. Test classes stand in for the
// record classes through their record-type descriptors.
#include "core/ZavTyp.h"
#include "EditTestObjects.h"
#include "ScopedRecordType.h"

#include "platform/CRecordingMessageSink.h"

#include <gtest/gtest.h>

namespace
{
C3DObject* MakeOp(CZavFile* f, int nTyp, int) { return new EditOp(f, nTyp); }
C3DObject* MakeFrame(CZavFile* f, int nTyp, int) { return new EditFrame(f, nTyp); }
C3DObject* MakeBoard(CZavFile* f, int nTyp, int) { return new EditBoard(f, nTyp, 0); }
void StoreZ(C3DObject* p, const CZavFile::FactoryArgs& a) { p->SetPosZ(a.z); }

class FactoryTest : public ::testing::Test
{
protected:
    // The stand-in classes of the families, as the factory sees them.
    ScopedRecordType ops{{68}, {.codes = {}, .pfnCreate = MakeOp}};
    ScopedRecordType pockets{{95}, {.codes = {}, .pfnCreate = MakeOp}};
    ScopedRecordType frames{{2, 3, 4, 5, 6, 9, 11},
                            {.codes = {}, .pfnCreate = MakeFrame, .pfnSetValues = StoreZ}};
    ScopedRecordType boards{{19, 28},
                            {.codes = {}, .pfnCreate = MakeBoard, .pfnSetValues = StoreZ}};
    void TearDown() override
    {
        for (C3DObject* p : made)
            delete p;
        file.DeleteContents(false);
    }
    C3DObject* Create(int nTyp, C3DObject* pCurrent = nullptr, C3DObject* pTemplate = nullptr)
    {
        C3DObject* p = file.CreateObject(nTyp, pCurrent, pTemplate, nullptr);
        if (p)
            made.push_back(p);
        return p;
    }
    CZavFile file;
    std::vector<C3DObject*> made;
};
} // namespace

TEST_F(FactoryTest, FamiliesWithoutAClassYetAreRefusedWithAMessage)
{
    // PSF has a class; while it is out of the table its family is refused.
    const CZavRecordType* pPSF = CZavRecordTypes::Find(ZavTyp::kPSF);
    ASSERT_NE(pPSF, nullptr);
    CZavRecordTypes::Unregister(*pPSF);
    CRecordingMessageSink sink;
    EXPECT_EQ(Create(ZavTyp::kPSF), nullptr);
    CZavRecordTypes::Register(*pPSF);
    ASSERT_EQ(sink.Boxes().size(), 1u);
    EXPECT_NE(sink.LastText().Find(L"PSF"), -1);
    for (int t : {96, 97, 88, 84, 0, 62})
        EXPECT_EQ(Create(t), nullptr) << t;
    EXPECT_EQ(sink.Boxes().size(), 1u); // no class by design: no message
    EXPECT_EQ(file.GetObjectList()->GetCount(), 0);
}

TEST_F(FactoryTest, RecordLineIsKeywordPaddingAndTail)
{
    EXPECT_EQ(Create(95)->GetText(), CString(L"PZF     2;"));
    EditFrame* pModul = Adopt(file, new EditFrame(&file, 9));
    pModul->SetText(CString(L"MODUL            0;")); // twelve blanks
    EXPECT_EQ(Create(11, pModul)->GetText(), CString(L"ENDMODUL    ;"));
    EditOp* pOne = Adopt(file, new EditOp(&file, 68));
    pOne->SetText(CString(L"KN 1;"));
    EXPECT_EQ(Create(68, pOne)->GetText(), CString(L"KN   ;"));
    pOne->SetText(CString(L"KN      1;"));
    pOne->SetDeactivated(true, false);
    EXPECT_EQ(Create(68, pOne)->GetText(), CString(L"KN   ;"));
}

TEST_F(FactoryTest, OperationsJoinTheCurrentPartButPartsDoNot)
{
    EditFrame* pBeam = Adopt(file, new EditFrame(&file, 2, 0, 160));
    C3DObject* pOp = Create(68, pBeam);
    EXPECT_EQ(pOp->GetParentBauteil(), pBeam);
    C3DObject* pPart = Create(2, pBeam);
    EXPECT_EQ(pPart->GetParentBauteil(), nullptr);
    EXPECT_FALSE(file.GetObjectList()->Contains(pOp));
}

TEST_F(FactoryTest, DefaultZStandsOnTheFrameOrItsLayer)
{
    file.SetSide(1);
    Adopt(file, new EditFrame(&file, 7, 0, 160));
    C3DObject* pBoard = Create(28); // PLA1: layer index 11 seen from outside
    EXPECT_DOUBLE_EQ(pBoard->GetPosZ().GetValue(), 160);
    C3DObject* pInner = Create(19); // PLI1: layer index 9
    EXPECT_DOUBLE_EQ(pInner->GetPosZ().GetValue(), 0);
    EXPECT_DOUBLE_EQ(file.GetDefaultZ(2, 10, 0, CReal(0)).GetValue(), 0);
}

TEST_F(FactoryTest, StudFromATemplateStandsBelowTheFrameTop)
{
    Adopt(file, new EditFrame(&file, 2, 0, 2600));
    EditFrame tmpl(&file, 4, 0, 200);
    tmpl.StoreIndex(2);
    EXPECT_DOUBLE_EQ(file.GetDefaultZ(4, 10, tmpl.GetIndex(), tmpl.GetHoehe()).GetValue(), 2400);
}
