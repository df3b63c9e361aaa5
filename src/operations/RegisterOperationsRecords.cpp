// One line per record class of the operations folders:
//     CZavRecordTypes::Register(CClass::RecordType());
#include "operations/RegisterOperationsRecords.h"

#include "operations/nails/CMPL.h"
#include "operations/nails/CNBR.h"
#include "operations/nails/CNC.h"
#include "operations/nails/CNR.h"
#include "operations/drilling-marking/CBO_.h"
#include "operations/drilling-marking/CFR_.h"
#include "operations/drilling-marking/CKER.h"
#include "operations/drilling-marking/CKN.h"
#include "operations/drilling-marking/CSZ.h"
#include "operations/press/CPresse.h"
#include "operations/sawcuts/CRBE.h"
#include "operations/sawcuts/CSG.h"
#include "operations/polygon/CPAF.h"
#include "operations/polygon/CPF_.h"
#include "operations/polygon/CPML.h"
#include "operations/polygon/CPSF.h"
#include "operations/polygon/CPSG.h"
#include "operations/polygon/CPSZ.h"
#include "operations/polygon/CPZF.h"
#include "operations/polygon/MprPocket.h"
#include "zavfile/CZavRecordType.h"

// Enters the descriptor of each operation class in the record-type table, then does two pieces of
// wiring that the table does not cover. Including a class's header is not enough: without its own
// Register line here, this function leaves the class out of the table.
void RegisterOperationsRecords()
{
    CZavRecordTypes::Register(CNR::RecordType());
    CZavRecordTypes::Register(CNBR::RecordType());
    CZavRecordTypes::Register(CMPL::RecordType());
    CZavRecordTypes::Register(CNC::RecordType());
    CZavRecordTypes::Register(CBO_::RecordType());
    CZavRecordTypes::Register(CFR_::RecordType());
    CZavRecordTypes::Register(CKN::RecordType());
    CZavRecordTypes::Register(CKER::RecordType());
    CZavRecordTypes::Register(CSZ::RecordType());
    CZavRecordTypes::Register(CRBE::RecordType());
    CZavRecordTypes::Register(CSG::RecordType());
    CZavRecordTypes::Register(CPresse::RecordType());
    CZavRecordTypes::Register(CPAF::RecordType());
    CZavRecordTypes::Register(CPZF::RecordType());
    CZavRecordTypes::Register(CPF_::RecordType());
    CZavRecordTypes::Register(CPML::RecordType());
    CZavRecordTypes::Register(CPSF::RecordType());
    CZavRecordTypes::Register(CPSG::RecordType());
    CZavRecordTypes::Register(CPSZ::RecordType());
    // Only the address of CPAF's function is handed over, and nothing is prepared at this point.
    // CRBE receives it through a setter, so the link between the two classes is made here, beside
    // their registration.
    CRBE::SetContourPreparation(&CPAF::PrepareContourForReference);
    // The pocket code passes no descriptor to the table here; it has its own registration call,
    // which takes no arguments.
    RegisterMprPocketFinders();
}
