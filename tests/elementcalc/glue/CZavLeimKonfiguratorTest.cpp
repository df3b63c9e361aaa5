// The gluing unit's configuration: LEIM.INI, its defaults, the values of a
// glue processing and their dump text.
#include "GlueTestKit.h"

#include "elementcalc/glue/CZavLeimKonfigurator.h"

#include <gtest/gtest.h>

namespace
{
// Checks the gluing unit's configuration by flattening its getters into one plain record and
// comparing that with an expected record. The values come from an INI file, from built-in defaults
// when that file is missing, or straight from constructor arguments. Expected records are written
// as bare number lists, so the order of the members here, in the conversion from the configurator
// and in every table row has to stay the same. The fixture supplies a temporary folder for INI
// files and a drive root in which the dump text is found.
struct Numbers
{
    int nStart, nAnzahl, nIndexUnten, nHull, nShort;
    double u, r, pa, abstand, plus, minus, open, close, lead, loY, roX;
};

Numbers Of(const CZavLeimKonfigurator& k)
{
    // Filled by position: five ints, then eleven doubles. Swapping two getters of the same type
    // would still compile and compare the wrong values.
    return {k.GetStartposition(),     k.GetDuesenAnzahl(),        k.GetIndexStartUnten(),
            k.GetConvexHull(),        k.GetKurzeStreckenErsatz(), k.GetLeimraupenabstand(),
            k.GetRandabstand(),       k.GetPlattenabstand(),      k.GetDuesenAbstand(),
            k.GetVorschubXPlus(),     k.GetVorschubXMinus(),      k.GetOffsetDuesenOpen(),
            k.GetOffsetDuesenClose(), k.GetVorhalteWeg(),         k.GetLinksOben().y,
            k.GetRechtsOben().x};
}

void ExpectNumbers(const Numbers& a, const Numbers& b)
{
    EXPECT_EQ(a.nStart, b.nStart);
    EXPECT_EQ(a.nAnzahl, b.nAnzahl);
    EXPECT_EQ(a.nIndexUnten, b.nIndexUnten);
    EXPECT_EQ(a.nHull, b.nHull);
    EXPECT_EQ(a.nShort, b.nShort);
    // Both arrays list the doubles in the same order, so the index in a failure message names the
    // value, counted from u = 0 to roX = 10.
    const double got[] = {a.u,    a.r,     a.pa,   a.abstand, a.plus, a.minus,
                          a.open, a.close, a.lead, a.loY,     a.roX};
    const double want[] = {b.u,    b.r,     b.pa,   b.abstand, b.plus, b.minus,
                           b.open, b.close, b.lead, b.loY,     b.roX};
    for (size_t i = 0; i < std::size(got); ++i)
        EXPECT_DOUBLE_EQ(got[i], want[i]) << "value " << i;
}

class LeimIniTest : public ::testing::Test
{
protected:
    CString Ini(const std::string& text)
    {
        // Each call overwrites the previous LEIM.INI, so a returned path stands for the text
        // written last.
        m_dir.Write("LEIM.INI", text);
        return CString::FromUtf8(m_dir / "LEIM.INI");
    }
    TempDir m_dir;
    GlueDriveRoot m_drive;
};

TEST_F(LeimIniTest, IniTable)
{
    struct Case
    {
        const char* pszName;
        const char* pszIni; // nullptr: no file
        Numbers want;
    };
    // A missing file and an empty one differ: without a file the start position is 4 and the hull
    // flag 0, with an empty file they are 1 and 1. In the last row the key exists without a value,
    // so the bead spacing stays 0 and does not get the 12.5 that an absent key gives.
    const Case cases[] = {
        {"missing file: the built-in defaults",
         nullptr,
         {4, 8, 0, 0, 0, 12.5, 8, 1, 50, 1000, 1000, 100, 100, 100, 2500, 6000}},
        {"empty file: the key defaults, every other number 0",
         "",
         {1, 8, 0, 1, 0, 12.5, 0, 0, 50, 0, 0, 0, 0, 0, 0, 0}},
        {"flags: any value but 0 sets them",
         "[System]\nConvexHull_PSF=5\nKurzeStrecken_Ersatz=-1\n",
         {1, 8, 0, 1, 1, 12.5, 0, 0, 50, 0, 0, 0, 0, 0, 0, 0}},
        {"ConvexHull_PSF=0 clears the flag",
         "[System]\nConvexHull_PSF=0\n",
         {1, 8, 0, 0, 0, 12.5, 0, 0, 50, 0, 0, 0, 0, 0, 0, 0}},
        {"every key, a value that is no number gives 0",
         "[Tisch]\nStartposition=3\nLinksOben_Y=2000\nRechtsOben_X=7000.5\n"
         "[Abstaende]\nLeimraupenabstand_U=10\nRandabstand_R=abc\nPlattenabstand_PA=2\n"
         "OffsetDuesenOpen=30\nOffsetDuesenClose=40\nVorhalteWeg=50\n"
         "[Duesen]\nAnzahl=16\nAbstand=40\nIndexStartUnten=1\n"
         "[Vorschub]\nRichtung_X_Plus=900\nRichtung_X_Minus=800\n",
         {3, 16, 1, 1, 0, 10, 0, 2, 40, 900, 800, 30, 40, 50, 2000, 7000.5}},
        {"an empty value leaves the member as it was",
         "[Abstaende]\nLeimraupenabstand_U=\n",
         {1, 8, 0, 1, 0, 0, 0, 0, 50, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        // NONE.INI is never written, so that path stands for a missing file.
        const CString path = c.pszIni ? Ini(c.pszIni) : CString::FromUtf8(m_dir / "NONE.INI");
        CZavLeimKonfigurator k(path);
        ExpectNumbers(Of(k), c.want);
    }
}

TEST_F(LeimIniTest, DefaultConstructorReadsLeimIniInTheProgramFolder)
{
    const std::string strIni = CString(CTools::GetExeDir()).ToUtf8() + "/LEIM.INI";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the configurator reads it.
    std::ofstream(strIni) << "[Duesen]\nAnzahl=12\n";
    CZavLeimKonfigurator k;
    // Removed as soon as the constructor has read it, so that no other test finds it in the
    // program folder.
    std::filesystem::remove(strIni);
    EXPECT_EQ(k.GetDuesenAnzahl(), 12);
}

TEST_F(LeimIniTest, ValuesConstructorIgnoresLeimIniAndWritesItsDump)
{
    // The arguments are table X and Y, nozzle count, nozzle spacing, feed, edge distance, board
    // distance, bead spacing, open offset, close offset and lead. The one feed of 750 fills both X
    // directions, and 8 occurs twice, as count and as edge distance.
    CZavLeimKonfigurator k(5000, 2800, 8, 50, 750, 8, 1.5, 12.5, 100, 90, 120);
    ExpectNumbers(Of(k), {1, 8, 1, 1, 0, 12.5, 8, 1.5, 50, 750, 750, 100, 90, 120, 2800, 5000});
    EXPECT_EQ(k.GetRechtsUnten().y, 0);
    const char kDump[] = " --- Leimauftrag - Aggregat - Konfiguration ---\n\n"
                         " Duesenanzahl      =        8      (WZDB Extraswert 4)\n"
                         " Duesenabstand     =    50.00 mm   (WZDB Extraswert 5)\n"
                         " Leimraupenabstand =    12.50 mm   (Nagelabstand im Parameterfeld)\n"
                         " Randabstand       =     8.00 mm   (Randabstand  im Parameterfeld)\n"
                         " Plattenabstand    =     1.50 mm   (Randabstand2 im Parameterfeld)\n"
                         " OffsetDuesenOpen  =   100.00 mm   (WZDB Extraswert 6)\n"
                         " OffsetDuesenClose =    90.00 mm   (WZDB Extraswert 7)\n"
                         " VorhalteWeg       =   120.00 mm   (WZDB Extraswert 8)\n"
                         " Vorschub          =   750.00 mm/s (WZDB)\n\n"
                         " Duesenzaehlrichtung in y-Richtung!\n"
                         " Startpunkt ist LU (0,0)!\n\n"
                         " ConvexHull        = 1\n"
                         " ApproxShortSeg.   = 0";
    EXPECT_EQ(CString(k.GetDumpText()).ToUtf8(), kDump);
    // The constructor alone writes the dump; no further call is needed.
    EXPECT_EQ(m_drive.Read("LEIM_CONF.txt"), kDump);
}

TEST_F(LeimIniTest, ReloadReadsAnotherIniFile)
{
    CZavLeimAnlage a(CString::FromUtf8(m_dir / "NONE.INI"));
    // The missing file gives start position 4, so the 2 read later can only come from the reload.
    EXPECT_EQ(a.GetKonfigurator()->GetStartposition(), 4);
    a.ReloadConfig(Ini("[Tisch]\nStartposition=2\n"));
    // The configurator is fetched again instead of being kept across the reload.
    EXPECT_EQ(a.GetKonfigurator()->GetStartposition(), 2);
}
} // namespace
