// Registration of CNR, CNBR, CMPL and CNC with the reader, the factory and
// the element's passes. An explicit call, not a static initialiser, which
// the linker would drop from a static library.
#include "operations/nails/RegisterNailRecords.h"

#include "operations/nails/CMPL.h"
#include "operations/nails/CNBR.h"
#include "operations/nails/CNC.h"
#include "operations/nails/CNR.h"
#include "operations/nails/NailTypes.h"
#include "zavfile/CZavFile.h"
#include "zavfile/CZavRecordRegistry.h"

namespace
{
// Shared by CreateRead and CreateNew, which differ in bFromFile alone. Only the nail row looks at
// it, and its constructor takes the negated value; a type outside the four gives null.
C3DObject* Create(CZavFile* pFile, int nTyp, bool bFromFile)
{
    switch (nTyp)
    {
    case NailTyp::kNR: return new CNR(pFile, !bFromFile);
    case NailTyp::kNBR: return new CNBR(pFile);
    case NailTyp::kMPL: return new CMPL(pFile);
    case NailTyp::kNC: return new CNC(pFile);
    default: return nullptr;
    }
}

C3DObject* CreateRead(CZavFile* pFile, int nTyp, int) { return Create(pFile, nTyp, true); }

C3DObject* CreateNew(CZavFile* pFile, int nTyp) { return Create(pFile, nTyp, false); }

// Picks the copy constructor by the object's dynamic type, not by its type code. A null p fails
// every cast and so gives null, as does an object of a foreign class.
C3DObject* Clone(const C3DObject* p)
{
    if (auto* pNR = dynamic_cast<const CNR*>(p))
        return new CNR(*pNR);
    if (auto* pNBR = dynamic_cast<const CNBR*>(p))
        return new CNBR(*pNBR);
    if (auto* pMPL = dynamic_cast<const CMPL*>(p))
        return new CMPL(*pMPL);
    if (auto* pNC = dynamic_cast<const CNC*>(p))
        return new CNC(*pNC);
    return nullptr;
}

// ---- reader ----------------------------------------------------------------

BOOL ReadNR(C3DObject* pObject, const CZavReadArgs& args)
{
    CNR* p = dynamic_cast<CNR*>(pObject);
    if (!p)
        return FALSE;
    // A row read without a parent is given kNone as its part type, so GetTyp is not called on
    // null.
    const int nPartTyp = args.pParent ? args.pParent->GetTyp() : NailTyp::kNone;
    // A line the row rejects is reported to the owner, if there is one, and the function still
    // returns TRUE. FALSE is kept for an object that is not a CNR.
    if (!p->SetFromZavLine(args.strText, nPartTyp, args.pParent) && p->GetOwner())
        p->GetOwner()->ReportProblem(CString(L"Error (div 0)  NagelR[1]"), args.strText);
    return TRUE;
}

// The row parses the nail line itself. FALSE means either that pRow is no row or that the row did
// not accept the nail.
BOOL AddNail(C3DObject* pRow, const CZavReadArgs& args)
{
    CNR* p = dynamic_cast<CNR*>(pRow);
    return p && p->AddNailFromZavLine(args) ? TRUE : FALSE;
}

// Unlike ReadNR, this does not look at what SetFromZavLine returns; FALSE stands for a wrong class
// alone.
BOOL ReadMPL(C3DObject* pObject, const CZavReadArgs& args)
{
    CMPL* p = dynamic_cast<CMPL*>(pObject);
    if (!p)
        return FALSE;
    p->SetFromZavLine(args.strText, NailTyp::kMPL, args.pParent);
    return TRUE;
}

BOOL ReadNC(C3DObject* pObject, const CZavReadArgs& args)
{
    CNC* p = dynamic_cast<CNC*>(pObject);
    if (!p)
        return FALSE;
    p->SetFromZavLine(args.strText, 0, 0, args.pParent);
    // A read record keeps the state its line shows.
    p->SetDeactivated(args.bDeactivated, true);
    return TRUE;
}

// ---- factory ---------------------------------------------------------------

void SetNRValues(C3DObject* pObject, const CZavFile::FactoryArgs& a)
{
    CNR* p = dynamic_cast<CNR*>(pObject);
    const CNR* t = dynamic_cast<const CNR*>(a.pTemplate);
    if (!p)
        return;
    const CReal o(0);
    // Without a usable template the row starts with zeros throughout; a template of another class
    // fails the cast above and counts as none.
    if (!t)
        p->SetFromValues(0, o, o, o, o, o, 0);
    else
        p->SetFromValues(0, const_cast<CNR*>(t)->GetParamXa(), const_cast<CNR*>(t)->GetParamYa(),
                         t->GetParamXe(), t->GetParamYe(), t->GetParamA(), t->GetIndex());
}

void SetNBRValues(C3DObject* pObject, const CZavFile::FactoryArgs& a)
{
    CNBR* p = dynamic_cast<CNBR*>(pObject);
    const CNBR* t = dynamic_cast<const CNBR*>(a.pTemplate);
    // The template is tested for each value separately, so a missing one gives x = 0, y = 0 and
    // index 0.
    if (p)
        p->SetFromValues(0, t ? t->GetParamX() : CReal(0), t ? t->GetParamY() : CReal(0),
                         t ? t->GetIndex() : 0);
}

void SetMPLValues(C3DObject* pObject, const CZavFile::FactoryArgs& a)
{
    CMPL* p = dynamic_cast<CMPL*>(pObject);
    CMPL* t = dynamic_cast<CMPL*>(a.pTemplate);
    if (!p)
        return;
    const CReal o(0);
    // The last argument is the reference side: 3 without a template, otherwise the side the
    // template has now.
    if (!t)
        p->SetFromValues(0, o, o, o, o, 0, 3);
    else
        p->SetFromValues(0, t->GetParamXa(), t->GetParamYa(), t->GetParamXe(), t->GetParamYe(),
                         t->GetIndex(), t->GetBezugsebeneSide());
}

void SetNCValues(C3DObject* pObject, const CZavFile::FactoryArgs& a)
{
    CNC* p = dynamic_cast<CNC*>(pObject);
    const CNC* t = dynamic_cast<const CNC*>(a.pTemplate);
    if (!p)
        return;
    // With no template the six fields get placeholder texts instead of empty ones.
    if (t)
        p->SetFromValues(0, t->GetField1(), t->GetField2(), t->GetField3(), t->GetField4(),
                         t->GetField5(), t->GetField6());
    else
        p->SetFromValues(0, CString(L"P1"), CString(L"P2"), CString(L"P3"), CString(L"P4"),
                         CString(L"P5"), CString(L"Bezeichnung"));
}

// ---- element passes ----------------------------------------------------------

void RowZ(C3DObject* p, CReal z)
{
    // The passes take a plain C3DObject, so each of them casts first and leaves an object of
    // another class untouched.
    if (CNR* pNR = dynamic_cast<CNR*>(p))
        pNR->SetZ(z);
}

void MarkingLineZ(C3DObject* p, CReal z)
{
    if (CMPL* pMPL = dynamic_cast<CMPL*>(p))
    {
        // Both ends get the same z, so the line lies level whatever its ends held before.
        pMPL->SetParamZa(z);
        pMPL->SetParamZe(z);
    }
}

void MarkingLineValues(C3DObject* p, CZavFile::ProcessingValues& v)
{
    if (CMPL* pMPL = dynamic_cast<CMPL*>(p))
    {
        // Only xa and xe are written; the other members of v keep what the caller put there.
        v.xa = pMPL->GetParamXa();
        v.xe = pMPL->GetParamXe();
    }
}

void NCValues(C3DObject* p, CZavFile::ProcessingValues& v)
{
    if (CNC* pNC = dynamic_cast<CNC*>(p))
        v.x = pNC->GetField1Number();
}

void FillReader(int nTyp, BOOL (*pfnRead)(C3DObject*, const CZavReadArgs&),
                BOOL (*pfnAddNail)(C3DObject*, const CZavReadArgs&) = nullptr)
{
    // An entry that is already there wins as a whole, even if its pfnAddNail is null. This also
    // turns a second call into a no-op.
    if (CZavRecordRegistry::Find(nTyp))
        return;
    // The creating function is the same for the three record types; it tells them apart by the
    // nTyp it is called with.
    CZavRecordClass cls;
    cls.pfnCreate = &CreateRead;
    cls.pfnRead = pfnRead;
    cls.pfnAddNail = pfnAddNail;
    CZavRecordRegistry::Register(nTyp, cls);
}

void FillFactory(int nFamily, void (*pfnSetValues)(C3DObject*, const CZavFile::FactoryArgs&))
{
    // Creating, setting values and cloning are registered as one set, so an existing factory keeps
    // all three of its functions.
    if (!CZavFile::FindFactory(nFamily))
        CZavFile::RegisterFactory(nFamily, {&CreateNew, pfnSetValues, &Clone});
}
} // namespace

// Single nails get a factory but no reader of their own: their lines arrive through the AddNail
// slot of the row, which is why that slot is filled for kNR alone. The type codes serve as family
// numbers for the factories.
void RegisterNailRecords()
{
    FillReader(NailTyp::kNR, &ReadNR, &AddNail);
    FillReader(NailTyp::kMPL, &ReadMPL);
    FillReader(NailTyp::kNC, &ReadNC);
    FillFactory(NailTyp::kNR, &SetNRValues);
    FillFactory(NailTyp::kNBR, &SetNBRValues);
    FillFactory(NailTyp::kMPL, &SetMPLValues);
    FillFactory(NailTyp::kNC, &SetNCValues);
    CZavFile::RegisterLayerZ(NailTyp::kNR, &RowZ);
    CZavFile::RegisterLayerZ(NailTyp::kMPL, &MarkingLineZ);
    CZavFile::RegisterProcessingValues(NailTyp::kMPL, &MarkingLineValues);
    CZavFile::RegisterProcessingValues(NailTyp::kNC, &NCValues);
}
