// CTools: the record-line tokenizer, the number texts and the keyword table.
#include "core/CTools.h"
#include "core/TokenChars.h"
#include "core/ZavTyp.h"

#include "core/NumberFormat.h"
#include "core/ZavConstants.h"

#include <string>

namespace
{
constexpr int kNoType = ZavTyp::kNone;

// The white space a comma-mode token is trimmed of: a plain test, as the
// separators' are, so that no character of a line costs a search of a set.
using ZavTokens::IsCommaSeparator;
using ZavTokens::IsSeparator;
bool IsTrimSpace(wchar_t c)
{
    return c == L' ' || c == L'\t' || c == L'\n' || c == L'\r' || c == L'\v' || c == L'\f';
}

std::wstring_view Trimmed(std::wstring_view s)
{
    size_t first = 0, end = s.size();
    while (first < end && IsTrimSpace(s[first]))
        ++first;
    while (end > first && IsTrimSpace(s[end - 1]))
        --end;
    return s.substr(first, end - first);
}
} // namespace

namespace
{
// Hands the next token of the line, as a view into it, to use, then
// consumes it and exactly one separator; the numbers read this way need no
// text of their own.
template <class Use>
auto TakeToken(CString& strLine, bool bCommaMode, Use use)
{
    const CWideView line(strLine);
    std::wstring_view rest(line);
    auto value = use(CTools::NextTokenView(rest, bCommaMode));
    if (rest.empty())
        strLine.Empty();
    else
        strLine.Delete(0, strLine.GetLength() - static_cast<int>(rest.size()));
    return value;
}
} // namespace

std::wstring_view CTools::NextTokenView(std::wstring_view& line, bool bCommaMode)
{
    const size_t n = line.size();
    size_t start = 0;
    while (start < n && IsSeparator(line[start]))
        ++start;
    if (start == n)
    {
        line = {};
        return {};
    }
    size_t sep = start;
    if (bCommaMode)
        while (sep < n && !IsCommaSeparator(line[sep]))
            ++sep;
    else
        while (sep < n && !IsSeparator(line[sep]))
            ++sep;
    if (sep == n)
    {
        const std::wstring_view field = line.substr(start);
        line = {};
        return field;
    }
    std::wstring_view field = line.substr(start, sep - start);
    line.remove_prefix(sep + 1);
    return bCommaMode ? Trimmed(field) : field;
}

CString CTools::NextToken(CString& strLine, bool bCommaMode)
{
    return TakeToken(strLine, bCommaMode, [](std::wstring_view t) { return CString(t); });
}

CString CTools::NextTokenString(CString& strLine) { return NextToken(strLine, false); }

void CTools::NextTokenString(CString& strOut, CString& strLine)
{
    strOut = NextToken(strLine, false);
}

int CTools::NextTokenInt(CString& strLine)
{
    return TakeToken(strLine, false, [](std::wstring_view t) { return ZavNumber::ScanInt(t); });
}

double CTools::NextTokenDouble(CString& strLine)
{
    return TakeToken(strLine, false, [](std::wstring_view t) { return ZavNumber::ScanDouble(t); });
}

int CTools::NextTokenDoubles(CString& strLine, int n, double* pValues)
{
    for (int i = 0; i < n; ++i)
        pValues[i] = NextTokenDouble(strLine);
    return n;
}

CString CTools::IntToString(int i) { return CString(std::to_wstring(i)); }

CString CTools::DoubleToString(double x) { return CString(ZavNumber::FormatTrimmed(x)); }

CString CTools::FormatDouble(double x, int nDecimals, bool bTrim)
{
    std::wstring text;
    ZavNumber::AppendFixed(text, x, nDecimals, bTrim);
    return CString(std::move(text));
}

int CTools::GetTypeFromKeyword(const CString& strKeyword)
{
    const int nTyp = ZavText::FindKeywordType(strKeyword.Str());
    if (nTyp < 0 || ZavTyp::IsPressRecord(nTyp))
        return kNoType;
    return nTyp;
}
