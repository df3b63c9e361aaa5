// ScriptProgram: what the blocks of one engine session declared: global
// variables and constants, procedures, and the top-level code of each
// block. Filled by the parser, run by the evaluator, emptied by Reset.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "script/ScriptAst.h"
#include "script/ScriptMemory.h"

struct ScriptGlobal
{
    std::wstring name;
    bool readOnly = false; // a Const
};

struct ScriptBlock
{
    Block code;
    bool optionExplicit = false;
    std::vector<std::wstring> lines; // the block's text by line, for error records
    ScriptMemory::Hold memory;       // what the lines, the tokens' names and the tree take
};

class ScriptProgram
{
public:
    static std::wstring Lower(std::wstring_view name);

    int FindGlobal(const std::wstring& lower) const;
    // Declares (or finds) a global; its value starts Empty. Charges the
    // memory of the entry (std::bad_alloc past the budget).
    int DeclareGlobal(const std::wstring& name, bool readOnly);
    ScriptProc* FindProc(const std::wstring& lower) const;
    bool AddProc(std::unique_ptr<ScriptProc> proc); // false when the name is taken
    void Clear();

    // What a block declared can be taken back when the block does not compile.
    struct Mark
    {
        size_t globals = 0;
        size_t procs = 0;
    };
    Mark GetMark() const { return {globals.size(), m_procOrder.size()}; }
    void Rollback(const Mark& mark);

    // Values live in a deque: a ByRef reference to a global stays valid when
    // a run creates further (implicit) globals.
    std::deque<ScriptValue> values;
    std::vector<ScriptGlobal> globals;
    std::vector<std::unique_ptr<ScriptBlock>> blocks;

private:
    ScriptMemory::Hold m_memory; // what the tables of globals and procedures take
    std::unordered_map<std::wstring, int> m_globalIndex; // lower-case name -> index
    std::unordered_map<std::wstring, std::unique_ptr<ScriptProc>> m_procs; // lower-case name
    std::vector<std::wstring> m_procOrder; // lower-case names in declaration order
};
