// CListSchnitte: a list of cut contacts in list order; owns its entries.
#pragma once

#include "core/CSchnittKontakt.h"
#include "platform/CObList.h"

class CListSchnitte : public CObList
{
public:
    CListSchnitte() = default;
    ~CListSchnitte() override;

    // Appends a contact the list then owns.
    POSITION AddContact(CSchnittKontakt* pContact) { return AddTail(pContact); }
    void DeleteAll();
};
