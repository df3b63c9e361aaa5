// One line per record class of the operations folders:
//     CZavRecordTypes::Register(CClass::RecordType());
#include "operations/RegisterOperationsRecords.h"

#include "zavfile/CZavRecordType.h"

void RegisterOperationsRecords() {}
