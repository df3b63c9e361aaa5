// CTools: the record-line tokenizer, the number texts and the keyword table.
#include "core/CTools.h"
#include "core/ZavTyp.h"

#include "core/NumberFormat.h"
#include "core/ZavConstants.h"

#include <string>

namespace
{
constexpr std::wstring_view kSeparators = L" \t,;\n\r";
constexpr std::wstring_view kCommaSeparators = L",;";
constexpr std::wstring_view kTrimSpace = L" \t\n\r\v\f";
constexpr int kNoType = ZavTyp::kNone;

std::wstring_view Trimmed(std::wstring_view s)
{
    const size_t first = s.find_first_not_of(kTrimSpace);
    if (first == std::wstring_view::npos)
        return {};
    const size_t last = s.find_last_not_of(kTrimSpace);
    return s.substr(first, last - first + 1);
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
    std::wstring_view rest(strLine.Str());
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
    const size_t start = line.find_first_not_of(kSeparators);
    if (start == std::wstring_view::npos)
    {
        line = {};
        return {};
    }
    const size_t sep = line.find_first_of(bCommaMode ? kCommaSeparators : kSeparators, start);
    if (sep == std::wstring_view::npos)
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
