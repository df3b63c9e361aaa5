// The system's 8-bit code page ("ANSI code page") for 8-bit text files:
// a setting (Windows-1252 unless ZAV_CODEPAGE names another, e.g. "1250" or
// "WINDOWS-1250"), converted with iconv in both directions.
#pragma once

#include "platform/CString.h"

#include <string>
#include <string_view>

// The iconv name of the code page in use, e.g. "CP1252".
std::string ZavGetCodePage();
// Sets the code page ("1252", "CP1252", "WINDOWS-1252", ...); FALSE, and the
// setting unchanged, when iconv does not know it. nullptr goes back to the
// default: ZAV_CODEPAGE when iconv knows it, else Windows-1252.
BOOL ZavSetCodePage(const char* pszName);

// The text in the code page; characters it cannot hold become '?'.
// *pbLossless (optional) tells whether the bytes read back as the same text.
std::string ZavWideToCodePage(std::wstring_view text, BOOL* pbLossless = nullptr);
// Bytes in the code page as text; a byte the code page leaves undefined
// becomes the character of the same number (U+0080..U+00FF).
CString ZavCodePageToWide(std::string_view bytes);
// The same with a code page named for the call ("1252", "CP932", ...)
// instead of the setting; a name iconv does not know converts nothing.
std::string ZavWideToNamedCodePage(std::wstring_view text, const char* pszCodePage,
                                   BOOL* pbLossless = nullptr);
CString ZavNamedCodePageToWide(std::string_view bytes, const char* pszCodePage);

// Whether the code page in use writes every character U+0000..U+007F as
// the byte of its number (and reads it back so): such text needs no
// conversion. Decided once per code page.
bool ZavCodePageKeepsAscii();

// Bytes 0..255 as U+0000..U+00FF, whatever the code page.
CString ZavBytesToWide(std::string_view bytes);
