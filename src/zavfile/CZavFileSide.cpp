// A step to a header of the other side than the objects were read with:
// what a read takes from the side is derived again on the objects as they
// stand, so that the step need not read the element.
#include "zavfile/CZavFile.h"

#include "core/ZavTyp.h"
#include "model/C3DObject.h"
#include "model/CBauteilUnbekannt.h"
#include "model/CPPObject.h"
#include "model/ObjectColorChanges.h"
#include "platform/CPtrList.h"
#include "zavfile/ZavFetchAhead.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace
{
// The vertex chains whose walk takes the side: those of the millings,
// whose vertices join them through the chain walk as they are read. A
// board places its outline from its height, and the beam pockets walk
// theirs without the side.
constexpr bool IsSideChainType(int t)
{
    return t == ZavTyp::kPAF || t == ZavTyp::kPZF || t == ZavTyp::kPSG || t == ZavTyp::kPSZ ||
           t == ZavTyp::kPML || t == ZavTyp::kPSF;
}

// What the turn's first walk asks of an object by its code.
enum TurnKind : unsigned char
{
    kChainKind = 1,  // a milling whose chain may take the side
    kPlacedKind = 2, // placed again by the side
    kFrameKind = 4,  // counts to the frame height
};

// The walks over every object fetch the object this many places ahead.
constexpr size_t kFetchAhead = 8;
// The placing of what the side moves fetches the object this many places
// ahead among them, with what follows it in the list up to the next (its
// vertices, mostly), at most this many bytes.
constexpr size_t kPlacedAhead = 2;
constexpr std::ptrdiff_t kMostFetched = 8192;

unsigned char TurnKindOf(int t, bool bModules, bool (*pfnPlaced)(int))
{
    unsigned char k = IsSideChainType(t) ? kChainKind : 0;
    if (pfnPlaced(t))
        k |= kPlacedKind;
    if ((t >= ZavTyp::kOG && t <= ZavTyp::kBT6) || (bModules && t == ZavTyp::kModul))
        k |= kFrameKind;
    return k;
}
} // namespace

bool CZavFile::TurnObjectsToSide(int nSide, std::vector<C3DObject*>& objects)
{
    // A calculation that swaps the vertices' hundreds swaps them again each
    // time: only a read gives what it gives once.
    if (!m_plObjects || !m_layerBasis.bKnown || m_ParVar.IsLayerOrder() ||
        m_ParVar.GetLayerMode() == 1)
        return false;
    // As a read after its lines: the chains as their vertices were read,
    // the layers, the nail rows, the saved states and the colours; the
    // bounds, draw lists and layer tables follow from the step's end. Only
    // what the side moves is done again: the others stand as read.
    // One walk before the turn, which changes nothing until every chain
    // can be walked: the objects in order, each one's z where the draw
    // lists stand in order, the chains, the frame height, which the side
    // does not move (frame parts, studs and modules stand), and the beams'
    // zone, which the boards' colours follow.
    const bool bInOrder = m_bDrawListsInOrder && m_vOrderTouched.empty();
    const bool bModules = m_ParVar.GetRecordMode() == 7;
    const size_t nCount = static_cast<size_t>(m_plObjects->GetCount());
    objects.clear();
    objects.reserve(nCount);
    std::vector<double> zBefore;
    zBefore.reserve(bInOrder ? nCount : 0);
    std::vector<CPPObject*> chains;
    // What the side moves is placed again; the others take its flags on
    // the walk after the turn.
    std::vector<C3DObject*> toPlace;
    toPlace.reserve(nCount / 2);
    // Where each of them stands in the list.
    std::vector<size_t> toPlaceAt;
    toPlaceAt.reserve(nCount / 2);
    bool bBeams = false;
    double dBeamsMin = 0.0, dBeamsMax = 0.0;
    CReal rFrame(0);
    std::array<unsigned char, ZavTyp::kCount> kinds;
    for (int t = 0; t < ZavTyp::kCount; ++t)
        kinds[static_cast<size_t>(t)] = TurnKindOf(t, bModules, &IsPlacedBySide);
    POSITION ahead = m_plObjects->GetHeadPosition();
    for (size_t n = 0; ahead && n < kFetchAhead; ++n)
        m_plObjects->GetNext(ahead);
    for (POSITION pos = m_plObjects->GetHeadPosition(); pos;)
    {
        if (ahead)
            ZavFetchAhead::KeysAndChain(m_plObjects->GetNext(ahead));
        C3DObject* p = static_cast<C3DObject*>(m_plObjects->GetNext(pos));
        objects.push_back(p);
        const CReal rZ = p->GetZLU();
        const double z = rZ.GetValue();
        if (bInOrder)
            zBefore.push_back(z);
        const int t = p->GetTyp();
        const unsigned char k = ZavTyp::IsValid(t) ? kinds[static_cast<size_t>(t)]
                                                   : TurnKindOf(t, bModules, &IsPlacedBySide);
        // A chain's vertices follow it: asked here, they are at hand when
        // the walk comes to them.
        if ((k & kChainKind) && p->IsPPObject())
        {
            const CPPObject* pChain = static_cast<CPPObject*>(p);
            if (!pChain->CanWalkForSide())
                return false;
            if (pChain->WalkTakesSide())
                chains.push_back(static_cast<CPPObject*>(p));
        }
        if (k & kPlacedKind)
        {
            toPlace.push_back(p);
            toPlaceAt.push_back(objects.size() - 1);
        }
        if ((k & kFrameKind) && !p->IsUngueltig11())
        {
            // By the rule of GetFrameHeight.
            const CReal rTop = rZ + p->GetHoehe();
            if (rTop.GetValue() > rFrame.GetValue() && rTop > rFrame)
                rFrame = rTop;
        }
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
    std::vector<C3DObject*> walked;
    for (CPPObject* pChain : chains)
    {
        pChain->WalkForSide();
        walked.push_back(pChain);
    }
    // A chain walked is placed again too: it is turned once.
    std::sort(walked.begin(), walked.end());
    // Only a board's colour follows its place (its overlap with the beams,
    // which stand): where nothing was coloured since the element coloured
    // every object, the others keep theirs.
    std::vector<C3DObject*> boards;
    // What the side moved is drawn anew, as after a read: a part's display
    // list holds its place and may hold its operations' (each of which has
    // its own lists besides).
    std::vector<C3DObject*> owners;
    // What follows the place of each object that moved, done as soon as it
    // is placed, while it and its vertices are at hand: its saved state,
    // with the vertices placed with it, and its display lists released (a
    // board coloured below finds them released already).
    auto finish = [&](C3DObject* p) {
        const int t = p->GetTyp();
        // A row on a part took its geometry as its layer rule lifted it,
        // from its own values and its part's face alone.
        if (t == ZavTyp::kNR)
        {
            p->SetToolIndex(1);
            if (!p->GetParentBauteil())
                p->CalcGeometry();
        }
        // A board saved its state as it was placed.
        if (!ZavTyp::IsInner(t) && !ZavTyp::IsOuter(t))
            p->SaveState();
        CPtrList* pVertices = p->GetVertexList();
        for (POSITION pos = pVertices ? pVertices->GetHeadPosition() : nullptr; pos;)
            static_cast<C3DObject*>(pVertices->GetNext(pos))->SaveState();
        if (p->IsPlatte())
            boards.push_back(p);
        p->DeleteDisplayLists();
        C3DObject* q = p->GetParentBauteil();
        for (int nDepth = 0; q && q != p && nDepth < 4; q = q->GetParentBauteil(), ++nDepth)
        {
            if (owners.empty() || owners.back() != q)
                owners.push_back(q);
        }
    };
    // Each object placed and what follows it in the list up to the next one
    // (its vertices, mostly) are read and written through: their memory is
    // fetched a few objects ahead, where the read laid it out in order.
    size_t nPlaced = 0;
    auto placed = [&](C3DObject* p) {
        const size_t j = ++nPlaced + kPlacedAhead;
        if (j + 1 < toPlaceAt.size())
            ZavFetchAhead::Span(objects[toPlaceAt[j]], objects[toPlaceAt[j + 1]], kMostFetched);
        finish(p);
    };
    SidePlacing placing{&toPlace, rFrame};
    placing.pfnPlaced = [](void* pContext, C3DObject* p) {
        (*static_cast<decltype(placed)*>(pContext))(p);
    };
    placing.pContext = &placed;
    CalcLayersOver(nullptr, true, &placing);
    // The chains walked that were not placed follow, in the order walked.
    std::vector<C3DObject*> placedToo;
    for (C3DObject* p : toPlace)
    {
        if (std::binary_search(walked.begin(), walked.end(), p))
            placedToo.push_back(p);
    }
    std::sort(placedToo.begin(), placedToo.end());
    for (C3DObject* p : walked)
    {
        if (!std::binary_search(placedToo.begin(), placedToo.end(), p))
            finish(p);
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
    std::sort(owners.begin(), owners.end());
    owners.erase(std::unique(owners.begin(), owners.end()), owners.end());
    for (C3DObject* q : owners)
        q->C3DObject::DeleteDisplayLists();
    // The layers forgot the draw lists' order: the moved objects take their
    // places in them where they can.
    ForgetKeptPlaces();
    // One walk after the turn: the objects whose z moved, which take their
    // places in the draw lists again, the heights of the bounds' folds
    // (only heights moved), and for the step's end, if it reads nothing,
    // the drawing flags and the unplaced lines.
    CZavFileIteration::ExtentsFold walk(bModules);
    const bool bListKept = m_nListEdits == nListEdits && objects.size() == nCount &&
                           static_cast<size_t>(m_plObjects->GetCount()) == nCount;
    const bool bHeights = bFolds && bListKept && !folds.empty() &&
                          foldEnds.size() + 1 == folds.size() && walk.SameRule(folds.back());
    bool bResort = bInOrder && bListKept && zBefore.size() == nCount;
    std::vector<MovedByTurn> moved;
    moved.reserve(bResort ? nCount / 4 : 0);
    // Stored ids that ascend along the master list stand for its places.
    bool bIdsAscend = true;
    unsigned nPreviousId = 0;
    size_t k = 0;
    int nUnplaced = 0;
    // The side's flags of the objects it did not place, as the layer
    // calculation gives them.
    const int nLayerFlag = m_nSide == 1 ? 1 : (m_ParVar.IsLayerFlag() ? 1 : 0);
    const auto takeSide = [&](C3DObject* p) {
        p->SetLayerFlag(nLayerFlag);
        p->SetElementSide(m_nSide);
    };
    // The turn takes no object from the list nor adds one; were the list
    // changed, the step lists its objects again.
    if (!bListKept)
    {
        for (C3DObject* p : objects)
            takeSide(p);
        objects.clear();
    }
    for (size_t i = 0; i < objects.size(); ++i)
    {
        if (i + kFetchAhead < objects.size())
            ZavFetchAhead::Keys(objects[i + kFetchAhead]);
        C3DObject* p = objects[i];
        takeSide(p);
        SetDrawingFlags(p);
        if (p->GetTyp() == ZavTyp::kUnknown)
        {
            const CBauteilUnbekannt* pKept = dynamic_cast<const CBauteilUnbekannt*>(p);
            nUnplaced += pKept && pKept->IsUnplaced();
        }
        if (bHeights)
        {
            walk.AddHeights(p);
            for (; k < foldEnds.size() && foldEnds[k] == i + 1; ++k)
                folds[k].TakeHeights(walk);
        }
        if (!bResort)
            continue;
        bIdsAscend = bIdsAscend && p->GetDrawnId() > nPreviousId;
        nPreviousId = p->GetDrawnId();
        const double z = p->GetZLU().GetValue();
        if (z == zBefore[i] && std::signbit(z) == std::signbit(zBefore[i]))
            continue;
        // One that was no number is placed by the rebuild.
        bResort = !std::isnan(zBefore[i]);
        moved.push_back({p, i});
    }
    m_turnWalked = TurnWalked{bListKept, m_nListEdits, nUnplaced, bBeams, dBeamsMin, dBeamsMax};
    ResortMovedInDrawLists(moved, bIdsAscend, bResort);
    if (bHeights && k == foldEnds.size())
    {
        folds.back().TakeHeights(walk);
        KeepBoundsFoldsWithHeights(folds, foldEnds);
    }
    m_nSideOfObjects = nSide;
    return true;
}
