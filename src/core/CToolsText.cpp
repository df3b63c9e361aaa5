// CTools: small text tests and transformations of the record parsers and
// dialogs, and the comparison of two text lists.
#include "core/CTools.h"

#include <cmath>
#include <string>

namespace
{
// An empty text passes, since the loop finds nothing to reject; a sign, a point or a blank fails.
bool AllInDigitRange(const std::wstring& s)
{
    for (wchar_t c : s)
    {
        if (c < L'0' || c > L'9')
            return false;
    }
    return true;
}
} // namespace

BOOL CTools::IsAllDigits(const CString& s) { return AllInDigitRange(s.Str()); }

// The empty test sets this apart from IsAllDigits, which returns TRUE for an empty text.
BOOL CTools::IsDigits(const CString& s) { return !s.IsEmpty() && AllInDigitRange(s.Str()); }

CString CTools::GetLeadingBlanks(const CString& s)
{
    const std::wstring& text = s.Str();
    size_t n = 0;
    while (n < text.size() && text[n] == L' ')
        ++n;
    return CString(std::wstring(n, L' '));
}

// strSet is a set of characters, not a prefix: with the set "N0123" the line "  N10  G1" is
// trimmed to "N10  G1", the scan stops at index 3 and two blanks come back.
CString CTools::GetIndentAfter(const CString& strSet, const CString& strLine)
{
    CString copy = strLine;
    copy.TrimLeft();
    const std::wstring& text = copy.Str();
    const size_t afterSet = text.find_first_not_of(strSet.Str());
    if (afterSet == std::wstring::npos)
        return CString();
    size_t end = afterSet;
    while (end < text.size() && text[end] == L' ')
        ++end;
    return CString(std::wstring(end - afterSet, L' '));
}

// Copies up to the second quote and drops the quotes, so "C:\a b.exe" "%1" gives C:\a b.exe; a
// text without quotes comes back whole, arguments included.
CString CTools::StripQuotes(const CString& s)
{
    std::wstring out;
    int quotes = 0;
    for (wchar_t c : s.Str())
    {
        if (c == L'"')
        {
            if (++quotes == 2)
                break;
            continue;
        }
        out.push_back(c);
    }
    return CString(out);
}

BOOL CTools::ListsEqual(const CStringList& a, const CStringList& b)
{
    if (a.GetCount() != b.GetCount())
        return FALSE;
    POSITION pa = a.GetHeadPosition();
    POSITION pb = b.GetHeadPosition();
    while (pa != nullptr && pb != nullptr)
    {
        // GetNext also moves the position on, so each pass steps both lists; equal texts in
        // another order count as different.
        if (a.GetNext(pa).Str() != b.GetNext(pb).Str())
            return FALSE;
    }
    return TRUE;
}

float CTools::AbsDiff(float a, float b)
{
    const float d = a - b;
    return d < 0.0f ? -d : d;
}

float CTools::Distance2D(float x1, float y1, float x2, float y2)
{
    const float dx = x2 - x1;
    const float dy = y2 - y1;
    return sqrtf(dx * dx + dy * dy);
}

void CTools::WriteTimeLog(int, const CString&, const CString&) {}
