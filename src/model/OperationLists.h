// OperationLists: the one table of the 19 operation lists a part holds
// (C3DObject's m_pl... members) and, per walk over them, which lists the walk
// visits and in which order. The walks differ on purpose: a beam copy takes
// only the lists whose operations can follow a copied beam, a board draws
// the labels of its own kinds, the navigator numbers a beam's and a board's
// lists in their own orders.
#pragma once

#include "model/CChildListPtr.h"

#include <span>

class C3DObject;

namespace OperationLists
{
using Member = CChildListPtr C3DObject::*;

enum class Walk
{
    kDrop,        // every list, when the object frees its lists
    kPart,        // a wall part deletes or collects its operations
    kBeamIndex,   // a beam's lists by navigator index
    kBoardIndex,  // a board's lists by navigator index, after its vertices
    kBeam,        // a beam's operations: moves, layer Z, turns
    kBeamCopy,    // a four- or six-corner beam's copy
    kWebCopy,     // a web's copy
    kBeamDraw,    // a beam draws its operations' labels, members compare them
    kBoardLabels, // a board draws its operations' labels
    kCount
};

// The lists the walk visits, in its order.
std::span<const Member> Of(Walk walk);
// The first type code of the list's kind (the navigator's type of the list).
int FirstTypeOf(Member pList);
} // namespace OperationLists
