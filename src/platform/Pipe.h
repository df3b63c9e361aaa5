// Writing to another program's named pipe. A Windows pipe name
// "\\.\pipe\NAME" is a FIFO NAME in the pipe folder: ZAV_PIPE_DIR, else
// $XDG_RUNTIME_DIR, else /tmp.
#pragma once

#include "platform/CPipeWriter.h"
#include "platform/CString.h"

// Opens the pipe, writes the text in the code page and CR LF, closes it.
BOOL ZavWritePipeLine(LPCTSTR lpszPipeName, const CString& strLine);
