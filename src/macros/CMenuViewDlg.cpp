// The element navigator page: its controls, texts and keys.
#include "macros/CMenuViewDlg.h"

#include "macros/CBTComboBox.h"

#include "view/CChildFrame.h"
#include "view/CommandIds.h"
#include "view/CTabView.h"
#include "view/CViewHost.h"
#include "view/CViewText.h"
#include "view/CZavEdView.h"

#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace
{
// Used alone as the tooltip until UpdatePage puts text 22349 and a colon in front of it.
const char* const kTipKeys = "  =>   CTRL + F  \n  <=   CTRL + SHIFT + F  ";

QString Text(int nId, const wchar_t* pszSection = CViewText::kEditorTexts)
{
    return CViewText::ToQt(CViewText::Get(nId, pszSection));
}

// Works through the widget's runtime type: a label gets the string as its text, a group box as its
// title, and another widget type is left unchanged.
void SetTextIfAny(QWidget* p, const QString& str)
{
    if (str.isEmpty())
        return; // the template's text stays
    if (QLabel* pLabel = qobject_cast<QLabel*>(p))
        pLabel->setText(str);
    else if (QGroupBox* pBox = qobject_cast<QGroupBox*>(p))
        pBox->setTitle(str);
}
} // namespace

// The logic gets this page as its host while the page is still being built. That works because its
// constructor just stores the pointer; it must not call back into the page there.
CMenuViewDlg::CMenuViewDlg(QWidget* pParent) : CChildDialog(kPageId, pParent), m_logic(this)
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(8);
    setFont(font);
    m_pGroup = new QGroupBox(QStringLiteral("Suchen"), this);
    m_pGroup->setObjectName(QString::number(kGroupId));
    auto* pLayout = new QVBoxLayout(m_pGroup);
    // Stacks a label above its combo and hands the label back through rLabel and the combo as the
    // result. The group box is the parent of both, so Qt deletes them with it.
    auto addPair = [&](unsigned nLabel, const char* pszText, unsigned nCombo, QLabel*& rLabel) {
        rLabel = new QLabel(QString::fromUtf8(pszText), m_pGroup);
        rLabel->setObjectName(QString::number(nLabel));
        auto* pCombo = new CBTComboBox(m_pGroup);
        pCombo->setObjectName(QString::number(nCombo));
        pLayout->addWidget(rLabel);
        pLayout->addWidget(pCombo);
        return pCombo;
    };
    m_pSides = addPair(kSideLabelId, "Seite:", kSideComboId, m_pSideLabel);
    m_pLayers = addPair(kLayerLabelId, "Lage:", kLayerComboId, m_pLayerLabel);
    m_pKinds = addPair(kKindsLabelId, "Elemente:", kKindsComboId, m_pKindsLabel);
    pLayout->addStretch(1);
    auto* pPage = new QVBoxLayout(this);
    pPage->setContentsMargins(4, 4, 4, 4);
    pPage->addWidget(m_pGroup);
    m_pKinds->setToolTip(QString::fromUtf8(kTipKeys));
}

CMenuViewDlg::~CMenuViewDlg() { m_logic.ClearLists(); }

void CMenuViewDlg::RegisterPage()
{
    // The tab view becomes the page's parent, and Frame() depends on that: it finds the element
    // window by walking up the parents.
    CTabView::RegisterPage(static_cast<int>(kPageId), [](CTabView* pTabView) -> CChildDialog* {
        return new CMenuViewDlg(pTabView);
    });
}

void CMenuViewDlg::PostOpenCommand()
{
    // Queued, so the command runs from the event loop after the current key handler has returned.
    // The context is qApp and not a page, so the call still runs if the page is destroyed
    // meanwhile, and the host is looked up when it runs.
    QMetaObject::invokeMethod(
        qApp,
        [] {
            if (CViewHost* pHost = CViewHost::Get())
                pHost->OnMainCommand(CommandId::kFileOpen);
        },
        Qt::QueuedConnection);
}

CBTComboBox* CMenuViewDlg::GetCombo(int nCombo) const
{
    // The numbers are those of the logic's combos: 0 side, 1 layer, 2 kinds. Another number gives
    // null.
    return nCombo == 0 ? m_pSides : nCombo == 1 ? m_pLayers : nCombo == 2 ? m_pKinds : nullptr;
}

int CMenuViewDlg::ComboOf(unsigned nId) const
{
    return nId == kSideComboId ? 0 : nId == kLayerComboId ? 1 : nId == kKindsComboId ? 2 : -1;
}

// ---- the navigator's calls -----------------------------------------------------------------

void CMenuViewDlg::RefillFromFile(CZavFile* pFile)
{
    // The logic changes its combos first and Mirror then copies them to the controls; the other
    // handlers of this page keep the same order.
    m_logic.RefillFromFile(pFile);
    Mirror();
}

void CMenuViewDlg::FillFromElement(C3DObject* pObject, int nListIndex, bool bFollow)
{
    m_logic.FillFromElement(pObject, nListIndex, bFollow);
    Mirror();
}

void CMenuViewDlg::OnSearchMessage(int nCombo, bool bBackwards)
{
    // Copies what the controls show into the logic before the search. Without it the search would
    // use old selections, and Mirror would put them back over the user's choice.
    for (int i = 0; i < 3; ++i)
        TakeSelection(i);
    m_logic.OnSearchMessage(nCombo, bBackwards);
    Mirror();
}

// ---- the page hooks --------------------------------------------------------------------------

void CMenuViewDlg::UpdatePage()
{
    SetTextIfAny(m_pGroup, Text(22349));
    SetTextIfAny(m_pSideLabel, Text(8147, CViewText::kLanguageTexts));
    SetTextIfAny(m_pLayerLabel, Text(8148, CViewText::kLanguageTexts));
    SetTextIfAny(m_pKindsLabel, Text(5080, CViewText::kLanguageTexts));
    m_pKinds->setToolTip(Text(22349) + QStringLiteral(":\n") + QString::fromUtf8(kTipKeys));
    // The logic decides whether the side entries are really rebuilt; Mirror then shows whatever it
    // left.
    m_logic.RetranslateSides();
    Mirror();
}

bool CMenuViewDlg::OnEnterKey(QWidget* pFocus)
{
    for (int i = 0; i < 3; ++i)
    {
        if (pFocus && pFocus == GetCombo(i))
        {
            TakeSelection(i);
            // Passes false, so an Enter that has already closed the list is not handled twice: the
            // closing call set the pending flag, and this one merely clears it. With no flag
            // pending, the handler runs.
            m_logic.OnSelectionChange(i, false);
            Mirror();
        }
    }
    return true;
}

bool CMenuViewDlg::OnSelectionChange(unsigned nId, bool bClosedWithEnter)
{
    const int nCombo = ComboOf(nId);
    // Ids other than the three combos map to -1 and change nothing, but the result is still true.
    if (nCombo >= 0)
    {
        TakeSelection(nCombo);
        m_logic.OnSelectionChange(nCombo, bClosedWithEnter);
        Mirror();
    }
    return true;
}

// The opposite direction of Mirror: the control's current entry becomes the logic's selection. An
// index the logic has no entry for becomes -1, so index 4 with 3 entries means no selection.
void CMenuViewDlg::TakeSelection(int nCombo)
{
    CMenuViewCombo& combo = m_logic.Combo(nCombo);
    const int n = GetCombo(nCombo)->currentIndex();
    combo.nSel = n < static_cast<int>(combo.entries.size()) ? n : -1;
}

void CMenuViewDlg::Mirror()
{
    for (int i = 0; i < 3; ++i)
    {
        const CMenuViewCombo& combo = m_logic.Combo(i);
        CBTComboBox* pBox = GetCombo(i);
        // Clearing, filling and selecting would otherwise emit the combo's change signals, as if
        // the user had chosen something.
        const QSignalBlocker block(pBox);
        QStringList texts;
        for (const CString& str : combo.entries)
            texts << CViewText::ToQt(str);
        QStringList shown;
        for (int n = 0; n < pBox->count(); ++n)
            shown << pBox->itemText(n);
        // The items are replaced just when the texts differ, so an unchanged list is not rebuilt
        // on each call.
        if (texts != shown)
        {
            pBox->clear();
            pBox->addItems(texts);
        }
        // Needed even when the items stayed the same. After a refill Qt selects the first item of
        // its own accord, and an nSel of -1 must take that back.
        pBox->setCurrentIndex(combo.nSel);
        // bOwned becomes true with the logic's first refill, which also sets nIndex; before that
        // no owner is passed on.
        if (combo.bOwned)
            pBox->SetOwner(this, combo.nIndex);
    }
}

// ---- keys and showing ------------------------------------------------------------------------

void CMenuViewDlg::keyPressEvent(QKeyEvent* e)
{
    // Tests just the Ctrl bit, so Ctrl+Shift+O opens too. The event still goes on to the base
    // class.
    if ((e->modifiers() & Qt::ControlModifier) && e->key() == static_cast<int>(Qt::Key_O))
        PostOpenCommand();
    CChildDialog::keyPressEvent(e);
}

void CMenuViewDlg::showEvent(QShowEvent* e)
{
    // A flag left over from before the page was hidden would swallow the next Enter.
    m_logic.ClearPending();
    CChildDialog::showEvent(e);
}

// ---- the element window ----------------------------------------------------------------------

CChildFrame* CMenuViewDlg::Frame() const
{
    // Walked anew on each call, so the result follows a change of parent. A page outside an
    // element window gets null, and the host methods below then answer null or false.
    for (QWidget* p = parentWidget(); p; p = p->parentWidget())
    {
        if (CChildFrame* pFrame = qobject_cast<CChildFrame*>(p))
            return pFrame;
    }
    return nullptr;
}

CZavFile* CMenuViewDlg::GetNavigatorFile()
{
    CChildFrame* pFrame = Frame();
    return pFrame ? pFrame->GetZavFile() : nullptr;
}

CViewForm* CMenuViewDlg::GetNavigatorForm()
{
    CChildFrame* pFrame = Frame();
    return pFrame ? pFrame->GetForm() : nullptr;
}

bool CMenuViewDlg::HasNavigatorView()
{
    CChildFrame* pFrame = Frame();
    return pFrame && pFrame->GetView();
}

C3DObject* CMenuViewDlg::GetViewSelection()
{
    CChildFrame* pFrame = Frame();
    // The condition covers both tests: without a frame or without a view the result is null.
    return pFrame && pFrame->GetView() ? pFrame->GetView()->GetSelectedObject() : nullptr;
}
