// ScriptVm: statements, loops, declarations and the run limits.
// Expressions and calls are in ScriptVmEval.cpp.
#include "script/ScriptVm.h"

#include <algorithm>
#include <cmath>

#include <pthread.h>

#include "script/ScriptConvert.h"
#include "script/ScriptErrObject.h"
#include "script/ScriptErrors.h"
#include "script/ScriptMemory.h"
#include "script/ScriptOps.h"

namespace
{

constexpr size_t kStackSlots = 1 << 16;

// A quarter of the thread's stack above its end, below which no procedure
// call starts; null when the stack is not known.
const char* FindStackFloor()
{
    pthread_attr_t attr;
    if (pthread_getattr_np(pthread_self(), &attr) != 0)
        return nullptr;
    void* pAddr = nullptr;
    size_t size = 0;
    const bool bKnown = pthread_attr_getstack(&attr, &pAddr, &size) == 0 && pAddr && size;
    pthread_attr_destroy(&attr);
    return bKnown ? static_cast<const char*>(pAddr) + size / 4 : nullptr;
}

// The same, found once per thread: asking the system reads the process's
// memory map, which costs more than a short run.
const char* StackFloor()
{
    thread_local const char* const pFloor = FindStackFloor();
    return pFloor;
}

bool IsIntegral(ScriptType t) { return t == ScriptType::Integer || t == ScriptType::Long; }

} // namespace

ScriptVm::ScriptVm(ScriptProgram& program)
    : m_program(program), m_errObject(std::make_unique<ScriptErrObject>(*this)),
      m_stack(kStackSlots)
{}

ScriptVm::~ScriptVm() = default;

void ScriptVm::ClearErr()
{
    m_err.number = 0;
    m_err.description.clear();
    m_err.source.clear();
}

bool ScriptVm::FailWith(long number, const std::wstring& description, const std::wstring& source)
{
    m_err.number = number;
    m_err.description = description.empty() ? ScriptErrors::Text(number) : description;
    m_err.source = source.empty() ? ScriptErrors::kRuntimeSource : source;
    m_err.line = m_cur ? m_cur->line : 0;
    m_err.column = m_cur ? m_cur->column : 0;
    return false;
}

void ScriptVm::Abandon(const State& state, long number)
{
    Fail(number);
    while (m_sp > state.sp)
        m_stack[--m_sp].Clear();
    m_frame = state.frame;
    m_depth = state.depth;
    m_resumeNext = state.resumeNext;
    m_cur = nullptr;
}

bool ScriptVm::Fail(long number) { return FailWith(number, std::wstring(), std::wstring()); }

bool ScriptVm::RunBlock(ScriptBlock& block)
{
    m_block = &block;
    m_explicit = block.optionExplicit;
    m_resumeNext = false;
    m_frame = nullptr;
    StartClock();
    ClearErr();
    if (m_depth == 0)
        m_pStackFloor = StackFloor();
    ScriptMemory::Scope budget(memoryBudget);
    Flow f = ExecBlock(block.code);
    m_cur = nullptr;
    return f != Flow::Error;
}

bool ScriptVm::CallProcedure(const std::wstring& name, std::vector<ScriptValue>& args,
                             ScriptValue& result)
{
    StartClock();
    ClearErr();
    ScriptProc* proc = m_program.FindProc(ScriptProgram::Lower(name));
    if (!proc)
        return Fail(35); // Sub or Function not defined
    if (m_depth == 0)
        m_pStackFloor = StackFloor();
    ScriptMemory::Scope budget(memoryBudget);
    return CallProcValues(proc, args, result);
}

namespace
{
// About a millisecond of making or scanning text.
constexpr uint64_t kWorkPerReading = uint64_t(1) << 20;
} // namespace

bool ScriptVm::WorkDue() const
{
    return ScriptMemory::ChargedSoFar() + m_scanned - m_workAtClock >= kWorkPerReading;
}

bool ScriptVm::TickSlow()
{
    if (stepLimit && m_steps > stepLimit)
        return Fail(ScriptErrors::kTimeout);
    // The next step that needs more than the counter: one past the limit,
    // the next multiple of 1024 when the clock is watched.
    uint64_t nAt = stepLimit && stepLimit < UINT64_MAX ? stepLimit + 1 : UINT64_MAX;
    if (m_watch)
        nAt = std::min(nAt, (m_steps | 1023) + 1);
    m_tickAt = nAt;
    if (!m_watch || !ClockDue())
        return true;
    if (timeLimit.count() && std::chrono::steady_clock::now() > m_deadline)
        return Fail(ScriptErrors::kTimeout);
    if (stopCheck && stopCheck())
        return Fail(ScriptErrors::kStopped);
    return true;
}

void ScriptVm::StartClock()
{
    m_steps = 0;
    m_tickAt = 0; // the first step sets the next
    m_watch = timeLimit.count() || stopCheck;
    m_deadline = std::chrono::steady_clock::now() + timeLimit;
    m_workAtClock = ScriptMemory::ChargedSoFar() + m_scanned;
}

bool ScriptVm::ClockDue()
{
    const uint64_t nWork = ScriptMemory::ChargedSoFar() + m_scanned;
    if ((m_steps & 1023) != 0 && nWork - m_workAtClock < kWorkPerReading)
        return false;
    m_workAtClock = nWork;
    return true;
}

ScriptVm::Flow ScriptVm::ExecBlock(const Block& block) { return ExecStatements(block); }

ScriptVm::Flow ScriptVm::Exec(Stmt* s)
{
    m_cur = s;
    switch (s->kind)
    {
    case StmtKind::Assign: return ExecAssign(s, false);
    case StmtKind::Set: return ExecAssign(s, true);
    case StmtKind::Call:
    {
        ScriptValue discard; // here, not per statement: its destructor is not free
        return Eval(s->target.get(), discard) ? Flow::Normal : Flow::Error;
    }
    case StmtKind::If: return ExecIf(s);
    case StmtKind::For: return ExecFor(s);
    case StmtKind::ForEach: return ExecForEach(s);
    case StmtKind::Do: return ExecDo(s);
    case StmtKind::While: return ExecWhile(s);
    case StmtKind::Select: return ExecSelect(s);
    case StmtKind::Exit:
        return s->exitKind == ExitKind::Do    ? Flow::ExitDo
               : s->exitKind == ExitKind::For ? Flow::ExitFor
                                              : Flow::ExitProc;
    case StmtKind::OnErrorResume:
        m_resumeNext = true;
        ClearErr();
        return Flow::Normal;
    case StmtKind::OnErrorGoto0:
        m_resumeNext = false;
        ClearErr();
        return Flow::Normal;
    case StmtKind::Dim: return ExecDim(s, false);
    case StmtKind::ReDim: return ExecDim(s, true);
    case StmtKind::Erase: return ExecErase(s);
    case StmtKind::Nop: return Flow::Normal;
    }
    return Flow::Normal;
}

ScriptVm::Flow ScriptVm::ExecAssign(Stmt* s, bool isSet)
{
    Expr* t = s->target.get();
    if (t->kind == ExprKind::Local && !t->hasArgs && !isSet && !s->flag)
    {
        // The hot case: a local takes the value directly, without a temporary.
        ScriptValue* var = &m_frame[t->slot];
        if (var->IsRef())
            var = var->RefTarget();
        Expr* e = s->value.get();
        if (StoreNumber(e, *var))
            return Flow::Normal; // a number straight into the slot
        if (!(e->kind == ExprKind::Binary ? EvalBinaryGeneral(e, *var) : EvalOperand(e, *var)))
            return Flow::Error;
        return !var->IsObject() || Reduce(*var) ? Flow::Normal : Flow::Error;
    }
    bool done = false;
    if (t->kind == ExprKind::Local && t->args.size() == 1 && !isSet && !s->flag)
    {
        // a(i) = v on a local array: straight to the element, as AssignTo would.
        Expr* e = s->value.get();
        if (IsNumericTree(e))
        {
            // A numeric tree has no side effects: when the element cannot be
            // written in place, the general path below evaluates it again.
            ScriptNum r = EvalNum(e);
            ScriptValue* element = r.Ok() ? ElementInPlace(t) : nullptr;
            if (element)
                return r.Store(*element), Flow::Normal;
        }
        ScriptValue v;
        if (!EvalValue(s->value.get(), v))
            return Flow::Error;
        ScriptValue* var = &m_frame[t->slot];
        if (var->IsRef())
            var = var->RefTarget();
        if (!AssignElement(t, var, v, done))
            return Flow::Error;
        return done || AssignTo(t, v) ? Flow::Normal : Flow::Error;
    }
    if (s->flag && !AppendInPlace(s, done))
        return Flow::Error;
    if (done)
        return Flow::Normal;
    if (!isSet && !t->hasArgs && t->kind == ExprKind::Name && t->bind.kind == BindKind::Global)
    {
        ScriptValue* var = nullptr;
        if (!VarRef(t, var))
            return Flow::Error;
        if (var)
            return EvalValue(s->value.get(), *var) ? Flow::Normal : Flow::Error;
    }
    ScriptValue v;
    if (!(isSet ? Eval(s->value.get(), v) : EvalValue(s->value.get(), v)))
        return Flow::Error;
    if (isSet && !v.IsObject())
        return Fail(424), Flow::Error; // Object required
    return AssignTo(t, v) ? Flow::Normal : Flow::Error;
}

bool ScriptVm::AssignElement(Expr* t, ScriptValue* var, ScriptValue& v, bool& done)
{
    // a(i) = v on a one-dimensional array, the common case of array loops.
    if (!var->IsArray() || var->AsArray()->upper.size() != 1)
        return true;
    int32_t i;
    if (!IndexOf(t->args[0].get(), i))
        return false;
    if (!var->IsArray() || var->AsArray()->upper.size() != 1)
        return Fail(13); // the subscript replaced it
    ScriptArray* a = var->MutableArray();
    if (i < 0 || i > a->upper[0])
        return Fail(9);
    a->items[static_cast<size_t>(i)] = std::move(v);
    done = true;
    return true;
}

bool ScriptVm::AppendInPlace(Stmt* s, bool& done)
{
    // "s = s & x" where s holds a text: append to it rather than copy it.
    ScriptValue* var = nullptr;
    if (!VarRef(s->target.get(), var))
        return false;
    if (!var || !var->IsString())
        return true;
    ScriptValue v;
    if (!EvalValue(s->value->b.get(), v))
        return false;
    std::wstring own; // a number's text; a string is appended from its own
    if (!v.IsNull() && !v.IsString())
        if (int e = ScriptConvert::ToString(v, own, decimalSeparator))
            return Fail(e);
    if (!var->IsString())
        return Fail(13); // the right side replaced the variable
    const std::wstring& tail = v.IsString() ? v.AsString() : own;
    const size_t nLength = var->AsString().size() + tail.size();
    const size_t nRoom = var->AsString().capacity();
    if (nLength > nRoom)
    {
        // Doubled as the library would where the budget allows, else to
        // what is left of it (growing by a little only would copy the
        // text again on every append).
        const size_t nLeft = ScriptMemory::Room() / sizeof(wchar_t);
        if (nLeft < nLength)
            return Fail(7); // Out of memory
        ScriptMemory::ReserveExactly(var->MutableString(),
                                     std::max(nLength, std::min(2 * nRoom, nLeft)));
    }
    var->MutableString() += tail;
    var->Recharge();
    done = true;
    return true;
}

bool ScriptVm::AssignTo(Expr* t, ScriptValue& v)
{
    ScriptValue ignored;
    if (t->kind == ExprKind::Member)
    {
        ScriptValue obj;
        if (!Eval(t->a.get(), obj))
            return false;
        if (!obj.IsObject() || !obj.AsObject())
            return Fail(424);
        ScriptObject* o = obj.AsObject();
        if (t->memberOf != o)
        {
            t->memberId = o->FindMember(t->name);
            t->memberOf = o;
        }
        if (t->memberId < 0)
            return Fail(438);
        return InvokeHost(o, t->memberId, ScriptInvokeKind::Put, t, &v, ignored);
    }
    if (t->kind == ExprKind::Literal)
        return Fail(501); // Illegal assignment
    if (t->kind == ExprKind::Name && t->bind.kind == BindKind::Unbound && !Bind(t))
        return false;
    if (t->kind == ExprKind::Name && t->bind.kind == BindKind::HostMember)
        return InvokeHost(t->bind.object, t->bind.index, ScriptInvokeKind::Put, t, &v, ignored);
    ScriptValue* var = nullptr;
    if (!NeedVar(t, var))
        return false;
    bool done = false;
    if (t->args.size() == 1 && !AssignElement(t, var, v, done))
        return false;
    if (done)
        return true;
    if (!t->hasArgs || (t->args.empty() && !var->IsArray()))
    {
        *var = std::move(v);
        return true;
    }
    ScriptValue* element = nullptr;
    if (!ElementOf(*var, t, element))
        return false;
    *element = std::move(v);
    return true;
}

ScriptVm::Flow ScriptVm::ExecIf(Stmt* s) { return IfInPlace(s); }

ScriptVm::Flow ScriptVm::ExecFor(Stmt* s)
{
    ScriptValue from, to, step = ScriptValue::Int(1), n;
    if (!EvalValue(s->value.get(), from) || !EvalValue(s->limit.get(), to))
        return Flow::Error;
    if (s->step && !EvalValue(s->step.get(), step))
        return Flow::Error;
    for (ScriptValue* v : {&from, &to, &step})
    {
        if (int e = ScriptConvert::ToNumber(*v, n, decimalSeparator))
            return Fail(e), Flow::Error;
        *v = n;
    }
    ScriptValue* var = nullptr;
    if (!NeedVar(s->target.get(), var))
        return Flow::Error;
    m_cur = s;
    if (!IsIntegral(from.Type()) || !IsIntegral(to.Type()) || !IsIntegral(step.Type()))
    {
        double f, t, st;
        ScriptConvert::ToDouble(from, f, decimalSeparator);
        ScriptConvert::ToDouble(to, t, decimalSeparator);
        ScriptConvert::ToDouble(step, st, decimalSeparator);
        return ExecForDouble(s, var, f, t, st);
    }
    bool wide = from.Type() == ScriptType::Long || to.Type() == ScriptType::Long ||
                step.Type() == ScriptType::Long;
    int64_t i = from.AsLong(), limit = to.AsLong(), st = step.AsLong();
    while (st >= 0 ? i <= limit : i >= limit)
    {
        // The counter straight into its slot, typed as ScriptValue::Integral does.
        if (i >= -32768 && i <= 32767)
            var->SetNumber(ScriptType::Integer, static_cast<int32_t>(i));
        else if (i >= INT32_MIN && i <= INT32_MAX)
            var->SetNumber(ScriptType::Long, static_cast<int32_t>(i));
        else
            *var = ScriptValue::Integral(i);
        Flow f = ExecStatements(s->blocks[0]);
        if (f == Flow::ExitFor)
            return Flow::Normal;
        if (f != Flow::Normal)
            return f;
        if (!Tick())
            return Flow::Error;
        if (IsIntegral(var->Type()))
        {
            i = var->AsLong();
        }
        else
        {
            // The body gave the counter a fraction (or a text): it counts on in
            // Doubles, as the variant addition of Next would.
            double d;
            if (int e = ScriptConvert::ToDouble(*var, d, decimalSeparator))
                return Fail(e), Flow::Error;
            return ExecForDouble(s, var, d + static_cast<double>(st), static_cast<double>(limit),
                                 static_cast<double>(st));
        }
        i += st;
    }
    // A loop that ran out leaves its variable one step past the limit.
    *var = !wide && i >= -32768 && i <= 32767 ? ScriptValue::Int(static_cast<int32_t>(i))
                                              : ScriptValue::Integral(i);
    return Flow::Normal;
}

ScriptVm::Flow ScriptVm::ExecForDouble(Stmt* s, ScriptValue* var, double from, double to,
                                       double step)
{
    double d = from;
    while (step >= 0 ? d <= to : d >= to)
    {
        *var = ScriptValue::Double(d);
        Flow f = ExecBlock(s->blocks[0]);
        if (f == Flow::ExitFor)
            return Flow::Normal;
        if (f != Flow::Normal)
            return f;
        if (!Tick())
            return Flow::Error;
        if (int e = ScriptConvert::ToDouble(*var, d, decimalSeparator))
            return Fail(e), Flow::Error;
        d += step;
    }
    *var = ScriptValue::Double(d);
    return Flow::Normal;
}

ScriptVm::Flow ScriptVm::ExecForEach(Stmt* s)
{
    ScriptValue coll;
    if (!Eval(s->value.get(), coll))
        return Flow::Error;
    if (!coll.IsArray())
        return Fail(coll.IsObject() ? 451 : 13), Flow::Error; // Object not a collection
    ScriptValue* var = nullptr;
    if (!NeedVar(s->target.get(), var))
        return Flow::Error;
    const ScriptArray* a = coll.AsArray(); // kept alive by coll while the body runs
    for (const ScriptValue& item : a->items)
    {
        *var = item;
        Flow f = ExecBlock(s->blocks[0]);
        if (f == Flow::ExitFor)
            break;
        if (f != Flow::Normal)
            return f;
        if (!Tick())
            return Flow::Error;
    }
    return Flow::Normal;
}

ScriptVm::Flow ScriptVm::ExecDo(Stmt* s)
{
    while (true)
    {
        bool c = true;
        if (s->flag && s->value)
        {
            if (!EvalCondition(s->value.get(), c))
                return Flow::Error;
            if (c == s->until)
                break;
        }
        Flow f = ExecBlock(s->blocks[0]);
        if (f == Flow::ExitDo)
            break;
        if (f != Flow::Normal)
            return f;
        if (!Tick())
            return Flow::Error;
        if (!s->flag && s->value)
        {
            m_cur = s;
            if (!EvalCondition(s->value.get(), c))
                return Flow::Error;
            if (c == s->until)
                break;
        }
    }
    return Flow::Normal;
}

ScriptVm::Flow ScriptVm::ExecWhile(Stmt* s)
{
    while (true)
    {
        bool c;
        m_cur = s;
        if (!EvalCondition(s->value.get(), c))
            return Flow::Error;
        if (!c)
            return Flow::Normal;
        Flow f = ExecBlock(s->blocks[0]);
        if (f != Flow::Normal)
            return f;
        if (!Tick())
            return Flow::Error;
    }
}

ScriptVm::Flow ScriptVm::ExecSelect(Stmt* s)
{
    ScriptValue subject;
    if (!EvalValue(s->value.get(), subject))
        return Flow::Error;
    for (CaseClause& clause : s->cases)
    {
        bool match = clause.items.empty();
        for (CaseItem& item : clause.items)
        {
            if (!CaseMatches(subject, item, match))
                return Flow::Error;
            if (match)
                break;
        }
        if (match)
            return ExecBlock(clause.body);
    }
    return Flow::Normal;
}

bool ScriptVm::CaseMatches(const ScriptValue& subject, CaseItem& item, bool& match)
{
    ScriptValue a, r;
    if (!EvalValue(item.a.get(), a))
        return false;
    BinOp op = item.kind == CaseItem::Compare
                   ? item.op
                   : (item.kind == CaseItem::Range ? BinOp::Ge : BinOp::Eq);
    if (int e = ScriptOps::Binary(op, subject, a, r, decimalSeparator, false, item.a->literal))
        return Fail(e);
    match = r.Type() == ScriptType::Boolean && r.AsBool();
    if (!match || item.kind != CaseItem::Range)
        return true;
    ScriptValue b;
    if (!EvalValue(item.b.get(), b))
        return false;
    if (int e =
            ScriptOps::Binary(BinOp::Le, subject, b, r, decimalSeparator, false, item.b->literal))
        return Fail(e);
    match = r.Type() == ScriptType::Boolean && r.AsBool();
    return true;
}

ScriptVm::Flow ScriptVm::ExecDim(Stmt* s, bool redim)
{
    for (DimItem& d : s->dims)
    {
        std::vector<int32_t> upper;
        for (ExprPtr& b : d.bounds)
        {
            ScriptValue v;
            int32_t n;
            if (!EvalValue(b.get(), v))
                return Flow::Error;
            if (int e = ScriptConvert::ToLong(v, n, decimalSeparator))
                return Fail(e), Flow::Error;
            if (n < -1)
                return Fail(9), Flow::Error;
            upper.push_back(n);
        }
        ScriptValue* var = nullptr;
        if (!NeedVar(d.target.get(), var))
            return Flow::Error;
        // Counted up to just beyond the cap, so that it cannot overflow.
        size_t count = upper.empty() ? 0 : 1;
        for (int32_t u : upper)
            count = count > (1u << 26) ? count : count * (static_cast<size_t>(u) + 1);
        if (std::find(upper.begin(), upper.end(), -1) != upper.end())
            count = 0;
        if (count > (1u << 26) || !ScriptMemory::Afford(count * sizeof(ScriptValue)))
            return Fail(7), Flow::Error; // Out of memory
        if (redim && var->IsArray())
        {
            ScriptArray* a = var->MutableArray();
            if (a->fixed)
                return Fail(10), Flow::Error; // This array is fixed or temporarily locked
            if (s->flag)
            {
                if (!a->upper.empty() &&
                    (a->upper.size() != upper.size() ||
                     !std::equal(upper.begin(), upper.end() - 1, a->upper.begin())))
                    return Fail(9), Flow::Error;
                a->upper = upper;
                a->items.resize(count);
                var->Recharge();
                continue;
            }
        }
        auto* a = new ScriptArray;
        a->fixed = !redim && !upper.empty();
        a->upper = std::move(upper);
        a->items.resize(count);
        *var = ScriptValue::Array(a);
    }
    return Flow::Normal;
}

ScriptVm::Flow ScriptVm::ExecErase(Stmt* s)
{
    ScriptValue* var = nullptr;
    if (!NeedVar(s->target.get(), var))
        return Flow::Error;
    if (!var->IsArray())
        return Fail(13), Flow::Error;
    ScriptArray* a = var->MutableArray();
    if (a->fixed)
    {
        for (ScriptValue& v : a->items)
            v.Clear();
    }
    else
    {
        a->upper.clear();
        a->items.clear();
    }
    return Flow::Normal;
}
