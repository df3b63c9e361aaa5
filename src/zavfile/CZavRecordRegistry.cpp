// CZavRecordRegistry: a fixed table by type code.
#include "zavfile/CZavRecordRegistry.h"

namespace
{
// Keeps one entry per type code in a function-local static array, built on first use, so
// registering from static initialisers does not depend on their order.
constexpr int kTypeCount = 104;

struct Entry
{
    CZavRecordClass cls;
    bool bSet = false;
};

Entry* Table()
{
    static Entry s_table[kTypeCount];
    return s_table;
}
} // namespace

void CZavRecordRegistry::Register(int nTyp, const CZavRecordClass& cls)
{
    if (nTyp < 0 || nTyp >= kTypeCount || !cls.pfnCreate)
        return;
    // Registering a code again replaces its earlier class without notice.
    Table()[nTyp].cls = cls;
    Table()[nTyp].bSet = true;
}

void CZavRecordRegistry::Unregister(int nTyp)
{
    if (nTyp >= 0 && nTyp < kTypeCount)
        Table()[nTyp] = Entry{};
}

const CZavRecordClass* CZavRecordRegistry::Find(int nTyp)
{
    if (nTyp < 0 || nTyp >= kTypeCount || !Table()[nTyp].bSet)
        return nullptr;
    return &Table()[nTyp].cls;
}
