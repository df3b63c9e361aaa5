// The browsing fields: a double click opens the folder browser or the file
// dialog where the field's text points, and nothing on a read-only field.
#include "settings/CPathEdit.h"

#include "SettingsTestApp.h"
#include "settings/CParaWorks.h"

#include <QTest>
#include <QWidget>

#include "core/CTools.h"

#include <string>

namespace
{
std::string U(const CString& s) { return s.ToUtf8(); }

// Records the browse calls and answers with the scripted choice.
struct CBrowseRecorder
{
    // Both lambdas capture this, so the static choosers point at this object as long as it lives.
    // They are set for the whole class, which is why fields created later in a test need no setup
    // of their own.
    CBrowseRecorder()
    {
        CFolderBrowser::SetChooser([this](const CString& strTitle, QWidget*,
                                          const CString& strInitial, CString& strChosen) {
            ++nFolderCalls;
            title = U(strTitle);
            initial = U(strInitial);
            // The text is handed over even when bChoose is FALSE. A field that ignored the result
            // would be emptied by a cancel, and the comparison of its text would show it.
            strChosen = chosen;
            return bChoose;
        });
        CFileEdit::SetChooser([this](const CString& strFolder, const CString& strName,
                                     const CString& strFilter, CString& strChosen) {
            ++nFileCalls;
            folder = U(strFolder);
            name = U(strName);
            filter = U(strFilter);
            strChosen = chosen;
            return bChoose;
        });
    }
    // Takes the choosers out again; left in place they would call into a destroyed recorder from a
    // later test.
    ~CBrowseRecorder()
    {
        CFolderBrowser::SetChooser(nullptr);
        CFileEdit::SetChooser(nullptr);
    }
    // A copy would not be the object the lambdas captured, and its destructor would remove the
    // choosers while the first recorder still needs them.
    CBrowseRecorder(const CBrowseRecorder&) = delete;
    CBrowseRecorder& operator=(const CBrowseRecorder&) = delete;

    int nFolderCalls = 0;
    int nFileCalls = 0;
    std::string title, initial, folder, name, filter;
    CString chosen;
    BOOL bChoose = FALSE;
};

// Sends the event to the widget itself, so the fields can be tested without being shown.
void DoubleClick(QWidget* p) { QTest::mouseDClick(p, Qt::LeftButton); }
} // namespace

class PathEditTest : public SettingsTest
{
protected:
    // The program folder without its final separator.
    std::string ProgramFolder() const
    {
        // GetExeDir() ends with a separator; pop_back needs that character to be there and removes
        // exactly one.
        std::string s = U(CTools::GetExeDir());
        s.pop_back();
        return s;
    }
};

TEST_F(PathEditTest, FolderBrowserStartsWhereTheTextPoints)
{
    CBrowseRecorder browse;
    // Relative text is trimmed and joined to the program folder, so "  Macros  " starts at the
    // same place as "Macros", and empty text at the program folder itself. A full path passes
    // unchanged, even with the trailing blank of "D:\Makros ".
    const struct
    {
        const char* text;
        std::string initial;
    } cases[] = {
        {"Macros", U(CTools::GetExeDir()) + "Macros"},
        {"  Macros  ", U(CTools::GetExeDir()) + "Macros"},
        {"", U(CTools::GetExeDir())},
        {"D:\\Makros ", "D:\\Makros "},
        {"/opt/makros", "/opt/makros"},
    };
    for (const auto& c : cases)
    {
        CPathEdit edit;
        edit.SetBrowseTitle(CString(L"Editor folders"));
        edit.setText(QString::fromUtf8(c.text));
        browse.bChoose = FALSE;
        DoubleClick(&edit);
        EXPECT_EQ(browse.initial, c.initial) << c.text;
        EXPECT_EQ(browse.title, "Editor folders");
        // Cancelled: the field keeps its text.
        EXPECT_EQ(edit.text(), QString::fromUtf8(c.text));
    }
    // One call for each of the five cases: a double click asks once, also when the field is empty.
    EXPECT_EQ(browse.nFolderCalls, 5);
    CPathEdit edit;
    edit.setText(QStringLiteral("Macros"));
    browse.bChoose = TRUE;
    browse.chosen = L"E:\\Neu";
    DoubleClick(&edit);
    EXPECT_EQ(edit.text(), QStringLiteral("E:\\Neu"));
}

TEST_F(PathEditTest, FileDialogOpensInTheFieldsFolderWithItsName)
{
    CBrowseRecorder browse;
    // The trimmed text is split at its last backslash: " C:\w1.zav " gives "C:" and "w1.zav", the
    // folder losing its separator. A bare name or empty text takes the program folder. "D:w1.zav"
    // has a drive but no backslash, so the folder stays empty and the whole text becomes the name.
    const struct
    {
        const char* text;
        std::string folder;
        std::string name;
    } cases[] = {
        {"D:\\Elements\\w1.zav", "D:\\Elements", "w1.zav"},
        {"w1.zav", ProgramFolder(), "w1.zav"},
        {" C:\\w1.zav ", "C:", "w1.zav"},
        {"", ProgramFolder(), ""},
        {"D:w1.zav", "", "D:w1.zav"},
    };
    for (const auto& c : cases)
    {
        CFileEdit edit;
        edit.SetFilter(CString(L"ZAV files (*.zav)|*.zav|All files (*.*)|*.*||"));
        edit.setText(QString::fromUtf8(c.text));
        DoubleClick(&edit);
        EXPECT_EQ(browse.folder, c.folder) << c.text;
        EXPECT_EQ(browse.name, c.name) << c.text;
        EXPECT_EQ(browse.filter, "ZAV files (*.zav)|*.zav|All files (*.*)|*.*||");
        // bChoose is still FALSE here, so each round is a cancel, and the blanks around the text
        // must survive although the dialog got it trimmed.
        EXPECT_EQ(edit.text(), QString::fromUtf8(c.text));
    }
    // A field without SetFilter shows the built-in filter.
    CFileEdit edit;
    EXPECT_EQ(U(edit.GetFilter()), "All Files (*.*)|*.*||");
    browse.bChoose = TRUE;
    browse.chosen = L"D:\\Elements\\w2.zav";
    DoubleClick(&edit);
    EXPECT_EQ(edit.text(), QStringLiteral("D:\\Elements\\w2.zav"));
}

TEST_F(PathEditTest, ReadOnlyFieldsOfThePageOpenNothing)
{
    CBrowseRecorder browse;
    CParaWorks::CWorksValues sheet;
    sheet.strSetupPath = L"C:\\Setup\\";
    sheet.nUseWorks = 1;
    CParaWorks page;
    // The source captures sheet by reference, so sheet is declared before page and outlives it.
    page.SetWorksSource([&sheet] { return sheet; });
    QWidget parent;
    QWidget* pWidget = page.Create(&parent);
    // These four fields are the read-only ones; the two clicked further down still browse.
    for (const int nId : {22204, 22203, 22206, 22207})
        DoubleClick(pWidget->findChild<QWidget*>(QStringLiteral("id%1").arg(nId)));
    EXPECT_EQ(browse.nFolderCalls, 0);
    DoubleClick(pWidget->findChild<QWidget*>(QStringLiteral("id22214")));
    EXPECT_EQ(browse.nFolderCalls, 1);
    DoubleClick(pWidget->findChild<QWidget*>(QStringLiteral("id14448")));
    // The file calls are counted over the whole test, so 1 also proves that the four read-only
    // fields opened no file dialog.
    EXPECT_EQ(browse.nFileCalls, 1);
    EXPECT_EQ(browse.filter, "ZAV files (*.zav)|*.zav|All files (*.*)|*.*||");
}
