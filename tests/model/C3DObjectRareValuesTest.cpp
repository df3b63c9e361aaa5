// The values few objects set, kept out of line until one is set, and the
// child lists, kept in a side table until one is made: what an object reads
// before, what it reads after, and what a copy takes.
#include "ModelTestObjects.h"

#include "model/CMprToolData.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <memory>

namespace
{
// One row of the table. Getters of int, bool, float and CReal type all return through double, so
// one loop can check them all. The comparison is exact, so a set value must be one that double and
// float hold exactly, such as 2.5 or 0.5. dSet must differ from dDefault, or the copy check could
// not tell a taken value from a dropped one; that is why saw param 1, whose default is 1, is set
// to 0.
struct RareCase
{
    const char* pszName;
    std::function<double(C3DObject&)> get;
    double dDefault; // what an object that never set it reads
    std::function<void(C3DObject&)> set;
    double dSet;  // what it reads after the set
    bool bCopied; // whether a copy takes the value
};

// One case per value: default, set and read back, taken by a copy or not.
const RareCase kRareCases[] = {
    {"macro run tag", [](C3DObject& o) { return o.GetMacroRunTag(); }, -1,
     [](C3DObject& o) { o.SetMacroRunTag(4); }, 4, false},
    {"macro file", [](C3DObject& o) { return o.GetMacroFileIndex(); }, -1,
     [](C3DObject& o) { o.SetMacroFileIndex(2); }, 2, false},
    {"macro object", [](C3DObject& o) { return o.GetMacroObjectNumber(); }, -1,
     [](C3DObject& o) { o.SetMacroObjectNumber(9); }, 9, false},
    {"saw cut 1", [](C3DObject& o) { return o.GetSawCutValue1(); }, 0,
     [](C3DObject& o) { o.SetSawCutValue1(CReal(2.5)); }, 2.5, false},
    {"saw cut 2", [](C3DObject& o) { return o.GetSawCutValue2(); }, 0,
     [](C3DObject& o) { o.SetSawCutValue2(CReal(-1.5)); }, -1.5, false},
    {"saw width", [](C3DObject& o) { return o.GetSaege3DBreite(); }, 0,
     [](C3DObject& o) { o.SetSaege3DBreite(CReal(4.0)); }, 4, true},
    {"saw width A", [](C3DObject& o) { return o.GetSaege3DBreiteA(); }, 0,
     [](C3DObject& o) { o.SetSaege3DBreiteA(CReal(3.0)); }, 3, true},
    {"saw param 1", [](C3DObject& o) { return o.GetSawParam1(); }, 1,
     [](C3DObject& o) { o.SetSawParams(0, 5, 6); }, 0, true},
    {"saw param 2", [](C3DObject& o) { return o.GetSawParam2(); }, 0,
     [](C3DObject& o) { o.SetSawParams(1, 5, 6); }, 5, true},
    {"saw param 3", [](C3DObject& o) { return o.GetSawParam3(); }, 0,
     [](C3DObject& o) { o.SetSawParams(1, 0, 6); }, 6, true},
    {"turned", [](C3DObject& o) { return o.GetUmgekantet(); }, 0,
     [](C3DObject& o) { o.SetUmgekantet(1); }, 1, true},
    {"draw percent", [](C3DObject& o) { return o.GetDrawPercent(); }, 100,
     [](C3DObject& o) { o.SetDrawPercent(40); }, 40, true},
    {"text size", [](C3DObject& o) { return o.GetTextSize(); }, 80,
     [](C3DObject& o) { o.SetTextSize(12.0f); }, 12, true},
    {"orgi", [](C3DObject& o) { return o.GetOrgiRaw(); }, 0, [](C3DObject& o) { o.SetOrgi(3); }, 3,
     true},
    {"aux", [](C3DObject& o) { return o.GetAuxInt(); }, 0, [](C3DObject& o) { o.SetAuxInt(7); }, 7,
     true},
    {"calc mark", [](C3DObject& o) { return o.GetCalcMark(); }, 0,
     [](C3DObject& o) { o.SetCalcMark(2); }, 2, true},
    {"MPR point z", [](C3DObject& o) { return o.GetMprPointZ(); }, 0,
     [](C3DObject& o) { o.SetMprPointZ(CReal(60.0)); }, 60, true},
    {"tool", [](C3DObject& o) { return o.GetWerkzeug(); }, INT_MIN,
     [](C3DObject& o) { o.SetTool(true, false, 12, 0, L"", 0, 0, CReal(0), nullptr); }, 12, true},
    {"label x", [](C3DObject& o) { return o.GetLabelX(); }, INT_MIN,
     [](C3DObject& o) { o.SetLabelPosition(10, 20, 4, false, 7.0f, 100011, 90, 0.5f); }, 10, true},
    {"marker alpha", [](C3DObject& o) { return o.GetMarkerAlpha(); }, 50,
     [](C3DObject& o) { o.SetMarkerParams(4, false, 7.0f, 100011, 90, 0.5f); }, 90, true},
    {"marker style", [](C3DObject& o) { return o.GetMarkerDrawStyle(); }, 100012,
     [](C3DObject& o) { o.SetMarkerParams(4, false, 7.0f, 100011, 90, 0.5f); }, 100011, true},
    {"marker sphere", [](C3DObject& o) { return o.IsMarkerSphere(); }, 1,
     [](C3DObject& o) { o.SetMarkerParams(4, false, 7.0f, 100011, 90, 0.5f); }, 0, true},
    {"sphere radius", [](C3DObject& o) { return o.GetSphereRadius(); }, 50,
     [](C3DObject& o) { o.SetSphereRadius(7.0f); }, 7, true},
    {"label depth", [](C3DObject& o) { return o.GetLabelDepth(); }, 1,
     [](C3DObject& o) { o.SetMarkerParams(4, false, 7.0f, 100011, 90, 0.5f); }, 0.5, true},
};
} // namespace

// Runs each row through the same four reads: before the set, after it, on a copy, and on the
// source again. For "macro file" these give -1, 2, -1, 2 because a copy drops the value; for "saw
// width" they give 0, 4, 4, 4.
TEST(C3DObjectRareValues, DefaultsSetValuesAndWhatACopyTakes)
{
    for (const RareCase& c : kRareCases)
    {
        // A new object for each row, so that no row can read a value or a block that another row
        // made.
        TestObject obj(nullptr, 12);
        EXPECT_EQ(c.get(obj), c.dDefault) << c.pszName;
        c.set(obj);
        EXPECT_EQ(c.get(obj), c.dSet) << c.pszName;
        TestObject copy(obj);
        EXPECT_EQ(c.get(copy), c.bCopied ? c.dSet : c.dDefault) << c.pszName;
        EXPECT_EQ(c.get(obj), c.dSet) << c.pszName; // the source keeps it
    }
}

TEST(C3DObjectRareValues, LinksToModuleUnitAndReferenceAreCopiedAndForgotten)
{
    CZavFile file;
    // On the heap because the test deletes them one at a time. They are put into the object list
    // by hand below, since creating them with an owner enters them only by type code.
    auto* pModul = new TestObject(&file, 9);
    auto* pUnit = new TestObject(&file, 9);
    auto* pObj = new TestObject(&file, 12);
    for (C3DObject* p : {static_cast<C3DObject*>(pModul), static_cast<C3DObject*>(pUnit),
                         static_cast<C3DObject*>(pObj)})
        file.GetObjectList()->AddTail(p);
    EXPECT_EQ(pObj->GetParentModul(), nullptr);
    EXPECT_EQ(pObj->GetParentUnit(), nullptr);
    EXPECT_EQ(pObj->GetParentRBE(), nullptr);
    pObj->SetParentModul(pModul);
    pObj->SetParentUnit(pUnit);
    // The same object serves as unit and as reference, so that one delete further down has to
    // clear two separate links.
    pObj->SetParentRBE(pUnit);
    TestObject copy(*pObj);
    // The copied links must still read the same after the copy has left the file.
    copy.LeaveOwner();
    EXPECT_EQ(copy.GetParentModul(), pModul);
    EXPECT_EQ(copy.GetParentRBE(), pUnit);
    delete pUnit; // what died is forgotten
    // Only links to the dead object are cleared; the one to pModul, which is still alive, has to
    // stay.
    EXPECT_EQ(pObj->GetParentModul(), pModul);
    EXPECT_EQ(pObj->GetParentUnit(), nullptr);
    EXPECT_EQ(pObj->GetParentRBE(), nullptr);
    delete pObj;
    delete pModul;
}

// Covers values that live in blocks made on demand: reading them must work, and give zero or null,
// while no block exists.
TEST(C3DObjectRareValues, SideCountsAndToolDataStartEmpty)
{
    TestObject obj(nullptr, 12);
    for (int nSide = 0; nSide <= 7; ++nSide)
        EXPECT_EQ(obj.GetSideCount(nSide), 0) << nSide;
    EXPECT_EQ(obj.GetMprToolData(), nullptr);
    EXPECT_EQ(obj.GetWZDBWerkzeug(), nullptr);
    EXPECT_EQ(obj.GetNp(), 0);
    // The two amounts add up: side 2 stood at 0, and 3 and 4 bring it to 7.
    obj.UpdateSideCounter(2, 3, true, 4);
    EXPECT_EQ(obj.GetSideCount(2), 7);
    // GetNp reads 0 while there is no tool data; the first SetNp is what makes the block, so the
    // pointer below is no longer null.
    obj.SetNp(5);
    ASSERT_NE(obj.GetMprToolData(), nullptr);
    EXPECT_EQ(obj.GetNp(), 5);
    TestObject copy(obj);
    EXPECT_EQ(copy.GetSideCount(2), 7);
    ASSERT_NE(copy.GetMprToolData(), nullptr);
    EXPECT_NE(copy.GetMprToolData(), obj.GetMprToolData()); // its own
    EXPECT_EQ(copy.GetNp(), 5);
}

// A value that compares equal to its default but is not it (-0) is kept.
TEST(C3DObjectRareValues, NegativeZeroIsKept)
{
    TestObject obj(nullptr, 12);
    // -0.0 == 0.0 is true in floating point, so a setter that skipped values equal to the default
    // would lose the sign. An ordinary comparison would not notice either, hence signbit.
    obj.SetSaege3DBreite(CReal(-0.0));
    EXPECT_TRUE(std::signbit(obj.GetSaege3DBreite().GetValue()));
    obj.SetSphereRadius(50.0f); // the default on a made block stays as set
    EXPECT_EQ(obj.GetSphereRadius(), 50.0f);
}

TEST(CChildListPtr, EachSlotHasItsOwnListForItsLife)
{
    TestObject a(nullptr, 12), b(nullptr, 13);
    TestBeam part(nullptr);
    // IsEmptyList and Peek only look: the slot counts as empty while Peek still returns null. It
    // is the arrow on a non-const part that makes the list.
    EXPECT_TRUE(part.m_plSZ.IsEmptyList());
    EXPECT_EQ(part.m_plSZ.Peek(), nullptr);
    part.m_plSZ->AddTail(&a);
    part.m_plKN->AddTail(&b);
    // The same object may stand in several slots. The lists hold plain pointers; a and b belong to
    // this test.
    part.m_plKN->AddTail(&a);
    EXPECT_EQ(part.m_plSZ->GetCount(), 1);
    EXPECT_EQ(part.m_plKN->GetCount(), 2);
    EXPECT_TRUE(part.m_plNR.IsEmptyList());
    // Through a const part the arrow cannot make a list, yet it must still give something that
    // counts 0.
    const TestBeam& constPart = part;
    EXPECT_EQ(constPart.m_plKN->GetCount(), 2);
    EXPECT_EQ(constPart.m_plBO->GetCount(), 0);
    EXPECT_EQ(part.m_plBO.Peek(), nullptr); // a const look made nothing
    // Reset drops the list itself, where RemoveAll would only empty it. The entry for a goes with
    // it, and the next arrow starts afresh.
    part.m_plSZ.Reset();
    EXPECT_EQ(part.m_plSZ.Peek(), nullptr);
    EXPECT_EQ(part.m_plSZ->GetCount(), 0); // a new, empty list
    // Resetting one slot must not touch another: m_plKN keeps its order, with b first.
    EXPECT_EQ(part.m_plKN->GetHead(), &b);
    part.m_plKN->RemoveAll();
}

// An object made where one with lists died reads none of them.
TEST(CChildListPtr, ANewObjectInheritsNoListOfADeadOne)
{
    TestObject op(nullptr, 12);
    for (int i = 0; i < 4; ++i)
    {
        // The part dies at the end of each pass, so the allocator may hand the same address to the
        // next one. Several passes give that a chance to happen, and the two checks below must
        // hold each time.
        auto pPart = std::make_unique<TestBeam>(nullptr);
        EXPECT_TRUE(pPart->m_plSZ.IsEmptyList()) << i;
        EXPECT_TRUE(pPart->m_plBefest.IsEmptyList()) << i;
        pPart->m_plSZ->AddTail(&op);
        pPart->m_plBefest->AddTail(&op);
        pPart->m_plSZ->RemoveAll();
        pPart->m_plBefest->RemoveAll();
        // The second slot is filled again after being emptied, so a list that is already made gets
        // used twice. Both are emptied but not Reset before the part dies.
        pPart->m_plBefest->AddTail(&op);
        pPart->m_plBefest->RemoveAll();
    }
}
