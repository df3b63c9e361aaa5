// ScriptHostObject: member table and dispatch.
#include "script/ScriptHostObject.h"

#include "script/ScriptProgram.h"

// Keeps the members in a list whose positions are the indexes that FindMember gives and Invoke
// takes. Adding a name again replaces its callables in place, so indexes already given out, the
// default's included, stay valid.
void ScriptHostObject::AddMember(const std::wstring& name, Thunk get, Thunk put)
{
    std::wstring lower = ScriptProgram::Lower(name);
    for (Member& m : m_members)
    {
        if (m.lower == lower)
        {
            m.get = std::move(get);
            m.put = std::move(put);
            return;
        }
    }
    m_members.push_back({std::move(lower), std::move(get), std::move(put)});
}

// The member must be added before this call; an unknown name sets -1.
void ScriptHostObject::SetDefault(const std::wstring& name) { m_default = FindMember(name); }

int ScriptHostObject::FindMember(std::wstring_view name)
{
    std::wstring lower = ScriptProgram::Lower(name);
    for (size_t i = 0; i < m_members.size(); ++i)
        if (m_members[i].lower == lower)
            return static_cast<int>(i);
    return -1;
}

int ScriptHostObject::Invoke(int member, ScriptCall& call)
{
    if (member < 0 || static_cast<size_t>(member) >= m_members.size())
        return 438;
    Member& m = m_members[member];
    if (call.kind == ScriptInvokeKind::Get)
        return m.get(call);
    // Methods are added with an empty put, so assigning to one ends here.
    if (!m.put)
        return 450; // Wrong number of arguments or invalid property assignment
    return m.put(call);
}
