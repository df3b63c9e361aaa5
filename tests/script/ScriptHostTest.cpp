// Host binding, the macro prelude, error records over the joined script
// text and the run limit.
#include <gtest/gtest.h>

#include <deque>
#include <fstream>
#include <sstream>
#include <thread>

#include "ScriptTestHelper.h"
#include "script/ScriptHostObject.h"

using scripttest::Describe;
using scripttest::Narrow;
using scripttest::RunIn;

namespace
{

// Records MsgBox texts and answers InputBox from a list (then cancels).
class ScriptedDialogs : public ScriptDialogs
{
public:
    int MsgBox(const std::wstring& prompt, int buttons, const std::wstring& title) override
    {
        // Keeps the three arguments as one text, so MsgBox("hi", vbYesNo, "T") is recorded as
        // "hi|4|T".
        messages.push_back(prompt + L"|" + std::to_wstring(buttons) + L"|" + title);
        // The answer is 1 whatever buttons were asked for, which tells it apart from the 6 that an
        // engine without dialogs gives.
        return 1;
    }
    std::wstring InputBox(const std::wstring& prompt, const std::wstring&, const std::wstring& def,
                          bool& cancelled) override
    {
        lastPrompt = prompt;
        // The default is recorded on each call, also on one that ends as cancelled, so its size
        // tells how often the script asked.
        defaults.push_back(def);
        // A used-up list counts as Cancel, so a script that asks until the input is valid still
        // comes to an end.
        cancelled = answers.empty();
        if (cancelled)
            return std::wstring();
        std::wstring a = answers.front();
        answers.pop_front();
        return a;
    }
    std::vector<std::wstring> messages, defaults;
    std::deque<std::wstring> answers;
    std::wstring lastPrompt;
};

// The host object the scripts see as theApp. Its lambdas hold a pointer to this App, so it must
// stay where it was built and outlive their use; the tests declare it before the engine, which is
// therefore destroyed first.
struct App
{
    ScriptHostObject obj;
    bool imperial = false;
    int32_t count = 0;
    std::vector<std::wstring> log;
    App()
    {
        obj.Method(L"IMPERIAL", [this] { return imperial; });
        // The parameter types decide how script arguments are converted: the text "2.5" arrives
        // here as the number 2.5, and "x" is refused with error 13.
        obj.Method(L"ADD", [](double a, double b) { return a + b; });
        obj.Method(L"NAME", [](std::wstring s, int32_t n) { return s + std::to_wstring(n); });
        obj.Method(L"LOG", [this](std::wstring s) { log.push_back(s); });
        obj.Method(L"FLAG", [](bool b) { return !b; });
        // A getter and a setter: reading Count returns the field, assigning it changes the field
        // the test can inspect.
        obj.Property(
            L"Count", [this] { return count; }, [this](int32_t v) { count = v; });
    }
};

std::wstring ReadFixture(const char* name)
{
    // Binary mode keeps the line ends just as they are in the file.
    std::ifstream in(std::string(ZAV_TEST_DATA) + "/script/fixtures/" + name, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    std::string bytes = ss.str();
    // Widens byte by byte without decoding, which is right for ASCII text only.
    return std::wstring(bytes.begin(), bytes.end());
}

// The script as the macro builder joins it: header, prelude, macro.
std::wstring Joined(const std::wstring& macro)
{
    // The header takes two lines, the second one empty. The prelude must end with a line break, or
    // the macro would start on its last line.
    return L"Option Explicit\r\n\r\n" + ReadFixture("prelude.vbs") + macro;
}

constexpr long kMacroFirstLine = 2 + 378 + 1;

} // namespace

TEST(ScriptHost, MembersReachedByNameAndAsGlobals)
{
    App app;
    ScriptEngine e;
    // The last argument, true, also makes the members callable without theApp in front.
    ASSERT_TRUE(e.AddObject(L"theApp", &app.obj, true));
    EXPECT_EQ(Narrow(RunIn(e, L"r = theApp.ADD(1, \"2.5\")")), "Double:3.5");
    EXPECT_EQ(Narrow(RunIn(e, L"r = add(1, 2)")), "Double:3");
    // Member names ignore case, and 2.5 becomes 2 for the int32_t parameter, the half going to the
    // even neighbour.
    EXPECT_EQ(Narrow(RunIn(e, L"r = theapp.Name(\"x\", 2.5)")), "String:x2");
    EXPECT_EQ(Narrow(RunIn(e, L"r = FLAG(0)")), "Boolean:True");
    // This script does not set r. The True is still the result of FLAG(0) from the line before,
    // because globals stay in the engine between runs.
    EXPECT_EQ(Narrow(RunIn(e, L"LOG \"one\"\ntheApp.Log 2")), "Boolean:True");
    EXPECT_EQ(app.log, (std::vector<std::wstring>{L"one", L"2"}));
    // Setter and getter work on the same field, so 7 + 7 = 14; the type is Long because the
    // property is an int32_t.
    EXPECT_EQ(Narrow(RunIn(e, L"theApp.Count = 7\nr = theApp.Count + Count")), "Long:14");
    EXPECT_EQ(app.count, 7);
    // Too few or too many arguments, and assigning to a method, are error 450; a member that does
    // not exist is 438.
    EXPECT_EQ(Narrow(RunIn(e, L"r = theApp.ADD(1)")), "#450");
    EXPECT_EQ(Narrow(RunIn(e, L"r = ADD(1, 2, 3)")), "#450");
    EXPECT_EQ(Narrow(RunIn(e, L"r = ADD(\"x\", 2)")), "#13");
    EXPECT_EQ(Narrow(RunIn(e, L"r = theApp.Missing")), "#438");
    EXPECT_EQ(Narrow(RunIn(e, L"theApp.ADD = 1")), "#450");
    EXPECT_EQ(Narrow(RunIn(e, L"r = IsObject(theApp) And Not IsObject(5)")), "Boolean:True");
    // Object names ignore case as well, so this one is already taken and is refused.
    EXPECT_FALSE(e.AddObject(L"THEAPP", &app.obj, false));
}

TEST(ScriptHost, ObjectWithoutGlobalMembersIsOnlyQualified)
{
    App app;
    ScriptEngine e;
    e.AddObject(L"theApp", &app.obj, false);
    EXPECT_EQ(Narrow(RunIn(e, L"r = theApp.ADD(1, 1)")), "Double:2");
    // Option Explicit makes the unknown name fail as undeclared, with error 500.
    EXPECT_EQ(Narrow(RunIn(e, L"Option Explicit\nr = ADD(1, 1)")), "#500");
}

TEST(ScriptHost, ResetDropsEverything)
{
    App app;
    ScriptEngine e;
    e.AddObject(L"theApp", &app.obj, true);
    ASSERT_TRUE(e.AddCode(L"Dim g: g = 5\nFunction F: F = 1: End Function"));
    EXPECT_EQ(Narrow(RunIn(e, L"r = g + F")), "Integer:6");
    // Reset removes variables, procedures and host objects alike, so an engine used again needs
    // AddObject once more.
    e.Reset();
    ScriptValue v;
    EXPECT_FALSE(e.GetGlobal(L"g", v));
    // r went with the other globals, so under Option Explicit it has to be declared again.
    EXPECT_EQ(Narrow(RunIn(e, L"Option Explicit\nDim r\nr = F")), "#500");
    EXPECT_EQ(Narrow(RunIn(e, L"Option Explicit\nDim r\nr = theApp.ADD(1, 1)")), "#500");
}

TEST(ScriptHost, MsgBoxAndInputBoxReachTheDialogs)
{
    ScriptedDialogs d;
    // One answer for two InputBox calls: the first gets "typed", the second finds the list empty
    // and returns an empty text as cancelled.
    d.answers = {L"typed"};
    ScriptEngine e;
    e.SetDialogs(&d);
    EXPECT_EQ(Narrow(RunIn(e, L"r = MsgBox(\"hi\", vbYesNo, \"T\")")), "Integer:1");
    // r is set first because it would otherwise still hold the 1 of the previous call.
    EXPECT_EQ(Narrow(RunIn(e, L"r = 0: MsgBox \"plain\"")), "Integer:0");
    EXPECT_EQ(d.messages, (std::vector<std::wstring>{L"hi|4|T", L"plain|0|"}));
    EXPECT_EQ(Narrow(RunIn(e, L"r = InputBox(\"p\", \"t\", \"def\")")), "String:typed");
    EXPECT_EQ(Narrow(RunIn(e, L"r = InputBox(\"p\")")), "String:");
    // With no dialogs set, a yes/no MsgBox answers 6, which is vbYes, and InputBox returns its
    // default.
    ScriptEngine headless;
    EXPECT_EQ(
        Narrow(RunIn(headless, L"r = MsgBox(\"q\", vbYesNo) & InputBox(\"p\", \"t\", \"d\")")),
        "String:6d");
}

TEST(ScriptHost, PreludeConversionsAndTypeTable)
{
    App app;
    ScriptEngine e;
    e.AddObject(L"theApp", &app.obj, true);
    // An empty macro loads the prelude alone; its functions then stay in the engine for the cases
    // below.
    ASSERT_TRUE(e.AddCode(Joined(L"")))
        << Narrow(e.Error().Description) << " line " << e.Error().Line;
    // An imperial text is two digits each for feet, inches and sixteenths: 030306 is 39 6/16
    // inches, or 39.375 * 25.4 = 1000.125 mm. Shorter texts fill up from the left, so 308 is 3
    // 8/16 inches = 88.9 mm, but a single digit means feet: 5 * 304.8 = 1524. Seven digits give 0.
    // Both conversions also write to their argument: the metric one leaves the rounding remainder,
    // 1000 - 1000.125 = -0.125.
    const scripttest::Case cases[] = {
        {L"r = PI", L"Double:3.14159265358979"},
        {L"r = CalcType(\"unit\")", L"Integer:96"},
        {L"r = CalcType(98)", L"String:RBE"},
        {L"r = CalcType(99)", L"String:UNKNOWN"},
        {L"r = CalcType(-1)", L"String:UNKNOWN"},
        {L"r = CalcType(\"nothing here\")", L"Integer:0"},
        {L"r = CalcType(27) & CalcType(28) & CalcType(\"SLA9\")", L"String:PLI9PLA154"},
        {L"Dim x: x = 1000\nr = ConvertMetricToImperial(x)", L"String:030306"},
        {L"Dim x: x = 1000\nConvertMetricToImperial x\nr = Round(x, 6)", L"Double:-0.125"},
        {L"r = Round(ConvertImperialToMetric(\"030306\"), 6)", L"Double:1000.125"},
        {L"r = Round(ConvertImperialToMetric(\"308\"), 6)", L"Double:88.9"},
        {L"r = ConvertImperialToMetric(\"5\")", L"Double:1524"},
        {L"Dim s: s = \"5\"\nConvertImperialToMetric s\nr = s", L"Double:1524"},
        {L"r = ConvertImperialToMetric(\"1234567\")", L"Double:0"},
        {L"r = bInputBoxCancel", L"Integer:0"},
    };
    for (const scripttest::Case& c : cases)
    {
        SCOPED_TRACE(Narrow(c.code));
        // The cases share one engine, so declaring r or x again in a later block must be allowed.
        EXPECT_EQ(Narrow(RunIn(e, std::wstring(L"Dim r\n") + c.code)), Narrow(c.expected));
    }
}

TEST(ScriptHost, PreludeInputFunctionsAskUntilValid)
{
    App app;
    ScriptedDialogs d;
    ScriptEngine e;
    e.SetDialogs(&d);
    e.AddObject(L"theApp", &app.obj, true);
    ASSERT_TRUE(e.AddCode(Joined(L"")));
    // The first answer is refused with a message, the second accepted. InputBoxI returns it and
    // also stores it in v, hence "12/12".
    d.answers = {L"abc", L"12"};
    EXPECT_EQ(Narrow(RunIn(e, L"Dim r, v: v = 3\nr = InputBoxI(\"n?\", \"T\", v) & \"/\" & v")),
              "String:12/12");
    EXPECT_EQ(d.messages,
              (std::vector<std::wstring>{L"Please enter numbers only: [0..9]|16|Error"}));
    // Both questions offer the 3 that v held at the start; the refused answer does not become the
    // new default.
    EXPECT_EQ(d.defaults, (std::vector<std::wstring>{L"3", L"3"}));
    // With no answers the call is cancelled: v keeps 2.5 and bInputBoxCancel turns to 1.
    d.answers = {};
    EXPECT_EQ(
        Narrow(RunIn(
            e, L"Dim r, v: v = 2.5\nr = InputBoxF(\"x\", \"T\", v) & \"/\" & bInputBoxCancel")),
        "String:2.5/1");
    // Metric setting: the value comes back in millimetres unchanged.
    d.answers = {L"12.5"};
    EXPECT_EQ(Narrow(RunIn(e, L"Dim r, v: v = 1\nr = InputBoxFLoc(\"x\", \"T\", v)")),
              "Double:12.5");
    // Imperial setting: the default shown is the imperial text of the value.
    app.imperial = true;
    // Without this, front() below would still be the 3 from the first dialog.
    d.defaults.clear();
    // The seven digits are refused as too long; 308 is then read as 3 8/16 inches, 88.9 mm.
    d.answers = {L"1234567", L"308"};
    EXPECT_EQ(Narrow(RunIn(e, L"Dim r, v: v = 1000\nr = Round(InputBoxFLoc(\"x\", \"T\", v), 6)")),
              "Double:88.9");
    EXPECT_EQ(d.defaults.front(), L"030306");
    // Messages are not cleared between the steps, so only the latest one is looked at.
    EXPECT_EQ(d.messages.back(),
              L"Please enter a number containing at least 1 and maximum 6 digits|16|Error");
    EXPECT_NE(d.lastPrompt.find(L"ABCDEF=\tAB'\tCD\"\t(EF/16)\"\r\n"), std::wstring::npos);
}

TEST(ScriptHost, ErrorRecordCountsLinesOverTheJoinedScript)
{
    App app;
    ScriptEngine e;
    e.AddObject(L"theApp", &app.obj, true);
    // The macro's third line fails when it runs, so the expected line is 381 + 2 = 383 of the
    // joined text.
    EXPECT_FALSE(e.AddCode(Joined(L"Dim a\r\na = 1\r\n  a = a / 0\r\n")));
    const ScriptError& err = e.Error();
    EXPECT_EQ(err.Number, 11);
    EXPECT_EQ(Narrow(err.Description), "Division by zero");
    EXPECT_EQ(Narrow(err.Source), "VBScript runtime error");
    EXPECT_EQ(err.Line, kMacroFirstLine + 2);
    // Columns count from 0: the two leading spaces put the statement at 2.
    EXPECT_EQ(err.Column, 2);
    EXPECT_EQ(Narrow(err.Text), "  a = a / 0");

    e.Reset();
    e.AddObject(L"theApp", &app.obj, true);
    EXPECT_FALSE(e.AddCode(Joined(L"Dim a\r\na = 1 +\r\n")));
    EXPECT_EQ(e.Error().Number, 1002);
    EXPECT_EQ(Narrow(e.Error().Source), "VBScript compilation error");
    EXPECT_EQ(e.Error().Line, kMacroFirstLine + 1);
    // The operand is missing after the last of seven characters, so the column points just past
    // the end of the line.
    EXPECT_EQ(e.Error().Column, 7);
    EXPECT_EQ(Narrow(e.Error().Text), "a = 1 +");

    // Option Explicit of the header catches a name the macro never declared.
    e.Reset();
    e.AddObject(L"theApp", &app.obj, true);
    EXPECT_FALSE(e.AddCode(Joined(L"undeclared = 1\r\n")));
    EXPECT_EQ(e.Error().Number, 500);
    EXPECT_EQ(e.Error().Line, kMacroFirstLine);
}

TEST(ScriptHost, StepLimitStopsARunawayLoop)
{
    ScriptEngine e;
    e.SetStepLimit(10000);
    // On Error Resume Next must not swallow the limit, or this loop would never end.
    EXPECT_FALSE(e.AddCode(L"On Error Resume Next\nDo\nLoop"));
    EXPECT_EQ(e.Error().Number, ScriptErrors::kTimeout);
    EXPECT_EQ(Narrow(e.Error().Description), "Script timeout");
    // Step 0 keeps i at 1, so the loop never reaches 2.
    EXPECT_FALSE(e.AddCode(
        L"Sub S\n S2\nEnd Sub\nSub S2\n Dim i\n For i = 1 To 2 Step 0\n Next\nEnd Sub\nS"));
    EXPECT_EQ(e.Error().Number, ScriptErrors::kTimeout);
    // The record names the For line inside S2, not the places where S2 or S was called.
    EXPECT_EQ(e.Error().Line, 6);
    // The limit counts per AddCode: a later block runs again.
    EXPECT_TRUE(e.AddCode(L"Dim i\nFor i = 1 To 100: Next"));
}

TEST(ScriptHost, TimeLimitStopsARunawayLoop)
{
    ScriptEngine e;
    e.SetTimeLimit(std::chrono::milliseconds(50));
    EXPECT_FALSE(e.AddCode(L"While True\nWend"));
    EXPECT_EQ(e.Error().Number, ScriptErrors::kTimeout);
}

// The host's stop check (the operator's Esc) ends a runaway loop, also
// under On Error Resume Next, and is asked again by the next block.
TEST(ScriptHost, StopCheckEndsARunawayLoop)
{
    ScriptEngine e;
    int nAsked = 0;
    // Says stop at the third question. The count checked below must still be 3, which shows that
    // the engine does not ask again once told to stop.
    e.SetStopCheck([&nAsked] { return ++nAsked == 3; });
    EXPECT_FALSE(e.AddCode(L"On Error Resume Next\nDo\nLoop"));
    EXPECT_EQ(e.Error().Number, ScriptErrors::kStopped);
    EXPECT_EQ(Narrow(e.Error().Description), "Script stopped");
    EXPECT_EQ(nAsked, 3);
    // A new check that never stops lets the next block run to its end, so the earlier stop does
    // not linger.
    e.SetStopCheck([] { return false; });
    EXPECT_TRUE(e.AddCode(L"Dim i\nFor i = 1 To 5000: Next"));
}

// Mended: a builtin making a long text ran to its end, however far past the
// time limit; it now looks at the clock as it goes.
TEST(ScriptHost, TimeLimitHoldsInsideALongBuiltin)
{
    const wchar_t* const cases[] = {
        L"Dim s: s = Space(30000000)",
        L"Dim s: s = String(30000000, \"a\")",
    };
    for (const wchar_t* code : cases)
    {
        ScriptEngine e;
        // Leaves room for 30 million wide characters, so that the clock and not the memory budget
        // ends the run.
        e.SetMemoryBudget(size_t(1) << 30);
        e.SetTimeLimit(std::chrono::milliseconds(1));
        EXPECT_FALSE(e.AddCode(code)) << Narrow(code);
        EXPECT_EQ(e.Error().Number, ScriptErrors::kTimeout) << Narrow(code);
    }
}

namespace
{
// A host whose one member waits a while and hands its argument back: the
// builtin around it starts after the time limit has passed.
class PauseHost : public ScriptObject
{
public:
    // Matches the exact spelling only, so scripts have to write Pause with a capital P; -1 means
    // no such member.
    int FindMember(std::wstring_view name) override { return name == L"Pause" ? 0 : -1; }
    int Invoke(int, ScriptCall& call) override
    {
        // Longer than the 10 ms limit the test sets, so the time is already up when the
        // surrounding builtin starts.
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        // Takes the first argument without checking the count, so a script must always pass one.
        call.result = call.args[0];
        return 0;
    }
};
} // namespace

// Mended: these went over the whole text without a look at the clock, so a
// 3 s limit ran to 4-5 s on long texts.
TEST(ScriptHost, TimeLimitHoldsInsideTheTextFunctions)
{
    // The texts make each builtin go all the way: s holds no "b", so searches find nothing, t
    // equals s, so comparisons reach the end, and b is all spaces, so trimming meets no other
    // character.
    const wchar_t* const calls[] = {
        L"StrReverse(Pause(s))",
        L"InStr(1, Pause(s), \"b\", 1)",
        L"InStr(1, Pause(s), n, 1)", // a needle long enough for the linear search
        L"InStr(Pause(s), \"b\")",
        L"InStrRev(Pause(s), \"b\", -1, 1)",
        L"InStrRev(Pause(s), \"b\")",
        L"StrComp(Pause(s), t, 1)",
        L"StrComp(Pause(s), t)",
        L"Trim(Pause(b))",
        L"LTrim(Pause(b))",
        L"RTrim(Pause(b))",
        L"Replace(Pause(s), \"b\", \"c\", 1, -1, 1)",
        L"Split(Pause(s), \"b\", -1, 1)",
    };
    PauseHost host;
    ScriptEngine e;
    ASSERT_TRUE(e.AddObject(L"theApp", &host, true));
    e.SetMemoryBudget(size_t(1) << 30);
    ASSERT_TRUE(
        e.AddCode(L"Dim s, t, b, n, r: s = String(3000000, \"a\"): t = s: b = Space(3000000)\n"
                  L"n = String(20, \"b\")"));
    // Set only after the long texts are built, so that building them cannot run into the limit.
    e.SetTimeLimit(std::chrono::milliseconds(10));
    for (const wchar_t* call : calls)
    {
        EXPECT_FALSE(e.AddCode(L"r = " + std::wstring(call))) << Narrow(call);
        EXPECT_EQ(e.Error().Number, ScriptErrors::kTimeout) << Narrow(call);
    }
}

// Mended: the clock was read only every 1024 statements, so a loop whose
// statements each ran a long builtin went on far past the time limit.
TEST(ScriptHost, TimeLimitHoldsWhileEachStatementRunsALongBuiltin)
{
    ScriptEngine e;
    e.SetTimeLimit(std::chrono::milliseconds(1));
    // Each InStr reads a million characters without a match, so even a few turns take longer than
    // the 1 ms limit.
    EXPECT_FALSE(e.AddCode(L"Dim s, i, n: s = String(1000000, \"a\")\n"
                           L"For i = 1 To 1000: n = InStr(s, \"b\"): Next"));
    EXPECT_EQ(e.Error().Number, ScriptErrors::kTimeout);
    ScriptValue i;
    ASSERT_TRUE(e.GetGlobal(L"i", i));
    // i is a global and survives the stopped block. A low value shows that the loop ended early
    // and did not run most of its 1000 turns.
    EXPECT_LT(i.AsLong(), 100) << "the turns run after the limit had passed";
}

TEST(ScriptHost, RunCallsAProcedureWithByRefArguments)
{
    ScriptEngine e;
    ASSERT_TRUE(e.AddCode(L"Function Twice(x)\n x = x * 2\n Twice = x + 1\nEnd Function"));
    // The argument is passed by reference: Twice doubles 4 to 8, which comes back in args[0], and
    // returns 8 + 1 = 9.
    std::vector<ScriptValue> args{ScriptValue::Int(4)};
    ScriptValue result;
    ASSERT_TRUE(e.Run(L"twice", args, result));
    EXPECT_EQ(Narrow(Describe(result)), "Integer:9");
    EXPECT_EQ(Narrow(Describe(args[0])), "Integer:8");
    // Calling a procedure that does not exist is error 35.
    EXPECT_FALSE(e.Run(L"missing", args, result));
    EXPECT_EQ(e.Error().Number, 35);
}

TEST(ScriptHost, TruncatedScriptsFailCleanly)
{
    // Every prefix of the prelude and of a statement mix either runs or
    // reports an error with a place; none may crash the parser.
    std::wstring texts[] = {
        ReadFixture("prelude.vbs"),
        L"Option Explicit\nDim a(2), s\nFor Each x In a\n If x Then s = s & \"(\" & x & \")\" Else "
        L"s = 1\nNext\n"
        L"Select Case s\n Case 1, 2 To 3, Is > 4\n  s = Array(1, 2)(0)\n Case Else\n  ReDim "
        L"Preserve a(3)\nEnd Select\n"
        L"Do While s < 3: s = s + 1: Loop\nWhile False: Wend\nOn Error Resume Next\nErr.Raise 5\n",
    };
    for (const std::wstring& text : texts)
    {
        // Keeps the number of cuts to about 400 for a long text. One below 400 characters gets a
        // step of 1 and is cut after every character.
        size_t step = text.size() / 400 + 1;
        for (size_t n = 0; n <= text.size(); n += step)
        {
            ScriptEngine e;
            // A cut can leave a loop without the statement that would end it, so the steps are
            // limited.
            e.SetStepLimit(10000);
            // Success is not checked further, because many prefixes are complete scripts.
            if (!e.AddCode(text.substr(0, n)))
            {
                SCOPED_TRACE(n);
                EXPECT_NE(e.Error().Number, 0);
                EXPECT_GE(e.Error().Line, 1);
            }
        }
    }
}

TEST(ScriptHost, BlockThatDoesNotCompileDeclaresNothing)
{
    ScriptEngine e;
    ASSERT_TRUE(e.AddCode(L"Dim kept: kept = 1\nFunction Old: Old = 2: End Function"));
    // Only the last statement is wrong, lacking its closing bracket. The block is compiled as a
    // whole before it runs, so the valid declarations in front of it must not take effect either.
    EXPECT_FALSE(
        e.AddCode(L"Dim fresh\nConst K = 3\nFunction NewOne: NewOne = 1: End Function\nx = (1"));
    EXPECT_EQ(e.Error().Number, 1006);
    ScriptValue v;
    EXPECT_FALSE(e.GetGlobal(L"fresh", v));
    EXPECT_FALSE(e.GetGlobal(L"K", v));
    // What earlier blocks declared is still there: 1 + 2 = 3.
    EXPECT_EQ(Narrow(RunIn(e, L"Option Explicit\nDim r\nr = kept + Old")), "Integer:3");
    EXPECT_EQ(Narrow(RunIn(e, L"Option Explicit\nDim r\nr = NewOne")), "#500");
    // The failed block has not reserved the name, so a later one can define it.
    EXPECT_TRUE(e.AddCode(L"Function NewOne: NewOne = 5: End Function"));
}
