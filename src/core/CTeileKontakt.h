// CTeileKontakt: a contact of a part with a partner part (referred to).
#pragma once

#include "platform/CObject.h"

class CTeileKontakt : public CObject
{
public:
    CTeileKontakt() = default;
    explicit CTeileKontakt(CObject* pPartner) : m_pLink1(pPartner) {}
    ~CTeileKontakt() override = default;

    CObject* m_pLink1 = nullptr; // the partner part
};
