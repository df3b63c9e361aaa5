// CAboutDlg: the About dialog: caption from the language texts, the
// program icon, the version line with the build time, the maker's notice,
// the program's picture, the web address and OK.
#pragma once

#include <QDialog>
#include <QPixmap>

class CAboutDlg : public QDialog
{
    Q_OBJECT
public:
    static constexpr const wchar_t* kWebAddress = L"www.zaveditor.example";

    explicit CAboutDlg(QWidget* pParent = nullptr);
    static QString VersionLine();
    static QPixmap ProgramIcon();
    // The picture of the dialog (bitmap 228).
    static QPixmap Picture();
};
