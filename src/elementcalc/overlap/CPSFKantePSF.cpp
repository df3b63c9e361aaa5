// PSF polygons written onto a board from the corner points of an outline:
// the form in which the overlap calculation leaves its results in an
// element.
#include "elementcalc/overlap/CPSFKante.h"

#include "core/ZavTyp.h"
#include "model/C3DObject.h"
#include "model/CPP.h"
#include "operations/polygon/CPSF.h"
#include "platform/CPtrList.h"
#include "zavfile/CZavFile.h"

namespace
{
// Gives null when the factory yields no PP, which the caller must allow for.
CPP* NewPP(CZavFile* pFile, CPSF* pPSF, const Vec3& p, CReal z, int nBoardTyp)
{
    auto* v = dynamic_cast<CPP*>(pFile->CreateObject(ZavTyp::kPP, nullptr, nullptr, nullptr));
    if (!v)
        return nullptr;
    v->SetParentBauteil(pPSF);
    v->SetAsPP(0, p.x, p.y, 0, 0, 0, z);
    v->SetAuxInt1(nBoardTyp);
    return v;
}

// Shared by both public variants, which differ only in how a point becomes a Vec3. The vertices
// are attached to the PSF before it is inserted, so that it enters the element complete.
template <class Points, class ToVec>
void CreatePSF(CZavFile* pFile, C3DObject* pBoard, const Points& points, int nTyp, ToVec toVec)
{
    if (!pFile || !pBoard || points.size() <= 2)
        return;
    // The points' own heights are ignored; all vertices get this one. With ZLU 100 and Hoehe 15 it
    // is 115 for side 0 and 85 otherwise.
    const CReal z = pBoard->GetLayerSide() == 0 ? pBoard->GetZLU() + pBoard->GetHoehe()
                                                : pBoard->GetZLU() - pBoard->GetHoehe();
    C3DObject* pLast = nullptr;
    CPSF* pPSF = NewBoardPSF(pFile, pBoard, nTyp, pLast);
    if (!pPSF)
        return;
    int nRun = 0;
    for (const auto& p : points)
        if (CPP* v = NewPP(pFile, pPSF, toVec(p), z, pBoard->GetTyp()))
            v->SetAuxInt2(++nRun);
    // The closing vertex gets no running number: 4 points give 5 vertices, of which the first four
    // carry 1 to 4.
    NewPP(pFile, pPSF, toVec(points.front()), z, pBoard->GetTyp());
    InsertBoardPSF(pFile, pPSF, pLast);
}
} // namespace

CPSF* NewBoardPSF(CZavFile* pFile, C3DObject* pBoard, int nTyp, C3DObject*& pLast)
{
    CPtrList children;
    pBoard->CollectInto(&children);
    // Read before the new PSF is tied to the board, and set even when the function then returns
    // null.
    pLast = static_cast<C3DObject*>(children.GetTail());
    auto* pPSF = dynamic_cast<CPSF*>(pFile->CreateObject(ZavTyp::kPSF, nullptr, nullptr, nullptr));
    if (!pPSF)
        return nullptr;
    pPSF->SetParentBauteil(pBoard);
    pPSF->SetBauteilTyp(pBoard->GetTyp());
    pPSF->SetOrgTypeCode(nTyp);
    return pPSF;
}

void InsertBoardPSF(CZavFile* pFile, CPSF* pPSF, C3DObject* pLast)
{
    // The selection is reset only after a successful insertion; a refusal is not passed on to the
    // caller.
    if (!pFile->InsertObject(ZavEdit::kInsert, nullptr, pPSF, pLast, false))
        return;
    pPSF->SetSelectState(0);
    pPSF->Deselect();
}

bool IsSecondVertexArc(CPtrList* pList)
{
    if (!pList || pList->GetCount() < 2)
        return false;
    // FindIndex counts from zero, so 1 is the second object.
    auto* p = static_cast<C3DObject*>(pList->GetAt(pList->FindIndex(1)));
    return p && p->GetTyp() == ZavTyp::kKB;
}

void CreatePSFFromPoints(CZavFile* pFile, C3DObject* pBoard, const std::vector<CPSFPunkt>& points,
                         int nTyp)
{
    CreatePSF(pFile, pBoard, points, nTyp, [](const CPSFPunkt& p) { return p.GetPoint(); });
}

void CreatePSFFromContour(CZavFile* pFile, C3DObject* pBoard, const Contour3D& points, int nTyp)
{
    CreatePSF(pFile, pBoard, points, nTyp, [](const Vec3& p) { return p; });
}
