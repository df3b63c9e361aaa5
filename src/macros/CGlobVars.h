// CGlobVars: the macro globals, the text of the globals file that stands
// in front of every macro an element window builds; the file is read
// again whenever its last-write time changes.
#pragma once

#include "platform/CObject.h"
#include "platform/CString.h"

#include <cstdint>
#include <vector>

class CGlobVars : public CObject
{
    DECLARE_DYNAMIC(CGlobVars)

public:
    // Reads the file once; the lines stay empty when that fails.
    explicit CGlobVars(const CString& strPath);

    // Reloads when the file changed; the lines joined, each with its line
    // feed, or an empty text when the reload fails.
    CString GetText();
    CString GetPath() const { return m_strPath; }
    int GetLineCount() const { return static_cast<int>(m_lines.size()); }
    // TRUE when the lines held are those of the file as it is now.
    BOOL Reload();

    // The one globals object of a file path, for the program's life.
    static CGlobVars* Shared(const CString& strPath);

private:
    CString m_strPath;
    std::vector<CString> m_lines;
    int64_t m_nModified = 0; // last-write time at the last reading, ns
};
