// ZavLimits: the limit settings of the editor's INI file.
#include "core/ZavLimits.h"

#include "core/CTools.h"
#include "core/ZavConstants.h"
#include "platform/PrivateProfile.h"

namespace
{
// The key's positive value, or the default (a negative or zero value is
// none: the limits are there to hold).
uint64_t Setting(const wchar_t* pszKey, uint64_t nDefault)
{
    const int n = static_cast<int>(
        GetPrivateProfileInt(ZavText::kGeneral, pszKey, 0, CTools::GetEditorIniPath()));
    return n > 0 ? static_cast<uint64_t>(n) : nDefault;
}
} // namespace

// A read of an element may take 20 times this in memory (the reader's
// budget): 64 MiB allow 1,288 MiB.
uint64_t ZavLimits::MaxFileBytes() { return Setting(kMaxFileSizeMB, 64) << 20; }

size_t ZavLimits::MaxLineChars() { return static_cast<size_t>(Setting(kMaxLineLength, 1 << 20)); }

size_t ZavLimits::MacroMemoryBytes()
{
    return static_cast<size_t>(Setting(kMacroMemoryMB, 512) << 20);
}

uint64_t ZavLimits::MacroTimeLimitMs() { return Setting(kMacroTimeLimitSec, 600) * 1000; }

uint64_t ZavLimits::MacroStepLimit() { return Setting(kMacroStepLimit, 1000000000); }
