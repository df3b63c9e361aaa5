// CGlobVars: the macro globals file and its reloading.
#include "macros/CGlobVars.h"

#include "macros/MacroText.h"

#include <map>
#include <memory>

// Caches the lines of one file and rereads them when its last-write time differs from the
// remembered one. GetText runs that check before joining the lines, and Shared keeps one cached
// object per path.
IMPLEMENT_DYNAMIC(CGlobVars, CObject)

CGlobVars::CGlobVars(const CString& strPath) : m_strPath(strPath) { Reload(); }

CString CGlobVars::GetText()
{
    CString str;
    if (!Reload())
        return str;
    for (const CString& line : m_lines)
        str += line;
    return str;
}

BOOL CGlobVars::Reload()
{
    int64_t nTime = 0;
    if (!MacroText::CanOpen(m_strPath) || !MacroText::LastWriteTime(m_strPath, nTime))
    {
        m_lines.clear();
        return FALSE;
    }
    if (nTime == m_nModified)
        return TRUE;
    m_nModified = nTime;
    if (MacroText::ReadLines(m_strPath, m_lines) != MacroText::kRead)
    {
        m_lines.clear();
        return FALSE;
    }
    return TRUE;
}

CGlobVars* CGlobVars::Shared(const CString& strPath)
{
    static std::map<std::wstring, std::unique_ptr<CGlobVars>> s_globals;
    // The key is the path text exactly as given, so two spellings of one file get separate
    // objects.
    std::unique_ptr<CGlobVars>& p = s_globals[strPath.Str()];
    if (!p)
        p = std::make_unique<CGlobVars>(strPath);
    return p.get();
}
