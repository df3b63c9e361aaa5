// CChildFrame: the element window of one open document: a main splitter
// with the left tab view and a right splitter holding the 3D view above the
// bottom tab view, and a small status bar. It keeps the pane sizes (stored
// in the editor INI file when it closes), lets its caption follow the
// property form's title and links the panes to one another. The
// application puts it into its MDI area.
#pragma once

#include "view/CElementWindowCalls.h"

#include "platform/CString.h"

#include <QKeySequence>
#include <QWidget>

#include <map>
#include <memory>
#include <vector>

class CCmdUI;
class CDetViewMakro;
class CDetailTabView;
class CElementMacroRunner;
class CMenuTree;
class QAction;
class QKeyEvent;
class QMenu;
class QMenuBar;
class CMyTabView;
class CViewDocument;
class CViewForm;
class CZavEdView;
class CZavFile;
class QLabel;
class QSplitter;
class QStatusBar;

class CChildFrame : public QWidget, public CElementWindowCalls
{
    Q_OBJECT

public:
    explicit CChildFrame(CViewDocument* pDocument, QWidget* pParent = nullptr);
    ~CChildFrame() override;

    // the pane links
    CZavEdView* GetView() const { return m_pView; }
    void SetView(CZavEdView* pView) { m_pView = pView; }
    CViewForm* GetForm() const { return m_pForm; }
    // The property form registers itself when its tab view attaches it.
    void SetForm(CViewForm* pForm);
    CViewDocument* GetDocument() const { return m_pDocument; }
    CZavFile* GetZavFile() const;
    int GetLanguage() const;
    QWidget* GetLeftPage(int n) const;
    CMyTabView* GetLeftTabView() const { return m_pLeft; }
    CDetailTabView* GetBottomTabView() const { return m_pBottom; }

    // pane layouts (commands 32809, 32810, 32811)
    void ShowGraphicOnly();
    void RestorePanes(bool bDefaultWidth);
    void ToggleLeftPane();
    void ToggleBottomPane();
    void ToggleGraphicOnly();
    int GetColumnWidth(int nColumn) const;
    int GetRowHeight(int nRow) const;
    bool IsLeftHidden() const { return m_bLeftHidden != 0; }
    bool IsBottomHidden() const { return m_bBottomHidden != 0; }
    // Writes the four current sizes to the editor INI file (also when the
    // window closes).
    void SaveSplitterSizes();

    // the script page registers itself when it is created
    CDetViewMakro* GetScriptPage() const { return m_pScriptPage; }
    void SetScriptPage(CDetViewMakro* pPage) { m_pScriptPage = pPage; }

    // ---- commands (the document menu and the layer menu) -----------------------
    // Runs a command of the window's table; FALSE when the table has none
    // for the id or the command is disabled.
    bool OnCommand(int nId);
    // The command of an enabled command key of the window, 0 for any other
    // key: the window runs it itself before the key reaches the pane with
    // the focus.
    int TakesKey(const QKeyEvent* e);
    // The state of a command; FALSE when the table has no update handler.
    bool OnUpdateCommand(int nId, CCmdUI& ui);
    // The action of a command (shortcut and state), or null.
    QAction* GetAction(int nId) const;
    // Brings every action to the state its update handler gives.
    void UpdateActions();
    // Fills a menu bar with the document menu of the element window.
    void BuildDocumentMenu(QMenuBar* pBar);
    // The layer menu of the 3D view (199).
    QMenu* GetLayerMenu();
    void ShowLayerMenu(const QPoint& ptGlobal);

    // ---- private messages ---------------------------------------------------------
    void OnLightsRebuilt() override;
    void OnSettingsChanged() override;
    BOOL AskToSaveAndClose() override;
    void RefreshAfterEdit() override;
    void ShowAddedObject(C3DObject* pObject) override;
    void SetFormBusy(bool bBusy) override;
    void ShowEditedObject(C3DObject* pObject, int nLayer) override;
    void ShowChangedElement() override;
    void OnHeaderFieldsChanged(bool bChanged) override;
    bool CopySelectedObject() override;
    void UpdateTitles() override;
    void ApplyLanguage() override;
    void SaveAll() override;
    void OnLayerSetting(int nSetting, int nLayer) override;
    int AddMacro(const CString& strPath) override;
    void RemoveMacro(int nIndex) override;
    void SelectMacro(int wParam, int nIndex, const CString& strPath) override;
    BOOL RunMacro(int wParam, int nIndex, const CString& strPath) override;
    void ShowLeftPage(int nPage) override;
    void ShowFormPage() override;
    void CheckReload() override;
    // 2054 as the main frame sends it: queued.
    void PostCheckReload();
    bool IsMacroRunning() const { return m_bMacroRunning != 0; }
    CElementMacroRunner* GetMacroRunner() const { return m_pMacros.get(); }
    const CString& GetMacroMessage() const { return m_strMacroMessage; }

    // ---- board-layer visibility ---------------------------------------------------
    void InitLayerSettings();
    void UpdateMainFrameCombos();
    void ResetLayerVisibility();
    void ApplyLayerVisibility(bool bInner);
    int GetLayerSetting(int n) const { return m_nLayerSettings[n]; }

    // ---- menu texts -----------------------------------------------------------------
    // The menu text table: a text id and the language file's section per
    // entry, in processing order. The main frame walks it over its menu bar
    // with its own held captions.
    struct MenuTextEntry
    {
        int nId;
        const wchar_t* pszSection;
    };
    static const std::vector<MenuTextEntry>& MenuTextTable();
    void TranslateMenuTexts() { TranslateMenuTexts(m_strMenuCaptions); }
    // The table walk over one window's captions (one per table entry).
    static void TranslateMenuTexts(std::vector<CString>& captions);
    static CString TranslateMenuText(int nId, const CString& strCurrent, const wchar_t* pszSection);
    static int ReplaceMenuText(CMenuTree& menu, const CString& strNew, const CString& strOld);
    static CString UnescapeMenuText(const CString& strText);
    static int GetMenuTextCount();
    // The caption the entry of the table (0 to 100) last set.
    const CString& GetMenuCaption(int nEntry) const { return m_strMenuCaptions[nEntry]; }

    // The caption follows the property form's title.
    void SyncTitle();
    // status bar: the message pane, 59142 and 59143
    void SetMessageText(const CString& str);
    void SetInfoText(const CString& str);
    void SetCursorPosition(double x, double y, double z);
    QString GetInfoText() const;
    QString GetCursorText() const;

    // Once the frame shows: a view without a working OpenGL context is
    // made once more after a warning; a second failure is reported.
    void CheckViewContext();

    // The window beeps (a refused macro command, a macro listed twice).
    void Beep();

signals:
    void Beeped();

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* pWatched, QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void CreatePanes();
    CZavEdView* CreateView(QWidget* pParent);
    void CreateStatusBar();
    void ReadPaneSizes();
    void SetMainColumn0(int nWidth);
    void SetRightRows(int nRow0, int nRow1);
    void ApplyPaneSizes();
    void ApplyRowSizes();
    struct Command;
    static const std::vector<Command>& Commands();
    static const Command* FindCommand(int nId);
    void CreateActions();
    void ShowMacroPage();
    void MacroErrorBox(int nCaptionId);
    CZavFile* ViewFile() const;
    void ToggleFamily(const std::vector<int>& codes);
    void ToggleTextFamily();
    void SelectLayer(bool bInner, int nLayer);
    void ToggleLayersShown(bool bInner);
    void ToggleOneLayer(bool bInner);
    void UpdateLayerItem(bool bInner, int nLayer, CCmdUI& ui) const;
    void WatchCloseEvents();
    // A key of the window's commands: the command runs; TRUE when taken.
    bool OnShortcutOverride(QKeyEvent* e);

    CViewDocument* m_pDocument;
    CZavEdView* m_pView = nullptr;
    CViewForm* m_pForm = nullptr;
    CDetViewMakro* m_pScriptPage = nullptr;
    int m_nSelInnerLayer = 0, m_nSelOuterLayer = 0;
    int m_nInnerLayerCount = 0, m_nOuterLayerCount = 0;
    int m_bInnerLayersShown = 1, m_bOuterLayersShown = 1;
    int m_bInnerOneLayer = 0, m_bOuterOneLayer = 0;
    std::vector<CString> m_strMenuCaptions; // one per entry of the menu text table
    int m_nLayerSettings[4] = {0, 0, 0, 0};
    CString m_strMacroMessage; // text 21228
    std::unique_ptr<CElementMacroRunner> m_pMacros;
    const int& m_bMacroRunning; // the runner's flag
    std::map<int, QAction*> m_actions;
    std::vector<std::pair<QKeySequence, int>> m_keyCommands; // the document menu's keys
    QMenu* m_pLayerMenu = nullptr;
    int m_nLeftWidth = 145;
    int m_nBottomHeight = 245;
    int m_nTopHeight = 250;
    int m_bLeftHidden = 0;
    int m_bBottomHidden = 0;
    int m_nColumn0 = 0;             // ideal width of main column 0
    int m_nRow0 = 600, m_nRow1 = 0; // ideal heights of the right rows
    bool m_bShown = false;          // the splitters were laid out once
    QSplitter* m_pSplitterMain = nullptr;
    QSplitter* m_pSplitterRight = nullptr;
    CMyTabView* m_pLeft = nullptr;
    CDetailTabView* m_pBottom = nullptr;
    QStatusBar* m_pStatusBar = nullptr;
    QLabel* m_pInfo = nullptr;   // 59142
    QLabel* m_pCursor = nullptr; // 59143
};
