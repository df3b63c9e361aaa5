// The registry stand-in: raw values keep type and bytes, Win32 result codes,
// keys without case, atomic file writes. Every test uses its own file.
#include "platform/Registry.h"

#include "platform/AppProfile.h"
#include "platform/CRegistryStore.h"
#include "platform/CStringPrint.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

namespace
{

// Runs the registry functions against a store file that the environment variable places in the
// test's own temporary folder, so the tests share no stored values. Values are written through one
// handle and read back through another, often with the names in different case, and some tests
// look at the file's text as well. Handles are closed by hand, and the file is written and read by
// the store behind the calls.
class RegistryTest : public ::testing::Test
{
protected:
    RegistryTest() : m_env("ZAV_REGISTRY_FILE", m_dir / "sub/registry.txt") {}

    // Opens the key under HKEY_CLASSES_ROOT with full access, making it if needed. The caller
    // closes the handle; a failure is reported but does not stop the test.
    HKEY Create(LPCTSTR path)
    {
        HKEY h = nullptr;
        EXPECT_EQ(ZavRegCreateKeyEx(HKEY_CLASSES_ROOT, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                                    &h, nullptr),
                  ERROR_SUCCESS);
        return h;
    }

    // Must stay declared before m_env, whose initializer builds the file path from it.
    TempDir m_dir;
    ScopedEnv m_env;
};

} // namespace

TEST_F(RegistryTest, RawValuesComeBackUnchanged)
{
    HKEY h = Create(L"Software\\Tovra");
    // Lowest byte first, so the number is 0x00010003.
    const BYTE dword[4] = {0x03, 0x00, 0x01, 0x00};      // low 16 bits 3, high 1
    const wchar_t digits[] = L"37";                      // a REG_SZ holding digits
    const BYTE blob[5] = {0x00, 0xFF, 0x0A, 0x22, 0x5C}; // NUL, newline, quote, backslash
    ASSERT_EQ(ZavRegSetValueEx(h, L"OperatorLevel", 0, REG_DWORD, dword, 4), ERROR_SUCCESS);
    // The size is in bytes and takes in the closing NUL, which has to come back with the digits.
    ASSERT_EQ(ZavRegSetValueEx(h, L"Language", 0, REG_SZ, reinterpret_cast<const BYTE*>(digits),
                               sizeof digits),
              ERROR_SUCCESS);
    ASSERT_EQ(ZavRegSetValueEx(h, L"Blob \"x\"", 0, REG_BINARY, blob, 5), ERROR_SUCCESS);
    ASSERT_EQ(ZavRegCloseKey(h), ERROR_SUCCESS);

    HKEY r = nullptr;
    ASSERT_EQ(ZavRegOpenKeyEx(HKEY_CLASSES_ROOT, L"SOFTWARE\\tovra", 0, KEY_QUERY_VALUE, &r),
              ERROR_SUCCESS);
    struct Case
    {
        const wchar_t* name;
        DWORD type;
        const BYTE* data;
        DWORD size;
    };
    const Case cases[] = {
        {L"operatorlevel", REG_DWORD, dword, 4},
        {L"Language", REG_SZ, reinterpret_cast<const BYTE*>(digits), sizeof digits},
        {L"Blob \"x\"", REG_BINARY, blob, 5},
    };
    for (const Case& c : cases)
    {
        BYTE buf[128];
        // cb carries the buffer size into the call and the size of the value out of it, so it is
        // set anew for each value.
        DWORD type = 0, cb = sizeof buf;
        ASSERT_EQ(ZavRegQueryValueEx(r, c.name, nullptr, &type, buf, &cb), ERROR_SUCCESS);
        EXPECT_EQ(type, c.type);
        // Stops the test on a wrong size, since the comparison below runs over cb bytes.
        ASSERT_EQ(cb, c.size);
        EXPECT_EQ(std::memcmp(buf, c.data, cb), 0) << CString(c.name).ToUtf8();
    }
    // Two bytes cannot hold a DWORD: the call fails, but cb still reports the four bytes needed.
    BYTE small[2];
    DWORD cb = sizeof small;
    EXPECT_EQ(ZavRegQueryValueEx(r, L"OperatorLevel", nullptr, nullptr, small, &cb),
              ERROR_MORE_DATA);
    EXPECT_EQ(cb, 4u);
    // Without a data buffer the call only asks for the size, so a cb of 0 is no error.
    cb = 0;
    EXPECT_EQ(ZavRegQueryValueEx(r, L"Blob \"x\"", nullptr, nullptr, nullptr, &cb), ERROR_SUCCESS);
    EXPECT_EQ(cb, 5u);
    EXPECT_EQ(ZavRegQueryValueEx(r, L"Missing", nullptr, nullptr, nullptr, &cb),
              ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(ZavRegSetValueEx(r, L"X", 0, REG_DWORD, dword, 4), ERROR_ACCESS_DENIED)
        << "opened for query only";
    ZavRegCloseKey(r);
}

TEST_F(RegistryTest, KeysOpenCreateDeleteAndHandles)
{
    HKEY h = nullptr;
    EXPECT_EQ(ZavRegOpenKeyEx(HKEY_CLASSES_ROOT, L"Software\\Tovra", 0, KEY_READ, &h),
              ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(h, nullptr);
    DWORD disposition = 0;
    // Makes the missing parent A along with B; the deletions further down rely on both being
    // there.
    ASSERT_EQ(ZavRegCreateKeyEx(HKEY_CURRENT_USER, L"Software\\A\\B", 0, nullptr, 0, KEY_ALL_ACCESS,
                                nullptr, &h, &disposition),
              ERROR_SUCCESS);
    EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
    EXPECT_EQ(ZavRegSetDword(h, L"n", 0xFFFFFFFFu), ERROR_SUCCESS);
    // A null name means the key's default value; the empty name used for reading below means the
    // same one.
    EXPECT_EQ(ZavRegSetString(h, nullptr, L"default \u00E4"), ERROR_SUCCESS);
    ZavRegCloseKey(h);
    ASSERT_EQ(ZavRegCreateKeyEx(HKEY_CURRENT_USER, L"software\\a\\b", 0, nullptr, 0, KEY_ALL_ACCESS,
                                nullptr, &h, &disposition),
              ERROR_SUCCESS);
    EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
    DWORD n = 0;
    EXPECT_EQ(ZavRegQueryDword(h, L"N", n), ERROR_SUCCESS);
    EXPECT_EQ(n, 0xFFFFFFFFu);
    CString s;
    EXPECT_EQ(ZavRegQueryString(h, L"", s), ERROR_SUCCESS);
    EXPECT_EQ(s, L"default \u00E4");
    EXPECT_EQ(ZavRegQueryString(h, L"n", s), ERROR_INVALID_PARAMETER) << "a DWORD is no string";
    EXPECT_EQ(ZavRegDeleteValue(h, L"n"), ERROR_SUCCESS);
    EXPECT_EQ(ZavRegDeleteValue(h, L"n"), ERROR_FILE_NOT_FOUND);
    ZavRegCloseKey(h);
    EXPECT_EQ(ZavRegCloseKey(h), ERROR_INVALID_HANDLE) << "a closed handle is refused";
    // A key with subkeys is refused, so B has to go first. Deleting B leaves its parent, which
    // still opens afterwards.
    EXPECT_EQ(ZavRegDeleteKey(HKEY_CURRENT_USER, L"Software\\A"), ERROR_ACCESS_DENIED)
        << "it has a subkey";
    EXPECT_EQ(ZavRegDeleteKey(HKEY_CURRENT_USER, L"Software\\A\\B"), ERROR_SUCCESS);
    EXPECT_EQ(ZavRegOpenKeyEx(HKEY_CURRENT_USER, L"Software\\A\\B", 0, KEY_READ, &h),
              ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(ZavRegOpenKeyEx(HKEY_CURRENT_USER, L"Software\\A", 0, KEY_READ, &h), ERROR_SUCCESS);
    ZavRegCloseKey(h);
}

TEST_F(RegistryTest, FileLivesWhereTheEnvironmentSaysAndIsWrittenAtomically)
{
    HKEY h = Create(L"Software\\Tovra");
    ZavRegSetDword(h, L"OperatorLevel", 7);
    ZavRegCloseKey(h);
    EXPECT_EQ(CRegistryStore::FilePath(), m_dir / "sub/registry.txt");
    const std::string text = m_dir.Read("sub/registry.txt");
    // A value is stored as its type number and its bytes in hex: REG_DWORD is 4, and 7 with the
    // lowest byte first is 07000000.
    EXPECT_NE(text.find("[HKEY_CLASSES_ROOT\\Software\\Tovra]\n\"OperatorLevel\"=4:07000000\n"),
              std::string::npos)
        << text;
    int entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(m_dir / "sub"))
        ++entries;
    EXPECT_EQ(entries, 1) << "no temporary file is left behind";
    // A damaged line is dropped; the rest of the file is read.
    m_dir.Write("sub/registry.txt",
                "ZavRegistry 1\n[HKEY_CLASSES_ROOT\\K]\n\"bad\"=4:0g\n\"ok\"=3:0102\n");
    // The g in "0g" is no hex digit, so "bad" is not found, while "ok" gives the two bytes 01 and
    // 02. The file was replaced behind the store's back, so this open also shows that it is read
    // again.
    HKEY k = nullptr;
    ASSERT_EQ(ZavRegOpenKeyEx(HKEY_CLASSES_ROOT, L"K", 0, KEY_READ, &k), ERROR_SUCCESS);
    DWORD cb = 0;
    EXPECT_EQ(ZavRegQueryValueEx(k, L"bad", nullptr, nullptr, nullptr, &cb), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(ZavRegQueryValueEx(k, L"ok", nullptr, nullptr, nullptr, &cb), ERROR_SUCCESS);
    EXPECT_EQ(cb, 2u);
    ZavRegCloseKey(k);
}

TEST_F(RegistryTest, ApplicationProfileKeepsTheRecentFileList)
{
    // Has to come before ZavSetProfileKey: without a key the read falls back to its default.
    EXPECT_EQ(ZavGetProfileString(L"Recent File List", L"File1", L"none"), L"none")
        << "no key set yet";
    ZavSetProfileKey(L"Local AppWizard-Generated Applications", L"ZavEditor");
    EXPECT_TRUE(ZavWriteProfileString(L"Recent File List", L"File1", L"C:\\DATA\\E1.ZAV"));
    EXPECT_TRUE(ZavWriteProfileInt(L"Settings", L"PreviewPages", -2));
    EXPECT_EQ(ZavGetProfileString(L"Recent File List", L"file1"), L"C:\\DATA\\E1.ZAV");
    // The value comes back unsigned; the cast restores the -2 that was written.
    EXPECT_EQ(static_cast<int>(ZavGetProfileInt(L"Settings", L"PreviewPages", 0)), -2);
    EXPECT_EQ(ZavGetProfileInt(L"Settings", L"Missing", 9), 9u);
    HKEY h = nullptr;
    // The profile lies under HKEY_CURRENT_USER as Software, then the two names given to
    // ZavSetProfileKey, then the section as a key of its own.
    ASSERT_EQ(ZavRegOpenKeyEx(
                  HKEY_CURRENT_USER,
                  L"Software\\Local AppWizard-Generated Applications\\ZavEditor\\Recent File List",
                  0, KEY_READ, &h),
              ERROR_SUCCESS);
    ZavRegCloseKey(h);
    // A null value deletes the one entry, so the default answers again.
    EXPECT_TRUE(ZavWriteProfileString(L"Recent File List", L"File1", nullptr));
    EXPECT_EQ(ZavGetProfileString(L"Recent File List", L"File1", L"gone"), L"gone");
    // A null entry name deletes the whole section; its registry key must then no longer open.
    EXPECT_TRUE(ZavWriteProfileString(L"Recent File List", nullptr, nullptr));
    EXPECT_NE(ZavRegOpenKeyEx(
                  HKEY_CURRENT_USER,
                  L"Software\\Local AppWizard-Generated Applications\\ZavEditor\\Recent File List",
                  0, KEY_READ, &h),
              ERROR_SUCCESS);
}
