// ScriptVm: runs compiled blocks. A tree walker over resolved nodes: locals
// live in one preallocated value stack (a frame per call, no allocation per
// call or per number), names outside the frame are bound on first use.
// Errors travel back as a false/Flow::Error result to the engine's entry;
// On Error Resume Next stops them at the failing statement.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "script/ScriptAst.h"
#include "script/ScriptErrors.h"
#include "script/ScriptObject.h"
#include "script/ScriptOps.h"
#include "script/ScriptProgram.h"

class ScriptDialogs;

// Where index finds its element when v is a one-dimensional array and index
// an Integer or Long within its bounds; -1 otherwise (and for a null index).
inline ptrdiff_t ScriptElementSlot(const ScriptValue& v, const ScriptValue* index)
{
    if (!v.IsArray() || !index ||
        (index->Type() != ScriptType::Integer && index->Type() != ScriptType::Long))
        return -1;
    const ScriptArray* arr = v.AsArray();
    int32_t i = index->AsLong();
    return arr->upper.size() == 1 && i >= 0 && i <= arr->upper[0] ? i : -1;
}

struct ScriptHostEntry
{
    std::wstring name;
    std::wstring lower;
    ScriptObject* object = nullptr; // not owned
    bool globalMembers = false;
};

// The state behind the Err object and the error record.
struct ScriptErrState
{
    long number = 0;
    std::wstring description;
    std::wstring source;
    int line = 0, column = 0;           // statement on which the error arose
    const ScriptBlock* block = nullptr; // block of that statement, not owned
};

class ScriptVm
{
public:
    explicit ScriptVm(ScriptProgram& program);
    ~ScriptVm();

    bool RunBlock(ScriptBlock& block); // false: m_err holds the error
    // Calls a procedure of the program by name (for hosts and tests).
    bool CallProcedure(const std::wstring& name, std::vector<ScriptValue>& args,
                       ScriptValue& result);

    ScriptErrState& Err() { return m_err; }
    void ClearErr();

    // Where a run stands, to go back to after something was thrown.
    struct State
    {
        size_t sp;
        ScriptValue* frame;
        int depth;
        bool resumeNext;
    };
    State Save() const { return {m_sp, m_frame, m_depth, m_resumeNext}; }
    // Ends a run that something thrown broke off: the error number on the
    // statement that was running, and the stack back as it was.
    void Abandon(const State& state, long number);

    // settings (the engine's)
    wchar_t decimalSeparator = L'.';
    uint64_t stepLimit = 0;                 // statements per AddCode, 0: none
    std::chrono::milliseconds timeLimit{0}; // per AddCode, 0: none
    size_t memoryBudget = 0;                // bytes of strings and arrays, 0: none
    std::function<bool()> stopCheck;        // asked with the clock; true ends the run
    ScriptDialogs* dialogs = nullptr;       // not owned, never null while running
    std::vector<ScriptHostEntry> hosts;

private:
    enum class Flow : uint8_t
    {
        Normal,
        Error,
        ExitFor,
        ExitDo,
        ExitProc
    };

    // statements
    Flow ExecBlock(const Block& block);
    // ExecBlock's loop, also in If and in the loop of a For over whole numbers;
    // with InlineIf (a procedure's body) an If runs in place, not through ExecIf.
    template <bool InlineIf = false>
    [[gnu::always_inline]] Flow ExecStatements(const Block& block)
    {
        for (const StmtPtr& p : block)
        {
            Stmt* s = p.get();
            if (!Tick())
                return Flow::Error; // a run limit, which On Error Resume Next does not trap
            if (AssignNumber(s))
                continue;
            // The frequent kinds straight to their code, past Exec's switch.
            Flow f = s->kind == StmtKind::Assign ? (m_cur = s, ExecAssign(s, false))
                     : s->kind == StmtKind::If   ? (m_cur = s, InlineIf ? IfInPlace(s) : ExecIf(s))
                                                 : Exec(s);
            if (f == Flow::Normal)
                continue;
            if (f == Flow::Error && m_resumeNext && m_err.number != ScriptErrors::kTimeout &&
                m_err.number != ScriptErrors::kStopped)
                continue;
            return f;
        }
        return Flow::Normal;
    }
    Flow Exec(Stmt* s);
    Flow ExecAssign(Stmt* s, bool isSet);
    bool AppendInPlace(Stmt* s, bool& done);
    bool AssignTo(Expr* target, ScriptValue& v);
    bool AssignElement(Expr* target, ScriptValue* var, ScriptValue& v, bool& done);
    Flow ExecIf(Stmt* s);
    [[gnu::always_inline]] Flow IfInPlace(Stmt* s)
    {
        for (size_t i = 0; i < s->conds.size(); ++i)
        {
            bool c;
            if (!EvalCondition(s->conds[i].get(), c))
                return Flow::Error;
            if (c)
                return ExecStatements(s->blocks[i]);
        }
        return ExecStatements(s->elseBlock);
    }
    Flow ExecFor(Stmt* s);
    Flow ExecForDouble(Stmt* s, ScriptValue* var, double from, double to, double step);
    Flow ExecForEach(Stmt* s);
    Flow ExecDo(Stmt* s);
    Flow ExecWhile(Stmt* s);
    Flow ExecSelect(Stmt* s);
    Flow ExecDim(Stmt* s, bool redim);
    Flow ExecErase(Stmt* s);
    bool CaseMatches(const ScriptValue& subject, CaseItem& item, bool& match);
    // One step: a counter compare, and with a time limit or stop check
    // the work since the clock's last reading; the rest out of line.
    bool Tick()
    {
        if (++m_steps < m_tickAt && !(m_watch && WorkDue())) [[likely]]
            return true;
        return TickSlow();
    }
    [[gnu::noinline]] bool TickSlow();
    bool WorkDue() const;
    // Whether the clock is to be read now: every 1024 steps, and sooner
    // when the steps since the last reading made or scanned much text.
    bool ClockDue();
    void StartClock();

    // expressions
    bool Eval(Expr* e, ScriptValue& out);
    bool EvalName(Expr* e, ScriptValue& out);
    bool EvalMember(Expr* e, ScriptValue& out);
    bool EvalBinary(Expr* e, ScriptValue& out);
    // e a Binary node with numeric 1; None: take the general path.
    ScriptNum EvalNum(Expr* e) { return e->num(*this, e); }
    // e is a tree that EvalNum takes; decided on first sight.
    bool IsNumericTree(Expr* e)
    {
        if (e->kind != ExprKind::Binary)
            return false;
        if (e->numeric < 0)
            CompileNum(e);
        return e->numeric > 0;
    }
    // e's number straight into out when e is such a tree over plain numbers.
    bool StoreNumber(Expr* e, ScriptValue& out)
    {
        if (!IsNumericTree(e))
            return false;
        ScriptNum r = EvalNum(e);
        if (!r.Ok())
            return false;
        r.Store(out);
        return true;
    }
    // "local = numeric tree" (or another local, or a(i) = ...) with a plain
    // number as its value: stored, and true; false leaves the statement to
    // Exec (the tree has no side effects, so that evaluating it again there
    // changes nothing).
    [[gnu::always_inline]] bool AssignNumber(Stmt* s)
    {
        if (!s->localTarget)
            return false;
        Expr* t = s->target.get();
        Expr* e = s->value.get();
        ScriptNum r;
        if (IsNumericTree(e))
        {
            r = EvalNum(e);
        }
        else if (e->kind == ExprKind::Local && !e->hasArgs)
        {
            const ScriptValue* v = &m_frame[e->slot]; // a copy of a local's number
            r = ScriptNum::Of(e->param && v->IsRef() ? *v->RefTarget() : *v);
        }
        else
        {
            return false;
        }
        if (!r.Ok())
            return false;
        ScriptValue* var;
        if (t->hasArgs)
        {
            // a(i) = number on a local array: the element in place
            NoteSubscript(t);
            if (!(var = ElementInPlace(t)))
                return false;
        }
        else
        {
            var = &m_frame[t->slot];
            if (t->param && var->IsRef())
                var = var->RefTarget();
        }
        m_cur = s;
        r.Store(*var);
        return true;
    }
    [[gnu::noinline]] ScriptNum NumLeaf(const Expr* e); // the rarer operands, out of the hot path
    static int8_t NumericTree(const Expr* e);
    static void CompileNum(Expr* e); // numeric and num for e and its operator nodes
    // Notes e's subscript slot when e is a(i) of a local with a plain local subscript.
    static void NoteSubscript(Expr* e)
    {
        if (e->subscript >= 0 || e->kind != ExprKind::Local || e->args.size() != 1)
            return;
        const Expr* ix = e->args[0].get();
        if (ix->kind == ExprKind::Local && !ix->hasArgs && !ix->param)
            e->subscript = ix->slot;
    }
    [[gnu::noinline]] bool EvalBinaryGeneral(Expr* e, ScriptValue& out);
    // EvalBinaryGeneral past the fast operators: a and b are the operands,
    // in place or in ta and tb.
    [[gnu::noinline]] bool EvalBinaryValues(Expr* e, const ScriptValue* a, const ScriptValue* b,
                                            ScriptValue& ta, ScriptValue& tb, ScriptValue& out);
    // An operand not read in place: straight to the operator or the call,
    // the frequent ones.
    bool EvalOperand(Expr* e, ScriptValue& out)
    {
        if (e->kind == ExprKind::Binary)
            return EvalBinary(e, out);
        if (e->kind == ExprKind::Name && e->bind.kind == BindKind::Proc)
            return CallProc(e->bind.proc, &e->args, out);
        return Eval(e, out);
    }
    // A variable's or constant's value in place, else null.
    [[gnu::always_inline]] const ScriptValue* Peek(const Expr* e)
    {
        switch (e->kind)
        {
        case ExprKind::Literal: return &e->value;
        case ExprKind::Local:
        {
            if (e->hasArgs)
                return nullptr;
            const ScriptValue* v = &m_frame[e->slot];
            return v->IsRef() ? v->RefTarget() : v;
        }
        case ExprKind::Name:
            if (e->hasArgs || e->bind.kind != BindKind::Global)
                return nullptr;
            return &m_program.values[e->bind.index];
        default: return nullptr;
        }
    }
    // Peek, also of a(i).
    const ScriptValue* PeekLeaf(const Expr* e);
    // a(i) of a one-dimensional local array with a plain subscript, made
    // writable; null when it is anything else or out of range.
    ScriptValue* ElementInPlace(Expr* e)
    {
        ScriptValue* v = &m_frame[e->slot];
        if (e->param && v->IsRef())
            v = v->RefTarget();
        const Expr* ix = e->args[0].get();
        const ScriptValue* index;
        if (e->subscript >= 0)
        {
            index = &m_frame[e->subscript];
        }
        else if (ix->kind == ExprKind::Local && !ix->hasArgs)
        {
            index = &m_frame[ix->slot];
            if (ix->param && index->IsRef())
                index = index->RefTarget();
        }
        else
        {
            index = Peek(ix);
        }
        ptrdiff_t k = ScriptElementSlot(*v, index);
        return k < 0 ? nullptr : &v->MutableArray()->items[static_cast<size_t>(k)];
    }
    bool EvalUnary(Expr* e, ScriptValue& out);
    bool EvalValue(Expr* e, ScriptValue& out); // with objects reduced to their default value
    bool EvalCondition(Expr* e, bool& out)
    {
        if (IsNumericTree(e))
        { // a numeric comparison: its truth directly
            ScriptNum n = EvalNum(e);
            if (n.type == ScriptType::Boolean)
                return out = n.L() != 0, true;
        }
        return EvalConditionGeneral(e, out);
    }
    [[gnu::noinline]] bool EvalConditionGeneral(Expr* e, bool& out);
    bool Index(const ScriptValue& v, Expr* e, ScriptValue& out);
    bool IndexOf(Expr* e, int32_t& index); // one subscript, rounded to a Long
    bool ElementOf(ScriptValue& var, Expr* e, ScriptValue*& element);
    bool Bind(Expr* e);
    // The variable a name stands for: false on an error, var null when the
    // name is no variable (a procedure, a built-in, ...).
    bool VarRef(Expr* e, ScriptValue*& var);
    bool NeedVar(Expr* e, ScriptValue*& var); // as VarRef, error 501 when no variable
    bool Reduce(ScriptValue& v);              // object -> its default member's value

    // calls
    bool CallProc(ScriptProc* proc, std::vector<ExprPtr>* args, ScriptValue& out);
    bool CallProcValues(ScriptProc* proc, std::vector<ScriptValue>& args, ScriptValue& out);
    // The rest of a call from argument from on, through BindArg (array
    // elements ByRef among them, copied back when the call ends).
    [[gnu::noinline]] bool CallBinding(ScriptProc* proc, std::vector<ExprPtr>& args, size_t from,
                                       size_t base, ScriptValue& out);
    [[gnu::always_inline]] bool RunBody(ScriptProc* proc, ScriptValue* frame); // false on an error
    // The result into out, the frame taken down; gives back ok.
    bool EndCall(ScriptProc* proc, size_t base, bool ok, ScriptValue& out);
    // An array element passed ByRef: copied in, and back when the call ends.
    struct ElementArg
    {
        size_t slot;
        ScriptValue* var; // the array variable, not owned
        std::vector<int32_t> indices;
    };
    bool BindArg(const ScriptParam& p, Expr* arg, ScriptValue& slot, size_t index,
                 std::vector<ElementArg>& elements);
    bool BindElement(Expr* arg, ScriptValue& slot, size_t index, std::vector<ElementArg>& elements);
    void WriteBack(const std::vector<ElementArg>& elements, ScriptValue* frame);
    bool CallBuiltin(int index, Expr* e, ScriptValue& out);
    bool InvokeHost(ScriptObject* o, int member, ScriptInvokeKind kind, Expr* e,
                    const ScriptValue* put, ScriptValue& out);
    bool EvalArgs(Expr* e, size_t base);
    void PopTemps(size_t base)
    {
        // Freeing a value runs no script: the stack stays where it is meanwhile.
        ScriptValue* p = m_stack.data();
        for (size_t i = m_sp; i > base; --i)
            p[i - 1].Clear();
        m_sp = base;
    }

    bool Fail(long number);
    bool FailWith(long number, const std::wstring& description, const std::wstring& source);

    friend class ScriptErrObject;
    friend struct ScriptVmNum;
    ScriptProgram& m_program;
    std::unique_ptr<ScriptObject> m_errObject; // the Err object
    std::vector<ScriptValue> m_stack;          // frames and call temporaries; never reallocated
    size_t m_sp = 0;                           // first free slot of m_stack
    ScriptValue* m_frame = nullptr;            // slots of the running procedure, null at top level
    bool m_resumeNext = false;                 // On Error Resume Next in the running procedure
    bool m_explicit = false;                   // Option Explicit of the running block
    int m_depth = 0;                           // procedure call depth
    // The lowest machine-stack address a procedure call may start at: a
    // quarter of the thread's stack stays free below it (null: no guard).
    const char* m_pStackFloor = nullptr;
    Stmt* m_cur = nullptr;                // statement being executed, not owned
    const ScriptBlock* m_block = nullptr; // block being run, not owned
    uint64_t m_steps = 0;
    // The step at which Tick looks further: one past the step limit, or the
    // next clock reading when watching; set by StartClock and TickSlow.
    uint64_t m_tickAt = 0;
    bool m_watch = false; // a time limit or a stop check is set for this run
    std::chrono::steady_clock::time_point m_deadline;
    uint64_t m_scanned = 0;     // bytes of text that builtins took and gave
    uint64_t m_workAtClock = 0; // charged and scanned bytes at the last clock reading
    ScriptErrState m_err;
};
