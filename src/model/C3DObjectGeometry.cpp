// C3DObject geometry accessors, reference plane, side counters, indexed
// properties, and the base bodies of the remaining virtual operations.
#include "model/C3DObject.h"

#include "zavfile/CZavRecordType.h"

#include <cmath>

// ---- base answers of the virtual interface ---------------------------------

CString C3DObject::DumpState(const CString& /*strPrefix*/) { return CString(); }
void C3DObject::SetLayerNumber(int n) { m_nLayerNumber = n; }
int C3DObject::GetElementSide() { return m_nElementSide; }
// Stored in eight bits, so n must lie between -128 and 127.
void C3DObject::SetElementSide(int n) { m_nElementSide = static_cast<int8_t>(n); }
void C3DObject::SetToolIndex(int) {}
int C3DObject::GetToolIndex() { return 0; }
bool C3DObject::IsPPObject() { return false; }
bool C3DObject::IsPPBearbeitung() { return false; }
bool C3DObject::IsBearbeitung() { return false; }
bool C3DObject::IsBearbeitungNotPP() { return false; }
bool C3DObject::IsWBauteil() { return false; }
bool C3DObject::IsOnPlatte() { return false; }
bool C3DObject::IsSLX() { return false; }
bool C3DObject::IsPLX() { return false; }
bool C3DObject::IsPLI() { return false; }
bool C3DObject::IsPLA() { return false; }
bool C3DObject::IsSLI() { return false; }
bool C3DObject::IsSLA() { return false; }
bool C3DObject::IsPP() { return false; }
bool C3DObject::IsPlatte() { return false; }
bool C3DObject::IsBalken() { return false; }
bool C3DObject::IsSteg() { return false; }
bool C3DObject::IsPlattenBearbeitung() { return false; }
bool C3DObject::IsBalkenBearbeitung() { return false; }
void C3DObject::ShiftAboveLayer(int, int, CReal) {}
int C3DObject::GetLayerIndex(int) { return 0; }
bool C3DObject::IsChildTypeAllowed(int) { return true; }
CPosition C3DObject::GetOrigin() { return CPosition(); }
void C3DObject::SetOrigin(CPosition) {}
float C3DObject::GetTextSize() { return Rare().fTextSize; }
void C3DObject::SetTextSize(float f) { SetRare(&RareValues::fTextSize, f); }
int C3DObject::GetWindingDirection() { return 0; }
int C3DObject::GetLayerSide() { return 2; }
int C3DObject::GetLayerNumber() { return m_nLayerNumber; }
void C3DObject::CalcGeometry() {}
void C3DObject::OnVertexListChanged() {}
void C3DObject::OnVertexDeactivated(C3DObject*, bool) {}
bool C3DObject::CanDeleteVertex(C3DObject*) { return true; }
bool C3DObject::CanInsertVertex(int, C3DObject*) { return false; }
void C3DObject::CollectVertices(CPtrList*) {}
bool C3DObject::IsPPOnPlatte() { return false; }
void C3DObject::MoveBy(CReal, CReal, CReal) {}
void C3DObject::SetReserved(int) {}
bool C3DObject::IsUprightEBT() { return false; }
CReal C3DObject::GetXLO() { return CReal(); }
CReal C3DObject::GetYLO() { return CReal(); }
CReal C3DObject::GetXRO() { return CReal(); }
CReal C3DObject::GetYRO() { return CReal(); }
float C3DObject::GetBaseAngle() { return 0.0f; }
float C3DObject::GetAngleA() { return 0.0f; }
// -1000 lies outside a full turn. DrawOnBeam hands the angle to glRotatef untested, so a class
// used as a beam needs its own value here and, for kBT4 and kBT6, in GetEdgeAngle2.
float C3DObject::GetEdgeAngle() { return -1000.0f; }
float C3DObject::GetMiddleLineAngle() { return -1000.0f; }
float C3DObject::GetEdgeAngle2() { return -1000.0f; }
bool C3DObject::IsUpright() { return false; }
bool C3DObject::IsMachineObject() { return false; }
void C3DObject::DrawDepthPass() {}
// The base class ignores children handed to it; nothing is stored or linked, so a class that takes
// such a child has to override the matching method.
void C3DObject::AddPZF(C3DObject*) {}
void C3DObject::AddPF(C3DObject*) {}
void C3DObject::AddSZ(C3DObject*) {}
void C3DObject::AddMPL(C3DObject*) {}
void C3DObject::AddKER(C3DObject*) {}
void C3DObject::AddFR(C3DObject*) {}
void C3DObject::AddRBE(C3DObject*) {}
void C3DObject::AddSG(C3DObject*) {}
void C3DObject::AddPresse(C3DObject*) {}
void C3DObject::AddBO(C3DObject*) {}
void C3DObject::AddNC(C3DObject*) {}
void C3DObject::AddKN(C3DObject*) {}
void C3DObject::AddNR(C3DObject*) {}
void C3DObject::AddPSG(C3DObject*) {}
void C3DObject::AddPAF(C3DObject*) {}
void C3DObject::AddPML(C3DObject*) {}
void C3DObject::AddPSF(C3DObject*) {}
void C3DObject::AddPSZ(C3DObject*) {}
void C3DObject::AddBefest(C3DObject*) {}
void C3DObject::CheckPickName() {}
int C3DObject::GetMarkCount() { return 0; }
void C3DObject::Mark(bool) {}
int C3DObject::GetOwnTextId1() { return 0; }
int C3DObject::GetOwnTextId2() { return 0; }
bool C3DObject::TestRect2(CReal, CReal, CReal, CReal) { return false; }
CString C3DObject::GetTextB() { return CString(); }
CString C3DObject::GetTextA() { return CString(); }
CString C3DObject::GetTextC() { return CString(); }
bool C3DObject::TestRect(CReal, CReal, CReal, CReal) { return false; }
// Leaves the four outputs as they were, so a caller has to set them first.
void C3DObject::GetOutlineRect(CReal*, CReal*, CReal*, CReal*) {}
CPosition C3DObject::GetMaxCorner() { return CPosition(); }
CPosition C3DObject::GetMinCorner() { return CPosition(); }
CReal C3DObject::GetYLU() { return CReal(); }
CReal C3DObject::GetXLU() { return CReal(); }
CReal C3DObject::GetZLU() { return CReal(); }
CReal C3DObject::GetYRU() { return CReal(); }
CReal C3DObject::GetXRU() { return CReal(); }
CReal C3DObject::GetZRU() { return CReal(); }
void C3DObject::RestoreSize() {}
CReal C3DObject::GetHalfExtentX() { return CReal(); }
CReal C3DObject::GetHalfExtentY() { return CReal(); }
// Changes the current index alone; StoreIndex also sets the original one.
void C3DObject::SetIndex(int n) { nIndex = n; }

void C3DObject::StoreIndex(int n)
{
    nIndex = n;
    m_nOriginalIndex = n;
}

CString C3DObject::GetMprText() { return CString(); }
CString C3DObject::GetMprText2() { return CString(); }
void C3DObject::SetFromZavLine(const CString&, int, int) {}
CString C3DObject::GetName() { return m_strName; }
// The values by index of a class with a field table are its fields.
namespace
{
CZavFieldTable FieldsOf(C3DObject& object, int nTyp)
{
    return CZavRecordTypes::FieldsOf(object, nTyp);
}
} // namespace

CReal C3DObject::GetPropertyValue(int nIndex)
{
    CReal value;
    // The type code picks the field table, so one index can mean different fields in different
    // types. Just the value comes back, so a caller cannot tell a missing index from a field that
    // holds the initial value; SetPropertyValue does report success.
    ZavFields::GetProperty(*this, FieldsOf(*this, m_nTyp), nIndex, value);
    return value;
}

CString C3DObject::GetPropertyString(int nIndex)
{
    CString value;
    ZavFields::GetPropertyString(*this, FieldsOf(*this, m_nTyp), nIndex, value);
    return value;
}

bool C3DObject::SetPropertyValue(int nIndex, CReal value)
{
    return ZavFields::SetProperty(*this, FieldsOf(*this, m_nTyp), nIndex, value);
}

bool C3DObject::SetPropertyString(int nIndex, const CString& value)
{
    return ZavFields::SetPropertyString(*this, FieldsOf(*this, m_nTyp), nIndex, value);
}
void C3DObject::SetFlagAt(bool, int) {}
void C3DObject::SetAllFlags(bool) {}
bool C3DObject::GetFlagAt(int) { return false; }
bool C3DObject::AreAllFlagsSet() { return false; }

// ---- plain accessors with a rule -------------------------------------------

CReal C3DObject::GetTotalLength() const
{
    return nLaenge + Rare().dLengthExtra1 + Rare().dLengthExtra2;
}

void C3DObject::SetLengthExtras(CReal a, CReal b)
{
    SetRare(&RareValues::dLengthExtra1, a);
    SetRare(&RareValues::dLengthExtra2, b);
}

void C3DObject::SetXY(CReal x, CReal y)
{
    SetPosX(x);
    SetPosY(y);
}

void C3DObject::SetPosition(CReal x, CReal y, CReal z)
{
    SetPosX(x);
    SetPosY(y);
    SetPosZ(z);
}

void C3DObject::SetSawParams(int a, int b, int c)
{
    const int n[3] = {a, b, c};
    // Defaults are not written while the object has no rare block, which saves creating one. Once
    // a block exists, be it through an earlier value of this loop, they are written too, as they
    // may have to replace something older. Skipping relies on a new block starting with the
    // defaults.
    for (int i = 0; i < 3; ++i)
        if (HasRareValues() || n[i] != s_rareDefaults.nSawParam[i])
            MutableRare().nSawParam[i] = n[i];
}

void C3DObject::SetArrowSize(float f)
{
    m_fArrowSize = f;
    if (ArrowPair* p = PeekArrows())
    {
        p->arrow1.SetCylinderRadius(f);
        p->arrow2.SetCylinderRadius(f);
    }
}

// ---- reference plane -------------------------------------------------------

void C3DObject::SetBezugsebeneAndSaved(int n)
{
    m_nBezugsebene = n;
    m_nBezugsebeneSaved = n;
}

int C3DObject::CalcBezugsebene(int nSide, int nSteps)
{
    // Sides above 4 are not part of the ring and come back unchanged. Sides 1 to 4 wrap in both
    // directions: 3 with 2 steps is 5 and becomes 1, 1 with -1 step is 0 and becomes 4.
    if (nSide > 4)
        return nSide;
    int n = nSide + nSteps;
    while (n > 4)
        n -= 4;
    while (n < 1)
        n += 4;
    return n;
}

void C3DObject::ApplyBezugsebene(int nSteps)
{
    // The current side moves, while m_nBezugsebeneSaved keeps the value from
    // SetBezugsebeneAndSaved.
    m_nBezugsebene = CalcBezugsebene(GetBezugsebeneSide(), nSteps);
}

// ---- side counters ---------------------------------------------------------

void C3DObject::UpdateSideCounter(int nSide, int a, bool bSet, int b)
{
    // Side 1 is stored at index 0, side 6 at 5. The sum replaces the old count and is not added to
    // it. A sum of zero is dropped while no rare block exists but written when there is one, so
    // that an old count is cleared.
    if (bSet && nSide >= 1 && nSide <= 6 && (HasRareValues() || a + b != 0))
        MutableRare().nSideCount[nSide - 1] = a + b;
}

int C3DObject::GetSideCount(int nSide) const
{
    return (nSide >= 1 && nSide <= 6) ? Rare().nSideCount[nSide - 1] : 0;
}

int C3DObject::GetMainSide()
{
    // Ties go to the higher side unless a beam stands higher than wide.
    const bool bDownward = !IsBalken() || nBreite >= nHoehe;
    // 0 is the answer when none of the sides 1 to 4 has a count; sides 5 and 6 are counted but not
    // considered here.
    int nBest = 0;
    int nBestCount = 0;
    for (int i = 0; i < 4; ++i)
    {
        // The strict comparison below lets the first side visited win a tie, so the order decides:
        // with 3 each on sides 2 and 4, going down gives 4 and going up gives 2.
        const int nSide = bDownward ? 4 - i : 1 + i;
        const int nCount = Rare().nSideCount[nSide - 1];
        if (nCount > 0 && nCount > nBestCount)
        {
            nBest = nSide;
            nBestCount = nCount;
        }
    }
    return nBest;
}

// ---- free geometry -----------------------------------------------------------

float C3DObject::AngleFromVector(float x0, float y0, float x1, float y1, int* pnError)
{
    // Cleared first, so that pnError tells a real angle of 0 from the 0 returned on failure. It
    // may be null.
    if (pnError)
        *pnError = 0;
    const CReal dx = CReal(x1) - CReal(x0);
    const CReal dy = CReal(y1) - CReal(y0);
    const float fLen = static_cast<float>(std::sqrt((dx * dx + dy * dy).GetValue()));
    // A zero length makes these divisions yield NaN or infinity, which in IEEE arithmetic does not
    // trap by default; the test below turns that into -1 and an angle of 0.
    const float fSin = static_cast<float>(dy.GetValue()) / fLen;
    const float fCos = static_cast<float>(dx.GetValue()) / fLen;
    // No direction: a vector of no length, or one beyond the float range.
    if (fLen == 0.0f || !std::isfinite(fLen) || !std::isfinite(fSin) || !std::isfinite(fCos))
    {
        if (pnError)
            *pnError = -1;
        return 0.0f;
    }
    // Cut to thousandths, so a direction very close to an axis counts as lying on it: a sine of
    // 0.0009 becomes 0 and gives exactly 0 or 180.
    const int nS = static_cast<int>(fSin * 1000.0f);
    const int nC = static_cast<int>(fCos * 1000.0f);
    if (nS == 0)
        return nC > 0 ? 0.0f : 180.0f;
    // In the upper half acos covers the whole range from 0 to 180, so the sign of the cosine needs
    // no case of its own.
    if (nS > 0)
        return nC == 0 ? 90.0f
                       : static_cast<float>(CTools::RadToDeg(CReal(std::acos(fCos))).GetValue());
    // In the lower half asin gives the angle to the X axis, 0 to 90, and the cosine picks the
    // quadrant: the vector -1, -1 has 45 and becomes 225, the vector 1, -1 has 45 and becomes 315.
    const float fA = static_cast<float>(CTools::RadToDeg(CReal(std::asin(-fSin))).GetValue());
    if (nC == 0)
        return 270.0f;
    return nC < 0 ? 180.0f + fA : 360.0f - fA;
}
