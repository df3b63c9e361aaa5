// ConvZAV's entry: with an existing file as first argument one conversion
// runs without any window or GUI object, so it works without a display;
// otherwise the converter window opens.
#include "convzav/core/CCommandLine.h"

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#ifdef CONVZAV_WINDOW
#include "convzav/window/TMainForm.h"

#include <QApplication>
#endif

namespace
{

// Ends a start that cannot open the window, naming the argument that was
// meant as import file.
int NoWindow(int argc, char** argv, const char* pszReason)
{
    std::cerr << "ConvZAV: " << pszReason;
    if (argc > 1)
        std::cerr << " Die Importdatei " << argv[1] << " existiert nicht.";
    std::cerr << "\nAufruf: ConvZAV <BTL-Datei> [Bauteile pro Datei] [POSITION]\n";
    return 1;
}

#ifdef CONVZAV_WINDOW
bool HasDisplay()
{
    for (const char* pszVar : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
    {
        const char* pszValue = std::getenv(pszVar);
        if (pszValue != nullptr && *pszValue != '\0')
            return true;
    }
    return false;
}

int RunWindow(int argc, char** argv, const CCommandLine& commandLine)
{
    if (!HasDisplay())
        return NoWindow(argc, argv, "Kein Bildschirm für das Fenster verfügbar.");
    QApplication app(argc, argv);
    TMainForm form;
    form.ApplyCommandLine(commandLine);
    form.show();
    return app.exec();
}
#endif

} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> astrArgs(argv + 1, argv + argc);
    CCommandLine commandLine;
    if (commandLine.ReadCommandLine(astrArgs))
        return commandLine.RunBatch(std::cerr);
#ifdef CONVZAV_WINDOW
    return RunWindow(argc, argv, commandLine);
#else
    return NoWindow(argc, argv, "Dieses Programm wurde ohne Fenster gebaut.");
#endif
}
