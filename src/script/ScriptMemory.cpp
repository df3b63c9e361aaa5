// ScriptMemory: per-thread counters (the engine runs on one thread).
#include "script/ScriptMemory.h"

#include <limits>
#include <new>

namespace
{
// Keeps a running byte count per thread and answers whether more would fit the budget. Charge and
// Discharge move the count without checking it; Hold::Take asks Afford first and remembers its
// share, so that Give, Release or the destructor can return it.
thread_local size_t t_used = 0;
thread_local size_t t_budget = 0;
thread_local uint64_t t_charged = 0;
thread_local size_t t_peak = 0;
} // namespace

size_t ScriptMemory::Used() { return t_used; }

uint64_t ScriptMemory::ChargedSoFar() { return t_charged; }

size_t ScriptMemory::Peak() { return t_peak; }

void ScriptMemory::ResetPeak() { t_peak = t_used; }

void ScriptMemory::Charge(size_t bytes)
{
    t_used += bytes;
    t_charged += bytes;
    t_peak = t_used > t_peak ? t_used : t_peak;
}

// Stops at zero, since an unsigned count would otherwise wrap to a huge value and make Afford
// refuse everything.
void ScriptMemory::Discharge(size_t bytes) { t_used -= bytes < t_used ? bytes : t_used; }

size_t ScriptMemory::Budget() { return t_budget; }

void ScriptMemory::SetBudget(size_t bytes) { t_budget = bytes; }

bool ScriptMemory::Afford(size_t bytes)
{
    // Subtracting instead of adding avoids overflow for a huge request. With 90 of 100 used, 10
    // fits and 11 does not.
    return t_budget == 0 || (t_used <= t_budget && bytes <= t_budget - t_used);
}

bool ScriptMemory::AffordChars(size_t n)
{
    return n <= std::numeric_limits<size_t>::max() / sizeof(wchar_t) && Afford(n * sizeof(wchar_t));
}

size_t ScriptMemory::Room()
{
    if (t_budget == 0)
        return std::numeric_limits<size_t>::max();
    return t_used < t_budget ? t_budget - t_used : 0;
}

size_t ScriptMemory::TextBytes(size_t n)
{
    constexpr size_t kInPlace = 15 / sizeof(wchar_t); // what the string holds without the heap
    constexpr size_t kOverhead = 16;                  // the allocator's, per block
    // The 1 is the terminator. With a two-byte wchar_t, 7 characters cost 0 and 8 cost 9 * 2 + 16
    // = 34.
    return n <= kInPlace ? 0 : (n + 1) * sizeof(wchar_t) + kOverhead;
}

void ScriptMemory::ReserveExactly(std::wstring& text, size_t n)
{
    if (n <= text.capacity())
        return;
    std::wstring grown;
    grown.reserve(n); // from the empty string's room: exactly n
    grown.append(text);
    text.swap(grown);
}

void ScriptMemory::Hold::Give(size_t bytes)
{
    bytes = bytes < m_bytes ? bytes : m_bytes;
    Discharge(bytes);
    m_bytes -= bytes;
}

void ScriptMemory::Hold::Release()
{
    Discharge(m_bytes);
    m_bytes = 0;
}

void ScriptMemory::Hold::Take(size_t bytes)
{
    if (!Afford(bytes))
        throw std::bad_alloc();
    Charge(bytes);
    m_bytes += bytes;
}
