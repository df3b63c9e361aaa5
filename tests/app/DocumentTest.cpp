// The element document through the application as an operator uses it
// (offscreen Qt): opening and saving by the byte rules, the backup copy,
// failed writes and loads, Save As, the save question on closing.
#include "AppTestEnv.h"

#include "app/CAppDialogs.h"
#include "app/CDocumentFrame.h"
#include "app/CMainFrame.h"
#include "app/CPathSettings.h"
#include "app/CZavEditorApp.h"
#include "app/CZavEditorDoc.h"
#include "model/C3DObject.h"
#include "platform/CRecordingMessageSink.h"
#include "zavfile/CZavFile.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QMdiArea>
#include <QMdiSubWindow>

#include <filesystem>

namespace
{
// Opens, saves, renames and closes element documents through CZavEditorApp and compares the bytes
// on disk, the document list, the MDI windows and the message boxes. FakeDialogs returns preset
// paths in place of the file dialogs, and m_sink records the boxes and gives the queued answers,
// so paths and answers have to be set before the command is called. Open() writes a file into the
// temporary work folder and loads it through the app. Closed windows are deleted later by Qt;
// Flush() delivers those deletions before a test counts what is left.
struct FakeDialogs : CAppDialogs
{
    std::vector<CString> ChooseOpenFiles(const CString&, const CString&, bool) override
    {
        return open;
    }
    CString ChooseNewFile(const CString&, const CString&) override { return newFile; }
    CString ChooseSaveAs(const CString&, const CString&, const CString&) override { return saveAs; }
    // The preset results start empty and stay the same for each call until the test sets others.
    std::vector<CString> open;
    CString newFile, saveAs;
};

// The byte FC on its own is not valid UTF-8, so the file survives a load and save unchanged only
// if both use a one-byte code page. The unknown record FOO has to come through as well.
const char* const kCodePageFile = "VERSION 3.2;\r\n"
                                  "ANR     1001;\r\n"
                                  "TXT     M\xFC"
                                  "ller;\r\n"
                                  "ELN     wall;\r\n"
                                  "FOO     1,2;\r\n";

class DocumentTest : public ::testing::Test
{
protected:
    DocumentTest()
    {
        TestQtApp();
        m_app = std::make_unique<CZavEditorApp>();
        auto dialogs = std::make_unique<FakeDialogs>();
        // The app owns the dialogs from the next line on; this pointer is good as long as m_app
        // lives.
        m_pDialogs = dialogs.get();
        m_app->SetDialogs(std::move(dialogs));
        m_app->InitInstance({});
        // Made after InitInstance, so the recorded boxes start with those of the test itself.
        m_sink = std::make_unique<CRecordingMessageSink>();
    }
    ~DocumentTest() override
    {
        // Works on a copy of the list, because closing a document takes it out of the list the app
        // holds.
        for (CZavEditorDoc* p : std::vector<CZavEditorDoc*>(m_app->GetDocuments()))
            p->OnCloseDocument();
        Flush();
        m_sink.reset();
        m_app.reset();
    }
    // deleteLater() waits for an event loop, which the tests do not run. The null receiver stands
    // for all objects with a pending deletion.
    static void Flush() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    CZavEditorDoc* Open(const std::string& name, const std::string& bytes)
    {
        AppTestEnv::Write(m_env.Work(name), bytes);
        return m_app->OpenDocumentFile(CString::FromUtf8(m_env.Work(name)));
    }
    int WindowCount() const
    {
        return static_cast<int>(m_app->GetMainFrame()->GetMdiArea()->subWindowList().size());
    }

    AppTestEnv m_env;
    std::unique_ptr<CZavEditorApp> m_app;
    std::unique_ptr<CRecordingMessageSink> m_sink;
    FakeDialogs* m_pDialogs = nullptr;
};

TEST_F(DocumentTest, CodePageFileSavesByteForByteWithBackup)
{
    CZavEditorDoc* pDoc = Open("a.zav", kCodePageFile);
    ASSERT_NE(pDoc, nullptr);
    EXPECT_FALSE(pDoc->IsModified());
    // Other bytes under the time the file had when it was read: the save
    // sees no change by another program and asks only its own question.
    struct stat read = {};
    ASSERT_EQ(stat(m_env.Work("a.zav").c_str(), &read), 0);
    AppTestEnv::Write(m_env.Work("a.zav"), std::string(kCodePageFile) + "OLD;\r\n");
    // utimensat takes the access time first and the modification time second; both go back with
    // their nanoseconds, so the time is exactly the one that was read.
    const timespec times[2] = {read.st_atim, read.st_mtim};
    ASSERT_EQ(utimensat(AT_FDCWD, m_env.Work("a.zav").c_str(), times, 0), 0);
    pDoc->SetModifiedFlag(TRUE);
    m_sink->Answer(IDYES);
    pDoc->CmdFileSave();
    EXPECT_EQ(AppTestEnv::Read(m_env.Work("a.zav")), kCodePageFile);
    // The backup holds the OLD line, which was never loaded: it is taken from the file on disk at
    // the time of the save, while a.zav is written from the document.
    EXPECT_EQ(AppTestEnv::Read(m_env.Work("a.BAK")), std::string(kCodePageFile) + "OLD;\r\n");
    EXPECT_FALSE(pDoc->IsModified());
    ASSERT_EQ(m_sink->Boxes().size(), 1u);
    EXPECT_GE(m_sink->Boxes()[0].m_strCaption.Find(L" - [ZavEditorDoc 2]"), 0);
}

// Mended: the backup copy followed a link planted under its name, or wrote
// through a hard link into the other name.
TEST_F(DocumentTest, BackupIsNeverWrittenThroughALinkPlantedUnderItsName)
{
    using Plant = int (*)(const char*, const char*);
    const struct
    {
        const char* name;
        // symlink() and link() share this signature: the existing name comes first, the new name
        // second.
        Plant plant;
    } cases[] = {{"symbolic link", &symlink}, {"hard link", &link}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string victim = m_env.Work("victim.txt"), backup = m_env.Work("a.BAK");
        // The first pass leaves a real a.BAK behind, and neither call can make a link under a name
        // that exists.
        std::filesystem::remove(backup);
        AppTestEnv::Write(victim, "secret");
        ASSERT_EQ(c.plant(victim.c_str(), backup.c_str()), 0);
        CZavEditorDoc* pDoc = Open("a.zav", kCodePageFile);
        ASSERT_NE(pDoc, nullptr);
        pDoc->SetModifiedFlag(TRUE);
        m_sink->Answer(IDYES);
        pDoc->CmdFileSave();
        // Two hard-linked names share one file, so writing into a.BAK in place would change
        // victim.txt too. The backup has to become a new file under its name.
        EXPECT_EQ(AppTestEnv::Read(victim), "secret");
        EXPECT_EQ(AppTestEnv::Read(backup), kCodePageFile);
        EXPECT_FALSE(std::filesystem::is_symlink(backup));
        EXPECT_FALSE(pDoc->IsModified());
    }
}

TEST_F(DocumentTest, Utf16FileStaysUtf16WithOneByteOrderMark)
{
    // FF FE is the byte order mark of little-endian UTF-16.
    std::string bytes = "\xFF\xFE";
    // Each ASCII character becomes its byte and a zero byte, so V is 56 00. The zero is added as a
    // string of length 1, since a plain "\0" literal would add nothing.
    for (char c : std::string("VERSION 3.2;\r\nFOO A;\r\n"))
        bytes += std::string(1, c) + std::string(1, '\0');
    CZavEditorDoc* pDoc = Open("u.zav", bytes);
    ASSERT_NE(pDoc, nullptr);
    ASSERT_TRUE(pDoc->SaveWithBackup());
    // Comparing all bytes also catches a second byte order mark, or one that was dropped.
    EXPECT_EQ(AppTestEnv::Read(m_env.Work("u.zav")), bytes);
}

TEST_F(DocumentTest, MarkerLineOutsideTheCodePageWritesUtf16)
{
    // Fault: a marker line lost its characters outside the code page.
    CZavEditorDoc* pDoc = Open("m.zav", "VERSION 3.2;\r\nTXT     x;\r\n");
    ASSERT_NE(pDoc, nullptr);
    // The cast is not checked; it relies on the first object of this file being a C3DObject.
    auto* pObj = static_cast<C3DObject*>(pDoc->GetZavFile()->GetObjectList()->GetHead());
    // The character U+6F22 has no place in the code page, so the whole file changes to UTF-16,
    // although it was read as a one-byte file.
    pObj->SetText(CString(L"TXT     !* ZavEditor *! \u6F22;"));
    ASSERT_TRUE(pDoc->OnSaveDocument(pDoc->GetPathName()));
    const std::string out = AppTestEnv::Read(m_env.Work("m.zav"));
    // Stops the test on a shorter file, as the next check needs two bytes.
    ASSERT_GE(out.size(), 2u);
    EXPECT_EQ(out.substr(0, 2), "\xFF\xFE");
    // U+6F22 is stored low byte first, as 22 6F. Finding the pair shows that the character itself
    // was written and not a substitute.
    EXPECT_NE(out.find(std::string("\x22\x6F", 2)), std::string::npos);
}

TEST_F(DocumentTest, HeaderRecordsStayOnTheirLines)
{
    // One FOO record stands before ANR and one after it, so a save that gathered unknown records
    // in one place would change the order and fail the comparison.
    const char* const kFile = "VERSION 3.2;\r\nFOO 1;\r\nANR     7;\r\nFOO 2;\r\nELN     x;\r\n";
    CZavEditorDoc* pDoc = Open("h.zav", kFile);
    ASSERT_NE(pDoc, nullptr);
    ASSERT_TRUE(pDoc->OnSaveDocument(pDoc->GetPathName()));
    EXPECT_EQ(AppTestEnv::Read(m_env.Work("h.zav")), kFile);
}

TEST_F(DocumentTest, FailedWriteKeepsTheOldFileAndTheModifiedFlag)
{
    // Fault: a failed save reported success, after truncating the file.
    CZavEditorDoc* pDoc = Open("f.zav", kCodePageFile);
    ASSERT_NE(pDoc, nullptr);
    // The content differs from the loaded one, so the check below can tell an untouched file from
    // one written anew.
    AppTestEnv::Write(m_env.Work("f.zav"), "OLD CONTENT;\r\n");
    // A file without a write bit is never replaced by a save.
    std::filesystem::permissions(m_env.Work("f.zav"), std::filesystem::perms::owner_read);
    pDoc->SetModifiedFlag(TRUE);
    // Replacing a file by a rename needs rights on the folder only, so the save has to respect the
    // missing write bit of the file itself.
    EXPECT_FALSE(pDoc->SaveWithBackup());
    EXPECT_EQ(AppTestEnv::Read(m_env.Work("f.zav")), "OLD CONTENT;\r\n");
    // The flag must stay set, or closing the document would not ask to save and the edit would be
    // lost.
    EXPECT_TRUE(pDoc->IsModified());
    EXPECT_GE(m_sink->LastText().Find(CString::FromUtf8(m_env.Work("f.zav"))), 0);
}

TEST_F(DocumentTest, SaveAsTakesTheNewPathOnlyAfterTheWrite)
{
    // Fault: Save As took a path it could not write.
    CZavEditorDoc* pDoc = Open("s.zav", kCodePageFile);
    ASSERT_NE(pDoc, nullptr);
    const CString strOld = pDoc->GetPathName();
    // The folder missing/dir does not exist, so the write fails and the document has to keep its
    // old path.
    m_pDialogs->saveAs = CString::FromUtf8(m_env.Work("missing/dir/t.zav"));
    EXPECT_FALSE(pDoc->OnFileSaveAs());
    EXPECT_EQ(pDoc->GetPathName().Str(), strOld.Str());
    m_pDialogs->saveAs = CString::FromUtf8(m_env.Work("t.zav"));
    EXPECT_TRUE(pDoc->OnFileSaveAs());
    EXPECT_EQ(pDoc->GetPathName().Str(), m_pDialogs->saveAs.Str());
    EXPECT_EQ(pDoc->GetTitle().Str(), std::wstring(L"t.zav"));
    EXPECT_EQ(AppTestEnv::Read(m_env.Work("t.zav")), kCodePageFile);
    // t.zav did not exist before, so there was nothing to back up.
    EXPECT_FALSE(std::filesystem::exists(m_env.Work("t.BAK")));
    // After the successful write the new path heads the recent files and is the current file of
    // the frame.
    EXPECT_EQ(m_app->GetRecentFiles().front().Str(), m_pDialogs->saveAs.Str());
    EXPECT_EQ(m_app->GetMainFrame()->GetCurrentFilePath().Str(), m_pDialogs->saveAs.Str());
}

TEST_F(DocumentTest, FailedLoadOpensNoDocument)
{
    // Fault: an unreadable file opened as an empty element that a save wrote over it.
    EXPECT_EQ(Open("empty.zav", ""), nullptr);
    EXPECT_TRUE(m_app->GetDocuments().empty());
    // The content is valid, so it is the extension that makes the app refuse this file.
    EXPECT_EQ(Open("x.txt", "VERSION 3.2;\r\n"), nullptr);
    EXPECT_GE(m_sink->LastText().Find(L"x.txt"), 0);
    EXPECT_GE(m_sink->Boxes().back().m_strCaption.Find(L" - [ZavEditorDoc 1]"), 0);
    EXPECT_EQ(m_app->OpenDocumentFile(CString::FromUtf8(m_env.Work("none.zav"))), nullptr);
    // The windows of failed loads may still wait for their deletion; without this they could be
    // counted.
    Flush();
    EXPECT_EQ(WindowCount(), 0);
    // The extension is compared without regard to case.
    EXPECT_NE(Open("mixed.Zav", "VERSION 3.2;\r\n"), nullptr);
}

TEST_F(DocumentTest, CloseAsksToSaveAndCancelKeepsTheDocument)
{
    // Fault: closing a modified element could not be cancelled.
    CZavEditorDoc* pDoc = Open("c.zav", kCodePageFile);
    ASSERT_NE(pDoc, nullptr);
    pDoc->SetModifiedFlag(TRUE);
    m_sink->Answer(IDCANCEL);
    pDoc->CmdFileClose();
    Flush();
    ASSERT_EQ(m_app->GetDocuments().size(), 1u);
    // The mask leaves the button set and drops the icon bits, so the check does not depend on the
    // icon.
    EXPECT_EQ(m_sink->Boxes().back().m_nType & MB_TYPEMASK, MB_YESNOCANCEL);
    m_sink->Answer(IDCANCEL);
    // Closing the MDI window is a second way to the same question, and a Cancel has to stop it
    // just as it stops the command.
    m_app->GetMainFrame()->GetMdiArea()->subWindowList().front()->close();
    Flush();
    ASSERT_EQ(m_app->GetDocuments().size(), 1u);
    // Changes the file behind the document, so that any write after the answer No would show.
    AppTestEnv::Write(m_env.Work("c.zav"), "KEEP;\r\n");
    m_sink->Answer(IDNO);
    pDoc->CmdFileClose();
    Flush();
    EXPECT_TRUE(m_app->GetDocuments().empty());
    EXPECT_EQ(WindowCount(), 0);
    EXPECT_EQ(AppTestEnv::Read(m_env.Work("c.zav")), "KEEP;\r\n");
    // With the last document closed, the frame no longer names a current file.
    EXPECT_TRUE(m_app->GetMainFrame()->GetCurrentFilePath().IsEmpty());
}

TEST_F(DocumentTest, OpeningASecondFileClosesTheFirstUnlessMultipleFiles)
{
    ASSERT_NE(Open("1.zav", kCodePageFile), nullptr);
    ASSERT_NE(Open("2.zav", kCodePageFile), nullptr);
    // The window of 1.zav is deleted later, so the count is right only after this.
    Flush();
    EXPECT_EQ(m_app->GetDocuments().size(), 1u);
    EXPECT_EQ(WindowCount(), 1);
    EXPECT_GE(m_app->GetMainFrame()->windowTitle().indexOf(QStringLiteral("2.zav")), 0);
}

// Fault: with Multiple_Files on, Open and the recent files gave a file open
// already a second window with a copy of its own, so that an edit in one
// window was missing in the other and their saves wrote over each other.
TEST_F(DocumentTest, AFileOpenAlreadyComesToTheFrontInsteadOfASecondWindow)
{
    CMainFrame* pFrame = m_app->GetMainFrame();
    pFrame->GetPathSettings().OnZavWorksSetting(CPathSettings::kMultipleFiles, L"1");
    pFrame->show();
    CZavEditorDoc* pA = Open("a.zav", kCodePageFile);
    ASSERT_NE(pA, nullptr);
    CZavEditorDoc* pB = Open("b.zav", kCodePageFile);
    ASSERT_NE(pB, nullptr);
    pA->SetModifiedFlag(TRUE); // an edit a second copy would not have
    ASSERT_EQ(symlink(m_env.Work("a.zav").c_str(), m_env.Work("link.zav").c_str()), 0);
    // Brings b to the front and tells whether that worked. Without this step a could be active
    // already, and the checks for pA would prove nothing.
    auto activateB = [&] {
        for (CDocumentFrame* p : pFrame->GetChildrenInWindowOrder())
        {
            if (p->GetDocument() == pB)
                pFrame->GetMdiArea()->setActiveSubWindow(p);
        }
        return pFrame->GetActiveDocument() == pB;
    };
    const struct
    {
        const char* pszWhy;
        // The three paths are spelled differently but lead to the same file, so comparing the path
        // texts would not be enough to find the open document.
        std::string path;
    } cases[] = {
        {"its own path", m_env.Work("a.zav")},
        {"a path through a dot folder", m_env.Work("./a.zav")},
        {"a link to it", m_env.Work("link.zav")},
    };
    for (const auto& c : cases)
    {
        ASSERT_TRUE(activateB()) << c.pszWhy;
        m_pDialogs->open = {CString::FromUtf8(c.path)};
        m_app->OnFileOpen();
        Flush();
        EXPECT_EQ(m_app->GetDocuments().size(), 2u) << c.pszWhy;
        EXPECT_EQ(WindowCount(), 2) << c.pszWhy;
        EXPECT_EQ(pFrame->GetActiveDocument(), pA) << c.pszWhy;
    }
    // The recent files: b on top, a below it.
    ASSERT_TRUE(activateB());
    // There are still two entries: the dot path and the link did not enter the list as files of
    // their own.
    ASSERT_EQ(m_app->GetRecentFiles().size(), 2u);
    ASSERT_EQ(m_app->GetRecentFiles()[1].ToUtf8(), m_env.Work("a.zav"));
    m_app->OpenRecentFile(1);
    Flush();
    EXPECT_EQ(WindowCount(), 2);
    EXPECT_EQ(pFrame->GetActiveDocument(), pA);
    // The modified flag was set before the first reopening; a document loaded anew would come up
    // without it.
    EXPECT_TRUE(pA->IsModified()) << "the edit was lost";
    EXPECT_TRUE(m_sink->Boxes().empty());
    // Another file still opens a window of its own.
    m_pDialogs->open = {CString::FromUtf8(m_env.Work("c.zav"))};
    AppTestEnv::Write(m_env.Work("c.zav"), kCodePageFile);
    m_app->OnFileOpen();
    EXPECT_EQ(WindowCount(), 3);
}

TEST_F(DocumentTest, NewZavFileWritesTheEightHeaderLines)
{
    m_pDialogs->newFile = CString::FromUtf8(m_env.Work("neu.zav"));
    m_sink->Answer(IDYES);
    m_app->OnNewZavFile(nullptr);
    const std::string out = AppTestEnv::Read(m_env.Work("neu.zav"));
    // Eight line ends make eight lines, as the last line is ended too.
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 8);
    EXPECT_NE(out.find("neu"), std::string::npos);
    EXPECT_EQ(m_app->GetDocuments().size(), 1u);
    // The path is unchanged, so the second call meets the file the first one wrote and reports it.
    m_sink->Answer(IDYES);
    m_app->OnNewZavFile(nullptr); // the file exists now: refused
    EXPECT_GE(m_sink->Boxes().back().m_strCaption.Find(L" - [ZavEditor 2]"), 0);
}

// Mended: "New file" checked the name and then created the file through a
// dangling link planted there.
TEST_F(DocumentTest, NewZavFileIsNotCreatedThroughADanglingLink)
{
    const std::string victim = m_env.Work("victim.zav"), name = m_env.Work("neu.zav");
    // The link points to a file that does not exist. A check that follows links reports such a
    // name as free, while creating a file through it would make victim.zav.
    ASSERT_EQ(symlink(victim.c_str(), name.c_str()), 0);
    m_pDialogs->newFile = CString::FromUtf8(name);
    m_sink->Answer(IDYES);
    m_app->OnNewZavFile(nullptr);
    EXPECT_FALSE(std::filesystem::exists(victim));
    EXPECT_EQ(m_app->GetDocuments().size(), 0u);
    ASSERT_FALSE(m_sink->Boxes().empty());
    EXPECT_GE(m_sink->Boxes().back().m_strCaption.Find(L" - [ZavEditor 3]"), 0);
}

TEST_F(DocumentTest, RecentFilesOpenAndForgetMissingEntries)
{
    ASSERT_NE(Open("r1.zav", kCodePageFile), nullptr);
    ASSERT_NE(Open("r2.zav", kCodePageFile), nullptr);
    ASSERT_EQ(m_app->GetRecentFiles().size(), 2u);
    // The list is newest first, so r2 is at 0 and r1 at 1.
    EXPECT_EQ(m_app->GetRecentFiles()[0].ToUtf8(), m_env.Work("r2.zav"));
    m_app->OpenRecentFile(0); // the file in work: nothing happens
    EXPECT_TRUE(m_sink->Boxes().empty());
    std::filesystem::remove(m_env.Work("r1.zav"));
    // The removed file brings one error box, and its entry leaves the list, which shrinks from 2
    // to 1.
    m_app->OpenRecentFile(1);
    EXPECT_EQ(m_sink->LastText().Str(), std::wstring(L"Fehler beim Öffnen des Dokuments."));
    EXPECT_EQ(m_app->GetRecentFiles().size(), 1u);
    // An index past the end is ignored: the count of boxes stays at the one from the missing file.
    m_app->OpenRecentFile(3); // beyond the list
    EXPECT_EQ(m_sink->Boxes().size(), 1u);
}

TEST_F(DocumentTest, StatusPanesShowInfoAndRoundedCursor)
{
    CZavEditorDoc* pDoc = Open("p.zav", kCodePageFile);
    ASSERT_NE(pDoc, nullptr);
    EXPECT_EQ(pDoc->GetCursorText().Str(), std::wstring(L"x: 0, y: 0, z: 0"));
    // Both signs round to the nearest whole number: 12.6 gives 13 and -12.6 gives -13. Adding 0.5
    // and cutting off the fraction would give -12 for the second.
    pDoc->SetCursorPosition(12.6, 0, -12.6);
    EXPECT_EQ(pDoc->GetCursorText().Str(), std::wstring(L"x: 13, y: 0, z: -13"));
}
} // namespace
