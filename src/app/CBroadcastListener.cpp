// CBroadcastListener: the line's broadcasts over the session bus.
#include "app/CBroadcastListener.h"

#include "app/CMainFrame.h"

#include <QDBusConnection>

namespace
{
// Forwards two bus signals to the main frame, which is not owned and must outlive the listener.
// The constructor subscribes, the slots pass the calls on and the destructor closes the
// connection. The counter gives each listener its own connection name, because Qt shares
// connections by name and closing one would cut off the other.
int g_nConnections = 0;
}

CBroadcastListener::CBroadcastListener(CMainFrame* pFrame) : m_pFrame(pFrame)
{
    // A bus of its own address: never the autolaunch of a new bus.
    const QString address = qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS");
    if (address.isEmpty())
        return;
    m_strConnection = QStringLiteral("ZavEditorBroadcasts%1").arg(++g_nConnections);
    QDBusConnection bus = QDBusConnection::connectToBus(address, m_strConnection);
    if (!bus.isConnected())
        return;
    const QString iface = QString::fromLatin1(kInterface);
    // True only if both subscriptions succeed; when the first fails the second is not tried.
    m_bConnected = bus.connect(QString(), QString(), iface, QStringLiteral("CHANGE_USER_LEVEL"),
                               this, SLOT(OnChangeUserLevel())) &&
                   bus.connect(QString(), QString(), iface, QStringLiteral("CHANGE_LANGUAGE"), this,
                               SLOT(OnChangeLanguage()));
}

CBroadcastListener::~CBroadcastListener()
{
    // The name is set before connecting, so a failed attempt is removed from Qt's list too.
    if (!m_strConnection.isEmpty())
        QDBusConnection::disconnectFromBus(m_strConnection);
}

void CBroadcastListener::OnChangeUserLevel() { m_pFrame->OnChangeUserLevel(); }

void CBroadcastListener::OnChangeLanguage() { m_pFrame->OnChangeLanguage(); }
