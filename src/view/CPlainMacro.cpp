// CPlainMacro: the file behind "Option Explicit".
#include "view/CPlainMacro.h"

#include "platform/CStringList.h"
#include "zavfile/CZavFile.h"

namespace
{
// Runs a macro file unchanged behind one header line: BuildScript counts the file's lines, and
// MapScriptLine uses that count to lead script lines back to the file.
int NextMacroId()
{
    static int s_nLast = 0;
    return ++s_nLast;
}
} // namespace

CPlainMacro::CPlainMacro(const CString& strPath) : m_strPath(strPath), m_nId(NextMacroId()) {}

CString CPlainMacro::GetBitmapPath() const
{
    CString str = m_strPath;
    const int n = str.GetLength();
    if (n >= 4 && str.Right(4).CompareNoCase(L".WMK") == 0)
        return str.Left(n - 4) + L".BMP";
    return str + L".BMP";
}

BOOL CPlainMacro::BuildScript(CString& strScript)
{
    CStringList lines;
    // A failed read leaves strScript and the last line count untouched.
    if (!CZavFile::ReadFileLines(m_strPath, lines, nullptr))
        return FALSE;
    strScript = L"Option Explicit\n";
    m_nFileLines = 0;
    for (POSITION pos = lines.GetHeadPosition(); pos; ++m_nFileLines)
        strScript += lines.GetNext(pos) + L"\n";
    return TRUE;
}

void CPlainMacro::MapScriptLine(CString& strFile, long& nLine) const
{
    if (nLine >= 2 && nLine <= m_nFileLines + 1)
    {
        strFile = m_strPath;
        --nLine;
    }
}
