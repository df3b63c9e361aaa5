// Webs: the record read and rebuilt byte for byte, the upright rules, the
// name and z rules, module-relative values, the QS colour and the line
// intersection.
#include "parts/webs/CSteg.h"

#include "core/ZavTyp.h"

#include "zavfile/CZavFile.h"

#include <gtest/gtest.h>

#include <climits>

namespace
{
// The reader's hand-off: the keyword, one blank and the rest padded to
// column 8.
CString HandOff(const wchar_t* pszKeyword, const wchar_t* pszRest)
{
    CString k = pszKeyword;
    CString s = k;
    while (s.GetLength() < 8)
        s += L" ";
    return s + L" " + pszRest;
}
} // namespace

TEST(CSteg, ReadsAndRebuildsTheRecordLinesByteForByte)
{
    struct Case
    {
        int nTyp;
        const wchar_t* pszKeyword;
        const wchar_t* pszRest;
        bool bZFlag;
    };
    const Case cases[] = {
        {ZavTyp::kQS, L"QS", L"1200,60,160,500,0,3,Riegel;", false},
        {ZavTyp::kOG, L"OG", L"2500,60,160,0,2400,1,Rahmen;", false},
        {ZavTyp::kLS, L"LS", L"2400,60,160,100,0,0,St,20;", false},
        {ZavTyp::kLS, L"LS", L"2400,60,160,100,0,0;", false},
        {ZavTyp::kEBT, L"EBT", L"600,800,100,300,900,4,Dose,40;", true},
        {ZavTyp::kUG, L"UG", L"2500,60,160,0,0,2,Schwelle,0;", true},
    };
    for (const Case& c : cases)
    {
        CZavFile file;
        CSteg web(&file, c.nTyp);
        web.SetZFlag2(c.bZFlag);
        const CString line = HandOff(c.pszKeyword, c.pszRest);
        web.SetFromZavLine(line, CReal(0), CReal(0), CReal(0));
        web.Recalculate();
        EXPECT_EQ(web.GetText(), line) << line.GetString();
    }
}

// Lines off the normal form (blank runs, odd numbers, missing fields or
// ";", an empty name before z) read as the tokenizer cuts them and rebuild
// to the normal form; the values read are those the rebuild writes.
TEST(CSteg, OddLinesRebuildToTheNormalForm)
{
    const struct
    {
        const wchar_t* pszRest;
        const wchar_t* pszRebuilt;
        double z; // the z read
    } cases[] = {
        {L"2400 , 60 ,160,100,0,0, Stiel 2 ;", L"2400,60,160,100,0,0,Stiel 2;", 0},
        {L"1.50,60.0,160,-0,0,0,St;", L"1.5,60,160,0,0,0,St;", 0},
        {L"1e3,60,160,100,0,0,St,2.50;", L"1000,60,160,100,0,0,St,2.5;", 2.5},
        {L"2400,60,160,100,0,0,St", L"2400,60,160,100,0,0,St;", 0},
        // Without its ";" the last field still counts: the z is read.
        {L"2400,60,160,100,0,0,St,20", L"2400,60,160,100,0,0,St,20;", 20},
        {L"2400,60,160,100,0,0,,20;", L"2400,60,160,100,0,0,,20;", 20},
        {L"2400,60,160,100,0,0,,St;", L"2400,60,160,100,0,0,St,0;", 0},
        {L"2400,,160,100,0,0,St;", L"2400,160,100,0,0,0;", 0},
        {L"2400,60,160,100,0,7.6,St;", L"2400,60,160,100,0,7,St;", 0},
        {L"2400,60,160;", L"2400,60,160,0,0,0;", 0},
        {L"2400\t60\t160\t100\t0\t0,St;", L"2400,60,160,100,0,0,St;", 0},
    };
    for (const auto& c : cases)
    {
        CZavFile file;
        CSteg web(&file, ZavTyp::kLS);
        web.SetZFlag2(false);
        web.SetFromZavLine(HandOff(L"LS", c.pszRest), CReal(0), CReal(0), CReal(0));
        EXPECT_EQ(double(web.GetOffsetZ()), c.z) << c.pszRest;
        web.Recalculate();
        EXPECT_EQ(web.GetText().Str(), HandOff(L"LS", c.pszRebuilt).Str());
    }
}

TEST(CSteg, CrossStudStandsUprightAndPlatesKeepTheirX)
{
    CZavFile file;
    CSteg qs(&file, ZavTyp::kQS);
    qs.SetFromZavLine(HandOff(L"QS", L"1200,60,160,500,0,3,Riegel;"), CReal(0), CReal(0), CReal(0));
    EXPECT_TRUE(qs.IsUpright());
    EXPECT_FLOAT_EQ(qs.GetEdgeAngle(), 90.0f);
    EXPECT_EQ(double(qs.GetXRU()), 560.0);
    const float* c = qs.GetCorners();
    EXPECT_FLOAT_EQ(c[3 * 1] - c[0], 60.0f);       // along x: the width
    EXPECT_FLOAT_EQ(c[3 * 4 + 1] - c[1], 1200.0f); // along y: the length
    CSteg og(&file, ZavTyp::kOG);
    og.SetFromZavLine(HandOff(L"OG", L"2500,60,160,0,2400,1,Rahmen;"), CReal(0), CReal(0),
                      CReal(0));
    EXPECT_EQ(double(og.GetXRU()), 0.0);
    EXPECT_FLOAT_EQ(og.GetCorners()[3] - og.GetCorners()[0], 2500.0f);
    EXPECT_FALSE(og.IsUpright());
}

TEST(CSteg, BuiltInPartIsUprightOnlyWhenClearlyShorterThanWide)
{
    struct Case
    {
        double l, b;
        bool bUpright;
    };
    const Case cases[] = {{600, 800, true}, {800, 600, false}, {600, 600.0004, false}};
    CZavFile file;
    for (const Case& c : cases)
    {
        CSteg ebt(&file, ZavTyp::kEBT);
        ebt.SetLaenge(c.l);
        ebt.SetBreite(c.b);
        EXPECT_EQ(ebt.IsUpright(), c.bUpright) << c.l << " " << c.b;
        EXPECT_EQ(ebt.IsUprightEBT(), c.bUpright);
        EXPECT_FLOAT_EQ(ebt.GetEdgeAngle(), c.bUpright ? 90.0f : 0.0f);
    }
}

// Fault: a nameless web with a z read back with the z as its name.
TEST(CSteg, NamelessWebKeepsItsZAcrossARebuild)
{
    CZavFile file;
    CSteg web(&file, ZavTyp::kLS);
    web.SetZFlag2(false);
    web.SetFromZavLine(HandOff(L"LS", L"2400,60,160,100,0,0,St,20;"), CReal(0), CReal(0), CReal(0));
    web.BuildZavLine(0, ZavTyp::kLS, web.GetLaenge(), web.GetBreite(), web.GetHoehe(), web.GetXLU(),
                     web.GetYLU(), web.GetZLU(), 0, CString(), FALSE);
    EXPECT_EQ(web.GetText(), HandOff(L"LS", L"2400,60,160,100,0,0,,20;"));
    CSteg again(&file, ZavTyp::kLS);
    again.SetFromZavLine(web.GetText(), CReal(0), CReal(0), CReal(0));
    EXPECT_EQ(again.GetName(), CString());
    EXPECT_EQ(double(again.GetZLU()), 20.0);
    EXPECT_FALSE(again.IsAutoZ());
}

// Fault: a "," or ";" in a name broke the record.
TEST(CSteg, NameSettersRefuseRecordSeparators)
{
    CZavFile file;
    CSteg web(&file, ZavTyp::kLS);
    web.SetFromZavLine(HandOff(L"LS", L"2400,60,160,100,0,0,St;"), CReal(0), CReal(0), CReal(0));
    for (const wchar_t* psz : {L"a,b", L"a;b", L"a\nb", L"a\rb"})
        EXPECT_FALSE(web.SetPropertyString(7, psz));
    EXPECT_TRUE(web.SetPropertyString(7, L"Stiel 2"));
    web.BuildZavLine(0, ZavTyp::kLS, web.GetLaenge(), web.GetBreite(), web.GetHoehe(), web.GetXLU(),
                     web.GetYLU(), web.GetZLU(), 0, L"x;y", FALSE);
    EXPECT_EQ(web.GetName(), CString(L"Stiel 2"));
}

TEST(CSteg, ARecordWithoutZWritesItOnceItsZChanges)
{
    CZavFile file;
    CSteg web(&file, ZavTyp::kLS);
    web.SetZFlag2(false);
    web.SetFromZavLine(HandOff(L"LS", L"2400,60,160,100,0,0,St;"), CReal(0), CReal(0), CReal(0));
    web.Recalculate();
    EXPECT_EQ(web.GetText(), HandOff(L"LS", L"2400,60,160,100,0,0,St;"));
    web.ShiftAboveLayer(0, 5, CReal(12.5));
    EXPECT_EQ(web.GetText(), HandOff(L"LS", L"2400,60,160,100,0,0,St,12.5;"));
}

TEST(CSteg, SixBlanksAfterTheKeywordStay)
{
    CZavFile file;
    CSteg web(&file, ZavTyp::kOG);
    web.SetZFlag2(false);
    web.SetFromZavLine(L"OG      2500,60,160,0,2400,1,Rahmen;", CReal(0), CReal(0), CReal(0));
    web.SetPropertyValue(1, CReal(2600));
    web.Recalculate();
    EXPECT_EQ(web.GetText(), CString(L"OG      2600,60,160,0,2400,1,Rahmen;"));
}

TEST(CSteg, IndexRoundsHalfAwayFromZero)
{
    CZavFile file;
    CSteg web(&file, ZavTyp::kQS);
    web.SetPropertyValue(6, CReal(7.5));
    EXPECT_EQ(web.GetIndex(), 8);
    web.SetPropertyValue(6, CReal(-7.5));
    EXPECT_EQ(web.GetIndex(), -8);
    EXPECT_EQ(double(web.GetPropertyValue(9)), 0.0);
    EXPECT_FALSE(web.SetPropertyValue(9, CReal(1)));
}

// Fault: a colour index outside the palette was read from outside it.
TEST(CSteg, CrossStudColourFollowsItsIndexInsideThePalette)
{
    struct Case
    {
        int nIndex, nSelect, nColor;
    };
    const Case cases[] = {{12, 0, 13}, {3, 0, 6},   {22, 0, 13},
                          {-2, 0, 63}, {-3, 0, 63}, {12, 1, 5}};
    CZavFile file;
    for (const Case& c : cases)
    {
        CSteg qs(&file, ZavTyp::kQS);
        qs.SetColor(200); // outside the palette
        qs.SetColorSelected(5);
        qs.SetIndex(c.nIndex);
        qs.SetSelectState(c.nSelect);
        EXPECT_EQ(qs.GetFaceColor(), c.nColor) << c.nIndex;
    }
    CSteg ls(&file, ZavTyp::kLS);
    ls.SetColor(-4);
    ls.SetIndex(12);
    EXPECT_EQ(ls.GetFaceColor(), 0);
}

// Fault: a single meeting point was dropped and a computed non-meeting
// point handed on.
TEST(CSteg, LineIntersectionReturnsOnlyThePointsFound)
{
    CZavFile file;
    CSteg ls(&file, ZavTyp::kLS);
    ls.SetLaenge(2400);
    ls.SetBreite(60);
    ls.SetHoehe(160);
    const CReal none(INT_MAX);
    // Through the bottom and the top face.
    CPositionDouble r =
        ls.IntersectLineWithPart(0, CPosition(100, 30, -50), CPosition(100, 30, 300));
    EXPECT_EQ(double(r.GetZ1()), 0.0);
    EXPECT_EQ(double(r.GetZ2()), 160.0);
    // Ending inside the box: one point, as point 2.
    r = ls.IntersectLineWithPart(0, CPosition(100, 30, -50), CPosition(100, 30, 80));
    EXPECT_EQ(r.GetX1(), none);
    EXPECT_EQ(double(r.GetZ2()), 0.0);
    EXPECT_EQ(double(r.GetX2()), 100.0);
    // Missing the box: no point at all.
    r = ls.IntersectLineWithPart(0, CPosition(100, 500, -50), CPosition(100, 500, 300));
    EXPECT_EQ(r.GetX1(), none);
    EXPECT_EQ(r.GetX2(), none);
    // Beyond the end: met only on the lengthened box.
    r = ls.IntersectLineWithPart(0, CPosition(2450, 30, -50), CPosition(2450, 30, 300));
    EXPECT_EQ(r.GetX2(), none);
    r = ls.IntersectLineWithPart(10, CPosition(2450, 30, -50), CPosition(2450, 30, 300));
    EXPECT_EQ(double(r.GetZ1()), 0.0);
    EXPECT_EQ(double(r.GetZ2()), 160.0);
    r = ls.IntersectLineWithPart(20, CPosition(-2000, 30, -50), CPosition(-2000, 30, 300));
    EXPECT_EQ(double(r.GetX1()), -2000.0);
}

TEST(CSteg, ModuleMemberWritesItsModuleRelativeX)
{
    CZavFile file;
    CSteg web(&file, ZavTyp::kLS);
    web.SetFromZavLine(HandOff(L"LS", L"2400,60,160,200,0,0,St;"), CReal(1000), CReal(0), CReal(0));
    EXPECT_EQ(double(web.GetXLU()), 1200.0);
    EXPECT_EQ(double(web.GetOffsetX()), 200.0);
    web.MoveBy(CReal(50), CReal(0), CReal(0)); // outside a module list: nothing
    EXPECT_EQ(double(web.GetXLU()), 1200.0);
}
