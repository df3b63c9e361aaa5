// One line per record class of the operations folders:
//     CZavRecordTypes::Register(CClass::RecordType());
#include "operations/RegisterOperationsRecords.h"

#include "operations/nails/CMPL.h"
#include "operations/nails/CNBR.h"
#include "operations/nails/CNC.h"
#include "operations/nails/CNR.h"
#include "zavfile/CZavRecordType.h"

void RegisterOperationsRecords()
{
    CZavRecordTypes::Register(CNR::RecordType());
    CZavRecordTypes::Register(CNBR::RecordType());
    CZavRecordTypes::Register(CMPL::RecordType());
    CZavRecordTypes::Register(CNC::RecordType());
}
