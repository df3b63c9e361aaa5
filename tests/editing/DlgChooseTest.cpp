// The new-record chooser: its tree, the choice, and the tree kept with its
// expanded branches between runs in the caller's hidden store tree.
#include "EditingTestApp.h"

#include "editing/CDlgChoose.h"

#include "core/CElementText.h"
#include "core/ZavTyp.h"

#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <memory>

namespace
{
// Drives the new-record chooser without a user. The fixture writes the language texts, names three
// types from them and hands the chooser its texts and store tree. Each run then starts with
// Prepare, which fills the tree; a test picks an item by path or by text, ends the run with accept
// or reject and reads the type. One chooser serves several runs in a test, so what it carries from
// one run to the next is checked too.
class DlgChooseTest : public EditingTest
{
protected:
    void SetUp() override
    {
        EditingTest::SetUp();
        m_store = std::make_unique<QTreeWidget>();
        m_chooser = std::make_unique<CDlgChoose>();
        // The numbers written under "Sprache" for PP, PLI10 and SLA10 are the ones passed to
        // SetName1 below. The two lists must agree, or the tree items lose the names the tests
        // look for.
        WriteLanguageText("deu", L"Editor-Texte", 22336, L"Wandbauteile");
        WriteLanguageText("deu", L"Sprache", 8268, L"Balkenbearbeitungen");
        WriteLanguageText("enu", L"Editor-Texte", 22336, L"Wall parts");
        WriteLanguageText("deu", L"Sprache", 8246, L"PP");
        WriteLanguageText("deu", L"Sprache", 400, L"PLI10");
        WriteLanguageText("deu", L"Sprache", 403, L"SLA10");
        m_texts = std::make_unique<CElementText>(
            CString((m_root / "program" / "ZavWorksdeu.INI").wstring()), L"Sprache", 104, 0, 0);
        m_texts->ResetLists();
        m_texts->SetName1(ZavTyp::kPP, 8246);
        m_texts->SetName1(ZavTyp::kPLI10, 400);
        m_texts->SetName1(ZavTyp::kSLA10, 403);
        m_chooser->SetElementTexts(m_texts.get());
        m_chooser->SetStoreTree(m_store.get());
        m_chooser->SetLanguage(0);
    }
    void TearDown() override
    {
        // The chooser was given a raw pointer to the store tree, so it goes first, and both
        // widgets go before the base class takes down its part.
        m_chooser.reset();
        m_store.reset();
        EditingTest::TearDown();
    }
    // Walks down by child positions, the first one among the top-level groups: {3, 0, 1} is the
    // second child of the first child of the fourth group. An empty path gives null.
    QTreeWidgetItem* Item(std::initializer_list<int> path)
    {
        QTreeWidgetItem* p = nullptr;
        for (int i : path)
            p = p ? p->child(i) : m_chooser->Tree()->topLevelItem(i);
        return p;
    }
    // Looks at the direct children only and compares the whole text of column 0, case included.
    // Null means no match, and pParent itself must not be null, so a nested call needs its inner
    // search to succeed.
    QTreeWidgetItem* Find(QTreeWidgetItem* pParent, const char* pszText)
    {
        for (int i = 0; i < pParent->childCount(); ++i)
        {
            if (pParent->child(i)->text(0) == QLatin1String(pszText))
                return pParent->child(i);
        }
        return nullptr;
    }
    void Choose(QTreeWidgetItem* p)
    {
        // Current item and selection are separate states in Qt, and a restored run starts with an
        // empty selection, so both are set here.
        m_chooser->Tree()->setCurrentItem(p);
        p->setSelected(true);
    }
    // Declared before the chooser because members are destroyed in reverse order and the chooser
    // was given a raw pointer to these texts.
    std::unique_ptr<CElementText> m_texts;
    std::unique_ptr<QTreeWidget> m_store; // the caller's hidden tree
    std::unique_ptr<CDlgChoose> m_chooser;
};

TEST_F(DlgChooseTest, TheFirstRunShowsSevenCollapsedGroupsInOrderWithSortedChildren)
{
    m_chooser->Prepare();
    QTreeWidget* t = m_chooser->Tree();
    ASSERT_EQ(t->topLevelItemCount(), 7);
    EXPECT_EQ(Item({0})->text(0).toStdString(), "Wandbauteile");
    EXPECT_EQ(Item({1})->text(0).toStdString(), "MODUL");
    EXPECT_EQ(Item({2})->text(0).toStdString(), "Balkenbearbeitungen");
    EXPECT_EQ(Item({6})->text(0).toStdString(), "TXT");
    for (int i = 0; i < 7; ++i)
        EXPECT_FALSE(Item({i})->isExpanded());
    QStringList wall;
    for (int i = 0; i < Item({0})->childCount(); ++i)
        wall << Item({0, i})->text(0);
    EXPECT_EQ(wall.join(QLatin1Char(' ')).toStdString(), "BT4 BT6 EBT LS OG QS UG");
    EXPECT_EQ(Item({2, 0})->text(0).toStdString(), "BOX");
    EXPECT_EQ(Item({2, 1})->text(0).toStdString(), "BOY");
    EXPECT_EQ(Item({3, 0, 0})->text(0).toStdString(), "PLI1");
    // The order is by text and not by number, so PLI10 stands between PLI1 and PLI2. The other
    // tests rely on this when they take {3, 0, 1} as PLI10.
    EXPECT_EQ(Item({3, 0, 1})->text(0).toStdString(), "PLI10");
    EXPECT_EQ(Item({3, 0, 2})->text(0).toStdString(), "PLI2");
    QTreeWidgetItem* pPfz = Find(Item({2}), "PFZ");
    ASSERT_EQ(pPfz->childCount(), 3);
    EXPECT_EQ(pPfz->child(2)->text(0).toStdString(), "KB");
    EXPECT_EQ(Find(Item({2}), "PSG")->childCount(), 1);
    EXPECT_EQ(Find(Item({5}), "PSF")->childCount(), 2);
    // Counts direct children only: the three records below PFZ are not among the 16.
    EXPECT_EQ(Item({2})->childCount(), 16);
    EXPECT_EQ(Item({5})->childCount(), 10);
}

TEST_F(DlgChooseTest, OkReturnsTheTypeOfTheItemAndRefusesNamelessTypes)
{
    m_chooser->Prepare();
    m_chooser->show();
    Choose(Find(Find(Item({2}), "PFZ"), "PP"));
    EXPECT_EQ(m_chooser->TypeNameField()->text().toStdString(), "PP");
    m_chooser->accept();
    EXPECT_EQ(m_chooser->result(), QDialog::Accepted);
    EXPECT_EQ(m_chooser->GetType(), ZavTyp::kPP);

    m_chooser->Prepare();
    m_chooser->show();
    Choose(Item({0})); // a group item: no name
    m_chooser->accept();
    // A refused OK leaves the dialog open with a message, so the next choice below goes on in the
    // same run without another Prepare.
    EXPECT_TRUE(m_chooser->isVisible());
    EXPECT_EQ(m_sink.LastText().ToUtf8(), "T21000");
    EXPECT_EQ(m_sink.Boxes().back().m_strCaption.ToUtf8(), "T21001 - [DlgChoose 1]");
    Choose(Item({3, 0, 1}));
    m_chooser->accept();
    EXPECT_EQ(m_chooser->GetType(), ZavTyp::kPLI10);
    m_chooser->Prepare();
    m_chooser->show();
    Choose(Item({4, 1, 1}));
    EXPECT_EQ(Item({4, 1, 1})->text(0).toStdString(), "SLA10");
    m_chooser->accept();
    EXPECT_EQ(m_chooser->GetType(), ZavTyp::kSLA10);
    m_chooser->Prepare();
    m_chooser->show();
    m_chooser->reject();
    // The run before ended with SLA10; a cancelled run must not hand that type out again.
    EXPECT_EQ(m_chooser->GetType(), ZavTyp::kNone);
}

TEST_F(DlgChooseTest, ASecondRunRestoresTheExpandedBranchesAndTheLastItemWithoutHighlight)
{
    m_chooser->Prepare();
    m_chooser->show();
    // Parent and child are expanded separately, since each item has its own expanded state and
    // both are checked after the restore.
    Item({3})->setExpanded(true);
    Item({3, 0})->setExpanded(true);
    Choose(Item({3, 0, 1}));
    m_chooser->accept();
    EXPECT_EQ(m_store->topLevelItemCount(), 7); // kept in the store tree

    m_chooser->Prepare();
    m_chooser->show();
    EXPECT_TRUE(Item({3})->isExpanded());
    EXPECT_TRUE(Item({3, 0})->isExpanded());
    EXPECT_FALSE(Item({2})->isExpanded());
    EXPECT_TRUE(m_chooser->Tree()->selectedItems().isEmpty());
    EXPECT_EQ(m_chooser->TypeNameField()->text().toStdString(), "PLI10");
    m_chooser->reject();

    // Another language builds the tree anew: the branches are collapsed.
    m_chooser->SetLanguage(1);
    m_chooser->Prepare();
    // This text exists only in the "enu" entries of SetUp, so it shows that the names were read
    // again and not taken from the stored tree.
    EXPECT_EQ(Item({0})->text(0).toStdString(), "Wall parts");
    EXPECT_FALSE(Item({3})->isExpanded());
    m_chooser->reject();
}

TEST_F(DlgChooseTest, DoubleClickingALeafIsOkAndAGroupOnlyExpands)
{
    m_chooser->Prepare();
    m_chooser->show();
    QTreeWidget* t = m_chooser->Tree();
    QTreeWidgetItem* pGroup = Item({3});
    t->setCurrentItem(pGroup);
    // Emitting the signal sends no mouse event, so Qt's own expanding does not take place; what is
    // checked is that the dialog stays open.
    emit t->itemDoubleClicked(pGroup, 0);
    EXPECT_TRUE(m_chooser->isVisible());
    // accept() on a group brings up a message, so a double click on a group must not end up there.
    EXPECT_TRUE(m_sink.Boxes().empty());
    QTreeWidgetItem* pLeaf = Item({3, 0, 1});
    // A real double click makes the item current first; the bare signal does not, so the leaf is
    // chosen by hand.
    Choose(pLeaf);
    emit t->itemDoubleClicked(pLeaf, 0);
    EXPECT_EQ(m_chooser->result(), QDialog::Accepted);
    EXPECT_EQ(m_chooser->GetType(), ZavTyp::kPLI10);
}
} // namespace
