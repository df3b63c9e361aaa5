// ScriptErrors: numbers and texts of run-time and compilation errors.
#include "script/ScriptErrors.h"

namespace
{

// Pairs each error number with its fixed text, which Text finds by a plain scan of one constant
// table.
struct Entry
{
    long number;
    const wchar_t* text;
};

// Run-time numbers stand first, compile errors from 1001 on, then the engine's own limits by their
// constants. The order is for the reader only, but a number entered twice would give its first
// text. "Out of memory" is there twice on purpose of its number: 7 comes from a run, 1001 from
// compiling.
const Entry kErrors[] = {
    {5, L"Invalid procedure call or argument"},
    {6, L"Overflow"},
    {7, L"Out of memory"},
    {9, L"Subscript out of range"},
    {10, L"This array is fixed or temporarily locked"},
    {11, L"Division by zero"},
    {13, L"Type mismatch"},
    {14, L"Out of string space"},
    {28, L"Out of stack space"},
    {35, L"Sub or Function not defined"},
    {48, L"Error in loading DLL"},
    {51, L"Internal error"},
    {91, L"Object variable not set"},
    {92, L"For loop not initialized"},
    {94, L"Invalid use of Null"},
    {424, L"Object required"},
    {429, L"ActiveX component can't create object"},
    {438, L"Object doesn't support this property or method"},
    {450, L"Wrong number of arguments or invalid property assignment"},
    {451, L"Object not a collection"},
    {500, L"Variable is undefined"},
    {501, L"Illegal assignment"},
    {1001, L"Out of memory"},
    {1002, L"Syntax error"},
    {1003, L"Expected ':'"},
    {1005, L"Expected '('"},
    {1006, L"Expected ')'"},
    {1010, L"Expected identifier"},
    {1011, L"Expected '='"},
    {1012, L"Expected 'If'"},
    {1013, L"Expected 'To'"},
    {1014, L"Expected 'End'"},
    {1015, L"Expected 'Function'"},
    {1016, L"Expected 'Sub'"},
    {1017, L"Expected 'Then'"},
    {1018, L"Expected 'Wend'"},
    {1019, L"Expected 'Loop'"},
    {1020, L"Expected 'Next'"},
    {1021, L"Expected 'Case'"},
    {1022, L"Expected 'Select'"},
    {1023, L"Expected expression"},
    {1024, L"Expected statement"},
    {1025, L"Expected end of statement"},
    {1026, L"Expected integer constant"},
    {1027, L"Expected 'While' or 'Until'"},
    {1031, L"Invalid number"},
    {1032, L"Invalid character"},
    {1033, L"Unterminated string constant"},
    {1038, L"'loop' without 'do'"},
    {1039, L"Invalid 'exit' statement"},
    {1040, L"Invalid 'for' loop control variable"},
    {1041, L"Name redefined"},
    {1042, L"Must be first statement on the line"},
    {1044, L"Cannot use parentheses when calling a Sub"},
    {1045, L"Expected literal constant"},
    {1046, L"Expected 'In'"},
    {1055, L"Unexpected 'Next'"},
    {ScriptErrors::kTimeout, L"Script timeout"},
    {ScriptErrors::kStopped, L"Script stopped"},
};

} // namespace

// The result points to a string literal: it is never null, lives as long as the program and must
// not be freed.
const wchar_t* ScriptErrors::Text(long number)
{
    // For 13 the scan passes 5, 6, 7, 9, 10 and 11 and stops at the seventh entry, "Type
    // mismatch".
    for (const Entry& e : kErrors)
        if (e.number == number)
            return e.text;
    // Numbers in the gaps, such as 8, end here, so a caller can pass on a number that a script
    // chose itself.
    return L"Unknown runtime error";
}
