// The walks over a record class's field table. The reader cuts the line
// into string_views (no text per number field); the cuts are those of
// CTools::NextToken, so that a table reads a line exactly as the
// hand-written parse before it did.
#include "zavfile/CZavField.h"

#include "core/CTools.h"
#include "core/NumberFormat.h"
#include "core/TokenChars.h"
#include "model/C3DObject.h"
#include "model/RecordNameRule.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>
#include <vector>


namespace
{
using ZavTokens::IsSeparator;
// The first place from pos whose character is (bSeparator) or is not a separator.
size_t FindSeparator(std::wstring_view s, size_t pos, bool bSeparator)
{
    while (pos < s.size() && IsSeparator(s[pos]) != bSeparator)
        ++pos;
    return pos < s.size() ? pos : std::wstring_view::npos;
}
constexpr std::wstring_view kTrimSpace = L" \t\n\r\v\f";

std::wstring_view Trimmed(std::wstring_view s)
{
    const size_t first = s.find_first_not_of(kTrimSpace);
    if (first == std::wstring_view::npos)
        return {};
    return s.substr(first, s.find_last_not_of(kTrimSpace) - first + 1);
}

// A number as a part's record writes it: a sign, digits and one point.
bool IsNumberText(std::wstring_view t)
{
    size_t i = (!t.empty() && (t[0] == L'-' || t[0] == L'+')) ? 1 : 0;
    bool bDigit = false, bPoint = false;
    for (; i < t.size(); ++i)
    {
        if (t[i] >= L'0' && t[i] <= L'9')
            bDigit = true;
        else if (t[i] == L'.' && !bPoint)
            bPoint = true;
        else
            return false;
    }
    return bDigit;
}

// A cursor over the record line.
struct CCursor
{
    std::wstring_view line;
    size_t pos = 0;

    // The next token as CTools::NextToken (not in comma mode) cuts it; the
    // separator behind it is consumed.
    std::wstring_view Next()
    {
        const size_t start = FindSeparator(line, pos, false);
        if (start == std::wstring_view::npos)
        {
            pos = line.size();
            return {};
        }
        const size_t sep = FindSeparator(line, start, true);
        if (sep == std::wstring_view::npos)
        {
            pos = line.size();
            return line.substr(start);
        }
        pos = sep + 1;
        return line.substr(start, sep - start);
    }

    // The next field as CTools::NextToken in comma mode cuts it: behind
    // any separators, up to "," or ";" and trimmed; the last field of a
    // line without either as it stands.
    std::wstring_view NextField()
    {
        const size_t start = FindSeparator(line, pos, false);
        if (start == std::wstring_view::npos)
        {
            pos = line.size();
            return {};
        }
        const size_t sep = line.find_first_of(L",;", start);
        if (sep == std::wstring_view::npos)
        {
            pos = line.size();
            return line.substr(start);
        }
        pos = sep + 1;
        return Trimmed(line.substr(start, sep - start));
    }

    // A part's name: an empty field with only a number behind it is an
    // empty name, the number left for the next field.
    CString Name()
    {
        const size_t first = line.find_first_not_of(L" \t", pos);
        if (first != std::wstring_view::npos && line[first] == L',')
        {
            CCursor probe{line, first + 1};
            const std::wstring_view z = probe.NextField();
            if (Trimmed(line.substr(probe.pos)).empty() && IsNumberText(z))
            {
                pos = first + 1;
                return CString();
            }
        }
        return CString(NextField());
    }

    // The rest of the line behind the keyword (the cursor stands behind
    // the separator that ended it), its closing ";" removed. Behind blanks:
    // the separator counts only when it is a blank, and the blanks behind
    // it are passed over too.
    CString Rest(bool bBehindBlanks)
    {
        size_t start = std::min(pos, line.size());
        if (bBehindBlanks && start < line.size())
            start = std::min(line.find_first_not_of(L' ', start - 1), line.size());
        std::wstring_view rest = line.substr(start);
        while (!rest.empty() && rest.back() == L';')
            rest.remove_suffix(1);
        pos = line.size();
        return CString(rest);
    }

    // A text field behind a number: a "," consumed with the number leads
    // straight to it; a ";" ends the record (empty text); else blanks and
    // one "," are passed over, and a ";" behind the blanks ends it.
    CString Text()
    {
        const wchar_t cSep = pos > 0 ? line[pos - 1] : L'\0';
        if (cSep == L';')
            return CString();
        if (cSep != L',')
        {
            size_t i = pos;
            while (i < line.size() && (line[i] == L' ' || line[i] == L'\t'))
                ++i;
            if (i < line.size() && line[i] == L';')
            {
                pos = i;
                return CString();
            }
            if (i < line.size() && line[i] == L',')
                ++i;
            pos = i;
        }
        const size_t end = line.find_first_of(L",;", pos);
        CString str(line.substr(pos, end == std::wstring_view::npos ? line.npos : end - pos));
        str.Trim();
        pos = end == std::wstring_view::npos ? line.size() : end + 1;
        return str;
    }
};

// A number read as a float is: beyond the float range infinite.
double AsFloat(double d)
{
    if (std::isfinite(d) && std::fabs(d) > 3.4028234663852886e38)
        return d > 0 ? HUGE_VALF : -HUGE_VALF;
    return static_cast<float>(d);
}

template <class V>
V& As(C3DObject& object, const CZavFieldMember& m)
{
    return *static_cast<V*>(m.pfnAt(object));
}

// The number of a word of a kWord field, -1 for none.
int WordIndex(const CZavField& f, std::wstring_view token)
{
    for (size_t i = 0; i < f.words.size(); ++i)
        if (token == std::wstring_view(f.words[i]))
            return static_cast<int>(i);
    return -1;
}

// The word a kWord field's number stands for, null for none.
const wchar_t* WordOf(const CZavField& f, double d)
{
    const int n = ZavFields::TruncToInt(d);
    return n >= 0 && static_cast<size_t>(n) < f.words.size() ? f.words[static_cast<size_t>(n)]
                                                             : nullptr;
}

void ReadWord(C3DObject& object, const CZavField& f, CCursor& cursor)
{
    const int n = WordIndex(f, cursor.Next());
    if (n < 0)
        return;
    if (f.member.kind == CZavFieldKind::kInt)
        As<int>(object, f.member) = n;
    else
        As<CReal>(object, f.member) = static_cast<double>(n);
}

double NumberOf(C3DObject& object, const CZavField& f)
{
    return f.member.kind == CZavFieldKind::kInt ? As<int>(object, f.member)
                                                : As<CReal>(object, f.member).GetValue();
}

// A text equal to one of the last few read shares its copy, as copies of
// a string do until one changes: a wall repeats its parts' names and
// texts line after line, and each would otherwise hold a copy of its own.
const CString& SharedText(CString&& str)
{
    constexpr size_t kKept = 8;
    thread_local CString s_texts[kKept];
    thread_local size_t s_nNext = 0;
    if (str.IsEmpty())
        return str;
    for (const CString& kept : s_texts)
    {
        if (kept == str)
            return kept;
    }
    CString& slot = s_texts[s_nNext];
    s_nNext = (s_nNext + 1) % kKept;
    slot = std::move(str);
    return slot;
}

void ReadField(C3DObject& object, const CZavField& f, CCursor& cursor)
{
    if (f.format == CZavFieldFormat::kWord)
    {
        ReadWord(object, f, cursor);
        return;
    }
    switch (f.member.kind)
    {
    case CZavFieldKind::kText:
        As<CString>(object, f.member) =
            SharedText(f.format == CZavFieldFormat::kName        ? cursor.Name()
                       : f.format == CZavFieldFormat::kToken     ? CString(cursor.Next())
                       : f.format == CZavFieldFormat::kFieldText ? CString(cursor.NextField())
                       : f.format == CZavFieldFormat::kRest      ? cursor.Rest(false)
                       : f.format == CZavFieldFormat::kRestName  ? cursor.Rest(true)
                                                                 : cursor.Text());
        break;
    case CZavFieldKind::kInt:
        As<int>(object, f.member) =
            f.format == CZavFieldFormat::kTruncated
                ? ZavFields::TruncToInt(ZavNumber::ScanDouble(cursor.Next()))
                : ZavNumber::ScanInt(cursor.Next());
        break;
    case CZavFieldKind::kReal:
    {
        const double d = ZavNumber::ScanDouble(cursor.Next());
        const bool bFloat =
            f.format == CZavFieldFormat::kAngle || f.format == CZavFieldFormat::kFloat;
        As<CReal>(object, f.member) = bFloat ? AsFloat(d) : d;
    }
    }
}

void AppendInt(std::wstring& out, int n)
{
    char buf[16];
    const auto res = std::to_chars(buf, buf + sizeof buf, n);
    out.append(buf, res.ptr);
}

// Appends the field's text to the line: numbers are made on the stack, so
// that only the line grows. The texts are those of CTools::DoubleToString,
// FormatDouble and IntToString.
void AppendField(std::wstring& out, C3DObject& object, const CZavField& f)
{
    if (f.format == CZavFieldFormat::kWord)
    {
        if (const wchar_t* pszWord = WordOf(f, NumberOf(object, f)))
            out += pszWord;
        return;
    }
    switch (f.member.kind)
    {
    case CZavFieldKind::kText:
    {
        const CString& str = As<CString>(object, f.member);
        if (f.format == CZavFieldFormat::kFieldText || f.format == CZavFieldFormat::kRestName)
            out += str.IsEmpty() ? std::wstring_view(L"_") : std::wstring_view(str.Str());
        else
        {
            const bool bBare = f.format == CZavFieldFormat::kName ||
                               f.format == CZavFieldFormat::kToken ||
                               f.format == CZavFieldFormat::kRest;
            out += str.IsEmpty() && !bBare ? std::wstring_view(L" ") : std::wstring_view(str.Str());
        }
        return;
    }
    case CZavFieldKind::kInt:
        if (f.format == CZavFieldFormat::kSpacedInteger)
            out += L' ';
        AppendInt(out, As<int>(object, f.member));
        return;
    case CZavFieldKind::kReal: break;
    }
    const double d = As<CReal>(object, f.member).GetValue();
    switch (f.format)
    {
    case CZavFieldFormat::kNumber3:
    case CZavFieldFormat::kCorner3: // the text of a value that rounds to zero has no sign
        ZavNumber::AppendFixed(out, d, 3, true);
        return;
    case CZavFieldFormat::kFixed3:
    case CZavFieldFormat::kAngle: ZavNumber::AppendFixed(out, d, 3, false); return;
    case CZavFieldFormat::kInteger:
    case CZavFieldFormat::kTruncated: AppendInt(out, ZavFields::TruncToInt(d)); return;
    default: ZavNumber::AppendFixed(out, d, 4, true); return; // CTools::DoubleToString
    }
}

void CopyMember(C3DObject& object, const CZavFieldMember& from, const CZavFieldMember& to)
{
    switch (from.kind)
    {
    case CZavFieldKind::kReal: As<CReal>(object, to) = As<CReal>(object, from); break;
    case CZavFieldKind::kInt: As<int>(object, to) = As<int>(object, from); break;
    case CZavFieldKind::kText: As<CString>(object, to) = As<CString>(object, from); break;
    }
}

bool IsRestFormat(CZavFieldFormat format)
{
    return format == CZavFieldFormat::kRest || format == CZavFieldFormat::kRestName;
}

// Whether a rest of the line reads back as the text given.
bool ReadsBackAsRest(CZavFieldFormat format, const CString& str)
{
    const CWideView view(str);
    const std::wstring_view s = view;
    if (s.find_first_of(L"\r\n") != std::wstring_view::npos || (!s.empty() && s.back() == L';'))
        return false;
    return format != CZavFieldFormat::kRestName || s.empty() || s.front() != L' ';
}

// Stores a text into a text field unless the record line could not carry
// it there.
bool SetTextField(C3DObject& object, const CZavField& f, const CString& value)
{
    if (IsRestFormat(f.format))
    {
        if (!ReadsBackAsRest(f.format, value))
            return false;
        As<CString>(object, f.member) = value;
        return true;
    }
    if (!ZavFields::IsFieldText(value))
        return false;
    if (f.format == CZavFieldFormat::kName && !IsRecordNameAllowed(value))
        return false;
    if (f.format == CZavFieldFormat::kToken && value.FindOneOf(L" \t") >= 0)
        return false;
    As<CString>(object, f.member) = value;
    return true;
}

const CZavField* FindProperty(CZavFieldTable fields, int nIndex, bool bText)
{
    if (nIndex == 0)
        return nullptr;
    for (const CZavField& f : fields)
        if (f.nProperty == nIndex && (f.member.kind == CZavFieldKind::kText) == bText)
            return &f;
    return nullptr;
}
} // namespace

namespace
{
// The keyword and the blanks behind it: the part before the first field.
size_t FieldsStart(std::wstring_view line)
{
    const size_t nBlank = line.find(L' ');
    if (nBlank == std::wstring_view::npos)
        return std::wstring_view::npos;
    return line.find_first_not_of(L' ', nBlank);
}

// The fields of a line as the writer joins them: cut at each ",", the
// closing ";" left out.
void CutFields(std::wstring_view fields, std::vector<std::wstring_view>& out)
{
    out.clear();
    for (size_t pos = 0;;)
    {
        const size_t comma = fields.find(L',', pos);
        out.push_back(fields.substr(pos, comma == std::wstring_view::npos ? comma : comma - pos));
        if (comma == std::wstring_view::npos)
            return;
        pos = comma + 1;
    }
}

bool SameNumber(std::wstring_view a, std::wstring_view b)
{
    if (!IsNumberText(a) || !IsNumberText(b))
        return false;
    const double x = ZavNumber::ScanDouble(a), y = ZavNumber::ScanDouble(b);
    return x == y && static_cast<float>(x) == static_cast<float>(y);
}
} // namespace

namespace ZavFields
{
CString KeepEqualNumberTexts(std::wstring_view oldLine, std::wstring_view newLine)
{
    const size_t nOld = FieldsStart(oldLine), nNew = FieldsStart(newLine);
    if (nOld == std::wstring_view::npos || nOld != nNew || !oldLine.ends_with(L';') ||
        !newLine.ends_with(L';') || oldLine.substr(0, nOld) != newLine.substr(0, nNew))
        return CString(newLine);
    std::vector<std::wstring_view> before, after;
    CutFields(oldLine.substr(nOld, oldLine.size() - nOld - 1), before);
    CutFields(newLine.substr(nNew, newLine.size() - nNew - 1), after);
    if (before.size() > after.size())
        return CString(newLine);
    std::wstring line(newLine.substr(0, nNew));
    for (size_t i = 0; i < after.size(); ++i)
    {
        if (i > 0)
            line += L',';
        const bool bKeep = i < before.size() && SameNumber(before[i], after[i]);
        line += bKeep ? before[i] : after[i];
    }
    line += L';';
    return CString(std::wstring_view(line));
}

size_t Read(C3DObject& object, CZavFieldTable fields, std::wstring_view line)
{
    CCursor cursor{line};
    cursor.Next();   // the keyword
    int nCount = -1; // counted at the first optional field
    int nColumn = 0;
    for (const CZavField& f : fields)
    {
        if (f.bOffLine)
            continue;
        ++nColumn;
        if (f.pfnWritten && nCount < 0)
            nCount = CountFields(line);
        if (f.pfnWritten && nCount < nColumn)
        {
            CCursor none{std::wstring_view()};
            ReadField(object, f, none);
            continue;
        }
        ReadField(object, f, cursor);
    }
    return cursor.pos;
}

bool HasOptional(CZavFieldTable fields, std::wstring_view line)
{
    const CZavField* pLast = nullptr;
    int nOnLine = 0;
    for (const CZavField& f : fields)
        if (!f.bOffLine)
            pLast = &f, ++nOnLine;
    return pLast && pLast->pfnWritten && CountFields(line) >= nOnLine;
}

bool HasField(CZavFieldTable fields, const CZavField& field, std::wstring_view line)
{
    int nColumn = 0;
    for (const CZavField& f : fields)
    {
        if (f.bOffLine)
            continue;
        ++nColumn;
        if (&f == &field)
            return CountFields(line) >= nColumn;
    }
    return false;
}

int CountFields(std::wstring_view line)
{
    if (const size_t nEnd = line.find(L';'); nEnd != std::wstring_view::npos)
    {
        // As C3DObject::CountFields counts a record's text, without a copy.
        const std::wstring_view head = line.substr(0, nEnd);
        return static_cast<int>(std::count(head.begin(), head.end(), L',')) + 1;
    }
    const int nCommas = static_cast<int>(std::count(line.begin(), line.end(), L','));
    const size_t nLast = line.rfind(L',');
    std::wstring_view tail;
    if (nLast != std::wstring_view::npos)
        tail = line.substr(nLast + 1);
    else
    {
        // Behind the keyword: the first token and the blanks after it.
        const std::wstring_view s = Trimmed(line);
        const size_t nEnd = s.find_first_of(L" \t");
        tail = nEnd == std::wstring_view::npos ? std::wstring_view() : s.substr(nEnd);
    }
    return nCommas + (Trimmed(tail).empty() ? 0 : 1);
}

CString Write(C3DObject& object, CZavFieldTable fields)
{
    // A field is written unless it is an optional one its class leaves
    // out, or an empty name with nothing written behind it.
    char local[64];
    std::vector<char> heap; // a table longer than any record's
    char* written = local;
    if (fields.size() > sizeof local)
    {
        heap.resize(fields.size());
        written = heap.data();
    }
    std::fill_n(written, fields.size(), char(1));
    bool bBehind = false;
    for (size_t i = fields.size(); i-- > 0;)
    {
        const CZavField& f = fields[i];
        if (f.bOffLine)
            written[i] = 0;
        else if (f.pfnWritten)
            written[i] = f.pfnWritten(object);
        else if (f.format == CZavFieldFormat::kName)
            written[i] = bBehind || !As<CString>(object, f.member).IsEmpty();
        bBehind = bBehind || written[i];
    }
    std::wstring str;
    str.reserve(12 * fields.size());
    bool bFirst = true;
    for (size_t i = 0; i < fields.size(); ++i)
    {
        if (!written[i])
            continue;
        if (!bFirst)
            str += L',';
        bFirst = false;
        AppendField(str, object, fields[i]);
    }
    return CString(std::move(str));
}

bool GetProperty(C3DObject& object, CZavFieldTable fields, int nIndex, CReal& value)
{
    const CZavField* f = FindProperty(fields, nIndex, false);
    if (!f)
        return false;
    if (f->pfnGet)
    {
        value = f->pfnGet(object);
        return true;
    }
    value = NumberOf(object, *f);
    return true;
}

bool SetProperty(C3DObject& object, CZavFieldTable fields, int nIndex, CReal value)
{
    const CZavField* f = FindProperty(fields, nIndex, false);
    if (!f)
        return false;
    if (f->format == CZavFieldFormat::kWord)
    {
        // A word's number is whole; one that stands for no word is refused.
        if (!(value >= 0 && value < static_cast<double>(f->words.size())))
            return false;
        value = static_cast<double>(TruncToInt(value.GetValue()));
    }
    if (f->pfnSet)
        f->pfnSet(object, value);
    else if (f->member.kind == CZavFieldKind::kInt)
        As<int>(object, f->member) = static_cast<int>(value);
    else
        As<CReal>(object, f->member) = value;
    return true;
}

bool GetPropertyString(C3DObject& object, CZavFieldTable fields, int nIndex, CString& value)
{
    const CZavField* f = FindProperty(fields, nIndex, true);
    if (!f)
        return false;
    value = As<CString>(object, f->member);
    return true;
}

bool SetPropertyString(C3DObject& object, CZavFieldTable fields, int nIndex, const CString& value)
{
    const CZavField* f = FindProperty(fields, nIndex, true);
    return f && SetTextField(object, *f, value);
}

void Save(C3DObject& object, CZavFieldTable fields)
{
    for (const CZavField& f : fields)
        if (f.saved.pfnAt)
            CopyMember(object, f.member, f.saved);
}

void Restore(C3DObject& object, CZavFieldTable fields)
{
    for (const CZavField& f : fields)
        if (f.saved.pfnAt)
            CopyMember(object, f.saved, f.member);
}

CZavSlotValue SlotValue(C3DObject& object, const CZavField& f)
{
    CZavSlotValue v;
    v.slot = f.slot;
    if (f.format == CZavFieldFormat::kWord)
    {
        const double d = f.pfnShown ? f.pfnShown(object).GetValue() : NumberOf(object, f);
        const wchar_t* pszWord = WordOf(f, d);
        v.d = pszWord ? TruncToInt(d) : -1;
        v.str = pszWord ? CString(pszWord) : CString();
        return v;
    }
    if (f.pfnShown)
    {
        v.d = f.pfnShown(object).GetValue();
        return v;
    }
    if (f.pfnShownText)
    {
        v.str = f.pfnShownText(object);
        return v;
    }
    switch (f.member.kind)
    {
    case CZavFieldKind::kText: v.str = As<CString>(object, f.member); break;
    case CZavFieldKind::kInt:
    {
        const int n = As<int>(object, f.member);
        v.d = f.bSide ? n % 10 : n;
        break;
    }
    case CZavFieldKind::kReal: v.d = As<CReal>(object, f.member).GetValue(); break;
    }
    return v;
}

bool SetSlot(C3DObject& object, CZavFieldTable fields, CZavFieldSlot slot,
             const CZavSlotValue& value)
{
    const CZavField* pField = nullptr;
    for (const CZavField& f : fields)
        if (f.slot == slot && slot != CZavFieldSlot::kNone && f.member.pfnIsOwner(object))
        {
            pField = &f;
            break;
        }
    if (!pField)
        return false;
    const CZavField& f = *pField;
    // A value as the slot shows it changes nothing: the member may hold it
    // in another form (a tilt in another convention, a comment with the
    // blanks before it).
    const CZavSlotValue shown = SlotValue(object, f);
    if (f.member.kind == CZavFieldKind::kText)
        return shown.str == value.str || SetTextField(object, f, value.str);
    if (shown.d == value.d)
        return true;
    // A word's number is whole (-1: no word).
    const CReal v(f.format == CZavFieldFormat::kWord ? TruncToInt(value.d) : value.d);
    if (f.pfnSetShown)
        f.pfnSetShown(object, v);
    else if (f.bSide && f.member.kind == CZavFieldKind::kInt)
    {
        int& n = As<int>(object, f.member);
        n = n - n % 10 + TruncToInt(value.d);
    }
    else if (f.pfnSet)
        f.pfnSet(object, v);
    else if (f.member.kind == CZavFieldKind::kInt)
        As<int>(object, f.member) = TruncToInt(value.d);
    else
        As<CReal>(object, f.member) = v;
    return true;
}

int TruncToInt(double v) { return ZavNumber::TruncatedInt(v); }

bool IsFieldText(const CString& str) { return str.FindOneOf(L",;\r\n") < 0; }
} // namespace ZavFields
