// ScriptOps: the language's operators on variants, with its result types
// (Integer grows to Long and Long to Double on overflow), Null propagation
// and comparison rules. Objects must already be reduced to their values.
#pragma once

#include <cstdint>

#include "script/ScriptAst.h"
#include "script/ScriptValue.h"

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
  // The common Integer/Long/Double cases, inline; false: use Binary.
  [[gnu::always_inline]] static bool Fast(BinOp op, const ScriptValue& a, const ScriptValue& b,
                                          ScriptValue& out) {
    ScriptType ta = a.Type(), tb = b.Type();
    if ((ta == ScriptType::Integer || ta == ScriptType::Long) && (tb == ScriptType::Integer || tb == ScriptType::Long)) {
      int64_t x = a.AsLong(), y = b.AsLong(), r;
      switch (op) {
        case BinOp::Add: r = x + y; break;
        case BinOp::Sub: r = x - y; break;
        case BinOp::Mul: r = x * y; break;
        case BinOp::Mod:
          if (y == 0 || y == -1) return false;
          r = static_cast<int32_t>(x) % static_cast<int32_t>(y);
          break;
        case BinOp::Lt: out = ScriptValue::Bool(x < y); return true;
        case BinOp::Le: out = ScriptValue::Bool(x <= y); return true;
        case BinOp::Gt: out = ScriptValue::Bool(x > y); return true;
        case BinOp::Ge: out = ScriptValue::Bool(x >= y); return true;
        case BinOp::Eq: out = ScriptValue::Bool(x == y); return true;
        case BinOp::Ne: out = ScriptValue::Bool(x != y); return true;
        default: return false;
      }
      bool wide = ta == ScriptType::Long || tb == ScriptType::Long;
      if (!wide && r >= -32768 && r <= 32767) out.SetNumber(ScriptType::Integer, static_cast<int32_t>(r));
      else if (r >= INT32_MIN && r <= INT32_MAX) out.SetNumber(ScriptType::Long, static_cast<int32_t>(r));
      else out.SetNumber(ScriptType::Double, static_cast<double>(r));
      return true;
    }
    bool da = ta == ScriptType::Double, db = tb == ScriptType::Double;
    if ((da || ta == ScriptType::Integer || ta == ScriptType::Long) &&
        (db || tb == ScriptType::Integer || tb == ScriptType::Long)) {
      double x = da ? a.AsDouble() : a.AsLong(), y = db ? b.AsDouble() : b.AsLong(), r;
      switch (op) {
        case BinOp::Add: r = x + y; break;
        case BinOp::Sub: r = x - y; break;
        case BinOp::Mul: r = x * y; break;
        case BinOp::Div: r = x / y; break;
        case BinOp::Lt: out = ScriptValue::Bool(x < y); return true;
        case BinOp::Gt: out = ScriptValue::Bool(x > y); return true;
        case BinOp::Le: out = ScriptValue::Bool(x <= y); return true;
        case BinOp::Ge: out = ScriptValue::Bool(x >= y); return true;
        default: return false;
      }
      if (r - r != 0) return false;  // inf or nan: the slow path reports it
      out.SetNumber(ScriptType::Double, r);
      return true;
    }
    return false;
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
