// UTF-8 to and from wide text (UTF-32 wchar_t), independent of any locale.
#pragma once

#include <string>
#include <string_view>

// Malformed sequences become U+FFFD, one per bad byte.
std::wstring Utf8ToWide(std::string_view s);
// Surrogates and values beyond U+10FFFF become U+FFFD.
std::string WideToUtf8(std::wstring_view s);
