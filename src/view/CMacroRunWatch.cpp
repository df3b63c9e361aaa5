// CMacroRunWatch: the running macro's message, its Cancel button and Esc.
#include "view/CMacroRunWatch.h"

#include "view/ProgramText.h"

#include "platform/TermSignal.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace
{
constexpr qint64 kPollMs = 50; // how often the window repaints during a run
// The pane keeps its stop notice and the text the notice replaced, so that
// a later run gives back that text and not the notice of an earlier run.
constexpr char kStopNotice[] = "zavMacroStopNotice";
constexpr char kBeforeStop[] = "zavMacroBeforeStop";

QString FileName(const CString& strPath)
{
    const QString path = QString::fromStdWString(strPath.Str());
    const qsizetype nAt =
        std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
    return path.mid(nAt + 1);
}

bool IsUserInput(QEvent::Type type)
{
    switch (type)
    {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::Close: return true;
    default: return false;
    }
}
} // namespace

CMacroRunWatch::CMacroRunWatch(QWidget* pWindow, const CString& strMacroPath)
    : m_strName(FileName(strMacroPath))
{
    m_clock.start();
    QWidget* pTop = pWindow ? pWindow->window() : nullptr;
    if (!pTop)
        return;
    m_pPane = pTop->findChild<QLabel*>(QStringLiteral("Pane0"));
    if (m_pPane)
    {
        m_strOldMessage = m_pPane->text();
        if (m_strOldMessage == m_pPane->property(kStopNotice).toString())
            m_strOldMessage = m_pPane->property(kBeforeStop).toString();
        m_pPane->setText(
            ProgramText::Tr("Macro %1 is running. Esc or Cancel stops it.").arg(m_strName));
    }
    if (auto* pBar = pTop->findChild<QStatusBar*>())
    {
        m_pCancel = new QPushButton(ProgramText::Tr("Cancel"), pBar);
        m_pCancel->setObjectName(QStringLiteral("MacroCancel"));
        m_pCancel->setCursor(Qt::ArrowCursor);
        connect(m_pCancel, &QPushButton::clicked, this, [this] { m_bStop = true; });
        pBar->addPermanentWidget(m_pCancel);
        m_pCancel->show();
    }
}

CMacroRunWatch::~CMacroRunWatch()
{
    delete m_pCancel;
    if (m_pPane && !m_bStop && !m_bShownStopped)
        m_pPane->setText(m_strOldMessage);
}

void CMacroRunWatch::ShowStopped()
{
    delete m_pCancel; // nothing is left to cancel
    m_bShownStopped = true;
    if (!m_pPane)
        return;
    const QString notice = ProgramText::Tr("Macro %1 was stopped.").arg(m_strName);
    m_pPane->setProperty(kStopNotice, notice);
    m_pPane->setProperty(kBeforeStop, m_strOldMessage);
    m_pPane->setText(notice);
}

bool CMacroRunWatch::StopRequested()
{
    // A program asked to end stops its macro as the Cancel button does.
    if (ZavTermSignal() != 0)
        m_bStop = true;
    const qint64 nNow = m_clock.elapsed();
    if (!m_bStop && (m_nLastPoll < 0 || nNow - m_nLastPoll >= kPollMs))
    {
        m_nLastPoll = nNow;
        Poll();
    }
    return m_bStop;
}

void CMacroRunWatch::Poll()
{
    qApp->installEventFilter(this);
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    qApp->removeEventFilter(this);
}

bool CMacroRunWatch::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    const QEvent::Type type = pEvent->type();
    if (!IsUserInput(type))
        return false;
    if (type == QEvent::KeyPress || type == QEvent::ShortcutOverride)
    {
        if (static_cast<QKeyEvent*>(pEvent)->key() == Qt::Key_Escape)
            m_bStop = true;
        pEvent->accept(); // no shortcut runs
        return true;
    }
    // Mouse events reach the window first and then its widget: the widget
    // decides, so that the Cancel button takes its click.
    if (qobject_cast<QWindow*>(pWatched) && type != QEvent::Close)
        return false;
    return !(m_pCancel && pWatched == m_pCancel.data());
}
