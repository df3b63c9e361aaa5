// CMacroRunner: how the batch mode runs macro files on an opened element,
// in the four steps of the element window's macro list: add the file, select
// its entry, run it to its end, remove the entry. Positions count from 0;
// -1 stands for the last entry.
#pragma once

#include "platform/CString.h"

class CZavEditorDoc;

class CMacroRunner
{
public:
    virtual ~CMacroRunner() = default;
    // Adds the file; returns 1, or minus the position of the entry that
    // already holds it (0 for the first).
    virtual int AddMacro(CZavEditorDoc* pDoc, const CString& strPath) = 0;
    virtual void SelectMacro(CZavEditorDoc* pDoc, int nPosition) = 0;
    // Runs the macro synchronously; FALSE, with the error text, when it
    // could not be read or ended with an error.
    virtual BOOL RunMacro(CZavEditorDoc* pDoc, int nPosition, CString& strError) = 0;
    virtual void RemoveMacro(CZavEditorDoc* pDoc, int nPosition) = 0;
};
