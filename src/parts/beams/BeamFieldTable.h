// BeamFieldTable: what the field tables of the four- and six-corner beams
// share. The corners sit in the record line relative to the enclosing
// module, and so do their values by property index and the slots of the
// form and the record dialog (the form adds the module's origin back: it
// shows element coordinates).
#pragma once

#include "zavfile/CZavField.h"

namespace BeamFieldTable
{
// Corner k of the outline order, its x or y, relative to the module.
CReal CornerValue(C3DObject& object, int k, bool bY);
void SetCornerValue(C3DObject& object, int k, bool bY, CReal value);
// The z of LinksUnten, relative to the module.
CReal ZValue(C3DObject& object);
void SetZValue(C3DObject& object, CReal value);
// The z as the slot takes it: a changed z is explicit from then on, so
// that the rebuilt line carries it.
void SetShownZ(C3DObject& object, CReal value);
// The length the form and the record dialog show: the saved length while
// the record's length field holds another.
CReal ShownLength(C3DObject& object);
// Whether the rebuild writes the z field.
bool WritesZ(C3DObject& object);

template <int K, bool bY>
CReal GetCorner(C3DObject& object)
{
    return CornerValue(object, K, bY);
}

template <int K, bool bY>
void SetCorner(C3DObject& object, CReal value)
{
    SetCornerValue(object, K, bY, value);
}

// The field of corner K's x or y: written with at most three decimals,
// property index 4 + 2K (+1 for y), shown in the slot given, relative to
// the module.
template <int K, bool bY>
constexpr CZavField Corner(CZavFieldMember member, CZavFieldSlot slot, const wchar_t* pszLabel)
{
    return {.member = member,
            .format = CZavFieldFormat::kNumber3,
            .nProperty = 4 + 2 * K + (bY ? 1 : 0),
            .slot = slot,
            .pszLabel = pszLabel,
            .pfnSet = &SetCorner<K, bY>,
            .pfnGet = &GetCorner<K, bY>,
            .pfnShown = &GetCorner<K, bY>};
}
} // namespace BeamFieldTable
