// CModalStep: a timer that waits for the modal window.
#include "ModalStep.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

// Polls every 5 ms until a modal widget is visible, then runs the step on it once.
struct CModalStep::Impl
{
    std::function<void(QWidget&)> step;
    QTimer timer;
    bool bRan = false;
};

CModalStep::CModalStep(std::function<void(QWidget&)> step) : m_pImpl(std::make_unique<Impl>())
{
    m_pImpl->step = std::move(step);
    Impl* p = m_pImpl.get();
    QObject::connect(&p->timer, &QTimer::timeout, [p] {
        QWidget* pModal = QApplication::activeModalWidget();
        if (!pModal || !pModal->isVisible())
            return;
        // Stopping first keeps a nested event loop inside the step from firing the timer and
        // running the step again.
        p->timer.stop();
        p->bRan = true;
        p->step(*pModal);
    });
    p->timer.start(5);
}

CModalStep::~CModalStep() = default;

bool CModalStep::Ran() const { return m_pImpl->bRan; }
