// CQtAppDialogs: the file dialogs on Qt.
#include "app/CAppDialogs.h"

#include "app/FileDialogTexts.h"
#include "app/QtText.h"
#include "platform/Paths.h"

#include <QApplication>
#include <QFileDialog>

namespace
{
QString StartFolder(const CString& strFolder)
{
    return strFolder.IsEmpty() ? QString() : ToQt(ZavResolvePath(strFolder));
}

// The extension that New and Save As give a name typed without one, so that
// the program can open the file it wrote; a typed one stays as it is.
const QString kZavSuffix = QStringLiteral("zav");

// A non-native dialog in the program's language; the chosen files, none
// when it was cancelled.
QStringList Run(const CString& strTitle, const QString& start, QFileDialog::AcceptMode mode,
                QFileDialog::FileMode fileMode, bool bConfirmOverwrite = true)
{
    QFileDialog dlg(QApplication::activeWindow(), ToQt(strTitle), start,
                    FileDialogTexts::ZavFilter());
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    dlg.setOption(QFileDialog::DontConfirmOverwrite, !bConfirmOverwrite);
    dlg.setAcceptMode(mode);
    dlg.setFileMode(fileMode);
    if (mode == QFileDialog::AcceptSave)
        dlg.setDefaultSuffix(kZavSuffix);
    FileDialogTexts::Apply(dlg);
    return dlg.exec() == QDialog::Accepted ? dlg.selectedFiles() : QStringList();
}

CString First(const QStringList& files)
{
    return files.isEmpty() ? CString() : FromQt(files.front());
}
} // namespace

std::vector<CString> CQtAppDialogs::ChooseOpenFiles(const CString& strTitle,
                                                    const CString& strFolder, bool bMultiple)
{
    std::vector<CString> files;
    for (const QString& s : Run(strTitle, StartFolder(strFolder), QFileDialog::AcceptOpen,
                                bMultiple ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile))
        files.push_back(FromQt(s));
    return files;
}

CString CQtAppDialogs::ChooseNewFile(const CString& strTitle, const CString& strFolder)
{
    return First(Run(strTitle, StartFolder(strFolder), QFileDialog::AcceptSave,
                     QFileDialog::AnyFile, false));
}

CString CQtAppDialogs::ChooseSaveAs(const CString& strTitle, const CString& strFolder,
                                    const CString& strName)
{
    QString start = StartFolder(strFolder);
    if (!start.isEmpty())
        start += QLatin1Char('/');
    // A name without extension gets the element files' one.
    start += ToQt(strName);
    if (!ToQt(strName).contains(QLatin1Char('.')))
        start += QLatin1Char('.') + kZavSuffix;
    return First(Run(strTitle, start, QFileDialog::AcceptSave, QFileDialog::AnyFile));
}
