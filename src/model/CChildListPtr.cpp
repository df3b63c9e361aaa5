// CChildListPtr: the side table of the child lists that were made, keyed
// by the slot that owns each.
#include "model/CChildListPtr.h"
#include "platform/ZavAssert.h"
#include "zavfile/ZavPointerMap.h"

#include <mutex>

namespace
{
struct ListTable
{
    std::mutex mutex;
    ZavPointerMap<CObListChecked*> lists; // flat: a list made costs no node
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
    CObListChecked* const* p = t.lists.find(this);
    ASSERT(p != nullptr);
    return *p;
}

CObListChecked* CChildListPtr::Make()
{
    auto* pList = new CObListChecked();
    ListTable& t = Table();
    std::lock_guard<std::mutex> lock(t.mutex);
    CObListChecked*& rList = t.lists.try_emplace(this, nullptr);
    ASSERT(rList == nullptr); // a slot that died dropped its list
    rList = pList;
    m_bMade = true;
    return pList;
}

void CChildListPtr::Drop()
{
    CObListChecked* pList = nullptr;
    {
        ListTable& t = Table();
        std::lock_guard<std::mutex> lock(t.mutex);
        CObListChecked* const* p = t.lists.find(this);
        ASSERT(p != nullptr);
        pList = *p;
        t.lists.erase(this);
        m_bMade = false;
    }
    delete pList;
}
