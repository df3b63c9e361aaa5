// CObListChecked: duplicates refused while the check is on, and the guard
// that switches it off for a file read.
#include "core/CObListChecked.h"
#include "core/CObListCheckedDeactivated.h"

#include <gtest/gtest.h>

namespace
{
class Item : public CObject
{};

TEST(CObListChecked, RefusesDuplicatesWhileTheCheckIsOn)
{
    ASSERT_TRUE(CObListChecked::s_bCheckDuplicates);
    Item a, b;
    CObListChecked l1, l2;
    EXPECT_NE(l1.AddTail(&a), nullptr);
    EXPECT_EQ(l1.AddTail(&a), nullptr);
    EXPECT_EQ(l1.AddHead(&a), nullptr);
    const POSITION pb = l1.AddTail(&b);
    ASSERT_NE(pb, nullptr);
    // Refused whatever entry the position names.
    EXPECT_EQ(l1.InsertBefore(pb, &a), nullptr);
    EXPECT_EQ(l1.InsertAfter(pb, &a), nullptr);
    EXPECT_EQ(l1.GetCount(), 2);
    EXPECT_NE(l2.AddTail(&a), nullptr);

    l1.RemoveAt(l1.Find(&a));
    EXPECT_NE(l1.InsertBefore(pb, &a), nullptr);
    EXPECT_EQ(l1.GetHead(), &a);
}

TEST(CObListChecked, GuardSwitchesOffAndRestores)
{
    Item a;
    CObListChecked l;
    {
        CObListCheckedDeactivated guard;
        EXPECT_FALSE(CObListChecked::s_bCheckDuplicates);
        EXPECT_NE(l.AddTail(&a), nullptr);
        EXPECT_NE(l.AddTail(&a), nullptr);
    }
    EXPECT_TRUE(CObListChecked::s_bCheckDuplicates);
    EXPECT_EQ(l.GetCount(), 2); // turning the check on removes nothing
}

// Fault guarded: a nested read switched the check back on in the middle of
// the outer read.
TEST(CObListChecked, NestedGuardKeepsTheCheckOff)
{
    {
        CObListCheckedDeactivated outer;
        {
            CObListCheckedDeactivated inner;
        }
        EXPECT_FALSE(CObListChecked::s_bCheckDuplicates);
    }
    EXPECT_TRUE(CObListChecked::s_bCheckDuplicates);
}
} // namespace
