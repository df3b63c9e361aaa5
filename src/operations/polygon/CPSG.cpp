// CPSG: the PSG polygon saw cut: record line, vertices, state.
#include "operations/polygon/CPSG.h"

#include "core/ZavTyp.h"
#include "operations/polygon/PolygonRecordType.h"
#include "zavfile/CZavRecordType.h"

// Reads a saw cut from its header line and vertex lines, and saves and restores its state.
// SetFromZavLine keeps the parent's type code, which AddVertex passes to ReadVertex, so the header
// must be read before any vertex. SaveState and RestoreState share m_saved. A new cut starts on
// reference side 2, with the saved side set to the same value.
CPSG::CPSG(CZavFile* pOwner) : CPPBearbeitung(pOwner, ZavTyp::kPSG)
{
    SetSpreadable(false);
    SetBezugsebeneAndSaved(2);
}

// The copy takes over the saved state and the part-end values but starts with m_bSawFaceChosen
// false, so its first ChooseSawFaceOnce makes a choice of its own.
CPSG::CPSG(const CPSG& src)
    : CPPBearbeitung(src), m_pLastVertex(src.m_pLastVertex),
      m_nParentPartType(src.m_nParentPartType), m_saved(src.m_saved), m_nPartEnd(src.m_nPartEnd),
      m_nNeighbourSide(src.m_nNeighbourSide), m_nPartEndCode(src.m_nPartEndCode),
      m_bSawFaceChosen(false)
{}

CPSG::~CPSG() = default;

void CPSG::SaveState() { SaveKindState(m_saved); }

void CPSG::RestoreState(bool bDeleteLists, bool bRestoreVertices, bool bVertexFlag)
{
    RestoreKindState(m_saved, true, bDeleteLists, bRestoreVertices, bVertexFlag);
}

void CPSG::RestoreSize()
{
    // The index returns to its original value, since choosing a face may have changed it. Clearing
    // the flag as well lets the next ChooseSawFaceOnce work again on the restored cut.
    SetIndexAndOriginal(GetOriginalIndex());
    m_bSawFaceChosen = false;
}

void CPSG::SetParentBauteil(C3DObject* pObj)
{
    TakePart(pObj, Host::WallPart, &C3DObject::AddPSG, ZavTyp::kPSG);
}

void CPSG::SetFromZavLine(const CString& strLine, int, int, int nParentPartType, C3DObject* pPart)
{
    m_nParentPartType = nParentPartType;
    ReadKindRecord(strLine, pPart, true);
}

CPP* CPSG::AddVertex(const CString& strRest, const CString& strKeyword, int, int nOwnerType,
                     int nNumber, int nId, C3DObject*, bool bDeactivated, const CString* pText)
{
    CPP* v = ReadVertex(strRest, strKeyword, m_nParentPartType, nOwnerType, nNumber, nId, pText);
    m_pLastVertex = v;
    v->AttachToPart(this);
    v->SetDeactivatedAndNotify(bDeactivated);
    StoreStartEnd(v, nNumber, false);
    AppendToElement(v);
    return v;
}

// ---- record type --------------------------------------------------------------------------

namespace
{
constexpr CZavRecordCode kCodes[] = {{ZavTyp::kPSG, 8223}};

C3DObject* Create(CZavFile* pFile, int, int) { return new CPSG(pFile); }

BOOL Read(C3DObject* p, const CZavReadArgs& a)
{
    // A board type wins whenever there is one; the beam type is used just when the board type is
    // kNone. The code chosen here later reaches ReadVertex for each vertex.
    const bool bBoard = a.nBoardType != ZavTyp::kNone;
    static_cast<CPSG*>(p)->SetFromZavLine(a.Text(), 0, 0, bBoard ? a.nBoardType : a.nBeamType,
                                          a.pParent);
    return TRUE;
}

C3DObject* Clone(const C3DObject* p) { return new CPSG(*static_cast<const CPSG*>(p)); }

const CZavRecordType kType = {
    .pszClass = L"CPSG",
    .codes = kCodes,
    .pszNewRecordTail = L"2;",
    .fields = CPPBearbeitung::kFields,
    .pfnCreate = &Create,
    .pfnRead = &Read,
    .pfnAddVertex = &PolygonRecordType::AddVertex<CPSG>,
    .pfnClone = &Clone,
    .pfnProcessingRule = &PolygonRecordType::ToolPathRule,
};
} // namespace

const CZavRecordType& CPSG::RecordType() { return kType; }
