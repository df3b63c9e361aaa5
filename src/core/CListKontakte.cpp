// CListKontakte deletes its contacts with itself.
#include "core/CListKontakte.h"

CListKontakte::~CListKontakte()
{
    // Each contact is taken off the list before it is deleted, so the list never holds a dangling
    // pointer.
    while (!IsEmpty())
        delete static_cast<CTeileKontakt*>(RemoveHead());
}

CObject* CListKontakte::GetPart() const
{
    if (m_pLink2 != nullptr)
        return m_pLink2;
    if (m_pLink3 != nullptr)
        return m_pLink3;
    return m_pLink1;
}
