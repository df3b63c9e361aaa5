// The program's language files: every text id stands once in its section,
// and the texts the program reads are there.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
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
// The texts of section "Editor-Texte" of a shipped language file.
std::map<std::string, std::string> EditorTexts(const char* pszName)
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
        if (section == "[Editor-Texte]" && eq != std::string::npos)
            texts.emplace(line.substr(0, eq), line.substr(eq + 1));
    }
    return texts;
}

TEST(LanguageFilesTest, TheTextsTheProgramAsksForAreThere)
{
    // Faults: without text 21241 the macro error box opened with ":"; the
    // delete question read "QS ?" without 21058; four of the five settings
    // tabs had no title; the settings and record dialog labels, the boxes'
    // buttons, the file dialogs and the reader's messages had no texts and
    // stayed in the language of the program's templates.
    const char* const ids[] = {
        "21058", "21228", "21235", "21237", "21241", "22061",          // form, chooser, macros
        "22340", "22341",                                              // form tabs
        "21044", "21045", "21046", "21047", "21048", "21055",          // settings tabs
        "22178", "22352", "22354", "22357", "22375", "22202", "22377", // settings labels
        "22000", "22001", "22003", "22009", "22060",                   // record dialog
        "22390", "22391", "22392", "22393", "22394", "22395", "22396", // box buttons
        "21923", "21924", "21925", "21926", "21927", "21928", "21929", "21930", // file dialogs
        "21931", "21932", "21933", "21934", "21935", "21936", "21937",          // reading a file
    };
    for (const char* pszName : {"ZavWorksdeu.INI", "ZavWorksenu.INI"})
    {
        std::map<std::string, std::string> texts = EditorTexts(pszName);
        for (const char* pszId : ids)
            EXPECT_FALSE(texts[pszId].empty()) << pszName << ": " << pszId;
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
