// The default main-frame services of the element windows.
#include "view/CViewHost.h"

#include "view/CLightSource.h"

namespace
{
CViewHost* g_pHost = nullptr;
}

CViewHost::CViewHost()
{
    for (int i = 0; i < 8; ++i)
    {
        m_vOwned.push_back(std::make_unique<CLightSource>());
        m_vOwned.back()->SetIndex(-1); // no settings page filled it
        m_vLights.push_back(m_vOwned.back().get());
    }
}

CViewHost::~CViewHost() = default;

CViewHost* CViewHost::Get()
{
    static CViewHost s_default;
    return g_pHost ? g_pHost : &s_default;
}

void CViewHost::Set(CViewHost* pHost) { g_pHost = pHost; }

bool CViewHost::IsInstalled() { return g_pHost != nullptr; }
