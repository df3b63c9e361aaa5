// One line per record class of the model folder.
#include "model/RegisterModelRecords.h"

#include "model/CBauteilTXT.h"
#include "model/CBauteilUnbekannt.h"
#include "model/CModul.h"
#include "model/CPP.h"
#include "model/CUnit.h"
#include "zavfile/CZavRecordType.h"

void RegisterModelRecords()
{
    CZavRecordTypes::Register(CModul::RecordType());
    CZavRecordTypes::Register(CUnit::RecordType());
    CZavRecordTypes::Register(CPP::RecordType());
    CZavRecordTypes::Register(CBauteilTXT::RecordType());
    CZavRecordTypes::Register(CBauteilUnbekannt::RecordType());
}
