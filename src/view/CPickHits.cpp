// The choice among the hit records of one pick.
#include "view/CPickHits.h"

#include <cstddef>
#include <vector>

namespace
{
// One record of the selection buffer: its place, its name count and its
// nearest depth.
struct PickRecord
{
    int nOffset;     // word offset of the record
    uint32_t nCount; // names
    uint32_t nMinDepth;
};

// The records that lie wholly inside the buffer, in buffer order.
std::vector<PickRecord> ReadRecords(const uint32_t* p, int nWords, int nHits)
{
    std::vector<PickRecord> v;
    int at = 0;
    for (int i = 0; i < nHits && at + 3 <= nWords; ++i)
    {
        const uint32_t n = p[at];
        if (static_cast<int64_t>(at) + 3 + n > nWords)
            break;
        v.push_back({at, n, p[at + 1]});
        at += 3 + static_cast<int>(n);
    }
    return v;
}

uint32_t FirstName(const uint32_t* p, const PickRecord& r)
{
    return r.nCount ? p[r.nOffset + 3] : 0;
}

bool HasZeroName(const uint32_t* p, const PickRecord& r)
{
    for (uint32_t k = 0; k < r.nCount; ++k)
        if (p[r.nOffset + 3 + k] == 0)
            return true;
    return false;
}
} // namespace

CPickChoice ProcessHitRecords(const uint32_t* p, int nWords, int nHits)
{
    CPickChoice c;
    c.nHits = nHits;
    if (nHits <= 0)
        return c;
    const std::vector<PickRecord> recs = ReadRecords(p, nWords, nHits);
    if (recs.empty() || (nHits == 1 && FirstName(p, recs[0]) == 0))
        return c;
    // An axis or the outline in front of the rest is left out of the walk.
    const std::size_t nStart = (nHits > 1 && FirstName(p, recs[0]) == 0) ? 1 : 0;
    c.bWalked = true;
    int nBest = -1, nPrevious = -1;
    for (std::size_t i = nStart; i < recs.size(); ++i)
    {
        if (HasZeroName(p, recs[i]))
            continue;
        if (nBest < 0 || recs[i].nMinDepth < recs[static_cast<std::size_t>(nBest)].nMinDepth)
        {
            nPrevious = nBest;
            nBest = static_cast<int>(i);
        }
    }
    if (nBest >= 0)
        c.nBestName = FirstName(p, recs[static_cast<std::size_t>(nBest)]);
    if (nPrevious >= 0)
        c.nPreviousBest = FirstName(p, recs[static_cast<std::size_t>(nPrevious)]);
    for (std::size_t i = nStart; i < recs.size() && c.nFirstOther == 0; ++i)
        if (static_cast<int>(i) != nBest)
            c.nFirstOther = FirstName(p, recs[i]);
    return c;
}
