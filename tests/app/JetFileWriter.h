// JetFileWriter: writes small Jet 4 database files (the Access format that
// mdbtools reads) for the plant-database tests: a header page, a catalog
// table MSysObjects naming the tables, and per table a definition page and
// one data page. Column types: yes/no, 16- and 32-bit integers, text.
// Test code only; no indexes, no long values, at most one data page.
#pragma once

#include <string>
#include <vector>

class JetFileWriter
{
public:
    enum Type
    {
        kBool = 0x01,
        kInt = 0x03,
        kLong = 0x04,
        kText = 0x0A,
        kOle = 0x0B
    };
    struct Column
    {
        std::string name;
        Type type;
    };
    struct Value
    {
        bool bNull = false;
        long n = 0;        // integers and yes/no
        std::wstring text; // text
    };
    static Value Null()
    {
        Value v;
        v.bNull = true;
        return v;
    }
    static Value Number(long n)
    {
        Value v;
        v.n = n;
        return v;
    }
    static Value Text(const std::wstring& s)
    {
        Value v;
        v.text = s;
        return v;
    }

    void AddTable(const std::string& name, const std::vector<Column>& columns,
                  const std::vector<std::vector<Value>>& rows);
    // The whole file.
    std::string Bytes() const;

private:
    struct Table
    {
        std::string name;
        std::vector<Column> columns;
        std::vector<std::vector<Value>> rows;
    };
    std::vector<Table> m_tables;
};
