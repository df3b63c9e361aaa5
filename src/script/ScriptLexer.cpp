// ScriptLexer: tokens of a script block.
#include "script/ScriptLexer.h"

#include <algorithm>
#include <cwctype>
#include <new>
#include <unordered_map>

#include "script/ScriptConvert.h"

namespace
{

// ORDER KEYWORDS: one entry per keyword token, in the enum's order.
const wchar_t* const kKeywords[] = {
    L"and",     L"byref",    L"byval",    L"call",   L"case",   L"class",    L"const", L"dim",
    L"do",      L"each",     L"else",     L"elseif", L"empty",  L"end",      L"eqv",   L"erase",
    L"error",   L"exit",     L"explicit", L"false",  L"for",    L"function", L"get",   L"goto",
    L"if",      L"imp",      L"in",       L"is",     L"let",    L"loop",     L"mod",   L"new",
    L"next",    L"not",      L"nothing",  L"null",   L"on",     L"option",   L"or",    L"preserve",
    L"private", L"property", L"public",   L"redim",  L"resume", L"select",   L"set",   L"step",
    L"sub",     L"then",     L"to",       L"true",   L"until",  L"wend",     L"while", L"with",
    L"xor"};

// This checks the count alone. Two names swapped in the list would still compile and give each
// other's token, so an addition must go to the same place in both lists.
static_assert(sizeof kKeywords / sizeof kKeywords[0] ==
              static_cast<size_t>(Tok::KwLast) - static_cast<size_t>(Tok::KwFirst) + 1);

// Looks name up without regard to case; a name that is not in the table comes back as Ident. "Rem"
// is not in the table, which is why LexToken tests for it separately.
Tok KeywordOf(const std::wstring& name)
{
    // Built on the first call and shared by later ones. k starts at KwFirst and rises with each
    // word, so the position in kKeywords decides the token.
    static const std::unordered_map<std::wstring, Tok> table = [] {
        std::unordered_map<std::wstring, Tok> t;
        int k = static_cast<int>(Tok::KwFirst);
        for (const wchar_t* w : kKeywords)
            t.emplace(w, static_cast<Tok>(k++));
        return t;
    }();
    std::wstring lower = name;
    for (wchar_t& c : lower)
        c = static_cast<wchar_t>(std::towlower(c));
    auto it = table.find(lower);
    return it == table.end() ? Tok::Ident : it->second;
}

// An underscore cannot start a name, which leaves it free to mark a line continuation. Every
// character above 127 counts as a letter.
bool IsNameStart(wchar_t c)
{
    return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || c > 127;
}
bool IsNameChar(wchar_t c) { return IsNameStart(c) || (c >= L'0' && c <= L'9') || c == L'_'; }
bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }
bool IsRem(const std::wstring& w)
{
    // Setting bit 0x20 turns an ASCII capital into its small letter, so "REM", "Rem" and "rem" all
    // match without a copy.
    return w.size() == 3 && (w[0] | 0x20) == L'r' && (w[1] | 0x20) == L'e' && (w[2] | 0x20) == L'm';
}
bool IsSpace(wchar_t c) { return c == L' ' || c == L'\t' || c == 0xA0; }

} // namespace

// Resets the scan state, so one lexer can be used for several texts. The text is viewed, not
// copied, and must outlive the call. Running out of budget deep in a token arrives here as
// bad_alloc and leaves as an ordinary error number.
int ScriptLexer::Tokenize(std::wstring_view text, std::vector<ScriptToken>& out, int& line,
                          int& column, ScriptMemory::Hold& memory)
{
    m_text = text;
    m_pos = 0;
    m_line = 1;
    m_lineStart = 0;
    out.clear();
    try
    {
        return LexAll(out, line, column, memory);
    }
    catch (const std::bad_alloc&)
    {
        // No token is at hand here, so the place is where the scan stood, which can be past the
        // start of the token that did not fit.
        line = m_line;
        column = static_cast<int>(m_pos - m_lineStart);
        return 1001; // Out of memory
    }
}

// Makes one token per round until the text ends. At the end LexToken is not called, so the token
// keeps its default kind End and closes the list.
int ScriptLexer::LexAll(std::vector<ScriptToken>& out, int& line, int& column,
                        ScriptMemory::Hold& memory)
{
    while (true)
    {
        while (m_pos < m_text.size() && IsSpace(m_text[m_pos]))
            ++m_pos;
        // A lone underscore that ends no line falls through to LexToken, where no case accepts it
        // and error 1032 results.
        if (m_pos < m_text.size() && m_text[m_pos] == L'_' && SkipContinuation())
            continue;
        ScriptToken t;
        t.line = m_line;
        t.column = static_cast<int>(m_pos - m_lineStart);
        bool keep = true;
        int err = m_pos < m_text.size() ? LexToken(t, out, keep) : 0;
        if (err)
        {
            // The place reported is the token's start, not where the scan stopped: a string opened
            // at column 4 and never closed reports column 4.
            line = t.line;
            column = t.column;
            return err;
        }
        if (!keep)
            continue;
        // Room is charged and reserved first, so the push_back below cannot reallocate behind the
        // budget's back. The token's text is charged separately from its slot.
        ScriptMemory::RoomForOne(out, memory);
        memory.Take(ScriptMemory::TextBytes(t.text.size()));
        out.push_back(std::move(t));
        if (out.back().kind == Tok::End)
            return 0;
    }
}

// Picks the reader from the current character and the one after it. The order of the tests
// matters: number, hex and name forms must be tried before LexOperator, which would take their
// leading '.' or '&' as an operator. Clearing keep drops the token without an error.
int ScriptLexer::LexToken(ScriptToken& t, const std::vector<ScriptToken>& before, bool& keep)
{
    wchar_t c = m_text[m_pos];
    wchar_t n = m_pos + 1 < m_text.size() ? m_text[m_pos + 1] : 0;
    if (c == L'\'')
        return SkipComment(keep);
    if (c == L'\r' || c == L'\n' || c == L':')
    {
        // CR LF is stepped over as a pair, so it yields one Newline and raises the line count
        // once.
        if (c == L'\r' && n == L'\n')
            ++m_pos;
        ++m_pos;
        t.kind = Tok::Newline;
        // A colon separates statements like a line end but stays on the same line, so line and
        // column counting go on.
        if (c == L':')
            t.text = L":";
        else
            ++m_line, m_lineStart = m_pos;
        return 0;
    }
    // After a name or a closing parenthesis a '.' is a member access, so "x.5" gives a Dot and
    // then 5, while "= .5" gives the number 0.5.
    bool afterValue =
        !before.empty() && (before.back().kind == Tok::Ident || before.back().kind == Tok::RParen);
    if (IsDigit(c) || (c == L'.' && IsDigit(n) && !afterValue))
        return LexNumber(t);
    if (c == L'&' && (n == L'H' || n == L'h' || n == L'O' || n == L'o'))
        return LexHex(t);
    if (c == L'"')
        return LexString(t);
    if (c == L'#')
        return LexDate(t);
    if (IsNameStart(c) || c == L'[')
    {
        LexName(t);
        return t.kind == Tok::Ident && IsRem(t.text) ? SkipComment(keep) : 0;
    }
    return LexOperator(t) ? 0 : 1032; // Invalid character
}

int ScriptLexer::SkipComment(bool& keep)
{
    // Stops before the line break, so that the next round still emits the Newline that ends the
    // statement.
    while (m_pos < m_text.size() && m_text[m_pos] != L'\n' && m_text[m_pos] != L'\r')
        ++m_pos;
    keep = false;
    return 0;
}

// Consumes an underscore, trailing blanks and the line break after them, or returns false with
// m_pos unmoved when anything else follows. The end of the text counts as a line break here.
bool ScriptLexer::SkipContinuation()
{
    size_t p = m_pos + 1;
    while (p < m_text.size() && IsSpace(m_text[p]))
        ++p;
    if (p < m_text.size() && m_text[p] != L'\r' && m_text[p] != L'\n')
        return false;
    if (p < m_text.size() && m_text[p] == L'\r')
        ++p;
    if (p < m_text.size() && m_text[p] == L'\n')
        ++p;
    m_pos = p;
    ++m_line;
    m_lineStart = p;
    return true;
}

// Reads digits, an optional fraction and an optional exponent, then lets ParseNumber make the
// value. A fraction or exponent clears integral even for a whole value such as 1e3.
int ScriptLexer::LexNumber(ScriptToken& t)
{
    size_t start = m_pos;
    bool integral = true;
    while (m_pos < m_text.size() && IsDigit(m_text[m_pos]))
        ++m_pos;
    if (m_pos < m_text.size() && m_text[m_pos] == L'.')
    {
        integral = false;
        ++m_pos;
        while (m_pos < m_text.size() && IsDigit(m_text[m_pos]))
            ++m_pos;
    }
    if (m_pos < m_text.size() && (m_text[m_pos] == L'e' || m_text[m_pos] == L'E'))
    {
        size_t p = m_pos + 1;
        if (p < m_text.size() && (m_text[p] == L'+' || m_text[p] == L'-'))
            ++p;
        // The exponent is taken when at least one digit follows. In "1e+" m_pos stays on the 'e',
        // and the name test below turns it into error 1031.
        if (p < m_text.size() && IsDigit(m_text[p]))
        {
            integral = false;
            m_pos = p;
            while (m_pos < m_text.size() && IsDigit(m_text[m_pos]))
                ++m_pos;
        }
    }
    // A number may not run into a name: "12ab" is an error rather than 12 followed by ab.
    if (m_pos < m_text.size() && IsNameChar(m_text[m_pos]))
        return 1031; // Invalid number
    t.kind = Tok::Number;
    t.integral = integral;
    // Source text uses '.' whatever separator the engine is set to, hence the fixed argument.
    return ScriptConvert::ParseNumber(m_text.substr(start, m_pos - start), t.number, L'.') ? 0
                                                                                           : 1031;
}

// Takes hex digits for both prefixes; whether they suit &O is left to ParseNumber.
int ScriptLexer::LexHex(ScriptToken& t)
{
    size_t start = m_pos;
    m_pos += 2;
    while (m_pos < m_text.size() && std::iswxdigit(m_text[m_pos]))
        ++m_pos;
    if (m_pos < m_text.size() && m_text[m_pos] == L'&')
        ++m_pos; // optional type suffix
    std::wstring_view body = m_text.substr(start, m_pos - start);
    // The suffix is cut when a digit stands before it: "&H1&" has four characters and becomes
    // "&H1", while "&H&" has three and stays whole.
    if (body.back() == L'&' && body.size() > 3)
        body.remove_suffix(1);
    t.kind = Tok::Number;
    t.integral = true;
    if (!ScriptConvert::ParseNumber(body, t.number, L'.'))
        return 1031;
    // &H literals of up to four digits are 16-bit Integers.
    if (body.size() <= 6 && (body[1] == L'H' || body[1] == L'h') && t.number > 32767)
        t.number -= 65536;
    return 0;
}

// Works in two passes: the first finds the closing quote and counts the characters, the second
// copies them. For "a""b" the count n is 3, although four characters stand between the outer
// quotes.
int ScriptLexer::LexString(ScriptToken& t)
{
    // The extent first, so that the budget is asked before the text is made.
    size_t end = m_pos + 1, n = 0;
    while (true)
    {
        if (end >= m_text.size() || m_text[end] == L'\n' || m_text[end] == L'\r')
        {
            m_pos = end;
            return 1033; // Unterminated string constant
        }
        if (m_text[end] == L'"')
        {
            if (end + 1 == m_text.size() || m_text[end + 1] != L'"')
                break;
            ++end; // "" stands for one quote
        }
        ++end, ++n;
    }
    if (!ScriptMemory::AffordChars(n))
        throw std::bad_alloc();
    std::wstring s;
    s.reserve(n);
    for (size_t p = m_pos + 1; s.size() < n; ++p)
    {
        // A quote met here is the first of a pair, so it is copied once and the extra step skips
        // its twin.
        s += m_text[p];
        p += m_text[p] == L'"';
    }
    m_pos = end + 1;
    t.kind = Tok::String;
    t.value = ScriptValue::Str(std::move(s));
    return 0;
}

int ScriptLexer::LexDate(ScriptToken& t)
{
    size_t end = m_text.find(L'#', m_pos + 1);
    size_t nl = m_text.find_first_of(L"\r\n", m_pos + 1);
    // Both '#' must stand on one line; otherwise a stray '#' would swallow the following lines up
    // to the next one.
    if (end == std::wstring_view::npos || (nl != std::wstring_view::npos && nl < end))
        return 1032;
    t.kind = Tok::DateLit;
    bool ok = ScriptConvert::ParseDate(m_text.substr(m_pos + 1, end - m_pos - 1), t.number);
    m_pos = end + 1;
    return ok ? 0 : 1032; // the language reports a bad date literal as a syntax problem
}

void ScriptLexer::LexName(ScriptToken& t)
{
    if (m_text[m_pos] == L'[')
    { // [bracketed name]
        size_t end = m_text.find(L']', m_pos);
        if (end == std::wstring_view::npos)
            end = m_text.size();
        // The budget is asked before the copy is made, and the charge itself follows in LexAll
        // once the token is kept.
        if (!ScriptMemory::AffordChars(end - m_pos))
            throw std::bad_alloc();
        t.text = std::wstring(m_text.substr(m_pos + 1, end - m_pos - 1));
        m_pos = end < m_text.size() ? end + 1 : end;
        // KeywordOf is not asked, so a bracketed keyword such as [end] becomes an ordinary name.
        t.kind = Tok::Ident;
        return;
    }
    size_t start = m_pos;
    while (m_pos < m_text.size() && IsNameChar(m_text[m_pos]))
        ++m_pos;
    if (!ScriptMemory::AffordChars(m_pos - start))
        throw std::bad_alloc();
    t.text = std::wstring(m_text.substr(start, m_pos - start));
    t.kind = KeywordOf(t.text);
}

// Moves m_pos when it recognises an operator; on false m_pos stays put and LexToken reports the
// character.
bool ScriptLexer::LexOperator(ScriptToken& t)
{
    wchar_t c = m_text[m_pos];
    wchar_t n = m_pos + 1 < m_text.size() ? m_text[m_pos + 1] : 0;
    size_t len = 1;
    switch (c)
    {
    case L'&': t.kind = Tok::Amp; break;
    case L'+': t.kind = Tok::Plus; break;
    case L'-': t.kind = Tok::Minus; break;
    case L'*': t.kind = Tok::Star; break;
    case L'/': t.kind = Tok::Slash; break;
    case L'\\': t.kind = Tok::Backslash; break;
    case L'^': t.kind = Tok::Caret; break;
    case L'=': t.kind = Tok::Eq; break;
    case L'(': t.kind = Tok::LParen; break;
    case L')': t.kind = Tok::RParen; break;
    case L',': t.kind = Tok::Comma; break;
    case L'.': t.kind = Tok::Dot; break;
    case L'<':
        // The second character is checked first, so "<>" gives one Ne rather than Lt and Gt.
        if (n == L'>')
            t.kind = Tok::Ne, len = 2;
        else if (n == L'=')
            t.kind = Tok::Le, len = 2;
        else
            t.kind = Tok::Lt;
        break;
    case L'>':
        if (n == L'=')
            t.kind = Tok::Ge, len = 2;
        else
            t.kind = Tok::Gt;
        break;
    default: return false;
    }
    m_pos += len;
    return true;
}
