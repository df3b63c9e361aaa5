// CPP arc and circle drawing: the MP circle outline and body from GLU
// quadrics, the KB arc as a partial disk or a partial cylinder, and the
// second arrow glyph that marks their milling direction.
#include "model/CPP.h"
#include "core/ZavTyp.h"

#include "core/CPartialCylinder.h"
#include "model/ModelGL.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>

namespace
{
// A GLU quadric for one drawing.
class Quadric
{
public:
    explicit Quadric(GLenum style) : m_q(gluNewQuadric()) { gluQuadricDrawStyle(m_q, style); }
    ~Quadric() { gluDeleteQuadric(m_q); }
    Quadric(const Quadric&) = delete;
    Quadric& operator=(const Quadric&) = delete;
    GLUquadric* Get() const { return m_q; }

private:
    GLUquadric* m_q;
};

// A circle centre's body and outline (disks and a cylinder) follow from its
// radius and depth alone (and whether its part turns it over, whether it
// lies on a board): the circles of one size replay one list of each, where
// lists of their own for each made thousands of lists at the first frame.
CGLSharedShapes& CircleShapes()
{
    // Kept to the end: vertices may outlive the statics.
    static CGLSharedShapes* s_pShapes = new CGLSharedShapes();
    return *s_pShapes;
}

// The key of a circle's shape: nKind (the outline's or the body's flags),
// the radius and the depth as two floats, so that depths a float cannot
// tell apart keep lists of their own.
CGLSharedShapes::Key CircleKey(int nKind, double r, double d)
{
    const float fDepth = static_cast<float>(d);
    return {static_cast<float>(nKind), static_cast<float>(r), fDepth,
            static_cast<float>(d - fDepth)};
}

bool IsCorrectionOwner(int t)
{
    return t == ZavTyp::kPSG || t == ZavTyp::kPAF || t == ZavTyp::kPFY || t == ZavTyp::kPFZ ||
           t == ZavTyp::kPZF;
}
} // namespace

// ---- circles ---------------------------------------------------------------------------

void CPP::DrawVertex(int nColor)
{
    const float r0 = m_dPP_PM_3;
    const bool bBoard = IsOnPlatte();
    if (!IsDrawSolid() || bBoard)
        DrawCircleArrows(r0, nColor);
    ModelGL::SetPaletteColor(nColor);
    CTools::SetLineWidthDelta(GetLineWidthDelta());
    const bool bTurned = IsTurnedOver();
    const double r = std::fabs(r0);
    const double d = std::fabs(static_cast<double>(m_dTiefe));
    if (!m_pVertexLists)
        m_pVertexLists = std::make_unique<VertexLists>();
    auto outline = [bTurned, bBoard, r, d] {
        Quadric q(GLU_SILHOUETTE);
        if (bBoard)
        {
            glEnable(GL_LINE_STIPPLE);
            glLineStipple(1, 0xF0F0);
        }
        glPushMatrix();
        if (bTurned)
            glRotatef(180, 1, 0, 0);
        glTranslatef(0, 0, -1);
        gluDisk(q.Get(), 0, r, 20, 1);
        if (bBoard)
            glDisable(GL_LINE_STIPPLE);
        else
        {
            glPushMatrix();
            glTranslatef(0, 0, static_cast<float>(d + 2));
            gluDisk(q.Get(), 0, r, 20, 1);
            glPopMatrix();
            gluCylinder(q.Get(), r, r, d + 2, 20, CTools::RoundCReal(CReal(d)));
        }
        glPopMatrix();
    };
    // The list's id is kept as list 2, which the vertex does not own.
    m_nDisplayList2 = CircleShapes().Draw(m_pVertexLists->circle[1],
                                          CircleKey(2 + (bTurned ? 1 : 0) + (bBoard ? 2 : 0), r, d),
                                          static_cast<unsigned>(GetPickName() + 1), outline);
    if (GetSelectState() != 0 && nColor != GetEdgesColor())
        DrawLeaderLine(0, 0, GetMarkerLift());
}

void CPP::DrawCircleBody()
{
    const float r0 = m_dPP_PM_3;
    const int c = GetDisplayColor();
    DrawCircleArrows(r0, c);
    ModelGL::SetPaletteColor(c);
    CTools::SetLineWidthDelta(1.0f);
    const bool bTurned = IsTurnedOver();
    const double r = std::fabs(r0);
    const double d = std::fabs(static_cast<double>(m_dTiefe));
    if (!m_pVertexLists)
        m_pVertexLists = std::make_unique<VertexLists>();
    auto body = [bTurned, r, d] {
        Quadric q(GLU_FILL);
        glPushMatrix();
        if (bTurned)
            glRotatef(180, 1, 0, 0);
        glTranslatef(0, 0, -1);
        gluDisk(q.Get(), 0, r, 20, 1);
        glPushMatrix();
        glTranslatef(0, 0, static_cast<float>(d + 2));
        gluDisk(q.Get(), 0, r, 20, 1);
        glPopMatrix();
        gluCylinder(q.Get(), r, r, d + 2, 20, 20);
        glPopMatrix();
    };
    // The list's id is kept as list 1, which the vertex does not own.
    m_nDisplayList1 =
        CircleShapes().Draw(m_pVertexLists->circle[0], CircleKey(bTurned ? 1 : 0, r, d),
                            static_cast<unsigned>(GetPickName() + 1), body);
    if (GetSelectState() != 0)
        DrawLeaderLine(0, 0, GetMarkerLift());
}

bool CPP::IsTurnedOver() const
{
    return m_pParentBT && m_pParentBT->GetTyp() == ZavTyp::kPFY &&
           m_pParentBT->GetBezugsebeneSide() == 3;
}

bool CPP::ReleaseCircleLists()
{
    // The ids named shared lists, which the object must not delete.
    m_nDisplayList1 = m_nDisplayList2 = -1;
    if (!m_pVertexLists)
        return false;
    return CircleShapes().Release(m_pVertexLists->circle);
}

void CPP::DrawCircleArrows(float r, int nColor)
{
    const float rz = r > 0 ? 90.0f : 270.0f;
    const float tx = r > 0 ? -r : r;
    const float d = std::fabs(static_cast<float>(m_dTiefe));
    GetArrow2().SetPlacement(0, 90, rz, tx, 0, -1, IsCorrectionOwner(m_nOwnerType), GetArrowSize(),
                             d, GetCorrectionCodeClass());
    GetArrow2().SetColor(nColor);
    GetArrow2().SetVisible(1);
    {
        CGLMatrixScope scope;
        GetArrow2().Draw();
    }
    if (m_nOwnerType == ZavTyp::kPFY)
        return;
    GetArrow2().SetPlacement(0, 90, -rz, -tx, 0, d + 1, 0, 0, 0, 3);
    CGLMatrixScope scope;
    GetArrow2().SetColor(nColor);
    GetArrow2().Draw();
}

// ---- arcs -------------------------------------------------------------------------------

void CPP::DrawArc(int nMode)
{
    const float a = AngleFromVector(m_dPrevX, m_dPrevY, m_dPP_PM_1, m_dPP_PM_2, nullptr);
    CGLMatrixScope outer;
    float mx = 0, my = 0;
    GetChordMidpoint(mx, my);
    float z = GetZ();
    if (m_pParentBT && m_pParentBT->GetTyp() == ZavTyp::kPFY)
    {
        const float y = my;
        my = z;
        z = -y;
    }
    glTranslatef(mx, my, z);
    CGLMatrixScope rotated;
    int k = static_cast<int>(m_dPP_PM_4);
    k = k == 2 ? 1 : (k == 3 ? 0 : k);
    if (k == 0)
        glRotatef(a - 180.0f, 0, 0, 1);
    else if (k == 1)
        glRotatef(a, 0, 0, 1);
    CGLMatrixScope body;
    DrawArcBody(nMode);
    GetArrow2().SetColor(GetSelectState() == 0 && m_pParentBT ? m_pParentBT->GetDrawColor()
                                                              : GetDrawColor());
    GetArrow2().Draw();
}

void CPP::DrawArcBody(int nMode)
{
    const float L = CTools::Distance2D(m_dPP_PM_1, m_dPP_PM_2, m_dPrevX, m_dPrevY);
    const float r = m_dPP_PM_3;
    if (!(CTools::IsLess(L, 2.0f * r) || CTools::IsGreater(L, 0.0f)))
        return;
    const float d = GetCentreDistance(L);
    if (d != -2147483648.0f)
    {
        const float h = GetHalfAngle(L);
        CGLMatrixScope shift;
        glTranslatef(0, d, GetMarkerLift());
        CGLMatrixScope inner;
        const CReal depth = (nMode == 2 && m_bZVorgabe) ? m_dTiefe : CReal(0);
        if (m_dPP_PM_4 == 0 || m_dPP_PM_4 == 1)
            DrawMinorArc(m_dPP_PM_4 == 0 ? 180 : 0, h, d, depth);
        else
            DrawMajorArc(m_dPP_PM_4 == 3 ? 180 : 0, h, d, depth);
    }
    GetArrow2().SetVisible(1);
}

void CPP::DrawFlank(float fStart, float fSweep, bool bNegatePfy)
{
    const float r = m_dPP_PM_3;
    double T = m_dTiefe;
    if (bNegatePfy && m_pParentBT && m_pParentBT->GetTyp() == ZavTyp::kPFY)
        T = -T;
    const double r2 = r - T * std::tan(static_cast<double>(m_dPP_PM_7) * 3.141592653589793 / 180.0);
    CPartialCylinder cyl(r, static_cast<float>(r2), static_cast<float>(T), fStart, fSweep,
                         static_cast<int>(m_dPP_PM_4), 20);
    if (IsDrawSolid())
        cyl.DrawSolid();
    else
        cyl.DrawWire();
}

namespace
{
void FlatArc(float r, float fStart, float fSweep, bool bBoard)
{
    Quadric q(GLU_LINE);
    if (bBoard)
    {
        glEnable(GL_LINE_STIPPLE);
        glLineStipple(1, 0xF0F0);
    }
    gluPartialDisk(q.Get(), r, r, 20, 1, fStart, fSweep);
    if (bBoard)
        glDisable(GL_LINE_STIPPLE);
}
} // namespace

void CPP::DrawMinorArc(CReal offset, CReal h, CReal d, CReal depth)
{
    const bool bList = IsDrawSolid();
    if (bList && BeginVertexList(5))
        return;
    const float fStart = 180.0f - static_cast<float>(h);
    const float fSweep = 2.0f * static_cast<float>(h);
    if (depth == 0)
        FlatArc(m_dPP_PM_3, fStart, fSweep, IsOnPlatte());
    else
        DrawFlank(fStart, fSweep, true);
    GetArrow2().SetPlacement(0, 90, offset, 0, static_cast<float>(d - m_dPP_PM_3), 0,
                             IsCorrectionOwner(m_nOwnerType), GetArrowSize(),
                             static_cast<float>(m_dTiefe), GetCorrectionCodeClass());
    if (bList)
        EndVertexList();
}

void CPP::DrawMajorArc(CReal offset, CReal h, CReal d, CReal depth)
{
    const bool bList = IsDrawSolid();
    if (bList && BeginVertexList(6))
        return;
    const float fStart = 180.0f + static_cast<float>(h);
    const float fSweep = 360.0f - 2.0f * static_cast<float>(h);
    if (depth == 0)
        FlatArc(m_dPP_PM_3, fStart, fSweep, IsOnPlatte());
    else
        DrawFlank(fStart, fSweep, false);
    GetArrow2().SetPlacement(0, 90, offset, 0, static_cast<float>(d + m_dPP_PM_3), 0,
                             IsCorrectionOwner(m_nOwnerType), GetArrowSize(),
                             static_cast<float>(m_dTiefe), GetCorrectionCodeClass());
    if (bList)
        EndVertexList();
}
