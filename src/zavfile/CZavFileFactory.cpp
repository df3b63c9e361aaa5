// The object factory: new record objects by type code with a default
// record line and default or template values, and the type helpers it
// relies on (family, keyword, display name, default Z). Record classes
// plug in by family as they come.
#include "zavfile/CZavFile.h"

#include "core/CElementText.h"
#include "core/CTools.h"
#include "core/ZavConstants.h"
#include "model/C3DObject.h"
#include "zavfile/CZavRecordType.h"
#include "platform/MessageSink.h"

#include <climits>

namespace
{
using namespace ZavTyp;

CString KeywordPadding(C3DObject* pCurrent, int nTyp)
{
    // A text keeps its line as written: in the reader's form from the start
    // (the keyword padded to eight columns), so that a step that reads it
    // anew and a read of the saved file give the same line.
    if (nTyp == kTXT)
        return CString(L"     ");
    if (!pCurrent)
        return CString(L"     ");
    CString pad = pCurrent->GetKeywordSpacing();
    if (pad.GetLength() < 3)
        pad = CString(L"   ");
    if (pCurrent->GetTyp() == kModul && nTyp == kEndModul && pad.GetLength() > 8)
        pad = pad.Mid(8);
    return pad;
}

// The family table of the factory, in its test order.
int BaseFamily(int nTyp)
{
    if (nTyp >= kUG && nTyp <= kEBT)
        return kOG;
    if (nTyp == kBOY || nTyp == kBOZ)
        return kBOX;
    if (nTyp == kPFZ)
        return kPFY;
    if (nTyp == kFRZ)
        return kFRY;
    if (nTyp == kMP || nTyp == kKB)
        return kPP;
    if (IsBoard(nTyp))
        return kPLI1;
    if (IsPanel(nTyp))
        return kSLI1;
    if (nTyp == kEndModul)
        return kModul;
    if (nTyp == kEndUnit)
        return kUnit;
    return nTyp;
}
} // namespace

int CZavFile::GetTypeFamily(int nTyp)
{
    const CZavRecordType* pType = CZavRecordTypes::Find(nTyp);
    return pType && pType->nFamily ? pType->nFamily : BaseFamily(nTyp);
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
    if (nTyp >= ZavTyp::kOG && nTyp <= ZavTyp::kRBE)
    {
        CString str = GetKeyword(nTyp);
        if (!str.IsEmpty())
            return str;
    }
    if (m_pTypeTexts)
        return m_pTypeTexts->GetText(8243);
    return CString(L"Unbekannt");
}

namespace
{
// The element's defaults of a new object of a family.
void ApplyFamilyDefaults(CZavFile& f, C3DObject* p, int nTyp, int nFamily)
{
    using namespace ZavTyp;
    if (nTyp == kModul && f.m_nModulTransparency != -1)
        p->SetDrawPercent(f.m_nModulTransparency);
    if (nFamily == kPLI1 && f.m_nInnerLayerTransparency != -1)
        p->SetDrawPercent(f.m_nInnerLayerTransparency);
    if (nFamily == kSG && f.m_rSawWidth != -1)
    {
        p->SetSaege3DBreite(f.m_rSawWidth);
        p->SetSaege3DBreiteA(f.m_rSawWidth2);
    }
    if (nFamily == kKN)
    {
        p->SetTextSize(f.m_fMarkingSize);
        p->SetLineWidthDelta(f.m_fMarkingSize2);
    }
    if (nFamily == kNR)
        p->SetToolIndex(1); // the row's tool selection
    if (nFamily == kPP)
        p->SetArrowSize(f.GetToolSize());
}

bool HasDefaultZ(int nFamily)
{
    using namespace ZavTyp;
    return nFamily == kOG || nFamily == kBT4 || nFamily == kBT6 || nFamily == kModul ||
           nFamily == kPLI1 || nFamily == kSLI1;
}

void RefuseWithoutClass(int nTyp)
{
    CString strMsg;
    strMsg.Format(_T("No record class for %s records yet: nothing was created."),
                  static_cast<LPCTSTR>(CZavFile::GetKeyword(nTyp)));
    AfxMessageBox(strMsg, MB_OK | MB_ICONEXCLAMATION);
}
} // namespace

C3DObject* CZavFile::CreateObject(int nTyp, C3DObject* pCurrent, C3DObject* pTemplate,
                                  C3DObject* pModul)
{
    using namespace ZavTyp;
    const int nFamily = GetTypeFamily(nTyp);
    const CZavRecordType* pClass = CZavRecordTypes::Find(nTyp);
    if (!pClass)
    {
        // A record keyword without its class (out of the table) is worth a
        // word; a code without a record makes no object by design.
        if (!GetKeyword(nTyp).IsEmpty())
            RefuseWithoutClass(nTyp);
        return nullptr;
    }
    const wchar_t* pszTail = pClass->pszNewRecordTail;
    if (!pszTail)
        return nullptr;
    CString strName;
    if (pTemplate)
    {
        strName = pTemplate->GetName();
        if (strName.IsEmpty())
            strName = GetTypeName(nTyp);
    }
    C3DObject* p = pClass->pfnCreate(this, nTyp, m_ParVar.GetRecordMode());
    if (!p)
        return nullptr;
    p->SetText(GetKeyword(nTyp) + KeywordPadding(pCurrent, nTyp) + CString(pszTail));
    FactoryArgs args;
    args.nTyp = nTyp;
    args.pTemplate = pTemplate;
    args.bZGiven = m_fVersion >= 3.2f;
    if (HasDefaultZ(nFamily))
    {
        const bool bTemplateMode = pTemplate && (nFamily == kOG || nFamily == kModul);
        args.z =
            GetDefaultZ(nTyp, p->GetLayerIndex(m_nSide), bTemplateMode ? pTemplate->GetIndex() : 0,
                        bTemplateMode ? pTemplate->GetHoehe() : CReal(0));
    }
    if (IsFramePart(nFamily) && pModul)
    {
        p->SetInModulList(true);
        p->SetParentModul(pModul);
    }
    ApplyFamilyDefaults(*this, p, nTyp, nFamily);
    if (pClass->pfnSetValues)
        pClass->pfnSetValues(p, args);
    if (nFamily == kPLI1)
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
    if (ZavTyp::IsLayer(nTyp))
    {
        if (nLayerIndex <= 1)
            return CReal(0);
        const CReal r = MaxTopBelowLayer(m_plObjects, m_nSide, nLayerIndex);
        return r == INT_MIN ? CReal(0) : r;
    }
    if (!(ZavTyp::IsFramePart(nTyp) || nTyp == ZavTyp::kModul))
        return CReal(0);
    CReal z = MinBeamZ(m_plObjects);
    if (z == INT_MAX)
    {
        z = MaxTopBelowLayer(m_plObjects, m_nSide, 10);
        if (z == INT_MIN)
            z = 0;
    }
    if (nTyp == ZavTyp::kLS || nTyp == ZavTyp::kQS)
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
    const CZavRecordType* pClass = CZavRecordTypes::Find(p->GetTyp());
    return pClass && pClass->pfnClone ? pClass->pfnClone(p) : nullptr;
}

namespace
{
bool IsPartProcessing(int t)
{
    using namespace ZavTyp;
    return t == kSG || (t >= kBOX && t <= kPFZ) || (t >= kPSF && t <= kNR) ||
           (t >= kMPL && t <= kNC) || t == kSZ || t == kREFKER || t == kPZF || t == kRBE;
}
} // namespace

void CZavFile::ReattachObject(C3DObject* p)
{
    if (!p)
        return;
    DeselectObject(p);
    const int t = p->GetTyp();
    const CZavRecordType* pClass = CZavRecordTypes::Find(t);
    if (pClass && pClass->pfnReattach)
        pClass->pfnReattach(p);
    else if (IsPartProcessing(t))
        p->SetParentBauteil(p->GetParentBauteil());
}
