// CPartialCylinder: the rims are computed once; drawing walks them.
#include "core/CPartialCylinder.h"

#include "core/CTools.h"
#include "core/TriangleNormal.h"

#include <GL/gl.h>

// The rims are computed here from the stored parameters, so both draw methods only replay finished
// points.
CPartialCylinder::CPartialCylinder(float r1, float r2, float height, float start, float sweep,
                                   int mode, int n)
    : m_dRadius1(r1), m_dRadius2(r2), m_dHeight(height), m_dStartAngle(start), m_dSweepAngle(sweep),
      m_nMode(mode), m_nSegments(n)
{
    BuildRims();
}

CPartialCylinder::~CPartialCylinder()
{
    delete[] m_pRim1;
    delete[] m_pRim2;
}

double CPartialCylinder::RimX(double radius) const
{
    // The angle is measured from the +Y axis: x takes the sine and y the cosine. Clockwise, a
    // quarter turn lies at x = +radius, otherwise at x = -radius.
    const CReal s = sin(CTools::DegToRadNormalized(m_dStartAngle));
    const CReal x = radius * (IsClockwise() ? s : -s);
    return x.GetValue();
}

double CPartialCylinder::RimY(double radius) const
{
    return (radius * cos(CTools::DegToRadNormalized(m_dStartAngle))).GetValue();
}

// Allocates without freeing earlier arrays, so it is meant to run once per object. Both rims get
// the same angles, so points of equal index lie on one side line; the first rim is at z = 0, the
// second at the height.
void CPartialCylinder::BuildRims()
{
    m_nCount = 0;
    if (m_nSegments <= 0)
        return;
    const double step = m_dSweepAngle / m_nSegments;
    // n segments need n + 1 points: a sweep of 90 in 3 segments gives offsets 0, 30, 60 and 90.
    m_pRim1 = new Vec3[m_nSegments + 1];
    m_pRim2 = new Vec3[m_nSegments + 1];
    m_pRim1[0] = Vec3(RimX(m_dRadius1), RimY(m_dRadius1), 0.0);
    m_pRim2[0] = Vec3(RimX(m_dRadius2), RimY(m_dRadius2), m_dHeight);
    for (int i = 1; i <= m_nSegments; ++i)
    {
        // Multiplying by i instead of adding up steps keeps rounding errors from accumulating.
        const CReal a = CTools::DegToRadNormalized(i * step + m_dStartAngle);
        CReal s = sin(a);
        if (!IsClockwise())
            s = -s;
        const CReal c = cos(a);
        m_pRim1[i] = Vec3((m_dRadius1 * s).GetValue(), (m_dRadius1 * c).GetValue(), 0.0);
        m_pRim2[i] = Vec3((m_dRadius2 * s).GetValue(), (m_dRadius2 * c).GetValue(), m_dHeight);
    }
    m_nCount = m_nSegments + 1;
}

// The strips are not closed; a partial sweep stays open between its last and first point.
void CPartialCylinder::DrawRimStrips() const
{
    for (const Vec3* rim : {m_pRim1, m_pRim2})
    {
        glBegin(GL_LINE_STRIP);
        for (int i = 0; i < m_nCount; ++i)
            glVertex3d(rim[i].x, rim[i].y, rim[i].z);
        glEnd();
    }
}

void CPartialCylinder::DrawWire()
{
    if (m_pRim1 == nullptr || m_pRim2 == nullptr || m_nCount <= 0)
        return;
    DrawRimStrips();
    for (int i = 0; i < m_nCount; ++i)
    {
        glBegin(GL_LINES);
        glVertex3d(m_pRim1[i].x, m_pRim1[i].y, m_pRim1[i].z);
        glVertex3d(m_pRim2[i].x, m_pRim2[i].y, m_pRim2[i].z);
        glEnd();
    }
}

// Draws the side surface and the rim outlines, without end caps, in whatever colour is current.
void CPartialCylinder::DrawSolid()
{
    if (m_pRim1 == nullptr || m_pRim2 == nullptr || m_nCount <= 0)
        return;
    glBegin(GL_QUAD_STRIP);
    for (int i = 0; i < m_nCount; ++i)
    {
        const int next = i + 1 < m_nCount ? i + 1 : 0;
        const Vec3* corners[3] = {&m_pRim1[i], &m_pRim1[next], &m_pRim2[i]};
        for (int k = 0; k < 3; ++k)
        {
            // Corner k fills elements 3k to 3k + 2; the corner order decides which way the normal
            // points.
            m_fTriangle[k * 3 + 0] = static_cast<float>(corners[k]->x);
            m_fTriangle[k * 3 + 1] = static_cast<float>(corners[k]->y);
            m_fTriangle[k * 3 + 2] = static_cast<float>(corners[k]->z);
        }
        TriangleNormal(m_fTriangle, m_fNormal);
        // OpenGL applies the current normal to the vertices that follow, so it must be set before
        // the pair.
        glNormal3f(m_fNormal[0], m_fNormal[1], m_fNormal[2]);
        glVertex3d(m_pRim1[i].x, m_pRim1[i].y, m_pRim1[i].z);
        glVertex3d(m_pRim2[i].x, m_pRim2[i].y, m_pRim2[i].z);
    }
    glEnd();
    // Comes after glEnd because glBegin blocks cannot be nested.
    DrawRimStrips();
}
