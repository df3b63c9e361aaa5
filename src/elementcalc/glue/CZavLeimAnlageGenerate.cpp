// CZavLeimAnlage: the glue program. Each nozzle set becomes one pass: a PML
// on the glued board with a start vertex one lead distance before the first
// switching, one vertex per switching command and an end vertex one lead
// distance after the last, and the glue commands with the nozzle masks. In
// debug mode (LeimDebug in the editor's INI file) every glued stretch
// becomes a PML of its own and a readable description of the passes is
// written instead.
#include "elementcalc/glue/CZavLeimAnlage.h"

#include "elementcalc/glue/CZavDuesenSatz.h"
#include "elementcalc/glue/CZavRaupenObject.h"
#include "elementcalc/glue/GlueFiles.h"
#include "core/CPosition.h"
#include "core/CTools.h"
#include "core/ZavKeyword.h"
#include "core/ZavTyp.h"
#include "model/CPP.h"
#include "operations/polygon/CLeimPunkt.h"
#include "operations/polygon/CPML.h"
#include "platform/CObList.h"
#include "platform/Clock.h"
#include "platform/PrivateProfile.h"
#include "zavfile/CZavFile.h"

#include <bit>
#include <cmath>

namespace
{
CString Num(double d) { return CTools::DoubleToString(d); }

CString PointText(double x, double y) { return Num(x) + L"," + Num(y) + L",1,1,0;"; }

// The glue laid between consecutive commands: the distance times the
// number of nozzles open over it.
struct GlueLength
{
    long long nTotal = 0;
    double dLastX = 0;
    int nOpen = 0;

    void Advance(double x, int nMask)
    {
        nTotal += static_cast<long long>(std::fabs(std::trunc(x - dLastX))) * nOpen;
        dLastX = x;
        nOpen = std::popcount(static_cast<unsigned>(nMask));
    }
};

// The nozzles open after each command; a negative sum shows as 0.
struct RunningMask
{
    int m = 0;
    int Apply(const DuesenBefehl& c)
    {
        m += c.m_nArt == 0 ? c.m_nMaske : -c.m_nMaske;
        return m < 0 ? 0 : m;
    }
};

const RaupenPunkt* FirstSwitchPoint(const CZavDuesenSatz& s)
{
    for (int i = 0; i < s.GetDuesenAnzahl(); ++i)
        if (const CZavRaupenObject* p = s.GetBead(i); p && p->GetSwitchCount() > 0)
            return p->GetSwitchPoint(0);
    return nullptr;
}

// The events again, from the final switching positions, and their commands.
std::vector<DuesenBefehl> PassCommands(CZavDuesenSatz& s)
{
    s.BuildEvents();
    Vec3 ptStart, ptEnd;
    std::vector<DuesenBefehl> commands;
    s.BuildCommands(ptStart, ptEnd, commands);
    return commands;
}

CPML* NewPML(CZavFile* pFile)
{
    auto* p = new CPML(pFile);
    pFile->GetObjectList()->AddTail(p);
    return p;
}

void SetGluePosition(CPP* pVertex, const Vec3& pt)
{
    CPosition pos;
    pos.SetRounded(pt.x, pt.y, pt.z);
    pVertex->SetAuxPosition(pos);
}

void AddGlueCommand(CPML* pPml, int nMask, int nPass, int d, double x, double y)
{
    auto* p = new CLeimPunkt;
    p->m_nSpsWort = nMask;
    p->m_nElement = nPass;
    p->m_nRichtung = d;
    p->m_dX = x;
    p->m_dValue2 = y;
    pPml->m_plGluePoints->AddTail(p);
}

bool IsDebugMode()
{
    return GetPrivateProfileInt(L"ZavWorks", L"LeimDebug", 0, CTools::GetEditorIniPath()) != 0;
}

CString DateTimeText()
{
    const ZavLocalTime t = ZavGetLocalTime();
    CString s;
    s.Format(L"%02u/%02u/%02u %02u:%02u:%02u", unsigned(t.wMonth), unsigned(t.wDay),
             unsigned(t.wYear % 100), unsigned(t.wHour), unsigned(t.wMinute), unsigned(t.wSecond));
    return s;
}

// One pass of the normal mode.
struct Pass
{
    CZavFile* pFile;
    C3DObject* pBoard;
    const RaupenPunkt* pO; // the pass's first switching point, or null
    int nPass;
    int d;        // +1 or -1
    double dLead; // V
    double dOpenOffset;
    double y0; // the row of nozzle 0

    // The lead point before (bBefore) or after a command's X.
    double Lead(double x, bool bBefore) const
    {
        return (d == 1) == bBefore ? x - dLead : x + dLead;
    }
    CPP* AddVertex(CPML* pPml, double x, int nNumber, int nLinked) const
    {
        CPP* v = pPml->AddVertex(PointText(x, y0), ZavText::KeywordOf(ZavTyp::kPP), ZavTyp::kPLI10,
                                 ZavTyp::kPML, nNumber, 1, pBoard, false);
        v->SetLinkedObject(nLinked);
        return v;
    }
    void SetLine(CPML* pPml) const { pPml->SetFromZavLine(L"PML;", 0, 0, 99, pBoard); }
    // The pass's PML with its start vertex and start command.
    CPML* Begin(double x, double y) const;
};

CPML* Pass::Begin(double x, double y) const
{
    CPML* pPml = NewPML(pFile);
    if (pO)
    {
        SetLine(pPml);
        SetGluePosition(AddVertex(pPml, Lead(x, true), 0, 0), pO->m_ptSchaltPunkt);
    }
    AddGlueCommand(pPml, 0, nPass, d, Lead(x, true), y);
    return pPml;
}

// Each command vertex carries its own command's position, moved by the
// open offset in the direction of travel.
void WritePass(const Pass& a, const std::vector<DuesenBefehl>& commands, GlueLength& length)
{
    RunningMask mask;
    CPML* pPml = nullptr;
    double q = 0;
    for (size_t r = 0; r < commands.size(); ++r)
    {
        const DuesenBefehl& c = commands[r];
        const double x = c.m_ptPosition.x;
        const int m = mask.Apply(c);
        const bool bLast = r + 1 == commands.size();
        length.Advance(x, m);
        if (r == 0)
            pPml = a.Begin(x, c.m_ptPosition.y);
        CPP* v = a.AddVertex(pPml, x, static_cast<int>(r), m);
        if (a.pO)
            SetGluePosition(v,
                            c.m_ptPosition + Vec3(a.d == 1 ? a.dOpenOffset : -a.dOpenOffset, 0, 0));
        const bool bSameX = q != 0 && CReal(x) == CReal(q);
        AddGlueCommand(pPml, m, a.nPass, a.d, bSameX ? (a.d == 1 ? x + 0.1 : x - 0.1) : x,
                       c.m_ptPosition.y);
        if (bLast)
        {
            if (a.pO)
            {
                a.SetLine(pPml);
                SetGluePosition(a.AddVertex(pPml, a.Lead(x, false), static_cast<int>(r), 0),
                                a.pO->m_ptSchaltPunkt);
            }
            AddGlueCommand(pPml, 0, a.nPass, a.d, a.Lead(x, false), c.m_ptPosition.y);
        }
        q = x;
    }
}
} // namespace

CString CZavLeimAnlage::HeaderText(CZavFile* pFile) const
{
    CString s;
    s.Format(L" LEIMEN: %s%s%s.mpr\n", pFile->GetDrive(), pFile->GetDir(), pFile->GetFileTitle());
    return s;
}

BYTE CZavLeimAnlage::Generate(CZavFile* pFile, C3DObject* pBoard)
{
    if (!pFile)
        return 1;
    if (IsDebugMode())
        GenerateDebug(pFile, pBoard);
    else
        GenerateNormal(pFile, pBoard);
    return 1;
}

void CZavLeimAnlage::GenerateNormal(CZavFile* pFile, C3DObject* pBoard)
{
    GlueLength length;
    int nPass = 0;
    for (const auto& pSet : m_plDuesenSaetze)
    {
        const std::vector<DuesenBefehl> commands = PassCommands(*pSet);
        const Pass a{pFile,
                     pBoard,
                     FirstSwitchPoint(*pSet),
                     ++nPass,
                     pSet->GetDirection(),
                     m_dVorhalteWeg,
                     m_pKonfigurator->GetOffsetDuesenOpen(),
                     pSet->GetNozzleY(0).GetValue()};
        WritePass(a, commands, length);
    }
    CString strSummary;
    strSummary.Format(L" Leimraupenlänge   = %8d mm (inkrementiert), Seite = %d, Lage = %d",
                      static_cast<int>(length.nTotal), m_nSeite, m_nLage);
    const CString strText = L"\n\n-----------------------------------------\n DATE:   " +
                            DateTimeText() + L"\n" + HeaderText(pFile) + strSummary;
    GlueFiles::Write(GlueFiles::kConfigFile, strText, true);
}

namespace
{
// The readable lines of one pass's commands in debug mode.
CString DebugCommandText(const std::vector<DuesenBefehl>& commands, int d, double dLead,
                         GlueLength& length)
{
    const wchar_t* pszWay = d == 1 ? L"vorwaerts\n" : L"rueckwaerts\n";
    RunningMask mask;
    CString a;
    for (size_t r = 0; r < commands.size(); ++r)
    {
        const double x = commands[r].m_ptPosition.x;
        const int m = mask.Apply(commands[r]);
        length.Advance(x, m);
        if (r == 0)
            a += L" X: " + Num(d == 1 ? x - dLead : x + dLead) + L"\tDS: 0\tBeschleunigung " +
                 pszWay;
        a += L" X: " + Num(x) + L"\tDS: " + CTools::IntToString(m) + L"\n";
        if (r + 1 == commands.size())
            a += L" X: " + Num(d == 1 ? x + dLead : x - dLead) + L"\tDS: 0\tAnhalteweg " + pszWay;
    }
    return a;
}

// Every glued stretch of every nozzle as a two-point PML; both vertices
// carry the nozzle's bit.
void AddStretchPMLs(CZavFile* pFile, C3DObject* pBoard, const CZavDuesenSatz& s)
{
    for (int i = 0; i < s.GetDuesenAnzahl(); ++i)
    {
        const CZavRaupenObject* pBead = s.GetBead(i);
        if (!pBead || !pBead->IsActive())
            continue;
        const double y = s.GetNozzleY(i).GetValue();
        for (int j = 0; j + 1 < pBead->GetSwitchCount(); j += 2)
        {
            CPML* pPml = NewPML(pFile);
            pPml->SetFromZavLine(L"PML;", 0, 0, 19, pBoard);
            for (int k = 0; k < 2; ++k)
            {
                const double x = pBead->GetSwitchPoint(j + k)->m_ptSchaltPunkt.x;
                CPP* v = pPml->AddVertex(PointText(x, y), ZavText::KeywordOf(ZavTyp::kPP),
                                         ZavTyp::kPLI1, 1, k + 1, k + 1, pBoard, false);
                v->SetLinkedObject(s.NozzleBit(i));
            }
        }
    }
}
} // namespace

void CZavLeimAnlage::GenerateDebug(CZavFile* pFile, C3DObject* pBoard)
{
    CString e = HeaderText(pFile);
    GlueLength length;
    int nPass = 0;
    for (const auto& pSet : m_plDuesenSaetze)
    {
        const std::vector<DuesenBefehl> commands = PassCommands(*pSet);
        const int d = pSet->GetDirection();
        e += L"\nFahrt: " + CTools::IntToString(++nPass) + L"\n";
        e += L"Richtung: " + CTools::IntToString(d) + L"\n";
        e += L"Start bei X/Y (Duese 1): " + Num(pSet->GetFirstXOfNozzle(0)) + L"/" +
             Num(pSet->GetNozzleY(0)) + L"\n";
        e += DebugCommandText(commands, d, m_dVorhalteWeg, length);
        AddStretchPMLs(pFile, pBoard, *pSet);
    }
    e += L"\nLeimraupenlänge: " + Num(static_cast<double>(length.nTotal)) + L" mm (inkrementiert)";
    GlueFiles::Write(GlueFiles::kProgramFile, e, false);
}
