// The macro tree: folder listing and order, name files by language,
// preview paths, and the messages of selection, double click and Return
// through the real widgets.
#include <QApplication>
#include <QTest>

#include "MacrosTestApp.h"

#include "macros/CWMKDlg.h"
#include "macros/CWMKTreeCtrl.h"

#include "core/CTools.h"
#include "platform/PrivateProfile.h"

#include <memory>

namespace
{
QString Q(const char* s) { return QString::fromUtf8(s); }

// Lists one level in display order: the children of pParent, or the top-level items when it is
// null. Nothing is expanded here, so a closed folder yields the text of its placeholder child
// rather than its files.
QStringList ChildTexts(QTreeWidget* pTree, QTreeWidgetItem* pParent = nullptr)
{
    QStringList texts;
    const int n = pParent ? pParent->childCount() : pTree->topLevelItemCount();
    for (int i = 0; i < n; ++i)
        texts << (pParent ? pParent->child(i) : pTree->topLevelItem(i))->text(0);
    return texts;
}

// Searches the top level only, because the match flags lack Qt::MatchRecursive. A missing text
// gives nullptr, which the tests hand on or dereference unchecked, so the text has to be one that
// SetUp or the test itself provides.
QTreeWidgetItem* TopItem(QTreeWidget* pTree, const char* pszText)
{
    const QList<QTreeWidgetItem*> found = pTree->findItems(Q(pszText), Qt::MatchExactly);
    return found.isEmpty() ? nullptr : found.front();
}

CString Upper(CString s) { return s.MakeUpper(); }
} // namespace

class WMKTreeTest : public MacrosTest
{
protected:
    // The names mix letter case on purpose: a case-sensitive sort would put "B" before "a". a.bmp
    // and readme.txt must not show up in the tree, which leaves five top-level entries: three
    // folders and two macro files.
    void SetUp() override
    {
        MacrosTest::SetUp();
        WriteMacroFile("B.WMK", "' b\n");
        WriteMacroFile("a.wmk", "' a\n");
        WriteMacroFile("a.bmp", "BM");
        WriteMacroFile("readme.txt", "text\n");
        WriteMacroFile("Sub/x.wmk", "' x\n");
        WriteMacroFile("TextOnly/readme.txt", "text\n");
        MakeMacroFolder("Empty");
    }

    // The macro page inside an element-window stand-in, shown.
    CWMKTreeCtrl* OpenPage()
    {
        // The path in m_pHost has to be set before this call, since the page comes back with its
        // tree already filled.
        m_pFrame = std::make_unique<CSpyFrame>();
        m_pFrame->resize(300, 400);
        m_pPage = new CWMKDlg(m_pFrame.get());
        m_pPage->resize(300, 400);
        m_pFrame->show();
        // The click positions come from the laid-out items, so the window must be on screen first.
        // EXPECT is used because ASSERT can't return from a function with a result.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_pFrame.get()));
        return m_pPage->GetTree();
    }
    // The point is in viewport coordinates, so clicks must go to pTree->viewport() and not to the
    // tree itself. The item has to be visible: one inside a closed folder has no rectangle.
    QPoint Centre(CWMKTreeCtrl* pTree, QTreeWidgetItem* pItem)
    {
        return pTree->visualItemRect(pItem).center();
    }

    std::unique_ptr<CSpyFrame> m_pFrame;
    // Not deleted by the fixture; it is created on the frame held in m_pFrame.
    CWMKDlg* m_pPage = nullptr;
};

TEST_F(WMKTreeTest, ListsFoldersFirstThenMacroFilesWithoutCase)
{
    CWMKTreeCtrl* pTree = OpenPage();
    EXPECT_EQ(ChildTexts(pTree),
              (QStringList{Q("Empty"), Q("Sub"), Q("TextOnly"), Q("a"), Q("B")}));
    EXPECT_EQ(CWMKTreeCtrl::GetData(TopItem(pTree, "B"))->m_strPath, MacroPath("B.WMK"));
    EXPECT_TRUE(CWMKTreeCtrl::GetData(TopItem(pTree, "B"))->m_bIsFile);
    EXPECT_FALSE(CWMKTreeCtrl::GetData(TopItem(pTree, "Sub"))->m_bIsFile);
    // An empty folder cannot be opened; one with only other files can, and opens empty.
    EXPECT_EQ(TopItem(pTree, "Empty")->childCount(), 0);
    QTreeWidgetItem* pTextOnly = TopItem(pTree, "TextOnly");
    ASSERT_EQ(pTextOnly->childCount(), 1);
    // The placeholder carries no item data. It is there only so that the folder can be opened, and
    // expanding replaces it with the real listing, which is empty here.
    EXPECT_EQ(CWMKTreeCtrl::GetData(pTextOnly->child(0)), nullptr);
    pTextOnly->setExpanded(true);
    EXPECT_EQ(pTextOnly->childCount(), 0);
    QTreeWidgetItem* pSub = TopItem(pTree, "Sub");
    pSub->setExpanded(true);
    EXPECT_EQ(ChildTexts(pTree, pSub), QStringList{Q("x")});
    EXPECT_EQ(CWMKTreeCtrl::GetData(pSub->child(0))->m_strPath, MacroPath("Sub/x.wmk"));
}

TEST_F(WMKTreeTest, ReopeningAFolderReadsItAfresh)
{
    CWMKTreeCtrl* pTree = OpenPage();
    QTreeWidgetItem* pSub = TopItem(pTree, "Sub");
    pSub->setExpanded(true);
    WriteMacroFile("Sub/w.wmk", "' w\n");
    // The open folder still shows its old listing: a new file on disk appears only after closing
    // and opening again.
    EXPECT_EQ(ChildTexts(pTree, pSub), QStringList{Q("x")});
    pSub->setExpanded(false);
    EXPECT_EQ(pSub->childCount(), 1); // the empty child, to open it again
    pSub->setExpanded(true);
    EXPECT_EQ(ChildTexts(pTree, pSub), (QStringList{Q("w"), Q("x")}));
    // Refreshing rebuilds from the stored root and frees all item data.
    pTree->Refresh();
    // Before the refresh seven items held data: the five at the top plus w and x in Sub. Back at
    // five, the two from Sub are gone; placeholders don't count, as they have no data.
    EXPECT_EQ(pTree->GetDataCount(), 5);
}

TEST_F(WMKTreeTest, MissingMacroFolderShowsNothing)
{
    m_pHost->m_strMacroPath = MacroPath("Nowhere");
    EXPECT_EQ(OpenPage()->topLevelItemCount(), 0);
}

TEST_F(WMKTreeTest, EmptyMacroFolderShowsTheDrives)
{
    // Each drive is a folder under "drives". "unc" is created as well but must be missing from the
    // list, and "d" appears under the name from its .wmn file instead of its letter.
    std::filesystem::create_directories(m_root / "drives" / "c" / "Makros");
    std::filesystem::create_directories(m_root / "drives" / "d");
    std::filesystem::create_directories(m_root / "drives" / "unc");
    WritePrivateProfileString(L"deu", L"NAME", L"Daten",
                              CString::FromUtf8((m_root / "drives" / "d" / ".wmn").string()));
    // An empty path asks for the drives, unlike a path to a folder that doesn't exist, which shows
    // nothing.
    m_pHost->m_strMacroPath.Empty();
    CWMKTreeCtrl* pTree = OpenPage();
    EXPECT_EQ(ChildTexts(pTree), (QStringList{Q("C:"), Q("Daten")}));
    EXPECT_EQ(CWMKTreeCtrl::GetData(TopItem(pTree, "C:"))->m_strPath, CString(L"C:"));
    QTreeWidgetItem* pC = TopItem(pTree, "C:");
    pC->setExpanded(true);
    EXPECT_EQ(ChildTexts(pTree, pC), QStringList{Q("Makros")});
    EXPECT_EQ(CWMKTreeCtrl::GetData(pC->child(0))->m_strPath, CString(L"C:/Makros"));
}

TEST_F(WMKTreeTest, SelectingSendsThePreviewPathAndOpeningRunsMacroFiles)
{
    CWMKTreeCtrl* pTree = OpenPage();
    QTreeWidgetItem* pA = TopItem(pTree, "a");
    QTest::mouseClick(pTree->viewport(), Qt::LeftButton, {}, Centre(pTree, pA));
    // Exactly one call also proves that filling and showing the page sent nothing by itself.
    ASSERT_EQ(m_pFrame->m_calls.size(), 1u);
    EXPECT_EQ(m_pFrame->m_calls[0].nMessage, 2045);
    EXPECT_EQ(m_pFrame->m_calls[0].wParam, 1000);
    EXPECT_EQ(m_pFrame->m_calls[0].strPath, Upper(MacroPath("a.bmp")));
    EXPECT_TRUE(CTools::FileExists(m_pFrame->m_calls[0].strPath)); // case is mapped

    QTest::mouseDClick(pTree->viewport(), Qt::LeftButton, {}, Centre(pTree, pA));
    ASSERT_EQ(m_pFrame->Count(2046), 1);
    // The macro path keeps its letter case, while the preview path above was turned to capitals.
    EXPECT_EQ(m_pFrame->m_calls.back().strPath, MacroPath("a.wmk"));
    EXPECT_EQ(m_pFrame->m_calls.back().wParam, 1000);

    pTree->setFocus();
    QTest::keyClick(pTree, Qt::Key_Return);
    EXPECT_EQ(m_pFrame->Count(2046), 2);
    EXPECT_EQ(m_pFrame->m_calls.back().strPath, MacroPath("a.wmk"));
}

TEST_F(WMKTreeTest, FoldersOpenOnDoubleClickAndReturnIsLeftToTheTree)
{
    CWMKTreeCtrl* pTree = OpenPage();
    QTreeWidgetItem* pSub = TopItem(pTree, "Sub");
    QTest::mouseClick(pTree->viewport(), Qt::LeftButton, {}, Centre(pTree, pSub));
    ASSERT_EQ(m_pFrame->Count(2045), 1);
    // A folder's preview path keeps its case and is sent even though Sub holds no .bmp file.
    EXPECT_EQ(m_pFrame->m_calls.back().strPath, MacroPath("Sub") + L"/.bmp");

    QTest::mouseDClick(pTree->viewport(), Qt::LeftButton, {}, Centre(pTree, pSub));
    EXPECT_TRUE(pSub->isExpanded());
    EXPECT_EQ(ChildTexts(pTree, pSub), QStringList{Q("x")});
    pTree->setFocus();
    QTest::keyClick(pTree, Qt::Key_Return);
    EXPECT_EQ(m_pFrame->Count(2046), 0);

    // Down to the macro file inside: Return runs it.
    QTest::keyClick(pTree, Qt::Key_Down);
    EXPECT_EQ(m_pFrame->m_calls.back().strPath, Upper(MacroPath("Sub/x.BMP")));
    QTest::keyClick(pTree, Qt::Key_Return);
    ASSERT_EQ(m_pFrame->Count(2046), 1);
    EXPECT_EQ(m_pFrame->m_calls.back().strPath, MacroPath("Sub/x.wmk"));
}

TEST_F(WMKTreeTest, WithoutAnElementWindowNothingIsSent)
{
    // No frame is passed, so the selection and Return below have no receiver for their messages.
    CWMKDlg page;
    CWMKTreeCtrl* pTree = page.GetTree();
    pTree->setCurrentItem(TopItem(pTree, "a"));
    QTest::keyClick(pTree, Qt::Key_Return); // must neither crash nor run
    EXPECT_TRUE(pTree->currentItem()->isSelected());
}

struct NameCase
{
    const char* pszCase;
    const char* pszNameFile; // written as the file "A.WMN" beside "A.WMK"
    // Index into the languages: in the cases below 0 reads [deu], 1 [enu], 2 [fra] and 21, the
    // last, [hun].
    int nLanguage;
    const wchar_t* pszExpected;
};

class WMKNameTest : public MacrosTest, public ::testing::WithParamInterface<NameCase>
{};

// The name is looked up in the requested section, then [enu], then [deu]; a blank one counts as
// missing. If none is left, the file name without extension is used: with only [fra] present,
// language 1 gives "A", not "Mur".
TEST_P(WMKNameTest, NameFileGivesTheDisplayName)
{
    const NameCase& c = GetParam();
    WriteMacroFile("A.WMK", "' a\n");
    // An empty text means no name file at all, not an empty one.
    if (*c.pszNameFile)
        WriteMacroFile("A.WMN", c.pszNameFile);
    EXPECT_EQ(CWMKTreeCtrl::GetDisplayName(MacroPath("A.WMK"), true, c.nLanguage),
              CString(c.pszExpected));
}

INSTANTIATE_TEST_SUITE_P(
    Languages, WMKNameTest,
    ::testing::Values(
        NameCase{"CurrentLanguage", "[deu]\nNAME=Wand\n[enu]\nNAME=Wall\n", 0, L"Wand"},
        NameCase{"English", "[deu]\nNAME=Wand\n[enu]\nNAME=Wall\n", 1, L"Wall"},
        NameCase{"FallsBackToEnglish", "[deu]\nNAME=Wand\n[enu]\nNAME=Wall\n", 2, L"Wall"},
        NameCase{"ThenToGerman", "[deu]\nNAME=Wand\n", 2, L"Wand"},
        NameCase{"BlankNameFallsBack", "[fra]\nNAME=   \n[enu]\nNAME=Wall\n", 2, L"Wall"},
        NameCase{"Trimmed", "[fra]\nNAME=  Mur  \n", 2, L"Mur"},
        NameCase{"LastLanguage", "[hun]\nNAME=Fal\n[enu]\nNAME=Wall\n", 21, L"Fal"},
        NameCase{"IndexOutOfRange", "[deu]\nNAME=Wand\n", 22, L"Wand"},
        NameCase{"NoUsableName", "[fra]\nNAME=Mur\n", 1, L"A"},
        NameCase{"NoNameFile", "", 0, L"A"}),
    [](const ::testing::TestParamInfo<NameCase>& info) { return std::string(info.param.pszCase); });

TEST_F(MacrosTest, FolderNamesComeFromTheNameFileInside)
{
    WriteMacroFile("Waende/.wmn", "[enu]\nNAME=Walls\n");
    MakeMacroFolder("Decken");
    EXPECT_EQ(CWMKTreeCtrl::GetDisplayName(MacroPath("Waende"), false, 1), CString(L"Walls"));
    // The trailing slash must not disturb the lookup, and language 0 finds no [deu] section, so
    // the English name is used.
    EXPECT_EQ(CWMKTreeCtrl::GetDisplayName(MacroPath("Waende/"), false, 0), CString(L"Walls"));
    EXPECT_EQ(CWMKTreeCtrl::GetDisplayName(MacroPath("Decken"), false, 0), CString(L"Decken"));
    // A name file in another letter case is found (c.wmk with c.wmn).
    WriteMacroFile("c.wmk", "' c\n");
    WriteMacroFile("c.wmn", "[deu]\nNAME=Decke\n");
    EXPECT_EQ(CWMKTreeCtrl::GetDisplayName(MacroPath("c.wmk"), true, 0), CString(L"Decke"));
}

// A file path is turned to capitals, and its first ".WMK" is swapped for ".BMP" only when it ends
// the path; otherwise ".BMP" is appended. A folder keeps its case, loses trailing slashes and gets
// "/.bmp". The paths are plain text and need not exist.
TEST(WMKPreviewPath, FilesSwapTheirExtensionFoldersHoldADotBmp)
{
    const struct
    {
        const wchar_t* pszPath;
        bool bIsFile;
        const wchar_t* pszExpected;
    } cases[] = {
        {L"/m/Sub/a.wmk", true, L"/M/SUB/A.BMP"},
        {L"/m/B.WMK", true, L"/M/B.BMP"},
        {L"/m/a.wmk.old", true, L"/M/A.WMK.OLD.BMP"},
        {L"/m/x.wmk/y.wmk", true, L"/M/X.WMK/Y.WMK.BMP"}, // the first .WMK is not at the end
        {L"/m/Sub", false, L"/m/Sub/.bmp"},
        {L"/m/Sub//", false, L"/m/Sub/.bmp"},
        {L"C:", false, L"C:/.bmp"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(CWMKTreeCtrl::GetPreviewPath(CDirData(c.pszPath, c.bIsFile)),
                  CString(c.pszExpected))
            << CString(c.pszPath).ToUtf8();
    }
}

// The comparison runs over the full path including the extension, so "a.wmk" precedes "Ab.wmk"
// because "." sorts before "b". "A.WMK" and "a.wmk" are equal without case, yet both stay in the
// array.
TEST(WMKSortStringArray, SortsWholeTextsWithoutCase)
{
    CSortStringArray a;
    for (const wchar_t* s : {L"/m/b.wmk", L"/m/A.WMK", L"/m/C.wmk", L"/m/a.wmk", L"/m/Ab.wmk"})
        a.Add(s);
    a.Sort();
    const wchar_t* expected[] = {L"/m/A.WMK", L"/m/a.wmk", L"/m/Ab.wmk", L"/m/b.wmk", L"/m/C.wmk"};
    ASSERT_EQ(a.GetSize(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(a[i], CString(expected[i])) << i;
}
