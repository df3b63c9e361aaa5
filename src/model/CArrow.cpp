// CArrow: points, placement and drawing of the arrow glyph and its tool
// cylinder.
#include "model/CArrow.h"
#include "core/ZavTyp.h"

#include "model/C3DObject.h"
#include "model/CGLListJanitor.h"
#include "model/ModelGL.h"

#include <GL/glu.h>

#include <cmath>

// Draws an arrow of plain lines along its own z axis, with an optional wire cylinder at its tip.
// Setup and SetPlacement store the values, Draw builds the transformation and draws the lines
// directly, and the cylinder comes from a display list that is recorded at first use. The points
// are derived from size and half width, so they have to be computed again after either changes.
// The object owns that list and gives it up on destruction.
CArrow::CArrow(C3DObject* pOwner) : m_pOwner(pOwner), m_dSize(5.0), m_dHalfWidth(2.0)
{
    ComputePoints();
}

CArrow::CArrow(const CArrow& other)
    : CObject(), m_pOwner(other.m_pOwner), m_dSize(other.m_dSize), m_dHalfWidth(other.m_dHalfWidth)
{
    Assign(other);
    // The copy starts without a list. If it shared the number, both destructors would delete the
    // same list.
    m_nDisplayList = -1;
}

CArrow::~CArrow() { DeleteDisplayList(); }

CArrow& CArrow::Assign(const CArrow& other)
{
    if (&other == this)
        return *this;
    // Owner and display list are left out: each arrow keeps its own, whatever it is assigned.
    m_nCylinderSide = other.m_nCylinderSide;
    m_fCylinderRadius = other.m_fCylinderRadius;
    m_fCylinderHeight = other.m_fCylinderHeight;
    m_bCylinder = other.m_bCylinder;
    m_bTipAtPlacement = other.m_bTipAtPlacement;
    m_bShaft = other.m_bShaft;
    m_bVisible = other.m_bVisible;
    m_fTransX = other.m_fTransX;
    m_fTransY = other.m_fTransY;
    m_fTransZ = other.m_fTransZ;
    m_fRotX = other.m_fRotX;
    m_fRotY = other.m_fRotY;
    m_fRotZ = other.m_fRotZ;
    m_nColor = other.m_nColor;
    m_fLineWidth = other.m_fLineWidth;
    for (int i = 0; i < 18; ++i)
        m_fPoints[i] = other.m_fPoints[i];
    m_dSize = other.m_dSize;
    m_dHalfWidth = other.m_dHalfWidth;
    return *this;
}

void CArrow::ComputePoints()
{
    const float S = static_cast<float>(m_dSize.GetValue());
    const float W = static_cast<float>(m_dHalfWidth.GetValue());
    // The tip is at the origin, the four head corners form a square at depth -S, and the shaft
    // ends at -5 S. With the initial S 5 and W 2 the first corner is (2, 2, -5) and the tail (0,
    // 0, -25).
    const float pts[18] = {0, 0, 0, W, W, -S, W, -W, -S, -W, -W, -S, -W, W, -S, 0, 0, -5 * S};
    for (int i = 0; i < 18; ++i)
        m_fPoints[i] = pts[i];
}

void CArrow::Setup(int nHalfWidth, int nSize, float fLineWidth, int nColor, int bShaft,
                   int bTipAtPlacement, int bCylinder, float fRadius, float fHeight,
                   int nCylinderSide)
{
    m_dHalfWidth = static_cast<double>(nHalfWidth);
    m_dSize = static_cast<double>(nSize);
    m_fLineWidth = fLineWidth;
    m_nColor = nColor;
    m_bShaft = bShaft;
    m_bTipAtPlacement = bTipAtPlacement;
    // Setup switches the arrow off and leaves the points as they were. SetPlacement has to follow
    // to compute them from the new sizes, and SetVisible(1) before Draw shows anything.
    m_bVisible = 0;
    m_bCylinder = bCylinder;
    m_fCylinderRadius = fRadius;
    m_fCylinderHeight = fHeight;
    m_nCylinderSide = nCylinderSide;
}

void CArrow::SetPlacement(float fRotX, float fRotY, float fRotZ, float fTransX, float fTransY,
                          float fTransZ, int bCylinder, float fRadius, float fHeight,
                          int nCylinderSide)
{
    m_fRotX = fRotX;
    m_fRotY = fRotY;
    m_fRotZ = fRotZ;
    m_fTransX = fTransX;
    m_fTransY = fTransY;
    m_fTransZ = fTransZ;
    m_bCylinder = bCylinder;
    m_fCylinderRadius = fRadius;
    m_fCylinderHeight = fHeight;
    m_nCylinderSide = nCylinderSide;
    ComputePoints();
}

float CArrow::AngleOfVector(const float* a, const float* b, int* pnError)
{
    return C3DObject::AngleFromVector(a[0], a[1], b[0], b[1], pnError);
}

void CArrow::DeleteDisplayList()
{
    if (m_nDisplayList == -1)
        return;
    // A list number means something only in the OpenGL context it was made in, so the context
    // stored at recording goes along with it.
    CGLListJanitor::DeleteList(m_pListContext, m_nDisplayList);
    m_nDisplayList = -1;
}

void CArrow::Draw()
{
    if (!m_bVisible)
        return;
    CGLMatrixScope glyphScope;
    CGLMatrixScope placeScope;
    // OpenGL applies the last call to the points first: the tail shift, then the turns about y, x
    // and z, and finally this translation. Changing the order of the calls would move the arrow
    // elsewhere.
    glTranslatef(m_fTransX, m_fTransY, m_fTransZ);
    CGLMatrixScope turnZScope;
    glRotatef(m_fRotZ, 0.0f, 0.0f, 1.0f);
    CGLMatrixScope turnXYScope;
    glRotatef(m_fRotX, 1.0f, 0.0f, 0.0f);
    glRotatef(m_fRotY, 0.0f, 1.0f, 0.0f);
    CGLMatrixScope tailScope;
    if (!m_bTipAtPlacement) // the tail comes to the placement point
        glTranslatef(0.0f, 0.0f, 5.0f * static_cast<float>(m_dSize.GetValue()));
    DrawArrowLines();
    if (m_bCylinder && m_fCylinderRadius != 0.0f)
    {
        CGLMatrixScope sideScope;
        // The shift comes before the turn below and so runs along the arrow's y axis, which makes
        // the cylinder touch the axis with its side instead of being centred on it.
        if (m_nCylinderSide == 1)
            glTranslatef(0.0f, m_fCylinderRadius, 0.0f);
        else if (m_nCylinderSide == 2)
            glTranslatef(0.0f, -m_fCylinderRadius, 0.0f);
        CGLMatrixScope upScope;
        // A GLU cylinder grows along z; the quarter turn about y lays it along x, across the
        // arrow.
        glRotatef(90.0f, 0.0f, 1.0f, 0.0f);
        DrawCylinder();
    }
}

void CArrow::DrawArrowLines()
{
    CGLMatrixScope scope;
    ModelGL::SetPaletteColor(m_nColor);
    CTools::SetLineWidthDelta(m_fLineWidth);
    const float* P = m_fPoints;
    glBegin(GL_LINES);
    for (int i = 1; i <= 4; ++i)
    {
        // Each point takes three floats, so corner i starts at 3 * i; each head line runs from its
        // corner to the tip P0.
        glVertex3fv(P + 3 * i);
        glVertex3fv(P);
    }
    if (m_bShaft)
    {
        glVertex3fv(P + 15);
        glVertex3fv(P);
    }
    glEnd();
}

void CArrow::DrawCylinder()
{
    const float r = m_fCylinderRadius;
    // Height 0 is drawn as 1. The sign is dropped here and read again from the member in
    // RecordCylinder, where it chooses the direction.
    const float h = m_fCylinderHeight == 0.0f ? 1.0f : std::fabs(m_fCylinderHeight);
    const float fOldWidth = CTools::GetLineWidth();
    CTools::SetLineWidthDelta(2.0f);
    if (m_nDisplayList != -1 && (m_fListRadius != r || m_fListHeight != h))
        DeleteDisplayList();
    if (m_nDisplayList != -1)
        glCallList(static_cast<GLuint>(m_nDisplayList));
    else
    {
        m_nDisplayList = static_cast<int>(glGenLists(1));
        m_pListContext = CGLListJanitor::GetCurrentContext();
        m_fListRadius = r;
        m_fListHeight = h;
        // Recording and drawing happen in one go, so the cylinder already shows in the frame that
        // creates its list.
        glNewList(static_cast<GLuint>(m_nDisplayList), GL_COMPILE_AND_EXECUTE);
        RecordCylinder(r, h);
        glEndList();
    }
    glLineWidth(fOldWidth);
}

void CArrow::RecordCylinder(float r, float h)
{
    CGLMatrixScope flipScope;
    C3DObject* pPart = m_pOwner ? m_pOwner->GetParentBauteil() : nullptr;
    const bool bMpOnSide1 =
        m_pOwner && m_pOwner->GetTyp() == ZavTyp::kMP && pPart && pPart->GetBezugsebeneSide() == 1;
    if (pPart && pPart->GetTyp() == ZavTyp::kPFY && !bMpOnSide1)
        glRotatef(180.0f, 1.0f, 0.0f, 0.0f);
    // This step and the one back below cancel out, so neither moves the cylinder.
    glTranslatef(0.0f, 0.0f, 1.0f);
    CGLMatrixScope backScope;
    glTranslatef(0.0f, 0.0f, -1.0f);
    CGLMatrixScope dirScope;
    // Before the half turn above, a height of 10 reaches from 0 to -12 in z, and a height of -10
    // from -1 to 11. The length is h + 2 in both cases.
    if (m_fCylinderHeight > 0.0f)
        glRotatef(180.0f, 1.0f, 0.0f, 0.0f);
    else
        glTranslatef(0.0f, 0.0f, -1.0f);
    GLUquadric* q = gluNewQuadric();
    // Leaving early is harmless to the recording: the caller still closes the list, which then
    // holds no cylinder.
    if (!q)
        return;
    gluQuadricDrawStyle(q, GLU_SILHOUETTE);
    gluCylinder(q, r, r, h + 2.0f, 20, static_cast<int>(h));
    gluDeleteQuadric(q);
}
