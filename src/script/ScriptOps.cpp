// ScriptOps: arithmetic, comparison, logical and concatenation operators.
#include "script/ScriptOps.h"

#include "script/ScriptMemory.h"

#include <cmath>
#include <cwchar>
#include <string_view>

#include "script/ScriptConvert.h"

namespace
{

// Evaluates the script operators on variants, writing the result to out and returning 0 or a
// script error number. Binary first tries a fast path for Integer, Long and Double pairs; whatever
// that path leaves, including its zero divisors, goes on to Arith, IntegerOp, Logical, Concat or
// Compare. Those convert the operands through ScriptConvert and settle what Null means for their
// operator. Arith hands a pair that turned out to be whole numbers back to Binary, so the rules
// for growing a result stay in one place, Fit.
bool IsIntegral(ScriptType t) { return t == ScriptType::Integer || t == ScriptType::Long; }

// Integer results stay Integer while they fit, then grow to Long, then Double.
ScriptValue Fit(int64_t v, bool wide)
{
    // wide says that an operand was already Long, and the result then does not shrink back: Long 5
    // minus Long 3 is Long 2. With two Integers, 32767 + 1 gives Long 32768.
    if (!wide && v >= -32768 && v <= 32767)
        return ScriptValue::Int(static_cast<int32_t>(v));
    if (v >= INT32_MIN && v <= INT32_MAX)
        return ScriptValue::Long(static_cast<int32_t>(v));
    return ScriptValue::Double(static_cast<double>(v));
}

// The types that count as 16-bit when the result type is chosen. Any other operand, a Double or a
// string for instance, makes a whole-number result Long.
bool ShortInteger(ScriptType t)
{
    return t == ScriptType::Integer || t == ScriptType::Boolean || t == ScriptType::Empty;
}

int CompareDoubles(double x, double y) { return x < y ? -1 : (x > y ? 1 : 0); }

// Turns a three-way result (negative, zero, positive) into the answer for op. The default stands
// for Ge, so op must be one of the six comparisons.
bool CompareResult(BinOp op, int c)
{
    switch (op)
    {
    case BinOp::Eq: return c == 0;
    case BinOp::Ne: return c != 0;
    case BinOp::Lt: return c < 0;
    case BinOp::Gt: return c > 0;
    case BinOp::Le: return c <= 0;
    default: return c >= 0;
    }
}

// Gate for floating results: out is written when r is finite and left alone on an error. A
// negative base with a fractional power gives NaN and so error 5; 1e308 * 10 gives infinity and so
// error 6.
int CheckDouble(double r, ScriptValue& out, bool date)
{
    if (std::isnan(r))
        return 5; // Invalid procedure call or argument
    if (std::isinf(r))
        return 6; // Overflow
    out = date ? ScriptValue::Date(r) : ScriptValue::Double(r);
    return 0;
}

int CompareStrings(const std::wstring& x, const std::wstring& y)
{
    // Compares character codes, so case matters: "a" (97) is greater than "B" (66).
    int c = x.compare(y);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

} // namespace

int ScriptOps::Binary(BinOp op, const ScriptValue& a, const ScriptValue& b, ScriptValue& out,
                      wchar_t sep, bool aLiteral, bool bLiteral)
{
    ScriptType ta = a.Type(), tb = b.Type();
    if (IsIntegral(ta) && IsIntegral(tb))
    {
        // In 64 bits no sum, difference or product of two Longs can overflow. 46341 * 46341 =
        // 2147488281 is past the Long range, and Fit returns it as a Double.
        int64_t x = a.AsLong(), y = b.AsLong();
        bool wide = ta == ScriptType::Long || tb == ScriptType::Long;
        switch (op)
        {
        case BinOp::Add: out = Fit(x + y, wide); return 0;
        case BinOp::Sub: out = Fit(x - y, wide); return 0;
        case BinOp::Mul: out = Fit(x * y, wide); return 0;
        case BinOp::Div:
            // Leaves the fast path, and the switch further down sends the zero divisor to Arith,
            // which chooses between errors 6 and 11.
            if (y == 0)
                break;
            out = ScriptValue::Double(static_cast<double>(x) / static_cast<double>(y));
            return 0;
        case BinOp::IntDiv:
        case BinOp::Mod:
            // The smallest Long divided by -1 does not fit 32 bits, and the C++ operation would be
            // undefined. IntegerOp takes this case in 64 bits: the quotient 2147483648 gives error
            // 6, the remainder is 0.
            if (y == 0 || (x == INT32_MIN && y == -1))
                break;
            out = Fit(op == BinOp::Mod ? static_cast<int32_t>(x) % static_cast<int32_t>(y)
                                       : static_cast<int32_t>(x) / static_cast<int32_t>(y),
                      wide);
            return 0;
        case BinOp::Eq:
        case BinOp::Ne:
        case BinOp::Lt:
        case BinOp::Gt:
        case BinOp::Le:
        case BinOp::Ge:
            out = ScriptValue::Bool(CompareResult(op, x < y ? -1 : (x > y ? 1 : 0)));
            return 0;
        default: break;
        }
    }
    else if ((ta == ScriptType::Double || IsIntegral(ta)) &&
             (tb == ScriptType::Double || IsIntegral(tb)))
    {
        // A whole number is widened to double exactly, since a double holds every 32-bit integer.
        double x = ta == ScriptType::Double ? a.AsDouble() : a.AsLong();
        double y = tb == ScriptType::Double ? b.AsDouble() : b.AsLong();
        switch (op)
        {
        case BinOp::Add: return CheckDouble(x + y, out, false);
        case BinOp::Sub: return CheckDouble(x - y, out, false);
        case BinOp::Mul: return CheckDouble(x * y, out, false);
        case BinOp::Div:
            if (y == 0)
                break;
            return CheckDouble(x / y, out, false);
        case BinOp::Eq:
        case BinOp::Ne:
        case BinOp::Lt:
        case BinOp::Gt:
        case BinOp::Le:
        case BinOp::Ge: out = ScriptValue::Bool(CompareResult(op, CompareDoubles(x, y))); return 0;
        default: break;
        }
    }
    // Reached by other operand types and by the operators that the fast path has no case for, such
    // as Pow, Concat or IntDiv with a Double.
    switch (op)
    {
    case BinOp::Concat: return Concat(a, b, out, sep);
    case BinOp::Add:
    case BinOp::Sub:
    case BinOp::Mul:
    case BinOp::Div:
    case BinOp::Pow: return Arith(op, a, b, out, sep);
    case BinOp::IntDiv:
    case BinOp::Mod: return IntegerOp(op, a, b, out, sep);
    case BinOp::Is:
        if (!a.IsObject() || !b.IsObject())
            return 424; // Object required
        // Is compares identity: two variants match when they refer to the same object, whatever
        // the objects contain.
        out = ScriptValue::Bool(a.AsObject() == b.AsObject());
        return 0;
    case BinOp::Eq:
    case BinOp::Ne:
    case BinOp::Lt:
    case BinOp::Gt:
    case BinOp::Le:
    case BinOp::Ge:
    {
        int c = 0;
        bool null = false;
        if (int e = Compare(a, b, c, null, sep, aLiteral, bLiteral))
            return e;
        // A comparison with Null is itself Null, neither True nor False. Compare leaves c
        // untouched then, so null must be looked at first.
        out = null ? ScriptValue::Null() : ScriptValue::Bool(CompareResult(op, c));
        return 0;
    }
    default: return Logical(op, a, b, out, sep);
    }
}

// Null wins over everything else, even over an operand that would not convert. The remaining
// operands become numbers and are computed as whole numbers where possible, otherwise as doubles.
int ScriptOps::Arith(BinOp op, const ScriptValue& a, const ScriptValue& b, ScriptValue& out,
                     wchar_t sep)
{
    if (a.IsNull() || b.IsNull())
    {
        out = ScriptValue::Null();
        return 0;
    }
    // Two strings are joined, so "1" + "2" is "12". With a single string side the addition goes on
    // to ToNumber.
    if (op == BinOp::Add && a.IsString() && b.IsString())
        return Concat(a, b, out, sep);
    ScriptValue x, y;
    if (int e = ScriptConvert::ToNumber(a, x, sep))
        return e;
    if (int e = ScriptConvert::ToNumber(b, y, sep))
        return e;
    // Exactly one Date operand keeps the result a Date, as in a date plus 7. The difference of two
    // dates comes out as a plain Double.
    bool date = (op == BinOp::Add || op == BinOp::Sub) &&
                ((x.Type() == ScriptType::Date) != (y.Type() == ScriptType::Date));
    // The call cannot bounce back here: Add, Sub and Mul of two whole numbers are finished in
    // Binary's fast path. Div and Pow stay here because they give a Double.
    if (IsIntegral(x.Type()) && IsIntegral(y.Type()) && op != BinOp::Div && op != BinOp::Pow)
        return Binary(op, x, y, out, sep);
    double dx, dy;
    ScriptConvert::ToDouble(x, dx, sep);
    ScriptConvert::ToDouble(y, dy, sep);
    switch (op)
    {
    case BinOp::Add: return CheckDouble(dx + dy, out, date);
    case BinOp::Sub: return CheckDouble(dx - dy, out, date);
    case BinOp::Mul: return CheckDouble(dx * dy, out, false);
    case BinOp::Div:
        if (dy == 0)
            return dx == 0 ? 6 : 11; // 0/0 overflows; x/0 divides by zero
        return CheckDouble(dx / dy, out, false);
    default: return CheckDouble(std::pow(dx, dy), out, false);
    }
}

// Handles the integer division and remainder that the fast path did not, after bringing both sides
// to Long. Null is settled before the conversion and a zero divisor after it, so an operand that
// does not convert reports its own error even when the divisor is 0.
int ScriptOps::IntegerOp(BinOp op, const ScriptValue& a, const ScriptValue& b, ScriptValue& out,
                         wchar_t sep)
{
    if (a.IsNull() || b.IsNull())
    {
        out = ScriptValue::Null();
        return 0;
    }
    int32_t x, y;
    if (int e = ScriptConvert::ToLong(a, x, sep))
        return e;
    if (int e = ScriptConvert::ToLong(b, y, sep))
        return e;
    if (y == 0)
        return 11; // Division by zero
    // Judged by the original operands, not by the converted ones, so a Double operand gives a Long
    // even when the result is small.
    bool wide = !ShortInteger(a.Type()) || !ShortInteger(b.Type());
    int64_t r = op == BinOp::IntDiv ? static_cast<int64_t>(x) / y : static_cast<int64_t>(x) % y;
    // One quotient can get here, -2147483648 divided by -1. No lower check is needed, as neither
    // operation can go below the smallest Long.
    if (r > INT32_MAX)
        return 6;
    out = wide ? ScriptValue::Long(static_cast<int32_t>(r)) : Fit(r, false);
    return 0;
}

// Two Booleans give a Boolean; other operands without Null are combined bit by bit as Longs. So 6
// And 3 is 2, and 6 Eqv 3 is the complement of 5, which is -6.
int ScriptOps::Logical(BinOp op, const ScriptValue& a, const ScriptValue& b, ScriptValue& out,
                       wchar_t sep)
{
    if (a.Type() == ScriptType::Boolean && b.Type() == ScriptType::Boolean)
    {
        bool x = a.AsBool(), y = b.AsBool(), r;
        switch (op)
        {
        case BinOp::And: r = x && y; break;
        case BinOp::Or: r = x || y; break;
        case BinOp::Xor: r = x != y; break;
        case BinOp::Eqv: r = x == y; break;
        default: r = !x || y; break; // Imp
        }
        out = ScriptValue::Bool(r);
        return 0;
    }
    if (a.IsNull() || b.IsNull())
        return LogicalNull(op, a, b, out, sep);
    int32_t x, y, r;
    if (int e = ScriptConvert::ToLong(a, x, sep))
        return e;
    if (int e = ScriptConvert::ToLong(b, y, sep))
        return e;
    switch (op)
    {
    case BinOp::And: r = x & y; break;
    case BinOp::Or: r = x | y; break;
    case BinOp::Xor: r = x ^ y; break;
    case BinOp::Eqv: r = ~(x ^ y); break;
    // Imp in bits: a result bit is 0 just where x has a 1 and y has a 0.
    default: r = ~x | y; break;
    }
    bool wide = !ShortInteger(a.Type()) || !ShortInteger(b.Type());
    // Two 16-bit operands fit Int without a range check, because bitwise operations on
    // sign-extended values keep the sign extension.
    out = wide ? ScriptValue::Long(r) : ScriptValue::Int(r);
    return 0;
}

int ScriptOps::LogicalNull(BinOp op, const ScriptValue& a, const ScriptValue& b, ScriptValue& out,
                           wchar_t sep)
{
    // Null is unknown: the result is known only where the other side decides it.
    const ScriptValue& other = a.IsNull() ? b : a;
    // Both flags stay false when both sides are Null, so none of the deciding cases applies and
    // the result is Null.
    bool otherTrue = false, otherFalse = false;
    if (!other.IsNull())
    {
        bool t;
        if (int e = ScriptConvert::ToBool(other, t, sep))
            return e;
        otherTrue = t, otherFalse = !t;
    }
    // False decides And, and True decides Or. Imp depends on the side: False Imp Null and Null Imp
    // True are True, while True Imp Null stays Null. Xor and Eqv are not decided by one side, so
    // they fall to Null.
    if (op == BinOp::And && otherFalse)
        out = ScriptValue::Bool(false);
    else if (op == BinOp::Or && otherTrue)
        out = ScriptValue::Bool(true);
    else if (op == BinOp::Imp &&
             ((b.IsNull() && !a.IsNull() && otherFalse) || (a.IsNull() && otherTrue)))
        out = ScriptValue::Bool(true);
    else
        out = ScriptValue::Null();
    return 0;
}

// One Null side counts as empty text; the result is Null when both are. The budget is asked for
// the joined length before anything is built, so a text that is too long returns error 7 with out
// unchanged.
int ScriptOps::Concat(const ScriptValue& a, const ScriptValue& b, ScriptValue& out, wchar_t sep)
{
    if (a.IsNull() && b.IsNull())
    {
        out = ScriptValue::Null();
        return 0;
    }
    // A string side is read in place; only numbers are converted.
    std::wstring x, y;
    if (!a.IsNull() && !a.IsString())
        if (int e = ScriptConvert::ToString(a, x, sep))
            return e;
    if (!b.IsNull() && !b.IsString())
        if (int e = ScriptConvert::ToString(b, y, sep))
            return e;
    // The views point into a and b or into x and y, so these must stay unchanged until r is
    // complete. out is written last for that reason and may even be one of the operands.
    const std::wstring_view vx = a.IsString() ? std::wstring_view(a.AsString()) : x;
    const std::wstring_view vy = b.IsString() ? std::wstring_view(b.AsString()) : y;
    if (!ScriptMemory::AffordChars(vx.size() + vy.size()))
        return 7; // Out of memory
    std::wstring r;
    r.reserve(vx.size() + vy.size());
    r.append(vx).append(vy);
    out = ScriptValue::Str(std::move(r));
    return 0;
}

// Sets result to -1, 0 or 1 for a against b. Null is tested first, so Null against an object or
// array sets null instead of failing with 13. aLiteral and bLiteral matter when a string meets a
// value that is not one.
int ScriptOps::Compare(const ScriptValue& a, const ScriptValue& b, int& result, bool& null,
                       wchar_t sep, bool aLiteral, bool bLiteral)
{
    null = a.IsNull() || b.IsNull();
    if (null)
        return 0;
    if (a.IsObject() || b.IsObject() || a.IsArray() || b.IsArray())
        return 13;
    if (a.IsString() && b.IsString())
    {
        result = CompareStrings(a.AsString(), b.AsString());
        return 0;
    }
    if (a.IsString() || b.IsString())
    {
        bool aStr = a.IsString();
        // s is the text side and n the other one, so the cases below are written once, as s
        // against n.
        const ScriptValue& s = aStr ? a : b;
        const ScriptValue& n = aStr ? b : a;
        bool numLiteral = aStr ? bLiteral : aLiteral;
        bool strLiteral = aStr ? aLiteral : bLiteral;
        if (n.IsEmpty())
        {
            result = CompareStrings(s.AsString(), L"");
        }
        else if (numLiteral || strLiteral)
        {
            // A literal number makes the text count as a number: a variable holding "10" equals
            // the literal 10, and a text that does not parse gives 13. This is tested first, so it
            // also decides when both sides are literals.
            if (numLiteral)
            {
                double d, m;
                if (!ScriptConvert::ParseNumber(s.AsString(), d, sep))
                    return 13;
                ScriptConvert::ToDouble(n, m, sep);
                result = CompareDoubles(d, m);
            }
            else
            {
                // Against a literal text the number is compared as text: 10 against the literal
                // "9" makes "10" the smaller, since '1' comes before '9'.
                std::wstring t;
                ScriptConvert::ToString(n, t, sep);
                result = CompareStrings(s.AsString(), t);
            }
        }
        else
        {
            result = 1; // a number is less than any text
        }
        // The result was for text against number; when the text is b, the sign is turned to give a
        // against b.
        if (!aStr)
            result = -result;
        return 0;
    }
    if (IsIntegral(a.Type()) && IsIntegral(b.Type()))
    {
        result = a.AsLong() < b.AsLong() ? -1 : (a.AsLong() > b.AsLong() ? 1 : 0);
        return 0;
    }
    double x, y;
    // Pairs without a string that are not both whole numbers, such as a Date and a Double, are
    // compared as doubles.
    ScriptConvert::ToDouble(a, x, sep);
    ScriptConvert::ToDouble(b, y, sep);
    result = CompareDoubles(x, y);
    return 0;
}

// Not flips a Boolean and otherwise complements the bits of a Long, so Not 5 is -6. Any other op
// is treated as negation. Null stays Null for both.
int ScriptOps::Unary(UnOp op, const ScriptValue& a, ScriptValue& out, wchar_t sep)
{
    if (a.IsNull())
    {
        out = ScriptValue::Null();
        return 0;
    }
    if (op == UnOp::Not)
    {
        if (a.Type() == ScriptType::Boolean)
        {
            out = ScriptValue::Bool(!a.AsBool());
            return 0;
        }
        int32_t x;
        if (int e = ScriptConvert::ToLong(a, x, sep))
            return e;
        out = ShortInteger(a.Type()) ? ScriptValue::Int(~x) : ScriptValue::Long(~x);
        return 0;
    }
    switch (a.Type())
    {
    // Widened before the sign changes, because the smallest value has no positive twin in its
    // type: Integer -32768 becomes Long 32768, and Long -2147483648 becomes a Double.
    case ScriptType::Integer: out = Fit(-static_cast<int64_t>(a.AsLong()), false); return 0;
    case ScriptType::Long: out = Fit(-static_cast<int64_t>(a.AsLong()), true); return 0;
    case ScriptType::Double: out = ScriptValue::Double(-a.AsDouble()); return 0;
    case ScriptType::Date: out = ScriptValue::Date(-a.AsDouble()); return 0;
    default:
    {
        ScriptValue n;
        if (int e = ScriptConvert::ToNumber(a, n, sep))
            return e;
        // Negates the converted value by its new type. The recursion ends only if ToNumber
        // delivers one of the types handled above, or Null.
        return Unary(op, n, out, sep);
    }
    }
}

// Reduces a value to the yes or no of a condition. Null counts as False here, although the logical
// operators keep it as Null.
int ScriptOps::Truth(const ScriptValue& v, bool& out, wchar_t sep)
{
    if (v.Type() == ScriptType::Boolean)
    {
        out = v.AsBool();
        return 0;
    }
    if (v.IsNull())
    {
        out = false;
        return 0;
    }
    return ScriptConvert::ToBool(v, out, sep);
}
