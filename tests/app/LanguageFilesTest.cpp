// The program's language files: every text id stands once in its section,
// and the texts the program reads are there.
#include "app/FrameTables.h"
#include "core/ZavTyp.h"
#include "zavfile/CZavRecordType.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>

namespace
{
TEST(LanguageFilesTest, NoTextIdStandsTwiceInASection)
{
    // Fault: the import and hand-over messages reused the ids of the
    // property form's number prompts; the first key won, so the import
    // asked "Enter a whole number." before replacing a ZAV file.
    for (const char* pszName : {"ZavWorksdeu.INI", "ZavWorksenu.INI"})
    {
        std::ifstream in(std::string(ZAV_TEST_DATA) + "/../src/resources/" + pszName);
        ASSERT_TRUE(in.good()) << pszName;
        std::map<std::string, int> lines; // "[section]key" -> first line
        std::string section, line;
        for (int n = 1; std::getline(in, line); ++n)
        {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            if (!line.empty() && line.front() == '[')
                section = line;
            const size_t eq = line.find('=');
            if (line.empty() || line.front() == '[' || line.front() == ';' ||
                eq == std::string::npos)
                continue;
            const auto [it, bNew] = lines.emplace(section + line.substr(0, eq), n);
            EXPECT_TRUE(bNew) << pszName << ": " << section << " " << line.substr(0, eq)
                              << " on lines " << it->second << " and " << n;
        }
    }
}
// The texts of a section of a shipped language file.
std::map<std::string, std::string> SectionTexts(const char* pszName, const std::string& strSection)
{
    std::ifstream in(std::string(ZAV_TEST_DATA) + "/../src/resources/" + pszName);
    EXPECT_TRUE(in.good()) << pszName;
    std::map<std::string, std::string> texts;
    std::string section, line;
    while (std::getline(in, line))
    {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty() && line.front() == '[')
            section = line;
        const size_t eq = line.find('=');
        if (section == "[" + strSection + "]" && eq != std::string::npos)
            texts.emplace(line.substr(0, eq), line.substr(eq + 1));
    }
    return texts;
}

// The texts of section "Editor-Texte" of a shipped language file.
std::map<std::string, std::string> EditorTexts(const char* pszName)
{
    return SectionTexts(pszName, "Editor-Texte");
}

TEST(LanguageFilesTest, TheTextsTheProgramAsksForAreThere)
{
    // Faults: without text 21241 the macro error box opened with ":"; the
    // delete question read "QS ?" without 21058; four of the five settings
    // tabs had no title; the settings and record dialog labels, the boxes'
    // buttons, the file dialogs and the reader's messages had no texts and
    // stayed in the language of the program's templates; so did the
    // material and light pages.
    const char* const ids[] = {
        "21058", "21228", "21235", "21237", "21241", "22061",          // form, chooser, macros
        "22340", "22341",                                              // form tabs
        "21044", "21045", "21046", "21047", "21048", "21055",          // settings tabs
        "22178", "22352", "22354", "22357", "22375", "22202", "22377", // settings labels
        "22227", "22228", "22258", "22291", "22298", "22299", "22310", // material, light
        "22000", "22001", "22003", "22009", "22060",                   // record dialog
        "22062", "22079", "22080", "22081", "22083", "22085", "22087", // header dialog
        "22089", "22090", "22092", "22094", "22096", "22329",          // header dialog
        "22390", "22391", "22392", "22393", "22394", "22395", "22396", // box buttons
        "21923", "21924", "21925", "21926", "21927", "21928", "21929", "21930", // file dialogs
        "21931", "21932", "21933", "21934", "21935", "21936", "21937",          // reading a file
        "21900", "21938",                                                       // a failed save
    };
    for (const char* pszName : {"ZavWorksdeu.INI", "ZavWorksenu.INI"})
    {
        std::map<std::string, std::string> texts = EditorTexts(pszName);
        for (const char* pszId : ids)
            EXPECT_FALSE(texts[pszId].empty()) << pszName << ": " << pszId;
    }
}

TEST(LanguageFilesTest, TheSingleMemberListHasItsTitleAndHeadings)
{
    // Fault: the list that F2 opens had the title "ZavEditor" and the
    // headings ":", ": X : X :" and ":" without their words.
    for (const char* pszName : {"ZavWorksdeu.INI", "ZavWorksenu.INI"})
    {
        std::map<std::string, std::string> texts = SectionTexts(pszName, "Sprache");
        for (const char* pszId : {"40002", "1013", "1034", "1036", "1038", "1052"})
            EXPECT_FALSE(texts[pszId].empty()) << pszName << ": " << pszId;
    }
}

// A run of exactly five digits that begins with 2: a text id may stand there.
bool HoldsFiveDigits(const std::string& s)
{
    for (size_t i = 0; i < s.size();)
    {
        size_t j = i;
        while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j])))
            ++j;
        if (j - i == 5 && s[i] == '2')
            return true;
        i = j > i ? j : i + 1;
    }
    return false;
}

// The text ids the program's sources ask for in section "Editor-Texte", with
// a file that asks: the literal ids passed to the lookups (Text, Get,
// GetText, MessageText), to the form's boxes (ShowError's text and caption,
// ShowFormBox's caption) and to the dialogs' refusals, and the named text
// constants at namespace scope. The settings pages are left out: their text
// ids are their control ids, and an id without text keeps the page's own
// text.
std::map<int, std::string> SourceTextIds()
{
    const std::regex lookups[] = {
        std::regex(R"(\b(?:Text|Get|GetText|MessageText)\(\s*(?:[A-Za-z_][\w:.>-]*\s*,\s*)"
                   R"(|L"[^"]*"\s*,\s*)?(2[0-2]\d{3})\b)"),
        std::regex(R"(\bShowError\(\s*(2[0-2]\d{3})\s*,[^;]*?,\s*(2[0-2]\d{3})\s*,)"),
        std::regex(R"(\bShowFormBox\([^;]*?,\s*(2[0-2]\d{3})\s*,\s*\d+\s*,)"),
        std::regex(R"(\bRefuse\(\s*(2[0-2]\d{3})\s*,)"),
        std::regex(R"((?:^|\n)\s*(?:inline\s+)?constexpr\s+int\s+k\w+\s*=\s*(2[0-2]\d{3})\s*$)"),
    };
    std::map<int, std::string> ids;
    const std::filesystem::path src = std::filesystem::path(ZAV_TEST_DATA) / ".." / "src";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(src))
    {
        const std::string ext = entry.path().extension().string();
        const std::string name = entry.path().filename().string();
        if ((ext != ".cpp" && ext != ".h") || name.rfind("CPara", 0) == 0)
            continue;
        std::ifstream in(entry.path());
        std::string statement;
        // Statement by statement: the lookups stand in one each.
        while (std::getline(in, statement, ';'))
        {
            if (!HoldsFiveDigits(statement))
                continue;
            for (const std::regex& r : lookups)
                for (std::sregex_iterator it(statement.begin(), statement.end(), r), end; it != end;
                     ++it)
                    for (size_t g = 1; g < it->size(); ++g)
                        if ((*it)[g].matched)
                            ids.emplace(std::stoi((*it)[g].str()), name);
        }
    }
    return ids;
}

TEST(LanguageFilesTest, EveryTextIdTheProgramAsksForIsInBothFiles)
{
    // Faults: the settings sheet asked whether to save its changes with an
    // empty box (21097), the save stamp had a gap for its word (21225), and
    // the form's refusals at the marker line had neither text nor caption.
    std::map<int, std::string> ids = SourceTextIds();
    ASSERT_GT(ids.size(), 100u) << "the sources' lookups were not found";
    EXPECT_TRUE(ids.count(21225) && ids.count(21097) && ids.count(21063));
    // The status prompts and tooltips of the menu's and the toolbars'
    // commands.
    std::set<int> commands;
    for (const FrameTables::MenuEntry& e : FrameTables::MenuBar())
        commands.insert(e.nId);
    for (const FrameTables::ToolBarLayout& bar : FrameTables::ToolBars())
        commands.insert(bar.buttons.begin(), bar.buttons.end());
    for (int nCommand : commands)
    {
        int nStatus = 0, nTip = 0;
        if (!FrameTables::FindPromptIds(nCommand, nStatus, nTip))
            continue;
        for (int nId : {nStatus, nTip})
            if (nId != 0)
                ids.emplace(nId, "the prompt of command " + std::to_string(nCommand));
    }
    // The captions of the field tables' slots.
    RegisterAllRecords();
    for (int nTyp = 0; nTyp < ZavTyp::kCount; ++nTyp)
        for (const CZavField& f : CZavRecordTypes::Fields(nTyp))
            if (f.nLabel != 0)
                ids.emplace(f.nLabel, "the field table of code " + std::to_string(nTyp));
    for (const char* pszName : {"ZavWorksdeu.INI", "ZavWorksenu.INI"})
    {
        std::map<std::string, std::string> texts = EditorTexts(pszName);
        for (const auto& [nId, asker] : ids)
            EXPECT_FALSE(texts[std::to_string(nId)].empty())
                << pszName << ": " << nId << ", asked for in " << asker;
    }
}

TEST(LanguageFilesTest, TheGermanFileHasGermanPromptsAndTooltips)
{
    // Fault: the German program showed the English status prompts and
    // tooltips of the view commands ("Disables Dialog screen"). A text of
    // words must differ between the files; keywords ("OG") and signs
    // ("Zoom +") may stand in both.
    std::map<std::string, std::string> de = EditorTexts("ZavWorksdeu.INI");
    std::map<std::string, std::string> en = EditorTexts("ZavWorksenu.INI");
    int nChecked = 0;
    for (int nId = 20500; nId < 20800; ++nId)
    {
        const std::string id = std::to_string(nId);
        const std::string& text = en[id];
        const bool bWords = text.find(' ') != std::string::npos &&
                            text.find_first_of("abcdefghijklmnopqrstuvwxyz") != std::string::npos &&
                            text.find('+') == std::string::npos &&
                            text.find('-') == std::string::npos;
        if (!bWords)
            continue;
        ++nChecked;
        EXPECT_NE(de[id], text) << id;
    }
    EXPECT_GT(nChecked, 40);
}

TEST(LanguageFilesTest, TheDocumentationGroupIsNotThePasswordMessage)
{
    // Fault: the wrong-password message took the id of the ZavWorks page's
    // "Dokumentation" group, which then read "Das Passwort ist falsch.".
    EXPECT_EQ(EditorTexts("ZavWorksdeu.INI")["22363"], "Dokumentation");
    EXPECT_EQ(EditorTexts("ZavWorksenu.INI")["22363"], "Documentation");
}
} // namespace
