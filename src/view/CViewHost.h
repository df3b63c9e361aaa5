// CViewHost: the main-frame services that element windows and 3D views
// use: the eight light sources, the user-interface language, the document
// bars and child titles. The application's main frame installs its own;
// the default holds eight lights with their defaults (switched off).
#pragma once

#include "platform/WinTypes.h"

#include <memory>
#include <vector>

class CLightSource;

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

    // The installed host (never null: the default until one is set).
    static CViewHost* Get();
    // Installs a host (not owned; null restores the default).
    static void Set(CViewHost* pHost);

private:
    std::vector<std::unique_ptr<CLightSource>> m_vOwned;
    std::vector<CLightSource*> m_vLights;
};
