// CPPBearbeitung: the value texts of the MPR components (machine
// coordinates of a point, correction codes, angles, depths measured from
// the edge a side code names), the part's dimension lines, the start-value
// lines, the quad length and the reversal of a vertex chain.
#include "operations/polygon/CPPBearbeitung.h"

#include "model/WZDBWerkzeug.h"
#include "operations/press/CPresse.h"

#include <climits>

namespace
{
CString Num(CReal v) { return CTools::DoubleToString(double(v)); }

CString ValueLine(const wchar_t* pszKey, const CString& strValue)
{
    return CString(L"VA=\"") + pszKey + L" " + strValue + L"\"\n";
}

bool IsEvenSide(int s) { return s == 2 || s == 4; }
bool IsOddSide(int s) { return s == 1 || s == 3; }
} // namespace

namespace
{
// The milling group: output variant 4 and a PAF, PZF or PSG.
bool IsMillingGroup(int nTyp, int nVariant)
{
    return nVariant == 4 && (nTyp == ZavTyp::kPAF || nTyp == ZavTyp::kPZF || nTyp == ZavTyp::kPSG);
}

bool HasTool16(C3DObject& o)
{
    const WZDBWerkzeug* p = o.GetWZDBWerkzeug();
    // An object without a tool counts as not having type 16, so callers need no null test.
    return p && p->GetTyp() == WZDBWerkzeug::kTypeTurnedTool;
}

// Side code 3 with a type-16 tool on output variant 4 for the kinds whose
// codes, angles and depths turn with the part.
bool IsTurnedTool16(C3DObject& o, int nSideCode, int nVariant)
{
    const int t = o.GetTyp();
    // Wider than IsMillingGroup by PFZ and PFY. The parent RBE is not looked at here; the callers
    // that depend on it test it themselves.
    const bool bKind = t == ZavTyp::kPAF || t == ZavTyp::kPZF || t == ZavTyp::kPSG ||
                       t == ZavTyp::kPFZ || t == ZavTyp::kPFY;
    return nSideCode == 3 && nVariant == 4 && bKind && HasTool16(o);
}
} // namespace

CString CPPBearbeitung::FormatMprX(CReal x, CReal, CReal z, CReal t, int nSideCode, int nVariant)
{
    // With a parent RBE the point formatters return the coordinate unchanged, before any side code
    // is looked at.
    if (GetParentRBE())
        return Num(x);
    CReal c = x;
    const bool bM = IsMillingGroup(GetTyp(), nVariant);
    if (nSideCode == 5 || nSideCode == 6)
    {
        // On side codes 5 and 6 the milling group takes X from the tool path, and x itself is
        // dropped here. FormatMprZ uses that x for the Z text of the same codes.
        if (bM)
            c = nSideCode == 5 ? MprToolPath(true) + z : MprToolPath(false);
        // Applies on top of the tool path value, or on plain x when the variant is not 4. In the
        // latter case x = 100 and t = 8 give 92 on code 5 and 108 on code 6.
        if (GetTyp() == ZavTyp::kPZF)
            c = nSideCode == 5 ? c - t : c + t;
    }
    return Num(c);
}

CReal CPPBearbeitung::MprToolPath(bool bA)
{
    // With the store off, each call calculates over the whole vertex list. With it on, the first
    // call per side keeps its value until the matching flag is cleared, as SplitOnce does; whoever
    // changes the vertices in between has to clear the flags, or the old value is returned.
    if (!m_mprPath.bOn)
        return bA ? CalcToolPathA(m_plPP) : CalcToolPathB(m_plPP);
    bool& bHave = bA ? m_mprPath.bA : m_mprPath.bB;
    CReal& value = bA ? m_mprPath.a : m_mprPath.b;
    if (!bHave)
        value = bA ? CalcToolPathA(m_plPP) : CalcToolPathB(m_plPP);
    bHave = true;
    return value;
}

CString CPPBearbeitung::FormatMprY(CReal, CReal y, CReal z, int nSideCode, int nVariant)
{
    if (GetParentRBE())
        return Num(y);
    const int nTyp = GetTyp();
    const int S = GetBezugsebeneSide();
    const bool bM = IsMillingGroup(nTyp, nVariant);
    const CReal W = GetBreite(), H = GetHoehe();
    // The starting value, which stands for side codes without a case below. A PFY has y and z
    // exchanged, here and in FormatMprZ.
    CReal c = nTyp == ZavTyp::kPFY ? z : y;
    switch (nSideCode)
    {
    case 2:
        if (bM && IsEvenSide(S))
            c = y;
        else if (bM && IsOddSide(S))
            c = z;
        break;
    case 3:
        // Measures y from the opposite edge: with a breadth of 600, y = 100 becomes 500.
        if (bM && HasTool16(*this))
            c = W - y;
        break;
    case 4:
        // The reference side decides which coordinate lies along the machine's Y: y against the
        // height on sides 2 and 4, z against the breadth on 1 and 3. With height 300, y = 40 on
        // side 2 gives 260.
        if (bM && IsEvenSide(S))
            c = H - y;
        else if (bM && IsOddSide(S))
            c = W - z;
        // PFZ and PFY are not in the milling group, so these lines never override a value set just
        // above.
        if (nTyp == ZavTyp::kPFZ)
            c = W - y;
        else if (nTyp == ZavTyp::kPFY)
            c = W - z;
        break;
    case 5:
    case 6:
        if (bM)
            c = y;
        break;
    default: break;
    }
    return Num(c);
}

CString CPPBearbeitung::FormatMprZ(CReal x, CReal y, CReal z, int nSideCode, int nVariant)
{
    if (GetParentRBE())
        return Num(z);
    const int nTyp = GetTyp();
    const int S = GetBezugsebeneSide();
    const bool bM = IsMillingGroup(nTyp, nVariant);
    const CReal W = GetBreite(), H = GetHoehe();
    CReal c = nTyp == ZavTyp::kPFY ? y : z;
    switch (nSideCode)
    {
    case 1:
        // For the milling group only reference sides 2 and 4 are measured from the height; on
        // sides 1 and 3 z stays as it is.
        if (bM && IsEvenSide(S))
            c = H - z;
        if (nTyp == ZavTyp::kPFZ)
            c = H - z;
        else if (nTyp == ZavTyp::kPFY)
            c = W - y;
        break;
    case 2:
        if (bM && IsEvenSide(S))
            c = z;
        else if (bM && IsOddSide(S))
            c = y;
        break;
    case 3:
        if (!HasTool16(*this))
            break;
        if (bM && IsEvenSide(S))
            c = z;
        if (nTyp == ZavTyp::kPFZ)
            c = z;
        else if (nTyp == ZavTyp::kPFY)
            c = y;
        break;
    case 4:
        // Counterpart of case 4 in FormatMprY: the coordinate not used there is taken here,
        // against the other dimension.
        if (bM && IsEvenSide(S))
            c = W - z;
        else if (bM && IsOddSide(S))
            c = H - y;
        break;
    case 5:
        // On side codes 5 and 6 the x that FormatMprX left out becomes the height. With height
        // 300, x = 50 gives 50 on code 5 and 250 on code 6.
        if (bM)
            c = x;
        break;
    case 6:
        if (bM)
            c = H - x;
        break;
    default: break;
    }
    return Num(c);
}

CString CPPBearbeitung::FormatMprI(CReal i, int nSideCode, int nVariant)
{
    if (!GetParentRBE() && IsTurnedTool16(*this, nSideCode, nVariant))
        return CTools::IntToString(CTools::SwapHundreds(int(i)));
    return Num(i);
}

CString CPPBearbeitung::FormatMprAlpha(CReal a, int nSideCode, int nVariant)
{
    if (!GetParentRBE() && IsTurnedTool16(*this, nSideCode, nVariant))
        return Num(-a);
    return Num(a);
}

CString CPPBearbeitung::FormatMprT(CReal t, int nSideCode, int nVariant)
{
    if (GetParentRBE())
        return Num(t);
    CReal c = t;
    // The two sign changes are independent and cancel each other. A depth of 12 becomes -12 for a
    // PAF with the turned tool and for a PZF without it, but stays 12 for a PZF with it.
    if (IsTurnedTool16(*this, nSideCode, nVariant))
        c = -c;
    if (GetTyp() == ZavTyp::kPZF)
        c = -c;
    return Num(c);
}

CString CPPBearbeitung::AppendMprDimensions(CString strText)
{
    C3DObject* pPart = GetOrgBauteil();
    if (!pPart)
        return strText;
    // Machine side 4 gets the part's total length, the other sides its plain length.
    const CReal l = GetMprSide() == 4 ? pPart->GetTotalLength() : pPart->GetLaenge();
    strText += L"VA=\"lx " + CTools::FormatDouble(double(l), 3, true) + L"\"\n";
    strText += L"VA=\"by " + CTools::FormatDouble(double(pPart->GetBreite()), 3, true) + L"\"\n";
    strText += L"VA=\"hz " + CTools::FormatDouble(double(pPart->GetHoehe()), 3, true) + L"\"\n";
    return strText;
}

CString CPPBearbeitung::FormatMprSlxLines()
{
    if (GetMprSide() != 4 || GetTyp() == ZavTyp::kNotPresse)
        return CString();
    // Length first, then start: with A = 100 and B = 900 slx0 is 800 and sx0 is 100.
    return ValueLine(L"slx0", Num(GetValueB() - GetValueA())) +
           ValueLine(L"sx0", Num(GetValueA())) + ValueLine(L"si0", Num(CReal(1111)));
}

CReal CPPBearbeitung::CalcQuadLength()
{
    // The int limits mark a bound that no press has set. Below, such a bound falls back to A or B,
    // so without a matching press A = 100 and B = 900 give 800.
    CReal lo(double(INT_MIN)), hi(double(INT_MAX));
    const CReal A = GetValueA(), B = GetValueB();
    C3DObject* pPart = GetParentBauteil();
    if (pPart && pPart->m_plPresse)
    {
        for (POSITION pos = pPart->m_plPresse->GetHeadPosition(); pos;)
        {
            auto* p = static_cast<C3DObject*>(pPart->m_plPresse->GetNext(pos));
            auto* pPress = dynamic_cast<CPresse*>(p);
            // The failed cast has to be tested first, since GetNotSp() is read through pPress in
            // the same condition.
            if (!pPress || p->GetOrgBauteil() != GetOrgBauteil() || p->GetOrgi() != 0 ||
                p->GetTyp() != ZavTyp::kNotPresse || pPress->GetNotSp() != 2)
                continue;
            const CReal xl = p->GetXLU(), xb = pPress->GetParamXb();
            // A press counts when the start A lies within its x range, widened by 10 at both ends:
            // with xl = 50 and xb = 100 that is A from 40 to 160.
            if (!(A + 10 >= xl && A - 10 <= xl + xb))
                continue;
            if (lo < xl + xb)
                lo = xl + xb;
            if (hi > xl)
                hi = xl;
        }
    }
    if (lo == CReal(double(INT_MIN)))
        lo = A;
    if (hi == CReal(double(INT_MAX)))
        hi = B;
    // A press that reaches over the machining's start on both sides
    // leaves no free length, never a negative one.
    const CReal d = hi - lo;
    return d < 0 ? CReal(0) : d;
}

bool ReverseVertexChain(CPtrList* pList, bool bAdjust)
{
    // Returns false with the list untouched when there are fewer than two vertices, so no
    // parameter is adjusted either.
    if (!pList || pList->GetCount() < 2)
        return false;
    POSITION head = pList->GetHeadPosition(), tail = pList->GetTailPosition();
    // Swaps the stored pointers from both ends inward and leaves the list nodes in place, so a
    // POSITION held by a caller stays valid but yields another vertex. Five vertices need two
    // swaps; the middle one stays.
    for (int k = 0, n = int(pList->GetCount()) / 2; k < n; ++k)
    {
        void* a = pList->GetAt(head);
        pList->SetAt(head, pList->GetAt(tail));
        pList->SetAt(tail, a);
        pList->GetNext(head);
        pList->GetPrev(tail);
    }
    if (!bAdjust)
        return true;
    // Running the chain backwards also changes values that depend on direction, so every vertex is
    // adjusted, the unswapped middle one included. For an arc this covers PM4, from which
    // CMprWalk::Arc derives the type.
    for (POSITION pos = pList->GetHeadPosition(); pos;)
    {
        auto* v = static_cast<CPP*>(pList->GetNext(pos));
        v->SetParamB(CReal(CTools::SwapHundreds(int(v->GetParamB()))));
        if (v->GetTyp() == ZavTyp::kKB)
            v->SetPM4(CReal(SwapOrientation(int(v->GetPM4()))));
        v->SetParamC(-v->GetParamC());
    }
    return true;
}
