// CMprWalk: the line component of a PP element and, for a glue line, the
// contour-milling block over its glue records with the NC blocks of its
// inner records.
#include "operations/polygon/MprWalkState.h"

#include "core/ZavKeyword.h"
#include "core/ZavTyp.h"
#include "operations/polygon/CLeimPunkt.h"
#include "operations/polygon/CPML.h"

namespace
{
CString Int(int n) { return CTools::IntToString(n); }

CObList* GluePoints(CPPBearbeitung& m)
{
    // Null for a machining that is not a PML and for a PML without a record list. LineHead tests
    // for this before it calls ContourBlock, which does not.
    auto* pPml = dynamic_cast<CPML*>(&m);
    return pPml ? pPml->m_plGluePoints : nullptr;
}
} // namespace

// Writes the head of the line block; false when the block's body is left
// out because the contour-milling block covers it.
bool CMprWalk::LineHead(bool bGlue)
{
    if (m_nTyp == ZavTyp::kPSG)
    {
        Prefix(ZavText::KeywordOf(ZavTyp::kPSG));
        Call(L"Sg_PP");
    }
    else if (m_nTyp == ZavTyp::kPML && !bGlue)
    {
        Prefix(ZavText::KeywordOf(ZavTyp::kPML));
        Call(L"ML_PP");
    }
    else if (m_nTyp == ZavTyp::kPML)
    {
        CObList* pRecords = GluePoints(m_m);
        if (m_bContourDone)
            return false;
        // Order over a glue line with records: the first glued vertex opens a LEIMEN component,
        // the second writes the contour block over all records, and later ones return above at
        // m_bContourDone. Without records this branch is not taken, and each glued vertex gets its
        // own LEIMEN.
        if (!m_bFirstGlue && pRecords && !pRecords->IsEmpty())
        {
            ContourBlock();
            return false;
        }
        // The first glued vertex, and every one of a line without glue
        // records, opens a glue component of its own.
        m_bFirstGlue = false;
        Prefix(ZavText::KeywordOf(ZavTyp::kPML));
        Call(L"LEIMEN");
    }
    else
    {
        SplitOnce();
        // A vertex left pending is rebuilt once, after the depth split and before this block's
        // text, and then forgotten.
        if (m_pPending)
            RebuildMprVertexLine(m_pPending, m_m);
        m_pPending = nullptr;
        Prefix(ZavText::KeywordOf(m_nTyp == ZavTyp::kPZF ? ZavTyp::kPZF : ZavTyp::kPAF));
        Call(m_nTyp == ZavTyp::kPZF ? L"ZFr_PP" : L"Fr_PP");
    }
    return true;
}

void CMprWalk::Line(CPP* v, POSITION& pos)
{
    // A linked object of -1 marks a vertex that is not glued.
    const bool bGlue = m_nTyp == ZavTyp::kPML && v->GetLinkedObject() != -1;
    // LineHead stands on the left because it writes text and must run in any case. It may also set
    // m_bContourDone through ContourBlock, so the flag is read only afterwards.
    const bool bBody = LineHead(bGlue) && !m_bContourDone;
    if (bBody)
        Tool();
    if (m_nTyp == ZavTyp::kPSG)
        m_text += L"EM=\"0\"\n";
    Dims();
    if (bBody)
        LineBody(v, bGlue);
    // Comes after LineBody, which reads the start point, m_pPrev, m_prevDepth and m_prevIndex as
    // the preceding element left them.
    MoveStart(v);
    m_pList->GetNext(pos);
    if (pos)
    {
        ++m_nOffset;
        // pos already points to the next element. An MP there ends the run just as the end of the
        // list does, so ENDE is 1, and in that case the line is written even when the body was
        // left out.
        const bool bMP = At(pos)->GetTyp() == ZavTyp::kMP;
        if (bBody || bMP)
            Va(L"ENDE", Int(bMP ? 1 : 0));
    }
    else if (bBody)
        Va(L"ENDE", Int(1));
    if (bBody)
        PartVersQuad(false);
    // Written for blocks without a body as well, which is why PartVersQuad gets false above.
    if (m_bQuad)
        Va(L"quad_l", Int(int(m_quad)));
}

void CMprWalk::LineBody(CPP* v, bool bGlue)
{
    VaPoint(bGlue ? L"Xa1" : L"X1", bGlue ? L"Ya1" : L"Y1", bGlue ? L"Za1" : L"Z1", m_sx, m_sy,
            m_sz, v->GetTiefe());
    VaPoint(bGlue ? L"Xe1" : L"X2", bGlue ? L"Ye1" : L"Y2", bGlue ? L"Ze1" : L"Z2", v->GetPM1(),
            v->GetPM2(), v->GetMprPointZ(), v->GetTiefe());
    if (!bGlue)
    {
        for (const wchar_t* pszKey : {L"X1U", L"Y1U", L"Z1U", L"UEBER"})
            Va(pszKey, Int(0));
    }
    else
    {
        const CPosition aux = v->GetAuxPosition();
        // The casts cut toward zero: 12.9 is written as 12 and -12.9 as -12.
        Va(L"D1_X", Int(int(double(aux.GetX()))));
        Va(L"D1_Y", Int(int(double(aux.GetY()))));
        Va(L"D1_Z", Int(int(double(aux.GetZ()))));
        m_text += L"VA=\"Bitfolge 0\"\n";
    }
    const bool bPrevPP = m_pPrev && m_pPrev->GetTyp() == ZavTyp::kPP;
    // t takes the depth of the preceding element if that is a PP, otherwise the vertex's own. With
    // 5 on the preceding PP and 8 here, t is formed from 5 and t2 from 8.
    Va(L"t", T(bPrevPP ? m_pPrev->GetPM3() : v->GetPM3()));
    Va(L"t1", T(m_prevDepth));
    Va(L"t2", T(v->GetPM3()));
    Va(L"i", I(v->GetPM4()));
    ENp();
    Va(L"alpha", A(v->GetPM5()));
    Va(L"i1", I(m_prevIndex));
    Va(L"i2", I(v->GetPM4()));
    Id(m_nOffset);
}

void CMprWalk::ContourBlock()
{
    CObList* pRecords = GluePoints(m_m);
    // Needs a list with at least one record. The head record supplies the element number and the
    // direction for the whole contour.
    const auto* f = static_cast<const CLeimPunkt*>(pRecords->GetHead());
    const int n = int(pRecords->GetCount());
    const CString strElement = Int(f->m_nElement);
    m_text += L"\n<105 \\Konturfraesen\\\n";
    m_text += L"EA=\"" + strElement + L":0\"\n";
    m_text += L"MD=\"032\"\nMDA=\"SEN\"\nSTUFEN=\"0\"\nZSTART=\"0\"\nANZZST=\"0\"\nRK=\"NoWRK\"\n";
    // The contour runs from point 0 to n - 1, the same numbering that CPML::GetMprText2 gives its
    // $E entries. Four records end at ":3".
    m_text += L"EE=\"" + strElement + L":" + Int(n - 1) + L"\"\n";
    m_text += L"MDE=\"SEN_AB\"\nEM=\"0\"\n";
    m_text += L"RI=\"" + Int(f->m_nRichtung) + L"\"\n";
    m_text += L"TNO=\"61\"\nSM=\"0\"\nS_=\"STANDARD\"\nF_=\"STANDARD\"\nAB=\"0\"\nVLS=\"0\"\n"
              L"VLE=\"0\"\nZA=\"0\"\nHP=\"0\"\nSP=\"0\"\nYVE=\"0\"\nWW=\"1,2,3,401,402,403\"\n"
              L"ASG=\"2\"\nRSEL=\"0\"\nRWID=\"0\"\nMX=\"0\"\nMY=\"0\"\nMZ=\"0\"\nMXF=\"1\"\n"
              L"MYF=\"1\"\nMZF=\"1\"\n\n";
    int k = 0;
    for (POSITION pos = pRecords->GetHeadPosition(); pos; ++k)
    {
        const auto* r = static_cast<const CLeimPunkt*>(pRecords->GetNext(pos));
        // The first and last records are the ends of the contour and get no NC block: of four
        // records only k = 1 and k = 2 do.
        if (k == 0 || k == n - 1)
            continue;
        m_text += L"<118 \\NCNeu\\\nFF=32\n";
        m_text += L"EA=\"" + Int(r->m_nElement) + L":" + Int(k) + L"\"\n";
        // The second word counts on from the machining's own number: with GetLfd() 10 the record k
        // = 1 gets 13.
        m_text += L"NC=\"V.E.SPS_69w=" + Int(r->m_nSpsWort) + L" V.E.SPS_60w=" +
                  Int(m_m.GetLfd() + k + 2) + L"\"\n\n";
    }
    // From here on LineHead writes no further glue head, so the contour appears once per walk.
    m_bContourDone = true;
}
