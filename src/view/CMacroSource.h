// CMacroSource: one macro of an element window's macro list, as the macro
// runner needs it: an id from a program-wide counter, its path, its preview
// picture, the complete script built from it, and the mapping of a script
// line back to the file and line it came from. The macro builder of the
// macros module supplies the real one through CMacroServices; the plain
// one (CPlainMacro) runs the file as it stands behind "Option Explicit".
#pragma once

#include "platform/CString.h"

class CMacroSource
{
public:
    virtual ~CMacroSource() = default;
    virtual int GetId() const = 0;
    virtual CString GetPath() const = 0;
    // The path with ".WMK" replaced by ".BMP", or ".BMP" appended.
    virtual CString GetBitmapPath() const = 0;
    // The complete script; FALSE when a file of it cannot be read.
    virtual BOOL BuildScript(CString& strScript) = 0;
    // When the script line lies in a span of one of its files, the file
    // becomes that file and the line the line within it; else both stay.
    virtual void MapScriptLine(CString& strFile, long& nLine) const = 0;
};
