// CBTLFile: the tokenizer shared with the converter; the import run.
#include "btl/CBTLFile.h"

IMPLEMENT_DYNAMIC(CBTLFile, CObject)

CBTLFile::~CBTLFile()
{
    for (POSITION pos = m_plElements.GetHeadPosition(); pos;)
        delete static_cast<CBTLElement*>(m_plElements.GetNext(pos));
}

CString CBTLFile::Tokenize(CString& strLine, BOOL bListSeparators)
{
    const wchar_t* pszSeparators = bListSeparators ? L",;" : L" \t";
    const int nAt = strLine.FindOneOf(pszSeparators);
    if (nAt < 0)
    {
        CString strToken = strLine;
        strLine.Empty();
        return strToken;
    }
    CString strToken = strLine.Left(nAt);
    strLine = strLine.Mid(nAt + 1);
    strLine.TrimLeft();
    if (bListSeparators)
        strLine.TrimRight();
    return strToken;
}

BOOL CBTLFile::IsNumber(const CString& strText)
{
    if (strText.IsEmpty())
        return FALSE;
    for (const wchar_t* p = strText.GetString(); *p; ++p)
        if (*p < L'0' || *p > L'9')
            return FALSE;
    return TRUE;
}
