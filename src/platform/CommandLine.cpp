// Splitting a Windows command line into arguments.
#include "platform/Process.h"

namespace
{

// Splits a command line by moving one pointer along it. The program name and the later arguments
// follow different quoting rules, so each has its own helper, which returns the blank or
// terminating null where it stopped.
bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t'; }

// The program: up to a blank outside quotes; quotes are dropped.
const wchar_t* TakeProgram(const wchar_t* p, CString& out)
{
    bool quoted = false;
    for (; *p != 0 && (quoted || !IsBlank(*p)); ++p)
    {
        if (*p == L'"')
            quoted = !quoted;
        else
            out += *p;
    }
    return p;
}

// One argument after the program, with the backslash and quote rules.
const wchar_t* TakeArgument(const wchar_t* p, CString& out)
{
    bool quoted = false;
    while (*p != 0 && (quoted || !IsBlank(*p)))
    {
        int slashes = 0;
        while (*p == L'\\')
        {
            ++slashes;
            ++p;
        }
        if (*p != L'"')
        {
            out += CString(L'\\', slashes);
            // The backslashes may have ended at the terminator or an unquoted blank, which must
            // stay unread for the loop to stop there.
            if (*p != 0 && (quoted || !IsBlank(*p)))
                out += *p++;
            continue;
        }
        // Three backslashes and a quote give one backslash and a literal quote; outside quotes,
        // two give one backslash and open a quoted part.
        out += CString(L'\\', slashes / 2);
        if (slashes % 2 == 1)
        {
            out += L'"';
        }
        else if (quoted && p[1] == L'"')
        {
            // Quoting goes on after a doubled quote: "a""b" gives a"b.
            out += L'"';
            ++p;
        }
        else
        {
            quoted = !quoted;
        }
        ++p;
    }
    return p;
}

} // namespace

std::vector<CString> ZavSplitCommandLine(LPCTSTR lpszCommandLine)
{
    std::vector<CString> args;
    const wchar_t* p = lpszCommandLine != nullptr ? lpszCommandLine : L"";
    while (IsBlank(*p))
        ++p;
    if (*p == 0)
        return args;
    CString program;
    p = TakeProgram(p, program);
    args.push_back(program);
    for (;;)
    {
        while (IsBlank(*p))
            ++p;
        if (*p == 0)
            break;
        CString arg;
        p = TakeArgument(p, arg);
        // Pushed even when empty, so "" keeps its place as an argument.
        args.push_back(arg);
    }
    return args;
}
