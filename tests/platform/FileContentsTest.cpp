// Whole-file writes into folders that others can write: what a planted
// link, a hard link, a read-only file, a FIFO or the file-creation mask
// make of each write, and how a backup is made.
#include "platform/FileContents.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace
{
struct stat LStat(const std::string& path)
{
    struct stat st = {};
    EXPECT_EQ(lstat(path.c_str(), &st), 0) << path;
    return st;
}

// Resets the file-creation mask for a scope.
class ScopedUmask
{
public:
    explicit ScopedUmask(mode_t mask) : m_old(umask(mask)) {}
    ~ScopedUmask() { umask(m_old); }
    ScopedUmask(const ScopedUmask&) = delete;
    ScopedUmask& operator=(const ScopedUmask&) = delete;

private:
    mode_t m_old;
};

ZavWriteRules Rules(bool bFollowLinks, bool bNewOnly = false)
{
    ZavWriteRules rules;
    rules.bFollowLinks = bFollowLinks;
    rules.bNewOnly = bNewOnly;
    return rules;
}
} // namespace

// Each case prepares the folder (a victim file "victim" with the text "secret"
// is always there), writes "new" to "out" and looks at what became of both.
TEST(FileContentsTest, WritesNeverGoThroughPlantedNamesAndRefuseWhatTheyMayNotReplace)
{
    const struct
    {
        const char* name;
        std::function<void(const TempDir&)> prepare;
        ZavWriteRules rules;
        bool bOk;
        const char* out;    // the text under "out" afterwards, null: no such file
        const char* victim; // the victim's text afterwards
    } cases[] = {
        {"a link that names no file creates nothing through it",
         [](const TempDir& d) { symlink((d / "absent").c_str(), (d / "out").c_str()); },
         Rules(true), false, nullptr, "secret"},
        {"a link at the name is replaced, not written through",
         [](const TempDir& d) { symlink("victim", (d / "out").c_str()); }, Rules(false), true,
         "new", "secret"},
        {"a dangling link at the name is replaced",
         [](const TempDir& d) { symlink((d / "absent").c_str(), (d / "out").c_str()); },
         Rules(false), true, "new", "secret"},
        {"a hard link keeps the old text",
         [](const TempDir& d) { link((d / "victim").c_str(), (d / "out").c_str()); }, Rules(false),
         true, "new", "secret"},
        {"a read-only file is refused",
         [](const TempDir& d) {
             d.Write("out", "old");
             chmod((d / "out").c_str(), 0444);
         },
         Rules(true), false, "old", "secret"},
        {"a FIFO is refused", [](const TempDir& d) { mkfifo((d / "out").c_str(), 0600); },
         Rules(true), false, nullptr, "secret"},
        {"a new file is not made over an existing one",
         [](const TempDir& d) { d.Write("out", "old"); }, Rules(true, true), false, "old",
         "secret"},
        {"a new file is not made through a link",
         [](const TempDir& d) { symlink((d / "absent").c_str(), (d / "out").c_str()); },
         Rules(true, true), false, nullptr, "secret"},
        {"a new file is made", [](const TempDir&) {}, Rules(true, true), true, "new", "secret"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        TempDir dir;
        dir.Write("victim", "secret");
        c.prepare(dir);
        CString strWhy;
        EXPECT_EQ(ZavWriteFileContents(dir / "out", "new", c.rules, strWhy) != FALSE, c.bOk);
        EXPECT_EQ(c.bOk, strWhy.IsEmpty()) << strWhy.ToUtf8();
        if (c.out)
        {
            EXPECT_EQ(dir.Read("out"), c.out);
            EXPECT_TRUE(S_ISREG(LStat(dir / "out").st_mode) || !c.bOk);
        }
        else
            EXPECT_FALSE(S_ISREG(LStat(dir / "out").st_mode));
        EXPECT_EQ(dir.Read("victim"), c.victim);
        EXPECT_FALSE(std::filesystem::exists(dir / "absent"));
    }
}

// Mended: a new file was made 0644 whatever the user's file-creation mask.
TEST(FileContentsTest, NewFileHonoursTheFileCreationMask)
{
    const ScopedUmask mask(077);
    TempDir dir;
    CString strWhy;
    ASSERT_TRUE(ZavReplaceFileContents(dir / "new.ini", "[a]\n", strWhy)) << strWhy.ToUtf8();
    EXPECT_EQ(LStat(dir / "new.ini").st_mode & 0777, 0600u);
}

// Mended: the backup copy followed a link planted under its name and wrote
// through a hard link into the other name.
TEST(FileContentsTest, BackupIsNeverWrittenThroughALink)
{
    const struct
    {
        const char* name;
        std::function<void(const TempDir&)> plant;
    } cases[] = {
        {"symbolic link", [](const TempDir& d) { symlink("victim", (d / "e.BAK").c_str()); }},
        {"hard link",
         [](const TempDir& d) { link((d / "victim").c_str(), (d / "e.BAK").c_str()); }},
        {"nothing", [](const TempDir&) {}},
    };
    const ScopedUmask mask(022);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        TempDir dir;
        dir.Write("victim", "secret");
        dir.Write("e.zav", "element");
        chmod((dir / "e.zav").c_str(), 0640);
        c.plant(dir);
        CString strWhy;
        ASSERT_TRUE(ZavBackupFile(dir / "e.zav", dir / "e.BAK", 1 << 20, strWhy))
            << strWhy.ToUtf8();
        EXPECT_EQ(dir.Read("e.BAK"), "element");
        EXPECT_EQ(dir.Read("victim"), "secret");
        const struct stat st = LStat(dir / "e.BAK");
        EXPECT_TRUE(S_ISREG(st.st_mode));
        EXPECT_EQ(st.st_nlink, 1u);
        EXPECT_EQ(st.st_mode & 0777, 0640u);
    }
}

TEST(FileContentsTest, BackupOfAFileLargerThanTheBoundIsRefused)
{
    TempDir dir;
    dir.Write("e.zav", "element");
    CString strWhy;
    EXPECT_FALSE(ZavBackupFile(dir / "e.zav", dir / "e.BAK", 3, strWhy));
    EXPECT_FALSE(std::filesystem::exists(dir / "e.BAK"));
}

// A backup made as a second name of the file: after the write that
// follows it holds the old text as a file of its own, the write does not
// count it among the old file's other links, and a link planted under the
// backup's name is replaced, never followed. A file with another name, or
// one that lies in another folder behind a link, is not linked (the
// caller copies it instead).
TEST(FileContentsTest, LinkedBackupKeepsTheOldFileUnderItsOwnName)
{
    for (const bool bPlanted : {false, true})
    {
        SCOPED_TRACE(bPlanted ? "a link planted under the backup's name" : "no backup yet");
        TempDir dir;
        dir.Write("victim", "secret");
        dir.Write("e.zav", "old");
        chmod((dir / "e.zav").c_str(), 0640);
        if (bPlanted)
        {
            ASSERT_EQ(symlink("victim", (dir / "e.BAK").c_str()), 0);
        }
        const ZavFileIdentity old = {true, LStat(dir / "e.zav").st_dev,
                                     LStat(dir / "e.zav").st_ino};
        CString strWhy;
        ASSERT_TRUE(ZavLinkBackup(dir / "e.zav", dir / "e.BAK", strWhy)) << strWhy.ToUtf8();
        ZavWriteRules rules;
        const std::string backup = dir / "e.BAK";
        rules.pszBackupLink = backup.c_str();
        rules.pExpected = &old;
        ZavWriteOutcome outcome;
        ASSERT_TRUE(ZavWriteFileContents(dir / "e.zav", "new", rules, strWhy, outcome))
            << strWhy.ToUtf8();
        EXPECT_EQ(outcome.nOtherLinks, 0u);
        EXPECT_EQ(dir.Read("e.zav"), "new");
        EXPECT_EQ(dir.Read("e.BAK"), "old");
        EXPECT_EQ(dir.Read("victim"), "secret");
        const struct stat st = LStat(dir / "e.BAK");
        EXPECT_TRUE(S_ISREG(st.st_mode));
        EXPECT_EQ(st.st_nlink, 1u);
        EXPECT_EQ(st.st_mode & 0777, 0640u);
        EXPECT_EQ(LStat(dir / "e.zav").st_mode & 0777, 0640u);
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()),
                                std::filesystem::directory_iterator()),
                  3)
            << "no temporary name stays";
    }
    TempDir dir, elsewhere;
    dir.Write("e.zav", "old");
    ASSERT_EQ(link((dir / "e.zav").c_str(), (dir / "other").c_str()), 0);
    elsewhere.Write("f.zav", "far");
    ASSERT_EQ(symlink((elsewhere / "f.zav").c_str(), (dir / "f.zav").c_str()), 0);
    CString strWhy;
    EXPECT_FALSE(ZavLinkBackup(dir / "e.zav", dir / "e.BAK", strWhy)) << "a file with another name";
    EXPECT_FALSE(ZavLinkBackup(dir / "f.zav", dir / "f.BAK", strWhy)) << "a file in another folder";
    EXPECT_FALSE(ZavLinkBackup(dir / "none.zav", dir / "none.BAK", strWhy)) << "no file";
    EXPECT_FALSE(std::filesystem::exists(dir / "e.BAK"));
    EXPECT_FALSE(std::filesystem::exists(dir / "f.BAK"));
    EXPECT_EQ(LStat(dir / "e.zav").st_nlink, 2u);
}

// A read gives the file's bytes whole, up to the bound and not one byte
// beyond it: empty files, files at and past the bound, one larger than a
// read at a time, and files that hold more than their size says (as a
// file that grows while it is read does), within and past the bound.
TEST(FileContentsTest, ReadGivesTheWholeFileWithinTheBound)
{
    TempDir dir;
    std::string large(200000, '\0');
    for (size_t i = 0; i < large.size(); ++i)
        large[i] = static_cast<char>('a' + i % 26);
    dir.Write("empty", "");
    dir.Write("abc", "abc");
    dir.Write("large", large);
    std::ifstream in("/proc/version", std::ios::binary);
    const std::string version((std::istreambuf_iterator<char>(in)),
                              std::istreambuf_iterator<char>());
    ASSERT_GT(version.size(), 10u);
    const struct
    {
        std::string path;
        uint64_t nMaxBytes;
        bool bRead;
        std::string expected;
    } cases[] = {
        {dir / "empty", 100, true, ""},
        {dir / "abc", 3, true, "abc"},
        {dir / "abc", 2, false, ""},
        {dir / "large", 1000000, true, large},
        {dir / "large", large.size(), true, large},
        {dir / "large", large.size() - 1, false, ""},
        // A size of 0 that reads as more.
        {"/proc/version", 1000000, true, version},
        {"/proc/version", version.size(), true, version},
        {"/proc/version", version.size() - 1, false, ""},
        {"/proc/version", 0, false, ""},
    };
    for (const auto& c : cases)
    {
        std::string bytes = "what was there";
        CString strWhy;
        EXPECT_EQ(ZavReadFileContents(c.path, c.nMaxBytes, bytes, strWhy) != FALSE, c.bRead)
            << c.path << " " << c.nMaxBytes << " " << strWhy.ToUtf8();
        EXPECT_EQ(bytes, c.expected) << c.path << " " << c.nMaxBytes;
        if (!c.bRead)
        {
            EXPECT_NE(strWhy.Find(L"larger"), -1) << strWhy.ToUtf8();
        }
    }
}

// Pieces are written one after the other as the whole file: empty pieces
// among them, a piece of more than a write takes at a time, and more
// pieces than one gathering write takes.
TEST(FileContentsTest, PiecesMakeTheFileInTheirOrder)
{
    TempDir dir;
    const std::string large(3 << 20, 'x');
    std::vector<std::string> many;
    for (int i = 0; i < 3000; ++i)
        many.push_back(i % 7 == 0 ? std::string() : std::to_string(i) + ";\r\n");
    const struct
    {
        const char* name;
        std::vector<std::string> pieces;
    } cases[] = {
        {"none", {}},
        {"empty ones", {"", "", ""}},
        {"three", {"ab", "", "cd\r\n", "e"}},
        {"large between", {"a", large, "b"}},
        {"many", many},
    };
    for (const auto& c : cases)
    {
        std::vector<std::string_view> views(c.pieces.begin(), c.pieces.end());
        std::string expected;
        for (const std::string& piece : c.pieces)
            expected += piece;
        dir.Write("out", "old text");
        CString strWhy;
        ZavWriteOutcome outcome;
        ASSERT_TRUE(ZavWriteFileContents(dir / "out", views, ZavWriteRules(), strWhy, outcome))
            << c.name;
        EXPECT_EQ(dir.Read("out"), expected) << c.name;
    }
}
