// CBalken: the common base of the beam-like wall parts (the four- and
// six-corner beams CBT4/CBT6 and the web members). Draws the part and then
// its operations, decides whether two beams are the same member, keeps the
// invalid-operation registrations and carries the single-member flag. The
// beam cut (CBalkenCut.cpp) and the corner-point check (CBalkenCorners.cpp)
// are its static operations.
#pragma once

#include "geometry/KernelTypes.h"
#include "model/CWBauteil.h"

#include <array>
#include <memory>
#include <vector>

class CBalken : public CWBauteil
{
public:
    CBalken(CZavFile* pOwner, int nTyp);
    CBalken(const CBalken& src);
    CBalken& operator=(const CBalken&) = delete;

    // ---- C3DObject overrides, in slot order --------------------------------
    ~CBalken() override;
    CString DumpState(const CString& strPrefix) override;
    bool IsBalken() override;
    void Render() override;
    void DrawSolid() override = 0;
    void DrawWireframe() override = 0;
    void DrawEdges(int nColor) override = 0;
    CObList* GetUngueltigList() override { return &Listed(m_pUngueltig); }
    void AddUngueltigCount(int n) override;
    void AddUngueltigOrg(C3DObject* pObject) override;

    // ---- introduced ------------------------------------------------------------
    // The base height of the part: the Z of its corner points.
    virtual void SetBaseZ(CReal z) = 0;
    // The name; the flag does not change the result.
    virtual CString GetLineText(bool bStrip);

    int GetBeamMode() const { return m_nBeamMode; }
    bool GetEinzelstabFlag() const { return m_bEinzelstab; }
    void SetEinzelstabFlag(bool b) { m_bEinzelstab = b; }
    CObList* GetUngueltigOrgList() const { return &Listed(m_pUngueltigOrg); }
    int GetUngueltigOrgCount() const { return m_nUngueltigOrg; }

    // ---- member comparison -------------------------------------------------
    bool IsSameAs(C3DObject* pOther);
    bool IsSameSize(C3DObject* pOther);
    static bool IsSameMember(C3DObject* a, C3DObject* b);
    // True when the active operations of the two lists do not pair up as
    // equal multisets (each operation needs a partner of its own).
    static bool OperationListsDiffer(CObList* pList1, CObList* pList2);
    static bool OperationListsDiffer(CPtrList* pList1, CPtrList* pList2);
    static bool RecordTextsMatch(const CString& a, const CString& b);
    static int CountActive(CObList* pList);

    // ---- corner order (CBalkenCorners.cpp) ------------------------------------
    // The corner order of an outline for the beam's width and type code;
    // an empty result means no order exists.
    static void OrderCornerPoints(C3DObject* pBeam, Contour3D& outline, Contour3D& result);
    // Checks a BT4/BT6 beam's corners against that order; marks it invalid
    // (code 7) when none exists and clears only that code otherwise. With
    // bRepair the corners are put in order and the record rebuilt. Returns
    // true when a repair is due (or was made): the corners are not where
    // the order puts them.
    static bool CheckCornerPoints(C3DObject* pBeam, bool bRepair);
    // The check with the repair of a beam just read: its second corner set
    // and length follow its corners already, so a repair that moves no
    // corner leaves them as they are.
    static bool CheckCornerPointsAfterRead(C3DObject* pBeam);
    // The debug file the findings are appended to, and its size cap.
    static CString GetDebugFilePath();
    static const long kDebugFileCap = 1L << 20;

    // ---- beam cut (CBalkenCut.cpp) ---------------------------------------------
    // Cuts A by B. True when the whole remainder of A became new beams
    // (returned in pieces, owned by the caller, not yet in any list); false,
    // with nothing created, when A cannot be replaced without losing timber.
    static bool CutBeam(C3DObject* pA, C3DObject* pB, std::vector<C3DObject*>& pieces);
    // The first two pieces; true only when there are at most two.
    static bool CutBeam(C3DObject* pA, C3DObject* pB, C3DObject** ppPiece1, C3DObject** ppPiece2);

    // ---- beam join (CBalkenJoin.cpp) -------------------------------------------
    // Gives each of two touching parts (beams or webs) a PAF or PZF pocket
    // milling along every stretch their outlines share; kind 0 rectangular,
    // 1 with 30-degree flanks and an arc. False when the input is refused.
    static bool BalkenVerbinden(C3DObject* pA, C3DObject* pB, long nKind, CReal w, CReal dZ,
                                CReal dA);

protected:
    // Lists of the objects with the codes 7, 8, 9 and with the code 5 (not
    // owned), each made when first asked for: most beams never hold one.
    mutable std::unique_ptr<CObList> m_pUngueltig;
    mutable std::unique_ptr<CObList> m_pUngueltigOrg;
    bool m_bEinzelstab = false;
    int m_nBeamMode = 0;
    int m_nUngueltigOrg = 0;

private:
    static CObList& Listed(std::unique_ptr<CObList>& pList);
    void LeaveModule();
};
