// CPP drawing: the wall outline, face and dashed edge of a PP vertex, the
// markers, the display lists of the vertex and its info text.
#include "model/CPP.h"
#include "core/ZavTyp.h"

#include "model/CGLListJanitor.h"
#include "model/CGLSharedList.h"
#include "model/ModelGL.h"

#include <GL/gl.h>

#include <memory>
#include <vector>

namespace
{
// Draws an outline vertex: Render sets the pick name and hands over to DrawSolid or DrawWireframe,
// which choose a circle, an arc, a face or a line by the vertex's own type and its owner's. The
// straight shapes read m_fEdgePoints as points of three floats each, so P + 6 is point 2. Lists
// come in two sorts: those in the slots of m_pVertexLists, which belong to one vertex, and the
// marker lists, which vertices share until the last counted user goes. A slot's list is recorded
// between BeginVertexList and EndVertexList and replayed until it is released.
void Vertex(const float* p) { glVertex3fv(p); }

void Line(const float* a, const float* b)
{
    Vertex(a);
    Vertex(b);
}

// The markers (a cross, a diamond) draw the same for every vertex of a
// size: one list of each shape and size in a context serves them all. A
// list per vertex made one list per vertex and marker, and the driver's
// store of small lists takes longer for each new list the more there are.
struct MarkerShape
{
    bool bDiamond;
    float fHalf;
    // Held by pointer so that the reference MarkerList returns stays good when a later push_back
    // moves the shapes.
    std::unique_ptr<CGLSharedList> pList;
};

struct MarkerLists
{
    std::vector<MarkerShape> shapes;
    int nUsers = 0; // the vertices alive
};

MarkerLists& Markers()
{
    // Kept to the end: vertices may outlive the statics.
    static MarkerLists* s_pMarkers = new MarkerLists();
    return *s_pMarkers;
}

CGLSharedList& MarkerList(bool bDiamond, float fHalf)
{
    MarkerLists& m = Markers();
    // The size is compared exactly, so 5.0f finds the list made for 5.0f, while a size that
    // differs in the last bit gets a list of its own. The search is linear, which suits a handful
    // of sizes.
    for (MarkerShape& shape : m.shapes)
        if (shape.bDiamond == bDiamond && shape.fHalf == fHalf)
            return *shape.pList;
    m.shapes.push_back({bDiamond, fHalf, std::make_unique<CGLSharedList>()});
    // The cache itself is the one user of each list; NoteMarkerUser takes that use back before it
    // clears the shapes.
    m.shapes.back().pList->AddUser();
    return *m.shapes.back().pList;
}
} // namespace

// Counts vertices in and out. Calls must pair up: one out too many brings the count to zero early
// and drops the lists while vertices still draw with them.
void CPP::NoteMarkerUser(bool bIn)
{
    MarkerLists& m = Markers();
    if (bIn)
    {
        ++m.nUsers;
        return;
    }
    if (--m.nUsers > 0)
        return;
    // The last vertex went: the lists go in every context.
    for (MarkerShape& shape : m.shapes)
        shape.pList->RemoveUser();
    m.shapes.clear();
}

// ---- vertex display lists ----------------------------------------------------------

bool CPP::BeginVertexList(int i)
{
    if (GetVertexDisplayList(i) != -1)
    {
        glCallList(static_cast<GLuint>(m_pVertexLists->nList[i]));
        return true;
    }
    if (!m_pVertexLists)
        m_pVertexLists = std::make_unique<VertexLists>();
    int& nList = m_pVertexLists->nList[i];
    nList = static_cast<int>(glGenLists(1));
    // A list id means something only in the context that made it, so ReleaseVertexList needs this
    // to delete the list in the right place.
    m_pVertexLists->pContext = CGLListJanitor::GetCurrentContext();
    // Compiling and executing at once makes the recording pass show on screen too, so the first
    // frame is not missing the shape.
    glNewList(static_cast<GLuint>(nList), GL_COMPILE_AND_EXECUTE);
    return false;
}

void CPP::EndVertexList() { glEndList(); }

void CPP::ReleaseVertexList(int i)
{
    if (!m_pVertexLists)
        return;
    // A negative i releases all slots: -1 runs k from 0 to 6, while 5 runs k for 5 alone.
    for (int k = (i < 0 ? 0 : i); k <= (i < 0 ? 6 : i); ++k)
    {
        int& nList = m_pVertexLists->nList[k];
        if (nList == -1)
            continue;
        CGLListJanitor::DeleteList(m_pVertexLists->pContext, nList);
        nList = -1;
    }
}

void CPP::DeleteDisplayLists()
{
    // This must come before the base class call: it sets m_nDisplayList1 and m_nDisplayList2 to
    // -1, and they may hold ids of circle lists that other vertices still replay.
    if (ReleaseCircleLists())
        NoteSharedListDropped();
    C3DObject::DeleteDisplayLists();
    if (ArrowPair* p = PeekArrows())
    {
        p->arrow1.DeleteDisplayList();
        p->arrow2.DeleteDisplayList();
    }
    ReleaseVertexList(-1);
}

// ---- colours and dispatch ------------------------------------------------------------

int CPP::GetDisplayColor()
{
    // A selected vertex, or one without a parent, shows its own colour; otherwise it follows its
    // parent.
    if (GetSelectState() != 0 || !m_pParentBT)
        return GetDrawColor();
    return m_pParentBT->GetDrawColor();
}

bool CPP::HasArrowOwnerType()
{
    const int t = m_nOwnerType;
    return t == ZavTyp::kPML || t == ZavTyp::kPSF || t == ZavTyp::kPSG || t == ZavTyp::kPAF ||
           t == ZavTyp::kPFY || t == ZavTyp::kPFZ || t == ZavTyp::kPZF || IsOnPlatte();
}

// In DrawSolid this group gets a dashed edge line instead of a face, and flat arcs. It overlaps
// HasArrowOwnerType but is not a subset of it: kPSZ is only here.
bool CPP::IsGroupA()
{
    return m_nOwnerType == ZavTyp::kPML || m_nOwnerType == ZavTyp::kPSF ||
           m_nOwnerType == ZavTyp::kPSZ || IsOnPlatte();
}

void CPP::Render()
{
    if (!IsDrawn())
        return;
    const bool bNoDepth = m_pParentBT && m_pParentBT->GetTyp() == ZavTyp::kPZF;
    if (bNoDepth)
        glDisable(GL_DEPTH_TEST);
    {
        CGLMatrixScope scope;
        // Replaces the top of the name stack, so in selection mode the caller must have pushed a
        // name already. The straight shapes push this name plus 1 on top of it.
        glLoadName(static_cast<GLuint>(GetPickName()));
        if (IsDrawSolid())
            DrawSolid();
        else
            DrawWireframe();
    }
    if (bNoDepth)
        glEnable(GL_DEPTH_TEST);
}

bool CPP::TakesDrawingFlagsFromOwner() const
{
    // A board draws its outline's vertices, a face polygon (PSF, PML) its
    // chain's, each after setting their solid and edge flags (but a circle
    // centre's); drawn as an object of its own a vertex draws by its own.
    if (m_nTyp == ZavTyp::kMP || IsSpreadable() || !m_pParentBT)
        return false;
    const int nOwner = m_pParentBT->GetTyp();
    return m_pParentBT->IsPlatte() || nOwner == ZavTyp::kPSF || nOwner == ZavTyp::kPML;
}

namespace
{
// The MP frame: its centre, lowered by a negative depth with explicit z.
void MoveToCentre(const float* P0, float dz) { glTranslatef(P0[0], P0[1], P0[2] + dz); }
} // namespace

void CPP::DrawWireframe()
{
    const int c = GetDisplayColor();
    {
        CGLMatrixScope scope;
        if (m_nTyp == ZavTyp::kMP)
        {
            // DrawVertex works with the absolute depth, so a negative one has to move the frame
            // instead. With z 0 and depth -5 the frame sits at -5 and the cylinder, which starts 1
            // below and is 5 + 2 high, spans -6 to 1. Unmoved it would span -1 to 6.
            const bool bDz = m_bZVorgabe && m_dTiefe < 0 &&
                             !(m_pParentBT && m_pParentBT->GetTyp() == ZavTyp::kPFY);
            MoveToCentre(m_fEdgePoints, bDz ? static_cast<float>(m_dTiefe) : 0.0f);
            DrawVertex(c);
        }
        else if (m_nTyp == ZavTyp::kKB)
        {
            ModelGL::SetPaletteColor(c);
            // Mode 2 lets the arc use m_dTiefe when m_bZVorgabe is set; any other mode draws it
            // flat.
            DrawArc(2);
        }
        else
            DrawPickList(c);
    }
    if (HasArrowOwnerType())
    {
        CGLMatrixScope scope;
        GetArrow1().SetColor(c);
        GetArrow1().Draw();
    }
}

void CPP::DrawSolid()
{
    // The code below reads the parent's type without a further check, so this return must stay
    // first.
    if (!m_pParentBT)
        return;
    const int c = GetDisplayColor();
    if (HasArrowOwnerType())
        GetArrow1().SetColor(c);
    const bool bWire = IsDrawWire();
    if (bWire)
    {
        glEnable(GL_BLEND);
        glDisable(GL_DEPTH_TEST);
        ModelGL::SetPaletteColor4(c, 100);
    }
    else
    {
        // Switched off explicitly, because the wire branch leaves blending on when it is done.
        glDisable(GL_BLEND);
        ModelGL::SetPaletteColor(c);
    }
    {
        CGLMatrixScope scope;
        const float lift = GetMarkerLift();
        const float* P = m_fEdgePoints;
        const bool bSel = GetSelectState() != 0;
        if (m_nTyp == ZavTyp::kMP)
        {
            const bool bDz = m_bZVorgabe && m_dTiefe < 0 && m_pParentBT->GetTyp() != ZavTyp::kPFY;
            MoveToCentre(P, bDz ? static_cast<float>(m_dTiefe) : 0.0f);
            // IsOnPlatte alone already makes IsGroupA true, so this test comes down to lying on a
            // board: such a circle gets its outline only.
            if (IsGroupA() && IsOnPlatte())
                DrawVertex(c);
            else
            {
                DrawCircleBody();
                // Passing the edge colour also keeps DrawVertex from drawing a second leader line,
                // as DrawCircleBody has drawn one for a selected vertex.
                if (IsShowEdges())
                    DrawVertex(GetEdgesColor());
            }
        }
        else if (m_nTyp == ZavTyp::kKB)
        {
            DrawArc(IsGroupA() ? 1 : 2);
            // The leader line starts at point 1 for group A and at point 0 for the others.
            const float* Q = IsGroupA() ? P + 3 : P;
            if (bSel)
                DrawLeaderLine(Q[0], Q[1], Q[2] + lift);
        }
        else
        {
            if (IsGroupA())
                DrawBoardEdgeLine();
            else
            {
                DrawPPFace();
                GetArrow1().Draw();
            }
            if (bSel)
                DrawLeaderLine(P[0], P[1], P[2] + lift);
        }
    }
    if (bWire)
        glEnable(GL_DEPTH_TEST);
}

// ---- PP shapes -------------------------------------------------------------------------

void CPP::DrawPickList(int nColor)
{
    // Colour and line width stay outside the list, so a selection change needs no new recording.
    // The points and the pick name are frozen inside it, so a change to either needs
    // ReleaseVertexList first.
    ModelGL::SetPaletteColor(nColor);
    CTools::SetLineWidthDelta(1.0f);
    if (GetVertexDisplayList(0) != -1)
    {
        glCallList(static_cast<GLuint>(m_pVertexLists->nList[0]));
        return;
    }
    if (!IsPrevPointValid())
        return;
    BeginVertexList(0);
    const float* P = m_fEdgePoints;
    glPushName(static_cast<GLuint>(GetPickName() + 1));
    glBegin(GL_LINES);
    // The four sides run 0-1, 0-2, 1-3 and 2-3, which closes the quad without its diagonals.
    Line(P, P + 3);
    Line(P, P + 6);
    Line(P + 3, P + 9);
    Line(P + 6, P + 9);
    glEnd();
    glPopName();
    EndVertexList();
}

void CPP::DrawPPFace()
{
    CTools::SetLineWidthDelta(1.0f);
    // Drawn as it is, without a list: one quad and two lines cost less to
    // send again than a list of their own to make and keep.
    const float* P = m_fEdgePoints;
    const bool bValid = IsPrevPointValid();
    glPushName(static_cast<GLuint>(GetPickName() + 1));
    if (bValid)
    {
        glBegin(GL_LINES);
        Line(P, P + 6);
        Line(P + 3, P + 9);
        glEnd();
    }
    float tri[9], n[3];
    // (P1, P0, P2): points 1, 0 and 2 of the edge-point array.
    CopyTriangleVertices(P, 1, 0, 2, tri);
    TriangleNormal(tri, n);
    glBegin(GL_QUADS);
    glNormal3fv(n);
    if (bValid)
    {
        // The order 0, 2, 3, 1 walks round the rim; 0, 1, 2, 3 would cross over itself.
        Vertex(P);
        Vertex(P + 6);
        Vertex(P + 9);
        Vertex(P + 3);
    }
    glEnd();
    glFrontFace(GL_CCW);
    glPopName();
}

void CPP::DrawBoardEdgeLine()
{
    if (!m_pParentBT)
        return;
    ModelGL::SetPaletteColor(GetDisplayColor());
    CTools::SetLineWidthDelta(1.0f);
    // Drawn as it is, without a list: a list of one line costs more to
    // make and keep than the line (a board's outline has one per vertex).
    const float* P = m_fEdgePoints;
    const float lift = GetMarkerLift();
    glPushName(static_cast<GLuint>(GetPickName() + 1));
    glEnable(GL_LINE_STIPPLE);
    // GL reads the pattern from its lowest bit, so the line starts with four pixels off, then four
    // on, and repeats.
    glLineStipple(1, 0xF0F0);
    if (IsPrevPointValid())
    {
        glBegin(GL_LINES);
        glVertex3f(P[6], P[7], P[8] + lift);
        glVertex3f(P[0], P[1], P[2] + lift);
        glEnd();
    }
    glDisable(GL_LINE_STIPPLE);
    glPopName();
}

// ---- markers -------------------------------------------------------------------------------

void CPP::DrawCrossMarker(float h)
{
    // The colour is set before the shared list is called and is not part of it, so vertices of
    // different colours can replay the same list.
    ModelGL::SetPaletteColor(GetDisplayColor());
    MarkerList(false, h).CallOrRecord([h] {
        glTranslatef(0, 0, 0);
        glPushMatrix();
        glBegin(GL_LINES);
        glVertex3f(-h, -h, 0);
        glVertex3f(h, h, 0);
        glVertex3f(-h, h, 0);
        glVertex3f(h, -h, 0);
        glEnd();
        glPopMatrix();
    });
}

void CPP::DrawCross(float x, float y, float z, float fHalf)
{
    CGLMatrixScope scope;
    glTranslatef(x, y, z);
    DrawCrossMarker(fHalf);
}

void CPP::DrawMarker()
{
    if (IsDrawn())
        DrawCross(m_fEdgePoints[0], m_fEdgePoints[1], m_fEdgePoints[2] + GetMarkerLift(), 5.0f);
}

void CPP::DrawPrevMarker()
{
    // Floats 6 to 8 hold the previous point, which may be read only while IsPrevPointValid holds.
    if (IsDrawn() && IsPrevPointValid())
        DrawCross(m_fEdgePoints[6], m_fEdgePoints[7], m_fEdgePoints[8] + GetMarkerLift(), 5.0f);
}

void CPP::DrawMarker2(float fHalf)
{
    if (!IsDrawn())
        return;
    CGLMatrixScope scope;
    glTranslatef(m_fEdgePoints[0], m_fEdgePoints[1], m_fEdgePoints[2] + GetMarkerLift());
    DrawDiamond(fHalf);
}

void CPP::DrawDiamond(float h)
{
    ModelGL::SetPaletteColor(GetDisplayColor());
    MarkerList(true, h).CallOrRecord([h] {
        glTranslatef(0, 0, 0);
        glPushMatrix();
        glBegin(GL_LINE_STRIP);
        glVertex3f(0, h, 0);
        glVertex3f(-h, 0, 0);
        glVertex3f(0, -h, 0);
        glVertex3f(h, 0, 0);
        glVertex3f(0, h, 0);
        glEnd();
        glPopMatrix();
    });
    C3DObject* pParent = m_pParentBT;
    const bool bTake = pParent && pParent->GetSelectState() != 0 && !pParent->IsPlatte();
    // The label data is copied once, when the parent is first seen selected, from the parent's RBE
    // parent if it has one. When the parent is no longer selected the position is marked invalid,
    // so the next selection copies afresh.
    if (bTake && !HasLabelPosition())
    {
        C3DObject* pFrom = pParent->GetParentRBE() ? pParent->GetParentRBE() : pParent;
        SetLabelPosition(pFrom->GetLabelX(), pFrom->GetLabelY(), pFrom->GetMarkerColor(),
                         pFrom->IsMarkerSphere(), pFrom->GetSphereRadius(),
                         pFrom->GetMarkerDrawStyle(), pFrom->GetMarkerAlpha(),
                         pFrom->GetLabelDepth());
        // The origin is the marker itself here, as DrawMarker2 has already moved the frame to the
        // vertex.
        DrawLeaderLine(0, 0, 0);
    }
    else if (!bTake && HasLabelPosition())
        SetLabelPositionValid(false);
}

BOOL CPP::IsAtPosition(float x, float y, float z)
{
    const float* P = m_fEdgePoints;
    return CTools::IsEqual(P[0], x) && CTools::IsEqual(P[1], y) && CTools::IsEqual(P[2], z);
}

// ---- texts -------------------------------------------------------------------------------------

CString CPP::GetOrientationText()
{
    // The cast cuts off the fraction, so 2.9 gives word 2. The range check guards the array index:
    // 4 gives an empty text.
    const int o = static_cast<int>(m_dPP_PM_4);
    return (o >= 0 && o <= 3) ? CString(kArcWords[o]) : CString();
}

CString CPP::GetTypeName() { return C3DObject::GetTypeName(); }

CString CPP::GetInfoText()
{
    // The strings N returns are temporaries, which live until the Format call they are passed to
    // has finished. The LPCTSTR casts are needed because Format takes variable arguments.
    auto N = [](CReal v) { return CTools::DoubleToString(static_cast<double>(v)); };
    const CString t = GetTypeName();
    // The field shown as t differs by branch: m_dPP_PM_4 for MP, m_dPP_PM_5 for KB, m_dPP_PM_3
    // under a PML or PSF owner, and m_dTiefe for the rest.
    CString s;
    if (m_nTyp == ZavTyp::kMP)
        s.Format(_T("Typ: %s, x: %s, y: %s, z: %s, r: %s, t: %s, i: %i, a: %s, g: %s"), (LPCTSTR)t,
                 (LPCTSTR)N(m_dPP_PM_1), (LPCTSTR)N(m_dPP_PM_2), (LPCTSTR)N(GetZ()),
                 (LPCTSTR)N(m_dRadius), (LPCTSTR)N(m_dPP_PM_4), GetIndex(), (LPCTSTR)N(m_dWinkel),
                 (LPCTSTR)N(m_dNeigungsWinkel));
    else if (m_nTyp == ZavTyp::kKB)
        s.Format(_T("Typ: %s, x: %s, y: %s, z: %s, r: %s, or: %s, t: %s, i: %i, a: %s:"),
                 (LPCTSTR)t, (LPCTSTR)N(m_dPP_PM_1), (LPCTSTR)N(m_dPP_PM_2), (LPCTSTR)N(GetZ()),
                 (LPCTSTR)N(m_dRadius), (LPCTSTR)GetOrientationText(), (LPCTSTR)N(m_dPP_PM_5),
                 GetIndex(), (LPCTSTR)N(m_dWinkel));
    else if (m_nOwnerType == ZavTyp::kPML || m_nOwnerType == ZavTyp::kPSF)
        s.Format(_T("Typ: %s, x: %s, y: %s, z: %s, t: %s"), (LPCTSTR)t, (LPCTSTR)N(m_dPP_PM_1),
                 (LPCTSTR)N(m_dPP_PM_2), (LPCTSTR)N(GetZ()), (LPCTSTR)N(m_dPP_PM_3));
    else
        s.Format(_T("Typ: %s, x: %s, y: %s, z: %s, t: %s, a: %s, i: %s"), (LPCTSTR)t,
                 (LPCTSTR)N(m_dPP_PM_1), (LPCTSTR)N(m_dPP_PM_2), (LPCTSTR)N(GetZ()),
                 (LPCTSTR)N(m_dTiefe), (LPCTSTR)N(m_dWinkel),
                 (LPCTSTR)CTools::IntToString(GetIndex()));
    return s;
}

// A board parent is itself the answer; any other parent is asked in turn. Without a parent the
// result is null, so callers must check it.
C3DObject* CPP::GetOwningPart()
{
    if (!m_pParentBT)
        return nullptr;
    if (m_pParentBT->IsPlatte())
        return m_pParentBT;
    return m_pParentBT->GetOwningPart();
}
