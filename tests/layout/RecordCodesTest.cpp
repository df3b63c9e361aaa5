// Record codes stand by name: no source of src/ compares a type code with a
// number or a text with a record keyword spelled as a literal. The names
// are in core/ZavTyp.h, the keywords in the keyword table.
#include "core/ZavConstants.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
// The tables themselves, and the macro language, whose engine and prelude
// (VBScript text) keep their own names.
const char* const kOwnVocabulary[] = {
    "core/ZavTyp.h",
    "core/ZavConstants.cpp",
    "script/",
    "macros/MacroPrelude.cpp",
};

bool IsListed(const std::string& name, const char* const* first, const char* const* last)
{
    for (const char* const* p = first; p != last; ++p)
        if (name.starts_with(*p))
            return true;
    return false;
}

// Why the line names a record code by number or a keyword by a literal of
// its own; empty when it does not.
std::string Offence(const std::string& line)
{
    // A type code against a positive number (0 and below stand for none).
    static const std::regex number(
        R"((GetTyp\(\)|\bm_nTyp\b|\bnTyp\w*|\w*[tT]ypeCode\b)\s*(==|!=|<=|>=|<|>)\s*[1-9][0-9]*\b|)"
        R"(\b[1-9][0-9]*\s*(==|!=)\s*(\w+(->|\.))?(GetTyp\(\)|\bm_nTyp\b|\bnTyp\w*|\w*[tT]ypeCode\b)|)"
        R"(\b(SetTyp|KeywordOf|CZavRecordTypes::Find)\(\s*[0-9])");
    if ((line.find("Typ") != std::string::npos || line.find("ypeCode") != std::string::npos) &&
        std::regex_search(line, number))
        return "type code by number";
    if (line.find('"') == std::string::npos ||
        (line.find('=') == std::string::npos && line.find("compare") == std::string::npos))
        return {};
    static const std::regex keyword = [] {
        std::string words;
        for (const ZavText::KeywordEntry& e : ZavText::kKeywords)
        {
            for (const wchar_t* p = e.keyword; *p; ++p)
                words += char(*p);
            words += '|';
        }
        words.pop_back();
        const std::string lit = "(L|_T\\()?\"(" + words + ")\"";
        return std::regex("(==|!=)\\s*" + lit + "|" + lit + "\\s*(==|!=)|compare\\([^;]*" + lit);
    }();
    if (std::regex_search(line, keyword))
        return "keyword compared as a literal";
    return {};
}
} // namespace

TEST(RecordCodes, LinesThatNameACodeByNumberOrAKeywordByLiteral)
{
    const struct
    {
        const char* pszLine;
        bool bOffends;
    } cases[] = {
        {"if (p->GetTyp() == 63)", true},
        {"    if (m_nTyp >= 19 && m_nTyp <= 27)", true},
        {"if (63 == pVertex->GetTyp())", true},
        {"pEnd->SetTyp(11);", true},
        {"else if (v.typeCode == 64)", true},
        {"return strKeyword == L\"MP\" ? ZavTyp::kMP : ZavTyp::kPP;", true},
        {"if (L\"ENDMODUL\" != strToken)", true},
        {"if (s.compare(0, 3, L\"TXT\") != 0)", true},
        {"if (strWord == _T(\"KB\"))", true},
        {"if (p->GetTyp() == ZavTyp::kPP)", false},
        {"if (m_nTyp < 0 || nTyp == ZavTyp::kNone)", false},
        {"m_dispatch.Method(L\"PP\", [this] { return AddPP(); });", false},
        {"if (strName == L\"PPX\")", false},
        {"row->SetName(L\"Kleben\");", false},
        {"const int nRows = nTyp2 * 3;", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(!Offence(c.pszLine).empty(), c.bOffends) << c.pszLine;
}

TEST(RecordCodes, SourceTreeNamesCodesAndKeywordsByTheirTables)
{
    const fs::path root = (fs::path(ZAV_TEST_DATA) / ".." / "src").lexically_normal();
    std::string found;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(root))
    {
        const std::string ext = e.path().extension().string();
        if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h"))
            continue;
        const std::string name = e.path().lexically_relative(root).generic_string();
        if (IsListed(name, std::begin(kOwnVocabulary), std::end(kOwnVocabulary)))
            continue;
        std::ifstream in(e.path());
        int nLine = 0;
        for (std::string line; std::getline(in, line);)
        {
            ++nLine;
            const size_t nComment = line.find("//");
            const std::string code = line.substr(0, nComment);
            const std::string why = Offence(code);
            if (!why.empty())
                found += "  " + name + ":" + std::to_string(nLine) + ": " + why + "\n";
        }
    }
    EXPECT_TRUE(found.empty()) << found;
}
