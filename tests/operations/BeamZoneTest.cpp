// Beam zones SZ: the record line, the box, the anchor corner by the signs
// of width and height, properties, the base z and the turn-over.
#include "OperationTestHosts.h"

#include "operations/drilling-marking/CSZ.h"

namespace
{
// Reads beam zones from record lines onto the fixture's beam and checks the values, the box and
// the line written back. Read creates the zone, adopts it and parses the line against m_pBeam, so
// a test that needs another beam size must call SetSize first. Changed values reach the text
// through SetFromValues or Recalculate; until then the text stays as it was read.
class BeamZoneTest : public OperationTest
{
protected:
    CSZ* Read(const wchar_t* pszLine)
    {
        CSZ* p = Adopt(new CSZ(&m_file));
        p->SetFromZavLine(pszLine, m_pBeam);
        return p;
    }
};

TEST_F(BeamZoneTest, ReadsTheExampleLineAndItsBox)
{
    // Length, width, height and base z of the beam; the zone's box takes its height and width from
    // here.
    m_pBeam->SetSize(3000, 60, 200, 20);
    CSZ* p = Read(L"SZ       500,120;");
    EXPECT_DOUBLE_EQ(p->GetParamX().GetValue(), 500);
    EXPECT_DOUBLE_EQ(p->GetParamL().GetValue(), 120);
    // The box is one unit larger than the zone on each side and its x counts from the zone's
    // start: -1 to 120 + 1 = 121, y up to 200 + 1, z down to -(60 + 1).
    EXPECT_FLOAT_EQ(p->GetCorner(0)[0], -1);
    EXPECT_FLOAT_EQ(p->GetCorner(6)[0], 121);
    EXPECT_FLOAT_EQ(p->GetCorner(6)[1], 201);
    EXPECT_FLOAT_EQ(p->GetCorner(6)[2], -61);
    EXPECT_TRUE(m_pBeam->m_plSZ->Find(p));
    EXPECT_EQ(Utf8(p->GetInfoText()),
              "Typ: " + Utf8(p->GetTypeName()) + ", x: 500, l: 120, xlu: 500, ylu: 0, zlu: 20");
    p->Recalculate();
    EXPECT_EQ(Utf8(p->GetText()), "SZ       500,120;");
    // Reading took zlu 20 from the beam's base z; Recalculate sets it to 0.
    EXPECT_EQ(Utf8(p->GetInfoText()),
              "Typ: " + Utf8(p->GetTypeName()) + ", x: 500, l: 120, xlu: 500, ylu: 0, zlu: 0");
    // A missing length counts as 0, so only the margin is left and the far corner lies at 0 + 1.
    EXPECT_FLOAT_EQ(Read(L"SZ       500;")->GetCorner(1)[0], 1);
}

TEST_F(BeamZoneTest, RebuildKeepsTheBlanksAndAlwaysHasOne)
{
    CSZ* p = Read(L"SZ  500,120;");
    p->SetFromValues(0, CReal(750), CReal(80.25));
    EXPECT_EQ(Utf8(p->GetText()), "SZ  750,80.25;");
    CSZ* pGlued = Adopt(new CSZ(&m_file));
    // No blank to copy here, so the rebuilt line has to supply one.
    pGlued->SetText(L"SZ;");
    pGlued->SetFromValues(0, CReal(500), CReal(120));
    EXPECT_EQ(Utf8(pGlued->GetText()), "SZ 500,120;");
    // Deactivation shows in GetOrgString as a prefix to the rebuilt line.
    p->SetDeactivated(true, true);
    p->Recalculate();
    EXPECT_EQ(Utf8(p->GetOrgString()), "TXT // SZ  750,80.25;");
}

struct AnchorCase
{
    double b, h;
    int nCorner;
};

// GoogleTest finds this by argument lookup and prints the case in failure messages.
void PrintTo(const AnchorCase& c, std::ostream* os) { *os << c.b << " x " << c.h; }

class BeamZoneAnchorTest : public BeamZoneTest, public ::testing::WithParamInterface<AnchorCase>
{};

// Equal signs of width and height give corner 0, different signs corner 4. -1 marks a side without
// a sign, and 0.0003 counts as 0 there.
const AnchorCase kAnchorCases[] = {{60, 200, 0},   {-60, 200, 4}, {60, -200, 4},
                                   {-60, -200, 0}, {0, 200, -1},  {60, 0.0003, -1}};

TEST_P(BeamZoneAnchorTest, AnchorCornerBySigns)
{
    const AnchorCase& c = GetParam();
    m_pBeam->SetSize(3000, c.b, c.h, 0);
    CSZ* p = Read(L"SZ       500,120;");
    const float* a = p->GetAnchor();
    // Without a sign the zone keeps its starting anchor, V0.
    const float* want = p->GetCorner(c.nCorner < 0 ? 0 : c.nCorner);
    EXPECT_FLOAT_EQ(a[0], want[0]);
    EXPECT_FLOAT_EQ(a[1], want[1]);
    EXPECT_FLOAT_EQ(a[2], want[2]);
    float lbl[3];
    p->GetLabelPoint(lbl);
    EXPECT_FLOAT_EQ(lbl[1], a[1]);
}

INSTANTIATE_TEST_SUITE_P(Signs, BeamZoneAnchorTest, ::testing::ValuesIn(kAnchorCases));

TEST_F(BeamZoneTest, PropertiesAndSavedState)
{
    CSZ* p = Read(L"SZ       500,120;");
    EXPECT_TRUE(p->SetPropertyValue(2, CReal(300)));
    p->Recalculate();
    EXPECT_EQ(Utf8(p->GetText()), "SZ       500,300;");
    EXPECT_TRUE(p->SetPropertyValue(1, CReal(40)));
    p->Recalculate();
    EXPECT_EQ(Utf8(p->GetText()), "SZ       40,300;");
    // Only 1, the start, and 2, the length, can be set; another number is refused and reads as 0.
    EXPECT_FALSE(p->SetPropertyValue(3, CReal(1)));
    EXPECT_DOUBLE_EQ(p->GetPropertyValue(3).GetValue(), 0);
    EXPECT_TRUE(p->GetPropertyString(1).IsEmpty());
    EXPECT_TRUE(p->GetPropertyString(2).IsEmpty());
    // Brings back the values of the line as read, 500 and 120, after both were changed to 40 and
    // 300.
    p->RestoreState(true, false, false);
    EXPECT_DOUBLE_EQ(p->GetParamL().GetValue(), 120);
    EXPECT_DOUBLE_EQ(p->GetXLU().GetValue(), 500);
    CSZ* pCopy = Adopt(new CSZ(*p));
    EXPECT_FLOAT_EQ(pCopy->GetCorner(6)[0], p->GetCorner(6)[0]);
    p->SetBaseZ(CReal(35));
    EXPECT_DOUBLE_EQ(p->GetZLU().GetValue(), 35);
}

TEST_F(BeamZoneTest, TurnOverMirrorsTheZoneAlongItsBeam)
{
    m_pBeam->SetSize(3000, 60, 200, 0);
    CSZ* p = Read(L"SZ       500,120;");
    m_file.TurnElement();
    // The zone's far end becomes its start: 3000 - 500 - 120 = 2380.
    EXPECT_EQ(Utf8(p->GetText()), "SZ       2380,120;");
}

TEST_F(BeamZoneTest, ProcessingUpdateRangeAndInvalidCode)
{
    CSZ* p = Read(L"SZ       500,120;");
    m_file.UpdateProcessing(p);
    EXPECT_DOUBLE_EQ(p->GetExtra1().GetValue(), 500);
    // The range runs from the start to start plus length, 500 + 120. The zone without a length
    // below gets code 7.
    EXPECT_DOUBLE_EQ(p->GetExtra2().GetValue(), 620);
    EXPECT_NE(p->GetUngueltig(), 7);
    CSZ* pEmpty = Read(L"SZ       500;");
    m_file.UpdateProcessing(pEmpty);
    EXPECT_EQ(pEmpty->GetUngueltig(), 7);
}

// A line read and rebuilt: the blanks behind the keyword kept (a tab
// becomes one blank), numbers in their shortest form, short and unterminated
// lines completed.
TEST_F(BeamZoneTest, ReadAndRebuiltLines)
{
    const struct
    {
        const wchar_t* pszLine;
        const char* pszRebuilt;
    } cases[] = {
        {L"SZ       1.50,1e3;", "SZ       1.5,1000;"},
        {L"SZ\t-0,120", "SZ 0,120;"},
        {L"SZ   500;", "SZ   500,0;"},
        {L"SZ       ,,500,,120.125;", "SZ       500,120.125;"},
        {L"SZ  ;", "SZ  0,0;"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(CString(c.pszLine).ToUtf8());
        CSZ* p = Read(c.pszLine);
        EXPECT_EQ(Utf8(p->GetText()), CString(c.pszLine).ToUtf8());
        p->Recalculate();
        EXPECT_EQ(Utf8(p->GetText()), c.pszRebuilt);
    }
}
} // namespace
