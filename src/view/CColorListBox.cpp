// Colour list box and the property form's object list.
#include "view/CColorListBox.h"

#include "view/CChildFrame.h"
#include "view/CViewDocument.h"
#include "view/CViewForm.h"
#include "view/CZavEdView.h"

#include "zavfile/CZavFile.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyledItemDelegate>

namespace
{
QColor FromColorRef(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

class CColorItemDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* p, const QStyleOptionViewItem& opt, const QModelIndex& idx) const override
    {
        const QVariant v = idx.data(CColorListBox::kColourRole);
        const bool bSelected = opt.state & QStyle::State_Selected;
        const bool bDisabled = !(opt.state & QStyle::State_Enabled);
        const CColorListBox::ItemLook look = CColorListBox::LookOf(
            v.isValid(), v.isValid() ? v.toUInt() : 0, bSelected, bDisabled, opt.palette);
        p->save();
        if (look.bFill)
            p->fillRect(opt.rect, look.fill);
        p->setPen(look.text);
        p->drawText(opt.rect.adjusted(2, 0, 0, 0), Qt::AlignVCenter | Qt::TextSingleLine,
                    idx.data(Qt::DisplayRole).toString());
        if (opt.state & QStyle::State_HasFocus)
            p->drawRect(opt.rect.adjusted(0, 0, -1, -1));
        p->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem& opt, const QModelIndex& idx) const override
    {
        const QFontMetrics fm(opt.font);
        const QString s = idx.data(Qt::DisplayRole).toString();
        return QSize(fm.horizontalAdvance(s) + 1, fm.height() - 1);
    }
};
} // namespace

CColorListBox::CColorListBox(QWidget* pParent) : QListWidget(pParent)
{
    setItemDelegate(new CColorItemDelegate(this));
    // A change of the items from elsewhere: the rows last given are no
    // longer those shown.
    QAbstractItemModel* pModel = model();
    const auto forget = [this] { m_bShownKnown = m_bShownKnown && m_bOwnChange; };
    connect(pModel, &QAbstractItemModel::rowsInserted, this, forget);
    connect(pModel, &QAbstractItemModel::rowsRemoved, this, forget);
    connect(pModel, &QAbstractItemModel::rowsMoved, this, forget);
    connect(pModel, &QAbstractItemModel::modelReset, this, forget);
    connect(pModel, &QAbstractItemModel::dataChanged, this, forget);
    connect(pModel, &QAbstractItemModel::layoutChanged, this, forget);
}

CColorListBox::~CColorListBox()
{
    // The items go after this part of the list: their removal has none to tell.
    disconnect(model(), nullptr, this, nullptr);
}

int CColorListBox::AddItem(const QString& strText, COLORREF colour)
{
    QListWidgetItem* pItem = new QListWidgetItem(strText, this);
    pItem->setData(kColourRole, static_cast<unsigned>(colour));
    return count() - 1; // appended; row() would search the whole list
}

namespace
{
QString ToQt(const CString& s) { return QString::fromStdWString(s.Str()); }

// A text shared with the record it came from is the same buffer.
bool SameRow(const CColorListBox::Row& a, const CColorListBox::Row& b)
{
    return a.colour == b.colour &&
           (&a.strText.Str() == &b.strText.Str() || a.strText.Str() == b.strText.Str());
}
} // namespace

bool CColorListBox::SameAsShown(int nRow, const Row& r) const
{
    if (m_bShownKnown)
        return SameRow(m_vShown[static_cast<size_t>(nRow)], r);
    const QListWidgetItem* p = item(nRow);
    const QVariant c = p->data(kColourRole);
    return c.isValid() && c.toUInt() == static_cast<unsigned>(r.colour) &&
           p->text() == ToQt(r.strText);
}

// Rows [nFirst, nEnd) of the list become rows[nFirst, nEnd) where they
// differ; the list already has as many rows.
void CColorListBox::TakeRows(std::vector<Row>& rows, int nFirst, int nEnd)
{
    for (int k = nFirst; k < nEnd; ++k)
    {
        const Row& r = rows[static_cast<size_t>(k)];
        if (SameAsShown(k, r))
            continue;
        QListWidgetItem* p = item(k);
        p->setText(ToQt(r.strText));
        p->setData(kColourRole, static_cast<unsigned>(r.colour));
    }
}

void CColorListBox::SetRows(std::vector<Row> rows)
{
    // Neither a removed current row nor an insertion before it may move the
    // current row onto another item: it goes first, as clear() takes it.
    if (currentItem() || !selectedItems().isEmpty())
    {
        clearSelection();
        setCurrentItem(nullptr);
    }
    const int nOld = count();
    const int nNew = static_cast<int>(rows.size());
    m_bShownKnown = m_bShownKnown && static_cast<int>(m_vShown.size()) == nOld;
    m_bOwnChange = true;
    int nHead = 0;
    while (nHead < nOld && nHead < nNew && SameAsShown(nHead, rows[static_cast<size_t>(nHead)]))
        ++nHead;
    int nTail = 0;
    while (nTail < nOld - nHead && nTail < nNew - nHead &&
           SameAsShown(nOld - 1 - nTail, rows[static_cast<size_t>(nNew - 1 - nTail)]))
        ++nTail;
    if (m_bShownKnown && nOld == nNew)
        TakeRows(rows, nHead, nNew - nTail);
    else
    {
        if (nOld - nHead - nTail > 0)
            model()->removeRows(nHead, nOld - nHead - nTail);
        const int nPut = nNew - nHead - nTail;
        if (nPut > 0)
        {
            QStringList texts;
            texts.reserve(nPut);
            for (int k = 0; k < nPut; ++k)
                texts.append(ToQt(rows[static_cast<size_t>(nHead + k)].strText));
            insertItems(nHead, texts); // one insertion, not one per row
            for (int k = 0; k < nPut; ++k)
                item(nHead + k)->setData(
                    kColourRole,
                    static_cast<unsigned>(rows[static_cast<size_t>(nHead + k)].colour));
        }
    }
    m_bOwnChange = false;
    m_vShown = std::move(rows);
    m_bShownKnown = true;
    scrollToTop();
}

CColorListBox::ItemLook CColorListBox::LookOf(bool bHasRecord, COLORREF colour, bool bSelected,
                                              bool bDisabled, const QPalette& pal)
{
    ItemLook look{false, QColor(), QColor()};
    if (bSelected)
    {
        look.bFill = true;
        look.fill =
            bHasRecord && colour != 0 ? FromColorRef(colour) : pal.color(QPalette::Highlight);
    }
    if (bHasRecord)
    {
        const QColor c = FromColorRef(colour);
        look.text = bSelected ? QColor(255 - c.red(), 255 - c.green(), 255 - c.blue())
                              : (bDisabled ? pal.color(QPalette::Disabled, QPalette::Text) : c);
    }
    else
        look.text = bSelected ? pal.color(QPalette::HighlightedText)
                              : (bDisabled ? pal.color(QPalette::Disabled, QPalette::Text)
                                           : pal.color(QPalette::Text));
    return look;
}

// ---- the object list --------------------------------------------------------------------------

CDetailListBox::CDetailListBox(QWidget* pParent) : CColorListBox(pParent)
{
    connect(this, &QListWidget::currentRowChanged, this, [this](int) { OnSelChange(); });
}

bool CDetailListBox::IsNavigationHeld() const
{
    return m_keys.IsAnyHeld(
        {Qt::Key_Up, Qt::Key_Down, Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Home, Qt::Key_End});
}

void CDetailListBox::OnSelChange()
{
    if (m_bSelecting || IsNavigationHeld())
        return; // the key's release catches up
    if (currentRow() >= 0)
        SelectAround(currentRow());
    if (m_pForm)
        m_pForm->OnObjectSelChange();
}

void CDetailListBox::SelectAround(int n)
{
    m_bSelecting = true;
    // The row under the pointer is in view: scrolling now would move another
    // row under it, which the press (and any drag) would select instead.
    if (m_bPointerHeld)
    {
        if (n >= 0 && n < count())
            setCurrentRow(n);
        m_bSelecting = false;
        return;
    }
    if (n >= 0)
    {
        for (int k : {n - 1, n - 2, n + 1, n + 2})
            if (k >= 0 && k < count())
                scrollToItem(item(k));
    }
    if (n >= 0 && n < count())
    {
        setCurrentRow(n);
        scrollToItem(item(n));
    }
    m_bSelecting = false;
}

void CDetailListBox::keyPressEvent(QKeyEvent* e)
{
    m_keys.OnPress(e);
    const bool bCtrl = (e->modifiers() & Qt::ControlModifier) != 0;
    const bool bShift = (e->modifiers() & Qt::ShiftModifier) != 0;
    const int k = e->key();
    if (k == static_cast<int>(Qt::Key_Return) || k == static_cast<int>(Qt::Key_Enter))
    {
        if (m_pForm)
            m_pForm->EditSelectedObject(1);
        return; // never the form's default button
    }
    if (bCtrl && (k == static_cast<int>(Qt::Key_F) || m_keys.IsHeld(Qt::Key_F3)) && m_pForm)
        m_pForm->FindInNavigator(bShift);
    if (bCtrl && k == static_cast<int>(Qt::Key_O))
        emit OpenFileRequested();
    RunKeyChain(e, bCtrl, bShift);
    CColorListBox::keyPressEvent(e);
}

// The chain of the remaining keys: first match only.
bool CDetailListBox::RunKeyChain(QKeyEvent* e, bool bCtrl, bool bShift)
{
    const int k = e->key();
    auto is = [k](Qt::Key key) { return k == static_cast<int>(key); };
    CViewForm* f = m_pForm;
    // The element window has run its command keys before the key came
    // here: running them again would take a second step.
    if (m_pFrame && m_pFrame->TakesKey(e) != 0)
        return false;
    if (m_keys.IsHeld(Qt::Key_Delete))
        return f ? (f->DeleteSelectedObject(1), true) : true;
    if (bCtrl && is(Qt::Key_C))
        return f ? (f->CopySelectedObject(), true) : true;
    if (bCtrl && is(Qt::Key_V))
        return f ? (f->PasteObject(1), true) : true;
    if (bCtrl && is(Qt::Key_X))
        return f ? (f->CutSelectedObject(1), true) : true;
    if (bCtrl && is(Qt::Key_Z))
        return f ? (f->Undo(0, 1), true) : true;
    if (bCtrl && is(Qt::Key_Y))
        return f ? (f->Redo(), true) : true;
    if (bCtrl && is(Qt::Key_N))
        return (emit NewFileRequested(), true);
    if (m_keys.IsHeld(Qt::Key_Insert))
        return f ? (f->InsertNewObject(1), true) : true;
    if (bCtrl && bShift && is(Qt::Key_I))
        return (TurnElement(), true);
    return false;
}

void CDetailListBox::TurnElement()
{
    CZavFile* pFile = m_pFrame ? m_pFrame->GetZavFile() : nullptr;
    if (!m_pForm || !pFile)
        return;
    // The turn is an undo step of its own, which marks the document as
    // every edit does.
    C3DObject* pSelected = m_pForm->GetSelectedObject();
    pFile->TurnElement();
    CViewDocument* pDoc = m_pFrame->GetDocument();
    if (pDoc)
        pDoc->SetModifiedFlag(TRUE);
    m_pForm->OnHeaderFieldsChanged();
    // The objects turn where they are: the refill let go of the selected
    // one, which shows again as the turn left it, in the form and in the
    // status line's object information.
    if (pSelected)
    {
        m_pForm->SelectObject(pSelected);
        if (pDoc)
            pDoc->SetInfoText(pSelected->GetInfoText());
    }
    if (CZavEdView* pView = m_pFrame->GetView())
        pView->Redraw(false, true);
}

void CDetailListBox::keyReleaseEvent(QKeyEvent* e)
{
    const bool bNav =
        e->key() == static_cast<int>(Qt::Key_Up) || e->key() == static_cast<int>(Qt::Key_Down) ||
        e->key() == static_cast<int>(Qt::Key_PageUp) ||
        e->key() == static_cast<int>(Qt::Key_PageDown) ||
        e->key() == static_cast<int>(Qt::Key_Home) || e->key() == static_cast<int>(Qt::Key_End);
    m_keys.OnRelease(e);
    if (bNav && !e->isAutoRepeat() && m_pForm)
        m_pForm->OnObjectSelChange();
    CColorListBox::keyReleaseEvent(e);
}

void CDetailListBox::focusInEvent(QFocusEvent* e)
{
    // A key released while a message box had the focus never reached the
    // list: the Delete of a confirmed deletion would count as held and the
    // next key would delete again.
    m_keys.Clear();
    CColorListBox::focusInEvent(e);
}

void CDetailListBox::mousePressEvent(QMouseEvent* e)
{
    m_bPointerHeld = true;
    // Nor does a row cut by the edge scroll into view a moment later.
    const bool bAutoScroll = hasAutoScroll();
    setAutoScroll(false);
    CColorListBox::mousePressEvent(e);
    setAutoScroll(bAutoScroll);
}

void CDetailListBox::mouseReleaseEvent(QMouseEvent* e)
{
    CColorListBox::mouseReleaseEvent(e);
    m_bPointerHeld = e->buttons() != Qt::NoButton;
}

void CDetailListBox::mouseDoubleClickEvent(QMouseEvent* e)
{
    if (!m_pForm)
        return CColorListBox::mouseDoubleClickEvent(e);
    // The edit refills and scrolls the list: the click's position may
    // name another row by now, which must not become the selection.
    m_pForm->EditSelectedObject(1);
    e->accept();
}
