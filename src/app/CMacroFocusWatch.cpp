// CMacroFocusWatch: focus events of the program's windows over xcb.
#include "app/CMacroFocusWatch.h"

#include <QApplication>
#include <QWidget>

#include <xcb/xcb.h>

namespace
{
// A window of the program titled "Macro" (letter case ignored).
bool IsMacroWindow(xcb_window_t w)
{
    for (QWidget* p : QApplication::topLevelWidgets())
    {
        if (p->internalWinId() == w &&
            p->windowTitle().compare(QStringLiteral("Macro"), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}
} // namespace

CMacroFocusWatch::CMacroFocusWatch(std::function<void()> onFocus) : m_onFocus(std::move(onFocus))
{
    if (QCoreApplication* pApp = QCoreApplication::instance())
        pApp->installNativeEventFilter(this);
}

CMacroFocusWatch::~CMacroFocusWatch()
{
    if (QCoreApplication* pApp = QCoreApplication::instance())
        pApp->removeNativeEventFilter(this);
}

bool CMacroFocusWatch::nativeEventFilter(const QByteArray& eventType, void* pMessage, qintptr*)
{
    if (eventType != "xcb_generic_event_t" || !pMessage || m_bQueued)
        return false;
    const auto* e = static_cast<const xcb_generic_event_t*>(pMessage);
    if ((e->response_type & 0x7f) != XCB_FOCUS_IN)
        return false;
    // The macro's window getting the focus back is the answer, not a cause.
    if (IsMacroWindow(reinterpret_cast<const xcb_focus_in_event_t*>(e)->event))
        return false;
    m_bQueued = true;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [this] {
            m_bQueued = false;
            m_onFocus();
        },
        Qt::QueuedConnection);
    return false;
}
