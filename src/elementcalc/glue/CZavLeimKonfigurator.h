// CZavLeimKonfigurator: the settings of the gluing unit the glue planner
// plans for: the machine table, the start corner of the beads, the bead,
// edge and board distances, the row of nozzles, the feeds, the switching
// offsets and the PSF region flags. Read from LEIM.INI or set from the
// values of a glue processing. Lengths are millimetres, feeds mm/s; X is
// the feed direction, Y the direction the nozzles are lined up in.
#pragma once

#include "core/CReal.h"
#include "core/Vec3.h"
#include "platform/CString.h"
#include "platform/WinTypes.h"

class CZavLeimKonfigurator
{
public:
    // LEIM.INI in the program folder.
    CZavLeimKonfigurator();
    explicit CZavLeimKonfigurator(const CString& strIniPath);
    // From the values of a glue processing; writes the dump text to the
    // debug file (nothing when its folder does not exist).
    CZavLeimKonfigurator(double dLength, double dWidth, int nDuesen, double dDuesenAbstand,
                         double dVorschub, double dRand, double dPlatten, double dRaupen,
                         double dOffsetOpen, double dOffsetClose, double dVorhalteWeg);
    virtual ~CZavLeimKonfigurator() = default;

    // Every member from the INI file, or the defaults when it is missing.
    void ReadIni();
    void SetDefaults();
    void SetIniPath(const CString& strPath) { m_strIniPath = strPath; }
    CString GetIniPath() const { return m_strIniPath; }
    // The readable dump of the values the values constructor writes.
    CString GetDumpText() const;

    Vec3 GetLinksOben() const { return m_ptLinksOben; }
    Vec3 GetRechtsOben() const { return m_ptRechtsOben; }
    Vec3 GetRechtsUnten() const { return m_ptRechtsUnten; }
    Vec3 GetLinksUnten() const { return m_ptLinksUnten; }
    void SetLinksOben(const Vec3& p) { m_ptLinksOben = p; }
    void SetRechtsOben(const Vec3& p) { m_ptRechtsOben = p; }
    void SetRechtsUnten(const Vec3& p) { m_ptRechtsUnten = p; }
    void SetLinksUnten(const Vec3& p) { m_ptLinksUnten = p; }
    int GetStartposition() const { return m_nStartposition; }
    void SetStartposition(int n) { m_nStartposition = n; }
    CReal GetLeimraupenabstand() const { return m_dLeimraupenabstand; }
    void SetLeimraupenabstand(CReal d) { m_dLeimraupenabstand = d; }
    CReal GetRandabstand() const { return m_dRandabstand; }
    void SetRandabstand(CReal d) { m_dRandabstand = d; }
    CReal GetPlattenabstand() const { return m_dPlattenabstand; }
    void SetPlattenabstand(CReal d) { m_dPlattenabstand = d; }
    int GetDuesenAnzahl() const { return m_nDuesenAnzahl; }
    void SetDuesenAnzahl(int n) { m_nDuesenAnzahl = n; }
    CReal GetDuesenAbstand() const { return m_dDuesenAbstand; }
    void SetDuesenAbstand(CReal d) { m_dDuesenAbstand = d; }
    int GetIndexStartUnten() const { return m_nIndexStartUnten; }
    void SetIndexStartUnten(int n) { m_nIndexStartUnten = n; }
    CReal GetVorschubXPlus() const { return m_dVorschubXPlus; }
    void SetVorschubXPlus(CReal d) { m_dVorschubXPlus = d; }
    CReal GetVorschubXMinus() const { return m_dVorschubXMinus; }
    void SetVorschubXMinus(CReal d) { m_dVorschubXMinus = d; }
    BYTE GetConvexHull() const { return m_bConvexHull; }
    void SetConvexHull(BYTE b) { m_bConvexHull = b; }
    BYTE GetKurzeStreckenErsatz() const { return m_bKurzeStreckenErsatz; }
    void SetKurzeStreckenErsatz(BYTE b) { m_bKurzeStreckenErsatz = b; }
    double GetOffsetDuesenOpen() const { return m_dOffsetDuesenOpen; }
    void SetOffsetDuesenOpen(double d) { m_dOffsetDuesenOpen = d; }
    double GetOffsetDuesenClose() const { return m_dOffsetDuesenClose; }
    void SetOffsetDuesenClose(double d) { m_dOffsetDuesenClose = d; }
    double GetVorhalteWeg() const { return m_dVorhalteWeg; }
    void SetVorhalteWeg(double d) { m_dVorhalteWeg = d; }

private:
    void ReadTisch();
    void ReadAbstaende();
    void ReadDuesenVorschubSystem();
    // A text key: an empty value leaves the member as it is.
    void ReadNumber(const wchar_t* pszSection, const wchar_t* pszKey, const wchar_t* pszDefault,
                    double& dValue) const;
    void ReadNumber(const wchar_t* pszSection, const wchar_t* pszKey, const wchar_t* pszDefault,
                    CReal& dValue) const;
    void ReadCorner(const wchar_t* pszName, Vec3& pt) const;

    CString m_strIniPath;
    Vec3 m_ptLinksOben{0, 0, 0}; // table corners in the element's XY plane
    Vec3 m_ptRechtsOben{0, 0, 0};
    Vec3 m_ptRechtsUnten{0, 0, 0};
    Vec3 m_ptLinksUnten{0, 0, 0};
    int m_nStartposition = 0;   // 1 bottom left, 2 bottom right, 3 top right, 4 top left
    CReal m_dLeimraupenabstand; // bead spacing U
    CReal m_dRandabstand;       // edge distance R
    CReal m_dPlattenabstand;    // board distance PA
    int m_nDuesenAnzahl = 0;    // N
    CReal m_dDuesenAbstand;
    int m_nIndexStartUnten = 0; // 0: nozzle 0 is the top one, 1: the bottom one
    CReal m_dVorschubXPlus;
    CReal m_dVorschubXMinus;
    BYTE m_bConvexHull = 0;
    BYTE m_bKurzeStreckenErsatz = 0;
    double m_dOffsetDuesenOpen = 0; // switched on this far ahead of its point
    double m_dOffsetDuesenClose = 0;
    double m_dVorhalteWeg = 0; // lead before the first and after the last switch
};
