// CPlantDatabase: the two tables read through mdbtools and joined.
#include "app/CPlantDatabase.h"

#include "platform/Paths.h"

#include <mdbtools.h>

#include <sys/stat.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

// Finds the operator level a program needs by joining two Access tables in memory.
// ReadRequiredLevel opens the file, MatchingProcesses collects the process numbers that belong to
// the program, and the level rows are then filtered by those numbers. ReadRows fetches either
// table as plain texts. A failure at any step returns early with an error text and bRead still
// false, which the caller can tell apart from a successful read without a match.
const wchar_t* const CPlantDatabase::kWindowsPath = L"C:\\Machine1\\A1\\anlagedb.mdb";

namespace
{
struct MdbCloser
{
    void operator()(MdbHandle* p) const { mdb_close(p); }
};
struct TableCloser
{
    void operator()(MdbTableDef* p) const { mdb_free_tabledef(p); }
};
using MdbPtr = std::unique_ptr<MdbHandle, MdbCloser>;
using TablePtr = std::unique_ptr<MdbTableDef, TableCloser>;

// One table's rows, the named columns as texts.
bool ReadRows(MdbHandle* pMdb, const char* pszTable, const std::vector<const char*>& columns,
              std::vector<std::vector<std::string>>& rows, CString& strError)
{
    // The table is held only inside this function, so it is freed on each return and before the
    // caller closes the database it belongs to.
    TablePtr table(mdb_read_table_by_name(pMdb, const_cast<gchar*>(pszTable), MDB_TABLE));
    if (!table || !mdb_read_columns(table.get()))
    {
        strError = CString(L"table ") + CString(pszTable) + L" missing";
        return false;
    }
    // Each column gets its own buffer, and all are allocated before binding because mdbtools keeps
    // their addresses and writes every fetched row into them. Resizing them later would leave
    // those addresses dangling.
    std::vector<std::vector<char>> buffers(columns.size(), std::vector<char>(MDB_BIND_SIZE));
    for (size_t i = 0; i < columns.size(); ++i)
    {
        if (mdb_bind_column_by_name(table.get(), const_cast<gchar*>(columns[i]), buffers[i].data(),
                                    nullptr) == -1)
        {
            strError =
                CString(L"column ") + CString(pszTable) + L"." + CString(columns[i]) + L" missing";
            return false;
        }
    }
    mdb_rewind_table(table.get());
    while (mdb_fetch_row(table.get()))
    {
        std::vector<std::string> row;
        // The next fetch overwrites the buffers, so each text is copied, up to its terminating
        // zero, before moving on.
        for (const std::vector<char>& buf : buffers)
            row.emplace_back(buf.data());
        rows.push_back(std::move(row));
    }
    return true;
}

bool ParseLong(const std::string& text, long& n)
{
    char* pEnd = nullptr;
    n = std::strtol(text.c_str(), &pEnd, 10);
    // The whole text must be a number: "12" passes, "12a" and an empty text do not. On failure n
    // may still have been changed, so use it only after true.
    return !text.empty() && pEnd != nullptr && *pEnd == '\0';
}

CString Upper(const CString& s)
{
    CString u = s;
    u.MakeUpper();
    return u;
}

// The ProzessIDs of the active Prozess rows that name the program.
bool MatchingProcesses(MdbHandle* pMdb, const CString& strProgram, std::set<long>& ids,
                       CString& strError)
{
    std::vector<std::vector<std::string>> rows;
    if (!ReadRows(pMdb, "Prozess", {"ProzessID", "KommandoZeile", "AusKommentiert"}, rows,
                  strError))
        return false;
    const CString strWanted = Upper(strProgram);
    for (const auto& row : rows)
    {
        long nId = 0;
        // Only the exact text "1" switches a row off; any other content leaves it active.
        const bool bOff = row[2] == "1";
        if (ParseLong(row[0], nId) && !bOff && Upper(CString::FromUtf8(row[1])) == strWanted)
            ids.insert(nId);
    }
    return true;
}
} // namespace

CString CPlantDatabase::GetPath() { return ZavResolvePath(kWindowsPath); }

COperatorLevelCheck::RequiredLevel CPlantDatabase::ReadRequiredLevel(const CString& strDatabasePath,
                                                                     const CString& strProgramPath)
{
    COperatorLevelCheck::RequiredLevel result;
    const std::string native = ZavNativePath(strDatabasePath);
    struct stat st;
    // Tested before opening so that a missing file, or a folder of that name, gets its own error
    // text.
    if (::stat(native.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
    {
        result.strError = L"file not found";
        return result;
    }
    MdbPtr mdb(mdb_open(native.c_str(), MDB_NOFLAGS));
    if (!mdb)
    {
        result.strError = L"not an Access database";
        return result;
    }
    std::set<long> ids;
    if (!MatchingProcesses(mdb.get(), strProgramPath, ids, result.strError))
        return result;
    std::vector<std::vector<std::string>> rows;
    if (!ReadRows(mdb.get(), "NtProzessTypNA", {"ProzessID", "BedLevel"}, rows, result.strError))
        return result;
    for (const auto& row : rows)
    {
        long nId = 0, nLevel = 0;
        // No break, so the last match wins: with process 7 wanted, the rows (7, 3), (9, 4), (7, 2)
        // give 2. A row whose level is not a number keeps the level found so far.
        if (ParseLong(row[0], nId) && ids.count(nId) != 0 && ParseLong(row[1], nLevel))
            result.nLevel = static_cast<int>(nLevel);
    }
    // Set only after both tables were read; without a match the level is still the default 5.
    result.bRead = true;
    return result;
}
