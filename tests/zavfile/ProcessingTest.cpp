// Processing update: ranges, stored values and invalid code 7 per type.
// Operation values come from test doubles through the values table.
#include "EditTestObjects.h"
#include "ScopedRecordType.h"

#include <gtest/gtest.h>

namespace
{
// Operation values reach the code under test through this global, because the descriptor holds a
// plain function pointer that carries no state of its own. SetUp resets it, so a test sets just
// the values it needs and the rest keep their defaults.
CZavFile::ProcessingValues g_values;
void GiveValues(C3DObject*, CZavFile::ProcessingValues& v) { v = g_values; }

// In the order s, e, s2, e2. SetUp does not reset it, so a test must fill all four before an
// update.
double g_aSaw[4];
BOOL SawRanges(CZavFile*, C3DObject*, double* s, double* e, double* s2, double* e2)
{
    *s = g_aSaw[0];
    *e = g_aSaw[1];
    *s2 = g_aSaw[2];
    *e2 = g_aSaw[3];
    return TRUE;
}

// The registrations are declared ahead of the file, so they are destroyed after it and still stand
// while TearDown empties it. Types 60 and 81 get neither a values nor a rule function here.
class ProcessingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_values = CZavFile::ProcessingValues();
        pBeam = Adopt(file, new EditFrame(&file, 7, 0, 160));
        pBeam->SetLaenge(CReal(1000));
    }
    void TearDown() override { file.DeleteContents(false); }
    ScopedRecordType ops{{12, 13, 15, 67, 68, 69},
                         {.codes = {}, .pfnProcessingValues = GiveValues}};
    ScopedRecordType saw{{10}, {.codes = {}, .pfnProcessingRule = SawRanges}};
    // The beam becomes both the parent and the recorded part. A test that needs them to differ
    // calls SetOrgBauteil again.
    EditOp* OpOnBeam(int nTyp)
    {
        EditOp* p = Adopt(file, new EditOp(&file, nTyp, pBeam));
        p->SetOrgBauteil(pBeam);
        return p;
    }
    CZavFile file;
    EditFrame* pBeam = nullptr;
};
} // namespace

// With d left at 0 the range is still stored, from x = 100 to x + t = 130. Clearing the code
// before the second update shows that the update itself sets no 7 once another part is recorded.
TEST_F(ProcessingTest, DrillingWithoutDiameterIsInvalidOnlyOnItsRecordedPart)
{
    EditOp* pBox = OpOnBeam(12);
    g_values.x = 100;
    g_values.t = 30;
    file.UpdateProcessing(pBox);
    EXPECT_EQ(pBox->GetUngueltig(), 7);
    EXPECT_DOUBLE_EQ(pBox->GetExtra1().GetValue(), 100);
    EXPECT_DOUBLE_EQ(pBox->GetExtra2().GetValue(), 130);
    EditFrame* pOther = Adopt(file, new EditFrame(&file, 7, 0, 160));
    pBox->SetUngueltig(0);
    pBox->SetOrgBauteil(pOther);
    file.UpdateProcessing(pBox);
    EXPECT_EQ(pBox->GetUngueltig(), 0);
}

// Half of d = 10 is taken off x, so -3 starts at -8 but still reaches the beam. 1004 starts at
// 999, just inside the length of 1000, and 1006 starts at 1001, past it.
TEST_F(ProcessingTest, DrillingsBeforeTheBeamStartAreOutside)
{
    EditOp* pBoy = OpOnBeam(13);
    g_values.d = 10;
    g_values.t = 20;
    struct Case
    {
        double x;
        int nCode;
    } cases[] = {{-20, 7}, {-3, 0}, {1004, 0}, {1006, 7}};
    for (const Case& c : cases)
    {
        pBoy->SetUngueltig(0);
        g_values.x = c.x;
        file.UpdateProcessing(pBoy);
        EXPECT_EQ(pBoy->GetUngueltig(), c.nCode) << c.x;
        EXPECT_DOUBLE_EQ(pBoy->GetMinX().GetValue(), c.x - 5) << c.x;
    }
}

// On the beam of 1000, a notch 0.0004 past the end still counts as on it, while 0.001 past does
// not. The line runs backwards from 100 to 50: each end moves 5 towards the other, giving 95 and
// 55, and the two are not swapped.
TEST_F(ProcessingTest, NotchesUseTheRealToleranceAndLinesKeepTheirOrder)
{
    EditOp* pKn = OpOnBeam(68);
    g_values.x = 1000.0004;
    file.UpdateProcessing(pKn);
    EXPECT_EQ(pKn->GetUngueltig(), 0);
    g_values.x = 1000.001;
    file.UpdateProcessing(pKn);
    EXPECT_EQ(pKn->GetUngueltig(), 7);
    EditOp* pMpl = OpOnBeam(67);
    g_values.xa = 100;
    g_values.xe = 50;
    file.UpdateProcessing(pMpl);
    EXPECT_DOUBLE_EQ(pMpl->GetExtra1().GetValue(), 95);
    EXPECT_DOUBLE_EQ(pMpl->GetExtra2().GetValue(), 55);
}

// A length of zero gives code 7. The code is not cleared before the second update, so that update
// has to replace 7 with 1 by itself.
TEST_F(ProcessingTest, SzRecordsAndOperationsWithoutARuleStoreTheirRange)
{
    EditOp* pSz = OpOnBeam(81);
    file.UpdateProcessing(pSz);
    EXPECT_EQ(pSz->GetUngueltig(), 7);
    pSz->SetLaenge(CReal(40));
    file.UpdateProcessing(pSz);
    EXPECT_EQ(pSz->GetUngueltig(), 1);
    EXPECT_DOUBLE_EQ(pSz->GetExtra2().GetValue(), 40);
    EditOp* pNr = OpOnBeam(60);
    // A value of 3 is put in first, so the 0 read back proves that the update wrote it.
    pNr->SetExtra1(CReal(3));
    file.UpdateProcessing(pNr);
    EXPECT_DOUBLE_EQ(pNr->GetExtra1().GetValue(), 0);
}

// The larger allowance, 20.6, rounds to 21, so the part of 1000 spans -21 to 1021. The ranges
// -20.9 to -1 and 1010 to 1020 lie inside it; -30 to -22 and 1022 to 1030 miss it by one.
TEST_F(ProcessingTest, SawCutsUseTheLargerRoundedAllowance)
{
    EditFrame* pWork = Adopt(file, new EditFrame(&file, 7, 0, 160));
    pWork->SetLaenge(CReal(1000));
    pWork->SetAllowances(10.4, 20.6);
    EditOp* pSg = Adopt(file, new EditOp(&file, 10, pWork));
    pSg->SetOrgBauteil(pWork);
    struct Case
    {
        double s2, e2;
        int nCode;
    } cases[] = {{-20.9, -1, 0}, {-30, -22, 7}, {5, 5, 0}, {1022, 1030, 7}, {1010, 1020, 0}};
    for (const Case& c : cases)
    {
        pSg->SetUngueltig(0);
        // The first pair stays on the part in each case, so a 7 can come only from the second
        // pair.
        g_aSaw[0] = 1;
        g_aSaw[1] = 2;
        g_aSaw[2] = c.s2;
        g_aSaw[3] = c.e2;
        file.UpdateProcessing(pSg);
        EXPECT_EQ(pSg->GetUngueltig(), c.nCode) << c.s2;
        EXPECT_DOUBLE_EQ(pSg->GetExtra1().GetValue(), 1); // pass-1 range is stored
    }
}
