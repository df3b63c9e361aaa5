// JetFileWriter: the pages of a Jet 4 file.
#include "JetFileWriter.h"

#include <cstdint>

namespace
{
// Every page is built at exactly this size, since page numbers in the file are positions counted
// in multiples of it.
constexpr size_t kPage = 4096;

// Stores the low byte first and overwrites in place, so the two bytes at the offset must already
// exist.
void Put16(std::string& b, size_t at, unsigned v)
{
    b[at] = static_cast<char>(v & 0xFF);
    b[at + 1] = static_cast<char>((v >> 8) & 0xFF);
}
void Put32(std::string& b, size_t at, uint32_t v)
{
    Put16(b, at, v & 0xFFFF);
    Put16(b, at + 2, v >> 16);
}
// Grows the string first because Put16 only overwrites.
void Append16(std::string& b, unsigned v) { b.append(2, '\0'), Put16(b, b.size() - 2, v); }
void Append32(std::string& b, uint32_t v) { b.append(4, '\0'), Put32(b, b.size() - 4, v); }
// Gives two bytes per wchar_t, so the result's size is a byte count, twice the number of
// characters.
std::string Ucs2(const std::wstring& s)
{
    std::string out;
    for (wchar_t c : s)
        Append16(out, static_cast<unsigned>(c) & 0xFFFF);
    return out;
}

bool IsFixed(JetFileWriter::Type t)
{
    return t == JetFileWriter::kBool || t == JetFileWriter::kInt || t == JetFileWriter::kLong;
}
// Yes/no columns count 0 because their value lives in the row's mask; text and OLE also give 0, so
// callers can sum over all columns unfiltered.
unsigned FixedSize(JetFileWriter::Type t)
{
    return t == JetFileWriter::kInt ? 2 : t == JetFileWriter::kLong ? 4 : 0;
}

// RC4 keystream over the header's encrypted block: zeros read back as
// zeros (code page, database key and so on), so the pages are plain.
void EncryptHeaderBlock(std::string& page)
{
    unsigned char s[256];
    const unsigned char key[4] = {0xC7, 0xDA, 0x39, 0x6B};
    for (int i = 0; i < 256; ++i)
        s[i] = static_cast<unsigned char>(i);
    for (int i = 0, j = 0; i < 256; ++i)
    {
        j = (j + s[i] + key[i % 4]) & 0xFF;
        std::swap(s[i], s[j]);
    }
    for (int n = 0, i = 0, j = 0; n < 128; ++n)
    {
        i = (i + 1) & 0xFF;
        j = (j + s[i]) & 0xFF;
        std::swap(s[i], s[j]);
        // XOR on the zeroed bytes 0x18 to 0x97 leaves the bare keystream there; a reader applying
        // the same keystream gets the zeros back.
        page[0x18 + n] = static_cast<char>(page[0x18 + n] ^ s[(s[i] + s[j]) & 0xFF]);
    }
}

// One row: column count, fixed part, variable part, offsets, null mask.
std::string EncodeRow(const std::vector<JetFileWriter::Column>& cols,
                      const std::vector<JetFileWriter::Value>& values)
{
    std::string fixed, var;
    std::vector<unsigned> offsets;
    std::string mask((cols.size() + 7) / 8, '\0');
    unsigned nFixed = 0;
    for (const auto& c : cols)
        nFixed += FixedSize(c.type);
    for (size_t i = 0; i < cols.size(); ++i)
    {
        const auto& v = values[i];
        // A set bit means "not null", except for yes/no, where it is the value itself, so null and
        // no are stored alike.
        const bool bSet = cols[i].type == JetFileWriter::kBool ? (!v.bNull && v.n != 0) : !v.bNull;
        if (bSet)
            mask[i / 8] = static_cast<char>(mask[i / 8] | (1 << (i % 8)));
        // A null integer still writes its bytes, which keeps the later fixed columns at the
        // offsets DefinitionPage gives them.
        if (cols[i].type == JetFileWriter::kInt)
            Append16(fixed, static_cast<unsigned>(v.n));
        else if (cols[i].type == JetFileWriter::kLong)
            Append32(fixed, static_cast<uint32_t>(v.n));
        else if (!IsFixed(cols[i].type))
        {
            // Recorded for nulls too, so the entry count matches the variable columns. The 2 is
            // the column count in front of the row.
            offsets.push_back(static_cast<unsigned>(2 + nFixed + var.size()));
            if (!v.bNull)
                var += Ucs2(v.text);
        }
    }
    std::string row;
    Append16(row, static_cast<unsigned>(cols.size()));
    row += fixed + var;
    if (!offsets.empty())
    {
        offsets.push_back(static_cast<unsigned>(2 + nFixed + var.size()));
        // The offsets go in backwards, end offset first, and the count that follows leaves the end
        // offset out.
        for (size_t i = offsets.size(); i-- > 0;)
            Append16(row, offsets[i]);
        Append16(row, static_cast<unsigned>(offsets.size() - 1));
    }
    return row + mask;
}

// A data page of the owner's rows, row 0 at the page's end.
std::string DataPage(uint32_t nOwner, const std::vector<std::string>& rows)
{
    std::string page(kPage, '\0');
    page[0] = 0x01;
    page[1] = 0x01;
    Put32(page, 4, nOwner);
    Put16(page, 12, static_cast<unsigned>(rows.size()));
    size_t end = kPage;
    for (size_t i = 0; i < rows.size(); ++i)
    {
        // Rows stack downwards while their offsets grow upwards from byte 14. Two 6-byte rows
        // start at 4090 and 4084, leaving 4084 - 14 - 4 = 4066 bytes free. Rows and offsets
        // together must fit in the page.
        end -= rows[i].size();
        page.replace(end, rows[i].size(), rows[i]);
        Put16(page, 14 + 2 * i, static_cast<unsigned>(end));
    }
    Put16(page, 2, static_cast<unsigned>(end - 14 - 2 * rows.size()));
    return page;
}

std::string DefinitionPage(const std::vector<JetFileWriter::Column>& cols, size_t nRows,
                           uint32_t nMapRow)
{
    std::string page(kPage, '\0');
    page[0] = 0x02;
    page[1] = 0x01;
    std::string body;
    unsigned nVar = 0, nFixedOffset = 0;
    for (size_t i = 0; i < cols.size(); ++i)
    {
        std::string e(25, '\0');
        const bool bFixed = IsFixed(cols[i].type);
        e[0] = static_cast<char>(cols[i].type);
        Put16(e, 5, static_cast<unsigned>(i));
        // Variable columns are numbered among themselves, in the order EncodeRow writes their
        // offsets.
        Put16(e, 7, bFixed ? 0 : nVar++);
        Put16(e, 9, static_cast<unsigned>(i));
        e[15] = static_cast<char>(bFixed ? 0x03 : 0x02);
        // Counted from the start of the fixed part, without the row's leading column count: the
        // catalog's Id, Type and Flags get 0, 4 and 6.
        Put16(e, 21, bFixed ? nFixedOffset : 0);
        Put16(e, 23,
              bFixed ? FixedSize(cols[i].type) : (cols[i].type == JetFileWriter::kText ? 510 : 0));
        nFixedOffset += FixedSize(cols[i].type);
        body += e;
    }
    // Names follow after all the column entries, in the same order, each led by its length in
    // bytes. They are widened byte by byte, without decoding UTF-8.
    for (const auto& c : cols)
    {
        const std::string name = Ucs2(std::wstring(c.name.begin(), c.name.end()));
        Append16(body, static_cast<unsigned>(name.size()));
        body += name;
    }
    Put32(page, 8, static_cast<uint32_t>(63 + body.size()));
    Put32(page, 16, static_cast<uint32_t>(nRows));
    page[40] = 0x4E;
    Put16(page, 41, static_cast<unsigned>(cols.size()));
    Put16(page, 43, nVar);
    Put16(page, 45, static_cast<unsigned>(cols.size()));
    Put32(page, 55, nMapRow);
    Put32(page, 59, nMapRow);
    // The body must stay within 4096 - 63 = 4033 bytes, or the page would grow and shift every
    // page after it.
    page.replace(63, body.size(), body);
    return page;
}
} // namespace

// Only keeps copies; Bytes() does the encoding. The order of the calls sets the page numbers.
void JetFileWriter::AddTable(const std::string& name, const std::vector<Column>& columns,
                             const std::vector<std::vector<Value>>& rows)
{
    m_tables.push_back({name, columns, rows});
}

std::string JetFileWriter::Bytes() const
{
    // Pages: 0 header, 1 usage maps, 2 and 3 the catalog, then two per table.
    std::string header(kPage, '\0');
    header[0x14] = 0x01; // Jet 4
    EncryptHeaderBlock(header);
    const std::vector<Column> catalog = {
        {"Id", kLong}, {"Name", kText}, {"Type", kInt}, {"Flags", kLong}, {"LvProp", kOle}};
    std::vector<std::string> mapRows, catalogRows;
    std::string tablePages;
    // The map names the data page as its start page, and the one set bit marks that page.
    auto usageMap = [](uint32_t nDataPage) {
        std::string m(1, '\0');
        Append32(m, nDataPage);
        return m + std::string(1, '\x01');
    };
    // The catalog's map must be row 0, so that table t finds its own in row t + 1.
    mapRows.push_back(usageMap(3));
    for (size_t t = 0; t < m_tables.size(); ++t)
    {
        // The first table gets definition page 4 and data page 5, the second 6 and 7. The catalog
        // stores the definition page as the table's Id.
        const uint32_t nDef = static_cast<uint32_t>(4 + 2 * t);
        mapRows.push_back(usageMap(nDef + 1));
        catalogRows.push_back(EncodeRow(
            catalog,
            {Number(nDef), Text(std::wstring(m_tables[t].name.begin(), m_tables[t].name.end())),
             Number(1), Number(0), Null()}));
        std::vector<std::string> rows;
        for (const auto& r : m_tables[t].rows)
            rows.push_back(EncodeRow(m_tables[t].columns, r));
        // Map reference: page 1 above the low byte, the row in it, so 0x101 for the first table.
        tablePages += DefinitionPage(m_tables[t].columns, rows.size(),
                                     (1u << 8) | static_cast<uint32_t>(t + 1));
        tablePages += DataPage(nDef, rows);
    }
    // The order here must match the page numbers used above, as nothing else ties a page to its
    // number.
    return header + DataPage(0, mapRows) + DefinitionPage(catalog, catalogRows.size(), 1u << 8) +
           DataPage(2, catalogRows) + tablePages;
}
