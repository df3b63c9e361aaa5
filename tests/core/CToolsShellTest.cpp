// The registry's open command of a file type, in a temporary registry file.
#include "core/CTools.h"
#include "platform/Registry.h"

#include "platform/CTestClock.h"

#include "ProgramFolderFixture.h"

#include <chrono>
#include <cstdio>
#include <dirent.h>
#include <thread>
#include <unistd.h>

namespace
{
// The children of this process: all, or those that have ended but were
// never reaped.
int CountChildren(bool bZombiesOnly)
{
    int n = 0;
    DIR* d = opendir("/proc");
    if (!d)
        return 0;
    while (dirent* e = readdir(d))
    {
        std::ifstream in(std::string("/proc/") + e->d_name + "/stat");
        std::string stat;
        if (!std::getline(in, stat) || stat.rfind(')') == std::string::npos)
            continue;
        char state = 0;
        int ppid = 0;
        if (std::sscanf(stat.c_str() + stat.rfind(')') + 1, " %c %d", &state, &ppid) == 2 &&
            ppid == getpid() && (state == 'Z' || !bZombiesOnly))
            ++n;
    }
    closedir(d);
    return n;
}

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
        ASSERT_EQ(ZavRegCreateKeyEx(HKEY_CLASSES_ROOT, subKey, 0, nullptr, 0, KEY_ALL_ACCESS,
                                    nullptr, &key, nullptr),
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

// Mended: the command line went to a shell and the wait had no bound.
TEST_F(ShellOpen, StartProgramRunsWithoutAShell)
{
    const std::string marker = (m_root / "ran").string();
    const std::string hostile = m_root.string() + "/x; touch " + marker;
    WriteProgramFile("probe.sh", "#!/bin/sh\nprintf '%s' \"$1\" > \"$2\"\n");
    std::filesystem::permissions(m_program / "probe.sh", std::filesystem::perms::owner_all);
    const std::string out = (m_root / "out.txt").string();
    CTools::StartProgramAndWait(CString((m_program / "probe.sh").c_str()) + L" \"a b;c\" " +
                                CString(out.c_str()));
    std::ifstream in(out);
    std::string got;
    std::getline(in, got);
    EXPECT_EQ(got, "a b;c");
    CTools::StartProgramAndWait(CString(hostile.c_str()));
    EXPECT_FALSE(std::filesystem::exists(marker));
    CTools::StartProgramAndWait(L""); // nothing to start
    CTools::StartProgramAndWait(std::vector<CString>{CString((m_program / "probe.sh").c_str()),
                                                     L"v", CString(out.c_str())});
    std::ifstream again(out);
    std::getline(again, got);
    EXPECT_EQ(got, "v");
}

// Mended: a program still running when the wait ended stayed a zombie
// until the editor ended.
TEST_F(ShellOpen, ProgramThatOutlivesTheWaitIsReaped)
{
    ASSERT_EQ(CountChildren(true), 0);
    {
        CTestClock clock; // the 2 s wait passes at once
        CTools::StartProgramAndWait(std::vector<CString>{L"sleep", L"0.2"});
    }
    // Until the program has ended and had time to be reaped.
    for (int i = 0; i < 100 && CountChildren(false) > CountChildren(true); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(CountChildren(true), 0);
}
} // namespace
