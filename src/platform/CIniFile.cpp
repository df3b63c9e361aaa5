// CIniFile: reading the lines of an INI file, the index of sections and
// keys, and queries.
#include "platform/CIniFile.h"

#include "platform/CodePage.h"
#include "platform/Utf8.h"

namespace
{

// Turns the bytes of an INI file into lines that keep their raw bytes beside the decoded name and
// value. Parse takes the encoding from the byte order mark or the caller's mode, splits and
// decodes the body, classifies the lines and calls Reindex, on which the queries rest. The index
// holds positions in m_lines, so it has to be rebuilt when lines change. Names are compared in
// lower case, and the first section of a name wins. Serialize joins the mark and the raw bytes, so
// a parsed file comes back byte for byte.
const char kBomUtf16Le[] = "\xFF\xFE";
const char kBomUtf8[] = "\xEF\xBB\xBF";

bool StartsWith(std::string_view s, std::string_view prefix)
{
    return s.substr(0, prefix.size()) == prefix;
}

std::wstring DecodeUtf16Le(std::string_view raw)
{
    std::wstring out;
    // An odd last byte is left out of the text; it survives in the line's raw bytes.
    for (size_t i = 0; i + 1 < raw.size(); i += 2)
    {
        char32_t u =
            static_cast<unsigned char>(raw[i]) | (static_cast<unsigned char>(raw[i + 1]) << 8);
        if (u >= 0xD800 && u < 0xDC00 && i + 3 < raw.size())
        {
            const char32_t lo = static_cast<unsigned char>(raw[i + 2]) |
                                (static_cast<unsigned char>(raw[i + 3]) << 8);
            if (lo >= 0xDC00 && lo < 0xE000)
            {
                // A surrogate pair becomes one code point: D83D DE00 gives 0x10000 + (0x3D << 10)
                // + 0x200 = 0x1F600. A high surrogate without a low one after it is kept as a
                // single unit.
                u = 0x10000 + ((u - 0xD800) << 10) + (lo - 0xDC00);
                i += 2;
            }
        }
        out += static_cast<wchar_t>(u);
    }
    return out;
}

CString StripQuotes(const CString& v)
{
    const int n = v.GetLength();
    // Needs two characters, so that a lone quote is not taken as both ends of a pair. Only one
    // outer pair goes, and only if both ends match.
    if (n >= 2 && v[0] == v[n - 1] && (v[0] == L'"' || v[0] == L'\''))
        return v.Mid(1, n - 2);
    return v;
}

} // namespace

CString CIniFile::Lower(const CString& s) { return CString(s).MakeLower(); }

std::vector<std::string> CIniFile::SplitRaw(std::string_view body, Encoding encoding)
{
    std::vector<std::string> lines;
    const size_t unit = encoding == encodingUtf16Le ? 2 : 1;
    size_t start = 0;
    for (size_t i = 0; i + unit <= body.size(); i += unit)
    {
        // Going by whole units and testing both bytes keeps a 0A byte inside another UTF-16
        // character from ending the line: U+010A is stored as 0A 01, U+0A00 as 00 0A.
        const bool lf = body[i] == '\n' && (unit == 1 || body[i + 1] == 0);
        if (lf)
        {
            lines.emplace_back(body.substr(start, i + unit - start));
            start = i + unit;
        }
    }
    // A last line without a line feed still counts; an empty body gives no lines at all.
    if (start < body.size())
        lines.emplace_back(body.substr(start));
    return lines;
}

CString CIniFile::Decode(std::string_view raw, Encoding encoding)
{
    switch (encoding)
    {
    case encodingUtf16Le: return CString(DecodeUtf16Le(raw));
    case encodingUtf8Bom: return CString(Utf8ToWide(raw));
    case encodingBytes: return ZavBytesToWide(raw);
    default: return ZavCodePageToWide(raw);
    }
}

CIniFile CIniFile::Parse(std::string_view bytes, BOOL bByteMode)
{
    CIniFile f;
    f.m_encoding = bByteMode ? encodingBytes : encodingCodePage;
    // A byte order mark overrides bByteMode.
    if (StartsWith(bytes, kBomUtf16Le))
        f.m_encoding = encodingUtf16Le;
    else if (StartsWith(bytes, kBomUtf8))
        f.m_encoding = encodingUtf8Bom;
    const size_t bomSize = f.m_encoding == encodingUtf16Le   ? 2
                           : f.m_encoding == encodingUtf8Bom ? 3
                                                             : 0;
    f.m_bom = std::string(bytes.substr(0, bomSize));
    const std::string_view body = bytes.substr(bomSize);
    std::vector<std::string> raws = SplitRaw(body, f.m_encoding);

    // A code page is decoded in one go: the line feed byte is never part of
    // a multi-byte character in the Windows code pages.
    std::vector<CString> texts;
    if (f.m_encoding == encodingCodePage)
    {
        const CString all = ZavCodePageToWide(body);
        int pos = 0;
        for (int nl; (nl = all.Find(L'\n', pos)) >= 0; pos = nl + 1)
            texts.push_back(all.Mid(pos, nl + 1 - pos));
        if (pos < all.GetLength())
            texts.push_back(all.Mid(pos));
    }
    // Texts and raw lines are paired by position, so their counts must agree. They differ for the
    // other encodings, where texts is still empty, and where the whole decode found another number
    // of line feeds; each raw line is then decoded by itself.
    if (texts.size() != raws.size())
    {
        texts.clear();
        for (const std::string& raw : raws)
            texts.push_back(Decode(raw, f.m_encoding));
    }
    f.m_lines.reserve(raws.size());
    for (size_t i = 0; i < raws.size(); ++i)
        f.m_lines.push_back(MakeLine(std::move(raws[i]), texts[i]));
    // The first line alone decides; a file with mixed line ends follows it.
    if (!f.m_lines.empty() && f.m_lines.front().eol == L"\n")
        f.m_eol = L"\n";
    f.Reindex();
    return f;
}

CIniFile::Line CIniFile::MakeLine(std::string raw, CString text)
{
    Line line;
    line.raw = std::move(raw);
    const int n = text.GetLength();
    const int eolLen = text.Right(2) == L"\r\n" ? 2 : text.Right(1) == L"\n" ? 1 : 0;
    line.eol = text.Right(eolLen);
    line.text = text.Left(n - eolLen);
    // The trimmed copy serves only to classify; line.text keeps its surrounding blanks.
    CString t = CString(line.text).Trim();
    if (t.IsEmpty())
        return line;
    if (t[0] == L';')
    {
        line.kind = kindComment;
    }
    else if (t[0] == L'[')
    {
        const int close = t.Find(L']');
        line.kind = kindSection;
        // Text after the bracket is ignored: "[Abc] x" has close = 4 and gives "Abc". Without a
        // closing bracket the rest of the line is the name.
        line.name = (close < 0 ? t.Mid(1) : t.Mid(1, close - 1)).Trim();
    }
    else
    {
        const int eq = t.Find(L'=');
        line.kind = kindKey;
        // Tells "key" from "key=", which both have an empty value; SectionEntries needs the
        // difference.
        line.hasEquals = eq >= 0;
        line.name = (eq < 0 ? t : t.Left(eq)).Trim();
        // Only the first equals sign splits, so "a=b=c" gives the value "b=c". A semicolon after
        // the value stays part of it.
        line.value = eq < 0 ? CString() : t.Mid(eq + 1).Trim();
    }
    return line;
}

std::string CIniFile::Serialize() const
{
    std::string out = m_bom;
    for (const Line& line : m_lines)
        out += line.raw;
    return out;
}

void CIniFile::Reindex()
{
    m_sections.clear();
    m_firstSection.clear();
    for (size_t i = 0; i < m_lines.size(); ++i)
    {
        const Line& line = m_lines[i];
        if (line.kind == kindSection)
        {
            if (!m_sections.empty())
                m_sections.back().end = i;
            // The end is provisional: the next header cuts it back, and the last section keeps the
            // end of the file.
            m_sections.push_back(Section{i, m_lines.size(), {}});
            // emplace leaves an existing entry alone, so a repeated header gets its own range but
            // cannot be found by name.
            m_firstSection.emplace(Lower(line.name), m_sections.size() - 1);
        }
        else if (line.kind == kindKey && !m_sections.empty())
        {
            // The first of several equal keys wins here too. Keys ahead of the first header are
            // not indexed.
            m_sections.back().keys.emplace(Lower(line.name), i);
        }
    }
}

const CIniFile::Section* CIniFile::FindSection(const CString& section) const
{
    const auto it = m_firstSection.find(Lower(section));
    return it == m_firstSection.end() ? nullptr : &m_sections[it->second];
}

BOOL CIniFile::HasSection(const CString& section) const { return FindSection(section) != nullptr; }

BOOL CIniFile::FindValue(const CString& section, const CString& key, CString& value) const
{
    const Section* s = FindSection(section);
    if (s == nullptr)
        return FALSE;
    const auto it = s->keys.find(Lower(key));
    if (it == s->keys.end())
        return FALSE;
    // Quotes are removed only on this path; SectionEntries returns the value with them.
    value = StripQuotes(m_lines[it->second].value);
    return TRUE;
}

std::vector<CString> CIniFile::SectionNames() const
{
    std::vector<CString> names;
    for (const Section& s : m_sections)
    {
        const CString& name = m_lines[s.header].name;
        // Compares addresses to tell whether this is the section the name leads to, so a repeated
        // name is listed once. The lookup cannot fail, as Reindex enters the name of each section.
        if (&m_sections[m_firstSection.at(Lower(name))] == &s)
            names.push_back(name);
    }
    return names;
}

std::vector<CString> CIniFile::KeyNames(const CString& section) const
{
    std::vector<CString> names;
    if (const Section* s = FindSection(section))
    {
        for (size_t i = s->header + 1; i < s->end; ++i)
        {
            // Walks the lines rather than the key index, which keeps file order and lists a
            // repeated key each time.
            if (m_lines[i].kind == kindKey)
                names.push_back(m_lines[i].name);
        }
    }
    return names;
}

std::vector<CString> CIniFile::SectionEntries(const CString& section) const
{
    std::vector<CString> entries;
    if (const Section* s = FindSection(section))
    {
        for (size_t i = s->header + 1; i < s->end; ++i)
        {
            const Line& line = m_lines[i];
            if (line.kind == kindKey)
                entries.push_back(line.hasEquals ? line.name + L"=" + line.value : line.name);
        }
    }
    return entries;
}
