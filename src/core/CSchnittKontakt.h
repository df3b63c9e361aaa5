// CSchnittKontakt: a cut contact of the part geometry: the linked machining
// (referred to, not owned) and its contact rectangle.
#pragma once

#include "core/CPositionDouble.h"

class CSchnittKontakt : public CObject
{
public:
    CSchnittKontakt() = default;
    CSchnittKontakt(CObject* pObject, const CPositionDouble& rect)
        : m_pObject(pObject), m_Rect(rect)
    {}
    ~CSchnittKontakt() override = default;

    CObject* m_pObject = nullptr; // the linked machining, may be null
    CPositionDouble m_Rect;       // the contact rectangle
};
