// CBauteilUnbekannt: keeping unknown record lines unchanged.
#include "model/CBauteilUnbekannt.h"

#include "zavfile/CZavRecordType.h"

CBauteilUnbekannt::CBauteilUnbekannt(CZavFile* pOwner) : C3DObject(pOwner, ZavTyp::kUnknown)
{
    SetSpreadable(false);
    SetDrawn(false);
}

void CBauteilUnbekannt::SetFromZavLine(const CString& strLine, int, int)
{
    m_strLine = strLine;
    m_bReadDeactivated = false;
    SetText(strLine);
    C3DObject::SetDeactivated(false, false);
    SetDrawn(false);
}

void CBauteilUnbekannt::SetDeactivatedLine(const CString& strLine, const CString& strInner)
{
    m_strLine = strLine;
    m_bReadDeactivated = true;
    SetText(strInner);
    C3DObject::SetDeactivated(true, false);
    SetDrawn(false);
}

CString CBauteilUnbekannt::GetDisplayText()
{
    if (IsDeactivated() == m_bReadDeactivated)
        return m_strLine;
    return GetOrgString();
}

const CString* CBauteilUnbekannt::GetDisplayTextInPlace() const
{
    if (IsDeactivated() == m_bReadDeactivated)
        return &m_strLine;
    return C3DObject::GetDisplayTextInPlace();
}

void CBauteilUnbekannt::SetHidden(bool b)
{
    C3DObject::SetHidden(b);
    SetDrawn(false);
}

void CBauteilUnbekannt::SetDeactivated(bool bFlag, bool bPropagate)
{
    C3DObject::SetDeactivated(bFlag, bPropagate);
    SetDrawn(false);
}

namespace
{
constexpr CZavRecordCode kUnknownCodes[] = {{ZavTyp::kUnknown, 8243}};

C3DObject* CreateUnknown(CZavFile* pFile, int, int) { return new CBauteilUnbekannt(pFile); }

// The line as prepared; behind the deactivation prefix with the record's
// normal form as its text.
BOOL ReadUnknown(C3DObject* pObject, const CZavReadArgs& args)
{
    CBauteilUnbekannt* p = static_cast<CBauteilUnbekannt*>(pObject);
    if (args.bDeactivated)
        p->SetDeactivatedLine(CString(args.line), args.Keyword() + args.Rest());
    else
        p->SetFromZavLine(CString(args.line));
    return TRUE;
}

C3DObject* CloneUnknown(const C3DObject* p)
{
    return new CBauteilUnbekannt(*static_cast<const CBauteilUnbekannt*>(p));
}

// The reader keeps every line it cannot place as an unknown record through
// this descriptor; the factory makes none (no keyword).
const CZavRecordType kUnknownType = {
    .pszClass = L"CBauteilUnbekannt",
    .codes = kUnknownCodes,
    .pfnCreate = &CreateUnknown,
    .pfnRead = &ReadUnknown,
    .pfnClone = &CloneUnknown,
};
} // namespace

const CZavRecordType& CBauteilUnbekannt::RecordType() { return kUnknownType; }
