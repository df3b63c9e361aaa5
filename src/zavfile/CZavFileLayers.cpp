// Layer tables: the Z of the board layers on both faces from the board
// thicknesses, and the Z that every object of the element takes from them.
// Record classes plug in the steps the base class cannot take (a board's Z
// level, a beam's base Z, a row's height) through their descriptor's
// pfnLayerZ.
#include "zavfile/CZavFile.h"
#include "core/ZavTyp.h"

#include "core/CTools.h"
#include "model/C3DObject.h"
#include "zavfile/CZavRecordType.h"
#include "platform/Paths.h"
#include "platform/PrivateProfile.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>

namespace
{
void SetLayerZ(C3DObject* pObject, CReal z)
{
    const CZavRecordType* pType = CZavRecordTypes::Find(pObject->GetTyp());
    if (pType && pType->pfnLayerZ)
        pType->pfnLayerZ(pObject, z);
}

int FirstLayerType(int nFace, bool bBoard)
{
    if (bBoard)
        return nFace == 0 ? 19 : 28;
    return nFace == 0 ? 37 : 46;
}

constexpr bool IsPolygonMachining(int nTyp)
{
    return nTyp == ZavTyp::kPFY || nTyp == ZavTyp::kPFZ ||
           (nTyp >= ZavTyp::kPSF && nTyp <= ZavTyp::kPSZ) || nTyp == ZavTyp::kPZF;
}

// Index of the value that swaps its hundreds on a vertex kind.
int SwapIndexOf(int nVertexTyp)
{
    return nVertexTyp == ZavTyp::kPP ? 4 : nVertexTyp == ZavTyp::kMP ? 5 : 6;
}
} // namespace

CReal CZavFile::GetFrameHeight()
{
    const bool bModules = m_ParVar.GetRecordMode() == 7;
    CReal rMax(0);
    for (POSITION pos = m_plObjects->GetHeadPosition(); pos;)
    {
        C3DObject* p = static_cast<C3DObject*>(m_plObjects->GetNext(pos));
        const int t = p->GetTyp();
        if (!((t >= ZavTyp::kOG && t <= ZavTyp::kBT6) || (bModules && t == ZavTyp::kModul)) ||
            p->IsUngueltig11())
            continue;
        // The CReal comparison holds only where the plain one does.
        const CReal rTop = p->GetZLU() + p->GetHoehe();
        if (rTop.GetValue() > rMax.GetValue() && rTop > rMax)
            rMax = rTop;
    }
    return rMax;
}

CReal CZavFile::GetLayerThickness(int nLayerTyp)
{
    if (!CTools::IsPL(nLayerTyp) && !CTools::IsSL(nLayerTyp))
        return CReal(0);
    CObListChecked* pList = GetCategoryList(nLayerTyp);
    const bool bThickest = m_ParVar.IsLayerThickness();
    CReal t(0);
    for (POSITION pos = pList ? pList->GetHeadPosition() : nullptr; pos;)
    {
        const CReal h = static_cast<C3DObject*>(pList->GetNext(pos))->GetHoehe();
        if (bThickest ? h.GetValue() > t.GetValue() : (t == 0 || h.GetValue() < t.GetValue()))
            t = h;
    }
    return t;
}

namespace
{
// The layers from nFirst to nLayers.
CReal LayerSum(CZavFile& file, int nFace, int nLayers, int nFirst = 1)
{
    CReal sum(0);
    for (int n = nFirst; n <= nLayers && n <= 10; ++n)
    {
        CReal t =
            file.GetLayerThickness(CTools::GetLayerTypeShifted(FirstLayerType(nFace, true), n - 1));
        if (!(t > 0))
            t = file.GetLayerThickness(
                CTools::GetLayerTypeShifted(FirstLayerType(nFace, false), n - 1));
        sum += t;
    }
    return sum;
}
} // namespace

CReal CZavFile::CalcLayerPosition(int nFromFace, int nToFace, int nLayer, bool bFlag,
                                  bool bDownwards)
{
    return CalcLayerPositionOn(GetFrameHeight(), nFromFace, nToFace, nLayer, bFlag, bDownwards);
}

CReal CZavFile::CalcLayerPositionOn(CReal rH, int /*nFromFace*/, int nToFace, int nLayer,
                                    bool bFlag, bool /*bDownwards*/)
{
    CReal r = LayerSum(*this, nToFace, nLayer);
    if (nLayer >= 0)
        r += rH;
    const int nMethod = m_ParVar.GetLayerPositionMode();
    if (!bFlag && ((nToFace == 1 && nMethod == 0) || (nToFace == 0 && nMethod == 1)))
        r += LayerSum(*this, 1 - nToFace, 10);
    return r;
}

void CZavFile::CalcLayers() { CalcLayersOver(nullptr); }

bool CZavFile::CalcLayersFor(const std::vector<C3DObject*>& fresh)
{
    return CalcLayersOver(&fresh);
}

namespace
{
// What an object's places in the draw lists are sorted by.
struct DrawKeys
{
    double dZ, dHeight;
    bool operator==(const DrawKeys&) const = default;
};
DrawKeys DrawKeysOf(C3DObject* p) { return {p->GetZLU().GetValue(), p->GetHoehe().GetValue()}; }

// p, or a part, module, unit or reference saw cut it belongs to, is one of
// the sorted objects.
bool BelongsTo(C3DObject* p, const std::vector<const C3DObject*>& sorted)
{
    auto in = [&](const C3DObject* q) {
        return q && std::binary_search(sorted.begin(), sorted.end(), q);
    };
    if (in(p) || in(p->GetParentModul()) || in(p->GetParentUnit()) || in(p->GetParentRBE()))
        return true;
    C3DObject* q = p->GetParentBauteil();
    for (int nDepth = 0; q && q != p && nDepth < 4; q = q->GetParentBauteil(), ++nDepth)
    {
        if (in(q))
            return true;
    }
    return false;
}

// The objects p belongs to, up the chains BelongsTo follows.
void AddOwners(C3DObject* p, std::vector<const C3DObject*>* pOwners)
{
    for (C3DObject* q : {p->GetParentModul(), p->GetParentUnit(), p->GetParentRBE()})
    {
        if (q)
            pOwners->push_back(q);
    }
    C3DObject* q = p->GetParentBauteil();
    for (int nDepth = 0; q && q != p && nDepth < 4; q = q->GetParentBauteil(), ++nDepth)
        pOwners->push_back(q);
}
} // namespace

void CZavFile::KnowLayerTouched()
{
    m_vLayerTouched.clear();
    m_bLayerTouchedKnown = true;
    m_nLayerListEdits = m_nListEdits;
}

bool CZavFile::CollectLayerDependents(std::vector<C3DObject*>* pObjects) const
{
    if (!m_bLayerTouchedKnown || m_nLayerListEdits != m_nListEdits || !m_layerBasis.bKnown ||
        !m_plObjects)
        return false;
    std::vector<const C3DObject*> touched(m_vLayerTouched);
    std::sort(touched.begin(), touched.end());
    // A polygon machining places itself from its vertices: what a touched
    // object belongs to is placed again too.
    std::vector<const C3DObject*> owners;
    for (const C3DObject* p : touched)
        AddOwners(const_cast<C3DObject*>(p), &owners);
    std::sort(owners.begin(), owners.end());
    for (POSITION pos = m_plObjects->GetHeadPosition(); pos;)
    {
        C3DObject* p = static_cast<C3DObject*>(m_plObjects->GetNext(pos));
        if (BelongsTo(p, touched) || std::binary_search(owners.begin(), owners.end(), p))
            pObjects->push_back(p);
    }
    return true;
}

void CZavFile::CalcLayersAfterEdit()
{
    // A calculation swaps the hundreds of the vertices it places: only one
    // over every object gives what that gives.
    std::vector<C3DObject*> v;
    if (m_ParVar.GetEffectiveLayerOrder() || !CollectLayerDependents(&v))
    {
        CalcLayers();
        return;
    }
    std::vector<DrawKeys> keys;
    keys.reserve(v.size());
    for (C3DObject* p : v)
        keys.push_back(DrawKeysOf(p));
    if (!CalcLayersOver(&v, false))
        return; // placed every object
    // The draw lists were sorted before: an object placed elsewhere is out
    // of their order until it takes its place again.
    for (size_t i = 0; i < v.size(); ++i)
    {
        if (!(DrawKeysOf(v[i]) == keys[i]))
            NoteDrawOrderTouched(v[i]);
    }
    KnowLayerTouched();
}

namespace
{
bool SideMovesPlace(int t);
} // namespace

bool CZavFile::CalcLayersOver(const std::vector<C3DObject*>* pOnly, bool bRead,
                              const SidePlacing* pSide)
{
    m_ParVar.SetSideAtLayerCalc(m_nSide);
    const int nUpper = m_nSide == 1 ? 1 : 0; // face on top: outer when outside
    // Once: it walks the element, but for a restore in place and a turn.
    const CReal rH = pSide            ? pSide->rFrameHeight
                     : pOnly && bRead ? FrameHeightAfterRead(*pOnly)
                                      : GetFrameHeight();
    m_rLayerFrameHeight = rH;
    // As CalcLayerPositionOn gives them, each layer's thickness found once:
    // the sums of the layers up to n, and the frame height on them.
    CReal aTable[2][11]; // [face][n]
    for (const int nFace : {nUpper, 1 - nUpper})
    {
        CReal sum(0);
        for (int n = 0; n <= 10; ++n)
        {
            if (n > 0)
                sum += LayerSum(*this, nFace, n, n);
            CReal r = sum;
            r += rH;
            aTable[nFace][n] = nFace == nUpper ? r : -r;
        }
    }
    for (int n = 10; n >= 0; --n)
        aTable[1 - nUpper][n] -= aTable[1 - nUpper][0];
    // Every value an object's placing reads besides its own and its part's.
    LayerBasis basis;
    for (int i = 0; i < 22; ++i)
        basis.adValue[i] = aTable[i / 11][i % 11].GetValue();
    basis.adValue[22] = rH.GetValue();
    basis.anSetting = {m_nSide,
                       m_ParVar.GetSubNumber(),
                       m_ParVar.GetMprVersion(),
                       m_ParVar.GetRecordMode(),
                       m_ParVar.IsLayerFlag() ? 1 : 0,
                       m_ParVar.GetPlatz(),
                       m_ParVar.GetLayerIndex(),
                       m_ParVar.GetLayerPositionMode(),
                       m_ParVar.GetEffectiveLayerOrder() ? 1 : 0,
                       m_ParVar.IsLayerThickness() ? 1 : 0};
    basis.bKnown = true;
    const bool bOnlyThese = pOnly && basis == m_layerBasis;
    m_layerBasis = basis;
    auto place = [&](C3DObject* p, bool bSaveBoards = false) {
        p->SetSubNumber(m_ParVar.GetSubNumber());
        p->SetMprVersion(m_ParVar.GetMprVersion());
        p->SetMprSide(m_ParVar.GetRecordMode());
        p->SetLayerFlag(m_nSide == 1 ? 1 : (m_ParVar.IsLayerFlag() ? 1 : 0));
        p->SetElementSide(m_nSide);
        if (p->GetPlatz() < 1)
            p->SetPlatz(m_ParVar.GetPlatz());
        ApplyLayerRule(p, aTable[0], aTable[1], rH, nUpper, bSaveBoards);
    };
    if (bOnlyThese)
    {
        // The others were placed from the same values.
        for (C3DObject* p : *pOnly)
            place(p);
        return true;
    }
    // The boards' heights may move: so may their draw-list places.
    ForgetKeptPlaces();
    if (pSide)
    {
        // The others were placed from the same values but for the side: the
        // rule gives what it gave.
        for (C3DObject* p : *pSide->pMoved)
        {
            place(p, true);
            if (pSide->pfnPlaced)
                pSide->pfnPlaced(pSide->pContext, p);
        }
        KnowLayerTouched();
        return false;
    }
    for (POSITION pos = m_plObjects->GetHeadPosition(); pos;)
        place(static_cast<C3DObject*>(m_plObjects->GetNext(pos)));
    KnowLayerTouched();
    return false;
}

namespace
{
void PlaceFramePart(C3DObject* p, CReal z)
{
    p->SetMprPointZ(z);
    if (!p->IsAutoZ())
        return;
    SetLayerZ(p, z);
    p->SaveState();
}

CReal StudZ(C3DObject* p, CReal rH)
{
    const int d = p->GetIndex() % 10;
    const CReal h = p->GetHoehe();
    if (d == 2)
        return rH - h;
    if (d == 3 && rH != 0 && h != 0)
        return rH / 2 - h / 2;
    return CReal(0);
}

// A board or panel of layer n; pTable is the table of its face. The face
// below the frame has its reference point on the far side. With bSave the
// board's state is saved there too, else only where its origin stays.
void PlaceBoard(C3DObject* p, const CReal* pTable, int nLayer, bool bMoveOrigin, bool bSave)
{
    p->SetMprPointZ(pTable[nLayer - 1]);
    if (!p->IsAutoZ())
    {
        p->SaveState();
        return;
    }
    const CZavRecordType* pType = bSave ? CZavRecordTypes::Find(p->GetTyp()) : nullptr;
    if (pType && pType->pfnLayerZSaved)
    {
        pType->pfnLayerZSaved(p, pTable[nLayer - 1], bMoveOrigin ? &pTable[nLayer] : nullptr);
        return;
    }
    SetLayerZ(p, pTable[nLayer - 1]);
    if (!bMoveOrigin)
    {
        p->SaveState();
        return;
    }
    CPosition origin = p->GetOrigin();
    origin.Set(origin.GetX(), origin.GetY(), pTable[nLayer]);
    p->SetOrigin(origin);
    if (bSave)
        p->SaveState();
}

// Height of a nail row or marking line from its part and faces.
CReal RowZ(C3DObject* pPart, int nUpper, bool bMarking)
{
    const int s = pPart->GetLayerSide();
    const CReal zl = pPart->GetZLU();
    const CReal h = pPart->GetHoehe();
    if (bMarking)
        return s == nUpper ? zl + h : zl;
    if (s == nUpper)
        return nUpper == 0 ? zl + h : zl;
    return nUpper == 0 ? zl : zl - h;
}
} // namespace

namespace
{
// Which rule of the layer calculation places an object of a type code.
enum class LayerRule : unsigned char
{
    kNone,
    kFramePart,
    kStud,
    kModule,
    kInnerBoard,
    kOuterBoard,
    kDrilling,
    kRow,
    kPolygon,
};

constexpr LayerRule FindLayerRule(int t)
{
    if (t == ZavTyp::kOG || t == ZavTyp::kUG || t == ZavTyp::kEBT || t == ZavTyp::kBT4 ||
        t == ZavTyp::kBT6)
        return LayerRule::kFramePart;
    if (t == ZavTyp::kLS || t == ZavTyp::kQS)
        return LayerRule::kStud;
    if (t == ZavTyp::kModul)
        return LayerRule::kModule;
    if (ZavTyp::IsInner(t))
        return LayerRule::kInnerBoard;
    if (ZavTyp::IsOuter(t))
        return LayerRule::kOuterBoard;
    if (t == ZavTyp::kBOZ)
        return LayerRule::kDrilling;
    if (t == ZavTyp::kNR || t == ZavTyp::kMPL)
        return LayerRule::kRow;
    if (IsPolygonMachining(t))
        return LayerRule::kPolygon;
    return LayerRule::kNone;
}

// The rules that read the side or what it moves: the boards' tables, the
// faces of the rows and polygons, a drilling's part (a board moves). The
// frame parts, studs and modules stand where they stand on either side.
constexpr bool FindSideMovesPlace(LayerRule r)
{
    return r != LayerRule::kNone && r != LayerRule::kFramePart && r != LayerRule::kStud &&
           r != LayerRule::kModule;
}

// The rules of the type codes and whether the side moves them, found
// before the program starts: every object asks.
struct LayerRuleEntry
{
    LayerRule rule;
    bool bSideMoves;
};
constexpr std::array<LayerRuleEntry, ZavTyp::kCount> kLayerRules = [] {
    std::array<LayerRuleEntry, ZavTyp::kCount> a{};
    for (int i = 0; i < ZavTyp::kCount; ++i)
    {
        const LayerRule r = FindLayerRule(i);
        a[static_cast<size_t>(i)] = {r, FindSideMovesPlace(r)};
    }
    return a;
}();

LayerRule LayerRuleOf(int t)
{
    return t >= 0 && t < ZavTyp::kCount ? kLayerRules[static_cast<size_t>(t)].rule
                                        : FindLayerRule(t);
}

bool SideMovesPlace(int t)
{
    return t >= 0 && t < ZavTyp::kCount ? kLayerRules[static_cast<size_t>(t)].bSideMoves
                                        : FindSideMovesPlace(FindLayerRule(t));
}
} // namespace

bool CZavFile::IsPlacedBySide(int nTyp) { return SideMovesPlace(nTyp); }

void CZavFile::ApplyLayerRule(C3DObject* p, const CReal* pInner, const CReal* pOuter, CReal rH,
                              int nUpper, bool bSaveBoards)
{
    const int t = p->GetTyp();
    switch (LayerRuleOf(t))
    {
    case LayerRule::kFramePart: PlaceFramePart(p, CReal(0)); break;
    case LayerRule::kStud: PlaceFramePart(p, StudZ(p, rH)); break;
    case LayerRule::kModule:
        p->SetMprPointZ(CReal(0));
        if (p->IsAutoZ())
            SetLayerZ(p, CReal(0));
        break;
    case LayerRule::kInnerBoard:
        PlaceBoard(p, pInner, CTools::GetLayerNumber(t), m_nSide == 1, bSaveBoards);
        break;
    case LayerRule::kOuterBoard:
        PlaceBoard(p, pOuter, CTools::GetLayerNumber(t), m_nSide == 0, bSaveBoards);
        break;
    case LayerRule::kDrilling:
        if (p->GetParentBauteil())
            SetLayerZ(p, p->GetPosZ());
        break;
    case LayerRule::kRow:
        if (p->GetParentBauteil())
            SetLayerZ(p, RowZ(p->GetParentBauteil(), nUpper, t == ZavTyp::kMPL));
        break;
    case LayerRule::kPolygon: PlacePolygon(p, nUpper); break;
    case LayerRule::kNone: break;
    }
}

void CZavFile::PlacePolygon(C3DObject* p, int nUpper)
{
    p->OnVertexListChanged();
    const int t = p->GetTyp();
    C3DObject* pPart = p->GetParentBauteil();
    if (pPart && t != ZavTyp::kPFY && t != ZavTyp::kPFZ && t != ZavTyp::kPZF)
    {
        const int s = pPart->GetLayerSide();
        const CReal zl = pPart->GetZLU();
        const CReal h = pPart->GetHoehe();
        const CZavRecordType* pClass = CZavRecordTypes::Find(t);
        const bool bOption = pClass && pClass->pfnLayerOption && pClass->pfnLayerOption(p);
        CReal r;
        if (s == nUpper)
            r = bOption ? zl : zl + h;
        else if (s == 2 && t == ZavTyp::kPAF)
            r = nUpper == 1 ? zl : zl + h;
        else if (t == ZavTyp::kPML)
            r = bOption ? zl + h : zl;
        else
            r = nUpper == 1 ? zl - h : zl;
        CReal e = r;
        if (m_ParVar.GetRecordMode() != 8 &&
            (t == ZavTyp::kPAF || t == ZavTyp::kPSF || t == ZavTyp::kPML))
            e = CalcLayerPositionOn(m_rLayerFrameHeight, m_ParVar.GetSubNumber(),
                                    m_ParVar.GetSubNumber(), m_ParVar.GetLayerIndex(), false,
                                    false);
        // The class re-places its vertices at the target height.
        SetLayerZ(p, e);
    }
    const bool bSwap = m_ParVar.GetEffectiveLayerOrder();
    CPtrList* pVertices = p->GetVertexList();
    if (!bSwap || !pVertices ||
        !(t == ZavTyp::kPAF || t == ZavTyp::kPSG || t == ZavTyp::kPFY || t == ZavTyp::kPFZ ||
          t == ZavTyp::kPZF))
        return;
    // The machining's own part decides, never a board the reader met last.
    const bool bKeepKB = t == ZavTyp::kPAF && m_nSide == 1 && pPart && pPart->IsPLA();
    for (POSITION pos = pVertices->GetHeadPosition(); pos;)
    {
        C3DObject* v = static_cast<C3DObject*>(pVertices->GetNext(pos));
        const int vt = v->GetTyp();
        if (vt < ZavTyp::kPP || vt > ZavTyp::kKB || (vt == ZavTyp::kKB && bKeepKB))
            continue;
        const int nIndex = SwapIndexOf(vt);
        const CReal rCode = v->GetPropertyValue(nIndex);
        // A code that is no number ("nan") or none (beyond an int) stays.
        if (!rCode.FitsInt())
            continue;
        v->SetPropertyValue(nIndex, CReal(CTools::SwapHundreds(static_cast<int>(rCode))));
    }
}

void CZavFile::NormalizeVertexDepthSign(C3DObject* pVertex)
{
    // A vertex whose record gave its Z keeps the sign of its depth.
    if (!pVertex || !pVertex->IsAutoZ())
        return;
    C3DObject* pOwner = pVertex->GetParentBauteil();
    C3DObject* pPart = pOwner ? pOwner->GetParentBauteil() : nullptr;
    if (!pPart)
        return;
    const int nIndex = pVertex->GetTyp() == ZavTyp::kKB ? 8 : 6;
    const double d = std::fabs(pVertex->GetPropertyValue(nIndex).GetValue());
    const bool bPositive = pPart->IsPLI() ? m_nSide == 1 : m_nSide == 0;
    pVertex->SetPropertyValue(nIndex, CReal(bPositive ? d : -d));
}

int CZavFile::GetTopLayer(int nSide)
{
    bool bBoard = false;
    for (POSITION pos = m_plObjects->GetHeadPosition(); pos && !bBoard;)
    {
        C3DObject* p = static_cast<C3DObject*>(m_plObjects->GetNext(pos));
        bBoard = p->IsPlatte() && p->GetLayerSide() == nSide;
    }
    if (!bBoard)
        return 0;
    CReal best(0);
    int nResult = 0;
    const CReal rH = GetFrameHeight();
    for (int i = 1; i <= 10; ++i)
    {
        const CReal r = CalcLayerPositionOn(rH, nSide, nSide, i, true, false);
        if (r > best)
        {
            best = r;
            nResult = i;
        }
    }
    return nResult;
}

namespace
{
int EditorIniInt(LPCTSTR pszKey)
{
    const CString strIni = CTools::GetEditorIniPath();
    return static_cast<int>(GetPrivateProfileInt(_T("General"), pszKey, 0, strIni));
}
} // namespace

int CZavFile::GetHandleZValuesNew() { return EditorIniInt(_T("HandleZValuesNew")); }
int CZavFile::GetPolyProcessWToolIdx()
{
    // Every rebuild of a polygon machining asks: the value is read again
    // only when the editor's INI file is another one or has changed.
    struct Cache
    {
        CString strIni;
        std::filesystem::file_time_type stamp;
        bool bValid = false;
        int nValue = 0;
    };
    static Cache cache;
    const CString strIni = CTools::GetEditorIniPath();
    std::error_code ec;
    const auto stamp = std::filesystem::last_write_time(ZavNativePath(strIni), ec);
    if (cache.bValid && !ec && cache.strIni == strIni && cache.stamp == stamp)
        return cache.nValue;
    cache.nValue = EditorIniInt(_T("PolyProcessWToolIdx"));
    cache.strIni = strIni;
    cache.stamp = stamp;
    cache.bValid = !ec;
    return cache.nValue;
}
