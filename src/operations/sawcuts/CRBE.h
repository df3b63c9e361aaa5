// CRBE: the saw-cut reference on a beam (record RBE, type code 98) and the
// base of the saw cut CSG: a reference point, a rotation and a tilt angle
// (in the program's own and in the CAD convention) on one side of its
// beam. Reads and rebuilds its RBE line, computes and draws the polygon in
// which its cut plane meets the beam's box, is the reference frame of the
// PAF and PZF millings that follow it, and is placed anew when its beam
// turns up turned by a quarter turn (CRBEPlacement.cpp).
#pragma once

#include "core/CPosition.h"
#include "core/ZavTyp.h"
#include "model/CBearbeitung.h"
#include "operations/polygon/CPolygonReference.h"
#include "zavfile/CZavField.h"

class CObList;
struct CZavRecordType;

class CRBE : public CBearbeitung, public CPolygonReference
{
public:
    // What the element needs of the class: its codes, reader, factory
    // entries and hooks.
    static const CZavRecordType& RecordType();
    // The fields of an RBE line: x, y, z, alpha, gamma, e, s.
    static const CZavField kFields[];
    // The contour preparation of the PZF milling that follows a placed
    // reference (its class sets it; nothing is prepared while none is set).
    using PrepareContourFn = void (*)(C3DObject* pMilling);
    static void SetContourPreparation(PrepareContourFn pfn);
    static PrepareContourFn GetContourPreparation();

    CRBE(CZavFile* pOwner, int nTyp = ZavTyp::kRBE);
    CRBE(const CRBE& src);
    ~CRBE() override;

    // ---- object interface ---------------------------------------------------
    bool IsBalkenBearbeitung() override;
    void Recalculate() override;
    void SaveState() override;
    void CalcGeometry() override;
    void SetParentBauteil(C3DObject* pPart) override;
    void DetachFromParent() override;
    void UpdateFromParent() override;
    CString GetInfoText() override;
    void Render() override;
    void RestoreSize() override;
    void DrawSolid() override;
    void DrawWireframe() override;
    CReal GetDX() override { return dX; }
    CReal GetDY() override { return dY; }
    CReal GetDZ() override { return dZ; }
    CReal GetDrehwinkel() override { return dDrehwinkel; }
    // The tilt in the own convention, or converted to the CAD convention.
    CReal GetNeigungswinkel(bool bRelk) override;

    // ---- record ---------------------------------------------------------------
    using C3DObject::SetFromZavLine;
    // Reads an RBE line ("the keyword, one blank and the rest") on a beam.
    virtual void SetFromZavLine(const CString& strLine, C3DObject* pPart);
    // Stores the values and rebuilds the line (written as passed, kept
    // folded); nothing without a text.
    void SetFromValues(int nId, CReal x, CReal y, CReal z, CReal alpha, CReal gamma, int e, int s);
    // Rebuilds the line from the values as the record dialog shows them:
    // the tilt in the convention of s and s kept (the recalculation writes
    // the own convention with s = 0).
    virtual void RebuildShown();

    // ---- values ---------------------------------------------------------------
    void SetXYZ(CReal x, CReal y, CReal z);
    void SetDX(CReal v);
    void SetDY(CReal v);
    void SetDZ(CReal v);
    CReal GetRelkNeigungswinkel() const override { return dRelkNeigungswinkel; }
    CReal GetRelkNeigungswinkelSaved() const { return dRelkNeigungswinkelSaved; }
    int GetParamS() const { return m_bRelkNeigungswinkel; }
    CReal GetOrigDX() const override { return dXOrig; }
    CReal GetOrigDY() const override { return dYOrig; }
    CReal GetOrigDZ() const override { return dZOrig; }
    CReal GetOrigDrehwinkel() const override { return dDrehwinkelOrig; }
    CReal GetOrigNeigungswinkel() const override { return dNeigungswinkelOrig; }
    int GetOrigSide() const override { return nBezugsebeneOrig % 10; }
    const CPosition& GetXYZ() const { return dXYZ; }
    void SetDrehwinkelRaw(CReal a);
    void SetDrehwinkel(CReal a);
    void SetNeigungswinkelRaw(CReal a, int nRelk);
    void SetNeigungswinkel(CReal a, int nRelk);

    // ---- section polygon --------------------------------------------------------
    // Largest and smallest part x of the section polygon; dX without one.
    CReal EvalPointListA() override;
    CReal EvalPointListB() override;
    int GetSectionPointCount() const { return m_nSectionPointCount; }
    const float* GetSectionPoint(int i) const { return m_fSectionPoints[i & 7]; }
    int GetSectionPointEdge(int i) const { return m_nSectionPointEdges[i & 7]; }

    // ---- followers and placement -------------------------------------------------
    C3DObject* FindChildByParentRBE(CObList* pList);
    BOOL HasPZF(C3DObject* pObject);
    // Places the reference anew when its part turned (mode 0 only).
    BOOL CheckPlacement(int nMode, C3DObject* pPart);
    BOOL TransformForMachine();

protected:
    // The record text, the part's size and the fields of the table from a
    // line; the reference point, the rotation and the plane stored with
    // their saved copies. The tilt is left as read, for the class's rule.
    void ReadFields(const CString& strLine, C3DObject* pPart, CZavFieldTable fields);
    // The values passed to SetFromValues, as the line writes them.
    void StoreLineValues(CReal x, CReal y, CReal z, CReal alpha, CReal gamma, int e, int s);
    // The steps that the machine-side placement of CRBE and CSG share: the
    // angles on an end face (a quarter turn more, the tilt anew from the
    // CAD tilt), a rotation of 360 or more or below 0 brought back, and the
    // swap of width and height with the new side and reference point.
    bool IsOnEndFace() const;
    void PlaceAnglesOnEndFace();
    void WrapRotation();
    void PlaceCrossSection();
    // True when a placement is due for the part: its width differs from
    // the width of the part of origin and from this object's own, and no
    // placement was made for that width since the last saved state.
    bool IsPlacementDue(C3DObject* pPart);
    void MarkPlaced(C3DObject* pPart);

    int m_nSectionPointCount = 0;
    float m_fSectionPoints[8][3] = {};
    CReal dX, dY, dZ;
    CReal dDrehwinkel, dNeigungswinkel, dRelkNeigungswinkel;
    CReal dDrehwinkelSaved, dNeigungswinkelSaved, dRelkNeigungswinkelSaved;
    CReal dXOrig, dYOrig, dZOrig, dDrehwinkelOrig, dNeigungswinkelOrig;
    int nBezugsebeneOrig = 0;
    int m_bRelkNeigungswinkel = 0;
    CPosition dXYZSaved;
    CPosition dXYZ;
    int m_nSectionPointEdges[8] = {};
    // The part width the last placement was made for; NaN: none since the
    // last saved state.
    double m_dPlacedForWidth;

private:
    void CarryFollowerOut(C3DObject* pMilling);
    void CarryFollowerIn(C3DObject* pMilling);
};
