// CPlainMacro: a macro that is its file behind "Option Explicit": script
// line 1 is the header, the file's lines follow from script line 2.
#pragma once

#include "view/CMacroSource.h"

class CPlainMacro : public CMacroSource
{
public:
    explicit CPlainMacro(const CString& strPath);
    int GetId() const override { return m_nId; }
    CString GetPath() const override { return m_strPath; }
    CString GetBitmapPath() const override;
    BOOL BuildScript(CString& strScript) override;
    void MapScriptLine(CString& strFile, long& nLine) const override;

private:
    CString m_strPath;
    int m_nId;
    long m_nFileLines = -1; // lines of the file in the last built script
};
