// Drillings BOX, BOY and BOZ: the record table, the plane rule, the refit
// of z to the part, the rebuilt line, copies, saved state and the
// processing update.
#include "OperationTestHosts.h"

#include "operations/drilling-marking/CBO_.h"

namespace
{
// Reads drillings from record lines onto a beam or a board and follows them through refit,
// rebuild, copying, moving and the processing update. Read adopts the new drilling, then parses
// the line with the type of the given part, or kNone without one. The part matters: it supplies
// the face a drilling starts from, the depth when none is given, and whether z is written back.
// The fixture's parts are shared within a test, so a changed beam size affects the drillings read
// after it.
class DrillingTest : public OperationTest
{
protected:
    CBO_* Read(int nTyp, const wchar_t* pszLine, C3DObject* pPart)
    {
        CBO_* p = Adopt(new CBO_(&m_file, nTyp));
        p->SetFromZavLine(pszLine, nTyp, pPart ? pPart->GetTyp() : ZavTyp::kNone, pPart);
        return p;
    }
};

// One line and the values reading it must give. The first two numbers mean different axes by
// keyword: y and z for BOX, x and z for BOY, x and y for BOZ; diameter and depth follow, then for
// BOZ an optional z. So BOX 50,20,10,40 gives y 50, z 20, d 10, t 40, and x comes from the beam.
struct DrillingCase
{
    int nTyp;
    const wchar_t* pszLine;
    bool bOnBoard;
    double x, y, z, d, t;
    int nPlane;
};

// Prints the record line in failure messages; it is wide text, so it goes through UTF-8.
void PrintTo(const DrillingCase& c, std::ostream* os) { *os << CString(c.pszLine).ToUtf8(); }

class DrillingRecordTest : public DrillingTest, public ::testing::WithParamInterface<DrillingCase>
{};

// Beam: 1000 long, 80 high, lower face at z 0; board: 15 thick at z 160.
const DrillingCase kDrillingCases[] = {
    {ZavTyp::kBOZ, L"BOZ      120,40,12,-30;", false, 120, 40, 80, 12, -30, 2},
    {ZavTyp::kBOZ, L"BOZ      120,40,12,30;", false, 120, 40, 0, 12, 30, 4},
    {ZavTyp::kBOZ, L"BOZ      120,40,12,-30,55;", false, 120, 40, 55, 12, -30, 2},
    {ZavTyp::kBOZ, L"BOZ      120,40,12,30;", true, 120, 40, 175, 12, 30, 2},
    {ZavTyp::kBOZ, L"BOZ      120,40,12,-30;", true, 120, 40, 175, 12, -30, 2},
    {ZavTyp::kBOZ, L"BOZ      120,40,12,30,55;", true, 120, 40, 55, 12, 30, 2},
    {ZavTyp::kBOX, L"BOX      50,20,10,40;", false, 0, 50, 20, 10, 40, 5},
    {ZavTyp::kBOX, L"BOX      50,20,10,-40;", false, 1000, 50, 20, 10, -40, 6},
    {ZavTyp::kBOY, L"BOY      300,20,8,25;", false, 300, 0, 20, 8, 25, 3},
    {ZavTyp::kBOY, L"BOY      300,20,8,-25;", false, 300, 0, 20, 8, -25, 1},
    // A depth within the tolerance of 0 is not greater than 0.
    {ZavTyp::kBOZ, L"BOZ      120,40,12,0.0004;", false, 120, 40, 80, 12, 0.0004, 2},
    {ZavTyp::kBOX, L"BOX      50,20,10,0.0004;", false, 1000, 50, 20, 10, 0.0004, 6},
    {ZavTyp::kBOY, L"BOY      300,20,8,0.0004;", false, 300, 0, 20, 8, 0.0004, 1},
    // A depth of 0 (or none) becomes minus the part's height.
    {ZavTyp::kBOY, L"BOY      300,20,8;", false, 300, 0, 20, 8, -80, 1},
    {ZavTyp::kBOZ, L"BOZ      120,40,12,0;", true, 120, 40, 175, 12, -15, 2},
    // An empty field vanishes and the values behind it move up.
    {ZavTyp::kBOZ, L"BOZ      100,,10,-30;", false, 100, 10, 80, -30, -80, 2},
};

// The sign of the depth picks the entry face on a beam. BOZ with 30 starts at the lower face, z 0,
// plane 4; with -30 at the top, z 80, plane 2. BOX starts at x 0 or at the far end, 1000, planes 5
// and 6; BOY uses planes 3 and 1. On a board BOZ keeps plane 2 for either sign and starts at the
// top, 160 + 15 = 175.
TEST_P(DrillingRecordTest, ReadsValuesAndPlaneFromKeywordSignAndPart)
{
    const DrillingCase& c = GetParam();
    // The cast gives both branches of the conditional one pointer type.
    C3DObject* pPart = c.bOnBoard ? static_cast<C3DObject*>(m_pBoard) : m_pBeam;
    CBO_* p = Read(c.nTyp, c.pszLine, pPart);
    EXPECT_DOUBLE_EQ(p->GetParamX().GetValue(), c.x);
    EXPECT_DOUBLE_EQ(p->GetParamY().GetValue(), c.y);
    EXPECT_DOUBLE_EQ(p->GetParamZ().GetValue(), c.z);
    EXPECT_DOUBLE_EQ(p->GetParamD().GetValue(), c.d);
    EXPECT_DOUBLE_EQ(p->GetParamT().GetValue(), c.t);
    EXPECT_EQ(p->GetBezugsebene(), c.nPlane);
    EXPECT_EQ(p->GetParentBauteil(), pPart);
    EXPECT_TRUE(pPart->m_plBO->Find(p));
    EXPECT_EQ(Utf8(p->GetText()), CString(c.pszLine).ToUtf8()); // kept as read
}

INSTANTIATE_TEST_SUITE_P(Lines, DrillingRecordTest, ::testing::ValuesIn(kDrillingCases));

TEST_F(DrillingTest, RebuildKeepsTheBlanksAndWritesZOnlyForBoardDrillings)
{
    CBO_* pBeamBoz = Read(ZavTyp::kBOZ, L"BOZ      120,40,12,-30;", m_pBeam);
    pBeamBoz->RebuildRecord();
    EXPECT_EQ(Utf8(pBeamBoz->GetText()), "BOZ      120,40,12,-30;");
    // A fifth value on a beam is used when read, but the rebuilt line has only four.
    CBO_* pFifth = Read(ZavTyp::kBOZ, L"BOZ      120,40,12,-30,55;", m_pBeam);
    pFifth->RebuildRecord();
    EXPECT_EQ(Utf8(pFifth->GetText()), "BOZ      120,40,12,-30;");
    CBO_* pBoard = Read(ZavTyp::kBOZ, L"BOZ      120,40,12,30;", m_pBoard);
    pBoard->RebuildRecord();
    EXPECT_EQ(Utf8(pBoard->GetText()), "BOZ      120,40,12,30,175;");
    // With the flag off, a z that was worked out from the board is left out of the line; a z given
    // in the record, as in pGiven below, is still written.
    pBoard->SetZFlag2(false);
    pBoard->RebuildRecord();
    EXPECT_EQ(Utf8(pBoard->GetText()), "BOZ      120,40,12,30;");
    CBO_* pGiven = Read(ZavTyp::kBOZ, L"BOZ      120,40,12,30,55;", m_pBoard);
    pGiven->SetZFlag2(false);
    pGiven->RebuildRecord(); // z came from the record: it stays in it
    EXPECT_EQ(Utf8(pGiven->GetText()), "BOZ      120,40,12,30,55;");
}

TEST_F(DrillingTest, NumbersHaveAtMostThreeDecimalsAndNoNegativeZero)
{
    CBO_* p = Read(ZavTyp::kBOY, L"BOY   1,2,3,4;", m_pBeam);
    // The order is x, y, z, d, t, whatever the keyword. BOY writes x, z, d and t, so the y of 0
    // does not show, -0.0001 rounds to 0 without a sign and 12.34567 to 12.346.
    p->SetFromValues(0, ZavTyp::kBOY, CReal(12.5), CReal(0), CReal(-0.0001), CReal(100),
                     CReal(12.34567));
    EXPECT_EQ(Utf8(p->GetText()), "BOY   12.5,0,100,12.346;");
}

TEST_F(DrillingTest, RebuiltLineAlwaysHasABlankAfterTheKeyword)
{
    // Fault: a rebuilt line glued the keyword to the first value.
    CBO_* p = Adopt(new CBO_(&m_file, ZavTyp::kBOZ));
    p->SetText(L"BOZ;");
    p->SetFromValues(0, ZavTyp::kBOZ, CReal(120), CReal(40), CReal(0), CReal(12), CReal(-30));
    EXPECT_EQ(Utf8(p->GetText()), "BOZ 120,40,12,-30;");
    CBO_* pEmpty = Adopt(new CBO_(&m_file, ZavTyp::kBOZ));
    // This drilling never had a text, and setting values does not create one.
    pEmpty->SetFromValues(0, ZavTyp::kBOZ, CReal(1), CReal(2), CReal(0), CReal(3), CReal(4));
    EXPECT_TRUE(pEmpty->GetText().IsEmpty());
}

TEST_F(DrillingTest, SetFromValuesTakesValuesAsPassedAndMayChangeTheKeyword)
{
    CBO_* p = Read(ZavTyp::kBOX, L"BOX      50,20,10,40;", m_pBeam);
    // The line changes to BOY but keeps the six blanks of the old one. y 3 is stored without being
    // written, and the depth of 0 is not greater than 0, so the plane is 1.
    p->SetFromValues(0, ZavTyp::kBOY, CReal(7), CReal(3), CReal(9), CReal(8), CReal(0));
    EXPECT_EQ(p->GetTyp(), ZavTyp::kBOY);
    EXPECT_DOUBLE_EQ(p->GetParamY().GetValue(), 3);
    EXPECT_DOUBLE_EQ(p->GetParamT().GetValue(), 0); // no refit to the part's height
    EXPECT_EQ(p->GetBezugsebene(), 1);
    EXPECT_EQ(Utf8(p->GetText()), "BOY      7,9,8,0;");
}

TEST_F(DrillingTest, PropertiesByKeyword)
{
    CBO_* pBox = Read(ZavTyp::kBOX, L"BOX      50,20,10,40;", m_pBeam);
    CBO_* pBoy = Read(ZavTyp::kBOY, L"BOY      300,20,8,25;", m_pBeam);
    CBO_* pBoz = Read(ZavTyp::kBOZ, L"BOZ      120,40,12,-30;", m_pBeam);
    // Properties 1 to 4 follow the order of the written numbers, not x, y, z, so property 1 is y
    // for BOX but x for BOY and BOZ. Numbers outside that range read as 0 and cannot be set.
    const double want[3][4] = {{50, 20, 10, 40}, {300, 20, 8, 25}, {120, 40, 12, -30}};
    CBO_* ps[3] = {pBox, pBoy, pBoz};
    for (int i = 0; i < 3; ++i)
    {
        for (int k = 1; k <= 4; ++k)
            EXPECT_DOUBLE_EQ(ps[i]->GetPropertyValue(k).GetValue(), want[i][k - 1]) << i << k;
        EXPECT_DOUBLE_EQ(ps[i]->GetPropertyValue(0).GetValue(), 0);
        EXPECT_DOUBLE_EQ(ps[i]->GetPropertyValue(5).GetValue(), 0);
        EXPECT_FALSE(ps[i]->SetPropertyValue(0, CReal(1)));
        EXPECT_FALSE(ps[i]->SetPropertyValue(5, CReal(1)));
    }
    const CString before = pBox->GetText();
    EXPECT_TRUE(pBox->SetPropertyValue(1, CReal(75)));
    EXPECT_DOUBLE_EQ(pBox->GetParamY().GetValue(), 75);
    EXPECT_EQ(pBox->GetText(), before); // only Recalculate rebuilds
    pBox->Recalculate();
    EXPECT_EQ(Utf8(pBox->GetText()), "BOX      75,20,10,40;");
}

TEST_F(DrillingTest, ZFollowsThePartAndPastedDrillingsFitTheBoard)
{
    CBO_* pTop = Read(ZavTyp::kBOZ, L"BOZ      120,40,12,-30;", m_pBeam);
    // The beam's top is now at 20 + 100 = 120. A drilling with a negative depth follows it, while
    // one whose record gives z keeps its 55.
    m_pBeam->SetSize(1000, 60, 100, 20);
    pTop->AdjustZToPart();
    EXPECT_DOUBLE_EQ(pTop->GetParamZ().GetValue(), 120);
    CBO_* pGiven = Read(ZavTyp::kBOZ, L"BOZ      120,40,12,-30,55;", m_pBeam);
    pGiven->AdjustZToPart();
    EXPECT_DOUBLE_EQ(pGiven->GetParamZ().GetValue(), 55);

    CBO_* pCopy = Adopt(new CBO_(*pTop));
    // The copy still carries the beam's z and plane after changing parts; FitToBoard moves it to
    // the board's top at 175 and adds that z to the line.
    pCopy->SetParentBauteil(m_pBoard);
    pCopy->FitToBoard();
    EXPECT_DOUBLE_EQ(pCopy->GetParamZ().GetValue(), 175);
    EXPECT_EQ(pCopy->GetBezugsebene(), 2);
    EXPECT_EQ(Utf8(pCopy->GetText()), "BOZ      120,40,12,-30,175;");
    // pTop still belongs to the beam; here the call sets its z to 0 instead of a board's top.
    pTop->FitToBoard();
    EXPECT_DOUBLE_EQ(pTop->GetParamZ().GetValue(), 0);

    // Moves all three values and rebuilds the line at once: 120 + 10, 40 - 5, 175 + 1.
    pCopy->MoveXYZ(CReal(10), CReal(-5), CReal(1));
    EXPECT_EQ(Utf8(pCopy->GetText()), "BOZ      130,35,12,-30,176;");
}

TEST_F(DrillingTest, BeamDrillingsNeedABeamAndMoveBetweenParts)
{
    // BOX exists only for beams, so on a board the drilling stays without a part.
    CBO_* pBox = Read(ZavTyp::kBOX, L"BOX      50,20,10,40;", m_pBoard);
    EXPECT_EQ(pBox->GetParentBauteil(), nullptr);
    EXPECT_FALSE(pBox->IsBalkenBearbeitung());
    CBO_* pBoz = Read(ZavTyp::kBOZ, L"BOZ      120,40,12,-30;", m_pBeam);
    EXPECT_TRUE(pBoz->IsBalkenBearbeitung());
    m_pBeam->SetSelectState(1);
    // Changing the part moves the drilling from one BO list to the other, clears the selection of
    // the part it leaves and turns it into a board operation.
    pBoz->SetParentBauteil(m_pBoard);
    EXPECT_FALSE(m_pBeam->m_plBO->Find(pBoz));
    EXPECT_TRUE(m_pBoard->m_plBO->Find(pBoz));
    EXPECT_EQ(m_pBeam->GetSelectState(), 0);
    EXPECT_TRUE(pBoz->IsPlattenBearbeitung());
    EXPECT_EQ(pBoz->GetOrgBauteil(), m_pBeam); // the part it was read on
    // Leaves the part's list but keeps the pointer to the part, so a non-null parent does not
    // prove that the part lists the drilling.
    pBoz->DetachFromParent();
    EXPECT_FALSE(m_pBoard->m_plBO->Find(pBoz));
    EXPECT_EQ(pBoz->GetParentBauteil(), m_pBoard);
}

TEST_F(DrillingTest, CopyAndSavedState)
{
    CBO_* p = Read(ZavTyp::kBOZ, L"BOZ      120,40,12,-30;", m_pBeam);
    CBO_* pCopy = Adopt(new CBO_(*p));
    // A copy carries the same text and values but needs an id of its own.
    EXPECT_NE(pCopy->GetId(), p->GetId());
    EXPECT_EQ(pCopy->GetText(), p->GetText());
    EXPECT_DOUBLE_EQ(pCopy->GetParamD().GetValue(), 12);
    // The positive depth turns the plane to 4, so the restore below has to bring back the plane as
    // well as the numbers and the text.
    p->SetFromValues(0, ZavTyp::kBOZ, CReal(1), CReal(2), CReal(3), CReal(4), CReal(5));
    EXPECT_EQ(p->GetBezugsebene(), 4);
    p->RestoreState(true, false, false);
    EXPECT_DOUBLE_EQ(p->GetParamX().GetValue(), 120);
    EXPECT_DOUBLE_EQ(p->GetParamZ().GetValue(), 0); // the z of the record, before the refit
    EXPECT_DOUBLE_EQ(p->GetParamT().GetValue(), -30);
    EXPECT_EQ(p->GetBezugsebene(), 2);
    EXPECT_EQ(Utf8(p->GetText()), "BOZ      120,40,12,-30;");
}

TEST_F(DrillingTest, DeactivatedDrillingNeverStoresThePrefix)
{
    CBO_* p = Read(ZavTyp::kBOZ, L"BOZ      120,40,12,-30;", m_pBeam);
    p->SetDeactivated(true, true);
    p->SetFromValues(0, ZavTyp::kBOZ, CReal(130), CReal(40), CReal(0), CReal(12), CReal(-30));
    // The plain text stays free of the prefix even when it is rebuilt while deactivated; only
    // GetOrgString adds it.
    EXPECT_EQ(Utf8(p->GetText()), "BOZ      130,40,12,-30;");
    EXPECT_EQ(Utf8(p->GetOrgString()), "TXT // BOZ      130,40,12,-30;");
}

TEST_F(DrillingTest, InfoText)
{
    CBO_* p = Read(ZavTyp::kBOZ, L"BOZ      120.5,40,12,-30;", m_pBeam);
    // z is shown as 80, the beam's top, although the line holds no z.
    EXPECT_EQ(Utf8(p->GetInfoText()),
              "Typ: " + Utf8(p->GetTypeName()) + ", x: 120.5, y: 40, z: 80, d: 12, t: -30");
}

TEST_F(DrillingTest, HugeDepthDrawsWithBoundedStacks)
{
    // Fault: a drilling cylinder had one stack per unit of depth, so a huge
    // depth from a file was costly to draw.
    EXPECT_EQ(CBO_::StackCount(CReal(30)), 30);
    // The size of the depth counts, not its sign, and half a unit still gets a stack: 12.5 gives
    // 13. A depth of 0 keeps one.
    EXPECT_EQ(CBO_::StackCount(CReal(-12.5)), 13);
    EXPECT_EQ(CBO_::StackCount(CReal(0)), 1);
    EXPECT_EQ(CBO_::StackCount(CReal(1e12)), CBO_::kMaxStacks);
    // This value does not fit an int, so the limit has to take effect before any conversion.
    EXPECT_EQ(CBO_::StackCount(CReal(-1e300)), CBO_::kMaxStacks);
}

TEST_F(DrillingTest, ProcessingUpdateRangeAndInvalidCode)
{
    CBO_* pBox = Read(ZavTyp::kBOX, L"BOX      50,20,0,40;", m_pBeam);
    m_file.UpdateProcessing(pBox);
    EXPECT_EQ(pBox->GetUngueltig(), 7); // no diameter
    // The range along the beam starts at the end face, x 0, and reaches as far as the depth, 40.
    EXPECT_DOUBLE_EQ(pBox->GetExtra1().GetValue(), 0);
    EXPECT_DOUBLE_EQ(pBox->GetExtra2().GetValue(), 40);
    CBO_* pBoz = Read(ZavTyp::kBOZ, L"BOZ      120,40,12,-30;", m_pBeam);
    m_file.UpdateProcessing(pBoz);
    EXPECT_NE(pBoz->GetUngueltig(), 7);
    // Centre minus and plus half the diameter: 120 - 6 and 120 + 6.
    EXPECT_DOUBLE_EQ(pBoz->GetMinX().GetValue(), 114);
    EXPECT_DOUBLE_EQ(pBoz->GetMaxX().GetValue(), 126);
    CBO_* pOutside = Read(ZavTyp::kBOZ, L"BOZ      1200,40,12,-30;", m_pBeam);
    m_file.UpdateProcessing(pOutside);
    EXPECT_EQ(pOutside->GetUngueltig(), 7); // beyond the beam's length
}

// A line read and rebuilt: the blanks behind the keyword kept (a tab
// becomes one blank), numbers in their written form, short and unterminated
// lines completed.
TEST_F(DrillingTest, ReadAndRebuiltLinesByKeywordAndPart)
{
    struct Case
    {
        int nTyp;
        bool bOnBoard;
        const wchar_t* pszLine;
        const char* pszRebuilt;
    };
    // Missing numbers are filled by the rules for reading: BOY 300; gets 0 for z and diameter and
    // minus the beam's height, -80, as depth, and an empty BOZ on the board gets -15 and z 175. A
    // fifth value of -0 counts as given, so z stays 0 and is not replaced by 175. 120.0004 falls
    // to 120 at three decimals.
    const Case cases[] = {
        {ZavTyp::kBOX, false, L"BOX      1.50,-0,1e3,4;", "BOX      1.5,0,1000,4;"},
        {ZavTyp::kBOY, false, L"BOY\t300,20,8,-25", "BOY 300,20,8,-25;"},
        {ZavTyp::kBOY, false, L"BOY   300;", "BOY   300,0,0,-80;"},
        {ZavTyp::kBOZ, false, L"BOZ      120,,40,,12,-30;", "BOZ      120,40,12,-30;"},
        {ZavTyp::kBOZ, true, L"BOZ      120,40,12,-30,-0;", "BOZ      120,40,12,-30,0;"},
        {ZavTyp::kBOZ, true, L"BOZ      120.0004,40,12,-30;", "BOZ      120,40,12,-30,175;"},
        {ZavTyp::kBOZ, true, L"BOZ  ;", "BOZ  0,0,0,-15,175;"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(CString(c.pszLine).ToUtf8());
        C3DObject* pPart = c.bOnBoard ? static_cast<C3DObject*>(m_pBoard) : m_pBeam;
        CBO_* p = Read(c.nTyp, c.pszLine, pPart);
        EXPECT_EQ(Utf8(p->GetText()), CString(c.pszLine).ToUtf8());
        // Until this call the text is the line exactly as read, tab and missing semicolon
        // included.
        p->Recalculate();
        EXPECT_EQ(Utf8(p->GetText()), c.pszRebuilt);
    }
}
} // namespace
