// CSG: the drawing of a saw cut (lines only, in its part's frame: the wire
// box of its grid, or its blade-face outlines with joining lines) and its
// info text.
#include "operations/sawcuts/CSG.h"

#include "core/CTools.h"
#include "core/ZavTyp.h"
#include "model/ModelGL.h"

#include <algorithm>
#include <cmath>

namespace
{
CString Number(const CReal& r) { return CTools::DoubleToString(r.GetValue()); }

double Distance(const Vec3& a, const Vec3& b)
{
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) +
                     (a.z - b.z) * (a.z - b.z));
}
} // namespace

void CSG::Render()
{
    if (!IsDrawn())
        return;
    // The scope must open before DrawCutGeometry, whose translation and rotations would otherwise
    // reach whatever is drawn next.
    CGLMatrixScope scope;
    glLoadName(static_cast<GLuint>(GetPickName()));
    DrawCutGeometry(dX, dY, dZ);
}

// A line from each point of the first list (as many as n and the list
// give) to its nearest point of the second; of equal distances the first.
void CSG::DrawJoiningLines(const std::vector<Vec3>& from, const std::vector<Vec3>& to, int n, int m)
{
    const size_t nFrom = std::min<size_t>(from.size(), static_cast<size_t>(n));
    const size_t nTo = std::min<size_t>(to.size(), static_cast<size_t>(m));
    // Without a target point the read of to[nBest] below would go past an empty list.
    if (nTo == 0)
        return;
    glBegin(GL_LINES);
    for (size_t i = 0; i < nFrom; ++i)
    {
        CReal best = kMissingPoint;
        size_t nBest = 0;
        for (size_t j = 0; j < nTo; ++j)
        {
            const CReal d = Distance(from[i], to[j]);
            if (d < best)
                best = d, nBest = j;
        }
        glVertex3d(from[i].x, from[i].y, from[i].z);
        glVertex3d(to[nBest].x, to[nBest].y, to[nBest].z);
    }
    glEnd();
}

// The float list holds face A's points first, so face B's strip starts at index A. Each strip
// repeats its first point to close the ring.
void CSG::DrawOutlines()
{
    const int A = m_nPointCountA, B = m_nPointCountB;
    auto strip = [this](int nFrom, int nCount) {
        glBegin(GL_LINE_STRIP);
        for (int i = 0; i < nCount; ++i)
            glVertex3fv(GetOutlinePoint(nFrom + i));
        if (nCount > 0)
            glVertex3fv(GetOutlinePoint(nFrom));
        glEnd();
    };
    strip(0, A);
    strip(A, B);
    if (A <= 0 || B <= 0)
        return;
    // Lines start from the outline with more points, so each of its corners gets one. With 6 and 4
    // points six lines are drawn, and some of the four corners may share several.
    if (A >= B)
        DrawJoiningLines(m_vFaceA, m_vFaceB, A, B);
    else
        DrawJoiningLines(m_vFaceB, m_vFaceA, B, A);
}

void CSG::DrawCutGeometry(CReal x, CReal y, CReal z)
{
    if (!m_pParentBT)
        return;
    int c = GetDrawColor();
    // Only a valid and unselected cut overrides the draw colour: 30 when both outlines have four
    // corners, otherwise 24.
    if (m_bGeometryValid && GetSelectState() == 0)
        c = (m_nPointCountA == 4 && m_nPointCountB == 4) ? 30 : 24;
    // The corners of the two grid cells as floats, face by face.
    float afDrawPoints[22][3] = {};
    // Indexes 0 to 3 are face 1 and 4 to 7 face 2, with equal corners four apart: cell 2, corner 3
    // lands at 4 + 2 = 6. The wire box and the anchor below rely on this layout.
    for (int k = 0; k < 4; ++k)
        for (int f = 0; f < 2; ++f)
        {
            const GridPos& p = m_aCells[f + 1][k + 1];
            float* q = afDrawPoints[4 * f + k];
            q[0] = static_cast<float>(p.GetX()), q[1] = static_cast<float>(p.GetY());
            q[2] = static_cast<float>(p.GetZ());
        }
    // This scope and the next two last to the end of the function, so the leader line and the
    // screen projection still work in the part's frame.
    CGLMatrixScope origin;
    float ox = 0, oy = 0, oz = 0;
    // Without an alignment from the part, the position passed in becomes the origin.
    if (!GetBeamAlignment(m_pParentBT, &ox, &oy, &oz))
        ox = static_cast<float>(x), oy = static_cast<float>(y), oz = static_cast<float>(z);
    glTranslatef(ox, oy, oz);
    CGLMatrixScope turn;
    const int t = m_pParentBT->GetTyp();
    const int s = GetBezugsebeneSide();
    // Four- and six-corner beams turn by their second edge angle, except for cuts on sides 1 and
    // 4.
    const bool bSecond = (t == ZavTyp::kBT4 || t == ZavTyp::kBT6) && s != 1 && s != 4;
    glRotatef(bSecond ? m_pParentBT->GetEdgeAngle2() : m_pParentBT->GetEdgeAngle(), 0, 0, 1);
    CGLMatrixScope inner;
    glTranslatef(0, 0, 0);
    {
        CGLMatrixScope list;
        // Colour and line width are set ahead of the display list, so a change of selection shows
        // without recording the list again.
        ModelGL::SetPaletteColor(c);
        CTools::SetLineWidthDelta(1.0f);
        // The block runs only when there is no list to call yet. It records either the outlines or
        // the box, so a list recorded before m_bGeometryValid changed keeps the other form.
        if (!CallOrBeginList(m_nDisplayList1))
        {
            glPushName(static_cast<GLuint>(GetPickName() + 60002));
            if (m_bGeometryValid)
                DrawOutlines();
            else
            {
                const float(*P)[3] = afDrawPoints;
                // The strip covers nine of the twelve box edges. The three segments after it, 4-5,
                // 6-7 and 3-2, add the rest.
                glBegin(GL_LINE_STRIP);
                for (int i : {0, 4, 7, 3, 0, 1, 2, 6, 5, 1})
                    glVertex3fv(P[i]);
                glEnd();
                glBegin(GL_LINES);
                for (int i : {4, 5, 6, 7, 3, 2})
                    glVertex3fv(P[i]);
                glEnd();
            }
            glPopName();
            EndList();
        }
    }
    // The anchor is a box corner taken from the grid cells, even when the outlines are drawn. With
    // a reference plane set, side 3 picks entry 2; otherwise it is the first corner.
    const float* pAnchor = afDrawPoints[IsBezugsebeneSet() ? s - 1 : 0];
    if (GetSelectState() > 0)
        DrawLeaderLine(pAnchor[0], pAnchor[1], pAnchor[2]);
    ProjectToScreen(pAnchor[0], pAnchor[1], pAnchor[2]);
}

CString CSG::GetInfoText()
{
    CString str;
    // The flag printed as s also selects which form of gamma is fetched, so the two fields must be
    // read together.
    str.Format(L"Typ: %s, x: %s, y: %s, z: %s, alpha: %s, gamma: %s, h: %s, e: %i, i: %i, beta: "
               L"%s, s: %i",
               GetTypeName(), Number(dX), Number(dY), Number(dZ), Number(dDrehwinkel),
               Number(GetNeigungswinkel(m_bRelkNeigungswinkel != 0)), Number(m_dTiefe),
               GetBezugsebeneSide(), nIndex, Number(m_dBeta), m_bRelkNeigungswinkel);
    return str;
}
