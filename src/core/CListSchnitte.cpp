// CListSchnitte deletes the contacts it holds.
#include "core/CListSchnitte.h"

CListSchnitte::~CListSchnitte() { DeleteAll(); }

void CListSchnitte::DeleteAll()
{
    while (!IsEmpty())
        delete static_cast<CSchnittKontakt*>(RemoveHead());
}
