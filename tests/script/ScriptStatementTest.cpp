// Conformance of statements: declarations, branches, loops, procedures,
// arrays, error handling and syntax errors with their places.
#include <gtest/gtest.h>

#include "ScriptTestHelper.h"

#include <pthread.h>

using scripttest::Case;
using scripttest::Narrow;

namespace
{

// Runs each row's script and compares the text it yields with the expected one. A value is written
// as type and text, such as "Integer:5" or "Empty:" for a result never set, and an error as "#"
// and its number, such as "#13". With withPlace set, an error also carries its place, as in
// "#1002@1:7".
void RunTable(const Case* cases, size_t n, bool withPlace = false)
{
    for (size_t i = 0; i < n; ++i)
    {
        // Every row shares the one EXPECT below, so the trace puts the failing script into the
        // message.
        SCOPED_TRACE(Narrow(cases[i].code));
        // EXPECT rather than ASSERT lets the remaining rows run after one has failed.
        EXPECT_EQ(Narrow(scripttest::Run(cases[i].code, withPlace)), Narrow(cases[i].expected));
    }
}

// The count comes from sizeof, so t must be a real array in scope; a pointer would give a wrong
// count. The macro leaves withPlace false, so errors in these tables are compared by number alone.
#define RUN_TABLE(t) RunTable(t, sizeof(t) / sizeof(t[0]))

} // namespace

// The rows fix which statements belong to a branch. After a one-line Then, everything up to Else
// or the end of the line is in the branch: "If 1 > 2 Then r = 1 : r = 2" sets nothing and r stays
// Empty. After Else the same holds, so "Else r = 2: r = r + 1" gives 3.
TEST(ScriptStatement, IfAndSelect)
{
    // A Null condition, or a comparison with Null, takes the Else branch without an error, while
    // the text "x" is a type mismatch, error 13. A fraction counts as true when it is not zero:
    // 1.5 - 1 is 0.5, so r is 1. In Select Case the value 5 falls in "3 To 6", and a value that
    // matches no case, with no Case Else, leaves r Empty.
    const Case cases[] = {
        {L"If 1 < 2 Then r = \"yes\" Else r = \"no\"", L"String:yes"},
        {L"If 1 > 2 Then r = \"yes\" Else r = \"no\"", L"String:no"},
        {L"If 1 > 2 Then r = 1 : r = 2", L"Empty:"},
        {L"If 1 < 2 Then r = 1 : r = r + 1", L"Integer:2"},
        {L"x = 2\nIf x = 1 Then\n r = \"a\"\nElseIf x = 2 Then\n r = \"b\"\nElse\n r = \"c\"\nEnd "
         L"If",
         L"String:b"},
        {L"x = 3\nIf x = 1 Then\n r = \"a\"\nElseIf x = 2 Then\n r = \"b\"\nElse\n r = \"c\"\nEnd "
         L"If",
         L"String:c"},
        {L"If Null Then r = 1 Else r = 2", L"Integer:2"},
        {L"x = Null\nIf x < 1 Then r = 1 Else r = 2", L"Integer:2"},
        {L"x = 1.5\nIf x - 1 Then r = 1 Else r = 2", L"Integer:1"},
        {L"If 1 > 2 Then r = 1 Else r = 2: r = r + 1", L"Integer:3"},
        {L"If 1 > 2 Then r = 1 Else If 2 > 1 Then r = 5 Else r = 6", L"Integer:5"},
        {L"If 1 < 2 Then ' comment\n r = 7\nEnd If", L"Integer:7"},
        {L"x = 1\nIf x = 1 Then\n If x > 5 Then\n  r = 1\n Else\n  r = 2\n End If\nEnd If",
         L"Integer:2"},
        {L"For i = 1 To 3: If i = 2 Then r = r & \"two\" Else r = r & i\nNext", L"String:1two3"},
        {L"If \"x\" Then r = 1", L"#13"},
        {L"x = 5\nSelect Case x\nCase 1, 2\n r = \"low\"\nCase 3 To 6\n r = \"mid\"\nCase Else\n r "
         L"= \"hi\"\nEnd Select",
         L"String:mid"},
        {L"x = 9\nSelect Case x\nCase Is < 5\n r = 1\nCase Is >= 9\n r = 2\nEnd Select",
         L"Integer:2"},
        {L"x = \"b\"\nSelect Case x\nCase \"a\"\n r = 1\nCase \"b\", \"c\"\n r = 2\nEnd Select",
         L"Integer:2"},
        {L"x = 0\nSelect Case x\nCase 1\n r = 1\nCase Else\n r = 3\nEnd Select", L"Integer:3"},
        {L"x = 7\nSelect Case x\nCase 1\n r = 1\nEnd Select", L"Empty:"},
    };
    RUN_TABLE(cases);
}

// A finished For leaves the counter one step past the bound, so "1 To 3" ends with 4, and a start
// already past the bound skips the body. Next adds to whatever the counter holds: with i = i + 1
// in the body, "1 To 10" makes 5 passes.
TEST(ScriptStatement, Loops)
{
    // The quarter steps add 0, 0.25, 0.5, 0.75 and 1 to the Double 2.5. In the nested For, Exit
    // For leaves only the inner loop, so each of the three outer passes adds 1. In the last row
    // Exit For stands inside a Do and leaves both the Do and the For around it, so r = 9 is not
    // reached.
    const Case cases[] = {
        {L"For i = 1 To 10: r = r + i: Next", L"Integer:55"},
        {L"For i = 10 To 1 Step -3: r = r & i: Next", L"String:10741"},
        {L"For i = 0 To 1 Step 0.25: r = r + i: Next", L"Double:2.5"},
        {L"For i = 1 To 0: r = 1: Next", L"Empty:"},
        {L"For i = 1 To 5\n r = i\n If i = 3 Then Exit For\nNext", L"Integer:3"},
        {L"For i = 1 To 3: Next: r = i", L"Integer:4"},
        {L"For i = 1 To 10: i = i + 1: r = r + 1: Next", L"Integer:5"},
        {L"For i = 1 To 40000: Next: r = TypeName(i)", L"String:Long"},
        {L"For Each x In Array(1, 2, 3): r = r + x: Next", L"Integer:6"},
        {L"For Each x In 5: Next", L"#13"},
        {L"i = 0\nDo While i < 5\n i = i + 1\nLoop\nr = i", L"Integer:5"},
        {L"i = 0\nDo Until i >= 5\n i = i + 2\nLoop\nr = i", L"Integer:6"},
        {L"i = 10\nDo\n i = i + 1\nLoop While i < 5\nr = i", L"Integer:11"},
        {L"i = 0\nDo\n i = i + 1\nLoop Until i = 3\nr = i", L"Integer:3"},
        {L"i = 0\nDo\n i = i + 1\n If i = 7 Then Exit Do\nLoop\nr = i", L"Integer:7"},
        {L"i = 0\nWhile i < 4\n i = i + 1\nWend\nr = i", L"Integer:4"},
        {L"For i = 1 To 3\n For j = 1 To 3\n  If j = 2 Then Exit For\n  r = r + 1\n Next\nNext",
         L"Integer:3"},
        {L"For i = 1 To 3\n Do\n  Exit For\n Loop\n r = 9\nNext", L"Empty:"},
    };
    RUN_TABLE(cases);
}

// A local counter and a numeric "s = expr" take the slot without a variant:
// the counter stays visible and assignable, and keeps its variant types.
TEST(ScriptStatement, LoopsOverLocals)
{
    // "Dim r" outside the procedure makes r a script variable; without it, S would set a local of
    // its own and the result would be lost. The bound is read once: n = 10 inside the loop still
    // gives 3 passes. The counter turns from Integer to Long between 32767 and 32768. With i = 1.5
    // in the body, Next makes 2.5, which is past 2, so one pass gives "1Double2.5". A step of 0
    // leaves i at 1 until Exit For on the fifth pass, hence "51".
    const Case cases[] = {
        {L"Sub S\n Dim i, s\n For i = 1 To 10: s = s + i * 2 - (i Mod 7): Next\n r = s & "
         L"TypeName(s)\nEnd Sub\nDim r\nS",
         L"String:83Integer"},
        {L"Sub S\n Dim i\n For i = 1 To 10: i = i + 1: r = r + 1: Next\n r = r & \" \" & i\nEnd "
         L"Sub\nDim r\nS",
         L"String:5 11"},
        {L"Sub S\n Dim i\n For i = 1 To 3: Next\n r = i & TypeName(i)\nEnd Sub\nDim r\nS",
         L"String:4Integer"},
        {L"Sub S\n Dim i\n For i = 32766 To 32768: r = r & TypeName(i): Next\n r = r & "
         L"TypeName(i)\nEnd Sub\nDim r\nS",
         L"String:IntegerIntegerLongLong"},
        {L"Sub S(n)\n Dim i\n For i = 1 To n: Next\n r = i & TypeName(i)\nEnd Sub\nDim r\nS 3",
         L"String:4Integer"},
        // A fraction given to the counter was cut off by Next, and this loop never ended.
        {L"Sub S\n Dim i\n For i = 1 To 2: i = 1.5: r = r + 1: Next\n r = r & TypeName(i) & i\nEnd "
         L"Sub\nDim r\nS",
         L"String:1Double2.5"},
        {L"For i = 1 To 4: If i = 2 Then i = \"2.5\"\nr = r & i & \" \": Next",
         L"String:1 2.5 3.5 "},
        {L"Sub S\n Dim i\n For i = 10 To 1 Step -3: r = r & i: Next\n r = r & i\nEnd Sub\nDim r\nS",
         L"String:10741-2"},
        {L"Sub S\n Dim i\n For i = 1 To 3 Step 0\n r = r + 1\n If r = 5 Then Exit For\n Next\n r = "
         L"r & i\nEnd Sub\nDim r\nS",
         L"String:51"},
        {L"Sub S\n Dim i\n For i = 1 To 9\n If i = 4 Then Exit For\n Next\n r = i\nEnd Sub\nDim "
         L"r\nS",
         L"Integer:4"},
        {L"Sub S\n Dim i, n\n n = 3\n For i = 1 To n: n = 10: r = r + 1: Next\nEnd Sub\nDim r\nS",
         L"Integer:3"},
        {L"Sub S\n Dim i, s\n s = 1\n For i = 1 To 3: s = s * 0.5: Next\n r = s\nEnd Sub\nDim r\nS",
         L"Double:0.125"},
        {L"Sub S\n Dim i\n For i = 1 To 2: i = \"x\": Next\nEnd Sub\nS", L"#13"},
    };
    RUN_TABLE(cases);
}

// Arithmetic over a procedure's locals and ByRef parameters: result types
// grow and errors arise as with any other operands.
TEST(ScriptStatement, ArithmeticOverLocals)
{
    // The parameter x refers to the caller's k, so 20000 * 2 + 1 leaves the Integer range and
    // becomes a Long, and 2147483647 + 1 becomes a Double. Integer division cuts toward zero and
    // Mod takes the sign of the left operand: -7 gives -3 and -1. An unset local adds as 0 and
    // keeps the other operand's Integer type, while numeric text makes the sum a Double. In the
    // row comparing two truths, 0 < -1 is False.
    const Case cases[] = {
        {L"Sub S(x)\n r = x * 2 + 1\nEnd Sub\nDim r, k\nk = 20000\nS k", L"Long:40001"},
        {L"Sub S(x)\n Dim a\n a = 32767\n r = a + x\nEnd Sub\nDim r, k\nk = 1\nS k", L"Long:32768"},
        {L"Sub S\n Dim a, b\n a = 2147483647: b = 1\n r = a + b\nEnd Sub\nDim r\nS",
         L"Double:2147483648"},
        {L"Sub S\n Dim a, b\n a = 7: b = 0\n r = a / b\nEnd Sub\nDim r\nS", L"#11"},
        {L"Sub S\n Dim a, b\n a = 7: b = 0\n r = a Mod b\nEnd Sub\nDim r\nS", L"#11"},
        {L"Sub S\n Dim a, b\n a = -7: b = 2\n r = (a \\ b) & \" \" & (a Mod b)\nEnd Sub\nDim r\nS",
         L"String:-3 -1"},
        {L"Sub S\n Dim a, b\n a = Null: b = 1\n r = IsNull(a + b)\nEnd Sub\nDim r\nS",
         L"Boolean:True"},
        {L"Sub S\n Dim a, b\n a = \"3\": b = 1\n r = a + b\nEnd Sub\nDim r\nS", L"Double:4"},
        {L"Sub S\n Dim a, b\n b = 2\n r = a + b\nEnd Sub\nDim r\nS", L"Integer:2"},
        {L"Sub S\n Dim a, b\n a = 1.5: b = 2\n If a < b Then r = a * b\nEnd Sub\nDim r\nS",
         L"Double:3"},
        // A truth as an operand counts as -1 or 0.
        {L"Sub S\n Dim a, b\n a = 1: b = 2\n r = (a < b) + 1\nEnd Sub\nDim r\nS", L"Integer:0"},
        {L"Sub S\n Dim a, b\n a = 1: b = 2\n r = (b < a) < (a < b)\nEnd Sub\nDim r\nS",
         L"Boolean:False"},
        // A parameter's number copied to a local and back to the caller's variable.
        {L"Sub S(x)\n Dim y\n y = x\n x = y + 1\n r = x & TypeName(y)\nEnd Sub\nDim r, k\nk = "
         L"4\nS k\nr = r & k",
         L"String:5Integer5"},
    };
    RUN_TABLE(cases);
}

// Calls whose body runs inline, numbers stored into locals and elements
// whole, assignments to locals taken past the general path: result types
// grow at the Integer and Long bounds as before, and the call depth bound
// stays where it was.
TEST(ScriptStatement, FastPathsKeepTypesAndLimits)
{
    // Pairs of rows stand on either side of a bound. Fib(15) is 610 and fits an Integer, Fib(24)
    // is 46368 and needs a Long; 181 * 181 is 32761 and 182 * 182 is 33124; 12 factorial fits a
    // Long and 13 factorial needs a Double. D(399) calls itself down to D(0), which makes exactly
    // 400 calls, so D(400) is the first to fail with error 28. The Double steps show that the
    // counter passes the bound by one step: 2.5 going up, -0.5 going down.
    const Case cases[] = {
        {L"Function Fib(n)\n If n < 2 Then\n  Fib = n\n Else\n  Fib = Fib(n - 1) + Fib(n - 2)\n "
         L"End If\nEnd Function\nr = Fib(15)",
         L"Integer:610"},
        {L"Function Fib(n)\n If n < 2 Then\n  Fib = n\n Else\n  Fib = Fib(n - 1) + Fib(n - 2)\n "
         L"End If\nEnd Function\nr = Fib(24)",
         L"Long:46368"},
        {L"Function F(n)\n If n <= 1 Then\n  F = 1\n Else\n  F = n * F(n - 1)\n End If\nEnd "
         L"Function\nr = F(12)",
         L"Long:479001600"},
        {L"Function F(n)\n If n <= 1 Then\n  F = 1\n Else\n  F = n * F(n - 1)\n End If\nEnd "
         L"Function\nr = F(13)",
         L"Double:6227020800"},
        // 400 nested calls are allowed, the 401st is out of stack space.
        {L"Function D(n)\n If n > 0 Then\n  D = D(n - 1) + 1\n Else\n  D = 0\n End If\nEnd "
         L"Function\nr = D(399)",
         L"Integer:399"},
        {L"Function D(n)\n If n > 0 Then\n  D = D(n - 1) + 1\n Else\n  D = 0\n End If\nEnd "
         L"Function\nr = D(400)",
         L"#28"},
        {L"Sub S\n Dim a\n a = 32767\n a = a + 1\n r = TypeName(a) & a\nEnd Sub\nDim r\nS",
         L"String:Long32768"},
        {L"Sub S\n Dim a\n a = -32767\n a = a - 1\n r = TypeName(a) & a\nEnd Sub\nDim r\nS",
         L"String:Integer-32768"},
        {L"Sub S\n Dim a\n a = -32768\n a = a - 1\n r = TypeName(a) & a\nEnd Sub\nDim r\nS",
         L"String:Long-32769"},
        {L"Sub S\n Dim a\n a = 181\n a = a * a\n r = TypeName(a) & a\nEnd Sub\nDim r\nS",
         L"String:Integer32761"},
        {L"Sub S\n Dim a\n a = 182\n a = a * a\n r = TypeName(a) & a\nEnd Sub\nDim r\nS",
         L"String:Long33124"},
        {L"Sub S\n Dim a\n a = 2147483647\n a = a + 1\n r = a\nEnd Sub\nDim r\nS",
         L"Double:2147483648"},
        {L"Sub S\n Dim a\n a = -2147483647\n a = a - 2\n r = a\nEnd Sub\nDim r\nS",
         L"Double:-2147483649"},
        {L"Sub S\n Dim a\n a = 46341\n a = a * a\n r = a\nEnd Sub\nDim r\nS", L"Double:2147488281"},
        // Long and Double literals beside a local keep their types.
        {L"Sub S\n Dim a\n a = 1\n a = a + 40000\n r = TypeName(a) & a\nEnd Sub\nDim r\nS",
         L"String:Long40001"},
        {L"Sub S\n Dim a\n a = -1\n a = a - 2147483647\n r = a\nEnd Sub\nDim r\nS",
         L"Long:-2147483648"},
        {L"Sub S\n Dim a\n a = 3\n a = a * 0.5 + 40000 * a\n r = a\nEnd Sub\nDim r\nS",
         L"Double:120001.5"},
        {L"Sub S(n)\n If n < 40000 Then r = 0.25 - n Else r = n - 40000\nEnd Sub\nDim r\nS 40001",
         L"Long:1"},
        // A truth kept in a local counts as -1 in arithmetic.
        {L"Sub S\n Dim a, b\n a = 1 < 2\n b = a\n r = TypeName(b) & (b + 1)\nEnd Sub\nDim r\nS",
         L"String:Boolean0"},
        {L"Sub S\n Dim a(2)\n a(1) = 32767\n a(1) = a(1) + 1\n r = TypeName(a(1)) & a(1)\nEnd "
         L"Sub\nDim r\nS",
         L"String:Long32768"},
        {L"Sub S\n Dim s\n s = \"a\"\n s = s & \"b\"\n s = s & 1\n r = s\nEnd Sub\nDim r\nS",
         L"String:ab1"},
        {L"Sub S\n Dim i\n For i = 1 To 2 Step 0.5: r = r & i & \" \": Next\n r = r & i\nEnd "
         L"Sub\nDim r\nS",
         L"String:1 1.5 2 2.5"},
        {L"Sub S\n Dim i\n For i = 1 To 0 Step -0.5: r = r & i & \" \": Next\n r = r & i\nEnd "
         L"Sub\nDim r\nS",
         L"String:1 0.5 0 -0.5"},
    };
    RUN_TABLE(cases);
}

// Parameters are ByRef unless marked ByVal, and an argument is written back only when it is a
// plain variable or array element. "Inc r" changes r to 2, but "Inc (r)" and "Inc r + 0" pass a
// computed value and leave it at 1. "Call Inc(r)" uses the parentheses as the argument list, so it
// changes r again.
TEST(ScriptStatement, ProceduresAndArguments)
{
    // In "Two (1) + 1, 5" the parentheses start an expression, so the arguments are 2 and 5 and r
    // is "25"; "Two(1, 2)" as a statement is error 1044. F(x) + x gives 10 because the call has
    // set x to 5 before the right operand is read. The row with "ReDim a(0)" replaces the array
    // while x still refers to its element a(2): the write to x must do no harm, and UBound reports
    // the new bound 0.
    const Case cases[] = {
        {L"Function Add(a, b)\n Add = a + b\nEnd Function\nr = Add(2, 3)", L"Integer:5"},
        {L"r = Twice(4)\nFunction Twice(x): Twice = 2 * x: End Function", L"Integer:8"},
        {L"Sub Inc(x)\n x = x + 1\nEnd Sub\nr = 1\nInc r", L"Integer:2"},
        {L"Sub Inc(ByVal x)\n x = x + 1\nEnd Sub\nr = 1\nInc r", L"Integer:1"},
        {L"Sub Inc(x)\n x = x + 1\nEnd Sub\nr = 1\nInc (r)", L"Integer:1"},
        {L"Sub Inc(x)\n x = x + 1\nEnd Sub\nr = 1\nCall Inc(r)", L"Integer:2"},
        {L"Sub Inc(x)\n x = x + 1\nEnd Sub\nr = 1\nInc r + 0", L"Integer:1"},
        {L"Dim r\nSub Two(a, b)\n r = a & b\nEnd Sub\nTwo (1) + 1, 5", L"String:25"},
        {L"Dim r\nSub Two(a, b)\n r = a & b\nEnd Sub\nTwo 1, 2", L"String:12"},
        {L"Sub Two(a, b)\n r = a & b\nEnd Sub\nTwo(1, 2)", L"#1044"},
        {L"Sub S(a)\nEnd Sub\nS 1, 2", L"#450"},
        {L"Function F(n)\n If n <= 1 Then F = 1 Else F = n * F(n - 1)\nEnd Function\nr = F(10)",
         L"Long:3628800"},
        {L"Function F()\n F = 1\n Exit Function\n F = 2\nEnd Function\nr = F()", L"Integer:1"},
        {L"Function F\n F = 7\nEnd Function\nr = F", L"Integer:7"},
        {L"Dim r\nSub S\n r = 1\n Exit Sub\n r = 2\nEnd Sub\nS", L"Integer:1"},
        {L"Function F(a)\n a = 5\n F = a\nEnd Function\nx = 1\nr = F(x) + x", L"Integer:10"},
        {L"Function Deep(n)\n Deep = Deep(n + 1)\nEnd Function\nr = Deep(1)", L"#28"},
        {L"Dim r\nSub S\n Dim v\n v = 3\n r = v\nEnd Sub\nS", L"Integer:3"},
        {L"Dim g\ng = 1\nSub S\n g = g + 1\nEnd Sub\nS: S: r = g", L"Integer:3"},
        {L"Sub S(a(), n)\n a(n) = 9\nEnd Sub\nDim arr(2)\nS arr, 1\nr = arr(1)", L"Integer:9"},
        {L"Dim r\nSub S\n Const K = 4\n r = K * 2\nEnd Sub\nS", L"Integer:8"},
        {L"Const A = 3, B = \"x\"\nr = A & B", L"String:3x"},
        {L"Const A = -3\nr = A", L"Integer:-3"},
        {L"Const A = 3\nA = 4", L"#501"},
        {L"Sub S\nEnd Sub\nSub S\nEnd Sub", L"#1041"},
        {L"Sub Inc(x)\n x = x + 1\nEnd Sub\nDim a(2)\na(1) = 5\nInc a(1)\nr = a(1)", L"Integer:6"},
        {L"Sub Inc(ByVal x)\n x = x + 1\nEnd Sub\nDim a(2)\na(1) = 5\nInc a(1)\nr = a(1)",
         L"Integer:5"},
        {L"Dim a\nSub S(x)\n ReDim a(0)\n x = 1\nEnd Sub\nReDim a(3)\nS a(2)\nr = UBound(a)",
         L"Long:0"},
        {L"Function F(x)\n x = 2: F = x\nEnd Function\nDim a(1, 1)\nr = F(a(1, 1)) + a(1, 1)",
         L"Integer:4"},
    };
    RUN_TABLE(cases);
}

// A declared number is the highest index, not a count, so Dim a(3) has elements 0 to 3, and both
// a(4) and a(-1) give error 9. An index with a fraction is rounded: a(1.6) = 2 sets a(2), and a(2)
// * a(2) is 4.
TEST(ScriptStatement, Arrays)
{
    // ReDim Preserve keeps the elements and may change only the last dimension: (2, 2) to (2, 4)
    // works, (3, 2) is error 9. Without Preserve the elements are lost, so a(0) & UBound(a) is
    // just "5". An array declared with a size cannot be resized, error 10, and Erase empties its
    // elements but keeps its bounds. Assigning an array copies it: after b(0) = 9, a(0) is still
    // 1, which gives "19".
    const Case cases[] = {
        {L"Dim a(3)\na(0) = 1: a(3) = 4\nr = a(0) + a(3) + UBound(a)", L"Long:8"},
        {L"Dim a(3)\nr = a(4)", L"#9"},
        {L"Dim a(3)\nr = a(-1)", L"#9"},
        {L"Dim a(2, 3)\na(2, 3) = 5: a(1, 2) = 1\nr = a(2, 3) + a(1, 2) + UBound(a, 2)", L"Long:9"},
        {L"Dim a(2, 3)\nr = a(1)", L"#9"},
        {L"Dim a(2, 3)\nr = UBound(a, 3)", L"#9"},
        {L"Dim a()\nReDim a(4)\na(4) = 2\nr = a(4)", L"Integer:2"},
        {L"Dim a()\nr = UBound(a)", L"#9"},
        {L"ReDim a(2)\na(0) = 7\nReDim Preserve a(5)\nr = a(0) & UBound(a)", L"String:75"},
        {L"ReDim a(2)\na(0) = 7\nReDim a(5)\nr = a(0) & UBound(a)", L"String:5"},
        {L"ReDim a(2, 2)\na(1, 1) = 3\nReDim Preserve a(2, 4)\nr = a(1, 1)", L"Integer:3"},
        {L"ReDim a(2, 2)\nReDim Preserve a(3, 2)", L"#9"},
        {L"Dim a(2)\nReDim a(3)", L"#10"},
        {L"a = Array(1, 2)\nb = a\nb(0) = 9\nr = a(0) & b(0)", L"String:19"},
        {L"a = Array(\"x\", \"y\")\nr = a(1) & LBound(a) & UBound(a)", L"String:y01"},
        {L"a = Array()\nr = UBound(a)", L"Long:-1"},
        {L"Dim a(2)\na(1) = 5\nErase a\nr = IsEmpty(a(1)) & UBound(a)", L"String:True2"},
        {L"x = 5\nr = x(0)", L"#13"},
        {L"x = 5\nx(0) = 1", L"#13"},
        // The result replaces the array that its operands are read from.
        {L"Sub S\n Dim a\n a = Array(1, 2)\n a = a(0) + a(1)\n r = a\nEnd Sub\nDim r\nS",
         L"Integer:3"},
        {L"Dim a\na = Array(\"x\", \"y\")\na = a(0) & a(1)\nr = a", L"String:xy"},
        {L"Dim a\na = Array(Array(7))\na = a(0)\nr = a(0)", L"Integer:7"},
        {L"Dim a(3)\nr = a(4) + 1", L"#9"},
        {L"Dim a(3)\na(4) = 1", L"#9"},
        {L"Dim a(3)\na(1.6) = 2\nr = a(2) * a(2)", L"Integer:4"},
        {L"Dim a(3), i\ni = 1\na(i) = 3\nr = a(i) + a(i)", L"Integer:6"},
        {L"Sub S\n Dim a(3), i\n For i = 0 To 3: a(i) = i * i: Next\n r = a(3) - a(2)\nEnd "
         L"Sub\nDim r\nS",
         L"Integer:5"},
        {L"Dim a(1)\na(0) = Array(1, 2)\nr = IsArray(a(0))", L"Boolean:True"},
        {L"Dim a(1)\nr = TypeName(a) & VarType(a)", L"String:Variant()8204"},
    };
    RUN_TABLE(cases);
}

// Elements of a procedure's own arrays read and written inside arithmetic,
// including the cases that must leave the quick element access.
TEST(ScriptStatement, LocalArrayElementsInArithmetic)
{
    // The first row guards copying on write: b shares its content with a until b(i) = 1 + 8 is
    // stored, and a(0) must stay 1, so the text is "19". An index of 1.6 reaches element 2 for
    // both the write and the read, so 3.2 + 3.2 is 6.4. An array passed ByRef is changed in the
    // caller, from 1 to 6. Too few indices give error 9, and indexing a plain number gives error
    // 13.
    const Case cases[] = {
        {L"Sub S\n Dim a, b, i\n a = Array(1, 2): b = a: i = 0\n b(i) = b(i) + 8\n r = a(0) & "
         L"b(0)\nEnd Sub\nDim r\nS",
         L"String:19"},
        {L"Sub S\n Dim a(3), i\n i = 4\n r = a(i) + 1\nEnd Sub\nDim r\nS", L"#9"},
        {L"Sub S\n Dim a(3), i\n i = 4\n a(i) = i + 1\nEnd Sub\nS", L"#9"},
        {L"Sub S\n Dim a(3), i\n i = -1\n a(i) = i + 1\nEnd Sub\nS", L"#9"},
        {L"Sub S\n Dim a(3), i\n i = 1\n r = a(i) + 1\nEnd Sub\nDim r\nS", L"Integer:1"},
        {L"Sub S\n Dim a(3), i\n i = 1.6\n a(i) = i * 2\n r = a(2) + a(i)\nEnd Sub\nDim r\nS",
         L"Double:6.4"},
        {L"Sub S\n Dim a(3)\n a(2) = 1\n a(2) = a(2) + 32767\n r = a(2)\nEnd Sub\nDim r\nS",
         L"Long:32768"},
        {L"Sub S(a)\n Dim i\n i = 0\n a(i) = a(i) + 5\nEnd Sub\nDim x(1)\nx(0) = 1\nS x\nr = x(0)",
         L"Integer:6"},
        {L"Sub S\n Dim a(2, 2), i\n i = 1\n r = a(i) + 1\nEnd Sub\nDim r\nS", L"#9"},
        {L"Sub S\n Dim a, i\n a = 5: i = 0\n r = a(i) + 1\nEnd Sub\nDim r\nS", L"#13"},
        {L"Sub S\n Dim a(1), i\n a(0) = \"4\": i = 0\n a(i) = a(i) * 2\n r = a(i)\nEnd Sub\nDim "
         L"r\nS",
         L"Double:8"},
    };
    RUN_TABLE(cases);
}

// Undefined names are found when the statement runs, not when the script compiles: a Sub that sets
// an undeclared z does no harm until it is called, and then it gives error 500. A Dim counts for
// the whole script, so reading "later" above its declaration yields Empty rather than an error.
TEST(ScriptStatement, OptionExplicitAndUndefinedNames)
{
    // In the row with q, neither name is declared outside S, so both are locals of S and vanish
    // when it returns; joining the two unset outer names gives an empty String. Option Explicit
    // must come before other statements, otherwise it is error 1042.
    const Case cases[] = {
        {L"Option Explicit\nDim r\nr = 1", L"Integer:1"},
        {L"Option Explicit\nDim r\nr = y", L"#500"},
        {L"Option Explicit\nDim r\ny = 1", L"#500"},
        {L"Option Explicit\nDim r\nSub S\n z = 1\nEnd Sub\nr = 1", L"Integer:1"},
        {L"Option Explicit\nDim r\nSub S\n z = 1\nEnd Sub\nS", L"#500"},
        {L"Option Explicit\nDim r\nSub S\n Dim z\n z = 1: r = z\nEnd Sub\nS", L"Integer:1"},
        {L"Option Explicit\nDim r\nr = later\nDim later", L"Empty:"},
        {L"Sub S\n q = 5\n r = q\nEnd Sub\nS\nr = r & q", L"String:"},
        {L"r = 1\nOption Explicit", L"#1042"},
        {L"r = CreateObject(\"x\")", L"#429"},
    };
    RUN_TABLE(cases);
}

// On Error Resume Next belongs to the procedure that runs it. When S has no handler of its own,
// its error abandons the rest of S and the caller goes on after the call, so r holds only "11". A
// handler set inside S ends with S, and the later y = 1 / 0 stops the script with error 11.
TEST(ScriptStatement, OnErrorAndErr)
{
    // On Error Goto 0 both ends the handling and clears Err, so its number reads 0. Err.Raise with
    // only a number fills in the standard text, as 9 does with "Subscript out of range". The
    // constant vbObjectError is -2147221504, so adding 1 gives -2147221503. Err alone in a
    // condition stands for its number. An unknown member is error 438 on Err, but error 424 on a
    // plain number.
    const Case cases[] = {
        {L"On Error Resume Next\nx = 1 / 0\nr = Err.Number & \"|\" & Err.Description",
         L"String:11|Division by zero"},
        {L"On Error Resume Next\nx = 1 / 0\nr = Err.Source", L"String:VBScript runtime error"},
        {L"On Error Resume Next\nx = 1 / 0\nErr.Clear\nr = Err.Number", L"Long:0"},
        {L"On Error Resume Next\nx = 1 / 0\nr = 5", L"Integer:5"},
        {L"On Error Resume Next\nx = 1 / 0\nOn Error Goto 0\nr = Err.Number", L"Long:0"},
        {L"On Error Resume Next\nx = 1 / 0\nOn Error Goto 0\ny = 1 / 0", L"#11"},
        {L"On Error Resume Next\nErr.Raise 1000, \"Me\", \"Bad thing\"\nr = Err.Number & "
         L"Err.Source & Err.Description",
         L"String:1000MeBad thing"},
        {L"Err.Raise 13", L"#13"},
        {L"On Error Resume Next\nErr.Raise 9\nr = Err.Description",
         L"String:Subscript out of range"},
        {L"On Error Resume Next\nErr.Raise vbObjectError + 1\nr = Err.Number", L"Long:-2147221503"},
        {L"On Error Resume Next\nx = 1 / 0\nIf Err Then r = \"caught\"", L"String:caught"},
        {L"On Error Resume Next\nx = 1 / 0\nr = (Err.Number <> 0)", L"Boolean:True"},
        {L"Dim r\nSub S\n x = 1 / 0\n r = \"not here\"\nEnd Sub\nOn Error Resume Next\nS\nr = r & "
         L"Err.Number",
         L"String:11"},
        {L"Dim r\nSub S\n On Error Resume Next\n x = 1 / 0\n r = \"inside\"\nEnd Sub\nS",
         L"String:inside"},
        {L"Sub S\n On Error Resume Next\n x = 1 / 0\nEnd Sub\nS\ny = 1 / 0", L"#11"},
        {L"On Error Resume Next\nx = Nothing\nr = Err.Number", L"Long:91"},
        {L"On Error Resume Next\nErr.Number = 5\nr = Err.Number", L"Long:5"},
        {L"x = 5\nr = x.Foo", L"#424"},
        {L"Err.Foo", L"#438"},
    };
    RUN_TABLE(cases);
}

// Places count lines from 1 and columns from 0, so a stray "Next" is at 1:0. When something is
// missing at the end, the place is where the text ends: "r = 1 +" has seven characters and fails
// at 1:7.
TEST(ScriptStatement, SyntaxErrorsWithPlace)
{
    // An unfinished string is reported at its opening quote, column 4. A repeated Dim is allowed
    // at script level but is error 1041 inside a procedure. The last two rows are runtime errors,
    // whose place is the start of the failing statement: in "  y = 1 / 0" on the third line that
    // is 3:2, after the two spaces, and inside S it is the line in S rather than the call.
    const Case cases[] = {
        {L"r = 1 +", L"#1002@1:7"},
        {L"r = (1", L"#1006@1:6"},
        {L"x = 1 2", L"#1025@1:6"},
        {L"If x Then\n r = 1", L"#1014@2:6"},
        {L"If x Then\nr = 1\nEnd Sub", L"#1012@3:4"},
        {L"For i = 1 To 2\n", L"#1020@2:0"},
        {L"Do\nr = 1", L"#1019@2:5"},
        {L"Next", L"#1055@1:0"},
        {L"Loop", L"#1038@1:0"},
        {L"r = \"abc", L"#1033@1:4"},
        {L"r = 1 $ 2", L"#1032@1:6"},
        {L"r = 12abc", L"#1031@1:4"},
        {L"Exit For", L"#1039@1:5"},
        {L"Sub S\nExit Function\nEnd Sub", L"#1039@2:5"},
        {L"Function F(a, a)\nEnd Function", L"#1041@1:14"},
        {L"Const A = x", L"#1045@1:11"},
        {L"Dim x\nDim x", L"Empty:"},
        {L"Sub S\nDim x\nDim x\nEnd Sub", L"#1041@3:4"},
        {L"While 1\nr = 1", L"#1018@2:5"},
        {L"Select Case 1\nCase 1\nr = 1", L"#1014@3:5"},
        {L"x = 1\n\n  y = 1 / 0", L"#11@3:2"},
        {L"Sub S\n  r = 1 / 0\nEnd Sub\nr = 0\nS", L"#11@2:2"},
    };
    // Called directly because RUN_TABLE would leave the places out, and none of the expected texts
    // with "@" could match.
    RunTable(cases, sizeof cases / sizeof cases[0], true);
}

// Nesting so deep that parsing or running it would exhaust the stack is a
// compile error (1001), at any depth, while ordinary depths still run.
TEST(ScriptStatement, NestingBeyondTheBoundFailsToCompile)
{
    // One way of nesting. The same builder makes both the harmless and the excessive script, so
    // the two differ in depth alone.
    struct Shape
    {
        const char* name;
        // A plain function pointer is enough because the lambdas below capture nothing.
        std::wstring (*make)(int n);
        const wchar_t* shallow; // r after a depth of 100
    };
    const Shape shapes[] = {
        {"parentheses",
         [](int n) { return L"r = " + std::wstring(n, L'(') + L"1" + std::wstring(n, L')'); },
         L"Integer:1"},
        {"operator chain",
         [](int n) {
             // No brackets are needed to nest here: each further "+ 1" takes the whole sum so far
             // as its left operand. The result equals n, 100 in the shallow run.
             std::wstring c = L"r = 0";
             for (int i = 0; i < n; ++i)
                 c += L" + 1";
             return c;
         },
         L"Integer:100"},
        {"nested calls",
         [](int n) {
             std::wstring c = L"r = ";
             for (int i = 0; i < n; ++i)
                 c += L"Abs(";
             return c + L"-1" + std::wstring(n, L')');
         },
         L"Integer:1"},
        {"Not",
         [](int n) {
             // The expected 0 relies on an even depth: Not 0 is -1 and Not -1 is 0 again, so an
             // odd n would give -1.
             std::wstring c = L"r = ";
             for (int i = 0; i < n; ++i)
                 c += L"Not ";
             return c + L"0";
         },
         L"Integer:0"},
        {"If blocks",
         [](int n) {
             std::wstring c;
             // All blocks are opened before the single assignment and closed after it, so r = 2
             // stands at depth n and is reached only if every level is entered.
             for (int i = 0; i < n; ++i)
                 c += L"If 1 Then\n";
             c += L"r = 2\n";
             for (int i = 0; i < n; ++i)
                 c += L"End If\n";
             return c;
         },
         L"Integer:2"},
        {"one-line Ifs",
         [](int n) {
             std::wstring c;
             // With a statement on the same line after Then, no End If is needed, so the nesting
             // grows without any closing text.
             for (int i = 0; i < n; ++i)
                 c += L"If 1 Then ";
             return c + L"r = 3";
         },
         L"Integer:3"},
    };
    for (const Shape& s : shapes)
    {
        SCOPED_TRACE(s.name);
        // Guards against a bound set so low that ordinary scripts would be refused.
        EXPECT_EQ(Narrow(scripttest::Run(s.make(100))), Narrow(s.shallow));
        // At this depth the builder's script must come back as an error value; running out of
        // stack would end the whole test program instead.
        EXPECT_EQ(Narrow(scripttest::Run(s.make(20000))), "#1001");
    }
}

// Fault mended: a procedure calling itself without end ran off the end of
// the machine stack before the call depth bound, where the frames are large
// (a sanitizer's build) or the thread's stack is small.
TEST(ScriptStatement, EndlessRecursionIsOutOfStackSpaceOnAnyStack)
{
    // F has no branch that ends the recursion, so n falls from 10 past 0 and no multiplication is
    // ever completed. Only the engine's own limit can stop it.
    const std::wstring code = L"Function F(n)\n F = n * F(n - 1)\nEnd Function\nr = F(10)";
    // First on the test's own thread, with whatever stack that has.
    EXPECT_EQ(Narrow(scripttest::Run(code)), "#28");
    // A thread's start function takes a single void pointer, so this carries the script in and the
    // result out.
    struct Run
    {
        std::wstring code, result;
    } run{code, L""};
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    // 256 << 10 is 262144 bytes, or 256 KiB. The size can be chosen through pthread attributes but
    // not through std::thread, which is why the thread is made this way.
    pthread_attr_setstacksize(&attr, 256 << 10);
    pthread_t thread;
    // ASSERT leaves the test if no thread was started, since the join below would then use a
    // handle that was never set.
    ASSERT_EQ(pthread_create(
                  &thread, &attr,
                  [](void* p) -> void* {
                      auto* r = static_cast<Run*>(p);
                      // The qualified name is needed: inside this test, plain Run is the local
                      // struct. The write goes to the struct on the test's stack, which outlives
                      // the thread because of the join.
                      r->result = scripttest::Run(r->code);
                      return nullptr;
                  },
                  &run),
              0);
    // The result may be read only after the join, which waits until the thread has finished
    // writing it.
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attr);
    EXPECT_EQ(Narrow(run.result), "#28");
}
