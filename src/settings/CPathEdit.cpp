// CPathEdit, CFileEdit and CFolderBrowser: browsing from a settings field.
#include "settings/CPathEdit.h"

#include "core/CTools.h"

#include <QDir>
#include <QFileDialog>
#include <QMouseEvent>

#include <algorithm>

namespace
{
// A double click on a writable settings field ends in Browse, which turns the field's text into a
// starting place, asks a chooser for a path and writes the field only when a path comes back. The
// choosers are function-local statics, so one installed through SetChooser answers for all fields
// of its kind; while it is empty, Qt's own dialog runs. Text that names no place of its own is
// first put behind the program's folder. Cancelling leaves the field's text as it was.
CFolderBrowser::Chooser& FolderChooser()
{
    static CFolderBrowser::Chooser s_chooser;
    return s_chooser;
}

CFileEdit::Chooser& FileChooser()
{
    static CFileEdit::Chooser s_chooser;
    return s_chooser;
}

QString ToQ(const CString& s) { return QString::fromStdWString(s.Str()); }
CString FromQ(const QString& s) { return CString(s.toStdWString()); }

// A text with a drive, a folder separator or a leading slash names a place
// of its own; any other text is relative to the program's folder.
bool IsPathText(const CString& s) { return s.FindOneOf(L":\\/") >= 0; }

// "text|pattern|text|pattern||" as Qt's "text;;text" (each text carries its
// patterns in parentheses; a text without them gets them added).
QString QtFilter(const CString& strFilter)
{
    // "Text|*.txt||" splits into "Text", "*.txt" and two empty parts. The first pair becomes "Text
    // (*.txt)", and the empty text at index 2 ends the loop. A last text without a pattern is
    // dropped by the loop's condition.
    const QStringList parts = ToQ(strFilter).split(QLatin1Char('|'));
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2)
    {
        if (parts[i].isEmpty())
            break;
        filters << (parts[i].contains(QLatin1Char('('))
                        ? parts[i]
                        : parts[i] + QStringLiteral(" (") + parts[i + 1] + QLatin1Char(')'));
    }
    return filters.join(QStringLiteral(";;"));
}

BOOL SystemFolderDialog(const CString& strTitle, QWidget* pOwner, const CString& strInitial,
                        CString& strChosen)
{
    const QString dir = QFileDialog::getExistingDirectory(pOwner, ToQ(strTitle), ToQ(strInitial));
    if (dir.isEmpty())
        return FALSE;
    // Qt returns forward slashes on every platform; the field shows the platform's own separators.
    strChosen = FromQ(QDir::toNativeSeparators(dir));
    return TRUE;
}

BOOL SystemFileDialog(const CString& strFolder, const CString& strName, const CString& strFilter,
                      CString& strChosen)
{
    QString start = ToQ(strName);
    if (!strFolder.IsEmpty())
        start = ToQ(strFolder) + QLatin1Char('/') + start;
    const QString file =
        QFileDialog::getOpenFileName(nullptr, QString(), start, QtFilter(strFilter));
    if (file.isEmpty())
        return FALSE;
    strChosen = FromQ(QDir::toNativeSeparators(file));
    return TRUE;
}

// The current directory, kept across a browse as the dialogs may change it.
class CCurrentDirectoryKeeper
{
public:
    CCurrentDirectoryKeeper() : m_dir(QDir::currentPath()) {}
    // Runs on each way out of Browse, so the directory comes back after a cancel too. An empty
    // path means it could not be determined at the start, and nothing is restored.
    ~CCurrentDirectoryKeeper()
    {
        if (!m_dir.isEmpty())
            QDir::setCurrent(m_dir);
    }
    CCurrentDirectoryKeeper(const CCurrentDirectoryKeeper&) = delete;
    CCurrentDirectoryKeeper& operator=(const CCurrentDirectoryKeeper&) = delete;

private:
    QString m_dir;
};
} // namespace

void CFolderBrowser::SetChooser(Chooser chooser) { FolderChooser() = std::move(chooser); }

BOOL CFolderBrowser::Browse(LPCTSTR pszTitle, QWidget* pOwner, LPCTSTR pszInitialPath)
{
    // A null or empty path leaves the flag alone: a new browser then starts without a selection,
    // while one that was given a path before offers the folder chosen last.
    if (pszInitialPath != nullptr && *pszInitialPath != L'\0')
    {
        m_strPath = pszInitialPath;
        m_bHasInitialSelection = TRUE;
    }
    const CString title(pszTitle != nullptr ? pszTitle : L"");
    const CString initial = m_bHasInitialSelection ? m_strPath : CString();
    CString chosen;
    const BOOL bChosen = FolderChooser() ? FolderChooser()(title, pOwner, initial, chosen)
                                         : SystemFolderDialog(title, pOwner, initial, chosen);
    // A chooser that answers TRUE with an empty folder counts as cancelled. The path is emptied so
    // that GetPath doesn't pass off the initial folder as a choice.
    if (!bChosen || chosen.IsEmpty())
    {
        m_strPath.Empty();
        return FALSE;
    }
    m_strPath = chosen;
    return TRUE;
}

CPathEdit::CPathEdit(QWidget* pParent) : QLineEdit(pParent) {}

void CPathEdit::mouseDoubleClickEvent(QMouseEvent* pEvent)
{
    QLineEdit::mouseDoubleClickEvent(pEvent);
    if (!isReadOnly())
        Browse();
}

void CPathEdit::Browse()
{
    const CCurrentDirectoryKeeper keeper;
    CString start = FromQ(text());
    if (!IsPathText(start))
    {
        CString trimmed = start;
        trimmed.Trim();
        // No separator is added between the two, so GetExeDir has to supply it. An empty field
        // starts in the program's folder.
        start = CTools::GetExeDir() + trimmed;
    }
    CFolderBrowser browser;
    if (browser.Browse(m_strTitle, this, start))
        setText(ToQ(browser.GetPath()));
}

void CFileEdit::SetChooser(Chooser chooser) { FileChooser() = std::move(chooser); }

CFileEdit::CFileEdit(QWidget* pParent) : QLineEdit(pParent), m_strFilter(L"All Files (*.*)|*.*||")
{}

void CFileEdit::mouseDoubleClickEvent(QMouseEvent* pEvent)
{
    QLineEdit::mouseDoubleClickEvent(pEvent);
    if (!isReadOnly())
        Browse();
}

void CFileEdit::Browse()
{
    const CCurrentDirectoryKeeper keeper;
    CString path = FromQ(text());
    path.Trim();
    if (!IsPathText(path))
        path = CTools::GetExeDir() + path;
    // ReverseFind gives -1 for no match, so the larger result is the last separator of either
    // kind. "C:\Data/a.txt" has them at 2 and 7, which gives the folder "C:\Data" and the name
    // "a.txt". With "C:a.txt" both are -1: the folder stays empty and the name is the whole text.
    int nLast = path.ReverseFind(L'\\');
    nLast = std::max(nLast, path.ReverseFind(L'/'));
    const CString folder = nLast >= 0 ? path.Left(nLast) : CString();
    const CString name = nLast >= 0 ? path.Mid(nLast + 1) : path;
    CString chosen;
    const BOOL bChosen = FileChooser() ? FileChooser()(folder, name, m_strFilter, chosen)
                                       : SystemFileDialog(folder, name, m_strFilter, chosen);
    if (bChosen && !chosen.IsEmpty())
        setText(ToQ(chosen));
}
