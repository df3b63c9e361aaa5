// Layer tables: thicknesses, layer boundaries on both element sides and the
// Z that frame parts, boards, rows and polygon vertices take from them.
// Boards, rows and polygon machinings are test doubles of the base classes;
// they take their Z through the pfnLayerZ entry of their stand-in descriptor.
#include "EditTestObjects.h"
#include "ScopedRecordType.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace
{
// The cast is unchecked, so each code listed for this hook must belong to an EditBoard; the same
// goes for StoreOpZ and EditOp.
void StoreBoardLevel(C3DObject* p, CReal z) { static_cast<EditBoard*>(p)->m_rLevel = z; }
void StoreOpZ(C3DObject* p, CReal z) { static_cast<EditOp*>(p)->m_rZ = z; }
void StoreFrameZ(C3DObject* p, CReal z) { p->SetPosZ(z); }

// Puts storing hooks in place of the real layer steps for the listed codes, so a test adds
// objects, calls CalcLayers and reads back the Z each object was handed.
class LayersTest : public ::testing::Test
{
protected:
    void TearDown() override { file.DeleteContents(false); }
    // The layer step of each stand-in class.
    ScopedRecordType boards{{19, 28, 29, 37, 46, 47}, {.codes = {}, .pfnLayerZ = StoreBoardLevel}};
    ScopedRecordType ops{{60, 67}, {.codes = {}, .pfnLayerZ = StoreOpZ}};
    ScopedRecordType frame{{4, 5}, {.codes = {}, .pfnLayerZ = StoreFrameZ}};
    template <class T>
    T* Add(T* p)
    {
        return Adopt(file, p);
    }
    // Declared after the three descriptors and therefore destroyed before them; moving it up would
    // let the file outlive the record types its objects use.
    CZavFile file;
};
} // namespace

// With side 1 the outer boards rise from the frame's 160 in layer order, and each board's level is
// the top of the layer beneath it.
TEST_F(LayersTest, OuterBoardsStackOnTheFrameWhenTheSideIsOutside)
{
    file.SetSide(1);
    Add(new EditFrame(&file, 4, 0, 160));
    EditBoard* pPla1 = Add(new EditBoard(&file, 28, 15));
    EditBoard* pSla2 = Add(new EditBoard(&file, 47, 12));
    // Entry n is the height after n outer layers: 160, then 160 + 15 = 175, then 175 + 12 = 187.
    // Layers 3 to 10 have no board and add nothing, so the height stays at 187.
    const double aOuter[] = {160, 175, 187, 187, 187, 187, 187, 187, 187, 187, 187};
    for (int n = 0; n <= 10; ++n)
    {
        EXPECT_DOUBLE_EQ(file.CalcLayerPosition(1, 1, n, true, false).GetValue(), aOuter[n]) << n;
        // No board lies on this other side, so its position stays at 160 for each n.
        EXPECT_DOUBLE_EQ(file.CalcLayerPosition(0, 0, n, true, false).GetValue(), 160) << n;
    }
    file.CalcLayers();
    EXPECT_DOUBLE_EQ(pPla1->m_rLevel.GetValue(), 160);
    EXPECT_DOUBLE_EQ(pSla2->m_rLevel.GetValue(), 175);
    // Side, layer flag and place are never set by the test; they follow from code 28.
    EXPECT_EQ(pPla1->GetElementSide(), 1);
    EXPECT_EQ(pPla1->GetLayerFlag(), 1);
    EXPECT_EQ(pPla1->GetPlatz(), 1);
}

// Same frame and outer boards as above, but with side 0 the outer layers start at 0 and go down,
// while the inner board takes the 160 face.
TEST_F(LayersTest, OuterBoardsHangBelowWhenTheSideIsInside)
{
    file.SetSide(0);
    Add(new EditFrame(&file, 4, 0, 160));
    EditBoard* pPla1 = Add(new EditBoard(&file, 28, 15));
    Add(new EditBoard(&file, 47, 12));
    EditBoard* pPli1 = Add(new EditBoard(&file, 19, 10));
    file.CalcLayers();
    // Reference point on the far, lower side; level on the frame face.
    EXPECT_DOUBLE_EQ(pPla1->m_rLevel.GetValue(), 0);
    // The first outer board occupies 0 down to 0 - 15 = -15, so its origin and its level differ by
    // its thickness.
    EXPECT_DOUBLE_EQ(pPla1->GetOrigin().GetZ().GetValue(), -15);
    EXPECT_DOUBLE_EQ(pPla1->GetMprPointZ().GetValue(), 0);
    // The inner board is now on top: level H, reference point untouched.
    EXPECT_DOUBLE_EQ(pPli1->m_rLevel.GetValue(), 160);
    EXPECT_DOUBLE_EQ(pPli1->GetOrigin().GetZ().GetValue(), 0);
}

// Two boards of one code with different thickness force a choice: 12 by default, 15 once
// m_nLayerThickness is 1.
TEST_F(LayersTest, LayerThicknessTakesTheThinnestOrTheThickestBoard)
{
    Add(new EditBoard(&file, 19, 12));
    Add(new EditBoard(&file, 19, 15));
    EXPECT_DOUBLE_EQ(file.GetLayerThickness(19).GetValue(), 12);
    file.GetParVar().m_nLayerThickness = 1;
    EXPECT_DOUBLE_EQ(file.GetLayerThickness(19).GetValue(), 15);
    // No object of code 20 or 7 was added, and the answer is then 0.
    EXPECT_DOUBLE_EQ(file.GetLayerThickness(20).GetValue(), 0);
    EXPECT_DOUBLE_EQ(file.GetLayerThickness(7).GetValue(), 0);
}

// The stud's index decides where a 100 high stud stands within the 160 high frame.
TEST_F(LayersTest, StudsStandByTheirIndex)
{
    file.SetSide(1);
    Add(new EditFrame(&file, 2, 0, 160));
    struct Case
    {
        // 1232 puts the stud flush with the top, 160 - 100 = 60; 1233 centres it, (160 - 100) / 2
        // = 30; 1231 leaves it at the bottom, 0.
        int nIndex;
        double z;
    } cases[] = {{1232, 60}, {1233, 30}, {1231, 0}};
    for (const Case& c : cases)
    {
        EditFrame* pStud = Add(new EditFrame(&file, 4, 0, 100));
        pStud->StoreIndex(c.nIndex);
        file.CalcLayers();
        EXPECT_DOUBLE_EQ(pStud->GetMprPointZ().GetValue(), c.z) << c.nIndex;
        EXPECT_DOUBLE_EQ(pStud->GetPosZ().GetValue(), c.z) << c.nIndex;
        // Taken off the list before the delete, so the list keeps no dangling pointer and the next
        // case has only its own stud.
        file.GetObjectList()->RemoveObject(pStud);
        delete pStud;
    }
}

// The file holds no frame, so the expected values build on the boards' last constructor arguments,
// 160 and -12.
TEST_F(LayersTest, NailRowsAndMarkingLinesFollowTheirBoardsFace)
{
    file.SetSide(1);
    EditBoard* pPla = Add(new EditBoard(&file, 28, 15, 160));
    EditBoard* pPli = Add(new EditBoard(&file, 19, 12, -12));
    EditOp* pOnPla = Add(new EditOp(&file, 60, pPla));
    EditOp* pOnPli = Add(new EditOp(&file, 60, pPli));
    EditOp* pLine = Add(new EditOp(&file, 67, pPla));
    EditOp* pLoose = Add(new EditOp(&file, 60));
    file.CalcLayers();
    // On the same board the 60 gets the board's own Z of 160 and the 67 gets 160 + 15 = 175. On
    // the inner board the 60 goes down by the thickness, -12 - 12 = -24. Without a board the
    // result is -999.
    EXPECT_DOUBLE_EQ(pOnPla->m_rZ.GetValue(), 160);
    EXPECT_DOUBLE_EQ(pOnPli->m_rZ.GetValue(), -24);
    EXPECT_DOUBLE_EQ(pLine->m_rZ.GetValue(), 175);
    EXPECT_DOUBLE_EQ(pLoose->m_rZ.GetValue(), -999);
}

// Fault: the vertex swap read the reader's last board (maybe deleted, maybe
// another board) instead of the machining's own part.
TEST_F(LayersTest, VertexCodeSwapUsesTheMachiningsOwnBoard)
{
    file.SetSide(1);
    file.GetParVar().m_bLayerOrder = true;
    EditBoard* pPla = Add(new EditBoard(&file, 28, 15));
    EditBoard* pPli = Add(new EditBoard(&file, 19, 15));
    EditPolygon* pOnPla = Add(new EditPolygon(&file, 57, pPla));
    EditVertex* pKbKept = Add(new EditVertex(&file, 65, pOnPla));
    EditVertex* pPp = Add(new EditVertex(&file, 63, pOnPla));
    EditVertex* pPpKept = Add(new EditVertex(&file, 63, pOnPla));
    EditPolygon* pOnPli = Add(new EditPolygon(&file, 57, pPli));
    EditVertex* pKbSwapped = Add(new EditVertex(&file, 65, pOnPli));
    // The code to swap sits in property 4 of a 63 and in property 6 of a 65. Both 65s carry the
    // same 1105, so only their boards can account for different results.
    pKbKept->SetPropertyValue(6, CReal(1105));
    pPp->SetPropertyValue(4, CReal(1105));
    pPpKept->SetPropertyValue(4, CReal(1305));
    pKbSwapped->SetPropertyValue(6, CReal(1105));
    file.CalcLayers();
    // On the 28 board a 63 goes from 1105 to 1205 while a 65 keeps 1105; on the 19 board the 65 is
    // swapped. A 1305 is left alone even where 1105 would change.
    EXPECT_DOUBLE_EQ(pPp->GetPropertyValue(4).GetValue(), 1205);
    EXPECT_DOUBLE_EQ(pPpKept->GetPropertyValue(4).GetValue(), 1305);
    EXPECT_DOUBLE_EQ(pKbKept->GetPropertyValue(6).GetValue(), 1105);
    EXPECT_DOUBLE_EQ(pKbSwapped->GetPropertyValue(6).GetValue(), 1205);
}

// A vertex code that is no number ("nan", "inf") or none (beyond an int)
// stays as it is, beside one that swaps. Fault: the swap rounded it with
// lround, whose result for such a value is unspecified, and wrote that.
TEST_F(LayersTest, VertexCodeThatIsNoNumberStaysThroughTheSwap)
{
    file.SetSide(1);
    file.GetParVar().m_bLayerOrder = true;
    EditBoard* pPli = Add(new EditBoard(&file, 19, 15));
    EditPolygon* pOnPli = Add(new EditPolygon(&file, 57, pPli));
    // Proves that the swap ran at all; without it the unchanged values below would also pass if
    // CalcLayers did nothing.
    EditVertex* pSwapped = Add(new EditVertex(&file, 63, pOnPli));
    pSwapped->SetPropertyValue(4, CReal(1105));
    const double kValues[] = {std::nan(""), std::numeric_limits<double>::infinity(), -1e300};
    // Each vertex is kept with the property its code sits in: 4 for a 63, 6 for a 65, 5 for a 64.
    std::vector<std::pair<EditVertex*, int>> odd;
    for (const double d : kValues)
    {
        odd.emplace_back(Add(new EditVertex(&file, 63, pOnPli)), 4);
        odd.emplace_back(Add(new EditVertex(&file, 65, pOnPli)), 6);
        odd.emplace_back(Add(new EditVertex(&file, 64, pOnPli)), 5);
        // Sets just the three vertices added in this round, so the loop starts at 0, 3 and 6.
        for (size_t i = odd.size() - 3; i < odd.size(); ++i)
            odd[i].first->SetPropertyValue(odd[i].second, CReal(d));
    }
    file.CalcLayers();
    EXPECT_DOUBLE_EQ(pSwapped->GetPropertyValue(4).GetValue(), 1205);
    for (size_t i = 0; i < odd.size(); ++i)
    {
        // Three consecutive entries share one value, so i / 3 finds it again: entries 3 to 5
        // belong to infinity.
        const double d = kValues[i / 3];
        const double v = odd[i].first->GetPropertyValue(odd[i].second).GetValue();
        // NaN compares unequal even to itself, so it needs its own check; the other two values
        // must come back exactly.
        if (std::isnan(d))
            EXPECT_TRUE(std::isnan(v)) << odd[i].first->GetTyp();
        else
            EXPECT_EQ(v, d) << odd[i].first->GetTyp();
    }
}

// Calls the normalizing step directly, without CalcLayers. Property 6 of a 63 holds the depth, and
// SetAutoZ(false) marks a vertex whose sign must not be touched.
TEST_F(LayersTest, VertexDepthSignFollowsTheFaceUnlessTheZIsGiven)
{
    EditBoard* pPli = Add(new EditBoard(&file, 19, 15));
    EditPolygon* pPoly = Add(new EditPolygon(&file, 57, pPli));
    EditVertex* pAuto = Add(new EditVertex(&file, 63, pPoly));
    EditVertex* pGiven = Add(new EditVertex(&file, 63, pPoly));
    pGiven->SetAutoZ(false);
    pAuto->SetPropertyValue(6, CReal(-5));
    pGiven->SetPropertyValue(6, CReal(-5));
    file.SetSide(1);
    file.NormalizeVertexDepthSign(pAuto);
    file.NormalizeVertexDepthSign(pGiven);
    EXPECT_DOUBLE_EQ(pAuto->GetPropertyValue(6).GetValue(), 5);
    EXPECT_DOUBLE_EQ(pGiven->GetPropertyValue(6).GetValue(), -5);
    // The same vertex goes from 5 back to -5, so the sign follows the current side in both
    // directions and is not settled by the first call.
    file.SetSide(0);
    file.NormalizeVertexDepthSign(pAuto);
    EXPECT_DOUBLE_EQ(pAuto->GetPropertyValue(6).GetValue(), -5);
}

// Codes 28, 29 and 30 count as layers 1, 2 and 3 of side 1; a side without boards gives 0.
TEST_F(LayersTest, TopLayerIsTheHighestRisingLayer)
{
    Add(new EditBoard(&file, 28, 10));
    Add(new EditBoard(&file, 29, 10));
    EXPECT_EQ(file.GetTopLayer(1), 2);
    EXPECT_EQ(file.GetTopLayer(0), 0);
    Add(new EditBoard(&file, 30, 10));
    EXPECT_EQ(file.GetTopLayer(1), 3);
}
