// The program's folders and the mapping of Windows-shaped paths to native
// ones. Settings come from the environment each time they are asked for:
//   ZAV_PROGRAM_DIR  the program folder (default: the executable's folder;
//                    for an installed program <config>/ZavEditor)
//   ZAV_WINDOWS_DIR  the "Windows folder" (default: <config>/ZavEditor/windows)
//   ZAV_DRIVE_ROOT   the folder holding drive folders c/, d/, ... (default:
//                    <config>/ZavEditor/drives)
// where <config> is $XDG_CONFIG_HOME, else ~/.config. Folders carry no
// trailing separator.
#pragma once

#include "platform/CString.h"

#include <string>

CString ZavProgramDir();
// The folder of the running executable.
CString ZavExecutableDir();
// The shipped files of an installed program, <prefix>/share/ZavEditor for an
// executable in <prefix>/bin; empty for a program started from its build tree.
CString ZavInstalledDir();
// The user's data folder: $XDG_DATA_HOME or <home>/.local/share; empty
// without either.
CString ZavDataDir();
// The default macro folder of an installed program,
// <data>/ZavEditor/macros; empty otherwise.
CString ZavMacroDir();
CString ZavWindowsDir();
CString ZavDriveRoot();
// The user's home folder: $HOME, else the user's entry in the password
// database; empty when neither gives one.
CString ZavHomeDir();
// The user's configuration folder: $XDG_CONFIG_HOME or <home>/.config;
// empty without either (the programs then refuse to start).
CString ZavConfigDir();

// The native shape of a path, without looking at the file system:
// backslashes become slashes, "C:\A\b.ini" becomes <drive root>/c/A/b.ini,
// "\A" is on drive c, "\\server\share\x" becomes <drive root>/unc/server/share/x.
CString ZavMapWindowsPath(LPCTSTR pszPath);

// The mapped path, with each component that does not exist in the given case
// replaced by an existing entry of the same name in another case; an exact
// match wins; components that exist in no case are kept as given.
CString ZavResolvePath(LPCTSTR pszPath);

// Upper-cases a Windows-shaped path, where case never mattered; a native
// path (one that starts with a slash) keeps its case, which names another
// file on Linux.
void ZavUpperCaseWindowsPath(CString& strPath);

// ZavResolvePath as the bytes to hand to the file system calls (UTF-8).
std::string ZavNativePath(LPCTSTR pszPath);
