// ScriptParser: expressions, by precedence from Imp (loosest) to ^.
#include <algorithm>
#include <cmath>

#include "script/ScriptParser.h"

namespace
{

using Level = bool (ScriptParser::*)(ExprPtr&);

// Two limits, because brackets and argument lists recurse in the parser, while a run such as a + b
// + c is read in a loop and deepens only the tree. The nesting count alone would miss the second
// kind.
constexpr int kMaxNesting = 256;    // statements and expressions inside each other
constexpr int kMaxExprDepth = 1000; // levels of one expression tree

struct OpPair
{
    Tok tok;
    BinOp op;
};

} // namespace

ExprPtr ScriptParser::NewExpr(ExprKind kind, const ScriptToken& at)
{
    // The node, the allocator's overhead, its place in a list that may have
    // twice the room it uses, a pending-binding entry, and the name of the
    // token it stands at.
    constexpr size_t kExprBytes = sizeof(Expr) + 16 + 3 * sizeof(ExprPtr) + 16;
    // Charged before the node is made, so going past the budget throws with nothing allocated yet.
    Charge(kExprBytes + ScriptMemory::TextBytes(at.text.size()));
    auto e = std::make_unique<Expr>();
    e->kind = kind;
    e->line = at.line;
    e->column = at.column;
    return e;
}

// The caller must already hold a ScriptNesting, so that its own level is counted: level 256 passes
// and level 257 fails.
bool ScriptParser::Nest() { return m_nest <= kMaxNesting || Fail(1001); } // Out of memory

// Fail returns false, so negating it gives true once the error is recorded.
bool ScriptParser::TooDeep(const Expr& e) { return e.depth > kMaxExprDepth && !Fail(1001); }

ExprPtr ScriptParser::MakeBinary(BinOp op, ExprPtr a, ExprPtr b, const ScriptToken& at)
{
    ExprPtr e = NewExpr(ExprKind::Binary, at);
    // Read before the moves below, which leave a and b null.
    e->depth = 1 + std::max(a->depth, b->depth);
    e->op = static_cast<uint8_t>(op);
    e->a = std::move(a);
    e->b = std::move(b);
    return e;
}

// Resolves a name as far as the scope is known at this point: a slot first, then a constant, else
// a Name node. At top level there is no scope, so the result is a Name that is not queued for
// binding.
ExprPtr ScriptParser::MakeName(const ScriptToken& at, bool hasArgs)
{
    if (m_scope)
    {
        std::wstring lower = ScriptProgram::Lower(at.text);
        // With arguments, a function's own name means a recursive call even when that name has a
        // slot: inside F, F(3) goes on to a Name node, while a bare F yields the slot.
        bool selfCall = hasArgs && m_scope->proc->isFunction &&
                        lower == ScriptProgram::Lower(m_scope->proc->name);
        auto it = m_scope->slots.find(lower);
        if (it != m_scope->slots.end() && !selfCall)
        {
            ExprPtr e = NewExpr(ExprKind::Local, at);
            e->slot = it->second;
            // Relies on parameters holding the lowest slots: with two parameters, slots 0 and 1
            // are flagged and slot 2 is not.
            e->param = e->slot < static_cast<int>(m_scope->proc->params.size());
            e->name = at.text;
            return e;
        }
        auto c = m_scope->consts.find(lower);
        if (c != m_scope->consts.end() && !hasArgs)
        {
            // The value goes straight into the tree, so the run needs no lookup. The literal flag
            // is not set here, and ParseUnary folds a minus only into nodes that have it.
            ExprPtr e = NewExpr(ExprKind::Literal, at);
            e->value = c->second;
            return e;
        }
    }
    ExprPtr e = NewExpr(ExprKind::Name, at);
    e->name = at.text;
    // A declaration further down the body may still claim this name. The raw pointer survives
    // later moves of the owning pointer, since the node itself stays put, but the node must live
    // until the scope is bound.
    if (m_scope)
        m_scope->pending.push_back(e.get());
    return e;
}

bool ScriptParser::ParseExpr(ExprPtr& out)
{
    ScriptNesting nesting(m_nest);
    return Nest() && ParseImp(out);
}

// Generates one left-associative level: 8 - 3 - 2 becomes (8 - 3) - 2, which is 3, because each
// result turns into the left operand of the next round. Each round adds a tree level without any
// recursion, hence the depth check inside the loop.
#define ZAV_LEVEL(Name, Next, ...)                                                                 \
    bool ScriptParser::Name(ExprPtr& out)                                                          \
    {                                                                                              \
        static const OpPair ops[] = {__VA_ARGS__};                                                 \
        if (!Next(out))                                                                            \
            return false;                                                                          \
        while (true)                                                                               \
        {                                                                                          \
            const OpPair* hit = nullptr;                                                           \
            for (const OpPair& p : ops)                                                            \
                if (Is(p.tok))                                                                     \
                    hit = &p;                                                                      \
            if (!hit)                                                                              \
                return true;                                                                       \
            const ScriptToken& at = Cur();                                                         \
            ++m_pos;                                                                               \
            ExprPtr rhs;                                                                           \
            if (!Next(rhs))                                                                        \
                return false;                                                                      \
            out = MakeBinary(hit->op, std::move(out), std::move(rhs), at);                         \
            if (TooDeep(*out))                                                                     \
                return false;                                                                      \
        }                                                                                          \
    }

ZAV_LEVEL(ParseImp, ParseEqv, {Tok::Imp, BinOp::Imp})
ZAV_LEVEL(ParseEqv, ParseXor, {Tok::Eqv, BinOp::Eqv})
ZAV_LEVEL(ParseXor, ParseOr, {Tok::Xor, BinOp::Xor})
ZAV_LEVEL(ParseOr, ParseAnd, {Tok::Or, BinOp::Or})
ZAV_LEVEL(ParseAnd, ParseNot, {Tok::And, BinOp::And})
ZAV_LEVEL(ParseCompare, ParseConcat, {Tok::Eq, BinOp::Eq}, {Tok::Ne, BinOp::Ne},
          {Tok::Lt, BinOp::Lt}, {Tok::Gt, BinOp::Gt}, {Tok::Le, BinOp::Le}, {Tok::Ge, BinOp::Ge},
          {Tok::Is, BinOp::Is})
ZAV_LEVEL(ParseConcat, ParseAdditive, {Tok::Amp, BinOp::Concat})
ZAV_LEVEL(ParseAdditive, ParseMod, {Tok::Plus, BinOp::Add}, {Tok::Minus, BinOp::Sub})
ZAV_LEVEL(ParseMod, ParseIntDiv, {Tok::Mod, BinOp::Mod})
ZAV_LEVEL(ParseIntDiv, ParseMultiplicative, {Tok::Backslash, BinOp::IntDiv})
ZAV_LEVEL(ParseMultiplicative, ParseUnary, {Tok::Star, BinOp::Mul}, {Tok::Slash, BinOp::Div})

#undef ZAV_LEVEL

bool ScriptParser::ParseNot(ExprPtr& out)
{
    // While an injected primary waits, the current token is the one after it, so a Not here is no
    // prefix of this operand. Without arguments of its own, Not sits above the comparisons: Not a
    // = b negates the whole of a = b.
    if (m_injected || !Is(Tok::Not))
        return ParseCompare(out);
    const ScriptToken& at = Cur();
    ++m_pos;
    ScriptNesting nesting(m_nest);
    ExprPtr operand;
    if (!Nest() || !ParseNot(operand))
        return false;
    out = NewExpr(ExprKind::Unary, at);
    out->depth = 1 + operand->depth;
    out->op = static_cast<uint8_t>(UnOp::Not);
    out->a = std::move(operand);
    return true;
}

bool ScriptParser::ParseUnary(ExprPtr& out)
{
    // With an injected primary x and the text "- 1" still to come, the minus is a subtraction for
    // ParseAdditive. Taking it as a sign here would negate the 1 and lose the order of the
    // operands.
    if (m_injected)
        return ParsePower(out);
    if (Accept(Tok::Plus))
        return ParseUnary(out);
    if (!Is(Tok::Minus))
        return ParsePower(out);
    const ScriptToken& at = Cur();
    ++m_pos;
    ScriptNesting nesting(m_nest);
    ExprPtr operand;
    if (!Nest() || !ParseUnary(operand))
        return false;
    // The operand is a whole power, so -2 ^ 2 is -(2 ^ 2), or -4, and is not folded. For -32768
    // the operand is read as a Long, and Integral narrows the negated value to Integer. Negating
    // in 64 bits cannot overflow.
    const ScriptValue& v = operand->value;
    if (operand->kind == ExprKind::Literal && operand->literal &&
        (v.Type() == ScriptType::Integer || v.Type() == ScriptType::Long ||
         v.Type() == ScriptType::Double))
    {
        // Fold "-5" into a constant; -32768 stays an Integer as in the language.
        operand->value = v.Type() == ScriptType::Double
                             ? ScriptValue::Double(-v.AsDouble())
                             : ScriptValue::Integral(-static_cast<int64_t>(v.AsLong()));
        out = std::move(operand);
        return true;
    }
    out = NewExpr(ExprKind::Unary, at);
    out->depth = 1 + operand->depth;
    out->op = static_cast<uint8_t>(UnOp::Neg);
    out->a = std::move(operand);
    return true;
}

bool ScriptParser::ParsePower(ExprPtr& out)
{
    if (!ParsePrimary(out))
        return false;
    // Powers group to the left: 2 ^ 3 ^ 2 is (2 ^ 3) ^ 2, or 64.
    while (Is(Tok::Caret))
    {
        const ScriptToken& at = Cur();
        ++m_pos;
        ExprPtr rhs;
        // ParsePrimary rejects a sign, so an exponent such as the one in 2 ^ -1 has to go through
        // ParseUnary.
        if (!(Is(Tok::Minus) ? ParseUnary(rhs) : ParsePrimary(rhs)))
            return false;
        out = MakeBinary(BinOp::Pow, std::move(out), std::move(rhs), at);
        if (TooDeep(*out))
            return false;
    }
    return true;
}

bool ScriptParser::ParsePrimary(ExprPtr& out)
{
    if (m_injected)
    {
        // The move leaves m_injected null, so it is handed out once and no token is consumed for
        // it.
        out = std::move(m_injected);
        return true;
    }
    const ScriptToken& t = Cur();
    ScriptValue v;
    switch (t.kind)
    {
    case Tok::Number:
        // Integral picks the narrowest type: 5 is an Integer, 40000 a Long. 2147483648 is beyond
        // the bound and becomes a Double, like 1.5.
        if (t.integral && std::fabs(t.number) <= 2147483647.0)
            v = ScriptValue::Integral(static_cast<int64_t>(t.number));
        else
            v = ScriptValue::Double(t.number);
        break;
    case Tok::String: v = t.value; break; // shared, charged once
    case Tok::DateLit: v = ScriptValue::Date(t.number); break;
    case Tok::True: v = ScriptValue::Bool(true); break;
    case Tok::False: v = ScriptValue::Bool(false); break;
    case Tok::Empty: break;
    case Tok::Null: v = ScriptValue::Null(); break;
    case Tok::Nothing: v = ScriptValue::Object(nullptr); break;
    case Tok::LParen:
    {
        ++m_pos;
        if (!ParseExpr(out) || !Expect(Tok::RParen, 1006))
            return false; // Expected ')'
        // Brackets add no node of their own; the flag on the inner node is their only trace.
        out->parenthesized = true;
        return true;
    }
    case Tok::Ident: return ParseChain(out);
    case Tok::New: return Fail(1002);
    default: return Fail(1002);
    }
    out = NewExpr(ExprKind::Literal, t);
    out->value = std::move(v);
    out->literal = true;
    ++m_pos;
    return true;
}

// Builds the chain from the inside out: a.b(1).c is a Member c over a Member b, which holds the
// argument, over the name a.
bool ScriptParser::ParseChain(ExprPtr& out)
{
    if (!Is(Tok::Ident))
        return Fail(1010);
    const ScriptToken& at = Cur();
    ++m_pos;
    bool hasArgs = Is(Tok::LParen);
    out = MakeName(at, hasArgs);
    if (hasArgs && (!ParseArgList(*out) || TooDeep(*out)))
        return false;
    while (Is(Tok::Dot))
    {
        const ScriptToken& dot = Cur();
        ++m_pos;
        ExprPtr m = NewExpr(ExprKind::Member, dot);
        if (!ParseMemberName(m->name))
            return false;
        // Set before out is moved away, and before ParseArgList, which only raises the depth it
        // finds.
        m->depth = 1 + out->depth;
        m->a = std::move(out);
        if (Is(Tok::LParen) && !ParseArgList(*m))
            return false;
        out = std::move(m);
        if (TooDeep(*out))
            return false;
    }
    return true;
}

bool ScriptParser::ParseMemberName(std::wstring& name)
{
    // After a dot a keyword is an ordinary name, so x.Next is accepted.
    if (!Is(Tok::Ident) && !ScriptLexer::IsKeyword(Cur().kind))
        return Fail(1010);
    Charge(ScriptMemory::TextBytes(Cur().text.size()));
    name = Cur().text;
    ++m_pos;
    return true;
}

// The current token must be the opening bracket. f() ends with hasArgs set and no arguments, which
// tells it from a bare f; f(1,) fails, as an expression must follow each comma.
bool ScriptParser::ParseArgList(Expr& e)
{
    ++m_pos; // '('
    e.hasArgs = true;
    if (Accept(Tok::RParen))
        return true;
    do
    {
        ExprPtr a;
        if (!ParseExpr(a))
            return false;
        // The deepest argument decides, not their number, so a long flat list does not use up the
        // depth bound.
        e.depth = std::max(e.depth, 1 + a->depth);
        e.args.push_back(std::move(a));
    } while (Accept(Tok::Comma));
    return Expect(Tok::RParen, 1006);
}
