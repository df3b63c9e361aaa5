// Shared pieces of the web, board and panel record lines.
#include "parts/PartRecordLine.h"

#include "core/CTools.h"
#include "core/ZavConstants.h"
#include "core/ZavTyp.h"
#include "model/C3DObject.h"
#include "parts/beams/BeamRecordTools.h"
#include "zavfile/CZavField.h"

#include <algorithm>

namespace PartRecordLine
{
// Takes the tokens off a working copy from the front, so the calls must stay in record order;
// strLine itself stays whole for the field count further down.
CFields ReadFields(const CString& strLine, int nNumbers)
{
    CFields f;
    CString line = strLine;
    CTools::NextTokenString(line);
    // The cap keeps the read inside f.v.
    CTools::NextTokenDoubles(line, std::min(nNumbers, CFields::kMaxNumbers), f.v);
    f.nIndex = CTools::NextTokenInt(line);
    f.strName = BeamRecordTools::ReadName(line);
    // Numbers, index, name and z make nNumbers + 3 fields: with 9 numbers, a line of 12 has a z
    // and one of 11 leaves bZ false.
    if (ZavFields::CountFields(CWideView(strLine)) >= nNumbers + 3)
    {
        f.bZ = true;
        f.z = CTools::NextTokenDouble(line);
    }
    return f;
}

CString KeywordBlanks(const CString& strText)
{
    CString s = strText;
    if (s.Find(C3DObject::s_pszDeactivationPrefix) == 0)
        s = s.Mid(CString(C3DObject::s_pszDeactivationPrefix).GetLength());
    s.TrimLeft();
    // The keyword is whatever stands before the first blank or tab, so it need not be known here.
    // Without a blank, i reaches the end and the fallback applies.
    int i = 0;
    while (i < s.GetLength() && s.GetAt(i) != L' ' && s.GetAt(i) != L'\t')
        ++i;
    const CString blanks = CTools::GetLeadingBlanks(s.Mid(i));
    return blanks.IsEmpty() ? CString(L" ") : blanks;
}

CString NameAndZ(const CString& strName, bool bWriteZ, CReal z)
{
    CString s;
    // Name "A" without z gives ",A", no name with z 12 gives ",,12", neither gives an empty text.
    if (!strName.IsEmpty() || bWriteZ)
        s += L"," + strName;
    if (bWriteZ)
        s += L"," + CTools::DoubleToString(double(z));
    return s;
}

int VertexType(const CString& strKeyword)
{
    const int nTyp = ZavText::FindKeywordType(strKeyword.Str());
    return nTyp == ZavTyp::kMP || nTyp == ZavTyp::kKB ? nTyp : ZavTyp::kPP;
}

CString InfoText(C3DObject& part, const CPosition& pos)
{
    auto d = [](CReal v) { return CTools::DoubleToString(double(v)); };
    CString s;
    // The temporary strings behind these pointers live until Format has returned, so they must
    // stay inside this one statement.
    s.Format(L"Typ: %s,  lx: %s,  by: %s,  hz: %s,  x: %s,  y: %s,  z: %s,  i: %d,  Name: %s",
             part.GetTypeName().GetString(), d(part.GetLaenge()).GetString(),
             d(part.GetBreite()).GetString(), d(part.GetHoehe()).GetString(),
             d(pos.GetX()).GetString(), d(pos.GetY()).GetString(), d(pos.GetZ()).GetString(),
             part.GetIndex(), part.GetName().GetString());
    return s;
}
} // namespace PartRecordLine
