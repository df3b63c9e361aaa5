// The characters that cut a record line into tokens, tested by hand: every
// field of every line is cut with them.
#pragma once

namespace ZavTokens
{
// A token's separator (blank, tab, comma, semicolon, line ends).
inline bool IsSeparator(wchar_t c)
{
    return c == L' ' || c == L'\t' || c == L',' || c == L';' || c == L'\n' || c == L'\r';
}
// A separator of a token in comma mode.
inline bool IsCommaSeparator(wchar_t c) { return c == L',' || c == L';'; }
} // namespace ZavTokens
