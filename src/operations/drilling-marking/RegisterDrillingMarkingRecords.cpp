// Registration of CBO_, CFR_, CKN, CKER and CSZ. A static initialiser would
// be dropped by the linker from a static library whose object file nothing
// references, so registration is an explicit call that the element's
// constructor makes.
#include "operations/drilling-marking/RegisterDrillingMarkingRecords.h"

#include "operations/drilling-marking/CBO_.h"
#include "operations/drilling-marking/CFR_.h"
#include "operations/drilling-marking/CKER.h"
#include "operations/drilling-marking/CKN.h"
#include "operations/drilling-marking/CSZ.h"
#include "core/ZavTyp.h"
#include "zavfile/CZavFile.h"
#include "zavfile/CZavRecordRegistry.h"

namespace
{
// A record may be read without a part above it, so a null parent gives kNone instead of a call
// through a null pointer. ReadDrilling and ReadMarkingText pass this type on next to the pointer
// itself.
int TypeOf(const C3DObject* p) { return p ? p->GetTyp() : ZavTyp::kNone; }

// ---- reader ----------------------------------------------------------------

C3DObject* CreateRecord(CZavFile* pFile, int nTyp, int)
{
    // Both the reader and, through CreateNew, the factory come here, so a new type of this group
    // needs its case in this switch as well as its registration below. A type without a case gives
    // null.
    switch (nTyp)
    {
    // The drilling types share one class and the milling types another; the type number handed to
    // the constructor tells the objects apart.
    case ZavTyp::kBOX:
    case ZavTyp::kBOY:
    case ZavTyp::kBOZ: return new CBO_(pFile, nTyp);
    case ZavTyp::kFRY:
    case ZavTyp::kFRZ: return new CFR_(pFile, nTyp);
    case ZavTyp::kKN: return new CKN(pFile);
    case ZavTyp::kSZ: return new CSZ(pFile);
    case ZavTyp::kREFKER: return new CKER(pFile);
    default: return nullptr;
    }
}

// Fits CreateRecord to the factory's two-argument signature. The factories are registered once per
// family, so nTyp may differ from the family key: the kBOX factory asked for kBOY still makes a
// CBO_ of type kBOY.
C3DObject* CreateNew(CZavFile* pFile, int nTyp) { return CreateRecord(pFile, nTyp, 0); }

// Returns FALSE and leaves the object untouched when it is null or of another class, since
// dynamic_cast gives null in both cases. The other read functions here check their object the same
// way.
BOOL ReadDrilling(C3DObject* pObject, const CZavReadArgs& a)
{
    auto* p = dynamic_cast<CBO_*>(pObject);
    if (!p)
        return FALSE;
    // A null parent is passed on here, unlike in ReadNotch and ReadZone, which refuse the line
    // without a beam.
    p->SetFromZavLine(a.strText, a.nTyp, TypeOf(a.pParent), a.pParent);
    return TRUE;
}

BOOL ReadMilling(C3DObject* pObject, const CZavReadArgs& a)
{
    auto* p = dynamic_cast<CFR_*>(pObject);
    if (!p)
        return FALSE;
    p->SetFromZavLine(a.strText, a.nTyp, a.pParent);
    return TRUE;
}

BOOL ReadMarkingText(C3DObject* pObject, const CZavReadArgs& a)
{
    auto* p = dynamic_cast<CKN*>(pObject);
    if (!p)
        return FALSE;
    p->SetFromZavLine(a.strText, a.nTyp, TypeOf(a.pParent), a.pParent);
    return TRUE;
}

// Notches and zones belong to a beam; without one the line stays an
// unknown record, kept and written back as it was.
BOOL ReadNotch(C3DObject* pObject, const CZavReadArgs& a)
{
    auto* p = dynamic_cast<CKER*>(pObject);
    // The order of the tests matters: the parent is checked for null before it is asked whether it
    // is a beam.
    if (!p || !a.pParent || !a.pParent->IsBalken())
        return FALSE;
    p->SetFromZavLine(a.strText, a.pParent);
    return TRUE;
}

BOOL ReadZone(C3DObject* pObject, const CZavReadArgs& a)
{
    auto* p = dynamic_cast<CSZ*>(pObject);
    if (!p || !a.pParent || !a.pParent->IsBalken())
        return FALSE;
    p->SetFromZavLine(a.strText, a.pParent);
    return TRUE;
}

// ---- factory ---------------------------------------------------------------

void SetDrillingValues(C3DObject* pObject, const CZavFile::FactoryArgs& a)
{
    // An object of another class is left as it is. The other value setters of the factory do the
    // same.
    auto* p = dynamic_cast<CBO_*>(pObject);
    if (!p)
        return;
    // The template may be null or of another class; both give a null t and so the zero values. The
    // type comes from the arguments and not from the template, so a BOX drilling can serve as the
    // template for a BOZ one.
    const auto* t = dynamic_cast<const CBO_*>(a.pTemplate);
    const CReal o(0);
    if (t)
        p->SetFromValues(0, a.nTyp, t->GetParamX(), t->GetParamY(), t->GetParamZ(), t->GetParamD(),
                         t->GetParamT());
    else
        p->SetFromValues(0, a.nTyp, o, o, o, o, o);
}

void SetMillingValues(C3DObject* pObject, const CZavFile::FactoryArgs& a)
{
    auto* p = dynamic_cast<CFR_*>(pObject);
    if (!p)
        return;
    auto* t = dynamic_cast<CFR_*>(a.pTemplate);
    const CReal o(0);
    if (t)
        p->SetFromValues(0, a.nTyp, t->GetParamX(), t->GetParamXb(), t->GetParamTy(),
                         t->GetParamTz());
    else
        p->SetFromValues(0, a.nTyp, o, o, o, o);
}

void SetMarkingTextValues(C3DObject* pObject, const CZavFile::FactoryArgs& a)
{
    auto* p = dynamic_cast<CKN*>(pObject);
    if (!p)
        return;
    // Without a fitting template the text starts at the origin on side 2, with the placeholder
    // "Text" and index 0.
    const auto* t = dynamic_cast<const CKN*>(a.pTemplate);
    const CReal o(0);
    if (t)
        p->SetFromValues(0, t->GetParamX(), t->GetParamY(), t->GetParamZ(), t->GetBezugsebeneSide(),
                         t->GetParamTxt(), t->GetIndex());
    else
        p->SetFromValues(0, o, o, o, 2, CString(L"Text"), 0);
}

void SetNotchValues(C3DObject* pObject, const CZavFile::FactoryArgs& a)
{
    auto* p = dynamic_cast<CKER*>(pObject);
    if (!p)
        return;
    // Without a template the notch starts at x = 0 on side 3 and carries its own type name as its
    // text.
    if (const auto* t = dynamic_cast<const CKER*>(a.pTemplate))
        p->SetFromValues(0, t->GetParamX(), t->GetParamTxt(), t->GetBezugsebeneSide());
    else
        p->SetFromValues(0, CReal(0), p->GetTypeName(), 3);
}

void SetZoneValues(C3DObject* pObject, const CZavFile::FactoryArgs& a)
{
    auto* p = dynamic_cast<CSZ*>(pObject);
    if (!p)
        return;
    if (const auto* t = dynamic_cast<const CSZ*>(a.pTemplate))
        p->SetFromValues(0, t->GetParamX(), t->GetParamL());
    else
        p->SetFromValues(0, CReal(0), CReal(0));
}

// Makes the copy through T's copy constructor, so what a clone takes over is decided there. An
// object that is null or not a T gives null. T must be the class that the family's CreateRecord
// cases make.
template <class T>
C3DObject* Clone(const C3DObject* pObject)
{
    const auto* p = dynamic_cast<const T*>(pObject);
    return p ? new T(*p) : nullptr;
}

// ---- processing update and layer calculation ---------------------------------

void DrillingProcessingValues(C3DObject* pObject, CZavFile::ProcessingValues& v)
{
    // Fills just the values a drilling has; the remaining members of v keep what the caller put
    // there.
    if (auto* p = dynamic_cast<CBO_*>(pObject))
    {
        v.x = p->GetParamX();
        v.d = p->GetParamD();
        v.t = p->GetParamT();
    }
}

void MillingProcessingValues(C3DObject* pObject, CZavFile::ProcessingValues& v)
{
    if (auto* p = dynamic_cast<CFR_*>(pObject))
    {
        v.x = p->GetParamX();
        v.xb = p->GetParamXb();
        v.ty = p->GetParamTy();
        v.tz = p->GetParamTz();
    }
}

void MarkingTextProcessingValues(C3DObject* pObject, CZavFile::ProcessingValues& v)
{
    if (auto* p = dynamic_cast<CKN*>(pObject))
        v.x = p->GetParamX();
}

// A drilling takes its height from its part's faces, whatever the layer.
void DrillingLayerZ(C3DObject* pObject, CReal)
{
    if (auto* p = dynamic_cast<CBO_*>(pObject))
    {
        // The height must be adjusted first, because SetPosition is handed the result of
        // GetParamZ. In the other order the position would be set with the old height.
        p->AdjustZToPart();
        p->SetPosition(p->GetParamX(), p->GetParamY(), p->GetParamZ());
    }
}

// Find comes first so that a reader registered earlier for the type stays in place, which also
// makes repeated calls harmless. CreateRecord is the same for all the types, as it picks the class
// from the type number; just the read function differs.
void FillReader(int nTyp, BOOL (*pfnRead)(C3DObject*, const CZavReadArgs&))
{
    if (CZavRecordRegistry::Find(nTyp))
        return;
    CZavRecordClass cls;
    cls.pfnCreate = &CreateRecord;
    cls.pfnRead = pfnRead;
    CZavRecordRegistry::Register(nTyp, cls);
}

// Works as FillReader does, but the slot is keyed by family, so one entry serves all the types of
// that family.
void FillFactory(int nFamily, void (*pfnSetValues)(C3DObject*, const CZavFile::FactoryArgs&),
                 C3DObject* (*pfnClone)(const C3DObject*))
{
    if (!CZavFile::FindFactory(nFamily))
        CZavFile::RegisterFactory(nFamily, {&CreateNew, pfnSetValues, pfnClone});
}
} // namespace

// Readers and processing hooks are entered for each single type, while the factories are entered
// per family. The readers and factories go through the Fill helpers, which respect an occupied
// slot; the processing and layer hooks are registered directly on each call.
void RegisterDrillingMarkingRecords()
{
    for (int t : {ZavTyp::kBOX, ZavTyp::kBOY, ZavTyp::kBOZ})
    {
        FillReader(t, &ReadDrilling);
        CZavFile::RegisterProcessingValues(t, &DrillingProcessingValues);
    }
    for (int t : {ZavTyp::kFRY, ZavTyp::kFRZ})
    {
        FillReader(t, &ReadMilling);
        CZavFile::RegisterProcessingValues(t, &MillingProcessingValues);
    }
    FillReader(ZavTyp::kKN, &ReadMarkingText);
    FillReader(ZavTyp::kSZ, &ReadZone);
    FillReader(ZavTyp::kREFKER, &ReadNotch);
    CZavFile::RegisterProcessingValues(ZavTyp::kKN, &MarkingTextProcessingValues);
    // Of the drilling types just BOZ gets a layer hook here. The hook ignores the layer's height
    // and uses the part's faces.
    CZavFile::RegisterLayerZ(ZavTyp::kBOZ, &DrillingLayerZ);
    // BOX stands for the three drilling types and FRY for both milling types. No entry for the
    // other members is needed, because the exact type reaches CreateNew and the value setters as
    // nTyp.
    FillFactory(ZavTyp::kBOX, &SetDrillingValues, &Clone<CBO_>);
    FillFactory(ZavTyp::kFRY, &SetMillingValues, &Clone<CFR_>);
    FillFactory(ZavTyp::kKN, &SetMarkingTextValues, &Clone<CKN>);
    FillFactory(ZavTyp::kSZ, &SetZoneValues, &Clone<CSZ>);
    FillFactory(ZavTyp::kREFKER, &SetNotchValues, &Clone<CKER>);
}
