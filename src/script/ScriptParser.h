// ScriptParser: turns the tokens of one block into statements, declaring
// the block's globals, constants and procedures in the program (they are
// visible before the statement that declares them, as the language has it)
// and binding every name of a procedure's own scope to a frame slot. The
// tree is charged to the block's memory as it grows; past the budget the
// block fails with 1001 "Out of memory".
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "script/ScriptAst.h"
#include "script/ScriptLexer.h"
#include "script/ScriptProgram.h"

struct ScriptParseError
{
    int number = 0;
    int line = 0;
    int column = 0;
};

// Counts one level of parser recursion while it lives.
class ScriptNesting
{
public:
    explicit ScriptNesting(int& level) : m_level(++level) {}
    ~ScriptNesting() { --m_level; }
    ScriptNesting(const ScriptNesting&) = delete;
    ScriptNesting& operator=(const ScriptNesting&) = delete;

private:
    int& m_level;
};

class ScriptParser
{
public:
    explicit ScriptParser(ScriptProgram& program) : m_program(program) {}
    // Parses `tokens` into `block`; false with `error` filled on a syntax error.
    bool Parse(std::vector<ScriptToken>& tokens, ScriptBlock& block, ScriptParseError& error);

private:
    struct Scope
    {
        ScriptProc* proc = nullptr;
        std::unordered_map<std::wstring, int> slots; // lower-case name -> slot
        std::unordered_map<std::wstring, ScriptValue> consts;
        std::vector<Expr*> pending; // Name nodes to bind once the whole body is known
    };

    // tokens
    const ScriptToken& Cur() const { return m_tokens[m_pos]; }
    const ScriptToken& Peek(int ahead = 1) const;
    bool Is(Tok t) const { return Cur().kind == t; }
    bool Accept(Tok t);
    bool Expect(Tok t, int errorNumber);
    bool Fail(int number);
    bool AtStatementEnd() const;
    bool EndStatement();
    void SkipNewlines();

    // statements
    bool ParseBlock(Block& out);
    bool ParseStatement(Block& out);
    bool ParseKeywordStatement(Block& out, bool& handled);
    bool ParseOption();
    bool ParseDim(Block& out, bool redim);
    bool ParseDimItem(Stmt& s, bool redim);
    bool ParseConst();
    bool ParseConstValue(ScriptValue& out);
    bool ParseSet(Block& out);
    bool ParseCallKeyword(Block& out);
    bool ParseNameStatement(Block& out);
    bool ParseCallArgs(Expr& call);
    bool ParseIf(Block& out);
    bool ParseLineIf(Stmt& s);
    bool ParseLineStatements(Block& out);
    bool ParseFor(Block& out);
    bool ParseForEach(Block& out, int line, int column);
    bool ParseDo(Block& out);
    bool ParseWhile(Block& out);
    bool ParseSelect(Block& out);
    bool ParseCaseItem(CaseClause& clause);
    bool ParseExit(Block& out);
    bool ParseOnError(Block& out);
    bool ParseErase(Block& out);
    bool ParseProc(bool isFunction);
    bool ParseParams(ScriptProc& proc, Scope& scope);
    bool ParseEnd(Tok what, int errorNumber);
    StmtPtr NewStmt(StmtKind kind);
    // Charges bytes to the block (std::bad_alloc past the budget).
    void Charge(size_t bytes) { m_pMemory->Take(bytes); }
    bool ParseAll(ScriptBlock& block);

    // expressions, loosest binding first
    bool ParseExpr(ExprPtr& out);
    bool ParseImp(ExprPtr& out);
    bool ParseEqv(ExprPtr& out);
    bool ParseXor(ExprPtr& out);
    bool ParseOr(ExprPtr& out);
    bool ParseAnd(ExprPtr& out);
    bool ParseNot(ExprPtr& out);
    bool ParseCompare(ExprPtr& out);
    bool ParseConcat(ExprPtr& out);
    bool ParseAdditive(ExprPtr& out);
    bool ParseMod(ExprPtr& out);
    bool ParseIntDiv(ExprPtr& out);
    bool ParseMultiplicative(ExprPtr& out);
    bool ParseUnary(ExprPtr& out);
    bool ParsePower(ExprPtr& out);
    bool ParsePrimary(ExprPtr& out);
    bool ParseChain(ExprPtr& out);
    bool ParseArgList(Expr& e);
    bool ParseMemberName(std::wstring& name);
    ExprPtr NewExpr(ExprKind kind, const ScriptToken& at);
    ExprPtr MakeBinary(BinOp op, ExprPtr a, ExprPtr b, const ScriptToken& at);
    ExprPtr MakeName(const ScriptToken& at, bool hasArgs);
    // Nesting and tree depth are bounded so that neither the parser nor the
    // evaluation runs out of stack: beyond them a block fails with 1001.
    bool Nest();
    bool TooDeep(const Expr& e); // true (and the error set) past the depth bound
    bool IsAssignable(const Expr& e) const;
    void BindPending(Scope& scope);
    int DeclareLocal(Scope& scope, const std::wstring& name);

    ScriptProgram& m_program;
    ScriptMemory::Hold* m_pMemory = nullptr; // the block's, while Parse runs
    std::vector<ScriptToken> m_tokens;
    size_t m_pos = 0;
    Scope* m_scope = nullptr; // the procedure being parsed, null at top level
    bool m_explicit = false;
    bool m_lineIf = false; // inside a one-line If: Else and a line end stop statements
    int m_loopDepth = 0;   // For/Do nesting, for Exit checks
    int m_nest = 0;        // statements and expressions being parsed inside each other
    ExprPtr m_injected;    // a primary that ParsePrimary hands out first
    ScriptParseError m_error;
};
