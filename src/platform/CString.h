// CString: a wide string with the operations of MFC's string class that the
// program uses, over std::wstring. Positions and counts are in wchar_t units;
// out-of-range arguments are clamped as MFC does. Format and AppendFormat
// always use the C number rules.
//
// Copies share one reference-counted text until one of them changes (as
// MFC's strings do): a record's text, its saved copies and the lists that
// hold it cost one buffer. An empty string holds no buffer at all.
//
// A text made by FromAscii is held one byte per character, in one block
// with its count: the lines of an element, nearly all plain ASCII, cost a
// quarter of their wide form. The first wide read of such a text (Str,
// GetString, the editing calls) makes its wide copy once, which the text
// keeps; length, comparison, hashing, AssignTo and AsciiBytes read the
// bytes as they are.
#pragma once

#include "platform/WinTypes.h"

#include <atomic>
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
    CString(const CString& o) noexcept : m_p(o.m_p)
    {
        if (m_p != nullptr)
            m_p->nRefs.fetch_add(1, std::memory_order_relaxed);
    }
    CString(CString&& o) noexcept : m_p(o.m_p) { o.m_p = nullptr; }
    ~CString() { Release(); }
    CString(const wchar_t* psz);
    CString(const char* pszUtf8);
    CString(const wchar_t* pch, int nLength);
    CString(wchar_t ch, int nRepeat = 1);
    CString(std::wstring s) : m_p(NewRep(std::move(s))) {}
    CString(std::wstring_view s) : m_p(s.empty() ? nullptr : NewRep(std::wstring(s))) {}
    // The bytes, each a character below 128, held one byte per character.
    static CString FromAscii(std::string_view s);

    CString& operator=(const CString& o);
    CString& operator=(CString&& o) noexcept;
    CString& operator=(const wchar_t* psz);
    CString& operator=(const char* pszUtf8);
    CString& operator=(wchar_t ch);

    // Length and access.
    int GetLength() const
    {
        return m_p == nullptr     ? 0
               : m_p->nAscii >= 0 ? m_p->nAscii
                                  : static_cast<int>(Wide(m_p)->s.size());
    }
    BOOL IsEmpty() const { return GetLength() == 0; }
    void Empty() { Release(); }
    wchar_t GetAt(int nIndex) const;
    void SetAt(int nIndex, wchar_t ch);
    wchar_t operator[](int nIndex) const { return GetAt(nIndex); }
    operator LPCTSTR() const { return S().c_str(); }
    LPCTSTR GetString() const { return S().c_str(); }
    const std::wstring& Str() const { return S(); }
    // The characters when the text is held one byte per character (all of
    // them ASCII), else a view with no data.
    std::string_view AsciiBytes() const
    {
        return m_p != nullptr && m_p->nAscii >= 0
                   ? std::string_view(AsciiRep::Bytes(m_p), static_cast<size_t>(m_p->nAscii))
                   : std::string_view();
    }
    // The text into a wide string, without the wide copy a byte text
    // would make for Str.
    void AssignTo(std::wstring& out) const;
    // The same characters as s.
    bool Equals(std::wstring_view s) const;
    // One hash for equal texts, whatever the form each is held in.
    size_t Hash() const;
    // Starts the fetch of the text's block (a walk over many strings).
    void Prefetch() const { __builtin_prefetch(m_p); }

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
    int Compare(const CString& s) const
    {
        if (m_p == s.m_p)
            return 0;
        if ((m_p == nullptr || m_p->nAscii < 0) && (s.m_p == nullptr || s.m_p->nAscii < 0))
            return S().compare(s.S());
        return CompareMixed(s);
    }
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
    // The shared text: wide (nAscii < 0, a WideRep), or nAscii bytes of
    // ASCII and a NUL behind the head (an AsciiRep).
    struct Rep
    {
        std::atomic<int> nRefs;
        int nAscii;
    };
    struct WideRep : Rep
    {
        std::wstring s;
    };
    struct AsciiRep : Rep
    {
        // The wide copy, made on the first wide read; owned.
        mutable std::atomic<WideRep*> pWide;
        static const char* Bytes(const Rep* p)
        {
            return reinterpret_cast<const char*>(static_cast<const AsciiRep*>(p) + 1);
        }
        static size_t SizeFor(size_t nBytes) { return sizeof(AsciiRep) + nBytes + 1; }
    };
    static WideRep* Wide(Rep* p) { return static_cast<WideRep*>(p); }
    static WideRep* NewRep(std::wstring&& s);
    void Release() noexcept;
    const std::wstring& S() const
    {
        return m_p == nullptr ? s_empty : m_p->nAscii < 0 ? Wide(m_p)->s : Widened();
    }
    // The wide copy of a byte text, made on first use.
    const std::wstring& Widened() const;
    int CompareMixed(const CString& s) const;
    // The text to change, no longer shared with any other copy.
    std::wstring& W();
    void Assign(std::wstring&& s);
    void EraseFrom(size_t nPos, size_t nCount);

    static const std::wstring s_empty;
    Rep* m_p = nullptr; // null: the empty string
};

inline const wchar_t* zav_detail::FormatArg(const CString& s) { return s.GetString(); }

// The wide characters of a string for as long as the view lives, without
// the lasting wide copy that Str makes of a text held one byte per
// character: a record's reading and rebuilding look at its line this way.
// A byte text is widened into one of the thread's buffers, which views
// alive at once do not share.
class CWideView
{
public:
    explicit CWideView(const CString& s);
    ~CWideView();
    CWideView(const CWideView&) = delete;
    CWideView& operator=(const CWideView&) = delete;
    std::wstring_view View() const { return m_view; }
    operator std::wstring_view() const { return m_view; }

private:
    std::wstring_view m_view;
    bool m_bBuffer = false; // holds one of the thread's buffers
};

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
    size_t operator()(const CString& s) const noexcept { return s.Hash(); }
};
