// The one place that connects every folder's record classes to the
// element: a static library drops object files that nothing references, so
// registration is an explicit call, not a static initialiser.
#include "model/CModul.h"
#include "model/RegisterModelRecords.h"
#include "operations/RegisterOperationsRecords.h"
#include "parts/RegisterPartsRecords.h"
#include "zavfile/CZavRecordType.h"

#include <mutex>

namespace
{
// A module's members are copied by their own class.
C3DObject* CopyMember(const C3DObject& member)
{
    const CZavRecordType* pType = CZavRecordTypes::Find(member.GetTyp());
    return pType && pType->pfnClone ? pType->pfnClone(&member) : nullptr;
}
} // namespace

void RegisterAllRecords()
{
    static std::once_flag s_once;
    std::call_once(s_once, [] {
        RegisterModelRecords();
        RegisterPartsRecords();
        RegisterOperationsRecords();
        if (!CModul::HasMemberCopier())
            CModul::SetMemberCopier(&CopyMember);
    });
}
