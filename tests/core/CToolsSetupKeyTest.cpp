// The settings password: the initial value from the installation file, only
// a salted hash in ZavSetup.INI, letter case ignored.
#include "core/CTools.h"
#include "platform/PrivateProfile.h"

#include "ProgramFolderFixture.h"

#include <fstream>
#include <sys/stat.h>
#include <sstream>

namespace
{
// Exercises the check and change of the settings password against real files in the fixture's
// folders. Setup puts an initial password into the installation file; the tests then vary what
// ZavSetup.INI holds before the first check: no file, no key, or a key in plain text. Verifying
// can itself write the file, so the order of calls matters, and the raw text is read back to see
// what was stored.
class SetupKey : public ProgramFolderTest
{
protected:
    void SetUp() override
    {
        // The base class has to run first, because it prepares the folders written to here.
        ProgramFolderTest::SetUp();
        WriteProgramFile("ZavInstall.INI", "[Setup]\r\nInitialKey1=Abc123\r\n");
    }
    std::string SetupFileText() const
    {
        // Binary mode keeps the line ends, which one test compares byte for byte.
        std::ifstream in(m_windows / "ZavSetup.INI", std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

// Mended: the password stood in the program and in the clear in the file.
TEST_F(SetupKey, FirstUseStoresOnlyAHashOfTheInitialPassword)
{
    EXPECT_FALSE(CTools::FileExists(CTools::GetSetupIniPath()));
    // This first successful check also creates the file.
    EXPECT_TRUE(CTools::VerifySetupKey(L"abc123"));
    ASSERT_TRUE(CTools::FileExists(CTools::GetSetupIniPath()));
    const std::string text = SetupFileText();
    EXPECT_NE(text.find("Key1=$argon2"), std::string::npos) << text;
    EXPECT_EQ(text.find("Abc123"), std::string::npos);
    EXPECT_EQ(text.find("ABC123"), std::string::npos);
    EXPECT_TRUE(CTools::VerifySetupKey(L"ABC123"));
    EXPECT_FALSE(CTools::VerifySetupKey(L"abc124"));
    EXPECT_FALSE(CTools::VerifySetupKey(L""));

    EXPECT_TRUE(CTools::SetSetupKey(L"Neu99"));
    EXPECT_TRUE(CTools::VerifySetupKey(L"nEU99"));
    EXPECT_FALSE(CTools::VerifySetupKey(L"abc123"));
}

// Mended: ZavSetup.INI was made readable by every user (0644), hash and all.
TEST_F(SetupKey, TheFileIsMadeForTheUserAlone)
{
    // Under this mask a file created with default rights would be readable by all, so 0600 can
    // only come from the code. The mask belongs to the whole process and is put back for later
    // tests.
    const mode_t old = umask(022);
    EXPECT_TRUE(CTools::VerifySetupKey(L"abc123"));
    umask(old);
    struct stat st = {};
    ASSERT_EQ(stat((m_windows / "ZavSetup.INI").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_NE(SetupFileText().find("Key1=$argon2"), std::string::npos);
}

TEST_F(SetupKey, FileWithoutKeyUsesTheInitialPasswordAndWritesNothing)
{
    std::ofstream(m_windows / "ZavSetup.INI", std::ios::binary) << "[Other]\r\nx=1\r\n";
    EXPECT_TRUE(CTools::VerifySetupKey(L"ABC123"));
    EXPECT_FALSE(CTools::VerifySetupKey(L"nope"));
    // An existing file without a key stays unchanged down to the byte.
    EXPECT_EQ(SetupFileText(), "[Other]\r\nx=1\r\n");
}

TEST_F(SetupKey, PasswordInTheClearIsAcceptedOnceAndReplacedByItsHash)
{
    std::ofstream(m_windows / "ZavSetup.INI", std::ios::binary) << "[Setup]\r\nKey1=Alt7\r\n";
    // A key in the file takes precedence, so the initial password no longer matches.
    EXPECT_FALSE(CTools::VerifySetupKey(L"abc123"));
    EXPECT_TRUE(CTools::VerifySetupKey(L"ALT7"));
    EXPECT_EQ(SetupFileText().find("Alt7"), std::string::npos);
    EXPECT_TRUE(CTools::VerifySetupKey(L"alt7"));
}

TEST_F(SetupKey, WithoutAnInstallationPasswordNothingMatches)
{
    // Neither file exists now, and with no password to compare against even an empty entry must be
    // refused.
    std::filesystem::remove(m_program / "ZavInstall.INI");
    EXPECT_FALSE(CTools::VerifySetupKey(L""));
    EXPECT_FALSE(CTools::VerifySetupKey(L"QRN527"));
}
} // namespace
