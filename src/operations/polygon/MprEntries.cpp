// The slot 151 MPR texts of the polygon machining kinds: each is built on a
// scratch copy of the machining (side code, turn of a through-going
// machining, walk, record-line mark), so that the element, its undo stack
// and its modified state stay as they are. Also the PML's glue contour and
// the depth passes of a deep PAF.
#include "operations/polygon/CPAF.h"
#include "operations/polygon/CPF_.h"
#include "operations/polygon/CPML.h"
#include "operations/polygon/CPSG.h"

#include "model/WZDBWerkzeug.h"
#include "operations/polygon/CLeimPunkt.h"
#include "operations/polygon/CPolygonReference.h"
#include "zavfile/CZavFile.h"
#include "zavfile/CZavRecordType.h"

#include <cmath>

namespace
{
// More passes than this are not made: a deeper milling is cut in this many
// passes, each deeper than the tool's step.
constexpr int kMaxDepthPasses = 100;

CString SideMark(int nSideCode) { return L" sp=" + CTools::IntToString(nSideCode); }

// 1 -> 4, 2 -> 1, 3 -> 2, 4 -> 3, 0 -> 3; above 4 unchanged.
int TurnSideBack(int s) { return C3DObject::CalcBezugsebene(s, 3); }

void RecalculateVertices(CPtrList* pList)
{
    for (POSITION pos = pList->GetHeadPosition(); pos;)
        static_cast<CPP*>(pList->GetNext(pos))->Recalculate();
}
} // namespace

std::unique_ptr<CPPBearbeitung> CPPBearbeitung::MprCopy()
{
    const CZavRecordType* pType = CZavRecordTypes::Find(GetTyp());
    if (!pType || !pType->pfnClone)
        return nullptr;
    C3DObject* pCopy = pType->pfnClone(this);
    auto* pPoly = dynamic_cast<CPPBearbeitung*>(pCopy);
    if (!pPoly)
    {
        delete pCopy;
        return nullptr;
    }
    // The copy and its vertices belong to no element: they take no part in
    // its lists, and their end costs the element nothing.
    pPoly->m_bOwnsVertices = true;
    pPoly->m_pMprCounters = MprCounterFile();
    pPoly->LeaveOwner();
    for (POSITION pos = pPoly->m_plPP->GetHeadPosition(); pos;)
        static_cast<CPP*>(pPoly->m_plPP->GetNext(pos))->LeaveOwner();
    return std::unique_ptr<CPPBearbeitung>(pPoly);
}

CString CPPBearbeitung::MprTextOfCopy()
{
    std::unique_ptr<CPPBearbeitung> pCopy = MprCopy();
    return pCopy ? pCopy->BuildMprText() : CString();
}

CString CPPBearbeitung::MprPassTexts()
{
    CString s;
    for (auto& pPass : m_vMprPasses)
        s += pPass->BuildMprText();
    return s;
}

bool CPPBearbeitung::IsThroughGoing(CReal d)
{
    C3DObject* pPart = GetParentBauteil();
    if (!pPart)
        return false;
    if (IsBezugsebeneOdd())
        return fabs(d) >= pPart->GetBreite();
    if (IsBezugsebeneEven())
        return fabs(d) >= pPart->GetHoehe();
    return false;
}

CString CPAF::BuildMprText()
{
    int nSideCode = 0;
    if (GetMprVersion() == 1)
    {
        CalcMprSideCode(nSideCode);
        if (IsThroughGoing(GetMaxVertexDepth()) && nSideCode == 3)
        {
            PrepareContour(this, 2, FALSE, FALSE, TRUE, 0, 0, FALSE, 4);
            RecalculateVertices(m_plPP);
            CalcMprSideCode(nSideCode);
        }
    }
    CString text = WriteMprText(m_plPP, GetMprSide(), nSideCode, GetSawParam4());
    if (GetMprVersion() == 1)
        SetText(GetOrgString() + SideMark(nSideCode));
    return text + MprPassTexts();
}

void CPAF::CalcMprSideCode(int& nSideCode)
{
    if (GetMprSide() != 4 || GetSawParam1() == 1)
        return;
    const int s = GetBezugsebeneSide();
    if (s <= 4)
    {
        nSideCode = TurnSideBack(s);
        return;
    }
    nSideCode = s == 7 ? 5 : s == 8 ? 6 : s;
    C3DObject* pRBE = GetParentRBE();
    if (!pRBE)
        return;
    const int r = pRBE->GetBezugsebeneSide();
    if (r <= 4)
    {
        nSideCode = s;
        return;
    }
    const int r2 = r == 7 ? 5 : r == 8 ? 6 : r;
    if (r2 != 5 && r2 != 6)
        return;
    auto* pRef = dynamic_cast<CPolygonReference*>(pRBE);
    double b = pRef ? double(pRef->GetRelkNeigungswinkel()) : 90.0;
    while (b < 0)
        b += 360;
    while (b > 360)
        b -= 360;
    const CReal rb(b);
    if ((rb >= 45 && rb < 135) || (rb >= 225 && rb < 315))
        nSideCode = 0;
    else if (rb >= 135 && rb < 225)
        nSideCode = nSideCode == 5 ? 6 : nSideCode == 6 ? 5 : nSideCode;
}

CReal CPAF::GetMaxVertexDepth()
{
    if (m_plPP->IsEmpty())
        return CReal(0);
    CReal r(0);
    for (POSITION pos = m_plPP->GetHeadPosition(); pos;)
    {
        const CReal t = fabs(static_cast<CPP*>(m_plPP->GetNext(pos))->GetTiefe());
        if (t > r)
            r = t;
    }
    return r + 0.1;
}

CString CPF_::BuildMprText()
{
    int nSideCode = 0;
    if (GetMprVersion() == 1)
    {
        CalcMprSideCode(nSideCode);
        if (IsThroughGoing(GetPFValue()) && nSideCode == 3)
        {
            TransformForMachine(this, 2, false, true, false, 0, 0, false, 0);
            CalcMprSideCode(nSideCode);
        }
    }
    CString text = WriteMprText(m_plPP, 4, nSideCode, GetSawParam4());
    if (GetMprVersion() == 1)
        SetText(GetOrgString() + SideMark(nSideCode));
    return text;
}

void CPF_::CalcMprSideCode(int& nSideCode)
{
    if (GetMprSide() != 4 || GetSawParam1() == 1)
        return;
    if (GetBezugsebeneSide() <= 4)
        nSideCode = TurnSideBack(GetBezugsebeneSide());
}

namespace
{
// The machine side of a saw cut for the special output and MPR version 1:
// the cut moves onto the face its saw line lies on, takes its machine side
// (turning onto the neighbouring face at an edge), and a cut through its
// part sawn from machine side 3 is turned over. Run on the scratch copy.
int PrepareSawCutForMpr(CPSG& s)
{
    int nSideCode = 0;
    if (s.GetMprSide() == 4 && s.GetSawParam1() >= 1 && s.ChooseSawFaceOnce() == 0)
    {
        for (POSITION pos = s.m_plPP->GetHeadPosition(); pos;)
        {
            auto* v = static_cast<CPP*>(s.m_plPP->GetNext(pos));
            v->SetUngueltig(7);
            if (C3DObject* pParent = v->GetParentBauteil())
                pParent->SetUngueltig(7);
        }
    }
    if (s.CalcMachineSide(true, nSideCode) == -1)
        s.SetUngueltig(5);
    if (s.IsThroughGoing(s.GetMaxVertexDepth()) && nSideCode == 3)
    {
        s.CalcSawGeometry(&s, 2, false, false, true, 0, 0, false, 4);
        RecalculateVertices(s.m_plPP);
        if (s.CalcMachineSide(true, nSideCode) == -1)
            s.SetUngueltig(5);
    }
    return nSideCode;
}
} // namespace

CString CPSG::BuildMprText()
{
    const int nSideCode = GetMprVersion() == 1 ? PrepareSawCutForMpr(*this) : 0;
    CString text = WriteMprText(m_plPP, GetMprSide(), nSideCode, GetSawParam4());
    if (GetMprVersion() == 1)
        SetText(GetOrgString() + SideMark(nSideCode) + L" BZ=" +
                CTools::IntToString(GetBezugsebeneSide()));
    return text;
}

CString CPML::GetMprText()
{
    std::unique_ptr<CPPBearbeitung> pCopy = MprCopy();
    auto* pLine = dynamic_cast<CPML*>(pCopy.get());
    if (!pLine)
        return CString();
    // The copy reads the glue records it does not copy itself.
    if (!pLine->m_plGluePoints)
        pLine->m_plGluePoints = new CObList();
    for (POSITION pos = m_plGluePoints ? m_plGluePoints->GetHeadPosition() : nullptr; pos;)
        pLine->m_plGluePoints->AddTail(
            new CLeimPunkt(*static_cast<CLeimPunkt*>(m_plGluePoints->GetNext(pos))));
    return pLine->BuildMprText();
}

CString CPML::BuildMprText() { return WriteMprText(m_plPP, 1, 1, GetSawParam4()); }

CString CPML::GetMprText2(CPtrList* pVertices)
{
    if (!m_plGluePoints || m_plGluePoints->IsEmpty() || !pVertices || pVertices->IsEmpty())
        return CString();
    auto* pRef = static_cast<CPP*>(GetAnwFlag() ? pVertices->GetTail() : pVertices->GetHead());
    const CString Y = CTools::DoubleToString(double(pRef->GetAuxPosition().GetY()));
    CString s = L"\n";
    int n = 0;
    for (POSITION pos = m_plGluePoints->GetHeadPosition(); pos; ++n)
    {
        const auto* r = static_cast<const CLeimPunkt*>(m_plGluePoints->GetNext(pos));
        const CString X = CTools::DoubleToString(double(r->m_dX));
        if (n == 0)
            s += L"]" + CTools::IntToString(r->m_nElement) + L"\n$E0\nKP\nX=" + X + L"\nY=" + Y +
                 L"\nZ=0\nKO=0\n.X=" + X + L"\n.Y=" + Y + L"\n.Z=0\n.KO=0\n\n";
        else
            s += L"$E" + CTools::IntToString(n) + L"\nKL\nX=" + X + L"\nY=" + Y + L"\n.X=" + X +
                 L"\n.Y=" + Y + L"\n.Z=0\n.WI=0\n.WZ=0\n\n";
    }
    return s;
}
