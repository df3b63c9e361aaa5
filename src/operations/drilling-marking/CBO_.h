// CBO_: a drilling (records BOX, BOY and BOZ, type codes 12, 13 and 14), a
// cylindrical hole of diameter d and depth t along the x, y or z axis of
// its part. Reads and rebuilds its record line, follows its part and draws
// itself as a cylinder on the part's face chosen by its reference plane.
#pragma once

#include "model/CBearbeitung.h"
#include "model/CGLSharedList.h"
#include "zavfile/CZavField.h"

struct CZavRecordType;

class CBO_ : public CBearbeitung
{
public:
    // What the element needs of the class: its codes, reader, factory
    // entries and hooks.
    static const CZavRecordType& RecordType();
    // The fields of the line of BOX, BOY or BOZ.
    static CZavFieldTable FieldTableOf(int nTyp);

    // Stacks of the drawn cylinder at most, whatever the depth.
    static constexpr int kMaxStacks = 64;

    CBO_(CZavFile* pOwner, int nTyp);
    CBO_(const CBO_& src);
    ~CBO_() override;

    bool IsPlattenBearbeitung() override;
    bool IsBalkenBearbeitung() override;
    void Recalculate() override;
    void RestoreState(bool bRedraw, bool b2, bool b3) override;
    void SaveState() override;
    int GetLayerSide() override;
    int GetLayerNumber() override;
    void SetParentBauteil(C3DObject* pPart) override;
    void DetachFromParent() override;
    void Deselect() override;
    CString GetInfoText() override;
    void Render() override;
    void DrawSolid() override;
    void DrawWireframe() override;
    void DrawEdges(int nColor) override;
    void DeleteDisplayLists() override;
    virtual void SetFromValues(int nId, int nTyp, CReal x, CReal y, CReal z, CReal d, CReal t);

    using C3DObject::SetFromZavLine;
    // Reads a BOX, BOY or BOZ line ("the keyword, one blank and the rest").
    void SetFromZavLine(const CString& strLine, int nTyp, int nPartTyp, C3DObject* pPart);
    void RebuildRecord();

    CReal GetParamX() const { return m_dX; }
    CReal GetParamY() const { return m_dY; }
    CReal GetParamZ() const { return m_dZ; }
    CReal GetParamD() const { return m_dDurchmesser; }
    CReal GetParamT() const { return m_dTiefe; }
    void SetParamX(CReal v) { m_dX = v; }
    void SetParamY(CReal v) { m_dY = v; }
    void SetParamZ(CReal v) { m_dZ = v; }
    void SetParamD(CReal v) { m_dDurchmesser = v; }
    void SetParamT(CReal v) { m_dTiefe = v; }
    void SetPosition(CReal x, CReal y, CReal z);

    void AdjustZToPart();
    void FitToBoard();
    void MoveXYZ(CReal dx, CReal dy, CReal dz);

    // The number of stacks a cylinder of depth t is drawn with.
    static int StackCount(CReal t);

private:
    // The plane rule; bReading stores the saved copy as well.
    void SetPlaneFor(C3DObject* pPart, bool bReading);
    void DrawBody(bool bSolid);
    // The body under the hole's pick name, from the list of the holes of
    // its size; the list's id in the context is kept as the object's list
    // 1 (solid) or 2 (outline), which the hole does not own.
    void DrawSharedBody(bool bSolid);
    // Lets the bodies go; true when it held one.
    bool ReleaseBodies();
    // The field tables of the three keywords (a drilling's line carries the
    // two coordinates across its axis).
    struct FieldTables;
    CZavFieldTable Fields() const;

    CReal m_dDurchmesser;
    CReal m_dTiefe;
    // The bodies (outline, solid) this hole drew last, shared with the
    // holes of its size and depth.
    CGLSharedShapes::Handle m_body[2];
    CReal m_dSavedX, m_dSavedY, m_dSavedZ, m_dSavedDurchmesser, m_dSavedTiefe;
    int m_nSavedBezugsebene = 0;
};
