// BT4 and BT6 records: reading the lines the element reader hands over,
// rebuilding them, number texts, names, the property table and info text.
#include "BeamTestSupport.h"

namespace
{
// One row of the reading test: a record line and what the beam must hold after it is read. The
// corner pairs are x and y only, because all four corners share dZ. In the rows below the
// reference point is the right lower corner at that z.
struct ReadCase
{
    const char* pszName;
    const wchar_t* pszLine;
    double lu[2], ru[2], ro[2], lo[2];
    double dLength, dSavedLength, ref[3];
    bool bAutoZ;
    double dZ;
    const char* pszBeamName;
};

// gtest finds this by argument lookup, so it must stay in the namespace of ReadCase. A failing row
// is then printed by its name and not as raw bytes.
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.pszName; }

// The rows vary one thing each. "clockwise" gives the corners as 80,0 then 0,0 then 0,1000 then
// 80,1000 and must end with the same corners as the first row. In "comma_in_name" the name stops
// at "A" and "B" falls into the z field, which gives z 0 and ends the automatic z. In
// "double_comma" the empty field is passed over, so 80 and 200 still become width and height, but
// z no longer counts as automatic.
const ReadCase kReadCases[] = {
    {"counter_clockwise",
     L"BT4      1000,80,200,0,0,80,0,80,1000,0,1000,5,A1;",
     {0, 0},
     {80, 0},
     {80, 1000},
     {0, 1000},
     1000,
     1000,
     {80, 0, 0},
     true,
     0,
     "A1"},
    {"clockwise",
     L"BT4      1000,80,200,80,0,0,0,0,1000,80,1000,5,A1;",
     {0, 0},
     {80, 0},
     {80, 1000},
     {0, 1000},
     1000,
     1000,
     {80, 0, 0},
     true,
     0,
     "A1"},
    {"lx_ignored",
     L"BT4      999,80,200,0,0,80,0,80,1000,0,1000,5,A1;",
     {0, 0},
     {80, 0},
     {80, 1000},
     {0, 1000},
     1000,
     1000,
     {80, 0, 0},
     true,
     0,
     "A1"},
    {"axis_along_x",
     L"BT4      1000,80,200,0,80,0,0,1000,0,1000,80,5,A1;",
     {0, 80},
     {0, 0},
     {1000, 0},
     {1000, 80},
     1000,
     1000,
     {0, 0, 0},
     true,
     0,
     "A1"},
    {"explicit_z",
     L"BT4      1000,80,200,0,0,80,0,80,1000,0,1000,5,A1,250;",
     {0, 0},
     {80, 0},
     {80, 1000},
     {0, 1000},
     1000,
     1000,
     {80, 0, 250},
     false,
     250,
     "A1"},
    {"missing_semicolon",
     L"BT4      1000,80,200,0,0,80,0,80,1000,0,1000,5,A1,250",
     {0, 0},
     {80, 0},
     {80, 1000},
     {0, 1000},
     1000,
     1000,
     {80, 0, 250},
     false,
     250,
     "A1"},
    {"comma_in_name",
     L"BT4      1000,80,200,0,0,80,0,80,1000,0,1000,5,A,B;",
     {0, 0},
     {80, 0},
     {80, 1000},
     {0, 1000},
     1000,
     1000,
     {80, 0, 0},
     false,
     0,
     "A"},
    {"double_comma",
     L"BT4      1000,,80,200,0,0,80,0,80,1000,0,1000,5,A1;",
     {0, 0},
     {80, 0},
     {80, 1000},
     {0, 1000},
     1000,
     1000,
     {80, 0, 0},
     false,
     0,
     "A1"},
};

// Joins the file and reading helpers of BeamTest with the row that GetParam returns.
class BeamReadTable : public BeamTest, public ::testing::WithParamInterface<ReadCase>
{};
} // namespace

TEST_P(BeamReadTable, CornersLengthReferenceAndZ)
{
    const ReadCase& c = GetParam();
    CBT4* b = Read4(c.pszLine);
    auto expectAt = [](const CPosition& p, const double* xy, double z) {
        EXPECT_DOUBLE_EQ(D(p.GetX()), xy[0]);
        EXPECT_DOUBLE_EQ(D(p.GetY()), xy[1]);
        EXPECT_DOUBLE_EQ(D(p.GetZ()), z);
    };
    expectAt(b->LinksUnten, c.lu, c.dZ);
    expectAt(b->RechtsUnten, c.ru, c.dZ);
    expectAt(b->RechtsOben, c.ro, c.dZ);
    expectAt(b->LinksOben, c.lo, c.dZ);
    EXPECT_DOUBLE_EQ(D(b->GetLaenge()), c.dLength);
    EXPECT_DOUBLE_EQ(D(b->GetSavedLaenge()), c.dSavedLength);
    // Width, height and index are literals because all rows carry 80, 200 and 5, so a new row has
    // to keep them or add columns to ReadCase.
    EXPECT_DOUBLE_EQ(D(b->GetBreite()), 80);
    EXPECT_DOUBLE_EQ(D(b->GetHoehe()), 200);
    EXPECT_EQ(b->GetIndex(), 5);
    EXPECT_EQ(Text(b->GetName()), c.pszBeamName);
    EXPECT_EQ(b->IsAutoZ(), c.bAutoZ);
    const CPosition& r = b->GetReferencePoint();
    EXPECT_NEAR(D(r.GetX()), c.ref[0], 1e-9);
    EXPECT_NEAR(D(r.GetY()), c.ref[1], 1e-9);
    EXPECT_NEAR(D(r.GetZ()), c.ref[2], 1e-9);
    EXPECT_EQ(b->GetUngueltig(), 0);
}

// The row names become part of the test names, so they have to be unique and use only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Lines, BeamReadTable, ::testing::ValuesIn(kReadCases),
                         [](const auto& info) { return std::string(info.param.pszName); });

// The module's corner is 100,200,50. The line's first corner 10,0 therefore lies at 110,200 in the
// beam, while the property table and the rebuilt text still show 10. The 25 characters compared
// reach just to the end of that first corner.
TEST_F(BeamTest, ModuleOriginIsAddedAndTheRecordStaysRelative)
{
    CModul* m = Module(L"MODUL    1000,1000,300,100,200,M,50;");
    CBT4* b = Read4(L"BT4      1000,80,200,10,0,90,0,90,1000,10,1000,5,A1;", m);
    EXPECT_DOUBLE_EQ(D(b->LinksUnten.GetX()), 110);
    EXPECT_DOUBLE_EQ(D(b->LinksUnten.GetY()), 200);
    EXPECT_DOUBLE_EQ(D(b->GetOffsetX()), 10);
    EXPECT_DOUBLE_EQ(D(b->GetPosX()), 100);
    EXPECT_DOUBLE_EQ(D(b->GetPosY()), 200);
    EXPECT_DOUBLE_EQ(D(b->GetPosZ()), 50);
    EXPECT_DOUBLE_EQ(D(b->GetPropertyValue(4)), 10); // module-relative in the table
    EXPECT_EQ(b->GetText().Left(25), CString(L"BT4      1000,80,200,10,0"));
}

// The second set lays the stud along x, measured from its lowest tip at y -10, and across along y,
// measured from the right edge at x 45. So the right lower corner at y 0 gets x 10, the left lower
// corner at x 0 gets y 45, and the upper tip at y 2520 gets x 2530, the full length.
TEST_F(BeamTest, SixCornerStudGivesTheSecondSetOfItsShape)
{
    CBT6* b = Read6(L"BT6      2530,45,100,0,0,22.5,-10,45,0,45,2500,22.5,2520,0,2500,1,S;");
    EXPECT_DOUBLE_EQ(D(b->GetLaenge()), 2530);
    EXPECT_DOUBLE_EQ(D(b->MitteUnten2.GetX()), 0);
    EXPECT_DOUBLE_EQ(D(b->MitteUnten2.GetY()), 22.5);
    EXPECT_DOUBLE_EQ(D(b->RechtsUnten2.GetX()), 10);
    EXPECT_DOUBLE_EQ(D(b->LinksUnten2.GetY()), 45);
    EXPECT_DOUBLE_EQ(D(b->MitteOben2.GetX()), 2530);
    EXPECT_EQ(b->GetUngueltig(), 0);
    EXPECT_DOUBLE_EQ(D(b->GetMitteUntenX()), 22.5);
}

// Read, rebuild, read again: the second reading gives the same line and values.
TEST_F(BeamTest, RebuiltLinesReadBackByteForByte)
{
    // These lines must already be in the form the rebuild writes, with a z and a closing ";",
    // since the first reading has to return them unchanged. The run of blanks behind the keyword
    // may differ, because the rebuild keeps it.
    const wchar_t* lines4[] = {
        L"BT4      1000,80,200,0,0,80,0,80,1000,0,1000,5,A1,0;",
        L"BT4 2000,100,160,0,100,0,0,2000,0,2000,100,3,Riegel 2,12.5;",
        L"BT4      1260,120,160,1200,2320,1200,2200,2460,2200,2460,2320,7,Sturz,2200;"};
    for (const wchar_t* psz : lines4)
    {
        CBT4* a = Read4(psz);
        EXPECT_EQ(Text(a->GetText()), CString(psz).ToUtf8());
        CBT4* b = Read4(a->GetText());
        EXPECT_EQ(Text(b->GetText()), Text(a->GetText()));
    }
    const wchar_t* psz6 = L"BT6      1240,80,160,0,80,-20,40,0,0,1200,0,1220,40,1200,80,8,Keil,0;";
    CBT6* c = Read6(psz6);
    EXPECT_EQ(Text(c->GetText()), CString(psz6).ToUtf8());
}

// Fault mended: a nameless beam with an explicit z rebuilt into a line
// whose z read back as its name.
TEST_F(BeamTest, NamelessBeamKeepsItsZAcrossARebuild)
{
    // The beam starts with a name so that clearing property 13 is a real change. The name's empty
    // field has to stay in the line as "5,,250", because its comma is what keeps 250 in the z
    // field.
    CBT4* a = Read4(L"BT4      1000,80,200,0,0,80,0,80,1000,0,1000,5,X,250;");
    ASSERT_TRUE(a->SetPropertyString(13, CString()));
    a->Recalculate();
    EXPECT_EQ(Text(a->GetText()), "BT4      1000,80,200,0,0,80,0,80,1000,0,1000,5,,250;");
    CBT4* b = Read4(a->GetText());
    EXPECT_TRUE(b->GetName().IsEmpty());
    EXPECT_FALSE(b->IsAutoZ());
    EXPECT_DOUBLE_EQ(D(b->GetZLU()), 250);
    EXPECT_EQ(Text(b->GetText()), Text(a->GetText()));
    // A text after an empty field is still a name, as the reader always took it.
    CBT4* c = Read4(L"BT4      1000,80,200,0,0,80,0,80,1000,0,1000,5,,A1;");
    EXPECT_EQ(Text(c->GetName()), "A1");
}

// Fault mended: a name with ",", ";" or a line break shifted the fields of
// the rebuilt line or injected a record.
TEST_F(BeamTest, NameSettersRefuseWhatTheRecordCannotCarry)
{
    CBT4* b = Read4(L"BT4      1000,80,200,0,0,80,0,80,1000,0,1000,5,A1,0;");
    CBT6* s = Read6(L"BT6      1240,80,160,0,80,-20,40,0,0,1200,0,1220,40,1200,80,8,Keil,0;");
    // Besides the separators and line breaks, a blank at either end is refused too; a blank
    // inside, as in "Riegel 2" below, is accepted.
    for (const wchar_t* bad : {L"A,B", L"A;B", L"A\nBT4 1;", L"A\r", L" A", L"A "})
    {
        EXPECT_FALSE(b->SetPropertyString(13, CString(bad)));
        EXPECT_FALSE(s->SetPropertyString(17, CString(bad)));
        // Corners go in as x, y, z triples in the order left lower, right lower, right upper, left
        // upper. They repeat the line's own geometry, so only an accepted name could change the
        // text checked after the loop.
        double c[12] = {0, 0, 0, 80, 0, 0, 80, 1000, 0, 0, 1000, 0};
        b->SetGeometry(0, CReal(1000), CReal(80), CReal(200), c, 5, CString(bad), false);
    }
    EXPECT_EQ(Text(b->GetName()), "A1");
    EXPECT_EQ(Text(s->GetName()), "Keil");
    EXPECT_EQ(Text(b->GetText()), "BT4      1000,80,200,0,0,80,0,80,1000,0,1000,5,A1,0;");
    EXPECT_TRUE(b->SetPropertyString(13, CString(L"Riegel 2")));
    // Property 12 is the index, a number, so the string setter refuses it.
    EXPECT_FALSE(b->SetPropertyString(12, CString(L"x")));
    EXPECT_EQ(Text(b->GetName()), "Riegel 2");
}

namespace
{
// Sizes and a first corner handed to SetGeometry, with the start of the line they must give. Only
// the start is compared, so the remaining fields do not matter here.
struct NumberCase
{
    bool bSix;
    double dLength;
    double dCornerX;
    const char* pszStart; // the line up to the second corner value
};
} // namespace

TEST_F(BeamTest, NumberTextsOfTheRebuild)
{
    // The length has up to four decimals in a BT4 line but three in a BT6 line: 100.2549 stays as
    // it is in the first and becomes 100.255 in the second. Corner values have three, so 12.34567
    // gives 12.346. Trailing zeros are dropped, and a negative value that rounds to zero is
    // written as 0 without its sign.
    const NumberCase cases[] = {
        {false, 100.25, 0, "BT4     100.25,80,200,0,0,"},
        {false, 100.2549, 12.34567, "BT4     100.2549,80,200,12.346,0,"},
        {false, -0.00004, -0.0004, "BT4     0,80,200,0,0,"},
        {true, 100.2549, 0, "BT6     100.255,80,200,0,0,"},
    };
    for (const NumberCase& nc : cases)
    {
        CBT4* b = nc.bSix ? Adopt(new CBT6(&m_file)) : Adopt(new CBT4(&m_file));
        // The bare record supplies the five blanks behind the keyword, which the rebuild takes
        // over into the expected texts.
        b->SetText(nc.bSix ? CString(L"BT6     ;") : CString(L"BT4     ;"));
        // Room for six corners of three values; a four-corner beam needs only the first twelve.
        double c[18] = {};
        c[0] = nc.dCornerX;
        b->SetGeometry(0, CReal(nc.dLength), CReal(80), CReal(200), c, 1, CString(L"N"), false);
        EXPECT_EQ(Text(b->GetText()).substr(0, std::string(nc.pszStart).size()), nc.pszStart);
    }
}

TEST_F(BeamTest, WriteZFlagDecidesWhetherAnAutomaticZIsWritten)
{
    CBT4* b = Adopt(new CBT4(&m_file));
    b->SetText(CString(L"BT4     ;"));
    double c[12] = {0, 0, 0, 80, 0, 0, 80, 1000, 0, 0, 1000, 0};
    // With the flag off and no name, the line ends right after the index. With it on, the z is
    // written as 0, yet the beam still counts its z as automatic.
    b->SetZFlag2(false);
    b->SetGeometry(0, CReal(1000), CReal(80), CReal(200), c, 5, CString(), false);
    EXPECT_EQ(Text(b->GetText()), "BT4     1000,80,200,0,0,80,0,80,1000,0,1000,5;");
    b->SetZFlag2(true);
    b->SetGeometry(0, CReal(1000), CReal(80), CReal(200), c, 5, CString(L"A"), false);
    EXPECT_EQ(Text(b->GetText()), "BT4     1000,80,200,0,0,80,0,80,1000,0,1000,5,A,0;");
    EXPECT_TRUE(b->IsAutoZ());
}

TEST_F(BeamTest, PropertyTablesOfBothBeams)
{
    CModul* m = Module(L"MODUL    1000,1000,300,1000,0,M,10;");
    CBT4* b = Read4(L"BT4      1000,80,200,100,200,180,200,180,1200,100,1200,2.5,A1,50;", m);
    EXPECT_DOUBLE_EQ(D(b->GetXLU()), 1100);
    EXPECT_DOUBLE_EQ(D(b->GetPropertyValue(4)), 100);
    EXPECT_DOUBLE_EQ(D(b->GetPropertyValue(5)), 200);
    EXPECT_DOUBLE_EQ(D(b->GetPropertyValue(14)), 50);
    // Property 13 is the name: read as a number it gives 0, and set as a number it is refused.
    // Property 15 lies behind the last field of a four-corner beam and is refused as well.
    EXPECT_DOUBLE_EQ(D(b->GetPropertyValue(13)), 0);
    EXPECT_EQ(Text(b->GetPropertyString(13)), "A1");
    EXPECT_FALSE(b->SetPropertyValue(13, CReal(1)));
    EXPECT_FALSE(b->SetPropertyValue(15, CReal(1)));
    EXPECT_TRUE(b->SetPropertyValue(4, CReal(150)));
    EXPECT_DOUBLE_EQ(D(b->GetXLU()), 1150);
    // The index is rounded to a whole number with halves going away from zero, so 2.5 gives 3 and
    // -2.5 gives -3.
    EXPECT_TRUE(b->SetPropertyValue(12, CReal(2.5)));
    EXPECT_EQ(b->GetIndex(), 3);
    EXPECT_TRUE(b->SetPropertyValue(12, CReal(-2.5)));
    EXPECT_EQ(b->GetIndex(), -3);
    CBT6* s = Read6(L"BT6      1240,80,160,0,80,-20,40,0,0,1200,0,1220,40,1200,80,8,Keil,0;");
    EXPECT_DOUBLE_EQ(D(s->GetPropertyValue(14)), 1200); // x of LinksOben, not a z
    EXPECT_DOUBLE_EQ(D(s->GetPropertyValue(16)), 8);
    EXPECT_EQ(Text(s->GetPropertyString(17)), "Keil");
    EXPECT_DOUBLE_EQ(D(s->GetPropertyValue(19)), 0);
    EXPECT_FALSE(s->SetPropertyValue(19, CReal(1)));
}

TEST_F(BeamTest, InfoTextAndLengthTest)
{
    CBT4* b = Read4(L"BT4      1200,60,120,0,0,60,0,60,1200,0,1200,5,A1,0;");
    // The comparison starts at ", lx" and leaves out whatever the info text puts before it.
    EXPECT_EQ(Text(b->GetInfoText()).substr(Text(b->GetInfoText()).find(", lx")),
              ", lx: 1200, by: 60, hz: 120, xlu: 0, ylu: 0, zlu: 0, xru: 60, yru: 0, zru: 0, "
              "xro: 60, yro: 1200, zro: 0, xlo: 0, ylo: 1200, zlo: 0,  i: 5,  Name: A1");
    EXPECT_TRUE(b->RecordLengthMatches());
    // This changes the length field alone; the corners stay 1200 apart, so the record no longer
    // matches. The same answers must come from a deactivated record.
    b->SetPropertyValue(1, CReal(1300));
    EXPECT_FALSE(b->RecordLengthMatches());
    b->SetDeactivated(true, false);
    EXPECT_FALSE(b->RecordLengthMatches());
    b->SetPropertyValue(1, CReal(1200));
    EXPECT_TRUE(b->RecordLengthMatches());
}

// Fault mended: a corner repair wrote the length of the corners before the
// repair into the record, so the rebuilt line read back as another beam.
TEST_F(BeamTest, RepairedRecordCarriesTheRepairedLength)
{
    // The corners start along the long side, so as given the lower and upper edges are only 100
    // apart. The repair shifts the order by one corner, which makes the short side the lower edge
    // and the length 2000.
    CBT4* a = Read4(L"BT4      2000,100,160,0,0,2000,0,2000,100,0,100,3,R;");
    EXPECT_EQ(Text(a->GetText()), "BT4      2000,100,160,0,100,0,0,2000,0,2000,100,3,R,0;");
    EXPECT_DOUBLE_EQ(D(a->GetLaenge()), 2000);
    CBT4* b = Read4(a->GetText());
    EXPECT_EQ(Text(b->GetText()), Text(a->GetText()));
}

// A beam's length is its corners' extent: a line whose length field says
// otherwise (typed, or as another program wrote it) reads with the corners'
// length, and the read's corner check writes that length into the line,
// which then reads back unchanged.
TEST_F(BeamTest, ALengthFieldUnlikeTheCornersReadsAsTheCornersLength)
{
    // The corners reach from x 1200 to 2460, which gives 1260 against the 1300 in the length
    // field.
    CBT4* b = Read4(L"BT4      1300,120,160,1200,2320,1200,2200,2460,2200,2460,2320,7,Sturz,0;");
    EXPECT_DOUBLE_EQ(D(b->GetLaenge()), 1260);
    EXPECT_EQ(Text(b->GetText()),
              "BT4      1260,120,160,1200,2320,1200,2200,2460,2200,2460,2320,7,Sturz,0;");
    EXPECT_TRUE(b->RecordLengthMatches());
    CBT4* again = Read4(b->GetText());
    EXPECT_EQ(Text(again->GetText()), Text(b->GetText()));
}

TEST_F(BeamTest, SavedLengthAfterRecalculate)
{
    CBT4* b = Read4(L"BT4      1000,80,200,0,0,80,0,80,1000,0,1000,5,A1,0;");
    CBT6* s = Read6(L"BT6      1240,80,160,0,80,-20,40,0,0,1200,0,1220,40,1200,80,8,Keil,0;");
    // Both upper corners move, so the beam stays a rectangle, now 1500 long, and Recalculate takes
    // that over as the saved length. The six-corner beam below keeps its 1240 although its right
    // upper corner moves from 1200 to 1500.
    b->RechtsOben.SetY(CReal(1500));
    b->LinksOben.SetY(CReal(1500));
    b->Recalculate();
    EXPECT_DOUBLE_EQ(D(b->GetSavedLaenge()), 1500);
    s->RechtsOben.SetX(CReal(1500));
    s->Recalculate();
    EXPECT_DOUBLE_EQ(D(s->GetSavedLaenge()), 1240);
}
