// C3DObject display state, deactivation, record text and saved state.
#include "model/C3DObject.h"
#include "model/ObjectColorChanges.h"
#include "model/C3DObjectScratch.h"
#include "model/CGLListJanitor.h"

#include "zavfile/CZavFile.h"

#include <algorithm>
#include <atomic>
#include <ctime>
#include <vector>

// Holds the display state of an object, the text of its record and a second, saved set of its
// values. Setters compare the new value with the old one first, and on a change drop display lists
// and raise the counts by which others notice it. Deactivation is both a display state and a text
// change, because GetOrgString puts this prefix before the line. SaveState fills the saved set and
// RestoreState copies it back, so a save has to come first.
const LPCTSTR C3DObject::s_pszDeactivationPrefix = _T("TXT // ");

namespace
{
// One count for all objects: a change anywhere only makes an element walk
// its lines again, never keeps a stale one. Load and store, no locked
// increment: the count only has to move, not to be exact.
std::atomic<uint64_t> g_nLineEdits{0};
// The colour notes are counted exactly: the objects of the latest ones are
// kept, each at its count's slot.
std::atomic<uint64_t> g_nColorChanges{0};
// Size of the ring of notes: note 257 lands in slot 1 and overwrites note 1, so only the latest
// 256 can be named.
constexpr uint64_t kKeptNotes = 256;
std::atomic<const void*> g_apNoted[kKeptNotes];
} // namespace

void ObjectColorChanges::Note(const void* pObject)
{
    // Each note its own count, so that no two notes share a slot.
    const uint64_t n = g_nColorChanges.fetch_add(1, std::memory_order_relaxed) + 1;
    g_apNoted[n % kKeptNotes].store(pObject, std::memory_order_relaxed);
}

bool ObjectColorChanges::NotedBetween(uint64_t nFrom, uint64_t nTo,
                                      std::vector<const void*>& objects)
{
    // Lists the notes after nFrom up to and including nTo: 10 and 12 give notes 11 and 12. An
    // object noted twice appears twice. Entries are not removed when an object ends, so the
    // pointers are for comparing, not for access.
    objects.clear();
    // The subtraction is unsigned, so an nFrom beyond the count wraps to a huge number and is
    // refused as well.
    if (nTo < nFrom || Count() - nFrom > kKeptNotes)
        return false;
    for (uint64_t n = nFrom + 1; n <= nTo; ++n)
        objects.push_back(g_apNoted[n % kKeptNotes].load(std::memory_order_relaxed));
    // None of them was taken by a later note meanwhile.
    return Count() - nFrom <= kKeptNotes;
}

uint64_t ObjectColorChanges::Count() { return g_nColorChanges.load(std::memory_order_relaxed); }

void C3DObject::NoteLineEdit()
{
    // The global count moves even for an object without a file; the file is told only when there
    // is one.
    g_nLineEdits.store(g_nLineEdits.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
    if (m_pZavFile)
        m_pZavFile->NoteLineChange(this);
    NoteDrawingChange();
}

uint64_t C3DObject::GetLineEditCount() { return g_nLineEdits.load(std::memory_order_relaxed); }

// ---- visibility and deactivation -----------------------------------------

void C3DObject::SetHidden(bool b)
{
    // Hiding leaves the record text alone, so unlike deactivation it is no line edit and drops no
    // display lists.
    m_bHidden = b;
    m_bDrawn = !m_bHidden && !m_bDeactivated;
}

void C3DObject::SetDeactivated(bool bFlag, bool /*bPropagate*/)
{
    // GetOrgString gives another text once the flag changes, hence the line edit. Setting the same
    // state again costs no lists and raises no count.
    if (bFlag != m_bDeactivated)
    {
        DeleteDisplayLists();
        NoteLineEdit();
    }
    m_bDeactivated = bFlag;
    m_bDrawn = !m_bHidden && !m_bDeactivated;
}

void C3DObject::ToggleDeactivated(bool bPropagate)
{
    SetDeactivated(!m_bDeactivated, bPropagate);
    m_bDrawn = !m_bHidden && !m_bDeactivated;
}

namespace
{
// Codes 7 to 9 enter the object in its beam's invalid list, code 5 counts
// it on the beam of its saved part.
void RegisterUngueltig(C3DObject* p, int nCode)
{
    // Find keeps the object from being listed twice when its code is set again. Code 5 has no such
    // test and adds 1 with each call.
    if (nCode >= 7 && nCode <= 9)
    {
        C3DObject* pBeam = p->GetWerkstueck();
        CObList* pList = pBeam ? pBeam->GetUngueltigList() : nullptr;
        if (pList && !pList->Find(p))
            pList->AddTail(p);
    }
    else if (nCode == 5)
    {
        if (C3DObject* pOrg = p->GetOrgWerkstueck())
        {
            pOrg->AddUngueltigCount(1);
            pOrg->AddUngueltigOrg(p);
        }
    }
}
} // namespace

void C3DObject::SetUngueltig(int nCode)
{
    nUngueltig = nCode;
    // A scratch copy's code stays its own: a part that listed the copy would
    // keep it after its end.
    if (!IsScratchObject(this))
        RegisterUngueltig(this, nCode);
    if (!IsPPBearbeitung())
        return;
    // A polygon machining's vertices share its code.
    CPtrList* pVertices = GetVertexList();
    if (!pVertices)
        return;
    // Each vertex goes through its own SetUngueltig and so registers itself too. The test against
    // this stops an endless recursion when the list contains the machining itself.
    for (POSITION pos = pVertices->GetHeadPosition(); pos;)
    {
        C3DObject* pVertex = static_cast<C3DObject*>(pVertices->GetNext(pos));
        if (pVertex && pVertex != this)
            pVertex->SetUngueltig(nCode);
    }
}

// A deactivated object without a code of its own reports 1, while one with code 7 still reports 7.
// The stored code is untouched, so after reactivation the answer is 0 again.
int C3DObject::GetUngueltig() const { return (m_bDeactivated && nUngueltig == 0) ? 1 : nUngueltig; }

// Neutral answers for objects that keep no such lists; SetUngueltig and RegisterUngueltig take
// null as nothing to do.
CPtrList* C3DObject::GetVertexList() { return nullptr; }
CObList* C3DObject::GetUngueltigList() { return nullptr; }
void C3DObject::AddUngueltigCount(int) {}
void C3DObject::AddUngueltigOrg(C3DObject*) {}

// ---- selection and colour --------------------------------------------------

void C3DObject::SetSelectState(int n)
{
    // The draw colour is recorded in the lists: a change of it renews them.
    // A view's kept shapes follow the selection themselves: this renewal
    // counts as no change of drawing.
    if ((n > 0) != (m_nSelectState > 0))
    {
        // The difference of the janitor's count before and after gives just the lists this call
        // deleted, and that number is added to the selection's own tally.
        const uint64_t nBefore = CGLListJanitor::DeletedCount();
        DeleteDisplayLists();
        s_nSelectionListDeletions += CGLListJanitor::DeletedCount() - nBefore;
    }
    if (n != m_nSelectState)
        NoteDrawingChange();
    // Stored in 8 bits, so n has to lie between -128 and 127.
    m_nSelectState = static_cast<int8_t>(n);
    if (!m_pZavFile)
        return;
    // A negative state also counts as marked here, although only a positive one draws in the
    // selection colour. On deselection the object stays noted as long as its label is valid or
    // either label coordinate is set.
    if (n != 0)
        m_pZavFile->NoteMarkedObject(this);
    else if (!Rare().bLabelPosValid && Rare().nLabelX == INT_MIN && Rare().nLabelY == INT_MIN)
        m_pZavFile->NoteUnmarkedObject(this);
}

void C3DObject::SetColor(int n)
{
    if (n != m_nColor)
    {
        // The notices go out before the assignment, so code called from them still reads the old
        // colour.
        NoteDrawingChange();
        DeleteDisplayLists();
        ObjectColorChanges::Note(this);
    }
    m_nColor = n;
}

void C3DObject::SetColorSelected(int n)
{
    if (n != m_nColorSelected)
    {
        NoteDrawingChange();
        DeleteDisplayLists();
        ObjectColorChanges::Note(this);
    }
    m_nColorSelected = n;
}

int C3DObject::GetDrawColor() const { return m_nSelectState > 0 ? m_nColorSelected : m_nColor; }

void C3DObject::Deselect() { m_nSelectState = 0; }

// ---- leader-line label -----------------------------------------------------

void C3DObject::SetLabelPositionValid(bool b)
{
    if (b != Rare().bLabelPosValid || (!b && HasLabelPosition()))
        NoteDrawingChange();
    SetRare(&RareValues::bLabelPosValid, b);
    if (b && m_pZavFile)
        m_pZavFile->NoteMarkedObject(this);
    if (!b)
    {
        // INT_MIN means no coordinate. Both are reset because SetSelectState takes the object off
        // the marked ones only when neither is set and the label is not valid.
        SetRare(&RareValues::nLabelX, INT_MIN);
        SetRare(&RareValues::nLabelY, INT_MIN);
        if (m_nSelectState == 0 && m_pZavFile)
            m_pZavFile->NoteUnmarkedObject(this);
    }
}

bool C3DObject::HasLabelPosition() const
{
    const RareValues& r = Rare();
    // The flag alone is not enough: SetLabelPositionValid(true) can set it while the coordinates
    // are still INT_MIN.
    return r.bLabelPosValid && r.nLabelX != INT_MIN && r.nLabelY != INT_MIN;
}

void C3DObject::SetLabelPosition(int x, int y, int nColor, bool bSphere, float fRadius,
                                 int nDrawStyle, int nAlpha, float fDepth)
{
    // The old position has to be compared before it is overwritten below. Marker values are
    // compared separately in SetMarkerParams, so a moved label with a new colour notes two
    // changes.
    if (!HasLabelPosition() || GetLabelX() != x || GetLabelY() != y)
        NoteDrawingChange();
    RareValues& r = MutableRare();
    r.bLabelPosValid = true;
    r.nLabelX = x;
    r.nLabelY = y;
    if (m_pZavFile)
        m_pZavFile->NoteMarkedObject(this);
    SetMarkerParams(nColor, bSphere, fRadius, nDrawStyle, nAlpha, fDepth);
}

void C3DObject::SetMarkerParams(int nColor, bool bSphere, float fRadius, int nDrawStyle, int nAlpha,
                                float fDepth)
{
    // All six values are compared before the first SetRare, while r still shows the old ones.
    const RareValues& r = Rare();
    if (nColor != r.nMarkerColor || bSphere != r.bMarkerSphere || fRadius != r.fMarkerRadius ||
        nDrawStyle != r.nMarkerDrawStyle || nAlpha != r.nMarkerAlpha || fDepth != r.fLabelDepth)
        NoteDrawingChange();
    SetRare(&RareValues::nMarkerColor, nColor);
    SetRare(&RareValues::bMarkerSphere, bSphere);
    SetRare(&RareValues::fMarkerRadius, fRadius);
    SetRare(&RareValues::nMarkerDrawStyle, nDrawStyle);
    SetRare(&RareValues::nMarkerAlpha, nAlpha);
    SetRare(&RareValues::fLabelDepth, fDepth);
}

// ---- record text -----------------------------------------------------------

CString C3DObject::GetOrgString() const
{
    // An empty line holds no record to deactivate: it stays an empty line
    // (a bare prefix would read back as another record).
    if (!m_bDeactivated || m_strText.IsEmpty())
        return m_strText;
    // The text "10,2" is returned as "TXT // 10,2"; m_strText itself never receives the prefix
    // here.
    return CString(s_pszDeactivationPrefix) + m_strText;
}

CString C3DObject::GetDisplayText() { return GetOrgString(); }

const CString* C3DObject::GetDisplayTextInPlace() const
{
    // Spares a copy when the text needs no prefix. Null tells the caller to build the text with
    // GetDisplayText instead. The condition has to match the one in GetOrgString, or the two would
    // show different texts. The pointer refers to the member itself, so it follows later changes
    // and ends with the object.
    return (!m_bDeactivated || m_strText.IsEmpty()) ? &m_strText : nullptr;
}

// Keeps the text with its prefix, whereas CopyToSaved keeps the bare text and the flag separately.
void C3DObject::SaveOrgString() { m_strOrgText = GetOrgString(); }

CString C3DObject::GetKeywordSpacing() const
{
    // Returns the blanks between the first word and what follows: "KEY  1,2" gives two blanks, a
    // single word gives an empty string. For a deactivated line the first word is that of the
    // prefix, so the result is the one blank after it.
    CString str = GetOrgString();
    str.Trim();
    int nStart = 0;
    const int nLen = str.GetLength();
    while (nStart < nLen && str.GetAt(nStart) != _T(' '))
        ++nStart;
    int nEnd = nStart;
    while (nEnd < nLen && str.GetAt(nEnd) == _T(' '))
        ++nEnd;
    return str.Mid(nStart, nEnd - nStart);
}

int C3DObject::CountFields(const CString& strText)
{
    // Commas are counted, and a semicolon closes the last field and ends the count. "1,2,3;" gives
    // 3, "1,2,3" without the semicolon gives 2, and ";" alone gives 1.
    const int nLen = strText.GetLength();
    if (nLen == 0)
        return 0;
    int nCount = 0;
    for (int i = 0; i < nLen; ++i)
    {
        const TCHAR c = strText.GetAt(i);
        if (c == _T(','))
            ++nCount;
        else if (c == _T(';'))
            return nCount + 1;
    }
    return nCount;
}

CString C3DObject::GetTypeName()
{
    // Type names belong to the file, so an object outside a file has an empty one.
    CElementText* pTexts = m_pZavFile ? m_pZavFile->GetTypeTexts() : nullptr;
    if (!pTexts)
        return CString();
    return pTexts->GetName(m_nTyp);
}

CString C3DObject::GetInfoText() { return CString(); }
bool C3DObject::ContainsText(const CString& /*str*/) { return false; }

// ---- saved state -----------------------------------------------------------

void C3DObject::CopyToSaved()
{
    // nLaenge is not among these values; only SaveState adds it. After CopyToSaved alone, the
    // earlier saved length remains and RestoreState would bring that one back.
    m_bDeactivatedSaved = m_bDeactivated;
    m_strTextSaved = m_strText;
    m_nTypSaved = m_nTyp;
    m_dXSaved = m_dX;
    m_dYSaved = m_dY;
    m_dZSaved = m_dZ;
    nBreiteSaved = nBreite;
    nHoeheSaved = nHoehe;
    nIndexSaved = nIndex;
    m_strNameSaved = m_strName;
    m_nOrgTypSaved = m_nOrgTyp;
    m_nBezugsebeneSaved = m_nBezugsebene;
}

void C3DObject::SaveState()
{
    CopyToSaved();
    nLaengeSaved = nLaenge;
    // The parent at the time of saving becomes the original one; RestoreState does not touch it.
    SetOrgBauteil(GetParentBauteil());
}

void C3DObject::RestoreState(bool, bool, bool)
{
    // Compared before the assignments below, after which the difference could no longer be seen.
    if (m_bDeactivated != m_bDeactivatedSaved || m_strText != m_strTextSaved)
        NoteLineEdit();
    m_bDeactivated = m_bDeactivatedSaved;
    m_strText = m_strTextSaved;
    SetTyp(m_nTypSaved); // re-registers under the restored code
    m_dX = m_dXSaved;
    m_dY = m_dYSaved;
    m_dZ = m_dZSaved;
    nLaenge = nLaengeSaved;
    nBreite = nBreiteSaved;
    nHoehe = nHoeheSaved;
    nIndex = nIndexSaved;
    m_strName = m_strNameSaved;
    m_nOrgTyp = m_nOrgTypSaved;
    m_nBezugsebene = m_nBezugsebeneSaved;
    // The length extras have no saved copy, so a restored object starts with none.
    SetLengthExtras(0.0, 0.0);
}

// These setters change only the saved copy; the live value follows at the next RestoreState. After
// SetSavedXY(100, 50), a restore sets m_dX to 100 and m_dY to 50.
void C3DObject::SetSavedLaenge(CReal v) { nLaengeSaved = v; }
void C3DObject::SetSavedBreite(CReal v) { nBreiteSaved = v; }
void C3DObject::SetSavedHoehe(CReal v) { nHoeheSaved = v; }
void C3DObject::SetSavedIndex(int n) { nIndexSaved = n; }
void C3DObject::SetSavedName(const CString& str) { m_strNameSaved = str; }
CReal C3DObject::GetSavedLaenge() { return nLaengeSaved; }
CReal C3DObject::GetSavedBreite() { return nBreiteSaved; }
CReal C3DObject::GetSavedHoehe() { return nHoeheSaved; }
int C3DObject::GetSavedIndex() { return nIndexSaved; }
CString C3DObject::GetSavedName() { return m_strNameSaved; }
void C3DObject::SetSavedX(CReal v) { m_dXSaved = v; }
void C3DObject::SetSavedY(CReal v) { m_dYSaved = v; }

void C3DObject::SetSavedXY(CReal x, CReal y)
{
    SetSavedX(x);
    SetSavedY(y);
}

CReal C3DObject::GetSavedX() { return m_dXSaved; }
CReal C3DObject::GetSavedY() { return m_dYSaved; }
CString C3DObject::GetSavedText() { return m_strTextSaved; }
void C3DObject::SetSavedText(const CString& str) { m_strTextSaved = str; }
bool C3DObject::GetSavedDeactivated() { return m_bDeactivatedSaved; }
void C3DObject::SetSavedDeactivated(bool b) { m_bDeactivatedSaved = b; }

namespace
{
std::vector<CString> SplitLines(const CString& s)
{
    std::vector<CString> lines;
    int nStart = 0;
    // The loop runs one step past the last character to collect the final piece. "a" with a line
    // end gives "a" and an empty line, and an empty text gives one empty line. The length test
    // comes first, so s[i] is not read at the end.
    for (int i = 0; i <= s.GetLength(); ++i)
    {
        if (i == s.GetLength() || s[i] == L'\n')
        {
            lines.push_back(s.Mid(nStart, i - nStart));
            nStart = i + 1;
        }
    }
    return lines;
}
} // namespace

CString C3DObject::MakeChangeLog(const CString& strNew, const CString& strPrevious)
{
    // Equal texts give an empty log without even a time stamp, so the caller can tell that nothing
    // changed.
    if (strNew == strPrevious)
        return CString();
    char szTime[32] = {};
    const std::time_t now = std::time(nullptr);
    std::tm tmNow{};
    localtime_r(&now, &tmNow);
    std::strftime(szTime, sizeof szTime, "%Y-%m-%d %H:%M:%S", &tmNow);
    CString s = L"[" + CString(szTime) + L"]\n";
    if (strPrevious.IsEmpty())
        return s + L"Initial state\n" + strNew;
    const std::vector<CString> a = SplitLines(strPrevious), b = SplitLines(strNew);
    // Lines are compared by position, not matched up. If "X" is put before "A" and "B", all three
    // positions differ and are logged: A to X, B to A, and empty to B.
    for (size_t i = 0; i < std::max(a.size(), b.size()); ++i)
    {
        // A line beyond the end of the shorter text reads as empty, so an added empty line at the
        // end is not logged.
        const CString strOld = i < a.size() ? a[i] : CString();
        const CString strNewLine = i < b.size() ? b[i] : CString();
        if (strOld != strNewLine)
            s += L"- " + strOld + L"\n+ " + strNewLine + L"\n";
    }
    return s;
}
