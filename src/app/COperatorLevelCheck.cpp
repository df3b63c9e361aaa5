// COperatorLevelCheck: reading the operator level and deciding the start.
#include "app/COperatorLevelCheck.h"

#include "app/AppIds.h"
#include "app/AppText.h"

#include <pwd.h>
#include <unistd.h>

#include <cwctype>

COperatorLevelCheck::LevelValue COperatorLevelCheck::InterpretValue(LONG nResult, DWORD nType,
                                                                    const std::string& data)
{
    return COperatorLevel::InterpretValue(nResult, nType, data);
}

COperatorLevelCheck::LevelValue COperatorLevelCheck::ReadRegistryValue()
{
    return COperatorLevel::ReadRegistryValue();
}

// Works from its arguments alone; the database is reached through the callback, and only when the
// level by itself does not settle the matter.
COperatorLevelCheck::Decision
COperatorLevelCheck::Decide(const LevelValue& value,
                            const std::function<RequiredLevel()>& queryDatabase,
                            const CString& strAccount, const CString& strAdministrator)
{
    Decision d;
    // An absent key or value is not an error: the decision goes back with its default outcome and
    // the database is not asked.
    if (value.state == ValueState::NoKey || value.state == ValueState::NoValue)
        return d;
    if (value.state == ValueState::Unreadable)
    {
        d.outcome = Outcome::RefusedValue;
        return d;
    }
    d.nLevel = value.nLevel;
    d.outcome = Outcome::Allowed;
    // Level 5 and above passes without a query, so an unreachable database cannot stop such an
    // operator.
    if (d.nLevel >= 5)
        return d;
    const RequiredLevel required = queryDatabase();
    // Replaces the Allowed set above: without a required level to compare, the start is refused
    // and the error text is kept for RefusalText.
    if (!required.bRead)
    {
        d.outcome = Outcome::RefusedDatabase;
        d.strDetail = required.strError;
        return d;
    }
    d.nRequired = required.nLevel;
    // An equal level is enough: 3 against a required 3 passes, while 2 goes on to the
    // administrator test.
    if (d.nLevel >= d.nRequired)
        return d;
    CString strUser = strAccount;
    CString strAdmin = strAdministrator;
    strUser.MakeUpper();
    strAdmin.MakeUpper();
    strAdmin.Trim();
    // The names are compared without regard to case. An empty administrator name matches nobody,
    // not even an account whose name could not be found.
    d.outcome = (!strAdmin.IsEmpty() && strUser.Str() == strAdmin.Str()) ? Outcome::Administrator
                                                                         : Outcome::RefusedLevel;
    return d;
}

CString COperatorLevelCheck::GetAccountName()
{
    // Looks up the effective user, and the result is empty when that user has no entry.
    const struct passwd* pw = getpwuid(geteuid());
    return pw != nullptr && pw->pw_name != nullptr ? CString::FromUtf8(pw->pw_name) : CString();
}

// Only the three refusals have a text; for other outcomes the result is empty.
CString COperatorLevelCheck::RefusalText(const Decision& decision, const CString& strDatabasePath,
                                         const CString& strProgramPath)
{
    CString str;
    switch (decision.outcome)
    {
    case Outcome::RefusedValue:
        str = AppText::Get(AppTextId::kRefuseLevelUnreadable) +
              L": HKEY_CLASSES_ROOT\\Software\\Tovra\\OperatorLevel";
        break;
    case Outcome::RefusedDatabase:
        str = AppText::Get(AppTextId::kRefuseDatabase) + L": " + strDatabasePath;
        if (!decision.strDetail.IsEmpty())
            str += L" (" + decision.strDetail + L")";
        break;
    case Outcome::RefusedLevel:
        // Gives, for level 2 against 3, the text followed by "(2 < 3): " and the program path. The
        // casts are needed because a variadic call must be given plain string pointers for %s.
        str.Format(L"%s (%i < %i): %s",
                   static_cast<LPCTSTR>(AppText::Get(AppTextId::kRefuseLevelTooLow)),
                   decision.nLevel, decision.nRequired, static_cast<LPCTSTR>(strProgramPath));
        break;
    default: break;
    }
    return str;
}
