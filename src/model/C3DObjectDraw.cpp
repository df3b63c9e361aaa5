// C3DObject drawing: display lists, placement of operations on their part,
// leader line, marker sphere and stroke text. Every routine leaves the
// model-view stack as deep as it found it.
#include "model/C3DObject.h"
#include "core/ZavTyp.h"

#include "model/CGLListJanitor.h"
#include "model/ModelGL.h"
#include "zavfile/CZavFile.h"

#include "core/ZavGlut.h"

#include <GL/glu.h>

#include <cmath>

namespace
{
// Types that DrawPlaced leaves in the frame it was given: no translation, no layer offset, no half
// turn and no leader line. The range test relies on the codes from kPSF to kNBR being consecutive.
bool IsFreeType(int t)
{
    return (t >= ZavTyp::kPSF && t <= ZavTyp::kNBR) || t == ZavTyp::kBefest || t == ZavTyp::kFree85;
}

float F(const CReal& r) { return static_cast<float>(r.GetValue()); }
void RotX(float a) { glRotatef(a, 1.0f, 0.0f, 0.0f); }
void RotY(float a) { glRotatef(a, 0.0f, 1.0f, 0.0f); }
} // namespace

// ---- overridable values of operation classes -------------------------------

void C3DObject::GetLabelPoint(float* pPoint) { pPoint[0] = pPoint[1] = pPoint[2] = 0.0f; }
void C3DObject::GetLabelPoint2(float* pPoint) { pPoint[0] = pPoint[1] = pPoint[2] = 0.0f; }
CReal C3DObject::GetParamTy() { return CReal(); }
CReal C3DObject::GetParamTz() { return CReal(); }
CReal C3DObject::GetParamXa() { return CReal(); }
CReal C3DObject::GetParamYa() { return CReal(); }
CReal C3DObject::GetStartX() { return CReal(); }
CReal C3DObject::GetStartY() { return CReal(); }
CReal C3DObject::GetStartDepth() { return CReal(); }
CReal C3DObject::GetDX() { return CReal(); }
CReal C3DObject::GetDY() { return CReal(); }
CReal C3DObject::GetDZ() { return CReal(); }
CReal C3DObject::GetDrehwinkel() { return CReal(); }
CReal C3DObject::GetNeigungswinkel(bool) { return CReal(); }

// ---- base drawing slots ------------------------------------------------------

void C3DObject::Render() {}
void C3DObject::DrawSolid() {}
void C3DObject::DrawWireframe() {}
void C3DObject::DrawEdges(int) {}

void C3DObject::DrawBody()
{
    if (m_bDrawSolid)
    {
        DrawSolid();
        if (m_bShowEdges)
            DrawEdges(GetEdgesColor());
    }
    else
        DrawWireframe();
}

// ---- display lists ---------------------------------------------------------

bool C3DObject::CallOrBeginList(int& nList)
{
    // -1 means nothing is recorded yet. True tells the caller that the drawing is done; after
    // false it must issue its geometry and then call EndList, or the list stays open.
    if (nList != -1)
    {
        glCallList(static_cast<GLuint>(nList));
        return true;
    }
    nList = static_cast<int>(glGenLists(1));
    m_pListContext = CGLListJanitor::GetCurrentContext();
    glNewList(static_cast<GLuint>(nList), GL_COMPILE_AND_EXECUTE);
    return false;
}

void C3DObject::EndList() { glEndList(); }

uint64_t C3DObject::s_nDrawingChanges = 0;
uint64_t C3DObject::s_nSelectionListDeletions = 0;
uint64_t C3DObject::s_nUnprojects = 0;

uint64_t C3DObject::GetDrawingChangeCount()
{
    // Deletions by the janitor count as changes, those of selection lists are taken out again: 3
    // changes, 10 deletions and 4 of them for selection give 9.
    return s_nDrawingChanges + CGLListJanitor::DeletedCount() - s_nSelectionListDeletions;
}

uint64_t C3DObject::GetUnprojectCount() { return s_nUnprojects; }

// ---- drawing watchers ----------------------------------------------------------

namespace
{
std::vector<C3DObject::DrawingWatch*>& Watches()
{
    // Built on the first call, so a watch may be added from another static object's constructor.
    // The vector holds plain pointers and owns none of them: a watch has to be removed before it
    // is destroyed.
    static std::vector<C3DObject::DrawingWatch*> s_watches;
    return s_watches;
}
} // namespace

const C3DObject* C3DObject::s_pEnding = nullptr;

void C3DObject::AddDrawingWatch(DrawingWatch* pWatch)
{
    // Removing first keeps a watch in the list once, so adding it twice does not notify it twice.
    RemoveDrawingWatch(pWatch);
    Watches().push_back(pWatch);
}

void C3DObject::RemoveDrawingWatch(DrawingWatch* pWatch) { std::erase(Watches(), pWatch); }

void C3DObject::NoteDrawingChange()
{
    // Nothing is told of an object while it ends: it was told it goes.
    if (!m_pZavFile || this == s_pEnding)
        return;
    // OnDrawingChange must not add or remove a watch, since that would invalidate the iterators of
    // this loop.
    for (DrawingWatch* p : Watches())
        p->OnDrawingChange(this);
}

C3DObject::EndingScope::EndingScope(C3DObject* pObject) : m_pPrevious(s_pEnding)
{
    if (pObject->m_pZavFile)
        for (DrawingWatch* p : Watches())
            p->OnObjectEnding(pObject);
    // Set after the watchers have heard of the ending, so that later NoteDrawingChange calls for
    // this object stay silent. Scopes nest: if B ends while A is ending, the destructor of B's
    // scope puts A back.
    s_pEnding = pObject;
}

C3DObject::EndingScope::~EndingScope() { s_pEnding = m_pPrevious; }

void C3DObject::NoteSharedListDropped()
{
    ++s_nDrawingChanges;
    NoteDrawingChange();
}

void C3DObject::ReleaseList(int& nList)
{
    if (nList == -1)
        return;
    // Watchers hear of it before the list is handed over for deletion. The -1 below makes
    // CallOrBeginList record anew at the next drawing.
    NoteDrawingChange();
    CGLListJanitor::DeleteList(m_pListContext, nList);
    nList = -1;
}

void C3DObject::DeleteDisplayLists()
{
    ReleaseList(m_nDisplayList1);
    ReleaseList(m_nDisplayList2);
}

// ---- placement ---------------------------------------------------------------

void C3DObject::DrawOnParent(CReal x, CReal y, CReal z, int nSide)
{
    CGLMatrixScope scope;
    if (m_pParentBT && m_pParentBT->IsBalken() && m_nTyp != ZavTyp::kBefest)
        DrawOnBeam(F(x), F(y), F(z), nSide);
    else
        DrawPlaced(F(x), F(y), F(z), nSide);
}

void C3DObject::DrawPlaced(float x, float y, float z, int nSide)
{
    // OpenGL applies the last issued transformation first, so a body is turned about its own
    // origin and then moved to x, y, z.
    const bool bFree = IsFreeType(m_nTyp);
    if (!bFree)
        glTranslatef(x, y, z);
    if (g_bSpreadMode && !bFree && m_nTyp != ZavTyp::kBOZ)
    {
        C3DObject* pBoard = GetParentBauteil();
        while (pBoard && !pBoard->IsPlatte())
            pBoard = pBoard->GetParentBauteil();
        // In spread mode an operation moves along z by its layer number times the step, with the
        // sign reversed on a PLA or SLA board: layer 2 at a step of 50 gives 100 or -100.
        float e = static_cast<float>(GetLayerNumber()) * g_fExplodeStep;
        if (pBoard && (pBoard->IsPLA() || pBoard->IsSLA()))
            e = -e;
        glTranslatef(0.0f, 0.0f, e);
    }
    CGLMatrixScope sideScope;
    if (nSide == 4)
        RotX(180.0f);
    CGLMatrixScope turnScope;
    if (!bFree && m_nTyp != ZavTyp::kKN)
        RotY(180.0f);
    CGLMatrixScope drawScope;
    DrawBody();
    // The line has to be drawn before the scopes close, as it ends at the origin of the
    // operation's own frame.
    if (!bFree && m_nSelectState > 0)
        DrawLeaderLine(0.0f, 0.0f, 0.0f);
}

// ---- label glyphs ------------------------------------------------------------

void C3DObject::DrawMarkerSphere(float x, float y, float z)
{
    GLUquadric* pQuadric = gluNewQuadric();
    if (!pQuadric)
        return;
    const RareValues& r = Rare();
    gluQuadricDrawStyle(pQuadric, static_cast<GLenum>(r.nMarkerDrawStyle));
    glEnable(GL_BLEND);
    // Without the depth test the sphere shows through bodies in front of it. On return blending is
    // off and the depth test on, whatever they were before.
    glDisable(GL_DEPTH_TEST);
    ModelGL::SetPaletteColor4(r.nMarkerColor, r.nMarkerAlpha);
    {
        CGLMatrixScope scope;
        glTranslatef(x, y, z);
        const int n = r.nMarkerDrawStyle == GLU_SILHOUETTE ? 10 : 50;
        gluSphere(pQuadric, r.fMarkerRadius, n, n);
    }
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    gluDeleteQuadric(pQuadric);
}

void C3DObject::DrawLeaderLine(float x, float y, float z)
{
    if (!HasLabelPosition())
        return;
    // The line and its sphere are never picked as the object.
    glLoadName(0);
    float ax = 0.0f, ay = 0.0f, az = 0.0f;
    // The label lies in window coordinates, so its point is computed back through the matrices now
    // in force; the caller's placement must therefore still be on the stack.
    UnprojectPoint(GetLabelX(), GetLabelY(), &ax, &ay, &az);
    CTools::SetLineWidthDelta(1.0f);
    ModelGL::SetPaletteColor(GetMarkerColor());
    glBegin(GL_LINES);
    glVertex3f(ax, ay, az);
    glVertex3f(x, y, z);
    glEnd();
    if (IsMarkerSphere())
        DrawMarkerSphere(x, y, z);
}

void C3DObject::DrawText3D(float x, float y, float z, float fScale, int nColor, LPCTSTR pszText)
{
    CGLMatrixScope scope;
    glDisable(GL_LIGHTING);
    glTranslatef(x, y, z);
    glScalef(fScale, fScale, fScale);
    ModelGL::SetPaletteColor(nColor);
    if (pszText)
    {
        for (const TCHAR* p = pszText; *p; ++p)
            ZavStrokeCharacter(static_cast<int>(*p & 0xFFFF));
    }
    glEnable(GL_LIGHTING);
}

void C3DObject::UnprojectPoint(int x, int y, float* pX, float* pY, float* pZ)
{
    ++s_nUnprojects;
    GLdouble model[16], proj[16];
    GLint viewport[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, model);
    glGetDoublev(GL_PROJECTION_MATRIX, proj);
    glGetIntegerv(GL_VIEWPORT, viewport);
    GLdouble ox = 0.0, oy = 0.0, oz = 0.0;
    // x and y count from the lower left corner of the window, as gluUnProject expects. If the
    // matrices cannot be inverted, the point falls on the origin of the current frame.
    if (gluUnProject(x, y, GetLabelDepth(), model, proj, viewport, &ox, &oy, &oz) == GL_FALSE)
        ox = oy = oz = 0.0;
    *pX = static_cast<float>(ox);
    *pY = static_cast<float>(oy);
    *pZ = static_cast<float>(oz);
}

void C3DObject::ProjectToScreen(float x, float y, float z)
{
    GLdouble model[16], proj[16];
    GLint viewport[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, model);
    glGetDoublev(GL_PROJECTION_MATRIX, proj);
    glGetIntegerv(GL_VIEWPORT, viewport);
    GLdouble wx = 0.0, wy = 0.0, wz = 0.0;
    // The results are window coordinates: in a viewport of 800 by 600 at 0, 0 a point in the
    // middle of the view gives 400, 300. A failed projection stores zeros.
    if (gluProject(x, y, z, model, proj, viewport, &wx, &wy, &wz) == GL_FALSE)
        wx = wy = wz = 0.0;
    m_fScreenX = static_cast<float>(wx);
    m_fScreenY = static_cast<float>(wy);
    m_fScreenDepth = static_cast<float>(wz);
}
