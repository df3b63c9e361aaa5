// The record-type table: a code has one class; a bad descriptor fails
// loudly in a debug build and is refused whole in a release build.
#include "ScopedRecordType.h"

#include "model/CModul.h"

#include <gtest/gtest.h>

namespace
{
C3DObject* MakeNothing(CZavFile*, int, int) { return nullptr; }

// Debug: the registration aborts; release: it is refused and changes nothing.
void ExpectRefused(const CZavRecordType& type)
{
#ifdef NDEBUG
    EXPECT_FALSE(CZavRecordTypes::Register(type));
#else
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(CZavRecordTypes::Register(type), "already registered");
#endif
}
} // namespace

TEST(RecordTypes, ACodeTakenByAClassIsNotTakenAgain)
{
    RegisterAllRecords();
    constexpr CZavRecordCode kCodes[] = {{ZavTyp::kSGOnBoard, nullptr}, {ZavTyp::kModul, nullptr}};
    ExpectRefused({.codes = kCodes, .pfnCreate = &MakeNothing});
    EXPECT_EQ(CZavRecordTypes::Find(ZavTyp::kModul), &CModul::RecordType());
    EXPECT_EQ(CZavRecordTypes::Find(ZavTyp::kSGOnBoard), nullptr) << "refused whole";
}

TEST(RecordTypes, BadCodesKeywordsAndMissingCreateAreRefused)
{
    constexpr CZavRecordCode kOutside[] = {{ZavTyp::kNone, nullptr}};
    constexpr CZavRecordCode kWrongKeyword[] = {{ZavTyp::kBOX, L"BOY"}};
    constexpr CZavRecordCode kTwice[] = {{ZavTyp::kBOX, nullptr}, {ZavTyp::kBOX, nullptr}};
    constexpr CZavRecordCode kGood[] = {{ZavTyp::kBOX, L"BOX"}};
    // BOX has its class once an earlier test in this process registered all
    const CZavRecordType* pBefore = CZavRecordTypes::Find(ZavTyp::kBOX);
    ExpectRefused({.codes = kOutside, .pfnCreate = &MakeNothing});
    ExpectRefused({.codes = kWrongKeyword, .pfnCreate = &MakeNothing});
    ExpectRefused({.codes = kTwice, .pfnCreate = &MakeNothing});
    ExpectRefused({.codes = kGood});
    EXPECT_EQ(CZavRecordTypes::Find(ZavTyp::kBOX), pBefore);
}

TEST(RecordTypes, AStandInHoldsTheCodesOfTheClassForItsScope)
{
    RegisterAllRecords();
    {
        ScopedRecordType standIn{ZavTyp::kModul};
        EXPECT_EQ(CZavRecordTypes::Find(ZavTyp::kModul), &standIn.Type());
        EXPECT_EQ(CZavRecordTypes::Find(ZavTyp::kEndModul), nullptr);
    }
    EXPECT_EQ(CZavRecordTypes::Find(ZavTyp::kModul), &CModul::RecordType());
    EXPECT_EQ(CZavRecordTypes::Find(ZavTyp::kEndModul), &CModul::RecordType());
}
