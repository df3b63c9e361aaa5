// CLoadProgressDialog: fed by the reader's hook. The read cannot be
// cancelled: a read stopped halfway would leave half an element, so the
// dialog has no Cancel button and takes no input.
#include "app/CLoadProgressDialog.h"

#include "app/AppText.h"
#include "app/QtText.h"
#include "zavfile/CLoadProgress.h"

#include <QApplication>
#include <QProgressDialog>

namespace
{
constexpr int kReadingText = 21937; // "Reading %1"
} // namespace

CLoadProgressDialog::CLoadProgressDialog(const CString& strPath) : m_strPath(strPath)
{
    CLoadProgress::Set([this](size_t nDone, size_t nTotal) { Show(nDone, nTotal); });
}

CLoadProgressDialog::~CLoadProgressDialog() { CLoadProgress::Set(nullptr); }

void CLoadProgressDialog::Show(size_t nDone, size_t nTotal)
{
    if (nTotal < kLeastLines)
        return;
    if (!m_pDialog)
    {
        CString text = AppText::Get(kReadingText);
        text.Replace(L"%1", m_strPath);
        m_pDialog = std::make_unique<QProgressDialog>(
            ToQt(text), QString(), 0, static_cast<int>(nTotal), QApplication::activeWindow());
        m_pDialog->setWindowTitle(ToQt(text));
        m_pDialog->setWindowModality(Qt::ApplicationModal);
        m_pDialog->setMinimumDuration(0);
        m_pDialog->setAutoClose(false);
        m_pDialog->setAutoReset(false); // a full bar stays full until the read ends
        m_pDialog->show();
    }
    m_pDialog->setValue(static_cast<int>(nDone));
    // Paint and window-system events only: the element is not attached to
    // any window while it is read, and no key or click may start a command.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
