// Helpers shared by the four- and six-corner beam records.
#include "parts/beams/BeamRecordTools.h"

#include "calc/CCalculat.h"
#include "core/CTools.h"
#include "zavfile/CZavFile.h"
#include "zavfile/CZavRecordType.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cwctype>

namespace BeamRecordTools
{
// Finds the copy function through the descriptor registered for the operation's type code, so no
// class needs to be known here. Gives null for a null operation, an unregistered code or a
// descriptor without pfnClone; callers must expect that.
C3DObject* CloneOperation(const C3DObject* pOp)
{
    if (!pOp)
        return nullptr;
    const CZavRecordType* pType = CZavRecordTypes::Find(pOp->GetTyp());
    return pType && pType->pfnClone ? pType->pfnClone(pOp) : nullptr;
}

// Uses the same lookup as CloneOperation, but an operation without a layer function is passed over
// silently and keeps its z.
void SetOperationBaseZ(C3DObject* pOp, CReal z)
{
    const CZavRecordType* pType = pOp ? CZavRecordTypes::Find(pOp->GetTyp()) : nullptr;
    if (pType && pType->pfnLayerZ)
        pType->pfnLayerZ(pOp, z);
}

namespace
{
// Accepts an optional sign, digits and at most one point, with at least one digit: "-12.5", ".5"
// and "5." pass, while "-", "1e5" and a text with blanks fail.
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

// Tells an empty name field from a filled one before taking the token. With ",12.5" left, the
// comma is followed by a single last number, so the name is empty and strLine becomes "12.5" for
// the caller to read as z. Anything else goes to the plain token read.
CString ReadName(CString& strLine)
{
    CString rest = strLine;
    rest.TrimLeft(L" \t");
    if (!rest.IsEmpty() && rest.GetAt(0) == L',')
    {
        CString after = rest.Mid(1);
        // The look ahead runs on a copy, so strLine is untouched when the test fails.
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

// TrimLeft drops any of the given characters, not the word as such; it stops at the blank behind
// the keyword, and that run is what gets returned.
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

bool IsTrimmedFixedText(std::wstring_view text, double x, int decimals)
{
    if (decimals < 1 || decimals > 4)
        return false;
    size_t i = 0;
    const bool bMinus = !text.empty() && text[0] == L'-';
    if (bMinus)
        ++i;
    // The integer digits: "0" or no leading zero, at most 9.
    const size_t nFirst = i;
    int64_t scaled = 0;
    while (i < text.size() && text[i] >= L'0' && text[i] <= L'9')
    {
        if (i - nFirst == 9)
            return false; // a tenth integer digit
        scaled = scaled * 10 + (text[i++] - L'0');
    }
    const size_t nDigits = i - nFirst;
    if (nDigits == 0 || (nDigits > 1 && text[nFirst] == L'0'))
        return false;
    // The decimals: 1 to `decimals` digits, the last not 0 (trimmed).
    int nDecimals = 0;
    if (i < text.size())
    {
        if (text[i] != L'.')
            return false;
        ++i;
        while (i < text.size() && text[i] >= L'0' && text[i] <= L'9' && nDecimals < decimals)
        {
            scaled = scaled * 10 + (text[i++] - L'0');
            ++nDecimals;
        }
        // Refuses a leftover character, which includes a digit too many ("1.2345" at three
        // decimals), a point without digits, and a trailing 0 as in "12.50".
        if (i != text.size() || nDecimals == 0 || text[i - 1] == L'0')
            return false;
    }
    // A value that rounds to zero is written without its sign.
    if (bMinus && scaled == 0)
        return false;
    // Brings the text to the same unit as the scaled x: "12.5" has given 125 with one decimal, and
    // at three decimals two more factors of ten make 12500.
    for (int k = nDecimals; k < decimals; ++k)
        scaled *= 10;
    if (bMinus)
        scaled = -scaled;
    // The text has the digits of x rounded to `decimals` decimals when x
    // lies less than half a unit of the last decimal from it. |scaled| is
    // below 10^13, exact in a double; x * 10^decimals is off by at most
    // 10^13 * 2^-53 (about 0.0011 units), so a distance of at most 0.25
    // units computed is below 0.26 units in truth. NaN fails the test.
    static const double kScale[] = {1.0, 10.0, 100.0, 1000.0, 10000.0};
    const double dist = x * kScale[decimals] - double(scaled);
    return std::fabs(dist) <= 0.25;
}

namespace
{
// The field's number of decimals as the writer writes it trimmed; 0: not
// a trimmed number.
int TrimmedDecimals(CZavFieldFormat format)
{
    switch (format)
    {
    case CZavFieldFormat::kNumber: return 4;
    case CZavFieldFormat::kNumber3:
    case CZavFieldFormat::kCorner3: return 3;
    default: return 0;
    }
}

// Whether `token` is the field's written text.
bool IsWrittenField(C3DObject& object, const CZavField& f, std::wstring_view token)
{
    // The pointer is untyped; the member's kind alone decides which cast below is valid.
    void* pMember = f.member.pfnAt(object);
    switch (f.member.kind)
    {
    case CZavFieldKind::kText:
        return f.format == CZavFieldFormat::kName &&
               token == static_cast<const CString*>(pMember)->Str();
    case CZavFieldKind::kInt:
    {
        if (f.format == CZavFieldFormat::kSpacedInteger)
            return false;
        // An int needs at most 11 characters with its sign. to_chars writes no terminating zero,
        // so the length comes from its end pointer.
        char buf[16];
        const auto res = std::to_chars(buf, buf + sizeof buf, *static_cast<const int*>(pMember));
        const size_t n = static_cast<size_t>(res.ptr - buf);
        if (token.size() != n)
            return false;
        for (size_t i = 0; i < n; ++i)
        {
            if (token[i] != wchar_t(buf[i]))
                return false;
        }
        return true;
    }
    case CZavFieldKind::kReal: break;
    }
    const int nDecimals = TrimmedDecimals(f.format);
    return nDecimals > 0 &&
           IsTrimmedFixedText(token, static_cast<const CReal*>(pMember)->GetValue(), nDecimals);
}
} // namespace

// Compares the line with what the writer would produce, field by field and without building the
// text. As with IsTrimmedFixedText, false does not prove a difference: deactivated records, tables
// of more than 64 fields (the size of the array below) and formats not handled here are refused
// outright.
bool IsWrittenLine(C3DObject& object, CZavFieldTable fields, const wchar_t* pszKeyword,
                   bool bDeactivated, std::wstring_view line)
{
    const std::wstring_view keyword(pszKeyword);
    if (bDeactivated || fields.size() > 64 || !line.starts_with(keyword))
        return false;
    // The keyword, its blanks (at least one, as the rebuild keeps them), the
    // fields joined by "," and the closing ";".
    size_t pos = keyword.size();
    const size_t nBlanks = pos;
    while (pos < line.size() && line[pos] == L' ')
        ++pos;
    if (pos == nBlanks)
        return false;
    // Which fields the writer writes, as ZavFields::Write decides it.
    bool written[64];
    bool bBehind = false;
    // Runs from the last field to the first because an empty name is written only when a field
    // behind it is: with a z following it keeps its place as ",,", without one it is dropped.
    for (size_t i = fields.size(); i-- > 0;)
    {
        const CZavField& f = fields[i];
        written[i] = true;
        if (f.bOffLine)
            written[i] = false;
        else if (f.pfnWritten)
            written[i] = f.pfnWritten(object);
        else if (f.format == CZavFieldFormat::kName)
            written[i] = bBehind || !static_cast<const CString*>(f.member.pfnAt(object))->IsEmpty();
        bBehind = bBehind || written[i];
    }
    bool bFirst = true;
    for (size_t i = 0; i < fields.size(); ++i)
    {
        if (!written[i])
            continue;
        // Skipped fields leave no comma, so the separator depends on the first field written, not
        // on index 0.
        if (!bFirst)
        {
            if (pos >= line.size() || line[pos] != L',')
                return false;
            ++pos;
        }
        bFirst = false;
        size_t end = pos;
        // A name that itself holds "," or ";" is cut short here and then fails the compare. An
        // empty name gives an empty token, which matches.
        while (end < line.size() && line[end] != L',' && line[end] != L';')
            ++end;
        if (!IsWrittenField(object, fields[i], line.substr(pos, end - pos)))
            return false;
        pos = end;
    }
    // The ";" must be the very last character. The length is tested first, so line[pos] is not
    // read past the end.
    return pos + 1 == line.size() && line[pos] == L';';
}

// Gives a default CPosition for a beam without a module, so that callers can subtract it without a
// null test of their own.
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
    // The perpendicular's slope, -1/m, taken from the angle; the sign is turned for a positive a.
    // For an edge at 45 degrees through the origin and the point (0, 2), n is -1 and b2 is 2, so
    // the foot's x is (2 - 0) / (1 + 1) = 1.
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

// Chooses a reference edge and returns the outermost point on its line among ru and the feet of lu
// and, if there is one, mu. The input comes by value because the sides may be exchanged in it.
CPosition ReferencePoint(ReferenceInput in, CReal z)
{
    // These names refer to the pairs inside `in`, so after the swap x0, y0 and x1, y1 show the
    // exchanged corners.
    auto& [x0, y0] = in.lu;
    auto& [x1, y1] = in.ru;
    if ((CReal(y0) < y1 && CReal(in.lo.second) < in.ro.second) ||
        (CReal(y0) == y1 && CReal(x0) > x1 && CReal(y0) < in.lo.second))
    {
        std::swap(in.lu, in.ru);
        std::swap(in.lo, in.ro);
    }
    // The edge runs from ru to ro. If those coincide, lu to lo gives only the direction, as the
    // line is still laid through ru (x1, y1); if those coincide as well, ru is the answer.
    std::pair<double, double> e1 = in.ru, e2 = in.ro;
    if (Same(in.ru, in.ro))
    {
        if (Same(in.lu, in.lo))
            return CPosition(x1, y1, z);
        e1 = in.lu;
        e2 = in.lo;
    }
    // A vertical edge has no finite slope and must be settled before the tangent. With lu (0, -2),
    // ru (10, 0), lo (0, 6) and ro (10, 5) the edge runs up, so the lower y is taken: (10, -2).
    if (CReal(e1.first) == e2.first)
    {
        const bool bUp = CReal(e1.second) < e2.second;
        double py = bUp ? std::min(y0, y1) : std::max(y0, y1);
        if (in.bHasMiddle)
            py = bUp ? std::min(py, in.mu.second) : std::max(py, in.mu.second);
        return CPosition(x1, py, z);
    }
    // Here the middle point is not considered, unlike in the vertical and slanted cases.
    if (in.bHorizontalCase && CReal(e1.second) == e2.second)
    {
        const bool bRight = CReal(e1.first) < e2.first;
        return CPosition(bRight ? std::min(x0, x1) : std::max(x0, x1), y1, z);
    }
    const double a = std::atan2(e2.second - e1.second, e2.first - e1.first);
    const double m = std::tan(a);
    const double b1 = y1 - m * x1;
    // The smallest x wins. For lu (0, 2), ru (4, 4), lo (2, 8) and ro (6, 6) the line is y = x,
    // the foot of lu lies at x 1, and the result is (1, 1).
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
