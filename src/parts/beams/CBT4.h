// CBT4: the four-corner beam, record BT4 (type code 7). Reads and rebuilds
// its record line (CBT4.cpp), keeps its corners and their own-frame second
// set with the length (CBT4Corners.cpp), answers its property table and info
// text (CBT4Properties.cpp), draws, moves and collects itself with its
// operations (CBT4Draw.cpp, CBT4Operations.cpp) and intersects a line with
// its body (CBT4Intersect.cpp).
//
// Most of the work walks the corners in outline order (LinksUnten,
// [MitteUnten,] RechtsUnten, RechtsOben, [MitteOben,] LinksOben), so that
// the six-corner CBT6 shares it and overrides only what differs.
#pragma once

#include "core/CPositionDouble.h"
#include "core/ZavKeyword.h"
#include "core/ZavTyp.h"
#include "parts/beams/CBalken.h"
#include "zavfile/CZavField.h"

struct CZavRecordType;

class CBT4 : public CBalken
{
public:
    CBT4(CZavFile* pOwner, int nTyp = ZavTyp::kBT4);
    CBT4(const CBT4& src);
    CBT4& operator=(const CBT4&) = delete;

    // ---- C3DObject overrides, in slot order --------------------------------
    ~CBT4() override;
    void Recalculate() override;
    void ShiftAboveLayer(int nSide, int nLayer, CReal dz) override;
    int GetLayerIndex(int nSide) override;
    void SaveState() override;
    void CalcGeometry() override;
    void DetachFromParent() override;
    void CollectInto(CPtrList* pList) override;
    void MoveBy(CReal dx, CReal dy, CReal dz) override;
    void DeleteDisplayLists() override;
    void ToggleDeactivated(bool bPropagate) override;
    void SetDeactivated(bool bFlag, bool bPropagate) override;
    CReal GetXLO() override;
    CReal GetYLO() override;
    CReal GetXRO() override;
    CReal GetYRO() override;
    float GetBaseAngle() override;
    float GetAngleA() override;
    float GetEdgeAngle() override;
    float GetMiddleLineAngle() override;
    float GetEdgeAngle2() override;
    bool IsUpright() override;
    void Deselect() override;
    bool IsMachineObject() override;
    CString GetInfoText() override;
    bool TestRect(CReal x0, CReal y0, CReal x1, CReal y1) override;
    void GetOutlineRect(CReal* pX0, CReal* pY0, CReal* pX1, CReal* pY1) override;
    CPosition GetMaxCorner() override;
    CPosition GetMinCorner() override;
    CReal GetYLU() override;
    CReal GetXLU() override;
    CReal GetZLU() override;
    CReal GetYRU() override;
    CReal GetXRU() override;
    CReal GetZRU() override;
    CReal GetHalfExtentX() override;
    CReal GetHalfExtentY() override;
    CReal GetPropertyValue(int nIndex) override;
    CString GetPropertyString(int nIndex) override;
    bool SetPropertyValue(int nIndex, CReal value) override;
    bool SetPropertyString(int nIndex, const CString& value) override;
    void DrawSolid() override;
    void DrawWireframe() override;
    void DrawEdges(int nColor) override;

    // ---- CBalken ---------------------------------------------------------------
    // Sets the Z of every corner, recomputes the drawing vertices and hands
    // the Z on to the SZ operations.
    void SetBaseZ(CReal z) override;

    // ---- introduced ------------------------------------------------------------
    // Corners: LinksUnten, RechtsUnten, RechtsOben, LinksOben (x, y, z each);
    // bElement: the corners are element coordinates (module members only).
    virtual void SetGeometry(int nIgnored, CReal L, CReal B, CReal H, const double* pCorners,
                             int nIndex, const CString& strName, bool bElement);
    virtual CReal GetZLO();
    // 1 RechtsUnten, 2 RechtsOben, 3 LinksOben, any other LinksUnten.
    virtual CPosition GetCorner(int nIndex);
    // Reads the record line (module origin x, y, z; first reading).
    virtual void SetFromZavLine(const CString& strLine, CReal dx, CReal dy, bool bFirst, CReal dz);
    virtual CReal GetLinksUnten2Y() { return LinksUnten2.GetY(); }
    virtual CReal GetLinksUnten2X() { return LinksUnten2.GetX(); }
    virtual CReal GetLinksUnten2Z() { return LinksUnten2.GetZ(); }
    virtual CReal GetLinksOben2Y() { return LinksOben2.GetY(); }
    virtual CReal GetLinksOben2X() { return LinksOben2.GetX(); }
    virtual CReal GetLinksOben2Z() { return LinksOben2.GetZ(); }
    virtual CReal GetRechtsUnten2Y() { return RechtsUnten2.GetY(); }
    virtual CReal GetRechtsUnten2X() { return RechtsUnten2.GetX(); }
    virtual CReal GetRechtsUnten2Z() { return RechtsUnten2.GetZ(); }
    virtual CReal GetRechtsOben2Y() { return RechtsOben2.GetY(); }
    virtual CReal GetRechtsOben2X() { return RechtsOben2.GetX(); }
    virtual CReal GetRechtsOben2Z() { return RechtsOben2.GetZ(); }
    virtual CPosition GetCorner2(int nIndex);

    void SetFromZavLine(const CString& strLine, int n1, int n2) override;
    void SetCornersInPlane(CReal xlu, CReal ylu, CReal xru, CReal yru, CReal xro, CReal yro,
                           CReal xlo, CReal ylo);
    // Order LinksUnten, LinksOben, RechtsUnten, RechtsOben; nothing else.
    void SetCorners(const CPosition& lu, const CPosition& lo, const CPosition& ru,
                    const CPosition& ro);
    void CalcBezugspunkt(CReal xlu, CReal ylu, CReal xru, CReal yru, CReal xro, CReal yro,
                         CReal xlo, CReal ylo);
    void PassBaseZToSZ();
    // x, y, z + dz of each corner in outline order (3 values a corner).
    void GetCornerArray(double* pCorners, CReal dz);
    // The second corner set and the length from the corners as they are.
    void UpdateLengthFromCorners() { CalcSecondCornerSet(); }
    void UpdateOperations();
    bool RecordLengthMatches();
    CReal GetRechtsObenZ() const { return RechtsOben.GetZ(); }
    const CPosition& GetReferencePoint() const { return m_posReference; }
    bool IsSavedLengthSet() const { return m_bSavedLaengeSet; }
    const float* GetVertices() const { return m_fVertices; }
    // The points where the line through pos1 and pos2 meets the body (a
    // case code of 10 and more lengthens the body, Part of the saw cuts).
    CPositionDouble IntersectLineWithPart(int nCase, CPosition pos1, CPosition pos2);

    // ---- element hooks (the record type's entries) ---------------------------------
    // What the element needs of BT4 records, in one descriptor.
    static const CZavRecordType& RecordType();
    // The factory's values: the template's sizes, index and corners, else
    // all corners at (0, 0); z is the layer height; the type's name.
    void SetFactoryValues(C3DObject* pTemplate, CReal z);
    // The reader's hand-off: the record text and the enclosing module's origin.
    static BOOL ReadFromElement(C3DObject* pObject, const CString& strText,
                                const CPosition& origin);
    // A complete copy of a BT4 or BT6 with copies of its operations.
    static C3DObject* CloneBeam(const C3DObject* pObject);
    // The layer calculation's base height of a beam with automatic z.
    static void SetLayerZ(C3DObject* pObject, CReal z);

    // ---- the corners in outline order (shared with CBT6) -------------------------
    virtual int GetCornerCount() const { return 4; }
    // Corner k of the outline order, first and second set.
    virtual CPosition& OutlineCorner(int k);
    virtual CPosition& OutlineCorner2(int k);
    // The corners in the order of the corner check (LinksUnten, LinksOben,
    // [MitteOben,] RechtsOben, RechtsUnten[, MitteUnten]).
    virtual CPosition& CheckCorner(int i);
    // The keyword and the labels of the outline corners ("lu", "ru", ...).
    virtual const wchar_t* GetKeyword() const { return ZavText::KeywordOf(ZavTyp::kBT4); }
    virtual const wchar_t* CornerLabel(int k) const;
    // The fields of the record line: length, width, height, the corners in
    // outline order (read and written relative to the module), index, name
    // and the optional z of LinksUnten.
    virtual CZavFieldTable FieldTable() const;

    static const CZavField kFields[];

    CPosition LinksOben, RechtsOben, RechtsUnten, LinksUnten;
    CPosition LinksOben2, RechtsOben2, RechtsUnten2, LinksUnten2;

protected:
    // Outline-order versions of the record steps.
    void ReadRecord(const CString& strLine, CReal dx, CReal dy, bool bFirst, CReal dz);
    void RebuildRecord(CReal L, CReal B, CReal H, const double* pCorners, int nIndex,
                       const CString& strName, bool bElement);
    void PlaceRebuiltCorners(const double* pCorners, bool bElement, const CPosition& origin);
    // xy: 2 × corner count values in outline order.
    void SetOutlineInPlane(const double* xy);
    virtual void CalcSecondCornerSet();
    virtual void CalcReferencePoint(const double* xy);
    virtual void SetSavedLengthFlag(bool b) { m_bSavedLaengeSet = b; }
    virtual bool GetSavedLengthFlag() const { return m_bSavedLaengeSet; }
    // The record's x, y with left and right exchanged.
    virtual void SwapSides(double* xy) const;
    virtual void SaveAfterRecalculate();
    bool IsCounterClockwise();
    // The vertex cache that CalcGeometry fills and the lists draw from.
    virtual float* VertexCache();
    // The face and edge primitives over the vertex cache.
    virtual void DrawFaceList();
    virtual void DrawEdgeList();
    void DrawFaces();
    // Leader line (when selected) and window position of LinksUnten.
    void MarkLinksUnten();
    void CopyOperationsFrom(const CBT4& src);

    // One face of the body for the line intersection: 4 or 6 corners in
    // order around the face.
    struct BodyFace
    {
        int nCorners = 4;
        CPosition c[6];
    };
    // The lengthening of the body at both ends for a case code.
    CReal LengtheningOf(int nCase);
    // Tests the faces in order and combines their meeting points.
    static CPositionDouble IntersectFaces(const BodyFace* pFaces, int nFaces, const CPosition& pos1,
                                          const CPosition& pos2);

    bool m_bSavedLaengeSet = false;
    float m_fVertices[24] = {};
};
