// The record-type descriptor of a board class (layered boards, panels): the
// reader, the outline vertices, the factory, copies and the layer height
// all go to the class T.
#pragma once

#include "zavfile/CZavRecordType.h"

#include <span>

// Adapts a board class T to the plain function pointers of a record type. Each hook receives a
// C3DObject, gets back to T where it needs to and forwards to a constructor, method or static
// function of T. BoardRecordType puts the hooks into one descriptor, and the caller may still set
// further entries in the copy it gets back.
template <class T>
struct BoardRecordHooks
{
    static C3DObject* Create(CZavFile* pFile, int nTyp, int nRecordMode)
    {
        return new T(pFile, nTyp, nRecordMode);
    }
    static BOOL Read(C3DObject* p, const CZavReadArgs& args)
    {
        T* pBoard = dynamic_cast<T*>(p);
        if (!pBoard)
            return FALSE;
        // Both offsets are 0, so the board lands at the coordinates its line gives.
        pBoard->SetFromZavLine(args.Text(), 0, 0);
        return TRUE;
    }
    static C3DObject* AddVertex(C3DObject* pHost, const CZavReadArgs& args)
    {
        T* pBoard = dynamic_cast<T*>(pHost);
        if (!pBoard)
            return nullptr;
        return pBoard->AddVertexFromRecord(args.Text(), args.Keyword(), 0, args.nBoardType,
                                           args.nVertexCount, args.nLine);
    }
    static void SetValues(C3DObject* p, const CZavFactoryArgs& args)
    {
        T::SetFactoryValues(p, args.pTemplate, args.z);
    }
    // The cast is unchecked: p must really be a T, whereas Read and AddVertex test the type and
    // report a mismatch.
    static C3DObject* Clone(const C3DObject* p) { return new T(*static_cast<const T*>(p)); }
    static void LayerZ(C3DObject* p, CReal z) { p->SetZLevel(z); }
};

template <class T>
CZavRecordType BoardRecordType(const wchar_t* pszClass, std::span<const CZavRecordCode> codes,
                               int nFamily, CZavFieldTable fields = {})
{
    using H = BoardRecordHooks<T>;
    return {
        .pszClass = pszClass,
        .codes = codes,
        .nFamily = nFamily,
        .pszNewRecordTail = L";",
        .fields = fields,
        .pfnCreate = &H::Create,
        .pfnRead = &H::Read,
        .pfnAddVertex = &H::AddVertex,
        .pfnSetValues = &H::SetValues,
        .pfnClone = &H::Clone,
        .pfnLayerZ = &H::LayerZ,
    };
}
