// ScriptTextSearch: Knuth-Morris-Pratt over the text, forwards or backwards.
#include "script/ScriptTextSearch.h"

namespace
{
// The prefix function of the sequence at(0..n-1): for each i, the length of
// the longest proper prefix of at(0..i) that is also its suffix.
template <class At>
std::vector<size_t> PrefixFunction(size_t n, At at)
{
    std::vector<size_t> pi(n, 0);
    for (size_t i = 1, k = 0; i < n; ++i)
    {
        while (k > 0 && at(i) != at(k))
            k = pi[k - 1];
        if (at(i) == at(k))
            ++k;
        pi[i] = k;
    }
    return pi;
}

// Index (in scan order) of the first character of the first match in the
// scan hay(0..n-1) of the needle needle(0..m-1); npos when none. Every
// character of the text is looked at a bounded number of times.
template <class Hay, class Needle>
size_t Scan(size_t n, Hay hay, size_t m, Needle needle, const std::vector<size_t>& pi)
{
    for (size_t j = 0, k = 0; j < n; ++j)
    {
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

ScriptTextSearch::ScriptTextSearch(std::wstring_view needle) : m_needle(needle)
{
    if (needle.size() <= kShortNeedle)
        return;
    const size_t m = needle.size();
    m_forward = PrefixFunction(m, [&](size_t i) { return needle[i]; });
    m_backward = PrefixFunction(m, [&](size_t i) { return needle[m - 1 - i]; });
}

size_t ScriptTextSearch::Find(std::wstring_view hay, size_t nFrom) const
{
    if (nFrom > hay.size())
        return npos;
    if (m_needle.size() <= kShortNeedle)
        return hay.find(m_needle, nFrom);
    const std::wstring_view rest = hay.substr(nFrom);
    const size_t at = Scan(
        rest.size(), [&](size_t j) { return rest[j]; }, m_needle.size(),
        [&](size_t k) { return m_needle[k]; }, m_forward);
    return at == npos ? npos : nFrom + at;
}

size_t ScriptTextSearch::FindLast(std::wstring_view hay, size_t nEnd) const
{
    nEnd = nEnd < hay.size() ? nEnd : hay.size();
    const size_t m = m_needle.size();
    if (m > nEnd)
        return npos;
    if (m <= kShortNeedle)
        return hay.rfind(m_needle, nEnd - m);
    // The reversed needle in the reversed text: its first match from the
    // end is the last match.
    const size_t at = Scan(
        nEnd, [&](size_t j) { return hay[nEnd - 1 - j]; }, m,
        [&](size_t k) { return m_needle[m - 1 - k]; }, m_backward);
    return at == npos ? npos : nEnd - at - m;
}
