// ScriptErrObject: members of Err.
#include "script/ScriptErrObject.h"

#include "script/ScriptConvert.h"
#include "script/ScriptErrors.h"
#include "script/ScriptProgram.h"
#include "script/ScriptVm.h"

namespace
{

// Gives a script its reads, writes and calls on the error state, which stays in the VM and is not
// copied here. FindMember turns a name into an index and Invoke acts on it, returning 0 or an
// error number. The enum and kNames must keep the same order, with Number first because
// DefaultMember returns 0.
enum Member
{
    kNumber,
    kDescription,
    kSource,
    kClear,
    kRaise,
    kHelpFile,
    kHelpContext
};
const wchar_t* const kNames[] = {L"number", L"description", L"source",     L"clear",
                                 L"raise",  L"helpfile",    L"helpcontext"};

} // namespace

int ScriptErrObject::FindMember(std::wstring_view name)
{
    std::wstring lower = ScriptProgram::Lower(name);
    // 7 is the length of kNames; a name added there is found only when this bound grows too.
    for (int i = 0; i < 7; ++i)
        if (lower == kNames[i])
            return i;
    return -1;
}

int ScriptErrObject::Invoke(int member, ScriptCall& call)
{
    ScriptErrState& err = m_vm.Err();
    bool put = call.kind == ScriptInvokeKind::Put;
    if (member == kRaise)
        return put ? 438 : Raise(call);
    if (member == kClear)
    {
        if (put || call.argCount)
            return put ? 438 : 450;
        m_vm.ClearErr();
        return 0;
    }
    // A read takes no argument and an assignment exactly one, so args[0] exists below.
    if (call.argCount != (put ? 1 : 0))
        return 450;
    const ScriptValue* v = put ? &call.args[0] : nullptr;
    switch (member)
    {
    case kNumber:
    {
        if (!put)
            return call.result = ScriptValue::Long(static_cast<int32_t>(err.number)), 0;
        // Converted into a local first, so a failed conversion leaves the old number.
        int32_t n;
        if (int e = ScriptConvert::ToLong(*v, n, call.decimalSeparator))
            return e;
        err.number = n;
        return 0;
    }
    case kDescription:
    case kSource:
    {
        std::wstring& field = member == kDescription ? err.description : err.source;
        if (!put)
            return call.result = ScriptValue::Str(field), 0;
        return ScriptConvert::ToString(*v, field, call.decimalSeparator);
    }
    // Writes to the help members are accepted and dropped.
    case kHelpFile:
        if (!put)
            call.result = ScriptValue::Str(L"");
        return 0;
    default:
        if (!put)
            call.result = ScriptValue::Long(0);
        return 0;
    }
}

// Raises by returning the number as Invoke's own error, with source and description left in the
// call: Err.Raise 13 returns 13. Hence 0, which means success, is refused. Arguments four and five
// are accepted but not read.
int ScriptErrObject::Raise(ScriptCall& call)
{
    if (call.argCount < 1 || call.argCount > 5)
        return 450;
    int32_t n;
    if (int e = ScriptConvert::ToLong(call.args[0], n, call.decimalSeparator))
        return e;
    if (n == 0)
        return 5; // Invalid procedure call or argument
    if (call.argCount > 1 && !call.args[1].IsEmpty())
        if (int e = ScriptConvert::ToString(call.args[1], call.source, call.decimalSeparator))
            return e;
    if (call.argCount > 2 && !call.args[2].IsEmpty())
        if (int e = ScriptConvert::ToString(call.args[2], call.description, call.decimalSeparator))
            return e;
    return n;
}
