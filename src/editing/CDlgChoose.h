// CDlgChoose: the modal chooser "Neues Bauteil" of the record type to
// insert: a fixed tree of record keywords under group items; OK returns the
// chosen keyword's type code. The caller keeps one chooser and a hidden
// store tree, in which the tree lives between runs with its expanded
// branches; a run in another language builds the tree anew.
#pragma once

#include "platform/CString.h"
#include "platform/WinTypes.h"

#include <QDialog>

class CElementText;
class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;

class CDlgChoose : public QDialog
{
public:
    explicit CDlgChoose(QWidget* pParent = nullptr);

    void SetElementTexts(CElementText* pTexts) { m_pElementTexts = pTexts; }
    void SetLanguage(int nLanguage) { m_nLanguage = nLanguage; }
    void SetStoreTree(QTreeWidget* pStore) { m_pStoreTree = pStore; }
    // The chosen type code; 104 when none was chosen.
    int GetType() const { return m_nType; }

    // Texts and the tree as the dialog is shown; exec and tests call it.
    void Prepare();
    int exec() override;
    void accept() override;
    void done(int r) override;

    QTreeWidget* Tree() const { return m_pTree; }
    QLineEdit* TypeNameField() const { return m_pTypeName; }
    static int TypeFromItemText(const CString& strText);
    void BuildTree();
    void SaveTree();
    void RestoreTree();

private:
    void TranslateTexts();
    void OnSelChangedTree();
    void OnDblClkTree(QTreeWidgetItem* pItem);
    void CopyTreeItems(const QTreeWidgetItem* pSourceParent, QTreeWidget* pSourceTree,
                       QTreeWidgetItem* pTargetParent, QTreeWidget* pTargetTree, bool bRemember);
    void ClearSelectedStates();
    CString SelectedText() const;

    QTreeWidget* m_pTree = nullptr;
    QLineEdit* m_pTypeName = nullptr;
    CString m_strTypeName;
    int m_nType = 104;
    int m_nLanguage = -1;
    int m_nTreeLanguage = -1;
    CElementText* m_pElementTexts = nullptr;
    QTreeWidget* m_pStoreTree = nullptr;
    // The item selected when the chooser last closed: its path of child
    // indexes from the root, for the restored copy.
    QList<int> m_storedSelPath;
    QTreeWidgetItem* m_pRestoredSel = nullptr;
    bool m_bShown = false;
};
