// Runs the real ConvZAV program in a temporary folder, as the editor's
// Import does, without a display: command-line mode creates no GUI object.
#include "ConvTestUtil.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace fs = std::filesystem;

namespace
{

struct CExeResult
{
    int nExitCode = -1; // -1: ended by a signal
    std::string strErr;
};

// Starts the program in folder with the display variables removed; with
// bForceX11 the X11 platform is forced, so that any QApplication would fail.
CExeResult RunConvZav(const fs::path& folder, const std::vector<std::string>& astrArgs,
                      bool bForceX11 = true)
{
    std::vector<std::string> astrEnv;
    for (char** ppEnv = environ; *ppEnv != nullptr; ++ppEnv)
    {
        const std::string strVar = *ppEnv;
        if (strVar.rfind("DISPLAY=", 0) != 0 && strVar.rfind("WAYLAND_DISPLAY=", 0) != 0 &&
            strVar.rfind("QT_QPA_PLATFORM=", 0) != 0)
            astrEnv.push_back(strVar);
    }
    if (bForceX11)
        astrEnv.push_back("QT_QPA_PLATFORM=xcb");
    std::vector<char*> apszEnv, apszArgs;
    for (std::string& str : astrEnv)
        apszEnv.push_back(str.data());
    apszEnv.push_back(nullptr);
    std::string strExe = CONVZAV_EXE;
    std::vector<std::string> astrArgv{strExe};
    astrArgv.insert(astrArgv.end(), astrArgs.begin(), astrArgs.end());
    for (std::string& str : astrArgv)
        apszArgs.push_back(str.data());
    apszArgs.push_back(nullptr);

    const fs::path errFile = folder.parent_path() / (folder.filename().string() + ".stderr");
    const pid_t pid = fork();
    if (pid == 0)
    {
        const int fd = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd < 0 || ::dup2(fd, 2) < 0 || ::chdir(folder.c_str()) != 0)
            _exit(127);
        ::execve(apszArgs[0], apszArgs.data(), apszEnv.data());
        _exit(127);
    }
    CExeResult result;
    int nStatus = 0;
    if (pid > 0 && ::waitpid(pid, &nStatus, 0) == pid && WIFEXITED(nStatus))
        result.nExitCode = WEXITSTATUS(nStatus);
    result.strErr = convtest::ReadBytes(errFile);
    fs::remove(errFile);
    return result;
}

class ConvZavExe : public ::testing::Test
{
protected:
    void SetUp() override { fs::copy_file(convtest::DataPath("WAND.BTL"), Btl()); }
    fs::path Btl() const { return m_temp.Path() / "WAND.BTL"; }
    convtest::CTempFolder m_temp;
};

TEST_F(ConvZavExe, ImportCallWritesTheFirstFileBesideTheBtlFile)
{
    const CExeResult result = RunConvZav(m_temp.Path(), {Btl().string(), "10000", "Position"});
    EXPECT_EQ(result.nExitCode, 0) << result.strErr;
    EXPECT_EQ(result.strErr, "");
    EXPECT_EQ(convtest::ReadBytes(m_temp.Path() / "WAND_BTL1.ZAV"),
              convtest::ReadBytes(convtest::DataPath("WAND_BTL1_position.golden")));
}

TEST_F(ConvZavExe, ApartModeWithCountOfTheGoldenExample)
{
    const CExeResult result = RunConvZav(m_temp.Path(), {"WAND.BTL", "10"});
    EXPECT_EQ(result.nExitCode, 0) << result.strErr;
    EXPECT_EQ(convtest::ReadBytes(m_temp.Path() / "WAND_BTL1.ZAV"),
              convtest::ReadBytes(convtest::DataPath("WAND_BTL1.golden")));
}

// Fault: a count of 0 divided by zero; errors must end with a message and a
// non-zero exit code.
TEST_F(ConvZavExe, ErrorsEndWithMessageAndExitCode)
{
    CExeResult result = RunConvZav(m_temp.Path(), {Btl().string(), "0"});
    EXPECT_EQ(result.nExitCode, 1);
    EXPECT_NE(result.strErr.find("mindestens 1"), std::string::npos) << result.strErr;

    fs::create_directories(m_temp.Path() / "WAND_BTL1.ZAV" / "inside");
    result = RunConvZav(m_temp.Path(), {Btl().string()});
    EXPECT_EQ(result.nExitCode, 1);
    EXPECT_NE(result.strErr.find("WAND_BTL1.ZAV kann nicht geschrieben werden"), std::string::npos)
        << result.strErr;
    EXPECT_FALSE(fs::exists(m_temp.Path() / "WAND_BTL1.ZAV.tmp"));
}

// Mended: the German message went on in the platform's English ("kann
// nicht geschrieben werden: is read-only"); the causes the editor names in
// its own words are now German here too.
TEST_F(ConvZavExe, AFileThatCannotBeWrittenIsToldInGerman)
{
    const fs::path target = m_temp.Path() / "WAND_BTL1.ZAV";
    convtest::WriteBytes(target, "alt\r\n");
    fs::permissions(target, fs::perms::owner_read | fs::perms::group_read);
    const CExeResult result = RunConvZav(m_temp.Path(), {Btl().string()});
    fs::permissions(target, fs::perms::owner_all);
    EXPECT_EQ(result.nExitCode, 1);
    EXPECT_NE(result.strErr.find("WAND_BTL1.ZAV kann nicht geschrieben werden: "
                                 "sie ist schreibgesch\xC3\xBCtzt"),
              std::string::npos)
        << result.strErr;
    EXPECT_EQ(result.strErr.find("read-only"), std::string::npos) << result.strErr;
    EXPECT_EQ(convtest::ReadBytes(target), "alt\r\n") << "the old file stays";
}

TEST_F(ConvZavExe, MissingFileWithoutDisplayIsAnError)
{
    const CExeResult result = RunConvZav(m_temp.Path(), {"NOPE.BTL", "10"}, false);
    EXPECT_EQ(result.nExitCode, 1);
    EXPECT_NE(result.strErr.find("NOPE.BTL"), std::string::npos) << result.strErr;
}

} // namespace
