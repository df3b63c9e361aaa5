// CSettingsPage: building, translating and forgetting a page's controls.
#include "settings/CSettingsPage.h"

#include "core/CTools.h"
#include "core/ZavConstants.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

CSettingsPage::CSettingsPage(int nTemplateId, int nCaptionId, const CString& strCaption)
    : m_nTemplateId(nTemplateId), m_nCaptionId(nCaptionId), m_strCaption(strCaption)
{
}

CSettingsPage::~CSettingsPage() = default;

QWidget* CSettingsPage::Create(QWidget* pParent)
{
    Destroy();
    m_pWidget = new QWidget(pParent);
    BuildControls(m_pWidget);
    TranslateTexts();
    OnInitPage();
    return m_pWidget;
}

void CSettingsPage::Destroy()
{
    m_pWidget = nullptr;
    m_items.clear();
}

void CSettingsPage::AddItem(int nControlId, QWidget* pControl)
{
    m_items[nControlId] = pControl;
}

QWidget* CSettingsPage::Item(int nControlId) const
{
    const auto it = m_items.find(nControlId);
    return it == m_items.end() ? nullptr : it->second;
}

BOOL CSettingsPage::SetItemText(int nControlId, LPCTSTR pszText)
{
    QWidget* p = Item(nControlId);
    if (!p)
        return FALSE;
    const QString text = QString::fromWCharArray(pszText);
    if (auto* pButton = qobject_cast<QAbstractButton*>(p))
        pButton->setText(text);
    else if (auto* pLabel = qobject_cast<QLabel*>(p))
        pLabel->setText(text);
    else if (auto* pGroup = qobject_cast<QGroupBox*>(p))
        pGroup->setTitle(text);
    else
        return FALSE; // fields keep their values
    return TRUE;
}

void CSettingsPage::TranslateTexts()
{
    const CString strFile =
        CTools::GetLanguageFilePath(m_nLanguage, CString(ZavText::kLanguageFileBase));
    for (const auto& item : m_items)
        CTools::GetText(strFile, CString(ZavText::kEditorTexte), this, item.first, false);
}

void CSettingsPage::ReportChange()
{
    if (m_pReportTarget)
        m_pReportTarget->OnPageReport(kLightSettingsChanged);
}
