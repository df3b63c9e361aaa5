// The property form and the record dialogs in the element window, as a
// person uses them: a row chosen in the object list, the record dialog run
// by a double click, the new-record chooser by the insert command and the
// header dialog by the header command, each typed into and closed with OK;
// the element, the list, the 3D view's selection, the document's modified
// flag and Undo afterwards.
#include "FormTestApp.h"

#include "editing/CDlgChoose.h"
#include "editing/CDlgEdit.h"
#include "editing/CDlgHeader.h"
#include "editing/CRecordDialogs.h"
#include "editing/RegisterEditingPages.h"

#include "view/CChildFrame.h"
#include "view/CColorListBox.h"
#include "view/CDetailTabView.h"
#include "view/CTabView.h"
#include "view/CZavEdView.h"

#include "core/CElementText.h"
#include "core/CTools.h"
#include "core/ZavTyp.h"
#include "model/C3DObject.h"
#include "platform/PrivateProfile.h"
#include "zavfile/CZavFile.h"
#include "zavfile/CZavObjectList.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace
{
// What the refresh after an edit leaves of the element: each listed
// object's line, id, places from the layer calculation and state code, the
// draw lists, and the object list's rows with their colours.
struct RefreshedElement
{
    std::vector<std::wstring> lines;
    std::vector<unsigned> ids;
    std::vector<std::vector<double>> places;
    std::vector<int> states;
    std::vector<const CObject*> front, back, marked;
    std::vector<std::pair<std::wstring, unsigned>> rows;
};

std::vector<const CObject*> Entries(CObList* pList)
{
    std::vector<const CObject*> v;
    for (POSITION pos = pList->GetHeadPosition(); pos;)
        v.push_back(pList->GetNext(pos));
    return v;
}

RefreshedElement Refreshed(CZavFile& file, CColorListBox* pRows)
{
    RefreshedElement e;
    CZavObjectList* pList = file.GetObjectList();
    for (POSITION pos = pList->GetHeadPosition(); pos;)
    {
        C3DObject* p = static_cast<C3DObject*>(pList->GetNext(pos));
        e.lines.push_back(W(p->GetOrgString()));
        e.ids.push_back(p->GetId());
        e.places.push_back({p->GetXLU().GetValue(), p->GetYLU().GetValue(), p->GetZLU().GetValue(),
                            p->GetHoehe().GetValue(), p->GetMprPointZ().GetValue()});
        e.states.push_back(p->GetUngueltig());
    }
    e.front = Entries(file.m_plFrontDrawList);
    e.back = Entries(file.m_plBackDrawList);
    e.marked = Entries(file.m_plMarkedList);
    for (int i = 0; pRows && i < pRows->count(); ++i)
        e.rows.emplace_back(pRows->item(i)->text().toStdWString(),
                            pRows->item(i)->data(CColorListBox::kColourRole).toUInt());
    return e;
}

void ExpectSame(const RefreshedElement& a, const RefreshedElement& b, const std::string& what)
{
    EXPECT_EQ(a.lines, b.lines) << what;
    EXPECT_EQ(a.ids, b.ids) << what;
    EXPECT_EQ(a.places, b.places) << what;
    EXPECT_EQ(a.states, b.states) << what;
    EXPECT_TRUE(a.front == b.front) << what << ": front draw list";
    EXPECT_TRUE(a.back == b.back) << what << ": back draw list";
    EXPECT_TRUE(a.marked == b.marked) << what << ": marked list";
    EXPECT_EQ(a.rows, b.rows) << what;
}

class RecordDialogsWindowTest : public FormTest
{
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display)
            GTEST_SKIP() << "needs an X display (Xvfb) for the 3D view";
        if (RanWindowTestInOwnProcess())
            GTEST_SKIP() << "ran in a process of its own, whose application has OpenGL";
        // The program's dialogs in place of the scripted ones.
        m_pDialogs.reset();
        m_pReal = std::make_unique<CRecordDialogs>();
        RegisterEditingPages();
        m_pFrame = std::make_unique<CChildFrame>(&m_doc);
        m_pFrame->resize(1000, 700);
        m_pFrame->show();
        (void)QTest::qWaitForWindowExposed(m_pFrame.get(), 5000);
        QApplication::processEvents();
        m_pWin = qobject_cast<CZavEdFormDetail*>(m_pFrame->GetBottomTabView()->GetPage(0));
        ASSERT_NE(m_pWin, nullptr);
    }
    void TearDown() override
    {
        m_pFrame.reset();
        m_pReal.reset();
        CTabView::UnregisterPage(131);
        FormTest::TearDown();
    }
    // Runs f on the dialog of type T as soon as it shows.
    template <class T>
    static void WhenShown(std::function<void(T*)> f)
    {
        QTimer::singleShot(20, [f] {
            for (QWidget* w : QApplication::topLevelWidgets())
            {
                if (auto* d = dynamic_cast<T*>(w); d && d->isVisible())
                    return f(d);
            }
            WhenShown<T>(f);
        });
    }
    // The element's type texts with a name for the type nTyp, which the
    // chooser offers only so (it lists named types); at the end the
    // restore is in place again and the element has no type texts.
    struct NamedType
    {
        static CString Language(const wchar_t* pszName)
        {
            const CString lang = CTools::GetLanguageFilePath(0, L"ZavWorks");
            WritePrivateProfileString(L"Sprache", L"8000", pszName, lang);
            return lang;
        }
        NamedType(CZavFile& f, int nTyp, const wchar_t* pszName)
            : file(f), texts(Language(pszName), L"Sprache", 104, 0, 0)
        {
            texts.ResetLists();
            texts.SetName1(nTyp, 8000);
            file.SetTypeTexts(&texts);
        }
        ~NamedType()
        {
            CZavFile::SetRestoreInPlace(true);
            file.SetTypeTexts(nullptr);
        }
        CZavFile& file;
        CElementText texts;
    };
    // The record kind chosen in the insert chooser, its record dialog
    // filled by f, as soon as the chooser shows.
    static void ChooseWhenShown(const char* pszKind, std::function<void(CDlgEdit*)> f)
    {
        const QString strKind = QString::fromLatin1(pszKind);
        WhenShown<CDlgChoose>([strKind, f](CDlgChoose* c) {
            QTreeWidget* t = c->Tree();
            const QList<QTreeWidgetItem*> hits =
                t->findItems(strKind, Qt::MatchExactly | Qt::MatchRecursive);
            ASSERT_FALSE(hits.isEmpty());
            t->setCurrentItem(hits.front());
            hits.front()->setSelected(true);
            WhenShown<CDlgEdit>(f);
            c->accept();
            if (c->isVisible())
            {
                ADD_FAILURE() << "the chooser refused OK";
                c->done(QDialog::Rejected);
            }
        });
    }
    static void Type(QLineEdit* p, const char* pszText)
    {
        p->selectAll();
        QTest::keyClick(p, Qt::Key_Delete);
        QTest::keyClicks(p, QString::fromUtf8(pszText));
    }
    static void Click(QWidget* p) { QTest::mouseClick(p, Qt::LeftButton); }
    // OK as a person presses it; a dialog that refused it is closed, so
    // that the test goes on and fails on what it checks.
    static void PressOK(QDialog* d, QWidget* pButton)
    {
        Click(pButton);
        if (d->isVisible())
        {
            ADD_FAILURE() << "the dialog refused OK";
            d->done(QDialog::Rejected);
        }
    }
    int WinRowOf(int nTyp)
    {
        for (int i = 0; i < m_pWin->GetObjectListBox()->count(); ++i)
            if (m_pWin->GetObjectAtRow(i)->GetTyp() == nTyp)
                return i;
        return -1;
    }
    void ClickWinRow(int nRow, bool bDouble)
    {
        CDetailListBox* pList = m_pWin->GetObjectListBox();
        pList->scrollToItem(pList->item(nRow));
        QApplication::processEvents();
        const QRect rc = pList->visualItemRect(pList->item(nRow));
        QTest::mouseClick(pList->viewport(), Qt::LeftButton, Qt::NoModifier, rc.center());
        if (bDouble)
            QTest::mouseDClick(pList->viewport(), Qt::LeftButton, Qt::NoModifier, rc.center());
        QApplication::processEvents();
    }

    // The record dialog on the first row of the type, one field typed, OK.
    void EditInDialog(int nTyp, int nField, const char* pszValue)
    {
        const int nRow = WinRowOf(nTyp);
        ASSERT_GE(nRow, 0) << nTyp;
        WhenShown<CDlgEdit>([nField, pszValue](CDlgEdit* d) {
            Type(d->Field(nField), pszValue);
            PressOK(d, d->Control(CDlgEdit::kOK));
        });
        ClickWinRow(nRow, true);
    }
    // The element as the refresh of every object leaves it: the rebuild, the
    // list refilled with the selected object as the changed one, and the
    // layer calculation.
    RefreshedElement FullyRefreshed()
    {
        m_doc.m_file.RebuildAll();
        m_pFrame->RefreshAfterEdit();
        m_doc.m_file.CalcLayers();
        return Refreshed(m_doc.m_file, m_pWin->GetObjectListBox());
    }

    std::unique_ptr<CRecordDialogs> m_pReal;
    std::unique_ptr<CChildFrame> m_pFrame;
    CZavEdFormDetail* m_pWin = nullptr;
};

TEST_F(RecordDialogsWindowTest, ADoubleClickedRowIsEditedInTheRecordDialogAndUndoTakesItBack)
{
    const std::vector<std::wstring> before = Lines();
    const int nRow = WinRowOf(ZavTyp::kQS);
    ASSERT_GE(nRow, 0);
    WhenShown<CDlgEdit>([](CDlgEdit* d) {
        Type(d->Field(22010), "2500");
        PressOK(d, d->Control(CDlgEdit::kOK));
    });
    ClickWinRow(nRow, true);
    C3DObject* p = m_pWin->GetSelectedObject();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(W(p->GetOrgString()), L"QS       2500,60,160,0,60,2,Stiel,2200;");
    EXPECT_TRUE(m_doc.m_bModified);
    EXPECT_EQ(UndoCount(), 1);
    // The list and the fields show the changed record and the view has it.
    // Fault: the double click's own row handling, after the refill had
    // scrolled the list, selected the row then under the mouse.
    EXPECT_EQ(m_pWin->GetObjectAtRow(nRow), p);
    EXPECT_EQ(m_pWin->GetValueField(22120)->text().toStdString(), "2500");
    EXPECT_EQ(m_pFrame->GetView()->GetSelectedObject(), p);
    m_pWin->Undo();
    EXPECT_EQ(Lines(), before);
    EXPECT_EQ(m_pWin->GetObjectListBox()->count(), static_cast<int>(Rows().size()));
}

TEST_F(RecordDialogsWindowTest, UndoAndRedoKeepTheRowAndShowTheRecordAsItIsNow)
{
    // Fault: after Undo the fields showed the undone value and the row was lost.
    const int nRow = WinRowOf(ZavTyp::kQS);
    ASSERT_GE(nRow, 0);
    WhenShown<CDlgEdit>([](CDlgEdit* d) {
        Type(d->Field(22010), "2500");
        PressOK(d, d->Control(CDlgEdit::kOK));
    });
    ClickWinRow(nRow, true);
    struct Step
    {
        bool bUndo;
        const char* pszValue;
    };
    for (const Step& s : {Step{true, "2680"}, Step{false, "2500"}, Step{true, "2680"}})
    {
        s.bUndo ? m_pWin->Undo() : m_pWin->Redo();
        int nSelected = -1;
        C3DObject* p = m_pWin->GetSelectedObject(&nSelected);
        EXPECT_EQ(nSelected, nRow) << s.pszValue;
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(m_pWin->GetValueField(22120)->text().toStdString(), s.pszValue);
        EXPECT_TRUE(m_pWin->GetValueField(22120)->isVisibleTo(m_pWin));
        EXPECT_EQ(m_pFrame->GetView()->GetSelectedObject(), p);
        EXPECT_TRUE(m_doc.m_bModified);
    }
}

// Counts the paint events a widget gets.
class CPaintCount : public QObject
{
public:
    explicit CPaintCount(QWidget* p) { p->installEventFilter(this); }
    int n = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        n += e->type() == QEvent::Paint;
        return false;
    }
};

TEST_F(RecordDialogsWindowTest, OkRepaintsTheWindowOnceTheRefreshesAfterTheDialogAreDone)
{
    // Each repaint of the window composes and shows all of it: the list and
    // the view repaint once after OK, with the changed record, and the
    // window paints again afterwards.
    CZavEdView* pView = m_pFrame->GetView();
    CPaintCount list(m_pWin->GetObjectListBox()->viewport());
    int nFrames = 0;
    WhenShown<CDlgEdit>([&](CDlgEdit* d) {
        Type(d->Field(22010), "2500");
        list.n = 0;
        nFrames = pView->GetFramesPainted();
        PressOK(d, d->Control(CDlgEdit::kOK));
    });
    ClickWinRow(WinRowOf(ZavTyp::kQS), true);
    QTRY_VERIFY(m_pFrame->updatesEnabled());
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    EXPECT_EQ(W(m_pWin->GetSelectedObject()->GetOrgString()),
              L"QS       2500,60,160,0,60,2,Stiel,2200;");
    EXPECT_EQ(list.n, 1);
    EXPECT_EQ(pView->GetFramesPainted() - nFrames, 1);
    m_pWin->GetObjectListBox()->viewport()->update();
    QTRY_COMPARE(list.n, 2);
}

TEST_F(RecordDialogsWindowTest, ARefusedOkLeavesTheWindowPainting)
{
    const std::vector<std::wstring> before = Lines();
    bool bStillShown = false;
    WhenShown<CDlgEdit>([&](CDlgEdit* d) {
        Type(d->Field(22010), "-5");
        Click(d->Control(CDlgEdit::kOK));
        bStillShown = d->isVisible();
        QTRY_VERIFY(m_pFrame->updatesEnabled());
        d->done(QDialog::Rejected);
    });
    ClickWinRow(WinRowOf(ZavTyp::kQS), true);
    EXPECT_TRUE(bStillShown);
    EXPECT_TRUE(m_pFrame->updatesEnabled());
    EXPECT_EQ(Lines(), before);
    EXPECT_EQ(UndoCount(), 0);
}

TEST_F(RecordDialogsWindowTest, AnUnchangedOkInTheRecordDialogChangesNothing)
{
    const std::vector<std::wstring> before = Lines();
    ClickWinRow(WinRowOf(ZavTyp::kQS), false);
    WhenShown<CDlgEdit>([](CDlgEdit* d) { PressOK(d, d->Control(CDlgEdit::kOK)); });
    m_pWin->EditSelectedObject(TRUE);
    EXPECT_EQ(Lines(), before);
    EXPECT_FALSE(m_doc.m_bModified);
    EXPECT_EQ(UndoCount(), 0);
    EXPECT_EQ(m_pWin->GetLastCommand(), CZavEdFormDetail::kModeNone);
}

TEST_F(RecordDialogsWindowTest, TheChooserInsertsANewRecordThatTheRecordDialogFillsIn)
{
    NamedType named(m_doc.m_file, ZavTyp::kBOX, L"Bohrung X");
    const std::vector<std::wstring> before = Lines();
    const int nBoxes = CountLines(L"BOX");
    ClickWinRow(WinRowOf(ZavTyp::kUG), false);
    ChooseWhenShown("BOX", [](CDlgEdit* d) {
        EXPECT_EQ(d->Values().m_strType.ToUtf8(), "Bohrung_X");
        Type(d->Field(22016), "333");
        PressOK(d, d->Control(CDlgEdit::kOK));
    });
    m_pWin->InsertNewObject(TRUE);
    m_doc.m_file.SetTypeTexts(nullptr);
    EXPECT_EQ(CountLines(L"BOX"), nBoxes + 1);
    C3DObject* p = m_pWin->GetSelectedObject();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->GetTyp(), ZavTyp::kBOX);
    EXPECT_NE(W(p->GetOrgString()).find(L"333"), std::wstring::npos) << W(p->GetOrgString());
    EXPECT_TRUE(m_doc.m_bModified);
    while (UndoCount() > 0)
        m_pWin->Undo();
    EXPECT_EQ(Lines(), before);
}

// Fault: a comment inserted while a part is selected takes the part as its
// own (as every new record does); when a step read the part and the
// comment again, in place or in full, the part ended first and the view,
// told that the comment ends, went on from the comment to the freed part.
// The comment is inserted, the part edited, and the steps undone and
// redone both ways, the view painted between them.
TEST_F(RecordDialogsWindowTest, ACommentOnAPartEndsAfterThePartInEveryUndoStep)
{
    NamedType named(m_doc.m_file, ZavTyp::kTXT, L"Notiz");
    CElementText& texts = named.texts;
    CZavEdView* pView = m_pFrame->GetView();
    // The view draws what a step left, so that the next one ends objects
    // of a frame it knows.
    auto painted = [&] {
        pView->update();
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
    };
    // The first stud's line: the stud the comment is inserted on.
    auto studLine = [this] {
        for (const std::wstring& s : Lines())
            if (s.rfind(L"QS ", 0) == 0)
                return s;
        return std::wstring();
    };
    QTRY_VERIFY(pView->GetFramesPainted() > 0);
    for (const bool bInPlace : {true, false})
    {
        CZavFile::SetRestoreInPlace(bInPlace);
        texts.ResetLists(); // a read in full names the types anew
        texts.SetName1(ZavTyp::kTXT, 8000);
        const std::vector<std::wstring> before = Lines();
        const std::wstring stud = studLine();
        painted();
        ClickWinRow(WinRowOf(ZavTyp::kQS), false);
        C3DObject* pStud = m_pWin->GetSelectedObject();
        ASSERT_NE(pStud, nullptr);
        ChooseWhenShown("TXT", [](CDlgEdit* d) {
            Type(d->Field(22006), "Notiz");
            PressOK(d, d->Control(CDlgEdit::kOK));
        });
        m_pWin->InsertNewObject(TRUE);
        C3DObject* pNote = m_pWin->GetSelectedObject();
        ASSERT_NE(pNote, nullptr);
        ASSERT_EQ(pNote->GetTyp(), ZavTyp::kTXT);
        EXPECT_EQ(pNote->GetParentBauteil(), pStud);
        const int nInserted = UndoCount();
        painted();
        EditInDialog(ZavTyp::kQS, 22010, "2500");
        const std::wstring edited = studLine();
        ASSERT_NE(edited, stud);
        painted();
        m_pWin->Undo();
        EXPECT_EQ(studLine(), stud) << bInPlace;
        EXPECT_EQ(UndoCount(), nInserted);
        painted();
        while (UndoCount() > 0)
        {
            m_pWin->Undo();
            painted();
        }
        EXPECT_EQ(Lines(), before) << bInPlace;
        for (int i = 0; i < nInserted + 1; ++i)
        {
            m_pWin->Redo();
            painted();
        }
        EXPECT_EQ(studLine(), edited) << bInPlace;
        EXPECT_EQ(CountLines(L"TXT     Notiz"), 1) << bInPlace;
        while (UndoCount() > 0)
            m_pWin->Undo();
        EXPECT_EQ(Lines(), before) << bInPlace;
    }
}

// A comment inserted on a stud (whose keyword is followed by seven blanks)
// is the line the reader makes of it, "TXT" padded to eight columns: the
// save after the insert writes what the save after its undo and redo (which
// read the line anew, in place or in full) writes, and what a read of the
// saved file writes again. The status line shows what a click on the new
// row shows.
TEST_F(RecordDialogsWindowTest, AnInsertedCommentIsTheLineItsUndoAndRedoGive)
{
    NamedType named(m_doc.m_file, ZavTyp::kTXT, L"Notiz");
    CElementText& texts = named.texts;
    for (const bool bInPlace : {true, false})
    {
        SCOPED_TRACE(bInPlace ? "in place" : "in full");
        CZavFile::SetRestoreInPlace(bInPlace);
        texts.ResetLists();
        texts.SetName1(ZavTyp::kTXT, 8000);
        const int nStudRow = WinRowOf(ZavTyp::kQS);
        ASSERT_GE(nStudRow, 0);
        ClickWinRow(nStudRow, false);
        C3DObject* pStud = m_pWin->GetSelectedObject();
        ASSERT_NE(pStud, nullptr);
        ASSERT_EQ(W(pStud->GetOrgString()).rfind(L"QS       ", 0), 0u) << W(pStud->GetOrgString());
        ASSERT_FALSE(m_doc.m_strInfo.IsEmpty()) << "the stud shows no status";
        ChooseWhenShown("TXT", [](CDlgEdit* d) {
            Type(d->Field(22006), "Notiz");
            PressOK(d, d->Control(CDlgEdit::kOK));
        });
        const int nSteps = UndoCount(), nTexts = CountLines(L"TXT");
        QTest::keyClick(m_pWin->GetObjectListBox(), Qt::Key_Insert);
        QApplication::processEvents();
        ASSERT_EQ(UndoCount(), nSteps + 1) << "one key press, one undo step";
        EXPECT_TRUE(m_doc.m_bModified);
        C3DObject* pNote = m_pWin->GetSelectedObject();
        ASSERT_NE(pNote, nullptr);
        ASSERT_EQ(pNote->GetTyp(), ZavTyp::kTXT);
        EXPECT_EQ(W(pNote->GetOrgString()), L"TXT     Notiz;");
        const CString strShown = m_doc.m_strInfo;
        const std::string inserted = m_doc.m_file.EncodeFile();
        const int nInserted = UndoCount();
        while (UndoCount() > nSteps)
            m_pWin->Undo();
        EXPECT_EQ(CountLines(L"TXT"), nTexts);
        while (UndoCount() < nInserted)
            m_pWin->Redo();
        EXPECT_EQ(m_doc.m_file.EncodeFile(), inserted) << "the undo and redo changed the bytes";
        // A click on the comment's row.
        int nRow = -1;
        ASSERT_NE(m_pWin->GetSelectedObject(&nRow), nullptr);
        ClickWinRow(WinRowOf(ZavTyp::kUG), false);
        ClickWinRow(nRow, false);
        ASSERT_EQ(m_pWin->GetSelectedObject()->GetTyp(), ZavTyp::kTXT);
        EXPECT_EQ(W(strShown), W(m_doc.m_strInfo)) << "the status line after the insert";
        // A read of the saved bytes writes them again.
        CZavFile read;
        const std::filesystem::path path = std::filesystem::path(m_root) / "inserted.zav";
        {
            std::ofstream out(path, std::ios::binary);
            out << inserted;
        }
        ASSERT_TRUE(read.Load(CString(path.wstring().c_str()), nullptr, nullptr));
        EXPECT_EQ(read.EncodeFile(), inserted);
        read.DeleteContents(false);
        while (UndoCount() > nSteps)
            m_pWin->Undo();
    }
}

// Apply in the dialog of a record just inserted, then OK: still one step,
// which one undo takes back whole.
TEST_F(RecordDialogsWindowTest, AnInsertIsOneUndoStepWhateverItsDialogApplied)
{
    NamedType named(m_doc.m_file, ZavTyp::kBOX, L"Bohrung X");
    ClickWinRow(WinRowOf(ZavTyp::kUG), false);
    const int nSteps = UndoCount(), nBoxes = CountLines(L"BOX");
    auto withDepth = [this](const wchar_t* psz) {
        int n = 0;
        for (const std::wstring& s : Lines())
            n += s.rfind(L"BOX", 0) == 0 && s.find(psz) != std::wstring::npos;
        return n;
    };
    ChooseWhenShown("BOX", [](CDlgEdit* d) {
        Type(d->Field(22016), "111");
        Click(d->Control(CDlgEdit::kApply));
        Type(d->Field(22016), "333");
        PressOK(d, d->Control(CDlgEdit::kOK));
    });
    m_pWin->InsertNewObject(TRUE);
    EXPECT_EQ(UndoCount(), nSteps + 1);
    EXPECT_EQ(CountLines(L"BOX"), nBoxes + 1);
    EXPECT_EQ(withDepth(L"333"), 1);
    EXPECT_TRUE(m_doc.m_bModified);
    m_pWin->Undo();
    EXPECT_EQ(CountLines(L"BOX"), nBoxes);
    EXPECT_EQ(UndoCount(), nSteps);
    m_pWin->Redo();
    EXPECT_EQ(withDepth(L"333"), 1);
    m_doc.m_file.SetTypeTexts(nullptr);
}

TEST_F(RecordDialogsWindowTest, TheHeaderDialogChangesTheHeaderAndUndoTakesItBack)
{
    const std::vector<std::wstring> before = Lines();
    WhenShown<CDlgHeader>([](CDlgHeader* d) {
        Type(d->Field(CDlgHeader::kDesignation), "Nordwand");
        PressOK(d, d->Control(IDOK));
    });
    m_pWin->EditHeader();
    EXPECT_EQ(CountLines(L"ELB     Nordwand;"), 1);
    EXPECT_TRUE(m_doc.m_bModified);
    EXPECT_EQ(m_pWin->GetHeaderField(1017)->text().toStdString(), "Nordwand");
    m_pWin->Undo();
    EXPECT_EQ(Lines(), before);
}
// After header OK the list lost its highlight while the form still showed
// the object.
TEST_F(RecordDialogsWindowTest, AfterHeaderOkTheListKeepsTheSelectedRow)
{
    const int nRow = WinRowOf(ZavTyp::kQS);
    ASSERT_GE(nRow, 0);
    ClickWinRow(nRow, false);
    C3DObject* pSelected = m_pWin->GetSelectedObject();
    ASSERT_NE(pSelected, nullptr);
    WhenShown<CDlgHeader>([](CDlgHeader* d) {
        Type(d->Field(CDlgHeader::kDesignation), "Nordwand");
        PressOK(d, d->Control(IDOK));
    });
    m_pWin->EditHeader();
    QApplication::processEvents();
    CDetailListBox* pList = m_pWin->GetObjectListBox();
    EXPECT_EQ(pList->currentRow(), nRow);
    ASSERT_NE(pList->item(nRow), nullptr);
    EXPECT_TRUE(pList->item(nRow)->isSelected());
    EXPECT_EQ(m_pWin->GetSelectedObject(), pSelected);
}

// Each edit in the record dialog refreshes only what it changed: the
// element, its draw lists and the object list stand as the refresh of every
// object leaves them, numbered as a fresh read of its lines numbers them; each
// undo step takes its edit back.
TEST_F(RecordDialogsWindowTest, AnEditInTheDialogLeavesWhatAFullRefreshLeaves)
{
    struct Case
    {
        int nTyp;
        int nField;
        const char* pszValue;
        const char* pszWhat;
    };
    const Case cases[] = {
        {ZavTyp::kQS, 22010, "2500", "a stud's length"},
        {ZavTyp::kBOX, 22016, "11", "a drilling of the sill"},
        {ZavTyp::kNR, 22010, "80", "a nail row's spacing"},
        {ZavTyp::kBT4, 22014, "150", "a module's member"},
        {ZavTyp::kPP, 22010, "10", "a board's vertex"},
        {ZavTyp::kUG, 22014, "200", "the sill's height: the frame's top"},
        {ZavTyp::kPLI1, 22014, "15", "a board's thickness: the layers"},
        {ZavTyp::kQS, 22010, "2680", "the stud again"},
    };
    std::vector<std::vector<std::wstring>> before;
    for (const Case& c : cases)
    {
        before.push_back(Lines());
        EditInDialog(c.nTyp, c.nField, c.pszValue);
        ASSERT_NE(Lines(), before.back()) << c.pszWhat;
        EXPECT_TRUE(m_doc.m_bModified);
        EXPECT_EQ(UndoCount(), static_cast<int>(before.size())) << c.pszWhat;
        const RefreshedElement edited = Refreshed(m_doc.m_file, m_pWin->GetObjectListBox());
        // A fresh read of the same lines numbers every object alike.
        const std::filesystem::path path = m_root / "reread.zav";
        ASSERT_TRUE(m_doc.m_file.WriteFile(CString(path.wstring())));
        CZavFile read;
        ASSERT_TRUE(read.Load(CString(path.wstring()), nullptr, nullptr));
        const RefreshedElement fresh = Refreshed(read, nullptr);
        EXPECT_EQ(fresh.ids, edited.ids) << c.pszWhat;
        EXPECT_EQ(fresh.lines.size(), edited.lines.size()) << c.pszWhat;
        read.DeleteContents(false);
        ExpectSame(edited, FullyRefreshed(), c.pszWhat);
    }
    for (size_t i = before.size(); i-- > 0;)
    {
        m_pWin->Undo();
        EXPECT_EQ(Lines(), before[i]) << cases[i].pszWhat;
        const RefreshedElement undone = Refreshed(m_doc.m_file, nullptr);
        const RefreshedElement full = FullyRefreshed();
        EXPECT_EQ(undone.places, full.places) << cases[i].pszWhat;
        EXPECT_TRUE(undone.front == full.front) << cases[i].pszWhat;
        EXPECT_TRUE(undone.back == full.back) << cases[i].pszWhat;
    }
}

// Apply in the record dialog shows the changed record's information as OK
// does for the same values, while the dialog is still open. Fault: the info
// text kept the record as it was before Apply until OK was pressed.
TEST_F(RecordDialogsWindowTest, ApplyShowsTheInfoTextThatOkShows)
{
    struct Case
    {
        int nTyp;
        int nField;
        const char* pszValue;
    };
    const Case cases[] = {{ZavTyp::kQS, 22010, "2500"},
                          {ZavTyp::kPLI1, 22014, "15"},
                          {ZavTyp::kBT4, 22014, "150"},
                          {ZavTyp::kPP, 22010, "10"}};
    for (const Case& c : cases)
    {
        const std::string what = std::to_string(c.nTyp) + " " + c.pszValue;
        const int nRow = WinRowOf(c.nTyp);
        ASSERT_GE(nRow, 0) << what;
        const int nUndo = UndoCount();
        CString strBefore, strApplied;
        WhenShown<CDlgEdit>([&](CDlgEdit* d) {
            strBefore = m_doc.m_strInfo;
            Type(d->Field(c.nField), c.pszValue);
            Click(d->Control(CDlgEdit::kApply));
            strApplied = m_doc.m_strInfo;
            PressOK(d, d->Control(CDlgEdit::kOK));
        });
        ClickWinRow(nRow, false);
        m_pWin->EditSelectedObject(TRUE);
        EXPECT_EQ(UndoCount(), nUndo + 1) << what << ": Apply and an unchanged OK, one step";
        EXPECT_TRUE(m_doc.m_bModified) << what;
        EXPECT_NE(W(strApplied), W(strBefore)) << what;
        EXPECT_EQ(W(strApplied), W(m_doc.m_strInfo)) << what;
    }
}

// Undo and redo fit the view again only when the step changed the element's
// sizes: a zoom stays over a step that left them, also where the header
// gives a size as "nan". Fault: a NaN size never compared equal to itself,
// so every step lost the zoom.
TEST_F(RecordDialogsWindowTest, AStepThatLeavesTheSizesKeepsTheZoom)
{
    for (const wchar_t* pszElm : {L"ELM     3000,2800,160,1;", L"ELM     3000,nan,160,1;"})
    {
        const std::string what = CString(pszElm).ToUtf8();
        CZavHeaderRecords h = m_doc.m_file.GetHeaderRecords();
        h.m_astrText[7] = CString(pszElm);
        m_doc.m_file.SetHeaderRecords(h);
        CZavEdView* pView = m_pFrame->GetView();
        pView->RefitToElement();
        EditInDialog(ZavTyp::kQS, 22010, "2500");
        ASSERT_GE(UndoCount(), 1) << what;
        pView->ZoomIn();
        ASSERT_TRUE(pView->Projection().m_bZoomed) << what;
        m_pWin->Undo();
        EXPECT_TRUE(pView->Projection().m_bZoomed) << what << ": undo";
        m_pWin->Redo();
        EXPECT_TRUE(pView->Projection().m_bZoomed) << what << ": redo";
        m_pWin->Undo();
    }
}
} // namespace
