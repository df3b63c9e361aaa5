// CQtAppDialogs: the file dialogs on Qt.
#include "app/CAppDialogs.h"

#include "app/QtText.h"
#include "platform/Paths.h"

#include <QApplication>
#include <QFileDialog>

namespace
{
const char* const kFilter = "Zav Files (*.zav *.ZAV);;All Files (*)";

QString StartFolder(const CString& strFolder)
{
    return strFolder.IsEmpty() ? QString() : ToQt(ZavResolvePath(strFolder));
}

QFileDialog::Options Options() { return QFileDialog::DontUseNativeDialog; }
} // namespace

std::vector<CString> CQtAppDialogs::ChooseOpenFiles(const CString& strTitle,
                                                    const CString& strFolder, bool bMultiple)
{
    std::vector<CString> files;
    QWidget* pParent = QApplication::activeWindow();
    const QString filter = QString::fromLatin1(kFilter);
    if (bMultiple)
    {
        for (const QString& s : QFileDialog::getOpenFileNames(
                 pParent, ToQt(strTitle), StartFolder(strFolder), filter, nullptr, Options()))
            files.push_back(FromQt(s));
        return files;
    }
    const QString s = QFileDialog::getOpenFileName(pParent, ToQt(strTitle), StartFolder(strFolder),
                                                   filter, nullptr, Options());
    if (!s.isEmpty())
        files.push_back(FromQt(s));
    return files;
}

CString CQtAppDialogs::ChooseNewFile(const CString& strTitle, const CString& strFolder)
{
    return FromQt(QFileDialog::getSaveFileName(
        QApplication::activeWindow(), ToQt(strTitle), StartFolder(strFolder),
        QString::fromLatin1(kFilter), nullptr, Options() | QFileDialog::DontConfirmOverwrite));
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
        start += QStringLiteral(".ZAV");
    return FromQt(QFileDialog::getSaveFileName(QApplication::activeWindow(), ToQt(strTitle), start,
                                               QString::fromLatin1(kFilter), nullptr, Options()));
}
