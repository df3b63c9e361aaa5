// CBT6: the six-corner beam, record BT6 (type code 8): a CBT4 with a middle
// corner on each end (MitteUnten, MitteOben), so that each end has two
// faces. It shares the four-corner beam's record, property, drawing and
// movement code through the outline-order corners and overrides what
// differs: the corner tables, the number texts, the reference point, the
// body's faces and the saved state after a recalculation.
#pragma once

#include "parts/beams/CBT4.h"

class CBT6 : public CBT4
{
public:
    explicit CBT6(CZavFile* pOwner);
    CBT6(const CBT6& src);
    CBT6& operator=(const CBT6&) = delete;

    // ---- C3DObject overrides -----------------------------------------------------
    ~CBT6() override;
    float GetMiddleLineAngle() override;

    // ---- CBT4 --------------------------------------------------------------------
    // Corners: LinksUnten, MitteUnten, RechtsUnten, RechtsOben, MitteOben,
    // LinksOben (x, y, z each).
    void SetGeometry(int nIgnored, CReal L, CReal B, CReal H, const double* pCorners, int nIndex,
                     const CString& strName, bool bElement) override;
    // 1 RechtsUnten, 2 RechtsOben, 3 LinksOben, 4 MitteUnten, 5 MitteOben,
    // any other LinksUnten.
    CPosition GetCorner(int nIndex) override;
    CPosition GetCorner2(int nIndex) override;
    void SetFromZavLine(const CString& strLine, CReal dx, CReal dy, bool bFirst, CReal dz) override;
    using CBT4::SetFromZavLine;

    virtual CReal GetMitteUnten2X() { return MitteUnten2.GetX(); }
    virtual CReal GetMitteUnten2Y() { return MitteUnten2.GetY(); }
    virtual CReal GetMitteUnten2Z() { return MitteUnten2.GetZ(); }
    virtual CReal GetMitteOben2Y() { return MitteOben2.GetY(); }
    virtual CReal GetMitteOben2X() { return MitteOben2.GetX(); }
    virtual CReal GetMitteOben2Z() { return MitteOben2.GetZ(); }

    CReal GetMitteUntenX() const { return MitteUnten.GetX(); }
    CReal GetMitteUntenY() const { return MitteUnten.GetY(); }
    CReal GetMitteUntenZ() const { return MitteUnten.GetZ(); }
    CReal GetMitteObenX() const { return MitteOben.GetX(); }
    CReal GetMitteObenY() const { return MitteOben.GetY(); }
    CReal GetMitteObenZ() const { return MitteOben.GetZ(); }

    void SetCornersInPlane(CReal xlu, CReal ylu, CReal xmu, CReal ymu, CReal xru, CReal yru,
                           CReal xro, CReal yro, CReal xmo, CReal ymo, CReal xlo, CReal ylo);
    // Order LinksUnten, MitteUnten, RechtsUnten, RechtsOben, MitteOben,
    // LinksOben; nothing else.
    void SetCorners(const CPosition& lu, const CPosition& mu, const CPosition& ru,
                    const CPosition& ro, const CPosition& mo, const CPosition& lo);
    void CalcBezugspunkt(const double* pXY);
    bool IsSavedLengthSet6() const { return m_bSavedLaengeSet6; }
    const float* GetVertices12() const { return m_fVertices12; }
    CPositionDouble IntersectLineWithPart(int nCase, CPosition pos1, CPosition pos2);

    // What the element needs of BT6 records, in one descriptor.
    static const CZavRecordType& RecordType();

    // ---- outline order -----------------------------------------------------------
    int GetCornerCount() const override { return 6; }
    CPosition& OutlineCorner(int k) override;
    CPosition& OutlineCorner2(int k) override;
    CPosition& CheckCorner(int i) override;
    const wchar_t* GetKeyword() const override { return ZavText::KeywordOf(ZavTyp::kBT6); }
    const wchar_t* CornerLabel(int k) const override;
    CZavFieldTable FieldTable() const override;

    static const CZavField kFields[];

    CPosition MitteOben, MitteUnten;
    CPosition MitteOben2, MitteUnten2;

protected:
    void CalcReferencePoint(const double* xy) override;
    void SetSavedLengthFlag(bool b) override { m_bSavedLaengeSet6 = b; }
    bool GetSavedLengthFlag() const override { return m_bSavedLaengeSet6; }
    void SwapSides(double* xy) const override;
    void SaveAfterRecalculate() override;
    float* VertexCache() override;
    void DrawFaceList() override;
    void DrawEdgeList() override;

    bool m_bSavedLaengeSet6 = false; // the six-corner reader's own flag
    float m_fVertices12[36] = {};
};
