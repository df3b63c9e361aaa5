// CBauteilUnbekannt: keeping unknown record lines unchanged.
#include "model/CBauteilUnbekannt.h"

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
