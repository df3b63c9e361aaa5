// CString: construction, editing, searching and comparison.
#include "platform/CString.h"

#include "platform/CLocale.h"
#include "platform/ObjectPool.h"
#include "platform/ZavAssert.h"
#include "platform/Utf8.h"

#include <algorithm>
#include <atomic>
#include <cwchar>
#include <cwctype>
#include <new>
#include <wctype.h>

namespace
{

const std::wstring::size_type npos = std::wstring::npos;

int Clamp(int v, int lo, int hi) { return std::max(lo, std::min(v, hi)); }

int ToIndex(std::wstring::size_type pos) { return pos == npos ? -1 : static_cast<int>(pos); }

const wchar_t* Safe(const wchar_t* psz) { return psz != nullptr ? psz : L""; }

// The shared texts live in the object pool, next to the records that hold
// most of them.
template <class Rep, class... A>
Rep* MakeRep(A&&... args)
{
    void* p = ZavPoolAllocate(sizeof(Rep));
    try
    {
        return new (p) Rep{{1}, std::wstring(std::forward<A>(args)...)};
    }
    catch (...)
    {
        ZavPoolRelease(p, sizeof(Rep));
        throw;
    }
}

} // namespace

// Constant-initialised where the library allows it; otherwise built before
// any other static object that might copy an empty string.
#if defined(__clang__)
__attribute__((init_priority(101))) const std::wstring CString::s_empty;
#else
constinit const std::wstring CString::s_empty;
#endif

CString::Rep* CString::NewRep(std::wstring&& s)
{
    return s.empty() ? nullptr : MakeRep<Rep>(std::move(s));
}

void CString::Release() noexcept
{
    if (m_p != nullptr && m_p->nRefs.fetch_sub(1, std::memory_order_acq_rel) == 1)
    {
        m_p->~Rep();
        ZavPoolRelease(m_p, sizeof(Rep));
    }
    m_p = nullptr;
}

std::wstring& CString::W()
{
    if (m_p == nullptr)
        m_p = MakeRep<Rep>();
    else if (m_p->nRefs.load(std::memory_order_acquire) != 1)
    {
        Rep* pCopy = MakeRep<Rep>(m_p->s);
        Release();
        m_p = pCopy;
    }
    return m_p->s;
}

void CString::Assign(std::wstring&& s)
{
    if (m_p != nullptr && m_p->nRefs.load(std::memory_order_acquire) == 1 && !s.empty())
    {
        m_p->s = std::move(s);
        return;
    }
    Release();
    m_p = NewRep(std::move(s));
}

CString& CString::operator=(const CString& o)
{
    if (o.m_p != m_p)
    {
        if (o.m_p != nullptr)
            o.m_p->nRefs.fetch_add(1, std::memory_order_relaxed);
        Release();
        m_p = o.m_p;
    }
    return *this;
}

CString& CString::operator=(CString&& o) noexcept
{
    if (this != &o)
    {
        Release();
        m_p = o.m_p;
        o.m_p = nullptr;
    }
    return *this;
}

CString::CString(const wchar_t* psz) : m_p(NewRep(std::wstring(Safe(psz)))) {}

CString::CString(const char* pszUtf8)
    : m_p(pszUtf8 != nullptr ? NewRep(Utf8ToWide(pszUtf8)) : nullptr)
{}

CString::CString(const wchar_t* pch, int nLength)
{
    if (pch != nullptr && nLength > 0)
        m_p = NewRep(std::wstring(pch, static_cast<size_t>(nLength)));
}

CString::CString(wchar_t ch, int nRepeat)
{
    if (nRepeat > 0)
        m_p = NewRep(std::wstring(static_cast<size_t>(nRepeat), ch));
}

CString& CString::operator=(const wchar_t* psz)
{
    Assign(std::wstring(Safe(psz)));
    return *this;
}

CString& CString::operator=(const char* pszUtf8)
{
    Assign(pszUtf8 != nullptr ? Utf8ToWide(pszUtf8) : std::wstring());
    return *this;
}

CString& CString::operator=(wchar_t ch)
{
    Assign(std::wstring(1, ch));
    return *this;
}

wchar_t CString::GetAt(int nIndex) const
{
    ASSERT(nIndex >= 0 && nIndex <= GetLength());
    return S().c_str()[nIndex];
}

void CString::SetAt(int nIndex, wchar_t ch)
{
    ASSERT(nIndex >= 0 && nIndex < GetLength());
    W()[static_cast<size_t>(nIndex)] = ch;
}

LPTSTR CString::GetBuffer(int nMinLength)
{
    if (nMinLength > GetLength())
        W().resize(static_cast<size_t>(nMinLength));
    return W().data();
}

LPTSTR CString::GetBufferSetLength(int nLength)
{
    W().resize(static_cast<size_t>(std::max(nLength, 0)));
    return W().data();
}

void CString::ReleaseBuffer(int nNewLength)
{
    if (nNewLength < 0)
        nNewLength = static_cast<int>(std::wcslen(S().c_str()));
    if (IsEmpty())
        return;
    W().resize(static_cast<size_t>(std::min(nNewLength, GetLength())));
}

CString& CString::operator+=(const CString& s)
{
    if (s.IsEmpty())
        return *this;
    if (IsEmpty())
        return *this = s;
    W() += s.S();
    return *this;
}

CString& CString::operator+=(const wchar_t* psz)
{
    if (psz == nullptr || *psz == 0)
        return *this;
    W() += psz;
    return *this;
}

CString& CString::operator+=(wchar_t ch)
{
    W() += ch;
    return *this;
}

CString CString::Mid(int nFirst) const { return Mid(nFirst, GetLength()); }

CString CString::Mid(int nFirst, int nCount) const
{
    nFirst = Clamp(nFirst, 0, GetLength());
    nCount = Clamp(nCount, 0, GetLength() - nFirst);
    return CString(S().substr(static_cast<size_t>(nFirst), static_cast<size_t>(nCount)));
}

CString CString::Left(int nCount) const { return Mid(0, nCount); }

CString CString::Right(int nCount) const
{
    nCount = Clamp(nCount, 0, GetLength());
    return Mid(GetLength() - nCount, nCount);
}

CString CString::SpanIncluding(const wchar_t* pszCharSet) const
{
    return Left(static_cast<int>(std::wcsspn(S().c_str(), Safe(pszCharSet))));
}

CString CString::SpanExcluding(const wchar_t* pszCharSet) const
{
    return Left(static_cast<int>(std::wcscspn(S().c_str(), Safe(pszCharSet))));
}

CString CString::Tokenize(const wchar_t* pszTokens, int& iStart) const
{
    if (iStart >= 0 && iStart < GetLength())
    {
        const wchar_t* place = S().c_str() + iStart;
        if (pszTokens == nullptr || *pszTokens == 0)
        {
            // MFC returns the rest but leaves iStart, which loops callers
            // forever; the rest is the last token here.
            iStart = GetLength() + 1;
            return CString(place);
        }
        const int nSkip = static_cast<int>(std::wcsspn(place, pszTokens));
        if (iStart + nSkip < GetLength())
        {
            const int nFrom = iStart + nSkip;
            const int nLen = static_cast<int>(std::wcscspn(place + nSkip, pszTokens));
            iStart = nFrom + nLen + 1;
            return Mid(nFrom, nLen);
        }
    }
    iStart = -1;
    return CString();
}

int CString::Find(wchar_t ch, int nStart) const
{
    if (nStart < 0 || nStart >= GetLength())
        return -1;
    return ToIndex(S().find(ch, static_cast<size_t>(nStart)));
}

int CString::Find(const wchar_t* pszSub, int nStart) const
{
    if (pszSub == nullptr || nStart < 0 || nStart > GetLength())
        return -1;
    return ToIndex(S().find(pszSub, static_cast<size_t>(nStart)));
}

int CString::FindOneOf(const wchar_t* pszCharSet) const
{
    return ToIndex(S().find_first_of(Safe(pszCharSet)));
}

int CString::ReverseFind(wchar_t ch) const { return ToIndex(S().rfind(ch)); }

int CString::Replace(wchar_t chOld, wchar_t chNew)
{
    int n = 0;
    if (Find(chOld) < 0)
        return 0;
    for (wchar_t& c : W())
    {
        if (c == chOld)
        {
            c = chNew;
            ++n;
        }
    }
    return n;
}

int CString::Replace(const wchar_t* pszOld, const wchar_t* pszNew)
{
    const std::wstring_view from(Safe(pszOld));
    const std::wstring_view to(Safe(pszNew));
    if (from.empty())
        return 0;
    std::wstring out;
    int n = 0;
    size_t pos = 0;
    const std::wstring& cur = S();
    for (size_t hit; (hit = cur.find(from, pos)) != npos; pos = hit + from.size(), ++n)
        out.append(cur, pos, hit - pos).append(to);
    if (n > 0)
    {
        out.append(cur, pos, npos);
        Assign(std::move(out));
    }
    return n;
}

int CString::Remove(wchar_t ch)
{
    if (Find(ch) < 0)
        return 0;
    std::wstring& w = W();
    const size_t before = w.size();
    w.erase(std::remove(w.begin(), w.end(), ch), w.end());
    return static_cast<int>(before - w.size());
}

int CString::Insert(int nIndex, wchar_t ch)
{
    W().insert(static_cast<size_t>(Clamp(nIndex, 0, GetLength())), 1, ch);
    return GetLength();
}

int CString::Insert(int nIndex, const wchar_t* psz)
{
    W().insert(static_cast<size_t>(Clamp(nIndex, 0, GetLength())), Safe(psz));
    return GetLength();
}

int CString::Delete(int nIndex, int nCount)
{
    nIndex = std::max(nIndex, 0);
    if (nCount > 0 && nIndex < GetLength() && !IsEmpty())
        W().erase(static_cast<size_t>(nIndex), static_cast<size_t>(nCount));
    return GetLength();
}

void CString::EraseFrom(size_t nPos, size_t nCount)
{
    // Nothing to erase leaves a shared text shared.
    const size_t nLen = S().size();
    if (nPos >= nLen || nCount == 0)
        return;
    if (nPos == 0 && nCount >= nLen)
    {
        Release();
        return;
    }
    W().erase(nPos, nCount);
}

CString& CString::Trim() { return TrimRight().TrimLeft(); }
CString& CString::Trim(wchar_t chTarget) { return TrimRight(chTarget).TrimLeft(chTarget); }
CString& CString::Trim(const wchar_t* pszTargets)
{
    return TrimRight(pszTargets).TrimLeft(pszTargets);
}

CString& CString::TrimLeft()
{
    const std::wstring& cur = S();
    auto it = std::find_if(cur.begin(), cur.end(), [](wchar_t c) {
        return !iswspace_l(static_cast<wint_t>(c), ZavCLocale());
    });
    const size_t n = static_cast<size_t>(it - cur.begin());
    if (n > 0)
        EraseFrom(0, n);
    return *this;
}

CString& CString::TrimLeft(wchar_t chTarget)
{
    EraseFrom(0, std::min(S().find_first_not_of(chTarget), S().size()));
    return *this;
}

CString& CString::TrimLeft(const wchar_t* pszTargets)
{
    if (pszTargets != nullptr && *pszTargets != 0)
        EraseFrom(0, std::min(S().find_first_not_of(pszTargets), S().size()));
    return *this;
}

CString& CString::TrimRight()
{
    const std::wstring& cur = S();
    auto it = std::find_if(cur.rbegin(), cur.rend(), [](wchar_t c) {
        return !iswspace_l(static_cast<wint_t>(c), ZavCLocale());
    });
    EraseFrom(static_cast<size_t>(it.base() - cur.begin()), npos);
    return *this;
}

CString& CString::TrimRight(wchar_t chTarget)
{
    const size_t keep = S().find_last_not_of(chTarget);
    EraseFrom(keep == npos ? 0 : keep + 1, npos);
    return *this;
}

CString& CString::TrimRight(const wchar_t* pszTargets)
{
    if (pszTargets != nullptr && *pszTargets != 0)
    {
        const size_t keep = S().find_last_not_of(pszTargets);
        EraseFrom(keep == npos ? 0 : keep + 1, npos);
    }
    return *this;
}

CString& CString::MakeUpper()
{
    if (IsEmpty())
        return *this;
    for (wchar_t& c : W())
        c = static_cast<wchar_t>(towupper_l(static_cast<wint_t>(c), ZavCLocale()));
    return *this;
}

CString& CString::MakeLower()
{
    if (IsEmpty())
        return *this;
    for (wchar_t& c : W())
        c = static_cast<wchar_t>(towlower_l(static_cast<wint_t>(c), ZavCLocale()));
    return *this;
}

CString& CString::MakeReverse()
{
    if (IsEmpty())
        return *this;
    std::wstring& w = W();
    std::reverse(w.begin(), w.end());
    return *this;
}

int CString::Compare(const wchar_t* psz) const { return std::wcscmp(S().c_str(), Safe(psz)); }

int CString::CompareNoCase(const wchar_t* psz) const
{
    return wcscasecmp_l(S().c_str(), Safe(psz), ZavCLocale());
}

int CString::Collate(const wchar_t* psz) const
{
    return wcscoll_l(S().c_str(), Safe(psz), ZavCLocale());
}

std::string CString::ToUtf8() const { return WideToUtf8(S()); }

CString CString::FromUtf8(std::string_view s) { return CString(Utf8ToWide(s)); }

CString operator+(const CString& a, const CString& b) { return CString(a.Str() + b.Str()); }
CString operator+(const CString& a, const wchar_t* b)
{
    CString r(a);
    r += b;
    return r;
}
CString operator+(const wchar_t* a, const CString& b)
{
    CString r(a);
    r += b;
    return r;
}
CString operator+(const CString& a, wchar_t b)
{
    CString r(a);
    r += b;
    return r;
}
CString operator+(wchar_t a, const CString& b)
{
    CString r(a);
    r += b;
    return r;
}
