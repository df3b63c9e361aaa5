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
TEST(LanguageFilesTest, TheTextsTheProgramAsksForAreThere)
{
    // Fault: without text 21241 the macro error box opened with ":"; the
    // delete question read "QS ?" without 21058.
    for (const char* pszName : {"ZavWorksdeu.INI", "ZavWorksenu.INI"})
    {
        std::ifstream in(std::string(ZAV_TEST_DATA) + "/../src/resources/" + pszName);
        ASSERT_TRUE(in.good()) << pszName;
        std::map<std::string, std::string> texts; // of [Editor-Texte]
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
        for (const char* pszId : {"21058", "21228", "21235", "21237", "21241"})
            EXPECT_FALSE(texts[pszId].empty()) << pszName << ": " << pszId;
    }
}
} // namespace
