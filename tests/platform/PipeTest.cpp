// Named pipes: name mapping, opening with and without a reader, and never
// touching anything at the path that is not a FIFO.
#include "platform/Pipe.h"

#include "platform/CodePage.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

// Gives each test a temporary folder of its own as the pipe folder, so pipe names map to paths
// inside it.
class PipeTest : public ::testing::Test
{
protected:
    PipeTest() : m_env("ZAV_PIPE_DIR", m_dir.Path()) {}

    std::string MakeFifo(const std::string& name)
    {
        const std::string path = m_dir / name;
        EXPECT_EQ(mkfifo(path.c_str(), 0600), 0);
        return path;
    }

    // Must stay declared before m_env, whose initializer uses its path; members are built in the
    // order of declaration.
    TempDir m_dir;
    ScopedEnv m_env;
};

} // namespace

// The prefix matches in either case. Slashes of both kinds after it become underscores, so a name
// cannot lead out of the pipe folder; ".." alone has no slash to replace and gives an empty path.
TEST_F(PipeTest, MapsWindowsPipeNames)
{
    EXPECT_EQ(CPipeWriter::PipePath(L"\\\\.\\pipe\\ZavWorks"), m_dir / "ZavWorks");
    EXPECT_EQ(CPipeWriter::PipePath(L"\\\\.\\PIPE\\a\\b"), m_dir / "a_b");
    EXPECT_EQ(CPipeWriter::PipePath(L"\\\\.\\pipe\\..\\..\\etc/passwd"),
              m_dir / ".._.._etc_passwd");
    EXPECT_EQ(CPipeWriter::PipePath(L"\\\\.\\pipe\\.."), "");
    EXPECT_EQ(CPipeWriter::PipePath(L""), "");
}

TEST_F(PipeTest, WritesALineToAReader)
{
    const std::string path = MakeFifo("ZavWorks");
    // Without O_NONBLOCK this open would wait for a writer that only comes later on the same
    // thread.
    const int reader = open(path.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    const std::string saved = ZavGetCodePage();
    // In code page 1252 U+00C4 is the single byte C4; UTF-8 would need two.
    ZavSetCodePage("1252");
    ASSERT_TRUE(ZavWritePipeLine(L"\\\\.\\pipe\\ZavWorks", L"OPEN C:\\DATA\\\u00C4.ZAV;"));
    ZavSetCodePage(saved.c_str());
    char buf[64] = {};
    // The line waits in the FIFO's buffer although the writer is done; the CR LF at its end was
    // added by ZavWritePipeLine.
    const ssize_t n = read(reader, buf, sizeof buf);
    close(reader);
    EXPECT_EQ(std::string(buf, n > 0 ? static_cast<size_t>(n) : 0), "OPEN C:\\DATA\\\xC4.ZAV;\r\n");
}

TEST_F(PipeTest, NoReaderOrNoPipeIsAFailedOpen)
{
    MakeFifo("Lonely");
    CPipeWriter pipe;
    EXPECT_FALSE(pipe.Open(L"\\\\.\\pipe\\Lonely"));
    // ENXIO is what a non-blocking open for writing gives on a FIFO that nobody reads; a blocking
    // one would hang here.
    EXPECT_EQ(pipe.GetLastError(), ENXIO);
    EXPECT_FALSE(pipe.Open(L"\\\\.\\pipe\\Missing"));
    EXPECT_EQ(pipe.GetLastError(), ENOENT);
    EXPECT_FALSE(std::filesystem::exists(m_dir / "Missing")) << "no file is created in its place";
    EXPECT_FALSE(pipe.IsOpen());
}

TEST_F(PipeTest, ARegularFileIsNeverWritten)
{
    m_dir.Write("Plain", "keep me");
    EXPECT_FALSE(ZavWritePipeLine(L"\\\\.\\pipe\\Plain", L"OPEN x;"));
    EXPECT_EQ(m_dir.Read("Plain"), "keep me");
}

TEST_F(PipeTest, AReaderThatLeavesMakesTheWriteFailNotTheProgram)
{
    const std::string path = MakeFifo("Gone");
    const int reader = open(path.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    CPipeWriter pipe;
    ASSERT_TRUE(pipe.Open(L"\\\\.\\pipe\\Gone"));
    // The reader leaves only after Open, which would otherwise fail with ENXIO before the write is
    // reached.
    close(reader);
    // Writing to a pipe without a reader raises SIGPIPE, which ends the process by default; the
    // test needs a plain failure with EPIPE.
    EXPECT_FALSE(pipe.Write("OPEN x;\r\n"));
    EXPECT_EQ(pipe.GetLastError(), EPIPE);
}
