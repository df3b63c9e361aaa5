// ScriptBuiltinsImpl: helpers and functions shared by the files of the
// built-in function table (internal to the script library).
#pragma once

#include <string>

#include "script/ScriptBuiltins.h"

namespace sb
{

int Str(ScriptBuiltinCall& c, int i, std::wstring& out);
int Lng(ScriptBuiltinCall& c, int i, int32_t& out);
int Dbl(ScriptBuiltinCall& c, int i, double& out);
bool Given(ScriptBuiltinCall& c, int i); // passed and not Empty
bool AnyNull(ScriptBuiltinCall& c, int n);
int SetNull(ScriptBuiltinCall& c);
// Whether the run's time is up; a long builtin asks between steps of about
// a million characters or items and then returns ScriptErrors::kTimeout.
bool TimeUp(const ScriptBuiltinCall& c);
inline constexpr size_t kStepChars = size_t(1) << 20;

int TypeName(ScriptBuiltinCall& c);
int VarType(ScriptBuiltinCall& c);
int UBound(ScriptBuiltinCall& c);
int LBound(ScriptBuiltinCall& c);
int ArrayFn(ScriptBuiltinCall& c);
int Now(ScriptBuiltinCall& c);
int DateFn(ScriptBuiltinCall& c);
int TimeFn(ScriptBuiltinCall& c);
int Timer(ScriptBuiltinCall& c);
int Year(ScriptBuiltinCall& c);
int Month(ScriptBuiltinCall& c);
int Day(ScriptBuiltinCall& c);
int Hour(ScriptBuiltinCall& c);
int Minute(ScriptBuiltinCall& c);
int Second(ScriptBuiltinCall& c);
int Weekday(ScriptBuiltinCall& c);
int DateSerial(ScriptBuiltinCall& c);
int TimeSerial(ScriptBuiltinCall& c);
int IsDate(ScriptBuiltinCall& c);
int FormatNumber(ScriptBuiltinCall& c);
int Hex(ScriptBuiltinCall& c);
int Oct(ScriptBuiltinCall& c);
int MsgBox(ScriptBuiltinCall& c);
int InputBox(ScriptBuiltinCall& c);
int Rnd(ScriptBuiltinCall& c);
int Randomize(ScriptBuiltinCall& c);

} // namespace sb
