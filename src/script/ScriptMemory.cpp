// ScriptMemory: per-thread counters (the engine runs on one thread).
#include "script/ScriptMemory.h"

#include <limits>

namespace
{
thread_local size_t t_used = 0;
thread_local size_t t_budget = 0;
thread_local uint64_t t_charged = 0;
} // namespace

size_t ScriptMemory::Used() { return t_used; }

uint64_t ScriptMemory::ChargedSoFar() { return t_charged; }

void ScriptMemory::Charge(size_t bytes)
{
    t_used += bytes;
    t_charged += bytes;
}

void ScriptMemory::Discharge(size_t bytes) { t_used -= bytes < t_used ? bytes : t_used; }

size_t ScriptMemory::Budget() { return t_budget; }

void ScriptMemory::SetBudget(size_t bytes) { t_budget = bytes; }

bool ScriptMemory::Afford(size_t bytes)
{
    return t_budget == 0 || (t_used <= t_budget && bytes <= t_budget - t_used);
}

bool ScriptMemory::AffordChars(size_t n)
{
    return n <= std::numeric_limits<size_t>::max() / sizeof(wchar_t) && Afford(n * sizeof(wchar_t));
}
