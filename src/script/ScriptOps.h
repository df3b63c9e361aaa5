// ScriptOps: the language's operators on variants, with its result types
// (Integer grows to Long and Long to Double on overflow), Null propagation
// and comparison rules. Objects must already be reduced to their values.
#pragma once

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
  // The condition of If/While/Do: Null counts as False.
  static int Truth(const ScriptValue& v, bool& out, wchar_t sep);

 private:
  static int Arith(BinOp op, const ScriptValue& a, const ScriptValue& b, ScriptValue& out, wchar_t sep);
  static int IntegerOp(BinOp op, const ScriptValue& a, const ScriptValue& b, ScriptValue& out, wchar_t sep);
  static int Logical(BinOp op, const ScriptValue& a, const ScriptValue& b, ScriptValue& out, wchar_t sep);
  static int Concat(const ScriptValue& a, const ScriptValue& b, ScriptValue& out, wchar_t sep);
};
