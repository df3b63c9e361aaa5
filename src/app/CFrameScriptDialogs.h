// CFrameScriptDialogs: the dialogs of a macro run by the operator: MsgBox
// shows a message box of the same type (through the message sink), InputBox
// a one-line text dialog over the active window.
#pragma once

#include "script/ScriptDialogs.h"

class CFrameScriptDialogs : public ScriptDialogs
{
public:
    int MsgBox(const std::wstring& prompt, int buttons, const std::wstring& title) override;
    std::wstring InputBox(const std::wstring& prompt, const std::wstring& title,
                          const std::wstring& defaultText, bool& cancelled) override;
};
