// CPPBearbeitung: the depth passes of a deep PAF milling for its MPR text,
// and a copy of a machining with its chain cut at a vertical line.
#include "operations/polygon/CPPBearbeitung.h"

#include "model/WZDBWerkzeug.h"
#include "zavfile/CZavFile.h"

#include <cmath>

namespace
{
// Splits a deep milling into equal depth passes and, separately, cuts the vertex chain of a copy
// at a line of constant X. The split turns the machining itself into the first pass and appends
// the deeper ones as owned copies, while the cut leaves the machining as it is and returns one
// changed copy. Both work by writing new values straight into the vertices of a chain.
constexpr int kMaxDepthPasses = 100;

void SetDepths(CPtrList* pList, CReal depth, int nOrgi)
{
    for (POSITION pos = pList->GetHeadPosition(); pos;)
    {
        auto* v = static_cast<CPP*>(pList->GetNext(pos));
        v->SetParamA(depth);
        v->SetTiefe(depth);
        if (nOrgi >= 0)
            v->SetOrgi(nOrgi);
    }
}
} // namespace

void CPPBearbeitung::SplitIntoDepthPasses(std::vector<std::unique_ptr<CPPBearbeitung>>* pPasses,
                                          int nMaxStep)
{
    if (GetTyp() != ZavTyp::kPAF || !pPasses)
        return;
    int nStep = nMaxStep;
    if (const WZDBWerkzeug* pTool = GetWZDBWerkzeug())
    {
        if (int(pTool->GetExtraswert(9)) > 0)
            nStep = int(pTool->GetExtraswert(9));
    }
    if (GetOrgiRaw() > 1 || GetWerkzeug() == 0 || nStep <= 0 || m_plPP->IsEmpty())
        return;
    auto* pLast = static_cast<CPP*>(m_plPP->GetTail());
    if (pLast->GetTyp() == ZavTyp::kMP)
        return;
    const double depth = double(pLast->GetTiefe());
    // As few passes as the step allows, the last one at the depth itself,
    // and never more than kMaxDepthPasses.
    const double dPasses = std::ceil(std::fabs(depth) / nStep - 1e-9);
    // With depth 50 and step 20 the quotient 2.5 gives 3 passes at 16.67, 33.33 and 50. The small
    // subtraction keeps rounding noise just above a whole quotient from adding a pass, and the cap
    // is compared as a double so that a huge quotient does not reach the int conversion.
    const int n = dPasses > kMaxDepthPasses ? kMaxDepthPasses : int(dPasses);
    if (n <= 1)
        return;
    const double s = depth / n;
    SetDepths(m_plPP, CReal(s), -1);
    DeleteDisplayLists();
    for (int p = 2; p <= n; ++p)
    {
        std::unique_ptr<CPPBearbeitung> pCopy = MprCopy();
        if (!pCopy)
            return;
        pCopy->SetOrgi(2);
        SetDepths(pCopy->m_plPP, CReal(p * s), 2);
        pPasses->push_back(std::move(pCopy));
    }
}

namespace
{
CReal Slope(CPP* prev, CPP* cur)
{
    // The slope is X per Y, and 0 stands for both a horizontal and a vertical edge.
    const CReal dy = prev->GetPM2() - cur->GetPM2();
    return dy != 0 ? (prev->GetPM1() - cur->GetPM1()) / dy : CReal(0);
}

void OntoLine(CPP* v, int x, CReal m, CReal y)
{
    v->SetPM1(CReal(x));
    if (m != 0)
        v->SetPM2(y);
}

void RemoveVertex(CPtrList* pList, CPP* v)
{
    if (POSITION pos = pList->Find(v))
        pList->RemoveAt(pos);
    delete v;
}

// Moves the chain towards X <= x (bTowardsLess) or X >= x.
void ClipPass(CPtrList* pList, int x, bool bKeep, bool bTowardsLess)
{
    CPP* prev = nullptr;
    for (POSITION pos = pList->GetHeadPosition(); pos;)
    {
        // GetNext moves pos past cur before anything is deleted, so removing prev below leaves the
        // iteration valid.
        auto* cur = static_cast<CPP*>(pList->GetNext(pos));
        if (prev)
        {
            const CReal m = Slope(prev, cur);
            const CReal px = prev->GetPM1(), cx = cur->GetPM1();
            const bool bUp = px < x && x<cx, bDown = px> x && x > cx;
            const bool bBeyond = bTowardsLess ? (px > x && cx > x) : (px < x && cx < x);
            const CReal mm = m != 0 ? m : CReal(1);
            // The endpoint outside the kept side moves onto the line: cutting (0,0) to (100,50) at
            // x = 40 towards less gives m = 2 and puts cur at (40,20). With m = 0 the vertex keeps
            // its Y, so the divisor 1 in mm only avoids a division by zero.
            if (bUp == bTowardsLess && (bUp || bDown))
                OntoLine(cur, x, m, prev->GetPM2() - (px - x) / mm);
            else if (bUp || bDown)
                OntoLine(prev, x, m, cur->GetPM2() + (x - cx) / mm);
            else if (bBeyond && bKeep)
                prev->SetPM1(CReal(x));
            else if (bBeyond)
                RemoveVertex(pList, prev);
        }
        prev = cur;
        if (!bTowardsLess)
            cur->SetValues(cur->GetZ(), cur->GetPM1(), cur->GetPM2(), cur->GetTiefe(), cur->GetZ(),
                           false, cur->GetWinkel());
    }
}
} // namespace

std::unique_ptr<CPPBearbeitung> CPPBearbeitung::ClipVerticesAtX(int x)
{
    std::unique_ptr<CPPBearbeitung> pCopy = MprCopy();
    if (!pCopy)
        return nullptr;
    const bool bKeep = pCopy->GetMprText().Find(L"Fr_TA") >= 0;
    ClipPass(pCopy->m_plPP, x, bKeep, true);
    ClipPass(pCopy->m_plPP, x, bKeep, false);
    return pCopy;
}
