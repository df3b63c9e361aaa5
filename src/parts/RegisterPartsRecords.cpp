// One line per record class of the parts folders:
//     CZavRecordTypes::Register(CClass::RecordType());
#include "parts/RegisterPartsRecords.h"

#include "zavfile/CZavRecordType.h"

void RegisterPartsRecords() {}
