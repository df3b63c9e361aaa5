// Qt dialogs and message boxes of the converter window (see CFormDialogs.h).
#include "convzav/window/CFormDialogs.h"

#include <QFileDialog>
#include <QMessageBox>

namespace
{

// The literal is UTF-8 bytes, so each message box converts it with fromUtf8 before showing it as
// its title.
const char* const kCaption = "RELK - Einzelstab-ZAV-Konverter";

} // namespace

QString CFormDialogs::ChooseImportFile(QWidget* pParent, const QString& strTitle,
                                       const QString& strStartFolder)
{
    QFileDialog dialog(pParent, strTitle, strStartFolder, QStringLiteral("BTL (*.BTL)"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setSizeGripEnabled(true);
    // Cancelling and accepting without a selection both give an empty text, which callers test
    // with isEmpty. ExistingFile mode lets the user pick one file at most, so the first entry is
    // the whole selection.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

QString CFormDialogs::ChooseFolder(QWidget* pParent, const QString& strStartFolder)
{
    return QFileDialog::getExistingDirectory(pParent, QString::fromUtf8("Exportpfad"),
                                             strStartFolder);
}

void CFormDialogs::Warning(QWidget* pParent, const QString& strText)
{
    QMessageBox::warning(pParent, QString::fromUtf8(kCaption), strText, QMessageBox::Ok);
}

void CFormDialogs::Information(QWidget* pParent, const QString& strText)
{
    QMessageBox::information(pParent, QString::fromUtf8(kCaption), strText, QMessageBox::Ok);
}

bool CFormDialogs::Question(QWidget* pParent, const QString& strText)
{
    // No is the default button, so pressing Enter without choosing does not confirm. The answer is
    // compared with Yes, so any other way of leaving the box counts as a refusal.
    return QMessageBox::question(pParent, QString::fromUtf8(kCaption), strText,
                                 QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
}
