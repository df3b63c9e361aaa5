// CModul: the MODUL (9) and ENDMODUL (11) records of a module, a
// prefabricated sub-assembly of wall parts. Parses and rebuilds both lines,
// keeps the box geometry and the pair links, passes deactivation and
// deselection to the members and draws the box (CModulDraw.cpp).
#pragma once

#include "model/C3DObject.h"
#include "zavfile/CZavField.h"

struct CZavRecordType;

class CModul : public C3DObject
{
public:
    // What the element needs of the class (its record-type descriptor).
    static const CZavRecordType& RecordType();
    CModul(CZavFile* pOwner, int nTyp);
    CModul(const CModul& src);
    CModul& operator=(const CModul&) = delete;

    // ---- C3DObject overrides, in slot order --------------------------------
    ~CModul() override;
    void Recalculate() override;
    void ShiftAboveLayer(int nSide, int nLayer, CReal dz) override;
    int GetLayerIndex(int nSide) override;
    CPosition GetOrigin() override;
    void SetOrigin(CPosition pos) override;
    void SaveState() override;
    void CalcGeometry() override;
    void SetDeactivated(bool bFlag, bool bPropagate) override;
    void Deselect() override;
    void Render() override;
    CReal GetYLU() override;
    CReal GetXLU() override;
    CReal GetZLU() override;
    CReal GetPropertyValue(int nIndex) override;
    CString GetPropertyString(int nIndex) override;
    bool SetPropertyValue(int nIndex, CReal value) override;
    bool SetPropertyString(int nIndex, const CString& value) override;
    void DrawSolid() override;
    void DrawWireframe() override;
    void DrawEdges(int nColor) override;

    // ---- added operations ----------------------------------------------------
    virtual void RebuildRecord(int nId, int nTyp, CReal L, CReal B, CReal H, CReal X, CReal Y,
                               CReal Z, const CString& strName);
    void SetFromZavLine(const CString& strLine, int x, int y) override;
    virtual void SetFromZavLine(const CString& strLine, int x, int y, int z);
    virtual CPosition GetOriginPosition();

    void SetBeginModul(CModul* p);
    void SetEndModul(CModul* p) { m_pEndModul = p; }
    CModul* GetBeginModul() const { return m_pBeginModul; }
    CModul* GetEndModul() const { return m_pEndModul; }
    // Links a copied pair to each other instead of to the source's records.
    static void RelinkCopiedPair(CModul* pBegin, CModul* pEnd);
    void SetOriginZ(CReal z);
    void SetOriginXY(CReal x, CReal y);
    void SetOriginXYZ(CReal x, CReal y, CReal z);
    // The copy of a member (web member or beam; null for other kinds). The
    // part classes install it; the copies go into the copy's member list
    // and the caller puts them into the element.
    using MemberCopier = C3DObject* (*)(const C3DObject& member);
    static void SetMemberCopier(MemberCopier pfn);
    static bool HasMemberCopier() { return s_pfnCopyMember != nullptr; }
    const float* GetCorners() const { return &m_fCorners[0][0]; }
    // The fields of the record's line (CZavField.h): the MODUL's, or the
    // ENDMODUL's as read.
    CZavFieldTable Fields() const;
    static const CZavField kFields[];
    static const CZavField kEndFields[];

    CObList* m_plBauteile;       // owned list; entries not owned
    float m_fCorners[8][3] = {}; // box corners, 1.0 margin
    CPosition m_posOrigin;
    CModul* m_pBeginModul = nullptr; // not owned
    CModul* m_pEndModul = nullptr;   // not owned
    CPosition m_posOriginSaved;

private:
    void DrawBoxFaces();
    static MemberCopier s_pfnCopyMember;
};
