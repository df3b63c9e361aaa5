// CZavLeimAnlage: planning one layer, from the regions to the nozzle sets.
#include "elementcalc/glue/CZavLeimAnlage.h"

#include "elementcalc/glue/CGlueRegionSource.h"
#include "elementcalc/glue/CZavDuesenSatz.h"
#include "elementcalc/glue/CZavRaupenObject.h"
#include "platform/MessageSink.h"

namespace
{
// Runs the planning of one layer: it checks the arguments, collects board and PSF regions, creates
// beads, clips them and derives the nozzle sets. Each step works on what the one before left in
// the members, so the order in PlanRegions is fixed. A bead track that cannot be thinned drops the
// whole plan and sets the abort flag.
bool IsSide(int s) { return s == 0 || s == 1; }
bool IsLayer(int l) { return l >= 1 && l <= 10; }
} // namespace

// A result of 1 says that the arguments were accepted, not that there is glue to lay; the abort
// flag has to be read separately. Sides come in as 0 or 1 and are stored as 1 or 2.
int CZavLeimAnlage::PlanSide(CZavFile* pFile, int s1, int l1, int s2, int l2, BYTE, int nPSFIndex,
                             int nSideMask)
{
    m_nLage = l1;
    m_nSeite = s1 + 1;
    m_bAbgebrochen = false;
    if (!pFile || !IsSide(s1) || !IsSide(s2) || !IsLayer(l1) || !IsLayer(l2))
        return 0;
    CollectRegions(pFile, s1, l1, s2, l2, nPSFIndex, nSideMask);
    if (!m_vPlattenRegionen.empty())
    {
        std::vector<Vec3Pair> lines;
        std::vector<RaupenEnden> ends;
        if (CreateBeads(lines, ends, true) == 1)
            PlanRegions();
    }
    return 1;
}

int CZavLeimAnlage::PlanStoredElement(int s1, int l1, int s2, int l2, int nPSFIndex)
{
    return PlanSide(m_pZavFile, s1, l1, s2, l2, 1, nPSFIndex, 7);
}

void CZavLeimAnlage::CollectRegions(CZavFile* pFile, int s1, int l1, int s2, int l2, int nPSFIndex,
                                    int nSideMask)
{
    // A region source set on the object takes precedence over the default one. With neither, the
    // region lists stay as they are.
    CGlueRegionSource* pSource = m_pRegionSource ? m_pRegionSource : GetDefaultGlueRegionSource();
    if (!pSource)
        return;
    const CReal r = m_pKonfigurator->GetRandabstand();
    const CReal pa = m_pKonfigurator->GetPlattenabstand();
    const BYTE bHull = m_pKonfigurator->GetConvexHull();
    const BYTE bShort = m_pKonfigurator->GetKurzeStreckenErsatz();
    pSource->CollectBoardRegions(pFile, s1, l1, s2, l2, r, pa, nSideMask, m_vPlattenRegionen);
    std::vector<Contour3D> psf;
    pSource->CollectPSFRegions(pFile, s1, l1, r, pa, nPSFIndex, bHull, bShort, nSideMask, psf);
    // Both PSF calls add to the same list. If the two side and layer pairs are equal, a second
    // call would collect the same regions again.
    if (s1 != s2 || l1 != l2)
        pSource->CollectPSFRegions(pFile, s2, l2, r, pa, nPSFIndex, bHull, bShort, nSideMask, psf);
    m_vPSFRegionen = std::move(psf);
}

// All board tracks are thinned before the first PSF track, and the first failure ends the work,
// leaving the remaining tracks untouched.
bool CZavLeimAnlage::ThinBeads()
{
    for (auto& p : m_plRaupen)
        if (!p->SimplifyTrack(RaupenArt::kPlatte, m_vPlattenRegionen2D, false))
            return false;
    for (auto& p : m_plRaupen)
        if (!p->SimplifyTrack(RaupenArt::kPSF, m_vPSFRegionen2D, true))
            return false;
    return true;
}

bool CZavLeimAnlage::PlanRegions()
{
    PrepareRegions2D();
    ClipBeads(m_vPlattenRegionen2D, RaupenArt::kPlatte);
    ClipBeads(m_vPSFRegionen2D, RaupenArt::kPSF);
    for (auto& p : m_plRaupen)
        p->SortTracks();
    if (!ThinBeads())
    {
        // A track that lost a point cannot be stated: nothing of this side
        // is planned.
        AfxMessageBox(L"Punkt nicht geloescht!", MB_OK | MB_ICONEXCLAMATION);
        DropPlan();
        m_bAbgebrochen = true;
        return false;
    }
    // States are assigned for both kinds of track before the switch lists are built from them.
    for (auto& p : m_plRaupen)
        p->AssignStates(RaupenArt::kPlatte, m_vPlattenRegionen2D);
    for (auto& p : m_plRaupen)
        p->AssignStates(RaupenArt::kPSF, m_vPSFRegionen2D);
    for (auto& p : m_plRaupen)
        p->BuildSwitchList(m_vPSFRegionen2D);
    // The sets fix the direction of travel of each pass, so they are formed before the offsets,
    // which have separate open and close values for plus and minus X.
    BuildNozzleSets();
    const CReal r = m_pKonfigurator->GetRandabstand();
    for (auto& p : m_plRaupen)
    {
        p->ApplyOffsets(r, m_dSchaltOpenPlus, m_dSchaltClosePlus, m_dSchaltOpenMinus,
                        m_dSchaltCloseMinus);
        p->RepairSwitchList();
    }
    // Events are built last because they must reflect the switching positions after offsets and
    // repair.
    for (auto& s : m_plDuesenSaetze)
        s->BuildEvents();
    return true;
}
