// Display-list deletion bound to the recording context.
#include "model/CGLListJanitor.h"

#include <GL/gl.h>

#include <utility>
#include <vector>

namespace
{
struct PendingList
{
    void* pContext;
    int nList;
};

void* g_pCurrentContext = nullptr;

std::vector<PendingList>& Pending()
{
    static std::vector<PendingList> s_pending;
    return s_pending;
}
} // namespace

void CGLListJanitor::SetCurrentContext(void* pContext)
{
    g_pCurrentContext = pContext;
    if (pContext)
        FlushPending();
}

void* CGLListJanitor::GetCurrentContext() { return g_pCurrentContext; }

void CGLListJanitor::DeleteList(void* pContext, int nList)
{
    if (nList < 0)
        return;
    if (pContext == g_pCurrentContext)
        glDeleteLists(static_cast<GLuint>(nList), 1);
    else
        Pending().push_back({pContext, nList});
}

void CGLListJanitor::FlushPending()
{
    std::vector<PendingList>& pending = Pending();
    std::size_t nKept = 0;
    for (const PendingList& p : pending)
    {
        if (p.pContext == g_pCurrentContext)
            glDeleteLists(static_cast<GLuint>(p.nList), 1);
        else
            pending[nKept++] = p;
    }
    pending.resize(nKept);
}

void CGLListJanitor::DiscardContext(void* pContext)
{
    std::vector<PendingList>& pending = Pending();
    std::erase_if(pending, [pContext](const PendingList& p) { return p.pContext == pContext; });
}

std::size_t CGLListJanitor::PendingCount(void* pContext)
{
    std::size_t n = 0;
    for (const PendingList& p : Pending())
        n += p.pContext == pContext ? 1 : 0;
    return n;
}

CGLContextScope::CGLContextScope(void* pContext) : m_pPrevious(CGLListJanitor::GetCurrentContext())
{
    CGLListJanitor::SetCurrentContext(pContext);
}

CGLContextScope::~CGLContextScope() { CGLListJanitor::SetCurrentContext(m_pPrevious); }
