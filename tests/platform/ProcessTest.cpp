// Programs started without a shell, bounded waits, ending, and the Windows
// command-line splitting rules.
#include "platform/Process.h"

#include "platform/CStringPrint.h"

#include "TempDir.h"

#include <gtest/gtest.h>

// Runs small system programs through CProcess and checks exit codes, wait results and the files
// the programs write, then checks the command-line splitter on a table of lines. A process object
// goes through Start, Wait and possibly Terminate, and can be started again once its program has
// finished.
TEST(Process, WaitIsBounded)
{
    CProcess sleeper;
    ASSERT_TRUE(sleeper.Start({L"sleep", L"5"}));
    EXPECT_EQ(sleeper.Wait(200), CProcess::waitTimeout);
    EXPECT_TRUE(sleeper.IsRunning());
    EXPECT_TRUE(sleeper.Terminate(3));
    int code = -1;
    EXPECT_EQ(sleeper.Wait(0, &code), CProcess::waitFinished);
    EXPECT_EQ(code, 3) << "the code given to Terminate";
    EXPECT_FALSE(sleeper.IsRunning());

    CProcess quick;
    ASSERT_TRUE(quick.Start({L"true"}));
    EXPECT_EQ(quick.Wait(5000, &code), CProcess::waitFinished);
    EXPECT_EQ(code, 0);
    ASSERT_TRUE(quick.Start({L"false"})) << "a finished process object starts again";
    EXPECT_EQ(quick.Wait(5000, &code), CProcess::waitFinished);
    EXPECT_EQ(code, 1);
    CProcess failing;
    ASSERT_TRUE(failing.Start({L"sh", L"-c", L"exit 7"}));
    EXPECT_EQ(failing.Wait(INFINITE, &code), CProcess::waitFinished);
    EXPECT_EQ(code, 7);
}

TEST(Process, ArgumentsReachTheProgramUnchanged)
{
    TempDir dir;
    const std::string out = dir / "args.txt";
    // printf is the program; the texts are never seen by a shell.
    CProcess p;
    // sh takes the argument after the script as $0, here the output file, and the four texts as
    // "$@". It does not parse parameters as code, so $(x) stays text; printf repeats its format,
    // which ends each text with a bar.
    ASSERT_TRUE(p.Start({L"sh", L"-c", L"printf '%s|' \"$@\" > \"$0\"", CString::FromUtf8(out),
                         L"a b", L"$(x);`y`", L"\"q\"", L"\u00E4"}));
    int code = -1;
    ASSERT_EQ(p.Wait(5000, &code), CProcess::waitFinished);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(dir.Read("args.txt"), "a b|$(x);`y`|\"q\"|\xC3\xA4|");

    CProcess inDir;
    ASSERT_TRUE(inDir.Start({L"sh", L"-c", L"pwd > here.txt"}, CString::FromUtf8(dir.Path())));
    ASSERT_EQ(inDir.Wait(5000), CProcess::waitFinished);
    // pwd may print the path with links resolved, so the expected path is resolved too.
    EXPECT_EQ(dir.Read("here.txt"), std::filesystem::canonical(dir.Path()).string() + "\n");
}

TEST(Process, MissingProgramsAreNotStarted)
{
    CProcess p;
    EXPECT_FALSE(p.Start({L"/no/such/program"}));
    EXPECT_FALSE(p.Start({L"no-such-program-zav"}));
    EXPECT_FALSE(p.Start({}));
    // No Start succeeded, so there is nothing to wait for: the result is a failure, not a timeout.
    EXPECT_EQ(p.Wait(10), CProcess::waitFailed);
    EXPECT_FALSE(p.Terminate());
}

TEST(Process, SplitsCommandLinesByWindowsRules)
{
    struct Case
    {
        const wchar_t* line;
        std::vector<const wchar_t*> args;
    };
    // Backslashes count only before a quote: three and a quote give one backslash and a literal
    // quote, two and a quote give one backslash and end the quoted part. A doubled quote inside
    // quotes gives one quote.
    const Case cases[] = {
        {L"a b c", {L"a", L"b", L"c"}},
        {L"  lead \t trail  ", {L"lead", L"trail"}},
        {L"\"C:\\Program Files\\X.exe\" -o \"out dir\"",
         {L"C:\\Program Files\\X.exe", L"-o", L"out dir"}},
        {L"C:\\dir\\prog.exe a\\\\b", {L"C:\\dir\\prog.exe", L"a\\\\b"}},
        {L"x \"a\\\"b\"", {L"x", L"a\"b"}},
        {L"x a\\\\\\\"b", {L"x", L"a\\\"b"}},
        {L"x \"a\\\\\"", {L"x", L"a\\"}},
        {L"x \"\"", {L"x", L""}},
        {L"x \"a\"\"b\"", {L"x", L"a\"b"}},
        {L"x a\"b c\"d", {L"x", L"ab cd"}},
        {L"\"prog name\"x y", {L"prog namex", L"y"}},
        {L"\"C:\\a\\\" b", {L"C:\\a\\", L"b"}}, // no escapes in the program
        {L"x \"unclosed arg", {L"x", L"unclosed arg"}},
        {L"x a\\", {L"x", L"a\\"}},
        {L"", {}},
        {L"   ", {}},
    };
    for (const Case& c : cases)
    {
        const std::vector<CString> got = ZavSplitCommandLine(c.line);
        // Must stop the test on a mismatch, as the loop below indexes both lists by the size of
        // got.
        ASSERT_EQ(got.size(), c.args.size()) << CString(c.line);
        for (size_t i = 0; i < got.size(); ++i)
            EXPECT_EQ(got[i], c.args[i]) << CString(c.line) << " #" << i;
    }
    EXPECT_TRUE(ZavSplitCommandLine(nullptr).empty());
}
