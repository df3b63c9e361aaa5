// ScriptTextSearch: finding one text in another in time linear in their
// lengths, whatever they hold. The plain search of the standard library
// compares the whole needle again at every place, so a long needle that
// almost matches everywhere ("aaa…ab" in "aaa…a") costs length times
// length; InStr, InStrRev, Replace and Split search through this instead.
#pragma once

#include <string_view>
#include <vector>

class ScriptTextSearch
{
public:
    static constexpr size_t npos = std::wstring_view::npos;

    // The needle is kept as a view: it must outlive the search.
    explicit ScriptTextSearch(std::wstring_view needle);

    // The first place at or after nFrom where the needle starts; npos when
    // there is none. An empty needle is found at nFrom (when nFrom is no
    // larger than the text).
    size_t Find(std::wstring_view hay, size_t nFrom = 0) const;
    // The last place where the needle lies wholly within the first nEnd
    // characters of the text; npos when there is none.
    size_t FindLast(std::wstring_view hay, size_t nEnd) const;

private:
    // Needles up to this length go to the library's search, which is at
    // most this many times linear and faster on ordinary text.
    static constexpr size_t kShortNeedle = 16;
    std::wstring_view m_needle;
    std::vector<size_t> m_forward;  // prefix function of the needle
    std::vector<size_t> m_backward; // prefix function of the needle reversed
};
