// CPSF: the PSF polygon: record line, vertices, state.
#include "operations/polygon/CPSF.h"

#include "core/ZavTyp.h"
#include "operations/polygon/CPolyCalculat.h"
#include "operations/polygon/PolygonRecordType.h"
#include "zavfile/CZavRecordType.h"

// Reads a polygon in two steps. ReadRecord keeps the part's type code and parses the header line;
// AddVertexFromRecord then hands that code to ReadVertex for each vertex line, so the header has
// to come first. Each vertex is attached to the polygon, flagged by its place in the chain and
// appended. The table at the end of the file exposes reading, vertex adding, creation and cloning
// as plain functions, which cast the C3DObject they get back to CPSF.
CPSF::CPSF(CZavFile* pOwner) : CPPBearbeitung(pOwner, ZavTyp::kPSF) { SetSpreadable(false); }

CPSF::CPSF(const CPSF& src)
    : CPPBearbeitung(src), m_pLastPP(src.m_pLastPP), m_nBauteilTyp(src.m_nBauteilTyp)
{}

CPSF::~CPSF() = default;

void CPSF::SaveState() { C3DObject::SaveState(); }

void CPSF::RestoreState(bool bDeleteLists, bool bRestoreVertices, bool bVertexFlag)
{
    if (bDeleteLists)
        DeleteDisplayLists();
    // The base gets all three flags as false because the display lists and the vertex states are
    // handled here, under the caller's own flags.
    C3DObject::RestoreState(false, false, false);
    if (bRestoreVertices)
        RestoreVertexStates(0, bVertexFlag);
}

void CPSF::SetParentBauteil(C3DObject* pObj)
{
    TakePart(pObj, Host::Board, &C3DObject::AddPSF, ZavTyp::kPSF);
}

void CPSF::ReadRecord(const CString& strLine, int nPartType, C3DObject* pPart)
{
    m_nBauteilTyp = nPartType;
    ReadKindRecord(strLine, pPart, false);
}

CPP* CPSF::AddVertexFromRecord(const CString& strRest, const CString& strKeyword, int nOwnerType,
                               int nNumber, int nId, bool bDeactivated, const CString* pText)
{
    CPP* v = ReadVertex(strRest, strKeyword, m_nBauteilTyp, nOwnerType, nNumber, nId, pText);
    m_pLastPP = v;
    v->AttachToPart(this);
    v->SetDeactivatedAndNotify(bDeactivated);
    v->SetLastInChain(false);
    v->SetFirstInChain(nNumber == 1);
    // Numbers count from 1. The flag for the second place also needs a chain that opens with a PP,
    // and this is tested before AppendToElement adds v, so it concerns the vertices read earlier.
    if (nNumber == 2 && ChainStartsWithPP(m_plPP))
        v->SetSecondInChain(true);
    AppendToElement(v);
    return v;
}

// ---- record type --------------------------------------------------------------------------

namespace
{
constexpr CZavRecordCode kCodes[] = {{ZavTyp::kPSF, 171}};

// A new PSF keeps the factory's default line, the keyword and ";".
C3DObject* Create(CZavFile* pFile, int, int) { return new CPSF(pFile); }

BOOL Read(C3DObject* p, const CZavReadArgs& a)
{
    static_cast<CPSF*>(p)->ReadRecord(a.Text(), a.nBoardType, a.pParent);
    return TRUE;
}

C3DObject* AddVertex(C3DObject* pHost, const CZavReadArgs& a)
{
    auto* p = dynamic_cast<CPSF*>(pHost);
    // A null host or one of another class gets no vertex, and the caller sees null.
    if (!p)
        return nullptr;
    // The vertex shares the line read: no rest is cut from it.
    const CString strText = a.Text();
    return p->AddVertexFromRecord(CString(), a.Keyword(), ZavTyp::kPSF, a.nVertexCount, a.nLine,
                                  a.bDeactivated, &strText);
}

C3DObject* Clone(const C3DObject* p) { return new CPSF(*static_cast<const CPSF*>(p)); }

const CZavRecordType kType = {
    .pszClass = L"CPSF",
    .codes = kCodes,
    .pszNewRecordTail = L";",
    .fields = CPPBearbeitung::kFields,
    .pfnCreate = &Create,
    .pfnRead = &Read,
    .pfnAddVertex = &AddVertex,
    .pfnClone = &Clone,
    .pfnLayerZ = &PolygonRecordType::PlacePointsAtZ,
};
} // namespace

const CZavRecordType& CPSF::RecordType() { return kType; }
