// The record-type table: a code has one class; a bad descriptor fails
// loudly in a debug build and is refused whole in a release build.
#include "ScopedRecordType.h"

#include "model/CModul.h"
#include "zavfile/CZavFile.h"

#include <gtest/gtest.h>

#include <iterator>

namespace
{
// The tests share one record table for the whole process: RegisterAllRecords fills it, Find reads
// it back, and the text and keyword lookups of CZavFile are checked code by code against it. Since
// the table outlives each test, a refused registration has to leave it as it was. This create
// function builds nothing; it completes a descriptor, so that its codes are what gets it refused.
C3DObject* MakeNothing(CZavFile*, int, int) { return nullptr; }

// Debug: the registration aborts; release: it is refused and changes nothing.
void ExpectRefused(const CZavRecordType& type)
{
#ifdef NDEBUG
    EXPECT_FALSE(CZavRecordTypes::Register(type));
#else
    // The threadsafe style starts the test program anew for the child, which runs the test up to
    // this point again.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The abort happens in the child process, so the table of this process stays untouched and the
    // caller can go on with its Find checks.
    EXPECT_DEATH(CZavRecordTypes::Register(type), "already registered");
#endif
}
} // namespace

TEST(RecordTypes, ACodeTakenByAClassIsNotTakenAgain)
{
    RegisterAllRecords();
    // The free code stands before the taken one: entering codes one at a time would leave
    // kSGOnBoard behind when kModul is refused.
    constexpr CZavRecordCode kCodes[] = {{ZavTyp::kSGOnBoard}, {ZavTyp::kModul}};
    ExpectRefused({.codes = kCodes, .pfnCreate = &MakeNothing});
    EXPECT_EQ(CZavRecordTypes::Find(ZavTyp::kModul), &CModul::RecordType());
    EXPECT_EQ(CZavRecordTypes::Find(ZavTyp::kSGOnBoard), nullptr) << "refused whole";
}

TEST(RecordTypes, BadCodesAndMissingCreateAreRefused)
{
    // kNone is 104, one code past the last that a class may take.
    constexpr CZavRecordCode kOutside[] = {{ZavTyp::kNone}};
    constexpr CZavRecordCode kTwice[] = {{ZavTyp::kBOX}, {ZavTyp::kBOX}};
    constexpr CZavRecordCode kGood[] = {{ZavTyp::kBOX}};
    // BOX has its class once an earlier test in this process registered all
    const CZavRecordType* pBefore = CZavRecordTypes::Find(ZavTyp::kBOX);
    ExpectRefused({.codes = kOutside, .pfnCreate = &MakeNothing});
    ExpectRefused({.codes = kTwice, .pfnCreate = &MakeNothing});
    ExpectRefused({.codes = kGood});
    // Holds whether BOX had a class before or none, so the test does not depend on the order of
    // the tests.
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

TEST(RecordTypes, EveryCodeNamesItsTypeByTheLanguageTextOfItsClassOrItsLowerNeighbour)
{
    RegisterAllRecords();
    // by code 0 .. 104; a code without a text of its own takes the lower one's
    constexpr int kExpected[] = {
        /*   0 */ 0,    0,    130,  131,  132,  133,  140,  141,  142,  143,
        /*  10 */ 1193, 144,  8209, 8208, 8207, 8211, 8210, 8213, 8212, 153,
        /*  20 */ 154,  155,  156,  157,  158,  159,  160,  161,  162,  163,
        /*  30 */ 164,  165,  166,  167,  168,  169,  170,  173,  174,  175,
        /*  40 */ 176,  177,  178,  179,  180,  181,  182,  183,  184,  185,
        /*  50 */ 186,  187,  188,  189,  190,  171,  8223, 1205, 8236, 8239,
        /*  60 */ 191,  8237, 8237, 8246, 8244, 8245, 8245, 8216, 8215, 324,
        /*  70 */ 324,  324,  324,  324,  324,  324,  145,  145,  145,  151,
        /*  80 */ 151,  8235, 8238, 8242, 8243, 8243, 8243, 8243, 236,  236,
        /*  90 */ 1486, 1486, 1486, 1486, 114,  9227, 1527, 1528, 1526, 400,
        /* 100 */ 401,  402,  403,  403,  8306,
    };
    // One entry for each code from 0 to kNone, 105 in all; a new code stops the build until its
    // text is entered here. Codes 69 to 75, for example, all expect 324.
    static_assert(std::size(kExpected) == ZavTyp::kNone + 1);
    for (int t = 0; t <= ZavTyp::kNone; ++t)
        EXPECT_EQ(CZavFile::GetTypeTextId(t), kExpected[t]) << "code " << t;
}

TEST(RecordTypes, EveryCodeOfAClassHasItsKeywordInTheOneKeywordTable)
{
    RegisterAllRecords();
    for (int t = 0; t < ZavTyp::kCount; ++t)
    {
        const CZavRecordType* pType = CZavRecordTypes::Find(t);
        // Codes without a class, the unknown type and the press records are exempt from the
        // keyword rule.
        if (!pType || t == ZavTyp::kUnknown || ZavTyp::IsPressRecord(t))
            continue;
        EXPECT_FALSE(CZavFile::GetKeyword(t).IsEmpty()) << "code " << t;
    }
}
