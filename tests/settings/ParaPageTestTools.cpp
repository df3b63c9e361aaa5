// The display page tests' INI reading.
#include "ParaPageTestTools.h"

#include "platform/CString.h"
#include "platform/PrivateProfile.h"

#include <vector>

namespace ParaPageTest
{
// Reads one INI value through the profile call and returns it as UTF-8, using a buffer of 256 wide
// characters.
std::string IniValue(const std::string& path, const char* section, const char* key)
{
    std::vector<wchar_t> buf(256);
    const CString strFile = CString::FromUtf8(path);
    // The default text lets a test tell an absent key from one with an empty value.
    const DWORD n = GetPrivateProfileString(CString(section), CString(key), L"<missing>",
                                            buf.data(), 256, strFile);
    return CString(buf.data(), static_cast<int>(n)).ToUtf8();
}
} // namespace ParaPageTest
