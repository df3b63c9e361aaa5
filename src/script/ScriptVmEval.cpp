// ScriptVm: expressions, name binding, arrays and calls.
#include "script/ScriptBuiltins.h"
#include "script/ScriptConvert.h"
#include "script/ScriptErrObject.h"
#include "script/ScriptErrors.h"
#include "script/ScriptOps.h"
#include "script/ScriptVm.h"

namespace
{

// Compared with m_depth, which RunBody raises by one around each body, so a call made with 400
// bodies already running fails with 28.
constexpr int kMaxDepth = 400;        // procedure nesting before "Out of stack space"
// Also the fixed size of Indices::at, so an argument count has to be compared with it before the
// subscripts are filled in.
constexpr size_t kMaxDims = 60;       // array dimensions
// CallProc and EvalArgs both demand this margin. InvokeHost relies on it when it pushes the value
// to assign on top of the arguments without a check of its own.
constexpr size_t kStackReserve = 256; // slots kept free for call temporaries

} // namespace

bool ScriptVm::Eval(Expr* e, ScriptValue& out)
{
    switch (e->kind)
    {
    case ExprKind::Literal: out = e->value; return true;
    case ExprKind::Local:
    {
        // A ByRef parameter's slot holds a reference instead of a value. One hop is enough,
        // because binding stores the final target and not a reference to another reference.
        const ScriptValue& slot = m_frame[e->slot];
        const ScriptValue& var = slot.IsRef() ? *slot.RefTarget() : slot;
        // Empty parentheses do not index: a() falls through and yields the whole variable, as a
        // does.
        if (e->hasArgs && !e->args.empty())
            return Index(var, e, out);
        out = var;
        return true;
    }
    case ExprKind::Name: return EvalName(e, out);
    case ExprKind::Member: return EvalMember(e, out);
    case ExprKind::Binary: return EvalBinary(e, out);
    case ExprKind::Unary: return EvalUnary(e, out);
    }
    return true;
}

bool ScriptVm::EvalName(Expr* e, ScriptValue& out)
{
    // The binding is kept in the expression, so the lookup runs on the first evaluation only. A
    // failed Bind leaves the kind Unbound, and the next evaluation tries again.
    if (e->bind.kind == BindKind::Unbound && !Bind(e))
        return false;
    bool indexed = e->hasArgs && !e->args.empty();
    switch (e->bind.kind)
    {
    case BindKind::Global:
    {
        const ScriptValue& v = m_program.values[e->bind.index];
        if (indexed)
            return Index(v, e, out);
        out = v;
        return true;
    }
    case BindKind::ImplicitLocal:
    {
        const ScriptValue& slot = m_frame[e->slot];
        const ScriptValue& v = slot.IsRef() ? *slot.RefTarget() : slot;
        if (indexed)
            return Index(v, e, out);
        out = v;
        return true;
    }
    // The arguments go over unevaluated, because CallProc needs the expressions themselves to bind
    // ByRef parameters to variables.
    case BindKind::Proc: return CallProc(e->bind.proc, &e->args, out);
    case BindKind::HostMember:
        return InvokeHost(e->bind.object, e->bind.index, ScriptInvokeKind::Get, e, nullptr, out);
    case BindKind::HostObject:
        if (indexed)
            return Index(ScriptValue::Object(e->bind.object), e, out);
        out = ScriptValue::Object(e->bind.object);
        return true;
    case BindKind::Builtin: return CallBuiltin(e->bind.index, e, out);
    // Bind has already put the constant's value into e->value.
    case BindKind::BuiltinConst: out = e->value; return true;
    case BindKind::ErrObject: out = ScriptValue::Object(m_errObject.get()); return true;
    case BindKind::Unbound: break;
    }
    return Fail(500);
}

// The order of the lookups decides which meaning wins: script globals, procedures, host objects,
// err, members of hosts marked globalMembers, builtins, builtin constants, and last the implicit
// local. A script global with the name of a builtin therefore hides the builtin. Each step may
// leave a miss in b.index or b.proc; b.kind is set only on success, and it is what the evaluators
// go by.
bool ScriptVm::Bind(Expr* e)
{
    std::wstring lower = ScriptProgram::Lower(e->name);
    NameBinding& b = e->bind;
    if ((b.index = m_program.FindGlobal(lower)) >= 0)
        return b.kind = BindKind::Global, true;
    if ((b.proc = m_program.FindProc(lower)))
        return b.kind = BindKind::Proc, true;
    for (const ScriptHostEntry& h : hosts)
        if (h.lower == lower)
            return b.object = h.object, b.kind = BindKind::HostObject, true;
    if (lower == L"err")
        return b.kind = BindKind::ErrObject, true;
    for (const ScriptHostEntry& h : hosts)
    {
        if (!h.globalMembers || (b.index = h.object->FindMember(e->name)) < 0)
            continue;
        b.object = h.object;
        return b.kind = BindKind::HostMember, true;
    }
    if ((b.index = ScriptBuiltins::Find(lower)) >= 0)
        return b.kind = BindKind::Builtin, true;
    if (ScriptBuiltins::FindConstant(lower, e->value))
        return b.kind = BindKind::BuiltinConst, true;
    if (lower == L"createobject" || lower == L"getobject")
        return Fail(429);
    // The slot is used only after the other lookups have missed, so inside a procedure an
    // undeclared name that matches a global means that global.
    if (e->slot >= 0)
        return b.kind = BindKind::ImplicitLocal, true;
    // Without a frame the code runs outside any procedure. There an unknown name becomes a new
    // global, unless m_explicit demands declarations.
    if (!m_explicit && !m_frame)
    {
        b.index = m_program.DeclareGlobal(e->name, false);
        return b.kind = BindKind::Global, true;
    }
    b.index = -1;
    return FailWith(500, L"Variable is undefined: '" + e->name + L"'", std::wstring());
}

// Finds the variable behind e, ignoring any arguments: for a(1) it gives a itself. A true result
// with var null means that e names nothing assignable, such as a procedure, a host object or a
// read-only global. False is kept for a name that could not be bound. NeedVar turns the null into
// an error, while BindArg falls back to passing by value.
bool ScriptVm::VarRef(Expr* e, ScriptValue*& var)
{
    var = nullptr;
    if (e->kind == ExprKind::Local)
    {
        var = &m_frame[e->slot];
    }
    else if (e->kind == ExprKind::Name)
    {
        if (e->bind.kind == BindKind::Unbound && !Bind(e))
            return false;
        if (e->bind.kind == BindKind::Global && !m_program.globals[e->bind.index].readOnly)
            var = &m_program.values[e->bind.index];
        else if (e->bind.kind == BindKind::ImplicitLocal)
            var = &m_frame[e->slot];
    }
    if (var && var->IsRef())
        var = var->RefTarget();
    return true;
}

bool ScriptVm::NeedVar(Expr* e, ScriptValue*& var)
{
    if (!VarRef(e, var))
        return false;
    return var || Fail(501); // Illegal assignment
}

bool ScriptVm::EvalMember(Expr* e, ScriptValue& out)
{
    ScriptValue obj;
    if (!Eval(e->a.get(), obj))
        return false;
    if (!obj.IsObject() || !obj.AsObject())
        return Fail(424); // Object required
    ScriptObject* o = obj.AsObject();
    // The member id is kept with the object it was found on, so evaluating the expression again on
    // that object skips the name lookup. A miss is kept as well and gives 438 again.
    if (e->memberOf != o)
    {
        e->memberId = o->FindMember(e->name);
        e->memberOf = o;
    }
    if (e->memberId < 0)
        return Fail(438);
    return InvokeHost(o, e->memberId, ScriptInvokeKind::Get, e, nullptr, out);
}

bool ScriptVm::EvalBinary(Expr* e, ScriptValue& out)
{
    // A tree of fast operators over variables and constants is computed
    // without variants. Reading it changes nothing, so when an operand turns
    // out to be no plain number the general path simply starts over.
    return StoreNumber(e, out) || EvalBinaryGeneral(e, out);
}

const ScriptValue* ScriptVm::PeekLeaf(const Expr* e)
{
    // Also an element of a one-dimensional array with a plain subscript. Safe
    // only while nothing runs before the value is read: both operands are leaves.
    if (!e->hasArgs || e->args.size() != 1 || e->kind != ExprKind::Local)
        return Peek(e);
    const ScriptValue* v = &m_frame[e->slot];
    if (v->IsRef())
        v = v->RefTarget();
    // The subscript's Peek may be null and is handed on as it is. A negative slot means the
    // element cannot be read in place, and the null result tells the caller so.
    ptrdiff_t k = ScriptElementSlot(*v, Peek(e->args[0].get()));
    return k < 0 ? nullptr : &v->AsArray()->items[static_cast<size_t>(k)];
}

bool ScriptVm::EvalBinaryGeneral(Expr* e, ScriptValue& out)
{
    // Operands that are variables or constants are read in place, not copied;
    // out may be one of them (ScriptOps writes out last).
    ScriptValue ta, tb;
    const ScriptValue* a = Peek(e->a.get());
    if (!a)
    {
        if (!EvalOperand(e->a.get(), ta))
            return false;
        a = &ta;
    }
    const ScriptValue* b = Peek(e->b.get());
    if (!b)
    {
        if (!EvalOperand(e->b.get(), tb))
            return false;
        b = &tb;
    }
    if (ScriptOps::Fast(static_cast<BinOp>(e->op), *a, *b, out))
        return true;
    return EvalBinaryValues(e, a, b, ta, tb, out);
}

// a and b point either at ta and tb or straight at script variables. The Is operator gets its
// operands as they are; for the others an object is first replaced by the value of its default
// member.
bool ScriptVm::EvalBinaryValues(Expr* e, const ScriptValue* a, const ScriptValue* b,
                                ScriptValue& ta, ScriptValue& tb, ScriptValue& out)
{
    BinOp op = static_cast<BinOp>(e->op);
    if (op != BinOp::Is && (a->IsObject() || b->IsObject()))
    {
        // Reduce overwrites what it is given, so operands read in place are copied into the
        // temporaries first. Without the copy, evaluating an expression would replace the object
        // held in the script's variable.
        if (a != &ta)
            ta = *a, a = &ta;
        if (b != &tb)
            tb = *b, b = &tb;
        if ((ta.IsObject() && !Reduce(ta)) || (tb.IsObject() && !Reduce(tb)))
            return false;
    }
    int err = ScriptOps::Binary(op, *a, *b, out, decimalSeparator, e->a->literal, e->b->literal);
    return err ? Fail(err) : true;
}

bool ScriptVm::EvalUnary(Expr* e, ScriptValue& out)
{
    ScriptValue a;
    if (!EvalValue(e->a.get(), a))
        return false;
    int err = ScriptOps::Unary(static_cast<UnOp>(e->op), a, out, decimalSeparator);
    return err ? Fail(err) : true;
}

// Eval for callers that need a plain value: an object result is exchanged for its default member's
// value. This is done once, so a default member that itself returns an object leaves that object
// in out.
bool ScriptVm::EvalValue(Expr* e, ScriptValue& out)
{
    if (!Eval(e, out))
        return false;
    return !out.IsObject() || Reduce(out);
}

bool ScriptVm::EvalConditionGeneral(Expr* e, bool& out)
{
    ScriptValue v;
    if (!EvalValue(e, v))
        return false;
    int err = ScriptOps::Truth(v, out, decimalSeparator);
    return err ? Fail(err) : true;
}

// v is both input and output. InvokeHost assigns it only after the call has succeeded, so v still
// holds the object while the member runs and keeps it on failure.
bool ScriptVm::Reduce(ScriptValue& v)
{
    ScriptObject* o = v.AsObject();
    if (!o)
        return Fail(91); // Object variable not set
    int d = o->DefaultMember();
    if (d < 0)
        return Fail(438);
    return InvokeHost(o, d, ScriptInvokeKind::Get, nullptr, nullptr, v);
}

namespace
{

// Indices of e's arguments, evaluated before the array is looked at: an
// index expression may itself change the array.
struct Indices
{
    // Not initialised; only the first count entries mean anything.
    int32_t at[kMaxDims];
    size_t count = 0;
};

// Turns subscripts into a position in items, with the first dimension varying fastest. Bounds are
// inclusive and start at 0: with upper {2, 3} the strides are 1 and 3, so (1, 2) gives 1 * 1 + 2 *
// 3 = 7 of 12 elements. False means a wrong number of subscripts or one out of range, and offset
// is then not to be used.
bool OffsetOf(const ScriptArray& a, const Indices& idx, size_t& offset)
{
    if (idx.count != a.upper.size())
        return false;
    size_t stride = 1;
    offset = 0;
    for (size_t d = 0; d < idx.count; ++d)
    {
        int32_t i = idx.at[d];
        // Must come before the cast, which would turn a negative subscript into a huge size_t. An
        // upper bound of -1 rejects every subscript.
        if (i < 0 || i > a.upper[d])
            return false;
        offset += static_cast<size_t>(i) * stride;
        stride *= static_cast<size_t>(a.upper[d]) + 1;
    }
    return true;
}

} // namespace

// Integer and Long variables or constants are read in place. Other values go through EvalValue and
// ToLong, so an object may serve as a subscript by way of its default member.
bool ScriptVm::IndexOf(Expr* e, int32_t& index)
{
    const ScriptValue* p = Peek(e);
    if (p && (p->Type() == ScriptType::Integer || p->Type() == ScriptType::Long))
    {
        index = p->AsLong();
        return true;
    }
    ScriptValue v;
    if (!EvalValue(e, v))
        return false;
    int err = ScriptConvert::ToLong(v, index, decimalSeparator);
    return err ? Fail(err) : true;
}

// Handles v(args) for both meanings: on an object the arguments go to its default member, on an
// array they are subscripts.
bool ScriptVm::Index(const ScriptValue& v, Expr* e, ScriptValue& out)
{
    if (v.IsObject() && v.AsObject())
    {
        ScriptObject* o = v.AsObject();
        int d = o->DefaultMember();
        if (d < 0)
            return Fail(438);
        return InvokeHost(o, d, ScriptInvokeKind::Get, e, nullptr, out);
    }
    if (e->args.size() > kMaxDims)
        return Fail(9);
    Indices idx;
    for (ExprPtr& a : e->args)
        if (!IndexOf(a.get(), idx.at[idx.count++]))
            return false;
    // Tested after the subscripts have run, so a failing subscript is reported ahead of the type
    // mismatch.
    if (!v.IsArray())
        return Fail(13); // Type mismatch
    size_t off;
    if (!OffsetOf(*v.AsArray(), idx, off))
        return Fail(9); // Subscript out of range
    out = v.AsArray()->items[off];
    return true;
}

// The writable counterpart of Index, for arrays only. The pointer leads straight into items, so it
// must be used before anything can resize or replace the array.
bool ScriptVm::ElementOf(ScriptValue& var, Expr* e, ScriptValue*& element)
{
    if (e->args.size() > kMaxDims)
        return Fail(9);
    Indices idx;
    for (ExprPtr& a : e->args)
        if (!IndexOf(a.get(), idx.at[idx.count++]))
            return false;
    if (!var.IsArray())
        return Fail(13);
    // Fetched only now because evaluating the subscripts may have changed the variable.
    ScriptArray* a = var.MutableArray();
    size_t off;
    if (!OffsetOf(*a, idx, off))
        return Fail(9);
    element = &a->items[off];
    return true;
}

// Takes the result out of the frame before PopTemps gives the slots back. A procedure that is no
// function clears out, and a failed call leaves out untouched.
inline bool ScriptVm::EndCall(ScriptProc* proc, size_t base, bool ok, ScriptValue& out)
{
    if (ok && proc->isFunction)
        out = std::move(m_stack[base + static_cast<size_t>(proc->resultSlot)]);
    else if (ok)
        out.Clear();
    PopTemps(base);
    return ok;
}

// Runs the body on a frame whose arguments are already bound. They have to be bound earlier
// because argument expressions read the caller's m_frame. Errors come back as a Flow value, so the
// restoring lines below run after a failure too.
inline bool ScriptVm::RunBody(ScriptProc* proc, ScriptValue* frame)
{
    ScriptValue* savedFrame = m_frame;
    bool savedResume = m_resumeNext;
    Stmt* savedCur = m_cur;
    m_frame = frame;
    // The callee starts with resuming switched off, whatever the caller had set; the caller's
    // setting returns with the restore.
    m_resumeNext = false;
    ++m_depth;
    Flow f = ExecStatements<true>(proc->body);
    --m_depth;
    m_frame = savedFrame;
    m_resumeNext = savedResume;
    m_cur = savedCur;
    return f != Flow::Error;
}

// Checks the limits, reserves the frame, binds the arguments and runs the body. Arguments outside
// the two quick cases send the rest of the call to CallBinding. A null args counts as no
// arguments.
bool ScriptVm::CallProc(ScriptProc* proc, std::vector<ExprPtr>* args, ScriptValue& out)
{
    size_t n = args ? args->size() : 0;
    if (n != proc->params.size())
        return Fail(450);
    // The machine stack is bounded as well: a build whose frames are large
    // (a sanitizer's, say) reaches the end of the stack before the depth.
    const bool bStackLow =
        m_pStackFloor && static_cast<const char*>(__builtin_frame_address(0)) < m_pStackFloor;
    // With 1000 slots and m_sp at 700, a procedure of 40 slots fits (700 + 40 + 256 = 996), while
    // one of 50 fails (1006). The floor test takes the machine stack to grow towards lower
    // addresses.
    if (m_depth >= kMaxDepth || bStackLow ||
        m_sp + proc->slotCount + kStackReserve > m_stack.size())
        return Fail(28);
    size_t base = m_sp;
    // Raised before the arguments are evaluated, so calls made inside them put their own frames
    // and temporaries above this one.
    m_sp += proc->slotCount;
    ScriptValue* frame = &m_stack[base];
    for (size_t i = 0; i < n; ++i)
    {
        // The frequent arguments inline: a local variable ByRef, a number.
        Expr* arg = (*args)[i].get();
        const ScriptParam& p = proc->params[i];
        if (arg->kind == ExprKind::Local && !arg->hasArgs && p.byRef && !arg->parenthesized)
        {
            ScriptValue* var = &m_frame[arg->slot];
            // A variable that is itself a reference passes on its target, which keeps references
            // one level deep however far a parameter is handed down.
            frame[i].SetRef(var->IsRef() ? var->RefTarget() : var);
            continue;
        }
        // The slots before i are already filled, so CallBinding carries on from i and also
        // finishes the call, including the release of the frame.
        if (!StoreNumber(arg, frame[i]))
            return CallBinding(proc, *args, i, base, out);
    }
    return EndCall(proc, base, RunBody(proc, frame), out);
}

bool ScriptVm::CallBinding(ScriptProc* proc, std::vector<ExprPtr>& args, size_t from, size_t base,
                           ScriptValue& out)
{
    ScriptValue* frame = &m_stack[base];
    std::vector<ElementArg> elements; // stays unallocated unless an element is passed ByRef
    for (size_t i = from; i < args.size(); ++i)
    {
        if (!BindArg(proc->params[i], args[i].get(), frame[i], i, elements))
        {
            // The body has not run yet, so releasing the reserved frame is all there is to undo.
            PopTemps(base);
            return false;
        }
    }
    bool ok = RunBody(proc, frame);
    // Has to precede EndCall, which releases the frame holding the new element values. It runs
    // even when the body failed.
    if (!elements.empty())
        WriteBack(elements, frame);
    return EndCall(proc, base, ok, out);
}


// Calls a procedure with ready values by wrapping each in a literal expression, so that the call
// takes the same path as one from script.
bool ScriptVm::CallProcValues(ScriptProc* proc, std::vector<ScriptValue>& args, ScriptValue& out)
{
    if (args.size() != proc->params.size())
        return Fail(450);
    std::vector<ExprPtr> exprs;
    for (ScriptValue& v : args)
    {
        auto e = std::make_unique<Expr>();
        e->kind = ExprKind::Literal;
        e->value = v;
        exprs.push_back(std::move(e));
    }
    ScriptValue* savedFrame = m_frame;
    bool ok = CallProc(proc, &exprs, out);
    m_frame = savedFrame;
    // Whatever the callee wrote through a reference to an expression's value reaches the caller's
    // vector here, also after a failed call.
    for (size_t i = 0; i < args.size(); ++i)
        args[i] = exprs[i]->value;
    return ok;
}

// Chooses between a reference, a copied element and a plain value. Parentheses around a variable
// or element force a plain value even for a ByRef parameter.
bool ScriptVm::BindArg(const ScriptParam& p, Expr* arg, ScriptValue& slot, size_t index,
                       std::vector<ElementArg>& elements)
{
    bool variable = arg->kind == ExprKind::Local || arg->kind == ExprKind::Name;
    if (p.byRef && !arg->parenthesized && variable && arg->hasArgs && !arg->args.empty())
        return BindElement(arg, slot, index, elements);
    if (p.byRef && !arg->parenthesized && !arg->hasArgs && variable)
    {
        ScriptValue* var = nullptr;
        if (!VarRef(arg, var))
            return false;
        // A null var, for example from a read-only global, is no error here: the argument is
        // passed by value further down.
        if (var)
        {
            slot = ScriptValue::RefTo(var);
            return true;
        }
    }
    if (p.byRef && arg->kind == ExprKind::Literal && !arg->literal)
    {
        slot = ScriptValue::RefTo(&arg->value); // values handed in by CallProcValues
        return true;
    }
    return StoreNumber(arg, slot) ||
           Eval(arg, slot); // Fib(n - 1): the number straight into the slot
}

// Places the arguments in consecutive stack slots from base on. Objects stay objects, since Eval
// does not reduce them. The caller must call PopTemps(base) after success and failure alike. A
// null e means no arguments, as when Reduce reads a default member.
bool ScriptVm::EvalArgs(Expr* e, size_t base)
{
    size_t n = e ? e->args.size() : 0;
    if (base + n + kStackReserve > m_stack.size())
        return Fail(28);
    // Set before evaluating, so nested calls work above these slots and do not overwrite arguments
    // already stored.
    m_sp = base + n;
    for (size_t i = 0; i < n; ++i)
        if (!Eval(e->args[i].get(), m_stack[base + i]))
            return false;
    return true;
}

bool ScriptVm::CallBuiltin(int index, Expr* e, ScriptValue& out)
{
    const ScriptBuiltins::Entry& b = ScriptBuiltins::At(index);
    int n = static_cast<int>(e->args.size());
    if (n < b.minArgs || n > b.maxArgs)
        return Fail(450);
    size_t base = m_sp;
    if (!EvalArgs(e, base))
    {
        PopTemps(base);
        return false;
    }
    ScriptBuiltinCall call;
    // Points into the machine's own stack, so the arguments are usable only until PopTemps.
    call.args = &m_stack[base];
    call.count = n;
    call.sep = decimalSeparator;
    call.dialogs = dialogs;
    call.deadline = timeLimit.count() ? &m_deadline : nullptr;
    int err = b.fn(call);
    // Runs one step past the arguments to take in the result: with n = 2, i = 0 and 1 are
    // arguments and i = 2 is the result. The byte sizes of the strings are added even when the
    // builtin failed, and before PopTemps because the arguments are still read here.
    for (int i = 0; i <= n; ++i)
    {
        const ScriptValue& v = i < n ? call.args[i] : call.result;
        if (v.IsString())
            m_scanned += v.AsString().size() * sizeof(wchar_t);
    }
    PopTemps(base);
    if (err)
        return Fail(err);
    out = std::move(call.result);
    return true;
}

// The common way into host objects for names, members, default members and reductions. e supplies
// the arguments, and put, when given, is the value to assign.
bool ScriptVm::InvokeHost(ScriptObject* o, int member, ScriptInvokeKind kind, Expr* e,
                          const ScriptValue* put, ScriptValue& out)
{
    size_t base = m_sp;
    if (!EvalArgs(e, base))
    {
        PopTemps(base);
        return false;
    }
    // The assigned value comes last: two arguments and a put give argCount 3, with the value at
    // args[2].
    if (put)
        m_stack[m_sp++] = *put;
    ScriptCall call;
    call.kind = kind;
    call.args = &m_stack[base];
    call.argCount = static_cast<int>(m_sp - base);
    call.decimalSeparator = decimalSeparator;
    int err = o->Invoke(member, call);
    PopTemps(base);
    if (err)
        return FailWith(err, call.description, call.source);
    out = std::move(call.result);
    return true;
}

// Passes an array element ByRef by copying it into the slot and noting the array variable and the
// subscripts. WriteBack later stores the slot's value again. No pointer into the array is kept,
// because the callee may resize it.
bool ScriptVm::BindElement(Expr* arg, ScriptValue& slot, size_t index,
                           std::vector<ElementArg>& elements)
{
    ScriptValue* var = nullptr;
    if (!VarRef(arg, var))
        return false;
    // Something like f(1) or an object with arguments has no element to write back to, so its
    // value is passed.
    if (!var || !var->IsArray())
        return Eval(arg, slot);
    ElementArg element{index, var, {}};
    for (ExprPtr& a : arg->args)
    {
        int32_t i;
        if (!IndexOf(a.get(), i))
            return false;
        element.indices.push_back(i);
    }
    Indices idx;
    // The vector took any number of subscripts, so the count is checked before they are copied
    // into the fixed array.
    if (element.indices.size() > kMaxDims)
        return Fail(9);
    for (int32_t i : element.indices)
        idx.at[idx.count++] = i;
    size_t off;
    // The variable is tested a second time because evaluating the subscripts may have replaced its
    // array.
    if (!var->IsArray() || !OffsetOf(*var->AsArray(), idx, off))
        return Fail(9);
    slot = var->AsArray()->items[off];
    elements.push_back(std::move(element));
    return true;
}

// Works in argument order, so when the same element was passed twice the value of the later
// parameter remains. e.slot is the argument's position, which is also its place in the frame.
void ScriptVm::WriteBack(const std::vector<ElementArg>& elements, ScriptValue* frame)
{
    for (const ElementArg& e : elements)
    {
        // The callee may have resized or replaced the array: write back only
        // where the element still exists.
        if (!e.var->IsArray())
            continue;
        Indices idx;
        for (int32_t i : e.indices)
            idx.at[idx.count++] = i;
        size_t off;
        // The offset is worked out anew from the present bounds. If the callee shrank the upper
        // bound from 5 to 3, an element passed as a(4) is skipped.
        if (OffsetOf(*e.var->AsArray(), idx, off))
            e.var->MutableArray()->items[off] = frame[e.slot];
    }
}
