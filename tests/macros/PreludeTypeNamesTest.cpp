// The prelude's CalcType list names each record type as the element's
// keyword table does, so that a script's type names and the codes the
// element reads stay one pairing.
#include "core/ZavConstants.h"
#include "core/ZavTyp.h"
#include "macros/MacroText.h"

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <string>

namespace
{
// TYPEN(n) = "NAME" of the prelude, by n.
std::map<int, std::wstring> PreludeTypeNames()
{
    std::map<int, std::wstring> names;
    const std::wstring text = MacroText::Prelude();
    const std::wregex row(LR"re(TYPEN\((\d+)\) = "([A-Z0-9_]+)")re");
    for (auto it = std::wsregex_iterator(text.begin(), text.end(), row);
         it != std::wsregex_iterator(); ++it)
        names[std::stoi((*it)[1].str())] = (*it)[2].str();
    return names;
}

TEST(PreludeTypeNames, MatchTheKeywordTable)
{
    const std::map<int, std::wstring> names = PreludeTypeNames();
    ASSERT_EQ(names.size(), 99u);
    // The two records whose script name is not their keyword.
    const std::map<int, std::wstring> renamed = {{ZavTyp::kREFKER, L"KER"},
                                                 {ZavTyp::kTXT, L"COMMENT"}};
    int nChecked = 0;
    for (const ZavText::KeywordEntry& e : ZavText::kKeywords)
    {
        const auto it = names.find(e.type);
        if (it == names.end())
            continue; // the list ends before the tenth layers
        const auto r = renamed.find(e.type);
        EXPECT_EQ(it->second, r != renamed.end() ? r->second : std::wstring(e.keyword))
            << "type " << e.type;
        ++nChecked;
    }
    EXPECT_EQ(nChecked, ZavText::kKeywordCount - 4);
}
} // namespace
