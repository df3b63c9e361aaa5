// CPPBearbeitung::WriteMprText: the walk along a polygon machining's vertex
// chain that writes one MPR component per element (circle, arc, line, or
// one pocket for a recognised outline), and the rebuilt vertex lines.
#include "operations/polygon/CPPBearbeitung.h"

#include "operations/polygon/CLeimPunkt.h"
#include "operations/polygon/CPML.h"
#include "operations/polygon/MprPocket.h"
#include "operations/polygon/MprWalkState.h"
#include "core/ZavKeyword.h"
#include "core/ZavTyp.h"
#include "model/WZDBWerkzeug.h"
#include "zavfile/CZavFile.h"

#include <climits>

// Walks a vertex chain once and collects the MPR text, rewriting the record lines of the vertices
// it passes. Run first changes the vertices in place (axis swap, mirroring), then looks for a
// pocket, then lets Step choose a writer for the element at hand and move the position on, and
// afterwards undoes changes such as the axis swap. The writers in between see the changed values,
// so the order matters. The pocket finders come from one shared table whose pointers stay null
// until they are registered.
MprPocketFinders& GetMprPocketFinders()
{
    static MprPocketFinders finders;
    return finders;
}

namespace
{
// The words bring their own comma. A value equal to none of 0 to 3, such as 1.5, yields null, and
// the caller then writes the number.
const wchar_t* OrientationWord(CReal o)
{
    static const wchar_t* const words[] = {L"Acw,", L"Acc,", L"ACW,", L"ACC,"};
    for (int i = 0; i < 4; ++i)
        if (o == i)
            return words[i];
    return nullptr;
}

CString Num(CReal v) { return CTools::DoubleToString(double(v)); }
} // namespace

// The vertex line in the contour element form: keyword, the record values
// as they stand, and a comment with the side, the output Z and the DS
// number.
void RebuildMprVertexLine(CPP* v, CPPBearbeitung& m)
{
    if (!v)
        return;
    const int t = v->GetTyp();
    CString s = CString(ZavText::KeywordOf(ZavTyp::IsVertex(t) ? t : ZavTyp::kPP)) + L"  ";
    s += Num(v->GetPM1()) + L"," + Num(v->GetPM2()) + L"," + Num(v->GetPM3()) + L",";
    const wchar_t* pszWord = t == ZavTyp::kKB ? OrientationWord(v->GetPM4()) : nullptr;
    // An arc direction outside 0..3 keeps its number, so that the line
    // still has eight values.
    s += pszWord ? CString(pszWord) : Num(v->GetPM4()) + L",";
    s += Num(v->GetPM5()) + L"," + Num(v->GetPM6());
    if (t == ZavTyp::kKB)
        s += L"," + Num(v->GetPM7()) + L"," + Num(v->GetPM8());
    s += L";// E=" + CTools::IntToString(m.GetBezugsebeneSide()) + L" Z=" + Num(v->GetMprPointZ());
    if (v->GetLinkedObject() != -1)
        s += L" DS=" + CTools::IntToString(v->GetLinkedObject());
    v->SetText(s);
}

CString CPPBearbeitung::WriteMprText(CPtrList* pVertices, int nVariant, int nSideCode, int)
{
    if (!pVertices)
        return CString();
    if (CZavFile* pFile = MprCounterFile())
        pFile->SetMprOrgCounter(0);
    CMprWalk walk(*this, pVertices, nVariant, nSideCode);
    return walk.Run();
}

CMprWalk::CMprWalk(CPPBearbeitung& m, CPtrList* pVertices, int nVariant, int nSideCode)
    : m_m(m), m_pList(pVertices), m_nTyp(m.GetTyp()), m_nVariant(nVariant), m_nSide(nSideCode)
{}

namespace
{
void SwapPfyYZ(CPtrList* pList)
{
    // The exchange is its own inverse, so Run calls it once before and once after the walk, also
    // for a chain it does not walk.
    for (POSITION pos = pList->GetHeadPosition(); pos;)
    {
        auto* v = static_cast<CPP*>(pList->GetNext(pos));
        const CReal y = v->GetPM2(), z = v->GetParamD();
        v->SetPM2(z);
        v->SetParamD(y);
    }
}
} // namespace

CString CMprWalk::Run()
{
    if (m_nTyp == ZavTyp::kPFY)
        SwapPfyYZ(m_pList);
    if (m_m.GetMprSide() == 4 && m_nTyp == ZavTyp::kPAF)
    {
        m_bQuad = true;
        m_quad = m_m.CalcQuadLength();
    }
    m_m.m_mprPath = CPPBearbeitung::MprPathCache();
    // The path cache is on only when the list walked is the machining's own chain, and it is reset
    // after the walk so that nothing carries over.
    m_m.m_mprPath.bOn = m_pList == m_m.m_plPP;
    if (m_m.GetUngueltig() == 0 && !m_pList->IsEmpty())
    {
        // Mirroring has to come first, because FindPocket inverts its flag by m_bMirrored.
        Mirror();
        FindPocket();
        POSITION pos = m_pList->GetHeadPosition();
        m_pPrev = At(pos);
        // Step has to advance pos in whichever branch it takes, directly or through the reference
        // given to Arc and Line, or this loop would not end.
        while (pos)
            Step(pos);
        RestoreMirror();
    }
    m_m.m_mprPath = CPPBearbeitung::MprPathCache();
    if (m_nTyp == ZavTyp::kPFY)
        SwapPfyYZ(m_pList);
    // The lines built during the walk carry the arc directions as Mirror turned them. The
    // directions are turned back only now, and on side 4 they stay turned.
    if (m_m.GetMprSide() != 4 && m_bOrientSwapped)
    {
        for (POSITION pos = m_pList->GetHeadPosition(); pos;)
        {
            auto* v = static_cast<CPP*>(m_pList->GetNext(pos));
            if (v->GetTyp() == ZavTyp::kKB)
                v->SetPM4(CReal(SwapOrientation(int(v->GetPM4()))));
        }
    }
    return m_text;
}

void CMprWalk::Mirror()
{
    if (m_nTyp == ZavTyp::kPML)
        return;
    for (POSITION pos = m_pList->GetHeadPosition(); pos;)
    {
        auto* v = static_cast<CPP*>(m_pList->GetNext(pos));
        const int t = v->GetTyp();
        const int nHost = v->GetAuxInt1();
        if ((t != ZavTyp::kPP && t != ZavTyp::kKB) || v->GetOrgiRaw() == 2 ||
            !(CTools::IsPLA(nHost) || CTools::IsSLA(nHost)))
            continue;
        m_bMirrored = true;
        v->SetParamB(CReal(CTools::SwapHundreds(int(v->GetParamB()))));
        if (t == ZavTyp::kKB)
        {
            v->SetPM4(CReal(SwapOrientation(int(v->GetPM4()))));
            m_bOrientSwapped = true;
        }
    }
}

void CMprWalk::RestoreMirror()
{
    if (!m_bMirrored || m_nTyp == ZavTyp::kPML)
        return;
    for (POSITION pos = m_pList->GetHeadPosition(); pos;)
    {
        auto* v = static_cast<CPP*>(m_pList->GetNext(pos));
        if (v->GetTyp() == ZavTyp::kPP)
            v->SetParamB(CReal(CTools::SwapHundreds(int(v->GetParamB()))));
    }
}

void CMprWalk::FindPocket()
{
    if (m_nTyp == ZavTyp::kPML || m_nTyp == ZavTyp::kPSG)
        return;
    const MprPocketFinders& f = GetMprPocketFinders();
    // Mirroring reverses the layer flag: a set flag on a mirrored chain is passed as false, a
    // clear one as true.
    const bool bFlag = (m_m.GetLayerFlag() != 0) != m_bMirrored;
    const int nSide = m_m.GetElementSide();
    CReal third;
    if (f.pfnRectangle)
        m_nPocket = f.pfnRectangle(m_pList, nSide, bFlag, &m_pl, &m_pb, &third, &m_pcx, &m_pcy,
                                   m_nTyp == ZavTyp::kPFY, 0);
    // The finders run in order until one reports a pocket. The strips are tried only for variant 4
    // without a parent RBE.
    if (m_nPocket <= 0 && m_nVariant == 4 && !m_m.GetParentRBE() && f.pfnStrips)
    {
        CReal w(100);
        if (m_m.GetArrowSize() > 0)
        {
            // An arrow size of 10 gives a width of 38. A strip tool replaces that by its own
            // measure, so a GetMassB of 60 gives 118.
            w = CReal(4.0 * m_m.GetArrowSize() - 2);
            const WZDBWerkzeug* pTool = m_m.GetWZDBWerkzeug();
            if (pTool && pTool->GetTyp() == WZDBWerkzeug::kTypeStripTool)
                w = pTool->GetMassB() * 2 - 2;
        }
        m_nPocket = f.pfnStrips(m_pList, nSide, bFlag, w, m_vStrips);
        if (m_nPocket <= 0)
            m_vStrips.clear();
    }
    if (m_nPocket <= 0 && f.pfnContour)
        m_nPocket = f.pfnContour(m_pList, nSide, bFlag, &m_pcx, &m_pcy, &m_pcz, &m_pl, &m_pb, &m_p3,
                                 &m_pangle);
    if (m_nPocket <= 0)
        m_nPocket = 0;
}

void CMprWalk::TakeStart(CPP* v)
{
    m_bStarted = true;
    MoveStart(v);
    RebuildMprVertexLine(v, m_m);
    m_pPending = v;
}

void CMprWalk::MoveStart(CPP* v)
{
    m_sx = v->GetPM1();
    m_sy = v->GetPM2();
    m_sz = v->GetMprPointZ();
    m_prevIndex = v->GetParamB();
    m_prevDepth = v->GetParamA();
}

void CMprWalk::Step(POSITION& pos)
{
    CPP* v = At(pos);
    const int t = v->GetTyp();
    if (t == ZavTyp::kMP)
    {
        Circle(v);
        m_pList->GetNext(pos);
    }
    else if (!m_bStarted)
    {
        // A chain that opens with circles starts its path at its first
        // point, not at the origin.
        TakeStart(v);
        m_pList->GetNext(pos);
        m_pPrev = v;
        return;
    }
    else if (t == ZavTyp::kKB)
        Arc(v, pos);
    else if (m_nPocket > 0)
    {
        // The count runs down over the elements of the outline, and the block is written at the
        // last one. A count of 4 passes three points silently, writes at the fourth and raises
        // m_nOffset from 2 to 6; points after that become lines again. Circles and arcs are
        // handled earlier and do not count down.
        if (m_nPocket == 1)
            Pocket(v);
        --m_nPocket;
        ++m_nOffset;
        m_pList->GetNext(pos);
    }
    else
        Line(v, pos);
    RebuildMprVertexLine(v, m_m);
    RebuildMprVertexLine(m_pPrev, m_m);
    m_pPrev = v;
}
