// What a save and an open guard against, through the application as an
// operator uses it (offscreen Qt): a link swapped in under the element's
// name after it was loaded, a change by another program before the save,
// a second editor that has the file open, and a save that fails: one
// message in the program's language, and the element as it was. The tests
// run as root on CI: another user's link is made with lchown to uid 65534.
#include "AppTestEnv.h"

#include "app/CEditLock.h"
#include "app/CElementWindow.h"
#include "app/CZavEditorApp.h"
#include "app/CZavEditorDoc.h"
#include "core/CUiLanguage.h"
#include "model/C3DObject.h"
#include "model/CBauteilTXT.h"
#include "platform/CRecordingMessageSink.h"
#include "zavfile/CZavFile.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
const char* const kElement = "VERSION 3.2;\r\nANR     1001;\r\nELN     wall;\r\nFOO     1,2;\r\n";
const wchar_t* const kOverwriteTag = L" - [ZavEditorDoc 5]";
const wchar_t* const kElsewhereTag = L" - [ZavEditorDoc 6]";

// A disk that takes no file longer than nBytes while it lives: a longer
// write stops half-way with EFBIG, as a full disk stops it with ENOSPC.
class CFileSizeLimit
{
public:
    explicit CFileSizeLimit(rlim_t nBytes)
    {
        m_pfnOld = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_old);
        const rlimit limit{nBytes, m_old.rlim_max};
        m_bSet = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~CFileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_pfnOld);
    }
    CFileSizeLimit(const CFileSizeLimit&) = delete;
    CFileSizeLimit& operator=(const CFileSizeLimit&) = delete;
    bool IsSet() const { return m_bSet; }

private:
    rlimit m_old{};
    void (*m_pfnOld)(int) = SIG_DFL;
    bool m_bSet = false;
};

class SaveGuardTest : public ::testing::Test
{
protected:
    SaveGuardTest()
    {
        TestQtApp();
        m_app = std::make_unique<CZavEditorApp>();
        m_app->InitInstance({});
        m_sink = std::make_unique<CRecordingMessageSink>();
    }
    ~SaveGuardTest() override
    {
        for (CZavEditorDoc* p : std::vector<CZavEditorDoc*>(m_app->GetDocuments()))
            p->OnCloseDocument();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_sink.reset();
        m_app.reset();
    }
    CZavEditorDoc* Open(const std::string& name, const std::string& bytes = kElement)
    {
        AppTestEnv::Write(m_env.Work(name), bytes);
        return Reopen(name);
    }
    CZavEditorDoc* Reopen(const std::string& name)
    {
        return m_app->OpenDocumentFile(CString::FromUtf8(m_env.Work(name)));
    }
    // Save (Ctrl+S) answered Yes, then the further answers given.
    void Save(CZavEditorDoc* pDoc, std::initializer_list<int> further = {})
    {
        pDoc->SetModifiedFlag(TRUE);
        m_sink->Clear();
        m_sink->Answer(IDYES);
        for (int n : further)
            m_sink->Answer(n);
        pDoc->CmdFileSave();
    }
    // A change another program makes: other bytes and a later file time.
    void ChangeFromOutside(const std::string& name, const std::string& bytes)
    {
        AppTestEnv::Write(m_env.Work(name), bytes);
        const timespec times[2] = {{time(nullptr) + 5, 0}, {time(nullptr) + 5, 0}};
        ASSERT_EQ(utimensat(AT_FDCWD, m_env.Work(name).c_str(), times, 0), 0);
    }
    // The loaded element replaced by a link to another file, written with
    // the bytes; false when the link cannot be made.
    bool LinkInPlace(const std::string& name, const std::string& target, const std::string& bytes)
    {
        AppTestEnv::Write(target, bytes);
        std::filesystem::remove(m_env.Work(name));
        return symlink(target.c_str(), m_env.Work(name).c_str()) == 0;
    }
    bool HasBox(const wchar_t* pszTag) const
    {
        for (const auto& box : m_sink->Boxes())
            if (box.m_strCaption.Find(pszTag) >= 0)
                return true;
        return false;
    }

    AppTestEnv m_env;
    std::unique_ptr<CZavEditorApp> m_app;
    std::unique_ptr<CRecordingMessageSink> m_sink;
};
} // namespace

// Mended: the save resolved a link that another user put under the
// element's name after it was loaded, and wrote the element into the file
// the link named.
TEST_F(SaveGuardTest, ALinkSwappedInAfterLoadingIsNotWrittenThrough)
{
    CZavEditorDoc* pDoc = Open("e.zav");
    ASSERT_NE(pDoc, nullptr);
    const std::string victim = m_env.Work("victim.txt");
    ASSERT_TRUE(LinkInPlace("e.zav", victim, "secret"));
    const bool bForeign = lchown(m_env.Work("e.zav").c_str(), 65534, 65534) == 0;
    Save(pDoc, {IDYES});
    EXPECT_EQ(AppTestEnv::Read(victim), "secret");
    EXPECT_TRUE(pDoc->IsModified());
    EXPECT_TRUE(std::filesystem::is_symlink(m_env.Work("e.zav")));
    EXPECT_FALSE(std::filesystem::exists(m_env.Work("e.BAK")));
    if (bForeign)
    {
        EXPECT_FALSE(HasBox(kOverwriteTag)) << "another user's link is refused without a question";
    }
}

// The user's own link to another file in the element's place: the save
// asks, and No (the default) writes nothing.
TEST_F(SaveGuardTest, AnotherFileInTheLoadedFilesPlaceIsReplacedOnlyOnYes)
{
    CZavEditorDoc* pDoc = Open("e.zav");
    ASSERT_NE(pDoc, nullptr);
    const std::string other = m_env.Work("other.zav");
    ASSERT_TRUE(LinkInPlace("e.zav", other, "other"));
    Save(pDoc);
    EXPECT_TRUE(HasBox(kOverwriteTag));
    EXPECT_EQ(AppTestEnv::Read(other), "other");
    EXPECT_TRUE(pDoc->IsModified());
    Save(pDoc, {IDYES});
    EXPECT_EQ(AppTestEnv::Read(other), kElement);
    EXPECT_FALSE(pDoc->IsModified());
    // A file deleted meanwhile holds nothing to lose.
    std::filesystem::remove(m_env.Work("e.zav"));
    Save(pDoc);
    EXPECT_EQ(m_sink->Boxes().size(), 1u) << "only the save's own question";
    EXPECT_EQ(AppTestEnv::Read(m_env.Work("e.zav")), kElement);
}

// Mended: a change another program wrote into the open element's file was
// overwritten by the next save without a question.
TEST_F(SaveGuardTest, AChangeByAnotherProgramBeforeTheSaveIsAskedAbout)
{
    CZavEditorDoc* pDoc = Open("e.zav");
    ASSERT_NE(pDoc, nullptr);
    const std::string changed = std::string(kElement) + "BAR     3;\r\n";
    ChangeFromOutside("e.zav", changed);
    Save(pDoc); // the second question unanswered: its default, No
    ASSERT_EQ(m_sink->Boxes().size(), 2u);
    EXPECT_GE(m_sink->Boxes()[1].m_strCaption.Find(kOverwriteTag), 0);
    EXPECT_EQ(AppTestEnv::Read(m_env.Work("e.zav")), changed);
    EXPECT_FALSE(std::filesystem::exists(m_env.Work("e.BAK")));
    EXPECT_TRUE(pDoc->IsModified());
    Save(pDoc, {IDYES});
    EXPECT_EQ(AppTestEnv::Read(m_env.Work("e.zav")), kElement);
    EXPECT_EQ(AppTestEnv::Read(m_env.Work("e.BAK")), changed) << "the change is kept";
    Save(pDoc);
    EXPECT_EQ(m_sink->Boxes().size(), 1u) << "the save's own write is no change";
}

// Mended: a second editor opened the file without a word that another had
// it open. Its lock is left alone; a dead editor's lock is taken over.
TEST_F(SaveGuardTest, ASecondEditorIsToldThatTheFileIsOpenElsewhere)
{
    AppTestEnv::Write(m_env.Work("e.zav"), kElement);
    const std::string lock = CEditLock::LockPathOf(m_env.Work("e.zav"));
    char host[256] = {};
    gethostname(host, sizeof host - 1);
    const std::string alive = std::string("someone,") + host + ",1\n"; // init lives
    AppTestEnv::Write(lock, alive);
    EXPECT_EQ(Reopen("e.zav"), nullptr) << "No, the default, opens nothing";
    EXPECT_TRUE(HasBox(kElsewhereTag));
    EXPECT_GE(m_sink->LastText().Find(L"someone"), 0) << m_sink->LastText().ToUtf8();
    m_sink->Clear();
    m_sink->Answer(IDYES);
    CZavEditorDoc* pDoc = Reopen("e.zav");
    ASSERT_NE(pDoc, nullptr);
    pDoc->OnCloseDocument();
    EXPECT_EQ(AppTestEnv::Read(lock), alive) << "the other editor's lock stays";

    const pid_t dead = fork();
    if (dead == 0)
        _exit(0);
    waitpid(dead, nullptr, 0);
    AppTestEnv::Write(lock, std::string("someone,") + host + "," + std::to_string(dead) + "\n");
    m_sink->Clear();
    pDoc = Reopen("e.zav");
    ASSERT_NE(pDoc, nullptr);
    EXPECT_TRUE(m_sink->Boxes().empty()) << "a dead editor's lock is taken over";
    EXPECT_NE(AppTestEnv::Read(lock).find("," + std::to_string(getpid())), std::string::npos);
    pDoc->OnCloseDocument();
    EXPECT_FALSE(std::filesystem::exists(lock)) << "closing removes the editor's own lock";
}

// Mended: a save into a read-only file showed two boxes, the first in
// English whatever the program's language, made a backup and stamped the
// element although nothing was written.
TEST_F(SaveGuardTest, AFailedSaveShowsOneMessageAndChangesNothing)
{
    CZavEditorDoc* pDoc = Open("r.zav");
    ASSERT_NE(pDoc, nullptr);
    ASSERT_EQ(chmod(m_env.Work("r.zav").c_str(), 0444), 0);
    CZavFile* pFile = pDoc->GetZavFile();
    const int nObjects = pFile->GetObjectList()->GetCount();
    Save(pDoc);
    ASSERT_EQ(m_sink->Boxes().size(), 2u) << "the question and one message";
    const CString strText = m_sink->Boxes()[1].m_strText;
    EXPECT_GE(strText.Find(L"Die Datei konnte nicht gespeichert werden"), 0) << strText.ToUtf8();
    EXPECT_GE(strText.Find(L"schreibgesch"), 0) << strText.ToUtf8();
    EXPECT_GE(strText.Find(CString::FromUtf8(m_env.Work("r.zav"))), 0);
    EXPECT_LT(strText.Find(L"could not"), 0) << strText.ToUtf8();
    EXPECT_EQ(pFile->GetObjectList()->GetCount(), nObjects) << "no stamp line was added";
    for (POSITION pos = pFile->GetObjectList()->GetHeadPosition(); pos;)
    {
        auto* p = static_cast<C3DObject*>(pFile->GetObjectList()->GetNext(pos));
        EXPECT_LT(p->GetDisplayText().Find(L"!* ZavEditor *!"), 0);
    }
    EXPECT_FALSE(std::filesystem::exists(m_env.Work("r.BAK")));
    EXPECT_TRUE(pDoc->IsModified());
    EXPECT_EQ(AppTestEnv::Read(m_env.Work("r.zav")), kElement);
}

// Fault mended: a save that found no file at its name (the element's
// folder deleted, Save As into a folder that went away) said that the old
// file was kept unchanged. It says that nothing was written, in the
// program's language; where a file stands, the old file is kept.
TEST_F(SaveGuardTest, AFailedSaveWithoutAnOldFileSaysThatNothingWasWritten)
{
    const std::string folder = m_env.Work("gone");
    CZavEditorDoc* pDoc = Open("gone/e.zav");
    ASSERT_NE(pDoc, nullptr);
    const CString strLoaded = CString::FromUtf8(m_env.Work("gone/e.zav"));
    const CString strNew = CString::FromUtf8(m_env.Work("gone/new.zav"));
    const auto lastMessage = [&]() {
        EXPECT_FALSE(m_sink->Boxes().empty());
        return m_sink->Boxes().empty() ? CString() : m_sink->Boxes().back().m_strText;
    };
    const auto expectNothingWritten = [&](const CString& strText, const CString& strPath) {
        EXPECT_GE(strText.Find(L"Die Datei konnte nicht gespeichert werden; es wurde nichts "
                               L"geschrieben: " +
                               strPath),
                  0)
            << strText.ToUtf8();
        EXPECT_LT(strText.Find(L"alte Datei"), 0) << strText.ToUtf8();
        EXPECT_GE(strText.Find(L" - [ZavFile 2]"), 0) << strText.ToUtf8();
    };
    std::filesystem::remove_all(folder);

    Save(pDoc); // Ctrl+S, Yes: the element's own name in a folder gone
    ASSERT_EQ(m_sink->Boxes().size(), 2u) << "the question and one message";
    expectNothingWritten(lastMessage(), strLoaded);
    EXPECT_TRUE(pDoc->IsModified());

    m_sink->Clear();
    EXPECT_FALSE(pDoc->SaveAs(strNew)); // a new name in that folder
    ASSERT_EQ(m_sink->Boxes().size(), 1u);
    expectNothingWritten(lastMessage(), strNew);
    EXPECT_FALSE(std::filesystem::exists(folder));
    EXPECT_EQ(pDoc->GetPathName(), strLoaded);

    // The English text where English is the program's language.
    CUiLanguage::Set(1);
    m_sink->Clear();
    EXPECT_FALSE(pDoc->SaveAs(strNew));
    const CString strEnglish = lastMessage();
    CUiLanguage::Set(0);
    EXPECT_GE(strEnglish.Find(L"The file could not be saved; nothing was written: " + strNew), 0)
        << strEnglish.ToUtf8();
    EXPECT_LT(strEnglish.Find(L"old file"), 0) << strEnglish.ToUtf8();

    // The folder back with a read-only file in the element's place: that
    // file stays as it was, and the message says so.
    AppTestEnv::Write(m_env.Work("gone/e.zav"), "old");
    ASSERT_EQ(chmod(m_env.Work("gone/e.zav").c_str(), 0444), 0);
    Save(pDoc, {IDYES}); // another file in the loaded one's place: Yes
    const CString strKept = lastMessage();
    EXPECT_GE(strKept.Find(L"Die Datei konnte nicht gespeichert werden; die alte Datei bleibt "
                           L"unver"),
              0)
        << strKept.ToUtf8();
    EXPECT_EQ(AppTestEnv::Read(m_env.Work("gone/e.zav")), "old");
}

// The saves of an element in its window, whose form stamps the marker line.
class SaveInWindowTest : public SaveGuardTest
{
protected:
    SaveInWindowTest() { CZavEditorApp::SetElementWindowFactory(&CElementWindow::Create); }
    ~SaveInWindowTest() override { CZavEditorApp::SetElementWindowFactory(nullptr); }
};

// Fault mended: a save that failed while writing, after its checks had
// passed (a full disk), left the stamp line added to the element, or the
// marker line stamped, although nothing was written.
TEST_F(SaveInWindowTest, ASaveThatFailsWhileWritingLeavesTheElementAsItWas)
{
    CZavEditorDoc* pDoc = Open("e.zav");
    ASSERT_NE(pDoc, nullptr);
    CZavFile* pFile = pDoc->GetZavFile();
    pFile->PushUndo();
    const std::string copy = m_env.Work("copy.zav");
    // Save (with its question, the element modified) or Save As (the
    // element unmodified) on a disk that takes half the file.
    const auto failingSave = [&](bool bSaveAs) {
        SCOPED_TRACE(bSaveAs ? "Save As" : "Save");
        const std::string disk = AppTestEnv::Read(m_env.Work("e.zav"));
        std::string buffer;
        const std::string before(pFile->EncodeFileInto(buffer));
        const int nUndo = pFile->GetUndoCount();
        const CBauteilTXT* pMarker = pFile->m_pMarkerLine;
        const bool bHasMarker = pFile->m_bHasMarkerLine;
        {
            const CFileSizeLimit limit(disk.size() / 2);
            ASSERT_TRUE(limit.IsSet());
            if (bSaveAs)
            {
                pDoc->SetModifiedFlag(FALSE);
                m_sink->Clear();
                EXPECT_FALSE(pDoc->SaveAs(CString::FromUtf8(copy)));
            }
            else
                Save(pDoc);
        }
        ASSERT_EQ(m_sink->Boxes().size(), bSaveAs ? 1u : 2u) << "one message of the failure";
        EXPECT_GE(m_sink->LastText().Find(L"Die Datei konnte nicht gespeichert werden"), 0)
            << m_sink->LastText().ToUtf8();
        // Save As wrote to a name where no file stood.
        EXPECT_GE(m_sink->LastText().Find(bSaveAs ? L"es wurde nichts geschrieben"
                                                  : L"die alte Datei bleibt"),
                  0)
            << m_sink->LastText().ToUtf8();
        EXPECT_EQ(std::string(pFile->EncodeFileInto(buffer)), before);
        EXPECT_EQ(pFile->GetUndoCount(), nUndo);
        EXPECT_EQ(pFile->m_olRedo.GetCount(), 0);
        EXPECT_EQ(pFile->m_pMarkerLine, pMarker);
        EXPECT_EQ(pFile->m_bHasMarkerLine, bHasMarker);
        EXPECT_EQ(pDoc->IsModified(), !bSaveAs);
        EXPECT_EQ(pDoc->GetPathName().ToUtf8(), m_env.Work("e.zav"));
        EXPECT_EQ(AppTestEnv::Read(m_env.Work("e.zav")), disk);
        EXPECT_FALSE(std::filesystem::exists(copy));
        for (const auto& entry : std::filesystem::directory_iterator(m_env.Work("")))
            EXPECT_EQ(entry.path().string().find(".tmp"), std::string::npos) << entry.path();
    };
    // The stamp line would be added.
    failingSave(false);
    failingSave(true);
    // With room the save adds it; then the marker line would be stamped.
    Save(pDoc);
    ASSERT_NE(AppTestEnv::Read(m_env.Work("e.zav")).find("!* ZavEditor *!"), std::string::npos);
    failingSave(false);
    failingSave(true);
}
