// CSG: the saw cut on a beam or web (record SG, type code 10), a CRBE with
// a depth, a blade width and a further angle beta. Reads and rebuilds its
// SG line (CSG.cpp), finds where the two blade faces meet its part
// (CSGIntersect.cpp), completes its point grid and blade-face outlines
// through the geometry kernel (CSGGrid.cpp), draws itself (CSGDraw.cpp),
// orders its cell points and checks itself (CSGCellOrder.cpp, CSGChecks.cpp).
#pragma once

#include "core/CPosition.h"
#include "core/CPositionDouble.h"
#include "geometry/KernelTypes.h"
#include "operations/sawcuts/CRBE.h"

#include <array>
#include <vector>

struct CZavRecordType;

class CSG : public CRBE
{
public:
    // A point of the grid: its coordinates alone, as a grid holds 90.
    struct GridPos
    {
        CReal m_dX, m_dY, m_dZ;
        void Set(CReal x, CReal y, CReal z)
        {
            m_dX = x;
            m_dY = y;
            m_dZ = z;
        }
        CReal GetX() const { return m_dX; }
        CReal GetY() const { return m_dY; }
        CReal GetZ() const { return m_dZ; }
        operator CPosition() const { return CPosition(m_dX, m_dY, m_dZ); }
    };
    // The point grid of a calculation: [row][column][position]; cells
    // [1][1] and [1][2] hold the corners of the two blade faces at
    // positions 1 to 4.
    using PointGrid = GridPos[3][3][10];
    // What a saw cut keeps of it: row 1, [column][position], the same
    // indexes (column 0 and position 0 stay empty).
    using FaceCells = GridPos[3][5];
    static constexpr double kEmptyPoint = -2147483648.0;
    static constexpr double kMissingPoint = 2147483647.0;

    static const CZavRecordType& RecordType();
    // The fields of an SG line: x, y, z, alpha, gamma, h, e, i, beta, s.
    static const CZavField kFields[];

    // The load value of the reader and the factory is not used.
    explicit CSG(CZavFile* pOwner, int nLoadValue = 0);
    CSG(const CSG& src);
    ~CSG() override;

    // ---- object interface ---------------------------------------------------
    void Recalculate() override;
    void RestoreState(bool bRedraw, bool b2, bool b3) override;
    void SaveState() override;
    // A saw cut computes no section polygon: its grid comes from
    // CalcGeometry (mode, part).
    void CalcGeometry() override {}
    void SetParentBauteil(C3DObject* pPart) override;
    void DetachFromParent() override;
    void UpdateFromParent() override;
    void Deselect() override;
    CString GetInfoText() override;
    void Render() override;
    CReal GetTiefe() override { return m_dTiefe; }

    // ---- record ---------------------------------------------------------------
    using C3DObject::SetFromZavLine;
    void SetFromZavLine(const CString& strLine, C3DObject* pPart) override;
    virtual void SetFromValues(int nId, CReal x, CReal y, CReal z, CReal alpha, CReal gamma,
                               CReal h, int e, int i, CReal beta, int s);
    void RebuildShown() override;

    // ---- values ---------------------------------------------------------------
    void SetBeta(CReal b);
    CReal GetBeta() const { return m_dBeta; }
    void SetTiefe(CReal h);
    CReal GetWZSGBreite() const { return m_dWZSGBreite; }
    void SetWZSGBreite(CReal w);
    static CReal CalcOffset(int nMode, CReal angle, CReal length);
    void PlaceOnReferenceSide();
    void OnSawWidthChanged();

    // ---- geometry (CSGIntersect.cpp, CSGGrid.cpp) ---------------------------------
    BOOL IntersectWithPart(int nMode, C3DObject* pPart);
    BOOL CalcGeometry(int nMode, C3DObject* pPart);
    BOOL ResetPointGrid(int nMode, C3DObject* pPart);
    BOOL CalcPointVectors(std::vector<Vec3>& points);
    CReal CalcMaxX(int nOption);
    CReal CalcMinX(int nOption);
    BOOL TransformForMachine();

    // ---- ordering and checks (CSGCellOrder.cpp, CSGChecks.cpp) ------------------
    // Orders the corners P[1] to P[4] of one cell.
    void OrderCellPoints(GridPos* P);
    void OrderCellPoints(PointGrid& grid, int nRow, int nCol) { OrderCellPoints(grid[nRow][nCol]); }
    static int CalcTurnDirection(const Vec2& p0, const Vec2& p1, const Vec2& p2);
    BOOL CheckReferenceFace();
    int GetBetaCase();
    int ValidateCut();

    // ---- drawing (CSGDraw.cpp) ---------------------------------------------------------
    void DrawCutGeometry(CReal x, CReal y, CReal z);

    // ---- state for the element and for tests ----------------------------------------
    FaceCells& Grid() { return m_aCells; }
    const GridPos& GridPoint(int nCol, int nPos) const { return m_aCells[nCol][nPos]; }
    bool IsGeometryValid() const { return m_bGeometryValid; }
    int GetPointCountA() const { return m_nPointCountA; }
    int GetPointCountB() const { return m_nPointCountB; }
    const std::vector<Vec3>& GetFaceA() const { return m_vFaceA; }
    const std::vector<Vec3>& GetFaceB() const { return m_vFaceB; }
    // Point i of the float outlines (modulo 80); zero beyond the stored ones.
    const float* GetOutlinePoint(int i) const;

private:
    // One blade face of the intersection, and one line with the part.
    void IntersectFace(int nFace, int nMode, C3DObject* pPart, const double* q);
    CPositionDouble IntersectLine(int nMode, C3DObject* pPart, const CPosition& p1,
                                  const CPosition& p2);
    void RunFallbacks(C3DObject* pPart);
    bool CellHasMissing(int nCol) const;
    // The body corner list of the grid calculation; empty for other parts.
    void BuildBody(C3DObject* pPart, Contour3D& body);
    void StoreOutlines(PointGrid& work);
    void DrawOutlines();
    void DrawJoiningLines(const std::vector<Vec3>& from, const std::vector<Vec3>& to, int n, int m);

    FaceCells m_aCells;
    int m_nPointCountA = 0;
    int m_nPointCountB = 0;
    CReal m_dBeta;
    CReal m_dTiefe;
    CReal m_dBetaSaved;
    CReal m_dTiefeSaved;
    CReal m_dWZSGBreite = CReal(6);
    bool m_bGeometryValid = false;
    std::vector<Vec3> m_vFaceA, m_vFaceB;
    // Both outlines as floats, face A's points first (at most 80 in all),
    // sized to the points stored.
    std::vector<std::array<float, 3>> m_vOutline;
    // The kerf offset of face 2 of the last intersection run (fallbacks).
    CReal m_dFace2Offset;
};
