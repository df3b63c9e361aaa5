// CQtMessageSink: message boxes as Qt dialogs owned by the active window,
// with the buttons, icon and default button of the box type.
#pragma once

#include "platform/MessageSink.h"

class CQtMessageSink : public CMessageSink
{
public:
    int Show(LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType) override;
    // Qt has no tone of its own: the display's bell.
    void Beep(DWORD dwFrequency, DWORD dwDuration) override;
};
