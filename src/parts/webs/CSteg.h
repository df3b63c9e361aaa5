// CSteg: the web records OG (top plate), UG (bottom plate), LS
// (longitudinal stud), QS (cross stud) and EBT (built-in part). A box from
// its reference point: QS always and EBT when shorter than wide stand
// upright, with the length along y. Record, properties and children
// (CSteg.cpp); drawing (CStegDraw.cpp); line intersection (CStegIntersect.cpp).
#pragma once

#include "core/CPositionDouble.h"
#include "parts/beams/CBalken.h"

struct CZavField;
struct CZavRecordType;

class CSteg : public CBalken
{
public:
    CSteg(CZavFile* pOwner, int nTyp);
    CSteg(const CSteg& src);
    CSteg& operator=(const CSteg&) = delete;

    ~CSteg() override;
    CString DumpState(const CString& strHeading) override;
    bool IsSteg() override { return true; }
    void Recalculate() override;
    void ShiftAboveLayer(int nSide, int nLayer, CReal dz) override;
    int GetLayerIndex(int) override { return 10; }
    CPosition GetOrigin() override { return tPositionSaved; }
    void SetOrigin(CPosition pos) override { tPositionSaved = pos; }
    void RestoreState(bool bRedraw, bool bOperations, bool bArg) override;
    void SaveState() override;
    void CalcGeometry() override;
    void DetachFromParent() override {}
    void CollectInto(CPtrList* pList) override;
    void MoveBy(CReal dx, CReal dy, CReal dz) override;
    void DeleteDisplayLists() override;
    bool IsUprightEBT() override;
    void ToggleDeactivated(bool bPropagate) override;
    void SetDeactivated(bool bFlag, bool bPropagate) override;
    float GetEdgeAngle() override { return IsUpright() ? 90.0f : 0.0f; }
    float GetMiddleLineAngle() override { return GetEdgeAngle(); }
    float GetEdgeAngle2() override { return GetEdgeAngle(); }
    bool IsUpright() override;
    void Deselect() override;
    CString GetInfoText() override;
    CReal GetYLU() override { return tPosition.GetY(); }
    CReal GetXLU() override { return tPosition.GetX(); }
    CReal GetZLU() override { return tPosition.GetZ(); }
    CReal GetYRU() override { return tPosition.GetY(); }
    CReal GetXRU() override;
    CReal GetZRU() override { return tPosition.GetZ(); }
    void DrawSolid() override;
    void DrawWireframe() override;
    void DrawEdges(int nColor) override;
    void SetBaseZ(CReal z) override;

    // Rebuilds the record line and sets every value; bAbsolute: x, y, z are
    // element coordinates (a member of a module). A name the record cannot
    // hold is refused.
    virtual void BuildZavLine(int nId, int nTyp, CReal lx, CReal by, CReal hz, CReal x, CReal y,
                              CReal z, int nIndex, const CString& strName, BOOL bAbsolute);
    // Parses the record line; mx, my, mz: the origin of the enclosing module.
    virtual void SetFromZavLine(const CString& strLine, CReal mx, CReal my, CReal mz);
    void SetFromZavLine(const CString& strLine, int dx, int dy) override;

    void SetReferencePoint(CReal x, CReal y, CReal z);
    void SetPosition(CReal x, CReal y, CReal z) { SetReferencePoint(x, y, z); }
    void UpdateOperations();
    void UpdateSZOperations();
    void RestoreOperationsOfType(int nTyp, bool bArg);
    int GetListMark() const { return m_nListMark; }
    CReal GetListLength() const { return m_rListLength; }
    CReal GetStoredLength() { return GetSavedLaenge(); }
    const float* GetCorners() const { return m_fCorner; }
    // The colour index the faces are drawn in: a cross stud that is not
    // selected takes its colour from the last digit of its index.
    int GetFaceColor() const;
    // The points where the segment pos1-pos2 meets the box in the web's own
    // frame (lengthened by 80 for a case of 10 to 19, by its length from
    // 20). Point 1 and point 2 in face order; a single point comes back as
    // point 2 with point 1 empty (2147483647).
    CPositionDouble IntersectLineWithPart(int nCase, CPosition pos1, CPosition pos2);
    static CString KeywordOf(int nTyp);

    static const CZavRecordType& RecordType();
    // The record line's fields, in column order: sizes, the module-relative
    // x, y, the index, the name and the optional z (the offsets hold x, y
    // and z as the line gives them; the values by index and the slots take
    // the position relative to the module).
    static const CZavField kFields[];
    static BOOL ReadRecord(C3DObject* p, const CString& strText, const CPosition& origin);
    static void SetFactoryValues(C3DObject* p, C3DObject* pTemplate, CReal z);

private:
    // The position's coordinates relative to the module, for the table.
    struct FieldRows;

    void DrawFaces();
    void MarkReference();
    template <class F>
    void ForEachChild(F f);
    CPosition ModuleOrigin();

    CString m_strLastStegDump;
    float m_fCorner[8 * 3] = {};
    CPosition tPosition;
    int m_nListMark = 0;
    CPosition tPositionSaved;
    CReal m_rListLength;
};
