// The converter window on Qt's offscreen platform: controls, defaults, tab
// order, the buttons' handlers and a conversion run through the form.
#include "convzav/window/TMainForm.h"

#include "../core/ConvTestUtil.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

namespace fs = std::filesystem;

namespace
{

// Drives the real TMainForm without a screen or modal dialogs. App supplies the one QApplication,
// and the fixture hands each form a CFakeDialogs that logs calls and returns preset answers. A
// test fills widgets found by object name, clicks a button, then checks the widgets, the dialog
// log or the files in its temporary folder. The log keeps growing within a test, so later checks
// depend on how many calls came before.
QApplication& App()
{
    // QApplication keeps references to argc and argv, so both must stay valid as long as it lives;
    // static storage sees to that.
    static int s_nArgc = 1;
    static char s_szName[] = "test_convzav_window";
    static char* s_apszArgv[] = {s_szName, nullptr};
    // The platform is chosen when QApplication is constructed, so this must come first. A platform
    // already set in the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication s_app(s_nArgc, s_apszArgv);
    return s_app;
}

// Stands in for the modal dialogs, which would block a test until a user answered. Calls are
// logged with a prefix for their kind (W:, I:, Q:, folder @), while the import file chooser logs
// its title. With its answers untouched it acts like a user who cancels both choosers and answers
// No.
struct CFakeDialogs : CFormDialogs
{
    QString ChooseImportFile(QWidget*, const QString& strTitle, const QString& strStart) override
    {
        astrCalls.push_back(strTitle + QStringLiteral(" @") + strStart);
        return strImportAnswer;
    }
    QString ChooseFolder(QWidget*, const QString& strStart) override
    {
        astrCalls.push_back(QStringLiteral("folder @") + strStart);
        return strFolderAnswer;
    }
    void Warning(QWidget*, const QString& strText) override
    {
        astrCalls.push_back(QStringLiteral("W:") + strText);
    }
    void Information(QWidget*, const QString& strText) override
    {
        astrCalls.push_back(QStringLiteral("I:") + strText);
    }
    bool Question(QWidget*, const QString& strText) override
    {
        astrCalls.push_back(QStringLiteral("Q:") + strText);
        return bYes;
    }
    QStringList astrCalls;
    QString strImportAnswer, strFolderAnswer;
    bool bYes = false;
};

class MainFormTest : public ::testing::Test
{
protected:
    MainFormTest()
    {
        // Widgets cannot be created before the application object exists.
        App();
        auto pDialogs = std::make_unique<CFakeDialogs>();
        // Taken before the move, which leaves the local pointer empty.
        m_pDialogs = pDialogs.get();
        m_pForm = std::make_unique<TMainForm>(std::move(pDialogs));
    }
    template <typename T>
    T* Find(const char* pszName) const
    {
        // EXPECT rather than ASSERT, since a failing ASSERT returns without a value and this
        // function has to return one. The failure names the widget, and null goes to the caller.
        T* pWidget = m_pForm->findChild<T*>(QString::fromLatin1(pszName));
        EXPECT_NE(pWidget, nullptr) << pszName;
        return pWidget;
    }
    QString Q(const fs::path& path) const { return QString::fromStdString(path.string()); }

    CFakeDialogs* m_pDialogs = nullptr; // owned by the form
    std::unique_ptr<TMainForm> m_pForm;
    convtest::CTempFolder m_temp;
};

TEST_F(MainFormTest, ControlsAndDefaults)
{
    EXPECT_EQ(m_pForm->windowTitle(), QStringLiteral("RELK - Einzelstab-ZAV-Konverter"));
    EXPECT_EQ(m_pForm->size(), QSize(539, 319));
    auto* pPages = Find<QTabWidget>("PageControl1");
    ASSERT_EQ(pPages->count(), 2);
    EXPECT_EQ(pPages->tabText(0), QStringLiteral("Konvertierung"));
    EXPECT_EQ(pPages->tabText(1), QStringLiteral("Kopfdaten"));
    EXPECT_EQ(pPages->currentIndex(), 0);
    EXPECT_EQ(pPages->geometry(), QRect(24, 24, 489, 233));
    EXPECT_EQ(Find<QLineEdit>("ImportEdit")->geometry(), QRect(120, 32, 273, 21));
    EXPECT_EQ(Find<QToolButton>("ImportBtn")->geometry(), QRect(392, 32, 23, 22));
    EXPECT_EQ(Find<QLineEdit>("AnzEdit")->geometry(), QRect(352, 102, 40, 21));
    EXPECT_EQ(Find<QPushButton>("StartBtn")->geometry(), QRect(356, 268, 75, 25));
    EXPECT_EQ(Find<QProgressBar>("ProgressBar1")->geometry(), QRect(161, 299, 376, 19));
    EXPECT_EQ(Find<QStatusBar>("StatusBar1")->geometry(), QRect(1, 297, 161, 21));

    const std::pair<const char*, const char*> aLabels[] = {
        {"ImportEdit", "Importdatei :"},
        {"ExportEdit", "Exportpfad :"},
        {"AnzEdit", "Anzahl der Bauteile pro Datei :"},
        {"Edit1", "Bauvorh.-Nr :"},
        {"Edit3", "Ort :"},
        {"Edit6", "Kunden Name :"},
        {"Edit7", "Zusatzdaten (ELB) :"},
    };
    for (const auto& [pszEdit, pszLabel] : aLabels)
    {
        auto* pLabel = Find<QLabel>((std::string(pszEdit) + "Label").c_str());
        EXPECT_EQ(pLabel->text(), QString::fromUtf8(pszLabel));
        // QRect::right() is left plus width minus 1, so the added 1 gives the first column past
        // the label and the 10 is the gap. For ImportEdit at x 120 the label's right() must be
        // 109.
        EXPECT_EQ(pLabel->geometry().right() + 1 + 10, Find<QLineEdit>(pszEdit)->x()) << pszEdit;
    }
    EXPECT_EQ(Find<QLineEdit>("ImportEdit")->text(), QString());
    EXPECT_EQ(Find<QLineEdit>("AnzEdit")->text(), QStringLiteral("10"));
    EXPECT_EQ(Find<QLineEdit>("Edit7")->text(), QStringLiteral("INNENWAND"));
    EXPECT_FALSE(Find<QCheckBox>("SamePosBox")->isChecked());
    EXPECT_EQ(Find<QCheckBox>("SamePosBox")->text(),
              QStringLiteral("Identische Bauteile auf gleiche Position setzen"));
    EXPECT_EQ(Find<QPushButton>("StartBtn")->text(), QStringLiteral("&Start"));
    EXPECT_EQ(Find<QPushButton>("EndBtn")->text(), QStringLiteral("&Beenden"));
    // focusWidget() reports the child chosen for the focus even though the form is never shown.
    EXPECT_EQ(m_pForm->focusWidget(), Find<QLineEdit>("ImportEdit"));
    EXPECT_EQ(m_pForm->GetPartsPerFile(), 10);
    // Text that is not a number yields 10, the same as the default.
    Find<QLineEdit>("AnzEdit")->setText(QStringLiteral("abc"));
    EXPECT_EQ(m_pForm->GetPartsPerFile(), 10);
}

TEST_F(MainFormTest, TabOrder)
{
    const QStringList astrExpected = {
        "PageControl1", "ImportEdit", "ExportEdit", "AnzEdit", "SamePosBox", "Edit1",    "Edit2",
        "Edit3",        "Edit4",      "Edit5",      "Edit6",   "Edit7",      "StartBtn", "EndBtn"};
    QStringList astrOrder;
    // The walk starts at the tab bar, the part of a QTabWidget that takes the focus, and records
    // it under the tab widget's name.
    QWidget* pWidget = Find<QTabWidget>("PageControl1")->findChild<QTabBar*>();
    // The focus chain is a ring, so the limit of 100 steps ends the walk if an expected name never
    // turns up.
    for (int i = 0; i < 100 && astrOrder.size() < astrExpected.size(); ++i)
    {
        if (pWidget->focusPolicy() & Qt::TabFocus)
        {
            const QString strName = qobject_cast<QTabBar*>(pWidget) ? QStringLiteral("PageControl1")
                                                                    : pWidget->objectName();
            // Other widgets that accept Tab are passed over, so the test fixes only the order
            // among the listed ones.
            if (astrExpected.contains(strName))
                astrOrder.push_back(strName);
        }
        pWidget = pWidget->nextInFocusChain();
    }
    EXPECT_EQ(astrOrder, astrExpected);
    EXPECT_EQ(Find<QToolButton>("ImportBtn")->focusPolicy(), Qt::NoFocus);
}

TEST_F(MainFormTest, ImportAndExportButtons)
{
    const fs::path btl = m_temp.Path() / "WAND.BTL";
    fs::copy_file(convtest::DataPath("WAND.BTL"), btl);
    m_pDialogs->strImportAnswer = Q(btl);
    Find<QToolButton>("ImportBtn")->click();
    EXPECT_EQ(Find<QLineEdit>("ImportEdit")->text(), Q(btl));
    // Choosing a file also fills the export path with its folder, ending in a separator.
    EXPECT_EQ(Find<QLineEdit>("ExportEdit")->text(), Q(m_temp.Path()) + QStringLiteral("/"));
    // Nothing follows the @ because the import field was still empty.
    EXPECT_EQ(m_pDialogs->astrCalls.value(0),
              QStringLiteral("Auswahl der zu konvertierenden Datei @"));

    m_pDialogs->strImportAnswer.clear(); // cancelled: starts in the import file's folder
    Find<QToolButton>("ImportBtn")->click();
    EXPECT_EQ(m_pDialogs->astrCalls.value(1),
              QStringLiteral("Auswahl der zu konvertierenden Datei @") + Q(m_temp.Path()));
    EXPECT_EQ(Find<QLineEdit>("ImportEdit")->text(), Q(btl));

    m_pDialogs->strFolderAnswer = QStringLiteral("/tmp/out");
    Find<QToolButton>("ExportBtn")->click();
    EXPECT_EQ(Find<QLineEdit>("ExportEdit")->text(), QStringLiteral("/tmp/out/"));

    m_pForm->FormKeyDown();
    EXPECT_TRUE(m_pDialogs->astrCalls.back().startsWith(
        QStringLiteral("I:RELK - Einzelstab-ZAV-Konverter\nVersion")));
}

TEST_F(MainFormTest, ConversionThroughTheForm)
{
    const fs::path btl = m_temp.Path() / "WAND.BTL";
    fs::copy_file(convtest::DataPath("WAND.BTL"), btl);
    const fs::path out = m_temp.Path() / "out";
    fs::create_directories(out);
    Find<QLineEdit>("ImportEdit")->setText(Q(btl));
    Find<QLineEdit>("ExportEdit")->setText(Q(out)); // no trailing separator: joined as a folder
    int nMaxProgress = -1;
    // The bar is back at 0 once the run ends, so its peak can be caught only through the signal.
    QObject::connect(
        Find<QProgressBar>("ProgressBar1"), &QProgressBar::valueChanged,
        [&nMaxProgress](int nValue) { nMaxProgress = std::max(nMaxProgress, nValue); });

    Find<QPushButton>("StartBtn")->click();
    const fs::path written = out / "WAND_BTL1.ZAV";
    EXPECT_EQ(convtest::ReadBytes(written),
              convtest::ReadBytes(convtest::DataPath("WAND_BTL1.golden")));
    ASSERT_EQ(m_pDialogs->astrCalls.size(), 1);
    EXPECT_EQ(m_pDialogs->astrCalls[0], QStringLiteral("I:Geschriebene Datei(en) :\n") +
                                            QString(87, QLatin1Char('-')) +
                                            QStringLiteral("\n\n- ") + Q(written));
    EXPECT_EQ(nMaxProgress, 2);
    EXPECT_EQ(Find<QProgressBar>("ProgressBar1")->value(), 0);
    EXPECT_EQ(Find<QStatusBar>("StatusBar1")->currentMessage(), QString());

    // Second run: the existing first file is asked about; No writes nothing.
    Find<QCheckBox>("SamePosBox")->click();
    Find<QPushButton>("StartBtn")->click();
    // The declined run adds just its question and no report.
    ASSERT_EQ(m_pDialogs->astrCalls.size(), 2);
    EXPECT_TRUE(m_pDialogs->astrCalls[1].startsWith(QStringLiteral("Q:") + Q(written)));
    m_pDialogs->bYes = true;
    Find<QPushButton>("StartBtn")->click();
    EXPECT_EQ(convtest::ReadBytes(written),
              convtest::ReadBytes(convtest::DataPath("WAND_BTL1_position.golden")));
    // The third run adds two calls, so its report is entry 3. The file name must occur once there:
    // a list carried over from the first run would show it twice.
    ASSERT_EQ(m_pDialogs->astrCalls.size(), 4);
    EXPECT_EQ(m_pDialogs->astrCalls[3].count(QStringLiteral("WAND_BTL1.ZAV")),
              1); // only this run's file
}

// Fault: a count of 0 divided by zero.
TEST_F(MainFormTest, RefusalsAreShown)
{
    // A new form has an empty import field, which is enough for a refusal.
    Find<QPushButton>("StartBtn")->click();
    EXPECT_EQ(m_pDialogs->astrCalls.value(0),
              QStringLiteral("W:W\u00e4hlen Sie eine g\u00fcltige Importdatei aus."));
    Find<QLineEdit>("ImportEdit")->setText(Q(convtest::DataPath("WAND.BTL")));
    Find<QLineEdit>("ExportEdit")->setText(Q(m_temp.Path()));
    Find<QLineEdit>("AnzEdit")->setText(QStringLiteral("0"));
    Find<QPushButton>("StartBtn")->click();
    EXPECT_EQ(m_pDialogs->astrCalls.value(1),
              QStringLiteral("W:Die Anzahl der Bauteile pro Datei muss mindestens 1 sein."));
    // Neither refusal may leave a file in the export folder.
    EXPECT_TRUE(fs::is_empty(m_temp.Path()));
}

} // namespace
