// CChildListPtr: the side table of the child lists that were made, keyed
// by the slot that owns each.
#include "model/CChildListPtr.h"
#include "platform/ZavAssert.h"

#include <mutex>
#include <unordered_map>

namespace
{
struct ListTable
{
    std::mutex mutex;
    std::unordered_map<const CChildListPtr*, CObListChecked*> lists;
};

// Never destroyed: objects may be freed by other static destructors.
ListTable& Table()
{
    static ListTable* s_pTable = new ListTable;
    return *s_pTable;
}
} // namespace

const CObListChecked CChildListPtr::s_empty;

CObListChecked* CChildListPtr::Find() const
{
    ListTable& t = Table();
    std::lock_guard<std::mutex> lock(t.mutex);
    const auto it = t.lists.find(this);
    ASSERT(it != t.lists.end());
    return it->second;
}

CObListChecked* CChildListPtr::Make()
{
    auto* pList = new CObListChecked();
    ListTable& t = Table();
    std::lock_guard<std::mutex> lock(t.mutex);
    const bool bNew = t.lists.emplace(this, pList).second;
    ASSERT(bNew); // a slot that died dropped its list
    m_bMade = true;
    return pList;
}

void CChildListPtr::Drop()
{
    CObListChecked* pList = nullptr;
    {
        ListTable& t = Table();
        std::lock_guard<std::mutex> lock(t.mutex);
        const auto it = t.lists.find(this);
        ASSERT(it != t.lists.end());
        pList = it->second;
        t.lists.erase(it);
        m_bMade = false;
    }
    delete pList;
}
