// CPP: one polygon vertex record (PP 63 corner, MP 64 full-circle centre,
// KB 65 arc end point) of a polygon machining or a board outline. Bodies are
// split by concern: CPP.cpp (data, parameters, record lines),
// CPPBehaviour.cpp (owner, editing, depth sign, correction side, arrows),
// CPPGeometry.cpp (edge points, arc parameters, winding, relinking),
// CPPDraw.cpp (vertex drawing, info text) and CPPDrawArc.cpp (arcs, circles).
#pragma once

#include "model/C3DObject.h"
#include "model/CGLSharedList.h"
#include "core/ZavTyp.h"
#include "zavfile/CZavField.h"

#include <memory>

class CPPObject;
class CObList;

// +1 counter-clockwise, -1 clockwise, 0 undecided, for a list of CPP*.
int PolygonWinding(CObList* pList);
int PolygonWinding(CPtrList* pList);

struct CZavRecordType;

class CPP : public C3DObject
{
public:
    // What the element needs of the class (its record-type descriptor).
    static const CZavRecordType& RecordType();
    CPP(CZavFile* pOwner, int nTyp);
    CPP(const CPP& src);
    CPP& operator=(const CPP&) = delete;
    ~CPP() override;

    // ---- C3DObject overrides, in slot order --------------------------------
    bool IsOnPlatte() override;
    bool IsPP() override;
    bool IsPlattenBearbeitung() override;
    bool IsBalkenBearbeitung() override;
    void Recalculate() override;
    CPosition GetOrigin() override;
    void SaveState() override;
    int GetWindingDirection() override;
    int GetLayerSide() override;
    int GetLayerNumber() override;
    void CalcGeometry() override;
    void SetParentBauteil(C3DObject* pObj) override;
    bool IsPPOnPlatte() override;
    void DetachFromParent() override;
    void DeleteDisplayLists() override;
    void SetHidden(bool b) override;
    void ToggleDeactivated(bool bPropagate) override;
    C3DObject* GetOwningPart() override;
    void Deselect() override;
    CString GetInfoText() override;
    void Render() override;
    CString GetTypeName() override;
    void DrawSolid() override;
    void DrawWireframe() override;
    bool TakesDrawingFlagsFromOwner() const override;

    // ---- operations added by the vertex ------------------------------------
    virtual void SetDeactivatedAndNotify(bool bFlag);
    virtual void MoveXY(CReal dx, CReal dy);
    virtual void DrawVertex(int nColor);
    virtual void DrawPickList(int nColor);

    // ---- record lines --------------------------------------------------------
    // The fields of a vertex line by its code (PP, MP, KB; another code
    // reads as PP): reading, rebuilding, the values by index, the form and
    // the record dialog walk them.
    static CZavFieldTable FieldTableOf(int nTyp);
    CZavFieldTable Fields() const { return FieldTableOf(m_nTyp); }
    // An arc's direction words (KB), in the order of their numbers.
    static constexpr const wchar_t* kArcWords[4] = {L"Acw", L"Acc", L"ACW", L"ACC"};
    void ReadZav(CString strLine, CReal, CReal, int n1, int n2, int n3, C3DObject* pOwner);
    // As ReadZav, for a reader that gives the vertex the line read once it
    // is attached: the attaching does not rebuild a line that is dropped.
    void ReadZavKeepingLine(const CString& strLine, int n1, int n2, int n3, C3DObject* pOwner);
    void RebuildRecord();
    void SetAuxInt1(int n) { m_nContext[0] = n; }
    void SetAuxInt2(int n) { m_nContext[2] = n; }
    void SetAuxInt3(int n) { m_nContext[1] = n; } // the owner's type code
    int GetContext(int i) const { return m_nContext[i]; }
    // The type code recorded when the vertex was read.
    int GetAuxInt1() const { return m_nContext[0]; }
    // ---- glue values the glue planning sets (held only by glue vertices) ----
    // The DS number, -1 when none.
    int GetLinkedObject() const { return m_pGlue ? m_pGlue->nDs : -1; }
    void SetLinkedObject(int n);
    CPosition GetAuxPosition() const { return m_pGlue ? m_pGlue->pos : CPosition(); }
    void SetAuxPosition(const CPosition& pos);

    // ---- parameters ------------------------------------------------------------
    CReal GetPM1() const { return m_dPP_PM_1; }
    CReal GetPM2() const { return m_dPP_PM_2; }
    CReal GetPM3() const { return m_dPP_PM_3; }
    CReal GetPM4() const { return m_dPP_PM_4; }
    CReal GetPM5() const { return m_dPP_PM_5; }
    CReal GetPM6() const { return m_dPP_PM_6; }
    CReal GetPM7() const { return m_dPP_PM_7; }
    CReal GetPM8() const { return m_dPP_PM_8; }
    void SetPM1(CReal v);
    void SetPM2(CReal v);
    void SetPM3(CReal v);
    void SetPM4(CReal v);
    void SetPM5(CReal v);
    void SetPM6(CReal v);
    void SetPM7(CReal v);
    void SetPM8(CReal v);
    void SetPM1Both(CReal v);
    void SetPM2Both(CReal v);
    void SetPM3Both(CReal v);
    void SetPM4Both(CReal v);
    void SetPM5Both(CReal v);
    void SetPM6Both(CReal v);
    void SetPM7Both(CReal v);
    void SetPM8Both(CReal v);
    CReal GetPM1Copy() const { return m_dPP_PM_1Org; }
    CReal GetPM6Copy() const { return m_dPP_PM_6Org; }
    CReal GetPM8Copy() const { return m_dPP_PM_8Org; }
    // Per-role views: A depth, B index, C angle (none for MP), D z.
    CReal GetParamA();
    void SetParamA(CReal v);
    CReal GetParamB();
    void SetParamB(CReal v);
    CReal GetParamC();
    void SetParamC(CReal v);
    CReal GetParamD();
    void SetParamD(CReal v);
    CReal GetParamDOrg();
    // The second point's copy of the depth value (what the layer
    // calculation subtracts from a machining's height).
    CReal GetSecondParamD() { return GetParamDOrg(); }
    void SetPointZ(CReal z);

    // ---- working members -------------------------------------------------------
    CReal GetRadius() const { return m_dRadius; }
    void SetRadius(CReal v) { m_dRadius = v; }
    CReal GetWinkel() const { return m_dWinkel; }
    void SetWinkel(CReal v) { m_dWinkel = v; }
    CReal GetNeigungsWinkel() const { return m_dNeigungsWinkel; }
    void SetNeigungsWinkel(CReal v) { m_dNeigungsWinkel = v; }
    CReal GetTiefe() const { return m_dTiefe; }
    void SetTiefe(CReal v) { m_dTiefe = v; }
    CReal GetZ() const;
    void SetZGiven(bool b);
    bool IsZGiven() const { return m_bZVorgabe; }
    void SetZValue(CReal v) { m_dZVorgabe = v; }
    CReal GetZValue() const { return m_dZVorgabe; }
    CPosition GetPunkt() const { return m_posPunkt; }

    // ---- editing -------------------------------------------------------------
    void SetAsPP(int nId, CReal x, CReal y, CReal t, int i, CReal a, CReal z);
    void SetAsMP(int nId, CReal x, CReal y, CReal r, CReal t, int i, CReal z, CReal w, CReal n);
    void SetAsKB(int nId, CReal x, CReal y, CReal r, int o, CReal t, int i, CReal a, CReal z);
    void InsertIntoParent(C3DObject* pObj, CPP* pAfter);
    void AdjustDepthSign(CReal& depth);
    int GetCorrectionCodeClass();
    int GetCorrectionSide();
    void SetPrevValues(CReal x, CReal y, CReal depth, CReal z, CReal angle);
    void SetValues(CReal z, CReal x, CReal y, CReal depth, CReal zPrev, bool bKeepZ, CReal angle);
    void SetPrevX(CReal v) { m_dPrevX = v; }
    void SetPrevY(CReal v) { m_dPrevY = v; }
    CReal GetPrevX() const { return m_dPrevX; }
    CReal GetPrevY() const { return m_dPrevY; }
    CReal GetPrevZ() const { return m_dPrevZ; }
    CReal GetPrevTiefe() const { return m_dPrevTiefe; }
    CReal GetPrevWinkel() const { return m_dPrevWinkel; }
    void UpdateArrows(bool bFlag);
    void ApplyArrowSize();

    // ---- chain flags and geometry ----------------------------------------------
    void SetLastInChain(bool b) { m_bLastInChain = b; }
    bool IsLastInChain() const { return m_bLastInChain; }
    void SetFirstInChain(BYTE b) { m_bFirstInChain = b != 0; }
    BYTE IsFirstInChain() const { return m_bFirstInChain ? 1 : 0; }
    void SetSecondInChain(BYTE b) { m_bSecondInChain = b != 0; }
    BYTE IsSecondInChain() const { return m_bSecondInChain ? 1 : 0; }
    void SetOwnerType(int n) { m_nOwnerType = n; }
    int GetOwnerType() const { return m_nOwnerType; }
    void UpdateOwnerType();
    const float* GetEdgePoints() const { return m_fEdgePoints; }
    const float* GetArrowAnchors() const { return m_fArrowAnchors; }
    bool IsPrevPointValid() const;
    void GetChordMidpoint(float& x, float& y);
    float GetCentreDistance(float fChord);
    float GetHalfAngle(float fChord);
    float GetMarkerLift();
    void RelinkInParent(BOOL bRemove);
    void InitNewVertex();

    // ---- drawing -----------------------------------------------------------------
    void DrawPPFace();
    void DrawBoardEdgeLine();
    void DrawCrossMarker(float fHalf);
    void DrawMarker();
    void DrawPrevMarker();
    void DrawMarker2(float fHalf);
    void DrawDiamond(float fHalf);
    BOOL IsAtPosition(float x, float y, float z);
    CString GetOrientationText();
    void DrawCircleBody();
    // Lets the circle body and outline go; true when it held one.
    bool ReleaseCircleLists();
    // A circle centre of a PFY on side 3 is drawn turned over.
    bool IsTurnedOver() const;
    void DrawCircleArrows(float fRadius, int nColor);
    void DrawArc(int nMode);
    void DrawArcBody(int nMode);
    void DrawMinorArc(CReal offset, CReal halfAngle, CReal centreDistance, CReal depth);
    void DrawMajorArc(CReal offset, CReal halfAngle, CReal centreDistance, CReal depth);
    int GetVertexDisplayList(int i) const { return m_pVertexLists ? m_pVertexLists->nList[i] : -1; }

private:
    void Relink(BOOL bRemove, bool bAppended);
    void SetDepthParam(CReal v, bool bBoth);
    CReal& DepthParam();
    CReal& ZParam();
    CReal& ZParamOrg();
    void SetZOfPoints(CReal z);
    struct FieldTables;
    void Reparse(const CString& strLine, C3DObject* pOwner);
    void ApplyDepthAdjust(C3DObject* pOwner, double* pFields);
    void SwapPfyYZ();
    int GetDisplayColor();
    bool HasArrowOwnerType();
    bool IsGroupA();
    void DrawCross(float x, float y, float z, float fHalf);
    bool BeginVertexList(int i);
    void EndVertexList();
    void ReleaseVertexList(int i);
    static void NoteMarkerUser(bool bIn);
    void PlaceEdgePoints(float P[12], float T, float D);
    void ApplySlope(float P[12], float T, float D);
    void DrawFlank(float fStart, float fSweep, bool bNegatePfy);
    void CommitPP(CReal x, CReal y, CReal t, int i, CReal z);
    void SetUpArrows(ArrowPair& arrows) override;

public:
    // What the walk of a milling's chain over the side asks of each vertex
    // comes first, right behind the record base: its depth, its edge
    // points, its chain flags and whether its z is given.
    CReal m_dTiefe;                   // depth in effect
    float m_fEdgePoints[12];          // P0..P3 (x, y, z), model units
    int m_nContext[3] = {-1, -1, -1}; // reading context, kept and copied
    bool m_bLastInChain = false;
    bool m_bFirstInChain = false;
    bool m_bSecondInChain = false;
    bool m_bZVorgabe = false;
    // The owner list that holds this vertex (kept by CPPObject), so that
    // membership tests need no list scan.
    CPPObject* m_pInVertexList = nullptr;
    CReal m_dZVorgabe;       // explicit z
    CReal m_dWinkel;         // degrees
    CReal m_dNeigungsWinkel; // degrees
    CReal m_dRadius;
    CPositionValues m_posPunkt;
    CPositionValues m_posPunktSaved;
    CReal m_dPP_PM_1, m_dPP_PM_2, m_dPP_PM_3, m_dPP_PM_4;
    CReal m_dPP_PM_5, m_dPP_PM_6, m_dPP_PM_7, m_dPP_PM_8;
    // The copies that are read: the first value and the z (PM6, PM8 on
    // KB), which a Both setter sets with the value.
    CReal m_dPP_PM_1Org, m_dPP_PM_6Org, m_dPP_PM_8Org;
    CReal m_dPrevX, m_dPrevY, m_dPrevZ, m_dPrevTiefe, m_dPrevWinkel;
    int m_nOwnerType = ZavTyp::kNone;
    float m_fArrowAnchors[6]; // P2 then P0

private:
    // The arrows' colour when the vertex was made: they are set up with it
    // on first use.
    int m_nArrowColor = 0;
    // The vertex's display lists, made when it records its first one.
    struct VertexLists
    {
        int nList[7] = {-1, -1, -1, -1, -1, -1, -1}; // -1 = none
        void* pContext = nullptr;                    // the GL context that recorded them
        // The circle body and outline this centre drew last, shared with
        // the circles of its radius and depth.
        CGLSharedShapes::Handle circle[2];
    };
    std::unique_ptr<VertexLists> m_pVertexLists;
    // The last placement of arrow 1 while the arrows were not made (most
    // vertices never draw them): made into the arrow when it is.
    struct ArrowPlacement
    {
        // Many vertices place their arrows once: from the object pool.
        static void* operator new(size_t n) { return ZavPoolAllocate(n); }
        static void operator delete(void* p, size_t n) noexcept { ZavPoolRelease(p, n); }
        float fTurn, fX, fY, fZ, fHeight;
        int nSide, bCylinder, bVisible;
    };
    std::unique_ptr<ArrowPlacement> m_pArrowPlacement;
    static constexpr int kArrowHead = 5; // the arrows' head length
    void PlaceArrow1(CArrow& arrow, const ArrowPlacement& a) const;
    struct GlueValues
    {
        int nDs = -1;
        CPosition pos;
    };
    std::unique_ptr<GlueValues> m_pGlue;
    GlueValues& Glue();
};
