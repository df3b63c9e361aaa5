// The code page setting and its iconv conversions.
#include "platform/CodePage.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iconv.h>
#include <mutex>

namespace
{

std::mutex g_mutex;
std::string g_codePage; // iconv name; empty until first use

// "1252" -> "CP1252"; other names as given.
std::string ToIconvName(const char* pszName)
{
    std::string name(pszName != nullptr ? pszName : "");
    if (!name.empty() && name.find_first_not_of("0123456789") == std::string::npos)
        name = "CP" + name;
    return name;
}

bool IconvKnows(const std::string& name)
{
    if (name.empty())
        return false;
    iconv_t cd = iconv_open("WCHAR_T", name.c_str());
    if (cd == reinterpret_cast<iconv_t>(-1))
        return false;
    iconv_close(cd);
    return true;
}

std::string CurrentLocked()
{
    if (g_codePage.empty())
    {
        const std::string fromEnv = ToIconvName(std::getenv("ZAV_CODEPAGE"));
        g_codePage = IconvKnows(fromEnv) ? fromEnv : "CP1252";
    }
    return g_codePage;
}

// Converts in to out with cd; on a sequence iconv cannot convert, onBad is
// called with the rest of the input and returns how many bytes it consumed.
template <class OnBad>
void Convert(iconv_t cd, std::string_view in, std::string& out, OnBad onBad)
{
    char* src = const_cast<char*>(in.data());
    size_t srcLeft = in.size();
    char buf[4096];
    while (srcLeft > 0)
    {
        char* dst = buf;
        size_t dstLeft = sizeof buf;
        const size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
        const int err = errno;
        out.append(buf, static_cast<size_t>(dst - buf));
        if (r != static_cast<size_t>(-1) || err == E2BIG)
            continue;
        const size_t used = onBad(std::string_view(src, srcLeft), out);
        src += used;
        srcLeft -= used;
    }
}

} // namespace

std::string ZavGetCodePage()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    return CurrentLocked();
}

BOOL ZavSetCodePage(const char* pszName)
{
    if (pszName == nullptr)
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        g_codePage.clear();
        CurrentLocked();
        return TRUE;
    }
    const std::string name = ToIconvName(pszName);
    if (!IconvKnows(name))
        return FALSE;
    std::lock_guard<std::mutex> lock(g_mutex);
    g_codePage = name;
    return TRUE;
}

std::string ZavWideToCodePage(std::wstring_view text, BOOL* pbLossless)
{
    return ZavWideToNamedCodePage(text, ZavGetCodePage().c_str(), pbLossless);
}

CString ZavCodePageToWide(std::string_view bytes)
{
    return ZavNamedCodePageToWide(bytes, ZavGetCodePage().c_str());
}

std::string ZavWideToNamedCodePage(std::wstring_view text, const char* pszCodePage,
                                   BOOL* pbLossless)
{
    std::string out;
    const std::string name = ToIconvName(pszCodePage);
    iconv_t cd = iconv_open(name.c_str(), "WCHAR_T");
    if (cd == reinterpret_cast<iconv_t>(-1))
    {
        if (pbLossless != nullptr)
            *pbLossless = FALSE;
        return out;
    }
    const std::string_view in(reinterpret_cast<const char*>(text.data()),
                              text.size() * sizeof(wchar_t));
    Convert(cd, in, out, [](std::string_view, std::string& o) {
        o += '?';
        return sizeof(wchar_t);
    });
    iconv_close(cd);
    if (pbLossless != nullptr)
        *pbLossless = ZavNamedCodePageToWide(out, name.c_str()).Str() == text;
    return out;
}

CString ZavNamedCodePageToWide(std::string_view bytes, const char* pszCodePage)
{
    iconv_t cd = iconv_open("WCHAR_T", ToIconvName(pszCodePage).c_str());
    if (cd == reinterpret_cast<iconv_t>(-1))
        return ZavBytesToWide(bytes);
    std::string wide;
    Convert(cd, bytes, wide, [](std::string_view rest, std::string& o) {
        const wchar_t w = static_cast<unsigned char>(rest[0]);
        o.append(reinterpret_cast<const char*>(&w), sizeof w);
        return size_t(1);
    });
    iconv_close(cd);
    std::wstring text(wide.size() / sizeof(wchar_t), L'\0');
    std::memcpy(text.data(), wide.data(), text.size() * sizeof(wchar_t));
    return CString(std::move(text));
}

CString ZavBytesToWide(std::string_view bytes)
{
    std::wstring text;
    text.reserve(bytes.size());
    for (char c : bytes)
        text += static_cast<wchar_t>(static_cast<unsigned char>(c));
    return CString(std::move(text));
}
