// What the nail-row records share in attaching to a part and in drawing:
// the walk up to the part of the kind, and the nail cross.
#pragma once

class C3DObject;

namespace NailParts
{
// Walks up from pPart to the first part for which (part->*pfnIs)() holds,
// attaches pOp to it (the old part lets it go), records it as the original
// part when there is none yet and deselects it. Returns it, null for none.
C3DObject* AttachToFirst(C3DObject* pOp, C3DObject* pPart, bool (C3DObject::*pfnIs)());

// Half the width of a nail cross.
constexpr float kCrossHalf = 10.0f;
// The two lines of a nail cross, 2 kCrossHalf wide along x and y, in the
// plane z = 0.
void DrawCrossLines();
} // namespace NailParts
