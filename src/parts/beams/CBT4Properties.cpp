// CBT4 properties by index, info text, saved state, Recalculate and the
// record-length test. The table walks the corners in outline order, so the
// six-corner beam's longer table comes from the same code.
#include "parts/beams/CBT4.h"

#include "model/CModul.h"
#include "model/RecordNameRule.h"
#include "parts/beams/BeamRecordTools.h"

namespace
{
// Index layout for n corners: 1..3 sizes, 4 .. 3 + 2n corner x and y,
// then the index, the name and the z of LinksUnten.
int IndexSlot(int n) { return 4 + 2 * n; }
int NameSlot(int n) { return 5 + 2 * n; }
int ZSlot(int n) { return 6 + 2 * n; }
} // namespace

CReal CBT4::GetPropertyValue(int nIndex)
{
    const int n = GetCornerCount();
    const CPosition origin = BeamRecordTools::ModuleOrigin(GetParentModul());
    switch (nIndex)
    {
    case 1: return GetLaenge();
    case 2: return GetBreite();
    case 3: return GetHoehe();
    default: break;
    }
    if (nIndex >= 4 && nIndex < IndexSlot(n))
    {
        const CPosition& c = OutlineCorner((nIndex - 4) / 2);
        return (nIndex % 2 == 0) ? c.GetX() - origin.GetX() : c.GetY() - origin.GetY();
    }
    if (nIndex == IndexSlot(n))
        return CReal(GetIndex());
    if (nIndex == ZSlot(n))
        return LinksUnten.GetZ() - origin.GetZ();
    return CReal(0);
}

CString CBT4::GetPropertyString(int nIndex)
{
    return nIndex == NameSlot(GetCornerCount()) ? GetLineText(false) : CString();
}

bool CBT4::SetPropertyValue(int nIndex, CReal value)
{
    const int n = GetCornerCount();
    C3DObject* pModul = GetParentModul();
    switch (nIndex)
    {
    case 1: SetLaenge(value); return true;
    case 2: SetBreite(value); return true;
    case 3: SetHoehe(value); return true;
    default: break;
    }
    if (nIndex >= 4 && nIndex < IndexSlot(n))
    {
        CPosition& c = OutlineCorner((nIndex - 4) / 2);
        if (nIndex % 2 == 0)
            c.SetX(pModul ? value + pModul->GetXLU() : value);
        else
            c.SetY(pModul ? value + pModul->GetYLU() : value);
        return true;
    }
    if (nIndex == IndexSlot(n))
    {
        SetIndex(int(value));
        return true;
    }
    if (nIndex == ZSlot(n))
    {
        LinksUnten.SetZ(pModul ? value + pModul->GetZLU() : value);
        return true;
    }
    return false;
}

bool CBT4::SetPropertyString(int nIndex, const CString& value)
{
    // A name the record line could not carry is refused; the name stays.
    if (nIndex != NameSlot(GetCornerCount()) || !IsRecordNameAllowed(value))
        return false;
    SetName(value);
    return true;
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
