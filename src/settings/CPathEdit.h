// Edit fields of the settings pages that browse on a double click:
// CPathEdit opens a folder browser (CFolderBrowser), CFileEdit an open-file
// dialog. The dialogs sit behind replaceable choosers so that tests can
// answer them.
#pragma once

#include "platform/CString.h"
#include "platform/WinTypes.h"

#include <QLineEdit>

#include <functional>

class QMouseEvent;

// One folder browse, made on the stack for one call.
class CFolderBrowser
{
public:
    // Shows the browser (title, owner, initial selection); TRUE and the
    // chosen folder in chosen, FALSE when cancelled.
    using Chooser = std::function<BOOL(const CString& strTitle, QWidget* pOwner,
                                       const CString& strInitial, CString& strChosen)>;
    // An empty chooser restores the system's folder dialog.
    static void SetChooser(Chooser chooser);

    BOOL Browse(LPCTSTR pszTitle, QWidget* pOwner, LPCTSTR pszInitialPath);
    const CString& GetPath() const { return m_strPath; }

private:
    CString m_strPath;
    BOOL m_bHasInitialSelection = FALSE;
};

class CPathEdit : public QLineEdit
{
public:
    explicit CPathEdit(QWidget* pParent = nullptr);

    void SetBrowseTitle(const CString& strTitle) { m_strTitle = strTitle; }
    const CString& GetBrowseTitle() const { return m_strTitle; }

    virtual void Browse();

protected:
    void mouseDoubleClickEvent(QMouseEvent* pEvent) override;

private:
    CString m_strTitle;
};

class CFileEdit : public QLineEdit
{
public:
    // Shows the open-file dialog in strFolder (none when empty) with the
    // initial name and the filter ("text|pattern|...||"); TRUE and the
    // chosen full path, FALSE when cancelled.
    using Chooser = std::function<BOOL(const CString& strFolder, const CString& strName,
                                       const CString& strFilter, CString& strChosen)>;
    // An empty chooser restores the system's file dialog.
    static void SetChooser(Chooser chooser);

    explicit CFileEdit(QWidget* pParent = nullptr);

    virtual void SetFilter(const CString& strFilter) { m_strFilter = strFilter; }
    const CString& GetFilter() const { return m_strFilter; }
    virtual void Browse();

protected:
    void mouseDoubleClickEvent(QMouseEvent* pEvent) override;

private:
    CString m_strFilter;
};
