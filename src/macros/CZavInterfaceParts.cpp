// CZavInterface: the part-geometry calculations for macros: nail and glue
// rows generated on the actual board, the outline lists of webs and beams
// with their derived values, and the deletion flag of the outline cut.
#include "macros/CZavInterface.h"

#include "view/CElementWindowCalls.h"

#include "calc/PPList.h"
#include "elementcalc/parts/GenNr.h"
#include "model/C3DObject.h"
#include "zavfile/CZavFile.h"
#include "zavfile/CZavObjectList.h"

#include <memory>
#include <unordered_set>

namespace
{
// Carries macro calls into the part calculations and brings the results back. The GET_ entries for
// webs, beams and pockets copy the script's arguments into locals, let the calculation overwrite
// them and store them through StoreOutline in the temporary values from index 10000 on; the script
// gets 10000 as the base index, or 0. The PPList entries pass their arguments straight on and
// report success only for a result of 1. GENNR changes the element itself, so it needs an actual
// object from an earlier search and drops it at the end.
constexpr int kOutlineResult = 10000;

// Collects the element's object pointers as a snapshot. GenNr takes one before and one after the
// generation, and the difference is what was generated. The set has no order, so nothing may
// depend on the order in which new objects are visited.
std::unordered_set<C3DObject*> Listed(CZavFile& f)
{
    std::unordered_set<C3DObject*> set;
    CZavObjectList* pList = f.GetObjectList();
    // GetNext hands out the object and moves pos on, which is why the loop has no step of its own.
    for (POSITION pos = pList->GetHeadPosition(); pos;)
        set.insert(static_cast<C3DObject*>(pList->GetNext(pos)));
    return set;
}
} // namespace

// p must hold seven values; p[6] is used only for a board whose layer number is above 1. The
// actual object may be a part on the plate, since up to two parent steps are tried first. These
// steps start from the selected object, not from m_pActual.
bool CZavInterface::GenNr(const int* p)
{
    if (!CanUse(L"Can't set param: no parent window.", L"Can't do it: no open document."))
        return false;
    if (!GetActual())
    {
        m_sLastError = L"Can't do it: no actual part.";
        return false;
    }
    // A parent step without a selected object leaves no actual object.
    for (int n = 0; n < 2 && GetActual() && !m_pActual->IsPLX(); ++n)
        SelectParent();
    // Two steps may still end on something that is no plate, or on nothing. GetActual is asked
    // first so that IsPLX is not called on null.
    if (!GetActual() || !m_pActual->IsPLX())
    {
        m_sLastError = L"Can't do it: actual part is no plate.";
        return false;
    }
    m_sLastError.Empty();
    CZavFile& f = *m_pZavFile;
    C3DObject* pBoard = m_pActual;
    // Must be taken before the generator runs, or the new rows could not be told from the old
    // objects.
    const std::unordered_set<C3DObject*> before = Listed(f);
    // No undo step of its own: the macro's run is the one undo step.
    if (pBoard->GetLayerNumber() <= 1)
        GenNrOnPlateSimple(1, &f, f.GetObjectList(), pBoard, p[0], p[1], p[2], p[3], p[4],
                           f.NextObjectId(), p[5], 0);
    else
        GenNrOnPlate(1, p[6], &f, f.GetObjectList(), pBoard, p[0], p[1], p[2], p[3], p[4],
                     f.NextObjectId(), p[5], 0);
    // Walks a second snapshot, not the live list, and tags what the first one lacks.
    for (C3DObject* pNew : Listed(f))
    {
        if (!before.count(pNew))
            Tag(pNew);
    }
    f.RebuildAll();
    // The macro has no actual object after this and must search again before it reads or sets a
    // parameter.
    m_pActual = nullptr;
    m_pParentWindow->ShowChangedElement();
    RefreshViews();
    return true;
}

// Stores the values from 10000 on (a text at its own index); 10000 when
// every store succeeded, else 0.
int32_t CZavInterface::StoreOutline(const double* pValues, int nValues, int nText,
                                    const CString& strText)
{
    // The text takes an index of its own and pushes the later numbers up by one. With 8 values and
    // nText 10007, the numbers go to 10000 to 10006, the text to 10007 and the last number to
    // 10008. An nText of -1 never matches, so no text is stored.
    bool bOk = true;
    for (int k = 0, n = kOutlineResult; k < nValues; ++k, ++n)
    {
        if (n == nText)
            bOk = SetTempParamText(n++, strText) && bOk;
        // The store stands before the && so that one failure doesn't keep the remaining values
        // from being stored.
        bOk = SetTempParam(n, pValues[k]) && bOk;
    }
    return bOk ? kOutlineResult : 0;
}

// c must hold six values. The script finds the index at 10000, the six values at 10001 to 10006,
// the name at 10007 and z at 10008.
int32_t CZavInterface::GetStegOutline(int nIndex, const double* c, const CString& strName, double z)
{
    int t = nIndex;
    double v[6] = {c[0], c[1], c[2], c[3], c[4], c[5]};
    CString name = strName;
    const bool bOk = GetStegValues(&t, &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &name, &z);
    // Without a piece the script's own values are stored.
    const double out[] = {double(t), v[0], v[1], v[2], v[3], v[4], v[5], z};
    const int32_t nStored = StoreOutline(out, 8, kOutlineResult + 7, name);
    // A 0 can mean that no piece was delivered, although the values have been stored.
    return bOk ? nStored : 0;
}

// nCorners is 4 or 6, and c must hold 12 or 16 values to match.
int32_t CZavInterface::GetBeamOutline(int nCorners, int nIndex, const double* c,
                                      const CString& strName, double z)
{
    int t = nIndex;
    // Four corners give 3 + 8 + 1 = 12 values, six give 3 + 12 + 1 = 16, which just fills v.
    const int nValues = 3 + 2 * nCorners + 1; // lx, by, hz, the corners, i
    double v[16] = {};
    for (int k = 0; k < nValues; ++k)
        v[k] = c[k];
    CString name = strName;
    // &v[3] is the start of the corner values; the value i follows them, at v[11] for four corners
    // and at v[15] for six.
    const bool bOk = nCorners == 4
                         ? GetBT4Values(&t, &v[0], &v[1], &v[2], &v[3], &v[11], &name, &z)
                         : GetBT6Values(&t, &v[0], &v[1], &v[2], &v[3], &v[15], &name, &z);
    // Without a piece the script's own values are stored.
    double out[18] = {double(t)};
    for (int k = 0; k < nValues; ++k)
        out[k + 1] = v[k];
    // z comes last, behind the name. For four corners the name lands at 10013 and z at 10014, for
    // six at 10017 and 10018.
    out[nValues + 1] = z;
    const int32_t nStored = StoreOutline(out, nValues + 2, kOutlineResult + nValues + 1, name);
    return bOk ? nStored : 0;
}

int32_t CZavInterface::GetPafOutline(int nIndex, const double* c)
{
    int t = nIndex;
    double v[6] = {c[0], c[1], c[2], c[3], c[4], c[5]};
    double* pPoints = nullptr;
    const bool bOk = GetPAFValues(&t, &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &pPoints);
    // Takes over the array the calculation allocated, so that it is released on each way out.
    std::unique_ptr<double[]> points(pPoints);
    // The seven values are stored with or without a pocket (then the
    // script's own), its points only after a delivery.
    const double out[] = {double(t), v[0], v[1], v[2], v[3], v[4], v[5]};
    bool bStored = StoreOutline(out, 7, -1, CString()) != 0;
    if (!bOk || !points)
        return 0;
    // After the call v[1] is the number of doubles in points. A value of 4.0 fills 10007 to 10010;
    // zero or less stores none.
    const int nPoints = v[1] > 0 ? static_cast<int>(v[1]) : 0;
    for (int k = 0; k < nPoints; ++k)
        bStored = SetTempParam(kOutlineResult + 7 + k, points[k]) && bStored;
    return bStored ? kOutlineResult : 0;
}

// ---- the script's entries ---------------------------------------------------------------------

void CZavInterface::RegisterCalcEntries()
{
    using S = std::wstring;
    m_dispatch.Method(L"GENNR", [this](int32_t p1, int32_t p2, int32_t p3, int32_t p4, int32_t p5,
                                       int32_t p6, int32_t p7) {
        // The order here fixes the meaning of the indexes in GenNr: p7 becomes p[6].
        const int p[7] = {p1, p2, p3, p4, p5, p6, p7};
        return GenNr(p);
    });
    m_dispatch.Method(L"STEG_IN_PPList", [](bool start, int32_t t, double c1, double c2, double c3,
                                            double c4, double c5, double c6, S name, double z) {
        return SteginPPList(start, t, c1, c2, c3, c4, c5, c6, CString(name.c_str()), z) == 1;
    });
    m_dispatch.Method(L"BT4_IN_PPList",
                      [](bool start, int32_t t, double c1, double c2, double c3, double c4,
                         double c5, double c6, double c7, double c8, double c9, double c10,
                         double c11, double c12, S name, double z) {
                          return BT4inPPList(start, t, c1, c2, c3, c4, c5, c6, c7, c8, c9, c10, c11,
                                             c12, CString(name.c_str()), z) == 1;
                      });
    m_dispatch.Method(L"BT6_IN_PPList", [](bool start, int32_t t, double c1, double c2, double c3,
                                           double c4, double c5, double c6, double c7, double c8,
                                           double c9, double c10, double c11, double c12,
                                           double c13, double c14, double c15, double c16, S name,
                                           double z) {
        return BT6inPPList(start, t, c1, c2, c3, c4, c5, c6, c7, c8, c9, c10, c11, c12, c13, c14,
                           c15, c16, CString(name.c_str()), z) == 1;
    });
    m_dispatch.Method(L"GET_Steg", [this](int32_t t, double c1, double c2, double c3, double c4,
                                          double c5, double c6, S name, double z) {
        const double c[6] = {c1, c2, c3, c4, c5, c6};
        return GetStegOutline(t, c, CString(name.c_str()), z);
    });
    m_dispatch.Method(L"GET_BT4", [this](int32_t t, double c1, double c2, double c3, double c4,
                                         double c5, double c6, double c7, double c8, double c9,
                                         double c10, double c11, double c12, S name, double z) {
        const double c[12] = {c1, c2, c3, c4, c5, c6, c7, c8, c9, c10, c11, c12};
        return GetBeamOutline(4, t, c, CString(name.c_str()), z);
    });
    m_dispatch.Method(L"GET_BT6", [this](int32_t t, double c1, double c2, double c3, double c4,
                                         double c5, double c6, double c7, double c8, double c9,
                                         double c10, double c11, double c12, double c13, double c14,
                                         double c15, double c16, S name, double z) {
        const double c[16] = {c1, c2,  c3,  c4,  c5,  c6,  c7,  c8,
                              c9, c10, c11, c12, c13, c14, c15, c16};
        return GetBeamOutline(6, t, c, CString(name.c_str()), z);
    });
    m_dispatch.Method(L"GET_PAF", [this](int32_t t, double c1, double c2, double c3, double c4,
                                         double c5, double c6) {
        const double c[6] = {c1, c2, c3, c4, c5, c6};
        return GetPafOutline(t, c);
    });
    m_dispatch.Method(L"GET_DEL", [] { return GetDel(); });
}
