// CSettingsPage: building, translating and forgetting a page's controls.
#include "settings/CSettingsPage.h"

#include "core/CTools.h"
#include "core/ZavConstants.h"
#include "platform/MessageSink.h"
#include "settings/ParaPageControls.h"
#include "view/ProgramText.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

#include <charconv>
#include <cmath>

namespace
{
// Keeps a page's controls in a map from control id to widget and moves texts and values through
// it. Create drops the old entries, lets the derived page build and register its controls,
// translates them and then has them filled. The read functions parse a field's text and change the
// caller's value only on success; otherwise they show a message and return FALSE. The show
// functions write numbers back in a form that doesn't depend on the locale. The map holds plain
// pointers, so Destroy must be called whenever the widgets go away.
QString FieldText(QWidget* p)
{
    if (auto* pEdit = qobject_cast<QLineEdit*>(p))
        return pEdit->text();
    if (auto* pSpin = qobject_cast<QAbstractSpinBox*>(p))
        return pSpin->text();
    return QString();
}

void SetFieldText(QWidget* p, const QString& text)
{
    if (auto* pEdit = qobject_cast<QLineEdit*>(p))
        pEdit->setText(text);
    else if (auto* pSpin = qobject_cast<QAbstractSpinBox*>(p))
    {
        // A spin box has no public setter for its text, so its inner line edit is written instead.
        // interpretText then makes the box take its value from that text at once, under its own
        // range and correction rules.
        if (QLineEdit* pLine = pSpin->findChild<QLineEdit*>())
            pLine->setText(text);
        pSpin->interpretText();
    }
}

using ParaControls::ParseWhole;

QString Between(const wchar_t* pszFormat, const QString& min, const QString& max)
{
    // Translated before the numbers go in, because the text with its placeholders is what the
    // lookup is given.
    return ProgramText::Tr(QString::fromWCharArray(pszFormat)).arg(min, max);
}

// Always returns FALSE, so a reader can refuse in a single return statement. The focus is set
// after the message box has closed; without a field only the message appears.
BOOL Refuse(QWidget* pField, const QString& message)
{
    AfxMessageBox(CString(ProgramText::Tr(message).toStdWString()), MB_OK | MB_ICONEXCLAMATION);
    if (pField)
        pField->setFocus();
    return FALSE;
}

// The text a control was built with, in the language: the table of the
// program's texts gives it where the language file has no text of its id.
// The built text is kept on the control for the next language.
void TranslateTemplateText(QWidget* p, int nLanguage)
{
    static const char* const kTemplate = "zavTemplateText";
    auto* pButton = qobject_cast<QAbstractButton*>(p);
    auto* pLabel = qobject_cast<QLabel*>(p);
    auto* pGroup = qobject_cast<QGroupBox*>(p);
    if (!pButton && !pLabel && !pGroup)
        return; // fields keep their values
    // Stored on the first pass only. Later the control shows a translated text, which would no
    // longer serve as the key for another language.
    if (p->property(kTemplate).isNull())
        p->setProperty(kTemplate, pButton  ? pButton->text()
                                  : pLabel ? pLabel->text()
                                           : pGroup->title());
    const QString text = ProgramText::TrIn(nLanguage, p->property(kTemplate).toString());
    if (pButton)
        pButton->setText(text);
    else if (pLabel)
        pLabel->setText(text);
    else
        pGroup->setTitle(text);
}

// "%.*g" under the C rules: a point as decimal separator in any locale.
QString NumberText(double d, int nDigits)
{
    // Room enough for 15 digits: -1.23456789012345e-100 takes 22 characters. to_chars writes no
    // terminating zero, so the length comes from res.ptr. With 6 digits 1234567 becomes
    // "1.23457e+06".
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::general, nDigits);
    return QString::fromLatin1(buf, static_cast<int>(res.ptr - buf));
}
} // namespace

CSettingsPage::CSettingsPage(int nTemplateId, int nCaptionId, const CString& strCaption)
    : m_nTemplateId(nTemplateId), m_nCaptionId(nCaptionId), m_strCaption(strCaption)
{}

CSettingsPage::~CSettingsPage() = default;

QWidget* CSettingsPage::Create(QWidget* pParent)
{
    // Clears entries of an earlier showing, whose widgets may be deleted already. Translating has
    // to follow BuildControls, since it walks the map that AddItem fills there.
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

// Registering an id twice keeps the later control.
void CSettingsPage::AddItem(int nControlId, QWidget* pControl) { m_items[nControlId] = pControl; }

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
    {
        // The built text's translation goes first, so that a text from the language file, which
        // arrives through SetItemText, replaces it. The other way round would overwrite the file's
        // text.
        TranslateTemplateText(item.second, m_nLanguage);
        CTools::GetText(strFile, CString(ZavText::kEditorTexte), this, item.first, false);
    }
}

void CSettingsPage::ReportChange()
{
    // Without a target the report is dropped. The sheet sets the target in AddPage and clears it
    // in RemovePage.
    if (m_pReportTarget)
        m_pReportTarget->OnPageReport(kLightSettingsChanged);
}

BOOL CSettingsPage::ReadInt(int nControlId, int& nValue, bool bRange, int nMin, int nMax)
{
    QWidget* p = Item(nControlId);
    int n = 0;
    if (!ParseWhole(FieldText(p), n))
        return Refuse(p, QStringLiteral("Geben Sie eine ganze Zahl ein."));
    // Both limits are allowed: with 1 to 10, 10 passes and 11 is refused. nValue is written only
    // after this check, so a refused entry leaves the caller's value unchanged.
    if (bRange && (n < nMin || n > nMax))
        return Refuse(p, Between(L"Geben Sie eine ganze Zahl zwischen %1 und %2 ein.",
                                 QString::number(nMin), QString::number(nMax)));
    nValue = n;
    return TRUE;
}

BOOL CSettingsPage::ReadDouble(int nControlId, double& dValue, bool bRange, double dMin,
                               double dMax)
{
    QWidget* p = Item(nControlId);
    double d = 0;
    // The finite check also guards the range check below: a NaN is neither less than dMin nor
    // greater than dMax and would pass it.
    if (!ParseWhole(FieldText(p), d) || !std::isfinite(d))
        return Refuse(p, QStringLiteral("Geben Sie eine Zahl ein."));
    if (bRange && (d < dMin || d > dMax))
        return Refuse(p, Between(L"Geben Sie eine Zahl zwischen %1 und %2 ein.",
                                 NumberText(dMin, 15), NumberText(dMax, 15)));
    dValue = d;
    return TRUE;
}

void CSettingsPage::ShowInt(int nControlId, int nValue)
{
    SetFieldText(Item(nControlId), QString::number(nValue));
}

void CSettingsPage::ShowDouble(int nControlId, double dValue, int nDigits)
{
    // nDigits should fit the value's origin: 0.1 held as a float shows as 0.100000001490116 with
    // 15 digits, but as 0.1 with 6. An id without a registered control is ignored.
    SetFieldText(Item(nControlId), NumberText(dValue, nDigits));
}
