// CString: construction, editing, searching and comparison.
#include "platform/CString.h"

#include "platform/CLocale.h"
#include "platform/ZavAssert.h"
#include "platform/Utf8.h"

#include <algorithm>
#include <cwchar>
#include <cwctype>
#include <wctype.h>

namespace
{

const std::wstring::size_type npos = std::wstring::npos;

int Clamp(int v, int lo, int hi) { return std::max(lo, std::min(v, hi)); }

int ToIndex(std::wstring::size_type pos) { return pos == npos ? -1 : static_cast<int>(pos); }

const wchar_t* Safe(const wchar_t* psz) { return psz != nullptr ? psz : L""; }

} // namespace

CString::CString(const wchar_t* psz) : m_str(Safe(psz)) {}

CString::CString(const char* pszUtf8)
    : m_str(pszUtf8 != nullptr ? Utf8ToWide(pszUtf8) : std::wstring())
{}

CString::CString(const wchar_t* pch, int nLength)
{
    if (pch != nullptr && nLength > 0)
        m_str.assign(pch, static_cast<size_t>(nLength));
}

CString::CString(wchar_t ch, int nRepeat)
{
    if (nRepeat > 0)
        m_str.assign(static_cast<size_t>(nRepeat), ch);
}

CString& CString::operator=(const wchar_t* psz)
{
    m_str = Safe(psz);
    return *this;
}

CString& CString::operator=(const char* pszUtf8)
{
    m_str = pszUtf8 != nullptr ? Utf8ToWide(pszUtf8) : std::wstring();
    return *this;
}

CString& CString::operator=(wchar_t ch)
{
    m_str.assign(1, ch);
    return *this;
}

wchar_t CString::GetAt(int nIndex) const
{
    ASSERT(nIndex >= 0 && nIndex <= GetLength());
    return m_str.c_str()[nIndex];
}

void CString::SetAt(int nIndex, wchar_t ch)
{
    ASSERT(nIndex >= 0 && nIndex < GetLength());
    m_str[static_cast<size_t>(nIndex)] = ch;
}

LPTSTR CString::GetBuffer(int nMinLength)
{
    if (nMinLength > GetLength())
        m_str.resize(static_cast<size_t>(nMinLength));
    return m_str.data();
}

LPTSTR CString::GetBufferSetLength(int nLength)
{
    m_str.resize(static_cast<size_t>(std::max(nLength, 0)));
    return m_str.data();
}

void CString::ReleaseBuffer(int nNewLength)
{
    if (nNewLength < 0)
        nNewLength = static_cast<int>(std::wcslen(m_str.c_str()));
    m_str.resize(static_cast<size_t>(std::min(nNewLength, GetLength())));
}

CString& CString::operator+=(const CString& s)
{
    m_str += s.m_str;
    return *this;
}

CString& CString::operator+=(const wchar_t* psz)
{
    m_str += Safe(psz);
    return *this;
}

CString& CString::operator+=(wchar_t ch)
{
    m_str += ch;
    return *this;
}

CString CString::Mid(int nFirst) const { return Mid(nFirst, GetLength()); }

CString CString::Mid(int nFirst, int nCount) const
{
    nFirst = Clamp(nFirst, 0, GetLength());
    nCount = Clamp(nCount, 0, GetLength() - nFirst);
    return CString(m_str.substr(static_cast<size_t>(nFirst), static_cast<size_t>(nCount)));
}

CString CString::Left(int nCount) const { return Mid(0, nCount); }

CString CString::Right(int nCount) const
{
    nCount = Clamp(nCount, 0, GetLength());
    return Mid(GetLength() - nCount, nCount);
}

CString CString::SpanIncluding(const wchar_t* pszCharSet) const
{
    return Left(static_cast<int>(std::wcsspn(m_str.c_str(), Safe(pszCharSet))));
}

CString CString::SpanExcluding(const wchar_t* pszCharSet) const
{
    return Left(static_cast<int>(std::wcscspn(m_str.c_str(), Safe(pszCharSet))));
}

CString CString::Tokenize(const wchar_t* pszTokens, int& iStart) const
{
    if (iStart >= 0 && iStart < GetLength())
    {
        const wchar_t* place = m_str.c_str() + iStart;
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
    return ToIndex(m_str.find(ch, static_cast<size_t>(nStart)));
}

int CString::Find(const wchar_t* pszSub, int nStart) const
{
    if (pszSub == nullptr || nStart < 0 || nStart > GetLength())
        return -1;
    return ToIndex(m_str.find(pszSub, static_cast<size_t>(nStart)));
}

int CString::FindOneOf(const wchar_t* pszCharSet) const
{
    return ToIndex(m_str.find_first_of(Safe(pszCharSet)));
}

int CString::ReverseFind(wchar_t ch) const { return ToIndex(m_str.rfind(ch)); }

int CString::Replace(wchar_t chOld, wchar_t chNew)
{
    int n = 0;
    for (wchar_t& c : m_str)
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
    for (size_t hit; (hit = m_str.find(from, pos)) != npos; pos = hit + from.size(), ++n)
        out.append(m_str, pos, hit - pos).append(to);
    if (n > 0)
        m_str = out.append(m_str, pos, npos);
    return n;
}

int CString::Remove(wchar_t ch)
{
    const size_t before = m_str.size();
    m_str.erase(std::remove(m_str.begin(), m_str.end(), ch), m_str.end());
    return static_cast<int>(before - m_str.size());
}

int CString::Insert(int nIndex, wchar_t ch)
{
    m_str.insert(static_cast<size_t>(Clamp(nIndex, 0, GetLength())), 1, ch);
    return GetLength();
}

int CString::Insert(int nIndex, const wchar_t* psz)
{
    m_str.insert(static_cast<size_t>(Clamp(nIndex, 0, GetLength())), Safe(psz));
    return GetLength();
}

int CString::Delete(int nIndex, int nCount)
{
    nIndex = std::max(nIndex, 0);
    if (nCount > 0 && nIndex < GetLength())
        m_str.erase(static_cast<size_t>(nIndex), static_cast<size_t>(nCount));
    return GetLength();
}

CString& CString::Trim() { return TrimRight().TrimLeft(); }
CString& CString::Trim(wchar_t chTarget) { return TrimRight(chTarget).TrimLeft(chTarget); }
CString& CString::Trim(const wchar_t* pszTargets)
{
    return TrimRight(pszTargets).TrimLeft(pszTargets);
}

CString& CString::TrimLeft()
{
    auto it = std::find_if(m_str.begin(), m_str.end(), [](wchar_t c) {
        return !iswspace_l(static_cast<wint_t>(c), ZavCLocale());
    });
    m_str.erase(m_str.begin(), it);
    return *this;
}

CString& CString::TrimLeft(wchar_t chTarget)
{
    m_str.erase(0, std::min(m_str.find_first_not_of(chTarget), m_str.size()));
    return *this;
}

CString& CString::TrimLeft(const wchar_t* pszTargets)
{
    if (pszTargets != nullptr && *pszTargets != 0)
        m_str.erase(0, std::min(m_str.find_first_not_of(pszTargets), m_str.size()));
    return *this;
}

CString& CString::TrimRight()
{
    auto it = std::find_if(m_str.rbegin(), m_str.rend(), [](wchar_t c) {
        return !iswspace_l(static_cast<wint_t>(c), ZavCLocale());
    });
    m_str.erase(it.base(), m_str.end());
    return *this;
}

CString& CString::TrimRight(wchar_t chTarget)
{
    const size_t keep = m_str.find_last_not_of(chTarget);
    m_str.erase(keep == npos ? 0 : keep + 1);
    return *this;
}

CString& CString::TrimRight(const wchar_t* pszTargets)
{
    if (pszTargets != nullptr && *pszTargets != 0)
    {
        const size_t keep = m_str.find_last_not_of(pszTargets);
        m_str.erase(keep == npos ? 0 : keep + 1);
    }
    return *this;
}

CString& CString::MakeUpper()
{
    for (wchar_t& c : m_str)
        c = static_cast<wchar_t>(towupper_l(static_cast<wint_t>(c), ZavCLocale()));
    return *this;
}

CString& CString::MakeLower()
{
    for (wchar_t& c : m_str)
        c = static_cast<wchar_t>(towlower_l(static_cast<wint_t>(c), ZavCLocale()));
    return *this;
}

CString& CString::MakeReverse()
{
    std::reverse(m_str.begin(), m_str.end());
    return *this;
}

int CString::Compare(const wchar_t* psz) const { return std::wcscmp(m_str.c_str(), Safe(psz)); }

int CString::CompareNoCase(const wchar_t* psz) const
{
    return wcscasecmp_l(m_str.c_str(), Safe(psz), ZavCLocale());
}

int CString::Collate(const wchar_t* psz) const
{
    return wcscoll_l(m_str.c_str(), Safe(psz), ZavCLocale());
}

std::string CString::ToUtf8() const { return WideToUtf8(m_str); }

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
