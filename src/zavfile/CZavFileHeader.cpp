// CZavFile: the header store, its line bookkeeping and the element values
// taken from the header records.
#include "zavfile/CZavFile.h"

#include "core/CTools.h"
#include "core/NumberFormat.h"
#include "model/C3DObject.h"
#include "zavfile/CZavObjectList.h"

#include <climits>
#include <cmath>
#include <cwchar>

void CZavFile::ClearHeaderRecords()
{
    SettleNumbering();
    NoteHeaderEdit();
    m_Header.Clear();
}

void CZavFile::SetHeaderRecord(int nSlot, const CString& strText, int nLine)
{
    SettleNumbering();
    if (nSlot < 0 || nSlot >= CZavHeaderRecords::kCount)
        return;
    NoteHeaderEdit();
    m_Header.m_astrText[nSlot] = strText;
    m_Header.m_anLine[nSlot] = nLine;
}

CString CZavFile::GetHeaderLine(int nLine) const
{
    for (int i = 0; i < CZavHeaderRecords::kCount; ++i)
    {
        if (m_Header.m_anLine[i] == nLine)
            return m_Header.m_astrText[i];
    }
    return CString();
}

int CZavFile::GetLastHeaderLine() const
{
    int nLast = INT_MIN;
    for (int n : m_Header.m_anLine)
    {
        if (n > 0 && n > nLast)
            nLast = n;
    }
    return nLast;
}

void CZavFile::ShiftHeaderLines(int nLine, bool bInserting)
{
    // The element's own insertion and deletion shift the lines as they go;
    // a shift from elsewhere finds the numbering done.
    if (!m_bOwnListEdit)
        SettleNumbering();
    if (nLine > GetLastHeaderLine())
        return;
    NoteHeaderEdit();
    for (int& n : m_Header.m_anLine)
    {
        if (bInserting && n > 0 && n >= nLine)
            ++n;
        else if (!bInserting && n > 1 && n >= nLine)
            --n;
    }
}

namespace
{
// Text of a value up to the first comma or semicolon, trimmed.
CString UpToComma(CString str)
{
    str.Trim();
    const int n = str.FindOneOf(L",;");
    if (n >= 0)
        str = str.Left(n);
    str.Trim();
    return str;
}

float ScanFloat(const CString& str)
{
    // "%f" of the first token, locale-independent.
    CString s = str;
    const CString token = CTools::NextToken(s, false);
    const double d = ZavNumber::ScanDouble(token.Str());
    return static_cast<float>(d);
}
} // namespace

void CZavFile::ApplyHeaderValue(int nSlot, const CString& strRest)
{
    CString s = strRest;
    switch (nSlot)
    {
    case 0:
        m_fVersion = 0;
        m_fVersion = ScanFloat(strRest);
        break;
    case 1: m_nOrderNumber = CTools::NextTokenInt(s); break;
    case 2: m_strElementDesignation = UpToComma(strRest); break;
    case 3: m_strElementName = UpToComma(strRest); break;
    case 4: m_strDrawingNumber = CTools::NextToken(s, false); break;
    case 6:
    {
        CString side = CTools::NextToken(s, false);
        side.MakeUpper();
        SetSide(side == L"AUSSEN" || side == L"EXTERNAL" ? 1 : 0);
        break;
    }
    case 7:
        m_rLength = CTools::NextTokenDouble(s);
        m_rWidth = CTools::NextTokenDouble(s);
        m_rHeight = CTools::NextTokenDouble(s);
        m_nElementCount = CTools::NextTokenInt(s);
        break;
    case 8:
    {
        CString name = s;
        name.Trim();
        name = CTools::NextToken(name, false);
        int nLanguage = -1;
        m_nZeroPoint = CTools::GetNullPunkt(name, nLanguage);
        m_nZeroPointLanguage = nLanguage;
        break;
    }
    default: break;
    }
}

namespace
{
// The bounds and the frame height over the element's objects, X and Y with
// no size given.
void FoldBounds(CZavFile& f)
{
    CZavObjectList* pList = f.GetObjectList();
    CZavFileIteration::ExtentsFold fold(f.GetParVar().GetRecordMode() == 7);
    for (POSITION pos = pList ? pList->GetHeadPosition() : nullptr; pos;)
        fold.Add(static_cast<C3DObject*>(pList->GetNext(pos)));
    const CZavFileIteration::Extents e = fold.Result(CReal(0), CReal(0));
    f.m_rFrameHeight = fold.rFrame;
    f.m_rMinX = e.rMinX;
    f.m_rMaxX = e.rMaxX;
    f.m_rMinY = e.rMinY;
    f.m_rMaxY = e.rMaxY;
    f.m_rMinZ = e.rMinZ;
    f.m_rMaxZ = e.rMaxZ;
}

// X and Y of the bounds as a load stores them: over the element's length
// and width where it has them (from 0), else as folded over the objects,
// which then give the length or width.
void SizeFoldedBounds(CZavFile& f)
{
    // "nan" or "inf" gives no size (CReal takes a NaN as greater than 0).
    const auto given = [](CReal r) { return std::isfinite(r.GetValue()) && r > 0; };
    if (given(f.m_rLength))
    {
        f.m_rMinX = 0;
        f.m_rMaxX = f.m_rLength;
    }
    else if (f.m_rLength == CReal(0))
        f.m_rLength = f.m_rMaxX;
    if (given(f.m_rWidth))
    {
        f.m_rMinY = 0;
        f.m_rMaxY = f.m_rWidth;
    }
    else if (f.m_rWidth == CReal(0))
        f.m_rWidth = f.m_rMaxY;
}

CString ElmText(const CReal& l, const CReal& w, const CReal& h, int nCount)
{
    return CString(L"ELM     ") + CTools::DoubleToString(l) + L"," + CTools::DoubleToString(w) +
           L"," + CTools::DoubleToString(h) + L"," + CTools::IntToString(nCount) + L";";
}
} // namespace

BOOL CZavFile::SetElementLength(CReal v)
{
    SettleNumbering();
    if (v < 0)
        return FALSE;
    m_rLength = v;
    NoteHeaderEdit();
    m_Header.m_astrText[7] = ElmText(m_rLength, m_rWidth, m_rHeight, m_nElementCount);
    return TRUE;
}

BOOL CZavFile::SetElementWidth(CReal v)
{
    SettleNumbering();
    if (v < 0)
        return FALSE;
    m_rWidth = v;
    NoteHeaderEdit();
    m_Header.m_astrText[7] = ElmText(m_rLength, m_rWidth, m_rHeight, m_nElementCount);
    return TRUE;
}

BOOL CZavFile::SetElementHeight(CReal v)
{
    SettleNumbering();
    if (v < 0)
        return FALSE;
    m_rHeight = v;
    NoteHeaderEdit();
    m_Header.m_astrText[7] = ElmText(m_rLength, m_rWidth, m_rHeight, m_nElementCount);
    return TRUE;
}

BOOL CZavFile::AllHeaderLinesSet() const
{
    for (int n : m_Header.m_anLine)
    {
        if (n == -1)
            return FALSE;
    }
    return TRUE;
}

void CZavFile::AssignFirstUnsetHeaderLine(int nLine)
{
    SettleNumbering();
    for (int& n : m_Header.m_anLine)
    {
        if (n == -1)
        {
            NoteHeaderEdit();
            n = nLine;
            return;
        }
    }
}

void CZavFile::SetHeaderRecords(CZavHeaderRecords records)
{
    SettleNumbering();
    NoteHeaderEdit();
    m_Header = records;
    int n = GetLastHeaderLine();
    if (n == INT_MIN)
        n = 0;
    while (!AllHeaderLinesSet())
        AssignFirstUnsetHeaderLine(++n);
    ApplyHeaderRecords();
    // The objects are renumbered around the new header lines.
    Rebuild(false);
}

void CZavFile::ApplyHeaderRecords()
{
    auto rest = [this](int nSlot) {
        CString s = m_Header.m_astrText[nSlot];
        CTools::NextToken(s, false);
        return s;
    };
    CString s = rest(0);
    m_fVersion = ScanFloat(s);
    s = rest(1);
    m_nOrderNumber = CTools::NextTokenInt(s);
    // Designation, name and side as the reader takes them: whole values up
    // to a comma, the side by its word in any case.
    ApplyHeaderValue(2, rest(2));
    s = rest(4);
    m_strDrawingNumber = CTools::NextToken(s, false);
    ApplyHeaderValue(3, rest(3));
    ApplyHeaderValue(6, rest(6));
    s = rest(7);
    m_rLength = CTools::NextTokenDouble(s);
    m_rWidth = CTools::NextTokenDouble(s);
    m_rHeight = CTools::NextTokenDouble(s);
    m_nElementCount = CTools::NextTokenInt(s);
    // The zero point's name as the reader takes it: its first word, without
    // the record's ";".
    ApplyHeaderValue(8, rest(8));
    // The bounds and the frame height follow the element's size. A restore
    // in place has just folded them over the objects read, with no size
    // given (its read starts from none): they need only the size.
    if (!m_inPlace.pFresh)
        FoldBounds(*this);
    SizeFoldedBounds(*this);
}

CString CZavFile::FormatHeaderSummary() const
{
    CString s = m_Header.m_astrText[0];
    s.TrimRight(L';');
    s.TrimLeft();
    CString out;
    bool bBlankKept = false;
    for (int i = 0; i < s.GetLength(); ++i)
    {
        const wchar_t c = s.GetAt(i);
        if (c == L' ')
        {
            if (bBlankKept)
                continue;
            bBlankKept = true;
        }
        out += c;
    }
    return out;
}
