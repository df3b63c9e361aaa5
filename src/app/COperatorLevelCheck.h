// COperatorLevelCheck: whether the operator may start the editor. The
// operator level is the registry value "OperatorLevel" under
// HKEY_CLASSES_ROOT\Software\Tovra; below level 5 the plant database names
// the level this program requires. The check fails closed: once the value
// exists, an unreadable value, or an unreadable database when it is asked,
// refuses the start. Without the key or the value the machine has no
// operator levels and everyone starts.
#pragma once

#include "core/COperatorLevel.h"
#include "platform/CString.h"
#include "platform/WinTypes.h"

#include <functional>
#include <string>

class COperatorLevelCheck
{
public:
    using ValueState = COperatorLevel::ValueState;
    using LevelValue = COperatorLevel::LevelValue;

    // The required level as the plant database gives it.
    struct RequiredLevel
    {
        bool bRead = false; // false: the database could not be read
        int nLevel = 5;     // the last matching row's BedLevel, 5 without one
        CString strError;   // what failed, when not read
    };

    enum class Outcome
    {
        NoCheck,         // no operator levels on this machine
        Allowed,         // level high enough
        Administrator,   // let in as the configured administrator account
        RefusedValue,    // the level value cannot be read
        RefusedDatabase, // the database cannot be read
        RefusedLevel     // level below the required one
    };
    struct Decision
    {
        Outcome outcome = Outcome::NoCheck;
        int nLevel = 0;
        int nRequired = 5;
        CString strDetail; // the database's error text
        bool IsAllowed() const
        {
            return outcome == Outcome::NoCheck || outcome == Outcome::Allowed ||
                   outcome == Outcome::Administrator;
        }
    };

    // The level from a registry query: its result code, type and data. A
    // REG_SZ or REG_EXPAND_SZ value is read as its number text; any other
    // type gives its first two bytes as an unsigned 16-bit level.
    static LevelValue InterpretValue(LONG nResult, DWORD nType, const std::string& data);
    // Opens the key for query access and reads the value into 128 bytes.
    static LevelValue ReadRegistryValue();

    // The decision. The database is asked only when the level is below 5.
    // The account name is compared with the administrator name, both
    // upper-cased; an empty administrator name lets no one in that way.
    static Decision Decide(const LevelValue& value,
                           const std::function<RequiredLevel()>& queryDatabase,
                           const CString& strAccount, const CString& strAdministrator);

    // The name of the account the process runs as (the effective user).
    static CString GetAccountName();

    // The refusal text naming the reason and the path concerned.
    static CString RefusalText(const Decision& decision, const CString& strDatabasePath,
                               const CString& strProgramPath);
};
