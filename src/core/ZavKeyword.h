// ZavText::KeywordOf: the record keyword of a type code, looked up in the
// one keyword table (ZavText::kKeywords), so that a record class writing
// its line names its keyword by type code and never as a second literal.
#pragma once

namespace ZavText
{
// The keyword of the first table entry with the code; "" for a code that
// has no record keyword.
const wchar_t* KeywordOf(int nTyp);
} // namespace ZavText
