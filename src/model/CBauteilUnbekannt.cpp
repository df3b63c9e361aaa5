// CBauteilUnbekannt: keeping unknown record lines unchanged.
#include "model/CBauteilUnbekannt.h"

#include "zavfile/CZavRecordType.h"

CBauteilUnbekannt::CBauteilUnbekannt(CZavFile* pOwner) : C3DObject(pOwner, 84)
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

C3DObject* CloneUnknown(const C3DObject* p)
{
    return new CBauteilUnbekannt(*static_cast<const CBauteilUnbekannt*>(p));
}

// The reader keeps every line it cannot place as an unknown record itself;
// the factory makes none (no keyword).
const CZavRecordType kUnknownType = {
    .pszClass = L"CBauteilUnbekannt",
    .codes = kUnknownCodes,
    .pfnCreate = &CreateUnknown,
    .pfnClone = &CloneUnknown,
};
} // namespace

const CZavRecordType& CBauteilUnbekannt::RecordType() { return kUnknownType; }
