// CIniFile: one INI file as its lines, for the private-profile functions.
// Every line keeps its original bytes; an edit re-encodes only the lines it
// touches, so comments, order and other sections stay byte for byte.
// Section and key names compare without case; the first match wins.
#pragma once

#include "platform/CString.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class CIniFile
{
public:
    enum Encoding
    {
        encodingCodePage, // 8-bit in the system code page
        encodingBytes,    // 8-bit, bytes 128..255 read as U+0080..U+00FF
        encodingUtf16Le,  // with the byte-order mark FF FE
        encodingUtf8Bom,  // with the byte-order mark EF BB BF
    };

    CIniFile() = default;
    // bByteMode reads an 8-bit file as encodingBytes instead of the code page.
    static CIniFile Parse(std::string_view bytes, BOOL bByteMode = FALSE);
    std::string Serialize() const;

    // The value of a key (blanks trimmed, one pair of quotes stripped);
    // FALSE when the section or the key is missing.
    BOOL FindValue(const CString& section, const CString& key, CString& value) const;
    BOOL HasSection(const CString& section) const;
    std::vector<CString> SectionNames() const;
    std::vector<CString> KeyNames(const CString& section) const;
    // The section's entries as "key=value" texts (values trimmed, quotes kept).
    std::vector<CString> SectionEntries(const CString& section) const;

    void SetValue(const CString& section, const CString& key, const CString& value);
    void DeleteKey(const CString& section, const CString& key);
    void DeleteSection(const CString& section);
    // Replaces the entries of a section (created when missing) by the texts.
    void ReplaceSection(const CString& section, const std::vector<CString>& entries);

private:
    enum Kind
    {
        kindBlank,
        kindComment,
        kindSection,
        kindKey
    };
    struct Line
    {
        std::string raw; // the line's bytes with its line end, as in the file
        CString text;    // decoded, without the line end
        Kind kind = kindBlank;
        CString name;  // section or key name, trimmed
        CString value; // key value, trimmed, quotes kept
        CString eol;   // the line end: "\r\n", "\n" or empty on the last line
        bool hasEquals = false;
    };
    struct Section
    {
        size_t header;                            // index of the [name] line
        size_t end;                               // one past its last line
        std::unordered_map<CString, size_t> keys; // lower-cased name -> first line
    };

    static Line MakeLine(std::string raw, CString text);
    static CString Lower(const CString& s);
    static std::vector<std::string> SplitRaw(std::string_view body, Encoding encoding);
    static CString Decode(std::string_view raw, Encoding encoding);
    void SetLineText(size_t i, const CString& text);
    void InsertLine(size_t at, const CString& text);
    void EnsureLineEnd(size_t i);
    std::string Encode(const CString& text) const;
    const Section* FindSection(const CString& section) const;
    size_t AppendSection(const CString& section);
    size_t InsertPosition(const Section& s) const;
    void Reindex();

    std::vector<Line> m_lines;
    std::string m_bom;       // the byte-order mark bytes, if any
    CString m_eol = L"\r\n"; // line end for new lines, as the file uses
    Encoding m_encoding = encodingCodePage;
    std::vector<Section> m_sections;
    std::unordered_map<CString, size_t> m_firstSection; // lower-cased name -> m_sections index
};
