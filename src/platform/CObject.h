// CObject, the root of the class tree, with run-time class information:
// each class that declares it can name its class, its base class and, when
// dynamically creatable, make a new instance of itself.
#pragma once

#include "platform/WinTypes.h"
#include "platform/ZavAssert.h"

class CObject;

struct CRuntimeClass
{
    const char* m_lpszClassName;     // the class's own name
    int m_nObjectSize;               // sizeof the class, bytes
    CRuntimeClass* m_pBaseClass;     // nullptr for CObject
    CObject* (*m_pfnCreateObject)(); // nullptr unless dynamically creatable

    // A new instance (owned by the caller), or nullptr when not creatable.
    CObject* CreateObject() const;
    BOOL IsDerivedFrom(const CRuntimeClass* pBaseClass) const;
};

class CObject
{
public:
    virtual ~CObject() = default;
    virtual CRuntimeClass* GetRuntimeClass() const;
    BOOL IsKindOf(const CRuntimeClass* pClass) const;

    static CRuntimeClass classCObject;

protected:
    CObject() = default;
    CObject(const CObject&) = default;
    CObject& operator=(const CObject&) = default;
};

#define RUNTIME_CLASS(class_name) (&class_name::class##class_name)

#define DECLARE_DYNAMIC(class_name)                                                                \
public:                                                                                            \
    static CRuntimeClass class##class_name;                                                        \
    CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(class_name)                                                              \
    DECLARE_DYNAMIC(class_name)                                                                    \
    static CObject* CreateObject();

#define ZAV_IMPLEMENT_RUNTIMECLASS(class_name, base_name, pfnNew)                                  \
    CRuntimeClass class_name::class##class_name = {                                                \
        #class_name, static_cast<int>(sizeof(class_name)), RUNTIME_CLASS(base_name), pfnNew};      \
    CRuntimeClass* class_name::GetRuntimeClass() const { return RUNTIME_CLASS(class_name); }

#define IMPLEMENT_DYNAMIC(class_name, base_name)                                                   \
    ZAV_IMPLEMENT_RUNTIMECLASS(class_name, base_name, nullptr)

#define IMPLEMENT_DYNCREATE(class_name, base_name)                                                 \
    CObject* class_name::CreateObject() { return new class_name; }                                 \
    ZAV_IMPLEMENT_RUNTIMECLASS(class_name, base_name, &class_name::CreateObject)

// p as a T*, or nullptr when p is null or not of class pClass (T's class).
template <class T>
T* ZavDynamicDowncast(CObject* p, const CRuntimeClass* pClass)
{
    return p != nullptr && p->IsKindOf(pClass) ? static_cast<T*>(p) : nullptr;
}

template <class T>
const T* ZavDynamicDowncast(const CObject* p, const CRuntimeClass* pClass)
{
    return p != nullptr && p->IsKindOf(pClass) ? static_cast<const T*>(p) : nullptr;
}

#define DYNAMIC_DOWNCAST(class_name, p)                                                            \
    ZavDynamicDowncast<class_name>((p), RUNTIME_CLASS(class_name))
#define ASSERT_KINDOF(class_name, p) ASSERT((p)->IsKindOf(RUNTIME_CLASS(class_name)))
#define STATIC_DOWNCAST(class_name, p) static_cast<class_name*>(p)
