// Helpers shared by the four- and six-corner beam records.
#include "parts/beams/BeamRecordTools.h"

#include "calc/CCalculat.h"
#include "core/CTools.h"
#include "zavfile/CZavFile.h"
#include "zavfile/CZavRecordType.h"

#include <algorithm>
#include <cmath>
#include <cwctype>

namespace BeamRecordTools
{
C3DObject* CloneOperation(const C3DObject* pOp)
{
    if (!pOp)
        return nullptr;
    const CZavRecordType* pType = CZavRecordTypes::Find(pOp->GetTyp());
    return pType && pType->pfnClone ? pType->pfnClone(pOp) : nullptr;
}

void SetOperationBaseZ(C3DObject* pOp, CReal z)
{
    const CZavRecordType* pType = pOp ? CZavRecordTypes::Find(pOp->GetTyp()) : nullptr;
    if (pType && pType->pfnLayerZ)
        pType->pfnLayerZ(pOp, z);
}

namespace
{
bool IsNumberText(const CString& s)
{
    const std::wstring& t = s.Str();
    size_t i = (!t.empty() && (t[0] == L'-' || t[0] == L'+')) ? 1 : 0;
    bool bDigit = false, bPoint = false;
    for (; i < t.size(); ++i)
    {
        if (std::iswdigit(t[i]))
            bDigit = true;
        else if (t[i] == L'.' && !bPoint)
            bPoint = true;
        else
            return false;
    }
    return bDigit;
}
} // namespace

CString ReadName(CString& strLine)
{
    CString rest = strLine;
    rest.TrimLeft(L" \t");
    if (!rest.IsEmpty() && rest.GetAt(0) == L',')
    {
        CString after = rest.Mid(1);
        CString probe = after;
        const CString z = CTools::NextToken(probe, true);
        probe.Trim();
        if (probe.IsEmpty() && IsNumberText(z))
        {
            strLine = after;
            return CString();
        }
    }
    return CTools::NextToken(strLine, true);
}

CString KeywordBlanks(const CString& strText, const wchar_t* pszKeyword, bool bDeactivated)
{
    CString s = strText;
    if (bDeactivated)
    {
        s.TrimLeft(C3DObject::s_pszDeactivationPrefix);
        s.TrimLeft();
    }
    s.TrimLeft(pszKeyword);
    CString blanks = CTools::GetLeadingBlanks(s);
    return blanks.IsEmpty() ? CString(L" ") : blanks;
}

CPosition ModuleOrigin(C3DObject* pModul)
{
    if (!pModul)
        return CPosition();
    return CPosition(pModul->GetXLU(), pModul->GetYLU(), pModul->GetZLU());
}

namespace
{
// The foot on the reference edge of the perpendicular through (x, y).
double Foot(double m, double b1, double a, double x, double y)
{
    double n = std::tan(1.5707963267948966 - std::fabs(a));
    if (CReal(a) > 0)
        n *= -1.0;
    const double b2 = y - n * x;
    return (b2 - b1) / (m - n);
}

bool Same(const std::pair<double, double>& p, const std::pair<double, double>& q)
{
    return CReal(p.first) == q.first && CReal(p.second) == q.second;
}
} // namespace

CPosition ReferencePoint(ReferenceInput in, CReal z)
{
    auto& [x0, y0] = in.lu;
    auto& [x1, y1] = in.ru;
    if ((CReal(y0) < y1 && CReal(in.lo.second) < in.ro.second) ||
        (CReal(y0) == y1 && CReal(x0) > x1 && CReal(y0) < in.lo.second))
    {
        std::swap(in.lu, in.ru);
        std::swap(in.lo, in.ro);
    }
    std::pair<double, double> e1 = in.ru, e2 = in.ro;
    if (Same(in.ru, in.ro))
    {
        if (Same(in.lu, in.lo))
            return CPosition(x1, y1, z);
        e1 = in.lu;
        e2 = in.lo;
    }
    if (CReal(e1.first) == e2.first)
    {
        const bool bUp = CReal(e1.second) < e2.second;
        double py = bUp ? std::min(y0, y1) : std::max(y0, y1);
        if (in.bHasMiddle)
            py = bUp ? std::min(py, in.mu.second) : std::max(py, in.mu.second);
        return CPosition(x1, py, z);
    }
    if (in.bHorizontalCase && CReal(e1.second) == e2.second)
    {
        const bool bRight = CReal(e1.first) < e2.first;
        return CPosition(bRight ? std::min(x0, x1) : std::max(x0, x1), y1, z);
    }
    const double a = std::atan2(e2.second - e1.second, e2.first - e1.first);
    const double m = std::tan(a);
    const double b1 = y1 - m * x1;
    double px = std::min(Foot(m, b1, a, x0, y0), x1);
    if (in.bHasMiddle)
        px = std::min(px, Foot(m, b1, a, in.mu.first, in.mu.second));
    return CPosition(px, m * px + b1, z);
}

CReal CalcAngleBetweenLines(const CPosition& p1, const CPosition& p2, const CPosition& p3,
                            const CPosition& p4)
{
    return CalcLineAngle(p1.GetX(), p1.GetY(), p2.GetX(), p2.GetY(), p3.GetX(), p3.GetY(),
                         p4.GetX(), p4.GetY());
}
} // namespace BeamRecordTools
