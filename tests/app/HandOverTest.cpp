// The hand-over to ZavWorks against a fake ZavWorks, a FIFO reader in a
// temporary pipe folder: the bytes of the OPEN line, the pipe name entry,
// the bounded waits and retries on the injected clock, and the refusals
// after a cancelled save and for a path outside the code page.
#include "ShellFixture.h"

#include "app/AppIds.h"
#include "app/AppText.h"
#include "app/CShellCommands.h"
#include "app/CZavWorksHandOver.h"
#include "core/CTools.h"
#include "platform/CTestClock.h"
#include "platform/PrivateProfile.h"

#include <array>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// The file content for each test. It is only loaded and saved here, so a test depends on its path
// and its modified flag, not on its elements.
const char* const kZav = "VERSION 3.2;\r\nELN     e1;\r\n";

// The reading end of ZavWorks's pipe, opened without blocking.
class FakeZavWorks
{
public:
    // Only stores the path. The FIFO appears in Start(), so a test can hand over while no pipe
    // exists yet.
    explicit FakeZavWorks(const std::string& path) : m_path(path) {}
    ~FakeZavWorks()
    {
        if (m_fd >= 0)
            close(m_fd);
    }
    void Start()
    {
        mkfifo(m_path.c_str(), 0600);
        // The test writes and reads in one thread, so a blocking open would wait forever for a
        // writer. With O_NONBLOCK the reading end opens at once.
        m_fd = open(m_path.c_str(), O_RDONLY | O_NONBLOCK);
    }
    bool IsRunning() const { return m_fd >= 0; }
    std::string Received() const
    {
        std::string out;
        char buf[4096];
        ssize_t n;
        // Ends on 0, when no writer has the FIFO open, and on -1, when a writer has it open but
        // nothing is waiting. The bytes read are consumed, so a second call returns only what came
        // since.
        while (m_fd >= 0 && (n = read(m_fd, buf, sizeof buf)) > 0)
            out.append(buf, static_cast<size_t>(n));
        return out;
    }

private:
    std::string m_path;
    // Stays -1 until Start() has opened the FIFO. IsRunning(), Received() and the destructor go by
    // it.
    int m_fd = -1;
};

// A test clock on which ZavWorks's pipe appears once the ticks reach a mark.
class PipeAppearsClock : public CTestClock
{
public:
    PipeAppearsClock(FakeZavWorks& works, uint64_t nAt) : m_works(works), m_nAt(nAt) {}
    void Sleep(DWORD nMs) override
    {
        // The time moves on first, so the pipe appears at the end of the sleep that reaches the
        // mark, and IsRunning() keeps it from being created twice.
        CTestClock::Sleep(nMs);
        if (!m_works.IsRunning() && Ticks() >= m_nAt)
            m_works.Start();
    }

private:
    FakeZavWorks& m_works;
    uint64_t m_nAt;
};

// Joins the editor shell of the base fixture to a fake pipe reader. The constructor points
// ZAV_PIPE_DIR at a folder of the test environment, Open() makes a file the current one, and
// HandOver() sends that file's path. Answers for message boxes must be queued before HandOver(),
// which asks its questions while it runs.
class HandOverTest : public ShellFixture
{
protected:
    HandOverTest() : m_works(m_env.Root() + "/pipes/ZavWorks")
    {
        std::filesystem::create_directories(m_env.Root() + "/pipes");
        setenv("ZAV_PIPE_DIR", (m_env.Root() + "/pipes").c_str(), 1);
    }
    // The variable belongs to the whole process, so a later test would otherwise inherit this
    // folder.
    ~HandOverTest() override { unsetenv("ZAV_PIPE_DIR"); }
    CZavEditorDoc* Open(const std::string& name)
    {
        AppTestEnv::Write(m_env.Work(name), kZav);
        return m_app->OpenDocumentFile(CString::FromUtf8(m_env.Work(name)));
    }
    CZavWorksHandOver::Result HandOver()
    {
        // Builds a new hand-over for each call and sets no wait sign, so the waits run on the
        // clock the test has constructed beforehand.
        return CZavWorksHandOver(*m_app, Frame()->GetPathSettings())
            .OnHandOverToZavWorks(Frame()->GetCurrentFilePath());
    }
    CString PipeEntry() const
    {
        wchar_t buf[600] = {};
        // The default text tells a missing entry from one that is there but empty.
        GetPrivateProfileString(L"ZavWorks", L"ZavWorksPipeName", L"<none>", buf, 600,
                                CTools::GetEditorIniPath());
        return CString(buf);
    }

    FakeZavWorks m_works;
};

TEST_F(HandOverTest, RunningZavWorksGetsTheOpenLineAfterTheSaveQuestion)
{
    m_works.Start();
    CZavEditorDoc* pDoc = Open("E1.ZAV");
    ASSERT_NE(pDoc, nullptr);
    pDoc->SetModifiedFlag(TRUE);
    m_sink->Answer(IDYES);
    CTestClock clock;
    EXPECT_EQ(PipeEntry().Str(), L"<none>");
    EXPECT_EQ(HandOver(), CZavWorksHandOver::kSent);
    EXPECT_EQ(m_works.Received(), "OPEN " + m_env.Work("E1.ZAV") + ";\r\n");
    EXPECT_FALSE(pDoc->IsModified());
    ASSERT_EQ(m_sink->Boxes().size(), 1u); // the save question only
    // The pipe was there before the call, so not even the first wait took place.
    EXPECT_EQ(clock.Ticks(), 0u);
    EXPECT_EQ(PipeEntry().Str(), L"\\\\.\\pipe\\ZavWorks");
}

TEST_F(HandOverTest, PipeAppearingFiveSecondsAfterTheStartIsWrittenAfterEightSeconds)
{
    ASSERT_NE(Open("E2.ZAV"), nullptr);
    // The mark is 7000 ms: the first wait of 2000 and five of 1000. The line is expected one
    // further wait of 1000 later, at 8000.
    PipeAppearsClock clock(m_works, 2000 + 5000);
    EXPECT_EQ(HandOver(), CZavWorksHandOver::kSent);
    EXPECT_EQ(clock.Ticks(), 2000u + 5000u + 1000u);
    EXPECT_EQ(m_works.Received(), "OPEN " + m_env.Work("E2.ZAV") + ";\r\n");
}

TEST_F(HandOverTest, MissingPipeGivesUpSilentlyWithoutSavingOrCreatingAFile)
{
    CZavEditorDoc* pDoc = Open("E3.ZAV");
    ASSERT_NE(pDoc, nullptr);
    pDoc->SetModifiedFlag(TRUE);
    // ZavWorks's program is there; the operator declines to start it.
    WriteScript(m_env.Program() + "/ZavWorks", "exit 0\n");
    Frame()->GetPathSettings().SetWorksExeName(CString::FromUtf8(m_env.Program() + "/ZavWorks"));
    // No window bears this name, so ZavWorks counts as not running and the question whether to
    // start it comes up.
    Frame()->GetPathSettings().SetWorksWindowName(L"ZavWorks-not-running-here");
    m_sink->Answer(IDNO);
    CTestClock clock;
    EXPECT_EQ(HandOver(), CZavWorksHandOver::kPipeMissing);
    // One wait of 2000 ms and 13 of 1000 make 15000 ms before it gives up.
    EXPECT_EQ(clock.Ticks(), 2000u + 13u * 1000u);
    // The one box is the start question. A save question would make two, so the document is not
    // saved before a pipe is found.
    ASSERT_EQ(m_sink->Boxes().size(), 1u);
    EXPECT_EQ(m_sink->LastText().ToUtf8(), "Start " + m_env.Program() + "/ZavWorks ?");
    EXPECT_TRUE(pDoc->IsModified());
    EXPECT_FALSE(std::filesystem::exists(m_env.Root() + "/pipes/ZavWorks"));
}

TEST_F(HandOverTest, CancelledOrDeclinedSaveSendsNothing)
{
    // Fault: the hand-over went on after a cancelled save: a stale file.
    m_works.Start();
    CZavEditorDoc* pDoc = Open("E4.ZAV");
    ASSERT_NE(pDoc, nullptr);
    CTestClock clock;
    for (int nAnswer : {IDCANCEL, IDNO})
    {
        pDoc->SetModifiedFlag(TRUE);
        // Drops the boxes of the round before, so that the count of two below holds for each
        // answer: the save question and the refusal.
        m_sink->Clear();
        m_sink->Answer(nAnswer);
        EXPECT_EQ(HandOver(), CZavWorksHandOver::kNotSaved);
        EXPECT_EQ(m_works.Received(), "");
        ASSERT_EQ(m_sink->Boxes().size(), 2u);
        EXPECT_EQ(m_sink->LastText().Str(), (AppText::Get(AppTextId::kHandOverNotSaved) + L" " +
                                             CString::FromUtf8(m_env.Work("E4.ZAV")))
                                                .Str());
    }
}

TEST_F(HandOverTest, PathOutsideTheCodePageIsRefused)
{
    // Fault: a path outside the code page reached ZavWorks garbled.
    m_works.Start();
    // The dot also ends the hex escape; a hex digit in its place would be read as part of it.
    ASSERT_NE(Open("Wand-\xCE\xA9.ZAV"), nullptr); // a Greek capital omega
    EXPECT_EQ(HandOver(), CZavWorksHandOver::kPathNotSendable);
    EXPECT_EQ(m_works.Received(), "");
    ASSERT_EQ(m_sink->Boxes().size(), 1u);
    EXPECT_EQ(m_sink->LastText().Find(AppText::Get(AppTextId::kHandOverPathNotSendable)), 0);
}

TEST_F(HandOverTest, NoCurrentFileDoesNothing)
{
    m_works.Start();
    CZavEditorDoc* pDoc = Open("E5.ZAV");
    ASSERT_NE(pDoc, nullptr);
    pDoc->OnCloseDocument();
    EXPECT_TRUE(Frame()->GetCurrentFilePath().IsEmpty());
    EXPECT_EQ(HandOver(), CZavWorksHandOver::kNoFile);
    // Even with the pipe running, the refusal comes before the pipe name is entered.
    EXPECT_EQ(PipeEntry().Str(), L"<none>");
}

TEST_F(HandOverTest, RegularFileAtThePipePathIsNeitherWrittenNorTruncated)
{
    AppTestEnv::Write(m_env.Root() + "/pipes/ZavWorks", "keep");
    ASSERT_NE(Open("E6.ZAV"), nullptr);
    CTestClock clock;
    // A file of the right name is not enough: it must be a pipe, or the path counts as missing.
    EXPECT_EQ(HandOver(), CZavWorksHandOver::kPipeMissing);
    EXPECT_EQ(AppTestEnv::Read(m_env.Root() + "/pipes/ZavWorks"), "keep");
}
TEST_F(HandOverTest, TheWaitsShowOneByOneAndTheOperatorCanStopThem)
{
    // Fault: the 15 s of waits froze the window without a sign.
    CZavEditorDoc* pDoc = Open("E7.ZAV");
    ASSERT_NE(pDoc, nullptr);
    pDoc->SetModifiedFlag(TRUE);
    // No wait has the number -1, so that round runs through all 14. With 3 the sign returns false
    // on its fourth call, after 0, 1 and 2, which leaves four entries.
    for (int nStopAt : {-1, 3})
    {
        CTestClock clock;
        std::vector<std::array<int, 3>> waits;
        CZavWorksHandOver handOver(*m_app, Frame()->GetPathSettings());
        handOver.SetWaitSign([&](DWORD nMs, int nDone, int nTotal) {
            waits.push_back({static_cast<int>(nMs), nDone, nTotal});
            return nDone != nStopAt;
        });
        EXPECT_EQ(handOver.OnHandOverToZavWorks(Frame()->GetCurrentFilePath()),
                  nStopAt < 0 ? CZavWorksHandOver::kPipeMissing : CZavWorksHandOver::kCancelled);
        ASSERT_EQ(waits.size(), nStopAt < 0 ? 14u : 4u) << nStopAt;
        EXPECT_EQ(waits[0], (std::array<int, 3>{2000, 0, 14}));
        EXPECT_EQ(waits[3], (std::array<int, 3>{1000, 3, 14}));
        EXPECT_EQ(clock.Ticks(), 0u); // the sign did the waiting
        EXPECT_TRUE(pDoc->IsModified());
    }
    // Neither round reached a pipe, so the modified document raised no save question.
    EXPECT_TRUE(m_sink->Boxes().empty());
}

TEST_F(HandOverTest, TheCommandSaysThatZavWorksDidNotAnswer)
{
    // Fault: after the waits the command ended without a word.
    ASSERT_NE(Open("E8.ZAV"), nullptr);
    CTestClock clock;
    CShellCommands::OnHandOverToZavWorks(Frame());
    // A lower bound, so the command may spend more time on the clock than the waits themselves.
    EXPECT_GE(clock.Ticks(), 2000u + 13u * 1000u);
    ASSERT_EQ(m_sink->Boxes().size(), 1u);
    EXPECT_EQ(m_sink->LastText().Str(), L"ZavWorks hat nicht geantwortet: \\\\.\\pipe\\ZavWorks");
}
} // namespace
