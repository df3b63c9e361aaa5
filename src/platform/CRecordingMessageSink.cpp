// CRecordingMessageSink: recorded boxes and scripted answers.
#include "platform/CRecordingMessageSink.h"

// Takes the place of the current message sink while it lives and puts the earlier one back at its
// end, so nested sinks must end in reverse order. One mutex guards the boxes, the scripted answers
// and the beep count, which lets one thread show boxes while another reads them.
CRecordingMessageSink::CRecordingMessageSink() : m_pPrevious(SetMessageSink(this)) {}

CRecordingMessageSink::~CRecordingMessageSink() { SetMessageSink(m_pPrevious); }

int CRecordingMessageSink::Show(LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // The default holds only when the script is empty: with 6 and 7 queued, the third box is the
    // first to get it.
    int answer = ZavDefaultAnswer(nType);
    if (!m_answers.empty())
    {
        answer = m_answers.front();
        m_answers.pop_front();
    }
    m_boxes.push_back(Box{CString(lpszText), CString(lpszCaption), nType, answer});
    return answer;
}

void CRecordingMessageSink::Beep(DWORD, DWORD)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    ++m_nBeeps;
}

int CRecordingMessageSink::BeepCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_nBeeps;
}

void CRecordingMessageSink::Answer(int nAnswer)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_answers.push_back(nAnswer);
}

// Returns a copy made under the lock, so later boxes do not disturb the caller's list.
std::vector<CRecordingMessageSink::Box> CRecordingMessageSink::Boxes() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_boxes;
}

CString CRecordingMessageSink::LastText() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_boxes.empty() ? CString() : m_boxes.back().m_strText;
}

void CRecordingMessageSink::Clear()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_boxes.clear();
    m_answers.clear();
    m_nBeeps = 0;
}
