// Identity, registration by type code, copying and destruction of record
// objects.
#include "ModelTestObjects.h"

#include "core/CObListCheckedDeactivated.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// The counters are static and shared by all tests in the process. A test that checks exact ids
// must call this before it makes its first object, or the result depends on which tests ran
// earlier.
void ResetIds()
{
    C3DObject::s_nIdCounter = 0;
    C3DObject::s_nLastOwnedId = 0;
}

// Counts every entry instead of stopping at the first, so that a double registration shows up as
// 2. GetNext returns the entry at pos and moves pos on, and pos becomes null after the last one.
// Only addresses are compared, so p may already be destroyed; pList must not be null.
int Occurrences(CObList* pList, CObject* p)
{
    int n = 0;
    for (POSITION pos = pList->GetHeadPosition(); pos;)
        n += pList->GetNext(pos) == p ? 1 : 0;
    return n;
}

// The list that each registered type code must land in.
CObListChecked* ExpectedList(CZavFile& f, int t)
{
    // The mapping is written out here and not asked of the file, so that the test compares two
    // separate statements of it. Codes 19 to 27 fill slots 0 to 8, so code 23 lands in slot 4. The
    // three runs that follow work the same way, each from its own first code.
    if (t >= 19 && t <= 27)
        return f.m_plPLI[t - 19];
    if (t >= 28 && t <= 36)
        return f.m_plPLA[t - 28];
    if (t >= 37 && t <= 45)
        return f.m_plSLI[t - 37];
    if (t >= 46 && t <= 54)
        return f.m_plSLA[t - 46];
    switch (t)
    {
    case 2: return f.m_plOG;
    case 3: return f.m_plUG;
    case 4: return f.m_plLS;
    case 5: return f.m_plQS;
    case 6: return f.m_plEBT;
    case 7: return f.m_plBT4;
    case 8: return f.m_plBT6;
    case 9:
    case 11: return f.m_plModul;
    case 10: return f.m_plSG;
    case 12: return f.m_plBOX;
    case 13: return f.m_plBOY;
    case 14: return f.m_plBOZ;
    case 15: return f.m_plFRY;
    case 16: return f.m_plFRZ;
    case 17: return f.m_plPFY;
    case 18: return f.m_plPFZ;
    case 55: return f.m_plPSF;
    case 56: return f.m_plPSG;
    case 57: return f.m_plPAF;
    case 58: return f.m_plPML;
    case 59: return f.m_plPSZ;
    case 60: return f.m_plNR;
    case 67: return f.m_plMPL;
    case 68: return f.m_plKN;
    case 69: return f.m_plNC;
    case 79: return f.m_plBefest;
    case 81: return f.m_plSZ;
    case 82: return f.m_plREFKER;
    case 83: return f.m_plTXT;
    case 88:
    case 89: return f.m_plPresse;
    case 95: return f.m_plPZF;
    case 96:
    case 97: return f.m_plUnit;
    case 98: return f.m_plRBE;
    // Slot 9 of each of the four arrays lies outside the runs above and has a code of its own, 99
    // to 102.
    case 99: return f.m_plPLI[9];
    case 100: return f.m_plPLA[9];
    case 101: return f.m_plSLI[9];
    case 102: return f.m_plSLA[9];
    default: return nullptr;
    }
}
} // namespace

TEST(C3DObjectIdentity, FirstOwnedObjectGetsOneAndNumberingRunsOn)
{
    ResetIds();
    // Objects without an owner are numbered too, here 1 and 2. The first owned object then starts
    // again at 1, so a loose object and an owned one can carry the same id.
    TestObject loose1(nullptr, 2);
    TestObject loose2(nullptr, 2);
    EXPECT_EQ(loose2.GetId(), 2u);
    CZavFile file;
    TestObject a(&file, 2);
    TestObject b(&file, 3);
    EXPECT_EQ(a.GetId(), 1u);
    EXPECT_EQ(b.GetId(), 2u);
    // A second file does not restart the numbering: its first object gets 3, following on from the
    // first file.
    CZavFile second;
    TestObject c(&second, 2);
    EXPECT_EQ(c.GetId(), 3u);
    EXPECT_EQ(c.GetPickName(), 5000 + 20 * 3);
    // The pick name is derived from the current id as 5000 + 20 * id, so it follows a change: 5060
    // for id 3, 5140 for id 7.
    c.SetId(7);
    EXPECT_EQ(c.GetPickName(), 5140);
}

TEST(C3DObjectRegistration, EveryTypeCodeLandsInItsListAndLeavesIt)
{
    CZavFile file;
    // The range runs past both ends of the codes that have a list, so -1 and 106 check that an
    // unknown code is accepted and registered nowhere.
    for (int t = -1; t <= 106; ++t)
    {
        SCOPED_TRACE(t);
        CObListChecked* pExpected = ExpectedList(file, t);
        EXPECT_EQ(file.GetCategoryList(t), pExpected);
        // Held by a unique_ptr so that the object can be destroyed inside the pass. As each object
        // leaves its list again, every pass starts with empty lists and IsEmpty is a sufficient
        // check.
        auto p = std::make_unique<TestObject>(&file, t);
        if (pExpected)
        {
            EXPECT_EQ(Occurrences(pExpected, p.get()), 1);
        }
        p.reset();
        if (pExpected)
        {
            EXPECT_TRUE(pExpected->IsEmpty());
        }
    }
    // These codes are named outright, so the check for null does not lean on the default branch of
    // ExpectedList.
    for (int t : {61, 62, 63, 64, 65, 66, 70, 76, 77, 78, 80, 84, 85, 90, 94, 103, 104})
        EXPECT_EQ(file.GetCategoryList(t), nullptr) << t;
}

TEST(C3DObjectRegistration, PairsShareOneList)
{
    CZavFile file;
    TestObject modul(&file, 9), endModul(&file, 11), presse(&file, 88), notPresse(&file, 89),
        unit(&file, 96), endUnit(&file, 97);
    // Both codes of a pair count in one list. Code that walks such a list has to look at the type
    // code to tell the two kinds apart.
    EXPECT_EQ(file.m_plModul->GetCount(), 2);
    EXPECT_EQ(file.m_plPresse->GetCount(), 2);
    EXPECT_EQ(file.m_plUnit->GetCount(), 2);
}

TEST(C3DObjectRegistration, ObjectWithoutOwnerIsNowhere)
{
    // Code 7 has a list in a file, but with no owner there is no file to register with.
    TestObject loose(nullptr, 7);
    EXPECT_EQ(loose.GetOwner(), nullptr);
}

// Fault: SetTyp left the object in its old category list, which dangled
// after the object was deleted.
TEST(C3DObjectRegistration, SetTypMovesTheRegistration)
{
    CZavFile file;
    auto p = std::make_unique<TestObject>(&file, 10);
    ASSERT_EQ(file.m_plSG->GetCount(), 1);
    // The move takes two steps, out of the list for 10 and into the list for 12, and the object
    // must stand in the new one exactly once.
    p->SetTyp(12);
    EXPECT_TRUE(file.m_plSG->IsEmpty());
    EXPECT_EQ(Occurrences(file.m_plBOX, p.get()), 1);
    p->SetTyp(77); // 77 has no list of its own
    EXPECT_TRUE(file.m_plBOX->IsEmpty());
    EXPECT_TRUE(file.m_plSG->IsEmpty());
    // The object dies with code 77, which leads to no list. An entry left over from 10 or 12 could
    // not be found through the type any more, so both lists must be clear of it already.
    p.reset();
    EXPECT_TRUE(file.m_plSG->IsEmpty());
    EXPECT_TRUE(file.m_plBOX->IsEmpty());
}

// Fault: restoring a never-saved state set type 104 and left the object
// registered under its old code.
TEST(C3DObjectRegistration, RestoreToTypeNoneUnregisters)
{
    CZavFile file;
    auto p = std::make_unique<TestObject>(&file, 7);
    // Nothing was saved before, so the object ends with code 104. That code has no category list,
    // and the object must leave the one for 7.
    p->RestoreState(false, false, false);
    EXPECT_EQ(p->GetTyp(), 104);
    EXPECT_TRUE(file.m_plBT4->IsEmpty());
    p.reset();
    EXPECT_TRUE(file.m_plBT4->IsEmpty());
}

TEST(C3DObjectRegistration, DuplicateCheckGuardsTheCategoryList)
{
    CZavFile file;
    TestObject a(&file, 2);
    // The constructor has already registered a under code 2, so a further AddTail is refused and
    // returns null.
    EXPECT_EQ(file.m_plOG->AddTail(&a), nullptr);
    {
        // Switches the duplicate check off for as long as the guard lives; the braces end that
        // right after the one AddTail.
        CObListCheckedDeactivated guard;
        file.m_plOG->AddTail(&a);
    }
    EXPECT_EQ(Occurrences(file.m_plOG, &a), 2);
    file.m_plOG->RemoveAll();
}

// Sets nearly everything on the source, then checks which values a copy takes. Type, name, text,
// deactivation and the links to part, module and saved part go along. The id, hidden flag, macro
// numbers, original text, saw cut value, saved position and child lists do not.
TEST(C3DObjectCopy, CopyRules)
{
    CZavFile file;
    TestBeam part(&file);
    TestBeam other(&file);
    TestOp src(&file, 12);
    src.SetParentBauteil(&part);
    src.SaveState(); // saved part := part
    src.SetParentModul(&other);
    src.SetName(CString(L"Bohrung"));
    src.SetText(CString(L"BOX 1,2,3;"));
    src.SetHidden(true);
    src.SetDeactivated(true, false);
    src.SetMacroObjectNumber(4);
    src.SetMacroFileIndex(5);
    src.SetMacroRunTag(6);
    src.SaveOrgString();
    src.SetSawCutValue1(CReal(3.0));
    src.SetPosZ(CReal(9.0));
    // The second save stores the height 9, so the saved Z of 0 on the copy shows that the saved
    // position is left behind.
    src.SaveState();
    src.m_plKN->AddTail(&other);

    TestOp copy(src);
    EXPECT_NE(copy.GetId(), src.GetId());
    EXPECT_EQ(copy.GetTyp(), 12);
    // The copy registers itself with the source's owner, under its own address.
    EXPECT_EQ(Occurrences(file.m_plBOX, &copy), 1);
    EXPECT_TRUE(copy.m_plKN->IsEmpty());
    EXPECT_FALSE(copy.IsHidden());
    EXPECT_TRUE(copy.IsDeactivated());
    // The hidden flag was not taken, but deactivation was, and that alone keeps an object from
    // being drawn.
    EXPECT_FALSE(copy.IsDrawn());
    EXPECT_EQ(copy.GetMacroObjectNumber(), -1);
    EXPECT_EQ(copy.GetMacroFileIndex(), -1);
    EXPECT_EQ(copy.GetMacroRunTag(), -1);
    EXPECT_TRUE(copy.GetOrgText().IsEmpty());
    EXPECT_TRUE(copy.GetSawCutValue1() == 0.0);
    EXPECT_TRUE(copy.GetSavedZ() == 0.0);
    EXPECT_EQ(copy.GetDisplayList1(), -1);
    EXPECT_EQ(copy.GetParentBauteil(), &part);
    // The saved part is taken even though the saved position is not.
    EXPECT_EQ(copy.GetOrgBauteil(), &part);
    EXPECT_EQ(copy.GetParentModul(), &other);
    EXPECT_EQ(copy.GetName(), CString(L"Bohrung"));
    EXPECT_EQ(copy.GetText(), CString(L"BOX 1,2,3;"));
    src.m_plKN->RemoveAll();

    // The source is still hidden here. That a copy of it is drawn once deactivation is gone proves
    // that the hidden flag stays behind.
    src.SetDeactivated(false, false);
    TestOp active(src);
    EXPECT_TRUE(active.IsDrawn());
}

TEST(C3DObjectDestruction, UnlinksFromMasterCategoryAndChildLists)
{
    CZavFile file;
    TestBeam* pBeam = Adopt(file, new TestBeam(&file));
    TestNR* pNR = Adopt(file, new TestNR(&file));
    TestOp* pBox = Adopt(file, new TestOp(&file, 12));
    TestOp* pNBR = Adopt(file, new TestOp(&file, 61));
    pBeam->AddBO(pBox);
    pNR->m_nbr.AddTail(pNBR);
    // The box now stands in four places: the object list, the category list, the beam's child list
    // and the auxiliary list. One delete has to remove it from each of them.
    file.GetAuxList()->AddTail(pBox);
    delete pBox;
    delete pNBR;
    EXPECT_TRUE(pBeam->m_plBO->IsEmpty());
    EXPECT_TRUE(pNR->m_nbr.IsEmpty());
    EXPECT_TRUE(file.m_plBOX->IsEmpty());
    EXPECT_TRUE(file.GetAuxList()->IsEmpty());
    // Four objects were adopted and two deleted, so the beam and the NR remain for DeleteContents.
    EXPECT_EQ(file.GetObjectList()->GetCount(), 2);
    file.DeleteContents(false);
    EXPECT_TRUE(file.GetObjectList()->IsEmpty());
}

TEST(C3DObjectDestruction, WhileEmptyingLeavesListsAlone)
{
    CZavFile file;
    TestBeam beam(&file);
    auto pBox = std::make_unique<TestOp>(&file, 12);
    beam.AddBO(pBox.get());
    // With this flag set the destructor leaves the lists as they are, so the address of the dead
    // box must still be found in both.
    file.m_bClearing = TRUE;
    CObject* pRaw = pBox.get();
    pBox.reset();
    EXPECT_EQ(Occurrences(file.m_plBOX, pRaw), 1);
    EXPECT_EQ(Occurrences(beam.m_plBO, pRaw), 1);
    // The flag goes back and the dead entries are removed by hand, because the beam and the file
    // are destroyed after this and must not meet a pointer to the box.
    file.m_bClearing = FALSE;
    file.m_plBOX->RemoveAll();
    beam.m_plBO->RemoveAll();
}

TEST(C3DObjectDestruction, EmptyingDeletesPartsWithTheirOperations)
{
    CZavFile file;
    {
        // Lifts the duplicate check while the many objects are added, and ends before anything is
        // deleted.
        CObListCheckedDeactivated guard;
        for (int i = 0; i < 50; ++i)
        {
            TestBeam* pBeam = Adopt(file, new TestBeam(&file));
            for (int k = 0; k < 4; ++k)
            {
                // k % 3 gives codes 12, 13, 14 and 12 again, so each beam gets four operations
                // spread over three category lists.
                TestOp* pOp = Adopt(file, new TestOp(&file, 12 + k % 3));
                pOp->SetParentBauteil(pBeam);
                pOp->SaveState();
                pBeam->AddBO(pOp);
            }
        }
    }
    // 50 beams with 4 operations each make 50 + 200 = 250 objects.
    EXPECT_EQ(file.GetObjectList()->GetCount(), 250);
    file.DeleteContents(false);
    EXPECT_TRUE(file.GetObjectList()->IsEmpty());
    EXPECT_TRUE(file.m_plBT4->IsEmpty());
    EXPECT_TRUE(file.m_plBOX->IsEmpty());
    // DeleteContents must leave the clearing state behind it, or later deletions would no longer
    // unlink themselves.
    EXPECT_FALSE(file.IsClearing());
}

// Fault: an operation's saved part could be deleted while the operation
// still pointed at it.
TEST(C3DObjectDestruction, SavedPartNeverDangles)
{
    CZavFile file;
    auto pBeam = std::make_unique<TestBeam>(&file);
    auto pOther = std::make_unique<TestBeam>(&file);
    TestOp op(&file, 15);
    TestOp op2(&file, 15);
    op.SetParentBauteil(pBeam.get());
    op.SaveState();
    op2.SetParentBauteil(pBeam.get());
    op2.SaveState();
    TestOp copy(op);
    EXPECT_EQ(copy.GetOrgBauteil(), pBeam.get());
    // Saving again replaces the saved part, so op2 must let go of pBeam and not be touched when
    // that one dies.
    op2.SetParentBauteil(pOther.get());
    op2.SaveState();
    EXPECT_EQ(op2.GetOrgBauteil(), pOther.get());
    // With the current links gone, the saved part is the only tie from op and copy to pBeam, so
    // the checks after its death concern that link alone.
    op.SetParentBauteil(nullptr);
    copy.SetParentBauteil(nullptr);
    pBeam.reset();
    EXPECT_EQ(op.GetOrgBauteil(), nullptr);
    EXPECT_EQ(copy.GetOrgBauteil(), nullptr);
    EXPECT_EQ(op.GetOrgWerkstueck(), nullptr);
    EXPECT_EQ(op2.GetOrgBauteil(), pOther.get());
    op2.SetParentBauteil(nullptr);
}

// Fault: an operation that its part did not accept, and the members of a
// module, kept pointing at the part or module after it was deleted.
TEST(C3DObjectDestruction, LinksToADeletedObjectAreCleared)
{
    CZavFile file;
    TestBeam* pBeam = Adopt(file, new TestBeam(&file));
    TestObject* pModul = Adopt(file, new TestObject(&file, 9));
    TestOp* pRefused = Adopt(file, new TestOp(&file, 60, true, false)); // NR not on a board
    pRefused->SetParentBauteil(pBeam);
    pBeam->AddNR(pRefused);
    // Makes sure that the part really refused the operation. It then has no child entry that could
    // lead it to pRefused, and the link has to be cleared some other way.
    ASSERT_TRUE(pBeam->m_plNR->IsEmpty());
    pBeam->SetParentModul(pModul);
    pRefused->SetParentModul(pModul);
    // The operation points at the module through two links, as module and as reference, while the
    // beam has one.
    pRefused->SetParentRBE(pModul);
    delete pModul;
    EXPECT_EQ(pBeam->GetParentModul(), nullptr);
    EXPECT_EQ(pRefused->GetParentRBE(), nullptr);
    delete pBeam;
    EXPECT_EQ(pRefused->GetParentBauteil(), nullptr);
    EXPECT_EQ(file.GetObjectList()->GetCount(), 1);
    file.DeleteContents(false);
}
