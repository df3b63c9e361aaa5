// Message boxes through a replaceable sink: the model and the programs call
// AfxMessageBox; the GUI installs a sink with real dialogs, tests a
// recording one. The default sink is headless and never blocks.
#pragma once

#include "platform/WinTypes.h"

class CMessageSink
{
public:
    virtual ~CMessageSink() = default;
    // Shows the box and returns the answer (IDOK, IDYES, ...).
    virtual int Show(LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType) = 0;
    // A beep of the frequency (Hz) for the duration (ms); silent without a
    // display.
    virtual void Beep(DWORD dwFrequency, DWORD dwDuration)
    {
        (void)dwFrequency;
        (void)dwDuration;
    }
};

// Installs a sink (not owned; nullptr restores the default) and returns the
// one it replaces.
CMessageSink* SetMessageSink(CMessageSink* pSink);
CMessageSink* GetMessageSink();

int AfxMessageBox(LPCTSTR lpszText, UINT nType = MB_OK, UINT nIDHelp = 0);
// A box with a caption, as a window's MessageBox shows it.
int ZavMessageBox(LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType = MB_OK);

// A beep through the current sink.
void ZavBeep(DWORD dwFrequency, DWORD dwDuration);

// The answer a box of the type gives when its default button is taken.
int ZavDefaultAnswer(UINT nType);
