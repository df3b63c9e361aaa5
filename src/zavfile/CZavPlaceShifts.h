// CZavPlaceShifts: how far the insertions and deletions since the last
// numbering moved the places of the objects they left alone, so that such
// an object's place follows from the place it was numbered at without a
// look at the list. Places are keyed on a doubled scale: 2 * i is the
// object numbered at place i, 2 * i + 1 the gap after it, -1 the gap
// before the first place. A shift noted at a key moves every object with a
// greater key.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class CZavPlaceShifts
{
public:
    void Clear();
    size_t GetCount() const { return m_keys.size(); }
    void Add(int64_t nKey, int nDelta);
    // The sum of the shifts noted at keys below nKey.
    int64_t SumBelow(int64_t nKey) const;
    // The same, and the keys around nKey: the sum is that of every key in
    // (rBelow, rAbove] (INT64_MIN, INT64_MAX where no key is noted).
    int64_t SumBelow(int64_t nKey, int64_t& rBelow, int64_t& rAbove) const;

private:
    std::vector<int64_t> m_keys; // ascending, each once
    std::vector<int> m_deltas;
    mutable std::vector<int64_t> m_sums; // m_sums[i]: the deltas before i
    mutable bool m_bSumsKnown = true;
};
