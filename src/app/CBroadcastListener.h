// CBroadcastListener: the broadcasts of the other programs of the line,
// "CHANGE_USER_LEVEL" and "CHANGE_LANGUAGE", as D-Bus signals of those
// names on the user's message bus (interface kInterface, any sender and
// path). A signal carries nothing the editor uses: the main frame only
// reads the registry and the INI files again. Without a session bus the
// listener does nothing.
#pragma once

#include <QObject>
#include <QString>

class CMainFrame;

class CBroadcastListener : public QObject
{
    Q_OBJECT
public:
    static constexpr const char* kInterface = "de.tovra.Line";

    explicit CBroadcastListener(CMainFrame* pFrame);
    ~CBroadcastListener() override;
    bool IsConnected() const { return m_bConnected; }

private Q_SLOTS:
    void OnChangeUserLevel();
    void OnChangeLanguage();

private:
    CMainFrame* m_pFrame;
    QString m_strConnection;
    bool m_bConnected = false;
};
