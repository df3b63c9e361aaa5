// CChildFrame: panes, their sizes, caption and status bar.
#include "view/CChildFrame.h"

#include "view/CChildDialog.h"
#include "view/CDetViewMakro.h"
#include "view/CDetailTabView.h"
#include "view/CElementMacroRunner.h"
#include "view/CViewDocument.h"
#include "view/CViewForm.h"
#include "view/CViewHost.h"
#include "view/CViewSettings.h"
#include "view/CZavEdView.h"

#include "platform/MessageSink.h"

#include "core/CTools.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLabel>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace
{
QString ToQt(const CString& s) { return QString::fromWCharArray(static_cast<LPCTSTR>(s)); }
} // namespace

CChildFrame::CChildFrame(CViewDocument* pDocument, QWidget* pParent)
    : QWidget(pParent), m_pDocument(pDocument),
      m_strMenuCaptions(static_cast<size_t>(GetMenuTextCount())),
      m_pMacros(std::make_unique<CElementMacroRunner>()),
      m_bMacroRunning(*m_pMacros->GetRunningFlag())
{
    CDetViewMakro::RegisterPage();
    setMouseTracking(true); // moves without a button reach the frame too
    CreateActions();
    CreatePanes();
    CreateStatusBar();
    if (CViewHost::Get()->GetChildCount() == 1)
        CViewHost::Get()->ShowDocumentBars(true);
    m_pLeft->SetActivePage(0);
    ReadPaneSizes();
    m_pLeft->SetTabTexts();
    m_pBottom->SetTabTexts();
    if (m_pDocument)
        setWindowTitle(ToQt(m_pDocument->GetTitle()));
    ApplyLanguage();
    m_pView->OnInitialUpdate();
    UpdateActions();
}

CChildFrame::~CChildFrame()
{
    SaveSplitterSizes();
    CViewHost::Get()->UpdateChildTitles();
}

void CChildFrame::CreatePanes()
{
    QVBoxLayout* pLayout = new QVBoxLayout(this);
    pLayout->setContentsMargins(0, 0, 0, 0);
    pLayout->setSpacing(0);
    m_pSplitterMain = new QSplitter(Qt::Horizontal, this);
    m_pLeft = new CMyTabView(m_pSplitterMain);
    m_pSplitterRight = new QSplitter(Qt::Vertical, m_pSplitterMain);
    m_pView = CreateView(m_pSplitterRight);
    m_pBottom = new CDetailTabView(m_pSplitterRight);
    m_pSplitterMain->setStretchFactor(0, 0);
    m_pSplitterMain->setStretchFactor(1, 1);
    m_pSplitterRight->setStretchFactor(0, 0);
    m_pSplitterRight->setStretchFactor(1, 1);
    pLayout->addWidget(m_pSplitterMain, 1);
    // A dragged handle sets the ideal sizes that a resize lays out again.
    connect(m_pSplitterMain, &QSplitter::splitterMoved, this,
            [this]() { m_nColumn0 = m_pSplitterMain->sizes().value(0); });
    connect(m_pSplitterRight, &QSplitter::splitterMoved, this, [this]() {
        m_nRow0 = m_pSplitterRight->sizes().value(0);
        m_nRow1 = m_pSplitterRight->sizes().value(1);
    });
    // The rows are laid out when the right splitter gets its height (eventFilter).
    m_pSplitterRight->installEventFilter(this);
}

CZavEdView* CChildFrame::CreateView(QWidget* pParent)
{
    CZavEdView* pView = new CZavEdView(pParent);
    pView->SetFrame(this);
    pView->SetDocument(m_pDocument);
    return pView;
}

void CChildFrame::CheckViewContext()
{
    if (!m_pView || m_pView->HasWorkingContext())
        return;
    AfxMessageBox(
        _T("Warning:\tYour graphics card driver doesn't support correctly OPENGL !\r\n\r\n")
        _T("\tSwitching to slower generic software implementation of OPENGL.\r\n\r\n")
        _T("\tPlease try to update your graphics card driver.\r\n"));
    const QList<int> sizes = m_pSplitterRight->sizes();
    CZavEdView* pOld = m_pView;
    m_pView = CreateView(nullptr);
    m_pSplitterRight->replaceWidget(m_pSplitterRight->indexOf(pOld), m_pView);
    m_pSplitterRight->setSizes(sizes);
    delete pOld;
    m_pView->show();
    m_pView->OnInitialUpdate();
    if (!m_pView->HasWorkingContext())
        AfxMessageBox(_T("Error: your system doesn't support correctly OPENGL"));
}

void CChildFrame::CreateStatusBar()
{
    m_pStatusBar = new QStatusBar(this);
    m_pStatusBar->setSizeGripEnabled(false);
    m_pInfo = new QLabel(m_pStatusBar);
    m_pCursor = new QLabel(m_pStatusBar);
    m_pCursor->setMinimumWidth(
        m_pCursor->fontMetrics().horizontalAdvance(QStringLiteral("x: 00000, y: 00000, z: 00000")));
    m_pStatusBar->addPermanentWidget(m_pInfo);
    m_pStatusBar->addPermanentWidget(m_pCursor);
    layout()->addWidget(m_pStatusBar);
}

void CChildFrame::ReadPaneSizes()
{
    const int nCol0 = CViewSettings::GetSplitter1Col0();
    CTools::PumpMessages();
    CViewSettings::GetSplitter1Col1(); // read and not used
    CTools::PumpMessages();
    const int nRow0 = CViewSettings::GetSplitter2Row0();
    CTools::PumpMessages();
    const int nRow1 = CViewSettings::GetSplitter2Row1();
    CTools::PumpMessages();
    m_nLeftWidth = nCol0;
    m_nBottomHeight = nRow1;
    m_nTopHeight = nRow0;
    // A fresh install opens with every pane, as the layout button shows
    // them, not with the 3D view only: a new user must see list and form.
    if (!CViewSettings::HasSplitterSizes())
        RestorePanes(true);
    else if (nCol0 == 0 && nRow1 == 0)
        ShowGraphicOnly();
    else
        RestorePanes(false);
}

// ---- pane layouts -------------------------------------------------------------------------

void CChildFrame::SetMainColumn0(int nWidth)
{
    m_nColumn0 = nWidth < 0 ? 0 : nWidth;
    ApplyPaneSizes();
}

void CChildFrame::SetRightRows(int nRow0, int nRow1)
{
    m_nRow0 = nRow0 < 0 ? 0 : nRow0;
    m_nRow1 = nRow1 < 0 ? 0 : nRow1;
    ApplyPaneSizes();
}

// Ideal sizes as a static splitter takes them: the left column gets its
// ideal width as far as there is room, the right one the rest. Below the
// view the list and form pane keeps its ideal height and grows with the
// rest up to kListRoom; the view takes what is left beyond that. A window
// too low for both ideal heights shares its room between them as they
// share their sum.
void CChildFrame::ApplyPaneSizes()
{
    const int nMain = m_pSplitterMain->width() - m_pSplitterMain->handleWidth();
    const int nCol0 = m_bShown ? std::min(m_nColumn0, std::max(nMain, 0)) : m_nColumn0;
    m_pSplitterMain->setSizes({nCol0, m_bShown ? std::max(nMain - nCol0, 0) : 100000});
    ApplyRowSizes();
}

void CChildFrame::ApplyRowSizes()
{
    if (!m_bShown)
    {
        m_pSplitterRight->setSizes({m_nRow0, m_nRow1});
        return;
    }
    const int nRight = std::max(m_pSplitterRight->height() - m_pSplitterRight->handleWidth(), 0);
    constexpr int kListRoom = 400;
    int nRow1 = 0;
    if (m_nRow1 != 0 && nRight >= m_nRow0 + m_nRow1)
        nRow1 = std::min(nRight - m_nRow0, std::max(m_nRow1, kListRoom));
    else if (m_nRow1 != 0) // a tiled or small window keeps its view
        nRow1 = static_cast<int>(static_cast<long long>(nRight) * m_nRow1 / (m_nRow0 + m_nRow1));
    m_pSplitterRight->setSizes({nRight - nRow1, nRow1});
}

// The room won or lost is shared out as the ideal sizes say. The main
// splitter has its new extent in this event; the right one gets its height
// later when the frame is hidden (a maximised window that the MDI area
// lays out again), so its rows follow its own resize as well.
void CChildFrame::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    if (m_bShown)
        ApplyPaneSizes();
}

void CChildFrame::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (m_bShown)
        return;
    // The first layout gives the splitters their extent: place the panes
    // as the stored sizes say.
    m_bShown = true;
    WatchCloseEvents();
    layout()->activate();
    ApplyPaneSizes();
    // The view's context is made once it shows, after this event.
    QTimer::singleShot(0, this, &CChildFrame::CheckViewContext);
}

int CChildFrame::GetColumnWidth(int nColumn) const
{
    if (!m_bShown)
        return nColumn == 0 ? m_nColumn0 : 0;
    return m_pSplitterMain->sizes().value(nColumn);
}

int CChildFrame::GetRowHeight(int nRow) const
{
    if (!m_bShown)
        return nRow == 0 ? m_nRow0 : m_nRow1;
    return m_pSplitterRight->sizes().value(nRow);
}

void CChildFrame::ShowGraphicOnly()
{
    SetMainColumn0(0);
    m_bLeftHidden = 1;
    SetRightRows(2024, 0);
    m_bBottomHidden = 1;
}

void CChildFrame::RestorePanes(bool bDefaultWidth)
{
    if (m_nLeftWidth != 0 || !bDefaultWidth)
    {
        SetMainColumn0(m_nLeftWidth);
        m_bLeftHidden = m_nLeftWidth == 0;
    }
    else
    {
        m_nLeftWidth = 145;
        SetMainColumn0(145);
        m_bLeftHidden = 0;
    }
    if (m_nBottomHeight == 0)
    {
        m_nBottomHeight = 245;
        m_nTopHeight = 250;
    }
    SetRightRows(m_nTopHeight, m_nBottomHeight);
    m_bBottomHidden = 0;
}

void CChildFrame::ToggleLeftPane()
{
    if (GetColumnWidth(0) != 0)
    {
        SetMainColumn0(0);
        m_bLeftHidden = 1;
        return;
    }
    if (m_nLeftWidth == 0)
        m_nLeftWidth = 145;
    SetMainColumn0(m_nLeftWidth);
    m_bLeftHidden = 0;
}

void CChildFrame::ToggleBottomPane()
{
    if (GetRowHeight(1) != 0)
    {
        SetRightRows(2024, 0);
        m_bBottomHidden = 1;
        return;
    }
    if (m_nBottomHeight == 0)
    {
        m_nBottomHeight = 245;
        m_nTopHeight = 250;
    }
    SetRightRows(m_nTopHeight, m_nBottomHeight);
    m_bBottomHidden = 0;
}

void CChildFrame::ToggleGraphicOnly()
{
    if (GetColumnWidth(0) != 0 || GetRowHeight(1) != 0)
        ShowGraphicOnly();
    else
        RestorePanes(true);
}

void CChildFrame::SaveSplitterSizes()
{
    CViewSettings::SaveSplitterSizes(GetColumnWidth(0), GetColumnWidth(1), GetRowHeight(0),
                                     GetRowHeight(1));
}

// ---- links, caption and status bar ----------------------------------------------------------

void CChildFrame::SetForm(CViewForm* pForm)
{
    m_pForm = pForm;
    SyncTitle();
}

CZavFile* CChildFrame::GetZavFile() const
{
    return m_pView && m_pDocument ? m_pDocument->GetZavFile() : nullptr;
}

int CChildFrame::GetLanguage() const { return CViewHost::Get()->GetLanguage(); }

QWidget* CChildFrame::GetLeftPage(int n) const
{
    return m_pLeft ? static_cast<QWidget*>(m_pLeft->GetPage(n)) : nullptr;
}

void CChildFrame::SyncTitle()
{
    if (!m_pForm)
        return;
    const QString title = ToQt(m_pForm->GetTitle());
    if (windowTitle() == title)
        return;
    setWindowTitle(title);
    CViewHost::Get()->UpdateChildTitles();
}

bool CChildFrame::event(QEvent* e)
{
    switch (e->type())
    {
    case QEvent::FocusIn:
        SyncTitle();
        UpdateMainFrameCombos();
        break;
    case QEvent::WindowActivate:
    case QEvent::Paint:
    case QEvent::FocusOut:
    case QEvent::Enter: SyncTitle(); break;
    case QEvent::MouseMove:
        SyncTitle();
        // Moves over a pane reach the frame only when the pane ignores them.
        if (!childAt(static_cast<QMouseEvent*>(e)->position().toPoint()))
            ZavBeep(2500, 100);
        break;
    case QEvent::ShortcutOverride:
        if (OnShortcutOverride(static_cast<QKeyEvent*>(e)))
            return true;
        break;
    default: break;
    }
    return QWidget::event(e);
}

void CChildFrame::SetMessageText(const CString& str) { m_pStatusBar->showMessage(ToQt(str)); }
void CChildFrame::SetInfoText(const CString& str) { m_pInfo->setText(ToQt(str)); }

void CChildFrame::SetCursorPosition(double x, double y, double z)
{
    m_pCursor->setText(QString::asprintf("x: %.0lf, y: %.0lf, z: %.0lf", x, y, z));
}

QString CChildFrame::GetInfoText() const { return m_pInfo->text(); }
QString CChildFrame::GetCursorText() const { return m_pCursor->text(); }
