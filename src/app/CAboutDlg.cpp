// CAboutDlg: the dialog's controls, with the program icon and the
// picture drawn at run time (no picture files to ship).
#include "app/CAboutDlg.h"

#include "app/AppIds.h"
#include "app/AppText.h"
#include "app/QtText.h"
#include "core/ZavConstants.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace
{
// Builds the About dialog and paints its pictures in code. DrawWall scales one wall drawing to any
// rectangle, and both ProgramIcon and Picture use it. The constructor fetches the texts by id
// through AppText and arranges them in a grid with the icon on the left, texts and picture in the
// middle and the button on the right. The texts are read once, so an open dialog keeps its
// language.
const QColor kTimber(196, 150, 90);
const QColor kBoard(235, 230, 215);

// A wall element seen from the front: sill, top plate and studs over a board.
void DrawWall(QPainter& p, const QRectF& rc)
{
    p.fillRect(rc, kBoard);
    // One eighth of the height serves as the thickness of plates and studs alike.
    const double t = rc.height() / 8;
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(kTimber);
    p.drawRect(QRectF(rc.left(), rc.bottom() - t, rc.width(), t));
    p.drawRect(QRectF(rc.left(), rc.top(), rc.width(), t));
    for (int i = 0; i < 4; ++i)
    {
        // Spreads four studs so that the outer ones end flush with the wall. For the icon, 28 wide
        // with t = 3, they start at 2, 10.33, 18.67 and 27, and the last ends at 30.
        const double x = rc.left() + i * (rc.width() - t) / 3;
        p.drawRect(QRectF(x, rc.top() + t, t, rc.height() - 2 * t));
    }
}
} // namespace

QPixmap CAboutDlg::ProgramIcon()
{
    QPixmap pm(32, 32);
    // A new pixmap has undefined content, so it is cleared before drawing.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    DrawWall(p, QRectF(2, 4, 28, 24));
    return pm;
}

QPixmap CAboutDlg::Picture()
{
    // Bitmap 228: 156 x 37 dialog units at 8 point Arial.
    QPixmap pm(234, 60);
    pm.fill(Qt::white);
    QPainter p(&pm);
    DrawWall(p, QRectF(4, 4, 72, 52));
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(22);
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor(40, 60, 120));
    // The text starts at 84, clear of the wall that ends at 76.
    p.drawText(QRectF(84, 0, 146, 60), Qt::AlignVCenter | Qt::AlignLeft,
               QStringLiteral("ZavEditor"));
    return pm;
}

CAboutDlg::CAboutDlg(QWidget* pParent) : QDialog(pParent)
{
    setWindowTitle(ToQt(AppText::Get(AppTextId::kAboutCaption)));
    setWindowIcon(QIcon(ProgramIcon()));
    auto* pLayout = new QGridLayout(this);
    // The dialog is the parent of each widget created here and deletes them with itself.
    auto* pIcon = new QLabel(this);
    pIcon->setObjectName(QStringLiteral("ProgramIcon"));
    pIcon->setPixmap(ProgramIcon());
    pLayout->addWidget(pIcon, 0, 0, 2, 1, Qt::AlignTop);
    auto* pVersion = new QLabel(VersionLine(), this);
    pVersion->setObjectName(QStringLiteral("Control1319"));
    pVersion->setTextFormat(Qt::PlainText); // no prefix characters
    pLayout->addWidget(pVersion, 0, 1);
    auto* pNotice = new QLabel(ToQt(AppText::Get(AppTextId::kMakerNotice)), this);
    pNotice->setObjectName(QStringLiteral("Control1321"));
    pLayout->addWidget(pNotice, 1, 1);
    auto* pPicture = new QLabel(this);
    pPicture->setObjectName(QStringLiteral("Bitmap228"));
    pPicture->setPixmap(Picture());
    pLayout->addWidget(pPicture, 2, 1, Qt::AlignHCenter);
    auto* pWeb = new QLabel(QString::fromWCharArray(kWebAddress), this);
    pWeb->setObjectName(QStringLiteral("WebAddress"));
    pWeb->setWordWrap(false);
    pLayout->addWidget(pWeb, 3, 1, Qt::AlignHCenter);
    auto* pButtons = new QDialogButtonBox(QDialogButtonBox::Ok, Qt::Vertical, this);
    connect(pButtons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    pLayout->addWidget(pButtons, 0, 2, 2, 1, Qt::AlignTop);
}

QString CAboutDlg::VersionLine()
{
    // Date and time are those of compiling this source file, so a build that does not recompile it
    // shows the older time.
    return QStringLiteral("ZavEditor Professional Version ") +
           QString::fromWCharArray(ZavText::kVersion) + QLatin1Char(' ') +
           QStringLiteral(__DATE__ " " __TIME__);
}
