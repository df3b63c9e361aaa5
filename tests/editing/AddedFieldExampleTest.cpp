// The example of adding a field to a record class: the zone of the record
// class example (tests/zavfile/RecordClassExampleTest.cpp) with one row
// more in its field table. That row alone makes the line carry the field
// both ways and the value by index, and the property form and the record
// dialog show it under its caption and give it back.
#include "EditingTestApp.h"

#include "editing/CDlgEdit.h"
#include "editing/CZavEdFormDetail.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "core/ZavKeyword.h"
#include "core/ZavTyp.h"
#include "model/C3DObject.h"
#include "zavfile/CZavField.h"
#include "zavfile/CZavRecordType.h"

#include <memory>

namespace
{
// A beam zone "SZ x,l,t;".
class CZone : public C3DObject
{
public:
    CZone(CZavFile* pFile, int nTyp) : C3DObject(pFile, nTyp) {}
    BOOL SetFromZavLine(const CString& strLine);
    void Recalculate() override;
    static const CZavField kFields[];
    static const CZavRecordType& RecordType();

    CReal m_dX, m_dL;
    CReal m_dT; // the field added
};

// ---- the example: the third row adds the field t -------------------------
const CZavField CZone::kFields[] = {
    {.member = ZavMember<CZone, &CZone::m_dX>,
     .nProperty = 1,
     .slot = CZavFieldSlot::kLength,
     .pszLabel = L"x:"},
    {.member = ZavMember<CZone, &CZone::m_dL>,
     .nProperty = 2,
     .slot = CZavFieldSlot::kWidth,
     .pszLabel = L"l:"},
    {.member = ZavMember<CZone, &CZone::m_dT>,
     .nProperty = 3,
     .slot = CZavFieldSlot::kHeight,
     .pszLabel = L"t:"},
};
// ---- end of the example ----------------------------------------------------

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

class AddedFieldExampleTest : public EditingTest
{
protected:
    // The zone in the table, in place of the class that holds its code.
    void SetUp() override
    {
        EditingTest::SetUp();
        RegisterAllRecords();
        m_pOld = CZavRecordTypes::Find(ZavTyp::kSZ);
        if (m_pOld)
            CZavRecordTypes::Unregister(*m_pOld);
        m_bRegistered = CZavRecordTypes::Register(CZone::RecordType());
    }
    void TearDown() override
    {
        m_file.DeleteContents(false);
        if (m_bRegistered)
            CZavRecordTypes::Unregister(CZone::RecordType());
        if (m_pOld)
            CZavRecordTypes::Register(*m_pOld);
        EditingTest::TearDown();
    }
    const CZavRecordType* m_pOld = nullptr;
    bool m_bRegistered = false;
};
} // namespace

TEST_F(AddedFieldExampleTest, OneRowAddsTheFieldToTheLineTheIndexTheFormAndTheDialog)
{
    ASSERT_TRUE(m_bRegistered);
    const std::string bytes =
        "BT4      1260,120,160,1200,2320,1200,2200,2460,2200,2460,2320,7,Sturz,2200;\n"
        "SZ       12.5,40,-8;\n";
    LoadElement(bytes);
    auto* pZone = dynamic_cast<CZone*>(FirstOfType(ZavTyp::kSZ));
    ASSERT_NE(pZone, nullptr);
    EXPECT_EQ(pZone->m_dT.GetValue(), -8.0);
    EXPECT_EQ(pZone->GetPropertyValue(3).GetValue(), -8.0);
    EXPECT_EQ(Output(), bytes);

    // The property form shows it in the height row, under its caption.
    CZavEdFormDetail form;
    form.LoadObjectValues(pZone);
    EXPECT_EQ(form.m_values.m_dHeight, -8.0);
    EXPECT_EQ(form.GetLabel(22123)->text(), QStringLiteral("t:"));
    EXPECT_FALSE(form.GetFieldControl(22123)->isHidden());
    EXPECT_FALSE(form.GetFieldControl(22124)->isHidden());

    // The record dialog shows it too and gives it back: one undo step.
    auto dialog = std::make_unique<CDlgEdit>();
    dialog->SetHost(&m_host);
    dialog->SetObject(pZone, 0);
    dialog->SetZavFile(&m_file);
    dialog->Prepare();
    dialog->show();
    EXPECT_EQ(dialog->Values().m_dHeight, -8.0);
    EXPECT_EQ(static_cast<QLabel*>(dialog->Control(22013))->text(), QStringLiteral("t:"));
    EXPECT_FALSE(dialog->Control(22013)->isHidden());
    EXPECT_FALSE(dialog->Field(22014)->isHidden());
    const int nUndo = m_file.GetUndoCount();
    dialog->Field(22014)->setText(QStringLiteral("-9.5"));
    QTest::mouseClick(static_cast<QPushButton*>(dialog->Control(CDlgEdit::kOK)), Qt::LeftButton);
    EXPECT_EQ(pZone->GetOrgString().ToUtf8(), "SZ       12.5,40,-9.5;");
    EXPECT_EQ(m_file.GetUndoCount(), nUndo + 1);
    EXPECT_TRUE(m_host.m_bModified);
    dialog.reset();
    m_file.Undo();
    EXPECT_EQ(Output(), bytes);
}
