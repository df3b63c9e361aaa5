// ScriptLexer: cuts a script text into tokens (names and keywords without
// case, numbers incl. &H/&O, strings with "" escapes, #date# literals),
// drops comments and line continuations, and reports the first bad
// character as a compilation error with its line and column. The tokens
// and their texts are charged to the memory budget as they are made; past
// it the text fails with 1001 "Out of memory".
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "script/ScriptMemory.h"
#include "script/ScriptValue.h"

// ORDER KEYWORDS: the keyword names in ScriptLexer.cpp follow this list.
enum class Tok : uint8_t
{
    End,
    Newline, // a line end or ':'
    Ident,
    Number,
    String,
    DateLit,
    // operators
    Amp,
    Plus,
    Minus,
    Star,
    Slash,
    Backslash,
    Caret,
    Eq,
    Ne,
    Lt,
    Gt,
    Le,
    Ge,
    LParen,
    RParen,
    Comma,
    Dot,
    // keywords
    KwFirst,
    And = KwFirst,
    ByRef,
    ByVal,
    Call,
    Case,
    Class,
    Const,
    Dim,
    Do,
    Each,
    Else,
    ElseIf,
    Empty,
    End_,
    Eqv,
    Erase,
    Error,
    Exit,
    Explicit,
    False,
    For,
    Function,
    Get,
    GoTo,
    If,
    Imp,
    In,
    Is,
    Let,
    Loop,
    Mod,
    New,
    Next,
    Not,
    Nothing,
    Null,
    On,
    Option,
    Or,
    Preserve,
    Private,
    Property,
    Public,
    ReDim,
    Resume,
    Select,
    Set,
    Step,
    Sub,
    Then,
    To,
    True,
    Until,
    Wend,
    While,
    With,
    Xor,
    KwLast = Xor,
};

struct ScriptToken
{
    Tok kind = Tok::End;
    int line = 1;      // 1-based line of the block text
    int column = 0;    // 0-based column in that line
    std::wstring text; // a name or a keyword as written; ":" for a colon
    ScriptValue value; // a string's value
    double number = 0;
    bool integral = false; // a number without fraction or exponent (or &H/&O)
};

class ScriptLexer
{
public:
    // Returns 0, or a compilation error number with the place in line/column.
    // What the tokens take is charged to memory.
    int Tokenize(std::wstring_view text, std::vector<ScriptToken>& out, int& line, int& column,
                 ScriptMemory::Hold& memory);
    static bool IsKeyword(Tok t) { return t >= Tok::KwFirst && t <= Tok::KwLast; }

private:
    int LexAll(std::vector<ScriptToken>& out, int& line, int& column, ScriptMemory::Hold& memory);
    int LexToken(ScriptToken& t, const std::vector<ScriptToken>& before, bool& keep);
    int SkipComment(bool& keep);
    int LexNumber(ScriptToken& t);
    int LexHex(ScriptToken& t);
    int LexString(ScriptToken& t);
    int LexDate(ScriptToken& t);
    void LexName(ScriptToken& t);
    bool LexOperator(ScriptToken& t);
    bool SkipContinuation();

    std::wstring_view m_text;
    size_t m_pos = 0;
    int m_line = 1;
    size_t m_lineStart = 0; // offset of the current line's first character
};
