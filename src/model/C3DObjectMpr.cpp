// C3DObject: tool assignment and the common lines of the machine-program
// (MPR) components of an object.
#include "model/C3DObject.h"
#include "model/CMprToolData.h"
#include "model/WZDBWerkzeug.h"

namespace
{
// Keeps an object's tool assignment and writes it as text lines of the machine program. The
// setters create the CMprToolData block in the rare values on first use, so an object without a
// tool carries none. The readers therefore get a pointer that may be null and fall back to 0 or
// leave the line out. Each value line is built here, so that key "Werkzeug" with value "12"
// becomes VA="Werkzeug 12" and a line end.
CString ValueLine(const wchar_t* pszKey, const CString& strValue)
{
    return CString(L"VA=\"") + pszKey + L" " + strValue + L"\"\n";
}
} // namespace

void C3DObject::SetTool(bool bAssign, bool bFlag, int nTool, int nOffset, const CString& strTool,
                        int nFeed, int nSpeed, CReal value, WZDBWerkzeug* pEntry)
{
    // Without bAssign an earlier assignment stays as it is; nothing is cleared.
    if (!bAssign)
        return;
    RareValues& r = MutableRare();
    if (!r.pMprTool)
        r.pMprTool = std::make_unique<CMprToolData>();
    r.nWerkzeug = nTool;
    r.pWZDBWerkzeug = pEntry;
    CMprToolData& tool = *r.pMprTool;
    tool.bFlag = bFlag;
    tool.nOffset = nOffset;
    tool.strTool = strTool;
    tool.nFeed = nFeed;
    tool.nSpeed = nSpeed;
    tool.value = value;
}

void C3DObject::SetMprComponentNumber(int n)
{
    RareValues& r = MutableRare();
    if (!r.pMprTool)
        r.pMprTool = std::make_unique<CMprToolData>();
    r.pMprTool->nComponent = n;
}

void C3DObject::SetNp(int n)
{
    RareValues& r = MutableRare();
    if (!r.pMprTool)
        r.pMprTool = std::make_unique<CMprToolData>();
    r.pMprTool->nNp = n;
}

int C3DObject::GetNp() const
{
    const CMprToolData* pTool = GetMprToolData();
    return pTool ? pTool->nNp : 0;
}

CString C3DObject::GetMprComponentName() const
{
    const CMprToolData* pTool = GetMprToolData();
    // An object without tool data counts as component 0. With component 3 and side 0, version 1
    // gives "1_3" and other versions give "_3".
    const int nComponent = pTool ? pTool->nComponent : 0;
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
    const int nTool = GetWerkzeug();
    const CMprToolData* pTool = GetMprToolData();
    const WZDBWerkzeug* pEntry = GetWZDBWerkzeug();
    // INT_MIN stands for no tool number, so 0 is still written as a line.
    if (nTool != INT_MIN)
        s += ValueLine(L"Werkzeug", CTools::IntToString(nTool));
    if (pTool && pTool->nFeed > 0)
        s += ValueLine(L"Vorschub", CTools::IntToString(pTool->nFeed));
    if (pTool && pTool->nSpeed > 0)
        s += ValueLine(L"Drehzahl", CTools::IntToString(pTool->nSpeed));
    s += ValueLine(L"typ", CTools::IntToString(m_nTyp));
    if (m_pOrgBauteil)
        s += ValueLine(m_pOrgBauteil->IsBalken() ? L"b_typ" : L"p_typ",
                       CTools::IntToString(m_pOrgBauteil->GetTyp()));
    if (nTool > 0 && nTool != INT_MIN && pEntry)
    {
        // Tool 60 writes Ext1 to Ext8, the others Ext1 to Ext6. The keys count from 1, as does the
        // index passed to GetExtraswert.
        const int nLast = nTool == 60 ? 8 : 6;
        for (int i = 1; i <= nLast; ++i)
        {
            const CString strKey = L"Ext" + CTools::IntToString(i);
            s += ValueLine(strKey.GetString(), CTools::DoubleToString(pEntry->GetExtraswert(i)));
        }
        s += ValueLine(L"WZLaenge", CTools::DoubleToString(pEntry->GetLaenge()));
    }
    return s;
}
