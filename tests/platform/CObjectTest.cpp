// Run-time class information: names, derivation, dynamic creation, downcasts.
#include "platform/CObject.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

// Outside an anonymous namespace: the run-time class members are defined out
// of line by the IMPLEMENT macros.
class CTestBase : public CObject
{
    // Gives the class run-time information but no way to create an object by its class, unlike
    // DECLARE_DYNCREATE below.
    DECLARE_DYNAMIC(CTestBase)
};

class CTestLeaf : public CTestBase
{
    DECLARE_DYNCREATE(CTestLeaf)
public:
    // The value shows that CreateObject really ran the constructor.
    int m_nValue = 42;
};

class CTestOther : public CObject
{
    DECLARE_DYNAMIC(CTestOther)
};

IMPLEMENT_DYNAMIC(CTestBase, CObject)
IMPLEMENT_DYNCREATE(CTestLeaf, CTestBase)
IMPLEMENT_DYNAMIC(CTestOther, CObject)

TEST(CObject, RuntimeClassQueries)
{
    CTestLeaf leaf;
    // The queries go through a CObject pointer, so they must reach the class of the actual object
    // and not that of the pointer.
    const CObject* p = &leaf;
    EXPECT_STREQ(p->GetRuntimeClass()->m_lpszClassName, "CTestLeaf");
    EXPECT_EQ(p->GetRuntimeClass()->m_pBaseClass, RUNTIME_CLASS(CTestBase));
    EXPECT_TRUE(p->IsKindOf(RUNTIME_CLASS(CTestLeaf)));
    EXPECT_TRUE(p->IsKindOf(RUNTIME_CLASS(CTestBase)));
    EXPECT_TRUE(p->IsKindOf(RUNTIME_CLASS(CObject)));
    EXPECT_FALSE(p->IsKindOf(RUNTIME_CLASS(CTestOther)));
    // Derivation runs one way: the leaf is a kind of its base, but the base is not a kind of the
    // leaf.
    EXPECT_FALSE(RUNTIME_CLASS(CTestBase)->IsDerivedFrom(RUNTIME_CLASS(CTestLeaf)));
    EXPECT_EQ(RUNTIME_CLASS(CTestLeaf)->m_nObjectSize, static_cast<int>(sizeof(CTestLeaf)));
}

TEST(CObject, DynamicCreationAndDowncast)
{
    // CTestBase is only declared dynamic, so it cannot be created and the result is null.
    EXPECT_EQ(RUNTIME_CLASS(CTestBase)->CreateObject(), nullptr);
    // The caller owns the created object; here the pointer deletes it through CObject.
    std::unique_ptr<CObject> made(RUNTIME_CLASS(CTestLeaf)->CreateObject());
    ASSERT_NE(made, nullptr);
    CTestLeaf* leaf = DYNAMIC_DOWNCAST(CTestLeaf, made.get());
    ASSERT_NE(leaf, nullptr);
    EXPECT_EQ(leaf->m_nValue, 42);
    EXPECT_EQ(DYNAMIC_DOWNCAST(CTestBase, made.get()), leaf);
    EXPECT_EQ(DYNAMIC_DOWNCAST(CTestOther, made.get()), nullptr);
    // A null pointer passes through the downcast as null, so callers need no check before it.
    EXPECT_EQ(DYNAMIC_DOWNCAST(CTestOther, static_cast<CObject*>(nullptr)), nullptr);
    const CObject* constObj = made.get();
    EXPECT_EQ(DYNAMIC_DOWNCAST(CTestLeaf, constObj), leaf);
}

TEST(CObjectDeathTest, AssertIsOnInEveryBuild)
{
    // The pattern is a regular expression, so the plus sign is escaped. The message must carry the
    // text of the failed expression.
    EXPECT_DEATH(ASSERT(1 + 1 == 3), "assertion failed: 1 \\+ 1 == 3");
    int calls = 0;
    // VERIFY must evaluate its expression exactly once, as callers put calls with side effects
    // into it.
    VERIFY(++calls == 1);
    EXPECT_EQ(calls, 1);
}
