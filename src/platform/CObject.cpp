// CObject's run-time class information.
#include "platform/CObject.h"

// Class checks climb a chain of static CRuntimeClass records through m_pBaseClass, from the record
// the virtual GetRuntimeClass returns up to CObject's null base.
CRuntimeClass CObject::classCObject = {"CObject", static_cast<int>(sizeof(CObject)), nullptr,
                                       nullptr};

CRuntimeClass* CObject::GetRuntimeClass() const { return &classCObject; }

BOOL CObject::IsKindOf(const CRuntimeClass* pClass) const
{
    return GetRuntimeClass()->IsDerivedFrom(pClass);
}

CObject* CRuntimeClass::CreateObject() const
{
    return m_pfnCreateObject != nullptr ? m_pfnCreateObject() : nullptr;
}

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* pBaseClass) const
{
    for (const CRuntimeClass* p = this; p != nullptr; p = p->m_pBaseClass)
    {
        // Records are compared by address, and a class counts as derived from itself.
        if (p == pBaseClass)
            return TRUE;
    }
    return FALSE;
}
