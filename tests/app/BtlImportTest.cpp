// The Import command as an operator uses it: the file dialog, the converter
// run (fake converters that write, fail or hang, and the real ConvZAV), the
// replace question, and what is opened afterwards.
#include "ShellFixture.h"

#include "app/AppIds.h"
#include "app/AppText.h"
#include "app/CBtlImport.h"
#include "platform/CTestClock.h"

#include <QFileDialog>

#include <unistd.h>

namespace
{
// Runs CBtlImport against small shell scripts laid down as ConvZAV in the program folder, and once
// against the real converter. A script writes, or fails to write, the ZAV file whose name the
// import predicts from the BTL name: w.btl gives w_btl1.ZAV in the same folder. The tests then
// look at the files, the message boxes caught by m_sink and the documents that were opened.
// Answers to the replace question have to be queued in m_sink before Import(), which has finished
// its work when it returns.
const char* const kZav = "VERSION 3.2;\r\nELN     fake;\r\n";

// Writes the first file as ConvZAV names it and records its arguments and
// working folder.
const char* const kWritingConverter =
    "printf '%s\\n' \"$@\" > \"$(dirname \"$1\")/args.txt\"\n"
    "pwd > \"$(dirname \"$1\")/cwd.txt\"\n"
    "name=$(basename \"$1\" | tr . _)\n"
    "printf 'VERSION 3.2;\\r\\nELN     new;\\r\\n' > \"${name}1.ZAV\"\n";

class BtlImportTest : public ShellFixture
{
protected:
    void Converter(const std::string& body) { WriteScript(m_env.Program() + "/ConvZAV", body); }
    // The content is a stub: the fake converters use the path and never read the file.
    CString Btl(const std::string& name)
    {
        AppTestEnv::Write(m_env.Work(name), "BTL V10\n");
        return CString::FromUtf8(m_env.Work(name));
    }
    void Import(const std::vector<CString>& files) { CBtlImport(*m_app).Import(files); }
    // The expected text is the message, a blank and the path. Tests compare it whole for a missing
    // file, but as a prefix after a converter run, where the box may say more.
    CString ImportError(const std::string& path) const
    {
        return AppText::Get(AppTextId::kImportError) + L" " + CString::FromUtf8(path);
    }
};

TEST_F(BtlImportTest, ConverterGetsAnArgumentVectorInTheBtlFolderAndItsFileOpens)
{
    Converter(kWritingConverter);
    // A shell would split this name at the blanks and the semicolon and run the $(x), so the exact
    // path in args.txt proves that no shell comes between.
    const std::string folder = m_env.Work("job with blanks; $(x)");
    std::filesystem::create_directories(folder);
    const std::string btl = folder + "/Wall7.btl";
    AppTestEnv::Write(btl, "BTL V10\n");
    char szBefore[4096];
    ASSERT_NE(getcwd(szBefore, sizeof szBefore), nullptr);
    Import({CString::FromUtf8(btl)});
    // printf repeats its format for each argument, so each line is one argument: the path, 10000
    // and Position.
    EXPECT_EQ(AppTestEnv::Read(folder + "/args.txt"), btl + "\n10000\nPosition\n");
    EXPECT_EQ(AppTestEnv::Read(folder + "/cwd.txt"), folder + "\n");
    ASSERT_EQ(m_app->GetDocuments().size(), 1u);
    EXPECT_EQ(m_app->GetDocuments()[0]->GetPathName().ToUtf8(), folder + "/Wall7_btl1.ZAV");
    EXPECT_TRUE(m_sink->Boxes().empty());
    // The BTL folder is the working folder of the converter alone; that of the editor process must
    // stay as it was.
    char szAfter[4096];
    ASSERT_NE(getcwd(szAfter, sizeof szAfter), nullptr);
    EXPECT_STREQ(szBefore, szAfter);
}

TEST_F(BtlImportTest, NamePredictionMatchesTheRealConverter)
{
    // The build lays ConvZAV out beside ZavEditor, where the import looks.
    const std::filesystem::path real =
        std::filesystem::path(ZAVEDITOR_EXE).parent_path() / "ConvZAV";
    ASSERT_TRUE(std::filesystem::exists(real));
    std::filesystem::copy_file(real, m_env.Program() + "/ConvZAV");
    const std::string example =
        AppTestEnv::Read(std::string(ZAV_TEST_DATA) + "/../examples/wand.btl");
    // The second name has two dots and an upper-case extension. Each dot becomes an underscore and
    // the case is kept: Wand.v2.BTL gives Wand_v2_BTL1.ZAV.
    for (const std::string name : {"wand.btl", "Wand.v2.BTL"})
    {
        AppTestEnv::Write(m_env.Work(name), example);
        const CString strBtl = CString::FromUtf8(m_env.Work(name));
        const CString strZav = CBtlImport::PredictZavPath(strBtl);
        Import({strBtl});
        EXPECT_TRUE(std::filesystem::exists(strZav.ToUtf8())) << strZav.ToUtf8();
    }
    ASSERT_EQ(m_app->GetDocuments().size(), 1u); // Multiple_Files is off
    EXPECT_EQ(m_app->GetDocuments()[0]->GetPathName().ToUtf8(), m_env.Work("Wand_v2_BTL1.ZAV"));
    EXPECT_TRUE(m_sink->Boxes().empty()) << m_sink->LastText().ToUtf8();
}

TEST_F(BtlImportTest, ExistingZavFileIsReplacedOnlyAfterYes)
{
    // Fault: an existing, possibly edited ZAV file was deleted without asking.
    Converter(kWritingConverter);
    const CString a = Btl("a.btl"), b = Btl("b.btl");
    AppTestEnv::Write(m_env.Work("a_btl1.ZAV"), kZav);
    AppTestEnv::Write(m_env.Work("b_btl1.ZAV"), kZav);
    // The answers are used in the order of the files: No for a, Yes for b. A No skips that file
    // and the import goes on with the next.
    m_sink->Answer(IDNO);
    m_sink->Answer(IDYES);
    Import({a, b});
    ASSERT_EQ(m_sink->Boxes().size(), 2u);
    EXPECT_EQ(m_sink->Boxes()[0].m_nType, static_cast<UINT>(MB_YESNO | MB_ICONQUESTION));
    // Find() gives -1 when the text is absent, so any position from 0 on means that the question
    // names the file.
    EXPECT_GE(m_sink->Boxes()[0].m_strText.Find(CString::FromUtf8(m_env.Work("a_btl1.ZAV"))), 0);
    EXPECT_EQ(AppTestEnv::Read(m_env.Work("a_btl1.ZAV")), kZav); // No: untouched, not converted
    EXPECT_NE(AppTestEnv::Read(m_env.Work("b_btl1.ZAV")), kZav); // Yes: the converter's file
    ASSERT_EQ(m_app->GetDocuments().size(), 1u);
    EXPECT_EQ(m_app->GetDocuments()[0]->GetPathName().ToUtf8(), m_env.Work("b_btl1.ZAV"));
}

TEST_F(BtlImportTest, FailedOrHangingConverterOpensNothing)
{
    // Fault: after a failed or stopped run a half-written file was opened.
    struct Case
    {
        // The first two scripts write the predicted file before they fail or hang, so the presence
        // of the file alone must not count as success.
        const char* body;
    } cases[] = {
        {"printf 'VERSION 3.2;\\r\\n' > \"$(basename \"$1\" | tr . _)1.ZAV\"\nexit 1\n"},
        {"printf 'VERSION 3.2;\\r\\n' > \"$(basename \"$1\" | tr . _)1.ZAV\"\nexec sleep 30\n"},
        {"exit 0\n"}, // ended well but wrote nothing
    };
    CTestClock clock; // the 30 s bound passes at once
    for (const Case& c : cases)
    {
        Converter(c.body);
        // A file left by the pass before would bring up the replace question and add a second box.
        std::filesystem::remove(m_env.Work("w_btl1.ZAV"));
        m_sink->Clear();
        Import({Btl("w.btl")});
        EXPECT_TRUE(m_app->GetDocuments().empty()) << c.body;
        ASSERT_EQ(m_sink->Boxes().size(), 1u) << c.body;
        EXPECT_EQ(m_sink->Boxes()[0].m_strText.Find(ImportError(m_env.Work("w_btl1.ZAV"))), 0);
    }
}

TEST_F(BtlImportTest, HangingConverterIsStoppedAfterThirtySeconds)
{
    // exec puts sleep in the place of the shell, so stopping the converter ends the sleeping
    // process itself.
    Converter("exec sleep 30\n");
    CTestClock clock;
    int nExit = -1;
    EXPECT_FALSE(CBtlImport::RunConverter(CBtlImport::GetConverterPath(), Btl("h.btl"), &nExit));
    // Measured on the test clock: the run is not given up before the limit and overshoots it by
    // less than 100 ms.
    EXPECT_GE(clock.Ticks(), CBtlImport::kTimeoutMs);
    EXPECT_LT(clock.Ticks(), CBtlImport::kTimeoutMs + 100);
}

TEST_F(BtlImportTest, MissingConverterOrBtlFileIsReported)
{
    // No script has been laid down yet, and the message names the missing converter, not the BTL
    // file.
    Import({Btl("x.btl")});
    ASSERT_EQ(m_sink->Boxes().size(), 1u);
    EXPECT_EQ(m_sink->LastText().Str(), ImportError(m_env.Program() + "/ConvZAV").Str());
    Converter(kWritingConverter);
    m_sink->Clear();
    Import({CString::FromUtf8(m_env.Work("gone.btl")), Btl("x.btl")});
    ASSERT_EQ(m_sink->Boxes().size(), 1u);
    EXPECT_EQ(m_sink->LastText().Str(), ImportError(m_env.Work("gone.btl")).Str());
    EXPECT_TRUE(m_app->GetDocuments().empty()); // the files after it are not imported
}

TEST_F(BtlImportTest, FileDialogChoosesTheBtlFile)
{
    Converter(kWritingConverter);
    const CString strBtl = Btl("dlg.btl");
    CBtlImport import(*m_app);
    // The cancelled pass comes first, while no document is open, so that its count of 0 means
    // something.
    for (bool bAccept : {false, true})
    {
        std::unique_ptr<QFileDialog> pDlg = import.CreateFileDialog();
        pDlg->show();
        EXPECT_EQ(pDlg->fileMode(), QFileDialog::ExistingFile); // Multiple_Files is off
        // Fault: the dialog was titled with the menu text, "&Importieren...".
        EXPECT_EQ(pDlg->windowTitle(), QStringLiteral("Importieren"));
        pDlg->selectFile(QString::fromStdWString(strBtl.Str()));
        // accept() is protected in QFileDialog, so it is called by its name through the
        // meta-object.
        QMetaObject::invokeMethod(pDlg.get(), bAccept ? "accept" : "reject");
        import.ImportChosen(*pDlg);
        EXPECT_EQ(m_app->GetDocuments().size(), bAccept ? 1u : 0u);
    }
    ASSERT_EQ(m_app->GetDocuments().size(), 1u);
    EXPECT_EQ(m_app->GetDocuments()[0]->GetPathName().ToUtf8(), m_env.Work("dlg_btl1.ZAV"));
}
} // namespace
