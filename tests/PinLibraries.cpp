// Linked into every test binary: the libraries loaded by the end of the
// tests stay loaded until the process ends. The GL libraries close the X
// server's DRI driver while the process exits, before the leak checker runs:
// a block the driver keeps then comes from an unknown module that no leak
// suppression can name.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <link.h>

namespace
{
int PinLibrary(dl_phdr_info* pInfo, size_t, void*)
{
    if (pInfo->dlpi_name != nullptr && pInfo->dlpi_name[0] == '/')
        (void)dlopen(pInfo->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    return 0;
}

class PinLibrariesEnvironment : public ::testing::Environment
{
public:
    void TearDown() override { dl_iterate_phdr(&PinLibrary, nullptr); }
};

const auto* s_pPinLibraries = ::testing::AddGlobalTestEnvironment(new PinLibrariesEnvironment);
} // namespace
