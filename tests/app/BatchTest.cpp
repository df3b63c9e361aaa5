// The batch mode: the macros run in order through the runner's four steps,
// the file is saved only when every macro ran without error, and the exit
// status tells the result.
#include "AppTestEnv.h"

#include "app/CEditorCommandLine.h"
#include "app/CMacroRunner.h"
#include "app/CZavEditorApp.h"
#include "app/CZavEditorDoc.h"

#include <gtest/gtest.h>

namespace
{
// Drives CZavEditorApp in batch mode with a runner that executes nothing but writes down each
// call, so a test can compare the order of the calls, the exit status and the bytes on disk. Run()
// hands the runner to the app, passes the arguments to InitInstance and copies the call list out
// before the app goes away. A run marks the document modified, so that a save has something to
// write. The fixture writes its input with bare LF line ends, which lets the bytes tell an
// untouched file from a saved one.
struct RecordingRunner : CMacroRunner
{
    int AddMacro(CZavEditorDoc*, const CString& strPath) override
    {
        calls.push_back("add " + strPath.ToUtf8());
        return 1;
    }
    void SelectMacro(CZavEditorDoc*, int n) override
    {
        calls.push_back("select " + std::to_string(n));
    }
    BOOL RunMacro(CZavEditorDoc* pDoc, int n, CString& strError) override
    {
        calls.push_back("run " + std::to_string(n));
        pDoc->SetModifiedFlag(TRUE);
        // runs is counted up before the comparison, so failAt 1 fails the first macro, and the
        // default 0 is never met.
        if (++runs == failAt)
        {
            strError = L"boom";
            return FALSE;
        }
        return TRUE;
    }
    void RemoveMacro(CZavEditorDoc*, int n) override
    {
        calls.push_back("remove " + std::to_string(n));
    }
    std::vector<std::string> calls;
    int runs = 0;
    int failAt = 0;
};

class BatchTest : public ::testing::Test
{
protected:
    BatchTest()
    {
        TestQtApp();
        AppTestEnv::Write(m_env.Work("w.zav"), "VERSION 3.2;\nFOO 1;\n");
    }
    int Run(const std::vector<CString>& args, RecordingRunner** ppRunner, int nFailAt = 0)
    {
        CZavEditorApp app;
        auto runner = std::make_unique<RecordingRunner>();
        runner->failAt = nFailAt;
        *ppRunner = runner.get();
        app.SetMacroRunner(std::move(runner));
        EXPECT_FALSE(app.InitInstance(args));
        // Copied while the app, which was given the runner, is still alive; the tests read m_calls
        // and not the pointer.
        m_calls = (*ppRunner)->calls;
        // No event loop runs here, so objects waiting for deleteLater are deleted by hand before
        // the app goes out of scope.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return app.ExitInstance();
    }
    CString W(const char* name) const { return CString::FromUtf8(m_env.Work(name)); }
    AppTestEnv m_env;
    std::vector<std::string> m_calls;
};

TEST(CommandLineTest, MacroArgumentsAreUpperCasedAndTrimmed)
{
    EXPECT_EQ(CEditorCommandLine::MacroArgument(CString(L"  \"a/b.wmk\" ")).Str(),
              std::wstring(L"A/B.WMK"));
    EXPECT_TRUE(CEditorCommandLine::MacroArgument(CString(L"a.wmn")).IsEmpty());
    const CEditorCommandLine cmd =
        CEditorCommandLine::Parse({CString(L"x.zav"), CString(L"y.txt"), CString(L"z.WMK")});
    EXPECT_TRUE(cmd.IsBatch());
    ASSERT_EQ(cmd.m_macros.size(), 1u);
    EXPECT_FALSE(CEditorCommandLine::Parse({CString(L"x.zav"), CString(L"y.txt")}).IsBatch());
}

TEST_F(BatchTest, MacrosRunInOrderAndTheFileIsSavedOnce)
{
    RecordingRunner* pRunner = nullptr;
    EXPECT_EQ(
        Run({W("w.zav"), CString(L"a.wmk"), CString(L"skip.txt"), CString(L"b.wmk")}, &pRunner),
        CZavEditorApp::kExitOk);
    // skip.txt leaves no calls, and the steps after AddMacro get -1, not the 1 it returned.
    const std::vector<std::string> expected = {"add A.WMK", "select -1", "run -1", "remove -1",
                                               "add B.WMK", "select -1", "run -1", "remove -1"};
    EXPECT_EQ(m_calls, expected);
    // Saved without backup, with CR LF line ends.
    EXPECT_EQ(AppTestEnv::Read(m_env.Work("w.zav")), "VERSION 3.2;\r\nFOO 1;\r\n");
    EXPECT_FALSE(std::filesystem::exists(m_env.Work("w.BAK")));
}

TEST_F(BatchTest, MacroErrorSavesNothingAndExitsNonZero)
{
    // Fault: the batch saved a partial result after a macro error.
    RecordingRunner* pRunner = nullptr;
    EXPECT_EQ(Run({W("w.zav"), CString(L"a.wmk"), CString(L"b.wmk")}, &pRunner, 1),
              CZavEditorApp::kExitMacroFailed);
    // The four calls are add, select, run and remove of a.wmk: a macro is removed even when its
    // run failed.
    EXPECT_EQ(m_calls.size(), 4u); // the second macro never ran
    EXPECT_EQ(AppTestEnv::Read(m_env.Work("w.zav")), "VERSION 3.2;\nFOO 1;\n");
}

TEST_F(BatchTest, UnopenableFileAndFailedSaveExitNonZero)
{
    RecordingRunner* pRunner = nullptr;
    EXPECT_EQ(Run({W("none.zav"), CString(L"a.wmk")}, &pRunner), CZavEditorApp::kExitOpenFailed);
    EXPECT_TRUE(m_calls.empty());
    // Fault: the batch closed as if saved when the save failed.
    std::filesystem::create_directories(m_env.Work("w.zav.tmp~/x"));
    // The folder standing at w.zav.tmp~ has an entry in it, so no file can be written under that
    // name; the save fails and w.zav keeps its LF bytes.
    EXPECT_EQ(Run({W("w.zav"), CString(L"a.wmk")}, &pRunner), CZavEditorApp::kExitSaveFailed);
    EXPECT_EQ(AppTestEnv::Read(m_env.Work("w.zav")), "VERSION 3.2;\nFOO 1;\n");
}
} // namespace
