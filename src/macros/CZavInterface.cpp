// CZavInterface: the run state, the removal of a run's objects, the attach
// step shared by the adders, and the script's table of entries.
#include "macros/CZavInterface.h"

#include "view/CElementWindowCalls.h"

#include "core/ZavTyp.h"
#include "model/C3DObject.h"
#include "zavfile/CZavFile.h"
#include "zavfile/CZavObjectList.h"

namespace
{
// Both temporary arrays start with this many slots, so indexes 0 to 999 exist before a script has
// stored anything.
constexpr size_t kTempSlots = 1000;

// Reads up to the first null character, so a script text with a null inside ends there.
CString ToC(const std::wstring& s) { return CString(s.c_str()); }
} // namespace

CZavInterface::CZavInterface()
{
    m_vTempValues.reserve(kTempSlots);
    m_vTempTexts.reserve(kTempSlots);
    m_vTempValues.assign(kTempSlots, 0.0);
    m_vTempTexts.assign(kTempSlots, CString());
    // The registered functions capture this object's address. It must therefore stay where it was
    // made, which is why the class cannot be copied.
    RegisterEntries();
}

CZavInterface::~CZavInterface()
{
    // The document may outlive this object. Left registered, it would later call OnObjectGone with
    // the address of a destroyed object.
    if (m_pZavFile)
        m_pZavFile->RemoveObjectGoneListener(this);
}

// Moves the listener from the old document to the new one, either of which may be null. Setting
// the same document again removes and adds the listener, so it is not registered twice.
void CZavInterface::SetDocument(CZavFile* pFile)
{
    if (m_pZavFile)
        m_pZavFile->RemoveObjectGoneListener(this);
    m_pZavFile = pFile;
    if (m_pZavFile)
        m_pZavFile->AddObjectGoneListener(this, &CZavInterface::OnObjectGone);
}

// Keeps the raw pointers of this class from outliving what they point to. pObject serves just for
// comparison and is not dereferenced. A null pObject stands for the whole element and clears all
// three pointers, after which the destructor no longer calls into the document.
void CZavInterface::OnObjectGone(void* pThis, C3DObject* pObject)
{
    auto* p = static_cast<CZavInterface*>(pThis);
    if (!pObject)
        p->m_pZavFile = nullptr;
    if (!pObject || p->m_pActual == pObject)
        p->m_pActual = nullptr;
    if (!pObject || p->m_pLastAdded == pObject)
        p->m_pLastAdded = nullptr;
}

std::unique_ptr<CMacroAutomation> CZavInterface::Make()
{
    // The new object has no window, no document and the macro id -1. The adders refuse to work
    // until window and document are set.
    return std::make_unique<CZavInterface>();
}

// Starts a new run. Dropping the last added object matters when the previous run ended with an
// RBE: AttachNewObject would otherwise link the first object of this run to it.
void CZavInterface::SetMacroId(int nId)
{
    m_nMacroId = nId;
    m_pLastAdded = nullptr;
}

C3DObject* CZavInterface::GetLastAdded() const
{
    // The object may have gone since (a deletion, an undo re-reading the
    // element): only one still in the element counts.
    if (!m_pLastAdded || !m_pZavFile || !m_pZavFile->GetObjectList() ||
        !m_pZavFile->GetObjectList()->Contains(m_pLastAdded))
        return nullptr;
    return m_pLastAdded;
}

// With flag 0 the objects of the macro stay and lose their mark; with another flag they are
// deleted. For id 7, flag 0 turns each tag 7 into -1, and a later removal for 7 no longer finds
// them. SetMacroId has to come first, because the initial id is the same -1 that unmarking writes.
void CZavInterface::RemoveMacroObjects(int nFlag)
{
    if (!m_pZavFile)
        return;
    CZavObjectList* pList = m_pZavFile->GetObjectList();
    if (nFlag == 0)
    {
        // A missing list gives a null position and the loop is skipped. GetNext moves pos on
        // before the object is handled.
        for (POSITION pos = pList ? pList->GetHeadPosition() : nullptr; pos;)
        {
            C3DObject* p = static_cast<C3DObject*>(pList->GetNext(pos));
            if (p->GetMacroRunTag() == m_nMacroId)
                p->SetMacroRunTag(-1);
        }
        return;
    }
    // Only deletion needs the window, for the refresh at the end; unmarking above works without
    // one.
    if (!m_pParentWindow)
        return;
    // The search starts afresh after each deletion, so no position in the changing list is carried
    // over. The loop ends when no object with this id is left.
    while (C3DObject* p = m_pZavFile->FindByMacroRunTag(m_nMacroId))
    {
        // Deleting a selected object would leave nothing selected, so the selection passes to its
        // parent part, if it has one. This must happen before the deletion, while the parent can
        // still be asked for.
        if (p->GetSelectState() != 0)
        {
            m_pZavFile->DeselectAll();
            if (C3DObject* pPart = p->GetParentBauteil())
                pPart->SetSelectState(1);
        }
        // Both pointers are dropped while p is still valid to compare, so neither refers to the
        // object once it is deleted.
        if (p == m_pLastAdded)
            m_pLastAdded = nullptr;
        if (p == m_pActual)
            m_pActual = nullptr;
        m_pZavFile->DeleteObject(p, false);
    }
    // One refresh for the whole removal, also when no object carried the id.
    m_pParentWindow->RefreshAfterEdit();
}

// The last step of adding: it links, inserts, remembers and shows the object, in that order. It
// does not set the macro tag; that is the work of Tag.
bool CZavInterface::AttachNewObject(C3DObject* pObject)
{
    if (!pObject || !m_pZavFile || !m_pParentWindow)
        return false;
    // Read before m_pLastAdded changes below. Only the object straight after an RBE is linked:
    // adding an RBE, then A, then B links A, while B finds A as its predecessor.
    C3DObject* pLast = GetLastAdded();
    if (pLast && pLast->GetTyp() == ZavTyp::kRBE)
        pObject->SetParentRBE(pLast);
    // On a refusal m_pLastAdded keeps its value, so an RBE added before still counts as the
    // predecessor of the next object.
    if (!m_pZavFile->InsertObject(ZavEdit::kAdd, nullptr, pObject, m_pZavFile->FindSelected(false),
                                  false))
        return false;
    m_pLastAdded = pObject;
    m_pParentWindow->ShowAddedObject(pObject);
    return true;
}

void CZavInterface::RefreshViews()
{
    if (!m_pParentWindow || !m_pZavFile)
        return;
    // The part has to be found before DeselectAll, which would wipe out the selection this search
    // relies on. Without a selected part the last part is taken.
    C3DObject* pPart = m_pZavFile->FindSelectedPart();
    if (!pPart)
        pPart = m_pZavFile->FindLastPart();
    m_pZavFile->DeselectAll();
    if (pPart)
        pPart->SetSelectState(1);
    // pPart is null when the element has no part; the window is still called then.
    m_pParentWindow->ShowAddedObject(pPart);
}

// Writes the id by which RemoveMacroObjects later finds the object. pObject must not be null.
void CZavInterface::Tag(C3DObject* pObject) const { pObject->SetMacroRunTag(m_nMacroId); }

// The window is tested first, so with neither window nor document the text names the window.
// Success empties the last error, which keeps an old message from being read as the result of a
// later call.
bool CZavInterface::CanAdd()
{
    if (!m_pParentWindow)
        m_sLastError = L"Can't add part: no parent window.";
    else if (!m_pZavFile)
        m_sLastError = L"Can't add part: no open document.";
    else
    {
        m_sLastError.Empty();
        return true;
    }
    return false;
}

// ---- the script's entries
// ---------------------------------------------------------------------

void CZavInterface::RegisterEntries()
{
    // Each group fills the same dispatch table with script names and functions that call the
    // public methods below them. A method without an entry here cannot be reached by the script.
    RegisterPartEntries();
    RegisterBoardEntries();
    RegisterOperationEntries();
    RegisterPolygonEntries();
    RegisterSearchEntries();
    RegisterStackEntries();
    RegisterValueEntries();
    RegisterFileEntries();
    RegisterBeamEntries();
    RegisterBTLEntries();
    RegisterCalcEntries();
    // The text is read when the script calls, not when the entry is registered, so it reflects the
    // latest error state.
    m_dispatch.Method(L"GETLASTERROR", [this] { return std::wstring(m_sLastError.Str()); });
}

void CZavInterface::RegisterPartEntries()
{
    using S = std::wstring;
    // The order and types of the lambda's parameters are the script's calling convention. Changing
    // them changes what existing macros must pass.
    m_dispatch.Method(L"BT4", [this](double lx, double by, double hz, double xlu, double ylu,
                                     double xru, double yru, double xro, double yro, double xlo,
                                     double ylo, int32_t i, S name, double z) {
        // The corners go on as x, y pairs in the order of the parameters, so xro and yro land in
        // c[4] and c[5]. The array lives only for the duration of the call.
        const double c[8] = {xlu, ylu, xru, yru, xro, yro, xlo, ylo};
        return AddBT4(lx, by, hz, c, i, ToC(name), z);
    });
    m_dispatch.Method(L"BT6",
                      [this](double lx, double by, double hz, double x1, double y1, double x2,
                             double y2, double x3, double y3, double x4, double y4, double x5,
                             double y5, double x6, double y6, int32_t i, S name, double z) {
                          // Point n sits at c[2n - 2] and c[2n - 1]: x3 and y3 are c[4] and c[5].
                          const double c[12] = {x1, y1, x2, y2, x3, y3, x4, y4, x5, y5, x6, y6};
                          return AddBT6(lx, by, hz, c, i, ToC(name), z);
                      });
    // These five names share one signature and differ just in the type code given to AddWeb.
    const std::pair<const wchar_t*, int> webs[] = {{L"LS", ZavTyp::kLS},
                                                   {L"QS", ZavTyp::kQS},
                                                   {L"OG", ZavTyp::kOG},
                                                   {L"UG", ZavTyp::kUG},
                                                   {L"EBT", ZavTyp::kEBT}};
    for (const auto& [pszName, nTyp] : webs)
    {
        // The init capture copies the type code into the function. A plain capture of a structured
        // binding is not allowed before C++20, and a reference would dangle, as the table is gone
        // when this method returns.
        m_dispatch.Method(pszName, [this, nTyp = nTyp](double lx, double by, double hz, double x,
                                                       double y, int32_t i, S name, double z) {
            return AddWeb(nTyp, lx, by, hz, x, y, i, ToC(name), z);
        });
    }
}

void CZavInterface::RegisterBoardEntries()
{
    using S = std::wstring;
    // The table gives the first type code of each family. The script's n travels separately, and
    // AddBoard receives both.
    const std::pair<const wchar_t*, int> boards[] = {{L"PLI", ZavTyp::kPLI1},
                                                     {L"PLA", ZavTyp::kPLA1}};
    for (const auto& [pszName, nFamily] : boards)
    {
        m_dispatch.Method(pszName, [this, nFamily = nFamily](int32_t n, double lx, double by,
                                                             double hz, double x, double y,
                                                             int32_t i, S name, double z) {
            return AddBoard(nFamily, n, lx, by, hz, x, y, i, ToC(name), z);
        });
    }
    const std::pair<const wchar_t*, int> sheathings[] = {{L"SLI", ZavTyp::kSLI1},
                                                         {L"SLA", ZavTyp::kSLA1}};
    for (const auto& [pszName, nFamily] : sheathings)
    {
        // Takes the six points as twelve numbers, packed in pairs as for BT6, with n ahead of the
        // sizes.
        m_dispatch.Method(pszName, [this, nFamily = nFamily](
                                       int32_t n, double lx, double by, double hz, double x1,
                                       double y1, double x2, double y2, double x3, double y3,
                                       double x4, double y4, double x5, double y5, double x6,
                                       double y6, int32_t i, S name, double z) {
            const double c[12] = {x1, y1, x2, y2, x3, y3, x4, y4, x5, y5, x6, y6};
            return AddSheathing(nFamily, n, lx, by, hz, c, i, ToC(name), z);
        });
    }
}

void CZavInterface::RegisterOperationEntries()
{
    using S = std::wstring;
    m_dispatch.Method(L"RBE",
                      [this](double x, double y, double z, double alpha, double gamma, int32_t e,
                             int32_t s) { return AddRBE(x, y, z, alpha, gamma, e, s); });
    m_dispatch.Method(L"SG", [this](double x, double y, double z, double alpha, double gamma,
                                    double h, int32_t e, int32_t i, double beta, int32_t s) {
        return AddSG(x, y, z, alpha, gamma, h, e, i, beta, s);
    });
    m_dispatch.Method(L"SZ", [this](double x, double l) { return AddSZ(x, l); });
    // Each of the three drillings takes two coordinates and fixes the third at 0: x for BOX, y for
    // BOY, z for BOZ. BOX(20, 30, 8, 50) calls AddDrilling with x 0, y 20, z 30, d 8 and t 50.
    m_dispatch.Method(L"BOX", [this](double y, double z, double d, double t) {
        return AddDrilling(ZavTyp::kBOX, 0.0, y, z, d, t);
    });
    m_dispatch.Method(L"BOY", [this](double x, double z, double d, double t) {
        return AddDrilling(ZavTyp::kBOY, x, 0.0, z, d, t);
    });
    m_dispatch.Method(L"BOZ", [this](double x, double y, double d, double t) {
        return AddDrilling(ZavTyp::kBOZ, x, y, 0.0, d, t);
    });
    // FRZ and FRY hand on the same four values in the same order; the type code alone tells them
    // apart.
    m_dispatch.Method(L"FRZ", [this](double x, double xb, double ty, double tz) {
        return AddMilling(ZavTyp::kFRZ, x, xb, ty, tz);
    });
    m_dispatch.Method(L"FRY", [this](double x, double xb, double ty, double tz) {
        return AddMilling(ZavTyp::kFRY, x, xb, ty, tz);
    });
    m_dispatch.Method(L"PFZ", [this](double v) { return AddPF(ZavTyp::kPFZ, v); });
    m_dispatch.Method(L"PFY", [this](double v) { return AddPF(ZavTyp::kPFY, v); });
    m_dispatch.Method(L"KN", [this](double x, int32_t e, S txt, double y, double z, int32_t i) {
        return AddKN(x, e, ToC(txt), y, z, i);
    });
    m_dispatch.Method(L"MPL", [this](double xa, double ya, double xe, double ye, int32_t i5,
                                     int32_t i6) { return AddMPL(xa, ya, xe, ye, i5, i6); });
    m_dispatch.Method(L"KER", [this](double x, S txt) { return AddKER(x, ToC(txt)); });
    // A second name for the same call as KER; the object added does not depend on which name the
    // script used.
    m_dispatch.Method(L"REFKER", [this](double x, S txt) { return AddKER(x, ToC(txt)); });
    m_dispatch.Method(L"NC", [this](S txt) { return AddNC(ToC(txt)); });
    m_dispatch.Method(L"NR", [this](double xa, double ya, double xe, double ye, double a,
                                    int32_t i) { return AddNR(xa, ya, xe, ye, a, i); });
    m_dispatch.Method(L"NBR", [this](double x, double y, int32_t i) { return AddNBR(x, y, i); });
}

void CZavInterface::RegisterPolygonEntries()
{
    using S = std::wstring;
    // These three take no arguments, and the polygon starts empty.
    m_dispatch.Method(L"PSF", [this] { return AddEmptyPolygon(ZavTyp::kPSF); });
    m_dispatch.Method(L"PSZ", [this] { return AddEmptyPolygon(ZavTyp::kPSZ); });
    m_dispatch.Method(L"PML", [this] { return AddEmptyPolygon(ZavTyp::kPML); });
    // PAF, PZF and PSG pass the side number on unchecked, so judging its range is left to
    // AddPolygonOperation.
    m_dispatch.Method(L"PAF",
                      [this](int32_t side) { return AddPolygonOperation(ZavTyp::kPAF, side); });
    m_dispatch.Method(L"PZF",
                      [this](int32_t side) { return AddPolygonOperation(ZavTyp::kPZF, side); });
    m_dispatch.Method(L"PSG",
                      [this](int32_t side) { return AddPolygonOperation(ZavTyp::kPSG, side); });
    m_dispatch.Method(L"PP", [this](double x, double y, double z, int32_t i, double a, double zv) {
        return AddPP(x, y, z, i, a, zv);
    });
    m_dispatch.Method(L"MP", [this](double x, double y, double z, double r, int32_t i, double w6) {
        return AddMP(x, y, z, r, i, w6);
    });
    // Here dir is a text between the numbers, handed on unparsed; PP and MP take numbers alone.
    m_dispatch.Method(L"KB",
                      [this](double x, double y, double z, S dir, double r, int32_t i, double a,
                             double zv) { return AddKB(x, y, z, ToC(dir), r, i, a, zv); });
}
