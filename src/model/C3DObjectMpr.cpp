// C3DObject: tool assignment and the common lines of the machine-program
// (MPR) components of an object.
#include "model/C3DObject.h"
#include "model/CMprToolData.h"
#include "model/WZDBWerkzeug.h"

namespace
{
CString ValueLine(const wchar_t* pszKey, const CString& strValue)
{
    return CString(L"VA=\"") + pszKey + L" " + strValue + L"\"\n";
}
} // namespace

void C3DObject::SetTool(bool bAssign, bool bFlag, int nTool, int nOffset, const CString& strTool,
                        int nFeed, int nSpeed, CReal value, WZDBWerkzeug* pEntry)
{
    if (!bAssign)
        return;
    if (!m_pMprTool)
        m_pMprTool = std::make_unique<CMprToolData>();
    m_nWerkzeug = nTool;
    m_pWZDBWerkzeug = pEntry;
    m_pMprTool->bFlag = bFlag;
    m_pMprTool->nOffset = nOffset;
    m_pMprTool->strTool = strTool;
    m_pMprTool->nFeed = nFeed;
    m_pMprTool->nSpeed = nSpeed;
    m_pMprTool->value = value;
}

void C3DObject::SetMprComponentNumber(int n)
{
    if (!m_pMprTool)
        m_pMprTool = std::make_unique<CMprToolData>();
    m_pMprTool->nComponent = n;
}

void C3DObject::SetNp(int n)
{
    if (!m_pMprTool)
        m_pMprTool = std::make_unique<CMprToolData>();
    m_pMprTool->nNp = n;
}

int C3DObject::GetNp() const { return m_pMprTool ? m_pMprTool->nNp : 0; }

CString C3DObject::GetMprComponentName() const
{
    const int nComponent = m_pMprTool ? m_pMprTool->nComponent : 0;
    CString s = L"_" + CTools::IntToString(nComponent);
    if (m_nMprVersion == 1)
        s = CTools::IntToString(m_nMprSide + 1) + s;
    return s;
}

CString C3DObject::FormatMprHeader(const CString& strText)
{
    CString s = strText + L"XA=\"0.0\"\nYA=\"0.0\"\nZA=\"0.0\"\nEM=\"0\"\n";
    if (IsBalken())
        s += ValueLine(L"ELA", CTools::IntToString(GetLayerNumber()));
    return s;
}

CString C3DObject::FormatMprToolData()
{
    CString s;
    if (m_nWerkzeug != INT_MIN)
        s += ValueLine(L"Werkzeug", CTools::IntToString(m_nWerkzeug));
    if (m_pMprTool && m_pMprTool->nFeed > 0)
        s += ValueLine(L"Vorschub", CTools::IntToString(m_pMprTool->nFeed));
    if (m_pMprTool && m_pMprTool->nSpeed > 0)
        s += ValueLine(L"Drehzahl", CTools::IntToString(m_pMprTool->nSpeed));
    s += ValueLine(L"typ", CTools::IntToString(m_nTyp));
    if (m_pOrgBauteil)
        s += ValueLine(m_pOrgBauteil->IsBalken() ? L"b_typ" : L"p_typ",
                       CTools::IntToString(m_pOrgBauteil->GetTyp()));
    if (m_nWerkzeug > 0 && m_nWerkzeug != INT_MIN && m_pWZDBWerkzeug)
    {
        const int nLast = m_nWerkzeug == 60 ? 8 : 6;
        for (int i = 1; i <= nLast; ++i)
        {
            const CString strKey = L"Ext" + CTools::IntToString(i);
            s += ValueLine(strKey.GetString(),
                           CTools::DoubleToString(m_pWZDBWerkzeug->GetExtraswert(i)));
        }
        s += ValueLine(L"WZLaenge", CTools::DoubleToString(m_pWZDBWerkzeug->GetLaenge()));
    }
    return s;
}
