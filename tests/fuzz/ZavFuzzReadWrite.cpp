// libFuzzer target of the ZAV reader and writer: nothing may crash or hang,
// and writing what was read from a written file gives the same bytes.
//
// Each run is kept cheap: the settings that bound a read are fixed once
// (they would be read from the INI file at every read), the INI files are
// the run's own in a folder in memory and are looked for once for the whole
// process, and libFuzzer's entropic schedule
// is off unless asked for: with the tens of thousands of coverage features
// of the element library its rare-feature list took most of each run.
#include "platform/PrivateProfile.h"
#include "zavfile/CZavFile.h"
#include "zavfile/ZavRoundTrip.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
// A folder of the run's own, in memory where the system has a place for it.
const std::string& Folder()
{
    static const std::string s_folder = [] {
        for (const char* pszBase : {"/dev/shm", "/tmp"})
        {
            std::string pattern = std::string(pszBase) + "/zavfuzz-XXXXXX";
            if (mkdtemp(pattern.data()))
                return pattern;
        }
        return std::string("/tmp");
    }();
    return s_folder;
}

// The arguments with -entropic=0 added, unless the entropic flag is given.
void WithoutEntropic(int* pArgc, char*** pArgv)
{
    static std::vector<char*> s_args;
    static char s_flag[] = "-entropic=0";
    for (int i = 1; i < *pArgc; ++i)
        if (std::strncmp((*pArgv)[i], "-entropic=", 10) == 0)
            return;
    s_args.assign(*pArgv, *pArgv + *pArgc);
    s_args.insert(s_args.begin() + 1, s_flag);
    s_args.push_back(nullptr);
    *pArgc += 1;
    *pArgv = s_args.data();
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* pArgc, char*** pArgv)
{
    WithoutEntropic(pArgc, pArgv);
    // The INI files the element reads and writes are the run's own: no
    // developer's settings change what a run does, and writing them costs
    // no disk.
    setenv("ZAV_PROGRAM_DIR", Folder().c_str(), 1);
    setenv("ZAV_WINDOWS_DIR", Folder().c_str(), 1);
    std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(Folder(), ec);
    });
    // Inputs are at most a few kilobytes: the bounds are never what stops them.
    CZavFile::SetMaxFileBytes(uint64_t(1) << 20);
    CZavFile::SetMaxLineChars(size_t(1) << 20);
    // The runs are on this thread. Never destroyed: the thread's memo of
    // the paths is gone before the static objects at exit.
    static const CPrivateProfilePathScope* s_pPaths = new CPrivateProfilePathScope;
    (void)s_pPaths;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string once =
        ZavReadWrite(std::string(reinterpret_cast<const char*>(data), size), Folder());
    const std::string twice = ZavReadWrite(once, Folder());
    if (twice != once)
    {
        std::fprintf(stderr, "round trip differs: %zu vs %zu bytes\n", once.size(), twice.size());
        std::abort();
    }
    return 0;
}
