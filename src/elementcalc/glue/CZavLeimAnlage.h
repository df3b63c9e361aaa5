// CZavLeimAnlage: the glue planner. For one board layer of an element it
// lays bead lines at the bead spacing over the board regions, clips them
// against the board and PSF regions, lets the beads build their switching
// lists, groups the beads into nozzle sets (one pass of the gluing unit
// each) and writes the glue program into the element as PML machinings.
// The planner owns its configuration, beads and nozzle sets. Its entry is
// PlanLeimauftrag.
#pragma once

#include "elementcalc/glue/CZavLeimKonfigurator.h"
#include "elementcalc/glue/RaupenPunkt.h"
#include "core/CReal.h"
#include "core/Vec2Pair.h"
#include "core/Vec3Pair.h"
#include "geometry/KernelTypes.h"
#include "platform/CString.h"

#include <memory>
#include <vector>

class C3DObject;
class CGlueRegionSource;
class CObList;
class CZavDuesenSatz;
class CZavFile;
class CZavRaupenObject;

// An outline edge parallel to X and the region it belongs to.
struct RegionKante
{
    Vec2Pair m_Kante;
    int m_nRegion = 0;
};

class CZavLeimAnlage
{
public:
    CZavLeimAnlage();
    explicit CZavLeimAnlage(const CString& strIniPath);
    CZavLeimAnlage(double dLength, double dWidth, int nDuesen, double dDuesenAbstand,
                   double dVorschub, double dRand, double dPlatten, double dRaupen,
                   double dOffsetOpen, double dOffsetClose, double dVorhalteWeg);
    virtual ~CZavLeimAnlage();
    CZavLeimAnlage(const CZavLeimAnlage&) = delete;
    CZavLeimAnlage& operator=(const CZavLeimAnlage&) = delete;

    void ReloadConfig(const CString& strPath);
    // Regions from this source (not owned) instead of the default one.
    void SetRegionSource(CGlueRegionSource* pSource) { m_pRegionSource = pSource; }

    // ---- planning (CZavLeimAnlagePlan.cpp) ----
    int PlanSide(CZavFile* pFile, int s1, int l1, int s2, int l2, BYTE bUnused, int nPSFIndex,
                 int nSideMask);
    int PlanStoredElement(int s1, int l1, int s2, int l2, int nPSFIndex);
    // The beads over the given regions, through to the nozzle sets' events.
    // False when a bead's thinning failed: the message is shown, and the
    // side's beads and nozzle sets are dropped.
    bool PlanRegions();
    // True after a planning that stopped on a failure.
    bool IsPlanStopped() const { return m_bAbgebrochen; }

    // ---- bead lines and clipping (CZavLeimAnlageLines.cpp) ----
    int PlanOverTable();
    int CreateBeads(std::vector<Vec3Pair>& lines, std::vector<RaupenEnden>& ends, bool bMakeBeads);
    int CreateBeadLines(const Vec3Pair& xLine, const Vec3Pair& yLine, const Contour3D& contour,
                        int nArt, std::vector<Vec3Pair>& lines, std::vector<RaupenEnden>& ends);
    Vec3Pair MakeXReferenceLine(const Vec3& p, const Vec3& q) const;
    Vec3Pair MakeYReferenceLine(const Vec3& p, const Vec3& q) const;
    bool HasTable() const;
    void PrepareRegions2D();
    void ClipBeads(const std::vector<Contour2D>& regions, int nArt);
    bool IsOnOtherRegionEdge(const Vec2Pair& piece, int nRegion, int nArt) const;

    // ---- nozzle sets (CZavLeimAnlageNozzles.cpp) ----
    int GetDuesenAnzahl() const;
    CReal GetDuesenAbstand() const;
    int GetIndexStartUnten() const;
    bool IsNozzleOrderReversed() const;
    CZavRaupenObject* FindBead(int nNummer) const;
    int NextActiveBead(int a) const;
    int FirstActiveBead() const;
    int GetNozzleStride() const;
    int BuildNozzleSets();

    // ---- the glue program (CZavLeimAnlageGenerate.cpp) ----
    BYTE Generate(CZavFile* pFile, C3DObject* pBoard);

    // ---- statistics and queries (CZavLeimAnlageStatistics.cpp) ----
    void WriteBeadStatistics(const CString& strPath) const;
    void WriteNozzleStatistics(const CString& strPath) const;
    void WriteTrackStatistics(const CString& strPath, int nArt) const;
    CReal GetRandabstandPlus10() const;
    CReal GetRandabstandMinus1() const;
    CReal GetRandabstandPlus1() const;
    CReal GetRandabstandMinus3() const;
    static bool IsInYRange(CReal dValue, const Contour3D& contour);
    static bool IsCollinearWithEdge(const Vec3Pair& line, const Contour3D& contour);
    static CString GetTimeText();
    Vec3 GetMaxXPSFPoint() const;
    Vec3 GetMinXPSFPoint() const;
    Vec3 GetMaxYPSFPoint() const;
    Vec3 GetMinYPSFPoint() const;
    static bool IsOnOtherRegionContour(const Vec3Pair& piece, int nRegion,
                                       const std::vector<Contour3D>& regions);

    void SetLage(int n) { m_nLage = n; }
    int GetLage() const { return m_nLage; }
    void SetSeite(int n) { m_nSeite = n + 1; }
    int GetSeite() const { return m_nSeite; }
    CZavLeimKonfigurator* GetKonfigurator() const { return m_pKonfigurator.get(); }
    const std::vector<std::unique_ptr<CZavRaupenObject>>& GetBeads() const { return m_plRaupen; }
    // Appends a bead made elsewhere; the planner owns it.
    void AdoptBead(CZavRaupenObject* pBead);
    const std::vector<std::unique_ptr<CZavDuesenSatz>>& GetNozzleSets() const
    {
        return m_plDuesenSaetze;
    }
    std::vector<Contour3D>& GetBoardRegions() { return m_vPlattenRegionen; }
    std::vector<Contour3D>& GetPSFRegions() { return m_vPSFRegionen; }
    const std::vector<Vec3Pair>& GetTableLines() const { return m_vTischLinien; }

    CZavFile* m_pZavFile = nullptr; // element of PlanStoredElement; not owned

protected:
    // A new bead of the planning (a seam for tests).
    virtual CZavRaupenObject* NewBead(const RaupenEnden& ends, const Vec3Pair& line, int nNummer);

private:
    void Init();
    void ClipBead(CZavRaupenObject& bead, const Contour2D& region, int nRegion, int nArt) const;
    void CollectRegions(CZavFile* pFile, int s1, int l1, int s2, int l2, int nPSFIndex,
                        int nSideMask);
    bool ThinBeads();
    void DropPlan();
    void GenerateNormal(CZavFile* pFile, C3DObject* pBoard);
    void GenerateDebug(CZavFile* pFile, C3DObject* pBoard);
    CString HeaderText(CZavFile* pFile) const;

    std::unique_ptr<CZavLeimKonfigurator> m_pKonfigurator;
    std::vector<Vec3Pair> m_vTischLinien;
    std::vector<RaupenEnden> m_vTischEnden;
    std::vector<Contour3D> m_vPlattenRegionen;
    std::vector<Contour3D> m_vPSFRegionen;
    std::vector<Contour2D> m_vPlattenRegionen2D;
    std::vector<Contour2D> m_vPSFRegionen2D;
    std::vector<RegionKante> m_vPlattenKanten;
    std::vector<RegionKante> m_vPSFKanten;
    std::vector<std::unique_ptr<CZavRaupenObject>> m_plRaupen;     // by number
    std::vector<std::unique_ptr<CZavDuesenSatz>> m_plDuesenSaetze; // in pass order
    CReal m_dSchaltOpenMinus; // R - OffsetDuesenOpen, travel in -X
    CReal m_dSchaltOpenPlus;
    CReal m_dSchaltCloseMinus; // R + OffsetDuesenClose
    CReal m_dSchaltClosePlus;
    double m_dVorhalteWeg = 0;
    int m_nLage = 0;  // board layer, 1..10
    int m_nSeite = 0; // side + 1
    bool m_bAbgebrochen = false;
    CGlueRegionSource* m_pRegionSource = nullptr; // not owned; null: the default
};

// Plans and writes the glue of one layer for the board that heads the list;
// 0 when the list does not start with a board.
int PlanLeimauftrag(CZavFile* pFile, CObList* pObjects, int nUnused, double dRaupen, double dRand,
                    double dPlatten, int s1, int l1, int s2, int l2, BYTE bUnused, int nPSFIndex,
                    int nSideMask, double dVorschub, int nDuesen, double dDuesenAbstand,
                    double dOffsetOpen, double dOffsetClose, double dVorhalteWeg);
