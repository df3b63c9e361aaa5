// ScriptOps: the language's operators on variants, with its result types
// (Integer grows to Long and Long to Double on overflow), Null propagation
// and comparison rules. Objects must already be reduced to their values.
#pragma once

#include <cstdint>

#include "script/ScriptAst.h"
#include "script/ScriptNum.h"
#include "script/ScriptValue.h"

class ScriptOps
{
public:
    // 0 or a run-time error number. aLiteral/bLiteral: the operand is written
    // as a constant, so that a comparison coerces the other side towards it.
    static int Binary(BinOp op, const ScriptValue& a, const ScriptValue& b, ScriptValue& out,
                      wchar_t sep, bool aLiteral = false, bool bLiteral = false);
    static int Unary(UnOp op, const ScriptValue& a, ScriptValue& out, wchar_t sep);
    // Three-way comparison for "=" and friends: -1, 0, 1; null true when either side is Null.
    static int Compare(const ScriptValue& a, const ScriptValue& b, int& result, bool& null,
                       wchar_t sep, bool aLiteral, bool bLiteral);
    // The common Integer/Long/Double cases, inline; None: use Binary (which
    // gives the same result where both apply).
    [[gnu::always_inline]] static ScriptNum FastNum(BinOp op, ScriptNum a, ScriptNum b)
    {
        if (a.type != ScriptType::Double && b.type != ScriptType::Double)
        {
            int64_t x = a.L(), y = b.L(), r;
            switch (op)
            {
            case BinOp::Add: r = x + y; break;
            case BinOp::Sub: r = x - y; break;
            case BinOp::Mul: r = x * y; break;
            case BinOp::Div:
                if (y == 0)
                    return ScriptNum::None();
                return ScriptNum::Dbl(static_cast<double>(x) / static_cast<double>(y));
            // Both operands are 32-bit: the narrower division is the quicker one.
            case BinOp::IntDiv:
                if (y == 0 || y == -1)
                    return ScriptNum::None();
                r = a.L() / b.L();
                break;
            case BinOp::Mod:
                if (y == 0 || y == -1)
                    return ScriptNum::None();
                r = a.L() % b.L();
                break;
            case BinOp::Lt: return ScriptNum::Bool(x < y);
            case BinOp::Le: return ScriptNum::Bool(x <= y);
            case BinOp::Gt: return ScriptNum::Bool(x > y);
            case BinOp::Ge: return ScriptNum::Bool(x >= y);
            case BinOp::Eq: return ScriptNum::Bool(x == y);
            case BinOp::Ne: return ScriptNum::Bool(x != y);
            default: return ScriptNum::None();
            }
            // Integer grows to Long, Long to Double.
            bool wide = a.type == ScriptType::Long || b.type == ScriptType::Long;
            if (!wide && r >= -32768 && r <= 32767)
                return ScriptNum::Int(ScriptType::Integer, static_cast<int32_t>(r));
            if (r >= INT32_MIN && r <= INT32_MAX)
                return ScriptNum::Int(ScriptType::Long, static_cast<int32_t>(r));
            return ScriptNum::Dbl(static_cast<double>(r));
        }
        double x = a.type == ScriptType::Double ? a.D() : a.L(),
               y = b.type == ScriptType::Double ? b.D() : b.L(), r;
        switch (op)
        {
        case BinOp::Add: r = x + y; break;
        case BinOp::Sub: r = x - y; break;
        case BinOp::Mul: r = x * y; break;
        case BinOp::Div: r = x / y; break;
        case BinOp::Lt: return ScriptNum::Bool(x < y);
        case BinOp::Gt: return ScriptNum::Bool(x > y);
        case BinOp::Le: return ScriptNum::Bool(x <= y);
        case BinOp::Ge: return ScriptNum::Bool(x >= y);
        default: return ScriptNum::None();
        }
        if (r - r != 0)
            return ScriptNum::None(); // inf or nan: the slow path reports it
        return ScriptNum::Dbl(r);
    }
    // FastNum on variants; out may be a or b.
    [[gnu::always_inline]] static bool Fast(BinOp op, const ScriptValue& a, const ScriptValue& b,
                                            ScriptValue& out)
    {
        ScriptNum x = ScriptNum::Of(a);
        if (!x.Ok())
            return false;
        ScriptNum y = ScriptNum::Of(b);
        if (!y.Ok())
            return false;
        ScriptNum r = FastNum(op, x, y);
        if (!r.Ok())
            return false;
        r.Store(out);
        return true;
    }
    // The condition of If/While/Do: Null counts as False.
    static int Truth(const ScriptValue& v, bool& out, wchar_t sep);

private:
    static int Arith(BinOp op, const ScriptValue& a, const ScriptValue& b, ScriptValue& out,
                     wchar_t sep);
    static int IntegerOp(BinOp op, const ScriptValue& a, const ScriptValue& b, ScriptValue& out,
                         wchar_t sep);
    static int Logical(BinOp op, const ScriptValue& a, const ScriptValue& b, ScriptValue& out,
                       wchar_t sep);
    static int LogicalNull(BinOp op, const ScriptValue& a, const ScriptValue& b, ScriptValue& out,
                           wchar_t sep);
    static int Concat(const ScriptValue& a, const ScriptValue& b, ScriptValue& out, wchar_t sep);
};
