// CEditorCommandLine: ZavEditor's command line. No argument: the editor
// starts with no element window; one argument: a ZAV file to open; more: a
// ZAV file followed by macro files, which run on it in order before it is
// saved under its own name and the editor ends (batch mode). An argument
// after the first counts as a macro file when, upper-cased and trimmed of
// white space and then of double quotes, it ends in ".WMK".
#pragma once

#include "platform/CString.h"

#include <vector>

class CEditorCommandLine
{
public:
    static CEditorCommandLine Parse(const std::vector<CString>& args);
    // The normalised macro path, or empty when the argument names none.
    static CString MacroArgument(const CString& strArgument);

    bool HasFile() const { return !m_strFile.IsEmpty(); }
    // A ZAV file and at least one macro file: nothing may wait for an answer.
    bool IsBatch() const { return !m_macros.empty(); }

    CString m_strFile;             // the first argument, unchanged
    std::vector<CString> m_macros; // normalised, in order
    int m_nArguments = 0;
};
