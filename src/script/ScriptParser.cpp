// ScriptParser: statements, declarations and procedures of a block.
// Expressions are in ScriptParserExpr.cpp.
#include "script/ScriptParser.h"

#include <algorithm>
#include <new>

namespace
{

// Turns a token list into the statement tree of a ScriptBlock by recursive descent. Parse takes
// over the tokens and turns a failed allocation into an error; ParseAll reads the optional Option
// line and then the script's statements. ParseBlock and ParseStatement call each other through the
// compound statements, and a block stops at a closing word listed here, leaving it for the caller
// to check. The methods share the position m_pos, the first error in m_error and m_scope, which is
// set while a procedure's body is read. Variables and constants are declared during parsing, and a
// procedure's pending names are bound to slots once its body is complete.
bool IsBlockEnd(Tok t)
{
    return t == Tok::End || t == Tok::End_ || t == Tok::Else || t == Tok::ElseIf ||
           t == Tok::Next || t == Tok::Loop || t == Tok::Wend || t == Tok::Case;
}

// A colon and a line break share the kind Tok::Newline, and only the colon carries text. Most of
// the parser treats them alike; a one-line If has to tell them apart, because only the line break
// ends it.
bool IsColon(const ScriptToken& t) { return t.kind == Tok::Newline && !t.text.empty(); }

// What a statement node takes: the node, the allocator's overhead and its
// place in the list of its block, which may have twice the room it uses.
constexpr size_t kStmtBytes = sizeof(Stmt) + 16 + 2 * sizeof(StmtPtr);
// A name's slot in the tables of a procedure's scope.
constexpr size_t kSlotBytes = 64;

} // namespace

bool ScriptParser::Parse(std::vector<ScriptToken>& tokens, ScriptBlock& block,
                         ScriptParseError& error)
{
    // The caller's list is moved from and must not be used as input again. It needs at least one
    // token, since Peek falls back on the last one.
    m_tokens = std::move(tokens);
    m_pos = 0;
    m_scope = nullptr;
    m_explicit = false;
    m_pMemory = &block.memory;
    bool ok = false;
    try
    {
        ok = ParseAll(block);
    }
    catch (const std::bad_alloc&)
    {
        // Fail keeps the first error it was given, so the record is cleared to let 1001 replace
        // anything noted before memory ran out.
        m_error = ScriptParseError();
        ok = Fail(1001); // Out of memory
    }
    // The pointer refers to the caller's block, so it is not kept beyond the call, whether parsing
    // succeeded or not.
    m_pMemory = nullptr;
    if (!ok)
        error = m_error;
    return ok;
}

bool ScriptParser::ParseAll(ScriptBlock& block)
{
    SkipNewlines();
    if (Is(Tok::Option) && (!ParseOption() || !EndStatement()))
        return false;
    block.optionExplicit = m_explicit;
    bool ok = ParseBlock(block.code);
    // ParseBlock also succeeds at a closing word that nothing opened. At script level only the end
    // of the tokens is a proper stop, so a stray Next, Loop or End Sub is turned into an error
    // here.
    if (ok && !Is(Tok::End))
    {
        if (Is(Tok::Next))
            ok = Fail(1055); // Unexpected 'Next'
        else if (Is(Tok::Loop))
            ok = Fail(1038); // 'loop' without 'do'
        else
            ok = Fail(1002);
    }
    return ok;
}

const ScriptToken& ScriptParser::Peek(int ahead) const
{
    // A position past the end yields the last token, so looking ahead near the end of the script
    // needs no check by the caller.
    size_t p = m_pos + ahead;
    return p < m_tokens.size() ? m_tokens[p] : m_tokens.back();
}

bool ScriptParser::Accept(Tok t)
{
    if (!Is(t))
        return false;
    // End is matched but not consumed, which keeps m_pos on the closing token however often it is
    // asked for.
    if (!Is(Tok::End))
        ++m_pos;
    return true;
}

bool ScriptParser::Expect(Tok t, int errorNumber) { return Accept(t) || Fail(errorNumber); }

// Always returns false, so a caller can report and leave in one expression. The first error wins:
// an outer method may call Fail again after an inner one has failed without hiding the more
// precise number and position.
bool ScriptParser::Fail(int number)
{
    if (m_error.number == 0)
    {
        m_error.number = number;
        m_error.line = Cur().line;
        m_error.column = Cur().column;
    }
    return false;
}

bool ScriptParser::AtStatementEnd() const
{
    // Else closes a statement only inside a one-line If, as in "If a Then x = 1 Else x = 2". In
    // the block form it has to start a new statement position, otherwise EndStatement reports
    // 1025.
    return Is(Tok::Newline) || Is(Tok::End) || (m_lineIf && Is(Tok::Else));
}

bool ScriptParser::EndStatement()
{
    return AtStatementEnd() || Fail(1025);
} // Expected end of statement

void ScriptParser::SkipNewlines()
{
    while (Is(Tok::Newline))
        ++m_pos;
}

// The position comes from the current token, so a method that wants its keyword's position has to
// call this before stepping over the keyword.
StmtPtr ScriptParser::NewStmt(StmtKind kind)
{
    Charge(kStmtBytes);
    auto s = std::make_unique<Stmt>();
    s->kind = kind;
    s->line = Cur().line;
    s->column = Cur().column;
    return s;
}

// Returns true with the closing word still current, so that each caller can demand its own. A Do
// body that stops at Next, for example, succeeds here and then fails in ParseDo with 1019.
bool ScriptParser::ParseBlock(Block& out)
{
    while (true)
    {
        SkipNewlines();
        if (IsBlockEnd(Cur().kind))
            return true;
        if (!ParseStatement(out) || !EndStatement())
            return false;
    }
}

bool ScriptParser::ParseStatement(Block& out)
{
    // Nested blocks come back through this method, so one check here covers an If inside a For
    // inside a Do.
    ScriptNesting nesting(m_nest);
    if (!Nest())
        return false;
    bool handled = false;
    if (!ParseKeywordStatement(out, handled))
        return false;
    if (handled)
        return true;
    if (Is(Tok::Ident))
        return ParseNameStatement(out);
    return Fail(Is(Tok::Class) ? 1002 : 1024); // Expected statement
}

// Two answers are given: the return value is false only for an error, while handled is false when
// the token starts no keyword statement and ParseStatement should try a name instead.
bool ScriptParser::ParseKeywordStatement(Block& out, bool& handled)
{
    handled = true;
    switch (Cur().kind)
    {
    case Tok::Dim: ++m_pos; return ParseDim(out, false);
    case Tok::ReDim: ++m_pos; return ParseDim(out, true);
    case Tok::Private:
    case Tok::Public:
        ++m_pos;
        // The access word is dropped before these three and has no effect on the result; the
        // recursive call sees the declaration as if it stood alone. Before a plain name it acts
        // like Dim, but only outside procedures.
        if (Is(Tok::Sub) || Is(Tok::Function) || Is(Tok::Const))
            return ParseKeywordStatement(out, handled);
        return m_scope ? Fail(1024) : ParseDim(out, false);
    case Tok::Const: ++m_pos; return ParseConst();
    case Tok::Set: return ParseSet(out);
    case Tok::Let: ++m_pos; return ParseNameStatement(out);
    case Tok::Call: return ParseCallKeyword(out);
    case Tok::If: return ParseIf(out);
    case Tok::For: return ParseFor(out);
    case Tok::Do: return ParseDo(out);
    case Tok::While: return ParseWhile(out);
    case Tok::Select: return ParseSelect(out);
    case Tok::Exit: return ParseExit(out);
    case Tok::On: return ParseOnError(out);
    case Tok::Erase: return ParseErase(out);
    case Tok::Sub: return m_scope ? Fail(1002) : ParseProc(false);
    case Tok::Function: return m_scope ? Fail(1002) : ParseProc(true);
    case Tok::Option: return Fail(1042); // Must be first statement on the line
    default: handled = false; return true;
    }
}

bool ScriptParser::ParseOption()
{
    ++m_pos;
    if (!Expect(Tok::Explicit, 1002))
        return false;
    m_explicit = true;
    return true;
}

// Returns the new slot, or -1 if the name is taken, ignoring case. Slots are handed out in order
// of declaration, and BindPending relies on the parameters coming first: Function F(a, b) gives a
// slot 0, b slot 1 and the result F slot 2, so a first Dim in the body gets 3.
int ScriptParser::DeclareLocal(Scope& scope, const std::wstring& name)
{
    std::wstring lower = ScriptProgram::Lower(name);
    auto it = scope.slots.find(lower);
    if (it != scope.slots.end())
        return -1;
    Charge(kSlotBytes + 2 * ScriptMemory::TextBytes(name.size()));
    int slot = scope.proc->slotCount++;
    scope.slots.emplace(std::move(lower), slot);
    return slot;
}

bool ScriptParser::ParseDim(Block& out, bool redim)
{
    StmtPtr s = NewStmt(redim ? StmtKind::ReDim : StmtKind::Dim);
    if (redim && Accept(Tok::Preserve))
        s->flag = true;
    do
    {
        if (!ParseDimItem(*s, redim))
            return false;
    } while (Accept(Tok::Comma));
    // Plain names are fully dealt with by their declaration and need nothing at run time. "Dim a,
    // b(3)" therefore yields a statement with b alone, and "Dim a" yields none.
    if (!s->dims.empty())
        out.push_back(std::move(s));
    return true;
}

bool ScriptParser::ParseDimItem(Stmt& s, bool redim)
{
    if (!Is(Tok::Ident))
        return Fail(1010); // Expected identifier
    const ScriptToken& at = Cur();
    std::wstring lower = ScriptProgram::Lower(at.text);
    // ReDim of a name that is no local of the procedure resizes the global.
    bool known = (m_scope && m_scope->slots.count(lower) > 0) ||
                 (!(m_scope && !redim) && m_program.FindGlobal(lower) >= 0);
    // Dim always declares, while ReDim declares only a name it cannot find. Inside a procedure an
    // unknown ReDim name thus becomes a new local.
    if (!redim || !known)
    {
        // A procedure refuses a name already used by a local, a parameter or a local constant. At
        // script level only a constant's name is refused, so a second Dim of an ordinary global
        // passes.
        if (m_scope ? (m_scope->consts.count(lower) || DeclareLocal(*m_scope, at.text) < 0)
                    : (m_program.FindGlobal(lower) >= 0 &&
                       m_program.globals[m_program.FindGlobal(lower)].readOnly))
            return Fail(1041); // Name redefined
        if (!m_scope)
            m_program.DeclareGlobal(at.text, false);
    }
    ++m_pos;
    Charge(2 * sizeof(DimItem));
    DimItem item;
    item.target = MakeName(at, false);
    if (Is(Tok::LParen))
    {
        ++m_pos;
        // Set before the bounds are read, so that "Dim a()" counts as an array although its bounds
        // list stays empty.
        item.isArray = true;
        if (!Is(Tok::RParen))
        {
            do
            {
                ExprPtr b;
                if (!ParseExpr(b))
                    return false;
                item.bounds.push_back(std::move(b));
            } while (Accept(Tok::Comma));
        }
        if (!Expect(Tok::RParen, 1006))
            return false;
    }
    else if (redim)
    {
        return Fail(1005); // Expected '('
    }
    if (item.isArray)
        s.dims.push_back(std::move(item));
    return true;
}

// Constants are settled while parsing and leave no statement in the block. Each is stored before
// the next is read, so at script level "Const A = 1, B = A" finds A already in place.
bool ScriptParser::ParseConst()
{
    do
    {
        if (!Is(Tok::Ident))
            return Fail(1010);
        const ScriptToken& at = Cur();
        std::wstring lower = ScriptProgram::Lower(at.text);
        ++m_pos;
        if (!Expect(Tok::Eq, 1011))
            return false; // Expected '='
        ScriptValue v;
        if (!ParseConstValue(v))
            return false;
        // Local constants live in a table of their own and take no slot, so both tables have to be
        // searched for a clash.
        if (m_scope)
        {
            if (m_scope->slots.count(lower) || m_scope->consts.count(lower))
                return Fail(1041);
            m_scope->consts.emplace(lower, v);
        }
        else
        {
            if (m_program.FindGlobal(lower) >= 0)
                return Fail(1041);
            int g = m_program.DeclareGlobal(at.text, true);
            m_program.values[g] = v;
        }
    } while (Accept(Tok::Comma));
    return true;
}

// Accepts an expression that parsed to a literal, or the bare name of a global constant, whose
// value is copied. An ordinary variable is refused with 1045, since its value is not known until
// the script runs.
bool ScriptParser::ParseConstValue(ScriptValue& out)
{
    ExprPtr e;
    if (!ParseExpr(e))
        return false;
    if (e->kind == ExprKind::Literal)
    {
        out = e->value;
        return true;
    }
    if (e->kind == ExprKind::Name && !e->hasArgs)
    {
        int g = m_program.FindGlobal(ScriptProgram::Lower(e->name));
        if (g >= 0 && m_program.globals[g].readOnly)
        {
            out = m_program.values[g];
            return true;
        }
    }
    return Fail(1045); // Expected literal constant
}

bool ScriptParser::ParseSet(Block& out)
{
    StmtPtr s = NewStmt(StmtKind::Set);
    ++m_pos;
    // The target is read with ParseChain instead of ParseExpr, because in an expression the
    // following "=" would be taken as a comparison.
    if (!ParseChain(s->target))
        return false;
    if (!IsAssignable(*s->target))
        return Fail(1002);
    if (!Expect(Tok::Eq, 1011) || !ParseExpr(s->value))
        return false;
    out.push_back(std::move(s));
    return true;
}

bool ScriptParser::ParseCallKeyword(Block& out)
{
    StmtPtr s = NewStmt(StmtKind::Call);
    ++m_pos;
    if (!ParseChain(s->target))
        return false;
    if (s->target->kind != ExprKind::Name && s->target->kind != ExprKind::Member)
        return Fail(1002);
    // Marks the target as a call even when no parentheses were written. Within a function,
    // BindPending would otherwise take the function's own name for its result variable.
    s->target->hasArgs = true;
    out.push_back(std::move(s));
    return true;
}

bool ScriptParser::IsAssignable(const Expr& e) const
{
    return e.kind == ExprKind::Local || e.kind == ExprKind::Name || e.kind == ExprKind::Member ||
           e.kind == ExprKind::Literal;
}

// The node starts as a Call, and the token after the name decides: "=" makes it an Assign, the end
// of the statement leaves a call as written, and anything else starts an argument list without
// parentheses, as in "Foo 1, 2".
bool ScriptParser::ParseNameStatement(Block& out)
{
    StmtPtr s = NewStmt(StmtKind::Call);
    if (!ParseChain(s->target))
        return false;
    Expr& t = *s->target;
    if (Accept(Tok::Eq))
    {
        s->kind = StmtKind::Assign;
        // A failed ParseExpr has already recorded its error, so 1002 is raised only for a target
        // that cannot be assigned.
        if (!IsAssignable(t) || !ParseExpr(s->value))
            return IsAssignable(t) ? false : Fail(1002);
        // Only the direct left operand qualifies: "s = x & s" would put the new text in front and
        // cannot be done by appending. Locals are compared by slot, names still unbound by their
        // lower-case spelling.
        const Expr& v = *s->value;
        // "s = s & x" appends in place when s holds the only reference to its text.
        if (v.kind == ExprKind::Binary && v.op == static_cast<uint8_t>(BinOp::Concat) &&
            !t.hasArgs && !v.a->hasArgs && v.a->kind == t.kind &&
            (t.kind == ExprKind::Local || t.kind == ExprKind::Name))
            s->flag = t.kind == ExprKind::Local
                          ? v.a->slot == t.slot
                          : ScriptProgram::Lower(v.a->name) == ScriptProgram::Lower(t.name);
        // Covers a plain local and a local with one index, such as "a = 1" and "a(i) = 1". It
        // excludes the append case, so the two marks are never both set.
        s->localTarget =
            !s->flag && t.kind == ExprKind::Local && (!t.hasArgs || t.args.size() == 1);
    }
    else if (AtStatementEnd())
    {
        // "Foo(1, 2)" as a whole statement is an error, whereas "Foo(1)" passes one parenthesised
        // argument.
        if (t.hasArgs && t.args.size() > 1)
            return Fail(1044); // Cannot use parentheses when calling a Sub
        if (t.hasArgs && t.args.size() == 1)
            t.args[0]->parenthesized = true;
        // A bare "Foo" has to be marked too, so that inside Function Foo it stays a recursive call
        // and is not bound to the result slot.
        t.hasArgs = true;
    }
    else if (!ParseCallArgs(t))
    {
        return false;
    }
    out.push_back(std::move(s));
    return true;
}

bool ScriptParser::ParseCallArgs(Expr& call)
{
    if (call.hasArgs)
    {
        // "Foo (a) + 1, b": the parenthesised text was the start of the first argument.
        if (call.args.size() != 1)
            return Fail(1044);
        // ParseChain has already consumed "(a)" as an argument list. It is handed back through
        // m_injected so that the next ParseExpr can continue from it, giving "(a) + 1" as the
        // first argument.
        m_injected = std::move(call.args[0]);
        m_injected->parenthesized = true;
        call.args.clear();
    }
    call.hasArgs = true;
    do
    {
        ExprPtr a;
        if (!ParseExpr(a))
            return false;
        // The arguments are attached after the call node was built, so its depth has to be raised
        // here to stay above that of its deepest argument.
        call.depth = std::max(call.depth, 1 + a->depth);
        call.args.push_back(std::move(a));
    } while (Accept(Tok::Comma));
    return true;
}

// conds[i] belongs to blocks[i], with the first pair for If and one more for each ElseIf; the Else
// part is kept apart in elseBlock. An ElseIf after Else stops that block and then fails in
// ParseEnd with 1014.
bool ScriptParser::ParseIf(Block& out)
{
    StmtPtr s = NewStmt(StmtKind::If);
    ++m_pos;
    ExprPtr cond;
    if (!ParseExpr(cond) || !Expect(Tok::Then, 1017))
        return false; // Expected 'Then'
    s->conds.push_back(std::move(cond));
    s->blocks.emplace_back();
    // What follows Then picks the form. A colon has the kind Newline as well, so "If a Then : x"
    // is read as the block form and needs its End If.
    if (!Is(Tok::Newline) && !Is(Tok::End))
    {
        if (!ParseLineIf(*s))
            return false;
        out.push_back(std::move(s));
        return true;
    }
    if (!ParseBlock(s->blocks[0]))
        return false;
    while (Is(Tok::ElseIf))
    {
        ++m_pos;
        if (!ParseExpr(cond) || !Expect(Tok::Then, 1017))
            return false;
        s->conds.push_back(std::move(cond));
        s->blocks.emplace_back();
        if (!ParseBlock(s->blocks.back()))
            return false;
    }
    if (Accept(Tok::Else) && !ParseBlock(s->elseBlock))
        return false;
    if (!ParseEnd(Tok::If, 1012))
        return false; // Expected 'If'
    out.push_back(std::move(s));
    return true;
}

bool ScriptParser::ParseLineIf(Stmt& s)
{
    // The old value is restored because one-line Ifs nest. In "If a Then If b Then x Else y" the
    // inner If takes the Else, and the outer one must still count as a one-line If afterwards.
    bool outer = m_lineIf;
    m_lineIf = true;
    bool ok = ParseLineStatements(s.blocks[0]);
    if (ok && Accept(Tok::Else))
        ok = ParseLineStatements(s.elseBlock);
    m_lineIf = outer;
    if (ok && Is(Tok::End_) && Peek().kind == Tok::If)
        m_pos += 2; // tolerated "End If" on the line
    return ok;
}

bool ScriptParser::ParseLineStatements(Block& out)
{
    while (true)
    {
        if (!ParseStatement(out) || !EndStatement())
            return false;
        // A line break ends the list and is left for the caller's EndStatement; only a colon leads
        // on to another statement.
        if (!IsColon(Cur()))
            return true;
        ++m_pos;
        // A colon may be the last thing before Else or the end of the line, as in "If a Then x :
        // Else y", so no statement is demanded after it.
        if (Is(Tok::Else) || Is(Tok::Newline) || Is(Tok::End))
            return true;
    }
}

// Closing pairs are two tokens with separate errors: 1014 if End is missing, the caller's number
// if the wrong word follows. A Sub closed by "End Function" thus reports 1016.
bool ScriptParser::ParseEnd(Tok what, int errorNumber)
{
    if (!Expect(Tok::End_, 1014))
        return false; // Expected 'End'
    return Expect(what, errorNumber);
}

bool ScriptParser::ParseFor(Block& out)
{
    // Saved before For is consumed, because NewStmt would otherwise record the position of the
    // loop variable or of Each.
    int line = Cur().line, column = Cur().column;
    ++m_pos;
    if (Is(Tok::Each))
        return ParseForEach(out, line, column);
    StmtPtr s = NewStmt(StmtKind::For);
    s->line = line;
    s->column = column;
    if (!Is(Tok::Ident))
        return Fail(1010);
    if (!ParseChain(s->target))
        return false;
    // The control variable must be a plain name, so "For a(1) = ..." and "For o.x = ..." are
    // refused.
    if (s->target->hasArgs || s->target->kind == ExprKind::Member)
        return Fail(1040); // Invalid 'for' loop control variable
    if (!Expect(Tok::Eq, 1011) || !ParseExpr(s->value) || !Expect(Tok::To, 1013) ||
        !ParseExpr(s->limit))
        return false;
    if (Accept(Tok::Step) && !ParseExpr(s->step))
        return false;
    s->blocks.emplace_back();
    // Counts the For, For Each and Do loops around the current statement, which is what ParseExit
    // consults. It is lowered again before the result is tested, so a failed body leaves it
    // balanced.
    ++m_loopDepth;
    bool ok =
        EndStatement() && ParseBlock(s->blocks[0]) && Expect(Tok::Next, 1020); // Expected 'Next'
    --m_loopDepth;
    if (!ok)
        return false;
    // The name after Next is optional and only stepped over; the loop keeps the target read at its
    // head.
    if (Is(Tok::Ident))
        ++m_pos;
    out.push_back(std::move(s));
    return true;
}

bool ScriptParser::ParseForEach(Block& out, int line, int column)
{
    StmtPtr s = NewStmt(StmtKind::ForEach);
    s->line = line;
    s->column = column;
    ++m_pos;
    if (!Is(Tok::Ident))
        return Fail(1010);
    if (!ParseChain(s->target))
        return false;
    if (s->target->hasArgs || s->target->kind == ExprKind::Member)
        return Fail(1040);
    if (!Expect(Tok::In, 1046) || !ParseExpr(s->value))
        return false; // Expected 'In'
    s->blocks.emplace_back();
    ++m_loopDepth;
    bool ok = EndStatement() && ParseBlock(s->blocks[0]) && Expect(Tok::Next, 1020);
    --m_loopDepth;
    if (!ok)
        return false;
    if (Is(Tok::Ident))
        ++m_pos;
    out.push_back(std::move(s));
    return true;
}

// The condition may stand at the head or the foot. flag is true for a test before the body, until
// tells the sense of the test, and a value left null means a loop without a condition.
bool ScriptParser::ParseDo(Block& out)
{
    StmtPtr s = NewStmt(StmtKind::Do);
    ++m_pos;
    if (Is(Tok::While) || Is(Tok::Until))
    {
        s->flag = true;
        s->until = Is(Tok::Until);
        ++m_pos;
        if (!ParseExpr(s->value))
            return false;
    }
    s->blocks.emplace_back();
    ++m_loopDepth;
    bool ok =
        EndStatement() && ParseBlock(s->blocks[0]) && Expect(Tok::Loop, 1019); // Expected 'Loop'
    --m_loopDepth;
    if (!ok)
        return false;
    if (Is(Tok::While) || Is(Tok::Until))
    {
        // A condition was already given after Do, so a second one after Loop is reported as text
        // beyond the end of the statement.
        if (s->value)
            return Fail(1025);
        s->until = Is(Tok::Until);
        ++m_pos;
        if (!ParseExpr(s->value))
            return false;
    }
    out.push_back(std::move(s));
    return true;
}

// m_loopDepth is left alone, because Exit has no form for this loop. An "Exit Do" inside a While
// that no other loop surrounds gives 1039.
bool ScriptParser::ParseWhile(Block& out)
{
    StmtPtr s = NewStmt(StmtKind::While);
    ++m_pos;
    if (!ParseExpr(s->value))
        return false;
    s->blocks.emplace_back();
    if (!EndStatement() || !ParseBlock(s->blocks[0]) || !Expect(Tok::Wend, 1018))
        return false; // Expected 'Wend'
    out.push_back(std::move(s));
    return true;
}

bool ScriptParser::ParseSelect(Block& out)
{
    StmtPtr s = NewStmt(StmtKind::Select);
    ++m_pos;
    if (!Expect(Tok::Case, 1021) || !ParseExpr(s->value) || !EndStatement())
        return false; // Expected 'Case'
    SkipNewlines();
    while (Accept(Tok::Case))
    {
        CaseClause clause;
        // Case Else leaves the clause's item list empty. An ordinary Case reads at least one item,
        // so the empty list identifies the Else clause.
        if (!Accept(Tok::Else))
        {
            do
            {
                if (!ParseCaseItem(clause))
                    return false;
            } while (Accept(Tok::Comma));
        }
        if (!EndStatement() || !ParseBlock(clause.body))
            return false;
        s->cases.push_back(std::move(clause));
    }
    if (!ParseEnd(Tok::Select, 1022))
        return false; // Expected 'Select'
    out.push_back(std::move(s));
    return true;
}

// Reads one of three forms: "Is > 5" stores the operator and its right operand, "1 To 5" stores
// both bounds as a Range, and a lone expression stays a single value in a.
bool ScriptParser::ParseCaseItem(CaseClause& clause)
{
    CaseItem item;
    if (Accept(Tok::Is))
    {
        item.kind = CaseItem::Compare;
        switch (Cur().kind)
        {
        case Tok::Eq: item.op = BinOp::Eq; break;
        case Tok::Ne: item.op = BinOp::Ne; break;
        case Tok::Lt: item.op = BinOp::Lt; break;
        case Tok::Gt: item.op = BinOp::Gt; break;
        case Tok::Le: item.op = BinOp::Le; break;
        case Tok::Ge: item.op = BinOp::Ge; break;
        default: return Fail(1002);
        }
        ++m_pos;
        if (!ParseConcat(item.a))
            return false;
    }
    else
    {
        if (!ParseExpr(item.a))
            return false;
        if (Accept(Tok::To))
        {
            item.kind = CaseItem::Range;
            if (!ParseExpr(item.b))
                return false;
        }
    }
    clause.items.push_back(std::move(item));
    return true;
}

bool ScriptParser::ParseExit(Block& out)
{
    StmtPtr s = NewStmt(StmtKind::Exit);
    ++m_pos;
    // Stays false for an unknown word as well as for an Exit in the wrong place. m_pos still
    // stands on that word when the check fails, so 1039 points at it.
    bool ok = false;
    if (Is(Tok::Do))
        s->exitKind = ExitKind::Do, ok = m_loopDepth > 0;
    else if (Is(Tok::For))
        s->exitKind = ExitKind::For, ok = m_loopDepth > 0;
    else if (Is(Tok::Sub))
        ok = m_scope && !m_scope->proc->isFunction;
    else if (Is(Tok::Function))
        ok = m_scope && m_scope->proc->isFunction;
    if (!ok)
        return Fail(1039); // Invalid 'exit' statement
    ++m_pos;
    out.push_back(std::move(s));
    return true;
}

bool ScriptParser::ParseOnError(Block& out)
{
    StmtPtr s = NewStmt(StmtKind::OnErrorResume);
    ++m_pos;
    if (!Expect(Tok::Error, 1002))
        return false;
    if (Accept(Tok::Resume))
    {
        if (!Expect(Tok::Next, 1002))
            return false;
    }
    else if (Accept(Tok::GoTo))
    {
        // Zero is the only target accepted; the node made for Resume Next is then switched to the
        // other kind.
        if (!Is(Tok::Number) || Cur().number != 0)
            return Fail(1002);
        ++m_pos;
        s->kind = StmtKind::OnErrorGoto0;
    }
    else
    {
        return Fail(1002);
    }
    out.push_back(std::move(s));
    return true;
}

bool ScriptParser::ParseErase(Block& out)
{
    StmtPtr s = NewStmt(StmtKind::Erase);
    ++m_pos;
    if (!Is(Tok::Ident) || !ParseChain(s->target))
        return Fail(1010);
    if (s->target->hasArgs || s->target->kind == ExprKind::Member)
        return Fail(1002);
    out.push_back(std::move(s));
    return true;
}

// Parameters are declared first, then the function's result, then the body's locals, and only
// after that are names bound. The scope lives on the stack and holds a plain pointer to the
// procedure, so m_scope has to be cleared before this returns.
bool ScriptParser::ParseProc(bool isFunction)
{
    ++m_pos;
    if (!Is(Tok::Ident))
        return Fail(1010);
    const ScriptToken& nameTok = Cur();
    auto proc = std::make_unique<ScriptProc>();
    proc->name = nameTok.text;
    proc->isFunction = isFunction;
    Scope scope;
    scope.proc = proc.get();
    ++m_pos;
    if (!ParseParams(*proc, scope))
        return false;
    if (isFunction)
    {
        // The result is an ordinary local bearing the function's name, so a parameter with the
        // same name is refused with 1041.
        proc->resultSlot = DeclareLocal(scope, proc->name);
        if (proc->resultSlot < 0)
            return Fail(1041);
    }
    m_scope = &scope;
    int outerLoops = m_loopDepth;
    // A procedure may be written inside a loop of the script, but an Exit Do in its body must not
    // count that loop. The outer depth is put back afterwards.
    m_loopDepth = 0;
    bool ok = EndStatement() && ParseBlock(proc->body) &&
              ParseEnd(isFunction ? Tok::Function : Tok::Sub, isFunction ? 1015 : 1016);
    m_scope = nullptr;
    m_loopDepth = outerLoops;
    if (!ok)
        return false;
    // Done after the whole body, so a use that precedes its Dim still finds the local. It has to
    // come before AddProc, which takes over the procedure.
    BindPending(scope);
    if (!m_program.AddProc(std::move(proc)))
    {
        // Set directly because Fail would use the current token, which is already past the End
        // line; the error should point at the procedure's name.
        m_error = {1041, nameTok.line, nameTok.column}; // Name redefined
        return false;
    }
    return true;
}

// The list is optional: "Sub S" and "Sub S()" both give no parameters. Each parameter is declared
// as it is read, so its slot equals its place in the list.
bool ScriptParser::ParseParams(ScriptProc& proc, Scope& scope)
{
    if (!Accept(Tok::LParen))
        return true;
    if (Accept(Tok::RParen))
        return true;
    do
    {
        ScriptParam p;
        if (Accept(Tok::ByVal))
            p.byRef = false;
        else
            Accept(Tok::ByRef);
        if (!Is(Tok::Ident))
            return Fail(1010);
        Charge(2 * sizeof(ScriptParam) + ScriptMemory::TextBytes(Cur().text.size()));
        p.name = Cur().text;
        if (DeclareLocal(scope, p.name) < 0)
            return Fail(1041);
        ++m_pos;
        // Empty parentheses after a parameter, as in "a()", are accepted and leave no mark on it.
        if (Accept(Tok::LParen) && !Expect(Tok::RParen, 1006))
            return false;
        proc.params.push_back(std::move(p));
    } while (Accept(Tok::Comma));
    return Expect(Tok::RParen, 1006);
}

// Resolves the names the body left open. A declared one becomes a Local; an undeclared one gets a
// slot but keeps its kind, unless Option Explicit is on, in which case it is left untouched.
void ScriptParser::BindPending(Scope& scope)
{
    std::unordered_map<std::wstring, int> implicit;
    std::wstring self = ScriptProgram::Lower(scope.proc->name);
    for (Expr* e : scope.pending)
    {
        std::wstring lower = ScriptProgram::Lower(e->name);
        auto it = scope.slots.find(lower);
        // In "F = F(n - 1) + n" within Function F, the first F is the result variable, while the
        // one with arguments must remain a call and so is kept from becoming a Local.
        if (it != scope.slots.end() && !(e->hasArgs && lower == self && scope.proc->isFunction))
        {
            e->kind = ExprKind::Local;
            e->slot = it->second;
            // Parameters hold the lowest slots, so with two of them slots 0 and 1 are parameters
            // and slot 2 is not.
            e->param = e->slot < static_cast<int>(scope.proc->params.size());
        }
        else if (!m_explicit)
        {
            // Uses of the same name share one slot. With slotCount at 3, the first x gets slot 3
            // and raises the count to 4; the next x finds the entry and gets 3 again.
            auto [imp, added] = implicit.emplace(lower, scope.proc->slotCount);
            if (added)
                ++scope.proc->slotCount;
            e->slot = imp->second;
        }
    }
    scope.pending.clear();
}
