// The INI-backed helpers against small fixture files in a temporary program
// folder: INI paths, language file names and the text fallback, zero points,
// file tests, the new-file header and the object colours.
#include "core/CDialogTextTarget.h"
#include "core/CTools.h"
#include "platform/PrivateProfile.h"

#include "ProgramFolderFixture.h"

#include <map>

namespace
{
// Runs the INI-backed helpers on small files that each test writes into the fixture's program
// folder. Some results outlive a call: paths are remembered until ResetStoredPaths, and some
// colours for the whole run, so the order of writing, resetting and reading matters. The dialog
// class stands in for a real dialog, keeping texts for control 7 and refusing other controls,
// which shows what a text lookup passes on.
class RecordingDialog : public CDialogTextTarget
{
public:
    BOOL SetItemText(int nControlId, LPCTSTR pszText) override
    {
        if (nControlId != 7)
            return FALSE;
        texts[nControlId] = pszText;
        return TRUE;
    }
    std::map<int, std::wstring> texts;
};

using CToolsIni = ProgramFolderTest;

TEST_F(CToolsIni, EditorIniFollowsTheProgramName)
{
    const struct
    {
        const char* program;
        const wchar_t* ini;
    } cases[] = {
        {"ZavEditor.exe", L"ZavEditor.INI"},
        {"zavworks.exe", L"ZavEditor.INI"},
        {"ZAVWORKS", L"ZavEditor.INI"},
        {"MyEditor.exe", L"MyEditor.INI"},
    };
    for (const auto& c : cases)
    {
        // The name is read from the environment only when no path is stored, so the reset has to
        // follow each change. The extension is dropped, and zavworks in any letter case maps to
        // the editor's file.
        setenv("ZAV_PROGRAM_NAME", c.program, 1);
        CTools::ResetStoredPaths();
        EXPECT_EQ(CTools::GetEditorIniPath().Str(), ProgramDir() + c.ini) << c.program;
    }
    // These two names stay fixed although the program name is MyEditor.exe by now.
    EXPECT_EQ(CTools::GetWorksIniPath().Str(), ProgramDir() + L"ZavWorks.INI");
    EXPECT_EQ(CTools::GetNullPunktIniPath().Str(), ProgramDir() + L"NullPunkt.INI");
}

TEST_F(CToolsIni, LanguageIniPathIsComputedOnceAndOnlyFromKnownCodes)
{
    // With no language entry yet, the German file is the default. The flag selects where the code
    // is read from: true for the works INI, false for the editor INI.
    EXPECT_EQ(CTools::GetLanguageIniPath(true).Str(), ProgramDir() + L"ZavWorksdeu.INI");
    WritePrivateProfileString(L"Sprache", L"Sprache", L"fra", CTools::GetWorksIniPath());
    // The new entry has no effect yet, because the path from the first call is still stored.
    EXPECT_EQ(CTools::GetLanguageIniPath(true).Str(), ProgramDir() + L"ZavWorksdeu.INI");
    CTools::ResetStoredPaths();
    EXPECT_EQ(CTools::GetLanguageIniPath(true).Str(), ProgramDir() + L"ZavWorksfra.INI");
    // Mended: a code from the INI file named any file ("../../x").
    for (const wchar_t* bad : {L"../../etc/x", L"fr", L"fra/..", L""})
    {
        WritePrivateProfileString(L"Sprache", L"Sprache", bad, CTools::GetEditorIniPath());
        CTools::ResetStoredPaths();
        EXPECT_EQ(CTools::GetLanguageIniPath(false).Str(), ProgramDir() + L"ZavWorksdeu.INI")
            << bad;
    }
    // Blanks and letter case do not matter: the code is trimmed and lowered before it goes into
    // the file name.
    WritePrivateProfileString(L"Sprache", L"Sprache", L" HUN ", CTools::GetEditorIniPath());
    CTools::ResetStoredPaths();
    EXPECT_EQ(CTools::GetLanguageIniPath(false).Str(), ProgramDir() + L"ZavWorkshun.INI");
}

TEST_F(CToolsIni, LanguageIndexAndFilePath)
{
    // Codes are matched without regard to blanks or case, and enu and eng share index 1. An
    // unknown code gives 0, the same index as German, so callers cannot tell the two apart.
    const struct
    {
        const wchar_t* code;
        int index;
    } codes[] = {{L" enu ", 1}, {L"eng", 1},  {L"xyz", 0},  {L"", 0},
                 {L"Fra", 2},   {L"hun", 21}, {L"SLV", 20}, {L"chs", 8}};
    for (const auto& c : codes)
        EXPECT_EQ(CTools::GetLanguageIndex(c.code), c.index) << c.code;
    EXPECT_EQ(CTools::GetLanguageFilePath(2, L"ZavWorks").Str(), ProgramDir() + L"ZavWorksfra.INI");
    // Index 22 and -1 belong to no language and both end at the German file.
    EXPECT_EQ(CTools::GetLanguageFilePath(22, L"ZavWorks").Str(),
              ProgramDir() + L"ZavWorksdeu.INI");
    EXPECT_EQ(CTools::GetLanguageFilePath(-1, L"ZavWorks").Str(),
              ProgramDir() + L"ZavWorksdeu.INI");
    // An empty base name is replaced by ZavEditor.
    EXPECT_EQ(CTools::GetLanguageFilePath(2, L"").Str(), ProgramDir() + L"ZavEditorfra.INI");
}

TEST_F(CToolsIni, TextsFallBackFromFrenchToEnglishToGerman)
{
    // The numbers are spread so that each step of the fallback is needed once: 100 stands in all
    // three files, 101 only in the English one and 7 only in the German one.
    WriteProgramFile("ZavWorksfra.INI", "[Editor-Texte]\r\n100=Bonjour\r\n");
    WriteProgramFile("ZavWorksenu.INI", "[Editor-Texte]\r\n100=Hello\r\n101=Only English\r\n");
    WriteProgramFile("ZavWorksdeu.INI", "[Editor-Texte]\r\n100=Hallo\r\n7=Nur Deutsch\r\n");
    const CString fra = CTools::GetLanguageFilePath(2, L"ZavWorks");
    EXPECT_EQ(CTools::GetText(fra, L"Editor-Texte", nullptr, 100, false).Str(), L"Bonjour");
    // The short form reads the same section, without a dialog.
    EXPECT_EQ(CTools::GetText(fra, 100).Str(), L"Bonjour");
    // The fallback names end in "enu.ini" and "deu.ini"; the files are found
    // in their other case.
    EXPECT_EQ(CTools::GetText(fra, L"Editor-Texte", nullptr, 101, false).Str(), L"Only English");
    RecordingDialog dialog;
    EXPECT_EQ(CTools::GetText(fra, L"Editor-Texte", &dialog, 7, false).Str(), L"Nur Deutsch");
    EXPECT_EQ(dialog.texts[7], L"Nur Deutsch");
    EXPECT_EQ(CTools::GetText(fra, L"Editor-Texte", &dialog, 100, false).Str(), L"Bonjour");
    // count is used here because operator[] would insert an empty entry for 100 and spoil the
    // check.
    EXPECT_EQ(dialog.texts.count(100), 0u); // no such item: nothing set, text returned
    RecordingDialog untouched;
    // A number found in none of the files gives an empty text, and the dialog is not called with
    // it, so a control keeps what it shows.
    EXPECT_EQ(CTools::GetText(fra, L"Editor-Texte", &untouched, 999, false).Str(), L"");
    EXPECT_TRUE(untouched.texts.empty());
}

TEST_F(CToolsIni, ByteModeKeepsLatinOneBytes)
{
    // E4 is a single Latin-1 byte and not valid UTF-8 on its own; byte mode must map it to U+00E4.
    // The hex escape ends before the r, which is no hex digit.
    WriteProgramFile("ZavWorksdeu.INI", "[Editor-Texte]\r\n5=M\xE4rz\r\n");
    const CString deu = CTools::GetLanguageFilePath(0, L"ZavWorks");
    EXPECT_EQ(CTools::GetText(deu, L"Editor-Texte", nullptr, 5, true).Str(), L"M\u00E4rz");
}

TEST_F(CToolsIni, NullPunktTakesTheFirstSectionWithTheName)
{
    WriteProgramFile("NullPunkt.INI",
                     "[deu]\r\nWAND=-1\r\n[enu]\r\nWAND=4\r\n[fra]\r\nECKE=7\r\nWAND=9\r\n");
    // A start value no lookup returns, so the check on language proves that the call wrote it.
    int language = -5;
    // ECKE stands only in the third section, whose language index is 2.
    EXPECT_EQ(CTools::GetNullPunkt(L"ECKE", language), 7);
    EXPECT_EQ(language, 2);
    // The search goes by language index, ignoring case: the German -1 is passed over, the English
    // 4 wins, and the French 9 is never reached.
    EXPECT_EQ(CTools::GetNullPunkt(L"wand", language), 4); // -1 counts as missing
    EXPECT_EQ(language, 1);
    // When no section has the name, the result is -1 and language is set to 0, so only the return
    // value tells a miss from a German hit.
    EXPECT_EQ(CTools::GetNullPunkt(L"NIRGENDS", language), -1);
    EXPECT_EQ(language, 0);
}

TEST_F(CToolsIni, PathAndFileTests)
{
    EXPECT_EQ(CTools::AddBackslash(L"").Str(), L"");
    // The text is trimmed before the separator is added, and one already there is not doubled. A
    // path written with forward slashes gets a forward slash.
    EXPECT_EQ(CTools::AddBackslash(L"C:\\Temp ").Str(), L"C:\\Temp\\");
    EXPECT_EQ(CTools::AddBackslash(L"C:\\Temp\\").Str(), L"C:\\Temp\\");
    EXPECT_EQ(CTools::AddBackslash(L" /tmp").Str(), L"/tmp/");

    WriteProgramFile("Start.WMK", "x");
    const CString dir = ProgramDir().c_str();
    EXPECT_TRUE(CTools::FileExists(dir + L"Start.WMK"));
    // Outer blanks are dropped and the name is found despite its different case, also on a
    // case-sensitive file system.
    EXPECT_TRUE(CTools::FileExists(CString(L"  ") + dir + L"start.wmk "));
    EXPECT_TRUE(CTools::FileExists(dir + L"*.wmk"));
    EXPECT_FALSE(CTools::FileExists(dir + L"*.zav"));
    // A directory passes FileExists as well; DirectoryExists is the test that tells them apart,
    // being false for a plain file.
    EXPECT_TRUE(CTools::FileExists(m_program.wstring().c_str()));
    EXPECT_FALSE(CTools::FileExists(dir + L"missing.ini"));
    EXPECT_FALSE(CTools::FileExists(L""));
    EXPECT_TRUE(CTools::DirectoryExists(m_program.wstring().c_str()));
    EXPECT_FALSE(CTools::DirectoryExists(dir + L"Start.WMK"));
    EXPECT_FALSE(CTools::DirectoryExists(dir + L"nothing"));
}

TEST_F(CToolsIni, NewFileHeaderLines)
{
    const CString path = L"C:\\Data\\Wall 12.zav";
    const wchar_t* expected[] = {
        L"VERSION           3.2;",
        L"ANR               0;",
        L"ELB               INNENWAND;",
        L"ELN               Wall 12;",
        L"ZNR               0;",
        L"REIHE             1;",
        L"ELA               INNEN;",
        L"ELM               3000,2000,150,1;",
        L"",
    };
    for (int i = 0; i <= 8; ++i)
        EXPECT_EQ(CTools::CreateZavHeader(i, path).Str(), expected[i]) << i;
    EXPECT_EQ(CTools::CreateZavHeader(-1, path).Str(), L"");
    // Only the last extension is cut off, so the first dot stays in the name.
    EXPECT_EQ(CTools::CreateZavHeader(3, L"/data/Nord.Wand.zav").Str(),
              L"ELN               Nord.Wand;");
}

TEST_F(CToolsIni, ObjectColoursAndTheCachedPseudoTypes)
{
    // The file has to be written before the first cached lookup, which fixes the colours of type
    // 91 for the rest of the process.
    WriteProgramFile("ZavEditor.INI", "[Color3D]\r\n91=5\r\n7=12\r\n[Color3DSelected]\r\n91=6\r\n");
    EXPECT_EQ(CTools::GetObjectColour(7, false), 12);
    EXPECT_EQ(CTools::GetObjectColour(7, true), 1); // default
    EXPECT_EQ(CTools::GetCachedObjectColour(91, false), 5);
    EXPECT_EQ(CTools::GetCachedObjectColour(91, true), 6);
    WritePrivateProfileString(L"Color3D", L"91", L"9", CTools::GetEditorIniPath());
    // The uncached lookup reads the file again and sees the new 9.
    EXPECT_EQ(CTools::GetObjectColour(91, false), 9);
    EXPECT_EQ(CTools::GetCachedObjectColour(91, false), 5); // read once per run
    // Type 7 is not among the cached ones: it gives a fixed 3 when selected and 0 otherwise,
    // although the file holds 12 for it.
    EXPECT_EQ(CTools::GetCachedObjectColour(7, true), 3);
    EXPECT_EQ(CTools::GetCachedObjectColour(7, false), 0);
}
} // namespace
