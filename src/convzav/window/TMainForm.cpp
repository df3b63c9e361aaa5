// The converter window (see TMainForm.h). Geometry in pixels at 96 dpi.
#include "convzav/window/TMainForm.h"

#include "convzav/core/CCommandLine.h"
#include "convzav/core/CConvRun.h"
#include "convzav/core/CConvSettings.h"
#include "convzav/core/ConvText.h"
#include "convzav/window/CFormDialogs.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolButton>

namespace
{


// The length is passed along, so the conversion does not depend on a terminating zero. Together
// with ToBytes this is the border between the window's QString and the byte strings of the core.
QString FromBytes(const std::string& str)
{
    return QString::fromLocal8Bit(str.data(), static_cast<qsizetype>(str.size()));
}
// Characters the local 8-bit encoding cannot represent do not survive this step, so a text comes
// back through FromBytes unchanged only when that encoding covers it.
std::string ToBytes(const QString& str) { return str.toLocal8Bit().toStdString(); }

// The 16 x 16 picture of an open yellow folder on the two speed buttons.
QPixmap FolderPicture()
{
    // A new pixmap has undefined content, so it is filled first; everything outside the two
    // polygons stays transparent on the button.
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(QColor(0, 0, 0));
    painter.setBrush(QColor(128, 128, 0));
    painter.drawPolygon(QPolygon(
        {QPoint(1, 3), QPoint(5, 3), QPoint(6, 4), QPoint(12, 4), QPoint(12, 13), QPoint(1, 13)}));
    // The front is painted second and covers the back from row 7 down, so only rows 3 to 6 of the
    // darker back stay visible along the top.
    painter.setBrush(QColor(255, 255, 0));
    painter.drawPolygon(QPolygon({QPoint(3, 7), QPoint(15, 7), QPoint(12, 13), QPoint(1, 13)}));
    return pixmap;
}

} // namespace

// The order of the steps matters: SetTabOrder and FormCreate use the control pointers, which are
// null until CreateFormControls has run. CustomizeWindowHint switches off the default title bar
// buttons, so only the ones named here appear; there is no maximise button, in keeping with the
// fixed size.
TMainForm::TMainForm(std::unique_ptr<CFormDialogs> pDialogs, QWidget* pParent)
    : QWidget(pParent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                           Qt::WindowCloseButtonHint),
      m_pDialogs(pDialogs ? std::move(pDialogs) : std::make_unique<CFormDialogs>())
{
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("RELK - Einzelstab-ZAV-Konverter"));
    // The controls are placed at absolute pixel positions without a layout, so nothing would
    // follow a change of the window size.
    setFixedSize(539, 319);
    // The font is set before any control exists, so that controls inherit it. Its size is in
    // pixels like the geometry; a size in points would grow with the screen's dpi and overrun the
    // fixed rectangles.
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(13);
    setFont(font);
    CreateFormControls();
    SetTabOrder();
    auto* pHelp = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(pHelp, &QShortcut::activated, this, &TMainForm::FormKeyDown);
    // Subtracting the window's own centre turns the screen centre into the top left corner: on a
    // free area of 1920 x 1080 at the origin this is (959, 539) - (269, 159) = (690, 380). Without
    // a primary screen the position is left to the window system.
    if (const QScreen* pScreen = QGuiApplication::primaryScreen())
        move(pScreen->availableGeometry().center() - rect().center());
    FormCreate();
}

TMainForm::~TMainForm() = default;

void TMainForm::FormCreate()
{
    m_strDialogFileName.clear();
    // Index 6 is Edit7, the field labelled "Zusatzdaten (ELB) :"; the other six header fields
    // start empty.
    m_apHeaderEdits[6]->setText(QStringLiteral("INNENWAND"));
    m_bSamePosition = false;
    ImportEdit->setFocus();
}

void TMainForm::CreateFormControls()
{
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setGeometry(24, 24, 489, 233);
    CreateFirstPage();
    CreateSecondPage();
    PageControl1->setCurrentIndex(0);

    StartBtn = new QPushButton(QStringLiteral("&Start"), this);
    StartBtn->setObjectName(QStringLiteral("StartBtn"));
    StartBtn->setGeometry(356, 268, 75, 25);
    connect(StartBtn, &QPushButton::clicked, this, &TMainForm::StartBtnClick);
    EndBtn = new QPushButton(QStringLiteral("&Beenden"), this);
    EndBtn->setObjectName(QStringLiteral("EndBtn"));
    EndBtn->setGeometry(446, 268, 75, 25);
    connect(EndBtn, &QPushButton::clicked, this, &TMainForm::EndBtnClick);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    StatusBar1->setGeometry(1, 297, 161, 21);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setGeometry(161, 299, 376, 19);
    ProgressBar1->setTextVisible(false);
    // This range only serves until the first run, because InitProgress sets a new one from the
    // number of records.
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
}

void TMainForm::CreateFirstPage()
{
    TabSheet1 = new QWidget;
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    // The page has no parent until addTab hands it to the tab widget. Doing this before the fields
    // are added lets the labels inherit the form's font, which AddLabelledEdit needs when it
    // measures them.
    PageControl1->addTab(TabSheet1, QStringLiteral("Konvertierung"));
    ImportEdit = AddLabelledEdit(TabSheet1, "ImportEdit", "Importdatei :", QRect(120, 32, 273, 21));
    ImportBtn = AddFolderButton(TabSheet1, "ImportBtn", QRect(392, 32, 23, 22));
    connect(ImportBtn, &QToolButton::clicked, this, &TMainForm::ImportBtnClick);
    ExportEdit = AddLabelledEdit(TabSheet1, "ExportEdit", "Exportpfad :", QRect(120, 67, 273, 21));
    ExportBtn = AddFolderButton(TabSheet1, "ExportBtn", QRect(392, 67, 23, 22));
    connect(ExportBtn, &QToolButton::clicked, this, &TMainForm::ExportBtnClick);
    AnzEdit = AddLabelledEdit(TabSheet1, "AnzEdit",
                              "Anzahl der Bauteile pro Datei :", QRect(352, 102, 40, 21));
    AnzEdit->setText(QStringLiteral("10"));
    SamePosBox =
        new QCheckBox(QStringLiteral("Identische Bauteile auf gleiche Position setzen"), TabSheet1);
    SamePosBox->setObjectName(QStringLiteral("SamePosBox"));
    SamePosBox->setGeometry(40, 137, 321, 20);
    connect(SamePosBox, &QCheckBox::clicked, this, &TMainForm::SamePosBoxClick);
}

void TMainForm::CreateSecondPage()
{
    TabSheet2 = new QWidget;
    TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
    PageControl1->addTab(TabSheet2, QStringLiteral("Kopfdaten"));
    // The order of the labels fixes the meaning of each index: StartBtnClick copies field i to
    // header text i of the settings, so moving a label alone would put its text in another header
    // entry.
    const char* const apszLabels[] = {
        "Bauvorh.-Nr :", "Bauvorhaben :",      "Ort :", "Bearbeiter :", "Kunden-Nr. :",
        "Kunden Name :", "Zusatzdaten (ELB) :"};
    // Rows are 24 pixels apart: Edit1 lies at y = 24 and Edit7, with i = 6, at y = 168.
    for (int i = 0; i < 7; ++i)
    {
        const std::string strName = "Edit" + std::to_string(i + 1);
        m_apHeaderEdits[static_cast<std::size_t>(i)] = AddLabelledEdit(
            TabSheet2, strName.c_str(), apszLabels[i], QRect(144, 24 + 24 * i, 273, 21));
    }
}

QLineEdit* TMainForm::AddLabelledEdit(QWidget* pPage, const char* pszName, const char* pszLabel,
                                      QRect rect)
{
    auto* pEdit = new QLineEdit(pPage);
    pEdit->setObjectName(QString::fromLatin1(pszName));
    pEdit->setGeometry(rect);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    pEdit->setFont(font);
    auto* pLabel = new QLabel(QString::fromUtf8(pszLabel), pPage);
    pLabel->setObjectName(QString::fromLatin1(pszName) + QStringLiteral("Label"));
    pLabel->setBuddy(pEdit);
    // The label must have its final size before it is moved, because its right edge is to end 10
    // pixels before the field. With a field at x = 120 and a label 60 wide, the label starts at
    // 120 - 10 - 60 = 50.
    pLabel->adjustSize();
    pLabel->move(rect.left() - 10 - pLabel->width(),
                 rect.top() + (rect.height() - pLabel->height()) / 2);
    return pEdit;
}

QToolButton* TMainForm::AddFolderButton(QWidget* pPage, const char* pszName, QRect rect)
{
    auto* pButton = new QToolButton(pPage);
    pButton->setObjectName(QString::fromLatin1(pszName));
    pButton->setGeometry(rect);
    pButton->setAutoRaise(true);
    pButton->setFocusPolicy(Qt::NoFocus); // speed buttons take no focus
    pButton->setIcon(QIcon(FolderPicture()));
    pButton->setIconSize(QSize(16, 16));
    return pButton;
}

void TMainForm::SetTabOrder()
{
    // The folder buttons are left out because they take no focus. The fields of both pages form
    // one chain; Qt passes over those on the hidden page.
    QWidget* const apOrder[] = {PageControl1,       ImportEdit,
                                ExportEdit,         AnzEdit,
                                SamePosBox,         m_apHeaderEdits[0],
                                m_apHeaderEdits[1], m_apHeaderEdits[2],
                                m_apHeaderEdits[3], m_apHeaderEdits[4],
                                m_apHeaderEdits[5], m_apHeaderEdits[6],
                                StartBtn,           EndBtn};
    // Each call links one neighbouring pair, so the loop starts at the second entry.
    for (std::size_t i = 1; i < std::size(apOrder); ++i)
        setTabOrder(apOrder[i - 1], apOrder[i]);
}

void TMainForm::ApplyCommandLine(const CCommandLine& commandLine)
{
    // setChecked does not emit clicked, so SamePosBoxClick does not run here and the mirror field
    // has to be set separately.
    SamePosBox->setChecked(commandLine.IsSamePosition());
    m_bSamePosition = commandLine.IsSamePosition();
}

int TMainForm::GetPartsPerFile() const
{
    return CConvRun::GetPartsPerFile(ToBytes(AnzEdit->text()));
}

void TMainForm::FormKeyDown()
{
    m_pDialogs->Information(this, QStringLiteral("RELK - Einzelstab-ZAV-Konverter\nVersion 1.0"));
}

void TMainForm::ImportBtnClick()
{
    QString strStart;
    if (!ImportEdit->text().isEmpty())
    {
        // With a path in the field, the remembered name is dropped, so a cancelled dialog cannot
        // fill the export folder from an earlier choice. With an empty field the remembered name
        // stays and can still do so.
        m_strDialogFileName.clear();
        const QFileInfo info(ImportEdit->text());
        // A folder is used as it stands, anything else by its parent, whether or not the file
        // exists: "/data/x.btl" starts in "/data", a bare "x.btl" in ".".
        strStart = info.isDir() ? info.filePath() : info.path();
    }
    const QString strChosen = m_pDialogs->ChooseImportFile(
        this, QStringLiteral("Auswahl der zu konvertierenden Datei"), strStart);
    if (!strChosen.isEmpty())
    {
        m_strDialogFileName = QFileInfo(strChosen).absoluteFilePath();
        ImportEdit->setText(m_strDialogFileName);
    }
    // Only an empty export field is filled, so a folder the user entered is kept. On POSIX
    // "/data/x.btl" gives "/data/".
    if (ExportEdit->text().isEmpty() && !m_strDialogFileName.isEmpty())
        ExportEdit->setText(
            FromBytes(IncludePathDelimiter(ToBytes(QFileInfo(m_strDialogFileName).path()))));
}

void TMainForm::ExportBtnClick()
{
    const QString strFolder = m_pDialogs->ChooseFolder(this, ExportEdit->text());
    // A cancelled dialog leaves the field as it is. A chosen folder gets its trailing separator,
    // as in ImportBtnClick.
    if (!strFolder.isEmpty())
        ExportEdit->setText(FromBytes(IncludePathDelimiter(ToBytes(strFolder))));
}

// A run reads m_bSamePosition and not the box, so code that changes the box must keep both in
// step.
void TMainForm::SamePosBoxClick() { m_bSamePosition = SamePosBox->isChecked(); }

// Closing only hides the form, which lives on the stack of RunWindow; the event loop there then
// ends because the last window has closed.
void TMainForm::EndBtnClick() { close(); }
