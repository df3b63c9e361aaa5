// CZavHeaderRecords: the nine header records of an element (VERSION, ANR,
// ELB, ELN, ZNR, REIHE, ELA, ELM, WNP), each its whole record line and the
// 1-based file line it stands on (-1 when absent). A plain value type:
// copies take the nine texts and lines slot by slot; the slot order never
// changes and a non-empty text of a slot begins with the slot's keyword.
#pragma once

#include <string_view>

#include "platform/CString.h"

class CZavHeaderRecords
{
public:
    static constexpr int kCount = 9;
    // Slot of a header keyword, -1 when the keyword is none.
    static int SlotOf(std::wstring_view keyword);
    static const wchar_t* KeywordOf(int nSlot);

    void Clear();
    // The nine texts equal, slot by slot (line numbers are not compared).
    bool SameTexts(const CZavHeaderRecords& other) const;

    CString m_astrText[kCount];
    int m_anLine[kCount] = {-1, -1, -1, -1, -1, -1, -1, -1, -1};
};
