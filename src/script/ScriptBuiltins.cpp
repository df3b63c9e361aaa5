// ScriptBuiltins: the table of built-in functions and constants. The
// string, conversion and math functions are here; dates, formatting and
// dialogs in ScriptBuiltinsMore.cpp.
#include "script/ScriptBuiltins.h"

#include <cmath>
#include <cwctype>
#include <memory>
#include <unordered_map>

#include "script/ScriptBuiltinsImpl.h"
#include "script/ScriptMemory.h"
#include "script/ScriptConvert.h"
#include "script/ScriptErrors.h"
#include "script/ScriptTextSearch.h"

namespace sb
{

// Implements the script language's built-ins as functions of one shape: each gets a
// ScriptBuiltinCall, puts its value in c.result and returns 0, or returns a script error number. A
// lower-case name goes through ScriptBuiltins::Find to a table index, and At gives the entry with
// the argument counts and the function. The functions index c.args up to the smaller count of
// their entry without checking, so the caller must have checked the count first. Work on long
// texts asks ScriptMemory for room before it allocates and looks at the call's deadline between
// steps. Null is mostly tested before conversion, so that it can be passed on as the result.
int TextArg::Read(const ScriptBuiltinCall& c, int i)
{
    const ScriptValue& v = c.args[i];
    if (v.IsString())
    {
        // The string is borrowed, not copied, so the view holds only while the argument's value
        // stays as it is.
        m_pText = &v.AsString();
        return 0;
    }
    // Other types are converted into the object's own buffer, so the TextArg must outlive the
    // views taken from it.
    m_pText = &m_own;
    return ScriptConvert::ToString(v, m_own, c.sep);
}
int SetText(ScriptBuiltinCall& c, std::wstring_view text)
{
    // Asked before the copy below allocates, so an oversized result ends as a script error and not
    // as a failed allocation.
    if (!ScriptMemory::AffordChars(text.size()))
        return 7; // Out of memory
    c.result = ScriptValue::Str(std::wstring(text));
    return 0;
}
int Reserve(std::wstring& out, size_t n)
{
    if (!ScriptMemory::AffordChars(n))
        return 7; // Out of memory
    ScriptMemory::ReserveExactly(out, n);
    return 0;
}
int Grow(std::wstring& out, size_t n)
{
    // Enough capacity means no allocation and no question to the budget, which keeps the common
    // append cheap.
    if (n <= out.capacity())
        return 0;
    // The old room and the new are both held while the text moves; near
    // the budget the text grows to what is left, never by a little only.
    const size_t old = out.capacity();
    // Counted in characters, like the capacities. With old 100 and n 101, a room of 190 fails
    // since only 90 remain beside the old buffer; a room of 220 leaves 120.
    const size_t room = ScriptMemory::Room() / sizeof(wchar_t);
    if (room < old || room - old < n)
        return 7; // Out of memory
    // Doubling keeps the copying linear over many appends, capped by what the budget leaves: old
    // 100 and n 101 give 200 with a room of 1000, but 120 with a room of 220.
    ScriptMemory::ReserveExactly(out, std::max(n, std::min(2 * old, room - old)));
    return 0;
}
int Lng(ScriptBuiltinCall& c, int i, int32_t& out)
{
    return ScriptConvert::ToLong(c.args[i], out, c.sep);
}
int Dbl(ScriptBuiltinCall& c, int i, double& out)
{
    return ScriptConvert::ToDouble(c.args[i], out, c.sep);
}
// An argument passed as Empty counts as left out, so the caller's default stands for it too.
bool Given(ScriptBuiltinCall& c, int i) { return i < c.count && !c.args[i].IsEmpty(); }
bool AnyNull(ScriptBuiltinCall& c, int n)
{
    // The bound by c.count lets callers name optional positions without reading past the
    // arguments.
    for (int i = 0; i < n && i < c.count; ++i)
        if (c.args[i].IsNull())
            return true;
    return false;
}
int SetNull(ScriptBuiltinCall& c)
{
    c.result = ScriptValue::Null();
    return 0;
}
bool TimeUp(const ScriptBuiltinCall& c)
{
    // A call without a deadline has no time limit.
    return c.deadline && std::chrono::steady_clock::now() > *c.deadline;
}
// n times ch, made in steps: the memory budget asked first, the time limit
// looked at between steps.
int Repeat(ScriptBuiltinCall& c, int32_t n, wchar_t ch)
{
    std::wstring s;
    // n must not be negative here: the cast would turn it into a huge size. Space and StringFn
    // return 5 for that before they call.
    if (Reserve(s, static_cast<size_t>(n)))
        return 7; // Out of memory
    while (s.size() < static_cast<size_t>(n))
    {
        if (TimeUp(c))
            return ScriptErrors::kTimeout;
        // The last step takes just the remainder, so the text ends at exactly n characters within
        // the room reserved above.
        s.append(std::min(kStepChars, static_cast<size_t>(n) - s.size()), ch);
    }
    c.result = ScriptValue::Str(std::move(s));
    return 0;
}
int CompareMode(ScriptBuiltinCall& c, int i, bool& text)
{
    // Set before anything can fail, so a left-out argument means binary comparison.
    text = false;
    if (!Given(c, i))
        return 0;
    int32_t m;
    if (int e = Lng(c, i, m))
        return e;
    // Only 0 (binary) and 1 (text) are accepted; another number is error 5 and not a silent
    // default.
    if (m < 0 || m > 1)
        return 5;
    text = m == 1;
    return 0;
}
} // namespace sb

using namespace sb;

namespace
{

// Maps one character to one character, so folded texts keep their lengths and positions; the
// mapping follows the C locale.
wchar_t Fold(wchar_t ch) { return static_cast<wchar_t>(std::towupper(ch)); }
// -1, 0 or 1 as s sorts before, with or after t, in steps with the time
// limit looked at between; text: both in upper case. 0 or kTimeout.
int CompareTexts(const ScriptBuiltinCall& c, std::wstring_view s, std::wstring_view t, bool text,
                 int& result)
{
    // Only the common length is compared character by character; the lengths decide afterwards.
    const size_t n = std::min(s.size(), t.size());
    for (size_t at = 0; at < n; at += kStepChars)
    {
        if (TimeUp(c))
            return ScriptErrors::kTimeout;
        const size_t end = std::min(n, at + kStepChars);
        // In binary mode a chunk that is equal is passed over whole, so the loop below runs just
        // for the chunk that holds the difference.
        if (!text && s.substr(at, end - at) == t.substr(at, end - at))
            continue;
        for (size_t i = at; i < end; ++i)
        {
            const wchar_t x = text ? Fold(s[i]) : s[i], y = text ? Fold(t[i]) : t[i];
            // The comma stores the order in result and returns 0: the return value is the error
            // code, not the comparison.
            if (x != y)
                return result = x < y ? -1 : 1, 0;
        }
    }
    // With an equal common part the shorter text sorts first: "ab" against "abc" gives -1.
    result = s.size() < t.size() ? -1 : (s.size() > t.size() ? 1 : 0);
    return 0;
}

int Len(ScriptBuiltinCall& c)
{
    // Null has no length, so the answer is Null and not 0 or an error. A number is measured by its
    // converted text.
    if (c.args[0].IsNull())
        return SetNull(c);
    TextArg s;
    if (int e = s.Read(c, 0))
        return e;
    c.result = ScriptValue::Long(static_cast<int32_t>(s.View().size()));
    return 0;
}

int LeftRight(ScriptBuiltinCall& c, bool left)
{
    if (c.args[0].IsNull())
        return SetNull(c);
    TextArg s;
    int32_t n;
    if (int e = s.Read(c, 0))
        return e;
    if (int e = Lng(c, 1, n))
        return e;
    // Refused before the unsigned conversion below, where a negative count would become huge and
    // return the whole text.
    if (n < 0)
        return 5;
    const std::wstring_view v = s.View();
    // A count beyond the end is cut to the text's size. Right("hello", 2) has k = 2 and starts at
    // 5 - 2 = 3, giving "lo".
    size_t k = std::min<size_t>(n, v.size());
    return SetText(c, left ? v.substr(0, k) : v.substr(v.size() - k));
}
int Left(ScriptBuiltinCall& c) { return LeftRight(c, true); }
int Right(ScriptBuiltinCall& c) { return LeftRight(c, false); }

int Mid(ScriptBuiltinCall& c)
{
    if (c.args[0].IsNull())
        return SetNull(c);
    TextArg s;
    // -1 marks a length that was not given. A negative length from the script is refused below, so
    // it cannot be taken for this mark.
    int32_t start, n = -1;
    if (int e = s.Read(c, 0))
        return e;
    if (int e = Lng(c, 1, start))
        return e;
    if (c.count > 2)
    {
        if (int e = Lng(c, 2, n))
            return e;
        if (n < 0)
            return 5;
    }
    if (start < 1)
        return 5;
    const std::wstring_view v = s.View();
    // substr throws when its start lies beyond the end, so the start is capped and such a call
    // gives an empty text. Mid("hello", 2, 3) starts at index 1 and gives "ell".
    size_t from = std::min<size_t>(start - 1, v.size());
    return SetText(c, v.substr(from, n < 0 ? std::wstring::npos : static_cast<size_t>(n)));
}

// The place (1-based, 0: none) of the search's needle in hay from index
// from on, or the last one within the first `end` characters.
int Place(ScriptBuiltinCall& c, const ScriptTextSearch& search, std::wstring_view hay, size_t at,
          bool last)
{
    const size_t pos = last ? search.FindLast(hay, at) : search.Find(hay, at);
    // Looked at before pos is used, so that a search that was cut short is not reported as a
    // position or as "not found".
    if (search.TimedOut())
        return ScriptErrors::kTimeout;
    // Script positions count from 1, which leaves 0 free for "not found"; a match at index 0 gives
    // 1.
    c.result = ScriptValue::Long(pos == std::wstring::npos ? 0 : static_cast<int32_t>(pos + 1));
    return 0;
}

int InStr(ScriptBuiltinCall& c)
{
    // Index of the text to search. The start position comes first in the argument list, so its
    // presence moves both texts on by one.
    int first = 0;
    int32_t start = 1;
    // Three arguments mean start, text and needle; a comparison mode can therefore be given only
    // together with a start.
    if (c.count >= 3)
    {
        // A Null start is an error, unlike a Null text, which makes the result Null.
        if (c.args[0].IsNull())
            return 94;
        if (int e = Lng(c, 0, start))
            return e;
        if (start < 1)
            return 5;
        first = 1;
    }
    if (AnyNull(c, first + 2))
        return SetNull(c);
    TextArg s, t;
    bool text;
    if (int e = s.Read(c, first))
        return e;
    if (int e = t.Read(c, first + 1))
        return e;
    // With two or three arguments this index lies past the last one, and CompareMode then falls
    // back to binary.
    if (int e = CompareMode(c, first + 2, text))
        return e;
    const ScriptTextSearch search(t.View(), text, c.deadline);
    return Place(c, search, s.View(), static_cast<size_t>(start - 1), false);
}

int InStrRev(ScriptBuiltinCall& c)
{
    if (AnyNull(c, 2))
        return SetNull(c);
    TextArg s, t;
    // -1 means from the end of the text, and a script may also pass it itself.
    int32_t start = -1;
    bool text;
    if (int e = s.Read(c, 0))
        return e;
    if (int e = t.Read(c, 1))
        return e;
    // A conversion failure is reported as 13 whatever number the converter returned; Replace and
    // Split treat their optional numbers the same way.
    if (Given(c, 2) && Lng(c, 2, start))
        return 13;
    if (start == 0 || start < -1)
        return 5;
    if (int e = CompareMode(c, 3, text))
        return e;
    const size_t size = s.View().size();
    // The match must lie wholly within the first limit characters: InStrRev("abcabc", "bc", 4)
    // passes over the match at 5 and gives 2.
    size_t limit = start == -1 ? size : static_cast<size_t>(start);
    // A start beyond the text, or a needle longer than the part searched, is settled as 0 without
    // a search.
    if ((start != -1 && static_cast<size_t>(start) > size) || t.View().size() > limit)
    {
        c.result = ScriptValue::Long(0);
        return 0;
    }
    const ScriptTextSearch search(t.View(), text, c.deadline);
    return Place(c, search, s.View(), limit, true);
}

// Replace's loop: up to count (-1: all) matches of the search in s replaced
// by with, into out.
int ReplaceAll(ScriptBuiltinCall& c, const ScriptTextSearch& search, size_t findSize,
               std::wstring_view s, std::wstring_view with, int32_t count, std::wstring& out)
{
    // Start of the part of s not yet copied to out; what lies before it has been written or
    // replaced.
    size_t at = 0;
    for (int32_t done = 0; count < 0 || done < count; ++done)
    {
        size_t hit = search.Find(s, at);
        if (search.TimedOut())
            return ScriptErrors::kTimeout;
        if (hit == std::wstring::npos)
            break;
        // The search watches the deadline itself; this looks at the clock after each 65536
        // replacements, for the copying between matches.
        if ((done & 0xFFFF) == 0xFFFF && TimeUp(c))
            return ScriptErrors::kTimeout;
        // Room is made before the append, so that the string does not reallocate on its own
        // outside the budget.
        if (Grow(out, out.size() + (hit - at) + with.size()))
            return 7; // Out of memory
        out.append(s.substr(at, hit - at)).append(with);
        // Continues behind the match, so matches do not overlap and inserted text is not searched
        // again: "aa" by "b" in "aaa" gives "ba". findSize must not be 0, or the loop would stay
        // in place; Replace handles an empty needle beforehand.
        at = hit + findSize;
    }
    if (Grow(out, out.size() + (s.size() - at)))
        return 7;
    out.append(s.substr(at));
    return 0;
}

int Replace(ScriptBuiltinCall& c)
{
    if (AnyNull(c, 3))
        return SetNull(c);
    TextArg s, find, with;
    int32_t start = 1, count = -1;
    bool text;
    if (int e = s.Read(c, 0))
        return e;
    if (int e = find.Read(c, 1))
        return e;
    if (int e = with.Read(c, 2))
        return e;
    if (Given(c, 3) && Lng(c, 3, start))
        return 13;
    if (Given(c, 4) && Lng(c, 4, count))
        return 13;
    // The start counts from 1, and -1 is the one negative count allowed, meaning all matches.
    if (start < 1 || count < -1)
        return 5;
    if (int e = CompareMode(c, 5, text))
        return e;
    const std::wstring_view v = s.View();
    // The text before start is dropped from the result, not copied: Replace("abcabc", "b", "x", 3)
    // works on "cabc" and gives "caxc". A start beyond the end leaves an empty text.
    const std::wstring_view rest =
        static_cast<size_t>(start - 1) < v.size() ? v.substr(start - 1) : std::wstring_view();
    // Nothing to replace, but the part before start is still left out, as in the general case.
    if (find.View().empty() || count == 0)
        return SetText(c, rest);
    const ScriptTextSearch search(find.View(), text, c.deadline);
    std::wstring out;
    if (int e = ReplaceAll(c, search, find.View().size(), rest, with.View(), count, out))
        return e;
    c.result = ScriptValue::Str(std::move(out));
    return 0;
}

// The blanks at the front and back of s skipped in steps, with the time
// limit looked at between; [b, e) is what is left.
int SkipBlanks(const ScriptBuiltinCall& c, std::wstring_view s, bool front, bool back, size_t& b,
               size_t& e)
{
    // Only the space character counts as blank; tabs and line ends stay.
    b = 0, e = s.size();
    for (size_t n = 0; front && b < e && s[b] == L' '; ++b)
        if (++n % kStepChars == 0 && TimeUp(c))
            return ScriptErrors::kTimeout;
    // For a text of blanks alone the first loop has already moved b to e, so this one stops at
    // once and the piece is empty.
    for (size_t n = 0; back && e > b && s[e - 1] == L' '; --e)
        if (++n % kStepChars == 0 && TimeUp(c))
            return ScriptErrors::kTimeout;
    return 0;
}

int TrimKind(ScriptBuiltinCall& c, bool front, bool back)
{
    if (c.args[0].IsNull())
        return SetNull(c);
    TextArg s;
    if (int e = s.Read(c, 0))
        return e;
    size_t b, e;
    if (int err = SkipBlanks(c, s.View(), front, back, b, e))
        return err;
    return SetText(c, s.View().substr(b, e - b));
}
int Trim(ScriptBuiltinCall& c) { return TrimKind(c, true, true); }
int LTrim(ScriptBuiltinCall& c) { return TrimKind(c, true, false); }
int RTrim(ScriptBuiltinCall& c) { return TrimKind(c, false, true); }

// The text in upper or lower case, made in steps with the time limit
// looked at between.
int CaseOf(ScriptBuiltinCall& c, bool upper)
{
    if (c.args[0].IsNull())
        return SetNull(c);
    TextArg s;
    if (int e = s.Read(c, 0))
        return e;
    const std::wstring_view v = s.View();
    std::wstring out;
    // The case mapping gives one character for one, so the length of the input is exactly the room
    // needed.
    if (Reserve(out, v.size()))
        return 7; // Out of memory
    for (size_t at = 0; at < v.size(); at += kStepChars)
    {
        if (TimeUp(c))
            return ScriptErrors::kTimeout;
        for (wchar_t ch : v.substr(at, kStepChars))
            out.push_back(static_cast<wchar_t>(upper ? std::towupper(ch) : std::towlower(ch)));
    }
    c.result = ScriptValue::Str(std::move(out));
    return 0;
}
int UCase(ScriptBuiltinCall& c) { return CaseOf(c, true); }
int LCase(ScriptBuiltinCall& c) { return CaseOf(c, false); }

// Room for one item more in a, asked of the budget before the list grows.
bool RoomForItem(std::vector<ScriptValue>& items)
{
    // With spare capacity the coming push_back does not reallocate, so the budget is asked only
    // when the list is full.
    if (items.size() < items.capacity())
        return true;
    // Starts at 1024 items and doubles from there, which keeps the moving of items linear over a
    // long split.
    const size_t n = std::max<size_t>(1024, 2 * items.capacity());
    // The old room and the new, both held while the items move.
    if (!ScriptMemory::Afford((n + items.capacity()) * sizeof(ScriptValue)))
        return false;
    items.reserve(n);
    return true;
}

// Split's loop: the pieces of s between the matches of the search, at most
// limit (-1: all) of them.
int SplitInto(ScriptBuiltinCall& c, const ScriptTextSearch& search, size_t delimSize,
              std::wstring_view s, int32_t limit, std::vector<ScriptValue>& items)
{
    size_t at = 0;
    // s does not change in the loop, so this test matters once: an empty text gives no items at
    // all. Otherwise the loop ends at the last piece.
    while (!s.empty())
    {
        if (!RoomForItem(items))
            return 7; // Out of memory
        if (items.size() % 65536 == 65535 && TimeUp(c))
            return ScriptErrors::kTimeout;
        // An empty delimiter matches nowhere, which makes the whole text one piece.
        size_t hit = delimSize == 0 ? std::wstring::npos : search.Find(s, at);
        if (search.TimedOut())
            return ScriptErrors::kTimeout;
        // The last allowed item takes the rest with its delimiters: Split("a,b,c", ",", 2) gives
        // "a" and then "b,c". A limit of 0 or below sets no bound.
        const bool bLast = hit == std::wstring::npos ||
                           (limit > 0 && static_cast<int32_t>(items.size()) == limit - 1);
        const std::wstring_view piece = bLast ? s.substr(at) : s.substr(at, hit - at);
        // RoomForItem covers the list's own slots; the characters of the piece are asked for here.
        if (!ScriptMemory::AffordChars(piece.size()))
            return 7;
        items.push_back(ScriptValue::Str(std::wstring(piece)));
        if (bLast)
            break;
        // A delimiter at the very end leaves at equal to the size, so the next round adds an empty
        // last item: "a," gives two items.
        at = hit + delimSize;
    }
    return 0;
}

int Split(ScriptBuiltinCall& c)
{
    TextArg s, delim;
    int32_t limit = -1;
    bool text;
    if (int e = s.Read(c, 0))
        return e;
    const std::wstring_view blank = L" ";
    // Decided by the count and not by Given, so an argument passed as Empty is converted to text
    // instead of being replaced by the blank.
    if (c.count > 1 && delim.Read(c, 1))
        return 13;
    const std::wstring_view d = c.count > 1 ? delim.View() : blank;
    if (Given(c, 2) && Lng(c, 2, limit))
        return 13;
    if (int e = CompareMode(c, 3, text))
        return e;
    // Owned here until release below, so the returns on error in between free the array with its
    // items.
    auto a = std::make_unique<ScriptArray>();
    const ScriptTextSearch search(d, text, c.deadline);
    if (int e = SplitInto(c, search, d.size(), s.View(), limit, a->items))
        return e;
    // The upper bound is one less than the item count, so an empty text gives an array with the
    // bound -1.
    a->upper.push_back(static_cast<int32_t>(a->items.size()) - 1);
    c.result = ScriptValue::Array(a.release());
    return 0;
}

int Join(ScriptBuiltinCall& c)
{
    // upper holds one entry per dimension, so an array of several dimensions, or one without
    // bounds yet, is refused as well.
    if (!c.args[0].IsArray() || c.args[0].AsArray()->upper.size() != 1)
        return 13;
    TextArg delim;
    if (c.count > 1 && delim.Read(c, 1))
        return 13;
    const std::wstring_view d = c.count > 1 ? delim.View() : std::wstring_view(L" ");
    std::wstring out;
    const ScriptArray* a = c.args[0].AsArray();
    for (size_t i = 0; i < a->items.size(); ++i)
    {
        if ((i & 0xFFFF) == 0xFFFF && TimeUp(c))
            return ScriptErrors::kTimeout;
        // Lives until the append below, because item may be a view of it.
        std::wstring own;
        const ScriptValue& v = a->items[i];
        // Strings are viewed where they are, without a copy; just the other types go through the
        // converter.
        if (!v.IsString())
            if (int e = ScriptConvert::ToString(v, own, c.sep))
                return e;
        const std::wstring_view item = v.IsString() ? std::wstring_view(v.AsString()) : own;
        // The delimiter goes in front of each item but the first, so none is left at the end.
        const std::wstring_view sep = i ? d : std::wstring_view();
        if (Grow(out, out.size() + sep.size() + item.size()))
            return 7; // Out of memory
        out.append(sep).append(item);
    }
    c.result = ScriptValue::Str(std::move(out));
    return 0;
}

int Space(ScriptBuiltinCall& c)
{
    int32_t n;
    if (int e = Lng(c, 0, n))
        return e;
    if (n < 0)
        return 5;
    return Repeat(c, n, L' ');
}

int StringFn(ScriptBuiltinCall& c)
{
    if (AnyNull(c, 2))
        return SetNull(c);
    int32_t n, code;
    if (int e = Lng(c, 0, n))
        return e;
    if (n < 0)
        return 5;
    wchar_t ch;
    // A string gives its first character; anything else is taken as a character code.
    if (c.args[1].IsString())
    {
        if (c.args[1].AsString().empty())
            return 5;
        ch = c.args[1].AsString()[0];
    }
    else
    {
        if (int e = Lng(c, 1, code))
            return e;
        // Codes are reduced to their low eight bits: 321 becomes 65, the letter A.
        ch = static_cast<wchar_t>(code & 0xFF);
    }
    return Repeat(c, n, ch);
}

int StrComp(ScriptBuiltinCall& c)
{
    if (AnyNull(c, 2))
        return SetNull(c);
    TextArg s, t;
    bool text;
    if (int e = s.Read(c, 0))
        return e;
    if (int e = t.Read(c, 1))
        return e;
    if (int e = CompareMode(c, 2, text))
        return e;
    int r = 0;
    // r receives the order and e the error, so a time limit reached midway is not taken for a
    // comparison result.
    if (int e = CompareTexts(c, s.View(), t.View(), text, r))
        return e;
    c.result = ScriptValue::Int(r);
    return 0;
}

int StrReverse(ScriptBuiltinCall& c)
{
    TextArg s;
    if (int e = s.Read(c, 0))
        return e;
    const std::wstring_view v = s.View();
    std::wstring out;
    if (Reserve(out, v.size()))
        return 7; // Out of memory
    // left counts the characters still to write, so v.size() - left of them are done.
    for (size_t left = v.size(); left > 0;)
    {
        if (TimeUp(c))
            return ScriptErrors::kTimeout;
        const size_t n = std::min(left, kStepChars);
        // Walks from the back in chunks: with a step of 2, "abcde" would be added as "ed", "cb"
        // and "a".
        out.append(v.rbegin() + static_cast<ptrdiff_t>(v.size() - left),
                   v.rbegin() + static_cast<ptrdiff_t>(v.size() - left + n));
        left -= n;
    }
    c.result = ScriptValue::Str(std::move(out));
    return 0;
}

int ChrKind(ScriptBuiltinCall& c, int32_t max)
{
    int32_t n;
    if (int e = Lng(c, 0, n))
        return e;
    // max also selects the lower limit: Chr takes 0 to 255, ChrW -32768 to 65535, since codes
    // above 32767 may be written as negative numbers.
    if (n < (max == 255 ? 0 : -32768) || n > max)
        return 5;
    // The mask turns a negative code into its 16-bit form: -1 becomes 65535.
    c.result = ScriptValue::Str(std::wstring(1, static_cast<wchar_t>(n & 0xFFFF)));
    return 0;
}
int Chr(ScriptBuiltinCall& c) { return ChrKind(c, 255); }
int ChrW(ScriptBuiltinCall& c) { return ChrKind(c, 65535); }

int Asc(ScriptBuiltinCall& c)
{
    TextArg s;
    if (int e = s.Read(c, 0))
        return e;
    // There is no first character to read in an empty text, so this must come before the index
    // below.
    if (s.View().empty())
        return 5;
    const wchar_t first = s.View()[0];
    // Codes from 32768 to 65535 come out negative, as a signed 16-bit number would show them:
    // 65535 gives -1, which ChrW turns back into the same character.
    c.result = ScriptValue::Int(
        static_cast<int32_t>(first) > 32767 ? static_cast<int32_t>(first) - 65536 : first);
    return 0;
}

int CStr(ScriptBuiltinCall& c)
{
    if (c.args[0].IsString())
    {
        c.result = c.args[0]; // the same text, shared
        return 0;
    }
    std::wstring s;
    if (int e = ScriptConvert::ToString(c.args[0], s, c.sep))
        return e;
    c.result = ScriptValue::Str(std::move(s));
    return 0;
}

int CInt(ScriptBuiltinCall& c)
{
    int32_t n;
    if (int e = ScriptConvert::ToInteger(c.args[0], n, c.sep))
        return e;
    c.result = ScriptValue::Int(n);
    return 0;
}

int CLng(ScriptBuiltinCall& c)
{
    int32_t n;
    if (int e = Lng(c, 0, n))
        return e;
    c.result = ScriptValue::Long(n);
    return 0;
}

int CByte(ScriptBuiltinCall& c)
{
    int32_t n;
    if (int e = ScriptConvert::ToInteger(c.args[0], n, c.sep))
        return e;
    // The converter bounds the value for an Integer; the narrower range of a byte is checked here,
    // and the result is still stored as an Integer.
    if (n < 0 || n > 255)
        return 6;
    c.result = ScriptValue::Int(n);
    return 0;
}

int CDbl(ScriptBuiltinCall& c)
{
    double d;
    if (int e = Dbl(c, 0, d))
        return e;
    c.result = ScriptValue::Double(d);
    return 0;
}

int CBool(ScriptBuiltinCall& c)
{
    bool b;
    if (int e = ScriptConvert::ToBool(c.args[0], b, c.sep))
        return e;
    c.result = ScriptValue::Bool(b);
    return 0;
}

int CDate(ScriptBuiltinCall& c)
{
    double d;
    if (int e = ScriptConvert::ToDate(c.args[0], d, c.sep))
        return e;
    c.result = ScriptValue::Date(d);
    return 0;
}

// Int and Fix keep an integral argument's type.
int IntFix(ScriptBuiltinCall& c, bool floorIt)
{
    const ScriptValue& v = c.args[0];
    if (v.IsNull())
        return SetNull(c);
    // Already whole, so the value is returned with its type and without a detour through Double.
    if (v.Type() == ScriptType::Integer || v.Type() == ScriptType::Long)
    {
        c.result = v;
        return 0;
    }
    double d;
    if (int e = Dbl(c, 0, d))
        return e;
    // The two differ for negative numbers: for -2.5 Int gives -3 and Fix gives -2.
    d = floorIt ? std::floor(d) : std::trunc(d);
    // A Date stays a Date and loses its fraction, the time of day; other values, numeric strings
    // among them, become Double.
    c.result = v.Type() == ScriptType::Date ? ScriptValue::Date(d) : ScriptValue::Double(d);
    // Boolean and Empty replace the Double just stored by an Integer.
    if (v.Type() == ScriptType::Boolean || v.IsEmpty())
        c.result = ScriptValue::Int(static_cast<int32_t>(d));
    return 0;
}
int Int(ScriptBuiltinCall& c) { return IntFix(c, true); }
int Fix(ScriptBuiltinCall& c) { return IntFix(c, false); }

int Abs(ScriptBuiltinCall& c)
{
    const ScriptValue& v = c.args[0];
    if (v.IsNull())
        return SetNull(c);
    if (v.Type() == ScriptType::Integer || v.Type() == ScriptType::Long)
    {
        // Widened to 64 bits first, because the absolute value of the lowest Long, 2147483648,
        // does not fit in 32.
        c.result = ScriptValue::Integral(std::abs(static_cast<int64_t>(v.AsLong())));
        // Integral may pick the smaller type for a small value; this puts a Long argument's type
        // back, so the absolute value of a Long -5 is still a Long.
        if (v.Type() == ScriptType::Long && c.result.Type() == ScriptType::Integer)
            c.result = ScriptValue::Long(c.result.AsLong());
        return 0;
    }
    double d;
    if (int e = Dbl(c, 0, d))
        return e;
    c.result = ScriptValue::Double(std::fabs(d));
    return 0;
}

int Sgn(ScriptBuiltinCall& c)
{
    double d;
    if (int e = Dbl(c, 0, d))
        return e;
    c.result = ScriptValue::Int(d > 0 ? 1 : (d < 0 ? -1 : 0));
    return 0;
}

// One-argument math with the domain checks of the language.
int Math(ScriptBuiltinCall& c, double (*f)(double), bool positive, bool nonNegative)
{
    double d;
    if (int e = Dbl(c, 0, d))
        return e;
    // Tested before f is called: Log needs a value above 0, while Sqr accepts 0 itself.
    if ((positive && d <= 0) || (nonNegative && d < 0))
        return 5;
    double r = f(d);
    // A result too large for a Double is reported as 6 instead of being handed to the script:
    // Exp(710) ends here.
    if (std::isinf(r))
        return 6;
    // Catches what the two flags do not, such as the sine of an infinite argument.
    if (std::isnan(r))
        return 5;
    c.result = ScriptValue::Double(r);
    return 0;
}
int Sqr(ScriptBuiltinCall& c)
{
    return Math(
        c, [](double x) { return std::sqrt(x); }, false, true);
}
int Sin(ScriptBuiltinCall& c)
{
    return Math(
        c, [](double x) { return std::sin(x); }, false, false);
}
int Cos(ScriptBuiltinCall& c)
{
    return Math(
        c, [](double x) { return std::cos(x); }, false, false);
}
int Tan(ScriptBuiltinCall& c)
{
    return Math(
        c, [](double x) { return std::tan(x); }, false, false);
}
int Atn(ScriptBuiltinCall& c)
{
    return Math(
        c, [](double x) { return std::atan(x); }, false, false);
}
int Exp(ScriptBuiltinCall& c)
{
    return Math(
        c, [](double x) { return std::exp(x); }, false, false);
}
int Log(ScriptBuiltinCall& c)
{
    return Math(
        c, [](double x) { return std::log(x); }, true, false);
}

int Round(ScriptBuiltinCall& c)
{
    const ScriptValue& v = c.args[0];
    if (v.IsNull())
        return SetNull(c);
    int32_t places = 0;
    if (Given(c, 1) && Lng(c, 1, places))
        return 13;
    if (places < 0)
        return 5;
    // Whole numbers come back unchanged; the number of places has been checked by then, so a
    // negative one is still an error.
    if ((v.Type() == ScriptType::Integer || v.Type() == ScriptType::Long))
    {
        c.result = v;
        return 0;
    }
    double d;
    if (int e = Dbl(c, 0, d))
        return e;
    double scale = std::pow(10.0, places);
    // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. With one place, 0.25 is scaled
    // to 2.5, rounded to 2 and divided back to 0.2.
    double r =
        places ? ScriptConvert::RoundHalfEven(d * scale) / scale : ScriptConvert::RoundHalfEven(d);
    c.result = ScriptValue::Double(r);
    if (v.Type() == ScriptType::Boolean)
        c.result = ScriptValue::Int(static_cast<int32_t>(r));
    return 0;
}

int IsNumeric(ScriptBuiltinCall& c)
{
    const ScriptValue& v = c.args[0];
    double d;
    // A string counts when it parses as a number with the call's separators, and the parsed value
    // is dropped. A Date is excluded by name, whatever the value's own test says.
    bool r = v.IsString() ? ScriptConvert::ParseNumber(v.AsString(), d, c.sep)
                          : v.IsNumeric() && v.Type() != ScriptType::Date;
    c.result = ScriptValue::Bool(r);
    return 0;
}

int IsEmpty(ScriptBuiltinCall& c) { return c.result = ScriptValue::Bool(c.args[0].IsEmpty()), 0; }
int IsNull(ScriptBuiltinCall& c) { return c.result = ScriptValue::Bool(c.args[0].IsNull()), 0; }
int IsArray(ScriptBuiltinCall& c) { return c.result = ScriptValue::Bool(c.args[0].IsArray()), 0; }
int IsObject(ScriptBuiltinCall& c) { return c.result = ScriptValue::Bool(c.args[0].IsObject()), 0; }

// Fails whatever the arguments are, and serves getobject too, so both names are known to scripts
// and end in an error the script can handle.
int CreateObject(ScriptBuiltinCall&) { return 429; } // no component creation in this engine

// ORDER: lower-case names; looked up through a hash map built once.
const ScriptBuiltins::Entry kEntries[] = {
    {L"len", 1, 1, Len},
    {L"left", 2, 2, Left},
    {L"right", 2, 2, Right},
    {L"mid", 2, 3, Mid},
    {L"instr", 2, 4, InStr},
    {L"instrrev", 2, 4, InStrRev},
    {L"replace", 3, 6, Replace},
    {L"trim", 1, 1, Trim},
    {L"ltrim", 1, 1, LTrim},
    {L"rtrim", 1, 1, RTrim},
    {L"ucase", 1, 1, UCase},
    {L"lcase", 1, 1, LCase},
    {L"split", 1, 4, Split},
    {L"join", 1, 2, Join},
    {L"space", 1, 1, Space},
    {L"string", 2, 2, StringFn},
    {L"strcomp", 2, 3, StrComp},
    {L"strreverse", 1, 1, StrReverse},
    {L"chr", 1, 1, Chr},
    {L"chrw", 1, 1, ChrW},
    {L"asc", 1, 1, Asc},
    {L"ascw", 1, 1, Asc},
    {L"cstr", 1, 1, CStr},
    {L"cint", 1, 1, CInt},
    {L"clng", 1, 1, CLng},
    {L"cbyte", 1, 1, CByte},
    {L"cdbl", 1, 1, CDbl},
    {L"csng", 1, 1, CDbl},
    {L"cbool", 1, 1, CBool},
    {L"cdate", 1, 1, CDate},
    {L"int", 1, 1, Int},
    {L"fix", 1, 1, Fix},
    {L"abs", 1, 1, Abs},
    {L"sgn", 1, 1, Sgn},
    {L"sqr", 1, 1, Sqr},
    {L"sin", 1, 1, Sin},
    {L"cos", 1, 1, Cos},
    {L"tan", 1, 1, Tan},
    {L"atn", 1, 1, Atn},
    {L"exp", 1, 1, Exp},
    {L"log", 1, 1, Log},
    {L"round", 1, 2, Round},
    {L"isnumeric", 1, 1, IsNumeric},
    {L"isempty", 1, 1, IsEmpty},
    {L"isnull", 1, 1, IsNull},
    {L"isarray", 1, 1, IsArray},
    {L"isobject", 1, 1, IsObject},
    {L"createobject", 1, 2, CreateObject},
    {L"getobject", 0, 2, CreateObject},
    {L"typename", 1, 1, TypeName},
    {L"vartype", 1, 1, VarType},
    {L"ubound", 1, 2, UBound},
    {L"lbound", 1, 2, LBound},
    {L"array", 0, 1000, ArrayFn},
    {L"now", 0, 0, Now},
    {L"date", 0, 0, DateFn},
    {L"time", 0, 0, TimeFn},
    {L"timer", 0, 0, Timer},
    {L"year", 1, 1, Year},
    {L"month", 1, 1, Month},
    {L"day", 1, 1, Day},
    {L"hour", 1, 1, Hour},
    {L"minute", 1, 1, Minute},
    {L"second", 1, 1, Second},
    {L"weekday", 1, 2, Weekday},
    {L"dateserial", 3, 3, DateSerial},
    {L"timeserial", 3, 3, TimeSerial},
    {L"isdate", 1, 1, IsDate},
    {L"formatnumber", 1, 5, FormatNumber},
    {L"hex", 1, 1, Hex},
    {L"oct", 1, 1, Oct},
    {L"msgbox", 1, 5, MsgBox},
    {L"inputbox", 1, 7, InputBox},
    {L"rnd", 0, 1, Rnd},
    {L"randomize", 0, 1, Randomize},
};

// FindConstant hands the value out as an Integer, so a constant that needs a Long does not belong
// in this table; vbobjecterror is handled on its own for that reason.
struct Constant
{
    const wchar_t* name;
    int32_t value;
};

// Names must be lower-case, as the lookup compares them exactly. The button, icon and answer
// values equal those in WinTypes.h, so styles add up the same way: vbyesno + vbquestion is 4 + 32
// = 36.
const Constant kIntConstants[] = {
    {L"vbokonly", 0},
    {L"vbokcancel", 1},
    {L"vbabortretryignore", 2},
    {L"vbyesnocancel", 3},
    {L"vbyesno", 4},
    {L"vbretrycancel", 5},
    {L"vbcritical", 16},
    {L"vbquestion", 32},
    {L"vbexclamation", 48},
    {L"vbinformation", 64},
    {L"vbdefaultbutton1", 0},
    {L"vbdefaultbutton2", 256},
    {L"vbdefaultbutton3", 512},
    {L"vbdefaultbutton4", 768},
    {L"vbapplicationmodal", 0},
    {L"vbsystemmodal", 4096},
    {L"vbok", 1},
    {L"vbcancel", 2},
    {L"vbabort", 3},
    {L"vbretry", 4},
    {L"vbignore", 5},
    {L"vbyes", 6},
    {L"vbno", 7},
    {L"vbempty", 0},
    {L"vbnull", 1},
    {L"vbinteger", 2},
    {L"vblong", 3},
    {L"vbsingle", 4},
    {L"vbdouble", 5},
    {L"vbcurrency", 6},
    {L"vbdate", 7},
    {L"vbstring", 8},
    {L"vbobject", 9},
    {L"vberror", 10},
    {L"vbboolean", 11},
    {L"vbvariant", 12},
    {L"vbdataobject", 13},
    {L"vbdecimal", 14},
    {L"vbbyte", 17},
    {L"vbarray", 8192},
    {L"vbbinarycompare", 0},
    {L"vbtextcompare", 1},
    {L"vbtrue", -1},
    {L"vbfalse", 0},
    {L"vbusedefault", -2},
    {L"vbsunday", 1},
    {L"vbmonday", 2},
    {L"vbtuesday", 3},
    {L"vbwednesday", 4},
    {L"vbthursday", 5},
    {L"vbfriday", 6},
    {L"vbsaturday", 7},
};

// The text ends at its first null character, so vbnullchar cannot be a row here and is built with
// an explicit length in FindConstant.
struct TextConstant
{
    const wchar_t* name;
    const wchar_t* text;
};

const TextConstant kTextConstants[] = {
    {L"vbcrlf", L"\r\n"},   {L"vbnewline", L"\r\n"},   {L"vbcr", L"\r"},
    {L"vblf", L"\n"},       {L"vbtab", L"\t"},         {L"vbnullstring", L""},
    {L"vbformfeed", L"\f"}, {L"vbverticaltab", L"\v"}, {L"vbback", L"\b"},
};

} // namespace

int ScriptBuiltins::Find(const std::wstring& lower)
{
    // Built on the first call and kept for the rest of the run. emplace keeps the earlier entry,
    // so a name listed twice would leave the later row unreachable.
    static const std::unordered_map<std::wstring, int> index = [] {
        std::unordered_map<std::wstring, int> m;
        for (size_t i = 0; i < sizeof kEntries / sizeof kEntries[0]; ++i)
            m.emplace(kEntries[i].name, static_cast<int>(i));
        return m;
    }();
    auto it = index.find(lower);
    // The position in kEntries serves as the built-in's index; -1 tells the caller that the name
    // is no built-in function.
    return it == index.end() ? -1 : it->second;
}

// The index must come from a successful Find: there is no range check, and -1 would read in front
// of the table.
const ScriptBuiltins::Entry& ScriptBuiltins::At(int index) { return kEntries[index]; }

bool ScriptBuiltins::FindConstant(const std::wstring& lower, ScriptValue& out)
{
    // A plain scan over both tables, integers first. out is written only on a match, so it keeps
    // its old value when the result is false.
    for (const Constant& k : kIntConstants)
        if (lower == k.name)
            return out = ScriptValue::Int(k.value), true;
    for (const TextConstant& k : kTextConstants)
        if (lower == k.name)
            return out = ScriptValue::Str(k.text), true;
    // The length is given explicitly, because a literal would end at the null character and give
    // an empty text.
    if (lower == L"vbnullchar")
        return out = ScriptValue::Str(std::wstring(1, L'\0')), true;
    if (lower == L"vbobjecterror")
        return out = ScriptValue::Long(-2147221504), true;
    return false;
}
