// The user's folders of an installed program, laid out on its start.
#pragma once

#include "platform/CString.h"

// For an installed program (see ZavInstalledDir) without ZAV_PROGRAM_DIR:
// creates the program folder <config>/ZavEditor with each shipped file it
// lacks, and a new macro folder (ZavMacroDir) with the shipped example
// macros. The copies are the user's to change; files already there are kept.
// False with the reason when a folder or a copy could not be made; nothing
// to do is true.
bool ZavPrepareUserFolders(CString& strWhy);
