// The record class of the descriptor example in zavfile/CZavRecordType.h,
// compiled and plugged in as a record class is: a field table, one
// descriptor, its registration. An element reads its line into the fields,
// writes it back byte for byte, and hands the fields to the form's slots.
#include "ZavTestHelpers.h"

#include "core/ZavKeyword.h"
#include "core/ZavTyp.h"
#include "model/C3DObject.h"
#include "zavfile/CZavField.h"
#include "zavfile/CZavRecordType.h"

#include <map>

namespace
{
// ---- the example: a beam zone "SZ x,l;" ---------------------------------
class CZone : public C3DObject
{
public:
    CZone(CZavFile* pFile, int nTyp) : C3DObject(pFile, nTyp) {}
    BOOL SetFromZavLine(const CString& strLine);
    void Recalculate() override;
    static const CZavField kFields[];
    static const CZavRecordType& RecordType();

    CReal m_dX, m_dL;
};

// The record line's fields in column order: one row a field.
const CZavField CZone::kFields[] = {
    {.member = ZavMember<CZone, &CZone::m_dX>,
     .nProperty = 1,
     .slot = CZavFieldSlot::kLength,
     .pszLabel = L"x"},
    {.member = ZavMember<CZone, &CZone::m_dL>,
     .nProperty = 2,
     .slot = CZavFieldSlot::kWidth,
     .pszLabel = L"l"},
};

BOOL CZone::SetFromZavLine(const CString& strLine)
{
    SetText(strLine);
    ZavFields::Read(*this, kFields, strLine.Str());
    return TRUE;
}

void CZone::Recalculate()
{
    SetText(CString(ZavText::KeywordOf(GetTyp())) + GetKeywordSpacing() +
            ZavFields::Write(*this, kFields) + L";");
}

constexpr CZavRecordCode kCodes[] = {{ZavTyp::kSZ, 8220}};
C3DObject* Create(CZavFile* pFile, int nTyp, int) { return new CZone(pFile, nTyp); }
BOOL Read(C3DObject* p, const CZavReadArgs& args)
{
    return static_cast<CZone*>(p)->SetFromZavLine(args.Text());
}
const CZavRecordType kType = {
    .pszClass = L"CZone",
    .codes = kCodes,
    .pszNewRecordTail = L";",
    .fields = CZone::kFields,
    .pfnCreate = &Create,
    .pfnRead = &Read,
};

const CZavRecordType& CZone::RecordType() { return kType; }
// ---- end of the example --------------------------------------------------

// The example in the table for one test, in place of the class that holds
// its code.
class ExampleInPlace
{
public:
    ExampleInPlace()
    {
        RegisterAllRecords();
        m_pOld = CZavRecordTypes::Find(ZavTyp::kSZ);
        if (m_pOld)
            CZavRecordTypes::Unregister(*m_pOld);
        m_bRegistered = CZavRecordTypes::Register(CZone::RecordType());
    }
    ~ExampleInPlace()
    {
        if (m_bRegistered)
            CZavRecordTypes::Unregister(CZone::RecordType());
        if (m_pOld)
            CZavRecordTypes::Register(*m_pOld);
    }
    ExampleInPlace(const ExampleInPlace&) = delete;
    ExampleInPlace& operator=(const ExampleInPlace&) = delete;
    bool m_bRegistered = false;

private:
    const CZavRecordType* m_pOld = nullptr;
};
} // namespace

TEST_F(ZavFileTest, TheDescriptorExampleReadsWritesAndShowsItsFields)
{
    ExampleInPlace example;
    ASSERT_TRUE(example.m_bRegistered);
    // A zone is a processing of the beam before it.
    const std::string bytes =
        "BT4      1260,120,160,1200,2320,1200,2200,2460,2200,2460,2320,7,Sturz,2200;\r\n"
        "SZ       12.5,40;\r\n";
    CZavFile file;
    ASSERT_TRUE(Load(file, bytes));
    const std::vector<CZone*> zones = ObjectsOfClass<CZone>(file);
    ASSERT_EQ(zones.size(), 1u);
    EXPECT_EQ(zones[0]->m_dX.GetValue(), 12.5);
    EXPECT_EQ(zones[0]->m_dL.GetValue(), 40.0);
    EXPECT_EQ(Output(file), bytes);

    std::map<CZavFieldSlot, double> shown;
    ZavFields::ForEachSlot(*zones[0], CZavRecordTypes::FieldsOf(*zones[0], ZavTyp::kSZ),
                           [&](const CZavSlotValue& v) { shown[v.slot] = v.d; });
    EXPECT_EQ(shown, (std::map<CZavFieldSlot, double>{{CZavFieldSlot::kLength, 12.5},
                                                      {CZavFieldSlot::kWidth, 40.0}}));
    ASSERT_TRUE(ZavFields::SetProperty(*zones[0], CZone::kFields, 2, 45.0));
    zones[0]->Recalculate();
    EXPECT_EQ(zones[0]->GetText(), CString(L"SZ       12.5,45;"));
    file.DeleteContents(false);
}
