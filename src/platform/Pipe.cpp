// One line to a named pipe.
#include "platform/Pipe.h"

#include "platform/CodePage.h"

BOOL ZavWritePipeLine(LPCTSTR lpszPipeName, const CString& strLine)
{
    CPipeWriter pipe;
    if (!pipe.Open(lpszPipeName))
        return FALSE;
    return pipe.Write(ZavWideToCodePage((strLine + L"\r\n").Str()));
}
