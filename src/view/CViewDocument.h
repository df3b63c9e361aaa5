// CViewDocument: what the element window and its 3D view need of the
// document that owns the element: the element file, the modified flag, the
// title, the status-bar texts and the document commands the view forwards.
// The application's document implements it.
#pragma once

#include "platform/CString.h"
#include "platform/WinTypes.h"

class CZavFile;

class CViewDocument
{
public:
    virtual ~CViewDocument() = default;

    // The element file; null while none is loaded.
    virtual CZavFile* GetZavFile() = 0;
    // A file is loaded (the document has a path).
    virtual BOOL HasPathName() = 0;
    virtual void SetModifiedFlag(BOOL bModified = TRUE) = 0;
    virtual BOOL IsModified() = 0;
    virtual CString GetTitle() = 0;

    // Status-bar indicator 59142 (info text of the selected object) and
    // 59143 (cursor position, "x: %.0lf, y: %.0lf, z: %.0lf").
    virtual void SetInfoText(const CString& strText) { (void)strText; }
    virtual void SetCursorPosition(double x, double y, double z)
    {
        (void)x;
        (void)y;
        (void)z;
    }
    // A document command the view forwards (view/DocumentCommandIds.h).
    virtual void RunCommand(int nCommandId) { (void)nCommandId; }
    // Message 2028: ask to save and close; message 2038: save with backup.
    virtual void SaveModifiedAndUpdate() {}
    virtual void SaveWithBackup() {}
};
