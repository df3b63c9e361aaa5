// One line per record class of the parts folders:
//     CZavRecordTypes::Register(CClass::RecordType());
#include "parts/RegisterPartsRecords.h"

#include "parts/beams/CBT6.h"
#include "zavfile/CZavRecordType.h"

void RegisterPartsRecords()
{
    CZavRecordTypes::Register(CBT4::RecordType());
    CZavRecordTypes::Register(CBT6::RecordType());
}
