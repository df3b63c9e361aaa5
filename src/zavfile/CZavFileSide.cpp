// A step to a header of the other side than the objects were read with:
// what a read takes from the side is derived again on the objects as they
// stand, so that the step need not read the element.
#include "zavfile/CZavFile.h"

#include "core/CTools.h"
#include "core/ZavTyp.h"
#include "model/C3DObject.h"
#include "model/CPPObject.h"
#include "model/ObjectColorChanges.h"
#include "platform/CPtrList.h"

#include <algorithm>
#include <vector>

namespace
{
// The vertex chains whose walk takes the side: those of the millings,
// whose vertices join them through the chain walk as they are read. A
// board places its outline from its height, and the beam pockets walk
// theirs without the side.
CPPObject* SideChain(C3DObject* p)
{
    const int t = p->GetTyp();
    const bool bWalked = t == ZavTyp::kPAF || t == ZavTyp::kPZF || t == ZavTyp::kPSG ||
                         t == ZavTyp::kPSZ || t == ZavTyp::kPML || t == ZavTyp::kPSF;
    return bWalked && p->IsPPObject() ? static_cast<CPPObject*>(p) : nullptr;
}
} // namespace

bool CZavFile::CanTurnObjectsToSide() const
{
    // A calculation that swaps the vertices' hundreds swaps them again each
    // time: only a read gives what it gives once.
    if (!m_plObjects || !m_layerBasis.bKnown || m_ParVar.IsLayerOrder() ||
        m_ParVar.GetLayerMode() == 1)
        return false;
    for (POSITION pos = m_plObjects->GetHeadPosition(); pos;)
    {
        const CPPObject* pChain = SideChain(static_cast<C3DObject*>(m_plObjects->GetNext(pos)));
        if (pChain && !pChain->CanWalkForSide())
            return false;
    }
    return true;
}

void CZavFile::TurnObjectsToSide(int nSide)
{
    // As a read after its lines: the chains as their vertices were read,
    // the layers, the nail rows, the saved states and the colours; the
    // bounds, draw lists and layer tables follow from the step's end. Only
    // what the side moves is done again: the others stand as read.
    // One walk before the turn: each object's z where the draw lists stand
    // in order, the chains, and the beams' zone, which the side does not
    // move and the boards' colours follow.
    const bool bInOrder = m_bDrawListsInOrder && m_vOrderTouched.empty();
    std::vector<double> zBefore;
    zBefore.reserve(bInOrder ? static_cast<size_t>(m_plObjects->GetCount()) : 0);
    std::vector<CPPObject*> chains;
    bool bBeams = false;
    double dBeamsMin = 0.0, dBeamsMax = 0.0;
    for (POSITION pos = m_plObjects->GetHeadPosition(); pos;)
    {
        C3DObject* p = static_cast<C3DObject*>(m_plObjects->GetNext(pos));
        const double z = p->GetZLU().GetValue();
        if (bInOrder)
            zBefore.push_back(z);
        if (CPPObject* pChain = SideChain(p))
            chains.push_back(pChain);
        if (!p->IsBalken() || p->IsUngueltig11())
            continue;
        const double zTop = z + p->GetHoehe().GetValue();
        dBeamsMin = bBeams ? std::min(dBeamsMin, z) : z;
        dBeamsMax = bBeams ? std::max(dBeamsMax, zTop) : zTop;
        bBeams = true;
    }
    // The side moves heights only: the bounds' folds over the list as it
    // stands keep their other values.
    std::vector<CZavFileIteration::ExtentsFold> folds;
    std::vector<size_t> foldEnds;
    const uint64_t nListEdits = m_nListEdits;
    const bool bFolds = m_bBoundsFoldsKnown && m_nBoundsListEdits == m_nListEdits &&
                        m_vBoundsTouched.empty() && !m_vBoundsFolds.empty();
    if (bFolds)
    {
        folds.swap(m_vBoundsFolds);
        foldEnds.swap(m_vBoundsFoldEnds);
    }
    SetSide(nSide);
    std::vector<C3DObject*> turned;
    for (CPPObject* pChain : chains)
    {
        if (pChain->WalkTakesSide())
        {
            pChain->WalkForSide();
            turned.push_back(pChain);
        }
    }
    // A chain walked is placed again too: it is turned once.
    std::vector<C3DObject*> walked(turned);
    std::sort(walked.begin(), walked.end());
    turned.clear();
    CalcLayersOver(nullptr, true, &turned);
    std::vector<C3DObject*> placedToo;
    for (C3DObject* p : turned)
    {
        if (std::binary_search(walked.begin(), walked.end(), p))
            placedToo.push_back(p);
    }
    std::sort(placedToo.begin(), placedToo.end());
    for (C3DObject* p : walked)
    {
        if (!std::binary_search(placedToo.begin(), placedToo.end(), p))
            turned.push_back(p);
    }
    for (C3DObject* p : turned)
    {
        if (p->GetTyp() == ZavTyp::kNR)
        {
            p->SetToolIndex(1);
            p->CalcGeometry();
        }
    }
    // The saved states of what moved, with the vertices placed with it. A
    // board whose layer kept its origin saved its state as it was placed.
    for (C3DObject* p : turned)
    {
        const int t = p->GetTyp();
        const bool bInner = CTools::IsPLI(t) || CTools::IsSLI(t);
        const bool bBoard = bInner || CTools::IsPLA(t) || CTools::IsSLA(t);
        if (!bBoard || (p->IsAutoZ() && (bInner ? m_nSide == 1 : m_nSide == 0)))
            p->SaveState();
        CPtrList* pVertices = p->GetVertexList();
        for (POSITION pos = pVertices ? pVertices->GetHeadPosition() : nullptr; pos;)
            static_cast<C3DObject*>(pVertices->GetNext(pos))->SaveState();
    }
    // Only a board's colour follows its place (its overlap with the beams,
    // which stand): where nothing was coloured since the element coloured
    // every object, the others keep theirs.
    std::vector<C3DObject*> boards;
    for (C3DObject* p : turned)
    {
        if (p->IsPlatte())
            boards.push_back(p);
    }
    const InPlaceStep kept = m_inPlace;
    m_inPlace = InPlaceStep();
    m_inPlace.nColorsBefore = ObjectColorChanges::Count();
    m_inPlace.bZoneKnown = true;
    m_inPlace.bZoneAny = bBeams;
    m_inPlace.dZoneMin = dBeamsMin;
    m_inPlace.dZoneMax = dBeamsMax;
    ColorAfterRead(&boards);
    m_inPlace = kept;
    // What the side moved is drawn anew, as after a read: a part's display
    // list holds its place and may hold its operations' (each of which has
    // its own lists besides).
    std::vector<C3DObject*> owners;
    for (C3DObject* p : turned)
    {
        p->DeleteDisplayLists();
        C3DObject* q = p->GetParentBauteil();
        for (int nDepth = 0; q && q != p && nDepth < 4; q = q->GetParentBauteil(), ++nDepth)
        {
            if (owners.empty() || owners.back() != q)
                owners.push_back(q);
        }
    }
    std::sort(owners.begin(), owners.end());
    owners.erase(std::unique(owners.begin(), owners.end()), owners.end());
    for (C3DObject* q : owners)
        q->C3DObject::DeleteDisplayLists();
    // The layers forgot the draw lists' order: the moved objects take their
    // places in them where they can.
    ForgetKeptPlaces();
    ResortMovedInDrawLists(zBefore, bInOrder);
    if (bFolds && m_nListEdits == nListEdits)
        KeepBoundsFoldsWithHeights(folds, foldEnds);
    m_nSideOfObjects = nSide;
}
