// CRegistryStore: the registry's keys and values as held in its file.
// Key paths and value names compare without case; each value keeps its type
// and raw bytes. The file is text:
//   ZavRegistry 1
//   [HKEY_CLASSES_ROOT\Software\Tovra]
//   "OperatorLevel"=4:03000000
// a value line giving the type number and the data as hex bytes.
#pragma once

#include "platform/CString.h"

#include <map>
#include <string>
#include <vector>

class CRegistryStore
{
public:
    struct Value
    {
        CString m_strName;  // "" is the key's default value
        DWORD m_nType;      // REG_SZ, REG_DWORD, ...
        std::string m_data; // raw bytes
    };

    // The store's file: ZAV_REGISTRY_FILE, else <config>/ZavEditor/registry.txt.
    static std::string FilePath();
    // The file's contents; an empty store when it is missing. A file that
    // exists but cannot be read (no access, a FIFO, a folder, no header)
    // gives an empty store that IsDamaged: nothing may be written over it.
    static CRegistryStore Load();
    BOOL IsDamaged() const { return m_bDamaged; }
    // Writes atomically (temporary file and rename); FALSE on failure.
    BOOL Save() const;

    BOOL HasKey(const CString& path) const;
    void CreateKey(const CString& path);
    BOOL HasSubKeys(const CString& path) const;
    void DeleteKey(const CString& path);
    const Value* FindValue(const CString& path, const CString& name) const;
    void SetValue(const CString& path, const Value& value);
    BOOL DeleteValue(const CString& path, const CString& name);

private:
    struct Key
    {
        CString m_strPath;           // as first written
        std::vector<Value> m_values; // in order of creation
    };
    static CString Lower(const CString& s);
    void ParseLine(const std::string& line, Key*& current);
    std::string Serialize() const;

    std::map<CString, Key> m_keys; // lower-cased path -> key
    bool m_bDamaged = false;
};
