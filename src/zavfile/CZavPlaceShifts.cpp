// CZavPlaceShifts: the shifts by key, summed when next read.
#include "zavfile/CZavPlaceShifts.h"

#include <algorithm>
#include <cstdint>

// Keeps shifts in two parallel vectors sorted by key, where Add merges equal keys and marks the
// prefix sums stale, and SumBelow rebuilds them once on the next read, then answers by binary
// search.
void CZavPlaceShifts::Clear()
{
    m_keys.clear();
    m_deltas.clear();
    m_sums.clear();
    m_bSumsKnown = true;
}

void CZavPlaceShifts::Add(int64_t nKey, int nDelta)
{
    const auto it = std::lower_bound(m_keys.begin(), m_keys.end(), nKey);
    const size_t i = static_cast<size_t>(it - m_keys.begin());
    if (it != m_keys.end() && *it == nKey)
        m_deltas[i] += nDelta;
    else
    {
        m_keys.insert(it, nKey);
        m_deltas.insert(m_deltas.begin() + static_cast<std::ptrdiff_t>(i), nDelta);
    }
    m_bSumsKnown = false;
}

int64_t CZavPlaceShifts::SumBelow(int64_t nKey) const
{
    int64_t nBelow = 0, nAbove = 0;
    return SumBelow(nKey, nBelow, nAbove);
}

int64_t CZavPlaceShifts::SumBelow(int64_t nKey, int64_t& rBelow, int64_t& rAbove) const
{
    rBelow = INT64_MIN;
    rAbove = INT64_MAX;
    if (m_keys.empty())
        return 0;
    if (!m_bSumsKnown)
    {
        m_sums.resize(m_keys.size() + 1);
        m_sums[0] = 0;
        for (size_t i = 0; i < m_deltas.size(); ++i)
            m_sums[i + 1] = m_sums[i] + m_deltas[i];
        m_bSumsKnown = true;
    }
    const size_t i =
        static_cast<size_t>(std::lower_bound(m_keys.begin(), m_keys.end(), nKey) - m_keys.begin());
    if (i > 0)
        rBelow = m_keys[i - 1];
    if (i < m_keys.size())
        rAbove = m_keys[i];
    // Index i counts the keys below nKey, so a shift at nKey itself is left out. With keys 3 and 8
    // and deltas 1 and -2, the sums are 0, 1, -1; asking for 8 gives i = 1, sum 1, rBelow 3 and
    // rAbove 8.
    return m_sums[i];
}
