// NC records: six text fields, their record line and their part.
#include "operations/nails/CNC.h"

#include "operations/nails/NailParts.h"
#include "core/ZavKeyword.h"
#include "core/ZavTyp.h"
#include "zavfile/CZavFile.h"
#include "zavfile/CZavRecordType.h"
#include "operations/nails/RecordLine.h"

#include "platform/NumberText.h"

#include <cwctype>

// Keeps NC records as six text fields and converts them to and from their record line. Reading
// stores the line, fills the fields from it, takes a snapshot and then links the record to a part.
// Editing runs the other way: the new texts are checked, stored in the fields, and the line is
// built from them. The same field table serves reading, writing, saving, restoring and access by
// property number, and the record type at the end hands these steps out as function pointers.
template <size_t I>
constexpr CZavField CNC::Field(const wchar_t* pszLabel, CZavFieldSlot slot)
{
    return {.member = ZavMemberAt<CNC, &CNC::m_strField, I>,
            .saved = ZavMemberAt<CNC, &CNC::m_strSavedField, I>,
            .format = CZavFieldFormat::kToken,
            .nProperty = static_cast<int>(I) + 1,
            .slot = slot,
            .pszLabel = pszLabel};
}

// Each field is one token of the line; the form and the record dialog show
// the sixth, the record's designation, as its name.
const CZavField CNC::kFields[] = {
    Field<0>(L"P1", CZavFieldSlot::kNone), Field<1>(L"P2", CZavFieldSlot::kNone),
    Field<2>(L"P3", CZavFieldSlot::kNone), Field<3>(L"P4", CZavFieldSlot::kNone),
    Field<4>(L"P5", CZavFieldSlot::kNone), Field<5>(nullptr, CZavFieldSlot::kName),
};

CNC::CNC(CZavFile* pOwner) : CBearbeitung(pOwner, ZavTyp::kNC)
{
    // A virtual call made during construction runs this class's own version, so a derived class's
    // override plays no part here.
    Deactivate(0);
    SetSpreadable(false);
}

CNC::CNC(const CNC& src) : CBearbeitung(src)
{
    // The initialiser list copies only the base, so without this loop the copy would start with
    // empty fields.
    for (int i = 0; i < kFieldCount; ++i)
    {
        m_strField[i] = src.m_strField[i];
        m_strSavedField[i] = src.m_strSavedField[i];
    }
}

CNC::~CNC() = default;

CString CNC::GetField(int i) const
{
    // Field numbers start at 1, so field 6 is m_strField[5]; a number outside 1..6 gives an empty
    // text.
    return i >= 1 && i <= kFieldCount ? m_strField[i - 1] : CString();
}

bool CNC::SetField(int i, const CString& str)
{
    return ZavFields::SetPropertyString(*this, kFields, i, str);
}

void CNC::SetFromZavLine(const CString& strLine, int, int, C3DObject* pPart)
{
    SetText(strLine);
    ZavFields::Read(*this, kFields, CWideView(strLine));
    // Saved after the fields are read, so that RestoreState can return to the values of the line.
    SaveState();
    SetParentBauteil(pPart);
}

bool CNC::SetFromValues(int, const CString& f1, const CString& f2, const CString& f3,
                        const CString& f4, const CString& f5, const CString& f6)
{
    const CString* fields[kFieldCount] = {&f1, &f2, &f3, &f4, &f5, &f6};
    if (GetText().IsEmpty())
        return false;
    // The six texts are checked before the first is stored, so a bad sixth field cannot leave the
    // first five changed.
    for (const CString* f : fields)
        if (!RecordLine::IsFieldText(*f))
            return false;
    for (int i = 0; i < kFieldCount; ++i)
        m_strField[i] = *fields[i];
    const wchar_t* pszKeyword = ZavText::KeywordOf(ZavTyp::kNC);
    // Write takes its values from the members, so the fields must be stored before the line is
    // built.
    SetText(RecordLine::Build(pszKeyword, RecordLine::KeywordBlanks(*this, pszKeyword),
                              ZavFields::Write(*this, kFields)));
    C3DObject::DeleteDisplayLists();
    return true;
}

void CNC::Recalculate()
{
    const CString* f = m_strField;
    SetFromValues(static_cast<int>(GetId()), f[0], f[1], f[2], f[3], f[4], f[5]);
}

// The argument is ignored; 0 deactivates the record like any other value.
void CNC::Deactivate(int) { SetDeactivated(true, true); }

void CNC::SaveState()
{
    CBearbeitung::SaveState();
    ZavFields::Save(*this, kFields);
}

void CNC::RestoreState(bool bDeleteLists, bool, bool)
{
    if (bDeleteLists)
        C3DObject::DeleteDisplayLists();
    CBearbeitung::RestoreState(false, false, false);
    ZavFields::Restore(*this, kFields);
}

bool CNC::IsPlattenBearbeitung() { return m_pParentBT && m_pParentBT->IsPlatte(); }

// Without a part both this and IsPlattenBearbeitung are false, so a false from one does not imply
// a true from the other.
bool CNC::IsBalkenBearbeitung() { return m_pParentBT && !IsPlattenBearbeitung(); }

void CNC::SetParentBauteil(C3DObject* pPart)
{
    if (C3DObject* pBauteil = NailParts::AttachToFirst(this, pPart, &C3DObject::IsWBauteil))
        pBauteil->AddNC(this);
}

namespace
{
// Length of the decimal number the text starts with ("-12.5" of
// "-12.5abc"); 0 when it starts with none.
size_t LeadingNumber(const std::wstring& s, double* pValue)
{
    size_t i = (!s.empty() && (s[0] == L'-' || s[0] == L'+')) ? 1 : 0;
    const size_t nDigits0 = i;
    while (i < s.size() && std::iswdigit(s[i]))
        ++i;
    // A digit on either side of the point is enough: "5." and ".5" count as numbers, while "-" and
    // "." do not. For "-12.5abc" the index moves from 1 to 3, passes the point and stops at 5.
    bool bDigits = i > nDigits0;
    if (i < s.size() && s[i] == L'.')
    {
        const size_t nFrac0 = ++i;
        while (i < s.size() && std::iswdigit(s[i]))
            ++i;
        bDigits = bDigits || i > nFrac0;
    }
    if (!bDigits)
        return 0;
    *pValue = ZavWcstod(s.substr(0, i).c_str());
    return i;
}
} // namespace

double CNC::GetField1Number() const
{
    double v = 0.0;
    return LeadingNumber(m_strField[0].Str(), &v) ? v : 0.0;
}

void CNC::ShiftField1(double dx)
{
    double v = 0.0;
    const std::wstring& s = m_strField[0].Str();
    const size_t n = LeadingNumber(s, &v);
    // With no shift the text stays as it was written and is not formatted anew.
    if (dx == 0.0 || n == 0)
        return;
    // s refers to the field's own text, so the new string is complete before the assignment
    // replaces it. With dx = 3, "12.5abc" gives v = 12.5 and n = 4, and the field becomes the
    // number 15.5 followed by "abc".
    m_strField[0] = CTools::DoubleToString(v + dx) + CString(s.substr(n).c_str());
}

// ---- record type -------------------------------------------------------------

namespace
{
constexpr CZavRecordCode kCodes[] = {{ZavTyp::kNC, 324, &CParVar::IsReadNC}};

C3DObject* Create(CZavFile* pFile, int, int) { return new CNC(pFile); }

BOOL Read(C3DObject* pObject, const CZavReadArgs& args)
{
    CNC* p = static_cast<CNC*>(pObject);
    p->SetFromZavLine(args.Text(), 0, 0, args.pParent);
    // NC records are data for the line, never drawn: a file load leaves
    // every one deactivated, an active line too. An undo or redo gives back
    // the state the user had.
    p->SetDeactivated(args.bDeactivated || !args.bRestore, true);
    return TRUE;
}

// SetFromValues refuses a record without a line, so the new record must have its text before this
// runs. A template that is null or no CNC leads to the default texts.
void SetValues(C3DObject* pObject, const CZavFactoryArgs& a)
{
    CNC* p = static_cast<CNC*>(pObject);
    if (const CNC* t = dynamic_cast<const CNC*>(a.pTemplate))
        p->SetFromValues(0, t->GetField1(), t->GetField2(), t->GetField3(), t->GetField4(),
                         t->GetField5(), t->GetField6());
    else
        p->SetFromValues(0, CString(L"P1"), CString(L"P2"), CString(L"P3"), CString(L"P4"),
                         CString(L"P5"), CString(L"Bezeichnung"));
}

C3DObject* Clone(const C3DObject* p) { return new CNC(*static_cast<const CNC*>(p)); }

// The processing update reads field 1 as the record's x.
void ProcessingValues(C3DObject* p, CZavProcessingValues& v)
{
    v.x = static_cast<CNC*>(p)->GetField1Number();
}

const CZavRecordType kType = {
    .pszClass = L"CNC",
    .codes = kCodes,
    .nFamily = ZavTyp::kNC,
    .pszNewRecordTail = L";",
    .eBeamHost = CZavBeamHost::kBeam,
    .fields = CNC::kFields,
    .pfnCreate = &Create,
    .pfnRead = &Read,
    .pfnSetValues = &SetValues,
    .pfnClone = &Clone,
    .pfnProcessingValues = &ProcessingValues,
};
} // namespace

const CZavRecordType& CNC::RecordType() { return kType; }
