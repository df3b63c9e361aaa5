// ScriptVm: the numeric fast path. A tree of fast operators over plain
// operands gets, per operator node, an evaluator instantiated for its
// operator and the kinds of its two operands, so that a loop turn runs
// straight-line code with no dispatch on node or operator kinds.
#include <array>
#include <utility>

#include "script/ScriptOps.h"
#include "script/ScriptVm.h"

namespace
{

// How an operand is read.
enum NumKind : int
{
    kLocal, // a plain local that is no parameter: it holds its value itself
    kParam, // a parameter, possibly a reference to the caller's variable
    kInt,   // an Integer or Long literal
    kDbl,   // a Double literal
    kNode,  // an operator node of the same tree
    kElem,  // a(i) of a local with a plain local or constant subscript
    kLeaf,  // any other global or a(i), read out of line
    kKinds
};

NumKind KindOf(const Expr* e)
{
    if (e->kind == ExprKind::Local && !e->hasArgs)
        return e->param ? kParam : kLocal;
    if (e->kind == ExprKind::Literal)
        return e->value.Type() == ScriptType::Double ? kDbl : kInt;
    if (e->kind == ExprKind::Binary)
        return kNode;
    if (e->kind == ExprKind::Local && e->args.size() == 1)
    {
        const Expr* i = e->args[0].get();
        if ((i->kind == ExprKind::Local && !i->hasArgs) || i->kind == ExprKind::Literal)
            return kElem;
    }
    return kLeaf;
}

// Peek reads it in place: a constant or a variable without subscripts.
// -1 while a name is not bound yet.
int8_t PlainLeaf(const Expr* e)
{
    if (e->kind == ExprKind::Literal)
        return 1;
    if (e->hasArgs)
        return 0;
    if (e->kind == ExprKind::Local)
        return 1;
    if (e->kind != ExprKind::Name)
        return 0;
    return e->bind.kind == BindKind::Unbound ? -1 : e->bind.kind == BindKind::Global;
}

int8_t Both(int8_t x, int8_t y) { return x == 0 || y == 0 ? 0 : (x < 0 || y < 0 ? -1 : 1); }

constexpr bool IsFastOp(int op)
{
    switch (static_cast<BinOp>(op))
    {
    case BinOp::Add:
    case BinOp::Sub:
    case BinOp::Mul:
    case BinOp::Div:
    case BinOp::IntDiv:
    case BinOp::Mod:
    case BinOp::Lt:
    case BinOp::Le:
    case BinOp::Gt:
    case BinOp::Ge:
    case BinOp::Eq:
    case BinOp::Ne: return true;
    default: return false;
    }
}

constexpr int kOps = static_cast<int>(BinOp::Imp) + 1;

// A comparison node: its fast result is a truth held as 1 or 0.
bool IsComparison(const Expr* e)
{
    if (e->kind != ExprKind::Binary)
        return false;
    switch (static_cast<BinOp>(e->op))
    {
    case BinOp::Lt:
    case BinOp::Le:
    case BinOp::Gt:
    case BinOp::Ge:
    case BinOp::Eq:
    case BinOp::Ne: return true;
    default: return false;
    }
}

} // namespace

struct ScriptVmNum
{
    // Operand I (0: a, 1: b) of node, read as kind K.
    template <int K, int I>
    [[gnu::always_inline]] static ScriptNum Fetch(ScriptVm& vm, const Expr* node)
    {
        const Expr* e = I ? node->b.get() : node->a.get();
        if constexpr (K == kLocal)
        {
            return ScriptNum::Of(vm.m_frame[node->near[I]]);
        }
        else if constexpr (K == kParam)
        {
            const ScriptValue* v = &vm.m_frame[node->near[I]];
            return ScriptNum::Of(v->IsRef() ? *v->RefTarget() : *v);
        }
        else if constexpr (K == kInt)
        {
            // The type (in the high half) is known not to be Double: the
            // operator's test folds away.
            ScriptNum n = ScriptNum::Int(static_cast<ScriptType>(node->near[I] >> 32),
                                         static_cast<int32_t>(node->near[I]));
            if (n.type != ScriptType::Integer && n.type != ScriptType::Long)
                __builtin_unreachable();
            return n;
        }
        else if constexpr (K == kDbl)
        {
            ScriptNum n;
            n.type = ScriptType::Double;
            n.bits = node->near[I];
            return n;
        }
        else if constexpr (K == kNode)
        {
            return e->num(vm, e);
        }
        else if constexpr (K == kElem)
        {
            const ScriptValue* v = &vm.m_frame[e->slot];
            if (e->param && v->IsRef())
                v = v->RefTarget();
            const ScriptValue* index;
            if (e->subscript >= 0)
            {
                index = &vm.m_frame[e->subscript]; // beside the array's slot: no detour
            }
            else
            {
                const Expr* ix = e->args[0].get();
                index = ix->kind == ExprKind::Literal ? &ix->value : &vm.m_frame[ix->slot];
                if (ix->param && index->IsRef())
                    index = index->RefTarget();
            }
            ptrdiff_t k = ScriptElementSlot(*v, index);
            return k < 0 ? ScriptNum::None()
                         : ScriptNum::Of(v->AsArray()->items[static_cast<size_t>(k)]);
        }
        else
        {
            return vm.NumLeaf(e);
        }
    }

    template <int Op, int KA, int KB>
    static ScriptNum Node(ScriptVm& vm, const Expr* e)
    {
        ScriptNum a = Fetch<KA, 0>(vm, e);
        if (!a.Ok())
            return a;
        ScriptNum b = Fetch<KB, 1>(vm, e);
        if (!b.Ok())
            return b;
        return ScriptOps::FastNum(static_cast<BinOp>(Op), a, b);
    }

    template <int I>
    static constexpr ScriptNumFn Pick()
    {
        constexpr int op = I / (kKinds * kKinds), ka = I / kKinds % kKinds, kb = I % kKinds;
        if constexpr (IsFastOp(op))
            return &Node<op, ka, kb>;
        else
            return nullptr;
    }

    template <size_t... I>
    static constexpr std::array<ScriptNumFn, sizeof...(I)> Table(std::index_sequence<I...>)
    {
        return {Pick<static_cast<int>(I)>()...};
    }
};

namespace
{

constexpr auto kEvaluators = ScriptVmNum::Table(std::make_index_sequence<kOps * kKinds * kKinds>());

} // namespace

ScriptNum ScriptVm::NumLeaf(const Expr* e)
{
    const ScriptValue* v = PeekLeaf(e);
    return v ? ScriptNum::Of(*v) : ScriptNum::None();
}

int8_t ScriptVm::NumericTree(const Expr* e)
{
    switch (e->kind)
    {
    case ExprKind::Literal:
    {
        ScriptType t = e->value.Type();
        return t == ScriptType::Integer || t == ScriptType::Long || t == ScriptType::Double;
    }
    case ExprKind::Local: // also a(i), as PeekLeaf reads it
        if (e->hasArgs)
            return e->args.size() == 1 ? PlainLeaf(e->args[0].get()) : 0;
        return 1;
    case ExprKind::Name: return PlainLeaf(e);
    case ExprKind::Binary:
        if (!IsFastOp(e->op) || IsComparison(e->a.get()) || IsComparison(e->b.get()))
            return 0; // a truth as an operand counts as -1 or 0: the general path
        return Both(NumericTree(e->a.get()), NumericTree(e->b.get()));
    default: return 0;
    }
}

void ScriptVm::CompileNum(Expr* e)
{
    e->numeric = NumericTree(e);
    if (e->numeric <= 0)
        return;
    // Every operator node below is numeric too: give each its evaluator.
    for (Expr* x : {e->a.get(), e->b.get()})
    {
        if (x->kind == ExprKind::Binary)
            CompileNum(x);
        NoteSubscript(x);
    }
    const Expr* operands[2] = {e->a.get(), e->b.get()};
    for (int i = 0; i < 2; ++i)
    {
        const Expr* x = operands[i];
        switch (KindOf(x))
        {
        case kLocal:
        case kParam: e->near[i] = static_cast<uint64_t>(x->slot); break;
        case kInt:
            e->near[i] = static_cast<uint64_t>(x->value.Type()) << 32 |
                         static_cast<uint32_t>(x->value.AsLong());
            break;
        case kDbl: e->near[i] = x->value.RawBits(); break;
        default: break;
        }
    }
    e->num = kEvaluators[(e->op * kKinds + KindOf(e->a.get())) * kKinds + KindOf(e->b.get())];
}
