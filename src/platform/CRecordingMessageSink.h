// CRecordingMessageSink: a message sink for tests. Keeps every box shown and
// answers from a script, then with each box's default button; counts the
// beeps.
#pragma once

#include "platform/CString.h"
#include "platform/MessageSink.h"

#include <deque>
#include <mutex>
#include <vector>

class CRecordingMessageSink : public CMessageSink
{
public:
    struct Box
    {
        CString m_strText;
        CString m_strCaption;
        UINT m_nType;
        int m_nAnswer;
    };

    // Installs itself for its lifetime, restoring the previous sink after.
    CRecordingMessageSink();
    ~CRecordingMessageSink() override;
    CRecordingMessageSink(const CRecordingMessageSink&) = delete;
    CRecordingMessageSink& operator=(const CRecordingMessageSink&) = delete;

    int Show(LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType) override;
    void Beep(DWORD dwFrequency, DWORD dwDuration) override;

    // The answers of the next boxes, in order.
    void Answer(int nAnswer);
    std::vector<Box> Boxes() const;
    CString LastText() const;
    // The beeps heard so far.
    int BeepCount() const;
    void Clear();

private:
    mutable std::mutex m_mutex;
    std::vector<Box> m_boxes;
    std::deque<int> m_answers;
    int m_nBeeps = 0;
    CMessageSink* m_pPrevious; // the sink before this one, not owned
};
