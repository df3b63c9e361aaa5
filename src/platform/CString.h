// CString: a wide string with the operations of MFC's string class that the
// program uses, over std::wstring. Positions and counts are in wchar_t units;
// out-of-range arguments are clamped as MFC does. Format and AppendFormat
// always use the C number rules.
#pragma once

#include "platform/WinTypes.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

class CString;

namespace zav_detail
{
// Varargs cannot carry a CString: it is passed as its character pointer.
inline const wchar_t* FormatArg(const CString& s);
template <class T>
inline T FormatArg(T v)
{
    return v;
}
} // namespace zav_detail

class CString
{
public:
    CString() = default;
    CString(const CString&) = default;
    CString(CString&&) noexcept = default;
    CString(const wchar_t* psz);
    CString(const char* pszUtf8);
    CString(const wchar_t* pch, int nLength);
    CString(wchar_t ch, int nRepeat = 1);
    CString(std::wstring s) : m_str(std::move(s)) {}
    CString(std::wstring_view s) : m_str(s) {}

    CString& operator=(const CString&) = default;
    CString& operator=(CString&&) noexcept = default;
    CString& operator=(const wchar_t* psz);
    CString& operator=(const char* pszUtf8);
    CString& operator=(wchar_t ch);

    // Length and access.
    int GetLength() const { return static_cast<int>(m_str.size()); }
    BOOL IsEmpty() const { return m_str.empty(); }
    void Empty() { m_str.clear(); }
    wchar_t GetAt(int nIndex) const;
    void SetAt(int nIndex, wchar_t ch);
    wchar_t operator[](int nIndex) const { return GetAt(nIndex); }
    operator LPCTSTR() const { return m_str.c_str(); }
    LPCTSTR GetString() const { return m_str.c_str(); }
    const std::wstring& Str() const { return m_str; }

    // A writable buffer of at least nMinLength characters plus a NUL.
    LPTSTR GetBuffer(int nMinLength = 0);
    LPTSTR GetBufferSetLength(int nLength);
    // nNewLength -1 takes the length up to the first NUL.
    void ReleaseBuffer(int nNewLength = -1);

    // Concatenation.
    CString& operator+=(const CString& s);
    CString& operator+=(const wchar_t* psz);
    CString& operator+=(wchar_t ch);
    void Append(const wchar_t* psz) { *this += psz; }
    void AppendChar(wchar_t ch) { *this += ch; }

    // Sub-strings.
    CString Mid(int nFirst) const;
    CString Mid(int nFirst, int nCount) const;
    CString Left(int nCount) const;
    CString Right(int nCount) const;
    CString SpanIncluding(const wchar_t* pszCharSet) const;
    CString SpanExcluding(const wchar_t* pszCharSet) const;
    CString Tokenize(const wchar_t* pszTokens, int& iStart) const;

    // Searching; -1 when not found.
    int Find(wchar_t ch, int nStart = 0) const;
    int Find(const wchar_t* pszSub, int nStart = 0) const;
    int FindOneOf(const wchar_t* pszCharSet) const;
    int ReverseFind(wchar_t ch) const;

    // Editing; the counts returned are MFC's.
    int Replace(wchar_t chOld, wchar_t chNew);
    int Replace(const wchar_t* pszOld, const wchar_t* pszNew);
    int Remove(wchar_t ch);
    int Insert(int nIndex, wchar_t ch);
    int Insert(int nIndex, const wchar_t* psz);
    int Delete(int nIndex, int nCount = 1);
    CString& Trim();
    CString& Trim(wchar_t chTarget);
    CString& Trim(const wchar_t* pszTargets);
    CString& TrimLeft();
    CString& TrimLeft(wchar_t chTarget);
    CString& TrimLeft(const wchar_t* pszTargets);
    CString& TrimRight();
    CString& TrimRight(wchar_t chTarget);
    CString& TrimRight(const wchar_t* pszTargets);
    CString& MakeUpper();
    CString& MakeLower();
    CString& MakeReverse();

    // Comparison: <0, 0, >0.
    int Compare(const wchar_t* psz) const;
    // Whole strings, embedded NULs included, as std::hash<CString> sees them.
    int Compare(const CString& s) const { return m_str.compare(s.m_str); }
    int CompareNoCase(const wchar_t* psz) const;
    int Collate(const wchar_t* psz) const;
    int CollateNoCase(const wchar_t* psz) const { return CompareNoCase(psz); }

    // printf-style formatting with MFC's conversions: %s and %c take wide
    // arguments, %S and %C narrow (UTF-8) ones; %I64d is a 64-bit integer.
    template <class... A>
    void Format(const wchar_t* pszFormat, A... args)
    {
        FormatList(pszFormat, zav_detail::FormatArg(args)...);
    }
    template <class... A>
    void AppendFormat(const wchar_t* pszFormat, A... args)
    {
        AppendFormatList(pszFormat, zav_detail::FormatArg(args)...);
    }
    void FormatList(const wchar_t* pszFormat, ...);
    void AppendFormatList(const wchar_t* pszFormat, ...);

    // UTF-8 conversions; invalid input bytes become U+FFFD.
    std::string ToUtf8() const;
    static CString FromUtf8(std::string_view s);

private:
    std::wstring m_str;
};

inline const wchar_t* zav_detail::FormatArg(const CString& s) { return s.GetString(); }

CString operator+(const CString& a, const CString& b);
CString operator+(const CString& a, const wchar_t* b);
CString operator+(const wchar_t* a, const CString& b);
CString operator+(const CString& a, wchar_t b);
CString operator+(wchar_t a, const CString& b);

#define ZAV_CSTRING_COMPARE(op)                                                                    \
    inline bool operator op(const CString& a, const CString& b) { return a.Compare(b) op 0; }      \
    inline bool operator op(const CString& a, const wchar_t* b) { return a.Compare(b) op 0; }      \
    inline bool operator op(const wchar_t* a, const CString& b) { return 0 op b.Compare(a); }
ZAV_CSTRING_COMPARE(==)
ZAV_CSTRING_COMPARE(!=)
ZAV_CSTRING_COMPARE(<)
ZAV_CSTRING_COMPARE(>)
ZAV_CSTRING_COMPARE(<=)
ZAV_CSTRING_COMPARE(>=)
#undef ZAV_CSTRING_COMPARE

template <>
struct std::hash<CString>
{
    size_t operator()(const CString& s) const noexcept
    {
        return std::hash<std::wstring>()(s.Str());
    }
};
