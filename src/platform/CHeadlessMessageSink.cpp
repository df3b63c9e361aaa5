// CHeadlessMessageSink: boxes as lines on standard error.
#include "platform/CHeadlessMessageSink.h"

#include "platform/CString.h"

#include <cstdio>

// Prints the box as UTF-8 text, the caption in brackets if there is one, and returns the answer
// derived from nType without waiting for input.
int CHeadlessMessageSink::Show(LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType)
{
    const int answer = ZavDefaultAnswer(nType);
    CString line;
    if (lpszCaption != nullptr && *lpszCaption != 0)
        line.Format(L"[%s] ", lpszCaption);
    line += lpszText;
    std::fprintf(stderr, "%s\n", line.ToUtf8().c_str());
    std::fflush(stderr);
    return answer;
}
