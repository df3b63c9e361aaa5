// CWMKTreeCtrl: the macro tree, the macro folder shown as a tree of folders
// and macro files (.WMK). Entries carry the display names of their name
// files (.WMN, one section per language code) and the icons of the file
// icon provider. Selecting an entry asks the element window to show its
// preview picture; a double click or Return on a macro file asks it to run
// the macro. Folders are read from disk each time they are opened.
#pragma once

#include "platform/CString.h"

#include <QFileIconProvider>
#include <QTreeWidget>

#include <memory>
#include <vector>

class CElementWindowCalls;

// The item data of one tree entry: a folder, drive or macro file, its path
// without a trailing separator (a drive reads as its letter and a colon).
class CDirData
{
public:
    CDirData(const CString& strPath, bool bIsFile) : m_strPath(strPath), m_bIsFile(bIsFile) {}
    CString m_strPath;
    bool m_bIsFile;
};

// A string array that sorts itself, without letter case.
class CSortStringArray
{
public:
    void Add(const CString& s) { m_items.push_back(s); }
    int GetSize() const { return static_cast<int>(m_items.size()); }
    const CString& operator[](int n) const { return m_items[static_cast<size_t>(n)]; }
    void Sort();

private:
    std::vector<CString> m_items;
};

class CWMKTreeCtrl : public QTreeWidget
{
    Q_OBJECT

public:
    static constexpr int kPathMessage = 1000; // wParam of 2045 and 2046

    explicit CWMKTreeCtrl(QWidget* pParent = nullptr);
    ~CWMKTreeCtrl() override;

    // Rebuilds the whole tree; an empty root lists the drives. TRUE on success.
    BOOL ShowFolder(const CString& strRoot, bool bShowFiles);
    void Refresh();
    const CString& GetRoot() const { return m_strRoot; }

    // The entry's text: the NAME of its name file in the current language,
    // then "enu", then "deu", else the last path component (files without
    // their extension).
    static CString GetDisplayName(const CString& strPath, bool bIsFile);
    // The language-independent part: the name file's NAME in one language.
    static CString GetDisplayName(const CString& strPath, bool bIsFile, int nLanguage);
    static CString GetPreviewPath(const CDirData& data);

    static CDirData* GetData(const QTreeWidgetItem* pItem);
    // The entries' item data still held (for tests).
    int GetDataCount() const { return static_cast<int>(m_entries.size()); }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    bool ListDrives();
    void ListFolder(QTreeWidgetItem* pParent, const CString& strPath);
    bool HasChildren(const CString& strPath) const;
    QTreeWidgetItem* AddEntry(QTreeWidgetItem* pParent, const CString& strPath, bool bIsFile);
    void AddEmptyChild(QTreeWidgetItem* pParent);
    void DeleteEntry(QTreeWidgetItem* pItem);
    void DeleteChildren(QTreeWidgetItem* pItem);
    void DeleteAllEntries();
    void OnExpanded(QTreeWidgetItem* pItem);
    void OnCollapsed(QTreeWidgetItem* pItem);
    void OnSelectionChanged();
    // The selected entry's macro file, or null.
    const CDirData* SelectedFile() const;
    CElementWindowCalls* GetParentFrame() const;
    bool RunSelectedFile();

    bool m_bShowFiles = false;
    QFileIconProvider m_icons;
    CString m_strRoot;
    std::vector<std::unique_ptr<CDirData>> m_entries;
};
