// A display list shared by all objects of a class, one per GL context.
#include "model/CGLSharedList.h"

#include <GL/gl.h>

#include <algorithm>

// Keeps context and list id pairs that Replay searches, Begin extends and ReleaseAll empties.
// Begin appends without looking for an existing pair, so it may run only after Replay failed in
// the same context. The object stays registered with CGLListJanitor from construction to
// destruction.
CGLSharedList::CGLSharedList() { CGLListJanitor::AddListener(this); }

CGLSharedList::~CGLSharedList() { CGLListJanitor::RemoveListener(this); }

int CGLSharedList::GetList(void* pContext) const
{
    for (const auto& [pCtx, nList] : m_vLists)
    {
        if (pCtx == pContext)
            return nList;
    }
    return -1;
}

void CGLSharedList::PushName(unsigned nName) { glPushName(static_cast<GLuint>(nName)); }

void CGLSharedList::PopName() { glPopName(); }

bool CGLSharedList::Replay() const
{
    const int nList = GetList(CGLListJanitor::GetCurrentContext());
    if (nList == -1)
        return false;
    glCallList(static_cast<GLuint>(nList));
    return true;
}

void CGLSharedList::Begin()
{
    const int nList = static_cast<int>(glGenLists(1));
    m_vLists.emplace_back(CGLListJanitor::GetCurrentContext(), nList);
    glNewList(static_cast<GLuint>(nList), GL_COMPILE_AND_EXECUTE);
}

void CGLSharedList::End() { glEndList(); }

void CGLSharedList::RemoveUser()
{
    // The count stops at zero: with two users the first call leaves 1, the second deletes the
    // lists, a third does nothing.
    if (m_nUsers > 0 && --m_nUsers == 0)
        ReleaseAll();
}

void CGLSharedList::ReleaseAll()
{
    for (const auto& [pCtx, nList] : m_vLists)
        CGLListJanitor::DeleteList(pCtx, nList);
    m_vLists.clear();
}

void CGLSharedList::OnContextDiscarded(void* pContext)
{
    // Only the pair goes; no list is deleted here.
    std::erase_if(m_vLists, [pContext](const auto& e) { return e.first == pContext; });
}
