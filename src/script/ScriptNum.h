// ScriptNum: a number held outside a variant, for the numeric fast path.
#pragma once

#include <cstdint>
#include <cstring>

#include "script/ScriptValue.h"

// A plain number outside a variant: Integer, Long or Double operands, a
// Boolean result (l nonzero for True). Passed by value in registers; type
// Empty marks "no plain number here" (the caller takes the general path).
struct ScriptNum
{
    ScriptType type;
    // The payload as the variant holds it: a whole number in the low 32
    // bits, or a Double's bits (a plain integer, so that whole numbers
    // travel in integer registers).
    uint64_t bits;
    int32_t L() const { return static_cast<int32_t>(bits); }
    double D() const
    {
        double d;
        std::memcpy(&d, &bits, sizeof d);
        return d;
    }
    bool Ok() const { return type != ScriptType::Empty; }
    static ScriptNum None()
    {
        ScriptNum n;
        n.type = ScriptType::Empty;
        n.bits = 0;
        return n;
    }
    static ScriptNum Int(ScriptType t, int32_t l)
    {
        ScriptNum n;
        n.type = t;
        n.bits = static_cast<uint32_t>(l);
        return n;
    }
    static ScriptNum Dbl(double d)
    {
        ScriptNum n;
        n.type = ScriptType::Double;
        std::memcpy(&n.bits, &d, sizeof d);
        return n;
    }
    static ScriptNum Bool(bool b) { return Int(ScriptType::Boolean, b); }
    // v's number, None when v holds anything but Integer, Long or Double.
    [[gnu::always_inline]] static ScriptNum Of(const ScriptValue& v)
    {
        // One mask test for Integer (2), Long (3) and Double (5); the payload is
        // copied whole, its meaning follows the type.
        auto t = static_cast<unsigned>(v.Type());
        ScriptNum n;
        n.type = t < 16 && ((0x2Cu >> t) & 1) ? v.Type() : ScriptType::Empty;
        n.bits = v.RawBits();
        return n;
    }
    void Store(ScriptValue& out) const
    {
        if (type == ScriptType::Double)
            out.SetNumber(type, D());
        else if (type == ScriptType::Boolean)
            out = ScriptValue::Bool(L() != 0);
        else
            out.SetNumber(type, L());
    }
};
