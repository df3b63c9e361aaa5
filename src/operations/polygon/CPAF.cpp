// CPAF: the PAF polygon milling: record line, vertices, state and parts.
#include "operations/polygon/CPAF.h"

#include "core/CTools.h"
#include "core/ZavKeyword.h"
#include "core/ZavTyp.h"
#include "model/CPP.h"
#include "operations/polygon/PolygonRecordType.h"
#include "platform/CPtrList.h"
#include "zavfile/CZavRecordType.h"

// Reads a polygon milling from its record line, links it to its part, and saves and restores its
// values. The same class serves kPAF and kPZF: SetFromZavLine may switch the type by the keyword,
// and the type then decides which list of the part is used. SetFromZavLine also stores the host
// type that AddVertex hands on when it reads a vertex, so the line comes before its vertices.
// SaveState fills the saved copies from which RestoreState and RestoreSize take their values back.
// The table at the end gives the record system plain functions that lead to these methods.
CPAF::CPAF(CZavFile* pOwner, int nTyp) : CPPBearbeitung(pOwner, nTyp)
{
    SetSpreadable(false);
    SetBezugsebeneAndSaved(2);
}

// The last dump text is not copied, so the first DumpState of the copy is compared with an empty
// text and not with the source's last one.
CPAF::CPAF(const CPAF& src)
    : CPPBearbeitung(src), m_pLastVertex(src.m_pLastVertex), m_bPAFFlag(src.m_bPAFFlag),
      m_bSawCutsCreated(src.m_bSawCutsCreated), m_nParentBeamType(src.m_nParentBeamType),
      m_saved(src.m_saved), m_dFraesBreite(src.m_dFraesBreite),
      m_dSavedFraesBreite(src.m_dSavedFraesBreite)
{
    for (int i = 0; i < 4; ++i)
    {
        m_dExtra[i] = src.m_dExtra[i];
        m_dSavedExtra[i] = src.m_dSavedExtra[i];
    }
}

CPAF::~CPAF() = default;

CString CPAF::DumpState(const CString& strTitle)
{
    const CString strOwn =
        L"\n\n m_dFraesBreite=" + CTools::DoubleToString(double(m_dFraesBreite)) + L"\n\n";
    CString s = MakeChangeLog(strOwn, m_strLastOwnDump);
    // Stored after MakeChangeLog has used the old text; stored earlier, the text would be compared
    // with itself.
    m_strLastOwnDump = strOwn;
    s += CPPObject::DumpState(strTitle);
    return s.IsEmpty() ? CString() : L"\n" + strTitle + L"\n" + s;
}

bool CPAF::IsPlattenBearbeitung() { return m_pParentBT && m_pParentBT->IsPlatte(); }

bool CPAF::IsBalkenBearbeitung() { return m_pParentBT && m_pParentBT->IsBalken(); }

bool CPAF::IsChildTypeAllowed(int nTyp) { return ZavTyp::IsVertex(nTyp); }

// A milling without a part answers side 0 here and layer number 1 below.
int CPAF::GetLayerSide() { return m_pParentBT ? m_pParentBT->GetLayerSide() : 0; }

int CPAF::GetLayerNumber() { return m_pParentBT ? m_pParentBT->GetLayerNumber() : 1; }

void CPAF::SaveState()
{
    SaveKindState(m_saved);
    for (int i = 0; i < 4; ++i)
        m_dSavedExtra[i] = m_dExtra[i];
    m_dSavedFraesBreite = m_dFraesBreite;
}

void CPAF::RestoreState(bool bDeleteLists, bool bRestoreVertices, bool bVertexFlag)
{
    // SaveState does not keep these two flags, so they are cleared and not brought back.
    m_bSawCutsCreated = false;
    m_bPAFFlag = false;
    RestoreKindState(m_saved, true, bDeleteLists, bRestoreVertices, bVertexFlag);
    for (int i = 0; i < 4; ++i)
        m_dExtra[i] = m_dSavedExtra[i];
    m_dFraesBreite = m_dSavedFraesBreite;
}

// Resets the index and the milling width alone; the vertices and the four extra values stay as
// they are.
void CPAF::RestoreSize()
{
    SetIndexAndOriginal(GetOriginalIndex());
    m_dFraesBreite = m_dSavedFraesBreite;
}

// The type picks the part's list here, and DetachFromParent picks it by the same test. Changing
// the type while attached would make it look in the other list.
void CPAF::SetParentBauteil(C3DObject* pObj)
{
    const bool bPZF = m_nTyp == ZavTyp::kPZF;
    TakePart(pObj, Host::WallPart, bPZF ? &C3DObject::AddPZF : &C3DObject::AddPAF,
             bPZF ? ZavTyp::kPZF : ZavTyp::kPAF);
}

void CPAF::DetachFromParent()
{
    LeavePartList(m_nTyp == ZavTyp::kPZF ? &C3DObject::m_plPZF : &C3DObject::m_plPAF);
}

void CPAF::Deselect()
{
    DeselectWithVertices(false);
    OnVertexListChanged();
}

// Works only for a chain of exactly one MP vertex. PM3 = 30 sets the width to 60, in the saved
// copy too so that a restore keeps it, and returns 30; otherwise nothing changes and 0 is
// returned.
CReal CPAF::SetAuxFromSingleArc()
{
    if (m_plPP->GetCount() != 1 || FirstVertex()->GetTyp() != ZavTyp::kMP)
        return CReal(0);
    const CReal r = FirstVertex()->GetPM3();
    SetAuxValueBoth(r * 2);
    return r;
}

void CPAF::SetFromZavLine(const CString& strLine, int, int, int nHostType, C3DObject* pPart)
{
    CString strFirst = strLine;
    strFirst = CTools::NextToken(strFirst, false);
    strFirst.MakeUpper();
    // Done before ReadKindRecord, so that the record is read with the final type. Any other
    // keyword leaves the type from the constructor.
    if (strFirst == ZavText::KeywordOf(ZavTyp::kPZF))
        SetTyp(ZavTyp::kPZF);
    m_nParentBeamType = nHostType;
    ReadKindRecord(strLine, pPart, true);
}

CPP* CPAF::AddVertex(const CString& strRest, const CString& strKeyword, int, int nOwnerType,
                     int nNumber, int nId, C3DObject*, bool bDeactivated, const CString* pText)
{
    CPP* v = ReadVertex(strRest, strKeyword, m_nParentBeamType, nOwnerType, nNumber, nId, pText);
    m_pLastVertex = v;
    v->AttachToPart(this);
    v->SetDeactivatedAndNotify(bDeactivated);
    StoreStartEnd(v, nNumber, true);
    AppendToElement(v);
    return v;
}

// ---- record type --------------------------------------------------------------------------

namespace
{
constexpr CZavRecordCode kCodes[] = {{ZavTyp::kPAF, 1205}};

C3DObject* Create(CZavFile* pFile, int nTyp, int) { return new CPAF(pFile, nTyp); }

// The unchecked cast relies on p being a CPAF, as Create makes it; Clone relies on the same.
BOOL Read(C3DObject* p, const CZavReadArgs& a)
{
    static_cast<CPAF*>(p)->SetFromZavLine(a.Text(), 0, 0, a.nBeamType, a.pParent);
    return TRUE;
}

C3DObject* Clone(const C3DObject* p) { return new CPAF(*static_cast<const CPAF*>(p)); }

const CZavRecordType kType = {
    .pszClass = L"CPAF",
    .codes = kCodes,
    .pszNewRecordTail = L"2;",
    .fields = CPPBearbeitung::kFields,
    .pfnCreate = &Create,
    .pfnRead = &Read,
    .pfnAddVertex = &PolygonRecordType::AddVertex<CPAF>,
    .pfnClone = &Clone,
    .pfnProcessingRule = &PolygonRecordType::ToolPathRule,
};
} // namespace

const CZavRecordType& CPAF::RecordType() { return kType; }
