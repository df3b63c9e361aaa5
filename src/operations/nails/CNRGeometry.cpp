// Nail rows: the positions along the row, the arrows, the drawing, the
// info text and the deactivation passed on to the nails.
#include "model/CGLSharedList.h"
#include "model/ModelGL.h"
#include "operations/nails/CNBR.h"
#include "operations/nails/CNR.h"
#include "operations/nails/NailParts.h"
#include "zavfile/CZavFile.h"

#include <cmath>

CPosition CNR::GetPosition(int i) const
{
    const NailPos& p = m_vNagelPos.at(static_cast<size_t>(i));
    return CPosition(p.x, p.y, p.z);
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

void CNR::CalcGeometry()
{
    m_vNagelPos.clear();
    if (GetUngueltig() != 0)
        return;
    const float e = GetFaceOffset();
    m_fDrawStart[0] = static_cast<float>(m_posAnfang.GetX());
    m_fDrawStart[1] = static_cast<float>(m_posAnfang.GetY());
    m_fDrawStart[2] = static_cast<float>(m_posAnfang.GetZ() + CReal(e));
    m_fDrawEnd[0] = static_cast<float>(m_posEnde.GetX());
    m_fDrawEnd[1] = static_cast<float>(m_posEnde.GetY());
    m_fDrawEnd[2] = static_cast<float>(m_posEnde.GetZ() + CReal(e));
    float u[2] = {0, 0};
    if (Walk(e, u))
        PlaceArrows(e, u[0], u[1]);
}

CNR::WalkAxis CNR::ClassifyWalk() const
{
    WalkAxis w;
    const CReal xs = m_posAnfang.GetX(), ys = m_posAnfang.GetY();
    const CReal xe = m_posEnde.GetX(), ye = m_posEnde.GetY();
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
    w.u0 = w.bAlongX ? xs : ys;
    w.u1 = w.bAlongX ? xe : ye;
    return w;
}

bool CNR::Walk(float e, float* pU)
{
    const WalkAxis w = ClassifyWalk();
    const CReal xs = m_posAnfang.GetX(), ys = m_posAnfang.GetY();
    const bool bDescending = w.u0 > w.u1;
    pU[0] = static_cast<float>(w.u0);
    pU[1] = static_cast<float>(w.u1);
    const double z = double(m_posAnfang.GetZ()) + e;
    const bool bWasCut = m_bWalkCut;
    m_bWalkCut = false;
    if (m_dA == 0)
    {
        m_vNagelPos.push_back({double(xs), double(ys), z});
        if (!w.bSingle)
            m_vNagelPos.push_back(
                {double(m_posEnde.GetX()), double(m_posEnde.GetY()), double(m_posEnde.GetZ()) + e});
        return false; // the arrows keep their places
    }
    CReal cur = w.u0;
    float yRun = static_cast<float>(ys);
    const float as = static_cast<float>(m_dA) * w.s;
    const double ac = double(m_dA) * w.c;
    // Room for the row at once: a vector grown by doubling keeps up to
    // twice the room it needs for the life of the row.
    const double nExpected = std::fabs(double(w.u1) - double(w.u0)) / ac + 2.0;
    if (ac > 0 && nExpected < double(kMaxPositions))
        m_vNagelPos.reserve(m_vNagelPos.size() + static_cast<size_t>(nExpected));
    for (;;)
    {
        NailPos p{double(xs), double(cur), z};
        if (w.bAlongX)
        {
            p.x = double(cur);
            p.y = w.bOblique ? yRun : double(ys);
            if (w.bOblique)
                yRun = bDescending ? yRun - as : yRun + as;
        }
        m_vNagelPos.push_back(p);
        cur = bDescending ? cur - ac : cur + ac;
        if (!((bDescending ? cur >= w.u1 : cur <= w.u1) && std::fabs(double(cur)) < 400000 &&
              m_dA > 0))
            break;
        if (m_vNagelPos.size() >= static_cast<size_t>(kMaxPositions))
        {
            m_bWalkCut = true;
            if (!bWasCut) // once, not at every recomputation of the same row
                ReportCut();
            break;
        }
    }
    return true;
}

// The positions carry the face offset already; the arrows are lifted by it
// once more.
void CNR::PlaceArrows(float e, float u0, float u1)
{
    if (m_vNagelPos.size() < 2 ||
        !(CTools::AbsDiff(u0, u1) > static_cast<float>(m_ArrowEnd.GetSizeValue())))
        return;
    const float fRotZ = static_cast<float>(CTools::RadToDeg(m_dRichtung));
    const NailPos& last = m_vNagelPos.back();
    const NailPos& first = m_vNagelPos.front();
    m_ArrowEnd.SetVisible(1);
    m_ArrowEnd.SetPlacement(0, 90, fRotZ, float(last.x), float(last.y), float(last.z + e), 0, 0, 0,
                            3);
    m_ArrowStart.SetVisible(1);
    m_ArrowStart.SetPlacement(0, 90, fRotZ, float(first.x), float(first.y), float(first.z + e), 0,
                              0, 0, 3);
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
    if (m_vNagelPos.empty() || !m_pParentBT)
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
    for (const NailPos& p : m_vNagelPos)
    {
        if (m_nDisplayFlag)
        {
            const float fTurn = CReal(p.z) < 0 ? 0.0f : 180.0f;
            m_Nagel3D.Init(0, float(p.x), float(p.y), float(p.z), 0, fTurn, 0);
            m_Nagel3D.SetWireframe(IsDrawSolid());
            m_Nagel3D.Draw(k);
            continue;
        }
        CGLMatrixScope scope;
        glTranslatef(float(p.x), float(p.y), float(p.z));
        DrawCross();
    }
    m_ArrowStart.SetDrawMode(k);
    m_ArrowEnd.SetDrawMode(k);
    {
        CGLMatrixScope scope;
        m_ArrowStart.Draw();
        m_ArrowEnd.Draw();
    }
    if (GetSelectState() != 0)
    {
        DrawLeaderLine(m_fDrawStart[0], m_fDrawStart[1], m_fDrawStart[2]);
        ProjectToScreen(m_fDrawStart[0], m_fDrawStart[1], m_fDrawStart[2]);
    }
    DrawNailList();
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
