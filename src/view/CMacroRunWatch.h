// CMacroRunWatch: what the operator sees and may do while a macro runs in
// an element window. The main window's message pane says which macro runs
// and a Cancel button stands beside it; the engine's stop check lets the
// window repaint now and then and answers true once the operator pressed
// Esc or clicked Cancel. Meanwhile every other key and click is swallowed,
// so that nothing edits the element or closes a window under the macro.
#pragma once

#include "platform/CString.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>

class QLabel;
class QPushButton;
class QWidget;

class CMacroRunWatch : public QObject
{
public:
    CMacroRunWatch(QWidget* pWindow, const CString& strMacroPath);
    ~CMacroRunWatch() override;
    CMacroRunWatch(const CMacroRunWatch&) = delete;
    CMacroRunWatch& operator=(const CMacroRunWatch&) = delete;

    // The engine's stop check.
    bool StopRequested();
    bool WasStopped() const { return m_bStop; }
    // The run is over without reaching its end (stopped, or a script error
    // whose box is about to show): the Cancel button goes, and the message
    // pane names the stopped macro and keeps saying so after the watch.
    void ShowStopped();

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

private:
    void Poll();

    QPointer<QLabel> m_pPane;        // the main window's message pane, when there is one
    QPointer<QPushButton> m_pCancel; // owned by the status bar while the run lasts
    QString m_strOldMessage;
    QString m_strName; // the macro's file name
    QElapsedTimer m_clock;
    qint64 m_nLastPoll = -1;
    bool m_bStop = false;
    bool m_bShownStopped = false;
};
