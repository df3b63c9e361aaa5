// CFCtrlBar: the function-key bar, its buttons, layout and key filter.
#include "app/CFCtrlBar.h"

#include "app/CButt.h"
#include "app/CMainFrame.h"
#include "app/FrameTables.h"
#include "app/QtText.h"
#include "view/CLEDTitleTip.h"

#include <QApplication>
#include <QFile>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMainWindow>
#include <QPainter>
#include <QPointer>

#include <algorithm>

namespace
{
// Keeps a KeyItem and a button for each key at the same index, so an index found in one list
// serves the other. SetKeyCommand fills such a pair, and LayoutButtons places the buttons again
// whenever the panel is resized or the bar moves. Clicks and function keys both end in
// PostCommand, which queues the command on the frame. The bars alive share one list, one key state
// and one application-wide event filter, held by a single bar and handed on when a bar is
// destroyed.
constexpr int kKeys = 12;
constexpr int kButtonSize = 32;
constexpr int kTipLength = 79;

std::vector<CFCtrlBar*>& LiveBars()
{
    static std::vector<CFCtrlBar*> s_bars;
    return s_bars;
}

// The bar's surface: lays the buttons out and draws the key names.
class CFCtrlPanel : public QWidget
{
public:
    explicit CFCtrlPanel(CFCtrlBar* pBar) : QWidget(pBar), m_pBar(pBar) {}

protected:
    void resizeEvent(QResizeEvent*) override
    {
        // A panel squeezed to 5 pixels or less in either direction keeps its last layout.
        if (width() > 5 && height() > 5)
            m_pBar->LayoutButtons();
    }
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        // The key names are painted on the panel itself, beside the buttons, so a changed layout
        // needs a repaint of the panel.
        for (int i = 0; i < kKeys; ++i)
            m_pBar->GetButton(i)->DrawCaption(p, m_pBar->GetItem(i).GetKeyName());
    }

private:
    CFCtrlBar* m_pBar;
};

QIcon KeyIcon(unsigned nCmdId)
{
    const QString path = QStringLiteral(":/icons/key%1.png").arg(nCmdId);
    return QFile::exists(path) ? QIcon(path) : QIcon(); // a missing icon: none
}
} // namespace

CString CFCtrlBar::KeyItem::GetStatusText() const
{
    const int lf = m_strText.Find(L'\n');
    return lf < 0 ? m_strText : m_strText.Left(lf);
}

CString CFCtrlBar::KeyItem::GetToolTipText() const
{
    const std::wstring& s = m_strText.Str();
    const size_t lf = s.find(L'\n');
    if (lf == std::wstring::npos)
        return CString();
    // The second line only: for "Zoom\nZoom in\nx" the feeds are at 4 and 12, so 7 characters from
    // 5 give "Zoom in". Without a second feed the count is huge and substr stops at the end of the
    // text.
    return CString(s.substr(lf + 1, s.find(L'\n', lf + 1) - lf - 1));
}

QString CFCtrlBar::KeyItem::GetKeyName() const
{
    return QKeySequence(Qt::Key_F1 + m_nKey).toString(QKeySequence::NativeText);
}

CFCtrlBar::CFCtrlBar(CMainFrame* pFrame, const QSize& size)
    : QDockWidget(pFrame), m_pTarget(pFrame), m_size(size)
{
    setObjectName(QStringLiteral("FCtrlBar"));
    setTitleBarWidget(new QWidget(this)); // no gripper, no drag
    setFeatures(QDockWidget::NoDockWidgetFeatures);
    setAllowedAreas(Qt::AllDockWidgetAreas);
    m_pPanel = new CFCtrlPanel(this);
    setWidget(m_pPanel);
    m_pTip = std::make_unique<CLEDTitleTip>();
    m_pTip->Create(this);
    for (int i = 0; i < kKeys; ++i)
    {
        KeyItem item;
        item.m_nKey = i;
        m_items.push_back(item);
        CButt* pButton = new CButt(m_pPanel);
        pButton->setObjectName(QStringLiteral("FKey%1").arg(i + 1));
        pButton->SetCommandIcon(QIcon(), kButtonSize, kButtonSize, CFKeyState::kNoCommand);
        pButton->SetReleaseHandler([this](unsigned nCmd) { PostCommand(nCmd); });
        // Tooltip events of this bar's buttons must reach this bar even when another bar holds the
        // application filter.
        pButton->installEventFilter(this);
        m_vButtons.push_back(pButton);
    }
    connect(this, &QDockWidget::dockLocationChanged, this, [this]() { LayoutButtons(); });
    connect(this, &QDockWidget::topLevelChanged, this, [this]() { LayoutButtons(); });
    // One application filter serves all bars, since OnFunctionKey walks the list itself. The test
    // must come before this bar enters the list.
    if (LiveBars().empty())
        qApp->installEventFilter(this);
    // The newest bar stands first, so it is the one that answers when two bars belong to the same
    // main window.
    LiveBars().insert(LiveBars().begin(), this);
    LayoutButtons();
}

CFCtrlBar::~CFCtrlBar()
{
    m_pTip->Hide();
    auto& bars = LiveBars();
    bars.erase(std::remove(bars.begin(), bars.end(), this), bars.end());
    // Does nothing if another bar holds the filter. Below, installing it on a bar that already has
    // it adds no second call, because Qt keeps a filter object only once.
    qApp->removeEventFilter(this);
    if (!bars.empty())
        qApp->installEventFilter(bars.front());
}

CFKeyState& CFCtrlBar::KeyState()
{
    static CFKeyState s_state;
    return s_state;
}

int CFCtrlBar::SetKeyCommand(int nKey, unsigned nCmdId)
{
    if (nKey < 1 || nKey > kKeys)
        return 1;
    // Mapped before the comparison, so clearing a key that has no command counts as unchanged.
    if (nCmdId == 0)
        nCmdId = CFKeyState::kNoCommand;
    KeyItem& item = m_items[static_cast<size_t>(nKey - 1)];
    if (item.m_nCmdID == nCmdId)
        return 0;
    item.m_nCmdID = nCmdId;
    // Emptied first, so the former command's text cannot stay behind if the load leaves the string
    // untouched.
    item.m_strText = CString();
    FrameTables::LoadString(static_cast<int>(nCmdId), item.m_strText);
    m_vButtons[static_cast<size_t>(nKey - 1)]->SetCommandIcon(KeyIcon(nCmdId), kButtonSize,
                                                              kButtonSize, nCmdId);
    m_pPanel->update();
    return 0;
}

const CFCtrlBar::KeyItem& CFCtrlBar::GetItem(int nIndex) const
{
    // Static, because the caller gets a reference; it stands for a key without command or text.
    static const KeyItem s_spare;
    if (nIndex < 0 || nIndex >= static_cast<int>(m_items.size()))
        return s_spare;
    return m_items[static_cast<size_t>(nIndex)];
}

bool CFCtrlBar::IsVertical() const
{
    // A floating bar is laid out horizontally, whatever side it was docked at before.
    if (isFloating() || !m_pTarget)
        return false;
    const Qt::DockWidgetArea area = m_pTarget->dockWidgetArea(const_cast<CFCtrlBar*>(this));
    return area == Qt::LeftDockWidgetArea || area == Qt::RightDockWidgetArea;
}

void CFCtrlBar::LayoutButtons()
{
    const bool bVertical = IsVertical();
    // The size given to the constructor fixes the thickness in both orientations; only the length
    // can grow, from a minimum of 12 * 36 = 432 pixels.
    const int nThick = m_size.height() - 4;
    m_pPanel->setMinimumSize(bVertical ? QSize(nThick, kKeys * (kButtonSize + 4))
                                       : QSize(kKeys * (kButtonSize + 4), nThick));
    m_pPanel->setMaximumSize(bVertical ? QSize(nThick, QWIDGETSIZE_MAX)
                                       : QSize(QWIDGETSIZE_MAX, nThick));
    // Measured after the limits are set, because a raised minimum can enlarge the panel at once.
    const unsigned slot =
        static_cast<unsigned>(bVertical ? m_pPanel->height() : m_pPanel->width()) / kKeys;
    for (int i = 0; i < kKeys; ++i)
    {
        // With a length of 432 a slot is 36 and the inset 3, so F3 (index 2) starts at 75. Pixels
        // left over by the division stay at the far end.
        const int nAt = static_cast<int>(slot * static_cast<unsigned>(i) + slot / 12);
        const QRect r = bVertical ? QRect(2, nAt, kButtonSize, kButtonSize)
                                  : QRect(nAt, 2, kButtonSize, kButtonSize);
        m_vButtons[static_cast<size_t>(i)]->setGeometry(r);
        m_vButtons[static_cast<size_t>(i)]->CalcCaptionPos(r, bVertical);
    }
    m_pPanel->update();
}

void CFCtrlBar::OnUpdateCmdUI(CMainFrame* pFrame)
{
    for (int i = 0; i < kKeys; ++i)
    {
        const CCmdUI ui =
            pFrame->UpdateCommand(static_cast<int>(m_items[static_cast<size_t>(i)].m_nCmdID));
        m_vButtons[static_cast<size_t>(i)]->setEnabled(ui.IsEnabled());
    }
}

void CFCtrlBar::PostCommand(unsigned nCmdId)
{
    // The command runs from the event loop, after the key or mouse event has been dealt with. The
    // frame may be gone by then, hence the guarded pointer; if the bar itself is destroyed first,
    // Qt drops the call.
    QPointer<CMainFrame> pTarget = m_pTarget;
    QMetaObject::invokeMethod(
        this,
        [pTarget, nCmdId]() {
            if (pTarget)
                pTarget->OnCommand(static_cast<int>(nCmdId));
        },
        Qt::QueuedConnection);
}

bool CFCtrlBar::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    const QEvent::Type type = pEvent->type();
    if (type == QEvent::KeyPress || type == QEvent::KeyRelease)
        return OnFunctionKey(pWatched, static_cast<QKeyEvent*>(pEvent));
    // The application filter also delivers tooltip events of unrelated widgets; the cast or the
    // search in OnButtonToolTip turns those away.
    if (type == QEvent::ToolTip)
        return OnButtonToolTip(qobject_cast<CButt*>(pWatched));
    return false;
}

bool CFCtrlBar::OnButtonToolTip(CButt* pButton)
{
    const auto it = std::find(m_vButtons.begin(), m_vButtons.end(), pButton);
    if (!pButton || it == m_vButtons.end())
        return false;
    // The button's position in its list is the key's index.
    const KeyItem& item = m_items[static_cast<size_t>(it - m_vButtons.begin())];
    // The button's rectangle in the bar is where the tip goes and where it
    // stays while the mouse rests.
    const QRect rcButton(pButton->mapTo(this, QPoint(0, 0)), pButton->size());
    m_pTip->Show(rcButton, ToQt(item.GetToolTipText()).left(kTipLength), 0, &rcButton);
    m_pTarget->SetMessageText(item.GetStatusText());
    // Consumed, so that Qt does not go on to show a tooltip of its own.
    return true;
}

bool CFCtrlBar::OnFunctionKey(QObject* pReceiver, QKeyEvent* pKey)
{
    const int nKey = pKey->key() - Qt::Key_F1;
    auto* pWidget = qobject_cast<QWidget*>(pReceiver);
    if (nKey < 0 || nKey >= kKeys || !pWidget)
        return false;
    // The first receiver only (the focus widget, else the window): the key
    // comes back for each parent it propagates to.
    QWidget* pFocus = QApplication::focusWidget();
    if (pWidget != (pFocus ? pFocus : pWidget->window()))
        return false;
    for (CFCtrlBar* pBar : LiveBars())
    {
        QMainWindow* pTop = pBar->m_pTarget;
        // Keys typed in a dialog or another top-level window match no bar and go on to their
        // receiver.
        if (!pTop || pWidget->window() != pTop)
            continue;
        CFKeyState::Key key;
        key.bPress = pKey->type() == QEvent::KeyPress;
        key.bRepeat = pKey->isAutoRepeat();
        key.bShift = pKey->modifiers() & Qt::ShiftModifier;
        key.bCtrl = pKey->modifiers() & Qt::ControlModifier;
        key.bAlt = pKey->modifiers() & Qt::AltModifier;
        key.bTopActive = pTop->isActiveWindow() && !pTop->isMinimized();
        const KeyItem& item = pBar->GetItem(nKey);
        switch (KeyState().OnKey(key, item.m_nCmdID))
        {
        // The press that arms a command is passed too, so the focus widget still sees it; the
        // release that runs the command is consumed.
        case CFKeyState::kPass: return false;
        case CFKeyState::kShowStatus:
            pBar->m_pTarget->SetMessageText(item.GetStatusText());
            return true;
        case CFKeyState::kRun: pBar->PostCommand(item.m_nCmdID); return true;
        }
    }
    return false;
}
