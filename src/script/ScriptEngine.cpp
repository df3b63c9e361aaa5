// ScriptEngine: compiles blocks and maps failures to the error record.
#include "script/ScriptEngine.h"

#include "script/ScriptLexer.h"
#include "script/ScriptParser.h"
#include "script/ScriptProgram.h"
#include "script/ScriptVm.h"

#include <algorithm>
#include <new>
#include <stdexcept>

namespace
{

// The text by line, each line charged to memory before it is made (the
// list's room as it doubles, too).
void SplitLines(const std::wstring& text, std::vector<std::wstring>& lines,
                ScriptMemory::Hold& memory)
{
    // The loop goes on to i == text.size(), so the last line is stored without a closing break;
    // empty text gives one empty line.
    for (size_t start = 0, i = 0;; ++i)
    {
        if (i < text.size() && text[i] != L'\r' && text[i] != L'\n')
            continue;
        ScriptMemory::RoomForOne(lines, memory);
        memory.Take(ScriptMemory::TextBytes(i - start));
        lines.emplace_back(text, start, i - start);
        if (i == text.size())
            return;
        // CR LF is one break: in "a\r\nb" i steps from 1 to 2 and the next line starts at 3.
        // Without this an empty line would come between and shift later line numbers.
        if (text[i] == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n')
            ++i;
        start = i + 1;
    }
}

std::wstring LineText(const std::vector<std::wstring>* lines, long line)
{
    if (!lines || line < 1 || static_cast<size_t>(line) > lines->size())
        return std::wstring();
    return (*lines)[line - 1];
}

} // namespace

// Members are built in the order the class declares them, so m_program must stay declared before
// m_vm, which is built on it.
ScriptEngine::ScriptEngine()
    : m_program(std::make_unique<ScriptProgram>()), m_vm(std::make_unique<ScriptVm>(*m_program))
{
    m_vm->dialogs = &m_headless;
    m_vm->memoryBudget = kDefaultMemoryBudget;
}

// Defined here because unique_ptr needs the complete ScriptProgram and ScriptVm to delete them,
// and the header only declares these.
ScriptEngine::~ScriptEngine() = default;

void ScriptEngine::Reset()
{
    m_vm->hosts.clear();
    m_vm->ClearErr();
    m_program->Clear();
    m_error = ScriptError();
}

bool ScriptEngine::AddObject(const std::wstring& name, ScriptObject* object, bool globalMembers)
{
    if (name.empty() || !object)
        return false;
    std::wstring lower = ScriptProgram::Lower(name);
    // Names compare in lower case, so "App" and "app" clash.
    for (const ScriptHostEntry& h : m_vm->hosts)
        if (h.lower == lower)
            return false;
    m_vm->hosts.push_back({name, lower, object, globalMembers});
    return true;
}

// Stops at the first stage that fails. The lines are cut first, so that AddCode can quote the
// failing one from the block.
int ScriptEngine::Compile(const std::wstring& text, ScriptBlock& block, ScriptParseError& pe)
{
    try
    {
        SplitLines(text, block.lines, block.memory);
    }
    catch (const std::bad_alloc&)
    {
        // The last line stored stands for the place of failure; with none stored it is 0, and
        // AddCode leaves the error's Text empty.
        pe.line = static_cast<int>(block.lines.size());
        return 1001; // Out of memory
    }
    // Locals die in reverse order, so this must stay declared before tokens.
    ScriptMemory::Hold tokenMemory; // given back once the tokens are gone
    std::vector<ScriptToken> tokens;
    ScriptLexer lexer;
    if (int number = lexer.Tokenize(text, tokens, pe.line, pe.column, tokenMemory))
        return number;
    ScriptParser parser(*m_program);
    return parser.Parse(tokens, block, pe) ? 0 : pe.number;
}

bool ScriptEngine::AddCode(const std::wstring& text)
{
    m_error = ScriptError();
    // The block's text, tokens and tree count against the budget, beside
    // what the earlier blocks of the session still hold.
    ScriptMemory::Scope budget(m_vm->memoryBudget);
    auto block = std::make_unique<ScriptBlock>();
    ScriptParseError pe;
    // Must be taken before Compile, whose parser works on the shared program.
    ScriptProgram::Mark mark = m_program->GetMark();
    if (int number = Compile(text, *block, pe))
    {
        m_program->Rollback(mark); // a block that does not compile declares nothing
        m_error.Number = number;
        m_error.Source = ScriptErrors::kCompileSource;
        m_error.Description = ScriptErrors::Text(number);
        m_error.Line = pe.line;
        m_error.Column = pe.column;
        if (pe.line >= 1 && static_cast<size_t>(pe.line) <= block->lines.size())
            m_error.Text = std::move(block->lines[pe.line - 1]); // the block goes: no copy
        return false;
    }
    // The block is stored before it runs and stays after a run-time failure; only a compile
    // failure is rolled back. The list holds pointers, so m_lines stays valid when it grows.
    m_program->blocks.push_back(std::move(block));
    ScriptBlock& b = *m_program->blocks.back();
    m_lines = &b.lines;
    return Guarded([&] { return m_vm->RunBlock(b); });
}

bool ScriptEngine::Run(const std::wstring& name, std::vector<ScriptValue>& args,
                       ScriptValue& result)
{
    m_error = ScriptError();
    m_lines = m_program->blocks.empty() ? nullptr : &m_program->blocks.back()->lines;
    return Guarded([&] { return m_vm->CallProcedure(name, args, result); });
}

// The state saved first is what Abandon gets when run throws. ok then stays false, so thrown and
// returned failures both reach FillRuntimeError.
template <class F>
bool ScriptEngine::Guarded(F run)
{
    const ScriptVm::State state = m_vm->Save();
    bool ok = false;
    try
    {
        ok = run();
    }
    catch (const std::bad_alloc&)
    {
        m_vm->Abandon(state, 7); // Out of memory
    }
    catch (const std::length_error&)
    {
        // Thrown by standard strings and containers asked for more than their maximum size, so it
        // counts as out of memory too.
        m_vm->Abandon(state, 7);
    }
    catch (...)
    {
        m_vm->Abandon(state, 51); // Internal error
    }
    if (!ok)
        FillRuntimeError();
    return ok;
}

void ScriptEngine::FillRuntimeError()
{
    const ScriptErrState& e = m_vm->Err();
    m_error.Number = e.number;
    m_error.Source = e.source;
    m_error.Description = e.description;
    m_error.Line = e.line;
    m_error.Column = e.column;
    m_error.Text = LineText(m_lines, e.line);
}

bool ScriptEngine::GetGlobal(const std::wstring& name, ScriptValue& out) const
{
    int g = m_program->FindGlobal(ScriptProgram::Lower(name));
    // A negative index means no such global; out is left as it was.
    if (g < 0)
        return false;
    out = m_program->values[g];
    return true;
}

void ScriptEngine::SetDialogs(ScriptDialogs* dialogs)
{
    m_dialogs = dialogs;
    // Null puts the headless answers back, so the pointer set here is never null.
    m_vm->dialogs = dialogs ? dialogs : &m_headless;
}

void ScriptEngine::SetStepLimit(uint64_t steps) { m_vm->stepLimit = steps; }

void ScriptEngine::SetTimeLimit(std::chrono::milliseconds limit) { m_vm->timeLimit = limit; }

void ScriptEngine::SetMemoryBudget(size_t bytes) { m_vm->memoryBudget = bytes; }

void ScriptEngine::SetStopCheck(std::function<bool()> stop) { m_vm->stopCheck = std::move(stop); }

void ScriptEngine::SetDecimalSeparator(wchar_t separator) { m_vm->decimalSeparator = separator; }
