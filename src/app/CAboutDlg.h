// CAboutDlg: the About dialog: caption from the language texts, the
// version line with the build time, the maker's notice and OK.
#pragma once

#include <QDialog>

class CAboutDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CAboutDlg(QWidget* pParent = nullptr);
    static QString VersionLine();
};
