// CViewHost: the main-frame services that element windows and 3D views
// use: the eight light sources, the user-interface language, the document
// bars and child titles. The application's main frame installs its own;
// the default holds eight lights with their defaults (switched off).
#pragma once

#include "platform/CString.h"
#include "platform/WinTypes.h"

#include <memory>
#include <vector>

class CLightSource;
class CMenuTree;
class ScriptDialogs;
class CZavFile;

class CViewHost
{
public:
    CViewHost();
    virtual ~CViewHost();
    CViewHost(const CViewHost&) = delete;
    CViewHost& operator=(const CViewHost&) = delete;

    // Light sources 0 to 7 (index = light number).
    virtual const std::vector<CLightSource*>& GetLights() { return m_vLights; }
    virtual int GetLanguage() { return 0; }
    virtual BOOL SuppressViewEdge() { return FALSE; }
    virtual int GetChildCount() { return 0; }
    virtual void ShowDocumentBars(bool bShow) { (void)bShow; }
    virtual void UpdateChildTitles() {}
    virtual void SetHoverComboId(int nId) { (void)nId; }
    virtual void LoadDefaultZavFile() {}
    // The default element ([General] Default_file), or null without one.
    virtual CZavFile* GetDefaultZavFile() { return nullptr; }
    // The four layer combo boxes of the main frame (0 highest visible PLI,
    // 1 highest visible PLA, 2 lowest transparent PLI, 3 lowest transparent
    // PLA) get their selection.
    virtual void SetLayerComboSelection(int nCombo, int nIndex)
    {
        (void)nCombo;
        (void)nIndex;
    }
    // The main window's current menu; null while there is no main window.
    virtual CMenuTree* GetMainMenu() { return nullptr; }
    virtual void DrawMenuBar() {}
    // Message 2028 to the active element window until none is left, then
    // the path opened again (the reload after an outside change).
    virtual void CloseAllChildrenAndOpen(const CString& strPath) { (void)strPath; }
    // The dialogs a macro's MsgBox and InputBox use; null: headless answers.
    virtual ScriptDialogs* GetScriptDialogs() { return nullptr; }
    // A command of the document menu that the main frame handles (the
    // language items).
    virtual void OnMainCommand(int nId) { (void)nId; }
    // New ZAV file (57600): posted to the application.
    virtual void PostNewFile() {}
    // The macro folder that the macro tree shows; empty: the drives.
    virtual CString GetMacroPath() { return CString(); }

    // The installed host (never null: the default until one is set).
    static CViewHost* Get();
    // Installs a host (not owned; null restores the default).
    static void Set(CViewHost* pHost);
    // A main frame has installed itself (else Get gives the stand-in).
    static bool IsInstalled();

private:
    std::vector<std::unique_ptr<CLightSource>> m_vOwned;
    std::vector<CLightSource*> m_vLights;
};
