// CPML: the PML polygon line: record line, vertices, state.
#include "operations/polygon/CPML.h"

#include "core/ZavTyp.h"
#include "operations/polygon/PolygonRecordType.h"
#include "platform/CObList.h"
#include "zavfile/CZavRecordType.h"

// Keeps a polygon line on a board together with an option flag and a list of glue records.
// SetFromZavLine reads the line first; AddVertex then reads each point, extends the stored start
// and end, and attaches the point. That last step may change the option flag through a reference.
CPML::CPML(CZavFile* pOwner) : CPPBearbeitung(pOwner, ZavTyp::kPML)
{
    m_plGluePoints = new CObList();
    SetSpreadable(false);
    SetBezugsebeneAndSaved(2);
}

// The copy starts without a glue list, since two objects holding the same list would both delete
// its records. The last vertex pointer still refers to the source's vertex.
CPML::CPML(const CPML& src)
    : CPPBearbeitung(src), m_plGluePoints(nullptr), m_pLastVertex(src.m_pLastVertex),
      m_nParentPartType(src.m_nParentPartType), m_bOptionFlag(src.m_bOptionFlag),
      m_saved(src.m_saved), m_bSavedOptionFlag(src.m_bSavedOptionFlag)
{}

CPML::~CPML()
{
    if (!m_plGluePoints)
        return;
    // GetNext moves pos on before the record is deleted, so the walk never reads a deleted entry's
    // data.
    for (POSITION pos = m_plGluePoints->GetHeadPosition(); pos;)
        delete m_plGluePoints->GetNext(pos);
    m_plGluePoints->RemoveAll();
    delete m_plGluePoints;
}

void CPML::SaveState()
{
    SaveKindState(m_saved);
    // The flag is not part of the chain state and is saved beside it.
    m_bSavedOptionFlag = m_bOptionFlag;
}

void CPML::RestoreState(bool bDeleteLists, bool bRestoreVertices, bool bVertexFlag)
{
    // The first false leaves the start and end depths unrestored.
    RestoreKindState(m_saved, false, bDeleteLists, bRestoreVertices, bVertexFlag);
    m_bOptionFlag = m_bSavedOptionFlag;
}

void CPML::SetParentBauteil(C3DObject* pObj)
{
    // Climbs to the nearest board; the positive kind makes TakePart move the vertices there too.
    TakePart(pObj, Host::Board, &C3DObject::AddPML, ZavTyp::kPML);
}

void CPML::SetFromZavLine(const CString& strLine, int, int, int nParentPartType, C3DObject* pPart)
{
    // Kept for AddVertex, which hands it to each vertex it reads.
    m_nParentPartType = nParentPartType;
    ReadKindRecord(strLine, pPart, false);
}

CPP* CPML::AddVertex(const CString& strRest, const CString& strKeyword, int, int nOwnerType,
                     int nNumber, int nId, C3DObject* pPart, bool bDeactivated,
                     const CString* pText)
{
    CPP* v = ReadVertex(strRest, strKeyword, m_nParentPartType, nOwnerType, nNumber, nId, pText);
    m_pLastVertex = v;
    // The false leaves the depths out, so only x, y and the angle are stored.
    StoreStartEnd(v, nNumber, false);
    // The false keeps a vertex from inheriting the line's deactivation. An index such as 115 sets
    // the option flag, 223 clears it and 5 leaves it.
    AttachBoardVertex(v, pPart, bDeactivated, false, m_bOptionFlag);
    return v;
}

// ---- record type --------------------------------------------------------------------------

namespace
{
constexpr CZavRecordCode kCodes[] = {{ZavTyp::kPML, 8236}};

C3DObject* Create(CZavFile* pFile, int, int) { return new CPML(pFile); }

BOOL Read(C3DObject* p, const CZavReadArgs& a)
{
    static_cast<CPML*>(p)->SetFromZavLine(a.Text(), 0, 0, a.nBoardType, a.pParent);
    return TRUE;
}

C3DObject* Clone(const C3DObject* p) { return new CPML(*static_cast<const CPML*>(p)); }

// Gives the layer calculation the flag that the last deciding vertex index left.
bool LayerOption(const C3DObject* p) { return static_cast<const CPML*>(p)->GetOptionFlag(); }

const CZavRecordType kType = {
    .pszClass = L"CPML",
    .codes = kCodes,
    .pszNewRecordTail = L";",
    .fields = CPPBearbeitung::kFields,
    .pfnCreate = &Create,
    .pfnRead = &Read,
    .pfnAddVertex = &PolygonRecordType::AddVertex<CPML>,
    .pfnClone = &Clone,
    .pfnLayerZ = &PolygonRecordType::PlacePointsAtZ,
    .pfnLayerOption = &LayerOption,
};
} // namespace

const CZavRecordType& CPML::RecordType() { return kType; }
