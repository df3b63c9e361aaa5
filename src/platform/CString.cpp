// CString: construction, editing, searching and comparison.
#include "platform/CString.h"
#include "platform/KnownWideForm.h"

#include "platform/CLocale.h"
#include "platform/ObjectPool.h"
#include "platform/ZavAssert.h"
#include "platform/Utf8.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <cwchar>
#include <cwctype>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <deque>
#include <new>
#include <wctype.h>

namespace
{

// Holds a text in one of two shared, reference-counted forms: ASCII bytes, with their count in
// nAscii, or a std::wstring, with nAscii at -1; a null m_p is an empty text. Reading methods use
// the bytes where they can, while edits go through W(), which makes the text wide and unshared, or
// through Assign, which replaces it. Widened hangs a wide form on a byte text, where it stays
// until Release frees both. CWideView avoids that lasting copy with per-thread buffers, or with
// the pair of bytes and wide form that a CKnownWideForm has announced.
const std::wstring::size_type npos = std::wstring::npos;

int Clamp(int v, int lo, int hi) { return std::max(lo, std::min(v, hi)); }

// Callers get -1 for not found, as the int-based interface has no npos.
int ToIndex(std::wstring::size_type pos) { return pos == npos ? -1 : static_cast<int>(pos); }

const wchar_t* Safe(const wchar_t* psz) { return psz != nullptr ? psz : L""; }

// The shared texts live in the object pool, next to the records that hold
// most of them.
template <class Rep, class... A>
Rep* MakeRep(A&&... args)
{
    // Release gives the block back with this same size, so the two must agree.
    void* p = ZavPoolAllocate(sizeof(Rep));
    try
    {
        // The rep starts with one reference, the maker's, and -1 marks it as wide.
        return new (p) Rep{{{1}, -1}, std::wstring(std::forward<A>(args)...)};
    }
    catch (...)
    {
        // Building the string can throw while nothing owns the raw block yet, so it is returned
        // here.
        ZavPoolRelease(p, sizeof(Rep));
        throw;
    }
}

// Sixteen ASCII bytes at a time become sixteen wide characters (every
// line of an element passes here; a line is some thirty characters, for
// which the compiler's own loop spends most of its time on its ends).
#if defined(__SSE2__)
inline void WidenSixteen(const char* pBytes, wchar_t* pWide)
{
    static_assert(sizeof(wchar_t) == 4);
    const __m128i zero = _mm_setzero_si128();
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pBytes));
    // Interleaving with zero doubles the width: 0x41 becomes 0x0041 here and 0x00000041 in the
    // stores below. Low halves hold the earlier characters, so the order lo, hi keeps the text's
    // order.
    const __m128i lo = _mm_unpacklo_epi8(b, zero), hi = _mm_unpackhi_epi8(b, zero);
    auto* p = reinterpret_cast<__m128i*>(pWide);
    _mm_storeu_si128(p, _mm_unpacklo_epi16(lo, zero));
    _mm_storeu_si128(p + 1, _mm_unpackhi_epi16(lo, zero));
    _mm_storeu_si128(p + 2, _mm_unpacklo_epi16(hi, zero));
    _mm_storeu_si128(p + 3, _mm_unpackhi_epi16(hi, zero));
}

// Whether sixteen ASCII bytes are the sixteen wide characters.
inline bool SameSixteen(const char* pBytes, const wchar_t* pWide)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pBytes));
    const __m128i lo = _mm_unpacklo_epi8(b, zero), hi = _mm_unpackhi_epi8(b, zero);
    const auto* p = reinterpret_cast<const __m128i*>(pWide);
    const __m128i e0 = _mm_cmpeq_epi32(_mm_unpacklo_epi16(lo, zero), _mm_loadu_si128(p));
    const __m128i e1 = _mm_cmpeq_epi32(_mm_unpackhi_epi16(lo, zero), _mm_loadu_si128(p + 1));
    const __m128i e2 = _mm_cmpeq_epi32(_mm_unpacklo_epi16(hi, zero), _mm_loadu_si128(p + 2));
    const __m128i e3 = _mm_cmpeq_epi32(_mm_unpackhi_epi16(hi, zero), _mm_loadu_si128(p + 3));
    // An equal lane is all ones, so only sixteen equal characters leave all 16 mask bits set; one
    // difference clears four of them.
    return _mm_movemask_epi8(_mm_and_si128(_mm_and_si128(e0, e1), _mm_and_si128(e2, e3))) == 0xFFFF;
}
#endif

// The bytes (all ASCII) widened into out, in its own buffer (an assign
// from narrow iterators would build a temporary string).
void AssignWidened(std::wstring& out, std::string_view bytes)
{
    const size_t n = bytes.size();
    out.resize(n);
    wchar_t* d = out.data();
    size_t i = 0;
#if defined(__SSE2__)
    if (n >= 16)
    {
        for (; i + 16 <= n; i += 16)
            WidenSixteen(bytes.data() + i, d + i);
        // For 35 bytes the loop covers 0 to 31 and this block 19 to 34, writing some characters
        // twice with the same values. It needs n >= 16, or it would start before the text.
        if (i < n)
            WidenSixteen(bytes.data() + n - 16, d + n - 16); // the end, overlapping
        return;
    }
#endif
    for (; i < n; ++i)
        d[i] = static_cast<wchar_t>(bytes[i]);
}

// Whether the bytes (all ASCII) are the wide characters, as many of each.
bool SameCharacters(std::string_view bytes, const wchar_t* pWide)
{
    // pWide must have at least this many characters to read; Equals compares the lengths before it
    // calls.
    const size_t n = bytes.size();
    size_t i = 0;
#if defined(__SSE2__)
    if (n >= 16)
    {
        for (; i + 16 <= n; i += 16)
        {
            if (!SameSixteen(bytes.data() + i, pWide + i))
                return false;
        }
        return i == n || SameSixteen(bytes.data() + n - 16, pWide + n - 16);
    }
#endif
    // Differences are gathered without an early exit; the result is zero only if each pair was
    // equal.
    uint32_t nDiff = 0;
    for (; i < n; ++i)
        nDiff |= static_cast<uint32_t>(static_cast<wchar_t>(bytes[i]) ^ pWide[i]);
    return nDiff == 0;
}


// The buffers of the views alive on the thread, the innermost last: a few
// at hand, the rest (deeper views, rare) in a deque, where a new one moves
// none of those in use.
struct ViewBuffers
{
    static constexpr size_t kNear = 8;
    std::wstring near[kNear];
    std::deque<std::wstring> far;
    size_t nInUse = 0;
    std::wstring& Take()
    {
        // The buffers work as a stack: views one to eight take near[0] to near[7], the ninth takes
        // far[0]. A string stays in its slot after its view ends, so a later view at the same
        // depth reuses its capacity.
        const size_t n = nInUse++;
        if (n < kNear)
            return near[n];
        if (n - kNear == far.size())
            far.emplace_back();
        return far[n - kNear];
    }
};
thread_local ViewBuffers t_viewBuffers;

// The wide form of one byte text that the thread knows (CKnownWideForm).
struct KnownWide
{
    // Null while no pair is known. Neither pointer is owned, so both texts must outlive the
    // CKnownWideForm that set them.
    const char* pBytes = nullptr;
    std::wstring_view wide;
};
thread_local KnownWide t_known;

} // namespace

// Constant-initialised where the library allows it; otherwise built before
// any other static object that might copy an empty string.
#if defined(__clang__)
__attribute__((init_priority(101))) const std::wstring CString::s_empty;
#else
constinit const std::wstring CString::s_empty;
#endif

CString::WideRep* CString::NewRep(std::wstring&& s)
{
    // An empty text gets no rep at all, which saves an allocation and keeps m_p null.
    return s.empty() ? nullptr : MakeRep<WideRep>(std::move(s));
}

// Puts the count, the bytes and a closing NUL into a single pool block. The caller must pass ASCII
// alone: nothing here checks it, and widening takes each byte for one character.
CString CString::FromAscii(std::string_view s)
{
    CString str;
    if (s.empty())
        return str;
    const size_t nSize = AsciiRep::SizeFor(s.size());
    auto* p = new (ZavPoolAllocate(nSize)) AsciiRep{{{1}, static_cast<int>(s.size())}, {nullptr}};
    char* pBytes = const_cast<char*>(AsciiRep::Bytes(p));
    std::memcpy(pBytes, s.data(), s.size());
    pBytes[s.size()] = 0;
    str.m_p = p;
    return str;
}

void CString::Release() noexcept
{
    // Only the holder that takes the count from 1 to 0 frees the rep. The acquire-release order
    // makes the other holders' use of it happen before that.
    if (m_p != nullptr && m_p->nRefs.fetch_sub(1, std::memory_order_acq_rel) == 1)
    {
        if (m_p->nAscii < 0)
        {
            Wide(m_p)->~WideRep();
            ZavPoolRelease(m_p, sizeof(WideRep));
        }
        else
        {
            auto* p = static_cast<AsciiRep*>(m_p);
            // A byte rep owns the wide form that Widened may have hung on it, so both go together.
            if (WideRep* pWide = p->pWide.load(std::memory_order_acquire))
            {
                pWide->~WideRep();
                ZavPoolRelease(pWide, sizeof(WideRep));
            }
            // Worked out before the destructor call, as nAscii may not be read after it.
            const size_t nSize = AsciiRep::SizeFor(static_cast<size_t>(p->nAscii));
            p->~AsciiRep();
            ZavPoolRelease(p, nSize);
        }
    }
    m_p = nullptr;
}

// Makes the wide form at the first need and publishes it with a compare-exchange, so threads that
// share the text need no lock. The reference is good only as long as the byte rep lives.
const std::wstring& CString::Widened() const
{
    const auto* p = static_cast<const AsciiRep*>(m_p);
    WideRep* pWide = p->pWide.load(std::memory_order_acquire);
    if (pWide != nullptr)
        return pWide->s;
    const char* pBytes = AsciiRep::Bytes(p);
    WideRep* pMade = MakeRep<WideRep>(pBytes, pBytes + p->nAscii);
    // Another thread may have made it first: its copy serves both.
    if (p->pWide.compare_exchange_strong(pWide, pMade, std::memory_order_acq_rel))
        return pMade->s;
    // The failed exchange has put the other thread's pointer into pWide. The copy made here was
    // never seen by anyone else and can go at once.
    pMade->~WideRep();
    ZavPoolRelease(pMade, sizeof(WideRep));
    return pWide->s;
}

// Gives a wide text that no other CString shares, ready for editing. A wide rep with one reference
// is used as it is; a byte text or a shared rep is copied first. Pointers into the old text may
// not survive the call.
std::wstring& CString::W()
{
    if (m_p == nullptr)
        m_p = MakeRep<WideRep>();
    else if (m_p->nAscii >= 0 || m_p->nRefs.load(std::memory_order_acquire) != 1)
    {
        const std::string_view bytes = AsciiBytes();
        WideRep* pCopy = bytes.data() != nullptr ? MakeRep<WideRep>(bytes.begin(), bytes.end())
                                                 : MakeRep<WideRep>(S());
        // The copy comes first because its source lies in the old rep; a failed allocation then
        // also leaves the text as it was.
        Release();
        m_p = pCopy;
    }
    return Wide(m_p)->s;
}

void CString::Assign(std::wstring&& s)
{
    // An unshared wide rep is reused, which saves a trip to the pool; a shared one is left to its
    // other holders. An empty s takes the path below, so that m_p becomes null.
    if (m_p != nullptr && m_p->nAscii < 0 && m_p->nRefs.load(std::memory_order_acquire) == 1 &&
        !s.empty())
    {
        Wide(m_p)->s = std::move(s);
        return;
    }
    Release();
    m_p = NewRep(std::move(s));
}

CString& CString::operator=(const CString& o)
{
    // With the same rep on both sides there is nothing to count, which also covers
    // self-assignment.
    if (o.m_p != m_p)
    {
        // Relaxed order is enough for adding a reference, since o already holds one and keeps the
        // rep alive.
        if (o.m_p != nullptr)
            o.m_p->nRefs.fetch_add(1, std::memory_order_relaxed);
        Release();
        m_p = o.m_p;
    }
    return *this;
}

CString& CString::operator=(CString&& o) noexcept
{
    // Without this test a self-move would release the text and lose it.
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
    const std::string_view bytes = AsciiBytes();
    if (bytes.data() != nullptr)
        return static_cast<wchar_t>(bytes.data()[nIndex]); // the NUL behind them at the end
    return S().c_str()[nIndex];
}

void CString::SetAt(int nIndex, wchar_t ch)
{
    ASSERT(nIndex >= 0 && nIndex < GetLength());
    W()[static_cast<size_t>(nIndex)] = ch;
}

LPTSTR CString::GetBuffer(int nMinLength)
{
    // The length itself grows to nMinLength, filled up with NULs, until ReleaseBuffer cuts it
    // back. W() also keeps the caller's writes out of other strings that shared the text.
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
    // A negative length means up to the first NUL: after GetBuffer(10) on a shorter text and a
    // write of L"abc" with its NUL, the length goes from 10 to 3.
    if (nNewLength < 0)
        nNewLength = static_cast<int>(std::wcslen(S().c_str()));
    if (IsEmpty())
        return;
    // A length beyond the buffer is cut to it, so this call never lengthens the text.
    W().resize(static_cast<size_t>(std::min(nNewLength, GetLength())));
}

CString& CString::operator+=(const CString& s)
{
    if (s.IsEmpty())
        return *this;
    // An empty text takes a share in the rep of s instead of copying characters.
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
    // Arguments out of range are clipped: on five characters, Mid(3, 9) gives the last two and
    // Mid(8, 1) an empty text. nFirst goes first because the limit for nCount depends on it.
    nFirst = Clamp(nFirst, 0, GetLength());
    nCount = Clamp(nCount, 0, GetLength() - nFirst);
    // The whole text is shared, not copied.
    if (nFirst == 0 && nCount == GetLength())
        return *this;
    const std::string_view bytes = AsciiBytes();
    if (bytes.data() != nullptr)
        return FromAscii(bytes.substr(static_cast<size_t>(nFirst), static_cast<size_t>(nCount)));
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
    // A null set counts as an empty one: nothing belongs to it, so the result is empty.
    return Left(static_cast<int>(std::wcsspn(S().c_str(), Safe(pszCharSet))));
}

CString CString::SpanExcluding(const wchar_t* pszCharSet) const
{
    // With a null set nothing stops the span, which then runs to the first NUL.
    return Left(static_cast<int>(std::wcscspn(S().c_str(), Safe(pszCharSet))));
}

// Skips separators, returns the run up to the next one and sets iStart behind that. With "a,,b"
// and "," the calls return "a" (iStart 2), "b" (iStart 5), then an empty text with iStart -1,
// which is the sign to stop.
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
    const std::string_view bytes = AsciiBytes();
    // A byte text cannot contain a character outside ASCII. The range must be tested before the
    // cast, which could cut 0x161 down to 0x61 and find an "a".
    if (bytes.data() != nullptr)
        return ch >= 0 && ch < 0x80
                   ? ToIndex(bytes.find(static_cast<char>(ch), static_cast<size_t>(nStart)))
                   : -1;
    return ToIndex(S().find(ch, static_cast<size_t>(nStart)));
}

int CString::Find(const wchar_t* pszSub, int nStart) const
{
    // nStart may equal the length here, unlike in the search for a single character; an empty
    // pszSub is then found at the end.
    if (pszSub == nullptr || nStart < 0 || nStart > GetLength())
        return -1;
    return ToIndex(S().find(pszSub, static_cast<size_t>(nStart)));
}

int CString::FindOneOf(const wchar_t* pszCharSet) const
{
    // The view spares a byte text the lasting wide form that S() would need.
    const CWideView view(*this);
    return ToIndex(view.View().find_first_of(Safe(pszCharSet)));
}

int CString::ReverseFind(wchar_t ch) const
{
    const std::string_view bytes = AsciiBytes();
    if (bytes.data() != nullptr)
        return ch >= 0 && ch < 0x80 ? ToIndex(bytes.rfind(static_cast<char>(ch))) : -1;
    return ToIndex(S().rfind(ch));
}

int CString::Replace(wchar_t chOld, wchar_t chNew)
{
    int n = 0;
    // Looks before it edits, since W() would unshare or widen a text in which nothing changes.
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
    // An empty search text would match at each position without moving on, so the loop would not
    // end.
    if (from.empty())
        return 0;
    std::wstring out;
    int n = 0;
    size_t pos = 0;
    const std::wstring& cur = S();
    // Builds the result on the side and goes on behind each hit, so inserted text is not searched
    // again: "aaa" with "aa" replaced by "b" becomes "ba", one replacement.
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
    // As in Replace, a text without ch stays shared and in its form.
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
    // The index test keeps erase from throwing out_of_range; a count that runs past the end is cut
    // by erase itself.
    if (nCount > 0 && nIndex < GetLength() && !IsEmpty())
        W().erase(static_cast<size_t>(nIndex), static_cast<size_t>(nCount));
    return GetLength();
}

void CString::EraseFrom(size_t nPos, size_t nCount)
{
    // Nothing to erase leaves a shared text shared.
    const size_t nLen = static_cast<size_t>(GetLength());
    if (nPos >= nLen || nCount == 0)
        return;
    if (nPos == 0 && nCount >= nLen)
    {
        // Nothing would remain, so the rep is dropped instead of being made editable first.
        Release();
        return;
    }
    // A byte text keeps its form: a trim takes one end off.
    const std::string_view bytes = AsciiBytes();
    // Written as a subtraction because the trims pass npos for nCount, and nPos + nCount would
    // wrap around. A cut in the middle fails this test and goes through W().
    if (bytes.data() != nullptr && (nPos == 0 || nCount >= nLen - nPos))
    {
        *this = FromAscii(nPos == 0 ? bytes.substr(nCount) : bytes.substr(0, nPos));
        return;
    }
    W().erase(nPos, nCount);
}

// The trims read a byte text through a view: they keep it in its form.
CString& CString::Trim() { return TrimRight().TrimLeft(); }
CString& CString::Trim(wchar_t chTarget) { return TrimRight(chTarget).TrimLeft(chTarget); }
CString& CString::Trim(const wchar_t* pszTargets)
{
    return TrimRight(pszTargets).TrimLeft(pszTargets);
}

CString& CString::TrimLeft()
{
    const CWideView view(*this);
    const std::wstring_view cur = view;
    // The locale is passed explicitly, so what counts as a space does not depend on the locale the
    // process has set.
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
    const CWideView view(*this);
    const std::wstring_view cur = view;
    // A text made of chTarget alone gives npos, which becomes the full length here, so that all of
    // it is erased.
    EraseFrom(0, std::min(cur.find_first_not_of(chTarget), cur.size()));
    return *this;
}

CString& CString::TrimLeft(const wchar_t* pszTargets)
{
    if (pszTargets == nullptr || *pszTargets == 0)
        return *this;
    const CWideView view(*this);
    const std::wstring_view cur = view;
    EraseFrom(0, std::min(cur.find_first_not_of(pszTargets), cur.size()));
    return *this;
}

CString& CString::TrimRight()
{
    const CWideView view(*this);
    const std::wstring_view cur = view;
    auto it = std::find_if(cur.rbegin(), cur.rend(), [](wchar_t c) {
        return !iswspace_l(static_cast<wint_t>(c), ZavCLocale());
    });
    // The base of the reverse iterator is the position behind the last character kept: 2 for "ab"
    // with two spaces after it, 0 for a text of spaces, which is erased whole.
    EraseFrom(static_cast<size_t>(it.base() - cur.begin()), npos);
    return *this;
}

CString& CString::TrimRight(wchar_t chTarget)
{
    const CWideView view(*this);
    const size_t keep = view.View().find_last_not_of(chTarget);
    // keep is the last character that stays, so erasing starts one behind it; with none to keep it
    // starts at 0.
    EraseFrom(keep == npos ? 0 : keep + 1, npos);
    return *this;
}

CString& CString::TrimRight(const wchar_t* pszTargets)
{
    if (pszTargets == nullptr || *pszTargets == 0)
        return *this;
    const CWideView view(*this);
    const size_t keep = view.View().find_last_not_of(pszTargets);
    EraseFrom(keep == npos ? 0 : keep + 1, npos);
    return *this;
}

CString& CString::MakeUpper()
{
    if (IsEmpty())
        return *this;
    // Each character maps to exactly one, so the length cannot change.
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

void CString::AssignTo(std::wstring& out) const
{
    const std::string_view bytes = AsciiBytes();
    // A byte text is widened straight into out and gets no lasting wide form of its own.
    if (bytes.data() != nullptr)
        AssignWidened(out, bytes);
    else
        out.assign(S());
}

bool CString::Equals(std::wstring_view s) const
{
    const std::string_view bytes = AsciiBytes();
    if (bytes.data() == nullptr)
        return std::wstring_view(S()) == s;
    if (bytes.size() != s.size())
        return false;
    // The reader's line against its own wide form: known equal already.
    if (bytes.data() == t_known.pBytes && s.data() == t_known.wide.data())
        return true;
    return SameCharacters(bytes, s.data());
}

size_t CString::Hash() const
{
    // A text of ASCII alone hashes its bytes, whichever form it is held in
    // (a quarter of its wide characters' bytes); any other its wide
    // characters.
    const std::string_view bytes = AsciiBytes();
    if (bytes.data() != nullptr)
        return std::hash<std::string_view>()(bytes);
    const std::wstring& w = S();
    // The OR of all characters shows in a single test whether one is 0x80 or above: for L"abc" it
    // is 0x63.
    uint32_t nAll = 0;
    for (wchar_t c : w)
        nAll |= static_cast<uint32_t>(c);
    if (nAll >= 0x80)
        return std::hash<std::wstring_view>()(w);
    // Equal texts must hash alike in both forms, so wide ASCII is narrowed to the bytes that the
    // other form would hash. Up to 128 characters need no allocation.
    constexpr size_t kOnStack = 128;
    char aBytes[kOnStack];
    std::string longer;
    char* p = aBytes;
    if (w.size() > kOnStack)
    {
        longer.resize(w.size());
        p = longer.data();
    }
    for (size_t i = 0; i < w.size(); ++i)
        p[i] = static_cast<char>(w[i]);
    return std::hash<std::string_view>()(std::string_view(p, w.size()));
}

// At least one of the two is a byte text: the characters compared as
// std::wstring::compare does.
int CString::CompareMixed(const CString& s) const
{
    // An empty side (a record's text before its first) orders by length.
    if (IsEmpty() || s.IsEmpty())
        return GetLength() - s.GetLength();
    const std::string_view a = AsciiBytes(), b = s.AsciiBytes();
    if (a.data() != nullptr && b.data() != nullptr)
        return a.compare(b);
    // The comparison is written for wide against bytes only; the other order swaps the sides and
    // negates. s is wide at this point, so the call goes one level deep.
    if (a.data() != nullptr)
        return -s.CompareMixed(*this);
    // This one wide, the other bytes.
    const std::wstring& w = S();
    const size_t n = std::min(w.size(), b.size());
    for (size_t i = 0; i < n; ++i)
    {
        const wchar_t c = static_cast<wchar_t>(b[i]);
        if (w[i] != c)
            return w[i] < c ? -1 : 1;
    }
    // When the common part is equal the shorter text comes first, L"ab" before "abc".
    return w.size() < b.size() ? -1 : w.size() > b.size() ? 1 : 0;
}

// Takes the first source that fits: the wide text itself, the wide form the thread already knows,
// or a thread buffer filled here. The string must not change while the view is being read.
CWideView::CWideView(const CString& s)
{
    const std::string_view bytes = s.AsciiBytes();
    if (bytes.data() == nullptr)
    {
        m_view = s.Str();
        return;
    }
    if (bytes.data() == t_known.pBytes)
    {
        m_view = t_known.wide;
        return;
    }
    std::wstring& w = t_viewBuffers.Take();
    AssignWidened(w, bytes);
    m_view = w;
    // Only a view that took a buffer may lower the count when it ends.
    m_bBuffer = true;
}

CKnownWideForm::CKnownWideForm(const CString& s, std::wstring_view wide)
{
    const std::string_view bytes = s.AsciiBytes();
    // The outer pair is saved first and restored by the destructor, so scopes can nest but must
    // end in reverse order.
    m_pPrevBytes = t_known.pBytes;
    m_prevWide = t_known.wide;
    // The pair is recorded only after a real comparison, because Equals and CWideView later go by
    // the pointers alone. If the texts differ, the outer pair stays in force.
    if (bytes.data() != nullptr && s.Equals(wide))
        t_known = {bytes.data(), wide};
}

CKnownWideForm::~CKnownWideForm() { t_known = {m_pPrevBytes, m_prevWide}; }

CWideView::~CWideView()
{
    // Frees the innermost slot whichever view ends, so views must end in the reverse order of
    // their making and on the thread that made them.
    if (m_bBuffer)
        --t_viewBuffers.nInUse;
}

// Both sides are read up to their first NUL, so characters behind a NUL inside the text do not
// count.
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
    // r starts as a share of a; the append then gives it a text of its own, and a stays unchanged.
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
