// CModul: construction, pair links, the MODUL and ENDMODUL record lines,
// origin and box corners, properties, deactivation and deselection.
#include "model/CModul.h"
#include "core/ZavKeyword.h"
#include "core/ZavTyp.h"

#include "zavfile/CZavField.h"
#include "zavfile/CZavRecordType.h"

#include "core/ZavKeyword.h"
#include "core/NumberFormat.h"
#include "model/GroupRecordTools.h"
#include "zavfile/CZavFile.h"
#include "zavfile/CZavObjectList.h"

namespace
{
using ZavTyp::kEndModul;
using ZavTyp::kModul;
} // namespace

// ---- field tables ---------------------------------------------------------------------

namespace
{
bool WritesZ(C3DObject& o) { return o.GetZFlag2() || !o.IsAutoZ(); }

// A changed z is explicit from now on, so that the rebuilt line carries it
// (the rebuild compares against the stored origin).
void SetZ(C3DObject& o, CReal value)
{
    CModul& m = static_cast<CModul&>(o);
    if (!(value == m.m_posOrigin.GetZ()))
        m.SetAutoZ(false);
    m.m_posOrigin.SetZ(value);
}
} // namespace

// The MODUL line: length, width, height, the origin's x and y, the name (a
// name of digits is the index) and the optional z of the origin.
const CZavField CModul::kFields[] = {
    {.member = ZavMember<CModul, &CModul::nLaenge>, .nProperty = 1, .slot = CZavFieldSlot::kLength},
    {.member = ZavMember<CModul, &CModul::nBreite>, .nProperty = 2, .slot = CZavFieldSlot::kWidth},
    {.member = ZavMember<CModul, &CModul::nHoehe>, .nProperty = 3, .slot = CZavFieldSlot::kHeight},
    {.member = ZavMemberOf<CModul, &CModul::m_posOrigin, &CPosition::m_dX>,
     .nProperty = 4,
     .slot = CZavFieldSlot::kXlu},
    {.member = ZavMemberOf<CModul, &CModul::m_posOrigin, &CPosition::m_dY>,
     .nProperty = 5,
     .slot = CZavFieldSlot::kYlu},
    {.member = ZavMember<CModul, &CModul::nIndex>,
     .format = CZavFieldFormat::kInteger,
     .nProperty = 6,
     .pszLabel = L"i",
     .bOffLine = true},
    {.member = ZavMember<CModul, &CModul::m_strName>,
     .format = CZavFieldFormat::kFieldText,
     .nProperty = 7,
     .slot = CZavFieldSlot::kName},
    {.member = ZavMemberOf<CModul, &CModul::m_posOrigin, &CPosition::m_dZ>,
     .nProperty = 8,
     .slot = CZavFieldSlot::kZlu,
     .pfnWritten = &WritesZ,
     .pfnSet = &SetZ},
};

// The ENDMODUL line as read: the module's values without the z; the form
// and the record dialog show none of them.
const CZavField CModul::kEndFields[] = {
    {.member = ZavMember<CModul, &CModul::nLaenge>, .nProperty = 1, .pszLabel = L"lx"},
    {.member = ZavMember<CModul, &CModul::nBreite>, .nProperty = 2, .pszLabel = L"by"},
    {.member = ZavMember<CModul, &CModul::nHoehe>, .nProperty = 3, .pszLabel = L"hz"},
    {.member = ZavMemberOf<CModul, &CModul::m_posOrigin, &CPosition::m_dX>,
     .nProperty = 4,
     .pszLabel = L"x"},
    {.member = ZavMemberOf<CModul, &CModul::m_posOrigin, &CPosition::m_dY>,
     .nProperty = 5,
     .pszLabel = L"y"},
    {.member = ZavMember<CModul, &CModul::m_strName>,
     .format = CZavFieldFormat::kFieldText,
     .nProperty = 7,
     .pszLabel = L"Name"},
};

CZavFieldTable CModul::Fields() const
{
    return m_nTyp == kEndModul ? CZavFieldTable(kEndFields) : CZavFieldTable(kFields);
}

CModul::CModul(CZavFile* pOwner, int nTyp) : C3DObject(pOwner, nTyp)
{
    m_plBauteile = new CObList();
    SetDrawWire(true);
    SetDrawn(true);
}

CModul::CModul(const CModul& src)
    : C3DObject(src), m_posOrigin(src.m_posOrigin), m_pBeginModul(src.m_pBeginModul),
      m_pEndModul(src.m_pEndModul), m_posOriginSaved(src.m_posOrigin)
{
    for (int i = 0; i < 8; ++i)
        for (int k = 0; k < 3; ++k)
            m_fCorners[i][k] = src.m_fCorners[i][k];
    // Web members and beams are copied by their own classes; the copies
    // belong to this module, not to the source.
    m_plBauteile = new CObList();
    for (POSITION pos = src.m_plBauteile->GetHeadPosition(); pos;)
    {
        const C3DObject* p = static_cast<const C3DObject*>(src.m_plBauteile->GetNext(pos));
        C3DObject* pCopy = s_pfnCopyMember ? s_pfnCopyMember(*p) : nullptr;
        if (!pCopy)
            continue;
        pCopy->SetParentModul(this);
        pCopy->SetInModulList(true);
        m_plBauteile->AddTail(pCopy);
    }
}

CModul::MemberCopier CModul::s_pfnCopyMember = nullptr;

void CModul::SetMemberCopier(MemberCopier pfn) { s_pfnCopyMember = pfn; }

CModul::~CModul()
{
    // Members that died before the module are no longer in the element.
    CZavObjectList* pMaster = m_pZavFile ? m_pZavFile->GetObjectList() : nullptr;
    for (POSITION pos = m_plBauteile->GetHeadPosition(); pos;)
    {
        CObject* p = m_plBauteile->GetNext(pos);
        if (!pMaster || pMaster->Contains(p))
            static_cast<C3DObject*>(p)->SetParentModul(nullptr);
    }
    m_plBauteile->RemoveAll();
    delete m_plBauteile;
    // No record keeps a link to this one; the element's records are
    // walked, since a link need not be answered by its partner.
    if (m_pZavFile && !m_pZavFile->IsClearing())
        GroupRecord::ForEachObject(this, [this](C3DObject* p) {
            const int t = p->GetTyp();
            if (t != kModul && t != kEndModul)
                return;
            CModul* q = static_cast<CModul*>(p);
            if (q->m_pBeginModul == this)
                q->SetBeginModul(nullptr);
            if (q->m_pEndModul == this)
                q->m_pEndModul = nullptr;
        });
    else if (!m_pZavFile)
    {
        if (m_pEndModul && m_pEndModul->m_pBeginModul == this)
            m_pEndModul->SetBeginModul(nullptr);
        if (m_pBeginModul && m_pBeginModul->m_pEndModul == this)
            m_pBeginModul->m_pEndModul = nullptr;
    }
    GroupRecord::ClearParentLinks(this, true);
}

void CModul::SetBeginModul(CModul* p)
{
    m_pBeginModul = p;
    SetParentModul(p);
}

void CModul::RelinkCopiedPair(CModul* pBegin, CModul* pEnd)
{
    if (pBegin)
    {
        pBegin->m_pBeginModul = nullptr;
        pBegin->SetEndModul(pEnd);
        // Members copied with the module name the new module.
        for (POSITION pos = pBegin->m_plBauteile->GetHeadPosition(); pos;)
            static_cast<C3DObject*>(pBegin->m_plBauteile->GetNext(pos))->SetParentModul(pBegin);
    }
    if (pEnd)
    {
        pEnd->SetBeginModul(pBegin);
        pEnd->SetEndModul(nullptr);
    }
}

// ---- record lines ------------------------------------------------------------------

void CModul::SetFromZavLine(const CString& strLine, int x, int y)
{
    SetFromZavLine(strLine, x, y, 0);
}

void CModul::SetFromZavLine(const CString& strLine, int x, int y, int z)
{
    SetText(strLine);
    // A name of digits is the index; the name stays as it was then.
    const CString strNameBefore = GetName();
    const CZavFieldTable fields = Fields();
    ZavFields::Read(*this, fields, CWideView(strLine));
    if (CTools::IsAllDigits(GetName()))
    {
        StoreIndex(ZavNumber::ScanInt(GetName().Str()));
        SetName(strNameBefore);
    }
    SetLayerNumber(1);
    SetElementSide(0);
    // Only a MODUL line carries the z (its end's table has none).
    const bool bZ = ZavFields::HasOptional(fields, CWideView(strLine));
    if (bZ)
        SetAutoZ(false);
    const CReal dZ = m_posOrigin.GetZ();
    if (m_nTyp == kModul)
        SetOriginXY(m_posOrigin.GetX(), m_posOrigin.GetY());
    else
    {
        SetOriginXY(m_posOrigin.GetX() + GetLaenge(), m_posOrigin.GetY() + GetBreite());
        SetDrawn(false);
    }
    SetPosition(x, y, z);
    if (m_nTyp == kModul && !IsAutoZ())
        SetOriginZ(dZ);
    SaveState();
}

void CModul::RebuildRecord(int, int nTyp, CReal L, CReal B, CReal H, CReal X, CReal Y, CReal Z,
                           const CString& strName)
{
    const CString K = ZavText::KeywordOf(nTyp == kEndModul ? kEndModul : kModul);
    CString W;
    if (!GroupRecord::KeywordBlanks(*this, K, W))
        return;
    if (IsAutoZ() && !(Z == m_posOrigin.GetZ()))
        SetAutoZ(false);
    SetLaenge(L);
    SetBreite(B);
    SetHoehe(H);
    SetName(strName);
    SetOriginXYZ(X, Y, Z);
    if (nTyp == kEndModul)
        SetText(K + W + _T(";"));
    else
    {
        // Fault mended: a tab behind the keyword was no blank, and the first
        // value was glued to the keyword.
        if (W.IsEmpty())
            W = _T(" ");
        SetText(K + W + ZavFields::Write(*this, kFields) + _T(";"));
    }
    DeleteDisplayLists();
    CalcGeometry();
}

void CModul::Recalculate()
{
    RebuildRecord(static_cast<int>(GetId()), m_nTyp, GetLaenge(), GetBreite(), GetHoehe(), GetXLU(),
                  GetYLU(), GetZLU(), GetName());
}

void CModul::ShiftAboveLayer(int nSide, int nLayer, CReal dz)
{
    if (GetLayerIndex(nSide) <= nLayer)
        return;
    RebuildRecord(static_cast<int>(GetId()), m_nTyp, GetLaenge(), GetBreite(), GetHoehe(), GetXLU(),
                  GetYLU(), GetZLU() + dz, GetName());
}

int CModul::GetLayerIndex(int) { return 10; }

// ---- origin and geometry ---------------------------------------------------------------

CReal CModul::GetXLU() { return m_posOrigin.GetX(); }
CReal CModul::GetYLU() { return m_posOrigin.GetY(); }
CReal CModul::GetZLU() { return m_posOrigin.GetZ(); }
CPosition CModul::GetOriginPosition() { return m_posOrigin; }
CPosition CModul::GetOrigin() { return m_posOriginSaved; }
void CModul::SetOrigin(CPosition pos) { m_posOriginSaved = pos; }

void CModul::SetOriginZ(CReal z)
{
    m_posOrigin.SetZ(z);
    CalcGeometry();
}

void CModul::SetOriginXY(CReal x, CReal y) { m_posOrigin.Set(x, y, 0); }
void CModul::SetOriginXYZ(CReal x, CReal y, CReal z) { m_posOrigin.Set(x, y, z); }

void CModul::SaveState()
{
    C3DObject::SaveState();
    m_posOriginSaved = m_posOrigin;
}

void CModul::CalcGeometry()
{
    const float x = GetXLU(), y = GetYLU(), z = GetZLU();
    const float L = GetLaenge(), B = GetBreite(), H = GetHoehe();
    const float xs[2] = {x - 1, x + L + 1}, ys[2] = {y - 1, y + B + 1}, zs[2] = {z - 1, z + H + 1};
    // Corner order: (x-, top), (x+, top), (x+, bottom), (x-, bottom), first
    // at y-, then at y+.
    static const int kX[4] = {0, 1, 1, 0}, kZ[4] = {1, 1, 0, 0};
    for (int i = 0; i < 8; ++i)
    {
        m_fCorners[i][0] = xs[kX[i % 4]];
        m_fCorners[i][1] = ys[i / 4];
        m_fCorners[i][2] = zs[kZ[i % 4]];
    }
}

// ---- properties ------------------------------------------------------------------------------

// The values by index walk the MODUL line's table for both records.
CReal CModul::GetPropertyValue(int nIndex)
{
    CReal value(0);
    ZavFields::GetProperty(*this, kFields, nIndex, value);
    return value;
}

CString CModul::GetPropertyString(int nIndex)
{
    CString value;
    ZavFields::GetPropertyString(*this, kFields, nIndex, value);
    return value;
}

bool CModul::SetPropertyValue(int nIndex, CReal value)
{
    return ZavFields::SetProperty(*this, kFields, nIndex, value);
}

// A name the record line could not carry as one field is refused.
bool CModul::SetPropertyString(int nIndex, const CString& value)
{
    return ZavFields::SetPropertyString(*this, kFields, nIndex, value);
}

// ---- deactivation and selection ---------------------------------------------------------------

void CModul::SetDeactivated(bool bFlag, bool bPropagate)
{
    C3DObject::SetDeactivated(bFlag, bPropagate);
    GroupRecord::ForEachObject(this, [&](C3DObject* p) {
        if (p->GetParentModul() == this)
            p->SetDeactivated(bFlag, true);
    });
}

void CModul::Deselect()
{
    SetSelectState(0);
    GroupRecord::ForEachObject(this, [&](C3DObject* p) {
        if (p->GetParentModul() == this)
            p->Deselect();
    });
}

namespace
{
constexpr CZavRecordCode kModulCodes[] = {
    {ZavTyp::kModul, 143},
    {.nTyp = ZavTyp::kEndModul, .nTextId = 144, .fields = CModul::kEndFields}};

C3DObject* CreateModul(CZavFile* pFile, int nTyp, int) { return new CModul(pFile, nTyp); }

// The record text as handed over: a MODUL keeps its line, an ENDMODUL
// "END" and its MODUL's text, or the bare keyword without a MODUL.
BOOL ReadModul(C3DObject* pObject, const CZavReadArgs& args)
{
    CModul* p = static_cast<CModul*>(pObject);
    // The end takes its begin before parsing: its values are the module's.
    CModul* pBegin = dynamic_cast<CModul*>(args.pPartner);
    if (args.nTyp == ZavTyp::kEndModul && pBegin)
    {
        p->SetBeginModul(pBegin);
        pBegin->SetEndModul(p);
    }
    p->SetFromZavLine(args.Text(), 0, 0, 0);
    return TRUE;
}

void SetModulValues(C3DObject* pObject, const CZavFactoryArgs& a)
{
    CModul* p = static_cast<CModul*>(pObject);
    C3DObject* m = a.pTemplate;
    if (!m)
    {
        const CReal o(0);
        p->RebuildRecord(0, a.nTyp, o, o, o, o, o, a.z, p->GetTypeName());
        return;
    }
    p->RebuildRecord(0, a.nTyp, m->GetLaenge(), m->GetBreite(), m->GetHoehe(), m->GetXLU(),
                     m->GetYLU(), a.z, m->GetName());
}

C3DObject* CloneModul(const C3DObject* p) { return new CModul(*static_cast<const CModul*>(p)); }

C3DObject* EndModul(C3DObject* pBegin)
{
    CModul* p = dynamic_cast<CModul*>(pBegin);
    return p ? p->GetEndModul() : nullptr;
}

const CZavRecordType kModulType = {
    .pszClass = L"CModul",
    .codes = kModulCodes,
    .nFamily = ZavTyp::kModul,
    .pszNewRecordTail = L";",
    .fields = CModul::kFields,
    .pfnCreate = &CreateModul,
    .pfnRead = &ReadModul,
    .pfnSetValues = &SetModulValues,
    .pfnClone = &CloneModul,
    .pfnEndRecord = &EndModul,
};
} // namespace

const CZavRecordType& CModul::RecordType() { return kModulType; }
