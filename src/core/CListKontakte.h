// CListKontakte: the contact holder of one part, linked through one of three
// part links (referred to); owns its CTeileKontakt contacts.
#pragma once

#include "core/CTeileKontakt.h"
#include "platform/CObList.h"

class CListKontakte : public CObList
{
public:
    CListKontakte() = default;
    ~CListKontakte() override;

    // The first set link in the order second, third, first.
    CObject* GetPart() const;

    CObject* m_pLink1 = nullptr;
    CObject* m_pLink2 = nullptr;
    CObject* m_pLink3 = nullptr;
};
