// ScriptObject: what a host object offers to scripts. The engine finds a
// member by name once (ids are cached in the compiled code) and invokes it
// with the arguments already evaluated; a member reports failure by an
// error number (and optionally its own description), never by throwing.
#pragma once

#include <string>
#include <string_view>

#include "script/ScriptValue.h"

enum class ScriptInvokeKind : uint8_t
{
    Get, // a method call or a property read: obj.X, obj.X(a), X a (global member)
    Put, // obj.X = v or obj.X(a) = v: the value is the last argument
};

struct ScriptCall
{
    ScriptInvokeKind kind = ScriptInvokeKind::Get;
    const ScriptValue* args = nullptr; // not owned, argCount values (no references)
    int argCount = 0;
    wchar_t decimalSeparator = L'.'; // the engine's setting, for number texts
    ScriptValue result;              // set by the member; Empty by default
    std::wstring description;        // optional text of a reported error
    std::wstring source;             // optional source of a reported error
};

class ScriptObject
{
public:
    virtual ~ScriptObject() = default;
    // Member id for a name (compared without case), or -1.
    virtual int FindMember(std::wstring_view name) = 0;
    // Member read when the object stands where a value is needed, or -1.
    virtual int DefaultMember() { return -1; }
    // Returns 0 or an error number: 450 for a wrong argument count, 13 for an
    // argument that does not convert, 438 for a member that cannot be put.
    virtual int Invoke(int member, ScriptCall& call) = 0;
};
