// The start-up decision on the operator level: registry value types, the
// plant database's answer, the administrator account, missing key, errors.
#include "app/COperatorLevelCheck.h"
#include "platform/Registry.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using Check = COperatorLevelCheck;
using Outcome = Check::Outcome;

// Copies the value's bytes as they lie in memory: on a little-endian machine 0x00070003 becomes 03
// 00 07 00.
std::string Dword(unsigned v) { return std::string(reinterpret_cast<const char*>(&v), 4); }
// Builds UTF-16 text, low byte first, with a two-byte zero at the end: "3" becomes 33 00 00 00.
// Only the low 16 bits of a character are kept, so the helper suits characters up to U+FFFF.
std::string Wide(const std::wstring& s)
{
    std::string out;
    for (wchar_t c : s)
    {
        out.push_back(static_cast<char>(c & 0xFF));
        out.push_back(static_cast<char>((c >> 8) & 0xFF));
    }
    return out + std::string(2, '\0');
}

// One registry answer and the reading expected from it. The level is compared only for the state
// Read; in the other rows its 0 is a filler.
struct ValueCase
{
    const char* name;
    LONG nResult;
    DWORD nType;
    // The raw bytes of the value. Rows with binary data pass the length explicitly, so a zero byte
    // would not cut them short.
    std::string data;
    Check::ValueState state;
    int nLevel;
};

TEST(OperatorLevelTest, RegistryValueGivesTheLevelByItsType)
{
    // A DWORD counts with its low 16 bits, so 0x00070003 gives 3. Binary data counts with its
    // first two bytes, low byte first: 02 01 FF gives 0x0102, which is 258, and a single byte is
    // too short to be a level.
    const ValueCase cases[] = {
        {"dword low 16 bits", ERROR_SUCCESS, REG_DWORD, Dword(0x00070003), Check::ValueState::Read,
         3},
        {"dword 5", ERROR_SUCCESS, REG_DWORD, Dword(5), Check::ValueState::Read, 5},
        // Fault: a string "3" was read as its first character's code, 51.
        {"string number text", ERROR_SUCCESS, REG_SZ, Wide(L"3"), Check::ValueState::Read, 3},
        {"string with blanks", ERROR_SUCCESS, REG_SZ, Wide(L" 12 "), Check::ValueState::Read, 12},
        {"string no number", ERROR_SUCCESS, REG_SZ, Wide(L"high"), Check::ValueState::Unreadable,
         0},
        {"empty string", ERROR_SUCCESS, REG_SZ, Wide(L""), Check::ValueState::Unreadable, 0},
        {"binary first two bytes", ERROR_SUCCESS, REG_BINARY, std::string("\x02\x01\xFF", 3),
         Check::ValueState::Read, 0x0102},
        {"binary one byte", ERROR_SUCCESS, REG_BINARY, std::string("\x02", 1),
         Check::ValueState::Unreadable, 0},
        {"missing value", ERROR_FILE_NOT_FOUND, REG_NONE, "", Check::ValueState::NoValue, 0},
        {"too long for the buffer", ERROR_MORE_DATA, REG_BINARY, "", Check::ValueState::Unreadable,
         0},
    };
    for (const ValueCase& c : cases)
    {
        const Check::LevelValue v = Check::InterpretValue(c.nResult, c.nType, c.data);
        EXPECT_EQ(v.state, c.state) << c.name;
        if (c.state == Check::ValueState::Read)
        {
            EXPECT_EQ(v.nLevel, c.nLevel) << c.name;
        }
    }
}

// The inputs of one decision, its outcome and the number of database queries it may cost. bDbRead
// and nRequired are the prepared database answer, which plays a part only in rows where nDbCalls
// is 1.
struct DecideCase
{
    const char* name;
    Check::ValueState state;
    int nLevel;
    bool bDbRead;
    int nRequired;
    const wchar_t* account;
    const wchar_t* admin;
    Outcome outcome;
    int nDbCalls;
};

TEST(OperatorLevelTest, DecisionFailsClosedOnceTheValueExists)
{
    using S = Check::ValueState;
    // The rows follow the order of the decision. A missing key or value means no check, and an
    // unreadable value refuses at once. Levels 5 and 9 pass without the database; lower ones must
    // reach the required level, so 3 against 3 passes and 4 against 5 does not. The administrator
    // name is compared without regard to case and lets in a level that is too low, such as 1
    // against 4.
    const DecideCase cases[] = {
        {"no key: no check", S::NoKey, 0, false, 0, L"op", L"", Outcome::NoCheck, 0},
        {"no value: no check", S::NoValue, 0, false, 0, L"op", L"", Outcome::NoCheck, 0},
        // Fault: an unreadable value let everyone in.
        {"unreadable value refuses", S::Unreadable, 0, true, 5, L"op", L"", Outcome::RefusedValue,
         0},
        {"level 5 skips the database", S::Read, 5, false, 0, L"op", L"", Outcome::Allowed, 0},
        {"level 9 skips the database", S::Read, 9, false, 0, L"op", L"", Outcome::Allowed, 0},
        // Fault: an unreadable database let everyone in.
        {"unreadable database refuses", S::Read, 3, false, 0, L"op", L"", Outcome::RefusedDatabase,
         1},
        {"no row requires 5", S::Read, 4, true, 5, L"op", L"", Outcome::RefusedLevel, 1},
        {"row below the level", S::Read, 3, true, 2, L"op", L"", Outcome::Allowed, 1},
        {"row equal to the level", S::Read, 3, true, 3, L"op", L"", Outcome::Allowed, 1},
        {"administrator let in", S::Read, 1, true, 4, L"chef", L"CHEF", Outcome::Administrator, 1},
        {"other account refused", S::Read, 1, true, 4, L"op", L"chef", Outcome::RefusedLevel, 1},
        // Fault: an empty administrator name matched a missing account name.
        {"empty administrator: no bypass", S::Read, 1, true, 4, L"", L"", Outcome::RefusedLevel, 1},
        {"negative required level", S::Read, 0, true, -1, L"op", L"", Outcome::Allowed, 1},
    };
    for (const DecideCase& c : cases)
    {
        int nCalls = 0;
        Check::LevelValue v;
        v.state = c.state;
        v.nLevel = c.nLevel;
        // The database query is passed as a callable, so it runs only if the decision needs it.
        // The counter shows that the early outcomes do not touch the database and the others ask
        // it once.
        const Check::Decision d = Check::Decide(
            v,
            [&]() {
                ++nCalls;
                Check::RequiredLevel r;
                r.bRead = c.bDbRead;
                r.nLevel = c.nRequired;
                return r;
            },
            CString(c.account), CString(c.admin));
        EXPECT_EQ(d.outcome, c.outcome) << c.name;
        EXPECT_EQ(nCalls, c.nDbCalls) << c.name;
    }
}

TEST(OperatorLevelTest, AccountNameComesFromTheSystemNotTheEnvironment)
{
    // Fault: the administrator bypass trusted the USERNAME variable.
    setenv("USERNAME", "somebody-else", 1);
    const CString strName = Check::GetAccountName();
    EXPECT_FALSE(strName.IsEmpty());
    // Proves its point only while the account running the tests is not itself called
    // somebody-else.
    EXPECT_NE(strName.ToUtf8(), "somebody-else");
    unsetenv("USERNAME");
}

TEST(OperatorLevelTest, RefusalNamesTheReasonAndThePath)
{
    // One decision object serves both refusals: the detail text goes with the database refusal,
    // the two levels with the level refusal.
    Check::Decision d;
    d.outcome = Outcome::RefusedDatabase;
    d.strDetail = L"file not found";
    const CString str =
        Check::RefusalText(d, CString(L"/x/anlagedb.mdb"), CString(L"/p/ZavEditor"));
    // Find gives a position or -1, so these checks ask only that the text occurs and leave the
    // rest of the wording free.
    EXPECT_GE(str.Find(L"/x/anlagedb.mdb"), 0);
    EXPECT_GE(str.Find(L"file not found"), 0);
    d.outcome = Outcome::RefusedLevel;
    d.nLevel = 2;
    d.nRequired = 4;
    const CString strLevel = Check::RefusalText(d, CString(L"/x/a.mdb"), CString(L"/p/ZavEditor"));
    // The operator's own level stands on the left, the required one on the right.
    EXPECT_GE(strLevel.Find(L"(2 < 4)"), 0);
    EXPECT_GE(strLevel.Find(L"/p/ZavEditor"), 0);
}
} // namespace
