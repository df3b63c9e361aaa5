// UTF-8 to and from wide text.
#include "platform/Utf8.h"

namespace
{

// Converts text between UTF-8 bytes and wide characters that each hold one whole code point.
// Utf8ToWide walks the bytes through DecodeOne, which checks a sequence and reports its length,
// while WideToUtf8 picks one to four bytes by the size of the value. Bad input does not stop
// either direction: kReplacement takes its place and the conversion goes on.
const char32_t kReplacement = 0xFFFD;

bool IsCont(unsigned char c) { return (c & 0xC0) == 0x80; }

// Decodes one sequence at s[i]; returns its length, 0 when malformed.
size_t DecodeOne(std::string_view s, size_t i, char32_t& cp)
{
    const unsigned char c = static_cast<unsigned char>(s[i]);
    // Lead bytes 0x80 to 0xC1 and from 0xF5 up give 0: they are continuation bytes, or could start
    // only an overlong form or a value beyond U+10FFFF.
    size_t len = c < 0x80                ? 1
                 : c >= 0xC2 && c < 0xE0 ? 2
                 : c >= 0xE0 && c < 0xF0 ? 3
                 : c >= 0xF0 && c < 0xF5 ? 4
                                         : 0;
    if (len == 0 || i + len > s.size())
        return 0;
    // The lead byte keeps its payload bits and each continuation byte adds six: E2 82 AC gives
    // 0x2, 0x82, then 0x20AC.
    cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
    for (size_t k = 1; k < len; ++k)
    {
        const unsigned char d = static_cast<unsigned char>(s[i + k]);
        if (!IsCont(d))
            return 0;
        cp = (cp << 6) | (d & 0x3F);
    }
    // Indexed by length, the smallest value that needs that many bytes; E0 80 80 decodes to 0 and
    // is refused because three bytes start at 0x800.
    const char32_t minimum[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < minimum[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp < 0xE000))
        return 0;
    return len;
}

} // namespace

std::wstring Utf8ToWide(std::string_view s)
{
    std::wstring out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();)
    {
        char32_t cp = 0;
        const size_t len = DecodeOne(s, i, cp);
        out += static_cast<wchar_t>(len == 0 ? kReplacement : cp);
        // A malformed sequence advances by one byte, so the loop moves on and can pick up a valid
        // sequence right behind it.
        i += len == 0 ? 1 : len;
    }
    return out;
}

std::string WideToUtf8(std::wstring_view s)
{
    std::string out;
    out.reserve(s.size());
    for (wchar_t w : s)
    {
        // The unsigned cast turns a negative wchar_t into a huge value, which the range check
        // below then replaces.
        char32_t cp = static_cast<char32_t>(w);
        if (cp > 0x10FFFF || (cp >= 0xD800 && cp < 0xE000))
            cp = kReplacement;
        if (cp < 0x80)
        {
            out += static_cast<char>(cp);
        }
        else if (cp < 0x800)
        {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
        else if (cp < 0x10000)
        {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
        else
        {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return out;
}
