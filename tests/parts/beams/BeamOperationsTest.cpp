// Beams with their operations: copying, base height, module moves,
// collecting, and the member comparison.
#include "BeamTestSupport.h"

#include "model/CBearbeitung.h"
#include "zavfile/CZavRecordType.h"
#include "zavfile/ScopedRecordType.h"

#include <map>
#include <memory>
#include <vector>

namespace
{
// An operation double: a record text, its kind's list on the part, a copy.
class OpDouble : public CBearbeitung
{
public:
    OpDouble(CZavFile* f, int nTyp, const wchar_t* pszText = L"OP 1;") : CBearbeitung(f, nTyp)
    {
        SetText(CString(pszText));
    }
    OpDouble(const OpDouble&) = default;
    void Recalculate() override {}
    CReal m_rBaseZ = CReal(-1);
    std::vector<C3DObject*> m_vertices; // collected behind the operation
    void CollectInto(CPtrList* pList) override
    {
        pList->AddTail(this);
        for (C3DObject* v : m_vertices)
            pList->AddTail(v);
    }
};

C3DObject* CloneOp(const C3DObject* p) { return new OpDouble(*static_cast<const OpDouble*>(p)); }
C3DObject* CreateOpRecord(CZavFile* f, int t, int) { return new OpDouble(f, t); }
void StoreBaseZ(C3DObject* p, CReal z) { static_cast<OpDouble*>(p)->m_rBaseZ = z; }

struct ListOfKind
{
    int nTyp;
    CChildListPtr C3DObject::*pList;
    bool bCopied; // whether a copy of the beam takes it
};
const ListOfKind kKinds[] = {
    {ZavTyp::kBOX, &C3DObject::m_plBO, true},
    {ZavTyp::kFRY, &C3DObject::m_plFR, true},
    {ZavTyp::kKN, &C3DObject::m_plKN, true},
    {ZavTyp::kREFKER, &C3DObject::m_plKER, true},
    {ZavTyp::kMPL, &C3DObject::m_plMPL, true},
    {ZavTyp::kSZ, &C3DObject::m_plSZ, true},
    {ZavTyp::kSG, &C3DObject::m_plSG, true},
    {ZavTyp::kPFY, &C3DObject::m_plPF, true},
    {ZavTyp::kNC, &C3DObject::m_plNC, true},
    {ZavTyp::kPZF, &C3DObject::m_plPZF, true},
    {ZavTyp::kSG76, &C3DObject::m_plSG, false}, // a code the copy does not take
    {ZavTyp::kNR, &C3DObject::m_plNR, false},
    {ZavTyp::kPSG, &C3DObject::m_plPSG, false},
    {ZavTyp::kPAF, &C3DObject::m_plPAF, false},
    {ZavTyp::kPSF, &C3DObject::m_plPSF, false},
    {ZavTyp::kPML, &C3DObject::m_plPML, false},
    {ZavTyp::kRBE, &C3DObject::m_plRBE, false},
    {ZavTyp::kPSZ, &C3DObject::m_plPSZ, false},
    {ZavTyp::kBefest, &C3DObject::m_plBefest, false},
    {ZavTyp::kPresse, &C3DObject::m_plPresse, false}};

// The operations of the type code in the list.
std::vector<C3DObject*> OfType(CObListChecked* pList, int nTyp)
{
    std::vector<C3DObject*> ops;
    for (POSITION pos = pList->GetHeadPosition(); pos;)
        if (C3DObject* p = static_cast<C3DObject*>(pList->GetNext(pos)); p->GetTyp() == nTyp)
            ops.push_back(p);
    return ops;
}

class BeamOpsTest : public BeamTest
{
protected:
    void SetUp() override
    {
        BeamTest::SetUp();
        // Every operation kind copies through a stand-in class; SZ also
        // takes its base z.
        for (const ListOfKind& k : kKinds)
        {
            CZavRecordType type;
            type.pszClass = L"OpDouble";
            type.pfnCreate = &CreateOpRecord;
            type.pfnClone = &CloneOp;
            if (k.nTyp == ZavTyp::kSZ)
                type.pfnLayerZ = &StoreBaseZ;
            m_types.push_back(
                std::make_unique<ScopedRecordType>(std::initializer_list<int>{k.nTyp}, type));
        }
    }
    void TearDown() override
    {
        while (!m_types.empty())
            m_types.pop_back();
        BeamTest::TearDown();
    }
    OpDouble* Attach(CBT4* b, int nTyp, CChildListPtr C3DObject::*pList)
    {
        OpDouble* op = Adopt(new OpDouble(&m_file, nTyp));
        op->SetParentBauteil(b);
        (b->*pList)->AddTail(op);
        return op;
    }
    std::vector<std::unique_ptr<ScopedRecordType>> m_types;
};
} // namespace

// Fault mended: a copy took every operation of its beam, the RBE saw-cut
// references and the polygon machinings that follow them included. It takes
// the drillings, millings, notches, nail lines, beam zones, saw cuts and PZF
// millings, each through its class.
TEST_F(BeamOpsTest, CopyTakesTheOperationsOfTheCopiedKindsThroughTheirClasses)
{
    CBT4* b = Read4(L"BT4      1000,80,200,0,0,80,0,80,1000,0,1000,5,A1,0;");
    for (const ListOfKind& k : kKinds)
        Attach(b, k.nTyp, k.pList);
    CBT4* copy = static_cast<CBT4*>(Adopt(m_file.CloneObject(b)));
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy->GetId(), b->GetId());
    EXPECT_DOUBLE_EQ(D(copy->GetReferencePoint().GetX()), 0);
    EXPECT_EQ(Text(copy->GetText()), Text(b->GetText()));
    for (const ListOfKind& k : kKinds)
    {
        SCOPED_TRACE(k.nTyp);
        const std::vector<C3DObject*> ops = OfType(copy->*k.pList, k.nTyp);
        ASSERT_EQ(ops.size(), k.bCopied ? 1u : 0u);
        EXPECT_EQ(OfType(b->*k.pList, k.nTyp).size(), 1u) << "the source keeps its own";
        for (C3DObject* op : ops)
        {
            EXPECT_NE(op, OfType(b->*k.pList, k.nTyp).front());
            EXPECT_EQ(op->GetParentBauteil(), copy);
            Adopt(op);
        }
    }
    CBT6* s = Read6(L"BT6      1240,80,160,0,80,-20,40,0,0,1200,0,1220,40,1200,80,8,Keil,0;");
    Attach(s, ZavTyp::kBOX, &C3DObject::m_plBO);
    Attach(s, ZavTyp::kPSG, &C3DObject::m_plPSG);
    CBT6* copy6 = dynamic_cast<CBT6*>(Adopt(m_file.CloneObject(s)));
    ASSERT_NE(copy6, nullptr);
    EXPECT_DOUBLE_EQ(D(copy6->GetMitteUntenX()), D(s->GetMitteUntenX()));
    EXPECT_EQ(copy6->m_plPSG->GetCount(), 0);
    ASSERT_EQ(copy6->m_plBO->GetCount(), 1);
    Adopt(static_cast<C3DObject*>(copy6->m_plBO->GetHead()));
}

// Fault mended: CBT6::SetBaseZ kept the z from its SZ operations and
// CBT6::MoveBy put the beam at its module's z.
TEST_F(BeamOpsTest, SixCornerBeamMovesLikeTheFourCornerBeam)
{
    CModul* m = Module(L"MODUL    1000,1000,300,100,200,M,0;");
    CBT4* b = Read4(L"BT4      1000,80,200,0,0,80,0,80,1000,0,1000,5,A1,30;", m);
    CBT6* s = Read6(L"BT6      1240,80,160,0,80,-20,40,0,0,1200,0,1220,40,1200,80,8,Keil,30;", m);
    OpDouble* z4 = Attach(b, ZavTyp::kSZ, &C3DObject::m_plSZ);
    OpDouble* z6 = Attach(s, ZavTyp::kSZ, &C3DObject::m_plSZ);
    b->SetBaseZ(CReal(40));
    s->SetBaseZ(CReal(40));
    EXPECT_DOUBLE_EQ(D(z4->m_rBaseZ), 40);
    EXPECT_DOUBLE_EQ(D(z6->m_rBaseZ), 40);
    b->MoveBy(CReal(10), CReal(20), CReal(5));
    s->MoveBy(CReal(10), CReal(20), CReal(5));
    for (CBT4* p : {b, static_cast<CBT4*>(s)})
    {
        EXPECT_DOUBLE_EQ(D(p->GetZLU()), 45);
        EXPECT_DOUBLE_EQ(D(p->GetZLO()), 45);
    }
    EXPECT_DOUBLE_EQ(D(s->GetMitteObenZ()), 45);
    EXPECT_DOUBLE_EQ(D(s->GetMitteUntenX()), 100 - 20 + 10);
    EXPECT_DOUBLE_EQ(D(b->GetXRO()), 100 + 80 + 10);
    // Outside a module nothing moves.
    CBT4* free = Read4(L"BT4      1000,80,200,0,0,80,0,80,1000,0,1000,5,A1,0;");
    free->MoveBy(CReal(10), CReal(20), CReal(5));
    EXPECT_DOUBLE_EQ(D(free->GetXLU()), 0);
}

TEST_F(BeamOpsTest, LayerShiftRaisesAndRebuilds)
{
    CBT4* b = Read4(L"BT4      1000,80,200,0,0,80,0,80,1000,0,1000,5,A1;");
    b->ShiftAboveLayer(0, 10, CReal(25));
    EXPECT_DOUBLE_EQ(D(b->GetZLU()), 0);
    b->ShiftAboveLayer(0, 9, CReal(25));
    EXPECT_DOUBLE_EQ(D(b->GetZRU()), 25);
    EXPECT_EQ(Text(b->GetText()), "BT4      1000,80,200,0,0,80,0,80,1000,0,1000,5,A1,25;");
    EXPECT_FALSE(b->IsAutoZ());
    EXPECT_EQ(b->GetLayerIndex(2), 10);
}

TEST_F(BeamOpsTest, CollectIntoGivesTheBeamThenItsBlockByIds)
{
    CBT4* b = Read4(L"BT4      1000,80,200,0,0,80,0,80,1000,0,1000,5,A1,0;");
    OpDouble* paf = Attach(b, ZavTyp::kPAF, &C3DObject::m_plPAF);
    paf->SetId(40);
    for (unsigned id = 41; id <= 44; ++id)
    {
        OpDouble* v = Adopt(new OpDouble(&m_file, ZavTyp::kPP));
        v->SetId(id);
        paf->m_vertices.push_back(v);
    }
    Attach(b, ZavTyp::kSZ, &C3DObject::m_plSZ)->SetId(12);
    Attach(b, ZavTyp::kKN, &C3DObject::m_plKN)->SetId(27);
    OpDouble x(&m_file, ZavTyp::kTXT);
    CPtrList list;
    list.AddTail(&x);
    b->CollectInto(&list);
    std::vector<unsigned> ids;
    for (POSITION pos = list.GetHeadPosition(); pos;)
        ids.push_back(static_cast<C3DObject*>(list.GetNext(pos))->GetId());
    EXPECT_EQ(ids, (std::vector<unsigned>{b->GetId(), x.GetId(), 12, 27, 40, 41, 42, 43, 44}));
}

// Fault mended: OperationListsDiffer([X,X],[X,Y]) was false, so whether two
// beams were the same member depended on the order of the arguments.
TEST_F(BeamOpsTest, OperationListsCompareAsMultisets)
{
    auto op = [this](const wchar_t* psz) { return Adopt(new OpDouble(&m_file, 12, psz)); };
    C3DObject* x1 = op(L"BOX     1,2;");
    C3DObject* x2 = op(L"BOX 1 , 2;ignored");
    C3DObject* y = op(L"BOX     3,4;");
    CObList xx, xy, yx, none, off;
    xx.AddTail(x1);
    xx.AddTail(x2);
    xy.AddTail(x1);
    xy.AddTail(y);
    yx.AddTail(y);
    yx.AddTail(x2);
    EXPECT_TRUE(CBalken::OperationListsDiffer(&xx, &xy));
    EXPECT_TRUE(CBalken::OperationListsDiffer(&xy, &xx));
    EXPECT_FALSE(CBalken::OperationListsDiffer(&xy, &yx));
    EXPECT_TRUE(CBalken::OperationListsDiffer(&xx, nullptr));
    C3DObject* dead = op(L"BOX     9,9;");
    dead->SetDeactivated(true, false);
    off.AddTail(dead);
    EXPECT_FALSE(CBalken::OperationListsDiffer(&off, &none));
    EXPECT_TRUE(CBalken::RecordTextsMatch(CString(L"BOX\t1 ,  2;a"), CString(L"BOX 1,2;b")));
}

TEST_F(BeamOpsTest, SameMemberTest)
{
    const wchar_t* psz = L"BT4      1000,80,200,0,0,80,0,80,1000,0,1000,5,A1,0;";
    CBT4* a = Read4(psz);
    CBT4* b = Read4(psz);
    CBT6* s = Read6(L"BT6      1000,80,200,0,0,0,0,80,0,80,1000,80,1000,0,1000,5,A1,0;");
    EXPECT_TRUE(CBalken::IsSameMember(a, a));
    EXPECT_FALSE(CBalken::IsSameMember(a, nullptr));
    EXPECT_TRUE(CBalken::IsSameMember(a, b));
    EXPECT_TRUE(a->IsSameAs(s)); // the type code is not compared
    Attach(a, 12, &C3DObject::m_plBO);
    EXPECT_FALSE(CBalken::IsSameMember(a, b));
    Attach(b, 12, &C3DObject::m_plBO);
    EXPECT_TRUE(CBalken::IsSameMember(b, a));
    b->SetPropertyString(13, CString(L"a1"));
    EXPECT_FALSE(CBalken::IsSameMember(a, b));
    b->SetPropertyString(13, CString(L"A1"));
    b->SetDeactivated(true, false);
    EXPECT_FALSE(CBalken::IsSameMember(a, b));
    b->SetIndex(6);
    EXPECT_FALSE(a->IsSameSize(b));
    EXPECT_EQ(a->GetBeamMode(), 0);
}

// The codes of invalid operations register on their beams: 7 to 9 in the
// list of the beam they lie on, once however often set; 5 counted and
// listed on the beam of their saved part. A beam that never had one reads
// empty lists, and a copy of a beam starts without the original's.
TEST_F(BeamOpsTest, InvalidOperationsRegisterOnTheirBeams)
{
    const wchar_t* psz = L"BT4      1000,80,200,0,0,80,0,80,1000,0,1000,5,A1,0;";
    CBT4* b = Read4(psz);
    CBT4* saved = Read4(psz);
    EXPECT_TRUE(b->GetUngueltigList()->IsEmpty());
    EXPECT_TRUE(saved->GetUngueltigOrgList()->IsEmpty());
    OpDouble* cut = Attach(b, 12, &C3DObject::m_plBO);
    for (int nCode : {7, 8, 7})
        cut->SetUngueltig(nCode);
    OpDouble* moved = Attach(b, 12, &C3DObject::m_plBO);
    moved->SetOrgBauteil(saved);
    moved->SetUngueltig(5);
    ASSERT_EQ(b->GetUngueltigList()->GetCount(), 1);
    EXPECT_EQ(b->GetUngueltigList()->GetHead(), cut);
    EXPECT_TRUE(b->GetUngueltigOrgList()->IsEmpty());
    ASSERT_EQ(saved->GetUngueltigOrgList()->GetCount(), 1);
    EXPECT_EQ(saved->GetUngueltigOrgList()->GetHead(), moved);
    EXPECT_EQ(saved->GetUngueltigOrgCount(), 1);
    EXPECT_TRUE(saved->GetUngueltigList()->IsEmpty());
    CBT4* copy = Adopt(new CBT4(*b));
    EXPECT_TRUE(copy->GetUngueltigList()->IsEmpty());
    EXPECT_TRUE(copy->GetUngueltigOrgList()->IsEmpty());
}
