// The nail glyph: a GLU cylinder along +z from its anchor.
#include "operations/nails/CNagel3D.h"

#include "core/ZavPalette.h"
#include "model/CGLSharedList.h"
#include "model/ModelGL.h"
#include "core/ZavTyp.h"

#include <GL/glu.h>

// Draws one nail as a cylinder that Init places and Draw shows. Init stores anchor, angles and
// size; Draw sets colour and matrix, then has the shaft drawn through a list shared by the glyphs.
// Constructors and destructor keep the instance count and the list's user count in step.
int CNagel3D::s_nInstances = 0;

CGLSharedList& CNagel3D::ShaftList()
{
    static CGLSharedList s_list;
    return s_list;
}

CNagel3D::CNagel3D(CZavFile* pOwner) : C3DObject(pOwner, ZavTyp::kNone)
{
    ++s_nInstances;
    ShaftList().AddUser();
}

CNagel3D::CNagel3D(const CNagel3D& src)
    : C3DObject(src), m_bWireframe(src.m_bWireframe), m_bVisible(src.m_bVisible),
      m_nKind(src.m_nKind), m_fShaftRadius(src.m_fShaftRadius), m_nLength(src.m_nLength)
{
    for (int i = 0; i < 3; ++i)
    {
        m_fColor[i] = src.m_fColor[i];
        m_fPos[i] = src.m_fPos[i];
        m_fRot[i] = src.m_fRot[i];
    }
    ++s_nInstances;
    // A copy registers as a user of its own, because its destructor will remove one.
    ShaftList().AddUser();
}

CNagel3D::~CNagel3D()
{
    --s_nInstances;
    ShaftList().RemoveUser();
}

void CNagel3D::Init(int nKind, float x, float y, float z, float fRotX, float fRotY, float fRotZ)
{
    m_nKind = nKind;
    m_fColor[0] = m_fColor[1] = m_fColor[2] = 0.2f;
    // The anchor is stored reversed, as z, y, x; Draw reads it back from index 2 down to 0.
    m_fPos[0] = z;
    m_fPos[1] = y;
    m_fPos[2] = x;
    m_fRot[0] = fRotX;
    m_fRot[1] = fRotY;
    m_fRot[2] = fRotZ;
    SetDimensions(nKind);
}

// Kind 0 sets length 40, so the radius is 2 * 40 * 0.04 = 3.2; another kind keeps the length it
// had.
void CNagel3D::SetDimensions(int nKind)
{
    if (nKind == 0)
        m_nLength = 40;
    m_fShaftRadius = 2.0f * static_cast<float>(m_nLength) * 0.04f;
}

void CNagel3D::Draw(int nColor)
{
    if (!m_bVisible)
        return;
    const ZavPalette::Rgb& c = ZavPalette::Get(nColor);
    m_fColor[0] = c.b;
    m_fColor[1] = c.g;
    m_fColor[2] = c.r;
    if (nColor == 1) // drawn dark: yellow nails would vanish on the boards
        m_fColor[0] = m_fColor[1] = m_fColor[2] = 0.2f;
    CGLMatrixScope outer;
    glTranslatef(m_fPos[2], m_fPos[1], m_fPos[0]);
    // The casts drop fractions, so the 0.2 set for colour 1 becomes 0, which is black.
    CTools::SetColor3ub(static_cast<unsigned char>(m_fColor[2]),
                        static_cast<unsigned char>(m_fColor[1]),
                        static_cast<unsigned char>(m_fColor[0]));
    CGLMatrixScope inner;
    // The last rotation acts first: the shaft turns about z, then y, then x, and only then moves
    // to the anchor.
    glRotatef(m_fRot[0], 1, 0, 0);
    glRotatef(m_fRot[1], 0, 1, 0);
    glRotatef(m_fRot[2], 0, 0, 1);
    DrawShaft();
}

void CNagel3D::DrawShaft()
{
    ShaftList().CallOrRecord([this] {
        GLUquadric* q = gluNewQuadric();
        CGLMatrixScope scope;
        gluQuadricDrawStyle(q, m_bWireframe ? GLU_LINE : GLU_FILL);
        gluQuadricNormals(q, GLU_SMOOTH);
        // The tube starts at z = 0 and has one stack per unit of length.
        gluCylinder(q, m_fShaftRadius, m_fShaftRadius, m_nLength, 20, m_nLength);
        gluDeleteQuadric(q);
    });
}
