// CListSchnitte: a machining's cut-contact list, the machinings its cut
// touches, each with the rectangle of the contact. The machining that
// carries the list owns it; the linked objects belong to the element.
#pragma once

#include "core/CPositionDouble.h"

#include <vector>

class C3DObject;

struct CSchnittKontakt
{
    C3DObject* m_pObject = nullptr; // not owned; may be null
    CPositionDouble m_Rect;
};

class CListSchnitte
{
public:
    void AddTail(C3DObject* pObject, const CPositionDouble& rect = CPositionDouble())
    {
        m_entries.push_back({pObject, rect});
    }
    int GetCount() const { return static_cast<int>(m_entries.size()); }
    const CSchnittKontakt& GetAt(int i) const { return m_entries[i]; }

private:
    std::vector<CSchnittKontakt> m_entries; // in list order
};
