// CZavHeaderRecords: the header keyword table.
#include "zavfile/CZavHeaderRecords.h"

namespace
{
// A keyword's position here is its slot in m_astrText and m_anLine, so ZNR is slot 4.
const wchar_t* const kHeaderKeywords[CZavHeaderRecords::kCount] = {
    L"VERSION", L"ANR", L"ELB", L"ELN", L"ZNR", L"REIHE", L"ELA", L"ELM", L"WNP"};
} // namespace

// The match is exact and case-sensitive: "ELN" gives 3, "eln" or a longer text gives -1.
int CZavHeaderRecords::SlotOf(std::wstring_view keyword)
{
    for (int i = 0; i < kCount; ++i)
    {
        if (keyword == std::wstring_view(kHeaderKeywords[i]))
            return i;
    }
    return -1;
}

const wchar_t* CZavHeaderRecords::KeywordOf(int nSlot)
{
    // The -1 of a failed SlotOf yields an empty string here, never null.
    return nSlot >= 0 && nSlot < kCount ? kHeaderKeywords[nSlot] : L"";
}

void CZavHeaderRecords::Clear()
{
    for (int i = 0; i < kCount; ++i)
    {
        m_astrText[i].Empty();
        m_anLine[i] = -1;
    }
}

bool CZavHeaderRecords::SameTexts(const CZavHeaderRecords& other) const
{
    for (int i = 0; i < kCount; ++i)
    {
        // Stops at the first slot that differs.
        if (m_astrText[i].Compare(other.m_astrText[i]) != 0)
            return false;
    }
    return true;
}
