// ScriptProgram: the declarations of an engine session.
#include "script/ScriptProgram.h"

#include <cwctype>

// Keeps the session's globals and procedures under lower-case names, which makes lookups ignore
// case. The Find methods expect a name already passed through Lower, while DeclareGlobal and
// AddProc lower it themselves. An index from m_globalIndex addresses both globals and values, so
// the two grow and shrink together. Rollback cuts the tables back to an earlier Mark.
std::wstring ScriptProgram::Lower(std::wstring_view name)
{
    std::wstring s(name);
    for (wchar_t& c : s)
        c = static_cast<wchar_t>(std::towlower(c));
    return s;
}

int ScriptProgram::FindGlobal(const std::wstring& lower) const
{
    auto it = m_globalIndex.find(lower);
    return it == m_globalIndex.end() ? -1 : it->second;
}

int ScriptProgram::DeclareGlobal(const std::wstring& name, bool readOnly)
{
    std::wstring lower = Lower(name);
    int found = FindGlobal(lower);
    // A second declaration changes nothing: the first entry keeps its value and its readOnly flag,
    // and no memory is charged.
    if (found >= 0)
        return found;
    // The entry, its value, the index node and the two copies of the name.
    constexpr size_t kEntryBytes = 2 * sizeof(ScriptGlobal) + 2 * sizeof(ScriptValue) + 96;
    m_memory.Take(kEntryBytes + 2 * ScriptMemory::TextBytes(name.size()));
    int index = static_cast<int>(globals.size());
    globals.push_back({name, readOnly});
    values.emplace_back();
    m_globalIndex.emplace(std::move(lower), index);
    return index;
}

ScriptProc* ScriptProgram::FindProc(const std::wstring& lower) const
{
    auto it = m_procs.find(lower);
    return it == m_procs.end() ? nullptr : it->second.get();
}

bool ScriptProgram::AddProc(std::unique_ptr<ScriptProc> proc)
{
    std::wstring lower = Lower(proc->name);
    // A procedure may replace neither another procedure nor a global of the same name.
    if (m_procs.count(lower) || FindGlobal(lower) >= 0)
        return false;
    constexpr size_t kEntryBytes = sizeof(ScriptProc) + 2 * sizeof(std::wstring) + 112;
    m_memory.Take(kEntryBytes + 3 * ScriptMemory::TextBytes(lower.size()));
    // Copied here before the next line moves the string away.
    m_procOrder.push_back(lower);
    m_procs.emplace(std::move(lower), std::move(proc));
    return true;
}

void ScriptProgram::Clear()
{
    blocks.clear();
    m_procs.clear();
    m_procOrder.clear();
    m_globalIndex.clear();
    globals.clear();
    values.clear();
    m_memory.Release();
}

void ScriptProgram::Rollback(const Mark& mark)
{
    // Removing from the end keeps the remaining indices valid: with a mark of 3 and 5 globals, 4
    // goes first, then 3.
    while (globals.size() > mark.globals)
    {
        // The index entry goes first, since its key comes from the name about to be popped.
        m_globalIndex.erase(Lower(globals.back().name));
        globals.pop_back();
        values.pop_back();
    }
    while (m_procOrder.size() > mark.procs)
    {
        m_procs.erase(m_procOrder.back());
        m_procOrder.pop_back();
    }
}
