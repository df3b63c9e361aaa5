// The record editor dialog as the operator uses it: real widgets, typed
// values, the three buttons, and the object, the element, its undo stack
// and the document's modified flag afterwards.
#include "EditingTestApp.h"

#include "editing/CDlgEdit.h"
#include "editing/CZavEdFormDetail.h"

#include "core/ZavTyp.h"
#include "model/C3DObject.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <map>
#include <memory>
#include <vector>

namespace
{
class DlgEditTest : public EditingTest
{
protected:
    std::unique_ptr<CDlgEdit> Open(C3DObject* p, int nMode = CDlgEdit::kModeEdit)
    {
        auto d = std::make_unique<CDlgEdit>();
        d->SetHost(&m_host);
        d->SetMode(nMode);
        d->SetObject(p, 0);
        d->SetZavFile(&m_file);
        d->Prepare();
        d->show();
        d->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(d.get()));
        return d;
    }
    static void Type(CDlgEdit& d, int nId, const char* pszText)
    {
        QLineEdit* p = d.Field(nId);
        p->setFocus();
        p->selectAll();
        QTest::keyClick(p, Qt::Key_Delete);
        QTest::keyClicks(p, QString::fromUtf8(pszText));
    }
    static void Press(CDlgEdit& d, int nId)
    {
        QTest::mouseClick(static_cast<QPushButton*>(d.Control(nId)), Qt::LeftButton);
    }
    static CString Line(C3DObject* p) { return p->GetOrgString(); }
    using Typed = std::vector<std::pair<int, const char*>>; // field id, text
    // Types the texts into p's dialog and presses OK: the line reads pszLine,
    // the edit is one undo step, the document is marked and no box came up;
    // Undo then gives the element back as it was.
    void EditAndUndo(C3DObject* p, const Typed& typed, const char* pszLine)
    {
        const std::string before = Output();
        const int nUndo = m_file.GetUndoCount();
        m_host.m_bModified = false;
        ASSERT_NE(p, nullptr) << pszLine;
        auto d = Open(p);
        for (const auto& [nId, pszText] : typed)
            Type(*d, nId, pszText);
        Press(*d, CDlgEdit::kOK);
        EXPECT_EQ(d->result(), QDialog::Accepted) << pszLine;
        EXPECT_EQ(Line(p).ToUtf8(), pszLine);
        EXPECT_EQ(m_file.GetUndoCount(), nUndo + 1) << pszLine;
        EXPECT_TRUE(m_host.m_bModified) << pszLine;
        EXPECT_TRUE(m_sink.Boxes().empty()) << m_sink.LastText().ToUtf8();
        d.reset();
        m_file.Undo();
        EXPECT_EQ(Output(), before) << pszLine;
    }
    // Each record of the element applied without a change keeps its line
    // byte for byte, and OK then pushes nothing and marks nothing; gives
    // the number of records checked.
    int ApplyEveryRecordUnchanged()
    {
        int nChecked = 0;
        CZavObjectList* pList = m_file.GetObjectList();
        for (POSITION pos = pList->GetHeadPosition(); pos;)
        {
            auto* p = static_cast<C3DObject*>(pList->GetNext(pos));
            const CString line = Line(p);
            auto d = Open(p);
            EXPECT_TRUE(d->ApplyToObject()) << line.ToUtf8();
            EXPECT_EQ(Line(p).ToUtf8(), line.ToUtf8());
            const int nUndo = m_file.GetUndoCount();
            Press(*d, CDlgEdit::kOK);
            EXPECT_EQ(d->result(), QDialog::Accepted) << line.ToUtf8();
            EXPECT_FALSE(d->IsModified());
            EXPECT_EQ(m_file.GetUndoCount(), nUndo);
            ++nChecked;
        }
        return nChecked;
    }
    struct ApplyCase
    {
        int nTyp;
        int nField;
        const char* pszValue;
        const char* pszMessage; // null: accepted
    };
    // Types the value into the first object of the type and applies it:
    // refused with the message, the record unchanged and the focus on the
    // field, or accepted without a message.
    void CheckApply(const ApplyCase& c)
    {
        C3DObject* p = FirstOfType(c.nTyp);
        const CString line = Line(p);
        auto d = Open(p);
        Type(*d, c.nField, c.pszValue);
        m_sink.Clear();
        Press(*d, CDlgEdit::kApply);
        if (!c.pszMessage)
        {
            EXPECT_TRUE(m_sink.Boxes().empty()) << c.nTyp << " " << c.pszValue;
            return;
        }
        EXPECT_EQ(m_sink.LastText().ToUtf8(), c.pszMessage) << c.nTyp << " " << c.pszValue;
        EXPECT_EQ(Line(p).ToUtf8(), line.ToUtf8());
        EXPECT_EQ(QApplication::focusWidget(), d->Field(c.nField));
    }
};

TEST_F(DlgEditTest, EveryRecordOfTheExampleComesBackExactlyWhenAppliedUnchanged)
{
    LoadFixture("records.zav");
    const auto applyAll = [this] { return ApplyEveryRecordUnchanged(); };
    EXPECT_GT(applyAll(), 40);
    // The refresh after an edit lets a board give its vertices their z and
    // a module its end record: the second round changes nothing at all.
    const std::string before = Output();
    applyAll();
    EXPECT_EQ(Output(), before);
    EXPECT_FALSE(m_host.m_bModified);
    EXPECT_TRUE(m_sink.Boxes().empty());
}
} // namespace

namespace
{
TEST_F(DlgEditTest, TypedValuesApplyAsOneUndoStepAndCancelPutsThemBack)
{
    LoadFixture("records.zav");
    C3DObject* p = FirstOfType(ZavTyp::kLS);
    const CString line = Line(p);
    const std::string before = Output();
    const int nUndo = m_file.GetUndoCount();
    auto d = Open(p);
    Type(*d, 22010, "600");
    Type(*d, 22006, "  Riegel2 ");
    Press(*d, CDlgEdit::kApply);
    EXPECT_EQ(Line(p).ToUtf8(), "LS       600,60,160,3185,1400,4,Riegel2,0;");
    EXPECT_EQ(d->Field(22006)->text().toStdString(), "Riegel2");
    // Fault: a loaded value was scrolled to its end, a long text's
    // beginning out of sight.
    EXPECT_EQ(d->Field(22006)->cursorPosition(), 0);
    EXPECT_EQ(d->Field(22010)->cursorPosition(), 0);
    EXPECT_EQ(m_file.GetUndoCount(), nUndo + 1);
    EXPECT_TRUE(m_host.m_bModified);
    EXPECT_GT(m_host.m_nRefreshes, 0);
    EXPECT_EQ(m_host.m_nLastLock, 1);
    EXPECT_FALSE(d->IsModified());
    // Cancel asks, and Yes puts the record, the undo stack and the
    // modified flag back as they were.
    m_sink.Answer(IDYES);
    Press(*d, CDlgEdit::kCancel);
    ASSERT_EQ(m_sink.Boxes().size(), 1u);
    EXPECT_EQ(m_sink.LastText().ToUtf8(), "T21002");
    EXPECT_EQ(m_sink.Boxes()[0].m_strCaption.ToUtf8(), "T21003 - [DlgEdit 1]");
    EXPECT_EQ(d->result(), QDialog::Rejected);
    EXPECT_EQ(Line(p).ToUtf8(), line.ToUtf8());
    EXPECT_EQ(Output(), before);
    EXPECT_EQ(m_file.GetUndoCount(), nUndo);
    EXPECT_FALSE(m_host.m_bModified);
}

TEST_F(DlgEditTest, OkWithAChangeIsOneUndoStepThatUndoTakesBack)
{
    LoadFixture("records.zav");
    C3DObject* p = FirstOfType(ZavTyp::kSZ);
    const std::string before = Output();
    auto d = Open(p);
    Type(*d, 22010, "512,5");
    Press(*d, CDlgEdit::kOK);
    EXPECT_EQ(d->result(), QDialog::Accepted);
    EXPECT_TRUE(d->IsModified()); // OK keeps no new saved copy
    EXPECT_EQ(Line(p).ToUtf8(), "SZ       512.5,120;");
    EXPECT_TRUE(m_host.m_bModified);
    m_file.Undo();
    EXPECT_EQ(Output(), before);
}

TEST_F(DlgEditTest, TypedValuesAreDroppedByCancelWithoutAQuestion)
{
    LoadFixture("records.zav");
    C3DObject* p = FirstOfType(ZavTyp::kSZ);
    const CString line = Line(p);
    const int nUndo = m_file.GetUndoCount();
    auto d = Open(p);
    Type(*d, 22010, "7");
    Press(*d, CDlgEdit::kCancel);
    EXPECT_EQ(d->result(), QDialog::Rejected);
    EXPECT_TRUE(m_sink.Boxes().empty());
    EXPECT_EQ(Line(p).ToUtf8(), line.ToUtf8());
    EXPECT_EQ(m_file.GetUndoCount(), nUndo);
}

// Fault mended: after an invalid number the values before it were applied.
TEST_F(DlgEditTest, AnInvalidNumberAppliesNothingAndTheFocusGoesToIt)
{
    LoadFixture("records.zav");
    C3DObject* p = FirstOfType(ZavTyp::kLS);
    const CString line = Line(p);
    const int nUndo = m_file.GetUndoCount();
    auto d = Open(p);
    Type(*d, 22010, "700");
    Type(*d, 22016, "abc");
    Press(*d, CDlgEdit::kApply);
    ASSERT_EQ(m_sink.Boxes().size(), 1u);
    EXPECT_EQ(m_sink.LastText().ToUtf8(), "Geben Sie eine Zahl ein.");
    EXPECT_EQ(QApplication::focusWidget(), d->Field(22016));
    EXPECT_EQ(Line(p).ToUtf8(), line.ToUtf8());
    EXPECT_EQ(m_file.GetUndoCount(), nUndo);
    EXPECT_FALSE(m_host.m_bModified);
    Type(*d, 22008, "4x");
    Type(*d, 22016, "3185");
    Press(*d, CDlgEdit::kOK);
    EXPECT_EQ(m_sink.LastText().ToUtf8(), "Geben Sie eine ganze Zahl ein.");
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(Line(p).ToUtf8(), line.ToUtf8());
}

// Fault mended: an empty name became "???" in the record on another edit.
TEST_F(DlgEditTest, ANamelessObjectKeepsItsEmptyNameWhenAnotherValueChanges)
{
    LoadElement("VERSION 3.2;\nQS       2680,60,160,0,60,2,,0;\n");
    C3DObject* p = FirstOfType(ZavTyp::kQS);
    ASSERT_TRUE(p->GetName().IsEmpty());
    auto d = Open(p);
    EXPECT_EQ(d->Field(22006)->text().toStdString(), "???");
    Type(*d, 22010, "2700");
    Press(*d, CDlgEdit::kOK);
    EXPECT_EQ(Line(p).ToUtf8(), "QS       2700,60,160,0,60,2,,0;");
}

// Fault mended: rounding through a 32-bit int was undefined for large values.
TEST_F(DlgEditTest, LargeAndFinerValuesLoadAndApplyUnchanged)
{
    LoadElement("VERSION 3.2;\nBT4      1260,120,160,1200,2320,1200,2200,2460,2200,2460,2320,7,"
                "Sturz,2200;\nSZ       3000000.25,12.3456;\n");
    C3DObject* p = FirstOfType(ZavTyp::kSZ);
    const CString line = Line(p);
    auto d = Open(p);
    EXPECT_EQ(d->Field(22010)->text().toStdString(), "3000000.25");
    EXPECT_EQ(d->Field(22012)->text().toStdString(), "12.346");
    EXPECT_TRUE(d->ApplyToObject());
    EXPECT_EQ(Line(p).ToUtf8(), line.ToUtf8());
}

// Fault mended: a line break in a name or text added a record to the file.
TEST_F(DlgEditTest, ALineBreakIsRefusedInEveryNameAndTextField)
{
    LoadFixture("records.zav");
    for (int nTyp : {ZavTyp::kTXT, ZavTyp::kQS, ZavTyp::kKN, ZavTyp::kREFKER})
    {
        C3DObject* p = FirstOfType(nTyp);
        const CString line = Line(p);
        auto d = Open(p);
        d->Field(22006)->setText(QStringLiteral("A\nB"));
        m_sink.Clear();
        Press(*d, CDlgEdit::kApply);
        EXPECT_EQ(m_sink.LastText().ToUtf8(), "T21006 - [DlgEdit 3]") << nTyp;
        EXPECT_EQ(Line(p).ToUtf8(), line.ToUtf8());
    }
}

TEST_F(DlgEditTest, TheApplyChecksRefuseOrAcceptAsTheTableSays)
{
    LoadFixture("records.zav");
    const ApplyCase cases[] = {
        {ZavTyp::kQS, 22006, "St,iel", "T21006 - [DlgEdit 3]"},
        {ZavTyp::kQS, 22006, "", "T21006 - [DlgEdit 3]"},
        {ZavTyp::kQS, 22006, "St|iel", "T21006 - [DlgEdit 3]"},
        {ZavTyp::kTXT, 22006, "a,b;c:d", nullptr},
        {ZavTyp::kQS, 22012, "-1", "T21247 - [DlgEdit 9]"},
        {ZavTyp::kQS, 22010, "0", nullptr},
        {ZavTyp::kPLI1, 22014, "-0.5", "T21247 - [DlgEdit 9]"},
        {ZavTyp::kBOZ, 22016, "0", "T21007 - [DlgEdit 8]"},
        {ZavTyp::kBOX, 22016, "0", nullptr},
        {ZavTyp::kKN, 22016, "7", "T21008 - [DlgEdit 6]"},
        {ZavTyp::kKN, 22016, "6.9", nullptr},
        {ZavTyp::kMPL, 22010, "0", "T21008 - [DlgEdit 7]"},
        {ZavTyp::kMPL, 22010, "2.9", nullptr},
        {ZavTyp::kREFKER, 22012, "9", nullptr},
        // Saw cuts, frames and machinings on a BT4: planes 7 and 8 belong
        // to the machinings of a BT6.
        {ZavTyp::kSG, 22008, "4", "T21007 - [DlgEdit 4]"},
        {ZavTyp::kSG, 22022, "7", "T21008 - [DlgEdit 5]"},
        {ZavTyp::kRBE, 22020, "0", "T21008 - [DlgEdit 5]"},
        {ZavTyp::kPAF, 22010, "7", "T21008 - [DlgEdit 7]"},
        {ZavTyp::kPSG, 22010, "8", "T21008 - [DlgEdit 7]"},
    };
    for (const ApplyCase& c : cases)
        CheckApply(c);
    // A plane typed as 2.9 is used as 2.
    EXPECT_EQ(Line(FirstOfType(ZavTyp::kMPL)).ToUtf8(), "MPL      1250,0,1250,80,0,2;");
}

// A comment shows its text without the blanks before it; a unit holds its
// name in the hidden name field. A typed comment rebuilds the line behind
// the keyword's blank run.
TEST_F(DlgEditTest, ACommentShowsItsTextAndAUnitHoldsItsName)
{
    LoadFixture("records.zav");
    const struct
    {
        int nTyp;
        const char* pszName;
        bool bShown;
    } cases[] = {
        {ZavTyp::kTXT,
         "Records in the form the editor writes them: one of each kind the record dialog edits",
         true},
        {ZavTyp::kUnit, "1-001-1 Wall", false},
        {ZavTyp::kEndUnit, "1-001-1 Wall", false},
    };
    for (const auto& c : cases)
    {
        auto d = Open(FirstOfType(c.nTyp));
        EXPECT_EQ(d->Field(22006)->text().toStdString(), c.pszName) << c.nTyp;
        EXPECT_EQ(d->Field(22006)->isVisible(), c.bShown) << c.nTyp;
    }
    C3DObject* p = FirstOfType(ZavTyp::kTXT);
    const std::string before = Output();
    auto d = Open(p);
    Type(*d, 22006, "  a, b; c ");
    Press(*d, CDlgEdit::kOK);
    EXPECT_EQ(Line(p).ToUtf8(), "TXT     a, b; c;");
    EXPECT_TRUE(m_host.m_bModified);
    d.reset();
    m_file.Undo();
    EXPECT_EQ(Output(), before);
}

// Fault: a comment typed with a closing ";" was dropped without a word:
// the dialog closed, the line kept its old text and the document counted
// as modified, with an undo step that changed nothing. The line cannot
// carry that text (its own ";" ends it): the dialog says so and stays.
TEST_F(DlgEditTest, ACommentThatEndsInASemicolonIsRefusedAndSaysSo)
{
    LoadFixture("records.zav");
    C3DObject* p = FirstOfType(ZavTyp::kTXT);
    const CString line = Line(p);
    const std::string before = Output();
    const int nUndo = m_file.GetUndoCount();
    struct Case
    {
        const char* pszText;
        int nButton;
    };
    for (const Case& c : {Case{"abc;", CDlgEdit::kOK}, Case{"Mix; a,b ; 12,5 ;;", CDlgEdit::kOK},
                          Case{"x; ", CDlgEdit::kApply}, Case{";", CDlgEdit::kApply}})
    {
        auto d = Open(p);
        Type(*d, 22006, c.pszText);
        m_sink.Clear();
        Press(*d, c.nButton);
        EXPECT_EQ(m_sink.LastText().ToUtf8(), "T21006 - [DlgEdit 3]") << c.pszText;
        EXPECT_TRUE(d->isVisible()) << c.pszText;
        EXPECT_EQ(QApplication::focusWidget(), d->Field(22006)) << c.pszText;
        EXPECT_EQ(Line(p).ToUtf8(), line.ToUtf8());
        EXPECT_EQ(m_file.GetUndoCount(), nUndo) << c.pszText;
        EXPECT_FALSE(m_host.m_bModified) << c.pszText;
    }
    // Semicolons and commas inside the text stay as typed.
    auto d = Open(p);
    Type(*d, 22006, "Mix; a,b ; 12,5");
    m_sink.Clear();
    Press(*d, CDlgEdit::kOK);
    EXPECT_TRUE(m_sink.Boxes().empty()) << m_sink.LastText().ToUtf8();
    EXPECT_EQ(Line(p).ToUtf8(), "TXT     Mix; a,b ; 12,5;");
    EXPECT_EQ(m_file.GetUndoCount(), nUndo + 1);
    EXPECT_TRUE(m_host.m_bModified);
    d.reset();
    m_file.Undo();
    EXPECT_EQ(Output(), before);
}

TEST_F(DlgEditTest, ABoardWebAndBeamRefuseTheSecondNegativeSizeAtTheFirst)
{
    LoadFixture("records.zav");
    auto d = Open(FirstOfType(ZavTyp::kQS));
    Type(*d, 22012, "-1");
    Type(*d, 22014, "-2");
    Press(*d, CDlgEdit::kOK);
    EXPECT_EQ(QApplication::focusWidget(), d->Field(22012));
    // After the failed OK, Cancel asks; No keeps the dialog open.
    m_sink.Answer(IDNO);
    Press(*d, CDlgEdit::kCancel);
    EXPECT_EQ(m_sink.LastText().ToUtf8(), "T21002");
    EXPECT_TRUE(d->isVisible());
}

TEST_F(DlgEditTest, CancelAsksByMode)
{
    LoadFixture("records.zav");
    const std::pair<int, const char*> modes[] = {{CDlgEdit::kModeInsert, "T21003 - [DlgEdit 2]"},
                                                 {CDlgEdit::kModeCut, "T21003 - [DlgEdit 2]"},
                                                 {CDlgEdit::kModeCopy, nullptr}};
    for (const auto& m : modes)
    {
        auto d = Open(FirstOfType(ZavTyp::kSZ), m.first);
        m_sink.Clear();
        m_sink.Answer(IDYES);
        Press(*d, CDlgEdit::kCancel);
        EXPECT_EQ(d->result(), QDialog::Rejected);
        if (m.second)
        {
            ASSERT_EQ(m_sink.Boxes().size(), 1u);
            EXPECT_EQ(m_sink.Boxes()[0].m_strCaption.ToUtf8(), m.second);
            EXPECT_EQ(m_sink.LastText().ToUtf8(), "T21004");
        }
        else
            EXPECT_TRUE(m_sink.Boxes().empty());
    }
}

TEST_F(DlgEditTest, WithoutAnObjectShowModalReturnsOneAtOnce)
{
    CDlgEdit d;
    EXPECT_EQ(d.ShowModal(), 1);
    EXPECT_FALSE(d.isVisible());
}

TEST_F(DlgEditTest, ADoubleWithinTheToleranceIsNoChange)
{
    LoadFixture("records.zav");
    const int nUndo = m_file.GetUndoCount();
    auto d = Open(FirstOfType(ZavTyp::kSZ));
    Type(*d, 22010, "500.0001");
    Press(*d, CDlgEdit::kOK);
    EXPECT_EQ(m_file.GetUndoCount(), nUndo);
    EXPECT_FALSE(m_host.m_bModified);
}
} // namespace

namespace
{
// Saw cuts, reference frames and polygon machinings: a typed value reaches
// the record line through the record's own setter, as one undo step that
// marks the document, and Undo brings the old element back.
TEST_F(DlgEditTest, SawCutsFramesAndPolygonMachiningsWriteTheirTypedValues)
{
    LoadFixture("records.zav");
    struct Case
    {
        int nTyp;
        int nSkip;
        Typed typed;
        const char* pszLine; // the line after OK
    };
    const Case cases[] = {
        {ZavTyp::kSG, 0, {{22010, "700"}}, "SG       700,0,160,90.000,90.000,160,2,1,0.000,0;"},
        {ZavTyp::kSG,
         0,
         {{22008, "3"}, {22369, "15"}, {22020, "80.5"}},
         "SG       630,0,160,90.000,90.000,80.5,2,3,15.000,0;"},
        {ZavTyp::kSG,
         1,
         {{22022, "4"}, {22012, "75"}},
         "SG       40,75,160,90.000,60.000,30,4,3,0.000,1;"},
        {ZavTyp::kRBE, 0, {{22020, "3"}, {22057, "45"}}, "RBE      900,0,160,45.000,90.000,3,0;"},
        {ZavTyp::kPSG, 0, {{22010, "4"}}, "PSG      4;"},
        {ZavTyp::kPAF, 0, {{22010, "5.7"}}, "PAF      5;"},
        {ZavTyp::kPZF, 0, {{22010, "1"}}, "PZF      1;"},
        {ZavTyp::kPFY, 0, {{22010, "-20"}}, "PFY      -20;"},
        {ZavTyp::kPFZ, 0, {{22010, "10.5"}}, "PFZ      10.5;"},
    };
    for (const Case& c : cases)
        EditAndUndo(FirstOfType(c.nTyp, c.nSkip), c.typed, c.pszLine);
}

// The machinings whose fields stand in their record class's table take
// the typed slots and rebuild their line from them: one field each, OK,
// the line as the record class writes it, one undo step that undo takes
// back, the document modified.
TEST_F(DlgEditTest, TableRecordsWriteTheTypedSlotAndUndoTakesItBack)
{
    LoadFixture("records.zav");
    struct Case
    {
        int nTyp;
        int nField;
        const char* pszText;
        const char* pszLine; // the line after OK
    };
    const Case cases[] = {
        {ZavTyp::kBOZ, 22010, "610", "BOZ      610,60,12,-80;"},
        {ZavTyp::kBOX, 22016, "11", "BOX      60,60,11,40;"},
        {ZavTyp::kBOY, 22018, "-30", "BOY      300,60,8,-30;"},
        {ZavTyp::kFRY, 22012, "-61", "FRY      1250,80,-61,0.123;"},
        {ZavTyp::kFRZ, 22016, "450", "FRZ      450,120,20,30;"},
        {ZavTyp::kKN, 22006, "W2", "KN       630,2,W2,60,0,7;"},
        {ZavTyp::kKN, 22008, "8", "KN       630,2,W1,60,0,8;"},
        {ZavTyp::kREFKER, 22010, "130", "REFKER   130,A,3;"},
        {ZavTyp::kSZ, 22010, "510", "SZ       510,120;"},
        {ZavTyp::kMPL, 22022, "1300", "MPL      1250,0,1300,80,0,3;"},
        {ZavTyp::kMPL, 22008, "2", "MPL      1250,0,1250,80,2,3;"},
        {ZavTyp::kNR, 22008, "2", "NR       50,50,2950,50,75,2;"},
        {ZavTyp::kNR, 22010, "80", "NR       50,50,2950,50,80,1;"},
        {ZavTyp::kNBR, 22012, "2.5", "NBR      1.235,2.5,3;"},
        {ZavTyp::kNBR, 22008, "6", "NBR      1.235,2,6;"},
    };
    for (const Case& c : cases)
        EditAndUndo(FirstOfType(c.nTyp), {{c.nField, c.pszText}}, c.pszLine);
}

// A polygon vertex takes each typed slot through its code's field table
// and rebuilds its line: the depth with its sign rule, the angles and the
// radius in their own fields, the arc's direction from its box.
TEST_F(DlgEditTest, AVertexWritesEachTypedSlotThroughItsTable)
{
    LoadFixture("records.zav");
    struct Case
    {
        int nTyp;
        int nField;
        const char* pszText;
        const char* pszLine; // the line after OK
    };
    const Case cases[] = {
        {ZavTyp::kPP, 22010, "5", "PP       5,0,-10,121,0.000,0;"},
        {ZavTyp::kPP, 22008, "122", "PP       0,0,-10,122,0.000,0;"},
        {ZavTyp::kPP, 22016, "-12", "PP       0,0,-12,121,0.000,0;"},
        {ZavTyp::kPP, 22016, "12", "PP       0,0,-12,121,0.000,0;"}, // a PAF's depth is negative
        {ZavTyp::kPP, 22058, "45", "PP       0,0,-10,121,45.000,0;"},
        {ZavTyp::kKB, 22057, "30", "KB       100,50,30.000,Acw,-10,121,0.000,0;"},
        {ZavTyp::kKB, 22020, "-15", "KB       100,50,25.000,Acw,-15,121,0.000,0;"},
        {ZavTyp::kKB, 22058, "12.5", "KB       100,50,25.000,Acw,-10,121,12.500,0;"},
    };
    for (const Case& c : cases)
        EditAndUndo(FirstOfType(c.nTyp), {{c.nField, c.pszText}}, c.pszLine);

    C3DObject* pArc = FirstOfType(ZavTyp::kKB);
    const int nUndo = m_file.GetUndoCount();
    auto d = Open(pArc);
    qobject_cast<QComboBox*>(d->Control(CDlgEdit::kArcType))->setCurrentIndex(2);
    Press(*d, CDlgEdit::kOK);
    EXPECT_EQ(Line(pArc).ToUtf8(), "KB       100,50,25.000,ACW,-10,121,0.000,0;");
    EXPECT_EQ(m_file.GetUndoCount(), nUndo + 1);
}

// Fault mended: the dialog wrote every number of the line in the writer's
// form, so that a vertex's angle "0" came back as "0.000" when another field
// was typed.
TEST_F(DlgEditTest, AnAppliedRecordKeepsTheTextsOfTheFieldsNotTyped)
{
    LoadFixture("plain.zav");
    EXPECT_GT(ApplyEveryRecordUnchanged(), 40);
    struct Case
    {
        int nTyp;
        int nField;
        const char* pszText;
        const char* pszLine; // the line after OK: the typed field in the writer's form
    };
    const Case cases[] = {
        {ZavTyp::kPP, 22010, "5", "PP       5,0,-10,121,0,0;"},
        {ZavTyp::kPP, 22058, "45", "PP       0,0,-10,121,45.000,0;"},
        {ZavTyp::kKB, 22057, "30", "KB       100,50,30.000,Acw,-10,121,0,0;"},
        {ZavTyp::kSG, 22010, "700", "SG       700,0,160,90,90,160,2,1,0,0;"},
        {ZavTyp::kRBE, 22020, "3", "RBE      900,0,160,90,90,3,0;"},
        {ZavTyp::kLS, 22012, "80", "LS       565.0,80,160,3185,1400,4,Riegel,0;"},
    };
    for (const Case& c : cases)
        EditAndUndo(FirstOfType(c.nTyp), {{c.nField, c.pszText}}, c.pszLine);
}

// On a BT6 a PAF takes plane 8, while a PZF under a reference frame
// refuses 7.
TEST_F(DlgEditTest, MachiningsOnABT6TakePlanesSevenAndEightUnlessUnderAFrame)
{
    LoadElement("VERSION 3.2;\nELM      6000,2800,160,1;\n"
                "BT6      1240,80,160,0,80,-20,40,0,0,1200,0,1220,40,1200,80,8,Keil,0;\n"
                "PAF      2;\nPP       0,0,-10,0;\nPP       100,0,-10,0;\n"
                "RBE      900,0,160,90,90,2,0;\nPZF      2;\nPP       0,30,-20,0;\n"
                "PP       0,90,-20,0;\n");
    CheckApply({ZavTyp::kPAF, 22010, "8", nullptr});
    CheckApply({ZavTyp::kPZF, 22010, "7", "T21008 - [DlgEdit 7]"});
    EXPECT_EQ(Line(FirstOfType(ZavTyp::kPAF)).ToUtf8(), "PAF      8;");
}

// What the dialog shows of each machining, saw cut and nail record: the
// label and value of every shown control, as the operator reads them.
// Fault mended: a PML, PSZ or PSF showed side 0 and a vertex's index in
// place of its side and tool index.
TEST_F(DlgEditTest, MachiningRecordsShowTheirFieldsUnderTheirLabels)
{
    LoadFixture("machinings.zav");
    // Each object of the fixture in file order, by type.
    const std::pair<int, const char*> cases[] = {
        {ZavTyp::kSG,
         "Typ: 22002= Lfd.Nr.: 22004=4 Index: 22008=1 x: 22010=630 y: 22012=0 z: 22014=160 xlu: "
         "ylu: zlu: 22020=160 xmu: 22022=2 beta: 22057=90 22058=90 22369=0 [ ]"},
        {ZavTyp::kSG,
         "Typ: 22002= Lfd.Nr.: 22004=5 Index: 22008=3 x: 22010=40 y: 22012=60 z: 22014=160 xlu: "
         "ylu: zlu: 22020=30 xmu: 22022=2 beta: 22057=30 22058=60 22369=-20 [x]"},
        {ZavTyp::kRBE, "Typ: 22002= Lfd.Nr.: 22004=6 x: 22010=900 y: 22012=0 z: 22014=160 xlu: "
                       "ylu: zlu: 22020=2 22057=90 22058=90 [ ]"},
        {ZavTyp::kRBE, "Typ: 22002= Lfd.Nr.: 22004=7 x: 22010=100.5 y: 22012=20 z: 22014=0 xlu: "
                       "ylu: zlu: 22020=6 22057=30 22058=60 [x]"},
        {ZavTyp::kPAF, "Typ: 22002= Lfd.Nr.: 22004=8 Index: 22008=120 Länge: 22010=3 "},
        {ZavTyp::kPZF, "Typ: 22002= Lfd.Nr.: 22004=11 Index: 22008=0 Länge: 22010=6 "},
        {ZavTyp::kPFY, "Typ: 22002= Lfd.Nr.: 22004=14 Länge: 22010=-12.5 "},
        {ZavTyp::kPFZ, "Typ: 22002= Lfd.Nr.: 22004=17 Länge: 22010=8 "},
        {ZavTyp::kPSG, "Typ: 22002= Lfd.Nr.: 22004=20 Index: 22008=0 Länge: 22010=4 "},
        {ZavTyp::kPML, "Typ: 22002= Lfd.Nr.: 22004=24 Index: 22008=0 Länge: 22010=2 "},
        {ZavTyp::kPSZ, "Typ: 22002= Lfd.Nr.: 22004=27 Index: 22008=0 Länge: 22010=3 "},
        {ZavTyp::kPSF, "Typ: 22002= Lfd.Nr.: 22004=30 Index: 22008=25 Länge: 22010=2 "},
        {ZavTyp::kNR,
         "Typ: 22002= Lfd.Nr.: 22004=33 Index: 22008=1 Länge: 22010=75 xlu: 22016=50 ylu: 22018=50 "
         "zlu: 22020=2372.5 xmu: 22022=2950 ymu: 22024=50 zmu: 22026=2372.5 "},
        {ZavTyp::kNR,
         "Typ: 22002= Lfd.Nr.: 22004=34 Index: 22008=3 Länge: 22010=15.5 xlu: 22016=100.9 ylu: "
         "22018=-20.7 zlu: 22020=2372.5 xmu: 22022=240.2 ymu: 22024=25 zmu: 22026=2372.5 "},
        {ZavTyp::kNBR, "Typ: 22002= Lfd.Nr.: 22004=35 Index: 22008=3 x: 22010=1.235 y: 22012=2 "},
        {ZavTyp::kNBR, "Typ: 22002= Lfd.Nr.: 22004=36 Index: 22008=4 x: 22010=12.5 y: 22012=30 "},
        {ZavTyp::kNC, "Typ: 22002= Lfd.Nr.: 22004=37 Name: 22006=Bezeichnung "},
        {ZavTyp::kNC, "Typ: 22002= Lfd.Nr.: 22004=38 Name: 22006=6 "},
    };
    std::map<int, int> seen;
    for (const auto& [nTyp, pszShown] : cases)
    {
        C3DObject* p = FirstOfType(nTyp, seen[nTyp]++);
        ASSERT_NE(p, nullptr) << nTyp;
        {
            auto d = Open(p);
            std::string shown;
            for (int nId = CDlgEdit::kFirstControl; nId <= CDlgEdit::kYmuAlt; ++nId)
            {
                QWidget* w = d->Control(nId);
                if (!w || !w->isVisible())
                    continue;
                if (auto* e = qobject_cast<QLineEdit*>(w))
                    shown += std::to_string(nId) + "=" + e->text().toStdString() + " ";
                else if (auto* l = qobject_cast<QLabel*>(w))
                    shown += l->text().toStdString() + " ";
            }
            if (auto* c = qobject_cast<QCheckBox*>(d->Control(CDlgEdit::kParamS)))
                shown += c->isVisible() ? (c->isChecked() ? "[x]" : "[ ]") : "";
            EXPECT_EQ(shown, pszShown) << nTyp;
        }
    }
}

// Webs, beams, boards, panels and drillings with and without their optional
// z, inside a module and outside: each line reads and writes back as it
// stands, the form shows one slot in element coordinates, and a value typed
// into the dialog reaches the line through the field table as one undo
// step that undo takes back.
TEST_F(DlgEditTest, PartsAndDrillingsTakeTheTypedSlotWithAndWithoutTheirZ)
{
    // Each line of the element as it is written after the reading: the
    // layer calculation gives the beams their z.
    const char* const lines[][2] = {
        {"VERSION 3.2;", nullptr},
        {"ELM      6000,2800,160,1;", "ELM     6000,2800,160,1;"},
        {"UG       6000,60,160,0,0,2,Schwelle,0;", nullptr},
        {"QS       2680,60,160,625,60,3,Stiel;", nullptr},
        {"BT4      1260,120,160,1200,2320,1200,2200,2460,2200,2460,2320,7,Sturz,2200;", nullptr},
        {"BT4      1260,120,160,1200,1320,1200,1200,2460,1200,2460,1320,8,Sturz;",
         "BT4      1260,120,160,1200,1320,1200,1200,2460,1200,2460,1320,8,Sturz,0;"},
        {"MODUL    1200,400,160,3600,1000,Kasten,0;", nullptr},
        {"QS       300,60,160,100,0,4,Pfosten,0;", nullptr},
        {"BT6      1240,80,160,0,80,-20,40,0,0,1200,0,1220,40,1200,80,8,Keil;",
         "BT6      1240,80,160,0,80,-20,40,0,0,1200,0,1220,40,1200,80,8,Keil,0;"},
        {"ENDMODUL   1200,400,160,3600,1000,Kasten,0;",
         "ENDMODUL    1200,400,160,3600,1000,Kasten,0;"},
        {"PLI1     3000,2800,12.5,0,0,1,Gips,2360;", nullptr},
        {"BOZ      1500,1400,12,-15,2372.5;", nullptr},
        {"BOZ      1500,1400,12,-15;", nullptr},
        {"PLA1     6000,2800,15,0,0,3,OSB;", nullptr},
        {"SLA2     1250,2800,12.5,0,0,625,0,1250,0,1250,2800,625,2900,0,2800,4,Fassade,-15;",
         nullptr},
        {"SLA2     1250,2800,12.5,1250,0,1875,0,2500,0,2500,2800,1875,2900,1250,2800,5,Fassade;",
         nullptr},
    };
    std::string text, written;
    for (const auto& line : lines)
    {
        text += std::string(line[0]) + "\r\n";
        written += std::string(line[1] ? line[1] : line[0]) + "\n";
    }
    LoadElement(text);
    ASSERT_EQ(Output(), written);
    struct Case
    {
        int nTyp;
        int nSkip;
        CZavFieldSlot slot; // a slot the form shows
        double dForm;       // its value there
        Typed typed;
        const char* pszLine; // the line after OK
    };
    using S = CZavFieldSlot;
    const Case cases[] = {
        {ZavTyp::kUG, 0, S::kYlu, 0, {{22018, "100"}}, "UG       6000,60,160,0,100,2,Schwelle,0;"},
        {ZavTyp::kQS, 0, S::kXlu, 625, {{22020, "30"}}, "QS       2680,60,160,625,60,3,Stiel,30;"},
        {ZavTyp::kQS, 1, S::kXlu, 3700, {{22016, "150"}}, "QS       300,60,160,150,0,4,Pfosten,0;"},
        {ZavTyp::kBT4,
         0,
         S::kXru,
         2460,
         {{22028, "2500"}},
         "BT4      1260,120,160,1200,2320,1200,2200,2500,2200,2460,2320,7,Sturz,2200;"},
        {ZavTyp::kBT4,
         1,
         S::kYlu,
         1320,
         {{22020, "2100"}},
         "BT4      1260,120,160,1200,1320,1200,1200,2460,1200,2460,1320,8,Sturz,2100;"},
        {ZavTyp::kBT6,
         0,
         S::kXmu,
         3580,
         {{22022, "-30"}, {22008, "9"}},
         "BT6      1240,80,160,0,80,-30,40,0,0,1200,0,1220,40,1200,80,9,Keil,0;"},
        {ZavTyp::kModul,
         0,
         S::kXlu,
         3600,
         {{22016, "3700"}},
         "MODUL    1200,400,160,3700,1000,Kasten,0;"},
        {ZavTyp::kPLI1,
         0,
         S::kZlu,
         2360,
         {{22016, "10"}},
         "PLI1     3000,2800,12.5,10,0,1,Gips,2360;"},
        {ZavTyp::kPLA1,
         0,
         S::kWidth,
         2800,
         {{22006, "Span"}},
         "PLA1     6000,2800,15,0,0,3,Span,-15;"},
        {ZavTyp::kBOZ, 0, S::kHeight, 2372.5, {{22014, "2380"}}, "BOZ      1500,1400,12,-15,2380;"},
        {ZavTyp::kBOZ,
         1,
         S::kHeight,
         2372.5,
         {{22010, "1600"}},
         "BOZ      1600,1400,12,-15,2372.5;"},
        {ZavTyp::kSLA1 + 1,
         0,
         S::kYlo,
         2800,
         {{22048, "2850"}},
         "SLA2     1250,2800,12.5,0,0,625,0,1250,0,1250,2800,625,2900,0,2850,4,Fassade,-15;"},
        {ZavTyp::kSLA1 + 1,
         1,
         S::kXlu,
         1250,
         {{22016, "1300"}, {22008, "6"}},
         "SLA2     "
         "1250,2800,12.5,1300,0,1875,0,2500,0,2500,2800,1875,2900,1250,2800,6,Fassade,-15;"},
    };
    CZavEdFormDetail form;
    for (const Case& c : cases)
    {
        C3DObject* p = FirstOfType(c.nTyp, c.nSkip);
        ASSERT_NE(p, nullptr) << c.pszLine;
        form.LoadObjectValues(p);
        EXPECT_EQ(form.m_values.Get(c.slot).d, c.dForm) << c.pszLine;
        EditAndUndo(p, c.typed, c.pszLine);
    }
    EXPECT_EQ(Output(), written);
}

// A module's members keep their lines, relative to the module, and move
// with its origin; undo puts them back.
TEST_F(DlgEditTest, AModuleMovedInTheDialogTakesItsMembersAlong)
{
    LoadElement("VERSION 3.2;\r\nELM      6000,2800,160,1;\r\n"
                "MODUL    1200,400,160,3600,1000,Kasten,0;\r\n"
                "QS       300,60,160,100,0,4,Pfosten,0;\r\n"
                "BT6      1240,80,160,0,80,-20,40,0,0,1200,0,1220,40,1200,80,8,Keil,0;\r\n"
                "ENDMODUL   1200,400,160,3600,1000,Kasten,0;\r\n");
    EditAndUndo(FirstOfType(ZavTyp::kModul), {{22016, "3700"}, {22018, "1100"}},
                "MODUL    1200,400,160,3700,1100,Kasten,0;");
    auto d = Open(FirstOfType(ZavTyp::kModul));
    Type(*d, 22016, "3650");
    Press(*d, CDlgEdit::kOK);
    EXPECT_EQ(FirstOfType(ZavTyp::kQS)->GetXLU(), CReal(3750));
    EXPECT_EQ(FirstOfType(ZavTyp::kBT6)->GetXLU(), CReal(3650));
    EXPECT_EQ(Line(FirstOfType(ZavTyp::kQS)).ToUtf8(), "QS       300,60,160,100,0,4,Pfosten,0;");
}
} // namespace
