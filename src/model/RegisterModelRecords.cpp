// One line per record class of the model folder.
#include "model/RegisterModelRecords.h"

#include "model/CBauteilTXT.h"
#include "model/CBauteilUnbekannt.h"
#include "model/CModul.h"
#include "model/CPP.h"
#include "model/CUnit.h"
#include "zavfile/CZavRecordType.h"

namespace
{
// A module's members are copied by their own class.
C3DObject* CopyMember(const C3DObject& member)
{
    const CZavRecordType* pType = CZavRecordTypes::Find(member.GetTyp());
    return pType && pType->pfnClone ? pType->pfnClone(&member) : nullptr;
}
} // namespace

void RegisterModelRecords()
{
    CZavRecordTypes::Register(CModul::RecordType());
    CZavRecordTypes::Register(CUnit::RecordType());
    CZavRecordTypes::Register(CPP::RecordType());
    CZavRecordTypes::Register(CBauteilTXT::RecordType());
    CZavRecordTypes::Register(CBauteilUnbekannt::RecordType());
    if (!CModul::HasMemberCopier())
        CModul::SetMemberCopier(&CopyMember);
}
