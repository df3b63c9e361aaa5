// Writes into folders that other users share: links of other users, a file
// that another takes the place of, the backup of a file in a closed folder,
// long names, temporary files left by a crash, two processes writing one
// INI file, line ends inside INI values, a damaged registry store and the
// hand-over FIFO of another user. The tests run as root on CI: "another
// user" is uid 65534, given to a file with lchown or taken with setuid in
// a child process.
#include "platform/CPipeWriter.h"
#include "platform/CRegistryStore.h"
#include "platform/FileContents.h"
#include "platform/PrivateProfile.h"
#include "platform/Registry.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <climits>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
constexpr uid_t kOtherUser = 65534;

// A link at the name owned by another user (as root), or GTEST_SKIP.
bool MakeForeignLink(const std::string& target, const std::string& link)
{
    return symlink(target.c_str(), link.c_str()) == 0 &&
           lchown(link.c_str(), kOtherUser, kOtherUser) == 0;
}

void SetAge(const std::string& path, time_t nSeconds)
{
    const timespec t[2] = {{time(nullptr) - nSeconds, 0}, {time(nullptr) - nSeconds, 0}};
    utimensat(AT_FDCWD, path.c_str(), t, AT_SYMLINK_NOFOLLOW);
}
} // namespace

// Mended: a save followed any link at the name, so another user's link in
// a shared folder redirected the write into the user's own file.
TEST(SharedWriteTest, ALinkThatAnotherUserOwnsIsNotFollowed)
{
    TempDir dir;
    dir.Write("victim", "secret");
    if (!MakeForeignLink(dir / "victim", dir / "out"))
        GTEST_SKIP() << "only a privileged process can give a link to another user";
    CString strWhy;
    ZavWriteOutcome outcome;
    EXPECT_FALSE(ZavWriteFileContents(dir / "out", "new", ZavWriteRules(), strWhy, outcome));
    EXPECT_EQ(outcome.fault, ZavWriteFault::kForeignLink);
    EXPECT_EQ(dir.Read("victim"), "secret");
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "out"));
    // The user's own link is followed still.
    std::filesystem::remove(dir / "out");
    ASSERT_EQ(symlink((dir / "victim").c_str(), (dir / "out").c_str()), 0);
    EXPECT_TRUE(ZavReplaceFileContents(dir / "out", "new", strWhy)) << strWhy.ToUtf8();
    EXPECT_EQ(dir.Read("victim"), "new");
}

// The save replaces only the file it expects: a file that took the place
// of the one probed (or a link to another file) is left alone.
TEST(SharedWriteTest, AWriteReplacesOnlyTheExpectedFile)
{
    TempDir dir;
    dir.Write("e.zav", "loaded");
    dir.Write("other", "other text");
    ZavFileIdentity loaded;
    CString strWhy;
    ASSERT_TRUE(ZavProbeWrite(dir / "e.zav", ZavWriteRules(), loaded, strWhy));
    ASSERT_TRUE(loaded.bKnown);
    std::filesystem::remove(dir / "e.zav");
    ASSERT_EQ(symlink((dir / "other").c_str(), (dir / "e.zav").c_str()), 0);
    ZavWriteRules rules;
    rules.pExpected = &loaded;
    ZavWriteOutcome outcome;
    EXPECT_FALSE(ZavWriteFileContents(dir / "e.zav", "new", rules, strWhy, outcome));
    EXPECT_EQ(outcome.fault, ZavWriteFault::kReplaced);
    EXPECT_EQ(dir.Read("other"), "other text");
}

// Mended: the backup read the file that any link at the element's name
// named, and gave the copy in the shared folder the mode the file had in
// its closed folder.
TEST(SharedWriteTest, BackupCopiesOnlyWhatTheSaveWouldReplace)
{
    TempDir shared, closed;
    chmod(closed.Path().c_str(), 0700);
    closed.Write("private.zav", "private");
    chmod((closed / "private.zav").c_str(), 0644);
    CString strWhy;
    if (MakeForeignLink(closed / "private.zav", shared / "e.zav"))
    {
        EXPECT_FALSE(ZavBackupFile(shared / "e.zav", shared / "e.BAK", 1 << 20, strWhy));
        EXPECT_FALSE(std::filesystem::exists(shared / "e.BAK"));
        std::filesystem::remove(shared / "e.zav");
    }
    // The user's own link: the copy keeps only what the closed folder grants.
    ASSERT_EQ(symlink((closed / "private.zav").c_str(), (shared / "e.zav").c_str()), 0);
    ASSERT_TRUE(ZavBackupFile(shared / "e.zav", shared / "e.BAK", 1 << 20, strWhy))
        << strWhy.ToUtf8();
    EXPECT_EQ(shared.Read("e.BAK"), "private");
    struct stat st = {};
    ASSERT_EQ(lstat((shared / "e.BAK").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

// Mended: a name that opens could not be saved: the temporary name beside
// it was longer than a folder takes.
TEST(SharedWriteTest, TheLongestNameThatOpensCanBeSaved)
{
    TempDir dir;
    const std::string name = std::string(NAME_MAX - 4, 'n') + ".zav";
    dir.Write(name, "old");
    CString strWhy;
    EXPECT_TRUE(ZavReplaceFileContents(dir / name, "new", strWhy)) << strWhy.ToUtf8();
    EXPECT_EQ(dir.Read(name), "new");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()),
                            std::filesystem::directory_iterator()),
              1);
}

// Mended: temporary files of a save that never ended stayed for ever. Only
// old ones of this user under the file's own temporary names go.
TEST(SharedWriteTest, StaleTemporaryFilesOfOursAreRemoved)
{
    TempDir dir;
    dir.Write("e.zav", "old");
    const char* const kStale = "e.zav.abcdEFG1.tmp~";
    const char* const kFresh = "e.zav.abcdEFG2.tmp~";
    const char* const kOthers = "e.zav.abcdEFG3.tmp~";
    const char* const kUnlike = "e.zav.notours.tmp~";
    for (const char* name : {kStale, kFresh, kOthers, kUnlike})
        dir.Write(name, "left");
    for (const char* name : {kStale, kOthers, kUnlike})
        SetAge(dir / name, 2 * 3600);
    const bool bOtherOwner = lchown((dir / kOthers).c_str(), kOtherUser, kOtherUser) == 0;
    CString strWhy;
    ASSERT_TRUE(ZavReplaceFileContents(dir / "e.zav", "new", strWhy)) << strWhy.ToUtf8();
    EXPECT_FALSE(std::filesystem::exists(dir / kStale));
    EXPECT_TRUE(std::filesystem::exists(dir / kFresh)) << "a save beside this one keeps its file";
    EXPECT_TRUE(std::filesystem::exists(dir / kUnlike));
    if (bOtherOwner)
    {
        EXPECT_TRUE(std::filesystem::exists(dir / kOthers)) << "another user's file stays";
    }
}

// A save reads the folder for stale temporaries once per target and run,
// not at every save (a folder of thousands of files made every save pay
// for reading it): each target's first save removes only its own stale
// ones, the other target's and what is not stale stay, and a later save of
// the same target leaves the folder alone.
TEST(SharedWriteTest, StaleTemporariesAreRemovedOnceByEachTargetsFirstSave)
{
    TempDir dir;
    dir.Write("a.zav", "old");
    dir.Write("b.zav", "old");
    const char* const kStaleA = "a.zav.abcdEFG1.tmp~";
    const char* const kStaleB = "b.zav.abcdEFG1.tmp~";
    const char* const kFreshA = "a.zav.abcdEFG2.tmp~";
    const char* const kStaleOther = "c.zav.abcdEFG1.tmp~";
    for (const char* name : {kStaleA, kStaleB, kFreshA, kStaleOther})
        dir.Write(name, "left");
    for (const char* name : {kStaleA, kStaleB, kStaleOther})
        SetAge(dir / name, 2 * 3600);
    CString strWhy;
    ASSERT_TRUE(ZavReplaceFileContents(dir / "a.zav", "new", strWhy)) << strWhy.ToUtf8();
    EXPECT_FALSE(std::filesystem::exists(dir / kStaleA));
    EXPECT_TRUE(std::filesystem::exists(dir / kStaleB)) << "another target's stays";
    EXPECT_TRUE(std::filesystem::exists(dir / kFreshA));
    EXPECT_TRUE(std::filesystem::exists(dir / kStaleOther));
    ASSERT_TRUE(ZavReplaceFileContents(dir / "b.zav", "new", strWhy)) << strWhy.ToUtf8();
    EXPECT_FALSE(std::filesystem::exists(dir / kStaleB)) << "the other target's first save";
    EXPECT_TRUE(std::filesystem::exists(dir / kFreshA));
    EXPECT_TRUE(std::filesystem::exists(dir / kStaleOther));
    // One left stale after the first save stays through the later ones.
    dir.Write(kStaleA, "left");
    SetAge(dir / kStaleA, 2 * 3600);
    ASSERT_TRUE(ZavReplaceFileContents(dir / "a.zav", "newer", strWhy)) << strWhy.ToUtf8();
    EXPECT_TRUE(std::filesystem::exists(dir / kStaleA)) << "the folder was read again";
    EXPECT_EQ(dir.Read("a.zav"), "newer");
}

// Mended: a value with a line end wrote a line of its own into the file,
// which could start a section.
TEST(SharedWriteTest, IniWriterRefusesLineEndsInNamesAndValues)
{
    TempDir dir;
    dir.Write("s.ini", "[A]\r\nk=1\r\n");
    const CString file = CString::FromUtf8(dir / "s.ini");
    const struct
    {
        LPCTSTR section, key, value;
    } cases[] = {
        {L"A", L"k", L"2\r\n[Setup]\r\nKey=x"},
        {L"A", L"k", L"2\nx=1"},
        {L"A", L"k\r", L"2"},
        {L"A]\n[B", L"k", L"2"},
    };
    for (const auto& c : cases)
    {
        errno = 0;
        EXPECT_FALSE(WritePrivateProfileString(c.section, c.key, c.value, file));
        EXPECT_EQ(errno, EINVAL);
        EXPECT_EQ(dir.Read("s.ini"), "[A]\r\nk=1\r\n");
    }
    EXPECT_FALSE(WritePrivateProfileSection(L"A", L"a=1\0b=2\r\n[C]\0", file));
    EXPECT_EQ(dir.Read("s.ini"), "[A]\r\nk=1\r\n");
}

// Mended: two processes writing one INI file read, changed and wrote it
// back unlocked, and each wrote over the other's keys.
TEST(SharedWriteTest, TwoProcessesWritingOneIniKeepEveryKey)
{
    TempDir dir;
    const CString file = CString::FromUtf8(dir / "shared.ini");
    constexpr int kKeys = 150;
    pid_t children[2];
    for (int nChild = 0; nChild < 2; ++nChild)
    {
        children[nChild] = fork();
        ASSERT_GE(children[nChild], 0);
        if (children[nChild] == 0)
        {
            bool bOk = true;
            for (int i = 0; i < kKeys; ++i)
            {
                const CString key =
                    CString::FromUtf8("k" + std::to_string(nChild) + "_" + std::to_string(i));
                bOk = WritePrivateProfileString(L"S", key, L"v", file) && bOk;
            }
            _exit(bOk ? 0 : 1);
        }
    }
    for (pid_t pid : children)
    {
        int nStatus = 0;
        ASSERT_EQ(waitpid(pid, &nStatus, 0), pid);
        EXPECT_TRUE(WIFEXITED(nStatus) && WEXITSTATUS(nStatus) == 0);
    }
    std::vector<wchar_t> buf(64 * 1024);
    const DWORD n = GetPrivateProfileString(L"S", nullptr, L"", buf.data(),
                                            static_cast<DWORD>(buf.size()), file);
    int nKeys = 0;
    for (DWORD i = 0; i < n; ++i)
        nKeys += buf[i] == 0;
    EXPECT_EQ(nKeys, 2 * kKeys);
}

namespace
{
class DamagedRegistryTest : public ::testing::Test
{
protected:
    DamagedRegistryTest() : m_env("ZAV_REGISTRY_FILE", m_dir / "registry.txt") {}
    LONG Open()
    {
        HKEY h = nullptr;
        const LONG n = ZavRegOpenKeyEx(HKEY_CLASSES_ROOT, L"Software\\Tovra", 0, KEY_READ, &h);
        if (h)
            ZavRegCloseKey(h);
        return n;
    }
    TempDir m_dir;
    ScopedEnv m_env;
};
} // namespace

// Mended: a registry store that existed but could not be read loaded as an
// empty store: the operator level read as absent, and the next write
// replaced the whole store by one value.
TEST_F(DamagedRegistryTest, AStoreThatCannotBeReadIsNeitherEmptyNorWritten)
{
    const std::string kGood = "ZavRegistry 1\n[HKEY_CLASSES_ROOT\\Software\\Tovra]\n"
                              "\"OperatorLevel\"=4:01000000\n";
    const std::string kCrLf = "ZavRegistry 1\r\n[HKEY_CLASSES_ROOT\\Software\\Tovra]\r\n";
    m_dir.Write("registry.txt", kCrLf);
    EXPECT_TRUE(CRegistryStore::Load().IsDamaged());
    EXPECT_NE(Open(), ERROR_SUCCESS);
    EXPECT_NE(Open(), ERROR_FILE_NOT_FOUND);
    HKEY h = nullptr;
    EXPECT_NE(ZavRegCreateKeyEx(HKEY_CLASSES_ROOT, L"Software\\New", 0, nullptr, 0, KEY_ALL_ACCESS,
                                nullptr, &h, nullptr),
              ERROR_SUCCESS);
    EXPECT_EQ(m_dir.Read("registry.txt"), kCrLf) << "nothing is written over it";

    std::filesystem::remove(m_dir / "registry.txt");
    ASSERT_EQ(mkfifo((m_dir / "registry.txt").c_str(), 0600), 0);
    EXPECT_TRUE(CRegistryStore::Load().IsDamaged());
    EXPECT_NE(Open(), ERROR_FILE_NOT_FOUND);

    std::filesystem::remove(m_dir / "registry.txt");
    EXPECT_FALSE(CRegistryStore::Load().IsDamaged()) << "a missing store is an empty one";
    EXPECT_EQ(Open(), ERROR_FILE_NOT_FOUND);
    m_dir.Write("registry.txt", kGood);
    EXPECT_EQ(Open(), ERROR_SUCCESS);
}

// A store that another user keeps from this one: read by a child that has
// become that user.
TEST_F(DamagedRegistryTest, AStoreWithoutReadAccessIsDamaged)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to become another user";
    m_dir.Write("registry.txt", "ZavRegistry 1\n");
    chmod((m_dir / "registry.txt").c_str(), 0600);
    chmod(m_dir.Path().c_str(), 0755);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0)
    {
        if (setgid(kOtherUser) != 0 || setuid(kOtherUser) != 0)
            _exit(2);
        _exit(CRegistryStore::Load().IsDamaged() && Open() != ERROR_FILE_NOT_FOUND ? 0 : 1);
    }
    int nStatus = 0;
    ASSERT_EQ(waitpid(pid, &nStatus, 0), pid);
    EXPECT_TRUE(WIFEXITED(nStatus));
    EXPECT_EQ(WEXITSTATUS(nStatus), 0);
}

// Mended: the hand-over wrote its "OPEN" line into any FIFO under the
// pipe's name, another user's too, and kept the pipes in /tmp itself.
TEST(SharedWriteTest, HandOverWritesOnlyIntoTheUsersOwnPrivateFifo)
{
    TempDir dir;
    const ScopedEnv env("ZAV_PIPE_DIR", dir.Path());
    const std::string path = dir / "ZavWorks";
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    const int reader = open(path.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    CPipeWriter pipe;
    EXPECT_TRUE(pipe.Open(L"\\\\.\\pipe\\ZavWorks"));
    pipe.Close();
    chmod(path.c_str(), 0644);
    EXPECT_FALSE(pipe.Open(L"\\\\.\\pipe\\ZavWorks")) << "others may read it";
    chmod(path.c_str(), 0600);
    if (lchown(path.c_str(), kOtherUser, kOtherUser) == 0)
    {
        EXPECT_FALSE(pipe.Open(L"\\\\.\\pipe\\ZavWorks")) << "another user's FIFO";
        EXPECT_EQ(pipe.GetLastError(), EACCES);
    }
    close(reader);
}

TEST(SharedWriteTest, WithoutARuntimeFolderThePipesLieInAFolderOfTheUsersOwn)
{
    const ScopedEnv pipeDir("ZAV_PIPE_DIR", "");
    const ScopedEnv runtime("XDG_RUNTIME_DIR", "");
    const std::string path = CPipeWriter::PipePath(L"\\\\.\\pipe\\ZavWorks");
    const std::string folder = path.substr(0, path.rfind('/'));
    ASSERT_NE(folder, "/tmp");
    struct stat st = {};
    ASSERT_EQ(lstat(folder.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_uid, geteuid());
    EXPECT_EQ(st.st_mode & 077, 0u);
}
