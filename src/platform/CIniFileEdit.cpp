// CIniFile: edits. Only the lines an edit touches are re-encoded.
#include "platform/CIniFile.h"

#include "platform/CodePage.h"
#include "platform/Utf8.h"

#include <algorithm>

namespace
{

// Edits work on m_lines and finish with Reindex, because m_sections holds line indices that an
// insertion or removal shifts. Setting a value or replacing entries first appends a missing
// section, while the deletions leave the file as it is when nothing matches. New text goes through
// Encode for the file's bytes and MakeLine for the parsed line, and InsertLine leaves the index
// stale until its caller rebuilds it.
std::string EncodeUtf16Le(const CString& text)
{
    std::string out;
    auto put = [&out](char32_t u) {
        out += static_cast<char>(u & 0xFF);
        out += static_cast<char>((u >> 8) & 0xFF);
    };
    for (int i = 0; i < text.GetLength(); ++i)
    {
        const char32_t c = static_cast<char32_t>(text[i]);
        // Characters above U+FFFF become a surrogate pair: U+1F600 less 0x10000 is 0xF600, which
        // gives 0xD83D and 0xDE00.
        if (c >= 0x10000 && c <= 0x10FFFF)
        {
            put(0xD800 + ((c - 0x10000) >> 10));
            put(0xDC00 + ((c - 0x10000) & 0x3FF));
        }
        else
        {
            put(c > 0x10FFFF ? 0xFFFD : c);
        }
    }
    return out;
}

std::string EncodeBytes(const CString& text)
{
    std::string out;
    for (int i = 0; i < text.GetLength(); ++i)
        out += text[i] <= 0xFF ? static_cast<char>(text[i]) : '?';
    return out;
}

} // namespace

std::string CIniFile::Encode(const CString& text) const
{
    switch (m_encoding)
    {
    case encodingUtf16Le: return EncodeUtf16Le(text);
    case encodingUtf8Bom: return WideToUtf8(text.Str());
    case encodingBytes: return EncodeBytes(text);
    default: return ZavWideToCodePage(text.Str());
    }
}

void CIniFile::SetLineText(size_t i, const CString& text)
{
    // The line keeps its own end, which may differ from m_eol or be empty on the last line.
    const CString eol = m_lines[i].eol;
    m_lines[i] = MakeLine(Encode(text + eol), text + eol);
}

void CIniFile::EnsureLineEnd(size_t i)
{
    Line& line = m_lines[i];
    if (line.eol.IsEmpty())
    {
        line.eol = m_eol;
        line.raw += Encode(m_eol);
    }
}

void CIniFile::InsertLine(size_t at, const CString& text)
{
    // A last line without an end would run together with the new one.
    if (at > 0 && at == m_lines.size())
        EnsureLineEnd(at - 1);
    m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(at),
                   MakeLine(Encode(text + m_eol), text + m_eol));
}

size_t CIniFile::AppendSection(const CString& section)
{
    InsertLine(m_lines.size(), L"[" + section + L"]");
    Reindex();
    return m_lines.size() - 1;
}

// One past the last key, or right after the header when there is none, so closing blanks and
// comments stay below a new key. With the header at 4, keys at 5 and 7 and a blank at 8, the
// result is 8.
size_t CIniFile::InsertPosition(const Section& s) const
{
    size_t at = s.header + 1;
    for (size_t i = s.header + 1; i < s.end; ++i)
    {
        if (m_lines[i].kind == kindKey)
            at = i + 1;
    }
    return at;
}

void CIniFile::SetValue(const CString& section, const CString& key, const CString& value)
{
    if (FindSection(section) == nullptr)
        AppendSection(section);
    // Looked up again because AppendSection rebuilds the index; the reference is then used only up
    // to the final Reindex.
    const Section& s = *FindSection(section);
    const auto it = s.keys.find(Lower(key));
    // An existing key keeps the spelling it has in the file.
    if (it != s.keys.end())
        SetLineText(it->second, m_lines[it->second].name + L"=" + value);
    else
        InsertLine(InsertPosition(s), key + L"=" + value);
    Reindex();
}

void CIniFile::DeleteKey(const CString& section, const CString& key)
{
    const Section* s = FindSection(section);
    if (s == nullptr)
        return;
    const auto it = s->keys.find(Lower(key));
    if (it == s->keys.end())
        return;
    m_lines.erase(m_lines.begin() + static_cast<std::ptrdiff_t>(it->second));
    Reindex();
}

void CIniFile::DeleteSection(const CString& section)
{
    // Every section of the name goes, so that no later duplicate shows through.
    for (const Section* s; (s = FindSection(section)) != nullptr;)
    {
        m_lines.erase(m_lines.begin() + static_cast<std::ptrdiff_t>(s->header),
                      m_lines.begin() + static_cast<std::ptrdiff_t>(s->end));
        Reindex();
    }
}

void CIniFile::ReplaceSection(const CString& section, const std::vector<CString>& entries)
{
    if (FindSection(section) == nullptr)
        AppendSection(section);
    const Section& s = *FindSection(section);
    // Blank lines that close the section stay.
    size_t last = s.end;
    while (last > s.header + 1 && m_lines[last - 1].kind == kindBlank)
        --last;
    // This index lies before the erased range, so it stays right while s.end goes stale.
    const size_t first = s.header + 1;
    m_lines.erase(m_lines.begin() + static_cast<std::ptrdiff_t>(first),
                  m_lines.begin() + static_cast<std::ptrdiff_t>(last));
    for (size_t k = 0; k < entries.size(); ++k)
        InsertLine(first + k, entries[k]);
    Reindex();
}
