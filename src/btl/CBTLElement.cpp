// CBTLElement: a record of the object section and its key test.
#include "btl/CBTLElement.h"

// Builds a record from the texts and numbers its caller has already parsed, and tests a key's
// shape without keeping it.
IMPLEMENT_DYNAMIC(CBTLElement, CObject)

CBTLElement::CBTLElement(const CString& strKeyLine, const CString& strParamLine, int nGroup,
                         int nProcess, int nSide, const CString& strDesignation,
                         const CReal* pValues, int nLine)
    : m_sKeyLine(strKeyLine), m_sParamLine(strParamLine), m_nGroup(nGroup), m_nProcess(nProcess),
      m_nSide(nSide), m_sDesignation(strDesignation), m_nLine(nLine)
{
    // Reads all 16 values when an array is given, so a shorter one must not be passed; null gives
    // zeros.
    for (int i = 0; i < kValues; ++i)
        m_dP[i] = pValues ? pValues[i] : CReal(0);
}

BOOL CBTLElement::ParseKeyLine(const CString& strKey)
{
    CString s = strKey;
    s.TrimLeft();
    s.TrimRight();
    // The fixed indices below rest on this length: "3-080-2" passes, "3-80-2" has six characters
    // and fails.
    if (s.GetLength() != 7)
        return FALSE;
    const wchar_t* p = s.GetString();
    auto digit = [](wchar_t c) { return c >= L'0' && c <= L'9'; };
    return digit(p[0]) && p[1] == L'-' && digit(p[2]) && digit(p[3]) && digit(p[4]) &&
           p[5] == L'-' && digit(p[6]);
}
