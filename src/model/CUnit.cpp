// CUnit: construction, the pair links (deleting either record deletes the
// other), the UNIT and ENDUNIT record lines and deactivation.
#include "model/CUnit.h"
#include "core/ZavKeyword.h"
#include "core/ZavTyp.h"

#include "zavfile/CZavField.h"
#include "zavfile/CZavRecordType.h"

#include "model/GroupRecordTools.h"
#include "zavfile/CZavFile.h"
#include "zavfile/CZavObjectList.h"

namespace
{
using ZavTyp::kEndUnit;
using ZavTyp::kUnit;
} // namespace

const CZavField CUnit::kFields[] = {
    {.member = ZavMember<CUnit, &CUnit::m_strName>,
     .format = CZavFieldFormat::kRestName,
     .slot = CZavFieldSlot::kName},
};

CUnit::CUnit(CZavFile* pOwner, int nTyp) : C3DObject(pOwner, nTyp) {}

namespace
{
// A partner is followed only while the element still holds it, so that a
// link its partner did not answer never reaches a deleted record.
bool IsAlive(CZavFile* pFile, CUnit* p)
{
    return p && (!pFile || pFile->GetObjectList()->Contains(p));
}
} // namespace

CUnit::~CUnit()
{
    if (!IsAlive(m_pZavFile, m_pBeginUnit))
        m_pBeginUnit = nullptr;
    if (!IsAlive(m_pZavFile, m_pEndUnit))
        m_pEndUnit = nullptr;
    if (CUnit* pBegin = m_pBeginUnit)
    {
        m_pBeginUnit = nullptr;
        pBegin->SetEndUnit(nullptr);
        delete pBegin;
    }
    if (CUnit* pEnd = m_pEndUnit)
    {
        m_pEndUnit = nullptr;
        pEnd->SetBeginUnit(nullptr);
        delete pEnd;
    }
    while (!m_lBauteile.IsEmpty())
    {
        C3DObject* p = static_cast<C3DObject*>(m_lBauteile.RemoveHead());
        p->SetParentUnit(nullptr);
        delete p;
    }
    // Records of the unit keep no link to it.
    GroupRecord::ClearParentLinks(this, false);
}

void CUnit::SetBeginUnit(CUnit* p)
{
    if (m_nTyp == kEndUnit)
        m_pBeginUnit = p;
}

void CUnit::SetEndUnit(CUnit* p)
{
    if (m_nTyp == kUnit)
        m_pEndUnit = p;
}

void CUnit::SetFromZavLine(const CString& strLine)
{
    SetText(strLine);
    ZavFields::Read(*this, kFields, CWideView(strLine));
    C3DObject::SaveState(); // the saved name is the object's
}

void CUnit::BuildZavLine(int, int nTyp, const CString& strName)
{
    const CString K = ZavText::KeywordOf(nTyp == kEndUnit ? kEndUnit : ZavTyp::kUnit);
    CString W;
    if (!GroupRecord::KeywordBlanks(*this, K, W))
        return;
    SetName(strName);
    if (nTyp == kEndUnit)
    {
        SetText(K + W + _T(";"));
        return;
    }
    const CString N = ZavFields::Write(*this, kFields);
    // Fault mended: a line without blanks behind the keyword had the name
    // glued to it ("UNIT_;"), a record of another keyword when read back; a
    // tab or "," read into the name still parts them.
    if (W.IsEmpty() && N.FindOneOf(L"\t,;") != 0)
        W = _T(" ");
    SetText(K + W + N + _T(";"));
}

void CUnit::Recalculate() { BuildZavLine(static_cast<int>(GetId()), m_nTyp, GetName()); }

void CUnit::SetDeactivated(bool bFlag, bool bPropagate)
{
    C3DObject::SetDeactivated(bFlag, bPropagate);
    GroupRecord::ForEachObject(this, [&](C3DObject* p) {
        if (p->GetParentUnit() == this)
            p->SetDeactivated(bFlag, true);
    });
}

namespace
{
constexpr CZavRecordCode kUnitCodes[] = {{ZavTyp::kUnit, 1527}, {ZavTyp::kEndUnit, 1528}};

C3DObject* CreateUnit(CZavFile* pFile, int nTyp, int) { return new CUnit(pFile, nTyp); }

// As for modules: a UNIT keeps its line, an ENDUNIT "END" and its UNIT's
// text, or the bare keyword without a UNIT.
BOOL ReadUnit(C3DObject* pObject, const CZavReadArgs& args)
{
    CUnit* p = static_cast<CUnit*>(pObject);
    CUnit* pBegin = dynamic_cast<CUnit*>(args.pPartner);
    if (args.nTyp == ZavTyp::kEndUnit && pBegin)
    {
        p->SetBeginUnit(pBegin);
        pBegin->SetEndUnit(p);
    }
    p->SetFromZavLine(args.Text());
    return TRUE;
}

// Units have no factory tail: the object factory makes none by design.
const CZavRecordType kUnitType = {
    .pszClass = L"CUnit",
    .codes = kUnitCodes,
    .nFamily = ZavTyp::kUnit,
    .fields = CUnit::kFields,
    .pfnCreate = &CreateUnit,
    .pfnRead = &ReadUnit,
};
} // namespace

const CZavRecordType& CUnit::RecordType() { return kUnitType; }
