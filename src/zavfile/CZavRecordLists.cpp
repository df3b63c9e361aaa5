// The list table by type code.
#include "zavfile/CZavRecordLists.h"

#include "model/C3DObject.h"
#include "zavfile/CZavFile.h"
#include "zavfile/CZavRecordType.h"

#include <array>

namespace
{
using namespace ZavTyp;
using F = CZavFile;
using O = C3DObject;

// ORDER: by type code. The pairs MODUL/ENDMODUL, PRESSE/NOTPRESSE and
// UNIT/ENDUNIT share one list each; the saw-cut codes 76 to 78 are filed
// only on their part, with SG.
const CZavRecordLists kLists[] = {
    {kOG, &F::m_plOG, nullptr},
    {kUG, &F::m_plUG, nullptr},
    {kLS, &F::m_plLS, nullptr},
    {kQS, &F::m_plQS, nullptr},
    {kEBT, &F::m_plEBT, nullptr},
    {kBT4, &F::m_plBT4, nullptr},
    {kBT6, &F::m_plBT6, nullptr},
    {kModul, &F::m_plModul, nullptr},
    {kSG, &F::m_plSG, &O::m_plSG},
    {kEndModul, &F::m_plModul, nullptr},
    {kBOX, &F::m_plBOX, &O::m_plBO},
    {kBOY, &F::m_plBOY, &O::m_plBO},
    {kBOZ, &F::m_plBOZ, &O::m_plBO},
    {kFRY, &F::m_plFRY, &O::m_plFR},
    {kFRZ, &F::m_plFRZ, &O::m_plFR},
    {kPFY, &F::m_plPFY, &O::m_plPF},
    {kPFZ, &F::m_plPFZ, &O::m_plPF},
    {kPSF, &F::m_plPSF, &O::m_plPSF},
    {kPSG, &F::m_plPSG, &O::m_plPSG},
    {kPAF, &F::m_plPAF, &O::m_plPAF},
    {kPML, &F::m_plPML, &O::m_plPML},
    {kPSZ, &F::m_plPSZ, &O::m_plPSZ},
    {kNR, &F::m_plNR, &O::m_plNR},
    {kMPL, &F::m_plMPL, &O::m_plMPL},
    {kKN, &F::m_plKN, &O::m_plKN},
    {kNC, &F::m_plNC, &O::m_plNC},
    {kSG76, nullptr, &O::m_plSG},
    {kSG77, nullptr, &O::m_plSG},
    {kSG78, nullptr, &O::m_plSG},
    {kBefest, &F::m_plBefest, &O::m_plBefest},
    {kSZ, &F::m_plSZ, &O::m_plSZ},
    {kREFKER, &F::m_plREFKER, &O::m_plKER},
    {kTXT, &F::m_plTXT, nullptr},
    {kPresse, &F::m_plPresse, &O::m_plPresse},
    {kNotPresse, &F::m_plPresse, &O::m_plPresse},
    {kPZF, &F::m_plPZF, &O::m_plPZF},
    {kUnit, &F::m_plUnit, nullptr},
    {kEndUnit, &F::m_plUnit, nullptr},
    {kRBE, &F::m_plRBE, &O::m_plRBE},
};

// Every record an element reads asks for its lists: by type code, the
// first entry of a code winning as in the table's order.
const CZavRecordLists* Find(int nTyp)
{
    // Built once, on the first call, and kept for the life of the program. It holds pointers into
    // kLists, so a lookup costs one index instead of a scan.
    static const std::array<const CZavRecordLists*, ZavTyp::kCount> s_byTyp = [] {
        std::array<const CZavRecordLists*, ZavTyp::kCount> a{};
        for (const CZavRecordLists& e : kLists)
        {
            // The range test must come first, because the code is used as an array index right
            // after it. The null test lets the first entry of a repeated code stand.
            if (ZavTyp::IsValid(e.nTyp) && !a[e.nTyp])
                a[e.nTyp] = &e;
        }
        return a;
    }();
    // A valid code without a table entry yields null here and does not reach the scan below.
    if (ZavTyp::IsValid(nTyp))
        return s_byTyp[nTyp];
    // Only codes that IsValid rejects get here. They have no slot in the array, so the table
    // itself is searched.
    for (const CZavRecordLists& e : kLists)
    {
        if (e.nTyp == nTyp)
            return &e;
    }
    return nullptr;
}
} // namespace

CObListChecked* CZavRecordLists::CategoryOf(const CZavFile& file, int nTyp)
{
    const CZavRecordType* pType = CZavRecordTypes::Find(nTyp);
    // A nonzero nCategoryTyp replaces the code for everything below, the layer and the table
    // lookup included. The replacement is made once; the new code's own descriptor is not
    // consulted.
    if (pType && pType->nCategoryTyp)
        nTyp = pType->nCategoryTyp;
    const int nLayer = LayerOf(nTyp);
    // Layers count from 1 and the arrays from 0: layer 1 is at index 0.
    if (IsPLI(nTyp))
        return file.m_plPLI[nLayer - 1];
    if (IsPLA(nTyp))
        return file.m_plPLA[nLayer - 1];
    if (IsSLI(nTyp))
        return file.m_plSLI[nLayer - 1];
    if (IsSLA(nTyp))
        return file.m_plSLA[nLayer - 1];
    const CZavRecordLists* p = Find(nTyp);
    // An entry may lack a category list: kSG76, if not redirected above, is found but gives null.
    return p && p->pCategory ? file.*(p->pCategory) : nullptr;
}

// The descriptor's pChildList takes precedence over the table. Unlike CategoryOf, this uses the
// code as passed, without the nCategoryTyp replacement.
CObListChecked* CZavRecordLists::ChildOf(const C3DObject& part, int nTyp)
{
    const CZavRecordType* pType = CZavRecordTypes::Find(nTyp);
    if (pType && pType->pChildList)
        return (part.*(pType->pChildList)).Peek();
    const CZavRecordLists* p = Find(nTyp);
    return p && p->pChild ? (part.*(p->pChild)).Peek() : nullptr;
}

// Tests the same two sources as ChildOf but needs no part, so a change to one lookup must be made
// in both. For kTXT the table's pChild is null, which leaves the answer to the descriptor.
bool CZavRecordLists::HasChildList(int nTyp)
{
    const CZavRecordType* pType = CZavRecordTypes::Find(nTyp);
    if (pType && pType->pChildList)
        return true;
    const CZavRecordLists* p = Find(nTyp);
    return p && p->pChild;
}
