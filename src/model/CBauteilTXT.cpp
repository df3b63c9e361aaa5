// CBauteilTXT: classifying, keeping and rebuilding TXT lines.
#include "model/CBauteilTXT.h"

#include "core/ZavConstants.h"
#include "core/ZavKeyword.h"
#include "core/ZavTyp.h"
#include "zavfile/CZavField.h"
#include "zavfile/CZavFile.h"
#include "zavfile/CZavRecordType.h"

namespace
{
bool IsBlankOrTab(wchar_t c) { return c == L' ' || c == L'\t'; }

void TrimTrailingSemicolons(CString& str) { str.TrimRight(L';'); }

CString ShownText(C3DObject& o) { return static_cast<CBauteilTXT&>(o).GetTextTrimmed(); }
} // namespace

const CZavField CBauteilTXT::kFields[] = {
    {.member = ZavMember<CBauteilTXT, &CBauteilTXT::m_strComment>,
     .saved = ZavMember<CBauteilTXT, &CBauteilTXT::m_strCommentSaved>,
     .format = CZavFieldFormat::kRest,
     .slot = CZavFieldSlot::kName,
     .nLabel = 21030,
     .pfnShownText = &ShownText},
};

CBauteilTXT::CBauteilTXT(CZavFile* pOwner) : C3DObject(pOwner, ZavTyp::kTXT)
{
    SetSpreadable(false);
}

CBauteilTXT::CBauteilTXT(const CBauteilTXT& src)
    : C3DObject(src), m_bIsComment(src.m_bIsComment), m_strComment(src.m_strComment),
      m_strCommentSaved(src.m_strCommentSaved), m_bIsCommentSaved(src.m_bIsCommentSaved)
{}

bool CBauteilTXT::IsDeactivatedLine(const CString& strLine)
{
    const CWideView view(strLine);
    const std::wstring_view s = view;
    const std::wstring_view keyword = ZavText::KeywordOf(ZavTyp::kTXT);
    if (s.compare(0, keyword.size(), keyword) != 0)
        return false;
    size_t i = keyword.size();
    while (i < s.size() && IsBlankOrTab(s[i]))
        ++i;
    return s.compare(i, 2, L"//") == 0;
}

void CBauteilTXT::SetFromZavLine(const CString& strLine, int, int)
{
    SetText(strLine);
    if (IsDeactivatedLine(strLine))
    {
        m_bIsComment = false;
        return;
    }
    m_bIsComment = true;
    ZavFields::Read(*this, kFields, CWideView(strLine));
}

CString CBauteilTXT::GetTextTrimmed() const
{
    CString str = m_strComment;
    str.TrimLeft();
    return str;
}

bool CBauteilTXT::ContainsText(const CString& str) { return GetTextTrimmed().Find(str) >= 0; }

void CBauteilTXT::SetRecordText(unsigned nId, const CString& strText)
{
    CString e = GetOrgString();
    if (e.IsEmpty())
        return;
    TrimTrailingSemicolons(e);
    if (IsDeactivated())
    {
        e.TrimLeft(s_pszDeactivationPrefix);
        e.TrimLeft();
    }
    e.TrimLeft(ZavText::KeywordOf(ZavTyp::kTXT));
    int nBlanks = 0;
    while (nBlanks < e.GetLength() && e.GetAt(nBlanks) == L' ')
        ++nBlanks;
    // A comment read behind a tab or "," has no blank run to keep: without
    // one the rebuilt keyword would run into the text and no longer read
    // as TXT.
    if (nBlanks == 0 && !strText.IsEmpty())
        nBlanks = 1;
    m_strComment = strText;
    const CString strLine = CString(ZavText::KeywordOf(ZavTyp::kTXT)) +
                            CString(std::wstring(nBlanks, L' ')) +
                            ZavFields::Write(*this, kFields) + CString(L";");
    SetId(nId);
    DeleteDisplayLists();
    SetText(strLine);
}

void CBauteilTXT::Recalculate() { SetRecordText(GetId(), GetTextTrimmed()); }

void CBauteilTXT::SetStampText(const CString& a, const CString& b, const CString& c,
                               const CString& d)
{
    SetRecordText(GetId(), a + L"  " + b + L"  " + c + L",  " + d);
}

void CBauteilTXT::SaveState()
{
    C3DObject::SaveState();
    ZavFields::Save(*this, kFields);
    m_bIsCommentSaved = m_bIsComment;
}

C3DObject* CBauteilTXT::FindFollowingPart() const
{
    CZavFile* pFile = GetOwner();
    if (!pFile || !pFile->GetObjectList())
        return nullptr;
    CZavObjectList* pList = pFile->GetObjectList();
    // Its place without a walk: the navigator asks this of every text
    // each time the selection changes.
    POSITION pos = pList->FindObject(this);
    if (pos)
        pList->GetNext(pos);
    while (pos)
    {
        C3DObject* p = static_cast<C3DObject*>(pList->GetNext(pos));
        if (p->IsBalken() || p->IsBalkenBearbeitung() || p->IsPlatte() || p->IsPlattenBearbeitung())
            return p;
    }
    return nullptr;
}

int CBauteilTXT::GetLayerSide()
{
    C3DObject* p = FindFollowingPart();
    return p ? p->GetLayerSide() : 3;
}

int CBauteilTXT::GetLayerNumber()
{
    C3DObject* p = FindFollowingPart();
    return p ? p->GetLayerNumber() : 0;
}

namespace
{
constexpr CZavRecordCode kTextCodes[] = {{ZavTyp::kTXT, 8242}};

C3DObject* CreateText(CZavFile* pFile, int, int) { return new CBauteilTXT(pFile); }

// A text keeps the line in normal form: the word, the blanks up to column
// 8, the text. A text with the editor's marker becomes the element's marker
// line, unless a file being read has one already: from a file the first
// is kept, from a snapshot the last.
BOOL ReadText(C3DObject* pObject, const CZavReadArgs& args)
{
    CBauteilTXT* p = static_cast<CBauteilTXT*>(pObject);
    p->SetFromZavLine(args.Keyword() + args.Rest());
    CZavFile* pFile = p->GetOwner();
    if (pFile && !(!args.bRestore && pFile->m_bHasMarkerLine) &&
        p->ContainsText(CString(ZavText::kEditorMarker)))
    {
        pFile->m_bHasMarkerLine = true;
        pFile->m_pMarkerLine = p;
    }
    return TRUE;
}

C3DObject* CloneText(const C3DObject* p)
{
    return new CBauteilTXT(*static_cast<const CBauteilTXT*>(p));
}

// The reader makes the texts (and the marker line) through the descriptor,
// and so do the factory and the copy.
const CZavRecordType kTextType = {
    .pszClass = L"CBauteilTXT",
    .codes = kTextCodes,
    .pszNewRecordTail = L";",
    .fields = CBauteilTXT::kFields,
    .pfnCreate = &CreateText,
    .pfnRead = &ReadText,
    .pfnClone = &CloneText,
};
} // namespace

const CZavRecordType& CBauteilTXT::RecordType() { return kTextType; }
