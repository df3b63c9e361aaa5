// CDlgChoose: the keyword tree, its saved state and the choice.
#include "editing/CDlgChoose.h"
#include "core/ZavTyp.h"
#include "view/ProgramText.h"

#include "editing/EditingTexts.h"

#include "core/CElementText.h"
#include "core/CTools.h"
#include "platform/MessageSink.h"

#include <QSignalBlocker>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <tuple>
#include <vector>

using namespace EditingTexts;

namespace
{
// Fills a modal tree of record keywords and turns the selected item's text into a type code and a
// display name. The item text is the sole key: a selection change or OK reads it, looks up the
// code and asks the element texts for the name, and OK is refused while that name is empty.
// Prepare must run before the dialog shows; it builds the tree when the language has changed and
// otherwise copies it back from the store tree. Closing by either button copies the tree into the
// store, with the selection kept as a path of indexes because item pointers do not survive the
// copy.
struct Keyword
{
    // Serves both as the text shown and as the key for the type lookup, so it is not translated.
    const char* pszText;
    // The vertex items below it, appended in this order ("" ends).
    const char* pszVertices[3];
};

// The empty braces leave all three vertex pointers null, which AppendSorted skips.
constexpr Keyword kWallParts[] = {{"OG", {}},  {"UG", {}},  {"QS", {}}, {"LS", {}},
                                  {"BT4", {}}, {"BT6", {}}, {"EBT", {}}};
constexpr Keyword kBeamOperations[] = {{"SZ", {}},
                                       {"BOZ", {}},
                                       {"BOY", {}},
                                       {"BOX", {}},
                                       {"FRZ", {}},
                                       {"FRY", {}},
                                       {"PFZ", {"PP", "MP", "KB"}},
                                       {"PFY", {"PP", "MP", "KB"}},
                                       {"PZF", {"PP", "MP", "KB"}},
                                       {"PAF", {"PP", "MP", "KB"}},
                                       {"PSG", {"PP"}},
                                       {"SG", {}},
                                       {"KN", {}},
                                       {"MPL", {}},
                                       {"REFKER", {}},
                                       {"NC", {}}};
constexpr Keyword kBoardOperations[] = {
    {"BOZ", {}},           {"KN", {}},     {"PSF", {"PP", "MP"}}, {"PAF", {"PP", "MP", "KB"}},
    {"PSG", {"PP"}},       {"NR", {}},     {"NBR", {}},           {"NC", {}},
    {"PSZ", {"PP", "MP"}}, {"PML", {"PP"}}};

// With a parent the tree argument is ignored, so callers may pass null for it; without one the
// item becomes a top-level item. Either way the tree owns the new item and it goes in last.
QTreeWidgetItem* Append(QTreeWidgetItem* pParent, QTreeWidget* pTree, const QString& text)
{
    auto* p = pParent ? new QTreeWidgetItem(pParent) : new QTreeWidgetItem(pTree);
    p->setText(0, text);
    return p;
}

// The keywords sorted by text under the parent, each with its vertices.
template <size_t N>
void AppendSorted(QTreeWidgetItem* pParent, const Keyword (&keywords)[N])
{
    // Pointers are sorted because the table itself is constant; each one keeps its vertices with
    // its keyword.
    std::vector<const Keyword*> sorted;
    for (const Keyword& k : keywords)
        sorted.push_back(&k);
    std::sort(sorted.begin(), sorted.end(), [](const Keyword* a, const Keyword* b) {
        return QString::fromLatin1(a->pszText) < QString::fromLatin1(b->pszText);
    });
    for (const Keyword* k : sorted)
    {
        QTreeWidgetItem* p = Append(pParent, nullptr, QString::fromLatin1(k->pszText));
        for (const char* pszVertex : k->pszVertices)
        {
            // A shorter list leaves null slots: PSG has PP and two nulls, so it gets one child.
            if (pszVertex)
                Append(p, nullptr, QString::fromLatin1(pszVertex));
        }
    }
}

void AppendLayers(QTreeWidgetItem* pParent, const char* pszFamily)
{
    QStringList names;
    for (int i = 1; i <= 10; ++i)
        names << QString::fromLatin1(pszFamily) + QString::number(i);
    // This is a text sort, not a numeric one: PLI1, PLI10, PLI2 and so on up to PLI9. Stored index
    // paths count in this order.
    names.sort();
    for (const QString& name : names)
        Append(pParent, nullptr, name);
}

// Walks up from the item and prepends each index, so the path reads from the root down: the third
// child of the first top-level item gives 0, 2. A null item gives an empty path.
QList<int> PathOf(const QTreeWidgetItem* p, const QTreeWidget* pTree)
{
    QList<int> path;
    for (; p; p = p->parent())
        path.prepend(p->parent() ? p->parent()->indexOfChild(const_cast<QTreeWidgetItem*>(p))
                                 : pTree->indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(p)));
    return path;
}
} // namespace

CDlgChoose::CDlgChoose(QWidget* pParent) : QDialog(pParent)
{
    setModal(true);
    setWindowTitle(QStringLiteral("Neues Bauteil"));
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(8);
    setFont(font);
    auto* pLayout = new QVBoxLayout(this);
    auto* pLabel = new QLabel(QStringLiteral("Wählen Sie ein neues Bauteil:"), this);
    // The object name is the text id, by which TranslateTexts finds the label again.
    pLabel->setObjectName(QStringLiteral("22061"));
    pLayout->addWidget(pLabel);
    m_pTree = new QTreeWidget(this);
    m_pTree->setHeaderHidden(true);
    m_pTree->setRootIsDecorated(true);
    m_pTree->setDragEnabled(false);
    pLayout->addWidget(m_pTree);
    m_pTypeName = new QLineEdit(this);
    m_pTypeName->setReadOnly(true);
    pLayout->addWidget(m_pTypeName);
    auto* pOK = new QPushButton(ProgramText::Tr("OK"), this);
    auto* pCancel = new QPushButton(ProgramText::Tr("Cancel"), this);
    pOK->setObjectName(QStringLiteral("1"));
    pCancel->setObjectName(QStringLiteral("2"));
    pOK->setDefault(true);
    pCancel->setAutoDefault(false);
    auto* pButtons = new QHBoxLayout;
    pButtons->addStretch();
    pButtons->addWidget(pOK);
    pButtons->addWidget(pCancel);
    pLayout->addLayout(pButtons);
    connect(pOK, &QPushButton::clicked, this, [this] { accept(); });
    connect(pCancel, &QPushButton::clicked, this, [this] { reject(); });
    // Prepare blocks this signal while it fills the tree; otherwise restoring a selection would
    // overwrite the type name.
    connect(m_pTree, &QTreeWidget::itemSelectionChanged, this, [this] { OnSelChangedTree(); });
    connect(m_pTree, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* p) { OnDblClkTree(p); });
}

int CDlgChoose::TypeFromItemText(const CString& strText)
{
    // MakeUpper works in place, so it gets a copy.
    CString s = strText;
    s.MakeUpper();
    return CTools::GetTypeFromKeyword(s);
}

void CDlgChoose::TranslateTexts()
{
    setWindowTitle(ToQString(Text(m_nLanguage, 21010)));
    const CString str = Text(m_nLanguage, 22061);
    // An empty text leaves the caption as it stands.
    if (!str.IsEmpty())
        findChild<QLabel*>(QStringLiteral("22061"))->setText(ToQString(str));
}

// Both language members start at -1, so SetLanguage has to come before the first run for the tree
// to be built here.
void CDlgChoose::Prepare()
{
    // Building and restoring change no choice: the field keeps the name
    // of the previous run.
    const QSignalBlocker block(m_pTree);
    // Lets done save the tree, once for each Prepare.
    m_bShown = true;
    m_pTypeName->setText(ToQString(m_strTypeName));
    TranslateTexts();
    m_pTree->setFocus();
    if (m_nLanguage != m_nTreeLanguage)
    {
        m_nTreeLanguage = m_nLanguage;
        BuildTree();
        return;
    }
    RestoreTree();
    if (m_pRestoredSel)
    {
        // The earlier item is only scrolled into view; its selection is then dropped, so that each
        // run needs a fresh choice.
        m_pTree->scrollToItem(m_pRestoredSel, QAbstractItemView::PositionAtTop);
        ClearSelectedStates();
    }
}

int CDlgChoose::exec()
{
    Prepare();
    return QDialog::exec();
}

void CDlgChoose::BuildTree()
{
    m_pTree->clear();
    auto text = [this](const wchar_t* pszSection, int nId) {
        return ToQString(Text(m_nLanguage, pszSection, nId));
    };
    QTreeWidgetItem* p = Append(nullptr, m_pTree, text(L"Editor-Texte", 22336));
    AppendSorted(p, kWallParts);
    Append(nullptr, m_pTree, QStringLiteral("MODUL"));
    p = Append(nullptr, m_pTree, text(L"Sprache", 8268));
    AppendSorted(p, kBeamOperations);
    // Each of the two groups gets an inner and an outer branch, and each branch ten numbered
    // layers.
    for (const auto& [nGroup, pszInner, pszOuter] :
         {std::tuple{22334, "PLI", "PLA"}, std::tuple{22335, "SLI", "SLA"}})
    {
        p = Append(nullptr, m_pTree, text(L"Editor-Texte", nGroup));
        AppendLayers(Append(p, nullptr, text(L"Sprache", 1062)), pszInner);
        AppendLayers(Append(p, nullptr, text(L"Sprache", 1063)), pszOuter);
    }
    p = Append(nullptr, m_pTree, text(L"Sprache", 8305));
    AppendSorted(p, kBoardOperations);
    Append(nullptr, m_pTree, QStringLiteral("TXT"));
    m_pTree->collapseAll();
}

void CDlgChoose::SaveTree()
{
    if (!m_pStoreTree)
        return;
    m_pStoreTree->clear();
    // Cleared even when nothing is selected, so that an old path cannot be applied to the newly
    // stored tree.
    m_storedSelPath.clear();
    const QList<QTreeWidgetItem*> selected = m_pTree->selectedItems();
    if (!selected.isEmpty())
        m_storedSelPath = PathOf(selected.first(), m_pTree);
    CopyTreeItems(nullptr, m_pTree, nullptr, m_pStoreTree, true);
}

void CDlgChoose::RestoreTree()
{
    // Reset before the tree is cleared, because clearing deletes the item it may point to.
    m_pRestoredSel = nullptr;
    if (!m_pStoreTree)
        return;
    m_pTree->clear();
    CopyTreeItems(nullptr, m_pStoreTree, nullptr, m_pTree, false);
    if (m_storedSelPath.isEmpty())
        return;
    // An index out of range yields null here and in child, so a path that does not fit the tree
    // ends as no selection.
    QTreeWidgetItem* p = m_pTree->topLevelItem(m_storedSelPath.first());
    for (int i = 1; p && i < m_storedSelPath.size(); ++i)
        p = p->child(m_storedSelPath[i]);
    m_pRestoredSel = p;
}

// Copies one level and calls itself for the children; a null parent stands for the top level of
// its tree. The target is not cleared here, so callers do that first.
void CDlgChoose::CopyTreeItems(const QTreeWidgetItem* pSourceParent, QTreeWidget* pSourceTree,
                               QTreeWidgetItem* pTargetParent, QTreeWidget* pTargetTree,
                               bool bRemember)
{
    const int nCount =
        pSourceParent ? pSourceParent->childCount() : pSourceTree->topLevelItemCount();
    for (int i = 0; i < nCount; ++i)
    {
        const QTreeWidgetItem* pSource =
            pSourceParent ? pSourceParent->child(i) : pSourceTree->topLevelItem(i);
        QTreeWidgetItem* pNew = Append(pTargetParent, pTargetTree, pSource->text(0));
        pNew->setData(0, Qt::UserRole, pSource->data(0, Qt::UserRole));
        CopyTreeItems(pSource, pSourceTree, pNew, pTargetTree, bRemember);
        // Expansion is held by the tree widget, not by the item, which is why the item must
        // already be in the target tree.
        pNew->setExpanded(pSource->isExpanded());
        pNew->setSelected(pSource->isSelected());
    }
}

void CDlgChoose::ClearSelectedStates()
{
    m_pTree->clearSelection();
    // Clearing the selection leaves the current item set; NoUpdate removes it without touching the
    // selection again.
    m_pTree->setCurrentItem(nullptr, 0, QItemSelectionModel::NoUpdate);
}

CString CDlgChoose::SelectedText() const
{
    const QList<QTreeWidgetItem*> selected = m_pTree->selectedItems();
    return selected.isEmpty() ? CString() : FromQString(selected.first()->text(0));
}

void CDlgChoose::OnSelChangedTree()
{
    // The code is stored even if it has no name; the name field is then empty and accept refuses
    // it.
    m_nType = TypeFromItemText(SelectedText());
    m_strTypeName = m_pElementTexts ? m_pElementTexts->GetName(m_nType) : CString();
    m_pTypeName->setText(ToQString(m_strTypeName));
}

void CDlgChoose::accept()
{
    // Looked up again because a run starts with signals blocked and the selection cleared, so
    // m_nType may still hold the choice of an earlier run.
    m_nType = TypeFromItemText(SelectedText());
    if (!m_pElementTexts || m_pElementTexts->GetName(m_nType).IsEmpty())
    {
        ZavMessageBox(Text(m_nLanguage, 21000), Text(m_nLanguage, 21001) + L" - [DlgChoose 1]",
                      MB_OK | MB_ICONERROR);
        return;
    }
    QDialog::accept();
}

// QDialog's accept and reject both end here, so the tree is saved on OK and on Cancel alike. Any
// result other than Accepted replaces the type with kNone, even if an item was selected.
void CDlgChoose::done(int r)
{
    if (m_bShown)
        SaveTree();
    m_bShown = false;
    if (r != static_cast<int>(QDialog::Accepted))
        m_nType = ZavTyp::kNone;
    QDialog::done(r);
}

void CDlgChoose::OnDblClkTree(QTreeWidgetItem* pItem)
{
    // Only leaves accept on a double click. PFZ has vertices below it and needs the OK button,
    // while a childless item such as TXT is taken at once.
    if (pItem && pItem->childCount() == 0)
        accept();
}
