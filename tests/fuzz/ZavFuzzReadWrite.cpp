// libFuzzer target of the ZAV reader and writer: nothing may crash or hang,
// and writing what was read from a written file gives the same bytes.
#include "zavfile/ZavRoundTrip.h"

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
        char pattern[] = "/tmp/zavfuzz-XXXXXX";
        const char* p = mkdtemp(pattern);
        return std::string(p ? p : "/tmp");
    }();
    return s_folder;
}
} // namespace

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
