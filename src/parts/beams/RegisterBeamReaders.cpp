// Registration of CBT4 and CBT6 with the reader, the factory, the layer
// calculation and the module copy. A static initialiser would be dropped by
// the linker from a static library, so this is an explicit call.
#include "parts/beams/RegisterBeamReaders.h"

#include "core/ZavTyp.h"
#include "model/CModul.h"
#include "parts/beams/CBT6.h"
#include "zavfile/CZavFile.h"
#include "zavfile/CZavRecordRegistry.h"

namespace
{
C3DObject* Create(CZavFile* pFile, int nTyp)
{
    return nTyp == ZavTyp::kBT6 ? new CBT6(pFile) : new CBT4(pFile, ZavTyp::kBT4);
}

C3DObject* CreateRecord(CZavFile* pFile, int nTyp, int) { return Create(pFile, nTyp); }

BOOL Read(C3DObject* pObject, const CZavReadArgs& args)
{
    return CBT4::ReadFromElement(pObject, args.strText, args.origin);
}

void SetValues(C3DObject* pObject, const CZavFile::FactoryArgs& args)
{
    if (CBT4* p = dynamic_cast<CBT4*>(pObject))
        p->SetFactoryValues(args.pTemplate, args.z);
}

// Module members are copied by their family's copy.
C3DObject* CopyMember(const C3DObject& member)
{
    const CZavFile::FactoryClass* pClass =
        CZavFile::FindFactory(CZavFile::GetTypeFamily(member.GetTyp()));
    return pClass && pClass->pfnClone ? pClass->pfnClone(&member) : nullptr;
}
} // namespace

void RegisterBeamReaders()
{
    for (int nTyp : {ZavTyp::kBT4, ZavTyp::kBT6})
    {
        if (!CZavRecordRegistry::Find(nTyp))
        {
            CZavRecordClass cls;
            cls.pfnCreate = &CreateRecord;
            cls.pfnRead = &Read;
            CZavRecordRegistry::Register(nTyp, cls);
        }
        if (!CZavFile::FindFactory(nTyp))
            CZavFile::RegisterFactory(nTyp, {&Create, &SetValues, &CBT4::CloneBeam});
    }
    // The layer table has no lookup: filled once, not over a test's stand-in.
    static bool s_bLayerZ = false;
    if (!s_bLayerZ)
    {
        CZavFile::RegisterLayerZ(ZavTyp::kBT4, &CBT4::SetLayerZ);
        CZavFile::RegisterLayerZ(ZavTyp::kBT6, &CBT4::SetLayerZ);
        s_bLayerZ = true;
    }
    if (!CModul::HasMemberCopier())
        CModul::SetMemberCopier(&CopyMember);
}
