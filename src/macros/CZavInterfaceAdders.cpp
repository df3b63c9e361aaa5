// CZavInterface: the adders. Each creates one record through the element's
// factory, gives it its values through its record class's setter, marks it
// with the run's macro id, hangs it under the part its lookup finds and
// attaches it to the element.
#include "macros/CZavInterface.h"

#include "core/CTools.h"
#include "core/ZavTyp.h"
#include "model/CPP.h"
#include "operations/drilling-marking/CBO_.h"
#include "operations/drilling-marking/CFR_.h"
#include "operations/drilling-marking/CKER.h"
#include "operations/drilling-marking/CKN.h"
#include "operations/drilling-marking/CSZ.h"
#include "operations/nails/CMPL.h"
#include "operations/nails/CNBR.h"
#include "operations/nails/CNC.h"
#include "operations/nails/CNR.h"
#include "operations/polygon/CPF_.h"
#include "operations/polygon/CPPBearbeitung.h"
#include "operations/sawcuts/CRBE.h"
#include "operations/sawcuts/CSG.h"
#include "parts/beams/CBT4.h"
#include "parts/beams/CBT6.h"
#include "parts/boards/CPLX.h"
#include "parts/boards/CSLX.h"
#include "parts/webs/CSteg.h"
#include "zavfile/CZavFile.h"
#include "zavfile/CZavObjectList.h"
#include "zavfile/CZavRecordType.h"

namespace
{
// Turns script values into new records of the open element. The adders for parts and ordinary
// operations pick a record type and a lambda that feeds the setter, and leave the common steps to
// AddPart or AddOperation. Nails and vertices take their own path through AddNBR and AddVertex,
// because they must also be linked into a row or a point host before they are attached.
// FindPartFor prefers the selection to the last suitable object, so the current selection and
// earlier adds decide where a new operation lands. Refusals found here return false and leave
// their text in m_sLastError.
constexpr const wchar_t* kNoPartText = L"Can't add work to part.";
constexpr const wchar_t* kBadValueText = L"Wrong value.";

// Corners (x, y) of the script with the z argument as each corner's z.
std::vector<double> WithZ(const double* pXY, int nCorners, double z)
{
    // Reads 2 * nCorners doubles and yields three per corner: the corners (0, 0) and (5, 0) with z
    // = 3 become 0, 0, 3, 5, 0, 3. The caller must pass at least that many values, as nothing here
    // checks the length.
    std::vector<double> v;
    for (int k = 0; k < nCorners; ++k)
        v.insert(v.end(), {pXY[2 * k], pXY[2 * k + 1], z});
    return v;
}

// The KB direction code of a text; -1 for any other text (case matters).
int DirectionCode(const CString& str)
{
    // The index in this table is the code handed to SetAsKB, so the order must stay: "Acw" gives 0
    // and "ACW" gives 2. A text such as "acw" matches nothing, and the -1 makes AddVertex refuse
    // the KB.
    const wchar_t* codes[] = {L"Acw", L"Acc", L"ACW", L"ACC"};
    for (int n = 0; n < 4; ++n)
    {
        if (str == CString(codes[n]))
            return n;
    }
    return -1;
}

// Tells FindPartFor whether a selected point host is an operation, whose parent is the wanted
// part, or an object that is itself the part. A new operation type that carries points belongs in
// this list, otherwise it would be returned as if it were the part.
bool IsPointHostType(int nTyp)
{
    switch (nTyp)
    {
    case ZavTyp::kPFY:
    case ZavTyp::kPFZ:
    case ZavTyp::kPSF:
    case ZavTyp::kPSG:
    case ZavTyp::kPAF:
    case ZavTyp::kPML:
    case ZavTyp::kPSZ:
    case ZavTyp::kPZF: return true;
    default: return false;
    }
}
// The factory's object, or null (without the factory's message) for a
// type that has no record class.
C3DObject* Create(CZavFile& f, int nTyp, C3DObject* pPart)
{
    // The type is looked up before the factory is called, so an unsupported type ends as a plain
    // null and the adder sets its own error text.
    if (!CZavRecordTypes::Find(nTyp))
        return nullptr;
    // An operation is created in the module of its part; a new part has no parent yet and so gets
    // no module.
    return f.CreateObject(nTyp, pPart, nullptr, pPart ? f.FindModuleOf(pPart) : nullptr);
}

// Runs a record's setter; false when the setter refused the values.
template <class F, class T>
bool SetValues(F& setValues, T& record)
{
    // The choice is made at compile time from the lambda's return type, which must be exactly bool
    // to count as a verdict. A lambda returning nothing, or another type such as int, is taken as
    // success whatever it returns.
    if constexpr (std::is_same_v<decltype(setValues(record)), bool>)
        return setValues(record);
    else
    {
        setValues(record);
        return true;
    }
}
} // namespace

// Finds the object a new operation hangs under, or null when the element has none that fits. Each
// case asks for the selected object first and falls back to the last one of its kind, so a script
// can add several operations to the part it has just made without selecting it.
C3DObject* CZavInterface::FindPartFor(Lookup lookup)
{
    CZavFile& f = *m_pZavFile;
    C3DObject* p = nullptr;
    switch (lookup)
    {
    case kBeam: return (p = f.FindSelectedBeam()) ? p : f.FindLastBeam();
    case kPart: return (p = f.FindSelectedPart()) ? p : f.FindLastPart();
    case kPointHost: return (p = f.FindSelectedPointHost()) ? p : f.FindLastPointHost();
    case kBoard:
    case kPartWithHost:
    {
        // Both cases share the host step and differ only in the first and last question: plates
        // for kBoard, parts of the wider kind for kPartWithHost. With a polygon operation
        // selected, its parent is returned, so the new operation becomes its sibling and not its
        // child.
        const bool bBoard = lookup == kBoard;
        if ((p = bBoard ? f.FindSelectedPlate() : f.FindSelectedPart()))
            return p;
        if (C3DObject* pHost = f.FindSelectedPointHost())
        {
            // A board is its own host; an operation's owner is its part.
            if (!IsPointHostType(pHost->GetTyp()))
                return pHost;
            // An operation without a parent is no answer, so the search goes on to the last plate
            // or part.
            if (pHost->GetParentBauteil())
                return pHost->GetParentBauteil();
        }
        return bBoard ? f.FindLastPlate() : f.FindLastPart();
    }
    }
    return nullptr;
}

// Common path of the operations: look up the part, create the record, check its class, set the
// values, tag it, link it to the part and attach it. T is the record class that the setter needs,
// and setValues is run once, before this call returns, so lambdas may capture the caller's
// arguments by reference.
template <class T, class F>
bool CZavInterface::AddOperation(int nTyp, Lookup lookup, const wchar_t* pszNoPart, F setValues)
{
    if (!CanAdd())
        return false;
    C3DObject* pPart = FindPartFor(lookup);
    C3DObject* p = pPart ? Create(*m_pZavFile, nTyp, pPart) : nullptr;
    // The cast also guards the adders that take nTyp from their caller: a type whose record is not
    // a T gives null here and is refused before the setter runs. A null p stays null through the
    // cast, and deleting it is harmless.
    T* pRecord = dynamic_cast<T*>(p);
    if (!pRecord)
    {
        delete p;
        m_sLastError = pszNoPart;
        return false;
    }
    // The values are set while the record is still unattached, so a refused one can simply be
    // deleted and the element stays as it was.
    if (!SetValues(setValues, *pRecord))
    {
        delete p;
        m_sLastError = kBadValueText;
        return false;
    }
    // The macro id and the parent must be in place before AttachNewObject, which takes over a
    // finished record.
    Tag(p);
    p->SetParentBauteil(pPart);
    if (AttachNewObject(p))
        return true;
    m_sLastError = pszNoPart;
    return false;
}

// The same path for parts, without a lookup or a parent. The setter's result is not examined here,
// so a part's lambda has no way to refuse its values.
template <class T, class F>
bool CZavInterface::AddPart(int nTyp, F setValues)
{
    if (!CanAdd())
        return false;
    C3DObject* p = Create(*m_pZavFile, nTyp, nullptr);
    T* pRecord = dynamic_cast<T*>(p);
    if (!pRecord)
    {
        delete p;
        m_sLastError = L"Can't add part.";
        return false;
    }
    setValues(*pRecord);
    Tag(p);
    return AttachNewObject(p);
}

// Maps a family's layer 1 type and a layer number to the record type, with 0 meaning refused.
// AddBoard and AddSheathing stop on 0 before anything is created.
int CZavInterface::BoardType(int nFamily1, int n)
{
    // Asked here as well as in AddPart, so that the general refusal comes before a complaint about
    // the layer number.
    if (!CanAdd())
        return 0;
    if (n < 1)
    {
        // Below layer 1 there is no board of the family.
        m_sLastError = L"Wrong layer number.";
        return 0;
    }
    // Layers count from 1 but the shift counts from 0: n = 1 keeps the family's first type, n = 3
    // shifts it by 2.
    return CTools::GetLayerTypeShifted(nFamily1, n - 1);
}

// ---- parts ------------------------------------------------------------------------------------

bool CZavInterface::AddBT4(double lx, double by, double hz, const double* pCorners8, int i,
                           const CString& strName, double z)
{
    // pCorners8 holds four x, y pairs. The z argument is used twice, as each corner's z and as the
    // base height, and Recalculate comes last so that it works on both.
    return AddPart<CBT4>(ZavTyp::kBT4, [&](CBT4& b) {
        const std::vector<double> c = WithZ(pCorners8, 4, z);
        b.SetGeometry(0, lx, by, hz, c.data(), i, strName, false);
        b.SetBaseZ(z);
        b.Recalculate();
    });
}

bool CZavInterface::AddBT6(double lx, double by, double hz, const double* pCorners12, int i,
                           const CString& strName, double z)
{
    // The same steps as AddBT4 with six corners, so pCorners12 must hold twelve values.
    return AddPart<CBT6>(ZavTyp::kBT6, [&](CBT6& b) {
        const std::vector<double> c = WithZ(pCorners12, 6, z);
        b.SetGeometry(0, lx, by, hz, c.data(), i, strName, false);
        b.SetBaseZ(z);
        b.Recalculate();
    });
}

bool CZavInterface::AddWeb(int nTyp, double lx, double by, double hz, double x, double y, int i,
                           const CString& strName, double z)
{
    return AddPart<CSteg>(nTyp, [&](CSteg& s) {
        // The z argument is not part of this call, which gets 0.0 after y; it reaches the web
        // through SetBaseZ alone.
        s.BuildZavLine(0, nTyp, lx, by, hz, x, y, 0.0, i, strName, FALSE);
        s.SetBaseZ(z);
    });
}

bool CZavInterface::AddBoard(int nFamily1, int n, double lx, double by, double hz, double x,
                             double y, int i, const CString& strName, double z)
{
    const int nTyp = BoardType(nFamily1, n);
    if (!nTyp)
        return false;
    // nTyp goes in twice, once to choose the record class and once into the record itself, and the
    // two must agree.
    return AddPart<CPLX>(
        nTyp, [&](CPLX& b) { b.RebuildRecord(0, nTyp, lx, by, hz, x, y, z, i, strName); });
}

bool CZavInterface::AddSheathing(int nFamily1, int n, double lx, double by, double hz,
                                 const double* pCorners12, int i, const CString& strName, double z)
{
    const int nTyp = BoardType(nFamily1, n);
    if (!nTyp)
        return false;
    return AddPart<CSLX>(nTyp, [&](CSLX& b) {
        // Six x, y pairs become eighteen values; here z travels only in the corners, with no
        // SetBaseZ call.
        const std::vector<double> c = WithZ(pCorners12, 6, z);
        b.BuildZavLine(0, nTyp, lx, by, hz, c.data(), i, strName);
    });
}

// ---- operations -------------------------------------------------------------------------------

bool CZavInterface::AddRBE(double x, double y, double z, double alpha, double gamma, int e, int s)
{
    return AddOperation<CRBE>(ZavTyp::kRBE, kBeam, kNoPartText,
                              [&](CRBE& r) { r.SetFromValues(0, x, y, z, alpha, gamma, e, s); });
}

bool CZavInterface::AddSG(double x, double y, double z, double alpha, double gamma, double h, int e,
                          int i, double beta, int s)
{
    return AddOperation<CSG>(ZavTyp::kSG, kBeam, kNoPartText, [&](CSG& g) {
        g.SetFromValues(0, x, y, z, alpha, gamma, h, e, i, beta, s);
    });
}

bool CZavInterface::AddSZ(double x, double l)
{
    return AddOperation<CSZ>(ZavTyp::kSZ, kBeam, kNoPartText,
                             [&](CSZ& o) { o.SetFromValues(0, x, l); });
}

bool CZavInterface::AddDrilling(int nTyp, double x, double y, double z, double d, double t)
{
    // A kBOZ drilling may go into a part that is not a beam, while the other drilling types need a
    // beam.
    return AddOperation<CBO_>(nTyp, nTyp == ZavTyp::kBOZ ? kPart : kBeam, kNoPartText,
                              [&](CBO_& o) { o.SetFromValues(0, nTyp, x, y, z, d, t); });
}

bool CZavInterface::AddMilling(int nTyp, double x, double xb, double ty, double tz)
{
    return AddOperation<CFR_>(nTyp, kBeam, kNoPartText,
                              [&](CFR_& o) { o.SetFromValues(0, nTyp, x, xb, ty, tz); });
}

bool CZavInterface::AddPF(int nTyp, double value)
{
    return AddOperation<CPF_>(nTyp, kBeam, kNoPartText,
                              [&](CPF_& o) { o.RebuildPFRecord(0, nTyp, value); });
}

bool CZavInterface::AddKN(double x, int e, const CString& strTxt, double y, double z, int i)
{
    // The script's order differs from the setter's: e and the text come second and third here, but
    // after y and z in SetFromValues.
    return AddOperation<CKN>(ZavTyp::kKN, kBeam, kNoPartText,
                             [&](CKN& o) { o.SetFromValues(0, x, y, z, e, strTxt, i); });
}

bool CZavInterface::AddMPL(double xa, double ya, double xe, double ye, int i5, int i6)
{
    return AddOperation<CMPL>(ZavTyp::kMPL, kBeam, kNoPartText,
                              [&](CMPL& o) { o.SetFromValues(0, xa, ya, xe, ye, i5, i6); });
}

bool CZavInterface::AddKER(double x, const CString& strTxt)
{
    return AddOperation<CKER>(ZavTyp::kREFKER, kBeam, kNoPartText,
                              [&](CKER& o) { o.SetFromValues(0, x, strTxt, 3); });
}

bool CZavInterface::AddNC(const CString& strTxt)
{
    const CString e;
    // The lambda returns the setter's result so that a bool false reaches SetValues and becomes
    // the wrong value error. Without the return, a refused text would count as added.
    return AddOperation<CNC>(ZavTyp::kNC, kPart, kNoPartText,
                             [&](CNC& o) { return o.SetFromValues(0, strTxt, e, e, e, e, e); });
}

bool CZavInterface::AddEmptyPolygon(int nTyp)
{
    // With C3DObject as T the class check accepts whatever record the factory creates for nTyp,
    // and the empty lambda leaves it without points. They can follow through AddVertex.
    return AddOperation<C3DObject>(nTyp, kBoard, kNoPartText, [](C3DObject&) {});
}

bool CZavInterface::AddPolygonOperation(int nTyp, int nSide)
{
    // Uses kPartWithHost so that a second polygon operation, added while the first is selected,
    // goes to the same part and not under the first.
    return AddOperation<CPPBearbeitung>(nTyp, kPartWithHost, kNoPartText,
                                        [&](CPPBearbeitung& o) { o.RebuildRecord(0, nSide, 0); });
}

bool CZavInterface::AddNR(double xa, double ya, double xe, double ye, double a, int i)
{
    return AddOperation<CNR>(ZavTyp::kNR, kBoard, kNoPartText,
                             [&](CNR& o) { o.SetFromValues(0, xa, ya, xe, ye, a, i); });
}

// A nail lives in a row: the selected row (or the row of a selected nail),
// else the last row on the board of the board lookup. A nail without a row
// would not be read back, so none is added then.
C3DObject* CZavInterface::FindNailRow()
{
    C3DObject* pSelected = m_pZavFile->FindSelected(true);
    // A selected nail is replaced by its parent, and the test below then accepts it only if that
    // parent is a row.
    if (pSelected && pSelected->GetTyp() == ZavTyp::kNBR)
        pSelected = pSelected->GetParentBauteil();
    if (pSelected && pSelected->GetTyp() == ZavTyp::kNR)
        return pSelected;
    C3DObject* pBoard = FindPartFor(kBoard);
    CZavObjectList* pList = m_pZavFile->GetObjectList();
    // Walks from the tail so that the newest matching row wins. Without a board pos starts as
    // null, the loop is skipped and the result is null.
    for (POSITION pos = pBoard ? pList->GetTailPosition() : nullptr; pos;)
    {
        C3DObject* p = static_cast<C3DObject*>(pList->GetPrev(pos));
        if (p->GetTyp() == ZavTyp::kNR && p->GetParentBauteil() == pBoard)
            return p;
    }
    return nullptr;
}

// Does not use AddOperation because a nail is linked by AttachToRow, which also needs the nail
// before it.
bool CZavInterface::AddNBR(double x, double y, int i)
{
    if (!CanAdd())
        return false;
    C3DObject* pRow = FindNailRow();
    C3DObject* p = pRow ? Create(*m_pZavFile, ZavTyp::kNBR, pRow) : nullptr;
    CNBR* pNail = dynamic_cast<CNBR*>(p);
    if (!pNail)
    {
        delete p;
        m_sLastError = kNoPartText;
        return false;
    }
    pNail->SetFromValues(0, x, y, i);
    Tag(pNail);
    // Behind the row's last nail: the row's order is the file's.
    CObList* pNails = pRow->GetNBRList();
    // Read before the new nail is linked, so it is the old last nail; a row without nails gives
    // null.
    CNBR* pLast = pNails && !pNails->IsEmpty() ? static_cast<CNBR*>(pNails->GetTail()) : nullptr;
    pNail->AttachToRow(pRow, pLast);
    if (AttachNewObject(pNail))
        return true;
    m_sLastError = kNoPartText;
    return false;
}

// ---- vertices ---------------------------------------------------------------------------------

bool CZavInterface::AddVertex(int nTyp, const wchar_t* pszNoPart, const double* v, int nDirection)
{
    // The meaning of v depends on nTyp: index 3 is i for a PP but r for an MP or KB, and v[6]
    // exists for a KB only. The arrays built in AddPP, AddMP and AddKB must keep step with the
    // setter calls below.
    if (!CanAdd())
        return false;
    // Checked before the host lookup, so a bad direction creates nothing. The other vertex types
    // pass 0, which they do not use.
    if (nTyp == ZavTyp::kKB && nDirection < 0)
    {
        m_sLastError = L"Wrong circlebow type.";
        return false;
    }
    C3DObject* pHost = FindPartFor(kPointHost);
    C3DObject* p = pHost ? Create(*m_pZavFile, nTyp, pHost) : nullptr;
    CPP* pVertex = dynamic_cast<CPP*>(p);
    if (!pVertex)
    {
        delete p;
        m_sLastError = pszNoPart;
        return false;
    }
    pVertex->SetZGiven(true);
    const int i = static_cast<int>(v[4]);
    if (nTyp == ZavTyp::kPP)
        pVertex->SetAsPP(0, v[0], v[1], v[2], static_cast<int>(v[3]), v[4], v[5]);
    else if (nTyp == ZavTyp::kMP)
        pVertex->SetAsMP(0, v[0], v[1], v[2], v[3], i, v[5], 0.0, 0.0);
    else
        pVertex->SetAsKB(0, v[0], v[1], v[2], nDirection, v[3], i, v[5], v[6]);
    Tag(p);
    // The parent is set before RelinkInParent, which works on the vertex's place in that parent.
    p->SetParentBauteil(pHost);
    m_pZavFile->CalcLayers();
    pVertex->RelinkInParent(FALSE);
    if (!AttachNewObject(p))
    {
        m_sLastError = pszNoPart;
        return false;
    }
    // The host is told about a new MP only after the attach has succeeded.
    if (nTyp == ZavTyp::kMP)
        pHost->OnVertexListChanged();
    return true;
}

bool CZavInterface::AddPP(double x, double y, double z, int i, double a, double zv)
{
    // The integer travels as a double to fit the common array; an int of 32 bits comes back from
    // it unchanged.
    const double v[] = {x, y, z, static_cast<double>(i), a, zv};
    return AddVertex(ZavTyp::kPP, L"Can't add polygon points to part.", v, 0);
}

bool CZavInterface::AddMP(double x, double y, double z, double r, int i, double w6)
{
    const double v[] = {x, y, z, r, static_cast<double>(i), w6};
    return AddVertex(ZavTyp::kMP, L"Can't add circle to part.", v, 0);
}

bool CZavInterface::AddKB(double x, double y, double z, const CString& strDir, double r, int i,
                          double a, double zv)
{
    // x, y, z, (direction), r, i, a, zv
    const double v[] = {x, y, z, r, static_cast<double>(i), a, zv};
    return AddVertex(ZavTyp::kKB, L"Can't add circlebow to part.", v, DirectionCode(strDir));
}
