// Program folders, Windows path mapping and case-insensitive lookup.
#include "platform/Paths.h"

#include "TempDir.h"

#include "platform/CStringPrint.h"

#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

// Steers the folder functions through environment variables set for a scope and compares the paths
// they give. The variables are looked at anew on each call, as the same functions give other
// results once the values change. A Windows path is first mapped below the drive root and then
// matched against the names on disk; the tests take these two steps singly and finally together
// through ZavNativePath.
TEST(Paths, FoldersFromEnvironmentAndDefaults)
{
    ScopedEnv config("XDG_CONFIG_HOME", "/cfg/");
    {
        ScopedEnv prog("ZAV_PROGRAM_DIR", "/opt/zav/");
        ScopedEnv win("ZAV_WINDOWS_DIR", "/win");
        ScopedEnv drives("ZAV_DRIVE_ROOT", "/drives");
        EXPECT_EQ(ZavProgramDir(), L"/opt/zav");
        EXPECT_EQ(ZavWindowsDir(), L"/win");
        EXPECT_EQ(ZavDriveRoot(), L"/drives");
    }
    // An empty variable counts as unset, so the defaults apply: the Windows and drive folders then
    // lie below the configuration folder.
    ScopedEnv prog("ZAV_PROGRAM_DIR", "");
    ScopedEnv win("ZAV_WINDOWS_DIR", "");
    ScopedEnv drives("ZAV_DRIVE_ROOT", "");
    EXPECT_EQ(ZavConfigDir(), L"/cfg");
    EXPECT_EQ(ZavWindowsDir(), L"/cfg/ZavEditor/windows");
    EXPECT_EQ(ZavDriveRoot(), L"/cfg/ZavEditor/drives");
    // Relies on the test binary being named test_platform; renaming it breaks this check.
    EXPECT_TRUE(std::filesystem::exists((ZavProgramDir() + L"/test_platform").ToUtf8()))
        << "the program folder is the running test binary's folder";
}

// Mended: without HOME and XDG_CONFIG_HOME the settings went under /tmp,
// where any user could plant them.
TEST(Paths, WithoutHomeTheConfigurationIsInTheUsersHomeFromThePasswordDatabase)
{
    ScopedEnv home("HOME", ""), config("XDG_CONFIG_HOME", "");
    const passwd* pw = getpwuid(geteuid());
    // Only an absolute home folder counts. Without one the result must be empty, not some folder
    // shared with other users.
    if (pw == nullptr || pw->pw_dir == nullptr || pw->pw_dir[0] != '/')
    {
        EXPECT_TRUE(ZavConfigDir().IsEmpty()) << "no home: no configuration folder";
        return;
    }
    EXPECT_EQ(ZavHomeDir(), CString::FromUtf8(pw->pw_dir));
    EXPECT_EQ(ZavConfigDir(), ZavHomeDir() + L"/.config");
}

TEST(Paths, MapsWindowsShapes)
{
    ScopedEnv drives("ZAV_DRIVE_ROOT", "/r");
    struct Case
    {
        const wchar_t* in;
        const wchar_t* out;
    };
    // The drive letter becomes a lower-case folder, while the rest keeps its case. "D:x.ini" is
    // taken from the root of the drive, and a leading backslash without a drive means drive c.
    // Relative paths only get their slashes turned.
    const Case cases[] = {
        {L"C:\\Machine1\\A1\\anlagedb.mdb", L"/r/c/Machine1/A1/anlagedb.mdb"},
        {L"d:\\x.ini", L"/r/d/x.ini"},
        {L"D:x.ini", L"/r/d/x.ini"},
        {L"\\Temp\\a.zav", L"/r/c/Temp/a.zav"},
        {L"\\\\server\\share\\f", L"/r/unc/server/share/f"},
        {L"Macros\\Demo.WMK", L"Macros/Demo.WMK"},
        {L"/home/u/a.ini", L"/home/u/a.ini"},
        {L"", L""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ZavMapWindowsPath(c.in), c.out) << CString(c.in).ToUtf8();
}

TEST(Paths, FindsExistingNamesInAnotherCase)
{
    TempDir dir;
    dir.Write("Prog/ZavWorksENU.INI", "x");
    dir.Write("Prog/Macros/demo.wmk", "x");
    // Two names that differ only in case need a case-sensitive file system below the temporary
    // folder.
    dir.Write("Prog/both.ini", "lower");
    dir.Write("Prog/BOTH.INI", "upper");
    const CString root = CString::FromUtf8(dir.Path());
    EXPECT_EQ(ZavResolvePath(root + L"/prog/zavworksenu.ini"), root + L"/Prog/ZavWorksENU.INI");
    EXPECT_EQ(ZavResolvePath(root + L"/PROG/MACROS/DEMO.WMK"), root + L"/Prog/Macros/demo.wmk");
    // An exact match wins over another case.
    EXPECT_EQ(ZavResolvePath(root + L"/Prog/both.ini"), root + L"/Prog/both.ini");
    EXPECT_EQ(ZavResolvePath(root + L"/Prog/BOTH.INI"), root + L"/Prog/BOTH.INI");
    // A new file in an existing folder of another case keeps its given name.
    EXPECT_EQ(ZavResolvePath(root + L"/prog/New.ini"), root + L"/Prog/New.ini");
    // From the first folder that does not exist, the rest stays as given: "prog" is corrected to
    // "Prog", "no/Such.ini" is kept.
    EXPECT_EQ(ZavResolvePath(root + L"/prog/no/Such.ini"), root + L"/Prog/no/Such.ini");

    // With the drive root here, C:\MACHINE1\a1\x.mdb maps to c/MACHINE1/a1/x.mdb in this folder,
    // and the lookup then finds c/Machine1/A1/X.MDB.
    ScopedEnv drives("ZAV_DRIVE_ROOT", dir.Path());
    dir.Write("c/Machine1/A1/X.MDB", "x");
    EXPECT_EQ(ZavNativePath(L"C:\\MACHINE1\\a1\\x.mdb"), dir.Path() + "/c/Machine1/A1/X.MDB");
}
