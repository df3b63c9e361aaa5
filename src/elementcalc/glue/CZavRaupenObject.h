// CZavRaupenObject: one glue bead, a straight line along the feed on which
// one nozzle lays glue. It keeps the crossings with the board and PSF
// regions per region kind (tracks), thins and states them, merges them into
// one switching list, moves the switching positions by the nozzle offsets
// and repairs lists whose positions collide.
#pragma once

#include "elementcalc/glue/CZavRaupenZustand.h"
#include "elementcalc/glue/RaupenPunkt.h"
#include "core/CReal.h"
#include "core/Vec3Pair.h"
#include "geometry/KernelTypes.h"
#include "platform/CObject.h"
#include "platform/CString.h"

#include <map>
#include <vector>

class CZavRaupenObject : public CObject
{
public:
    using Spur = std::vector<RaupenPunkt*>;

    CZavRaupenObject();
    CZavRaupenObject(const RaupenEnden* pEnden, const Vec3Pair& line, CReal dMinAbstand,
                     int nNummer);
    ~CZavRaupenObject() override;
    CZavRaupenObject(const CZavRaupenObject&) = delete;
    CZavRaupenObject& operator=(const CZavRaupenObject&) = delete;

    // The ends in the direction of travel.
    RaupenPunkt GetStartPoint() const;
    RaupenPunkt GetEndPoint() const;
    Vec3 GetDirection() const;
    bool IsOnBead(const RaupenPunkt* pPunkt) const;

    // A copy of the point joins the track of the kind (see the .cpp).
    void AddPoint(const RaupenPunkt* pPunkt, int nArt);
    void SortTrack(int nArt);
    void SortTracks();
    // Removes the points that change nothing between inside and outside.
    // False when a point to remove was not in the track: the track is then
    // left as far as it was thinned and the bead is not to be used.
    bool SimplifyTrack(int nArt, const std::vector<Contour2D>& regions, bool bWithEnds);
    void AssignStates(int nArt, const std::vector<Contour2D>& regions);
    void BuildSwitchList(const std::vector<Contour2D>& psfRegions);
    bool IsActive() const;
    void Reverse(bool bResetPositions);
    void ApplyOffsets(CReal dRand, CReal dOpenPlus, CReal dClosePlus, CReal dOpenMinus,
                      CReal dCloseMinus);
    void RepairSwitchList();

    int GetSwitchCount() const { return static_cast<int>(m_vSchaltpunkte.size()); }
    RaupenPunkt* GetSwitchPoint(int i) const;
    Vec3 GetFirstSwitchPosition(bool& bFound) const;
    Vec3 GetLastSwitchPosition(bool& bFound) const;
    int GetNummer() const { return m_nNummer; }
    CReal GetMinAbstand() const { return m_dMinAbstand; }
    bool IsReversed() const { return m_bUmgekehrt != 0; }
    bool IsValid() const { return m_bGueltig != 0; }
    const RaupenEnden& GetEnden() const { return m_Enden; }
    const Vec3Pair& GetLine() const { return m_Linie; }
    // The track of the kind, or null.
    const Spur* FindTrack(int nArt) const;
    CZavRaupenZustand* GetZustand() const { return m_pZustand; }

    // ---- texts (CZavRaupenObjectText.cpp) ----
    CString GetText() const;
    CString GetTrackText(int nArt) const;

protected:
    // Takes the point out of the track and deletes it; false when it is not
    // in the track.
    virtual bool RemoveTrackPoint(Spur& spur, RaupenPunkt* pPunkt);

private:
    int FirstState(const RaupenPunkt* p, const RaupenPunkt* pNext,
                   const std::vector<Contour2D>& regions) const;
    void SortByDistance(Spur& spur) const;
    void AddSwitch(RaupenPunkt* p, std::vector<RaupenPunkt*>& list) const;
    double SwitchShift(const RaupenPunkt* p, double dOpen, double dClose, double dx) const;

    RaupenEnden m_Enden;
    Vec3Pair m_Linie;                               // origin and unit direction
    std::map<int, Spur> m_mapSpuren;                // per region kind; owns the points
    std::vector<RaupenPunkt*> m_vSchaltpunkte;      // points of the tracks
    std::vector<RaupenPunkt*> m_vSchaltpunkteKopie; // the list as first built
    BYTE m_bUmgekehrt = 0;                          // travelled from the far end
    CZavRaupenZustand* m_pZustand;                  // owned
    CReal m_dMinAbstand;                            // shortest EIN to AUS stretch
    int m_nNummer = -1;
    BYTE m_bGueltig = 1; // the switching list is usable
};
