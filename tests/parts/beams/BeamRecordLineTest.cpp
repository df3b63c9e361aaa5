// BT4 and BT6 record lines as files carry them: blank runs behind the
// keyword, a missing ";", number texts in other spellings, empty fields and
// module members. The reading's corner check rebuilds a beam whose corners
// have an order: each line reads, rebuilds and reads again to the text the
// table gives, byte for byte.
#include "BeamTestSupport.h"

#include "core/NumberFormat.h"
#include "parts/beams/BeamRecordTools.h"
#include "zavfile/CZavRecordType.h"

#include <cmath>
#include <limits>
#include <map>
#include <random>

namespace
{
struct LineCase
{
    bool bSix;
    bool bInModule;
    const wchar_t* pszLine;
    const char* pszRebuilt;
};

const LineCase kLineCases[] = {
    {false, false, L"BT4 1000,80,200,0,0,80,0,80,1000,0,1000,5,A1;",
     "BT4 1000,80,200,0,0,80,0,80,1000,0,1000,5,A1,0;"},
    {false, false, L"BT4      1000,80,200,0,0,80,0,80,1000,0,1000,5,A1,250;",
     "BT4      1000,80,200,0,0,80,0,80,1000,0,1000,5,A1,250;"},
    {false, false, L"BT4\t1000,80,200,0,0,80,0,80,1000,0,1000,5,A1;",
     "BT4 1000,80,200,0,0,80,0,80,1000,0,1000,5,A1,0;"},
    {false, false, L"BT4      1000,80,200,0,0,80,0,80,1000,0,1000,5,A1,250",
     "BT4      1000,80,200,0,0,80,0,80,1000,0,1000,5,A1,250;"},
    {false, false, L"BT4      1000,80,200,0,0,80,0,80,1000,0,1000,5",
     "BT4      1000,80,200,0,0,80,0,80,1000,0,1000,5,,0;"},
    {false, false, L"BT4      1000,80,200,0,0,80,0,80,1000,0,1000,5,,250;",
     "BT4      1000,80,200,0,0,80,0,80,1000,0,1000,5,,250;"},
    {false, false, L"BT4      1.50,80.0,2e2,-0,0,80,0,80,1000,0,1000,+5,A1,-0;",
     "BT4      1000,80,200,0,0,80,0,80,1000,0,1000,5,A1,0;"},
    {false, false, L"BT4      1e3,80,200,0.0004,0,80.0006,0,80,1000,0,1000,5,Riegel 2,12.5;",
     "BT4      999.9999,80,200,0,0,80.001,0,80,1000,0,1000,5,Riegel 2,12.5;"},
    {false, false, L"BT4      1000,,200,0,0,80,0,80,1000,0,1000,5,A1;",
     "BT4      1003.1949,200,0,0,80,0,80,1000,0,1000,5,0,,0;"},
    {false, false, L"BT4      1000, 80 ,200 , 0,0,80,0,80,1000,0,1000,5 , A1 ,250 ;",
     "BT4      1000,80,200,0,0,80,0,80,1000,0,1000,5,A1,250;"},
    {false, false,
     L"BT4      1000.12345,80.5,200.25,0.1234,0.5678,80.1234,0,80,1000,0,1000,5,A1,1.23456;",
     "BT4      1000.0098,80.5,200.25,0.123,0.568,80.123,0,80,1000,0,1000,5,A1,1.2346;"},
    {false, true, L"BT4      1000,80,200,10,0,90,0,90,1000,10,1000,5,A1;",
     "BT4      1000,80,200,10,0,90,0,90,1000,10,1000,5,A1,-10;"},
    {false, true, L"BT4      1000,80,200,10,0,90,0,90,1000,10,1000,5,A1,20;",
     "BT4      1000,80,200,10,0,90,0,90,1000,10,1000,5,A1,20;"},
    {true, false, L"BT6      1240,80,160,0,80,-20,40,0,0,1200,0,1220,40,1200,80,8,Keil,0;",
     "BT6      1240,80,160,0,80,-20,40,0,0,1200,0,1220,40,1200,80,8,Keil,0;"},
    {true, false, L"BT6 1240.2549,80,160,0,80,-20,40,0,0,1200,0,1220,40,1200,80,8,Keil",
     "BT6 1240,80,160,0,80,-20,40,0,0,1200,0,1220,40,1200,80,8,Keil,0;"},
    {true, false, L"BT6      1240,80,160,0,80,-20,40,0,0,1200,0,1220,40,1200,80,8,,12.3456;",
     "BT6      1240,80,160,0,80,-20,40,0,0,1200,0,1220,40,1200,80,8,,12.346;"},
    {true, true, L"BT6      1240,80,160,0,80,-20,40,0,0,1200,0,1220,40,1200,80,8,Keil,5;",
     "BT6      1240,80,160,0,80,-20,40,0,0,1200,0,1220,40,1200,80,8,Keil,5;"},
};
} // namespace

TEST_F(BeamTest, RecordLinesReadAndRebuildToTheirNormalForm)
{
    for (const LineCase& c : kLineCases)
    {
        SCOPED_TRACE(Text(CString(c.pszLine)));
        CModul* m = c.bInModule ? Module(L"MODUL    1000,1000,300,1000,500,M,10;") : nullptr;
        CBT4* b = c.bSix ? Read6(c.pszLine, m) : Read4(c.pszLine, m);
        // A beam whose corners have an order is rebuilt by the reading; one
        // without (code 7) keeps its line as it stands.
        EXPECT_EQ(Text(b->GetText()),
                  b->GetUngueltig() == 7 ? Text(CString(c.pszLine)) : std::string(c.pszRebuilt));
        b->Recalculate();
        EXPECT_EQ(Text(b->GetText()), c.pszRebuilt);
        // The rebuilt line reads and rebuilds to itself.
        CBT4* r =
            c.bSix ? Read6(b->GetText().Str().c_str(), m) : Read4(b->GetText().Str().c_str(), m);
        r->Recalculate();
        EXPECT_EQ(Text(r->GetText()), c.pszRebuilt);
    }
}

// The form and the record dialog take a beam's sizes, corners, z, index
// and name from its field table; its length shows the saved length while
// the record's length field holds another. The four-corner beam shows its
// corners ru, ro and lo in the mu, ru and ro rows.
TEST_F(BeamTest, FieldTableSlotsShowSizesIndexNameAndTheSavedLength)
{
    CBT4* b = Read4(L"BT4      1200,60,120,0,0,60,0,60,1200,0,1200,5,A1,0;");
    CBT6* s = Read6(L"BT6      1240,80,160,0,80,-20,40,0,0,1200,0,1220,40,1200,80,8,Keil,0;");
    b->SetPropertyValue(1, CReal(1300));
    using S = CZavFieldSlot;
    const struct
    {
        CBT4* pBeam;
        double dLength, dWidth, dHeight, dIndex;
        const char* pszName;
        size_t nSlots;
        std::pair<CZavFieldSlot, double> corners[4];
    } cases[] = {{b,
                  1200,
                  60,
                  120,
                  5,
                  "A1",
                  14,
                  {{S::kXmu, 60}, {S::kYru, 1200}, {S::kXro, 0}, {S::kZlu, 0}}},
                 {s,
                  1240,
                  80,
                  160,
                  8,
                  "Keil",
                  18,
                  {{S::kXmu, -20}, {S::kYmo, 40}, {S::kXlo, 1200}, {S::kYlu, 80}}}};
    for (const auto& c : cases)
    {
        std::map<CZavFieldSlot, CZavSlotValue> shown;
        ZavFields::ForEachSlot(*c.pBeam, CZavRecordTypes::FieldsOf(*c.pBeam, c.pBeam->GetTyp()),
                               [&](const CZavSlotValue& v) { shown[v.slot] = v; });
        EXPECT_EQ(shown.size(), c.nSlots);
        EXPECT_DOUBLE_EQ(shown[CZavFieldSlot::kLength].d, c.dLength);
        EXPECT_DOUBLE_EQ(shown[CZavFieldSlot::kWidth].d, c.dWidth);
        EXPECT_DOUBLE_EQ(shown[CZavFieldSlot::kHeight].d, c.dHeight);
        EXPECT_DOUBLE_EQ(shown[CZavFieldSlot::kIndex].d, c.dIndex);
        EXPECT_EQ(Text(shown[CZavFieldSlot::kName].str), c.pszName);
        for (const auto& [slot, d] : c.corners)
            EXPECT_DOUBLE_EQ(shown[slot].d, d) << static_cast<int>(slot);
    }
    EXPECT_DOUBLE_EQ(D(b->GetLaenge()), 1300);
}

namespace
{
// A value as record lines and rebuilds make them: whole, with a few
// decimals, close to a rounding step of the last decimal, tiny, negative,
// very large, or not a number.
// bPlain: the value is one of the first kinds, which lines mostly carry.
double RandomValue(std::mt19937& rng, bool bPlain = false)
{
    std::uniform_int_distribution<int> kind(0, 9), digits(-3000, 3000);
    const double step = std::ldexp(1.0, std::uniform_int_distribution<int>(-60, -10)(rng));
    switch (bPlain ? kind(rng) % 3 : kind(rng))
    {
    case 0: return digits(rng);
    case 1: return digits(rng) / 10.0;
    case 2: return digits(rng) / 1000.0;
    case 3: return digits(rng) / 10000.0;
    case 4: return digits(rng) / 1000.0 + 0.0005 + (rng() % 2 ? step : -step);
    case 5: return digits(rng) / 10000.0 + 0.00005 + (rng() % 2 ? step : -step);
    case 6: return rng() % 2 ? step : -step;
    case 7: return digits(rng) * std::pow(10.0, std::uniform_int_distribution<int>(3, 12)(rng));
    case 8: return std::numeric_limits<double>::quiet_NaN();
    default: return (rng() % 2 ? 1 : -1) * std::uniform_real_distribution<double>(0, 1e4)(rng);
    }
}

// A line near the written one: a character changed, added or taken out.
std::wstring Mutated(std::wstring line, std::mt19937& rng)
{
    static const wchar_t kChars[] = L"0123456789-+.,; eA";
    const size_t at = rng() % (line.size() + 1);
    const wchar_t c = kChars[rng() % (sizeof kChars / sizeof kChars[0] - 1)];
    switch (rng() % 3)
    {
    case 0: line.insert(at, 1, c); break;
    case 1:
        if (at < line.size())
            line.erase(at, 1);
        break;
    default:
        if (at < line.size())
            line[at] = c;
        break;
    }
    return line;
}
} // namespace

// The rebuild keeps a line that is as it would be written: over random
// beams and lines, a line the test without writing keeps is always the
// rebuilt text; it may pass over a rebuilt text only for a value it does
// not tell (not a number, more than 9 integer digits, close to half a
// unit of the last decimal), and keeps most lines as they are written.
TEST_F(BeamTest, WrittenLineTestAgreesWithTheRebuiltText)
{
    std::mt19937 rng(11);
    int nKept = 0, nSame = 0, nCases = 0;
    const wchar_t* const kNames[] = {L"", L"P", L"Keil", L"Riegel 2"};
    for (int nBeam = 0; nBeam < 3000; ++nBeam)
    {
        const bool bSix = nBeam % 2 == 1;
        CBT4* b = bSix ? Adopt(new CBT6(&m_file)) : Adopt(new CBT4(&m_file));
        // Most values of most beams are plain.
        const int nOdd = nBeam % 3 == 0 ? 3 : 60;
        auto value = [&] { return CReal(RandomValue(rng, rng() % nOdd != 0)); };
        b->SetLaenge(value());
        b->SetBreite(value());
        b->SetHoehe(value());
        for (int k = 0; k < b->GetCornerCount(); ++k)
            b->OutlineCorner(k) = CPosition(value(), value(), value());
        b->SetIndex(std::uniform_int_distribution<int>(-20, 20)(rng));
        b->SetName(CString(kNames[rng() % 4]));
        b->SetAutoZ(rng() % 2 == 0);
        b->SetDeactivated(rng() % 8 == 0, false);
        const CZavFieldTable fields = b->FieldTable();
        const wchar_t* kw = b->GetKeyword();
        auto check = [&](const std::wstring& line) {
            const CString rebuilt =
                CString(kw) +
                BeamRecordTools::KeywordBlanks(CString(line), kw, b->IsDeactivated()) +
                ZavFields::Write(*b, fields) + L";";
            const bool bKept =
                BeamRecordTools::IsWrittenLine(*b, fields, kw, b->IsDeactivated(), line);
            const bool bEqual = rebuilt.Str() == line;
            ASSERT_TRUE(!bKept || bEqual) << Text(CString(line));
            nKept += bKept;
            nSame += bEqual;
            ++nCases;
        };
        // The line as the rebuild is handed it: a deactivated record's
        // with the prefix.
        const std::wstring blanks(rng() % 8, L' ');
        const std::wstring written =
            std::wstring(b->IsDeactivated() ? C3DObject::s_pszDeactivationPrefix : L"") + kw +
            blanks + ZavFields::Write(*b, fields).Str() + L";";
        check(written);
        check(Mutated(written, rng));
        check(Mutated(written, rng));
        // The values moved a little after the writing, within and beyond
        // what the written decimals tell apart.
        const double nudge = std::ldexp(1.0, std::uniform_int_distribution<int>(-40, -8)(rng));
        CPosition& c = b->OutlineCorner(int(rng() % b->GetCornerCount()));
        c.SetX(c.GetX() + CReal(rng() % 2 ? nudge : -nudge));
        b->SetLaenge(b->GetLaenge() + CReal(rng() % 2 ? nudge : -nudge));
        check(written);
    }
    EXPECT_GT(nKept, nCases / 5);
    EXPECT_GT(nKept, nSame / 2);
}

// Texts of more integer digits than the written form has are never taken,
// however many: their digits overflowed the scaled value.
TEST(BeamRecordTools, TextsOfTooManyIntegerDigitsAreNotTheWrittenText)
{
    for (const double x : {1e10, -1e10, 9.3e18, 1e19, -1e300, 1e308})
    {
        for (int decimals = 1; decimals <= 4; ++decimals)
        {
            std::wstring text;
            ZavNumber::AppendFixed(text, x, decimals, true);
            EXPECT_FALSE(BeamRecordTools::IsTrimmedFixedText(text, x, decimals))
                << x << " " << decimals;
            EXPECT_FALSE(BeamRecordTools::IsTrimmedFixedText(L"1" + text, x, decimals));
        }
    }
    EXPECT_TRUE(BeamRecordTools::IsTrimmedFixedText(L"999999999.5", 999999999.5, 1));
}

// The number texts of the test are those AppendFixed writes: over random
// values and texts near them, a text taken is the written text, and a
// written text is passed over only for a value not told.
TEST(BeamRecordTools, TrimmedFixedTextIsTheWrittenText)
{
    std::mt19937 rng(5);
    int nSame = 0;
    static const double kScale[] = {1.0, 10.0, 100.0, 1000.0, 10000.0};
    for (int i = 0; i < 200000; ++i)
    {
        const double x = RandomValue(rng);
        const int decimals = 1 + int(rng() % 4);
        std::wstring text;
        ZavNumber::AppendFixed(text, x, decimals, true);
        const std::wstring other = rng() % 2 ? Mutated(text, rng) : text;
        const double y = rng() % 4 == 0 ? RandomValue(rng) : x;
        std::wstring ofY;
        ZavNumber::AppendFixed(ofY, y, decimals, true);
        const bool bSame = BeamRecordTools::IsTrimmedFixedText(other, y, decimals);
        if (bSame)
            ASSERT_EQ(Text(CString(other)), Text(CString(ofY))) << y << " " << decimals;
        else if (other == ofY)
        {
            const size_t nInt = std::min(ofY.find(L'.'), ofY.size()) - (ofY[0] == L'-' ? 1 : 0);
            const double scaled = y * kScale[decimals];
            EXPECT_TRUE(!std::isfinite(y) || nInt > 9 ||
                        std::fabs(scaled - std::nearbyint(scaled)) > 0.25)
                << Text(CString(other)) << " " << y << " " << decimals;
        }
        nSame += bSame;
    }
    EXPECT_GT(nSame, 50000);
}
