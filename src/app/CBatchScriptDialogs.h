// CBatchScriptDialogs: the script dialogs of a batch run: the headless
// answers, with each prompt written to standard error.
#pragma once

#include "script/ScriptDialogs.h"

class CBatchScriptDialogs : public ScriptHeadlessDialogs
{
public:
    int MsgBox(const std::wstring& prompt, int buttons, const std::wstring& title) override;
    std::wstring InputBox(const std::wstring& prompt, const std::wstring& title,
                          const std::wstring& defaultText, bool& cancelled) override;
};
