// A bound on the object pool for tests of running out of memory: once the
// pool would hold more than the bytes allowed, each of its allocations
// throws std::bad_alloc until the bound is lifted. Either what is freed
// meanwhile makes room again, as when a process's memory is bounded, or the
// bound once reached stays, as when memory stays full. For one thread at a
// time.
#pragma once

#include <cstddef>

// From now on the pool gives out nBytes more (less what it is given back,
// with bFreedServesAgain); 0 lifts the bound.
void ZavPoolFailAfter(std::size_t nBytes, bool bFreedServesAgain = false);
// Whether an allocation failed under the bound since it was set.
bool ZavPoolBoundReached();
