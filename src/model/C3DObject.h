// C3DObject: the root of every record object of a ZAV element (parts,
// operations, vertices, modules, units, texts). Holds identity, registration
// with the element file, links, child lists, display state, record text,
// saved state and the drawing shared by all record classes.
//
// The virtual operations are declared in their fixed slot order; a class
// answers for itself by overriding them. Bodies are split by concern:
// C3DObject.cpp (identity and lifecycle), C3DObjectLinks.cpp (parts and
// child lists), C3DObjectState.cpp (display state, record text, saved state),
// C3DObjectGeometry.cpp (geometry accessors and properties),
// C3DObjectDraw.cpp (OpenGL drawing).
#pragma once

#include "model/ModelDeps.h"
#include "core/ZavTyp.h"
#include "core/TriangleNormal.h"
#include "model/CArrow.h"
#include "model/CChildListPtr.h"
#include "platform/ObjectPool.h"

#include <bit>
#include <climits>
#include <cstdint>
#include <memory>
#include <vector>

class CZavFile;
class CZavLinkIndex;
class CListSchnitte;
class WZDBWerkzeug;
struct CMprToolData;

// Drawing-wide spread display state, written by the view per frame.
extern bool g_bSpreadMode;
extern bool& g_bExplode; // the same flag under the name the view uses
extern float g_fExplodeStep;

class C3DObject : public CObject
{
public:
    C3DObject(CZavFile* pOwner, int nTyp);
    C3DObject(const C3DObject& src);
    C3DObject& operator=(const C3DObject&) = delete;

    // Record objects come from the object pool: an element is made of
    // many, and they carry no heap header each.
    static void* operator new(size_t n) { return ZavPoolAllocate(n); }
    static void operator delete(void* p, size_t n) noexcept { ZavPoolRelease(p, n); }

    // ---- virtual interface, in slot order ----------------------------
    ~C3DObject() override;
    virtual CString DumpState(const CString& strPrefix);
    virtual void SetLayerNumber(int n);
    virtual int GetElementSide();
    virtual void SetElementSide(int n);
    virtual void SetToolIndex(int n);
    virtual int GetToolIndex();
    // type tests
    virtual bool IsPPObject();
    virtual bool IsPPBearbeitung();
    virtual bool IsBearbeitung();
    virtual bool IsBearbeitungNotPP();
    virtual bool IsWBauteil();
    virtual bool IsOnPlatte();
    virtual bool IsSLX();
    virtual bool IsPLX();
    virtual bool IsPLI();
    virtual bool IsPLA();
    virtual bool IsSLI();
    virtual bool IsSLA();
    virtual bool IsPP();
    virtual bool IsPlatte();
    virtual bool IsBalken();
    virtual bool IsSteg();
    virtual bool IsPlattenBearbeitung();
    virtual bool IsBalkenBearbeitung();
    virtual void Recalculate() = 0;
    virtual void ShiftAboveLayer(int nSide, int nLayer, CReal dz);
    virtual int GetLayerIndex(int nSide);
    virtual bool IsChildTypeAllowed(int nTyp);
    virtual void RemoveChild(C3DObject* pChild);
    virtual void RemoveFromList(CObList* pList, C3DObject* pObject);
    virtual CPosition GetOrigin();
    virtual void SetOrigin(CPosition pos);
    // saved copies
    virtual void SetSavedLaenge(CReal v);
    virtual void SetSavedBreite(CReal v);
    virtual void SetSavedHoehe(CReal v);
    virtual void SetSavedIndex(int n);
    virtual void SetSavedName(const CString& str);
    virtual CReal GetSavedLaenge();
    virtual CReal GetSavedBreite();
    virtual CReal GetSavedHoehe();
    virtual int GetSavedIndex();
    virtual CString GetSavedName();
    virtual void SetSavedX(CReal v);
    virtual void SetSavedY(CReal v);
    virtual void SetSavedXY(CReal x, CReal y);
    virtual CReal GetSavedX();
    virtual CReal GetSavedY();
    virtual CString GetSavedText();
    virtual void SetSavedText(const CString& str);
    virtual bool GetSavedDeactivated();
    virtual void SetSavedDeactivated(bool b);
    virtual void RestoreState(bool b1, bool b2, bool b3);
    virtual void SaveState();
    // label glyphs
    virtual void DrawMarkerSphere(float x, float y, float z);
    virtual void DrawLeaderLine(float x, float y, float z);
    virtual void DrawText3D(float x, float y, float z, float fScale, int nColor, LPCTSTR pszText);
    virtual float GetTextSize();
    virtual void SetTextSize(float f);
    virtual int GetWindingDirection();
    virtual int GetLayerSide();
    virtual int GetLayerNumber();
    virtual void CalcGeometry();
    virtual void SetParentBauteil(C3DObject* pPart);
    virtual bool ContainsText(const CString& str);
    virtual void OnVertexListChanged();
    virtual void OnVertexDeactivated(C3DObject* pVertex, bool b);
    virtual bool CanDeleteVertex(C3DObject* pVertex);
    virtual bool CanInsertVertex(int nTyp, C3DObject* pAfter);
    virtual void CollectVertices(CPtrList* pList);
    virtual bool IsPPOnPlatte();
    virtual void DetachFromParent();
    virtual void CollectInto(CPtrList* pList);
    virtual void UpdateChildOperations();
    virtual void UpdateFromParent();
    virtual void MoveBy(CReal dx, CReal dy, CReal dz);
    virtual void DeleteDisplayLists();
    virtual void SetReserved(int n);
    virtual CString GetDisplayText();
    // GetDisplayText where the object holds that text as it stands, else
    // null: a save reads each line in place, without a copy.
    virtual const CString* GetDisplayTextInPlace() const;
    virtual bool IsUprightEBT();
    virtual void SetHidden(bool b);
    virtual void ToggleDeactivated(bool bPropagate);
    virtual void SetDeactivated(bool bFlag, bool bPropagate);
    virtual C3DObject* GetOwningPart();
    // corners and angles
    virtual CReal GetXLO();
    virtual CReal GetYLO();
    virtual CReal GetXRO();
    virtual CReal GetYRO();
    virtual float GetBaseAngle();
    virtual float GetAngleA();
    virtual float GetEdgeAngle();
    virtual float GetMiddleLineAngle();
    virtual float GetEdgeAngle2();
    virtual bool IsUpright();
    // links
    virtual void SetParentModul(C3DObject* p);
    virtual void SetParentUnit(C3DObject* p);
    virtual void SetParentRBE(C3DObject* p);
    virtual C3DObject* GetParentModul();
    virtual C3DObject* GetParentUnit();
    virtual C3DObject* GetParentRBE();
    // The machining's cut-contact list, or null (only machinings carry one).
    virtual CListSchnitte* GetListSchnitte() { return nullptr; }
    // A part's reference point (the beams of four and six corners set
    // it; the origin for every other object).
    virtual CPosition GetBeamReference() const { return CPosition(); }
    virtual void Deselect();
    virtual bool IsMachineObject();
    virtual void DrawDepthPass();
    // child-list adders (CWBauteil fills them)
    virtual void AddPZF(C3DObject* pOp);
    virtual void AddPF(C3DObject* pOp);
    virtual void AddSZ(C3DObject* pOp);
    virtual void AddMPL(C3DObject* pOp);
    virtual void AddKER(C3DObject* pOp);
    virtual void AddFR(C3DObject* pOp);
    virtual void AddRBE(C3DObject* pOp);
    virtual void AddSG(C3DObject* pOp);
    virtual void AddPresse(C3DObject* pOp);
    virtual void AddBO(C3DObject* pOp);
    virtual void AddNC(C3DObject* pOp);
    virtual void AddKN(C3DObject* pOp);
    virtual void AddNR(C3DObject* pOp);
    virtual void AddPSG(C3DObject* pOp);
    virtual void AddPAF(C3DObject* pOp);
    virtual void AddPML(C3DObject* pOp);
    virtual void AddPSF(C3DObject* pOp);
    virtual void AddPSZ(C3DObject* pOp);
    virtual void AddBefest(C3DObject* pOp);
    virtual CString GetInfoText();
    virtual void Render();
    virtual void CheckPickName();
    virtual int GetMarkCount();
    virtual void Mark(bool b);
    virtual int GetOwnTextId1();
    virtual int GetOwnTextId2();
    virtual bool TestRect2(CReal x0, CReal y0, CReal x1, CReal y1);
    virtual CString GetTextB();
    virtual CString GetTextA();
    virtual CString GetTextC();
    virtual bool TestRect(CReal x0, CReal y0, CReal x1, CReal y1);
    virtual void GetOutlineRect(CReal* pX0, CReal* pY0, CReal* pX1, CReal* pY1);
    virtual CPosition GetMaxCorner();
    virtual CPosition GetMinCorner();
    virtual CString GetTypeName();
    virtual CReal GetYLU();
    virtual CReal GetXLU();
    virtual CReal GetZLU();
    virtual CReal GetYRU();
    virtual CReal GetXRU();
    virtual CReal GetZRU();
    virtual void RestoreSize();
    virtual CReal GetHalfExtentX();
    virtual CReal GetHalfExtentY();
    virtual void SetIndex(int n);
    virtual void StoreIndex(int n);
    virtual CString GetMprText();
    virtual CString GetMprText2();
    virtual void SetFromZavLine(const CString& strLine, int n1, int n2);
    virtual CString GetName();
    // properties by index
    virtual CReal GetPropertyValue(int nIndex);
    virtual CString GetPropertyString(int nIndex);
    virtual bool SetPropertyValue(int nIndex, CReal value);
    virtual bool SetPropertyString(int nIndex, const CString& value);
    virtual void SetFlagAt(bool b, int nIndex);
    virtual void SetAllFlags(bool b);
    virtual bool GetFlagAt(int nIndex);
    virtual bool AreAllFlagsSet();
    // drawing hooks
    virtual void DrawSolid();
    virtual void DrawWireframe();
    virtual void DrawEdges(int nColor);
    // ---- end of the common slots -------------------------------------

    // The NBR list of an NR record (empty in every other class), so that
    // RemoveChild can drop a nail from its row.
    virtual CObList* GetNBRList();
    // The vertex list of a vertex-list owner (null in every other class).
    virtual CPtrList* GetVertexList();
    // A beam's bookkeeping of invalid operations (nothing in other classes).
    virtual CObList* GetUngueltigList();
    virtual void AddUngueltigCount(int n);
    virtual void AddUngueltigOrg(C3DObject* pObject);

    // Values of the operation classes that the placement on a beam reads
    // (0 here; the classes named override them): label points of FR, KER,
    // KN, MPL and SZ, the FR offsets, the MPL start, the polygon start and
    // the frame of an RBE reference.
    virtual void GetLabelPoint(float* pPoint);
    virtual void GetLabelPoint2(float* pPoint);
    virtual CReal GetParamTy();
    virtual CReal GetParamTz();
    virtual CReal GetParamXa();
    virtual CReal GetParamYa();
    virtual CReal GetStartX();
    virtual CReal GetStartY();
    virtual CReal GetStartDepth();
    virtual CReal GetDX();
    virtual CReal GetDY();
    virtual CReal GetDZ();
    virtual CReal GetDrehwinkel();
    virtual CReal GetNeigungswinkel(bool bProjected);

    // Values of a polygon vertex that linking and height placement read and
    // set (the vertex class overrides them; nothing here), and the board's
    // placement of a polygon machining on its face.
    virtual CReal GetPM1();
    virtual CReal GetPM2();
    virtual CReal GetZ();
    virtual CReal GetTiefe();
    virtual CReal GetWinkel();
    virtual bool IsZGiven();
    virtual void SetPrevX(CReal x);
    virtual void SetPrevY(CReal y);
    virtual void SetFirstInChain(bool b);
    virtual void SetSecondInChain(bool b);
    virtual void SetValues(CReal z, CReal prevX, CReal prevY, CReal prevDepth, CReal startZ,
                           bool bKeepZ, CReal prevAngle);
    virtual void PlaceProcessing(int nKind, POSITION posInList);
    // Boards: the z of the face on which an operation of the type lies
    // (60, a nail row: the upper face of an inner board, the lower face of
    // an outer one); 0 for every other object and type.
    virtual CReal GetProcessingSurfaceZ(int nTyp);
    // Boards: the base height of the reference point and the outline.
    virtual void SetZLevel(CReal z);

    // ---- identity ------------------------------------------------------
    CZavFile* GetOwner() const { return m_pZavFile; }
    // Leaves the element file's category list and forgets the file: a
    // scratch copy that is in none of the element's lists (C3DObject.cpp).
    void LeaveOwner();
    // The object's node in the element's category list that holds it
    // (null: in none). Every change of those lists keeps it, so that an
    // object joins or leaves one without a search.
    POSITION GetCategoryPos() const { return m_posCategory; }
    void SetCategoryPos(POSITION pos) { m_posCategory = pos; }
    // Joins the category list at its tail unless it is in it already;
    // leaves it if it is in it.
    void JoinCategoryList(CObListChecked* pList);
    void LeaveCategoryList(CObListChecked* pList);
    int GetTyp() const { return m_nTyp; }
    void SetTyp(int nTyp);
    // The object's line in its element: while the element has insertions
    // or deletions not yet numbered, it computes the line from the place.
    unsigned GetId() const;
    void SetId(unsigned nId);
    void SetName(const CString& str) { m_strName = str; }
    int GetPickBase() const { return kPickBase; }
    int GetPickStride() const { return kPickStride; }
    // The id the object draws under: its line, except while its element's
    // numbering is pending, when it keeps the name it had (or was given
    // when placed), so that a draw needs no numbering.
    unsigned GetDrawnId() const { return m_nId; }
    // The element's numbering: the id stored as it is, without the
    // settling of a pending numbering that SetId does first.
    void SetNumberedId(unsigned nId) { m_nId = nId; }
    // The element's round of numbering the stored id was given in (0:
    // none; see CZavFile::CurrentObjectId).
    uint32_t GetNumberingRound() const { return m_nNumberingRound; }
    void SetNumberingRound(uint32_t n) { m_nNumberingRound = n; }
    int GetPickName() const;

    // ---- links -----------------------------------------------------------
    C3DObject* GetParentBauteil() const { return m_pParentBT; }
    void SetOrgBauteil(C3DObject* p);
    C3DObject* GetOrgBauteil() const { return m_pOrgBauteil; }
    // The objects whose saved part this object is, chained.
    C3DObject* GetFirstOrgReferrer() const { return m_pFirstOrgReferrer; }
    C3DObject* GetNextOrgReferrer() const { return m_pNextOrgReferrer; }
    void SetInModulList(bool b) { m_bInModulList = b; }
    bool IsInModulList() const { return m_bInModulList; }
    C3DObject* GetWerkstueck();
    C3DObject* GetOrgWerkstueck();
    void AttachToPart(C3DObject* p);
    CObject* GetChildList(int nIndex, int* pnTyp, C3DObject* pPart, CObject* pVertexList);
    static C3DObject* GetPrevVertex(CPtrList* pList, POSITION pos);
    // Links a vertex list to this polygon machining and places it on the
    // board that holds the machining in its list of the kind.
    void AdoptVertices(CPtrList* pVertices, C3DObject* pPart, int nKind);
    void MoveVerticesToPart(CPtrList* pVertices, C3DObject* pPart, int nKind)
    {
        AdoptVertices(pVertices, pPart, nKind);
    }
    // Sets the heights of this polygon machining's vertices (mode 1: by z).
    void ApplyVertexZ(CReal z, CReal second, char mode, CPtrList* pVertices);
    void MovePolygonBy(CReal z, CReal second, int mode, CPtrList* pVertices)
    {
        ApplyVertexZ(z, second, static_cast<char>(mode), pVertices);
    }

    // ---- display state ---------------------------------------------------
    // The object's places in its element's draw lists (front, back,
    // marked; null: not listed), which the element sets as it builds them
    // so that a deletion leaves them without a search.
    POSITION GetDrawListPos(int nList) const { return m_aDrawListPos[nList]; }
    void SetDrawListPos(int nList, POSITION pos) { m_aDrawListPos[nList] = pos; }
    bool IsHidden() const { return m_bHidden; }
    bool IsDeactivated() const { return m_bDeactivated; }
    void SetDrawn(bool b) { SetDrawingFlag(m_bDrawn, b); }
    bool IsDrawn() const { return m_bDrawn; }
    void SetUngueltig(int nCode);
    int GetUngueltig() const;
    bool IsUngueltig11() const { return nUngueltig == 11; }
    void SetSelectState(int n);
    int GetSelectState() const { return m_nSelectState; }
    // A colour change renews the display lists, which record the colour.
    void SetColor(int n);
    int GetColor() const { return m_nColor; }
    void SetColorSelected(int n);
    int GetColorSelected() const { return m_nColorSelected; }
    int GetDrawColor() const;
    int GetEdgesColor() const { return 15; }
    void SetDrawSolid(bool b) { SetOwnedDrawingFlag(m_bDrawSolid, b); }
    bool IsDrawSolid() const { return m_bDrawSolid; }
    void SetDrawWire(bool b) { SetDrawingFlag(m_bDrawWire, b); }
    bool IsDrawWire() const { return m_bDrawWire; }
    void SetShowEdges(bool b) { SetOwnedDrawingFlag(m_bShowEdges, b); }
    bool IsShowEdges() const { return m_bShowEdges; }
    void SetShowLabels(bool b) { SetDrawingFlag(m_bShowLabels, b); }
    bool IsShowLabels() const { return m_bShowLabels; }
    void SetSpreadable(bool b) { SetDrawingFlag(m_bSpreadable, b); }
    bool IsSpreadable() const { return m_bSpreadable; }
    void SetLineWidthDelta(float f)
    {
        if (f != m_fLineWidthDelta)
            NoteDrawingChange();
        m_fLineWidthDelta = f;
    }
    float GetLineWidthDelta() const { return m_fLineWidthDelta; }
    void SetDrawPercent(int n)
    {
        if (n != GetDrawPercent())
            NoteDrawingChange();
        SetRare(&RareValues::nDrawPercent, n);
    }
    int GetDrawPercent() const { return Rare().nDrawPercent; }
    // leader-line label
    void SetLabelPositionValid(bool b);
    bool HasLabelPosition() const;
    void SetLabelPosition(int x, int y, int nColor, bool bSphere, float fRadius, int nDrawStyle,
                          int nAlpha, float fDepth);
    void SetMarkerParams(int nColor, bool bSphere, float fRadius, int nDrawStyle, int nAlpha,
                         float fDepth);
    void SetSphereRadius(float f)
    {
        if (f != GetSphereRadius())
            NoteDrawingChange();
        SetRare(&RareValues::fMarkerRadius, f);
    }
    int GetLabelX() const { return Rare().nLabelX; }
    int GetLabelY() const { return Rare().nLabelY; }
    int GetMarkerColor() const { return Rare().nMarkerColor; }
    bool IsMarkerSphere() const { return Rare().bMarkerSphere; }
    float GetSphereRadius() const { return Rare().fMarkerRadius; }
    int GetMarkerDrawStyle() const { return Rare().nMarkerDrawStyle; }
    int GetMarkerAlpha() const { return Rare().nMarkerAlpha; }
    float GetLabelDepth() const { return Rare().fLabelDepth; }
    void UnprojectPoint(int x, int y, float* pX, float* pY, float* pZ);
    // Counts the calls of UnprojectPoint: drawing placed by the window
    // (leader lines) rather than by the model.
    static uint64_t GetUnprojectCount();
    // Counts every change that may alter what an object draws, its
    // selection aside: display lists released (other than by a change of
    // selection, which renews their colour), drawing flags changed. With
    // GetLineEditCount and the objects made, it tells a view whether the
    // shapes it last took of the objects still stand.
    static uint64_t GetDrawingChangeCount();
    // Told of each object of an element whose drawing may change: its lists
    // released, a drawing flag, its colour, selection, label, line, part or
    // owner changed, or it was made; and of each object that goes, at the
    // start of its end (still whole). Watchers are not owned; one removes
    // itself before it dies.
    class DrawingWatch
    {
    public:
        virtual void OnDrawingChange(C3DObject* pObject) = 0;
        virtual void OnObjectEnding(C3DObject* pObject) = 0;

    protected:
        ~DrawingWatch() = default;
    };
    // True where the part or operation that draws this object gives it its
    // solid and edge flags before every draw of it (a board's outline
    // vertices): a change of those two alone changes no picture, and the
    // watchers are not told of it.
    virtual bool TakesDrawingFlagsFromOwner() const { return false; }
    static void AddDrawingWatch(DrawingWatch* pWatch);
    static void RemoveDrawingWatch(DrawingWatch* pWatch);
    // Tells the watchers that this object's drawing may change.
    void NoteDrawingChange();
    // Tells that a list it replayed but does not own (shared with the
    // objects of its shape) no longer stands for its drawing, as the
    // release of a list of its own tells.
    void NoteSharedListDropped();
    void ProjectToScreen(float x, float y, float z);
    float GetScreenX() const { return m_fScreenX; }
    float GetScreenY() const { return m_fScreenY; }
    float GetScreenDepth() const { return m_fScreenDepth; }

    // ---- record text -----------------------------------------------------
    static const LPCTSTR s_pszDeactivationPrefix; // "TXT // "
    void SetText(const CString& str)
    {
        if (str == m_strText)
            return;
        m_strText = str;
        NoteLineEdit();
    }
    // Counts every change of any object's record line or deactivation, so
    // that an element can tell whether the lines it last took still stand.
    static uint64_t GetLineEditCount();
    CString GetText() const { return m_strText; }
    CString GetOrgString() const;
    void SaveOrgString();
    CString GetOrgText() const { return m_strOrgText; }
    CString GetKeywordSpacing() const;
    CString GetRecordFields() const { return GetKeywordSpacing(); }
    static int CountFields(const CString& strText);
    // A time-stamped change text of two dump texts: empty when they are
    // equal, the new text under an initial heading when there was none
    // before, else the lines that differ, old ("- ") and new ("+ ").
    static CString MakeChangeLog(const CString& strNew, const CString& strPrevious);

    // ---- saved state -----------------------------------------------------
    void CopyToSaved();
    int GetSavedTyp() const { return m_nTypSaved; }
    CReal GetSavedZ() const { return m_dZSaved; }

    // ---- geometry accessors ----------------------------------------------
    void SetLaenge(CReal v) { nLaenge = v; }
    CReal GetLaenge() const { return nLaenge; }
    void SetBreite(CReal v) { nBreite = v; }
    CReal GetBreite() const { return nBreite; }
    void SetHoehe(CReal v) { nHoehe = v; }
    CReal GetHoehe() const { return nHoehe; }
    CReal GetTotalLength() const;
    void SetPosX(CReal v) { m_dX = v; }
    void SetPosY(CReal v) { m_dY = v; }
    void SetPosZ(CReal v) { m_dZ = v; }
    CReal GetPosX() const { return m_dX; }
    CReal GetPosY() const { return m_dY; }
    CReal GetPosZ() const { return m_dZ; }
    void SetXY(CReal x, CReal y);
    void SetPosition(CReal x, CReal y, CReal z);
    int GetIndex() const { return nIndex; }
    void SetIndexAndOriginal(int n) { StoreIndex(n); }
    int GetOriginalIndex() const { return m_nOriginalIndex; }
    void SetUmgekantet(int n) { SetRare(&RareValues::nUmgekantet, n); }
    int GetUmgekantet() const { return Rare().nUmgekantet; }
    void SetSawCutValue1(CReal v) { SetRare(&RareValues::dSawCutValue1, v); }
    void SetSawCutValue2(CReal v) { SetRare(&RareValues::dSawCutValue2, v); }
    CReal GetSawCutValue1() const { return Rare().dSawCutValue1; }
    CReal GetSawCutValue2() const { return Rare().dSawCutValue2; }
    void SetSaege3DBreite(CReal v) { SetRare(&RareValues::dSaege3DBreite, v); }
    CReal GetSaege3DBreite() const { return Rare().dSaege3DBreite; }
    void SetSaege3DBreiteA(CReal v) { SetRare(&RareValues::dSaege3DBreiteA, v); }
    CReal GetSaege3DBreiteA() const { return Rare().dSaege3DBreiteA; }
    void SetSawParams(int a, int b, int c);
    int GetSawParam1() const { return Rare().nSawParam[0]; }
    int GetSawParam2() const { return Rare().nSawParam[1]; }
    int GetSawParam3() const { return Rare().nSawParam[2]; }
    int GetSawParam4() const { return Rare().nSawParam[3]; }
    CReal GetLengthExtra1() const { return Rare().dLengthExtra1; }
    CReal GetLengthExtra2() const { return Rare().dLengthExtra2; }
    void SetAutoZ(bool b) { m_bAutoZ = b; }
    bool IsAutoZ() const { return m_bAutoZ; }
    void SetZFlag2(bool b) { m_bZFlag2 = b; }
    bool GetZFlag2() const { return m_bZFlag2; }
    void SetArrowSize(float f);
    float GetArrowSize() const { return m_fArrowSize; }
    // The two arrow glyphs, made on first use (only vertices and marking
    // lines draw them).
    CArrow& GetArrow1() { return Arrows().arrow1; }
    CArrow& GetArrow2() { return Arrows().arrow2; }
    void SetMprSide(int n) { m_nMprSide = n; }
    int GetMprSide() const { return m_nMprSide; }
    void SetPlatz(int n) { m_nPlatz = n; }
    int GetPlatz() const { return m_nPlatz; }
    void SetTextIdC(int n) { m_nTextIdC = static_cast<int8_t>(n); }
    int GetTextIdC() const { return m_nTextIdC; }
    void SetMacroObjectNumber(int n) { SetRare(&RareValues::nMacroObjectNumber, n); }
    int GetMacroObjectNumber() const { return Rare().nMacroObjectNumber; }
    void SetMacroFileIndex(int n) { SetRare(&RareValues::nMacroFileIndex, n); }
    int GetMacroFileIndex() const { return Rare().nMacroFileIndex; }
    void SetMacroRunTag(int n) { SetRare(&RareValues::nMacroRunTag, n); }
    int GetMacroRunTag() const { return Rare().nMacroRunTag; }
    int GetWerkzeug() const { return Rare().nWerkzeug; }
    WZDBWerkzeug* GetWZDBWerkzeug() const { return Rare().pWZDBWerkzeug; }
    WZDBWerkzeug* GetWZDBWerkzeugPP() const { return Rare().pWZDBWerkzeug; }
    int GetLfd() const { return Rare().nLfd; }
    void SetLfd(int n) { SetRare(&RareValues::nLfd, n); }
    int GetNp() const;
    // ---- tool assignment and machine-program text (C3DObjectMpr.cpp) ----
    // Assigns the tool data when bAssign is set; (true, true, 0, 0, "", 0,
    // 0, 0, null) removes the assignment. The entry is not owned.
    void SetTool(bool bAssign, bool bFlag, int nTool, int nOffset, const CString& strTool,
                 int nFeed, int nSpeed, CReal value, WZDBWerkzeug* pEntry);
    const CMprToolData* GetMprToolData() const { return Rare().pMprTool.get(); }
    void SetMprComponentNumber(int n);
    void SetNp(int n);
    // The text followed by the header lines XA, YA, ZA and EM (and ELA on
    // a beam).
    CString FormatMprHeader(const CString& strText);
    // The VA= tool lines: Werkzeug, Vorschub, Drehzahl, typ, b_typ/p_typ,
    // and the extra values and length of the assigned entry.
    CString FormatMprToolData();
    // "_" and the component number; version 1 puts the MPR side + 1 in
    // front.
    CString GetMprComponentName() const;
    void SetOrgTyp(int n) { m_nOrgTyp = n; }
    void SetOrgTypeCode(int n) { m_nOrgTyp = n; }
    int GetOrgTyp() const { return m_nOrgTyp; }
    // values the layer calculation stamps on every object
    void SetSubNumber(int n) { m_nSubNumber = n; }
    int GetSubNumber() const { return m_nSubNumber; }
    void SetMprVersion(int n) { m_nMprVersion = n; }
    int GetMprVersion() const { return m_nMprVersion; }
    void SetLayerFlag(int n) { m_nLayerFlag = static_cast<int8_t>(n); }
    int GetLayerFlag() const { return m_nLayerFlag; }
    void SetMprPointZ(CReal z) { SetRare(&RareValues::dMprPointZ, z); }
    CReal GetMprPointZ() const { return Rare().dMprPointZ; }
    bool GetAnwFlag() const { return m_bAnwFlag; }
    void SetAnwFlag(bool b) { m_bAnwFlag = b; }
    void SetOrgi(int n) { SetRare(&RareValues::nOrgi, n); }
    int GetOrgiRaw() const { return Rare().nOrgi; }
    int GetOrgi() const
    {
        const int n = Rare().nOrgi;
        return n <= 1 ? n : n % 2;
    }
    void SetAuxInt(int n) { SetRare(&RareValues::nAuxInt, n); }
    int GetAuxInt() const { return Rare().nAuxInt; }
    void SetCalcMark(int n) { SetRare(&RareValues::nCalcMark, n); }
    int GetCalcMark() const { return Rare().nCalcMark; }
    // reference plane
    void SetBezugsebene(int n) { m_nBezugsebene = n; }
    int GetBezugsebene() const { return m_nBezugsebene; }
    void SetBezugsebeneAndSaved(int n);
    int GetBezugsebeneSide() const { return m_nBezugsebene % 10; }
    int GetSavedBezugsebeneSide() const { return m_nBezugsebeneSaved % 10; }
    bool IsBezugsebeneSet() const { return m_nBezugsebene >= 1 && m_nBezugsebene <= 4; }
    bool IsBezugsebeneOdd() const { return m_nBezugsebene == 1 || m_nBezugsebene == 3; }
    bool IsBezugsebeneEven() const { return m_nBezugsebene == 2 || m_nBezugsebene == 4; }
    static int CalcBezugsebene(int nSide, int nSteps);
    void ApplyBezugsebene(int nSteps);
    // side counters (sides 1..6)
    void UpdateSideCounter(int nSide, int a, bool bSet, int b);
    int GetSideCount(int nSide) const;
    int GetMainSide();
    static float AngleFromVector(float x0, float y0, float x1, float y1, int* pnError);

    // ---- drawing (non-virtual) -------------------------------------------
    void DrawOnParent(CReal x, CReal y, CReal z, int nSide);
    void DrawPlaced(float x, float y, float z, int nSide);
    void DrawOnBeam(float x, float y, float z, int nSide);
    bool GetBeamAlignment(C3DObject* pPart, float* pX, float* pY, float* pZ);
    bool ApplyFaceRotation(int nSide, float* pAx, float* pAy, float* pAz);
    int GetDisplayList1() const { return m_nDisplayList1; }
    int GetDisplayList2() const { return m_nDisplayList2; }
    // Record into list 1 or 2: replays the list when it exists, else
    // records it while drawing. Returns true when it replayed.
    bool CallOrBeginList(int& nList);
    void EndList();
    // Deletes one list of this object in the context that recorded it.
    void ReleaseList(int& nList);
    // A renumbering keeps the lists: they hold the object's second pick
    // name (its first one plus 1), which the choice among hits never
    // reads; the first one is loaded before the lists are replayed.

    static uint32_t s_nIdCounter;   // last id handed out
    static uint32_t s_nLastOwnedId; // counter when an owned object was last made or destroyed

protected:
    void DrawBody(); // solid (+ edges) or wireframe, by the style flags
    void OperationOffset(float H, float W, float x, float y, float z, int nSide, float off[3],
                         float lbl[3]);
    void BeamFaceOffset(int nSide, float ox, float x, float y, float z, float f[3]);
    void TurnOntoFace(int nSide);

    struct ArrowPair
    {
        CArrow arrow1{nullptr};
        CArrow arrow2{nullptr};
    };
    ArrowPair& Arrows();
    // Sets up arrows just made, before SetArrowSize's radius is applied: a
    // class whose arrows differ from the default does it here, so that no
    // object pays for arrows it never shows.
    virtual void SetUpArrows(ArrowPair&) {}
    // The arrows when they were made, else null.
    ArrowPair* PeekArrows() const { return Rare().pArrows.get(); }

    // Values few objects set (labels, saw cuts, macro runs, tool data,
    // drawing extras): one block made on the first value that differs from
    // its default, so that the many objects that never set one carry a null
    // pointer for them all. Reading an absent block reads the defaults.
    struct RareValues
    {
        static void* operator new(size_t n) { return ZavPoolAllocate(n); }
        static void operator delete(void* p, size_t n) noexcept { ZavPoolRelease(p, n); }
        RareValues() = default;
        // The values a copy takes: macro numbers, saw-cut values and
        // referrers start afresh; arrows and tool data are copied.
        RareValues(const RareValues& src);
        RareValues& operator=(const RareValues&) = delete;
        ~RareValues();

        std::unique_ptr<ArrowPair> pArrows; // owned glyphs, made on first use
        // Tool assignment and MPR numbers beyond the tool number and entry;
        // made on the first assignment.
        std::unique_ptr<CMprToolData> pMprTool;
        WZDBWerkzeug* pWZDBWerkzeug = nullptr;
        CReal dSawCutValue1, dSawCutValue2;
        CReal dSaege3DBreite, dSaege3DBreiteA;
        CReal dMprPointZ;
        CReal dLengthExtra1, dLengthExtra2; // allowances beyond the length
        int nSideCount[6] = {0, 0, 0, 0, 0, 0};
        int nSawParam[4] = {1, 0, 0, 0};
        int nWerkzeug = INT_MIN;
        int nMacroFileIndex = -1;
        int nMacroObjectNumber = -1;
        int nMacroRunTag = -1;
        int nUmgekantet = 0;
        int nDrawPercent = 100;
        int nLfd = 0;
        int nOrgi = 0;
        int nAuxInt = 0;
        int nCalcMark = 0;
        float fTextSize = 80.0f;
        int nLabelX = INT_MIN; // window coordinates, INT_MIN = unset
        int nLabelY = INT_MIN;
        int nMarkerColor = 0;
        float fMarkerRadius = 50.0f;   // model units
        int nMarkerDrawStyle = 100012; // GLU_FILL
        int nMarkerAlpha = 50;         // 0..255
        float fLabelDepth = 1.0f;      // window depth
        bool bLabelPosValid = false;
        bool bMarkerSphere = true;
    };
    // The module, unit and reference saw-cut links, which many objects have
    // without any other rare value, and the rare values, made on the first
    // value that differs from its default: an object in a unit or module
    // carries the links alone.
    struct RareBlock
    {
        static void* operator new(size_t n) { return ZavPoolAllocate(n); }
        static void operator delete(void* p, size_t n) noexcept { ZavPoolRelease(p, n); }
        RareBlock() = default;
        RareBlock(const RareBlock& src);
        RareBlock& operator=(const RareBlock&) = delete;
        ~RareBlock();

        C3DObject* pParentModul = nullptr;
        C3DObject* pParentUnit = nullptr;
        C3DObject* pParentRBE = nullptr;
        std::unique_ptr<RareValues> pValues;
    };
    static const RareValues s_rareDefaults;
    bool HasRareValues() const { return m_pRare && m_pRare->pValues; }
    const RareValues& Rare() const { return HasRareValues() ? *m_pRare->pValues : s_rareDefaults; }
    RareValues& MutableRare();
    C3DObject* LinkOf(C3DObject* RareBlock::*pLink) const
    {
        return m_pRare ? m_pRare.get()->*pLink : nullptr;
    }
    // Sets a link; a null link on an object without the block leaves it
    // unmade.
    void SetLinkOf(C3DObject* RareBlock::*pLink, C3DObject* p);
    template <class T>
    static bool IsSameValue(const T& a, const T& b)
    {
        return a == b;
    }
    // Bit for bit, so that -0 is kept.
    static bool IsSameValue(const CReal& a, const CReal& b)
    {
        return std::bit_cast<uint64_t>(a.GetValue()) == std::bit_cast<uint64_t>(b.GetValue());
    }
    static bool IsSameValue(const float& a, const float& b)
    {
        return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
    }
    // Sets a rare value; a default value on an object without the block
    // leaves it unmade.
    template <class T>
    void SetRare(T RareValues::*pMember, const T& value)
    {
        if (!HasRareValues() && IsSameValue(value, s_rareDefaults.*pMember))
            return;
        MutableRare().*pMember = value;
    }

protected:
    // What a save reads of each object comes first, beside the object's
    // table pointer: its line and the flags that tell whether the line is
    // written as it stands. A save, which finds a large element out of the
    // caches, then fetches one cache line of most objects instead of three.
    // Eight flags, so that nothing pads.
    CString m_strText; // record line without the deactivation prefix
    bool m_bHidden = false;
    bool m_bDeactivated = false;
    bool m_bShowLabels = true;
    bool m_bSpreadable = true;
    bool m_bDrawn = true;
    bool m_bDrawWire = false;
    bool m_bDrawSolid = true;
    bool m_bShowEdges = true;
    // Then what a walk over every object reads or sets of each (a change
    // of the element's side, the end of a restore, the bounds): its code,
    // validity, line, side and layer flags and height, which with the
    // above take the first 48 bytes, at most two cache lines.
    int m_nTyp;
    int nUngueltig = 0;
    uint32_t m_nId = 0;
    // Small codes: each takes a few values only.
    int8_t m_nElementSide = 0; // 0 inside, 1 outside
    int8_t m_nSelectState = 0; // 0 not selected, else a small state
    int8_t m_nTextIdC = 0;     // 0 or 1
    int8_t m_nLayerFlag = 0;   // 0 or 1
    // Kept in order of size, so that nothing pads.
    CReal nHoehe, nBreite, nLaenge;
    std::unique_ptr<RareBlock> m_pRare;
    CReal m_dX, m_dY, m_dZ;
    CString m_strName;
    CString m_strOrgText;
    // saved copies
    CString m_strTextSaved;
    CReal m_dXSaved, m_dYSaved, m_dZSaved;
    CReal nLaengeSaved, nBreiteSaved, nHoeheSaved;
    CString m_strNameSaved;
    C3DObject* m_pOrgBauteil = nullptr; // saved part; cleared when that part dies
    // The objects whose saved part this one is, chained through their own
    // links below, so that none keeps a dangling pointer after this one
    // dies; a referrer joins and leaves without an allocation or a search.
    C3DObject* m_pFirstOrgReferrer = nullptr;
    C3DObject* m_pNextOrgReferrer = nullptr; // in the saved part's chain
    C3DObject* m_pPrevOrgReferrer = nullptr;
    C3DObject* m_pParentBT = nullptr;
    CZavFile* m_pZavFile;             // owner, may be null
    void* m_pListContext = nullptr;   // GL context that recorded lists 1 and 2
    POSITION m_aDrawListPos[3] = {};  // see GetDrawListPos; a copy is in none
    POSITION m_posCategory = nullptr; // see GetCategoryPos; a copy is in none
    int m_nLayerNumber = 0;
    int m_nBezugsebene = 0; // units digit: side 1..4
    int m_nBezugsebeneSaved = 0;
    int m_nOrgTyp = ZavTyp::kNone; // second type code
    float m_fLineWidthDelta = 0.0f;
    int m_nMprSide = 9;
    int m_nPlatz = 0;
    float m_fArrowSize = 0.0f;
    int m_nDisplayList1 = -1; // GL list ids, -1 = none
    int m_nDisplayList2 = -1;
    int m_nColor = 1; // palette indexes
    int m_nColorSelected = 3;
    int nIndex = 0;
    int m_nTypSaved = ZavTyp::kNone;
    int m_nOrgTypSaved = ZavTyp::kNone;
    // further values other record code keeps on every object
    int m_nOriginalIndex = 0;
    int m_nSubNumber = 0;
    int m_nMprVersion = 0;
    int nIndexSaved = 0;
    float m_fScreenX = 0.0f, m_fScreenY = 0.0f, m_fScreenDepth = 0.0f;
    uint32_t m_nNumberingRound = 0; // see GetNumberingRound; a copy has none

public:
    // child lists, owned (not their objects); each made on first use, one
    // flag each until then
    CChildListPtr m_plSZ;
    CChildListPtr m_plKN;
    CChildListPtr m_plKER;
    CChildListPtr m_plBO;
    CChildListPtr m_plNR;
    CChildListPtr m_plPSG;
    CChildListPtr m_plPAF;
    CChildListPtr m_plMPL;
    CChildListPtr m_plPSF;
    CChildListPtr m_plPML;
    CChildListPtr m_plFR;
    CChildListPtr m_plRBE;
    CChildListPtr m_plSG;
    CChildListPtr m_plPSZ;
    CChildListPtr m_plPZF;
    CChildListPtr m_plPF;
    CChildListPtr m_plNC;
    CChildListPtr m_plPresse;
    CChildListPtr m_plBefest;

protected:
    // The allowances GetTotalLength adds to the length.
    void SetLengthExtras(CReal a, CReal b);
    // Sets the part pointer, keeping the element's index of who points at
    // whom; the module, unit and reference saw cut setters keep it too.
    void SetLink(C3DObject*& rSlot, C3DObject* p);
    void NoteLinkChange(C3DObject* pOld, C3DObject* pNew);
    // Further flags, kept together with the child lists so that they pack.
    bool m_bInModulList : 1 = false;
    bool m_bZFlag2 : 1 = true;
    bool m_bDeactivatedSaved : 1 = false;
    bool m_bAutoZ : 1 = true;
    bool m_bAnwFlag : 1 = false;
    // Every object's pick name is kPickBase + drawn id * kPickStride.
    static constexpr int kPickBase = 5000;
    static constexpr int kPickStride = 20;

private:
    // Counts the change and tells the owner, whose kept lines follow it.
    void NoteLineEdit();
    void SetDrawingFlag(bool& bFlag, bool b)
    {
        if (bFlag != b)
        {
            ++s_nDrawingChanges;
            NoteDrawingChange();
        }
        bFlag = b;
    }
    void SetOwnedDrawingFlag(bool& bFlag, bool b)
    {
        if (bFlag != b)
        {
            ++s_nDrawingChanges;
            if (!TakesDrawingFlagsFromOwner())
                NoteDrawingChange();
        }
        bFlag = b;
    }
    static uint64_t s_nDrawingChanges;
    // The object whose destructor runs (the innermost one), told no change.
    static const C3DObject* s_pEnding;
    class EndingScope
    {
    public:
        explicit EndingScope(C3DObject* pObject);
        ~EndingScope();
        EndingScope(const EndingScope&) = delete;
        EndingScope& operator=(const EndingScope&) = delete;

    private:
        const C3DObject* m_pPrevious;
    };
    static uint64_t s_nSelectionListDeletions;
    static uint64_t s_nUnprojects;
    void DeleteChildLists();
    void TakeNewId();
    void Register();
    void RegisterNew();
    void Unregister();
    void UnlinkFromOwner();
    void ForgetLinksTo(const C3DObject* pDead);
    // The element's index of who points at whom, null without an element.
    CZavLinkIndex* LinkIndex() const;
    // This object's part, module, unit and reference saw cut leave the index.
    void ReleaseLinks();
    // Out of the lists of every listed part, for an object without a part.
    void LeaveEveryListedPart();
    // Whether an object of the element's lists still knows this one.
    bool IsKnownInLists();
    void LinkOrgBauteil(C3DObject* p);
    void UnlinkOrgBauteil();
    CObListChecked* ChildListForType(int nTyp) const;
};
