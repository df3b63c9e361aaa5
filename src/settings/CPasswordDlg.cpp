// CPasswordDlg: the settings password dialog.
#include "settings/CPasswordDlg.h"
#include "view/ProgramText.h"

// Qt before CTools.h: the number operators of CReal would otherwise take
// part in Qt's connect overload checks.
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

#include "core/CTools.h"
#include "core/SetupKeyRecord.h"
#include "core/ZavConstants.h"
#include "platform/MessageSink.h"

// Runs a modal password prompt that closes as accepted only after the typed text has matched two
// records: the expected one, preset from the stored key and replaceable through SetExpected, and
// the one currently stored. DoModal fills in the field and the language texts, then waits; OK
// leads to OnOK, which either ends the dialog or reports the error and lets the user try again.
// The language must be set before DoModal, because the texts are loaded there.
CPasswordDlg::CPasswordDlg(QWidget* pParent)
    : QDialog(pParent), m_strExpected(CTools::GetSetupKey())
{
    setWindowTitle(QStringLiteral("Password dialog"));
    auto* pGrid = new QGridLayout(this);
    m_pLabel = new QLabel(QStringLiteral("Passwort:"), this);
    m_pLabel->setObjectName(QStringLiteral("id%1").arg(IDC_LABEL));
    m_pEdit = new QLineEdit(this);
    m_pEdit->setObjectName(QStringLiteral("id%1").arg(IDC_PASSWORD));
    m_pEdit->setEchoMode(QLineEdit::Password);
    auto* pButtons = new QDialogButtonBox(this);
    QPushButton* pOK = pButtons->addButton(ProgramText::Tr("OK"), QDialogButtonBox::AcceptRole);
    pOK->setObjectName(QStringLiteral("id%1").arg(IDOK));
    pOK->setDefault(true);
    QPushButton* pCancel =
        pButtons->addButton(ProgramText::Tr("Cancel"), QDialogButtonBox::RejectRole);
    pCancel->setObjectName(QStringLiteral("id%1").arg(IDCANCEL));
    pGrid->addWidget(m_pLabel, 0, 0);
    pGrid->addWidget(m_pEdit, 0, 1);
    pGrid->addWidget(pButtons, 1, 0, 1, 2);
    connect(pOK, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(pCancel, &QPushButton::clicked, this, [this] { OnCancel(); });
}

int CPasswordDlg::DoModal()
{
    OnInitDialog();
    const int nResult = exec();
    // Every result other than Accepted counts as Cancel. Escape and the close box end in QDialog's
    // own reject without passing through OnCancel, and arrive here the same way.
    return nResult == static_cast<int>(QDialog::Accepted) ? IDOK : IDCANCEL;
}

BOOL CPasswordDlg::OnInitDialog()
{
    DoDataExchange(FALSE);
    TranslateTexts();
    return TRUE;
}

void CPasswordDlg::TranslateTexts()
{
    const CString strFile =
        CTools::GetLanguageFilePath(m_nLanguage, CString(ZavText::kLanguageFileBase));
    // The caption is taken from the return value, with no target given. For the label this dialog
    // is passed as the text target instead, and the returned text is ignored.
    const CString strCaption =
        CTools::GetText(strFile, CString(ZavText::kEditorTexte), nullptr, IDC_CAPTION_TEXT, false);
    setWindowTitle(QString::fromStdWString(strCaption.Str()));
    CTools::GetText(strFile, CString(ZavText::kEditorTexte), this, IDC_LABEL, false);
    // Wide enough for the whole caption beside the title bar's buttons.
    constexpr int kTitleBarButtons = 120;
    // Measured after the title is set, as it uses windowTitle(): a caption 300 pixels wide gives a
    // minimum width of 420.
    setMinimumWidth(fontMetrics().horizontalAdvance(windowTitle()) + kTitleBarButtons);
}

BOOL CPasswordDlg::SetItemText(int nControlId, LPCTSTR pszText)
{
    // FALSE tells the caller that no other control takes a text here.
    if (nControlId != IDC_LABEL)
        return FALSE;
    m_pLabel->setText(QString::fromWCharArray(pszText));
    return TRUE;
}

void CPasswordDlg::DoDataExchange(BOOL bSaveAndValidate)
{
    // TRUE moves the field into m_strTyped, FALSE moves m_strTyped into the field.
    if (bSaveAndValidate)
        m_strTyped = CString(m_pEdit->text().toStdWString());
    else
        m_pEdit->setText(QString::fromStdWString(m_strTyped.Str()));
}

// The order of the two checks matters: if the expected record does not match, the stored one is
// not checked, and so not replaced either.
BOOL CPasswordDlg::IsPassword(const CString& strTyped) const
{
    // Each record carries its own salt: the typed text is verified against
    // the caller's record and against the stored one, so a record that is
    // not the setting any more matches nothing. The stored check may
    // replace an old clear text record by its hash.
    return MatchesSetupKeyRecord(m_strExpected, strTyped) && CTools::VerifySetupKey(strTyped);
}

void CPasswordDlg::OnOK()
{
    DoDataExchange(TRUE);
    if (IsPassword(m_strTyped))
    {
        done(QDialog::Accepted);
        return;
    }
    // The member is emptied before the exchange, which then clears the field; the other way round
    // the wrong text would remain visible.
    m_strTyped.Empty();
    DoDataExchange(FALSE);
    ZavMessageBox(WrongPasswordText(),
                  CString(windowTitle().toStdWString()) + L" - [PasswordDlg 1]",
                  MB_OK | MB_ICONEXCLAMATION);
    // Focus returns to the field once the message box is closed, ready for the next try.
    m_pEdit->setFocus();
}

CString CPasswordDlg::WrongPasswordText() const
{
    const CString strFile =
        CTools::GetLanguageFilePath(m_nLanguage, CString(ZavText::kLanguageFileBase));
    const CString str =
        CTools::GetText(strFile, CString(ZavText::kEditorTexte), nullptr, IDC_WRONG_TEXT, false);
    // Without a text from the language file a built-in one is used, English for language 1 and
    // German for every other index.
    if (!str.IsEmpty())
        return str;
    return m_nLanguage == 1 ? CString(L"The password is wrong.")
                            : CString(L"Das Passwort ist falsch.");
}

void CPasswordDlg::OnCancel() { done(QDialog::Rejected); }

void CPasswordDlg::showEvent(QShowEvent* pEvent)
{
    QDialog::showEvent(pEvent);
    // Set on each showing, so typing can start at once whichever widget had the focus before.
    m_pEdit->setFocus();
}
