// CZavFile data model: construction, destruction, emptying, the category
// lists by type code and the accessors of the record objects.
#include "zavfile/CZavFile.h"
#include "calc/PPListState.h"
#include "core/ZavTyp.h"

#include "core/ZavConstants.h"
#include "model/C3DObject.h"
#include "zavfile/CZavRecordLists.h"
#include "zavfile/CZavRecordType.h"
#include "platform/PrivateProfile.h"

namespace
{
const wchar_t* const kSettings = L"SETTINGS";
const wchar_t* const kRbeNew = L"RBE_NEW";
} // namespace

int CZavFile::s_nInstances = 0;

// The three INI reads share one path, looked up once. CreateLists has to run before anything walks
// the element, because most list pointers have no initial value of their own. The tool size goes
// straight into its field, since the new element holds no objects that SetToolSize would have to
// tell.
CZavFile::CZavFile(CObject* pPage) : m_pPage(pPage)
{
    ++s_nInstances;
    RegisterAllRecords();
    const CString strIni = CTools::GetEditorIniPath();
    m_nRbeNew = static_cast<int>(GetPrivateProfileInt(kSettings, kRbeNew, 0, strIni));
    CString strValue;
    strValue.Format(L"%i", m_nRbeNew);
    // Written back so that the key shows in the file.
    WritePrivateProfileString(kSettings, kRbeNew, strValue, strIni);
    CreateLists();
    m_fToolSize = static_cast<float>(static_cast<int>(
        GetPrivateProfileInt(ZavText::kGeneral, ZavText::kWerkzeugGroesse, 0, strIni)));
}

int CZavFile::GetMPwAngles() const
{
    if (m_bReadSettingsFixed)
        return m_nFixedMPwAngles;
    return static_cast<int>(GetPrivateProfileInt(ZavText::kGeneral, ZavText::kMPwAngles, 0,
                                                 CTools::GetEditorIniPath()));
}

bool CZavFile::IsPPDepthAdjust() const
{
    if (m_bReadSettingsFixed)
        return m_bFixedPPDepthAdjust;
    return GetPrivateProfileInt(ZavText::kGeneral, ZavText::kPPDepthAdjust, 1,
                                CTools::GetEditorIniPath()) != 0;
}

// Clearing the flag first makes both getters go to the INI again; with it still set they would
// return the values of an earlier fix. It is set last, once both copies are in place.
void CZavFile::FixReadSettings(bool bFix)
{
    m_bReadSettingsFixed = false;
    if (!bFix)
        return;
    m_nFixedMPwAngles = GetMPwAngles();
    m_bFixedPPDepthAdjust = IsPPDepthAdjust();
    m_bReadSettingsFixed = true;
}

// The lists go last because the steps before still use them: DeleteContents walks them and
// ClearUndoRedo may give up the live lines. The count drops before the test, so the last element
// sees 0 and resets the shared polygon-point lists.
CZavFile::~CZavFile()
{
    // A holder that did not empty the element leaves its objects in the
    // pool otherwise.
    if (m_plObjects && !m_plObjects->IsEmpty())
        DeleteContents(false);
    NotifyObjectGone(nullptr);
    ClearUndoRedo();
    --s_nInstances;
    // The polygon-point lists of the macros outlive every window, not the
    // last element.
    if (s_nInstances == 0)
        ResetPPLists();
    DeleteLists();
}

// Hands f a reference to each list pointer, so that creation and deletion can assign the member
// itself. It covers 38 single lists and 4 x 10 layer lists, 78 in all. The master list is handled
// apart, and m_plDrawList and m_plSavedDrawList only borrow a list. A new owned list must be added
// here, or it is neither created, emptied nor deleted.
template <class F>
void CZavFile::ForEachOwnedList(F f)
{
    CObListChecked** singles[] = {
        &m_plEmpty,        &m_plNR,        &m_plModul,  &m_plEBT,  &m_plQS,     &m_plLS,
        &m_plBT6,          &m_plBT4,       &m_plUG,     &m_plOG,   &m_plPSF,    &m_plPAF,
        &m_plPSG,          &m_plBOZ,       &m_plBOY,    &m_plBOX,  &m_plFRZ,    &m_plFRY,
        &m_plPFZ,          &m_plPFY,       &m_plPZF,    &m_plSG,   &m_plRBE,    &m_plKN,
        &m_plMPL,          &m_plNC,        &m_plSZ,     &m_plPML,  &m_plREFKER, &m_plPSZ,
        &m_plTXT,          &m_plUnknown,   &m_plPresse, &m_plUnit, &m_plBefest, &m_plFrontDrawList,
        &m_plBackDrawList, &m_plMarkedList};
    for (CObListChecked** pp : singles)
        f(*pp);
    for (int i = 0; i < 10; ++i)
    {
        f(m_plPLI[i]);
        f(m_plPLA[i]);
        f(m_plSLI[i]);
        f(m_plSLA[i]);
    }
}

void CZavFile::CreateLists()
{
    m_plObjects = new CZavObjectList();
    m_plObjects->SetChangeHook(&CZavFile::BeforeMasterListChange, this);
    m_plObjects->SetRemoveHook(&CZavFile::BeforeMasterListRemoval, this);
    m_Iteration.SetDeselectHook(&CZavFile::DeselectForWalk, this);
    ForEachOwnedList([](CObListChecked*& p) { p = new CObListChecked(); });
}

// Pending edits and live lines are dropped and the hooks taken off while the lists still exist, so
// no callback reaches a half-dismantled element. The borrowed pointers are cleared at the end
// because their targets are gone.
void CZavFile::DeleteLists()
{
    DropPendingEdits();
    GiveUpLiveLines();
    m_plObjects->SetChangeHook(nullptr, nullptr);
    m_plObjects->SetRemoveHook(nullptr, nullptr);
    m_Iteration.SetDeselectHook(nullptr, nullptr);
    ForEachOwnedList([](CObListChecked*& p) {
        delete p;
        p = nullptr;
    });
    delete m_plObjects;
    m_plObjects = nullptr;
    m_Iteration.SetList(nullptr);
    m_plDrawList = nullptr;
    m_plSavedDrawList = nullptr;
}

void CZavFile::EmptyCategoryLists()
{
    ForgetDrawListPlaces();
    ForEachOwnedList([this](CObListChecked*& p) {
        if (p != m_plEmpty)
            p->RemoveAll();
    });
}

// Must run while the master list is still filled and its objects alive, as membership there
// decides who is skipped. The draw and marked lists are passed over because the category position
// refers to a node in a category list.
void CZavFile::ForgetCategoryNodesOfUnlisted()
{
    ForEachOwnedList([this](CObListChecked*& pList) {
        if (pList == m_plEmpty || pList == m_plFrontDrawList || pList == m_plBackDrawList ||
            pList == m_plMarkedList)
            return;
        for (POSITION pos = pList->GetHeadPosition(); pos;)
        {
            CObject* p = pList->GetNext(pos);
            if (!m_plObjects->Contains(p))
                static_cast<C3DObject*>(p)->SetCategoryPos(nullptr);
        }
    });
}

void CZavFile::ClearUndoRedo()
{
    for (CObList* pStack : {&m_olUndo, &m_olRedo})
    {
        while (!pStack->IsEmpty())
            delete pStack->RemoveHead();
    }
    // The lines as they stand are no undo state: kept while they hold.
    if (!LiveLinesTracked() || !m_LiveLines.IsCurrent())
        GiveUpLiveLines();
}

// Objects are destroyed only when IsReplaceOnRead is set; otherwise they stay and just their
// numbering is settled. In editor mode 2 the draw list is first pointed at the empty auxiliary
// list, so nothing is drawn from the old one.
void CZavFile::DeleteContents(bool bKeepUndo)
{
    if (!bKeepUndo)
        ClearUndoRedo();
    // Objects that go need no numbering; kept ones get theirs first.
    if (m_ParVar.IsReplaceOnRead())
        DropPendingEdits();
    else
        SettleNumbering();
    // While this is set, dying objects skip their own unlinking, so the link index and category
    // lists are emptied in bulk below.
    m_bClearing = TRUE;
    ++m_nClearings;
    m_Iteration.PurgeStacks();
    ForgetUnread();
    if (m_plObjects)
    {
        if (m_ParVar.GetEditorMode() == 2)
        {
            m_plDrawList = m_plEmpty;
            ForgetDrawListPlaces();
            m_plFrontDrawList->RemoveAll();
            m_plBackDrawList->RemoveAll();
        }
        if (m_ParVar.IsReplaceOnRead())
        {
            ForgetCategoryNodesOfUnlisted();
            while (!m_plObjects->IsEmpty())
                delete static_cast<C3DObject*>(m_plObjects->RemoveHead());
            m_LinkIndex.Clear(); // its objects died without unlinking
            // Until this call the category lists still hold pointers to the deleted objects, so
            // nothing may read them in between.
            EmptyCategoryLists();
            m_nMaxDrawId = 0;
            m_nNextObjectId = 0;
            m_plDrawList = nullptr;
            // The marker line was one of the deleted objects.
            m_pMarkerLine = nullptr;
            m_bHasMarkerLine = false;
        }
    }
    m_bClearing = FALSE;
}

CObListChecked* CZavFile::GetCategoryList(int nTyp) const
{
    return CZavRecordLists::CategoryOf(*this, nTyp);
}

void CZavFile::SetToolSize(float f)
{
    m_fToolSize = f;
    for (POSITION pos = m_plObjects->GetHeadPosition(); pos;)
    {
        C3DObject* pObj = static_cast<C3DObject*>(m_plObjects->GetNext(pos));
        if (pObj->IsPP())
            pObj->SetArrowSize(f);
    }
}

void CZavFile::SetWriteZCoordinate(bool b)
{
    // m_plDrawList is read directly below, not through GetDrawList, so a pending rebuild has to be
    // done first.
    SettleEdits();
    m_bWriteZCoordinate = b;
    if (!m_plDrawList)
        return;
    for (POSITION pos = m_plDrawList->GetHeadPosition(); pos;)
        static_cast<C3DObject*>(m_plDrawList->GetNext(pos))->SetZFlag2(b);
}

// The check keeps the code inside the table; an invalid one gets index 3 when selected, else 1.
int CZavFile::GetColorIndex(int nTyp, bool bSelected) const
{
    if (!ZavTyp::IsValid(nTyp))
        return bSelected ? 3 : 1;
    return m_aColors[nTyp][bSelected ? 1 : 0];
}

void CZavFile::SetColorIndex(int nTyp, bool bSelected, int nIndex)
{
    if (ZavTyp::IsValid(nTyp))
        m_aColors[nTyp][bSelected ? 1 : 0] = nIndex;
}

namespace
{
CString WithBackslashes(const CString& str)
{
    CString s = str;
    s.Replace(L'/', L'\\');
    return s;
}
} // namespace

void CZavFile::SetDrive(const CString& str) { m_strDrive = WithBackslashes(str); }
void CZavFile::SetDir(const CString& str) { m_strDir = WithBackslashes(str); }
void CZavFile::SetFileTitle(const CString& str) { m_strFileTitle = WithBackslashes(str); }

// The parts are joined without separators, so each must bring its own: "C:", "\dir\", "wall" and
// ".zav" give "C:\dir\wall.zav".
CString CZavFile::GetPathName() const { return m_strDrive + m_strDir + m_strFileTitle + m_strExt; }

// Any value but 1 gives the inner text, while m_nSide keeps the number as passed: 2 is stored as 2
// with "INNEN".
void CZavFile::SetSide(int nSide)
{
    m_nSide = nSide;
    m_strSide = nSide == 1 ? CString(L"AUSSEN") : CString(L"INNEN");
}
