// CPolygonReference: what a polygon machining reads of the reference saw
// cut it follows beyond the position and angles every object answers
// (C3DObject::GetDX .. GetNeigungswinkel): the second tilt angle, the x
// bounds of the cut's outline and the values saved before its last turn.
// The reference saw cut implements it; a reference object without it is
// read with the second tilt 90, no outline bounds and its current values
// as the saved ones.
#pragma once

#include "core/CReal.h"

class CPolygonReference
{
public:
    virtual ~CPolygonReference() = default;
    virtual CReal GetRelkNeigungswinkel() const = 0;
    // Largest and smallest x + dX of the outline points.
    virtual CReal EvalPointListA() = 0;
    virtual CReal EvalPointListB() = 0;
    virtual CReal GetOrigDX() const = 0;
    virtual CReal GetOrigDY() const = 0;
    virtual CReal GetOrigDZ() const = 0;
    virtual CReal GetOrigDrehwinkel() const = 0;
    virtual CReal GetOrigNeigungswinkel() const = 0;
    virtual int GetOrigSide() const = 0;
};
