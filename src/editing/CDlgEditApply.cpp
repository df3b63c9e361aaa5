// CDlgEdit: writing the dialog's values back into the object: the checks,
// the slots of its field table, what moves with the object, and the refresh.
// The checks all come before the first change, so a refused apply leaves
// the object and the element as they were.
#include "editing/CDlgEdit.h"

#include "editing/CRecordDialogHost.h"
#include "editing/EditingTexts.h"

#include "core/CTools.h"
#include "core/ZavTyp.h"
#include "model/C3DObject.h"
#include "model/CWBauteil.h"
#include "platform/MessageSink.h"
#include "zavfile/CZavFile.h"
#include "zavfile/CZavRecordType.h"
#include "zavfile/CZavSlotValues.h"

#include <QLineEdit>

namespace
{
// A plane number as the fields hold it: truncated toward zero.
int PlaneOf(double d)
{
    if (!(d > -2147483648.0 && d < 2147483648.0))
        return 0;
    return static_cast<int>(d);
}

bool IsFrame(int nTyp) { return nTyp >= ZavTyp::kOG && nTyp <= ZavTyp::kBT6; }

// The dialog shows these records' values and writes none of them back.
bool WritesValues(int nTyp)
{
    using namespace ZavTyp;
    return !(nTyp == kEndModul || IsUnitRecord(nTyp) || nTyp == kPSF || nTyp == kPML ||
             nTyp == kPSZ || nTyp == kNC || nTyp == kUnknown || IsPressRecord(nTyp));
}

// Gives each slot of the object's field table the dialog's value and
// rebuilds the record line from the fields.
void StoreSlots(C3DObject& object, const CDlgEditValues& v)
{
    const CZavFieldTable fields = CZavRecordTypes::FieldsOf(object, object.GetTyp());
    if (!WritesValues(object.GetTyp()) || fields.empty())
        return;
    const CString strBefore = object.GetText();
    ZavSlots::Store(object, fields, v, &ZavSlots::ForRecordDialog);
    CZavRecordTypes::RebuildShown(object);
    // Only the fields the edit changed are written anew.
    const CString strLine =
        ZavFields::KeepEqualNumberTexts(strBefore.Str(), object.GetText().Str());
    if (strLine != object.GetText())
        object.SetText(strLine);
}
} // namespace

BOOL CDlgEdit::IsNameEditable() const
{
    const QLineEdit* p = Field(22006);
    return !p->isHidden() && !p->isReadOnly();
}

BOOL CDlgEdit::IsValidName(const CString& strName) const
{
    // A line break would end the record and start another one in the file.
    if (EditingTexts::HasLineBreak(strName))
        return FALSE;
    // A text takes any sign but a closing ";": the line's own would end
    // it there, and the text would read back without it.
    if (m_pObject && m_pObject->GetTyp() == ZavTyp::kTXT)
        return strName.IsEmpty() || strName.Right(1).Compare(L";") != 0;
    return !strName.IsEmpty() && strName.FindOneOf(L",<>:#$%=;!\\|") < 0;
}

BOOL CDlgEdit::IsValidReferencePlane(int nPlane) const
{
    if (nPlane >= 1 && nPlane <= 6)
        return TRUE;
    if ((nPlane != 7 && nPlane != 8) || !m_pObject)
        return FALSE;
    const C3DObject* pPart = m_pObject->GetParentBauteil();
    if (!pPart || pPart->GetTyp() != ZavTyp::kBT6)
        return FALSE;
    const int nTyp = m_pObject->GetTyp();
    return nTyp == ZavTyp::kPSG || nTyp == ZavTyp::kPAF ||
           (nTyp == ZavTyp::kPZF && !m_pObject->GetParentRBE());
}

BOOL CDlgEdit::Refuse(int nTextId, int nTag, int nFocusId)
{
    CString strText = Text(nTextId);
    strText.AppendFormat(L" - [DlgEdit %d]", nTag);
    ZavMessageBox(strText, m_strMessageCaption, MB_OK | MB_ICONERROR);
    if (QWidget* p = Control(nFocusId))
        p->setFocus();
    return FALSE;
}

BOOL CDlgEdit::ApplyToObject()
{
    if (!m_pObject)
        return FALSE;
    m_v.m_strName.Trim();
    m_strMessageCaption = Text(21005);
    const int nTyp = m_pObject->GetTyp();
    if (!m_bReverting && IsNameEditable() && !IsValidName(m_v.m_strName))
        return Refuse(21006, 3, 22006);
    if (!m_bReverting && (m_pObject->IsBalken() || m_pObject->IsPlatte()))
    {
        const std::pair<double, int> sizes[] = {
            {m_v.m_dLength, 22010}, {m_v.m_dWidth, 22012}, {m_v.m_dHeight, 22014}};
        for (const auto& s : sizes)
        {
            if (s.first < 0)
                return Refuse(21247, 9, s.second);
        }
    }
    if (!m_bReverting && !CheckBeforeWrite(m_v))
        return FALSE;
    CDlgEditValues v = EffectiveValues();
    if (nTyp == ZavTyp::kBT4 || nTyp == ZavTyp::kBT6 || CTools::IsSL(nTyp))
    {
        FlattenCorners(v);
        ShowValues();
    }
    MoveLayer(v);
    if (m_pHost)
        m_pHost->SetUpdateLock(0);
    WriteValues(v);
    if (m_pObject->IsPlatte() && m_pZavFile)
        m_pZavFile->ApplyBoardColors(m_pObject, true);
    RefreshElement();
    return TRUE;
}

void CDlgEdit::RefreshElement()
{
    if (m_pHost)
    {
        m_pHost->SetUpdateLock(1);
        m_pHost->SetUpdateLock(0);
    }
    // What RebuildAll and CalcLayers give, done for what the edit changed.
    if (m_pZavFile)
        m_pZavFile->RebuildAfterEdit();
    if (m_pHost)
    {
        m_pHost->RefreshAfterEdit();
        m_pHost->SetUpdateLock(1);
    }
    if (m_pZavFile)
        m_pZavFile->CalcLayersAfterEdit();
}

BOOL CDlgEdit::CheckBeforeWrite(const CDlgEditValues& v)
{
    switch (m_pObject->GetTyp())
    {
    case ZavTyp::kSG:
        if (v.m_nIndex < 1 || v.m_nIndex > 3)
            return Refuse(21007, 4, 22008);
        if (!IsValidReferencePlane(PlaneOf(v.m_dXmu)))
            return Refuse(21008, 5, 22022);
        return TRUE;
    case ZavTyp::kRBE: return IsValidReferencePlane(PlaneOf(v.m_dZlu)) || Refuse(21008, 5, 22020);
    case ZavTyp::kKN: return IsValidReferencePlane(PlaneOf(v.m_dXlu)) || Refuse(21008, 6, 22016);
    case ZavTyp::kMPL:
    case ZavTyp::kPSG:
    case ZavTyp::kPAF:
    case ZavTyp::kPZF:
        return IsValidReferencePlane(PlaneOf(v.m_dLength)) || Refuse(21008, 7, 22010);
    case ZavTyp::kBOZ: return v.m_dXlu > 0 || Refuse(21007, 8, 22016);
    default: return TRUE;
    }
}

// A beam or panel has one z: every corner row takes the z of LinksUnten.
void CDlgEdit::FlattenCorners(CDlgEditValues& v)
{
    for (CDlgEditValues* p : {&v, &m_v})
    {
        p->m_dZmu = p->m_dZru = p->m_dZro = p->m_dZlu;
        if (m_pObject->GetTyp() != ZavTyp::kBT4)
            p->m_dZmo = p->m_dZlo = p->m_dZlu;
    }
}

void CDlgEdit::MoveLayer(const CDlgEditValues& v)
{
    // Only parts keep an offset.
    if (!m_pObject->IsWBauteil())
        return;
    auto* pPart = static_cast<CWBauteil*>(m_pObject);
    const int nTyp = pPart->GetTyp();
    if (CTools::IsPL(nTyp))
    {
        pPart->SetOffsetX(v.m_dXlu - static_cast<double>(pPart->GetXLU()));
        pPart->SetOffsetY(v.m_dYlu - static_cast<double>(pPart->GetYLU()));
    }
    if (CTools::IsLayerType(nTyp))
        pPart->SetOffsetZ(v.m_dZlu - static_cast<double>(pPart->GetZLU()));
}

BOOL CDlgEdit::WriteValues(const CDlgEditValues& v)
{
    const int nTyp = m_pObject->GetTyp();
    if (IsFrame(nTyp) || nTyp == ZavTyp::kModul || CTools::IsLayerType(nTyp))
        return WritePartValues(v);
    return WriteOperationValues(v);
}

// A part takes each slot the dialog shows and rebuilds its line; the
// members of a module move with its origin.
BOOL CDlgEdit::WritePartValues(const CDlgEditValues& v)
{
    C3DObject* p = m_pObject;
    const CReal x = p->GetXLU(), y = p->GetYLU(), z = p->GetZLU();
    StoreSlots(*p, v);
    if (p->GetTyp() == ZavTyp::kModul && m_pZavFile)
        m_pZavFile->MoveModuleMembers(p, p->GetXLU() - x, p->GetYLU() - y, p->GetZLU() - z);
    return TRUE;
}

// A record with a field table takes each slot the dialog shows and
// rebuilds its line from its fields.
BOOL CDlgEdit::WriteOperationValues(const CDlgEditValues& v)
{
    StoreSlots(*m_pObject, v);
    return TRUE;
}
