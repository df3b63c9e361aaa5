// ScriptNum: a number held outside a variant, for the numeric fast path.
#pragma once

#include <cstdint>

#include "script/ScriptValue.h"

// A plain number outside a variant: Integer, Long or Double operands, a
// Boolean result (l nonzero for True). Passed by value in registers; type
// Empty marks "no plain number here" (the caller takes the general path).
struct ScriptNum
{
    ScriptType type;
    union
    {
        int32_t l;
        double d;
        uint64_t bits; // l or d as the variant holds them
    };
    bool Ok() const { return type != ScriptType::Empty; }
    static ScriptNum None()
    {
        ScriptNum n;
        n.type = ScriptType::Empty;
        n.l = 0;
        return n;
    }
    static ScriptNum Int(ScriptType t, int32_t l)
    {
        ScriptNum n;
        n.type = t;
        n.l = l;
        return n;
    }
    static ScriptNum Dbl(double d)
    {
        ScriptNum n;
        n.type = ScriptType::Double;
        n.d = d;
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
            out.SetNumber(type, d);
        else if (type == ScriptType::Boolean)
            out = ScriptValue::Bool(l != 0);
        else
            out.SetNumber(type, l);
    }
};
