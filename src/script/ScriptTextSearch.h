// ScriptTextSearch: finding one text in another in time linear in their
// lengths, whatever they hold. The plain search of the standard library
// compares the whole needle again at every place, so a long needle that
// almost matches everywhere ("aaa…ab" in "aaa…a") costs length times
// length; InStr, InStrRev, Replace and Split search through this instead.
// A search may ignore case (the language's text compare: both sides
// compared in upper case, neither copied) and may have a deadline, looked
// at about every million characters; past it the search gives up and
// TimedOut tells so. The table that a long needle needs is made on first
// use and charged to the memory budget (std::bad_alloc past it).
#pragma once

#include <chrono>
#include <string_view>
#include <vector>

#include "script/ScriptMemory.h"

class ScriptTextSearch
{
public:
    static constexpr size_t npos = std::wstring_view::npos;
    using Deadline = std::chrono::steady_clock::time_point;

    // The needle is kept as a view: it must outlive the search. The
    // deadline, when given, too.
    explicit ScriptTextSearch(std::wstring_view needle, bool ignoreCase = false,
                              const Deadline* deadline = nullptr);

    // The first place at or after nFrom where the needle starts; npos when
    // there is none. An empty needle is found at nFrom (when nFrom is no
    // larger than the text).
    size_t Find(std::wstring_view hay, size_t nFrom = 0) const;
    // The last place where the needle lies wholly within the first nEnd
    // characters of the text; npos when there is none.
    size_t FindLast(std::wstring_view hay, size_t nEnd) const;
    // Whether a search gave up at the deadline (its answer is then npos).
    bool TimedOut() const { return m_timedOut; }

    // Characters between two readings of the clock.
    static constexpr size_t kStep = size_t(1) << 20;

private:
    // Needles up to this length go to the library's search, which is at
    // most this many times linear and faster on ordinary text.
    static constexpr size_t kShortNeedle = 16;
    bool Late() const; // the deadline passed (and m_timedOut set)
    size_t FindShort(std::wstring_view hay, size_t nFrom) const;
    size_t FindLastShort(std::wstring_view hay, size_t nEnd) const;
    template <class Fold>
    size_t Scan(std::wstring_view hay, size_t nFrom, Fold fold) const;
    template <class Fold>
    size_t ScanBack(std::wstring_view hay, size_t nEnd, Fold fold) const;

    std::wstring_view m_needle;
    bool m_ignoreCase;
    bool m_linear; // through the prefix functions rather than the library
    const Deadline* m_deadline;
    mutable bool m_timedOut = false;
    const std::vector<size_t>& Table(bool backward) const;

    mutable ScriptMemory::Hold m_memory;    // what the tables take
    mutable std::vector<size_t> m_forward;  // prefix function of the needle
    mutable std::vector<size_t> m_backward; // prefix function of the needle reversed
};
