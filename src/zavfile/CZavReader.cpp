// CZavReader: line preparation, dispatch and the record branches.
#include "zavfile/CZavReader.h"

#include "core/CObListCheckedDeactivated.h"
#include "core/CTools.h"
#include "core/ZavConstants.h"
#include "model/C3DObject.h"
#include "model/CBauteilTXT.h"
#include "model/CBauteilUnbekannt.h"
#include "platform/PrivateProfile.h"
#include "zavfile/CZavFile.h"

namespace
{
const wchar_t* const kTorvanekStart = L"TORVANEK_START";
const wchar_t* const kTorvanekKeys[] = {L"TORVANEK_AUFSPANNFILENAME", L"TORVANEK_FILENAME",
                                        L"TORVANEK_CUTREST"};

bool Is(const CString& s, const wchar_t* psz) { return s.Str() == psz; }

bool IsBoardType(int t) { return (t >= 19 && t <= 54) || (t >= 99 && t <= 102); }

bool IsInnerBoard(int t)
{
    return (t >= 19 && t <= 27) || t == 99 || (t >= 37 && t <= 45) || t == 101;
}

bool IsSheathing(int t) { return (t >= 37 && t <= 54) || t == 101 || t == 102; }

CString Padding(const CString& strKeyword)
{
    const int n = strKeyword.GetLength() >= 8 ? 1 : 8 - strKeyword.GetLength();
    return CString(std::wstring(static_cast<size_t>(n), L' '));
}

C3DObject* Tail(CObList& list)
{
    return list.IsEmpty() ? nullptr : static_cast<C3DObject*>(list.GetTail());
}
} // namespace

CZavReader::CZavReader(CZavFile& file) : m_file(file) {}

void CZavReader::Start()
{
    CZavFile& f = m_file;
    f.m_olModulStack.RemoveAll();
    f.m_olUnitStack.RemoveAll();
    f.m_pCurrentBeam = f.m_pCurrentBoard = f.m_pCurrentModul = f.m_pCurrentUnit = nullptr;
    f.m_pLastProcessing = f.m_pLastVertex = f.m_pLastRBE = nullptr;
    f.m_nUnplacedLines = 0;
    m_nLine = f.GetParVar().IsReplaceOnRead() ? 0 : f.NextObjectId() - 1;
    m_nClearIndex = static_cast<int>(
        GetPrivateProfileInt(L"SONDER", L"ClearIndex", 0, CTools::GetWorksIniPath()));
    if (f.GetParVar().IsReadTorvanek())
    {
        for (const wchar_t* pszKey : kTorvanekKeys)
            WritePrivateProfileString(kTorvanekStart, pszKey, L"NULL", CTools::GetWorksIniPath());
    }
}

BOOL CZavReader::Run(CStringList* pSnapshot)
{
    CObListCheckedDeactivated guard;
    Start();
    CStringList lines;
    m_bFromFile = pSnapshot == nullptr;
    if (pSnapshot)
    {
        for (POSITION pos = pSnapshot->GetHeadPosition(); pos;)
            lines.AddTail(pSnapshot->GetNext(pos));
    }
    else
    {
        BOOL bUnicode = FALSE;
        if (!CZavFile::ReadFileLines(m_file.GetFilePath(), lines, &bUnicode, &m_file.m_strReadNote))
            return FALSE;
        m_file.m_bUnicode = bUnicode;
        m_file.RunBTLMerge(lines);
    }
    for (POSITION pos = lines.GetHeadPosition(); pos;)
        ReadLine(lines.GetNext(pos));
    Finish(m_bFromFile);
    return TRUE;
}

void CZavReader::SetKeywordAndRest(const CString& strLine)
{
    CString strFields = strLine;
    m_strKeyword = CTools::NextToken(strFields, false);
    strFields.TrimLeft();
    m_strRest = Padding(m_strKeyword) + strFields;
}

void CZavReader::Prepare(const CString& strLine)
{
    CZavFile& f = m_file;
    f.m_pCurrentModul = Tail(f.m_olModulStack);
    f.m_pCurrentUnit = Tail(f.m_olUnitStack);
    m_bDeactivated = false;
    m_strRaw = strLine;
    if (!m_strRaw.IsEmpty() && m_strRaw.Str().back() != L';')
        m_strRaw += L';';
    ++m_nLine;
    SetKeywordAndRest(m_strRaw);
    if (Is(m_strKeyword, L"TXT"))
    {
        Torvanek(m_strRest);
        if (f.m_pLastRBE)
            m_bKeepReference = true;
    }
    if (m_bKeepReference)
        m_bKeepReference = false;
    else
        f.m_pLastRBE = nullptr;
    const bool bVertex =
        Is(m_strKeyword, L"PP") || Is(m_strKeyword, L"MP") || Is(m_strKeyword, L"KB");
    if (m_nVertexRun == 63 && !bVertex)
    {
        m_nVertexRun = -1;
        if (f.m_pLastVertex && f.m_pLastVertex->IsPP())
            ++m_nLine;
    }
    const CString strNormal = m_strKeyword + m_strRest;
    if (Is(m_strKeyword, L"TXT") && f.GetParVar().IsLoaded() &&
        CBauteilTXT::IsDeactivatedLine(strNormal))
    {
        m_bDeactivated = true;
        CString strBehind = m_strRest;
        strBehind.TrimLeft();
        m_strInner = strBehind.Mid(2);
        m_strInner.TrimLeft();
        SetKeywordAndRest(m_strInner);
    }
}

void CZavReader::ReadLine(const CString& strLine)
{
    Prepare(strLine);
    Dispatch();
    AfterLine();
}

void CZavReader::Dispatch()
{
    using Branch = Taken (CZavReader::*)();
    static const Branch kBranches[] = {
        &CZavReader::Header,  &CZavReader::Member,          &CZavReader::Beam,
        &CZavReader::Board,   &CZavReader::BeamProcessing,  &CZavReader::BoardNC,
        &CZavReader::Modul,   &CZavReader::EndModul,        &CZavReader::Unit,
        &CZavReader::EndUnit, &CZavReader::BoardProcessing, &CZavReader::Vertex,
        &CZavReader::Text};
    for (Branch b : kBranches)
    {
        if ((this->*b)() == Taken::Yes)
            return;
    }
    Unknown(false, false);
}

CZavReadArgs CZavReader::Args(int nTyp, C3DObject* pParent) const
{
    CZavReadArgs a;
    a.strKeyword = m_strKeyword;
    a.strRest = m_strRest;
    a.strText = m_strKeyword + L" " + m_strRest;
    a.nTyp = nTyp;
    a.nBeamType = m_nBeamType;
    a.nBoardType = m_nBoardType;
    a.nLastType = m_nLastType;
    a.nVertexCount = m_nVertexCount;
    a.nLine = m_nLine;
    a.bDeactivated = m_bDeactivated;
    a.nRecordMode = m_file.GetParVar().GetRecordMode();
    a.pParent = pParent;
    a.pModul = m_file.m_pCurrentModul;
    a.strTorvanekSection = m_strTorvanekSection;
    return a;
}

template <class Prep>
C3DObject* CZavReader::Make(int nTyp, const CZavReadArgs& args, bool* pbNoClass, Prep prepare)
{
    *pbNoClass = false;
    const CZavRecordClass* pClass = CZavRecordRegistry::Find(nTyp);
    if (!pClass || !pClass->pfnRead)
    {
        *pbNoClass = true;
        return nullptr;
    }
    C3DObject* p = pClass->pfnCreate(&m_file, nTyp, args.nRecordMode);
    if (!p)
    {
        *pbNoClass = true;
        return nullptr;
    }
    m_file.GetObjectList()->AddTail(p);
    prepare(p);
    if (!pClass->pfnRead(p, args))
    {
        delete p;
        return nullptr;
    }
    return p;
}

C3DObject* CZavReader::Make(int nTyp, const CZavReadArgs& args, bool* pbNoClass)
{
    return Make(nTyp, args, pbNoClass, [](C3DObject*) {});
}

void CZavReader::Finalize(C3DObject* p, bool bDeactivate)
{
    p->SetId(static_cast<unsigned>(m_nLine));
    if (bDeactivate)
        p->SetDeactivated(true, true);
}

CZavReader::Taken CZavReader::Header()
{
    const int nSlot = CZavHeaderRecords::SlotOf(m_strKeyword);
    if (nSlot < 0)
        return Taken::No;
    // A deactivated header line stays a deactivated line: it neither
    // replaces the live record nor sets the element's values.
    if (m_bDeactivated)
    {
        return StandIn(false);
    }
    m_file.SetHeaderRecord(nSlot, m_strKeyword + m_strRest, m_nLine);
    m_file.ApplyHeaderValue(nSlot, m_strRest);
    return Taken::Yes;
}

CZavReader::Taken CZavReader::StandIn(bool bUnplaced)
{
    Unknown(bUnplaced, true);
    return Taken::Yes;
}

// Members (OG, UG, QS, LS, EBT), beams (BT4, BT6) and boards.
CZavReader::Taken CZavReader::Part(int nTyp, bool bOption, bool bBoard)
{
    CZavFile& f = m_file;
    int& nOwnType = bBoard ? m_nBoardType : m_nBeamType;
    (bBoard ? m_nBeamType : m_nBoardType) = 104;
    C3DObject*& pOwn = bBoard ? f.m_pCurrentBoard : f.m_pCurrentBeam;
    C3DObject*& pOther = bBoard ? f.m_pCurrentBeam : f.m_pCurrentBoard;
    if (!bOption)
    {
        nOwnType = 104;
        pOther = nullptr;
        return StandIn(true);
    }
    CZavReadArgs args = Args(nTyp, nullptr);
    C3DObject* pModul = bBoard ? nullptr : f.m_pCurrentModul;
    if (pModul)
        args.origin = CPosition(pModul->GetXLU(), pModul->GetYLU(), pModul->GetZLU());
    bool bNoClass = false;
    // Inside a module kept as text, coordinates are relative to a corner
    // nobody knows: keep the member as text too.
    C3DObject* p = (!bBoard && IsInOpaqueModule())
                       ? (bNoClass = true, nullptr)
                       : Make(nTyp, args, &bNoClass, [&](C3DObject* pNew) {
                             if (bBoard)
                                 return;
                             pNew->SetInModulList(pModul != nullptr);
                             pNew->SetParentModul(pModul);
                             pNew->SetTextIdC(pModul ? 0 : 1);
                         });
    pOther = nullptr;
    if (!p)
    {
        // Placed as if built, so that its records stay with it as text.
        nOwnType = bNoClass ? nTyp : 104;
        pOwn = nullptr;
        m_nLastType = bNoClass ? nTyp : m_nLastType;
        return StandIn(!bNoClass);
    }
    const bool bCleared = (bBoard || (nTyp != 7 && nTyp != 8)) && m_nClearIndex != 0 &&
                          p->GetIndex() == m_nClearIndex;
    if (bCleared)
    {
        delete p;
        nOwnType = 104;
        return StandIn(true);
    }
    // Its module may have been deactivated before it became a member.
    Finalize(p, m_bDeactivated || (pModul && pModul->IsDeactivated()));
    if (bBoard && !IsSheathing(nTyp))
        p->SetLayerNumber(1);
    f.m_pLastProcessing = pOwn = p;
    m_nLastType = nOwnType = nTyp;
    return Taken::Yes;
}

CZavReader::Taken CZavReader::Member()
{
    const CParVar& o = m_file.GetParVar();
    struct Row
    {
        const wchar_t* psz;
        int nTyp;
        BOOL bOn;
    };
    const Row rows[] = {{L"OG", 2, o.IsReadOG()},
                        {L"UG", 3, o.IsReadUG()},
                        {L"QS", 5, o.IsReadQS()},
                        {L"LS", 4, o.IsReadLS()},
                        {L"EBT", 6, o.IsReadEBT()}};
    for (const Row& r : rows)
    {
        if (Is(m_strKeyword, r.psz))
            return Part(r.nTyp, r.bOn, false);
    }
    return Taken::No;
}

CZavReader::Taken CZavReader::Beam()
{
    if (Is(m_strKeyword, L"BT4"))
        return Part(7, m_file.GetParVar().IsReadBT4(), false);
    if (Is(m_strKeyword, L"BT6"))
        return Part(8, m_file.GetParVar().IsReadBT6(), false);
    return Taken::No;
}

CZavReader::Taken CZavReader::Board()
{
    const int nTyp = CTools::GetTypeFromKeyword(m_strKeyword);
    if (!IsBoardType(nTyp))
        return Taken::No;
    const CParVar& o = m_file.GetParVar();
    const bool bPL = nTyp <= 36 || nTyp == 99 || nTyp == 100;
    const bool bOn = IsInnerBoard(nTyp) ? (bPL ? o.IsReadPLI() : o.IsReadSLI())
                                        : (bPL ? o.IsReadPLA() : o.IsReadSLA());
    return Part(nTyp, bOn, true);
}

// One processing with its parent; a parent that could not be built keeps
// the processing as text.
CZavReader::Taken CZavReader::Processing(int nTyp, C3DObject* pParent)
{
    CZavFile& f = m_file;
    bool bNoClass = false;
    C3DObject* p = pParent ? Make(nTyp, Args(nTyp, pParent), &bNoClass) : nullptr;
    const bool bPolygon = nTyp == 95 || nTyp == 17 || nTyp == 18 || (nTyp >= 55 && nTyp <= 59);
    if (bPolygon)
    {
        m_nVertexCount = 0;
        m_apHost[nTyp] = p;
        if (nTyp == 17 || nTyp == 18)
            m_apHost[17] = m_apHost[18] = p;
    }
    if (nTyp == 60)
        m_pNailRow = p;
    const bool bKeepsLast = nTyp >= 55 && nTyp <= 59; // board polygon machinings
    if (!p)
    {
        if (pParent && !bNoClass)
            return StandIn(true);
        m_nLastType = nTyp;
        return StandIn(false);
    }
    Finalize(p, m_bDeactivated);
    if (!bKeepsLast)
        f.m_pLastProcessing = p;
    m_nLastType = nTyp;
    if (nTyp == 98)
    {
        f.m_pLastRBE = p;
        m_bKeepReference = true;
    }
    return Taken::Yes;
}

CZavReader::Taken CZavReader::BeamProcessing()
{
    const CParVar& o = m_file.GetParVar();
    struct Row
    {
        const wchar_t* psz;
        int nTyp;
        BOOL bOn;
        bool bOrBoard;
    };
    const Row rows[] = {
        {L"BOZ", 14, o.IsReadBOZ(), true},  {L"BOY", 13, o.IsReadBOY(), true},
        {L"BOX", 12, o.IsReadBOX(), true},  {L"FRZ", 16, o.IsReadFRZ(), false},
        {L"FRY", 15, o.IsReadFRY(), false}, {L"PZF", 95, o.IsReadPZF(), false},
        {L"PFZ", 18, o.IsReadPFZ(), false}, {L"PFY", 17, o.IsReadPFY(), false},
        {L"SG", 10, o.IsReadSG(), false},   {L"RBE", 98, o.IsReadPZF(), false},
        {L"KN", 68, o.IsReadKN(), true},    {L"REFKER", 82, o.IsReadREFKER(), false},
        {L"MPL", 67, o.IsReadMPL(), false}, {L"NC", 69, o.IsReadNC(), false}};
    for (const Row& r : rows)
    {
        if (!Is(m_strKeyword, r.psz))
            continue;
        if (!r.bOn || m_nBeamType == 104)
            return Taken::No;
        C3DObject* pParent = m_file.m_pCurrentBeam;
        if (!pParent && r.bOrBoard)
            pParent = m_file.m_pCurrentBoard;
        if (r.nTyp == 69)
            pParent = m_file.m_pLastProcessing;
        return Processing(r.nTyp, pParent);
    }
    return Taken::No;
}

CZavReader::Taken CZavReader::BoardNC()
{
    if (!Is(m_strKeyword, L"NC") || !m_file.GetParVar().IsReadNC() || m_nBoardType == 104)
        return Taken::No;
    C3DObject* pParent = m_file.m_pCurrentBeam ? m_file.m_pCurrentBeam : m_file.m_pCurrentBoard;
    return Processing(69, pParent);
}

CZavReader::Taken CZavReader::OpenGroup(int nTyp, CObList& stack)
{
    CZavFile& f = m_file;
    bool bNoClass = false;
    C3DObject* p = Make(nTyp, Args(nTyp, nullptr), &bNoClass, [nTyp](C3DObject* pNew) {
        if (nTyp == 9)
            pNew->SetTextIdC(1);
    });
    if (!p)
    {
        if (nTyp == 9)
            ++m_nOpaqueModules;
        m_nLastType = nTyp;
        return StandIn(!bNoClass);
    }
    stack.AddTail(p);
    (nTyp == 9 ? f.m_pCurrentModul : f.m_pCurrentUnit) = p;
    Finalize(p, m_bDeactivated);
    m_nLastType = nTyp;
    if (stack.GetCount() >= 2)
        p->SetDeactivated(true, true);
    return Taken::Yes;
}

CZavReader::Taken CZavReader::CloseGroup(int nTyp, CObList& stack, const wchar_t* pszBare)
{
    CZavFile& f = m_file;
    if (nTyp == 11 && m_nOpaqueModules > 0)
    {
        --m_nOpaqueModules;
        return StandIn(false);
    }
    C3DObject* pOpen = Tail(stack);
    CZavReadArgs args = Args(nTyp, nullptr);
    args.pPartner = pOpen;
    if (pOpen)
    {
        CString str = pOpen->GetOrgString();
        str.TrimLeft();
        str.TrimLeft(L"TX");
        str.TrimLeft();
        str.TrimLeft(L'/');
        str.TrimLeft();
        if (pOpen->IsDeactivated())
            pOpen->SetDeactivated(true, true);
        args.strText = CString(L"END") + str;
    }
    else
        args.strText = pszBare;
    bool bNoClass = false;
    C3DObject* p = Make(nTyp, args, &bNoClass);
    if (!p)
        return StandIn(!bNoClass);
    if (!pOpen)
        p->SetDeactivated(true, true);
    if (nTyp == 11)
        p->SetTextIdC(1);
    Finalize(p, m_bDeactivated);
    m_nLastType = nTyp;
    if (stack.GetCount() >= 2)
        p->SetDeactivated(true, true);
    if (pOpen)
        stack.RemoveTail();
    (nTyp == 11 ? f.m_pCurrentModul : f.m_pCurrentUnit) = nullptr;
    return Taken::Yes;
}

CZavReader::Taken CZavReader::Modul()
{
    if (!Is(m_strKeyword, L"MODUL") || !m_file.GetParVar().IsReadModul())
        return Taken::No;
    return OpenGroup(9, m_file.m_olModulStack);
}

CZavReader::Taken CZavReader::EndModul()
{
    if (!Is(m_strKeyword, L"ENDMODUL") || !m_file.GetParVar().IsReadModul())
        return Taken::No;
    return CloseGroup(11, m_file.m_olModulStack, L"ENDMODUL");
}

CZavReader::Taken CZavReader::Unit()
{
    return Is(m_strKeyword, L"UNIT") ? OpenGroup(96, m_file.m_olUnitStack) : Taken::No;
}

CZavReader::Taken CZavReader::EndUnit()
{
    return Is(m_strKeyword, L"ENDUNIT") ? CloseGroup(97, m_file.m_olUnitStack, L"ENDUNIT")
                                        : Taken::No;
}

CZavReader::Taken CZavReader::PolygonOfBoard(int nTyp, bool bOption, bool bBeamToo)
{
    CZavFile& f = m_file;
    const bool bHost = m_nBoardType != 104 || (bBeamToo && m_nBeamType != 104);
    if (!bOption || (nTyp != 58 && nTyp != 59 && !bHost))
    {
        m_nLastType = 104;
        m_nVertexRun = -1;
        return StandIn(true);
    }
    C3DObject* pParent = f.m_pCurrentBoard;
    if (!pParent && bBeamToo)
        pParent = f.m_pCurrentBeam;
    if (!pParent && bHost)
    {
        // Its board or beam is kept as text.
        m_nVertexCount = 0;
        m_apHost[nTyp] = nullptr;
        m_nLastType = nTyp;
        return StandIn(false);
    }
    bool bNoClass = false;
    C3DObject* p = Make(nTyp, Args(nTyp, pParent), &bNoClass,
                        [](C3DObject* pNew) { pNew->SetInModulList(false); });
    m_nVertexCount = 0;
    m_apHost[nTyp] = p;
    m_nLastType = nTyp;
    if (!p)
        return StandIn(!bNoClass);
    Finalize(p, m_bDeactivated);
    return Taken::Yes;
}

CZavReader::Taken CZavReader::BoardProcessing()
{
    CZavFile& f = m_file;
    const CParVar& o = f.GetParVar();
    const CString& k = m_strKeyword;
    if (Is(k, L"SZ"))
    {
        if (f.m_pCurrentBeam)
            return Processing(81, f.m_pCurrentBeam);
        return StandIn(m_nBeamType == 104);
    }
    if (k.GetLength() >= 3 && k.GetAt(1) == L'P' && k.GetAt(2) == L'L')
        return StandIn(true);
    C3DObject* pPart = f.m_pCurrentBeam ? f.m_pCurrentBeam : f.m_pCurrentBoard;
    if (m_nBoardType != 104)
    {
        if (Is(k, L"BOZ") && o.IsReadBOZ())
        {
            const Taken t = Processing(14, pPart);
            if (C3DObject* p = Tail(*f.GetObjectList()); p && p->GetTyp() == 14 && t == Taken::Yes)
                p->SetBezugsebene(2);
            return t;
        }
        if (Is(k, L"KN") && o.IsReadKN())
            return Processing(68, pPart);
        if (Is(k, L"NR") && o.IsReadNR())
            return Processing(60, f.m_pCurrentBoard);
        if (Is(k, L"NBR") && o.IsReadNR() && m_nLastType == 60)
        {
            const CZavRecordClass* pClass = m_pNailRow ? CZavRecordRegistry::Find(60) : nullptr;
            if (!pClass || !pClass->pfnAddNail)
                return StandIn(false);
            return pClass->pfnAddNail(m_pNailRow, Args(61, m_pNailRow)) ? Taken::Yes
                                                                        : StandIn(true);
        }
    }
    if (Is(k, L"SG"))
    {
        m_nLastType = 62;
        return StandIn(true);
    }
    if (Is(k, L"PML"))
        return PolygonOfBoard(58, o.IsReadPML(), false);
    if (Is(k, L"PSZ"))
        return PolygonOfBoard(59, true, false);
    if (Is(k, L"PSF"))
        return PolygonOfBoard(55, !o.IsSkipPSF(), false);
    if (Is(k, L"PSG"))
        return PolygonOfBoard(56, o.IsReadPSG(), true);
    if (Is(k, L"PAF"))
        return PolygonOfBoard(57, o.IsReadPAF(), true);
    return Taken::No;
}

CZavReader::Taken CZavReader::Vertex()
{
    CZavFile& f = m_file;
    const int nTyp = Is(m_strKeyword, L"PP")   ? 63
                     : Is(m_strKeyword, L"MP") ? 64
                     : Is(m_strKeyword, L"KB") ? 65
                                               : 0;
    if (nTyp == 0 || (m_nBoardType == 104 && m_nBeamType == 104))
        return Taken::No;
    ++m_nVertexCount;
    const int t = m_nLastType;
    C3DObject* pHost = nullptr;
    C3DObject* pPart = f.m_pCurrentBoard;
    int nGiven = m_nBoardType;
    bool bOutline = false;
    if (t == 17 || t == 18 || t == 95)
    {
        pHost = m_apHost[t];
        pPart = f.m_pCurrentBeam;
        nGiven = m_nBeamType;
    }
    else if (t >= 55 && t <= 59)
        pHost = m_apHost[t];
    else if (IsBoardType(t))
    {
        pHost = f.m_pCurrentBoard;
        bOutline = true;
    }
    else
        return StandIn(true);
    const CZavRecordClass* pClass = CZavRecordRegistry::Find(t);
    m_nVertexRun = 63;
    if (!pHost || !pClass || !pClass->pfnAddVertex)
        return StandIn(pClass && pClass->pfnAddVertex && !bOutline);
    CZavReadArgs args = Args(nTyp, pPart);
    args.nBeamType = args.nBoardType = nGiven;
    if (bOutline)
        args.bDeactivated = false;
    C3DObject* pVertex = pClass->pfnAddVertex(pHost, args);
    if (!pVertex)
        return StandIn(true);
    f.m_pLastProcessing = f.m_pLastVertex = pVertex;
    return Taken::Yes;
}

CZavReader::Taken CZavReader::Text()
{
    CZavFile& f = m_file;
    const CParVar& o = f.GetParVar();
    if (!Is(m_strKeyword, L"TXT") || !o.IsReadTXT() || o.GetRecordMode() != 8)
        return Taken::No;
    CBauteilTXT* p = new CBauteilTXT(&f);
    p->SetFromZavLine(m_strKeyword + m_strRest);
    f.GetObjectList()->AddTail(p);
    Finalize(p, m_bDeactivated);
    if (!(m_bFromFile && f.m_bHasMarkerLine) && p->ContainsText(CString(ZavText::kEditorMarker)))
    {
        f.m_bHasMarkerLine = true;
        f.m_pMarkerLine = p;
    }
    m_nLastType = 83;
    return Taken::Yes;
}

void CZavReader::Unknown(bool bUnplaced, bool bStandIn)
{
    CZavFile& f = m_file;
    CBauteilUnbekannt* p = new CBauteilUnbekannt(&f);
    if (m_bDeactivated)
        p->SetDeactivatedLine(m_strRaw, m_strKeyword + m_strRest);
    else
        p->SetFromZavLine(m_strRaw);
    p->SetId(static_cast<unsigned>(m_nLine));
    f.GetObjectList()->AddTail(p);
    if (!bStandIn)
        m_nLastType = 84;
    if (f.m_pLastRBE)
        m_bKeepReference = true;
    if (bUnplaced)
        ++f.m_nUnplacedLines;
}

void CZavReader::AfterLine()
{
    CZavFile& f = m_file;
    C3DObject* pLast = Tail(*f.GetObjectList());
    if (!pLast)
        return;
    if (f.m_pCurrentUnit && pLast->GetTyp() != 96)
        pLast->SetParentUnit(f.m_pCurrentUnit);
    if (f.m_pLastRBE && !m_bKeepReference && pLast->GetTyp() != 98)
        pLast->SetParentRBE(f.m_pLastRBE);
}

void CZavReader::Finish(bool bFromFile)
{
    CZavObjectList* pList = m_file.GetObjectList();
    m_nVertexRun = -1;
    for (POSITION pos = pList->GetHeadPosition(); pos;)
    {
        C3DObject* p = static_cast<C3DObject*>(pList->GetNext(pos));
        if (!p->IsPPBearbeitung())
            continue;
        bool bActive = false;
        if (CPtrList* pVertices = p->GetVertexList())
        {
            for (POSITION v = pVertices->GetHeadPosition(); v && !bActive;)
                bActive = !static_cast<C3DObject*>(pVertices->GetNext(v))->IsDeactivated();
        }
        if (bActive)
            continue;
        for (C3DObject* q : {p, p->GetParentRBE()})
        {
            if (!q)
                continue;
            q->SetUngueltig(7);
            if (bFromFile)
                q->SetDeactivated(true, true);
        }
    }
    for (POSITION pos = pList->GetHeadPosition(); pos;)
        static_cast<C3DObject*>(pList->GetNext(pos))->SaveOrgString();
    m_file.CalcLayers();
    m_file.GetIteration()->DeselectAll(true);
}

void CZavReader::Torvanek(const CString& strRest)
{
    if (!m_file.GetParVar().IsReadTorvanek())
        return;
    CString strLine = strRest;
    const CString strMarker = CTools::NextToken(strLine, false);
    CString strValue;
    const int nEq = strRest.Find(L'=');
    if (nEq >= 0)
    {
        strValue = strRest.Mid(nEq + 1);
        if (!strValue.IsEmpty() && strValue.Str().back() == L';')
            strValue = strValue.Left(strValue.GetLength() - 1);
    }
    if (strMarker.Find(L"[TORVANEK_START]") >= 0)
    {
        m_bTorvanekOpen = true;
        m_strTorvanekSection = strValue.IsEmpty() ? CString(kTorvanekStart) : strValue;
        return;
    }
    if (!m_bTorvanekOpen)
        return;
    if (Is(strMarker, L"[TORVANEK_END]"))
    {
        m_bTorvanekOpen = false;
        m_strTorvanekSection.Empty();
        return;
    }
    // The file chooses the value, never the section: only the three keys
    // of the start section are written.
    for (const wchar_t* pszKey : kTorvanekKeys)
    {
        if (strMarker.Find(pszKey) >= 0)
            WritePrivateProfileString(kTorvanekStart, pszKey, strValue, CTools::GetWorksIniPath());
    }
}
