// libFuzzer target of the BTL import: the input is the BTL file that the
// EZST line of a small element names; nothing may crash, hang or write a
// non-finite number into a record line.
#include "btl/CBTLFile.h"

#include "core/CTools.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace
{
const std::string& Folder()
{
    static const std::string s_folder = [] {
        char pattern[] = "/tmp/zavbtlfuzz-XXXXXX";
        const char* p = mkdtemp(pattern);
        const std::string folder(p ? p : "/tmp");
        setenv("ZAV_PROGRAM_DIR", folder.c_str(), 1);
        CTools::ResetStoredPaths();
        return folder;
    }();
    return s_folder;
}

// One part line of each kind, numbered 1 to 5 for the components.
const char* const kElement[] = {
    "VERSION 3.2;",
    "EZST fuzz.btl;",
    "UG       6000,60,160,0,0,2,1 Schwelle;",
    "QS       2680,60,160,625,60,3,2 Stiel;",
    "LS       565,60,160,3185,1400,4,3 Riegel;",
    "BT4      1260,120,160,1200,2320,1200,2200,2460,2200,2460,2320,7,4 Sturz,2200;",
    "BT6      1240,80,160,0,80,-20,40,0,0,1200,0,1220,40,1200,80,8,5 Keil,0;",
};

bool HasNonFinite(const CString& strLine)
{
    CString s = strLine;
    s.MakeLower();
    return s.Find(L"nan") >= 0 || s.Find(L"inf") >= 0;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = Folder() + "/fuzz.btl";
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return 0;
    std::fwrite(data, 1, size, f);
    std::fclose(f);
    CStringList lines;
    for (const char* pszLine : kElement)
        lines.AddTail(CString::FromUtf8(pszLine));
    CBTLFile file(CString::FromUtf8(Folder() + "/fuzz.zav"), &lines);
    file.Import();
    for (POSITION pos = lines.GetHeadPosition(); pos;)
    {
        const CString& strLine = lines.GetNext(pos);
        // Only the converted records count: a designation may say anything.
        if (strLine.Left(4) != L"UNIT" && strLine.Left(3) != L"TXT" && HasNonFinite(strLine))
        {
            std::fprintf(stderr, "non-finite number in: %s\n", strLine.ToUtf8().c_str());
            std::abort();
        }
    }
    return 0;
}
