// Registration of CSteg (OG, UG, LS, QS, EBT), CPLX (PLI1..PLA10) and
// CSLX (SLI1..SLA10) with the reader, the factory and the layer
// calculation, from the same entries as their record-type descriptors.
#include "parts/RegisterWebBoardReaders.h"

#include "core/ZavTyp.h"
#include "parts/boards/CPLX.h"
#include "parts/boards/CSLX.h"
#include "parts/webs/CSteg.h"
#include "zavfile/CZavFile.h"
#include "zavfile/CZavRecordRegistry.h"

#include <vector>

namespace
{
// ---- webs --------------------------------------------------------------------------
C3DObject* CreateWeb(CZavFile* pFile, int nTyp) { return new CSteg(pFile, nTyp); }
// The third argument, the mode that boards pass on to their constructor, has no use for webs; it
// is there to fit pfnCreate.
C3DObject* CreateWebRecord(CZavFile* pFile, int nTyp, int) { return CreateWeb(pFile, nTyp); }
// Webs take the origin along with the text, which the board reader does without.
BOOL ReadWeb(C3DObject* p, const CZavReadArgs& args)
{
    return CSteg::ReadRecord(p, args.strText, args.origin);
}
void SetWebValues(C3DObject* p, const CZavFile::FactoryArgs& args)
{
    CSteg::SetFactoryValues(p, args.pTemplate, args.z);
}
// The cast is unchecked: this may only be registered for codes whose objects are CSteg. The copy
// is a new object that the caller receives.
C3DObject* CloneWeb(const C3DObject* p) { return new CSteg(*static_cast<const CSteg*>(p)); }
// Checks the type at run time, so an object that is not a CSteg is left alone.
void WebBaseZ(C3DObject* p, CReal z)
{
    if (CSteg* pWeb = dynamic_cast<CSteg*>(p))
        pWeb->SetBaseZ(z);
}

// ---- boards and panels -----------------------------------------------------------
template <class T>
C3DObject* CreateBoard(CZavFile* pFile, int nTyp)
{
    return new T(pFile, nTyp);
}
// The reader's way to create a board hands on nMode; the factory's CreateBoard uses the
// constructor without it.
template <class T>
C3DObject* CreateBoardRecord(CZavFile* pFile, int nTyp, int nMode)
{
    return new T(pFile, nTyp, nMode);
}
template <class T>
BOOL ReadBoard(C3DObject* p, const CZavReadArgs& args)
{
    return T::ReadRecord(p, args.strText);
}
// A vertex line belongs to the board read before it, so the host comes along with the line's
// keyword and its place in the outline.
template <class T>
C3DObject* AddBoardVertex(C3DObject* pHost, const CZavReadArgs& args)
{
    return T::AddVertexRecord(pHost, args.strText, args.strKeyword, args.nBoardType,
                              args.nVertexCount, args.nLine);
}
template <class T>
void SetBoardValues(C3DObject* p, const CZavFile::FactoryArgs& args)
{
    T::SetFactoryValues(p, args.pTemplate, args.z);
}
template <class T>
C3DObject* CloneBoard(const C3DObject* p)
{
    return new T(*static_cast<const T*>(p));
}
void BoardLevel(C3DObject* p, CReal z) { p->SetZLevel(z); }

// Tests each code below kCount, so a new board or panel code is picked up here once ZavTyp
// classifies it.
std::vector<int> Codes(bool bPanels)
{
    std::vector<int> codes;
    for (int t = 0; t < ZavTyp::kCount; ++t)
        if (bPanels ? ZavTyp::IsPanel(t) : ZavTyp::IsBoard(t))
            codes.push_back(t);
    return codes;
}

// T must offer both constructors, a copy constructor and the static ReadRecord, AddVertexRecord
// and SetFactoryValues. The reader gets an entry per type code, the factory a single one under
// nFamily.
template <class T>
void RegisterBoards(bool bPanels, int nFamily)
{
    for (int t : Codes(bPanels))
        if (!CZavRecordRegistry::Find(t))
        {
            CZavRecordClass cls;
            cls.pfnCreate = &CreateBoardRecord<T>;
            cls.pfnRead = &ReadBoard<T>;
            cls.pfnAddVertex = &AddBoardVertex<T>;
            CZavRecordRegistry::Register(t, cls);
        }
    // Tested apart from the reader slots: a code whose reader is already taken does not keep the
    // factory from being filled.
    if (!CZavFile::FindFactory(nFamily))
        CZavFile::RegisterFactory(nFamily, {&CreateBoard<T>, &SetBoardValues<T>, &CloneBoard<T>});
}
} // namespace

// Repeated calls change nothing because a Find guards each Register. The three tables are filled
// independently of one another.
void RegisterWebBoardReaders()
{
    // Relies on the web codes lying without a gap from kOG to kEBT; a code of another kind placed
    // between them would get the web reader if its slot were empty.
    for (int t = ZavTyp::kOG; t <= ZavTyp::kEBT; ++t)
        if (!CZavRecordRegistry::Find(t))
        {
            CZavRecordClass cls;
            cls.pfnCreate = &CreateWebRecord;
            cls.pfnRead = &ReadWeb;
            CZavRecordRegistry::Register(t, cls);
        }
    if (!CZavFile::FindFactory(ZavTyp::kOG))
        CZavFile::RegisterFactory(ZavTyp::kOG, {&CreateWeb, &SetWebValues, &CloneWeb});
    RegisterBoards<CPLX>(false, ZavTyp::kPLI1);
    RegisterBoards<CSLX>(true, ZavTyp::kSLI1);
    for (int t = ZavTyp::kOG; t <= ZavTyp::kEBT; ++t)
        if (!CZavFile::FindLayerZ(t))
            CZavFile::RegisterLayerZ(t, &WebBaseZ);
    // Boards and panels share one function, since SetZLevel is called on C3DObject and needs no
    // cast to the class.
    for (bool bPanels : {false, true})
        for (int t : Codes(bPanels))
            if (!CZavFile::FindLayerZ(t))
                CZavFile::RegisterLayerZ(t, &BoardLevel);
}
