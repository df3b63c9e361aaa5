// Texts and numbers of the property-editing dialogs.
#include "editing/EditingTexts.h"

#include "core/CTools.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace EditingTexts
{
CString LanguageFile(int nLanguage) { return CTools::GetLanguageFilePath(nLanguage, L"ZavWorks"); }

CString Text(int nLanguage, int nTextId) { return Text(nLanguage, L"Editor-Texte", nTextId); }

CString Text(int nLanguage, const wchar_t* pszSection, int nTextId)
{
    return CTools::GetText(LanguageFile(nLanguage), pszSection, nullptr, nTextId, false);
}

CString MessageText(int nLanguage, int nTextId)
{
    // The language file wins. The built-in German texts cover just the four ids below, so with an
    // id outside them a missing text comes back empty.
    CString str = Text(nLanguage, nTextId);
    if (!str.IsEmpty())
        return str;
    switch (nTextId)
    {
    case kTextEnterInteger: return L"Geben Sie eine ganze Zahl ein.";
    case kTextEnterNumber: return L"Geben Sie eine Zahl ein.";
    case kTextEnterIntegerBetween: return L"Geben Sie eine ganze Zahl zwischen %1 und %2 ein.";
    case kTextSizeNotNegative:
        return L"L\u00e4nge, Breite und H\u00f6he d\u00fcrfen nicht negativ sein";
    default: return str;
    }
}

QString FormatNumber(double d)
{
    char buf[64];
    // Conversion by to_chars ignores the locale, which keeps the decimal point. It writes no
    // terminating zero, so the length must come from res.ptr.
    const auto res = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::general, 15);
    return QString::fromLatin1(buf, static_cast<int>(res.ptr - buf));
}

bool ParseNumber(const QString& text, double* pValue)
{
    std::string s = text.trimmed().toStdString();
    // "2,5" is read as 2.5. In "1.234,5" the second point ends the number, which gives 1.234.
    for (char& c : s)
    {
        if (c == ',')
            c = '.';
    }
    const char* p = s.c_str();
    const char* end = p + s.size();
    // from_chars accepts a leading minus but no plus, so the plus is skipped by hand.
    if (p < end && *p == '+')
        ++p;
    double d = 0;
    const auto res = std::from_chars(p, end, d, std::chars_format::general);
    // from_chars also reads "inf" and "nan", which isfinite turns away. On failure *pValue keeps
    // its old value.
    if (res.ec != std::errc() || !std::isfinite(d))
        return false;
    *pValue = d;
    return true;
}

bool ParseInteger(const QString& text, int* pValue)
{
    const std::string s = text.trimmed().toStdString();
    const char* p = s.c_str();
    const char* end = p + s.size();
    if (p < end && *p == '+')
        ++p;
    int n = 0;
    const auto res = std::from_chars(p, end, n);
    // The whole text must be used up: "12a" and "1.5" fail here, as does a number beyond the int
    // range.
    if (res.ec != std::errc() || res.ptr != end || p == end)
        return false;
    *pValue = n;
    return true;
}

double RoundTo3(double d)
{
    const double scaled = d * 1000.0;
    // The negated comparison also catches NaN, which then returns unchanged instead of reaching
    // the conversion to int.
    if (!(std::fabs(scaled) < static_cast<double>(std::numeric_limits<int>::max())))
        return d;
    return CTools::RoundToInt(scaled) / 1000.0;
}

bool HasLineBreak(const CString& str) { return str.FindOneOf(L"\r\n") >= 0; }
} // namespace EditingTexts
