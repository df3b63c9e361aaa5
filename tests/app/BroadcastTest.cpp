// The language and user-level broadcasts of the line: the refresh from the
// registry and the INI files as a table, and the two D-Bus signals sent by
// a second process on a private message bus.
#include "AppTestEnv.h"

#include "app/CBroadcastListener.h"
#include "app/CMainFrame.h"
#include "app/CZavEditorApp.h"
#include "core/CTools.h"
#include "platform/PrivateProfile.h"
#include "platform/Registry.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QMenuBar>

#include <csignal>
#include <cstdio>
#include <string>

namespace
{
// Checks how the main frame takes over an interface language that another program has left in the
// registry. A table calls OnChangeLanguage directly and compares the language index and the INI
// files after it; the last test sends D-Bus signals from a child process and waits for the menu
// text to change. The registry has to be written before the refresh is triggered, as the signal
// itself carries no language. The private bus must exist before Start(), because its address
// reaches the app through the environment.
void SetRegistryLanguage(const wchar_t* pszCode)
{
    HKEY hKey = nullptr;
    ASSERT_EQ(ZavRegCreateKeyEx(HKEY_CLASSES_ROOT, L"Software\\Tovra", 0, nullptr, 0,
                                KEY_ALL_ACCESS, nullptr, &hKey, nullptr),
              0);
    ZavRegSetString(hKey, L"Language", pszCode);
    ZavRegCloseKey(hKey);
}

std::string IniValue(const CString& strFile, const wchar_t* pszKey)
{
    wchar_t buf[80] = {};
    GetPrivateProfileString(L"Sprache", pszKey, L"<none>", buf, 80, strFile);
    return CString(std::wstring(buf)).ToUtf8();
}

class BroadcastTest : public ::testing::Test
{
protected:
    BroadcastTest() { TestQtApp(); }
    ~BroadcastTest() override
    {
        // m_app is null here when the bus test was skipped, or when the table has already shut
        // down its last app.
        if (m_app)
            m_app->ExitInstance();
        m_app.reset();
    }
    void Start()
    {
        m_app = std::make_unique<CZavEditorApp>();
        m_app->InitInstance({});
    }
    CMainFrame* Frame() const { return m_app->GetMainFrame(); }

    AppTestEnv m_env;
    std::unique_ptr<CZavEditorApp> m_app;
};

TEST_F(BroadcastTest, RefreshTakesTheRegistryLanguageUnlessBroadcastIsOff)
{
    struct Case
    {
        const char* pszName;
        const wchar_t* pszRegistry;  // null: no registry key
        const wchar_t* pszBroadcast; // [Sprache] BROADCAST, null: missing
        bool bUseWorks;
        int nLanguage;                // index after the refresh
        const char* pszEditorSprache; // [Sprache] Sprache of the editor INI after it
    };
    // The starting index is 1 and both INI files say nld, which is index 3. So 3 means the INI
    // language was taken, and FRA from the registry gives 2. An unknown code is still written to
    // the INI and gives index 0, while an empty code leaves the INI at nld and the index at 1.
    const Case cases[] = {
        {"no registry key", nullptr, nullptr, false, 3, "nld"},
        {"broadcast off", L"ENU", L"0", false, 3, "nld"},
        {"registry French", L"FRA", nullptr, false, 2, "FRA"},
        {"registry French, ZavWorks settings", L"FRA", nullptr, true, 2, "nld"},
        {"unknown code", L"XYZ", nullptr, false, 0, "XYZ"},
        {"empty code", L"", nullptr, false, 1, "nld"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        // Each case gets folders of its own, so a registry key or INI entry of one case cannot
        // reach the next.
        AppTestEnv env;
        const CString strEditor = CTools::GetEditorIniPath();
        const CString strWorks = CTools::GetWorksIniPath();
        WritePrivateProfileString(L"Sprache", L"Sprache", L"nld", strEditor);
        WritePrivateProfileString(L"Sprache", L"Sprache", L"nld", strWorks);
        // A null value deletes the key, which makes the "missing" case even if the installed INI
        // file has the entry.
        WritePrivateProfileString(L"Sprache", L"BROADCAST", c.pszBroadcast,
                                  c.bUseWorks ? strWorks : strEditor);
        WritePrivateProfileString(L"ZavWorks", L"Use", c.bUseWorks ? L"1" : L"0", strEditor);
        Start();
        // Index 1 differs from the 3 of nld, so a 3 after the refresh shows that the INI file was
        // read again.
        Frame()->SetLanguage(1);
        if (c.pszRegistry)
            SetRegistryLanguage(c.pszRegistry);
        Frame()->OnChangeLanguage();
        EXPECT_EQ(Frame()->GetLanguage(), c.nLanguage);
        EXPECT_EQ(IniValue(strEditor, L"Sprache"), c.pszEditorSprache);
        // BROADCAST is in the INI file in use after every refresh.
        EXPECT_EQ(IniValue(c.bUseWorks ? strWorks : strEditor, L"BROADCAST"),
                  c.pszBroadcast ? "0" : "1");
        // The app has to be gone before env ends with this pass and deletes the folders the app
        // works in.
        m_app->ExitInstance();
        m_app.reset();
    }
}

TEST_F(BroadcastTest, RegistryLanguageRetranslatesTheFrame)
{
    Start();
    SetRegistryLanguage(L"ENU");
    // The user-level refresh reads the language as well: the menu turns English without a call of
    // SetLanguage.
    Frame()->OnChangeUserLevel();
    EXPECT_EQ(Frame()->menuBar()->actions()[0]->text(), QStringLiteral("&File"));
}

// A private session bus: dbus-daemon of its own, its address in the
// environment before the frame connects.
class PrivateBus
{
public:
    PrivateBus()
    {
        // With --fork the command returns while the bus goes on running; it prints the address on
        // the first line and the process id on the second.
        FILE* p = popen("dbus-daemon --session --fork --print-address=1 --print-pid=1", "r");
        if (!p)
            return;
        char address[512] = {}, pid[32] = {};
        // Both lines are needed. If one is missing, m_pid stays 0 and IsUp() is false, so the test
        // is skipped.
        if (fgets(address, sizeof address, p) && fgets(pid, sizeof pid, p))
        {
            m_address = address;
            while (!m_address.empty() && (m_address.back() == '\n' || m_address.back() == '\r'))
                m_address.pop_back();
            m_pid = std::atoi(pid);
        }
        pclose(p);
        m_old = qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS").toStdString();
        setenv("DBUS_SESSION_BUS_ADDRESS", m_address.c_str(), 1);
    }
    ~PrivateBus()
    {
        // kill() with 0 would signal the test's own process group, so a pid must have been read
        // first.
        if (m_pid > 0)
            kill(m_pid, SIGTERM);
        if (m_old.empty())
            unsetenv("DBUS_SESSION_BUS_ADDRESS");
        else
            setenv("DBUS_SESSION_BUS_ADDRESS", m_old.c_str(), 1);
    }
    bool IsUp() const { return m_pid > 0 && !m_address.empty(); }
    // Sends the signal from another process, as a program of the line does.
    bool Send(const char* pszSignal) const
    {
        // The quotes keep the shell from acting on special characters in the bus address.
        const std::string cmd = "dbus-send --bus='" + m_address + "' --type=signal / " +
                                CBroadcastListener::kInterface + "." + pszSignal;
        return std::system(cmd.c_str()) == 0;
    }

private:
    std::string m_address, m_old;
    int m_pid = 0;
};

bool WaitForTitle(CMainFrame* pFrame, const QString& text)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 5000)
    {
        // The signal arrives through the Qt event loop, so waiting means processing events; a
        // plain sleep would never see the new text.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        if (pFrame->menuBar()->actions()[0]->text() == text)
            return true;
    }
    return false;
}

TEST_F(BroadcastTest, SignalsOnTheMessageBusSwitchTheLanguage)
{
    PrivateBus bus;
    if (!bus.IsUp())
        GTEST_SKIP() << "dbus-daemon cannot start";
    Start();
    ASSERT_TRUE(Frame()->findChild<QObject*>() != nullptr);
    SetRegistryLanguage(L"ENU");
    ASSERT_TRUE(bus.Send("CHANGE_LANGUAGE"));
    EXPECT_TRUE(WaitForTitle(Frame(), QStringLiteral("&File")));
    EXPECT_EQ(IniValue(CTools::GetEditorIniPath(), L"Sprache"), "ENU");
    // The second code differs from the first, so the title can turn to "&Datei" only if the second
    // signal is handled too.
    SetRegistryLanguage(L"DEU");
    ASSERT_TRUE(bus.Send("CHANGE_USER_LEVEL"));
    EXPECT_TRUE(WaitForTitle(Frame(), QStringLiteral("&Datei")));
    EXPECT_EQ(Frame()->GetLanguage(), 0);
}
} // namespace
