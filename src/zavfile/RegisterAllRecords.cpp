// The one place that connects every folder's record classes to the
// element: a static library drops object files that nothing references, so
// registration is an explicit call, not a static initialiser.
#include "model/RegisterModelRecords.h"
#include "operations/RegisterOperationsRecords.h"
#include "parts/RegisterPartsRecords.h"
#include "zavfile/CZavRecordType.h"

#include <mutex>

void RegisterAllRecords()
{
    static std::once_flag s_once;
    std::call_once(s_once, [] {
        RegisterModelRecords();
        RegisterPartsRecords();
        RegisterOperationsRecords();
    });
}
