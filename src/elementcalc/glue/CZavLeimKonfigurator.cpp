// CZavLeimKonfigurator: LEIM.INI, the built-in defaults, the values of a
// glue processing and their dump text.
#include "elementcalc/glue/CZavLeimKonfigurator.h"

#include "elementcalc/glue/GlueFiles.h"
#include "geometry/CZavVector.h"
#include "platform/Paths.h"
#include "platform/PrivateProfile.h"

namespace
{
// Holds the settings of the glue unit and fills them in one of three ways: from an INI file, from
// built-in defaults when that file does not exist, or from values handed to the constructor.
// ReadIni runs in both INI constructors and reads the table, the distances and then nozzles, feed
// and system switches. The number readers keep the previous value when a text cannot be parsed.
// The value constructor touches no INI file and writes the dump text to the config file instead.
constexpr const wchar_t* kTisch = L"Tisch";
constexpr const wchar_t* kAbstaende = L"Abstaende";
constexpr const wchar_t* kDuesen = L"Duesen";
constexpr const wchar_t* kVorschub = L"Vorschub";
constexpr const wchar_t* kSystem = L"System";

// The default INI file is looked for in the program directory, not in the working directory.
CString ModuleIniPath() { return ZavProgramDir() + L"/LEIM.INI"; }
} // namespace

CZavLeimKonfigurator::CZavLeimKonfigurator() : m_strIniPath(ModuleIniPath()) { ReadIni(); }

CZavLeimKonfigurator::CZavLeimKonfigurator(const CString& strIniPath) : m_strIniPath(strIniPath)
{
    ReadIni();
}

// The table is a rectangle with its lower left corner at the origin. Start position 1 together
// with nozzle 0 at the bottom means the nozzle order is not reversed, and one feed value serves
// both directions.
CZavLeimKonfigurator::CZavLeimKonfigurator(double dLength, double dWidth, int nDuesen,
                                           double dDuesenAbstand, double dVorschub, double dRand,
                                           double dPlatten, double dRaupen, double dOffsetOpen,
                                           double dOffsetClose, double dVorhalteWeg)
    : m_ptLinksOben(0, dWidth, 0), m_ptRechtsOben(dLength, dWidth, 0),
      m_ptRechtsUnten(dLength, 0, 0), m_ptLinksUnten(0, 0, 0), m_nStartposition(1),
      m_dLeimraupenabstand(dRaupen), m_dRandabstand(dRand), m_dPlattenabstand(dPlatten),
      m_nDuesenAnzahl(nDuesen), m_dDuesenAbstand(dDuesenAbstand), m_nIndexStartUnten(1),
      m_dVorschubXPlus(dVorschub), m_dVorschubXMinus(dVorschub), m_bConvexHull(1),
      m_bKurzeStreckenErsatz(0), m_dOffsetDuesenOpen(dOffsetOpen),
      m_dOffsetDuesenClose(dOffsetClose), m_dVorhalteWeg(dVorhalteWeg)
{
    // Runs after all members are set, since the dump text reads them.
    GlueFiles::Write(GlueFiles::kConfigFile, GetDumpText(), false);
}

// Applies only when the INI file is missing. These values differ from the fallbacks for single
// missing keys: the start position is 4 here but 1 there, the edge distance 8 instead of 0, and
// the convex hull is off instead of on.
void CZavLeimKonfigurator::SetDefaults()
{
    m_ptLinksOben = Vec3(0, 2500, 0);
    m_ptRechtsOben = Vec3(6000, 2500, 0);
    m_ptRechtsUnten = Vec3(6000, 0, 0);
    m_ptLinksUnten = Vec3(0, 0, 0);
    m_nStartposition = 4;
    m_dLeimraupenabstand = 12.5;
    m_dRandabstand = 8;
    m_dPlattenabstand = 1;
    m_nDuesenAnzahl = 8;
    // Must stay a whole multiple of the bead spacing: 50 / 12.5 = 4 passes per block. Otherwise
    // the stride check refuses to form nozzle sets.
    m_dDuesenAbstand = 50;
    m_nIndexStartUnten = 0;
    m_dVorschubXPlus = 1000;
    m_dVorschubXMinus = 1000;
    m_dOffsetDuesenOpen = 100;
    m_dOffsetDuesenClose = 100;
    m_dVorhalteWeg = 100;
    m_bConvexHull = 0;
    m_bKurzeStreckenErsatz = 0;
}

// It is one or the other: as soon as the file exists, the built-in defaults are not used, even for
// keys it lacks.
void CZavLeimKonfigurator::ReadIni()
{
    if (!CZavVector::FileExists(ZavNativePath(m_strIniPath)))
    {
        SetDefaults();
        return;
    }
    ReadTisch();
    ReadAbstaende();
    ReadDuesenVorschubSystem();
}

// A missing key yields the default text, which is then parsed like any other value. Text that is
// not a number leaves dValue untouched, so the default does not step in for a malformed entry.
void CZavLeimKonfigurator::ReadNumber(const wchar_t* pszSection, const wchar_t* pszKey,
                                      const wchar_t* pszDefault, double& dValue) const
{
    wchar_t buf[256] = {};
    GetPrivateProfileString(pszSection, pszKey, pszDefault, buf, 256, m_strIniPath);
    double d = 0;
    if (CZavVector::ParseDouble(CString(buf).ToUtf8(), d))
        dValue = d;
}

void CZavLeimKonfigurator::ReadNumber(const wchar_t* pszSection, const wchar_t* pszKey,
                                      const wchar_t* pszDefault, CReal& dValue) const
{
    // Starts from the current value so that a failed parse writes the same number back.
    double d = dValue.GetValue();
    ReadNumber(pszSection, pszKey, pszDefault, d);
    dValue = d;
}

// The key is the corner name with the axis added, for example LinksOben_X; a missing coordinate
// becomes 0.
void CZavLeimKonfigurator::ReadCorner(const wchar_t* pszName, Vec3& pt) const
{
    const CString strName(pszName);
    ReadNumber(kTisch, strName + L"_X", L"0", pt.x);
    ReadNumber(kTisch, strName + L"_Y", L"0", pt.y);
    ReadNumber(kTisch, strName + L"_Z", L"0", pt.z);
}

// A file without any corner keys puts all four corners at the origin. The table then has no area,
// HasTable says no and no bead lines are created.
void CZavLeimKonfigurator::ReadTisch()
{
    m_nStartposition =
        static_cast<int>(GetPrivateProfileInt(kTisch, L"Startposition", 1, m_strIniPath));
    ReadCorner(L"LinksOben", m_ptLinksOben);
    ReadCorner(L"RechtsOben", m_ptRechtsOben);
    ReadCorner(L"RechtsUnten", m_ptRechtsUnten);
    ReadCorner(L"LinksUnten", m_ptLinksUnten);
}

void CZavLeimKonfigurator::ReadAbstaende()
{
    // The only distance here with a fallback other than zero, because a spacing of 0 stops the
    // creation of bead lines.
    ReadNumber(kAbstaende, L"Leimraupenabstand_U", L"12.5", m_dLeimraupenabstand);
    ReadNumber(kAbstaende, L"Randabstand_R", L"0", m_dRandabstand);
    ReadNumber(kAbstaende, L"Plattenabstand_PA", L"0", m_dPlattenabstand);
    ReadNumber(kAbstaende, L"OffsetDuesenOpen", L"0", m_dOffsetDuesenOpen);
    ReadNumber(kAbstaende, L"OffsetDuesenClose", L"0", m_dOffsetDuesenClose);
    ReadNumber(kAbstaende, L"VorhalteWeg", L"0", m_dVorhalteWeg);
}

void CZavLeimKonfigurator::ReadDuesenVorschubSystem()
{
    m_nDuesenAnzahl = static_cast<int>(GetPrivateProfileInt(kDuesen, L"Anzahl", 8, m_strIniPath));
    ReadNumber(kDuesen, L"Abstand", L"50", m_dDuesenAbstand);
    m_nIndexStartUnten =
        static_cast<int>(GetPrivateProfileInt(kDuesen, L"IndexStartUnten", 0, m_strIniPath));
    // Unlike in the built-in defaults, a missing feed is read as 0 and not as 1000.
    ReadNumber(kVorschub, L"Richtung_X_Plus", L"0", m_dVorschubXPlus);
    ReadNumber(kVorschub, L"Richtung_X_Minus", L"0", m_dVorschubXMinus);
    // Any number other than 0 switches the option on; the stored value is 0 or 1.
    m_bConvexHull = GetPrivateProfileInt(kSystem, L"ConvexHull_PSF", 1, m_strIniPath) != 0;
    m_bKurzeStreckenErsatz =
        GetPrivateProfileInt(kSystem, L"KurzeStrecken_Ersatz", 0, m_strIniPath) != 0;
}

// Only the plus X feed is printed. For the value constructor, which writes this text, both feeds
// are equal and the fixed line about the start point at (0,0) matches its table.
CString CZavLeimKonfigurator::GetDumpText() const
{
    CString s;
    // The arguments must follow the order and types of the placeholders, as nothing converts them:
    // CReal values are unpacked with GetValue and the byte switches are passed as int.
    s.Format(L" --- Leimauftrag - Aggregat - Konfiguration ---\n\n"
             L" Duesenanzahl      = %8d      (WZDB Extraswert 4)\n"
             L" Duesenabstand     = %8.2f mm   (WZDB Extraswert 5)\n"
             L" Leimraupenabstand = %8.2f mm   (Nagelabstand im Parameterfeld)\n"
             L" Randabstand       = %8.2f mm   (Randabstand  im Parameterfeld)\n"
             L" Plattenabstand    = %8.2f mm   (Randabstand2 im Parameterfeld)\n"
             L" OffsetDuesenOpen  = %8.2f mm   (WZDB Extraswert 6)\n"
             L" OffsetDuesenClose = %8.2f mm   (WZDB Extraswert 7)\n"
             L" VorhalteWeg       = %8.2f mm   (WZDB Extraswert 8)\n"
             L" Vorschub          = %8.2f mm/s (WZDB)\n\n"
             L" Duesenzaehlrichtung in y-Richtung!\n"
             L" Startpunkt ist LU (0,0)!\n\n"
             L" ConvexHull        = %d\n"
             L" ApproxShortSeg.   = %d",
             m_nDuesenAnzahl, m_dDuesenAbstand.GetValue(), m_dLeimraupenabstand.GetValue(),
             m_dRandabstand.GetValue(), m_dPlattenabstand.GetValue(),
             static_cast<double>(static_cast<float>(m_dOffsetDuesenOpen)),
             static_cast<double>(static_cast<float>(m_dOffsetDuesenClose)),
             static_cast<double>(static_cast<float>(m_dVorhalteWeg)), m_dVorschubXPlus.GetValue(),
             static_cast<int>(m_bConvexHull), static_cast<int>(m_bKurzeStreckenErsatz));
    return s;
}
