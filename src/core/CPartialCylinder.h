// CPartialCylinder: the mesh of a slice of a cylinder or cone about the z
// axis, between an arc of radius r1 at z = 0 and one of radius r2 at z =
// height over the same angular range; drawn as wire frame or shaded band.
// Angles follow GLU partial disks: 0 along +y, growing toward +x for the
// modes 0 and 2 (clockwise seen from +z), mirrored in x for other modes.
#pragma once

#include "core/Vec3.h"
#include "platform/CObject.h"

class CPartialCylinder : public CObject
{
public:
    CPartialCylinder(float r1, float r2, float height, float start, float sweep, int mode, int n);
    ~CPartialCylinder() override;

    CPartialCylinder(const CPartialCylinder&) = delete;
    CPartialCylinder& operator=(const CPartialCylinder&) = delete;

    // Need a current OpenGL context; emit geometry only.
    void DrawWire();
    void DrawSolid();

    int GetCount() const { return m_nCount; }
    const Vec3* GetRim1() const { return m_pRim1; }
    const Vec3* GetRim2() const { return m_pRim2; }

private:
    void BuildRims();
    double RimX(double radius) const;
    double RimY(double radius) const;
    bool IsClockwise() const { return m_nMode == 0 || m_nMode == 2; }
    void DrawRimStrips() const;

    double m_dRadius1;
    double m_dRadius2;
    double m_dHeight;     // z of rim 2; may be negative
    double m_dStartAngle; // degrees
    double m_dSweepAngle; // degrees
    int m_nMode;
    int m_nSegments;
    Vec3* m_pRim1 = nullptr; // owned, m_nSegments + 1 vertices once built
    Vec3* m_pRim2 = nullptr; // owned
    int m_nCount = 0;
    float m_fTriangle[9] = {}; // scratch of DrawSolid
    float m_fNormal[3] = {};   // scratch of DrawSolid
};
