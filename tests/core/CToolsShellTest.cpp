// The registry's open command of a file type, in a temporary registry file.
#include "core/CTools.h"
#include "platform/Registry.h"

#include "ProgramFolderFixture.h"

namespace
{
class ShellOpen : public ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        setenv("ZAV_REGISTRY_FILE", (m_root / "registry.dat").c_str(), 1);
    }
    void TearDown() override
    {
        unsetenv("ZAV_REGISTRY_FILE");
        ProgramFolderTest::TearDown();
    }
    static void SetDefault(const wchar_t* subKey, const CString& value)
    {
        HKEY key = nullptr;
        ASSERT_EQ(ZavRegCreateKeyEx(HKEY_CLASSES_ROOT, subKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                                    &key, nullptr),
                  ERROR_SUCCESS);
        ASSERT_EQ(ZavRegSetString(key, nullptr, value), ERROR_SUCCESS);
        ZavRegCloseKey(key);
    }
};

TEST_F(ShellOpen, FindsAnExistingViewerOnly)
{
    EXPECT_EQ(CTools::GetShellOpenCommand(L".pdf").Str(), L"");
    WriteProgramFile("viewer", "#!/bin/sh\n");
    SetDefault(L".pdf", L"Zav.Document");
    SetDefault(L"Zav.Document\\shell\\open\\command",
               CString(L"\"") + (ProgramDir() + L"viewer").c_str() + L"\" \"%1\"");
    EXPECT_EQ(CTools::GetShellOpenCommand(L".pdf").Str(), ProgramDir() + L"viewer");
    SetDefault(L".txt", L"Zav.Missing");
    SetDefault(L"Zav.Missing\\shell\\open\\command", L"\"/no/such/viewer\" \"%1\"");
    EXPECT_EQ(CTools::GetShellOpenCommand(L".txt").Str(), L"");
    SetDefault(L".doc", L"Zav.NoCommand");
    EXPECT_EQ(CTools::GetShellOpenCommand(L".doc").Str(), L"");
}
}
