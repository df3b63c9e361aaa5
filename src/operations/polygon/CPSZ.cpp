// CPSZ: the PSZ polygon: record line, vertices, state.
#include "operations/polygon/CPSZ.h"

#include "core/ZavTyp.h"
#include "operations/polygon/PolygonRecordType.h"
#include "zavfile/CZavRecordType.h"

// Carries a PSZ polygon from its record line to a finished vertex chain. The table at the end
// routes creating, reading, adding vertices and cloning to this class. The record line has to be
// read before the first vertex, because it stores the parent part type that AddVertex hands to
// ReadVertex. While vertices arrive, AddVertex keeps start, end and direction angle up to date, so
// these hold for the chain read so far. SaveState and RestoreState work as a pair on the shared
// chain state and the option flag.
CPSZ::CPSZ(CZavFile* pOwner) : CPPBearbeitung(pOwner, ZavTyp::kPSZ)
{
    CPPBearbeitung::SetDeactivated(true, true);
    SetSpreadable(false);
}

CPSZ::CPSZ(const CPSZ& src)
    : CPPBearbeitung(src), m_pLastVertex(src.m_pLastVertex),
      m_nParentPartType(src.m_nParentPartType), m_bOptionFlag(src.m_bOptionFlag),
      m_saved(src.m_saved), m_bSavedOptionFlag(src.m_bSavedOptionFlag)
{}

CPSZ::~CPSZ() = default;

void CPSZ::SaveState()
{
    SaveKindState(m_saved);
    // The option flag lies outside m_saved and needs its own copy. In a newly built object that
    // copy is false until the first save.
    m_bSavedOptionFlag = m_bOptionFlag;
}

void CPSZ::RestoreState(bool bDeleteLists, bool bRestoreVertices, bool bVertexFlag)
{
    RestoreKindState(m_saved, false, bDeleteLists, bRestoreVertices, bVertexFlag);
    m_bOptionFlag = m_bSavedOptionFlag;
}

void CPSZ::SetParentBauteil(C3DObject* pObj)
{
    TakePart(pObj, Host::Board, &C3DObject::AddPSZ, ZavTyp::kPSZ);
}

void CPSZ::SetFromZavLine(const CString& strLine, int, int, int nParentPartType, C3DObject* pPart)
{
    m_nParentPartType = nParentPartType;
    ReadKindRecord(strLine, pPart, false);
}

CPP* CPSZ::AddVertex(const CString& strRest, const CString& strKeyword, int, int nOwnerType,
                     int nNumber, int nId, C3DObject* pPart, bool bDeactivated,
                     const CString* pText)
{
    CPP* v = ReadVertex(strRest, strKeyword, m_nParentPartType, nOwnerType, nNumber, nId, pText);
    m_pLastVertex = v;
    // Vertex number 1 fixes the start, while the end moves with each vertex. The angle is
    // therefore that of the chord from the start to the newest vertex: start (0, 0) and end (10,
    // 10) give pi/4, whatever lies between.
    if (nNumber == 1)
    {
        m_dStartX = v->GetPM1();
        m_dStartY = v->GetPM2();
    }
    m_dEndX = v->GetPM1();
    m_dEndY = v->GetPM2();
    m_dDirectionAngle = atan2(m_dEndY - m_dStartY, m_dEndX - m_dStartX);
    AttachBoardVertex(v, pPart, bDeactivated, true, m_bOptionFlag);
    return v;
}

// ---- record type --------------------------------------------------------------------------

namespace
{
constexpr CZavRecordCode kCodes[] = {{ZavTyp::kPSZ, 8239}};

C3DObject* Create(CZavFile* pFile, int, int) { return new CPSZ(pFile); }

BOOL Read(C3DObject* p, const CZavReadArgs& a)
{
    static_cast<CPSZ*>(p)->SetFromZavLine(a.Text(), 0, 0, a.nBoardType, a.pParent);
    return TRUE;
}

C3DObject* Clone(const C3DObject* p) { return new CPSZ(*static_cast<const CPSZ*>(p)); }

const CZavRecordType kType = {
    .pszClass = L"CPSZ",
    .codes = kCodes,
    .pszNewRecordTail = L";",
    .fields = CPPBearbeitung::kFields,
    .pfnCreate = &Create,
    .pfnRead = &Read,
    .pfnAddVertex = &PolygonRecordType::AddVertex<CPSZ>,
    .pfnClone = &Clone,
};
} // namespace

const CZavRecordType& CPSZ::RecordType() { return kType; }
