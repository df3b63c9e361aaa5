// CMacroFocusWatch: the window system's focus events of the program, while
// an element window's macro runs. A macro's dialog blocks the editor's main
// window: when the operator activates that window, Qt passes the keyboard on
// to the dialog but leaves it behind the window and tells the program
// nothing, so the element window learns of the activation here.
#pragma once

#include <QAbstractNativeEventFilter>

#include <functional>

class CMacroFocusWatch : public QAbstractNativeEventFilter
{
public:
    // onFocus runs (queued, once per burst of events) when a window of the
    // program other than those titled "Macro" gets the keyboard focus.
    explicit CMacroFocusWatch(std::function<void()> onFocus);
    ~CMacroFocusWatch() override;
    bool nativeEventFilter(const QByteArray& eventType, void* pMessage, qintptr* pResult) override;

private:
    std::function<void()> m_onFocus;
    bool m_bQueued = false;
};
