// CPipeWriter: the writing end of a named pipe (a FIFO), opened without
// blocking: a missing pipe, one without a reader, or anything at the path
// that is not a FIFO is a failed open. Nothing is ever created or truncated.
#pragma once

#include "platform/CString.h"

#include <string>
#include <string_view>

class CPipeWriter
{
public:
    CPipeWriter() = default;
    ~CPipeWriter() { Close(); }
    CPipeWriter(const CPipeWriter&) = delete;
    CPipeWriter& operator=(const CPipeWriter&) = delete;

    // The FIFO's path for a Windows pipe name; empty for a name that would
    // leave the pipe folder.
    static std::string PipePath(LPCTSTR lpszPipeName);

    BOOL Open(LPCTSTR lpszPipeName);
    // Writes all bytes, waiting at most about a second for a full pipe; a
    // reader that went away makes it fail (no SIGPIPE).
    BOOL Write(std::string_view bytes);
    void Close();
    BOOL IsOpen() const { return m_fd >= 0; }
    // The errno of the last failure (ENOENT, ENXIO for no reader, ...).
    int GetLastError() const { return m_nError; }

private:
    BOOL Fail(int nError);

    int m_fd = -1; // owned
    int m_nError = 0;
};
