// The winding of a part's outline in the plane: frame members by their box,
// four- and six-corner beams by their corners taken round the outline.
#pragma once

class C3DObject;

// Whether the outline of a web or beam runs counter-clockwise; true for any
// other object. A BT6 is taken in the order of its outline.
bool IsBeamOutlineWindingPositive(C3DObject* pPart);
