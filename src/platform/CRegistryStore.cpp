// CRegistryStore: the text file of the registry.
#include "platform/CRegistryStore.h"

#include "platform/FileContents.h"
#include "platform/Paths.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

// Reads the registry's text file into a map of keys, answers and changes values there, and writes
// the whole map back. Load checks the header and feeds each further line to ParseLine, which goes
// through the same CreateKey and SetValue that callers use; Save turns the map into text with
// Serialize and replaces the file. Changes stay in memory until Save is called. A store marked
// damaged by Load refuses to be saved.
const char kHeader[] = "ZavRegistry 1";
// Far beyond any stored registry; a larger file is not read.
constexpr uint64_t kMaxStoreBytes = 64ull << 20;

std::string Hex(const std::string& bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    // The unsigned type matters: a negative char would index before the digits. Byte 0x3a gives
    // "3a".
    for (unsigned char c : bytes)
    {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

int HexDigit(char c)
{
    return c >= '0' && c <= '9'   ? c - '0'
           : c >= 'a' && c <= 'f' ? c - 'a' + 10
           : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                  : -1;
}

// Appends to bytes, so "03000000" adds 03 00 00 00. After a bad digit the bytes decoded so far
// remain, and the caller must drop them on false.
bool Unhex(const std::string& hex, std::string& bytes)
{
    if (hex.size() % 2 != 0)
        return false;
    for (size_t i = 0; i < hex.size(); i += 2)
    {
        const int hi = HexDigit(hex[i]), lo = HexDigit(hex[i + 1]);
        if (hi < 0 || lo < 0)
            return false;
        bytes += static_cast<char>(hi * 16 + lo);
    }
    return true;
}

// Puts a backslash before quotes and backslashes, which Unquote takes off again: a"b is written as
// "a\"b".
std::string Quote(const CString& name)
{
    std::string out = "\"";
    for (char c : name.ToUtf8())
        out += c == '"' || c == '\\' ? std::string("\\") + c : std::string(1, c);
    return out + "\"";
}

// Reads a quoted name at line[0]; returns the index after the closing quote, 0 if malformed.
size_t Unquote(const std::string& line, std::string& name)
{
    // Zero can mean malformed because even an empty name, two quotes, returns 2. For
    // "OperatorLevel" the closing quote is at 14 and the result is 15, where the equals sign must
    // stand.
    if (line.empty() || line[0] != '"')
        return 0;
    for (size_t i = 1; i < line.size(); ++i)
    {
        if (line[i] == '\\' && i + 1 < line.size())
            name += line[++i];
        else if (line[i] == '"')
            return i + 1;
        else
            name += line[i];
    }
    return 0;
}

void MakeParentDir(const std::string& path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos || slash == 0)
        return;
    const std::string parent = path.substr(0, slash);
    // Outer folders come first, since mkdir makes one level only: for /a/b/f it makes /a, then
    // /a/b. The result of mkdir is ignored because the folder usually exists; a real failure shows
    // when the file is written.
    MakeParentDir(parent);
    mkdir(parent.c_str(), 0700);
}

} // namespace

CString CRegistryStore::Lower(const CString& s) { return CString(s).MakeLower(); }

std::string CRegistryStore::FilePath()
{
    const char* env = std::getenv("ZAV_REGISTRY_FILE");
    // An empty variable counts as unset.
    if (env != nullptr && *env != 0)
        return env;
    return (ZavConfigDir() + L"/ZavEditor/registry.txt").ToUtf8();
}

CRegistryStore CRegistryStore::Load()
{
    CRegistryStore store;
    std::string bytes;
    CString strWhy;
    const std::string path = FilePath();
    struct stat st = {};
    // Only ENOENT means a fresh store; other errors go on to the read and end as damaged. lstat
    // looks at the entry itself, so a link whose target is gone is not taken for a missing file.
    if (lstat(path.c_str(), &st) != 0 && errno == ENOENT)
        return store;
    const bool bRead = ZavReadFileContents(path, kMaxStoreBytes, bytes, strWhy) != FALSE;
    std::istringstream in(bytes);
    std::string line;
    if (!bRead || !std::getline(in, line) || line != kHeader)
    {
        store.m_bDamaged = true;
        return store;
    }
    // Stays null until the first key line, so value lines before it are dropped.
    Key* current = nullptr;
    while (std::getline(in, line))
        store.ParseLine(line, current);
    return store;
}

void CRegistryStore::ParseLine(const std::string& line, Key*& current)
{
    if (line.size() >= 2 && line.front() == '[' && line.back() == ']')
    {
        const CString path = CString::FromUtf8(line.substr(1, line.size() - 2));
        CreateKey(path);
        // The pointer stays good while later lines add keys, because inserting into a std::map
        // moves no element.
        current = &m_keys.at(Lower(path));
        return;
    }
    std::string name;
    const size_t end = Unquote(line, name);
    if (current == nullptr || end == 0 || end >= line.size() || line[end] != '=')
        return; // a damaged line is dropped, the rest is read
    // Searching from the end of the name skips colons inside it.
    const size_t colon = line.find(':', end);
    if (colon == std::string::npos)
        return;
    Value value{CString::FromUtf8(name), 0, std::string()};
    // In "OperatorLevel"=4:03000000 the name ends at 15 and the colon is at 17, so the type is the
    // one character at 16 and the data starts at 18.
    value.m_nType = static_cast<DWORD>(
        std::strtoul(line.substr(end + 1, colon - end - 1).c_str(), nullptr, 10));
    // A value with undecodable data is dropped; a repeated name overwrites the earlier value.
    if (Unhex(line.substr(colon + 1), value.m_data))
        SetValue(current->m_strPath, value);
}

std::string CRegistryStore::Serialize() const
{
    std::ostringstream out;
    out << kHeader << '\n';
    for (const auto& [lower, key] : m_keys)
    {
        out << '[' << key.m_strPath.ToUtf8() << "]\n";
        for (const Value& v : key.m_values)
            out << Quote(v.m_strName) << '=' << v.m_nType << ':' << Hex(v.m_data) << '\n';
    }
    return out.str();
}

BOOL CRegistryStore::Save() const
{
    // Writing here would replace a file whose contents were never read.
    if (m_bDamaged)
        return FALSE;
    const std::string path = FilePath();
    MakeParentDir(path);
    CString strWhy;
    return ZavReplaceFileContents(path, Serialize(), strWhy);
}

BOOL CRegistryStore::HasKey(const CString& path) const { return m_keys.count(Lower(path)) != 0; }

void CRegistryStore::CreateKey(const CString& path)
{
    // Creating a key creates its parents, as the registry does.
    const int slash = path.ReverseFind(L'\\');
    if (slash > 0 && !HasKey(path.Left(slash)))
        CreateKey(path.Left(slash));
    // emplace leaves an existing key alone, with its values and first spelling.
    m_keys.emplace(Lower(path), Key{path, {}});
}

BOOL CRegistryStore::HasSubKeys(const CString& path) const
{
    // The closing backslash keeps siblings out: for A\B the key A\Bc does not count, A\B\c does.
    // Keys with this prefix sort together, so looking at the first one not below it is enough.
    const CString prefix = Lower(path) + L"\\";
    const auto it = m_keys.lower_bound(prefix);
    return it != m_keys.end() && it->first.Left(prefix.GetLength()) == prefix;
}

// Erases this one entry and its values; keys below it stay in the map, and HasSubKeys tells
// whether there are any.
void CRegistryStore::DeleteKey(const CString& path) { m_keys.erase(Lower(path)); }

// The pointer leads into the key's vector, so it must not be used after a value of that key is
// added or deleted, or the key is deleted.
const CRegistryStore::Value* CRegistryStore::FindValue(const CString& path,
                                                       const CString& name) const
{
    const auto it = m_keys.find(Lower(path));
    if (it == m_keys.end())
        return nullptr;
    for (const Value& v : it->second.m_values)
    {
        if (v.m_strName.CompareNoCase(name) == 0)
            return &v;
    }
    return nullptr;
}

void CRegistryStore::SetValue(const CString& path, const Value& value)
{
    CreateKey(path);
    Key& key = m_keys.at(Lower(path));
    for (Value& v : key.m_values)
    {
        // An existing value keeps its place and the spelling of its name; only type and data
        // change.
        if (v.m_strName.CompareNoCase(value.m_strName) == 0)
        {
            v.m_nType = value.m_nType;
            v.m_data = value.m_data;
            return;
        }
    }
    key.m_values.push_back(value);
}

BOOL CRegistryStore::DeleteValue(const CString& path, const CString& name)
{
    const auto it = m_keys.find(Lower(path));
    if (it == m_keys.end())
        return FALSE;
    auto& values = it->second.m_values;
    for (auto v = values.begin(); v != values.end(); ++v)
    {
        if (v->m_strName.CompareNoCase(name) == 0)
        {
            // The erase invalidates the iterator, so the loop must be left at once.
            values.erase(v);
            return TRUE;
        }
    }
    return FALSE;
}
