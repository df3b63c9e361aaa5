// CBT4 properties by index, info text, saved state, Recalculate and the
// record-length test. The table walks the corners in outline order, so the
// six-corner beam's longer table comes from the same code.
#include "parts/beams/CBT4.h"

#include "parts/beams/BeamRecordTools.h"

// The values by index walk the field table: 1..3 the sizes, then the
// corners' x and y relative to the module, the index, the name and the z.
CReal CBT4::GetPropertyValue(int nIndex)
{
    CReal value(0);
    ZavFields::GetProperty(*this, FieldTable(), nIndex, value);
    return value;
}

CString CBT4::GetPropertyString(int nIndex)
{
    CString value;
    ZavFields::GetPropertyString(*this, FieldTable(), nIndex, value);
    return value;
}

bool CBT4::SetPropertyValue(int nIndex, CReal value)
{
    return ZavFields::SetProperty(*this, FieldTable(), nIndex, value);
}

// A name the record line could not carry is refused; the name stays.
bool CBT4::SetPropertyString(int nIndex, const CString& value)
{
    return ZavFields::SetPropertyString(*this, FieldTable(), nIndex, value);
}

CString CBT4::GetInfoText()
{
    auto num = [](CReal v) { return CTools::DoubleToString(double(v)); };
    CString s = L"Typ: " + GetTypeName() + L", lx: " + num(GetLaenge()) + L", by: " +
                num(GetBreite()) + L", hz: " + num(GetHoehe());
    for (int k = 0; k < GetCornerCount(); ++k)
    {
        const CPosition& c = OutlineCorner(k);
        const CString label = CornerLabel(k);
        s += L", x" + label + L": " + num(c.GetX()) + L", y" + label + L": " + num(c.GetY()) +
             L", z" + label + L": " + num(c.GetZ());
    }
    s += L",  i: " + CTools::IntToString(GetIndex()) + L",  Name: " + GetLineText(false);
    return s;
}

// ---- state and recalculation -----------------------------------------------------

void CBT4::SaveState() { CopyToSaved(); }

void CBT4::Recalculate()
{
    double c[3 * 6] = {};
    GetCornerArray(c, CReal(0));
    SetGeometry(int(GetId()), GetLaenge(), GetBreite(), GetHoehe(), c, GetIndex(),
                GetLineText(false), GetParentModul() != nullptr);
    SaveAfterRecalculate();
}

// The four-corner beam refreshes its saved length and remembered part too.
void CBT4::SaveAfterRecalculate() { C3DObject::SaveState(); }

bool CBT4::RecordLengthMatches()
{
    CString line = GetOrgString();
    if (IsDeactivated())
    {
        CTools::NextToken(line, false);
        CTools::NextToken(line, false);
    }
    CTools::NextToken(line, false);
    return CReal(CTools::NextTokenInt(line)) == GetLaenge();
}

void CBT4::GetCornerArray(double* pCorners, CReal dz)
{
    for (int k = 0; k < GetCornerCount(); ++k)
    {
        pCorners[3 * k] = double(OutlineCorner(k).GetX());
        pCorners[3 * k + 1] = double(OutlineCorner(k).GetY());
        pCorners[3 * k + 2] = double(OutlineCorner(k).GetZ() + dz);
    }
}
