// ScriptAst: the compiled form of a script block, a tree whose names are
// bound to frame slots at compile time (locals) or on first execution
// (globals, procedures, host members, built-ins), the binding then cached
// in the node.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "script/ScriptNum.h"
#include "script/ScriptValue.h"

class ScriptObject;
class ScriptVm;
struct ScriptProc;
struct Expr;

// The evaluator of a numeric tree, chosen for its operator and operand kinds.
using ScriptNumFn = ScriptNum (*)(ScriptVm& vm, const Expr* e);

enum class ExprKind : uint8_t
{
    Literal, // value
    Local,   // slot in the current frame
    Name,    // a name bound on first execution; args when hasArgs
    Member,  // object.name[(args)]; object in a
    Unary,   // op on a
    Binary,  // a op b
};

// ORDER BINOP: precedence grouping lives in the parser.
enum class BinOp : uint8_t
{
    Concat,
    Add,
    Sub,
    Mul,
    Div,
    IntDiv,
    Mod,
    Pow,
    Eq,
    Ne,
    Lt,
    Gt,
    Le,
    Ge,
    Is,
    And,
    Or,
    Xor,
    Eqv,
    Imp
};
enum class UnOp : uint8_t
{
    Neg,
    Not
};

// What a Name node was found to be on its first execution.
enum class BindKind : uint8_t
{
    Unbound,
    Global,
    Proc,
    HostMember,
    HostObject,
    Builtin,
    BuiltinConst,
    ErrObject,
    ImplicitLocal
};

struct NameBinding
{
    BindKind kind = BindKind::Unbound;
    int index = -1;                 // global index, builtin index, member id or implicit local slot
    ScriptProc* proc = nullptr;     // not owned
    ScriptObject* object = nullptr; // not owned
};

struct Expr
{
    ExprKind kind = ExprKind::Literal;
    uint8_t op = 0;             // BinOp or UnOp
    bool hasArgs = false;       // a parenthesised argument list follows the name
    bool parenthesized = false; // written in parentheses: passed by value
    bool literal = false;       // a literal constant (comparison coerces towards it)
    bool param = false; // Local: a parameter's slot, which may refer to the caller's variable
    int8_t numeric =
        -1; // Binary: 1 fast operators over plain operands only, 0 not, -1 not known yet
    ScriptNumFn num = nullptr; // Binary with numeric 1: its evaluator
    // Binary with numeric 1: per operand (a, b), what the evaluator reads
    // beside the node rather than through the operand's own: a plain local's
    // or a parameter's slot, or an Integer, Long or Double literal's payload.
    uint64_t near[2] = {0, 0};
    int line = 0, column = 0;
    int depth = 1; // levels of the tree from this node down (the parser bounds it)
    int slot = -1; // Local: frame slot; Name: implicit-local fallback slot or -1
    // Local a(i) whose one subscript is a plain local and no parameter: the
    // subscript's slot, noted when the fast paths first meet the node; -1 else.
    int subscript = -1;
    ScriptValue value; // Literal
    std::wstring name; // Name, Member
    std::unique_ptr<Expr> a, b;
    std::vector<std::unique_ptr<Expr>> args;
    NameBinding bind;                 // Name: cached binding
    ScriptObject* memberOf = nullptr; // Member: object of the cached member id, not owned
    int memberId = -1;
};

using ExprPtr = std::unique_ptr<Expr>;
struct Stmt;
using StmtPtr = std::unique_ptr<Stmt>;
using Block = std::vector<StmtPtr>;

enum class StmtKind : uint8_t
{
    Assign,
    Set,
    Call,
    If,
    For,
    ForEach,
    Do,
    While,
    Select,
    Exit,
    OnErrorResume,
    OnErrorGoto0,
    Dim,
    ReDim,
    Erase,
    Nop
};
enum class ExitKind : uint8_t
{
    Do,
    For,
    Proc
};

struct CaseItem
{
    enum Kind : uint8_t
    {
        Value,
        Range,
        Compare
    } kind = Value;
    BinOp op = BinOp::Eq; // Compare (Case Is < 5)
    ExprPtr a, b;
};

struct CaseClause
{
    std::vector<CaseItem> items; // empty: Case Else
    Block body;
};

struct DimItem
{
    ExprPtr target;              // Local or Name
    std::vector<ExprPtr> bounds; // upper bounds; none with parens: dynamic array
    bool isArray = false;
};

struct Stmt
{
    StmtKind kind = StmtKind::Nop;
    int line = 0, column = 0; // place of the statement's first token
    bool flag = false;  // Do: condition before the body; ReDim: Preserve; Assign: append in place
    bool until = false; // Do: Until in place of While
    // Assign: no append in place, and the target a local or a(i) of a local
    // with one subscript (the targets AssignNumber takes).
    bool localTarget = false;
    ExitKind exitKind = ExitKind::Proc;
    ExprPtr target; // Assign/Set/For/ForEach: the variable; Call: the call
    ExprPtr
        value; // Assign/Set: right side; For: start; ForEach: collection; Do/While/If/Select: condition
    ExprPtr limit, step;        // For
    std::vector<ExprPtr> conds; // If/ElseIf conditions
    std::vector<Block> blocks;  // If: one per condition; body of loops in blocks[0]
    Block elseBlock;
    std::vector<CaseClause> cases;
    std::vector<DimItem> dims;
};

struct ScriptParam
{
    std::wstring name;
    bool byRef = true;
};

// A Sub or Function: frame layout is params, then (functions) the result, then locals.
struct ScriptProc
{
    std::wstring name;
    bool isFunction = false;
    std::vector<ScriptParam> params;
    int resultSlot = -1;
    int slotCount = 0;
    Block body;
};
