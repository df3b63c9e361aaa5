// The editing code's view of the header store: header lines between the
// objects, their shifts, and the header records carried by undo snapshots.
#include "zavfile/CZavFile.h"

#include <climits>

CString CZavFile::HeaderTextOnLine(int nLine) const { return GetHeaderLine(nLine); }

int CZavFile::LastHeaderLineOrZero() const
{
    const int n = GetLastHeaderLine();
    return n == INT_MIN ? 0 : n;
}

void CZavFile::ShiftHeaderFor(int nLine, bool bInserting) { ShiftHeaderLines(nLine, bInserting); }

void CZavFile::BackupHeader() { CopyHeaderToBackup(); }

void CZavFile::CaptureHeader(CZavSnapshot* p)
{
    CZavSnapshot::Header header;
    header.texts.assign(std::begin(m_Header.m_astrText), std::end(m_Header.m_astrText));
    header.lines.assign(std::begin(m_Header.m_anLine), std::end(m_Header.m_anLine));
    p->SetHeader(m_SnapshotPool.InternHeader(std::move(header)));
}

void CZavFile::RestoreHeader(const CZavSnapshot& snapshot)
{
    SettleEdits();
    const CZavSnapshot::Header* pHeader = snapshot.GetHeader();
    if (!pHeader || pHeader->texts.size() != CZavHeaderRecords::kCount ||
        pHeader->lines.size() != CZavHeaderRecords::kCount)
        return;
    // The ids a pending numbering computes depend on the header lines: a
    // header that changes finds them stored.
    for (int i = 0; i < CZavHeaderRecords::kCount && m_bIdsPending; ++i)
    {
        if (m_Header.m_astrText[i] != pHeader->texts[static_cast<size_t>(i)] ||
            m_Header.m_anLine[i] != pHeader->lines[static_cast<size_t>(i)])
            SettleNumbering();
    }
    NoteHeaderEdit();
    for (int i = 0; i < CZavHeaderRecords::kCount; ++i)
    {
        m_Header.m_astrText[i] = pHeader->texts[static_cast<size_t>(i)];
        m_Header.m_anLine[i] = pHeader->lines[static_cast<size_t>(i)];
    }
}

void CZavFile::SetSideRecordText(const CString& strText)
{
    SettleNumbering();
    // ELA is the seventh record; a record without a line takes one when the
    // header is next given out.
    NoteHeaderEdit();
    m_Header.m_astrText[6] = strText;
}
