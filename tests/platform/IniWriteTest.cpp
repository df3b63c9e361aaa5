// Writing a private-profile file as the element save writes: what a
// read-only file, a FIFO, the file-creation mask and an unchanged value make
// of a write.
#include "platform/PrivateProfile.h"

#include "platform/CString.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace
{
struct stat LStat(const std::string& path)
{
    struct stat st = {};
    EXPECT_EQ(lstat(path.c_str(), &st), 0) << path;
    return st;
}

BOOL WriteKey(const std::string& path, const wchar_t* pszValue)
{
    return WritePrivateProfileString(L"General", L"Key", pszValue, CString::FromUtf8(path));
}
} // namespace

// Mended: a read-only INI was replaced and a FIFO became a regular file.
TEST(IniWriteTest, WhatTheUserMayNotReplaceIsRefused)
{
    const struct
    {
        const char* name;
        void (*prepare)(const std::string& path);
    } cases[] = {
        {"read-only file", [](const std::string& p) { chmod(p.c_str(), 0444); }},
        {"FIFO",
         [](const std::string& p) {
             unlink(p.c_str());
             mkfifo(p.c_str(), 0600);
         }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        TempDir dir;
        dir.Write("e.ini", "[General]\r\nKey=old\r\n");
        const std::string path = dir / "e.ini";
        c.prepare(path);
        const struct stat before = LStat(path);
        EXPECT_FALSE(WriteKey(path, L"new"));
        const struct stat after = LStat(path);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_mode, before.st_mode);
    }
}

// Mended: a new INI was made 0644 under any file-creation mask, so a
// settings file holding a key's hash was readable by everyone.
TEST(IniWriteTest, NewFileHonoursTheFileCreationMask)
{
    const mode_t old = umask(077);
    TempDir dir;
    EXPECT_TRUE(WriteKey(dir / "ZavSetup.INI", L"1"));
    umask(old);
    EXPECT_EQ(LStat(dir / "ZavSetup.INI").st_mode & 0777, 0600u);
}

// Mended: every write made a new file, even one that changed no value.
TEST(IniWriteTest, AWriteThatChangesNothingLeavesTheFileAlone)
{
    TempDir dir;
    const std::string path = dir / "e.ini";
    ASSERT_TRUE(WriteKey(path, L"1"));
    const ino_t ino = LStat(path).st_ino;
    EXPECT_TRUE(WriteKey(path, L"1"));
    EXPECT_EQ(LStat(path).st_ino, ino);
    EXPECT_TRUE(WriteKey(path, L"2"));
    EXPECT_NE(LStat(path).st_ino, ino);
}
