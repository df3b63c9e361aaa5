// ScriptOps: the language's operators on variants, with its result types
// (Integer grows to Long and Long to Double on overflow), Null propagation
// and comparison rules. Objects must already be reduced to their values.
#pragma once

#include <cstdint>

#include "script/ScriptAst.h"
#include "script/ScriptValue.h"

// A plain number outside a variant: Integer, Long or Double operands, a
// Boolean result (l nonzero for True).
struct ScriptNum {
  ScriptType type;
  union {
    int32_t l;
    double d;
  };
  bool From(const ScriptValue& v) {
    type = v.Type();
    if (type == ScriptType::Double) return d = v.AsDouble(), true;
    if (type != ScriptType::Integer && type != ScriptType::Long) return false;
    l = v.AsLong();
    return true;
  }
  bool SetBool(bool b) {
    type = ScriptType::Boolean;
    l = b;
    return true;
  }
  void Store(ScriptValue& out) const {
    if (type == ScriptType::Double) out.SetNumber(type, d);
    else if (type == ScriptType::Boolean) out = ScriptValue::Bool(l != 0);
    else out.SetNumber(type, l);
  }
};

class ScriptOps {
 public:
  // 0 or a run-time error number. aLiteral/bLiteral: the operand is written
  // as a constant, so that a comparison coerces the other side towards it.
  static int Binary(BinOp op, const ScriptValue& a, const ScriptValue& b, ScriptValue& out, wchar_t sep,
                    bool aLiteral = false, bool bLiteral = false);
  static int Unary(UnOp op, const ScriptValue& a, ScriptValue& out, wchar_t sep);
  // Three-way comparison for "=" and friends: -1, 0, 1; null true when either side is Null.
  static int Compare(const ScriptValue& a, const ScriptValue& b, int& result, bool& null, wchar_t sep,
                     bool aLiteral, bool bLiteral);
  // The common Integer/Long/Double cases, inline; false: use Binary (which
  // gives the same result where both apply).
  [[gnu::always_inline]] static bool FastNum(BinOp op, ScriptNum a, ScriptNum b, ScriptNum& out) {
    if (a.type != ScriptType::Double && b.type != ScriptType::Double) {
      int64_t x = a.l, y = b.l, r;
      switch (op) {
        case BinOp::Add: r = x + y; break;
        case BinOp::Sub: r = x - y; break;
        case BinOp::Mul: r = x * y; break;
        case BinOp::Div:
          if (y == 0) return false;
          out.type = ScriptType::Double;
          out.d = static_cast<double>(x) / static_cast<double>(y);
          return true;
        case BinOp::IntDiv:
          if (y == 0 || y == -1) return false;
          r = x / y;
          break;
        case BinOp::Mod:
          if (y == 0 || y == -1) return false;
          r = x % y;
          break;
        case BinOp::Lt: return out.SetBool(x < y);
        case BinOp::Le: return out.SetBool(x <= y);
        case BinOp::Gt: return out.SetBool(x > y);
        case BinOp::Ge: return out.SetBool(x >= y);
        case BinOp::Eq: return out.SetBool(x == y);
        case BinOp::Ne: return out.SetBool(x != y);
        default: return false;
      }
      bool wide = a.type == ScriptType::Long || b.type == ScriptType::Long;
      if (!wide && r >= -32768 && r <= 32767) out.type = ScriptType::Integer, out.l = static_cast<int32_t>(r);
      else if (r >= INT32_MIN && r <= INT32_MAX) out.type = ScriptType::Long, out.l = static_cast<int32_t>(r);
      else out.type = ScriptType::Double, out.d = static_cast<double>(r);
      return true;
    }
    double x = a.type == ScriptType::Double ? a.d : a.l, y = b.type == ScriptType::Double ? b.d : b.l, r;
    switch (op) {
      case BinOp::Add: r = x + y; break;
      case BinOp::Sub: r = x - y; break;
      case BinOp::Mul: r = x * y; break;
      case BinOp::Div: r = x / y; break;
      case BinOp::Lt: return out.SetBool(x < y);
      case BinOp::Gt: return out.SetBool(x > y);
      case BinOp::Le: return out.SetBool(x <= y);
      case BinOp::Ge: return out.SetBool(x >= y);
      default: return false;
    }
    if (r - r != 0) return false;  // inf or nan: the slow path reports it
    out.type = ScriptType::Double;
    out.d = r;
    return true;
  }
  // FastNum on variants; out may be a or b.
  [[gnu::always_inline]] static bool Fast(BinOp op, const ScriptValue& a, const ScriptValue& b,
                                          ScriptValue& out) {
    ScriptNum x, y, r;
    if (!x.From(a) || !y.From(b) || !FastNum(op, x, y, r)) return false;
    r.Store(out);
    return true;
  }
  // The condition of If/While/Do: Null counts as False.
  static int Truth(const ScriptValue& v, bool& out, wchar_t sep);

 private:
  static int Arith(BinOp op, const ScriptValue& a, const ScriptValue& b, ScriptValue& out, wchar_t sep);
  static int IntegerOp(BinOp op, const ScriptValue& a, const ScriptValue& b, ScriptValue& out, wchar_t sep);
  static int Logical(BinOp op, const ScriptValue& a, const ScriptValue& b, ScriptValue& out, wchar_t sep);
  static int LogicalNull(BinOp op, const ScriptValue& a, const ScriptValue& b, ScriptValue& out, wchar_t sep);
  static int Concat(const ScriptValue& a, const ScriptValue& b, ScriptValue& out, wchar_t sep);
};
