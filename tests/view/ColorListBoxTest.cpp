// The colour list box's item looks and the object list's key chain.
#include "ViewTestApp.h"

#include "view/CColorListBox.h"

#include <QTest>

#include <string>
#include <utility>
#include <vector>

// The tests check how a list item is coloured, how SetRows refills a list in place, and which form
// calls the keys of the object list lead to. Contents are compared as pairs of text and colour,
// taken from the items themselves. For the keys, synthetic events go to a list box, and a
// recording form collects the calls, joined into one string such as "delete,delete". Each test
// makes sure of the application first, since Qt widgets cannot exist without it.
TEST(ColorListBox, SelectedItemsShowTheirInverseOnTheirColour)
{
    EnsureViewApp();
    QPalette pal;
    const auto red = CColorListBox::LookOf(true, RGB(255, 0, 0), true, false, pal);
    EXPECT_EQ(red.fill, QColor(255, 0, 0));
    // Each channel is inverted: 255 - 255 = 0 for red and 255 - 0 = 255 for green and blue.
    EXPECT_EQ(red.text, QColor(0, 255, 255));
    const auto black = CColorListBox::LookOf(true, 0, true, false, pal);
    // Colour 0 is the exception: the fill is the palette's highlight instead of black, while the
    // text is still the inverse, white.
    EXPECT_EQ(black.fill, pal.color(QPalette::Highlight));
    EXPECT_EQ(black.text, QColor(255, 255, 255));
    const auto plain = CColorListBox::LookOf(true, RGB(0, 128, 0), false, false, pal);
    // An unselected item has no fill of its own and shows its colour in the text.
    EXPECT_FALSE(plain.bFill);
    EXPECT_EQ(plain.text, QColor(0, 128, 0));
    CColorListBox box;
    // AddItem returns the row of the new item, counted from 0.
    EXPECT_EQ(box.AddItem("a", 0), 0);
    EXPECT_EQ(box.AddItem("b", RGB(1, 2, 3)), 1);
    EXPECT_EQ(box.item(1)->data(CColorListBox::kColourRole).toUInt(), RGB(1, 2, 3));
}

namespace
{
// Reads what the items hold, so two lists compare equal by content whichever way they were filled.
std::vector<std::pair<std::wstring, unsigned>> Items(const CColorListBox& box)
{
    std::vector<std::pair<std::wstring, unsigned>> v;
    for (int i = 0; i < box.count(); ++i)
        v.emplace_back(box.item(i)->text().toStdWString(),
                       box.item(i)->data(CColorListBox::kColourRole).toUInt());
    return v;
}

std::vector<CColorListBox::Row> RowsOf(const std::vector<std::wstring>& texts, COLORREF colour)
{
    std::vector<CColorListBox::Row> v;
    for (const std::wstring& s : texts)
        v.push_back({CString(s), colour});
    return v;
}
} // namespace

// A refill that changes one row of a long list makes only that row again,
// and gives what a fill of an empty list gives, also after the items were
// changed from elsewhere.
TEST(ColorListBox, SetRowsChangesOnlyTheRowsThatDiffer)
{
    EnsureViewApp();
    std::vector<std::wstring> texts;
    for (int i = 0; i < 200; ++i)
        texts.push_back(L"QS       2680,60,160," + std::to_wstring(i) + L",60,2,Stiel;");
    CColorListBox box;
    box.SetRows(RowsOf(texts, RGB(0, 0, 0)));
    std::vector<CColorListBox::Row> rows = RowsOf(texts, RGB(0, 0, 0));
    // Fills once more from the vector that is altered below, so the next call gets mostly the very
    // strings it got here.
    box.SetRows(rows);
    std::vector<QListWidgetItem*> before;
    // The item addresses are kept to tell later whether a refill reused the items or made new
    // ones.
    for (int i = 0; i < box.count(); ++i)
        before.push_back(box.item(i));
    // The same texts through the same buffers, one row changed in the middle
    // and one in its colour.
    rows[100].strText = CString(L"QS       2500,60,160,100,60,2,Stiel;");
    rows[150].colour = RGB(255, 0, 0);
    // A current row is set so that the -1 expected below can only come from the refill.
    box.setCurrentRow(120);
    box.SetRows(rows);
    CColorListBox fresh;
    fresh.SetRows(rows);
    EXPECT_EQ(Items(box), Items(fresh));
    EXPECT_EQ(box.currentRow(), -1) << "no current row, as after a fill";
    int nKept = 0;
    for (int i = 0; i < box.count(); ++i)
        nKept += box.item(i) == before[static_cast<size_t>(i)] ? 1 : 0;
    // Rows 100 and 150 count as well: their text and colour are changed inside the existing items,
    // so the number is 200 and not 198.
    EXPECT_EQ(nKept, 200);
    // An item changed from elsewhere is compared by its text again.
    box.item(10)->setText(QStringLiteral("changed"));
    box.SetRows(rows);
    EXPECT_EQ(Items(box), Items(fresh));
    // The list now has 201 items for 200 rows, and the refill must drop the surplus one.
    box.addItem(QStringLiteral("added"));
    box.SetRows(rows);
    EXPECT_EQ(Items(box), Items(fresh));
    // 199 rows remain and everything behind row 50 moves up by one, so the list must shrink and
    // still match row for row.
    rows.erase(rows.begin() + 50);
    box.SetRows(rows);
    fresh.SetRows(rows);
    EXPECT_EQ(Items(box), Items(fresh));
}

namespace
{
// Overrides only note a word for the call, so a test sees the order and the number of calls
// without any object being edited.
class CRecordingForm : public CViewForm
{
public:
    std::vector<std::string> calls;
    void EditSelectedObject(int) override { calls.push_back("edit"); }
    void DeleteSelectedObject(int) override { calls.push_back("delete"); }
    void InsertNewObject(int) override { calls.push_back("insert"); }
    void CopySelectedObject() override { calls.push_back("copy"); }
    void CutSelectedObject(int) override { calls.push_back("cut"); }
    void PasteObject(int) override { calls.push_back("paste"); }
    void Undo(int, int) override { calls.push_back("undo"); }
    void Redo() override { calls.push_back("redo"); }
    void FindInNavigator(bool b) override { calls.push_back(b ? "find back" : "find"); }
    void OnObjectSelChange() override { calls.push_back("load"); }
};

std::string Calls(const CRecordingForm& f)
{
    std::string s;
    // The comma goes before each call but the first; no calls give an empty string.
    for (const std::string& c : f.calls)
        s += (s.empty() ? "" : ",") + c;
    return s;
}
} // namespace

TEST(DetailListBox, KeyChainTable)
{
    EnsureViewApp();
    struct Case
    {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        Qt::Key held; // pressed before and kept down, or Key_unknown
        const char* expected;
    };
    const Case cases[] = {
        {Qt::Key_C, Qt::ControlModifier, Qt::Key_unknown, "copy"},
        {Qt::Key_V, Qt::ControlModifier, Qt::Key_unknown, "paste"},
        {Qt::Key_X, Qt::ControlModifier, Qt::Key_unknown, "cut"},
        {Qt::Key_Z, Qt::ControlModifier, Qt::Key_unknown, "undo"},
        {Qt::Key_Y, Qt::ControlModifier, Qt::Key_unknown, "redo"},
        {Qt::Key_Delete, Qt::NoModifier, Qt::Key_unknown, "delete"},
        {Qt::Key_Delete, Qt::ShiftModifier, Qt::Key_unknown, "delete"},
        {Qt::Key_Insert, Qt::NoModifier, Qt::Key_unknown, "insert"},
        // Delete held: its own press, the Ctrl press and C each delete; no copy
        {Qt::Key_C, Qt::ControlModifier, Qt::Key_Delete, "delete,delete,delete"},
        {Qt::Key_F, Qt::ControlModifier, Qt::Key_unknown, "find"},
        {Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_unknown, "find back"},
        // any key while F3 is held, the Ctrl press among them
        {Qt::Key_A, Qt::ControlModifier, Qt::Key_F3, "find,find"},
        {Qt::Key_Return, Qt::NoModifier, Qt::Key_unknown, "edit"},
        {Qt::Key_I, Qt::ShiftModifier, Qt::Key_unknown, ""},
        {Qt::Key_C, Qt::NoModifier, Qt::Key_unknown, ""},
    };
    for (const Case& c : cases)
    {
        // A held key is never released in this loop, so each case starts with a new box and an
        // empty record.
        CRecordingForm form;
        CDetailListBox box;
        box.SetForm(&form);
        if (c.held != Qt::Key_unknown)
            QTest::keyPress(&box, c.held);
        // With a modifier, keyClick first sends the press of the modifier key itself, which is why
        // a held key can act once more than the listed key alone would make it.
        QTest::keyClick(&box, c.key, c.mods);
        EXPECT_EQ(Calls(form), c.expected) << c.key;
    }
}

TEST(DetailListBox, HeldArrowLoadsTheFormOnceAtTheRelease)
{
    EnsureViewApp();
    CRecordingForm form;
    CDetailListBox box;
    for (int i = 0; i < 20; ++i)
        box.AddItem(QString::number(i), 0);
    box.setCurrentRow(0);
    // The form is attached after row 0 became current, so that change is not counted as a load.
    box.SetForm(&form);
    QTest::keyPress(&box, Qt::Key_Down);
    // With the press before it this makes ten presses without a release, as a keyboard repeats a
    // held key; 20 rows leave room for all of them.
    for (int i = 0; i < 9; ++i)
        QTest::keyPress(&box, Qt::Key_Down);
    EXPECT_EQ(Calls(form), "") << "silent while the key is held";
    QTest::keyRelease(&box, Qt::Key_Down);
    // Ten moves lead to a single load, for the row where the key was let go.
    EXPECT_EQ(Calls(form), "load");
}
