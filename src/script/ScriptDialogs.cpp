// ScriptHeadlessDialogs: default answers of MsgBox and InputBox.
#include "script/ScriptDialogs.h"

int ScriptHeadlessDialogs::MsgBox(const std::wstring&, int buttons, const std::wstring&)
{
    switch (buttons & 7)
    {
    case 2: return 3; // vbAbortRetryIgnore: vbAbort
    case 3:
    case 4: return 6;  // vbYesNoCancel, vbYesNo: vbYes
    case 5: return 4;  // vbRetryCancel: vbRetry
    default: return 1; // vbOKOnly, vbOKCancel: vbOK
    }
}

std::wstring ScriptHeadlessDialogs::InputBox(const std::wstring&, const std::wstring&,
                                             const std::wstring& defaultText, bool& cancelled)
{
    cancelled = false;
    return defaultText;
}
