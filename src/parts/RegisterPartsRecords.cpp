// One line per record class of the parts folders:
//     CZavRecordTypes::Register(CClass::RecordType());
#include "parts/RegisterPartsRecords.h"

#include "parts/beams/CBT4.h"
#include "parts/beams/CBT6.h"
#include "parts/boards/CPLX.h"
#include "parts/boards/CSLX.h"
#include "parts/webs/CSteg.h"
#include "zavfile/CZavRecordType.h"

// BeamRecordTools finds a class's clone and layer functions through this table by type code; an
// operation whose code is not registered clones to null and keeps its z.
void RegisterPartsRecords()
{
    CZavRecordTypes::Register(CBT4::RecordType());
    CZavRecordTypes::Register(CBT6::RecordType());
    CZavRecordTypes::Register(CSteg::RecordType());
    CZavRecordTypes::Register(CPLX::RecordType());
    CZavRecordTypes::Register(CSLX::RecordType());
}
