// ScriptTextSearch: Knuth-Morris-Pratt over the text, forwards or backwards,
// exact or in upper case.
#include "script/ScriptTextSearch.h"

#include <cwctype>

namespace
{
struct Exact
{
    wchar_t operator()(wchar_t c) const { return c; }
};
struct Upper
{
    wchar_t operator()(wchar_t c) const { return static_cast<wchar_t>(std::towupper(c)); }
};

// The prefix function of the sequence at(0..n-1): for each i, the length of
// the longest proper prefix of at(0..i) that is also its suffix.
template <class At>
void PrefixFunction(std::vector<size_t>& pi, size_t n, At at)
{
    pi.assign(n, 0);
    for (size_t i = 1, k = 0; i < n; ++i)
    {
        while (k > 0 && at(i) != at(k))
            k = pi[k - 1];
        if (at(i) == at(k))
            ++k;
        pi[i] = k;
    }
}

// Index (in scan order) of the first character of the first match in the
// scan hay(0..n-1) of the needle needle(0..m-1); npos when none, or when
// late() said so between steps. Every character of the text is looked at a
// bounded number of times.
template <class Hay, class Needle, class Late>
size_t Kmp(size_t n, Hay hay, size_t m, Needle needle, const std::vector<size_t>& pi, Late late)
{
    for (size_t j = 0, k = 0; j < n; ++j)
    {
        if ((j & (ScriptTextSearch::kStep - 1)) == ScriptTextSearch::kStep - 1 && late())
            return ScriptTextSearch::npos;
        while (k > 0 && hay(j) != needle(k))
            k = pi[k - 1];
        if (hay(j) == needle(k))
            ++k;
        if (k == m)
            return j + 1 - m;
    }
    return ScriptTextSearch::npos;
}
} // namespace

ScriptTextSearch::ScriptTextSearch(std::wstring_view needle, bool ignoreCase,
                                   const Deadline* deadline)
    : m_needle(needle), m_ignoreCase(ignoreCase),
      m_linear(ignoreCase || needle.size() > kShortNeedle), m_deadline(deadline)
{}

const std::vector<size_t>& ScriptTextSearch::Table(bool backward) const
{
    std::vector<size_t>& pi = backward ? m_backward : m_forward;
    const size_t m = m_needle.size();
    if (pi.size() == m)
        return pi;
    m_memory.Take(m * sizeof(size_t) + 16);
    const Upper up;
    auto at = [&](size_t i) { return m_ignoreCase ? up(m_needle[i]) : m_needle[i]; };
    if (backward)
        PrefixFunction(pi, m, [&](size_t i) { return at(m - 1 - i); });
    else
        PrefixFunction(pi, m, at);
    return pi;
}

bool ScriptTextSearch::Late() const
{
    if (m_deadline && std::chrono::steady_clock::now() > *m_deadline)
        m_timedOut = true;
    return m_timedOut;
}

size_t ScriptTextSearch::Find(std::wstring_view hay, size_t nFrom) const
{
    if (nFrom > hay.size())
        return npos;
    if (m_needle.empty())
        return nFrom;
    if (!m_linear)
        return FindShort(hay, nFrom);
    return m_ignoreCase ? Scan(hay, nFrom, Upper()) : Scan(hay, nFrom, Exact());
}

size_t ScriptTextSearch::FindLast(std::wstring_view hay, size_t nEnd) const
{
    nEnd = nEnd < hay.size() ? nEnd : hay.size();
    if (m_needle.size() > nEnd)
        return npos;
    if (m_needle.empty())
        return nEnd;
    if (!m_linear)
        return FindLastShort(hay, nEnd);
    return m_ignoreCase ? ScanBack(hay, nEnd, Upper()) : ScanBack(hay, nEnd, Exact());
}

// The library's search over windows of kStep starting places each, with
// the clock read between windows.
size_t ScriptTextSearch::FindShort(std::wstring_view hay, size_t nFrom) const
{
    if (!m_deadline)
        return hay.find(m_needle, nFrom);
    const size_t m = m_needle.size();
    for (size_t at = nFrom; at + m <= hay.size(); at += kStep)
    {
        if (Late())
            return npos;
        const size_t hit = hay.substr(at, kStep + m - 1).find(m_needle);
        if (hit != npos)
            return at + hit;
    }
    return npos;
}

size_t ScriptTextSearch::FindLastShort(std::wstring_view hay, size_t nEnd) const
{
    const size_t m = m_needle.size();
    if (!m_deadline)
        return hay.rfind(m_needle, nEnd - m);
    for (size_t last = nEnd - m;;)
    {
        if (Late())
            return npos;
        const size_t first = last >= kStep ? last - kStep + 1 : 0;
        const size_t hit = hay.substr(first, last - first + m).rfind(m_needle);
        if (hit != npos)
            return first + hit;
        if (first == 0)
            return npos;
        last = first - 1;
    }
}

template <class Fold>
size_t ScriptTextSearch::Scan(std::wstring_view hay, size_t nFrom, Fold fold) const
{
    const std::wstring_view rest = hay.substr(nFrom);
    const size_t at = Kmp(
        rest.size(), [&](size_t j) { return fold(rest[j]); }, m_needle.size(),
        [&](size_t k) { return fold(m_needle[k]); }, Table(false), [&] { return Late(); });
    return at == npos ? npos : nFrom + at;
}

// The reversed needle in the reversed text: its first match from the end
// is the last match.
template <class Fold>
size_t ScriptTextSearch::ScanBack(std::wstring_view hay, size_t nEnd, Fold fold) const
{
    const size_t m = m_needle.size();
    const size_t at = Kmp(
        nEnd, [&](size_t j) { return fold(hay[nEnd - 1 - j]); }, m,
        [&](size_t k) { return fold(m_needle[m - 1 - k]); }, Table(true), [&] { return Late(); });
    return at == npos ? npos : nEnd - at - m;
}
