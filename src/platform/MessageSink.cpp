// The current message sink and the default answers of the box types.
#include "platform/MessageSink.h"

#include "platform/CHeadlessMessageSink.h"

#include <atomic>

namespace
{

CHeadlessMessageSink g_headless;
std::atomic<CMessageSink*> g_sink{nullptr}; // nullptr: g_headless

} // namespace

CMessageSink* SetMessageSink(CMessageSink* pSink)
{
    CMessageSink* previous = g_sink.exchange(pSink == &g_headless ? nullptr : pSink);
    return previous != nullptr ? previous : &g_headless;
}

CMessageSink* GetMessageSink()
{
    CMessageSink* sink = g_sink.load();
    return sink != nullptr ? sink : &g_headless;
}

int AfxMessageBox(LPCTSTR lpszText, UINT nType, UINT /*nIDHelp*/)
{
    return GetMessageSink()->Show(lpszText, nullptr, nType);
}

int ZavMessageBox(LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType)
{
    return GetMessageSink()->Show(lpszText, lpszCaption, nType);
}

void ZavBeep(DWORD dwFrequency, DWORD dwDuration)
{
    GetMessageSink()->Beep(dwFrequency, dwDuration);
}

int ZavDefaultAnswer(UINT nType)
{
    // The buttons of each type, left to right (Win32's order).
    static const int kButtons[][3] = {
        {IDOK, IDOK, IDOK},                 // MB_OK
        {IDOK, IDCANCEL, IDOK},             // MB_OKCANCEL
        {IDABORT, IDRETRY, IDIGNORE},       // MB_ABORTRETRYIGNORE
        {IDYES, IDNO, IDCANCEL},            // MB_YESNOCANCEL
        {IDYES, IDNO, IDYES},               // MB_YESNO
        {IDRETRY, IDCANCEL, IDRETRY},       // MB_RETRYCANCEL
        {IDCANCEL, IDTRYAGAIN, IDCONTINUE}, // MB_CANCELTRYCONTINUE
    };
    static const int kCount[] = {1, 2, 3, 3, 2, 2, 3};
    const UINT type = nType & MB_TYPEMASK;
    if (type >= 7)
        return IDOK;
    const int button = static_cast<int>((nType & MB_DEFMASK) >> 8);
    return kButtons[type][button < kCount[type] ? button : 0];
}
