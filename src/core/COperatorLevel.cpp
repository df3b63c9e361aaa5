// COperatorLevel: reading the operator level from the registry.
#include "core/COperatorLevel.h"

#include "platform/CString.h"
#include "platform/Registry.h"

namespace
{
constexpr DWORD kValueBuffer = 128;
const wchar_t* const kTovraKey = L"Software\\Tovra";
const wchar_t* const kOperatorLevel = L"OperatorLevel";

// The number text of a string value: optional blanks, digits, optional
// blanks, then the closing NUL or the end. FALSE for anything else.
bool ParseNumberText(const std::string& data, int& nLevel)
{
    std::wstring text;
    for (size_t i = 0; i + 1 < data.size(); i += 2)
    {
        const wchar_t c = static_cast<wchar_t>(static_cast<unsigned char>(data[i]) |
                                               (static_cast<unsigned char>(data[i + 1]) << 8));
        if (c == 0)
            break;
        text.push_back(c);
    }
    CString str(text);
    str.Trim();
    if (str.IsEmpty() || str.GetLength() > 5)
        return false;
    long n = 0;
    for (wchar_t c : str.Str())
    {
        if (c < L'0' || c > L'9')
            return false;
        n = n * 10 + (c - L'0');
    }
    if (n > 65535)
        return false;
    nLevel = static_cast<int>(n);
    return true;
}
} // namespace

COperatorLevel::LevelValue COperatorLevel::InterpretValue(LONG nResult, DWORD nType,
                                                          const std::string& data)
{
    LevelValue value;
    if (nResult == ERROR_FILE_NOT_FOUND)
    {
        value.state = ValueState::NoValue;
        return value;
    }
    value.state = ValueState::Unreadable;
    if (nResult != ERROR_SUCCESS)
        return value;
    if (nType == REG_SZ || nType == REG_EXPAND_SZ)
    {
        if (ParseNumberText(data, value.nLevel))
            value.state = ValueState::Read;
        return value;
    }
    if (data.size() < 2)
        return value;
    value.nLevel = static_cast<unsigned char>(data[0]) | (static_cast<unsigned char>(data[1]) << 8);
    value.state = ValueState::Read;
    return value;
}

COperatorLevel::LevelValue COperatorLevel::ReadRegistryValue()
{
    HKEY hKey = nullptr;
    const LONG nOpen = ZavRegOpenKeyEx(HKEY_CLASSES_ROOT, kTovraKey, 0, KEY_QUERY_VALUE, &hKey);
    if (nOpen != ERROR_SUCCESS)
    {
        // Only a key that does not exist is no level; a store that cannot
        // be read is a level that cannot be read, never an open door.
        LevelValue value;
        value.state = nOpen == ERROR_FILE_NOT_FOUND ? ValueState::NoKey : ValueState::Unreadable;
        return value;
    }
    BYTE buffer[kValueBuffer] = {};
    DWORD nType = REG_NONE;
    DWORD nSize = kValueBuffer;
    const LONG nResult = ZavRegQueryValueEx(hKey, kOperatorLevel, nullptr, &nType, buffer, &nSize);
    ZavRegCloseKey(hKey);
    const std::string data(reinterpret_cast<const char*>(buffer),
                           nResult == ERROR_SUCCESS ? nSize : 0);
    return InterpretValue(nResult, nType, data);
}


bool COperatorLevel::Grants(const LevelValue& value, int nLevel)
{
    return value.state == ValueState::Read && value.nLevel >= nLevel;
}
