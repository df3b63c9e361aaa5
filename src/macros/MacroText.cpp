// Reading the macro text files: whole-file reads split into lines as a
// text-mode line read with a length limit gives them.
#include "macros/MacroText.h"

#include "platform/CodePage.h"
#include "platform/FileContents.h"
#include "platform/Paths.h"

#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <string_view>

namespace
{
// A macro file larger than this is a read failure.
constexpr uint64_t kMaxFileBytes = 64ull << 20;

// Text mode: CR LF becomes LF.
std::string TextMode(const std::string& bytes)
{
    std::string out;
    out.reserve(bytes.size());
    for (size_t i = 0; i < bytes.size(); ++i)
    {
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            continue;
        out += bytes[i];
    }
    return out;
}

} // namespace

BOOL MacroText::CanOpen(const CString& strPath)
{
    const std::string strNative = ZavNativePath(strPath);
    struct stat st
    {};
    return stat(strNative.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
           access(strNative.c_str(), R_OK) == 0;
}

MacroText::ReadResult MacroText::ReadLines(const CString& strPath, std::vector<CString>& lines)
{
    lines.clear();
    if (!CanOpen(strPath))
        return kOpenFailed;
    std::string raw;
    CString strWhy;
    if (!ZavReadFileContents(ZavNativePath(strPath), kMaxFileBytes, raw, strWhy))
        return kReadFailed;
    const std::string bytes = TextMode(raw);
    size_t nStart = 0;
    while (nStart < bytes.size())
    {
        const size_t nFeed = bytes.find('\n', nStart);
        size_t nEnd = nFeed == std::string::npos ? bytes.size() : nFeed + 1;
        if (nEnd - nStart > static_cast<size_t>(kMaxReadChars))
            nEnd = nStart + kMaxReadChars;
        lines.push_back(ZavCodePageToWide(std::string_view(bytes).substr(nStart, nEnd - nStart)));
        nStart = nEnd;
    }
    return kRead;
}

BOOL MacroText::LastWriteTime(const CString& strPath, int64_t& nTime)
{
    struct stat st
    {};
    if (stat(ZavNativePath(strPath).c_str(), &st) != 0)
        return FALSE;
    nTime = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return TRUE;
}
