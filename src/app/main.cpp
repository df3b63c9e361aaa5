// ZavEditor: the program's entry. A batch run (a ZAV file followed by macro
// files) needs no display: without one it runs on Qt's offscreen platform.
#include "app/CEditorCommandLine.h"
#include "app/CElementWindow.h"
#include "app/CZavEditorApp.h"
#include "platform/Paths.h"
#include "platform/UserFolders.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace
{
std::vector<CString> Arguments(int argc, char** argv)
{
    std::vector<CString> args;
    for (int i = 1; i < argc; ++i)
        args.push_back(CString::FromUtf8(argv[i]));
    return args;
}

bool HasDisplay()
{
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}
} // namespace

int main(int argc, char** argv)
{
    // The settings, the registry stand-in and the windows folder live in the
    // user's configuration folder; without one nothing may be kept anywhere.
    if (ZavConfigDir().IsEmpty())
    {
        std::fputs("ZavEditor: no configuration folder: neither HOME nor XDG_CONFIG_HOME is set "
                   "and the password database names no home folder for this user.\n",
                   stderr);
        return 1;
    }
    // Installed, the settings start as copies of the shipped defaults.
    CString strWhy;
    if (!ZavPrepareUserFolders(strWhy))
        std::fprintf(stderr, "ZavEditor: the settings folder could not be laid out: %s\n",
                     strWhy.ToUtf8().c_str());
    const bool bBatch = CEditorCommandLine::Parse(Arguments(argc, argv)).IsBatch();
    if (bBatch && !HasDisplay() && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qtApp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ZavEditor"));
    std::vector<CString> args;
    const QStringList qtArgs = QCoreApplication::arguments();
    for (int i = 1; i < qtArgs.size(); ++i)
        args.push_back(CString(qtArgs[i].toStdWString()));
    CZavEditorApp::SetElementWindowFactory(&CElementWindow::Create);
    CZavEditorApp theApp;
    theApp.WatchTermSignals();
    if (!theApp.InitInstance(args))
        return theApp.ExitInstance();
    const int nLoop = CZavEditorApp::IsEnding() ? 0 : QApplication::exec();
    const int nExit = theApp.ExitInstance();
    return nExit != 0 ? nExit : nLoop;
}
