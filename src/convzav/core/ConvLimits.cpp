// ConvLimits: the limit settings of the converter's INI file.
#include "convzav/core/ConvLimits.h"

#include "platform/Paths.h"
#include "platform/PrivateProfile.h"

std::wstring ConvLimits::IniPath() { return (ZavProgramDir() + L"/ConvZAV.INI").Str(); }

int ConvLimits::MaxFilesPerRun()
{
    // A negative or zero value is none: the limit is there to hold.
    const int n =
        static_cast<int>(GetPrivateProfileInt(kGeneral, kMaxFilesPerRun, 0, IniPath().c_str()));
    return n > 0 ? n : kDefaultMaxFilesPerRun;
}
