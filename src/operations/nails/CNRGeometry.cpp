// Nail rows: the positions along the row, the arrows, the drawing, the
// info text and the deactivation passed on to the nails.
#include "model/CFrameCull.h"
#include "model/CGLSharedList.h"
#include "model/ModelGL.h"
#include "operations/nails/CNBR.h"
#include "operations/nails/CNR.h"
#include "operations/nails/NailParts.h"
#include "zavfile/CZavFile.h"

#include <cmath>
#include <stdexcept>

CPosition CNR::GetPosition(int i) const
{
    if (i < 0 || i >= m_walk.nCount)
        throw std::out_of_range("CNR::GetPosition");
    CNailPos p{0, 0, 0};
    m_walk.Run(i + 1, [&p](const CNailPos& q) { p = q; });
    return CPosition(p.x, p.y, p.z);
}

CNagel3D& CNR::Glyph() const
{
    if (!m_pNagel3D)
        m_pNagel3D = std::make_unique<CNagel3D>(m_pZavFile);
    return *m_pNagel3D;
}

float CNR::GetFaceOffset()
{
    C3DObject* p = m_pParentBT ? m_pParentBT : m_pSecondPart;
    if (!p)
        return 0.0f;
    const bool bOutside = GetElementSide() == 1;
    const bool bOuterFace = p->GetLayerSide() == 1;
    return bOutside == bOuterFace ? 1.0f : -1.0f;
}

bool CNR::IsGeometryCurrent(float e) const
{
    // The walk holds what it was computed from (the row's ends lifted by
    // the face offset, the spacing); the direction is kept beside it. The
    // same values give the same walk, drawing points and arrows, which
    // nothing else writes.
    const CNailRowWalk& w = m_walk;
    return IsPlanCurrent() && m_fWalkFaceOffset == e && w.z == double(m_posAnfang.GetZ()) + e &&
           w.end.z == double(m_posEnde.GetZ()) + e;
}

bool CNR::IsPlanCurrent() const
{
    auto same = [](CReal a, CReal b) { return a.GetValue() == b.GetValue(); };
    const CNailRowWalk& w = m_walk;
    return m_bGeometryCurrent && same(w.xs, m_posAnfang.GetX()) && same(w.ys, m_posAnfang.GetY()) &&
           same(w.a, m_dA) && w.end.x == double(m_posEnde.GetX()) &&
           w.end.y == double(m_posEnde.GetY()) && same(m_dWalkRichtung, m_dRichtung);
}

// Every position of a walk with spacing has the walk's z, so first and
// last keep their plan points, which the arrows hold from the last walk.
// The face offset only lifts them: a change of the element's side, which
// turns it, walks no row again.
void CNR::LiftWalk(float e)
{
    SetDrawPoints(e);
    m_fWalkFaceOffset = e;
    m_walk.z = double(m_posAnfang.GetZ()) + e;
    m_walk.end.z = double(m_posEnde.GetZ()) + e;
    if (m_dA == 0 || !ArrowsDue())
        return;
    m_fArrowAtEnd[2] = float(m_walk.z + e);
    m_fArrowAtStart[2] = float(m_walk.z + e);
    m_bArrowsPlaced = true;
    if (m_pArrows)
        PlaceArrowPair(*m_pArrows);
}

void CNR::SetDrawPoints(float e)
{
    m_fDrawStart[0] = static_cast<float>(m_posAnfang.GetX());
    m_fDrawStart[1] = static_cast<float>(m_posAnfang.GetY());
    m_fDrawStart[2] = static_cast<float>(m_posAnfang.GetZ() + CReal(e));
    m_fDrawEnd[0] = static_cast<float>(m_posEnde.GetX());
    m_fDrawEnd[1] = static_cast<float>(m_posEnde.GetY());
    m_fDrawEnd[2] = static_cast<float>(m_posEnde.GetZ() + CReal(e));
}

void CNR::CalcGeometry()
{
    if (GetUngueltig() != 0)
    {
        m_walk.nCount = 0;
        m_bGeometryCurrent = false;
        return;
    }
    const float e = GetFaceOffset();
    if (IsGeometryCurrent(e))
        return;
    // A row lifted onto its layer walks the same plan at another height.
    if (IsPlanCurrent() && (m_dA == 0 || !ArrowsDue() || m_bWalkArrows))
    {
        LiftWalk(e);
        return;
    }
    m_walk.nCount = 0;
    SetDrawPoints(e);
    CNailPos first{0, 0, 0}, last{0, 0, 0};
    m_bWalkArrows = false;
    if (Walk(e, first, last))
        PlaceArrows(e, first, last);
    m_dWalkRichtung = m_dRichtung;
    m_fWalkFaceOffset = e;
    m_bGeometryCurrent = true;
}

void CNR::ClassifyWalk(CNailRowWalk& w) const
{
    const CReal xs = m_posAnfang.GetX(), ys = m_posAnfang.GetY();
    const CReal xe = m_posEnde.GetX(), ye = m_posEnde.GetY();
    w.bAlongX = true;
    w.bSingle = w.bOblique = false;
    w.c = w.s = 1.0f;
    if (xe == xs)
    {
        w.bAlongX = ye == ys;
        w.bSingle = ye == ys;
    }
    else if (ye != ys)
    {
        // atan(tan) folds the direction into -90..+90 degrees.
        const double beta = std::atan(std::tan(double(m_dRichtung)));
        w.c = static_cast<float>(std::cos(beta));
        w.s = static_cast<float>(std::sin(beta));
        if (w.c < 0.01f)
        {
            w.bAlongX = false;
            w.c = w.s = 1.0f;
        }
        else
            w.bOblique = true;
    }
}

bool CNR::Walk(float e, CNailPos& first, CNailPos& last)
{
    CNailRowWalk& w = m_walk;
    ClassifyWalk(w);
    w.xs = m_posAnfang.GetX();
    w.ys = m_posAnfang.GetY();
    w.z = double(m_posAnfang.GetZ()) + e;
    w.a = m_dA;
    w.end = {double(m_posEnde.GetX()), double(m_posEnde.GetY()), double(m_posEnde.GetZ()) + e};
    const bool bWasCut = m_bWalkCut;
    int n = 0;
    m_bWalkCut = w.Measure(kMaxPositions, n, first, last);
    w.nCount = n;
    if (n == 1)
        last = first;
    if (m_bWalkCut && !bWasCut) // once, not at every recomputation of the same row
        ReportCut();
    return m_dA != 0; // a row without spacing keeps its arrows where they are
}

// The positions carry the face offset already; the arrows are lifted by it
// once more.
void CNR::PlaceArrows(float e, const CNailPos& first, const CNailPos& last)
{
    if (!ArrowsDue())
        return;
    m_fArrowTurn = static_cast<float>(CTools::RadToDeg(m_dRichtung));
    m_fArrowAtEnd[0] = float(last.x);
    m_fArrowAtEnd[1] = float(last.y);
    m_fArrowAtEnd[2] = float(last.z + e);
    m_fArrowAtStart[0] = float(first.x);
    m_fArrowAtStart[1] = float(first.y);
    m_fArrowAtStart[2] = float(first.z + e);
    m_bArrowsPlaced = true;
    m_bWalkArrows = true;
    if (m_pArrows)
        PlaceArrowPair(*m_pArrows);
}

bool CNR::ArrowsDue() const
{
    const float u0 = static_cast<float>(m_walk.U0()), u1 = static_cast<float>(m_walk.U1());
    const CReal size = m_pArrows ? m_pArrows->end.GetSizeValue() : CReal(kArrowSize);
    return m_walk.nCount >= 2 && CTools::AbsDiff(u0, u1) > static_cast<float>(size);
}

void CNR::PlaceArrowPair(ArrowPair& arrows) const
{
    const float* E = m_fArrowAtEnd;
    const float* S = m_fArrowAtStart;
    arrows.end.SetVisible(1);
    arrows.end.SetPlacement(0, 90, m_fArrowTurn, E[0], E[1], E[2], 0, 0, 0, 3);
    arrows.start.SetVisible(1);
    arrows.start.SetPlacement(0, 90, m_fArrowTurn, S[0], S[1], S[2], 0, 0, 0, 3);
}

CNR::ArrowPair& CNR::Arrows()
{
    if (!m_pArrows)
    {
        m_pArrows = std::make_unique<ArrowPair>();
        for (CArrow* p : {&m_pArrows->end, &m_pArrows->start})
        {
            p->SetOwner(this);
            p->Setup(2, kArrowSize, 0.0f, m_nArrowColor, 1, p == &m_pArrows->end, 0, 0.0f, 0.0f, 3);
            p->SetVisible(0);
        }
        if (m_bArrowsPlaced)
            PlaceArrowPair(*m_pArrows);
    }
    return *m_pArrows;
}

void CNR::ReportCut()
{
    if (!m_pZavFile)
        return;
    CString str;
    str.Format(L"The nail row %s has more than %i nail positions; only the first %i are shown.",
               static_cast<LPCTSTR>(GetText()), kMaxPositions, kMaxPositions);
    m_pZavFile->ReportProblem(CString(L"NagelR[2]"), str);
}

// ---- drawing ---------------------------------------------------------------

void CNR::Render()
{
    if (!IsDrawn())
        return;
    CGLMatrixScope scope;
    glLoadName(static_cast<GLuint>(GetPickName()));
    DrawNails();
}

void CNR::DrawNails()
{
    // A row without a board has no frame to be drawn in.
    if (m_walk.nCount == 0 || !m_pParentBT)
        return;
    DrawOnParent(m_pParentBT->GetXRU(), m_pParentBT->GetYRU(), m_pParentBT->GetZLU(),
                 GetBezugsebeneSide());
}

void CNR::DrawSolid()
{
    CGLMatrixScope scope;
    if (!(m_pZavFile && m_pZavFile->GetSolidWireMode()))
        DrawRow();
}

void CNR::DrawWireframe()
{
    CGLMatrixScope scope;
    DrawEdges(GetDrawColor());
}

void CNR::DrawEdges(int) { DrawRow(); }

void CNR::DrawRow()
{
    const int k = GetDrawColor();
    ModelGL::SetPaletteColor(k);
    CTools::SetLineWidthDelta(1.0f);
    DrawPositions(k);
    ArrowPair& arrows = Arrows();
    arrows.start.SetDrawMode(k);
    arrows.end.SetDrawMode(k);
    {
        CGLMatrixScope scope;
        arrows.start.Draw();
        arrows.end.Draw();
    }
    if (GetSelectState() != 0)
    {
        DrawLeaderLine(m_fDrawStart[0], m_fDrawStart[1], m_fDrawStart[2]);
        ProjectToScreen(m_fDrawStart[0], m_fDrawStart[1], m_fDrawStart[2]);
    }
    DrawNailList();
}

// The nails at the walk's positions, as crosses or glyphs. In a frame in
// part those whose window bounds miss its rectangle are skipped.
void CNR::DrawPositions(int nColor)
{
    const bool bGlyph = m_nDisplayFlag != 0;
    auto draw = [this, nColor, bGlyph](const CNailPos& p, bool bUp) {
        if (bGlyph)
        {
            CNagel3D& glyph = Glyph();
            glyph.Init(0, float(p.x), float(p.y), float(p.z), 0, bUp ? 0.0f : 180.0f, 0);
            glyph.SetWireframe(IsDrawSolid());
            glyph.Draw(nColor);
            return;
        }
        CGLMatrixScope scope;
        glTranslatef(float(p.x), float(p.y), float(p.z));
        DrawCross();
    };
    const CFrameCull cull;
    if (!cull.IsOn())
    {
        m_walk.Run(m_walk.nCount, [&](const CNailPos& p) { draw(p, CReal(p.z) < 0); });
        return;
    }
    const CFrameCull::Shape up = MakeNailShape(cull, true), down = MakeNailShape(cull, false);
    bool bDrawn = false, bSkipped = false;
    CNailPos last{0, 0, 0};
    m_walk.Run(m_walk.nCount, [&](const CNailPos& p) {
        const bool bUp = CReal(p.z) < 0;
        if (cull.MayMeet(bUp ? up : down, float(p.x), float(p.y), float(p.z)))
        {
            draw(p, bUp);
            bDrawn = true;
            return;
        }
        last = p;
        bSkipped = true;
    });
    // A glyph leaves its colour and normal set, which the arrows' lines
    // are lit by: a row none of whose glyphs was drawn draws its last one.
    if (bGlyph && bSkipped && !bDrawn)
        draw(last, CReal(last.z) < 0);
}

// What a nail at the origin draws in: the cross's four ends, or the box of
// the glyph's shaft, which runs up along z (bUp) or turned down.
CFrameCull::Shape CNR::MakeNailShape(const CFrameCull& cull, bool bUp) const
{
    if (m_nDisplayFlag == 0)
    {
        const float h = NailParts::kCrossHalf;
        const float ends[4][3] = {{0, -h, 0}, {0, h, 0}, {-h, 0, 0}, {h, 0, 0}};
        return cull.MakeShape(ends, 4);
    }
    CNagel3D& glyph = Glyph();
    glyph.SetDimensions(0);
    const float r = glyph.GetShaftRadius(), l = static_cast<float>(glyph.GetLength());
    float box[8][3];
    for (int i = 0; i < 8; ++i)
    {
        box[i][0] = i & 1 ? r : -r;
        box[i][1] = i & 2 ? r : -r;
        box[i][2] = i & 4 ? (bUp ? l : -l) : 0.0f;
    }
    return cull.MakeShape(box, 8);
}

void CNR::DrawCross()
{
    CrossList().CallOrRecord([] { NailParts::DrawCrossLines(); });
}

void CNR::DrawNailList()
{
    const int nCode = GetUngueltig();
    ForEachNail([nCode](CNBR* p) {
        if (nCode > 0)
            p->SetUngueltig(nCode);
        p->Render();
    });
}

// ---- info text and deactivation ---------------------------------------------

CString CNR::GetInfoText()
{
    auto t = [](CReal v) { return CTools::DoubleToString(v); };
    CString str;
    str.Format(L"Typ: %s |%s|  xla: %s,  yla: %s,  zla: %s,  xle: %s,  yle: %s,  zle: %s,  i: %i",
               static_cast<LPCTSTR>(GetTypeName()), static_cast<LPCTSTR>(CTools::IntToString(1)),
               static_cast<LPCTSTR>(t(m_posAnfang.GetX())),
               static_cast<LPCTSTR>(t(m_posAnfang.GetY())),
               static_cast<LPCTSTR>(t(m_posAnfang.GetZ())),
               static_cast<LPCTSTR>(t(m_posEnde.GetX())), static_cast<LPCTSTR>(t(m_posEnde.GetY())),
               static_cast<LPCTSTR>(t(m_posEnde.GetZ())), nIndex);
    return str;
}

void CNR::SetDeactivated(bool bFlag, bool bPropagate)
{
    const bool bChanged = bFlag != IsDeactivated();
    CBearbeitung::SetDeactivated(bFlag, bPropagate);
    if (bPropagate)
        ForEachNail([bFlag](CNBR* p) { p->SetDeactivated(bFlag, true); });
    // An active row shows its positions again.
    if (bChanged)
        CalcGeometry();
}

void CNR::ToggleDeactivated(bool bPropagate)
{
    CBearbeitung::ToggleDeactivated(bPropagate);
    if (!bPropagate)
        return;
    const bool bNow = IsDeactivated();
    ForEachNail([bNow](CNBR* p) { p->SetDeactivated(bNow, true); });
}
