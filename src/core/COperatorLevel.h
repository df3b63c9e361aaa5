// COperatorLevel: the operator level, the registry value "OperatorLevel"
// under HKEY_CLASSES_ROOT\Software\Tovra, read one way by every check that
// uses it (the start-up check, the settings' password).
#pragma once

#include "platform/WinTypes.h"

#include <string>

class COperatorLevel
{
public:
    enum class ValueState
    {
        NoKey,      // the key does not exist
        NoValue,    // the key holds no OperatorLevel
        Unreadable, // the value exists but gives no level
        Read
    };
    struct LevelValue
    {
        ValueState state = ValueState::NoKey;
        int nLevel = 0; // 0..65535 when read
    };

    // The level from a registry query: its result code, type and data. A
    // REG_SZ or REG_EXPAND_SZ value is read as its number text; any other
    // type gives its first two bytes as an unsigned 16-bit level.
    static LevelValue InterpretValue(LONG nResult, DWORD nType, const std::string& data);
    // Opens the key for query access and reads the value into 128 bytes.
    static LevelValue ReadRegistryValue();
    // Whether the value grants at least nLevel: never when it is missing or
    // is not a level.
    static bool Grants(const LevelValue& value, int nLevel);
};
