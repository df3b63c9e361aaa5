// CFrameScriptDialogs: macro prompts in real dialogs.
#include "app/CFrameScriptDialogs.h"

#include "platform/MessageSink.h"

#include <QApplication>
#include <QInputDialog>

// Hands a macro's prompts to modal dialogs and returns the operator's answer to the script; both
// calls block until the dialog is closed.
int CFrameScriptDialogs::MsgBox(const std::wstring& prompt, int buttons, const std::wstring& title)
{
    // The language's button flags and answers are the message box's own.
    return ZavMessageBox(prompt.c_str(), title.c_str(), static_cast<UINT>(buttons));
}

std::wstring CFrameScriptDialogs::InputBox(const std::wstring& prompt, const std::wstring& title,
                                           const std::wstring& defaultText, bool& cancelled)
{
    bool bOk = false;
    const QString text =
        QInputDialog::getText(QApplication::activeWindow(), QString::fromStdWString(title),
                              QString::fromStdWString(prompt), QLineEdit::Normal,
                              QString::fromStdWString(defaultText), &bOk);
    // Reported separately, because an empty text confirmed with OK returns the same empty string
    // as a cancelled dialog.
    cancelled = !bOk;
    return bOk ? text.toStdWString() : std::wstring();
}
