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

const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);

// One open conversion per direction and thread, kept for the next call
// with the same code page (opening one costs more than converting a line).
iconv_t CachedConverter(const std::string& name, bool bToWide)
{
    struct Cached
    {
        std::string name;
        iconv_t cd = kNoConverter;
        ~Cached()
        {
            if (cd != kNoConverter)
                iconv_close(cd);
        }
    };
    thread_local Cached s_cached[2];
    Cached& c = s_cached[bToWide ? 1 : 0];
    if (c.cd == kNoConverter || c.name != name)
    {
        if (c.cd != kNoConverter)
            iconv_close(c.cd);
        c.cd = bToWide ? iconv_open("WCHAR_T", name.c_str()) : iconv_open(name.c_str(), "WCHAR_T");
        c.name = name;
    }
    if (c.cd != kNoConverter)
        iconv(c.cd, nullptr, nullptr, nullptr, nullptr); // back to the initial state
    return c.cd;
}

// Whether the code page gives no character for the single byte.
bool IsUndefinedByte(const std::string& name, unsigned char byte)
{
    iconv_t cd = iconv_open("WCHAR_T", name.c_str());
    if (cd == kNoConverter)
        return false;
    char in = static_cast<char>(byte);
    char* src = &in;
    size_t srcLeft = 1;
    wchar_t w = 0;
    char* dst = reinterpret_cast<char*>(&w);
    size_t dstLeft = sizeof w;
    const bool bUndefined = iconv(cd, &src, &srcLeft, &dst, &dstLeft) == static_cast<size_t>(-1);
    iconv_close(cd);
    return bUndefined;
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
    iconv_t cd = CachedConverter(name, false);
    if (cd == kNoConverter)
    {
        if (pbLossless != nullptr)
            *pbLossless = FALSE;
        return out;
    }
    const std::string_view in(reinterpret_cast<const char*>(text.data()),
                              text.size() * sizeof(wchar_t));
    Convert(cd, in, out, [&name](std::string_view rest, std::string& o) {
        wchar_t c;
        std::memcpy(&c, rest.data(), sizeof c);
        // A byte the code page leaves undefined reads as the character of
        // its own number: that character is written as that byte again.
        o += c >= 0x80 && c <= 0xFF && IsUndefinedByte(name, static_cast<unsigned char>(c))
                 ? static_cast<char>(c)
                 : '?';
        return sizeof(wchar_t);
    });
    if (pbLossless != nullptr)
        *pbLossless = ZavNamedCodePageToWide(out, name.c_str()).Str() == text;
    return out;
}

bool ZavCodePageKeepsAscii()
{
    static std::mutex s_mutex;
    static std::string s_name;
    static bool s_bKeeps = false;
    const std::string name = ZavGetCodePage();
    std::lock_guard<std::mutex> lock(s_mutex);
    if (name != s_name)
    {
        std::wstring ascii(0x80, L'\0');
        std::string bytes(0x80, '\0');
        for (int c = 0; c < 0x80; ++c)
        {
            ascii[static_cast<size_t>(c)] = static_cast<wchar_t>(c);
            bytes[static_cast<size_t>(c)] = static_cast<char>(c);
        }
        BOOL bLossless = FALSE;
        s_bKeeps = ZavWideToNamedCodePage(ascii, name.c_str(), &bLossless) == bytes && bLossless;
        s_name = name;
    }
    return s_bKeeps;
}

CString ZavNamedCodePageToWide(std::string_view bytes, const char* pszCodePage)
{
    iconv_t cd = CachedConverter(ToIconvName(pszCodePage), true);
    if (cd == kNoConverter)
        return ZavBytesToWide(bytes);
    // Converted in place: a character takes at least one byte in nearly
    // every code page, so the text seldom has to grow.
    std::wstring text(bytes.size() + 1, L'\0');
    char* src = const_cast<char*>(bytes.data());
    size_t srcLeft = bytes.size();
    size_t nDone = 0; // characters written
    // srcLeft 0 at last: the call writes what the conversion state holds.
    for (bool bInput = true;;)
    {
        char* dst = reinterpret_cast<char*>(text.data() + nDone);
        size_t dstLeft = (text.size() - nDone) * sizeof(wchar_t);
        const size_t r = bInput ? iconv(cd, &src, &srcLeft, &dst, &dstLeft)
                                : iconv(cd, nullptr, nullptr, &dst, &dstLeft);
        const int err = errno;
        nDone = text.size() - dstLeft / sizeof(wchar_t);
        if (r == static_cast<size_t>(-1) && err == E2BIG)
            text.resize(text.size() * 2);
        else if (r == static_cast<size_t>(-1) && bInput)
        {
            if (nDone == text.size())
                text.resize(text.size() * 2);
            text[nDone++] = static_cast<unsigned char>(*src); // no character: its own number
            ++src;
            --srcLeft;
        }
        else if (bInput)
            bInput = false;
        else
            break;
    }
    text.resize(nDone);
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
