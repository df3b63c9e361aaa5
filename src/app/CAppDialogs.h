// CAppDialogs: the file dialogs of the shell, replaceable so that tests can
// answer them. Empty results mean Cancel.
#pragma once

#include "platform/CString.h"

#include <vector>

class CAppDialogs
{
public:
    virtual ~CAppDialogs() = default;
    // Open: one or, with bMultiple, several existing files.
    virtual std::vector<CString> ChooseOpenFiles(const CString& strTitle, const CString& strFolder,
                                                 bool bMultiple) = 0;
    // New: a file name (the file may not exist yet).
    virtual CString ChooseNewFile(const CString& strTitle, const CString& strFolder) = 0;
    // Save As: the proposed name keeps its extension as it stands.
    virtual CString ChooseSaveAs(const CString& strTitle, const CString& strFolder,
                                 const CString& strName) = 0;
};

// The Qt file dialogs, filter "Zav Files (*.zav)" and "All Files (*.*)".
class CQtAppDialogs : public CAppDialogs
{
public:
    std::vector<CString> ChooseOpenFiles(const CString& strTitle, const CString& strFolder,
                                         bool bMultiple) override;
    CString ChooseNewFile(const CString& strTitle, const CString& strFolder) override;
    CString ChooseSaveAs(const CString& strTitle, const CString& strFolder,
                         const CString& strName) override;
};
