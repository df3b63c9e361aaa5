// CPZF: the PZF polygon milling.
#include "operations/polygon/CPZF.h"

#include "core/ZavTyp.h"
#include "operations/polygon/PolygonRecordType.h"
#include "zavfile/CZavRecordType.h"

// Takes a PZF out of its part's PZF list and describes the record type through the table at the
// end, which supplies creation, reading with the beam type, vertex adding and the tool path rule.
// Everything else about the polygon comes from CPAF.
void CPZF::DetachFromParent() { LeavePartList(&C3DObject::m_plPZF); }

namespace
{
constexpr CZavRecordCode kCodes[] = {{ZavTyp::kPZF, 9227, &CParVar::IsReadPZF}};

C3DObject* Create(CZavFile* pFile, int, int) { return new CPZF(pFile); }

BOOL Read(C3DObject* p, const CZavReadArgs& a)
{
    // The cast relies on Create, which makes a CPZF for this table.
    static_cast<CPZF*>(p)->SetFromZavLine(a.Text(), 0, 0, a.nBeamType, a.pParent);
    return TRUE;
}

// The factory copies no PZF: no clone entry.
const CZavRecordType kType = {
    .pszClass = L"CPZF",
    .codes = kCodes,
    .pszNewRecordTail = L"2;",
    .eBeamHost = CZavBeamHost::kBeam,
    .fields = CPPBearbeitung::kFields,
    .pfnCreate = &Create,
    .pfnRead = &Read,
    .pfnAddVertex = &PolygonRecordType::AddVertex<CPZF>,
    .pfnProcessingRule = &PolygonRecordType::ToolPathRule,
};
} // namespace

const CZavRecordType& CPZF::RecordType() { return kType; }
