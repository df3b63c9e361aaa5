// ScriptBuiltinsImpl: helpers and functions shared by the files of the
// built-in function table (internal to the script library).
#pragma once

#include <string>
#include <string_view>

#include "script/ScriptBuiltins.h"

namespace sb
{

// The text of an argument: a string argument's own text, never a copy of
// it (the argument is charged already, and a copy would not be), or the
// conversion of a number, kept here.
class TextArg
{
public:
    TextArg() = default;
    TextArg(const TextArg&) = delete;
    TextArg& operator=(const TextArg&) = delete;
    // 0 or the error number of the conversion.
    int Read(const ScriptBuiltinCall& c, int i);
    const std::wstring& String() const { return *m_pText; }
    std::wstring_view View() const { return *m_pText; }

private:
    std::wstring m_own;
    const std::wstring* m_pText = &m_own;
};

// The result as a new string of text, the budget asked before it is made:
// 0 or 7 "Out of memory".
int SetText(ScriptBuiltinCall& c, std::wstring_view text);
// Room for n characters in out, asked of the budget first; out is not
// charged yet, so all of its room counts. 0 or 7.
int Reserve(std::wstring& out, size_t n);
// Room for out (not charged yet) to grow to n characters, growing as the
// library would where the budget allows that, else to n exactly. 0 or 7.
int Grow(std::wstring& out, size_t n);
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
