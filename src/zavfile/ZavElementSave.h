// Writing an element to a file under the checks the document makes: the
// save replaces only the file it expects, and a failed save tells the
// user once, in the program's language, why.
#pragma once

#include "platform/CString.h"
#include "platform/FileContents.h"

#include <cstddef>

class CZavFile;

// What CZavFile::WriteFile does, replacing only the file *pExpected names
// (when given and known): FALSE, after one message, when the file could
// not be written. *pWritten (optional) gets the file written. pszBackupLink
// (optional): the backup made as a second name of the old file
// (ZavLinkBackup), which the save does not report as another link.
BOOL ZavSaveElement(CZavFile& file, const CString& strPath, bool bWriteHidden,
                    const ZavFileIdentity* pExpected, ZavFileIdentity* pWritten = nullptr,
                    const char* pszBackupLink = nullptr);

// Whether a save to the path could replace the file there, without
// writing: FALSE, after the same message a failed save gives, when not.
// id: the file the save would replace (not known: none there yet).
BOOL ZavProbeElementSave(const CString& strPath, ZavFileIdentity& id);

// The opening of a failed save's message: the old file is kept unchanged,
// or, when no file stands at the path, nothing was written.
CString ZavSaveFailedText(const CString& strPath);

// The message of a save refused or failed for the fault (strWhy: the
// reason for faults without a text of their own).
void ZavShowSaveFailure(const CString& strPath, ZavWriteFault fault, const CString& strWhy);

// From twice this many objects on, a save's encoding shares the element's
// lines among threads in runs of half as many objects (fewer are encoded
// on the caller's thread alone); 0 goes back to the default. For tests,
// whose small elements would otherwise never be split.
void ZavSetObjectsPerEncodeRun(size_t n);
