// The header dialog as the operator uses it: the nine records split into
// fields, typed values, the checks, the records built anew and stored as
// undo steps, and Cancel putting the header back.
#include "EditingTestApp.h"

#include "editing/CDlgHeader.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <fstream>
#include <memory>

namespace
{
// Shared set-up for the header dialog tests. Open connects a fresh dialog to m_host and m_file,
// Type and Press drive it with real key and mouse events, and Header reads back what was stored.
// Results are judged on the file's output, the undo count, the host's modified flag and the
// message boxes collected in m_sink.
class DlgHeaderTest : public EditingTest
{
protected:
    void SetUp() override
    {
        EditingTest::SetUp();
        // The temporary stream closes at the end of this statement, so the file is complete on
        // disk before a test opens a dialog. Binary mode keeps each line end a single \n on
        // Windows too.
        std::ofstream(m_root / "program" / "NullPunkt.INI", std::ios::binary)
            << "[deu]\nLINKS_UNTEN=1\nLINKS_OBEN=2\nRECHTS_UNTEN=3\nRECHTS_OBEN=4\n";
    }
    // The records handed over are the ones m_file holds at this moment, so a second Open starts
    // from whatever an earlier dialog stored. The dialog gets pointers to m_host and m_file; as a
    // local of the test body it is destroyed before those members.
    std::unique_ptr<CDlgHeader> Open()
    {
        auto d = std::make_unique<CDlgHeader>();
        d->SetHost(&m_host);
        d->SetHeaderRecords(m_file.GetHeaderRecords());
        d->SetZavFile(&m_file);
        d->Prepare();
        d->show();
        return d;
    }
    // Clears the field by select-all and Delete, then sends key events, so an empty psz leaves the
    // field empty. Unlike setText, this passes through the line edit's own input handling.
    static void Type(CDlgHeader& d, int nId, const char* psz)
    {
        QLineEdit* p = d.Field(nId);
        p->setFocus();
        p->selectAll();
        QTest::keyClick(p, Qt::Key_Delete);
        QTest::keyClicks(p, QString::fromUtf8(psz));
    }
    // The cast is unchecked, so nId must belong to a push button. Besides kApply the tests use 1,
    // which ends in Accepted, and 2, which ends in Rejected once confirmed.
    static void Press(CDlgHeader& d, int nId)
    {
        QTest::mouseClick(static_cast<QPushButton*>(d.Control(nId)), Qt::LeftButton);
    }
    // Slots are fixed by record kind, not by order of appearance: 0 VERSION, 1 ANR, 2 ELB, 3 ELN,
    // 4 ZNR, 5 REIHE, 6 ELA, 7 ELM, 8 WNP. A record the header lacks reads as an empty string.
    std::string Header(int nSlot) { return m_file.GetHeaderRecords().m_astrText[nSlot].ToUtf8(); }
};

// Irregular on purpose: uneven padding, a suffix after the version, letters in ANR and ZNR, an
// empty REIHE, a lower-case ELA and no WNP record. The QS line is not part of the header slots.
constexpr const char* kOddHeader =
    "VERSION   3.51 ED;\nANR     12AB;\nELB       Wand Nord ;\nELN     wall;\n"
    "ZNR     Z-001;\nREIHE   ;\nELA     external;\nELM     5000,2800,160,1;\n"
    "QS       2680,60,160,0,60,2,Stiel;\n";

TEST_F(DlgHeaderTest, OkWithoutAChangeKeepsEveryRecordAsRead)
{
    // Fault: OK without a change turned ZNR Z-001 into 0 and REIHE ; into 0,
    // and added a WNP record.
    LoadElement(kOddHeader);
    const std::string before = Output();
    const int nUndo = m_file.GetUndoCount();
    auto d = Open();
    // "3.51 ED" is split at the point into 3 and 51. The suffix shows in neither field, yet it
    // must survive in the record.
    EXPECT_EQ(d->Field(CDlgHeader::kVersion)->text().toStdString(), "3");
    EXPECT_EQ(d->Field(CDlgHeader::kRelease)->text().toStdString(), "51");
    // Values the integer fields cannot hold are shown as they stand.
    EXPECT_EQ(d->Field(CDlgHeader::kOrderNo)->text().toStdString(), "12AB");
    EXPECT_EQ(d->Field(CDlgHeader::kDrawingNo)->text().toStdString(), "Z-001");
    EXPECT_EQ(d->Field(CDlgHeader::kSequence)->text().toStdString(), "");
    EXPECT_EQ(d->List(CDlgHeader::kView)->currentIndex(), 1);
    EXPECT_FALSE(d->List(CDlgHeader::kZeroPoint)->isEnabled());
    // Apply has to come first because button 1 closes the dialog. The int cast gives both list
    // entries one type, which the braced list needs.
    for (int nButton : {int(CDlgHeader::kApply), 1})
    {
        m_sink.Clear();
        Press(*d, nButton);
        EXPECT_TRUE(m_sink.Boxes().empty()) << m_sink.LastText().ToUtf8();
        EXPECT_EQ(Output(), before);
        EXPECT_EQ(m_file.GetUndoCount(), nUndo);
        EXPECT_FALSE(m_host.m_bModified);
    }
    EXPECT_EQ(d->result(), QDialog::Accepted);
    EXPECT_FALSE(d->IsChanged());
}

// Four of the records are edited and the others left alone, odd values included, to show that each
// record is rebuilt on its own.
TEST_F(DlgHeaderTest, ChangedFieldsRebuildOnlyTheirRecordsKeepingTheIndent)
{
    LoadElement(kOddHeader);
    auto d = Open();
    Type(*d, CDlgHeader::kDrawingNo, "17");
    // The blanks around the name are typed deliberately; the stored record has them trimmed.
    Type(*d, CDlgHeader::kDesignation, " Wand Sued ");
    Type(*d, CDlgHeader::kHeight, "180");
    d->List(CDlgHeader::kView)->setCurrentIndex(0);
    Press(*d, 1);
    EXPECT_EQ(d->result(), QDialog::Accepted);
    // The reader keeps header records with the keyword padded to eight
    // columns; the rebuilt records keep that indent.
    EXPECT_EQ(Header(0), "VERSION 3.51 ED;");
    EXPECT_EQ(Header(1), "ANR     12AB;");
    EXPECT_EQ(Header(2), "ELB     Wand Sued;");
    EXPECT_EQ(Header(4), "ZNR     17;");
    EXPECT_EQ(Header(5), "REIHE   ;");
    EXPECT_EQ(Header(6), "ELA     INNEN;");
    // Only the third number changes, 160 to 180; length, width and count are carried over from the
    // old record.
    EXPECT_EQ(Header(7), "ELM     5000,2800,180,1;");
    EXPECT_EQ(Header(8), "");
    EXPECT_TRUE(d->IsChanged());
    EXPECT_TRUE(m_host.m_bModified);
    EXPECT_GT(m_host.m_nHeaderChanges, 0);
    EXPECT_EQ(m_file.GetElementHeight(), 180.0);
}

// Z-001 may stay while untouched, but its replacement is checked: Z-002 is refused, the dialog
// stays open and nothing is stored.
TEST_F(DlgHeaderTest, AnOddValueTheOperatorChangesMustBeAnInteger)
{
    LoadElement(kOddHeader);
    const std::string before = Output();
    auto d = Open();
    Type(*d, CDlgHeader::kDrawingNo, "Z-002");
    m_sink.Clear();
    Press(*d, 1);
    EXPECT_EQ(m_sink.LastText().ToUtf8(), "Geben Sie eine ganze Zahl ein.");
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(Output(), before);
}

TEST_F(DlgHeaderTest, TheVersionCannotCross32WhenTheElementHasVertices)
{
    LoadFixture("records.zav"); // version 3.2 with vertices
    struct Case
    {
        const char* pszVersion;
        const char* pszRelease;
        bool bAccepted;
    };
    // Starting from 3.2, both 3.1 and 3.6 are refused, while retyping 3.2 passes. No case alters
    // the header, so the order does not matter.
    for (const Case& c : {Case{"3", "1", false}, Case{"3", "6", false}, Case{"3", "2", true}})
    {
        auto d = Open();
        Type(*d, CDlgHeader::kVersion, c.pszVersion);
        Type(*d, CDlgHeader::kRelease, c.pszRelease);
        m_sink.Clear();
        Press(*d, CDlgHeader::kApply);
        if (c.bAccepted)
            EXPECT_TRUE(m_sink.Boxes().empty());
        else
        {
            EXPECT_EQ(m_sink.LastText().ToUtf8(), "T21122");
            EXPECT_EQ(m_sink.Boxes().back().m_strCaption.ToUtf8(), "T21013 - [DlgHeader] Apply");
            EXPECT_EQ(Header(0), "VERSION 3.2;");
        }
    }
}

TEST_F(DlgHeaderTest, BadNamesAndNumbersStoreNothing)
{
    LoadFixture("records.zav");
    const std::string before = Output();
    struct Case
    {
        int nField;
        const char* pszValue;
        const char* pszMessage;
    };
    // The values sit on the edges of the checks: a comma, which also separates values inside a
    // record, an empty name, a line break, and 100000, one above the upper limit.
    const Case cases[] = {
        {CDlgHeader::kDesignation, "Wand,Nord", "T21014"},
        {CDlgHeader::kName, "", "T21014"},
        {CDlgHeader::kName, "a\nb", "T21014"},
        {CDlgHeader::kOrderNo, "12AB", "Geben Sie eine ganze Zahl ein."},
        {CDlgHeader::kLength, "x", "Geben Sie eine Zahl ein."},
        {CDlgHeader::kCount, "100000", "Geben Sie eine ganze Zahl zwischen 0 und 99999 ein."},
    };
    for (const Case& c : cases)
    {
        auto d = Open();
        // A valid change ahead of the bad one proves that storing is all or nothing: were records
        // written field by field, the 4 would show up in Output.
        Type(*d, CDlgHeader::kDrawingNo, "4"); // typed before the bad field
        // A line break sent as a key event is not inserted into a QLineEdit, so this value is set
        // directly. Comparing through std::string compares the characters, not the pointers.
        if (c.nField == CDlgHeader::kName && std::string(c.pszValue) == "a\nb")
            d->Field(c.nField)->setText(QString::fromUtf8(c.pszValue));
        else
            Type(*d, c.nField, c.pszValue);
        m_sink.Clear();
        Press(*d, 1);
        EXPECT_EQ(m_sink.LastText().ToUtf8(), c.pszMessage) << c.pszValue;
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(Output(), before);
        EXPECT_FALSE(m_host.m_bModified);
    }
}

// Fault: a negative width was stored and drawn; the element's size is no
// size then. 0 stays allowed: it leaves the bounds to the objects.
TEST_F(DlgHeaderTest, ANegativeSizeIsRefusedAndTheOldSizeStays)
{
    LoadFixture("records.zav");
    const std::string before = Output();
    const int nUndo = m_file.GetUndoCount();
    const double dWidth = m_file.GetElementWidth().GetValue();
    struct Case
    {
        int nField;
        const char* pszValue;
        int nButton;
    };
    // Both buttons are covered, along with a value just below zero written with a decimal comma
    // and one of huge magnitude.
    const Case cases[] = {
        {CDlgHeader::kWidth, "-2800", 1},   {CDlgHeader::kWidth, "-0,5", CDlgHeader::kApply},
        {CDlgHeader::kLength, "-1", 1},     {CDlgHeader::kHeight, "-160", CDlgHeader::kApply},
        {CDlgHeader::kLength, "-1e300", 1},
    };
    for (const Case& c : cases)
    {
        auto d = Open();
        Type(*d, c.nField, c.pszValue);
        m_sink.Clear();
        Press(*d, c.nButton);
        ASSERT_EQ(m_sink.Boxes().size(), 1u) << c.pszValue;
        EXPECT_EQ(m_sink.LastText().ToUtf8(), "T21247") << c.pszValue;
        EXPECT_TRUE(d->isVisible());
        // The focus must be back on the refused field after the button click, so the operator can
        // correct it at once.
        EXPECT_EQ(d->focusWidget(), d->Field(c.nField)) << c.pszValue;
        EXPECT_EQ(Output(), before) << c.pszValue;
        EXPECT_EQ(m_file.GetUndoCount(), nUndo);
        EXPECT_FALSE(m_host.m_bModified);
        EXPECT_EQ(m_file.GetElementWidth().GetValue(), dWidth);
        EXPECT_FALSE(d->IsChanged());
    }
    // The dialog goes on from the refusal: the corrected value is taken.
    auto d = Open();
    Type(*d, CDlgHeader::kWidth, "-2800");
    Press(*d, 1);
    Type(*d, CDlgHeader::kWidth, "0");
    m_sink.Clear();
    Press(*d, 1);
    EXPECT_TRUE(m_sink.Boxes().empty()) << m_sink.LastText().ToUtf8();
    EXPECT_EQ(d->result(), QDialog::Accepted);
    // Width 2800 becomes 0 and the other three numbers stay. The refused attempt leaves no trace:
    // one undo step is added, not two.
    EXPECT_EQ(Header(7), "ELM     6000,0,160,1;");
    EXPECT_EQ(m_file.GetUndoCount(), nUndo + 1);
    EXPECT_TRUE(m_host.m_bModified);
    m_file.Undo();
    EXPECT_EQ(Output(), before);
}

TEST_F(DlgHeaderTest, CancelAfterAnApplyPutsTheHeaderAndTheUndoStackBack)
{
    LoadFixture("records.zav");
    const std::string before = Output();
    const int nUndo = m_file.GetUndoCount();
    auto d = Open();
    // Typed with a decimal comma, stored with a point, since the comma separates the values of the
    // ELM record.
    Type(*d, CDlgHeader::kLength, "6250,5");
    Press(*d, CDlgHeader::kApply);
    EXPECT_EQ(Header(7), "ELM     6250.5,2800,160,1;");
    EXPECT_EQ(m_file.GetUndoCount(), nUndo + 1);
    EXPECT_TRUE(m_host.m_bModified);
    // The answer is set before the click because the question is asked while the click is handled.
    // No keeps the dialog open, Yes rolls back the applied change.
    m_sink.Answer(IDNO);
    Press(*d, 2);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(m_sink.Boxes().back().m_strCaption.ToUtf8(), "T21003 - [DlgHeader 4]");
    m_sink.Answer(IDYES);
    Press(*d, 2);
    EXPECT_EQ(d->result(), QDialog::Rejected);
    EXPECT_EQ(Output(), before);
    // The count returns to its old value, so Cancel takes the applied step off the stack instead
    // of adding a reversing one.
    EXPECT_EQ(m_file.GetUndoCount(), nUndo);
    EXPECT_FALSE(m_host.m_bModified);
}

// Here the dialog is accepted first, and the change is then taken back through the file's own
// Undo, in a single step.
TEST_F(DlgHeaderTest, AnApplyIsUndoneByTheElementsUndo)
{
    LoadFixture("records.zav");
    const std::string before = Output();
    auto d = Open();
    Type(*d, CDlgHeader::kName, "neu");
    Press(*d, 1);
    EXPECT_EQ(Header(3), "ELN     neu;");
    m_file.Undo();
    EXPECT_EQ(Output(), before);
}

// SameTexts compares the record texts and ignores m_anLine, so a record that merely moved to
// another line is no change. Self-assignment must keep the texts, and a line number never set
// stays -1.
TEST_F(DlgHeaderTest, TextsEqualButLinesDifferentCountAsUnchanged)
{
    CZavHeaderRecords a, b;
    a.m_astrText[0] = L"VERSION 3.2;";
    b = a;
    b.m_anLine[0] = 7;
    EXPECT_TRUE(a.SameTexts(b));
    b.m_astrText[8] = L"WNP LINKS_UNTEN;";
    EXPECT_FALSE(a.SameTexts(b));
    a = a;
    EXPECT_EQ(a.m_astrText[0].ToUtf8(), "VERSION 3.2;");
    EXPECT_EQ(a.m_anLine[0], -1);
}
} // namespace
