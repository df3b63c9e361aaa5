// CZavDuesenSatz: one pass of the gluing unit. Each of its N nozzles serves
// one bead (every k-th bead, k the stride); the switching points of those
// beads are grouped by X and turned into open and close commands that carry
// the nozzles as a bit mask.
#pragma once

#include "core/CReal.h"
#include "core/Vec3.h"
#include "platform/CObject.h"
#include "platform/WinTypes.h"

#include <vector>

class CZavLeimAnlage;
class CZavRaupenObject;

// One nozzle switching at one position.
struct DuesenSchaltung
{
    int m_nDuese = -1;
    int m_nSchaltung = 2; // 0 EIN, 1 AUS
    CReal m_dX, m_dY, m_dZ;
};

// One command of a pass: open (0) or close (1) the nozzles of the mask.
struct DuesenBefehl
{
    int m_nArt = 0;
    int m_nMaske = 0; // bit i for nozzle i
    Vec3 m_ptPosition{0, 0, 0};
};

class CZavDuesenSatz : public CObject
{
public:
    CZavDuesenSatz(CZavLeimAnlage* pAnlage, int nErsteRaupe, int nSchritt, bool bRaupenUmkehren,
                   bool bReihenfolgeUmkehren);
    ~CZavDuesenSatz() override = default;

    int AssignBeads();
    void ReverseNozzleOrder();
    CZavRaupenObject* GetBead(int i) const;
    CZavRaupenObject* FirstNozzleWithBead(int& nIndex) const;
    // +1 or -1 by the first active bead that moves along X; 0 when none.
    int GetDirection() const;
    CReal GetFirstX() const;
    CReal GetLastX() const;
    CReal GetFirstXOfNozzle(int i) const;
    CReal GetLastXOfNozzle(int i) const;
    CReal GetNozzleY(int i) const;
    CReal GetZ() const;
    int NozzleBit(int i) const;
    static int HighestBit(int nValue);
    int SplitMaskIntoNozzles(int nMask, std::vector<int>& nozzles) const;
    int CountAssignedNozzles() const;
    void BuildEvents();
    int BuildCommands(Vec3& ptStart, Vec3& ptEnd, std::vector<DuesenBefehl>& commands) const;

    void SetSatzNummer(int n) { m_nSatzNummer = n; }
    int GetSatzNummer() const { return m_nSatzNummer; }
    int GetDuesenAnzahl() const { return m_nDuesen; }
    bool IsIncomplete() const { return m_bUnvollstaendig != 0; }
    int GetErsteRaupe() const { return m_nErsteRaupe; }
    const std::vector<std::vector<DuesenSchaltung>>& GetGruppen() const { return m_vGruppen; }

private:
    CReal ExtremeX(bool bFirst) const;
    void AddEvent(const DuesenSchaltung& e);

    CZavLeimAnlage* m_pAnlage;                            // not owned
    std::vector<CZavRaupenObject*> m_ppRaupen;            // the bead of each nozzle; not owned
    std::vector<std::vector<DuesenSchaltung>> m_vGruppen; // events grouped by X
    BYTE m_bRaupenUmkehren;
    int m_nErsteRaupe;
    int m_nSchritt;
    BYTE m_bReihenfolgeUmkehren;
    BYTE m_bUnvollstaendig = 0;
    int m_nSatzNummer = -1;
    int m_nDuesen = 0;
};
