// CZavFile: the watch for changes of the element's file by other programs.
#include "zavfile/CZavFile.h"

#include "platform/Paths.h"

#include <sys/stat.h>

int64_t CZavFile::GetFileTime(const CString& strPath)
{
    struct stat st
    {};
    if (strPath.IsEmpty() || stat(ZavNativePath(strPath).c_str(), &st) != 0)
        return 0;
    // 100-nanosecond units since 1601, as the file times of the line's programs.
    constexpr int64_t kEpochDiff = 116444736000000000LL;
    return kEpochDiff + static_cast<int64_t>(st.st_mtim.tv_sec) * 10000000LL +
           st.st_mtim.tv_nsec / 100;
}

void CZavFile::RememberFileTime(const CString& strPath)
{
    m_FileTime = GetFileTime(strPath.IsEmpty() ? GetFilePath() : strPath);
}

BOOL CZavFile::CheckExternalChange()
{
    const int64_t t = GetFileTime(GetFilePath());
    if (t == 0 || m_FileTime == 0)
        return FALSE;
    return t != m_FileTime;
}
