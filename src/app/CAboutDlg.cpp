// CAboutDlg: the dialog's controls.
#include "app/CAboutDlg.h"

#include "app/AppIds.h"
#include "app/AppText.h"
#include "app/QtText.h"
#include "core/ZavConstants.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

CAboutDlg::CAboutDlg(QWidget* pParent) : QDialog(pParent)
{
    setWindowTitle(ToQt(AppText::Get(AppTextId::kAboutCaption)));
    auto* pLayout = new QVBoxLayout(this);
    auto* pVersion = new QLabel(VersionLine(), this);
    pVersion->setObjectName(QStringLiteral("Control1319"));
    pLayout->addWidget(pVersion);
    auto* pNotice = new QLabel(ToQt(AppText::Get(AppTextId::kMakerNotice)), this);
    pNotice->setObjectName(QStringLiteral("Control1321"));
    pLayout->addWidget(pNotice);
    auto* pButtons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(pButtons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    pLayout->addWidget(pButtons);
}

QString CAboutDlg::VersionLine()
{
    return QStringLiteral("ZavEditor Professional Version ") +
           QString::fromWCharArray(ZavText::kVersion) + QLatin1Char(' ') +
           QStringLiteral(__DATE__ " " __TIME__);
}
