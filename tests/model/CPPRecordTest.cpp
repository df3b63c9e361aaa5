// Polygon vertex records: reading and rebuilding PP, MP and KB lines,
// indexed properties and the mended record-line faults.
#include "VertexTestOwners.h"

#include "core/NumberFormat.h"
#include "core/ZavConstants.h"
#include "platform/PrivateProfile.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace
{
void SetEditorKey(LPCTSTR pszKey, LPCTSTR pszValue)
{
    WritePrivateProfileString(ZavText::kGeneral, pszKey, pszValue, CTools::GetEditorIniPath());
}

struct RecordCase
{
    const wchar_t* pszLine;
    bool bWriteZ;
    bool bMPwAngles;
    const wchar_t* pszWritten;
};

class CPPRecordTest : public ::testing::Test
{
protected:
    void TearDown() override { SetEditorKey(_T("MPwAngles"), _T("0")); }
    OwningFile m_file;
};
} // namespace

TEST_F(CPPRecordTest, ReadWriteTable)
{
    const RecordCase cases[] = {
        {L"PP 100,200,-20,3,90;", true, false, L"PP 100,200,-20,3,90.000,0;"},
        {L"PP 100,200,-20,3,90;", false, false, L"PP 100,200,-20,3,90.000;"},
        {L"PP   1.5,2,-3,7,0,12.25;", false, false, L"PP   1.5,2,-3,7,0.000,12.25;"},
        // A missing ";" loses no field: its last field is z.
        {L"PP 1,2,-3,4,5,6", false, false, L"PP 1,2,-3,4,5.000,6;"},
        // An empty field is skipped, so the fields after it move forward,
        // but its comma still counts: the line counts as one with z.
        {L"PP 1,,2,-3,4,5;", false, false, L"PP 1,2,-3,4,5.000,0;"},
        {L"MP 0,0,50,-10,4;", false, false, L"MP 0,0,50.000,-10,4;"},
        {L"MP 0,0,50,-10.5,4,7;", false, false, L"MP 0,0,50.000,-10.5,4,7;"},
        {L"MP 0,0,50,-10,4,0,30,15;", false, true, L"MP 0,0,50.000,-10,4,0,30,15;"},
        {L"KB 10,20,5,ACW,-8,2,45;", false, false, L"KB 10,20,5.000,ACW,-8,2,45.000;"},
        {L"KB 10,20,5,Acc,-8,2,45,3;", false, false, L"KB 10,20,5.000,Acc,-8,2,45.000,3;"},
        {L"KB 10,20,5,ACC,-8,2,45;", true, false, L"KB 10,20,5.000,ACC,-8,2,45.000,0;"},
        // The arc words are case-sensitive: "acw" keeps code 0.
        {L"KB 10,20,5,acw,-8,2,45;", false, false, L"KB 10,20,5.000,Acw,-8,2,45.000;"},
    };
    for (const RecordCase& c : cases)
    {
        SetEditorKey(_T("MPwAngles"), c.bMPwAngles ? _T("1") : _T("0"));
        TestPolyOwner owner(&m_file, 58);
        CPP* v = new CPP(&m_file, 63);
        v->SetZFlag2(c.bWriteZ);
        CString s = c.pszLine;
        const CString strKeyword = CTools::NextTokenString(s);
        v->SetTyp(strKeyword == _T("MP") ? 64 : (strKeyword == _T("KB") ? 65 : 63));
        v->ReadZav(c.pszLine, 0, 0, 0, 0, 1, &owner);
        EXPECT_EQ(v->GetText().Str(), std::wstring(c.pszWritten)) << c.pszWritten;
        // What was written reads back to the same line.
        CPP* w = new CPP(&m_file, v->GetTyp());
        w->SetZFlag2(c.bWriteZ);
        w->ReadZav(v->GetText(), 0, 0, 0, 0, 2, &owner);
        EXPECT_EQ(w->GetText().Str(), v->GetText().Str()) << c.pszWritten;
        delete w;
        delete v;
    }
}

TEST_F(CPPRecordTest, FieldsAndIndexes)
{
    TestPolyOwner owner(&m_file, 58);
    CPP* pp = ReadVertex(m_file, owner, _T("PP 100,200,-20,7.9,90;"));
    EXPECT_EQ(pp->GetIndex(), 7);
    EXPECT_FALSE(pp->IsZGiven());
    EXPECT_EQ(pp->GetTiefe(), -20);
    CPP* mp = ReadVertex(m_file, owner, _T("MP 0,0,50,7.9,4;"));
    EXPECT_EQ(mp->GetTiefe(), 7.9);
    EXPECT_EQ(mp->GetRadius(), 50);
    EXPECT_EQ(mp->GetIndex(), 4);
    CPP* kb = ReadVertex(m_file, owner, _T("KB 10,20,5,ACW,-8,2,45;"));
    EXPECT_EQ(kb->GetPM4(), 2);
    EXPECT_EQ(kb->GetIndex(), 2);
    EXPECT_EQ(kb->GetWinkel(), 45);
    // An arc code outside 0..3 is refused and changes nothing.
    EXPECT_FALSE(kb->SetPropertyValue(4, 5));
    EXPECT_EQ(kb->GetPM4(), 2);
    EXPECT_TRUE(kb->SetPropertyValue(4, 1));
    EXPECT_EQ(kb->GetPM4(), 1);
    EXPECT_EQ(kb->GetPropertyValue(6), 2);
    EXPECT_EQ(pp->GetPropertyValue(4), 7);
    EXPECT_FALSE(pp->SetPropertyValue(7, 1));
}

// Fault: a vertex retyped from another kind was rebuilt without a blank
// after its keyword, and the reader then lost the record.
TEST_F(CPPRecordTest, RetypedVertexKeepsABlankAfterTheKeyword)
{
    TestPolyOwner owner(&m_file, 58);
    CPP* v = ReadVertex(m_file, owner, _T("MP 0,0,50,-10,4;"));
    v->SetAsPP(0, 1, 2, -3, 4, 0, 0);
    EXPECT_EQ(v->GetText().Left(3), CString(_T("PP ")));
    v->SetAsKB(0, 1, 2, 5, 0, -3, 4, 0, 0);
    EXPECT_EQ(v->GetText().Left(3), CString(_T("KB ")));
    CPP w(&m_file, 63);
    w.RebuildRecord(); // an empty line
    EXPECT_EQ(w.GetText().Left(3), CString(_T("PP ")));
}

// Fault: an MP line with the two angle fields but without z read its
// first angle as z.
TEST_F(CPPRecordTest, MPWithAnglesAlwaysCarriesZ)
{
    SetEditorKey(_T("MPwAngles"), _T("1"));
    TestPolyOwner owner(&m_file, 58);
    CPP* v = ReadVertex(m_file, owner, _T("MP 0,0,50,-10,4;"));
    v->SetZFlag2(false);
    v->SetWinkel(30);
    v->SetNeigungsWinkel(15);
    v->RebuildRecord();
    EXPECT_EQ(v->GetText(), CString(_T("MP 0,0,50.000,-10,4,0,30,15;")));
    CPP* w = ReadVertex(m_file, owner, v->GetText());
    EXPECT_EQ(w->GetWinkel(), 30);
    EXPECT_EQ(w->GetNeigungsWinkel(), 15);
    EXPECT_EQ(w->GetZ(), 0);
}

TEST_F(CPPRecordTest, DepthAdjustFromTheSavedPart)
{
    TestPolyOwner part(&m_file, 7);
    part.SetHoehe(160);
    TestPolyOwner paf(&m_file, 57);
    paf.SetOrgBauteil(&part);
    CPP* v = ReadVertex(m_file, paf, _T("PP 1,2,0,0,0.000;"));
    EXPECT_EQ(v->GetTiefe(), -160);
    EXPECT_EQ(v->GetPM3(), -160);
}

// Random lines with runs of mixed separators, empty fields and odd number
// texts: the vertex takes its fields where CTools::NextTokenView finds them.
TEST_F(CPPRecordTest, RandomLinesReadTheFieldsNextTokenViewFinds)
{
    std::mt19937 rng(1217);
    const wchar_t* const kSeparators[] = {L",", L" ", L"\t", L", ", L" ,", L",,", L"\r", L"\n"};
    const wchar_t* const kNumbers[] = {L"0",   L"-0",   L"12",  L"-3.25", L"+7",
                                       L"1e3", L"abc",  L".5",  L"-",     L"2147483648",
                                       L"9x",  L"-1.5", L"+-2", L"0.0001"};
    TestPolyOwner owner(&m_file, ZavTyp::kPAF);
    for (int nCase = 0; nCase < 2000; ++nCase)
    {
        const bool bKB = rng() % 4 == 0;
        std::wstring s = bKB ? L"KB" : L"PP";
        s += rng() % 3 == 0 ? L"\t " : L" ";
        const int nFields = 3 + static_cast<int>(rng() % 7);
        for (int i = 1; i <= nFields; ++i)
        {
            if (i > 1)
                s += kSeparators[rng() % std::size(kSeparators)];
            s += bKB && i == 4 ? L"Acw" : kNumbers[rng() % std::size(kNumbers)];
        }
        if (rng() % 2)
            s += L";";
        // The reference: the fields one by one.
        std::wstring_view rest(s);
        std::wstring_view f[9];
        for (auto& v : f)
            v = CTools::NextTokenView(rest, false);
        CPP* p = ReadVertex(m_file, owner, CString(std::wstring_view(s)));
        const auto same = [](double a, double b) { return a == b; };
        ASSERT_TRUE(same(p->GetPM1(), ZavNumber::ScanDouble(f[1]))) << nCase;
        ASSERT_TRUE(same(p->GetPM2(), ZavNumber::ScanDouble(f[2]))) << nCase;
        ASSERT_TRUE(same(p->GetPM7(), ZavNumber::ScanDouble(f[7]))) << nCase;
        if (bKB)
            ASSERT_TRUE(same(p->GetRadius(), static_cast<float>(ZavNumber::ScanDouble(f[3]))))
                << nCase;
        else
        {
            ASSERT_EQ(p->GetIndex(), ZavNumber::ScanInt(f[4])) << nCase;
            ASSERT_TRUE(same(p->GetWinkel(), static_cast<float>(ZavNumber::ScanDouble(f[5]))))
                << nCase;
        }
    }
}

// Each vertex code gives its values by index where its line carries them,
// through its field table; a value set by index reaches the line at the
// next Recalculate, the depth with its sign rule.
TEST_F(CPPRecordTest, ValuesByIndexFollowEachCodesLine)
{
    constexpr double kNone = -1e300; // no value at this index
    struct Case
    {
        const wchar_t* pszLine;
        double values[8]; // indexes 1..8
        double set[8];    // what each index is set to
        const wchar_t* pszRebuilt;
    };
    const Case cases[] = {
        {L"PP 100,200,-20,7,90.5,12;",
         {100, 200, -20, 7, 90.5, 12, kNone, kNone},
         {101, 201, -21, 8, 91.5, 13, 1, 1},
         L"PP 101,201,-21,8,91.500,13;"},
        {L"MP 5,6,50,-10,4,3;",
         {5, 6, 50, -10, 4, 3, kNone, kNone},
         {6, 7, 51, -11, 5, 4, 1, 1},
         L"MP 6,7,51.000,-11,5,4;"},
        {L"KB 10,20,5,ACC,-8,2,45,3;",
         {10, 20, 5, 3, -8, 2, 45, 3},
         {11, 21, 6, 1, -9, 3, 46, 4},
         L"KB 11,21,6.000,Acc,-9,3,46.000,4;"},
    };
    std::vector<std::unique_ptr<TestPolyOwner>> owners;
    for (const Case& c : cases)
    {
        owners.push_back(std::make_unique<TestPolyOwner>(&m_file, ZavTyp::kPML));
        CPP* v = ReadVertex(m_file, *owners.back(), c.pszLine);
        for (int i = 1; i <= 8; ++i)
        {
            const double expected = c.values[i - 1];
            EXPECT_EQ(v->GetPropertyValue(i), expected == kNone ? 0 : expected)
                << CString(c.pszLine).ToUtf8() << " " << i;
            EXPECT_EQ(v->SetPropertyValue(i, c.set[i - 1]), expected != kNone)
                << CString(c.pszLine).ToUtf8() << " " << i;
        }
        v->Recalculate();
        EXPECT_EQ(v->GetText().Str(), std::wstring(c.pszRebuilt));
    }
}

// A vertex's values with a float's rounding read and rebuild to the same
// line, and the form's and the dialog's slots hold what the line says.
TEST_F(CPPRecordTest, SlotsOfEachCodeHoldTheLinesValues)
{
    struct Case
    {
        const wchar_t* pszLine;
        std::vector<std::pair<CZavFieldSlot, double>> slots;
        const wchar_t* pszWord;
    };
    using S = CZavFieldSlot;
    const Case cases[] = {
        {L"PP 10.1,20.2,-5.3,121,33.300,7.7;",
         {{S::kLength, 10.1},
          {S::kWidth, 20.2},
          {S::kXlu, -5.3},
          {S::kIndex, 121},
          {S::kYluAlt, static_cast<float>(33.3)},
          {S::kHeight, 7.7}},
         nullptr},
        {L"MP 1,2,12.345,-4.4,211;",
         {{S::kLength, 1},
          {S::kWidth, 2},
          {S::kXluAlt, static_cast<float>(12.345)},
          {S::kYlu, -4.4},
          {S::kIndex, 211},
          {S::kHeight, 0},
          {S::kZlu, 0},
          {S::kXmu, 0}},
         nullptr},
        {L"KB 3,4,0.100,ACW,-2.2,5,0.300;",
         {{S::kLength, 3},
          {S::kWidth, 4},
          {S::kXluAlt, static_cast<float>(0.1)},
          {S::kArcType, 2},
          {S::kZlu, -2.2},
          {S::kIndex, 5},
          {S::kYluAlt, static_cast<float>(0.3)},
          {S::kHeight, 0}},
         L"ACW"},
    };
    std::vector<std::unique_ptr<TestPolyOwner>> owners;
    for (const Case& c : cases)
    {
        owners.push_back(std::make_unique<TestPolyOwner>(&m_file, ZavTyp::kPML));
        CPP* v = ReadVertex(m_file, *owners.back(), c.pszLine);
        std::vector<std::pair<CZavFieldSlot, double>> slots;
        ZavFields::ForEachSlot(*v, v->Fields(), [&](const CZavSlotValue& s) {
            slots.emplace_back(s.slot, s.d);
            if (s.slot == S::kArcType)
            {
                EXPECT_EQ(s.str, CString(c.pszWord));
            }
        });
        EXPECT_EQ(slots, c.slots) << CString(c.pszLine).ToUtf8();
        v->SetZFlag2(false); // an element that writes a z only where one is given
        v->RebuildRecord();
        EXPECT_EQ(v->GetText().Str(), std::wstring(c.pszLine));
    }
}
