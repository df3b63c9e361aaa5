// Writing to another program's named pipe. A Windows pipe name
// "\\.\pipe\NAME" is a FIFO NAME in the pipe folder: ZAV_PIPE_DIR, else
// $XDG_RUNTIME_DIR, else the user's own folder /tmp/zav-pipes-<uid>
// (mode 0700, made when missing). Only a FIFO of the user's own that
// neither group nor others may read is written.
#pragma once

#include "platform/CPipeWriter.h"
#include "platform/CString.h"

// Opens the pipe, writes the text in the code page and CR LF, closes it.
BOOL ZavWritePipeLine(LPCTSTR lpszPipeName, const CString& strLine);
