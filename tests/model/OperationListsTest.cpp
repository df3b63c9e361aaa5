// The one table of a part's operation lists: every walk visits a list once
// at most, and the walks that free, delete or move operations miss none.
#include "model/OperationLists.h"

#include "model/C3DObject.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
using OperationLists::Walk;

constexpr int kAllLists = 19;
} // namespace

TEST(OperationLists, EveryWalkVisitsAListAtMostOnceAndTheFullWalksMissNone)
{
    const struct
    {
        Walk walk;
        size_t nLists;
    } kWalks[] = {{Walk::kDrop, kAllLists}, {Walk::kPart, kAllLists}, {Walk::kBeamIndex, 15},
                  {Walk::kBoardIndex, 9},   {Walk::kBeam, kAllLists}, {Walk::kBeamCopy, 10},
                  {Walk::kWebCopy, 12},     {Walk::kBeamDraw, 13},    {Walk::kBoardLabels, 8}};
    for (const auto& c : kWalks)
    {
        const auto lists = OperationLists::Of(c.walk);
        for (OperationLists::Member m : lists)
            EXPECT_EQ(std::count(lists.begin(), lists.end(), m), 1) << static_cast<int>(c.walk);
        EXPECT_EQ(lists.size(), c.nLists) << static_cast<int>(c.walk);
    }
}

TEST(OperationLists, WalksKeepTheirOwnOrders)
{
    // the navigator numbers a beam's lists from BO, a board's from PAF; the
    // copy of a web takes the press and reference lists a beam copy leaves
    EXPECT_EQ(OperationLists::Of(Walk::kBeamIndex).front(), &C3DObject::m_plBO);
    EXPECT_EQ(OperationLists::Of(Walk::kBoardIndex).front(), &C3DObject::m_plPAF);
    EXPECT_EQ(OperationLists::Of(Walk::kDrop).front(), &C3DObject::m_plSZ);
    const auto beamCopy = OperationLists::Of(Walk::kBeamCopy);
    const auto webCopy = OperationLists::Of(Walk::kWebCopy);
    for (OperationLists::Member m : {&C3DObject::m_plRBE, &C3DObject::m_plPresse})
    {
        EXPECT_EQ(std::count(beamCopy.begin(), beamCopy.end(), m), 0);
        EXPECT_EQ(std::count(webCopy.begin(), webCopy.end(), m), 1);
    }
    EXPECT_EQ(OperationLists::FirstTypeOf(&C3DObject::m_plPF), ZavTyp::kPFY);
}
