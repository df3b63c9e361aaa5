// Fetching record objects ahead of a walk over many of them. A large
// element is out of the caches when a walk comes to it, and a walk that
// asks each object a few values waits for memory at every object: it asks
// the memory of one some places ahead to be fetched while it takes the
// current one.
#pragma once

#include "model/C3DObject.h"

#include <cstddef>

namespace ZavFetchAhead
{
// The bytes behind the record base, where a class's own values start.
constexpr std::size_t kBehindBase = sizeof(C3DObject);

// The first 48 bytes, which hold what C3DObject gives a walk (its table
// pointer, code, validity, line, flags and height), and the 8 bytes 64
// behind the record base, where a nail row keeps its z (its start, the
// first of its own values, follows the 48 bytes every operation has).
inline void Keys(const void* pObject)
{
    const char* p = static_cast<const char*>(pObject);
    __builtin_prefetch(p);
    __builtin_prefetch(p + 47);
    __builtin_prefetch(p + kBehindBase + 71);
}

// The keys and the 72 bytes behind the record base, where a vertex keeps
// what the walk of its chain asks of it (depth, edge points, flags).
inline void KeysAndChain(const void* pObject)
{
    const char* p = static_cast<const char*>(pObject);
    Keys(p);
    __builtin_prefetch(p + kBehindBase);
    __builtin_prefetch(p + kBehindBase + 36);
}

// Every cache line from one object up to another that follows it in
// memory, for writing, when the two are no more than nMost bytes apart.
inline void Span(const void* pFrom, const void* pTo, std::ptrdiff_t nMost)
{
    const char* p = static_cast<const char*>(pFrom);
    const char* pEnd = static_cast<const char*>(pTo);
    if (p >= pEnd || pEnd - p > nMost)
        return;
    for (; p < pEnd; p += 64)
        __builtin_prefetch(p, 1);
}
} // namespace ZavFetchAhead
