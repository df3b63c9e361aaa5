// The glue planner's file output over the platform's whole-file writer.
#include "elementcalc/glue/GlueFiles.h"

#include "platform/FileContents.h"
#include "platform/Paths.h"

#include <sys/stat.h>
#include <unistd.h>

namespace
{
// The largest old text an append keeps: the files are summaries of a few
// lines per planning.
constexpr uint64_t kMaxOldBytes = 64ull << 20;

bool FolderExists(const std::string& strPath)
{
    const size_t nSep = strPath.rfind('/');
    const std::string strFolder = nSep == std::string::npos ? "." : strPath.substr(0, nSep + 1);
    struct stat st = {};
    return stat(strFolder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}
} // namespace

bool GlueFiles::Write(const CString& strPath, const CString& strText, bool bAppend)
{
    const std::string strNative = ZavNativePath(strPath);
    if (strNative.empty() || !FolderExists(strNative))
        return false;
    std::string bytes;
    struct stat st = {};
    if (lstat(strNative.c_str(), &st) == 0 && S_ISLNK(st.st_mode))
    {
        // The link is someone else's: the file takes its place.
        if (unlink(strNative.c_str()) != 0)
            return false;
    }
    else if (bAppend && lstat(strNative.c_str(), &st) == 0)
    {
        CString strWhy;
        if (!ZavReadFileContents(strNative, kMaxOldBytes, bytes, strWhy))
            return false;
    }
    bytes += strText.ToUtf8();
    CString strWhy;
    return ZavReplaceFileContents(strNative, bytes, strWhy) != FALSE;
}
