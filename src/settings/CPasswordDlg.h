// CPasswordDlg: asks for the settings password before the display pages of
// the settings sheet are opened. The expected text is the stored password
// record (hashed, CTools::GetSetupKey); a typed text is accepted when it is
// that password, letter case ignored. A wrong text is said so, the field is
// emptied and the dialog waits for another try.
#pragma once

#include "core/CDialogTextTarget.h"
#include "platform/CString.h"
#include "platform/WinTypes.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QShowEvent;

class CPasswordDlg : public QDialog, public CDialogTextTarget
{
public:
    static constexpr int kTemplateId = 500;
    static constexpr int IDC_LABEL = 22361;
    static constexpr int IDC_CAPTION_TEXT = 22362;
    static constexpr int IDC_PASSWORD = 14445;
    static constexpr int IDC_WRONG_TEXT = 22368;

    explicit CPasswordDlg(QWidget* pParent = nullptr);

    // The password record the typed text must match.
    void SetExpected(const CString& strExpected) { m_strExpected = strExpected; }
    const CString& GetExpected() const { return m_strExpected; }
    // The language (index into the language codes) of the texts.
    void SetLanguage(int nLanguage) { m_nLanguage = nLanguage; }
    int GetLanguage() const { return m_nLanguage; }
    const CString& GetTyped() const { return m_strTyped; }

    // Shows the dialog modally: IDOK once the password is accepted,
    // IDCANCEL for Cancel, Escape or the close box.
    int DoModal();

    BOOL OnInitDialog();
    void TranslateTexts();
    // OK or Enter: ends with IDOK when the typed text is the password,
    // otherwise says so, empties the field and stays open.
    void OnOK();
    void OnCancel();

    // CDialogTextTarget: the label is the one item with a language text.
    BOOL SetItemText(int nControlId, LPCTSTR pszText) override;

protected:
    void showEvent(QShowEvent* pEvent) override;

private:
    BOOL IsPassword(const CString& strTyped) const;
    CString WrongPasswordText() const;
    void DoDataExchange(BOOL bSaveAndValidate);

    CString m_strTyped;
    CString m_strExpected;
    int m_nLanguage = 0;
    QLabel* m_pLabel = nullptr;
    QLineEdit* m_pEdit = nullptr;
};
