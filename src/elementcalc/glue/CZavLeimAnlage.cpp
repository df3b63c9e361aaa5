// CZavLeimAnlage: construction, ownership and the planner's entry.
#include "elementcalc/glue/CZavLeimAnlage.h"

#include "elementcalc/glue/CZavDuesenSatz.h"
#include "elementcalc/glue/CZavRaupenObject.h"
#include "model/C3DObject.h"
#include "platform/CObList.h"
#include "zavfile/CZavFile.h"

CZavLeimAnlage::CZavLeimAnlage() : m_pKonfigurator(std::make_unique<CZavLeimKonfigurator>())
{
    Init();
}

CZavLeimAnlage::CZavLeimAnlage(const CString& strIniPath)
    : m_pKonfigurator(std::make_unique<CZavLeimKonfigurator>(strIniPath))
{
    Init();
    // SetSeite stores its argument plus one, so this leaves m_nSeite at 1, while the default
    // constructor leaves it at 0.
    SetLage(0);
    SetSeite(0);
}

CZavLeimAnlage::CZavLeimAnlage(double dLength, double dWidth, int nDuesen, double dDuesenAbstand,
                               double dVorschub, double dRand, double dPlatten, double dRaupen,
                               double dOffsetOpen, double dOffsetClose, double dVorhalteWeg)
    : m_pKonfigurator(std::make_unique<CZavLeimKonfigurator>(
          dLength, dWidth, nDuesen, dDuesenAbstand, dVorschub, dRand, dPlatten, dRaupen,
          dOffsetOpen, dOffsetClose, dVorhalteWeg))
{
    Init();
    SetLage(0);
    SetSeite(0);
}

// The nozzle sets point at the beads: they go first.
CZavLeimAnlage::~CZavLeimAnlage() { DropPlan(); }

// Derives the switching distances from the configuration, which the initialiser lists have created
// by now. Edge distance 20 with offsets of 5 gives 15 for opening and 25 for closing, the same for
// both directions of travel.
void CZavLeimAnlage::Init()
{
    const CReal r = m_pKonfigurator->GetRandabstand();
    m_dSchaltOpenMinus = r - m_pKonfigurator->GetOffsetDuesenOpen();
    m_dSchaltOpenPlus = m_dSchaltOpenMinus;
    m_dSchaltCloseMinus = r + m_pKonfigurator->GetOffsetDuesenClose();
    m_dSchaltClosePlus = m_dSchaltCloseMinus;
    m_dVorhalteWeg = m_pKonfigurator->GetVorhalteWeg();
}

// Clearing the sets first means that no set is left holding pointers to deleted beads.
void CZavLeimAnlage::DropPlan()
{
    m_plDuesenSaetze.clear();
    m_plRaupen.clear();
}

void CZavLeimAnlage::ReloadConfig(const CString& strPath)
{
    if (!m_pKonfigurator)
        return;
    m_pKonfigurator->SetIniPath(strPath);
    m_pKonfigurator->ReadIni();
}

// The bead must come from new and must not be deleted by the caller. It goes to the end of the
// list, without a check of its number or for duplicates.
void CZavLeimAnlage::AdoptBead(CZavRaupenObject* pBead) { m_plRaupen.emplace_back(pBead); }

// The caller receives ownership of the raw pointer.
CZavRaupenObject* CZavLeimAnlage::NewBead(const RaupenEnden& ends, const Vec3Pair& line,
                                          int nNummer)
{
    return new CZavRaupenObject(&ends, line, 0.001, nNummer);
}

// The planner lives only for this call, so its beads and nozzle sets are gone on return and the
// result is what Generate writes. Returns 1 once Generate has run, whatever Generate itself
// reports.
int PlanLeimauftrag(CZavFile* pFile, CObList* pObjects, int, double dRaupen, double dRand,
                    double dPlatten, int s1, int l1, int s2, int l2, BYTE bUnused, int nPSFIndex,
                    int nSideMask, double dVorschub, int nDuesen, double dDuesenAbstand,
                    double dOffsetOpen, double dOffsetClose, double dVorhalteWeg)
{
    if (!pFile || !pObjects || pObjects->IsEmpty())
        return 0;
    auto* pBoard = dynamic_cast<C3DObject*>(pObjects->GetHead());
    // A head that is not a C3DObject makes the cast null and is refused like an object that is not
    // a board.
    if (!pBoard || !pBoard->IsPlatte())
        return 0;
    // The constructor takes these values in another order than this function does. Most are
    // doubles, so a swapped pair would compile without notice.
    CZavLeimAnlage anlage(pFile->GetElementLength(), pFile->GetElementWidth(), nDuesen,
                          dDuesenAbstand, dVorschub, dRand, dPlatten, dRaupen, dOffsetOpen,
                          dOffsetClose, dVorhalteWeg);
    anlage.PlanSide(pFile, s1, l1, s2, l2, bUnused, nPSFIndex, nSideMask);
    // Failure is read from this flag rather than from PlanSide's result; a stopped plan must not
    // reach Generate, so nothing is written to the element by it.
    if (anlage.IsPlanStopped())
        return 0;
    anlage.Generate(pFile, pBoard);
    return 1;
}
