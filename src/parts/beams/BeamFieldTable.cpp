// BeamFieldTable: the module-relative corner and z values of the beams'
// field tables, the shown length and the z field's rule.
#include "parts/beams/BeamFieldTable.h"

#include "parts/beams/BeamRecordTools.h"
#include "parts/beams/CBT4.h"

namespace BeamFieldTable
{
// The cast is unchecked, so the object must be a CBT4 or derived from it. A corner at x 1500 in a
// module at 1000 reads as 500, and SetCornerValue adds the 1000 back.
CReal CornerValue(C3DObject& object, int k, bool bY)
{
    CBT4& beam = static_cast<CBT4&>(object);
    const CPosition origin = BeamRecordTools::ModuleOrigin(beam.GetParentModul());
    const CPosition& c = beam.OutlineCorner(k);
    return bY ? c.GetY() - origin.GetY() : c.GetX() - origin.GetX();
}

void SetCornerValue(C3DObject& object, int k, bool bY, CReal value)
{
    CBT4& beam = static_cast<CBT4&>(object);
    C3DObject* pModul = beam.GetParentModul();
    // A reference into the beam: setting x or y here changes the stored corner itself.
    CPosition& c = beam.OutlineCorner(k);
    if (bY)
        c.SetY(pModul ? value + pModul->GetYLU() : value);
    else
        c.SetX(pModul ? value + pModul->GetXLU() : value);
}

CReal ZValue(C3DObject& object)
{
    CBT4& beam = static_cast<CBT4&>(object);
    return beam.LinksUnten.GetZ() - BeamRecordTools::ModuleOrigin(beam.GetParentModul()).GetZ();
}

void SetZValue(C3DObject& object, CReal value)
{
    CBT4& beam = static_cast<CBT4&>(object);
    C3DObject* pModul = beam.GetParentModul();
    beam.LinksUnten.SetZ(pModul ? value + pModul->GetZLU() : value);
}

void SetShownZ(C3DObject& object, CReal value)
{
    // The compare has to come before SetZValue, which would make both values equal. Putting back
    // the value already shown leaves the automatic z on.
    if (!(value == ZValue(object)))
        object.SetAutoZ(false);
    SetZValue(object, value);
}

CReal ShownLength(C3DObject& object)
{
    CBT4& beam = static_cast<CBT4&>(object);
    return beam.RecordLengthMatches() ? beam.GetLaenge() : beam.GetSavedLaenge();
}

// SetShownZ reaches this through SetAutoZ(false); the second flag forces the field even while the
// z is automatic.
bool WritesZ(C3DObject& object) { return object.GetZFlag2() || !object.IsAutoZ(); }
} // namespace BeamFieldTable
