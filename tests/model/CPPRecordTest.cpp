// Polygon vertex records: reading and rebuilding PP, MP and KB lines,
// indexed properties and the mended record-line faults.
#include "VertexTestOwners.h"

#include "core/NumberFormat.h"
#include "core/ZavConstants.h"
#include "platform/PrivateProfile.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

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
