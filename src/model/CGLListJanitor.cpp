// Display-list deletion bound to the recording context.
#include "model/CGLListJanitor.h"

#include <GL/gl.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace
{
// Deletes display lists only while their recording context is the announced one, because a list
// number has meaning only there. DeleteList acts at once or queues the number with its context
// token, and announcing that context later empties its share of the queue. Discarding a context
// drops its entries and notifies the listeners. The token, queue and listeners are shared without
// a lock, so calls belong on one thread.
struct PendingList
{
    void* pContext;
    int nList;
};

void* g_pCurrentContext = nullptr;
uint64_t g_nDeleted = 0; // lists given to DeleteList

std::vector<PendingList>& Pending()
{
    static std::vector<PendingList> s_pending;
    return s_pending;
}
std::vector<CGLListJanitor::Listener*>& Listeners()
{
    // Never destroyed: listeners that are statics themselves may remove
    // themselves during program exit.
    static auto* s_pListeners = new std::vector<CGLListJanitor::Listener*>;
    return *s_pListeners;
}
} // namespace

void CGLListJanitor::SetCurrentContext(void* pContext)
{
    // Must be stored before the flush, which picks its entries by this token.
    g_pCurrentContext = pContext;
    if (pContext)
        FlushPending();
}

void* CGLListJanitor::GetCurrentContext() { return g_pCurrentContext; }

uint64_t CGLListJanitor::DeletedCount() { return g_nDeleted; }

void CGLListJanitor::DeleteList(void* pContext, int nList)
{
    if (nList < 0)
        return;
    // Counts requests, so a queued list is not counted again when it is flushed.
    ++g_nDeleted;
    if (pContext == g_pCurrentContext)
        glDeleteLists(static_cast<GLuint>(nList), 1);
    else
        Pending().push_back({pContext, nList});
}

void CGLListJanitor::FlushPending()
{
    std::vector<PendingList>& pending = Pending();
    // Compacts in place: with A current, the queue A1, B2, A3 moves B2 to the front and shrinks to
    // one entry.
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
    // No GL call is made; a leftover entry could hit lists of a later context that reuses the same
    // token.
    std::erase_if(pending, [pContext](const PendingList& p) { return p.pContext == pContext; });
    // Iterates over a copy so that a listener may remove itself during the callback.
    const std::vector<Listener*> listeners = Listeners();
    for (Listener* pListener : listeners)
        pListener->OnContextDiscarded(pContext);
}

void CGLListJanitor::AddListener(Listener* pListener)
{
    if (pListener &&
        std::find(Listeners().begin(), Listeners().end(), pListener) == Listeners().end())
        Listeners().push_back(pListener);
}

void CGLListJanitor::RemoveListener(Listener* pListener) { std::erase(Listeners(), pListener); }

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

// Restoring also flushes the previous context's queue, so that context must be current in GL again
// by now.
CGLContextScope::~CGLContextScope() { CGLListJanitor::SetCurrentContext(m_pPrevious); }
