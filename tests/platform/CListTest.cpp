// CObList, CPtrList, CStringList: POSITION semantics of MFC's lists.
#include "platform/CObList.h"
#include "platform/CPtrList.h"
#include "platform/CStringList.h"

#include "platform/CStringPrint.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// GetNext returns the element at pos and moves pos on, setting it to null past the tail. The loop
// therefore has no step of its own, and an empty list gives an empty string.
CString Join(const CStringList& list)
{
    CString out;
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
        out += list.GetNext(pos);
    return out;
}

// Walks from the tail with GetPrev. Comparing this with Join checks both link directions: a node
// linked only forwards would show up in Join and be missing here.
CString JoinBackwards(const CStringList& list)
{
    CString out;
    for (POSITION pos = list.GetTailPosition(); pos != nullptr;)
        out += list.GetPrev(pos);
    return out;
}

// Adds nothing to CObject. The tests compare only the addresses of its objects.
class CItem : public CObject
{};

} // namespace

TEST(CList, InsertAtBothEndsAndNullPositions)
{
    CStringList list;
    // The position of "b" is kept because the insertion after the tail below needs it.
    POSITION b = list.AddTail(L"b");
    list.AddHead(CString(L"a"));
    list.InsertAfter(b, L"c"); // after the tail
    // InsertBefore returns the position of the new element, not of the one it was given. It must
    // go on naming "0" after "<" is put in front of it.
    POSITION first = list.InsertBefore(list.GetHeadPosition(), L"0");
    list.InsertBefore(nullptr, L"<"); // null: the head
    list.InsertAfter(nullptr, L">");  // null: the tail
    EXPECT_EQ(Join(list), L"<0abc>");
    EXPECT_EQ(JoinBackwards(list), L">cba0<");
    EXPECT_EQ(list.GetAt(first), L"0");
    EXPECT_EQ(list.GetHead(), L"<");
    EXPECT_EQ(list.GetTail(), L">");
    EXPECT_EQ(list.GetCount(), 6);
    EXPECT_EQ(list.GetSize(), 6);

    // In an empty list a null position has no neighbour to refer to, so "x" becomes head and tail
    // at once. "w" then goes before it.
    CStringList empty;
    empty.InsertAfter(nullptr, L"x");
    empty.InsertBefore(nullptr, L"w");
    EXPECT_EQ(Join(empty), L"wx");
}

TEST(CList, PositionSurvivesRemovalOfNeighbours)
{
    CStringList list;
    for (const wchar_t* s : {L"a", L"b", L"c", L"d", L"e"})
        list.AddTail(s);
    // From here on c is used without another search, so every removal and insertion around it must
    // leave its node where it is.
    POSITION c = list.Find(L"c");
    ASSERT_NE(c, nullptr);
    // Takes away both neighbours of "c", then the outer elements. The list shrinks from abcde to
    // acde, ace, ce and c, and the node of "c" ends as head and tail.
    list.RemoveAt(list.Find(L"b"));
    list.RemoveAt(list.Find(L"d"));
    EXPECT_EQ(list.RemoveHead(), L"a");
    EXPECT_EQ(list.RemoveTail(), L"e");
    EXPECT_EQ(list.GetAt(c), L"c");
    EXPECT_EQ(list.GetHeadPosition(), c);
    EXPECT_EQ(list.GetTailPosition(), c);
    list.SetAt(c, L"C");
    list.InsertBefore(c, L"1");
    list.InsertAfter(c, L"2");
    EXPECT_EQ(Join(list), L"1C2");

    // Removing the current element while iterating, MFC style.
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
    {
        // GetNext moves pos to the following node before cur is removed, so the loop never steps
        // from a node that is gone. For "1C2" it removes "1" and "2".
        POSITION cur = pos;
        if (list.GetNext(pos) != L"C")
            list.RemoveAt(cur);
    }
    EXPECT_EQ(Join(list), L"C");
    list.RemoveAll();
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(list.GetHeadPosition(), nullptr);
}

TEST(CList, FindWithStartAndFindIndex)
{
    CStringList list;
    for (const wchar_t* s : {L"x", L"y", L"x", L"z", L"x"})
        list.AddTail(s);
    POSITION p1 = list.Find(L"x");
    // The search starts after the given position, not at it. From p1 at index 0 it finds index 2;
    // if it included the start it would return p1 for ever.
    POSITION p2 = list.Find(L"x", p1);
    POSITION p3 = list.Find(L"x", p2);
    EXPECT_EQ(p1, list.FindIndex(0));
    EXPECT_EQ(p2, list.FindIndex(2));
    EXPECT_EQ(p3, list.FindIndex(4));
    EXPECT_EQ(list.Find(L"x", p3), nullptr);
    EXPECT_EQ(list.Find(L"q"), nullptr);
    // Five elements have the indices 0 to 4, so 5 is the first one past the end. It and a negative
    // index give null.
    EXPECT_EQ(list.FindIndex(5), nullptr);
    EXPECT_EQ(list.FindIndex(-1), nullptr);
}

TEST(CList, WholeListsAndPointerLists)
{
    CStringList a, b;
    a.AddTail(L"1");
    a.AddTail(L"2");
    b.AddTail(L"x");
    // The whole list goes in front in its own order: "x" becomes "12x", not "21x". The source list
    // keeps its elements and is used again for the tail.
    b.AddHead(&a);
    b.AddTail(&a);
    EXPECT_EQ(Join(b), L"12x12");
    a.AddTail(&a); // appending a list to itself doubles it once
    EXPECT_EQ(Join(a), L"1212");

    // The items live on the stack, so the lists may hold their addresses but must not delete them.
    CItem i1, i2;
    CObList objects;
    objects.AddTail(&i1);
    objects.AddHead(&i2);
    CObList more;
    more.AddTail(&objects);
    EXPECT_EQ(more.GetHead(), &i2);
    // i2 was added at the head, which leaves i1 last. Copying the list keeps that order and the
    // same pointers.
    EXPECT_EQ(more.Find(&i1), more.GetTailPosition());
    EXPECT_TRUE(more.IsKindOf(RUNTIME_CLASS(CObList)));

    int n1 = 1, n2 = 2;
    CPtrList ptrs;
    ptrs.AddTail(&n1);
    ptrs.AddTail(&n2);
    CPtrList copy;
    copy.AddTail(&ptrs);
    EXPECT_EQ(copy.GetCount(), 2);
    EXPECT_EQ(*static_cast<int*>(copy.GetTail()), 2);
    // Two calls of GetNext use up the two elements, and the second one leaves pos null.
    POSITION pos = copy.GetHeadPosition();
    EXPECT_EQ(copy.GetNext(pos), &n1);
    EXPECT_EQ(copy.GetNext(pos), &n2);
    EXPECT_EQ(pos, nullptr);
}

// The nodes come from blocks the list owns: a slot freed by a removal is
// taken again, elements are destroyed with their node, and a list emptied
// and filled again keeps its order and its positions.
TEST(CList, NodesReusedAcrossRemovalsAndRefills)
{
    CStringList list;
    // Each round starts from the list that RemoveAll emptied in the round before, so rounds two
    // and three test the refill.
    for (int round = 0; round < 3; ++round)
    {
        std::vector<std::pair<POSITION, std::wstring>> kept;
        for (int i = 0; i < 700; ++i)
        {
            const std::wstring text = std::to_wstring(i) + L" text of a line";
            const POSITION pos = list.AddTail(CString(text));
            // Multiples of 100 are even, so the removal of the odd elements spares all seven kept
            // positions, 0 to 600.
            if (i % 100 == 0)
                kept.emplace_back(pos, text);
        }
        // Every odd element removed, then as many added before the first.
        for (POSITION pos = list.GetHeadPosition(); pos;)
        {
            // The first GetNext steps over an even element, so pos names the odd one after it. The
            // second moves past that one before it is removed. After 699 pos is null and the loop
            // ends.
            list.GetNext(pos);
            if (!pos)
                break;
            const POSITION odd = pos;
            list.GetNext(pos);
            list.RemoveAt(odd);
        }
        ASSERT_EQ(list.GetCount(), 350);
        // Adds as many elements as were removed, so the 350 freed slots could take them all. A
        // slot wrongly taken while still in use would spoil one of the kept texts.
        for (int i = 0; i < 350; ++i)
            list.AddHead(CString(L"new"));
        ASSERT_EQ(list.GetCount(), 700);
        EXPECT_EQ(list.GetHead().Str(), L"new");
        // Element 699 was odd and is gone, which leaves 698 as the tail.
        EXPECT_EQ(list.GetTail().Str(), L"698 text of a line");
        for (const auto& [pos, text] : kept)
            EXPECT_EQ(list.GetAt(pos).Str(), text) << "a kept position names its element";
        list.RemoveAll();
        EXPECT_TRUE(list.IsEmpty());
        EXPECT_EQ(list.GetHeadPosition(), nullptr);
    }
}
