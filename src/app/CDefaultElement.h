// CDefaultElement: the default element of the main frame, the ZAV file
// named by [General] Default_file, kept loaded so that new element files
// copy its header records and inserted objects take its objects' values.
// A name is tried once: the element changes only when the setting names
// another, non-empty path.
#pragma once

#include "platform/CString.h"

#include <memory>

class CEinstellungen;
class CZavFile;

class CDefaultElement
{
public:
    CDefaultElement();
    ~CDefaultElement();
    CDefaultElement(const CDefaultElement&) = delete;
    CDefaultElement& operator=(const CDefaultElement&) = delete;

    // LoadDefaultZavFile: nothing without a settings holder.
    void Load(const CEinstellungen* pSettings, int nLanguage);
    CZavFile* Get() const { return m_pFile.get(); }
    bool Has() const { return m_pFile != nullptr; }
    CString GetName() const { return m_strDefaultFile; }

private:
    void Drop();

    CString m_strDefaultFile;
    std::unique_ptr<CZavFile> m_pFile;
};
