// CDefaultElement: loading and replacing the default element.
#include "app/CDefaultElement.h"

#include "core/CTools.h"
#include "settings/CEinstellungen.h"
#include "zavfile/CZavFile.h"

CDefaultElement::CDefaultElement() = default;

CDefaultElement::~CDefaultElement() { Drop(); }

void CDefaultElement::Drop()
{
    if (m_pFile)
        m_pFile->DeleteContents(false);
    m_pFile.reset();
}

void CDefaultElement::Load(const CEinstellungen* pSettings, int nLanguage)
{
    if (pSettings == nullptr)
        return;
    const CString strName = pSettings->GetDefaultFile();
    if (strName.IsEmpty() || strName.Str() == m_strDefaultFile.Str())
        return;
    m_strDefaultFile = strName;
    Drop();
    if (!CTools::FileExists(strName))
        return;
    auto pFile = std::make_unique<CZavFile>(nullptr);
    pFile->GetParVar().SetEditorMode(2);
    // A file that does not load is no model for new files: the built-in
    // header stays in use.
    if (!pFile->Load(strName, nullptr, nullptr))
    {
        pFile->DeleteContents(false);
        return;
    }
    if (pFile->m_nZeroPointLanguage == -1)
        pFile->m_nZeroPointLanguage = nLanguage;
    m_pFile = std::move(pFile);
}
