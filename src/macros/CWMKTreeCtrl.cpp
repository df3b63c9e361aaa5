// The macro tree: folder listing, name files, preview paths and the
// messages to the element window.
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QStyle>

#include "macros/CWMKTreeCtrl.h"

#include "view/CElementWindowCalls.h"
#include "view/CViewHost.h"
#include "view/CWaitCursor.h"

#include "core/CTools.h"
#include "core/ZavConstants.h"
#include "platform/Paths.h"
#include "platform/PrivateProfile.h"

#include <algorithm>

namespace
{
// Room for a NAME in characters; ReadName allocates one more, so the zeroed buffer still ends in a
// null when the text fills it.
constexpr DWORD kNameLength = 10000;

bool IsSeparator(wchar_t ch) { return ch == L'/' || ch == L'\\'; }

// Strips every separator at the end, so "C:/" becomes "C:" and "/" becomes an empty string. The
// loop tests for empty first, because s[GetLength() - 1] has no valid index then.
CString WithoutTrailingSeparators(CString s)
{
    while (!s.IsEmpty() && IsSeparator(s[s.GetLength() - 1]))
        s = s.Left(s.GetLength() - 1);
    return s;
}

// Stripping the folder first gives exactly one separator: "C:/" and "C:" with "x" both give
// "C:/x".
CString Join(const CString& strFolder, const CString& strName)
{
    return WithoutTrailingSeparators(strFolder) + L"/" + strName;
}

QString Native(const CString& strPath) { return QString::fromStdString(ZavNativePath(strPath)); }

CString FromQt(const QString& s) { return CString::FromUtf8(s.toStdString()); }

// Right() returns a copy, so upper-casing it for the comparison leaves the caller's path as it
// was.
bool EndsInMacroExtension(const CString& strPath)
{
    CString ext = strPath.Right(4);
    return ext.MakeUpper() == L".WMK";
}

// The path with its first ".WMK" replaced by the extension when that is at
// its end, else with the extension appended (upper-cased).
CString SwapMacroExtension(const CString& strPath, const wchar_t* pszExt)
{
    CString upper = strPath;
    upper.MakeUpper();
    const int nPos = upper.Find(L".WMK");
    if (nPos >= 0 && nPos == upper.GetLength() - 4)
        return upper.Left(nPos) + pszExt;
    return upper + pszExt;
}

CString ReadName(const CString& strNameFile, const wchar_t* pszSection)
{
    // GetDisplayName passes an empty section for a language index out of range. An empty result
    // makes its loop go on to the next section.
    if (!pszSection || !*pszSection)
        return CString();
    std::vector<wchar_t> buf(kNameLength + 1, L'\0');
    GetPrivateProfileString(pszSection, L"NAME", L"", buf.data(), kNameLength, strNameFile);
    CString name(buf.data());
    // A NAME made of blanks trims to empty and so counts as missing.
    return name.Trim();
}

// A macro file has its name file beside it, a folder has ".wmn" inside itself. The result is empty
// unless both the entry, as the given kind, and its name file exist, so callers need only test for
// empty.
CString NameFileOf(const CString& strPath, bool bIsFile)
{
    CString strFile;
    if (bIsFile && CTools::FileExists(strPath))
        strFile = SwapMacroExtension(strPath, L".WMN");
    else if (!bIsFile && CTools::DirectoryExists(strPath))
        strFile = WithoutTrailingSeparators(strPath) + L"/.wmn";
    return !strFile.IsEmpty() && CTools::FileExists(strFile) ? strFile : CString();
}
} // namespace

// Bubble sort that ends after the first pass without a swap. Its cost grows with the square of the
// count, which matters for large folders.
void CSortStringArray::Sort()
{
    bool bSwapped = true;
    while (bSwapped)
    {
        bSwapped = false;
        for (size_t i = 1; i < m_items.size(); ++i)
        {
            // The comparison must stay strict: with >= two names that differ only in case would be
            // swapped on every pass and the loop would not end. Such names keep the order in which
            // they were added.
            if (m_items[i - 1].CompareNoCase(m_items[i]) > 0)
            {
                std::swap(m_items[i - 1], m_items[i]);
                bSwapped = true;
            }
        }
    }
}

CWMKTreeCtrl::CWMKTreeCtrl(QWidget* pParent) : QTreeWidget(pParent)
{
    // No lines and no expand buttons: folders open by double click or keys.
    setHeaderHidden(true);
    setRootIsDecorated(false);
    setItemsExpandable(true);
    setExpandsOnDoubleClick(true);
    setStyleSheet(QStringLiteral("QTreeView::branch { image: none; border-image: none; }"));
    setSelectionMode(QAbstractItemView::SingleSelection);
    // The tree loads lazily through these two signals: expanding reads a folder, collapsing throws
    // its entries away again.
    connect(this, &QTreeWidget::itemExpanded, this, &CWMKTreeCtrl::OnExpanded);
    connect(this, &QTreeWidget::itemCollapsed, this, &CWMKTreeCtrl::OnCollapsed);
    connect(this, &QTreeWidget::itemSelectionChanged, this, &CWMKTreeCtrl::OnSelectionChanged);
}

CWMKTreeCtrl::~CWMKTreeCtrl()
{
    // Clearing the tree can change the selection and emit itemSelectionChanged; with signals
    // blocked, no slot runs while the control is being destroyed.
    blockSignals(true);
    DeleteAllEntries();
}

// Only a failed drive listing gives FALSE. Entries below the top level are not read here but when
// their folder is expanded.
BOOL CWMKTreeCtrl::ShowFolder(const CString& strRoot, bool bShowFiles)
{
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    DeleteAllEntries();
    m_bShowFiles = bShowFiles;
    if (strRoot.IsEmpty())
    {
        m_strRoot.Empty();
        return ListDrives() ? TRUE : FALSE;
    }
    // Refresh passes m_strRoot itself as strRoot, so the new root is built in a copy before the
    // member is assigned.
    CString root = strRoot;
    root.Replace(L'\\', L'/');
    // The stored root keeps one trailing slash, "c:\macros" becoming "c:/macros/", whereas the
    // paths held in CDirData have none.
    if (root.Right(1) != L"/")
        root += L"/";
    m_strRoot = root;
    ListFolder(nullptr, m_strRoot);
    return TRUE;
}

// All items are made anew, so folders come back closed and the selection is lost.
void CWMKTreeCtrl::Refresh() { ShowFolder(m_strRoot, m_bShowFiles); }

bool CWMKTreeCtrl::ListDrives()
{
    // The drives are the one-letter folders of the drive root.
    DeleteAllEntries();
    const QDir root(QString::fromStdString(ZavDriveRoot().ToUtf8()));
    if (!root.exists())
        return false;
    const QStringList names = root.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& name : names)
    {
        // Lets through one ASCII letter only: a folder "c" is shown as the drive "C:", while
        // "home" or a single accented letter is passed over.
        if (name.size() != 1 || !name[0].isLetter() || name[0].unicode() > 0x7f)
            continue;
        const CString drive = FromQt(name.toUpper() + QStringLiteral(":"));
        QTreeWidgetItem* pItem = AddEntry(nullptr, drive, false);
        if (pItem && HasChildren(drive))
            AddEmptyChild(pItem);
    }
    return true;
}

// Adds the entries of one folder below pParent, or at the top level when it is null. Only this
// level is read; a subfolder with content gets a placeholder until it is opened.
void CWMKTreeCtrl::ListFolder(QTreeWidgetItem* pParent, const CString& strPath)
{
    CWaitCursor wait;
    CSortStringArray folders;
    CSortStringArray files;
    const QDir dir(Native(strPath));
    const QFileInfoList found =
        dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& info : found)
    {
        const CString full = Join(strPath, FromQt(info.fileName()));
        if (info.isDir())
            folders.Add(full);
        else if (m_bShowFiles && EndsInMacroExtension(full))
            files.Add(full);
    }
    // The full paths share the same folder, so this orders by file name. A display name taken from
    // a name file has no influence on the order.
    folders.Sort();
    // Keeps the view from repainting for each added item; updates must be switched on again below,
    // so an early return in between would leave the tree frozen.
    setUpdatesEnabled(false);
    for (int i = 0; i < folders.GetSize(); ++i)
    {
        QTreeWidgetItem* pItem = AddEntry(pParent, folders[i], false);
        if (pItem && HasChildren(folders[i]))
            AddEmptyChild(pItem);
    }
    if (m_bShowFiles)
    {
        files.Sort();
        for (int i = 0; i < files.GetSize(); ++i)
            AddEntry(pParent, files[i], true);
    }
    setUpdatesEnabled(true);
}

// Decides only whether an entry gets a placeholder; the real content is read by ListFolder. A
// subfolder counts even when hidden, a file only when files are shown and it is not hidden.
bool CWMKTreeCtrl::HasChildren(const CString& strPath) const
{
    const QDir dir(Native(strPath));
    const QFileInfoList found =
        dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    return std::any_of(found.begin(), found.end(), [this](const QFileInfo& info) {
        return info.isDir() || (m_bShowFiles && !info.isHidden());
    });
}

QTreeWidgetItem* CWMKTreeCtrl::AddEntry(QTreeWidgetItem* pParent, const CString& strPath,
                                        bool bIsFile)
{
    // m_icons looks the icon up through the native path, since entry paths are in the program's
    // own form, such as "C:/x".
    QIcon icon = m_icons.icon(QFileInfo(Native(strPath)));
    if (icon.isNull())
        return nullptr; // no icon: the entry is not shown
    if (!bIsFile)
    {
        // A selected folder shows the open folder.
        const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
        for (const QSize& size : open.availableSizes())
            icon.addPixmap(open.pixmap(size), QIcon::Selected);
    }
    const CString path = WithoutTrailingSeparators(strPath);
    QTreeWidgetItem* pItem = new QTreeWidgetItem;
    pItem->setText(0, QString::fromStdString(GetDisplayName(path, bIsFile).ToUtf8()));
    pItem->setIcon(0, icon);
    // m_entries owns the data and the item holds just its address. The address stays good while
    // the vector grows, because growing moves the unique_ptr and not the object behind it.
    m_entries.push_back(std::make_unique<CDirData>(path, bIsFile));
    const quintptr data = reinterpret_cast<quintptr>(m_entries.back().get());
    pItem->setData(0, Qt::UserRole, QVariant::fromValue(data));
    if (pParent)
        pParent->addChild(pItem);
    else
        addTopLevelItem(pItem);
    return pItem;
}

void CWMKTreeCtrl::AddEmptyChild(QTreeWidgetItem* pParent)
{
    // The placeholder has no text and no data, so GetData returns null for it. Without a child the
    // view would not let the folder be expanded, and OnExpanded would never get to read it.
    pParent->addChild(new QTreeWidgetItem);
}

CDirData* CWMKTreeCtrl::GetData(const QTreeWidgetItem* pItem)
{
    // An item without stored data yields a null value and therefore a null pointer. The pointer is
    // not owned by the caller and ends with the entry.
    return pItem ? reinterpret_cast<CDirData*>(pItem->data(0, Qt::UserRole).value<quintptr>())
                 : nullptr;
}

void CWMKTreeCtrl::DeleteEntry(QTreeWidgetItem* pItem)
{
    // Only the entry's own item data goes; its subtree's stays until the
    // tree is cleared.
    const CDirData* pData = GetData(pItem);
    // The item goes first and its data after it, so a selection signal raised by the deletion
    // cannot meet an item whose data is already freed. From here on pData is compared but not
    // dereferenced.
    delete pItem;
    if (!pData)
        return;
    const auto it =
        std::find_if(m_entries.begin(), m_entries.end(),
                     [pData](const std::unique_ptr<CDirData>& p) { return p.get() == pData; });
    if (it != m_entries.end())
        m_entries.erase(it);
}

void CWMKTreeCtrl::DeleteChildren(QTreeWidgetItem* pItem)
{
    // Deleting a QTreeWidgetItem takes it out of its parent, which lowers childCount and ends the
    // loop. Going from the last child avoids shifting the others.
    while (pItem->childCount() > 0)
        DeleteEntry(pItem->child(pItem->childCount() - 1));
}

void CWMKTreeCtrl::DeleteAllEntries()
{
    // Items before data, as in DeleteEntry: no item may be left pointing into m_entries when it is
    // emptied.
    clear();
    m_entries.clear();
}

void CWMKTreeCtrl::OnExpanded(QTreeWidgetItem* pItem)
{
    // Removes the placeholder, or else it would stay beside the real entries.
    DeleteChildren(pItem);
    // ListFolder receives a reference into this data while it adds to m_entries. That is sound
    // because the CDirData object itself does not move.
    if (const CDirData* pData = GetData(pItem))
        ListFolder(pItem, pData->m_strPath);
    if (!pItem->parent())
        scrollToItem(pItem, QAbstractItemView::PositionAtTop);
}

void CWMKTreeCtrl::OnCollapsed(QTreeWidgetItem* pItem)
{
    // Opened subfolders go too, so reopening this folder shows them closed.
    DeleteChildren(pItem);
    AddEmptyChild(pItem); // read afresh when opened again
}

CString CWMKTreeCtrl::GetDisplayName(const CString& strPath, bool bIsFile)
{
    return GetDisplayName(strPath, bIsFile, CViewHost::Get()->GetLanguage());
}

CString CWMKTreeCtrl::GetDisplayName(const CString& strPath, bool bIsFile, int nLanguage)
{
    const CString path = WithoutTrailingSeparators(strPath);
    // The separator found last wins, whichever kind it is. With none the index is -1 and Mid(0)
    // takes the whole path, so the drive "C:" keeps its name.
    const int nSlash = std::max(path.ReverseFind(L'/'), path.ReverseFind(L'\\'));
    CString strDefault = path.Mid(nSlash + 1);
    if (bIsFile)
        strDefault = strDefault.Left(std::max(strDefault.GetLength() - 4, 0));
    const CString strNameFile = NameFileOf(strPath, bIsFile);
    if (strNameFile.IsEmpty())
        return strDefault;
    // An index outside the language table gives an empty code, which ReadName answers with an
    // empty name, so the search starts in effect at "enu".
    const wchar_t* pszCode = nLanguage >= 0 && nLanguage < ZavText::kLanguageCount
                                 ? ZavText::kLanguageCodes[nLanguage]
                                 : L"";
    for (const wchar_t* pszSection : {pszCode, L"enu", L"deu"})
    {
        const CString name = ReadName(strNameFile, pszSection);
        if (!name.IsEmpty())
            return name;
    }
    return strDefault;
}

// Builds the path without checking that a picture is there. "c:/m/Wall.wmk" gives "C:/M/WALL.BMP",
// the folder "c:/m" gives "c:/m/.bmp".
CString CWMKTreeCtrl::GetPreviewPath(const CDirData& data)
{
    if (data.m_bIsFile)
        return SwapMacroExtension(data.m_strPath, L".BMP");
    const CString path = WithoutTrailingSeparators(data.m_strPath);
    return path.IsEmpty() ? CString(L".bmp") : path + L"/.bmp";
}

// Null also for a selected folder or placeholder. The pointer leads into m_entries, so it must not
// be kept across anything that rebuilds the tree.
const CDirData* CWMKTreeCtrl::SelectedFile() const
{
    const QList<QTreeWidgetItem*> selected = selectedItems();
    const CDirData* pData = selected.isEmpty() ? nullptr : GetData(selected.front());
    return pData && pData->m_bIsFile ? pData : nullptr;
}

// Walks up from the parent widget to the nearest ancestor that implements CElementWindowCalls. The
// cast is dynamic because the interface is looked for on plain QWidget pointers.
CElementWindowCalls* CWMKTreeCtrl::GetParentFrame() const
{
    for (QWidget* p = parentWidget(); p; p = p->parentWidget())
    {
        if (CElementWindowCalls* pFrame = dynamic_cast<CElementWindowCalls*>(p))
            return pFrame;
    }
    return nullptr;
}

void CWMKTreeCtrl::OnSelectionChanged()
{
    const QList<QTreeWidgetItem*> selected = selectedItems();
    const CDirData* pData = selected.isEmpty() ? nullptr : GetData(selected.front());
    CElementWindowCalls* pFrame = GetParentFrame();
    // Folders send a preview path as well as files. An emptied selection sends nothing.
    if (pData && pFrame)
        pFrame->SelectMacro(kPathMessage, 0, GetPreviewPath(*pData)); // 2045
}

// The result tells keyPressEvent whether the key was used: false means that no macro file is
// selected or no element window was found.
bool CWMKTreeCtrl::RunSelectedFile()
{
    const CDirData* pData = SelectedFile();
    CElementWindowCalls* pFrame = GetParentFrame();
    if (!pData || !pFrame)
        return false;
    const CString path = pData->m_strPath;   // the run may rebuild the tree
    pFrame->RunMacro(kPathMessage, 0, path); // 2046
    return true;
}

void CWMKTreeCtrl::keyPressEvent(QKeyEvent* e)
{
    const int nKey = e->key();
    const bool bReturn = nKey == int{Qt::Key_Return} || nKey == int{Qt::Key_Enter};
    // Key_Enter is the key of the numeric keypad. On a folder RunSelectedFile returns false and
    // the key goes on to the base class.
    if (bReturn && RunSelectedFile())
    {
        e->accept();
        return;
    }
    QTreeWidget::keyPressEvent(e);
}

void CWMKTreeCtrl::mouseDoubleClickEvent(QMouseEvent* e)
{
    // The base class comes first, as it opens or closes a folder. The run comes last, since it may
    // rebuild the tree the base class is working on.
    QTreeWidget::mouseDoubleClickEvent(e);
    RunSelectedFile();
}
