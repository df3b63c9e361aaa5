// ScriptDialogs: how MsgBox and InputBox reach the host. The editor
// installs its own dialogs; without one the engine answers as a headless
// run: the default button of MsgBox and the default text of InputBox.
#pragma once

#include <string>

class ScriptDialogs
{
public:
    virtual ~ScriptDialogs() = default;
    // buttons: the language's vbOKOnly.. flags; returns vbOK (1) .. vbNo (7).
    virtual int MsgBox(const std::wstring& prompt, int buttons, const std::wstring& title) = 0;
    // Returns the text entered; cancelled true when the operator cancelled.
    virtual std::wstring InputBox(const std::wstring& prompt, const std::wstring& title,
                                  const std::wstring& defaultText, bool& cancelled) = 0;
};

// The answers of a run without an operator.
class ScriptHeadlessDialogs : public ScriptDialogs
{
public:
    int MsgBox(const std::wstring& prompt, int buttons, const std::wstring& title) override;
    std::wstring InputBox(const std::wstring& prompt, const std::wstring& title,
                          const std::wstring& defaultText, bool& cancelled) override;
};
