// CZavFile: the layer questions of the navigator and the property form, and
// the Z shift of everything above a changed layer.
#include "zavfile/CZavFile.h"
#include "core/ZavTyp.h"

#include "model/C3DObject.h"

#include <array>

namespace
{
// GetNext moves pos on before the object is used, so a loop's continue cannot stall; pos must not
// be null on entry.
C3DObject* At(CObList* pList, POSITION& pos)
{
    return static_cast<C3DObject*>(pList->GetNext(pos));
}
} // namespace

// Kinds 0, 1 and 2 ask for the first visible PLI, PLA or beam and fall back to another type when
// there is none; any other kind but 3 gives null.
C3DObject* CZavFile::FindFirstOfKind(int nKind)
{
    if (!m_plObjects || HasNoParts())
        return nullptr;
    // Kind 3 looks at the head alone: when IsObjectInFile rejects it, no later object is tried.
    if (nKind == 3)
    {
        C3DObject* p =
            m_plObjects->IsEmpty() ? nullptr : static_cast<C3DObject*>(m_plObjects->GetHead());
        return IsObjectInFile(p) ? p : nullptr;
    }
    if (nKind < 0 || nKind > 2)
        return nullptr;
    C3DObject* pBeam = nullptr;
    C3DObject* pInner = nullptr;
    C3DObject* pOuter = nullptr;
    for (POSITION pos = m_plObjects->GetHeadPosition(); pos;)
    {
        C3DObject* p = At(m_plObjects, pos);
        if (p->IsHidden())
            continue;
        if (p->IsBalken())
            pBeam = pBeam ? pBeam : p;
        else if (p->IsPLI())
            pInner = pInner ? pInner : p;
        else if (p->IsPLA())
            pOuter = pOuter ? pOuter : p;
        else
            continue;
        // Each pointer keeps the first object of its type, so the walk stops at the first match
        // and the fallbacks below run only after a full walk without one.
        if ((nKind == 0 && p == pInner) || (nKind == 1 && p == pOuter) ||
            (nKind == 2 && p == pBeam))
            return p;
    }
    if (nKind == 0)
        return pOuter ? pOuter : pBeam;
    if (nKind == 1)
        return pInner ? pInner : pBeam;
    return pInner ? pInner : pOuter;
}

// Adds to what the caller passes in, which must already be ascending: with {1, 4}, a layer 3 stops
// at 4 and gives {1, 3, 4}, and a second 3 is skipped.
void CZavFile::CollectSideLayers(int nSide, std::vector<int>* pLayers)
{
    if (!pLayers || !m_plObjects || m_plObjects->IsEmpty())
        return;
    for (POSITION pos = m_plObjects->GetHeadPosition(); pos;)
    {
        C3DObject* p = At(m_plObjects, pos);
        if (p->IsHidden() || p->GetLayerSide() != nSide)
            continue;
        const int n = p->GetLayerNumber();
        auto it = pLayers->begin();
        while (it != pLayers->end() && *it < n)
            ++it;
        if (it == pLayers->end() || *it != n)
            pLayers->insert(it, n);
    }
}

void CZavFile::CollectLayerObjects(int nSide, int nLayer, CStringList* pNames)
{
    if (!pNames || !m_plObjects || m_plObjects->IsEmpty())
        return;
    // The side number serves as the kind here, so the search may start from a fallback object of
    // another type.
    C3DObject* pFirst = FindFirstOfKind(nSide);
    C3DObject* pStart = pFirst ? FindLayerObject(nLayer, pFirst) : nullptr;
    if (!pStart)
        return;
    // A type's name is looked at once: the layer of a long element holds
    // many objects of few types.
    std::array<bool, ZavTyp::kCount> abSeen{};
    for (POSITION pos = m_plObjects->Find(pStart); pos;)
    {
        C3DObject* p = At(m_plObjects, pos);
        if (p->GetLayerSide() != nSide || p->GetLayerNumber() != nLayer)
            continue;
        const int nTyp = p->GetTyp();
        // A code outside the array must not index it; its name is looked up each time and the Find
        // below drops repeats.
        const bool bKnownCode = nTyp >= 0 && nTyp < ZavTyp::kCount;
        if (bKnownCode && abSeen[static_cast<size_t>(nTyp)])
            continue;
        if (bKnownCode)
            abSeen[static_cast<size_t>(nTyp)] = true;
        const CString strName = GetTypeName(nTyp);
        if (!pNames->Find(strName))
            pNames->AddTail(strName);
    }
}

void CZavFile::AdjustZCoordinates(int nLayerIndex)
{
    if (!m_plObjects)
        return;
    const CReal dz = GetIteration()->GetRangeDistance();
    for (POSITION pos = m_plObjects->GetHeadPosition(); pos;)
    {
        C3DObject* p = At(m_plObjects, pos);
        const bool bPart = p->IsBalken() || p->IsPlatte();
        if (!bPart && p->GetTyp() != ZavTyp::kModul)
            continue;
        // A part in a module is left to its module, whose members get the same dz below; shifting
        // it here as well could move it twice.
        if (bPart && p->IsInModulList())
            continue;
        p->ShiftAboveLayer(m_nSide, nLayerIndex, dz);
        // Strictly above: with nLayerIndex 2, a module at index 2 leaves its members alone and one
        // at 3 moves them.
        if (p->GetTyp() == ZavTyp::kModul && p->GetLayerIndex(m_nSide) > nLayerIndex)
            MoveModuleMembers(p, CReal(0), CReal(0), dz);
    }
    Rebuild(false);
}

bool CZavFile::HasVisibleListedObject()
{
    if (!m_plObjects || m_plObjects->IsEmpty())
        return false;
    // The walk of IsObjectInFile, once for all objects.
    const int nLast = GetLastHeaderLine();
    POSITION pos = m_plObjects->GetHeadPosition();
    for (int nLine = 1; pos; ++nLine)
    {
        if (GetHeaderLine(nLine).IsEmpty() && !At(m_plObjects, pos)->IsHidden())
            return true;
        if (nLine >= nLast)
            return false;
    }
    return false;
}

CReal CZavFile::GetLowestBeamZ() { return GetIteration()->GetMinBeamZ(); }

void CZavFile::SetPathUpper(const CString& strPath)
{
    m_strPathUpper = strPath;
    m_strPathUpper.MakeUpper();
}
