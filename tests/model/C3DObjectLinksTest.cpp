// Part links, child lists, the walk to the workpiece and vertex lookup.
#include "ModelTestObjects.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <random>
#include <vector>

// Follows the links between parts, operations and vertices both ways: up through parent and
// saved-part pointers, down through child lists chosen by type code. Links and list entries are
// set by separate calls, so tests can build one without the other. Many objects live on the stack,
// while a part's destructor deletes the operations it still lists; such a list must be emptied
// before its part goes. The last test compares the saved-part links with a plain map over random
// steps.
TEST(C3DObjectLinks, RemoveFromListRemovesEveryOccurrence)
{
    TestObject host(nullptr, 7);
    TestObject op(nullptr, 12);
    CObList list;
    list.AddTail(&op);
    list.AddTail(&host);
    list.AddTail(&op);
    host.RemoveFromList(&list, &op);
    EXPECT_EQ(list.GetCount(), 1);
    host.RemoveFromList(&list, nullptr);
    host.RemoveFromList(nullptr, &op);
    // Type 12 is no vertex, so its removal does not raise the notice counter. A null list or a
    // null entry is passed over.
    EXPECT_EQ(host.m_nVertexListChanged, 0);
}

TEST(C3DObjectLinks, RemovingAVertexNotifiesTheOwner)
{
    TestObject owner(nullptr, 57);
    TestObject kb(nullptr, 65);
    TestObject op(nullptr, 12);
    CObList list;
    list.AddTail(&kb);
    list.AddTail(&op);
    owner.RemoveFromList(&list, &op);
    EXPECT_EQ(owner.m_nVertexListChanged, 0);
    owner.RemoveFromList(&list, &kb);
    EXPECT_EQ(owner.m_nVertexListChanged, 1);
    owner.RemoveFromList(&list, &kb); // not there: no notice
    EXPECT_EQ(owner.m_nVertexListChanged, 1);
}

TEST(C3DObjectLinks, RemoveChildChoosesTheListByTypeCode)
{
    CZavFile file;
    TestBeam beam(&file);
    struct Case
    {
        int nTyp;
        CChildListPtr C3DObject::*pList;
    };
    // Several codes can share a list, such as 10, 76 and 78. The loop puts a child straight into
    // the expected list, so an empty list afterwards shows that RemoveChild looked there.
    const Case cases[] = {
        {10, &C3DObject::m_plSG},     {76, &C3DObject::m_plSG},     {78, &C3DObject::m_plSG},
        {12, &C3DObject::m_plBO},     {14, &C3DObject::m_plBO},     {15, &C3DObject::m_plFR},
        {16, &C3DObject::m_plFR},     {17, &C3DObject::m_plPF},     {18, &C3DObject::m_plPF},
        {55, &C3DObject::m_plPSF},    {56, &C3DObject::m_plPSG},    {57, &C3DObject::m_plPAF},
        {58, &C3DObject::m_plPML},    {59, &C3DObject::m_plPSZ},    {60, &C3DObject::m_plNR},
        {67, &C3DObject::m_plMPL},    {68, &C3DObject::m_plKN},     {69, &C3DObject::m_plNC},
        {79, &C3DObject::m_plBefest}, {81, &C3DObject::m_plSZ},     {82, &C3DObject::m_plKER},
        {88, &C3DObject::m_plPresse}, {89, &C3DObject::m_plPresse}, {95, &C3DObject::m_plPZF},
        {98, &C3DObject::m_plRBE}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.nTyp);
        TestObject child(nullptr, c.nTyp);
        (beam.*c.pList)->AddTail(&child);
        beam.RemoveChild(&child);
        EXPECT_TRUE((beam.*c.pList)->IsEmpty());
    }
    TestObject stray(nullptr, 83);
    beam.m_plBO->AddTail(&stray);
    beam.RemoveChild(&stray); // no list for 83
    EXPECT_EQ(beam.m_plBO->GetCount(), 1);
    // stray lives on the stack and dies before beam, so the list has to let go of it before beam's
    // destructor goes through its children.
    beam.m_plBO->RemoveAll();
    beam.RemoveChild(nullptr);
}

TEST(C3DObjectLinks, NailLeavesOnlyItsRow)
{
    TestNR row(nullptr);
    TestBeam beam(nullptr);
    TestObject nail(nullptr, 61);
    row.m_nbr.AddTail(&nail);
    beam.m_plNR->AddTail(&nail);
    beam.RemoveChild(&nail);
    // The beam has no list for type 61, so nothing is taken out although the nail was put into
    // m_plNR. The row does know the type and finds the nail in m_nbr.
    EXPECT_EQ(beam.m_plNR->GetCount(), 1);
    row.RemoveChild(&nail);
    EXPECT_TRUE(row.m_nbr.IsEmpty());
    beam.m_plNR->RemoveAll();
}

TEST(C3DObjectLinks, RemoveChildDoesNothingWhileEmptying)
{
    CZavFile file;
    TestBeam beam(&file);
    TestObject op(nullptr, 12);
    beam.m_plBO->AddTail(&op);
    // RemoveChild consults the file the beam was made with. While this flag is set the lists stay
    // as they are; once it is cleared the same call takes effect.
    file.m_bClearing = TRUE;
    beam.RemoveChild(&op);
    file.m_bClearing = FALSE;
    EXPECT_EQ(beam.m_plBO->GetCount(), 1);
    beam.RemoveChild(&op);
    EXPECT_TRUE(beam.m_plBO->IsEmpty());
}

TEST(C3DObjectLinks, ChildListEnumerationByKindOfPart)
{
    TestBeam beam(nullptr);
    TestBoard board(nullptr, 19);
    TestObject modul(nullptr, 9);
    CPtrList vertices;
    const int beamTypes[] = {12, 15, 68, 82, 67, 81, 10, 17, 69, 88, 79, 57, 56, 95, 98};
    for (int i = 0; i < 15; ++i)
    {
        int nTyp = 0;
        CObject* p = beam.GetChildList(i, &nTyp, &beam, nullptr);
        EXPECT_EQ(nTyp, beamTypes[i]);
        EXPECT_NE(p, nullptr);
    }
    EXPECT_EQ(beam.GetChildList(0, nullptr, &beam, nullptr), beam.m_plBO);
    EXPECT_EQ(beam.GetChildList(14, nullptr, &beam, nullptr), beam.m_plRBE);
    int nTyp = 0;
    EXPECT_EQ(beam.GetChildList(15, &nTyp, &beam, nullptr), nullptr);
    // INT_MAX marks the end: index 15 is one past the last beam list, as 10 is for a board.
    EXPECT_EQ(nTyp, INT_MAX);

    const int boardTypes[] = {19, 57, 58, 60, 56, 55, 12, 59, 69, 68};
    for (int i = 0; i < 10; ++i)
    {
        board.GetChildList(i, &nTyp, &board, &vertices);
        EXPECT_EQ(nTyp, boardTypes[i]) << i;
    }
    EXPECT_EQ(board.GetChildList(0, &nTyp, &board, &vertices), &vertices);
    EXPECT_EQ(board.GetChildList(9, &nTyp, &board, &vertices), board.m_plKN);
    EXPECT_EQ(board.GetChildList(10, &nTyp, &board, &vertices), nullptr);
    EXPECT_EQ(nTyp, INT_MAX);

    EXPECT_EQ(modul.GetChildList(3, &nTyp, &modul, nullptr), nullptr);
    // This part is neither beam nor board: the result is null, and the type comes back as the
    // index passed, not as the end mark.
    EXPECT_EQ(nTyp, 3);
}

TEST(C3DObjectLinks, AttachToPartMovesAnOperationBetweenBeams)
{
    TestBeam first(nullptr), second(nullptr);
    TestOp drill(nullptr, 12);
    TestObject holder(nullptr, 83); // no part: the walk goes up from it
    holder.SetParentBauteil(&second);
    drill.AttachToPart(&first);
    // Link and list entry are separate: AttachToPart above sets the parent, and this call enters
    // the drill in the list that the move has to clean up.
    first.AddBO(&drill);
    first.SetSelectState(1);
    drill.AttachToPart(&holder);
    EXPECT_EQ(drill.GetParentBauteil(), &second);
    EXPECT_TRUE(first.m_plBO->IsEmpty());
    EXPECT_EQ(first.GetSelectState(), 0);
    drill.AttachToPart(nullptr);
    EXPECT_EQ(drill.GetParentBauteil(), nullptr);
}

TEST(C3DObjectLinks, VertexStopsAtItsPolygonOwner)
{
    TestBoard board(nullptr, 19);
    TestVertex vertex(nullptr);
    TestOp op(nullptr, 56, false, true);
    vertex.AttachToPart(&board);
    EXPECT_EQ(vertex.GetParentBauteil(), &board);
    EXPECT_EQ(vertex.GetWerkstueck(), &board);
    EXPECT_EQ(board.GetWerkstueck(), &board);
    op.SetParentBauteil(&board);
    TestVertex v2(nullptr);
    v2.SetParentBauteil(&op);
    EXPECT_EQ(v2.GetWerkstueck(), &board);
    TestObject loose(nullptr, 83);
    EXPECT_EQ(loose.GetWerkstueck(), nullptr);
}

TEST(C3DObjectLinks, PreviousVertexWrapsAround)
{
    TestObject a(nullptr, 63), b(nullptr, 63), c(nullptr, 63);
    CPtrList list;
    EXPECT_EQ(C3DObject::GetPrevVertex(&list, nullptr), nullptr);
    EXPECT_EQ(C3DObject::GetPrevVertex(nullptr, nullptr), nullptr);
    POSITION pa = list.AddTail(&a);
    POSITION pb = list.AddTail(&b);
    list.AddTail(&c);
    // Nothing precedes the head, so the search goes on at the tail; a null position also gives the
    // tail.
    EXPECT_EQ(C3DObject::GetPrevVertex(&list, pa), &c);
    EXPECT_EQ(C3DObject::GetPrevVertex(&list, pb), &a);
    EXPECT_EQ(C3DObject::GetPrevVertex(&list, nullptr), &c);
}

TEST(C3DObjectLinks, CollectIntoAppendsItself)
{
    TestObject a(nullptr, 12);
    CPtrList list;
    a.CollectInto(&list);
    a.CollectInto(nullptr);
    ASSERT_EQ(list.GetCount(), 1);
    EXPECT_EQ(list.GetHead(), &a);
}

TEST(C3DObjectLinks, SavedPartsAgreeWithAPlainMapThroughRandomLinksCopiesAndDeaths)
{
    // The chain of an object's referrers against a map of who names whom:
    // a saved part that dies leaves null behind in exactly its referrers.
    std::mt19937 rng(46);
    // Held by pointer, so an object keeps its address when the vector grows; the map and the links
    // depend on that.
    std::vector<std::unique_ptr<TestObject>> objects;
    std::map<const C3DObject*, const C3DObject*> ref; // object -> saved part
    for (int i = 0; i < 40; ++i)
        objects.push_back(std::make_unique<TestObject>(nullptr, 7));
    for (int nStep = 0; nStep < 4000; ++nStep)
    {
        const size_t a = rng() % objects.size();
        const size_t b = rng() % objects.size();
        // Of the ten values, 0 clears a link, 1 to 5 set one, 6 and 7 copy, 8 and 9 destroy.
        // Copies and deaths are about equally likely, so the number of objects has no steady
        // growth.
        const unsigned nOp = rng() % 10;
        if (nOp < 6)
        {
            // b's object or, now and then, none
            C3DObject* pPart = nOp == 0 ? nullptr : objects[b].get();
            objects[a]->SetOrgBauteil(pPart);
            ref[objects[a].get()] = pPart;
        }
        else if (nOp < 8)
        {
            // A copy names the same saved part.
            objects.push_back(std::make_unique<TestObject>(*objects[a]));
            ref[objects.back().get()] = ref[objects[a].get()];
        }
        else
        {
            const C3DObject* pDead = objects[a].get();
            objects.erase(objects.begin() + static_cast<std::ptrdiff_t>(a));
            // The entry must go with the object, since a later one may be allocated at the same
            // address and would inherit it. From here on pDead is compared but not dereferenced.
            ref.erase(pDead);
            for (auto& [p, pPart] : ref)
            {
                if (pPart == pDead)
                    pPart = nullptr;
            }
            // The next step takes a remainder by objects.size(), which must not be 0.
            if (objects.empty())
                objects.push_back(std::make_unique<TestObject>(nullptr, 7));
        }
        for (const auto& p : objects)
        {
            const auto it = ref.find(p.get());
            ASSERT_EQ(p->GetOrgBauteil(), it == ref.end() ? nullptr : it->second) << nStep;
        }
    }
}
