// OperationLists: the table of operation lists and the walks' orders.
#include "model/OperationLists.h"

#include "core/ZavTyp.h"
#include "model/C3DObject.h"

#include <array>
#include <vector>

namespace OperationLists
{
namespace
{
// kCount must stay the last enumerator, since its value is the number of walks. A walk added
// before it widens every row, and a row left without the new value gets 0, which keeps its list
// out of that walk.
constexpr int kWalks = static_cast<int>(Walk::kCount);

struct Row
{
    Member pList;
    int nFirstTyp;
    // Place in each walk (1 first), 0 where the walk passes the list over;
    // columns in the order of Walk.
    std::array<int, kWalks> place;
};

using namespace ZavTyp;
// clang-format off
// ORDER WALKS: Drop Part BeamIndex BoardIndex Beam BeamCopy WebCopy BeamDraw BoardLabels
const Row kRows[] = {
    {&C3DObject::m_plSZ,     kSZ,     { 1, 11,  6, 0,  6,  6,  6,  5, 0}},
    {&C3DObject::m_plKN,     kKN,     { 2,  9,  3, 9,  3,  3,  3,  7, 8}},
    {&C3DObject::m_plKER,    kREFKER, { 3, 10,  4, 0,  4,  4,  4,  8, 0}},
    {&C3DObject::m_plBO,     kBOX,    { 4,  1,  1, 6,  1,  1,  1,  1, 1}},
    {&C3DObject::m_plNR,     kNR,     { 5,  2,  0, 3, 16,  0,  0,  0, 2}},
    {&C3DObject::m_plPSG,    kPSG,    { 6,  3, 13, 4, 13,  0,  0, 13, 3}},
    {&C3DObject::m_plPAF,    kPAF,    { 7,  4, 12, 1, 12,  0,  0, 12, 4}},
    {&C3DObject::m_plMPL,    kMPL,    { 8, 17,  5, 0,  5,  5,  5,  6, 0}},
    {&C3DObject::m_plPSF,    kPSF,    { 9,  5,  0, 5, 17,  0,  0,  0, 5}},
    {&C3DObject::m_plPML,    kPML,    {10,  6,  0, 2, 18,  0,  0,  0, 6}},
    {&C3DObject::m_plFR,     kFRY,    {11, 12,  2, 0,  2,  2,  2,  2, 0}},
    {&C3DObject::m_plRBE,    kRBE,    {12, 13, 15, 0, 15,  0, 12,  3, 0}},
    {&C3DObject::m_plSG,     kSG,     {13, 14,  7, 0,  7,  7,  7,  4, 0}},
    {&C3DObject::m_plPSZ,    kPSZ,    {14,  7,  0, 7, 19,  0,  0,  0, 7}},
    {&C3DObject::m_plPZF,    kPZF,    {15, 15, 14, 0, 14, 10, 11, 10, 0}},
    {&C3DObject::m_plPF,     kPFY,    {16, 16,  8, 0,  8,  8,  8,  9, 0}},
    {&C3DObject::m_plNC,     kNC,     {17,  8,  9, 8,  9,  9,  9,  0, 0}},
    {&C3DObject::m_plPresse, kPresse, {18, 18, 10, 0, 10,  0, 10, 11, 0}},
    {&C3DObject::m_plBefest, kBefest, {19, 19, 11, 0, 11,  0,  0,  0, 0}},
};
// clang-format on

using Orders = std::array<std::vector<Member>, kWalks>;

// Turns the columns of places into one list of members per walk. For BoardIndex, place 1 is found
// in the m_plPAF row, 2 in m_plPML and 3 in m_plNR, so the walk starts in that order.
Orders MakeOrders()
{
    Orders orders;
    for (int w = 0; w < kWalks; ++w)
    {
        // Places are tried only up to the number of rows; a list with a greater place would drop
        // out of the walk.
        for (int nPlace = 1; nPlace <= static_cast<int>(std::size(kRows)); ++nPlace)
        {
            for (const Row& r : kRows)
            {
                // Rows that share a place are all taken, in table order, and a place no row has is
                // skipped.
                if (r.place[w] == nPlace)
                    orders[w].push_back(r.pList);
            }
        }
    }
    return orders;
}
} // namespace

std::span<const Member> Of(Walk walk)
{
    // Built once, on the first call, and kept until the program ends, so the spans handed out stay
    // valid.
    static const Orders s_orders = MakeOrders();
    return s_orders[static_cast<int>(walk)];
}

int FirstTypeOf(Member pList)
{
    for (const Row& r : kRows)
    {
        if (r.pList == pList)
            return r.nFirstTyp;
    }
    // Reached only for a member that has no row in the table.
    return kNone;
}
} // namespace OperationLists
