// CGLListJanitor: deletes OpenGL display lists in the context that recorded
// them. The view announces its context while it is current; a list whose
// context is not current when its object changes or dies is queued and
// deleted the next time that context is current again.
#pragma once

#include <cstddef>
#include <cstdint>

class CGLListJanitor
{
public:
    CGLListJanitor() = delete;

    // The view calls this right after making its context current (token =
    // any unique pointer of the view) and with null before releasing it.
    // Announcing a context deletes the lists queued for it.
    static void SetCurrentContext(void* pContext);
    static void* GetCurrentContext();

    // Deletes list nList of pContext now when that context is current,
    // else queues it for that context.
    static void DeleteList(void* pContext, int nList);
    // Lists given to DeleteList so far, in every context.
    static uint64_t DeletedCount();
    // Deletes the queued lists of the current context.
    static void FlushPending();
    // The context is gone and its lists with it: drop its queue.
    static void DiscardContext(void* pContext);
    static std::size_t PendingCount(void* pContext);

    // Told when a context is discarded, so that a holder of lists of that
    // context forgets them. Listeners are not owned; one removes itself
    // before it dies.
    class Listener
    {
    public:
        virtual void OnContextDiscarded(void* pContext) = 0;

    protected:
        ~Listener() = default;
    };
    static void AddListener(Listener* pListener);
    static void RemoveListener(Listener* pListener);
};

// Makes a context the announced one for a scope and restores the previous.
class CGLContextScope
{
public:
    explicit CGLContextScope(void* pContext);
    ~CGLContextScope();
    CGLContextScope(const CGLContextScope&) = delete;
    CGLContextScope& operator=(const CGLContextScope&) = delete;

private:
    void* m_pPrevious;
};
