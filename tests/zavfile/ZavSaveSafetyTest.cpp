// Saving an element into a folder others can write: the temporary file
// cannot be redirected, the file keeps its mode and owner, links are
// followed, read-only files are refused, and no temporary file is left.
#include "ZavTestHelpers.h"

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace
{
// The folders synced while a test watches, each with the text that the
// watched file had at that moment.
struct FolderSync
{
    ino_t folder;
    std::string watchedText;
};
std::vector<FolderSync>* g_pFolderSyncs = nullptr;
std::filesystem::path g_watchedFile;
} // namespace

// Every fsync of this test program passes here, so that a test sees which
// folders a save syncs and when.
extern "C" int fsync(int fd)
{
    struct stat st = {};
    if (g_pFolderSyncs && fstat(fd, &st) == 0 && S_ISDIR(st.st_mode))
        g_pFolderSyncs->push_back({st.st_ino, ReadBytes(g_watchedFile)});
    return static_cast<int>(syscall(SYS_fsync, fd));
}

namespace
{
const std::string kElement = "VERSION 3.2;\r\nTXT     new;\r\n";

struct stat StatOf(const std::filesystem::path& path)
{
    struct stat st = {};
    EXPECT_EQ(lstat(path.c_str(), &st), 0) << path;
    return st;
}

class ZavSaveTest : public ZavFileTest
{
protected:
    void SetUp() override
    {
        ZavFileTest::SetUp();
        ASSERT_TRUE(Load(m_file, kElement));
        Write("old", "e.zav");
    }
    void TearDown() override
    {
        m_file.DeleteContents(false);
        ZavFileTest::TearDown();
    }
    // The names in the folder, sorted.
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(m_dir))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    CZavFile m_file;
};
} // namespace

// Mended: the temporary file had a fixed name and was opened through any
// link planted under it, so the save overwrote the file the link named.
TEST_F(ZavSaveTest, LinkPlantedUnderTheTemporaryNameIsNotFollowed)
{
    Write("victim", "victim.txt");
    std::filesystem::create_symlink(m_dir / "victim.txt", m_dir / "e.zav.tmp~");
    ASSERT_TRUE(m_file.WriteFile(PathOf("e.zav")));
    EXPECT_EQ(ReadBytes(m_dir / "victim.txt"), "victim");
    EXPECT_TRUE(S_ISREG(StatOf(m_dir / "e.zav").st_mode));
    EXPECT_EQ(ReadBytes(m_dir / "e.zav"), kElement);
    EXPECT_EQ(Names(), (std::vector<std::string>{"e.zav", "e.zav.tmp~", "victim.txt"}));
}

// Mended: a save made every file 0644, readable by everyone.
TEST_F(ZavSaveTest, FileKeepsItsMode)
{
    for (mode_t mode : {0600, 0640, 0664})
    {
        ASSERT_EQ(chmod((m_dir / "e.zav").c_str(), mode), 0);
        ASSERT_TRUE(m_file.WriteFile(PathOf("e.zav")));
        EXPECT_EQ(StatOf(m_dir / "e.zav").st_mode & 07777, mode);
        EXPECT_EQ(ReadBytes(m_dir / "e.zav"), kElement);
    }
    // A new file gets the mode the user's file-creation mask allows.
    const mode_t mask = umask(027);
    ASSERT_TRUE(m_file.WriteFile(PathOf("new.zav")));
    umask(mask);
    EXPECT_EQ(StatOf(m_dir / "new.zav").st_mode & 07777, 0640u);
}

TEST_F(ZavSaveTest, FileKeepsItsOwnerWherePossible)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "only a privileged process may give a file to another owner";
    ASSERT_EQ(chown((m_dir / "e.zav").c_str(), 4321, 4322), 0);
    ASSERT_TRUE(m_file.WriteFile(PathOf("e.zav")));
    EXPECT_EQ(StatOf(m_dir / "e.zav").st_uid, 4321u);
    EXPECT_EQ(StatOf(m_dir / "e.zav").st_gid, 4322u);
}

// Mended: a read-only file was silently replaced.
TEST_F(ZavSaveTest, ReadOnlyFileIsRefusedWithAMessage)
{
    ASSERT_EQ(chmod((m_dir / "e.zav").c_str(), 0444), 0);
    EXPECT_FALSE(m_file.WriteFile(PathOf("e.zav")));
    EXPECT_EQ(ReadBytes(m_dir / "e.zav"), "old");
    EXPECT_EQ(StatOf(m_dir / "e.zav").st_mode & 07777, 0444u);
    EXPECT_GE(m_sink.LastText().Find(L"read-only"), 0) << m_sink.LastText().ToUtf8();
    EXPECT_GE(m_sink.LastText().Find(PathOf("e.zav")), 0);
    EXPECT_EQ(Names(), (std::vector<std::string>{"e.zav"}));
}

// Mended: saving to a link replaced the link with a file and left the file
// it named unchanged.
TEST_F(ZavSaveTest, SavingToALinkWritesTheFileItNames)
{
    std::filesystem::create_directory(m_dir / "real");
    Write("old", "real/target.zav");
    std::filesystem::create_symlink("real/target.zav", m_dir / "link.zav");
    ASSERT_TRUE(m_file.WriteFile(PathOf("link.zav")));
    EXPECT_TRUE(std::filesystem::is_symlink(m_dir / "link.zav"));
    EXPECT_EQ(ReadBytes(m_dir / "real" / "target.zav"), kElement);
    EXPECT_EQ(Names(), (std::vector<std::string>{"e.zav", "link.zav", "real"}));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_dir / "real"), {}), 1);
}

// The folder that holds the file is synced after the rename, so that the
// new name is on disk too (through a link: the folder of the file named).
TEST_F(ZavSaveTest, FolderIsSyncedAfterTheRename)
{
    std::filesystem::create_directory(m_dir / "real");
    Write("old", "real/target.zav");
    std::filesystem::create_symlink("real/target.zav", m_dir / "link.zav");
    const struct
    {
        const char* pszSaved;
        std::filesystem::path file, folder;
    } cases[] = {{"e.zav", m_dir / "e.zav", m_dir},
                 {"link.zav", m_dir / "real" / "target.zav", m_dir / "real"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pszSaved);
        std::vector<FolderSync> syncs;
        g_watchedFile = c.file;
        g_pFolderSyncs = &syncs;
        const BOOL bSaved = m_file.WriteFile(PathOf(c.pszSaved));
        g_pFolderSyncs = nullptr;
        ASSERT_TRUE(bSaved);
        ASSERT_EQ(syncs.size(), 1u);
        EXPECT_EQ(syncs[0].folder, StatOf(c.folder).st_ino);
        EXPECT_EQ(syncs[0].watchedText, kElement) << "synced before the rename";
    }
}

// A file with further hard links gets a name of its own: the other names
// keep the old text, and the message says so.
TEST_F(ZavSaveTest, HardLinksAreSplitAndTheMessageSaysSo)
{
    std::filesystem::create_hard_link(m_dir / "e.zav", m_dir / "other.zav");
    ASSERT_TRUE(m_file.WriteFile(PathOf("e.zav")));
    EXPECT_EQ(ReadBytes(m_dir / "e.zav"), kElement);
    EXPECT_EQ(ReadBytes(m_dir / "other.zav"), "old");
    EXPECT_EQ(StatOf(m_dir / "e.zav").st_nlink, 1u);
    ASSERT_EQ(m_sink.Boxes().size(), 1u);
    EXPECT_GE(m_sink.LastText().Find(L"link"), 0) << m_sink.LastText().ToUtf8();
    m_sink.Clear();
    ASSERT_TRUE(m_file.WriteFile(PathOf("e.zav")));
    EXPECT_TRUE(m_sink.Boxes().empty()) << "a file with one name saves silently";
}

// A save that fails keeps the old file whole and leaves no temporary file.
TEST_F(ZavSaveTest, FailedSaveLeavesTheOldFileAndNoTemporaryFile)
{
    std::filesystem::create_directory(m_dir / "folder.zav");
    EXPECT_FALSE(m_file.WriteFile(PathOf("folder.zav")));
    EXPECT_TRUE(std::filesystem::is_directory(m_dir / "folder.zav"));
    EXPECT_GE(m_sink.LastText().Find(PathOf("folder.zav")), 0);
    EXPECT_FALSE(m_file.WriteFile(PathOf("missing/e.zav")));
    EXPECT_EQ(Names(), (std::vector<std::string>{"e.zav", "folder.zav"}));
    EXPECT_EQ(ReadBytes(m_dir / "e.zav"), "old");
    // A write that fails half-way (here: the file size limit).
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit old = {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit small = old;
    small.rlim_cur = 8;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const BOOL bWritten = m_file.WriteFile(PathOf("e.zav"));
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previous);
    EXPECT_FALSE(bWritten);
    EXPECT_EQ(ReadBytes(m_dir / "e.zav"), "old");
    EXPECT_EQ(Names(), (std::vector<std::string>{"e.zav", "folder.zav"}));
}
