// The record text of a number with fixed decimals made on the stack, and the
// value that text reads back as found without making it: both must equal
// the text and the value of formatting and scanning, for every value.
#include "core/CTools.h"
#include "core/NumberFormat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <string_view>
#include <system_error>

namespace
{
// The record text as formatting made it: the fixed text, "-0" in any number
// of decimals without its sign, its decimals trimmed on request.
std::wstring ReferenceText(double x, int decimals, bool bTrim)
{
    std::wstring text = ZavNumber::FormatFixed(x, decimals);
    const std::wstring minusZero = decimals > 0 ? L"-0." + std::wstring(decimals, L'0') : L"-0";
    if (text == minusZero)
        text.erase(0, 1);
    if (bTrim && decimals > 0)
        ZavNumber::TrimZerosAndPoint(text);
    return text;
}

uint64_t Bits(double d) { return std::bit_cast<uint64_t>(d); }

const double kInf = std::numeric_limits<double>::infinity();
const double kValues[] = {0.0,
                          -0.0,
                          0.0004,
                          -0.0004,
                          0.0005,
                          -0.0005,
                          0.0015,
                          1.0005,
                          2.675,
                          -2.675,
                          33.3333333,
                          8.66666,
                          999.9995,
                          -999.9995,
                          0.1 + 0.2,
                          1e-320,
                          -1e-320,
                          5e-324,
                          1e15 + 0.3,
                          123456789.0125,
                          4503599627370497.5,
                          1e22,
                          1.7976931348623157e308,
                          -1.7976931348623157e308,
                          kInf,
                          -kInf};
} // namespace

TEST(NumberReadBack, StackTextIsTheFormattedText)
{
    for (double x : kValues)
        for (int decimals : {0, 3, 4, 41})
            for (bool bTrim : {false, true})
            {
                std::wstring out = L"x";
                ZavNumber::AppendFixed(out, x, decimals, bTrim);
                EXPECT_EQ(out, L"x" + ReferenceText(x, decimals, bTrim)) << x << " " << decimals;
                EXPECT_EQ(CTools::FormatDouble(x, decimals, bTrim).Str(),
                          ReferenceText(x, decimals, bTrim));
            }
}

// Fault mended: a trimmed text without decimals lost the zeros of its
// integer part (1000 with 0 decimals was written "1").
TEST(NumberReadBack, ATrimmedTextWithoutDecimalsKeepsItsZeros)
{
    EXPECT_EQ(CTools::FormatDouble(1000.0, 0, true).Str(), L"1000");
    EXPECT_EQ(CTools::FormatDouble(-20.4, 0, true).Str(), L"-20");
    EXPECT_EQ(CTools::FormatDouble(1000.0, 3, true).Str(), L"1000");
}

// The field writer takes the shortest record text (four decimals, trimmed,
// "-0" as "0") as the stack text with four decimals, trimmed.
TEST(NumberReadBack, ShortestTextIsTheTrimmedStackTextOfFourDecimals)
{
    for (double x : kValues)
    {
        std::wstring out;
        ZavNumber::AppendFixed(out, x, 4, true);
        EXPECT_EQ(out, ZavNumber::FormatTrimmed(x)) << x;
    }
}

TEST(NumberReadBack, ReadBackIsTheScannedTextBitForBit)
{
    for (double x : kValues)
        for (int decimals : {0, 3, 41})
        {
            const double scanned = ZavNumber::ScanDouble(ReferenceText(x, decimals, true));
            EXPECT_EQ(Bits(ZavNumber::ReadBackFixed(x, decimals)), Bits(scanned))
                << x << " " << decimals;
        }
    EXPECT_TRUE(std::isnan(ZavNumber::ReadBackFixed(std::nan(""), 3)));
    EXPECT_TRUE(std::isnan(ZavNumber::ScanDouble(ReferenceText(std::nan(""), 3, true))));
}

TEST(NumberReadBack, WholeNumbersAndTheirNeighboursReadBackAsTheScannedText)
{
    // Whole numbers read back without a text: they and the values next to
    // them must still read back as the text does.
    std::mt19937_64 rng(46);
    for (int i = 0; i < 20000; ++i)
    {
        const int nDigits = static_cast<int>(rng() % 17);
        double x = std::trunc(double(rng() % 100000000000000000ull) / std::pow(10.0, 17 - nDigits));
        if (rng() % 2)
            x = -x;
        const double inf = std::numeric_limits<double>::infinity();
        const double neighbours[] = {x, std::nextafter(x, inf), std::nextafter(x, -inf)};
        const int decimals = static_cast<int>(rng() % 5);
        for (double v : neighbours)
        {
            const double scanned = ZavNumber::ScanDouble(ReferenceText(v, decimals, true));
            ASSERT_EQ(Bits(ZavNumber::ReadBackFixed(v, decimals)), Bits(scanned))
                << v << " " << decimals;
        }
    }
    EXPECT_EQ(Bits(ZavNumber::ReadBackFixed(9007199254740992.0, 3)), Bits(9007199254740992.0));
    for (double x : {0.0, -0.0, 1.0, -1.0})
        for (int decimals : {0, 3, 41})
            EXPECT_EQ(Bits(ZavNumber::ReadBackFixed(x, decimals)),
                      Bits(ZavNumber::ScanDouble(ReferenceText(x, decimals, true))))
                << x << " " << decimals;
}

namespace
{
// The scan through from_chars on the number's characters, as every text was
// scanned before plain decimals took a shorter way.
double ReferenceScan(std::wstring_view text)
{
    while (!text.empty() && std::wstring_view(L" \t\n\v\f\r").find(text[0]) != text.npos)
        text.remove_prefix(1);
    std::string s;
    for (wchar_t c : text)
    {
        if (!((c >= L'0' && c <= L'9') ||
              std::wstring_view(L".-+eEinfatyINFATY").find(c) != text.npos))
            break;
        s.push_back(static_cast<char>(c));
    }
    const char* first = s.data();
    const char* last = first + s.size();
    if (first != last && *first == '+')
    {
        ++first;
        if (first != last && *first == '-')
            return 0.0;
    }
    double value = 0.0;
    const auto res = std::from_chars(first, last, value);
    if (res.ec == std::errc::result_out_of_range)
    {
        const char* e = std::find_if(first, res.ptr, [](char c) { return c == 'e' || c == 'E'; });
        value = e != res.ptr && e + 1 != res.ptr && e[1] == '-' ? 0.0 : HUGE_VAL;
        return *first == '-' ? -value : value;
    }
    return res.ec == std::errc() ? value : 0.0;
}
} // namespace

// Random texts of every shape a field can hold: signs, leading zeros, up to
// 25 digits, a point anywhere or twice, exponents and what may follow.
TEST(NumberReadBack, ScannedTextsGiveTheValueOfTheFullScan)
{
    std::mt19937_64 rng(4646);
    const wchar_t* const signs[] = {L"", L"", L"-", L"+", L"+-", L"-+", L" ", L"\t-"};
    const wchar_t* const tails[] = {L"",   L"",  L",",  L";",   L" 7", L"e5",   L"E-3",
                                    L"e",  L"x", L".",  L"..5", L"-1", L"e400", L"e-400",
                                    L"in", L"f", L"E+", L"e-0", L"5.", L"0"};
    for (int i = 0; i < 200000; ++i)
    {
        std::wstring text = signs[rng() % std::size(signs)];
        const int nDigits = static_cast<int>(rng() % 26);
        const int nPoint = static_cast<int>(rng() % (nDigits + 3)) - 1; // -1: none
        const int nZeros = static_cast<int>(rng() % 4);
        text.append(static_cast<size_t>(rng() % 3 == 0 ? nZeros : 0), L'0');
        for (int k = 0; k < nDigits; ++k)
        {
            if (k == nPoint)
                text += L'.';
            text += static_cast<wchar_t>(L'0' + rng() % 10);
        }
        if (nPoint == nDigits)
            text += L'.';
        text += tails[rng() % std::size(tails)];
        ASSERT_EQ(Bits(ZavNumber::ScanDouble(text)), Bits(ReferenceScan(text))) << text;
    }
    for (const wchar_t* text :
         {L"", L".", L"-", L"+", L"-.", L"9007199254740992", L"9007199254740993",
          L"0.0000000000000000000001", L"0.00000000000000000000001", L"-0", L"-0.000", L"1e22",
          L"inf", L"-nan", L"12,5"})
        EXPECT_EQ(Bits(ZavNumber::ScanDouble(text)), Bits(ReferenceScan(text))) << text;
}
