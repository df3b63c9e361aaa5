// The object factory: new record objects by type code with a default
// record line and default or template values, and the type helpers it
// relies on (family, keyword, display name, default Z). Record classes
// plug in by family as they come.
#include "zavfile/CZavFile.h"

#include "core/CElementText.h"
#include "core/CTools.h"
#include "core/ZavConstants.h"
#include "model/C3DObject.h"
#include "model/CBauteilUnbekannt.h"
#include "model/CPP.h"
#include "operations/nails/CNBR.h"
#include "operations/nails/CNR.h"
#include "operations/nails/NailTypes.h"
#include "platform/MessageSink.h"

#include <climits>

namespace
{
CZavFile::FactoryClass g_aFactory[104] = {};

// ORDER FAMILIES: the families that have a record class; the tail that
// follows the keyword padding in a new record line.
struct FamilyTail
{
    int nFamily;
    const wchar_t* pszTail;
};
constexpr FamilyTail kFamilies[] = {
    {2, L";"},  {7, L";"},  {8, L";"},  {9, L";"},   {10, L";"},  {12, L";"},  {15, L";"},
    {17, L";"}, {19, L";"}, {37, L";"}, {55, L";"},  {56, L"2;"}, {57, L"2;"}, {58, L";"},
    {59, L";"}, {60, L";"}, {61, L";"}, {63, L";"},  {67, L";"},  {68, L";"},  {69, L";"},
    {81, L";"}, {82, L";"}, {83, L";"}, {95, L"2;"}, {98, L";"}};

const wchar_t* TailOf(int nFamily)
{
    for (const FamilyTail& f : kFamilies)
    {
        if (f.nFamily == nFamily)
            return f.pszTail;
    }
    return nullptr;
}

CString KeywordPadding(C3DObject* pCurrent, int nTyp)
{
    if (!pCurrent)
        return CString(L"     ");
    CString pad = pCurrent->GetKeywordSpacing();
    if (pad.GetLength() < 3)
        pad = CString(L"   ");
    if (pCurrent->GetTyp() == 9 && nTyp == 11 && pad.GetLength() > 8)
        pad = pad.Mid(8);
    return pad;
}
} // namespace

void CZavFile::RegisterFactory(int nFamily, const FactoryClass& cls)
{
    if (nFamily >= 0 && nFamily < 104)
        g_aFactory[nFamily] = cls;
}

const CZavFile::FactoryClass* CZavFile::FindFactory(int nFamily)
{
    if (nFamily < 0 || nFamily >= 104 || !g_aFactory[nFamily].pfnCreate)
        return nullptr;
    return &g_aFactory[nFamily];
}

int CZavFile::GetTypeFamily(int nTyp)
{
    if (nTyp >= 3 && nTyp <= 6)
        return 2;
    if (nTyp == 13 || nTyp == 14)
        return 12;
    if (nTyp == 18)
        return 17;
    if (nTyp == 16)
        return 15;
    if (nTyp == 64 || nTyp == 65)
        return 63;
    if (CTools::IsPL(nTyp))
        return 19;
    if (CTools::IsSL(nTyp))
        return 37;
    if (nTyp == 11)
        return 9;
    if (nTyp == 97)
        return 96;
    return nTyp;
}

CString CZavFile::GetKeyword(int nTyp)
{
    for (const ZavText::KeywordEntry& e : ZavText::kKeywords)
    {
        if (e.type == nTyp)
            return CString(e.keyword);
    }
    return CString();
}

CString CZavFile::GetTypeName(int nTyp) const
{
    if (nTyp >= 2 && nTyp <= 98)
    {
        CString str = GetKeyword(nTyp);
        if (!str.IsEmpty())
            return str;
    }
    if (m_pTypeTexts)
        return m_pTypeTexts->GetText(8243);
    return CString(L"Unbekannt");
}

C3DObject* CZavFile::CreateObject(int nTyp, C3DObject* pCurrent, C3DObject* pTemplate,
                                  C3DObject* pModul)
{
    const int nFamily = GetTypeFamily(nTyp);
    const wchar_t* pszTail = TailOf(nFamily);
    if (!pszTail)
        return nullptr;
    const FactoryClass* pClass = FindFactory(nFamily);
    if (!pClass)
    {
        CString strMsg;
        strMsg.Format(_T("No record class for %s records yet: nothing was created."),
                      static_cast<LPCTSTR>(GetKeyword(nTyp)));
        AfxMessageBox(strMsg, MB_OK | MB_ICONEXCLAMATION);
        return nullptr;
    }
    CString strName;
    if (pTemplate)
    {
        strName = pTemplate->GetName();
        if (strName.IsEmpty())
            strName = GetTypeName(nTyp);
    }
    C3DObject* p = pClass->pfnCreate(this, nTyp);
    if (!p)
        return nullptr;
    p->SetText(GetKeyword(nTyp) + KeywordPadding(pCurrent, nTyp) + CString(pszTail));
    FactoryArgs args;
    args.nTyp = nTyp;
    args.pTemplate = pTemplate;
    args.bZGiven = m_fVersion >= 3.2f;
    if (nFamily == 2 || nFamily == 7 || nFamily == 8 || nFamily == 9 || nFamily == 19 ||
        nFamily == 37)
    {
        const bool bTemplateMode = pTemplate && (nFamily == 2 || nFamily == 9);
        args.z =
            GetDefaultZ(nTyp, p->GetLayerIndex(m_nSide), bTemplateMode ? pTemplate->GetIndex() : 0,
                        bTemplateMode ? pTemplate->GetHoehe() : CReal(0));
    }
    if ((nFamily == 2 || nFamily == 7 || nFamily == 8) && pModul)
    {
        p->SetInModulList(true);
        p->SetParentModul(pModul);
    }
    if (nTyp == 9 && m_nModulTransparency != -1)
        p->SetDrawPercent(m_nModulTransparency);
    if (nFamily == 19 && m_nInnerLayerTransparency != -1)
        p->SetDrawPercent(m_nInnerLayerTransparency);
    if (nFamily == 10 && m_rSawWidth != -1)
    {
        p->SetSaege3DBreite(m_rSawWidth);
        p->SetSaege3DBreiteA(m_rSawWidth2);
    }
    if (nFamily == 68)
    {
        p->SetTextSize(m_fMarkingSize);
        p->SetLineWidthDelta(m_fMarkingSize2);
    }
    if (nFamily == 63)
        p->SetArrowSize(m_fToolSize);
    if (pClass->pfnSetValues)
        pClass->pfnSetValues(p, args);
    if (nFamily == 19)
        p->SetDrawWire(true);
    if (p->GetName().IsEmpty())
        p->SetName(strName);
    p->SetColor(GetColorIndex(p->GetTyp(), false));
    p->SetColorSelected(GetColorIndex(p->GetTyp(), true));
    p->SetOrgi(0);
    p->SetZFlag2(m_bWriteZCoordinate);
    const bool bBothParts = pCurrent && p->IsWBauteil() && pCurrent->IsWBauteil();
    p->SetParentBauteil(bBothParts ? nullptr : pCurrent);
    return p;
}

namespace
{
// Smallest lower Z of the valid beams; INT_MAX when there is none.
CReal MinBeamZ(CObList* pList)
{
    CReal r(INT_MAX);
    for (POSITION pos = pList->GetHeadPosition(); pos;)
    {
        C3DObject* p = static_cast<C3DObject*>(pList->GetNext(pos));
        if (p->IsBalken() && !p->IsUngueltig11() && p->GetZLU() < r)
            r = p->GetZLU();
    }
    return r;
}

// Highest top of the valid boards and beams below a layer index of the
// side; INT_MIN when there is none.
CReal MaxTopBelowLayer(CObList* pList, int nSide, int nLayerIndex)
{
    CReal r(INT_MIN);
    for (POSITION pos = pList->GetHeadPosition(); pos;)
    {
        C3DObject* p = static_cast<C3DObject*>(pList->GetNext(pos));
        if (!(p->IsBalken() || p->IsPlatte()) || p->IsUngueltig11() ||
            p->GetLayerIndex(nSide) >= nLayerIndex)
            continue;
        const CReal top = p->GetZLU() + p->GetHoehe();
        if (top > r)
            r = top;
    }
    return r;
}
} // namespace

CReal CZavFile::GetDefaultZ(int nTyp, int nLayerIndex, int nMode, CReal rHeight)
{
    if (CTools::IsPL(nTyp) || CTools::IsSL(nTyp))
    {
        if (nLayerIndex <= 1)
            return CReal(0);
        const CReal r = MaxTopBelowLayer(m_plObjects, m_nSide, nLayerIndex);
        return r == INT_MIN ? CReal(0) : r;
    }
    if (!(nTyp >= 2 && nTyp <= 9))
        return CReal(0);
    CReal z = MinBeamZ(m_plObjects);
    if (z == INT_MAX)
    {
        z = MaxTopBelowLayer(m_plObjects, m_nSide, 10);
        if (z == INT_MIN)
            z = 0;
    }
    if (nTyp == 4 || nTyp == 5)
    {
        const CReal rTop = GetFrameHeight();
        if (nMode == 2)
            z = rTop - rHeight;
        else if (nMode == 3 && rTop != 0 && rHeight != 0)
            z = rTop / 2 - rHeight / 2;
    }
    return z;
}

C3DObject* CZavFile::CloneObject(C3DObject* p)
{
    if (!p)
        return nullptr;
    if (p->GetTyp() == 84)
        return new CBauteilUnbekannt(*static_cast<CBauteilUnbekannt*>(p));
    if (p->GetTyp() == 95)
        return nullptr;
    const FactoryClass* pClass = FindFactory(GetTypeFamily(p->GetTyp()));
    return pClass && pClass->pfnClone ? pClass->pfnClone(p) : nullptr;
}

namespace
{
bool IsPartProcessing(int t)
{
    return t == 10 || (t >= 12 && t <= 18) || (t >= 55 && t <= 60) || (t >= 67 && t <= 69) ||
           t == 81 || t == 82 || t == 95 || t == 98;
}
} // namespace

void CZavFile::ReattachObject(C3DObject* p)
{
    if (!p)
        return;
    DeselectObject(p);
    const int t = p->GetTyp();
    if (t == NailTyp::kNBR)
    {
        // A nail goes back to its row, at its place in the row's list.
        if (CNBR* pNail = dynamic_cast<CNBR*>(p))
            pNail->AttachToRow(pNail->GetRow(), pNail->GetRowPredecessor());
    }
    else if (IsPartProcessing(t))
        p->SetParentBauteil(p->GetParentBauteil());
    else if (p->IsPP())
    {
        if (CPP* pVertex = dynamic_cast<CPP*>(p))
            pVertex->InsertIntoParent(pVertex, nullptr);
    }
}
