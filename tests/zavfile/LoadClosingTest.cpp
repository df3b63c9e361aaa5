// What Load does after the reader: layers, saw widths, colours, bounds and
// the draw lists are set as the single steps set them.
#include "ZavTestHelpers.h"

#include "zavfile/CZavFile.h"

#include <map>

namespace
{
// The hook is a plain function pointer and can carry no state, so the values go into a global,
// which the test clears before use.
std::map<C3DObject*, double> g_layerZ;
void StoreLayerZ(C3DObject* p, CReal z) { g_layerZ[p] = z.GetValue(); }

// Only the BT4 and PLI1 lines become list objects; the test expects two, with the board at index
// 1.
const char kElement[] =
    "VERSION 3.2;\r\nELM     6000,2800,160,1;\r\nBT4     0,0,0,6000,60,160,1;\r\n"
    "PLI1    0,0,160,2500,2800,15,1;\r\n";
} // namespace

TEST_F(ZavFileTest, LoadClosesWithLayersColoursSawWidthsAndTheFrontDrawList)
{
    ScopedTestClasses classes{4, 19};
    classes.Type(19).pfnLayerZ = StoreLayerZ;
    g_layerZ.clear();
    CZavFile file;
    ASSERT_TRUE(Load(file, kElement));
    // Unhooked right after Load, so the map holds only what Load itself caused.
    classes.Type(19).pfnLayerZ = nullptr;
    ASSERT_EQ(file.GetObjectList()->GetCount(), 2);
    C3DObject* pBoard = ObjectAt(file, 1);
    EXPECT_EQ(g_layerZ.count(pBoard), 1u) << "the layer tables were not computed";

    // No field of kElement is 6, so the width does not come from the text.
    EXPECT_DOUBLE_EQ(file.m_rSawWidth.GetValue(), 6);

    std::vector<std::pair<int, int>> loaded;
    for (int i = 0; i < 2; ++i)
    {
        loaded.emplace_back(ObjectAt(file, i)->GetColor(), ObjectAt(file, i)->GetColorSelected());
        // Zeroed after being recorded; otherwise the comparison would pass even if the colour
        // steps below did nothing.
        ObjectAt(file, i)->SetColor(0);
        ObjectAt(file, i)->SetColorSelected(0);
    }
    file.LoadColors();
    file.ApplyColors();
    file.ApplyBoardColorsAll(false);
    for (int i = 0; i < 2; ++i)
    {
        EXPECT_EQ(loaded[i].first, ObjectAt(file, i)->GetColor()) << i;
        EXPECT_EQ(loaded[i].second, ObjectAt(file, i)->GetColorSelected()) << i;
    }

    // Both lists are filled with the two objects, but the front one is active after a load.
    EXPECT_EQ(file.GetDrawList(), file.m_plFrontDrawList);
    EXPECT_EQ(file.m_plFrontDrawList->GetCount(), 2);
    EXPECT_EQ(file.m_plBackDrawList->GetCount(), 2);
    EXPECT_EQ(file.m_plSavedDrawList, nullptr);
    EXPECT_FALSE(file.IsBackSideView());
    EXPECT_EQ(file.m_nMaxDrawId, 4);
    EXPECT_EQ(file.m_nSelectedId, 4);
    EXPECT_DOUBLE_EQ(file.GetMaxX().GetValue(), 6000);
    file.DeleteContents(false);
}

// Four cuts cover the cases: no width, a width of 4, a value chosen by the flag hook, and a type
// that is passed over.
TEST(ZavFileSawWidth, OnlyCutsWithoutAWidthTakeItAndFlagsChooseTheCutsOwnValue)
{
    CZavFile file;
    TestOp* pBare = Adopt(file, new TestOp(&file, 10));
    TestOp* pWide = Adopt(file, new TestOp(&file, 10));
    pWide->SetSaege3DBreite(CReal(4));
    pWide->SetSaege3DBreiteA(CReal(4));
    TestOp* pStart = Adopt(file, new TestOp(&file, 10));
    pStart->SetSawCutValue1(CReal(3));
    TestOp* pOther = Adopt(file, new TestOp(&file, 12));
    // Lambdas without captures are needed for the function pointer hooks, and these can still
    // reach static locals. Statics outlive the test, hence the explicit reset.
    static C3DObject* s_pStart;
    static int s_nUpdates;
    s_pStart = pStart;
    s_nUpdates = 0;
    {
        ScopedRecordType saw{ZavTyp::kSG};
        saw.Type().pfnSawCutFlags = [](C3DObject* p) { return p == s_pStart ? 1 : 0; };
        saw.Type().pfnSawCutUpdate = [](C3DObject*) { ++s_nUpdates; };
        file.SetSawWidth(file.GetObjectList(), CReal(6));
        // The second call, with -1, must leave the stored width at 6 and the cuts' widths as they
        // are.
        file.SetSawWidth(file.GetObjectList(), CReal(-1));
    }
    EXPECT_DOUBLE_EQ(pBare->GetSaege3DBreite().GetValue(), 6);
    EXPECT_DOUBLE_EQ(pBare->GetSaege3DBreiteA().GetValue(), 6);
    EXPECT_DOUBLE_EQ(pWide->GetSaege3DBreite().GetValue(), 4);
    // Flag 1 makes pStart take its own cut value 3 in place of the general 6.
    EXPECT_DOUBLE_EQ(pStart->GetSaege3DBreite().GetValue(), 3);
    EXPECT_DOUBLE_EQ(pOther->GetSaege3DBreite().GetValue(), 0);
    // Counted over both calls; two matches the two cuts whose width changed, pBare and pStart.
    EXPECT_EQ(s_nUpdates, 2);
    EXPECT_DOUBLE_EQ(file.m_rSawWidth.GetValue(), 6) << "a non-positive width is not stored";
    file.DeleteContents(false);
}
