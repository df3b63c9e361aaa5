// Colours by type code from the editor INI file, the per-element display
// settings handed to the objects, the bounds and the type-name table.
#include "zavfile/CZavFile.h"
#include "core/ZavTyp.h"

#include "core/CElementText.h"
#include "core/CTools.h"
#include "model/C3DObject.h"
#include "model/ObjectColorChanges.h"
#include "platform/Paths.h"
#include "platform/PrivateProfile.h"
#include "zavfile/CZavRecordType.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>

namespace
{
int ReadColor(LPCTSTR pszSection, int nTyp, int nDefault, const CPrivateProfileReader& ini)
{
    const CString strKey = CTools::IntToString(nTyp);
    const int n = static_cast<int>(ini.GetInt(pszSection, strKey, nDefault));
    return (n < 0 || n > 63) ? nDefault : n;
}

template <class F>
void ForEach(CObList* pList, F f)
{
    for (POSITION pos = pList ? pList->GetHeadPosition() : nullptr; pos;)
        f(static_cast<C3DObject*>(pList->GetNext(pos)));
}
} // namespace

void CZavFile::LoadColors()
{
    // Every read and every undo step asks: the table is read again only
    // when the editor's INI file is another one or has changed.
    struct Cache
    {
        CString strIni;
        std::filesystem::file_time_type stamp;
        std::uintmax_t nSize = 0;
        bool bValid = false;
        int aColors[ZavTyp::kCount][2] = {};
    };
    static Cache cache;
    const CString strIni = CTools::GetEditorIniPath();
    std::error_code ecTime, ecSize;
    const std::filesystem::path path = ZavNativePath(strIni);
    const auto stamp = std::filesystem::last_write_time(path, ecTime);
    const std::uintmax_t nSize = std::filesystem::file_size(path, ecSize);
    const bool bKnown = !ecTime && !ecSize;
    if (!(cache.bValid && bKnown && cache.strIni == strIni && cache.stamp == stamp &&
          cache.nSize == nSize))
    {
        const CPrivateProfileReader ini(strIni);
        for (int i = 0; i < ZavTyp::kCount; ++i)
        {
            cache.aColors[i][0] = ReadColor(_T("Color3D"), i, 1, ini);
            cache.aColors[i][1] = ReadColor(_T("Color3DSelected"), i, 3, ini);
        }
        cache.strIni = strIni;
        cache.stamp = stamp;
        cache.nSize = nSize;
        cache.bValid = bKnown;
    }
    std::copy(&cache.aColors[0][0], &cache.aColors[0][0] + 2 * ZavTyp::kCount, &m_aColors[0][0]);
}

void CZavFile::ApplyColors()
{
    ForEach(m_plObjects, [this](C3DObject* p) {
        p->SetColor(GetColorIndex(p->GetTyp(), false));
        p->SetColorSelected(GetColorIndex(p->GetTyp(), true));
    });
}

namespace
{
// The beam zone while every board of one element takes its colour: the
// same for all of them, so found once instead of once per board.
struct BeamZone
{
    const CZavFile* pFile = nullptr;
    bool bKnown = false;
    bool bAny = false;
    double dMin = 0.0, dMax = 0.0;
};
BeamZone s_zone;
} // namespace

void CZavFile::ApplyBoardColorsAll(bool bUseTable)
{
    s_zone = BeamZone{this};
    ForEach(m_plObjects, [&](C3DObject* p) { ApplyBoardColors(p, bUseTable); });
    m_boardZone = BoardZone{s_zone.bKnown, s_zone.bAny, s_zone.dMin, s_zone.dMax};
    s_zone = BeamZone{};
}

void CZavFile::ColorAfterRead(const std::vector<C3DObject*>* pOnly)
{
    int aBefore[ZavTyp::kCount][2];
    std::copy(&m_aColors[0][0], &m_aColors[0][0] + 2 * ZavTyp::kCount, &aBefore[0][0]);
    LoadColors();
    const bool bSameTable =
        std::equal(&m_aColors[0][0], &m_aColors[0][0] + 2 * ZavTyp::kCount, &aBefore[0][0]);
    // No object recoloured or made since the element coloured them all.
    const bool bUntouched = m_bColoredKnown && m_inPlace.nColorsBefore == m_nColoredAt;
    BeamZone zone{this};
    if (pOnly && bSameTable && bUntouched && m_inPlace.bZoneKnown)
    {
        zone.bAny = m_inPlace.bZoneAny;
        zone.dMin = m_inPlace.dZoneMin;
        zone.dMax = m_inPlace.dZoneMax;
        zone.bKnown = true;
    }
    else if (pOnly && bSameTable && bUntouched)
    {
        ForEach(m_plObjects, [&](C3DObject* p) {
            if (!p->IsBalken() || p->IsUngueltig11())
                return;
            const double z0 = p->GetZLU().GetValue();
            const double z1 = z0 + p->GetHoehe().GetValue();
            zone.dMin = zone.bAny ? std::min(zone.dMin, z0) : z0;
            zone.dMax = zone.bAny ? std::max(zone.dMax, z1) : z1;
            zone.bAny = true;
        });
        zone.bKnown = true;
    }
    // The boards were coloured by another zone when one was asked for.
    const bool bSameZone =
        !m_boardZone.bKnown || (zone.bAny == m_boardZone.bAny && zone.dMin == m_boardZone.dMin &&
                                zone.dMax == m_boardZone.dMax);
    if (!pOnly || !bSameTable || !bUntouched || !bSameZone)
    {
        ApplyColors();
        ApplyBoardColorsAll(false);
        m_nColoredAt = ObjectColorChanges::Count();
        m_bColoredKnown = true;
        return;
    }
    // The others took their colours from the same table, the same beam zone
    // and their own places, which stand.
    for (C3DObject* p : *pOnly)
    {
        p->SetColor(GetColorIndex(p->GetTyp(), false));
        p->SetColorSelected(GetColorIndex(p->GetTyp(), true));
    }
    s_zone = zone;
    for (C3DObject* p : *pOnly)
        ApplyBoardColors(p, false);
    if (m_boardZone.bKnown ||
        std::any_of(pOnly->begin(), pOnly->end(), [](C3DObject* p) { return p->IsPlatte(); }))
        m_boardZone = BoardZone{true, zone.bAny, zone.dMin, zone.dMax};
    s_zone = BeamZone{};
    m_nColoredAt = ObjectColorChanges::Count();
}

void CZavFile::ApplyBoardColors(C3DObject* p, bool bUseTable)
{
    if (!p || !p->IsPlatte())
        return;
    const int c = p->IsPLX() ? 92 : 93;
    if (IsBoardInBeamZone(p))
    {
        p->SetColor(CTools::GetCachedObjectColour(c, false));
        p->SetColorSelected(CTools::GetCachedObjectColour(c, true));
    }
    else if (bUseTable)
    {
        p->SetColor(GetColorIndex(p->GetTyp(), false));
        p->SetColorSelected(GetColorIndex(p->GetTyp(), true));
    }
    if (m_ParVar.GetRecordMode() == 2 && p->GetTextIdC() == 1)
    {
        p->SetColor(6);
        p->SetDrawWire(false);
    }
}

bool CZavFile::IsBoardInBeamZone(C3DObject* pBoard)
{
    if (!pBoard || !pBoard->IsPlatte())
        return false;
    bool bAny = false;
    double dMin = 0.0, dMax = 0.0;
    if (s_zone.pFile == this && s_zone.bKnown)
    {
        bAny = s_zone.bAny;
        dMin = s_zone.dMin;
        dMax = s_zone.dMax;
    }
    else
    {
        ForEach(m_plObjects, [&](C3DObject* p) {
            if (!p->IsBalken() || p->IsUngueltig11())
                return;
            const double z0 = p->GetZLU().GetValue();
            const double z1 = z0 + p->GetHoehe().GetValue();
            dMin = bAny ? std::min(dMin, z0) : z0;
            dMax = bAny ? std::max(dMax, z1) : z1;
            bAny = true;
        });
        if (s_zone.pFile == this)
            s_zone = BeamZone{this, true, bAny, dMin, dMax};
    }
    if (!bAny)
        return false;
    const CReal z0 = pBoard->GetZLU();
    const CReal z1 = z0 + pBoard->GetHoehe();
    // Touching faces do not overlap.
    return z0 < CReal(dMax) && z1 > CReal(dMin);
}

namespace
{
// The saw cut class's hooks that giving a width calls.
struct SawCutHooks
{
    int (*pfnFlags)(C3DObject*) = nullptr;
    void (*pfnUpdate)(C3DObject*) = nullptr;
    SawCutHooks()
    {
        if (const CZavRecordType* pCls = CZavRecordTypes::Find(ZavTyp::kSG))
        {
            pfnFlags = pCls->pfnSawCutFlags;
            pfnUpdate = pCls->pfnSawCutUpdate;
        }
    }
};

// A saw cut without a 3D width takes the width (or its start/end value).
void GiveSawWidth(C3DObject* p, CReal rWidth, const SawCutHooks& hooks)
{
    const int nFlags = hooks.pfnFlags ? hooks.pfnFlags(p) : 0;
    CReal w = rWidth;
    if (nFlags & 1)
        w = p->GetSawCutValue1();
    if (nFlags & 2)
        w = p->GetSawCutValue2();
    if (double(p->GetSaege3DBreite()) != 0 || double(p->GetSaege3DBreiteA()) != 0)
        return;
    p->SetSaege3DBreite(w);
    p->SetSaege3DBreiteA(w);
    if (hooks.pfnUpdate)
        hooks.pfnUpdate(p);
}

// A notch takes the text size; its lists hold the outline the size gives.
void GiveTextSize(C3DObject* p, float fSize)
{
    if (p->GetTextSize() == fSize)
        return;
    p->SetTextSize(fSize);
    p->DeleteDisplayLists();
}
} // namespace

void CZavFile::SetTypeTransparency(int nTyp, int nPercent)
{
    SettleEdits();
    ForEach(m_plDrawList, [&](C3DObject* p) {
        if (p->GetTyp() == nTyp)
            p->SetDrawPercent(nPercent);
    });
    if (nTyp == ZavTyp::kModul)
        m_nModulTransparency = nPercent;
    if (CTools::IsPLI(nTyp))
        m_nInnerLayerTransparency = nPercent;
}

void CZavFile::SetMarkingStyle(float a, float /*b*/, float /*c*/, float d)
{
    SettleEdits();
    // The notch's two drawing floats and its refresh belong to its class.
    // A notch made later takes both; the notches there take the text size,
    // refreshed where it changes (their lists hold the outline it sizes),
    // and their line width from SetLineWidthDelta, which the view calls
    // after this for every object (the width is set outside the lists):
    // settings applied again change no notch's drawing.
    m_fMarkingSize = d;
    m_fMarkingSize2 = a;
    ForEach(m_plDrawList, [&](C3DObject* p) {
        if (p->GetTyp() == ZavTyp::kKN)
            GiveTextSize(p, d);
    });
}

void CZavFile::SetLineWidthDelta(float f)
{
    SettleEdits();
    ForEach(m_plDrawList, [f](C3DObject* p) { p->SetLineWidthDelta(f); });
}

CReal CZavFile::GetMaxExtent() const
{
    CReal r = GetExtentX();
    if (GetExtentY() > r)
        r = GetExtentY();
    if (m_rMaxZ > r)
        r = m_rMaxZ;
    return r;
}

namespace
{
// The text ids of the codes that have no record class; the classes state
// theirs with their codes.
struct TypeText
{
    int nTyp;
    int nTextId;
};
constexpr TypeText kClasslessTexts[] = {{0, 0},
                                        {ZavTyp::kSG76, 145},
                                        {ZavTyp::kBefest, 151},
                                        {ZavTyp::kMarking90, 1486},
                                        {ZavTyp::kDrawn94, 114},
                                        {ZavTyp::kNone, 8306}};

// The text id the code states, 0 when it states none.
int StatedTextId(int nTyp)
{
    if (const CZavRecordCode* pCode = CZavRecordTypes::FindCode(nTyp))
        return pCode->nTextId;
    for (const TypeText& e : kClasslessTexts)
    {
        if (e.nTyp == nTyp)
            return e.nTextId;
    }
    return 0;
}
} // namespace

void CZavFile::SetSawWidth(CObList* pList, CReal rWidth)
{
    if (rWidth > 0)
    {
        m_rSawWidth = rWidth;
        m_rSawWidth2 = rWidth;
    }
    if (!pList)
        return;
    const SawCutHooks hooks;
    ForEach(pList, [&](C3DObject* p) {
        if (p->GetTyp() == ZavTyp::kSG)
            GiveSawWidth(p, rWidth, hooks);
    });
}

void CZavFile::ApplyDisplaySettings(const DisplaySettings& s)
{
    SettleEdits();
    std::array<bool, ZavTyp::kCount> abBoard{};
    for (int n = 0; n < 10; ++n)
    {
        for (const int nFirst : {ZavTyp::kPLI1, ZavTyp::kPLA1})
        {
            const int t = CTools::GetLayerTypeShifted(nFirst, n);
            if (ZavTyp::IsValid(t))
                abBoard[static_cast<size_t>(t)] = true;
            if (CTools::IsPLI(t))
                m_nInnerLayerTransparency = s.nBoardPercent;
        }
    }
    m_nModulTransparency = s.nModulPercent;
    if (s.rSawWidth > 0)
    {
        m_rSawWidth = s.rSawWidth;
        m_rSawWidth2 = s.rSawWidth;
    }
    m_fToolSize = s.fToolSize;
    m_fMarkingSize = s.fTextSize;
    m_fMarkingSize2 = s.fMarkingLineWidth;
    m_bWriteZCoordinate = s.bWriteZ;
    const SawCutHooks hooks;
    // The front and back lists hold every object: the vertices take the
    // tool size on the same walk.
    const bool bEvery = m_plDrawList == m_plFrontDrawList || m_plDrawList == m_plBackDrawList ||
                        m_plDrawList == m_plObjects;
    ForEach(m_plDrawList, [&](C3DObject* p) {
        const int t = p->GetTyp();
        if (ZavTyp::IsValid(t) && abBoard[static_cast<size_t>(t)])
            p->SetDrawPercent(s.nBoardPercent);
        else if (t == ZavTyp::kModul)
            p->SetDrawPercent(s.nModulPercent);
        else if (t == ZavTyp::kSG)
            GiveSawWidth(p, s.rSawWidth, hooks);
        else if (t == ZavTyp::kKN)
            GiveTextSize(p, s.fTextSize);
        if (bEvery && p->IsPP())
            p->SetArrowSize(s.fToolSize);
        p->SetLineWidthDelta(s.fLineWidth);
        p->SetZFlag2(s.bWriteZ);
    });
    if (!bEvery)
    {
        ForEach(m_plObjects, [&](C3DObject* p) {
            if (p->IsPP())
                p->SetArrowSize(s.fToolSize);
        });
    }
    SettleEdits();
}

int CZavFile::GetTypeTextId(int nTyp)
{
    // a code that states no text takes the next lower code's
    for (int t = nTyp; t > 0; --t)
    {
        if (const int nId = StatedTextId(t))
            return nId;
    }
    return 0;
}

void CZavFile::InitTypeTextIds()
{
    if (!m_pTypeTexts)
        return;
    for (int i = 0; i <= ZavTyp::kNone; ++i)
        m_pTypeTexts->SetName1(i, GetTypeTextId(i));
    const int a2[] = {148, 146, 147};
    for (int i = 0; i < 3; ++i)
        m_pTypeTexts->SetName2(i, a2[i]);
    const int a3[] = {148, 149, 150, 146};
    for (int i = 0; i < 4; ++i)
        m_pTypeTexts->SetName3(i, a3[i]);
}
