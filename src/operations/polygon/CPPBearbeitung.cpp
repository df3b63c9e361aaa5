// CPPBearbeitung: record line, state, values and flags of the polygon
// machinings.
#include "operations/polygon/CPPBearbeitung.h"

#include "core/CTools.h"
#include "core/ZavConstants.h"
#include "core/ZavTyp.h"
#include "model/CPP.h"
#include "operations/polygon/CPolyCalculat.h"
#include "platform/CPtrList.h"
#include "zavfile/CZavFile.h"
#include "zavfile/CZavObjectList.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cwchar>
#include <string>
#include <utility>

namespace
{
// Holds what the polygon machinings share: reading and writing the side and tool index, saving
// state, and keeping the vertices in step with their machining. A kind reads its line with
// ReadKindRecord, then builds each vertex with ReadVertex and attaches it. Changes to flags or
// vertex states end in OnVertexListChanged, which rebuilds the active list from the full one.
// TakePart and LeavePartList tie the machining to its part.
const wchar_t* const kWhite = L" \t\r\n";

// The C library's integer conversion, clamped to int instead of
// overflowing: leading white space, an optional sign, digits.
int ToInt(const CString& s)
{
    errno = 0;
    // Text without leading digits gives 0 and "12abc" gives 12. Since wcstoll stops at its own
    // limits, the checks below also hold for longer numbers: 3000000000 becomes 2147483647.
    const long long v = std::wcstoll(s.GetString(), nullptr, 10);
    if (v > INT_MAX)
        return INT_MAX;
    if (v < INT_MIN)
        return INT_MIN;
    return static_cast<int>(v);
}

CString Trimmed(CString s)
{
    s.Trim(kWhite);
    return s;
}

// Removes the leading characters of the text that occur in the set.
CString WithoutLeading(const CString& s, const CString& set)
{
    int i = 0;
    // Tests each character against the set, not the set as a word, so order and repetition do not
    // matter.
    while (i < s.GetLength() && set.Find(s[i]) >= 0)
        ++i;
    return s.Mid(i);
}
} // namespace

CPPBearbeitung::CPPBearbeitung(CZavFile* pOwner, int nTyp) : CPPObject(pOwner, nTyp) {}

// The copy starts without the list in m_pListSchnitte, while the pointer to the MPR counters is
// shared with the source.
CPPBearbeitung::CPPBearbeitung(const CPPBearbeitung& src)
    : CPPObject(src), m_pListSchnitte(nullptr), m_nAuxInt1(src.m_nAuxInt1),
      m_bContourFlag(src.m_bContourFlag), m_bSawCutFlag(src.m_bSawCutFlag),
      m_nVertexMode(src.m_nVertexMode), m_bMprFlag1(src.m_bMprFlag1), m_bMprFlag2(src.m_bMprFlag2),
      m_nToolIndex(src.m_nToolIndex), m_nSavedToolIndex(src.m_nSavedToolIndex),
      m_nMprValue(src.m_nMprValue), m_nSavedMprValue(src.m_nSavedMprValue),
      m_nAuxInt3(src.m_nAuxInt3), m_nAuxInt4(src.m_nAuxInt4), m_dValueA(src.m_dValueA),
      m_dValueB(src.m_dValueB), m_dWinkelungleich90(src.m_dWinkelungleich90),
      m_dStartY(src.m_dStartY), m_dEndY(src.m_dEndY), m_dStartX(src.m_dStartX),
      m_dEndX(src.m_dEndX), m_dStartDepth(src.m_dStartDepth), m_dEndDepth(src.m_dEndDepth),
      m_dDirectionAngle(src.m_dDirectionAngle), m_dStartEndAngle(src.m_dStartEndAngle),
      m_dValueJ(src.m_dValueJ), m_dValueK(src.m_dValueK), m_pMprCounters(src.m_pMprCounters)
{
    for (int i = 0; i < 5; ++i)
        m_bFlags[i] = src.m_bFlags[i];
}

CPPBearbeitung::~CPPBearbeitung()
{
    // A scratch copy owns its vertices; an element's machining leaves them
    // to the element.
    if (!m_bOwnsVertices || !m_plPP)
        return;
    // Emptied first, so that no vertex searches the list when it leaves.
    std::vector<CPP*> vertices;
    for (POSITION pos = m_plPP->GetHeadPosition(); pos;)
        vertices.push_back(static_cast<CPP*>(m_plPP->GetNext(pos)));
    m_plPP->RemoveAll();
    for (CPP* v : vertices)
        delete v;
}

// ---- record line ------------------------------------------------------------------------

void CPPBearbeitung::SetToolIndex(int n) { m_nToolIndex = (n >= 20 && n < 1000) ? n : 0; }

// Sides run to 8 on a BT6 part and also while no part is attached; other parts allow 6.
int CPPBearbeitung::GetMaxSide() const
{
    return (m_pParentBT && m_pParentBT->GetTyp() != ZavTyp::kBT6) ? 6 : 8;
}

// Expects a whole line, keyword included. A line without fields gets side 2 and keeps the tool
// index it had.
void CPPBearbeitung::ReadSideAndToolIndex(const CString& strLine)
{
    CString s = strLine;
    const int nSemi = s.Find(L';');
    if (nSemi >= 0)
        s = s.Left(nSemi);
    s = Trimmed(s);
    // The first white space ends the keyword, and the fields begin behind it.
    const int nGap = s.FindOneOf(L" \t\n");
    s = nGap < 0 ? CString() : Trimmed(s.Mid(nGap));
    if (s.IsEmpty())
    {
        SetBezugsebeneAndSaved(2);
        return;
    }
    int nSide = ToInt(CTools::NextToken(s, false));
    // A side of 0, which unreadable text also gives, means the default side 2.
    if (nSide == 0)
        nSide = 2;
    // A side that the part does not have deactivates the machining and its vertices, and 2 stands
    // in for it.
    if (nSide < 1 || nSide > GetMaxSide())
    {
        SetDeactivated(true, true);
        nSide = 2;
    }
    SetBezugsebeneAndSaved(nSide);
    s = Trimmed(s);
    if (s.IsEmpty())
        return;
    // SetToolIndex turns values outside 20 to 999 into 0, so 15 and 1500 both end as 0. The saved
    // copy takes the value after that rule.
    SetToolIndex(ToInt(CTools::NextToken(s, false)));
    m_nSavedToolIndex = m_nToolIndex;
}

// The side is shown and given by index as its units digit; the tool index
// goes through its range rule and is written behind one blank when the
// setting PolyProcessWToolIdx asks for it.
const CZavField CPPBearbeitung::kFields[2] = {
    {.member = ZavMember<CPPBearbeitung, &CPPBearbeitung::m_nBezugsebene>,
     .format = CZavFieldFormat::kInteger,
     .nProperty = 1,
     .slot = CZavFieldSlot::kLength,
     .bSide = true,
     .nLabel = 21019,
     .pfnSet = [](C3DObject& o, CReal v) { o.SetBezugsebene(static_cast<int>(v)); },
     .pfnGet = [](C3DObject& o) { return CReal(o.GetBezugsebeneSide()); }},
    {.member = ZavMember<CPPBearbeitung, &CPPBearbeitung::m_nToolIndex>,
     .saved = ZavMember<CPPBearbeitung, &CPPBearbeitung::m_nSavedToolIndex>,
     .format = CZavFieldFormat::kSpacedInteger,
     .nProperty = 2,
     .slot = CZavFieldSlot::kIndex,
     .pfnWritten = [](C3DObject&) { return CZavFile::GetPolyProcessWToolIdx() != 0; },
     .pfnSet = [](C3DObject& o, CReal v) { o.SetToolIndex(static_cast<int>(v)); }},
};

void CPPBearbeitung::RebuildRecord(int, int nSide, int nToolIndex)
{
    // The keyword comes from the current text, the blanks behind it from the original line.
    CString strKeyword = GetText();
    strKeyword = CTools::NextToken(strKeyword, false);
    CString s = GetOrgString();
    // Without an original line nothing changes, not even the side or the tool index.
    if (s.IsEmpty())
        return;
    // Closing semicolons go first, because one is added again below.
    while (!s.IsEmpty() && s[s.GetLength() - 1] == L';')
        s = s.Left(s.GetLength() - 1);
    // Only the white space in front goes with the prefix: the blanks
    // behind a keyword that stands alone are the line's gap.
    if (IsDeactivated())
        s = WithoutLeading(s, CString(s_pszDeactivationPrefix)).TrimLeft(kWhite);
    // Unlike reading, a side out of range here falls back to 2 without deactivating the machining.
    if (nSide < 1 || nSide > GetMaxSide())
        nSide = 2;
    // Side and index must be set before Write, which takes both from the members through kFields.
    SetBezugsebene(nSide);
    SetToolIndex(nToolIndex);
    s = WithoutLeading(s, strKeyword);
    // The index written is the one kept, so that the line reads back as
    // the object stands; a line with no field behind its keyword keeps one
    // blank before the side.
    const CString strBlanks = CTools::GetLeadingBlanks(s);
    SetText(strKeyword + (strBlanks.IsEmpty() ? CString(L" ") : strBlanks) +
            ZavFields::Write(*this, kFields) + L";");
    DeleteDisplayLists();
}

// Writes the line again from the current side and tool index.
void CPPBearbeitung::Recalculate()
{
    RebuildRecord(static_cast<int>(GetId()), GetBezugsebeneSide(), GetToolIndex());
}

// ---- state --------------------------------------------------------------------------------

void CPPBearbeitung::SaveState()
{
    C3DObject::SaveState();
    // The MPR value has no row in kFields, so it is saved and restored by hand.
    m_nSavedMprValue = m_nMprValue;
    ZavFields::Save(*this, kFields);
}

// The three flags are ignored; vertices are restored separately by RestoreVertexStates.
void CPPBearbeitung::RestoreState(bool, bool, bool)
{
    C3DObject::RestoreState(false, false, false);
    m_nMprValue = m_nSavedMprValue;
    ZavFields::Restore(*this, kFields);
}

void CPPBearbeitung::RestoreVertexStates(int, bool bFlag)
{
    if (m_plPP)
    {
        DeleteDisplayLists();
        for (POSITION pos = m_plPP->GetHeadPosition(); pos;)
            static_cast<C3DObject*>(m_plPP->GetNext(pos))->RestoreState(bFlag, true, bFlag);
    }
    // Restoring may have changed which vertices are deactivated, so the active list is built
    // again.
    OnVertexListChanged();
}

// Hands on the machining's present state, so the base class must have changed it before this is
// called. The arguments choose which state is passed, not its value, and m_plPP must not be null.
void CPPBearbeitung::PassToVertices(bool bHidden, bool bDeactivated)
{
    for (POSITION pos = m_plPP->GetHeadPosition(); pos;)
    {
        C3DObject* v = static_cast<C3DObject*>(m_plPP->GetNext(pos));
        if (bHidden)
            v->SetHidden(IsHidden());
        if (bDeactivated)
            v->SetDeactivated(IsDeactivated(), true);
    }
    OnVertexListChanged();
}

void CPPBearbeitung::SetHidden(bool b)
{
    C3DObject::SetHidden(b);
    PassToVertices(true, false);
}

void CPPBearbeitung::SetDeactivated(bool bFlag, bool bPropagate)
{
    C3DObject::SetDeactivated(bFlag, bPropagate);
    // Without bPropagate the vertices keep their own state and the active list stays as it is.
    if (bPropagate)
        PassToVertices(false, true);
}

void CPPBearbeitung::ToggleDeactivated(bool bPropagate)
{
    C3DObject::ToggleDeactivated(bPropagate);
    if (bPropagate)
        PassToVertices(false, true);
}

C3DObject* CPPBearbeitung::GetOwningPart()
{
    // A machining without vertices reports no part, even while it is attached to one.
    return (m_plPP && !m_plPP->IsEmpty()) ? m_pParentBT : nullptr;
}

void CPPBearbeitung::MoveVertices(CReal dx, CReal dy, CReal dz)
{
    bool bMoved = false;
    for (POSITION pos = m_plPP->GetHeadPosition(); pos;)
    {
        // x and y move vertex by vertex, while z is moved once for the whole list below.
        static_cast<CPP*>(m_plPP->GetNext(pos))->MoveXY(dx, dy);
        bMoved = true;
    }
    // An empty polygon has nothing to shift in z.
    if (bMoved)
        MovePolygonBy(dz, CReal(0), 1, m_plPP);
    OnVertexListChanged();
}

void CPPBearbeitung::SetOrgiWithVertices(int n)
{
    SetOrgi(n);
    for (POSITION pos = m_plPP->GetHeadPosition(); pos;)
        static_cast<C3DObject*>(m_plPP->GetNext(pos))->SetOrgi(n);
}

void CPPBearbeitung::AppendVerticesTo(CPtrList* pList)
{
    // Appends the pointers in chain order; a null list makes this do nothing.
    for (POSITION pos = m_plPP->GetHeadPosition(); pos && pList;)
        pList->AddTail(m_plPP->GetNext(pos));
}

// Keeps the chain order, since each vertex goes behind the one just inserted. Returns the position
// of the last one, or pos unchanged if nothing was inserted.
POSITION CPPBearbeitung::InsertVerticesAfter(CObList* pList, POSITION pos)
{
    for (POSITION v = m_plPP->GetHeadPosition(); v && pList;)
    {
        CObject* p = static_cast<C3DObject*>(m_plPP->GetNext(v));
        // With no position given the first vertex goes to the end, and the rest follow it.
        pos = pos ? pList->InsertAfter(pos, p) : pList->AddTail(p);
    }
    return pos;
}

// ---- chain rules ------------------------------------------------------------------------

void CPPBearbeitung::OnVertexListChanged() { ChainRebuildActive(m_plPP, m_plPPActive); }

void CPPBearbeitung::OnVertexDeactivated(C3DObject* pVertex, bool b)
{
    ChainPassDeactivationToArc(m_plPP, pVertex, b);
}

bool CPPBearbeitung::CanDeleteVertex(C3DObject* pVertex)
{
    return ChainCanDeleteVertex(m_plPP, pVertex);
}

bool CPPBearbeitung::CanInsertVertex(int nTyp, C3DObject* pAfter)
{
    return ChainCanInsertVertex(m_plPP, this, nTyp, pAfter);
}

void CPPBearbeitung::CollectInto(CPtrList* pList) { ChainCollectInto(this, m_plPP, pList); }

// ---- values, flags, info ------------------------------------------------------------------

CString CPPBearbeitung::GetInfoText()
{
    const CString e = CTools::IntToString(m_nBezugsebene);
    const CString i = CTools::IntToString(m_nToolIndex);
    CString s;
    // Tool 61 is shown as gluing instead of under the type's name.
    if (GetWerkzeug() == 61)
        s.Format(L"Typ: Leimen, e: %s, i: %s", e.GetString(), i.GetString());
    else
        s.Format(L"Typ: %s, e: %s, i: %s", GetTypeName().GetString(), e.GetString(), i.GetString());
    return s;
}

// The flags are numbered 1 to 4; an index outside that range is ignored here and reads as false in
// GetFlagAt.
void CPPBearbeitung::SetFlagAt(bool b, int nIndex)
{
    if (nIndex >= 1 && nIndex <= 4)
        m_bFlags[nIndex] = b;
}

void CPPBearbeitung::SetAllFlags(bool b)
{
    for (int i = 1; i <= 4; ++i)
        m_bFlags[i] = b;
}

bool CPPBearbeitung::GetFlagAt(int nIndex)
{
    return nIndex >= 1 && nIndex <= 4 && m_bFlags[nIndex];
}

bool CPPBearbeitung::AreAllFlagsSet()
{
    return m_bFlags[1] && m_bFlags[2] && m_bFlags[3] && m_bFlags[4];
}

namespace
{
CPosition CornerPoint(C3DObject* p, CReal x, CReal y)
{
    CZavFile* pFile = p->GetOwner();
    C3DObject* pPart = p->GetParentBauteil();
    // Without a file or a part, or with a file record number other than 0, the point is the
    // origin.
    if (!pFile || !pPart || pFile->GetParVar().GetFileRecordInt() != 0)
        return CPosition(CReal(0), CReal(0), CReal(0));
    // A QS part has its axes exchanged: x 100 and y 30 become 30 and 100 before its corner is
    // added.
    if (pPart->GetTyp() == ZavTyp::kQS)
        return CPosition(pPart->GetXLU() + y, pPart->GetYLU() + x, CReal(0));
    return CPosition(pPart->GetXLU() + x, pPart->GetYLU() + y, CReal(0));
}
} // namespace

// This is the start of the chain, not the smaller coordinate: a chain from x 500 to x 100 gives
// 500 here and 100 for the other corner.
CPosition CPPBearbeitung::GetMinCorner() { return CornerPoint(this, m_dStartX, m_dStartY); }

CPosition CPPBearbeitung::GetMaxCorner() { return CornerPoint(this, m_dEndX, m_dEndY); }

// ---- vertex reading shared by the kinds ------------------------------------------------------

CPP* CPPBearbeitung::FirstVertex() const
{
    return (m_plPP && !m_plPP->IsEmpty()) ? static_cast<CPP*>(m_plPP->GetHead()) : nullptr;
}

CPP* CPPBearbeitung::ReadVertex(const CString& strRest, const CString& strKeyword, int nHostType,
                                int nOwnerType, int nNumber, int nId, const CString* pText)
{
    const int nKeywordTyp = ZavText::FindKeywordType(strKeyword.Str());
    // A keyword other than those of MP and KB makes a PP vertex, unknown ones included.
    const int nTyp =
        nKeywordTyp == ZavTyp::kMP || nKeywordTyp == ZavTyp::kKB ? nKeywordTyp : ZavTyp::kPP;
    CPP* pVertex = new CPP(GetOwner(), nTyp);
    pVertex->SetInModulList(false);
    // The line as read: the caller's text, else made once (a chain of
    // concatenations would copy it twice more).
    CString strText;
    if (pText)
        strText = *pText;
    else
    {
        std::wstring text;
        const size_t nKeyword = static_cast<size_t>(strKeyword.GetLength());
        const size_t nRest = static_cast<size_t>(strRest.GetLength());
        text.reserve(nKeyword + 1 + nRest);
        // Passing the lengths copies each part as a whole without searching for its end, and the
        // reserve above makes room for both and the blank.
        text.append(strKeyword.GetString(), nKeyword)
            .append(1, L' ')
            .append(strRest.GetString(), nRest);
        strText = CString(std::move(text));
    }
    pVertex->ReadZavKeepingLine(strText, nHostType, nOwnerType, nNumber, this);
    pVertex->SetId(static_cast<unsigned>(nId));
    // Attaching rebuilt the vertex's line; unedited, it keeps the line read.
    pVertex->SetText(strText);
    return pVertex;
}

void CPPBearbeitung::AppendToElement(CPP* pVertex)
{
    // Without a file or an object list the vertex is left out of the list, with no error.
    CZavFile* pFile = GetOwner();
    if (pFile && pFile->GetObjectList())
        pFile->GetObjectList()->AddTail(pVertex);
}

void CPPBearbeitung::StoreStartEnd(CPP* pVertex, int nNumber, bool bDepth)
{
    // The z value sits in a different parameter for a KB than for the other types; it is used when
    // bDepth is set.
    const CReal z = pVertex->GetTyp() == ZavTyp::kKB ? pVertex->GetPM8() : pVertex->GetPM6();
    // Vertex 1 sets the start and, below, the end as well. Each later vertex moves the end, so it
    // stays on the vertex read last.
    if (nNumber == 1)
    {
        m_dStartX = pVertex->GetPM1();
        m_dStartY = pVertex->GetPM2();
        if (bDepth)
            m_dStartDepth = z;
    }
    m_dEndX = pVertex->GetPM1();
    m_dEndY = pVertex->GetPM2();
    if (bDepth)
        m_dEndDepth = z;
    // In radians from start to end: (0,0) to (100,100) gives a quarter of pi, and a closed chain
    // gives 0.
    m_dStartEndAngle = atan2(m_dEndY - m_dStartY, m_dEndX - m_dStartX);
}

namespace
{
// The face flag a correction index sets: 1 for a remainder 10..19 modulo
// 100, 0 for 20..29, unchanged (-1) otherwise.
int FaceFlagOfIndex(int nIndex)
{
    // An index of 115 leaves 15 and gives 1, 223 leaves 23 and gives 0. A negative index leaves a
    // remainder of 0 or less and changes nothing.
    const int r = nIndex % 100;
    if (r >= 10 && r <= 19)
        return 1;
    if (r >= 20 && r <= 29)
        return 0;
    return -1;
}
} // namespace

void CPPBearbeitung::AttachBoardVertex(CPP* pVertex, C3DObject* pPart, bool bDeactivated,
                                       bool bInheritDeactivated, bool& bFaceFlag)
{
    // Moves the machining to the part before the vertex is attached to the machining.
    if (pPart && pPart != m_pParentBT)
        SetParentBauteil(pPart);
    const int nIndex = static_cast<int>(pVertex->GetParamB());
    // The machining takes over the index of each vertex, so after reading it holds that of the
    // last one.
    SetIndexAndOriginal(nIndex);
    pVertex->SetIndexAndOriginal(nIndex);
    // Indexes outside the two ranges keep the flag that an earlier vertex set.
    if (const int f = FaceFlagOfIndex(nIndex); f >= 0)
        bFaceFlag = f == 1;
    pVertex->AttachToPart(this);
    pVertex->SetDeactivatedAndNotify(bDeactivated);
    if (bInheritDeactivated && IsDeactivated())
        pVertex->SetDeactivated(true, true);
    AppendToElement(pVertex);
}

// ---- parts ----------------------------------------------------------------------------------

C3DObject* CPPBearbeitung::TakePart(C3DObject* pObj, Host host,
                                    void (C3DObject::*pfnAdd)(C3DObject*), int nKind)
{
    // Decides whether an object can carry the machining; hosts other than Beam and Board ask for a
    // W part.
    auto fits = [host](C3DObject* p) {
        switch (host)
        {
        case Host::Beam: return p->IsBalken();
        case Host::Board: return p->IsPlatte();
        default: return p->IsWBauteil();
        }
    };
    C3DObject* p = pObj;
    // Climbs from the given object, itself included, until one fits or no parent is left.
    while (p && !fits(p))
        p = p->GetParentBauteil();
    // Leaves the old part before joining the new one, so that the machining does not stay a child
    // of both.
    if (p != m_pParentBT && m_pParentBT)
    {
        m_pParentBT->RemoveChild(this);
        m_pParentBT->SetSelectState(0);
    }
    // Also runs with null, which detaches the machining when no part fits.
    AttachToPart(p);
    if (!p)
        return nullptr;
    // The original part is set once and survives later moves to other parts.
    if (!m_pOrgBauteil)
        SetOrgBauteil(p);
    p->SetSelectState(0);
    (p->*pfnAdd)(this);
    DeleteDisplayLists();
    // A kind of 0 leaves the vertices to the caller, as CPF_ does.
    if (nKind > 0)
        MoveVerticesToPart(m_plPP, p, nKind);
    return p;
}

void CPPBearbeitung::LeavePartList(CChildListPtr C3DObject::*pList)
{
    // The member pointer names the list of the kind, so one method serves them all; without a part
    // there is nothing to leave.
    if (m_pParentBT)
        m_pParentBT->RemoveFromList(m_pParentBT->*pList, this);
}

// Leaves the active list alone; a kind that needs it rebuilt does so itself.
void CPPBearbeitung::DeselectWithVertices(bool bSolid)
{
    if (GetSelectState() != 0)
        SetSelectState(0);
    for (POSITION pos = m_plPP->GetHeadPosition(); pos;)
    {
        C3DObject* v = static_cast<C3DObject*>(m_plPP->GetNext(pos));
        if (bSolid)
            v->SetDrawSolid(true);
        v->SetSelectState(0);
    }
}

// ---- what the kinds share ---------------------------------------------------------------------

void CPPBearbeitung::SaveChain(ChainState& s) const
{
    // The values go in by position, so their order must match the order of the members in
    // ChainState.
    s = {m_dStartX, m_dStartY, m_dStartDepth, m_dEndX, m_dEndY, m_dEndDepth, m_dDirectionAngle};
}

void CPPBearbeitung::RestoreChain(const ChainState& s, bool bDepths)
{
    m_dStartX = s.startX;
    m_dStartY = s.startY;
    m_dEndX = s.endX;
    m_dEndY = s.endY;
    m_dDirectionAngle = s.directionAngle;
    // Kinds that do not use the saved depths stop here and keep their present ones.
    if (!bDepths)
        return;
    m_dStartDepth = s.startDepth;
    m_dEndDepth = s.endDepth;
}

// Calls the C3DObject version and not the one of this class, so the tool index and MPR value are
// not saved on this path.
void CPPBearbeitung::SaveKindState(ChainState& s)
{
    C3DObject::SaveState();
    SaveChain(s);
}

void CPPBearbeitung::RestoreKindState(const ChainState& s, bool bDepths, bool bDeleteLists,
                                      bool bRestoreVertices, bool bVertexFlag)
{
    if (bDeleteLists)
        DeleteDisplayLists();
    C3DObject::RestoreState(false, false, false);
    RestoreChain(s, bDepths);
    // The vertices come after the machining itself, and restoring them also rebuilds the active
    // list.
    if (bRestoreVertices)
        RestoreVertexStates(0, bVertexFlag);
}

void CPPBearbeitung::ReadKindRecord(const CString& strLine, C3DObject* pPart, bool bTakeSize)
{
    CString s = strLine;
    // A line without a semicolon gets one, so the stored text is closed like the rebuilt ones.
    if (s.Find(L';') < 0)
        s += L";";
    SetText(s);
    SetLayerNumber(1);
    SetElementSide(0);
    if (bTakeSize && pPart)
    {
        SetBreite(pPart->GetBreite());
        SetHoehe(pPart->GetHoehe());
    }
    // SaveState is virtual, so the kind's own version runs here. The side read later is saved by
    // ReadSideAndToolIndex.
    SaveState();
    // The part must be attached before the side is read, because GetMaxSide depends on it: side 7
    // is valid on a BT6 part but deactivates the machining on another.
    SetParentBauteil(pPart);
    ReadSideAndToolIndex(s);
}
