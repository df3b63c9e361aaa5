// The text files of the glue planner (its debug files and statistics):
// each is written whole, through a temporary file beside it, so that a
// failed write keeps the old file; the planning goes on either way.
#pragma once

#include "platform/CString.h"

namespace GlueFiles
{
// Writes strText (as UTF-8) to the file at the Windows-shaped or native
// path, or, with bAppend, the old text followed by strText. Nothing is
// written when the path's folder does not exist. A link at the path is
// replaced by the new file, never followed. False when nothing was written.
bool Write(const CString& strPath, const CString& strText, bool bAppend);

// The debug folder's files, mapped into the user's drive root.
inline constexpr const wchar_t* kConfigFile = L"C:\\temp2\\LEIM_CONF.txt";
inline constexpr const wchar_t* kProgramFile = L"C:\\temp2\\LEIM_NC.txt";
} // namespace GlueFiles
