// CMainFrame: the editor's main window: the MDI area holding the element
// windows (with the program's picture behind them), the menu bar, eight
// toolbars (the eighth the layer bar with its four layer combo boxes), the
// five-pane status bar and the function-key bar docked at the bottom. It
// keeps the user-interface language and translates every menu, toolbar
// caption and combo box when it changes (a language command, a broadcast of
// another program of the line, the settings), shows the status prompts and
// tooltips of the commands, lists the element windows in the Window menu,
// and saves and restores where its bars are docked. It holds what the rest
// of the editor asks of the main window: the language index, the path of the
// file in work, the path settings, the light sources and the default element.
#pragma once

#include "app/CDefaultElement.h"
#include "app/CFrameCommandTable.h"
#include "app/CPathSettings.h"
#include "platform/CString.h"
#include "settings/CEinstellungen.h"
#include "settings/CSettingsHost.h"

#include <QMainWindow>

#include <memory>
#include <vector>

class CBroadcastListener;
class CDocumentFrame;
class CFCtrlBar;
class CFrameViewHost;
class CHovComboBox;
class CLightSource;
class CMdiMainClient;
class CZavEditorDoc;
class CZavFile;
class QAction;
class QLabel;
class QMdiArea;
class QMenu;
class QMenuBar;
class QTimer;
class QToolBar;

class CMainFrame : public QMainWindow, public CSettingsHost
{
    Q_OBJECT
public:
    CMainFrame();
    ~CMainFrame() override;
    static CMainFrame* Get() { return s_pFrame; }

    // ---- commands -----------------------------------------------------------
    // Runs a command as the menu does: the active element window first, then
    // the frame's own table. FALSE when nobody handled it.
    bool OnCommand(int nId);
    // The update state of a command (disabled when nobody answers it).
    CCmdUI UpdateCommand(int nId) const;
    // The action of a command id (one action per command, shared by the menu
    // and the toolbars); null when the frame shows no such command.
    QAction* GetAction(int nId) const;
    CFrameCommandTable& GetCommandTable() { return m_commands; }
    // Refreshes the enabled and checked states of every action (idle time).
    void UpdateCommandStates();

    // ---- settings -----------------------------------------------------------
    int GetLanguage() const override { return m_nLanguage; }
    void SetLanguage(int n) { m_nLanguage = n; }
    // [Sprache] Sprache as a language index, from ZavWorks.INI when the flag
    // is set, else from the editor INI.
    static int ReadLanguageSetting(bool bUseWorks, const CString& strWorksIni,
                                   const CString& strEditorIni);
    // The same with the frame's flag as the editor INI holds it.
    static int ReadLanguageSetting();
    void SaveLanguageSetting();
    bool GetUseZavWorksSettings() const { return m_pathSettings.GetUseZavWorksSettings() != 0; }
    bool GetMultipleFiles() const { return m_pathSettings.GetMultipleFiles() != 0; }
    bool GetMultipleSelection() const { return m_pathSettings.GetMultipleSelection() != 0; }
    CString GetDefaultFileFolder() const { return m_pathSettings.GetDefaultFileFolder(); }
    CPathSettings& GetPathSettings() { return m_pathSettings; }
    CEinstellungen* GetSettings() { return &m_settings; }
    void SetCurrentFilePath(const CString& strPath) { m_strCurrentFilePath = strPath; }
    CString GetCurrentFilePath() const { return m_strCurrentFilePath; }
    const std::vector<CLightSource*>& GetLights() const { return m_vLights; }
    // The eight lights, each filled from the settings.
    void CreateLights();
    void RecreateLights() override;
    void NotifySettingsChanged() override;
    // Message 2032 from the settings sheet's ZavWorks page.
    void OnWorksSetting(int nIndex, const CString& strText, int nValue) override;
    QWidget* GetSheetParent() const override;
    // Command 32872: the settings sheet with the frame's state.
    void OnSettingsCommand();

    // ---- language ------------------------------------------------------------
    void OnLanguage(int nLanguage);
    void ApplyLanguage();
    void TranslateMenus();
    // Depth first in position order: the first item whose text (a TAB
    // written as backslash and "t") equals strOld gets strNew (unescaped).
    // The position in its menu, or -1. An empty old text matches nothing.
    // (The element window's search over a Qt menu bar or menu.)
    static int ReplaceMenuText(QWidget* pMenu, const CString& strNew, const CString& strOld);
    static CString UnescapeMenuText(const CString& strText);
    void TranslateFrameTitle();
    const std::vector<CString>& GetHeldMenuTexts() const { return m_arrMenuTexts; }
    // Broadcasts of the line ("CHANGE_USER_LEVEL", "CHANGE_LANGUAGE"): the
    // language is taken from the registry again. Also run by the constructor.
    void OnChangeUserLevel();
    void OnChangeLanguage() { OnChangeUserLevel(); }
    void OnActivateApp(bool bActive);

    // ---- status prompts and tooltips ------------------------------------------
    CString GetMessageString(int nId) const;
    CString GetToolTipString(int nId) const;
    // The tooltip of a request for the id, with the hovered combo box's id
    // in place of one outside the toolbar commands; the status pane shows
    // the prompt of the same id. At most 79 characters.
    CString GetToolTipText(int nId);
    void SetHoverComboId(int nIndex) { m_nHoverComboId = nIndex; }
    int GetHoverComboId() const { return m_nHoverComboId; }
    void SetMessageText(const CString& strText);
    CString GetMessageText() const;

    // ---- default element ([General] Default_file) ---------------------------
    void LoadDefaultZavFile() { m_defaultElement.Load(&m_settings, m_nLanguage); }
    bool HasDefaultZavFile() const { return m_defaultElement.Has(); }
    CZavFile* GetDefaultZavFile() const { return m_defaultElement.Get(); }

    // ---- element windows ----------------------------------------------------
    QMdiArea* GetMdiArea() const;
    void AddElementWindow(CDocumentFrame* pFrame);
    bool HasChildWindows() const;
    int GetChildCount() const;
    CDocumentFrame* GetActiveChild() const;
    CZavEditorDoc* GetActiveDocument() const;
    // The element windows from the topmost (active) one down.
    std::vector<CDocumentFrame*> GetChildrenInWindowOrder() const;
    // The active window's document asks to save; the window closes unless
    // the operator cancelled. FALSE on Cancel.
    BOOL AskActiveChildToSave();
    void CloseActiveChild();
    void UpdateChildTitles();
    void OnDocumentClosed();
    void OnCloseAll();
    // Close All, then (when no element window is left) the path is opened
    // again: the reload after an outside change.
    void CloseAllChildrenAndOpen(const CString& strPath);
    void OnSaveAll();
    void OnWindowCascade();
    void OnWindowTileHorz();
    void ActivateChildByMenuId(int nId);
    // The window brought to the front: restored first when it is
    // minimised or the active one is not maximised.
    void ActivateChild(CDocumentFrame* pFrame);
    void OnMoreWindows();
    // The titles of the visible element windows in window order (the rows
    // of the window list dialog).
    std::vector<CString> FillWindowList() const;
    void RebuildWindowMenu();
    QMenu* FindWindowMenu() const;
    void NotifyLanguageChanged();
    // Refreshes the caption and the status panes.
    void UpdateFrame();

    // ---- bars -----------------------------------------------------------------
    QToolBar* GetToolBar(int nBarId) const;
    CFCtrlBar* GetFCtrlBar() const { return m_pFCtrlBar; }
    CHovComboBox* GetHighestVisiblePliCombo() const { return m_apCombos[0]; }
    CHovComboBox* GetHighestVisiblePlaCombo() const { return m_apCombos[1]; }
    CHovComboBox* GetLowestTransparentPliCombo() const { return m_apCombos[2]; }
    CHovComboBox* GetLowestTransparentPlaCombo() const { return m_apCombos[3]; }
    void FillLayerCombo(int nCombo);
    void OnLayerComboChosen(int nCombo);
    // An element window shows its layer setting in the box (the item index
    // is the layer number, 0 none); the box sends nothing back.
    void SetLayerComboSelection(int nCombo, int nIndex);
    void ShowDocumentBars(bool bShow);
    void OnViewToolbar();
    void OnUpdateFileSave();
    // Where the bars are docked: stored in the editor INI when the frame
    // closes, taken back when it is created.
    void SaveBarState();
    bool LoadBarState();
    QLabel* GetPane(int n) const { return m_apPanes[n]; }

protected:
    void closeEvent(QCloseEvent* pEvent) override;
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;
    void mouseMoveEvent(QMouseEvent* pEvent) override;

private:
    void RegisterCommands();
    QAction* MakeAction(int nId, const QString& text);
    void CreateMenus();
    void CreateToolBars();
    void CreateLayerBar(QToolBar* pBar);
    void CreateStatusBar();
    void CreateFCtrlBar();
    void FillRecentMenu();
    void OnFileNew();
    void OnFileOpen();
    void OnAppAbout();

    static CMainFrame* s_pFrame;
    CFrameCommandTable m_commands;
    CMdiMainClient* m_pMdiArea;
    QMenu* m_pRecentMenu = nullptr;
    QLabel* m_apPanes[5] = {};
    QTimer* m_pIdleTimer;
    std::vector<QToolBar*> m_vToolBars; // the eight, in creation order
    CHovComboBox* m_apCombos[4] = {};
    CFCtrlBar* m_pFCtrlBar = nullptr;
    std::vector<CString> m_arrMenuTexts; // the held menu texts
    std::vector<std::unique_ptr<CLightSource>> m_vOwnedLights;
    std::vector<CLightSource*> m_vLights;
    std::unique_ptr<CFrameViewHost> m_pViewHost;
    std::unique_ptr<CBroadcastListener> m_pBroadcasts;
    int m_nLanguage = 0;
    int m_nHoverComboId = 0;
    bool m_bCreated = false;
    CString m_strCurrentFilePath;
    QString m_strCaption; // the title UpdateFrame set last
    CEinstellungen m_settings;
    CPathSettings m_pathSettings;
    CDefaultElement m_defaultElement;
};
