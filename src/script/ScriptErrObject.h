// ScriptErrObject: the script's Err object (Number, Description, Source,
// Clear, Raise), a view on the run's error state.
#pragma once

#include "script/ScriptObject.h"

class ScriptVm;

class ScriptErrObject : public ScriptObject
{
public:
    explicit ScriptErrObject(ScriptVm& vm) : m_vm(vm) {}

    // ScriptObject
    int FindMember(std::wstring_view name) override;
    int DefaultMember() override { return 0; } // Number
    int Invoke(int member, ScriptCall& call) override;

private:
    int Raise(ScriptCall& call);
    ScriptVm& m_vm; // owner
};
