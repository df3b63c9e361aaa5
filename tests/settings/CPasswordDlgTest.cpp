// The settings password dialog: the typed text against the stored (hashed)
// password, letter case ignored; a wrong text empties the field and keeps
// the dialog open; caption and label from the language file.
#include "settings/CPasswordDlg.h"

#include "SettingsTestApp.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "core/CTools.h"
#include "platform/MessageSink.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{
QLineEdit* Field(const CPasswordDlg& dlg)
{
    return dlg.findChild<QLineEdit*>(QStringLiteral("id14445"));
}

// Keeps the texts of the boxes shown.
struct TextSink : CMessageSink
{
    TextSink() : pOld(SetMessageSink(this)) {}
    ~TextSink() override { SetMessageSink(pOld); }
    int Show(LPCTSTR pszText, LPCTSTR, UINT) override
    {
        texts.push_back(CString(pszText).ToUtf8());
        return IDOK;
    }
    CMessageSink* pOld;
    std::vector<std::string> texts;
};

bool Accepted(const QDialog& dlg) { return dlg.result() == static_cast<int>(QDialog::Accepted); }

QPushButton* Button(const CPasswordDlg& dlg, int nId)
{
    return dlg.findChild<QPushButton*>(QStringLiteral("id%1").arg(nId));
}
} // namespace

class PasswordDlgTest : public SettingsTest
{
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        if (HasFatalFailure())
            return;
        // The installation's initial password; the first use stores its hash.
        WriteProgramFile("ZavInstall.INI", "[Setup]\r\nInitialKey1=Zimmerei7\r\n");
    }
    std::string SetupIni() const
    {
        std::ifstream in(CTools::GetSetupIniPath().ToUtf8(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
};

TEST_F(PasswordDlgTest, AcceptsThePasswordInAnyCaseAndEmptiesTheFieldOtherwise)
{
    CPasswordDlg dlg;
    EXPECT_EQ(dlg.GetLanguage(), 0);
    // The expected text is the stored record, never the password itself.
    EXPECT_EQ(dlg.GetExpected().Str(), CTools::GetSetupKey().Str());
    EXPECT_EQ(dlg.GetExpected().Str().rfind(L"$argon2", 0), 0u);
    EXPECT_EQ(SetupIni().find("Zimmerei7"), std::string::npos);
    ASSERT_TRUE(dlg.OnInitDialog());
    EXPECT_TRUE(Field(dlg)->text().isEmpty());
    EXPECT_EQ(Field(dlg)->echoMode(), QLineEdit::Password);

    const struct
    {
        const char* typed;
        bool bAccepted;
    } cases[] = {
        {"", false},         {"Zimmerei", false}, {"Zimmerei7 ", false},
        {"Zimmerei7", true}, {"ZIMMEREI7", true}, {"zimmerei7", true},
    };
    for (const auto& c : cases)
    {
        dlg.setResult(0);
        Field(dlg)->setText(QString::fromUtf8(c.typed));
        Button(dlg, IDOK)->click();
        EXPECT_EQ(Accepted(dlg), c.bAccepted) << c.typed;
        // A refused text is cleared for the next try.
        EXPECT_EQ(Field(dlg)->text(), c.bAccepted ? QString::fromUtf8(c.typed) : QString())
            << c.typed;
    }
}

TEST_F(PasswordDlgTest, ARecordThatIsNoLongerStoredMatchesNothing)
{
    const CString strOld = CTools::GetSetupKey();
    ASSERT_TRUE(CTools::SetSetupKey(CString(L"Neu-3")));
    CPasswordDlg stale;
    stale.SetExpected(strOld);
    EXPECT_EQ(stale.GetExpected().Str(), strOld.Str());
    for (const char* pszTyped : {"Zimmerei7", "Neu-3"})
    {
        Field(stale)->setText(QString::fromUtf8(pszTyped));
        stale.OnOK();
        EXPECT_FALSE(Accepted(stale)) << pszTyped;
    }
    CPasswordDlg current;
    Field(current)->setText(QStringLiteral("neu-3"));
    current.OnOK();
    EXPECT_TRUE(Accepted(current));
}

TEST_F(PasswordDlgTest, WithoutAnyPasswordNothingIsAccepted)
{
    std::filesystem::remove(m_program / "ZavInstall.INI");
    CPasswordDlg dlg;
    EXPECT_TRUE(dlg.GetExpected().IsEmpty());
    for (const char* pszTyped : {"", "Zimmerei7"})
    {
        Field(dlg)->setText(QString::fromUtf8(pszTyped));
        dlg.OnOK();
        EXPECT_FALSE(Accepted(dlg)) << pszTyped;
    }
}

TEST_F(PasswordDlgTest, CaptionAndLabelComeFromTheLanguageFile)
{
    WriteProgramFile("ZavWorksenu.ini",
                     "[Editor-Texte]\r\n22362=Settings password\r\n22361=Password:\r\n");
    CPasswordDlg english;
    english.SetLanguage(CTools::GetLanguageIndex(CString(L"enu")));
    english.OnInitDialog();
    EXPECT_EQ(english.windowTitle(), QStringLiteral("Settings password"));
    EXPECT_EQ(english.findChild<QLabel*>(QStringLiteral("id22361"))->text(),
              QStringLiteral("Password:"));

    // No texts at all: an empty caption, the label keeps its own text.
    std::filesystem::remove(m_program / "ZavWorksenu.ini");
    CPasswordDlg bare;
    bare.OnInitDialog();
    EXPECT_TRUE(bare.windowTitle().isEmpty());
    EXPECT_EQ(bare.findChild<QLabel*>(QStringLiteral("id22361"))->text(),
              QStringLiteral("Passwort:"));
}

// The caption "Passwort der Einstellungen" showed as "Passwo…lungen": the
// dialog was narrower than its caption.
TEST_F(PasswordDlgTest, TheDialogIsWideEnoughForItsCaption)
{
    WriteProgramFile("ZavWorksdeu.ini", "[Editor-Texte]\r\n22362=Passwort der Einstellungen\r\n");
    CPasswordDlg dlg;
    dlg.OnInitDialog();
    dlg.show();
    QApplication::processEvents();
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Passwort der Einstellungen"));
    EXPECT_GT(dlg.width(), dlg.fontMetrics().horizontalAdvance(dlg.windowTitle()) + 60);
}

TEST_F(PasswordDlgTest, ModalRunEndsWithOkOnlyForThePasswordAndWithCancel)
{
    const struct
    {
        const char* typed;
        int nButton;
        int nResult;
    } cases[] = {
        {"zimmerei7", IDOK, IDOK},
        {"Zimmerei7", IDCANCEL, IDCANCEL},
    };
    for (const auto& c : cases)
    {
        CPasswordDlg dlg;
        QTimer::singleShot(0, &dlg, [&dlg, &c] {
            // Shown with the focus in the password field.
            EXPECT_EQ(dlg.focusWidget(), Field(dlg));
            // A wrong try first: the dialog stays open.
            Field(dlg)->setText(QStringLiteral("falsch"));
            Button(dlg, IDOK)->click();
            EXPECT_TRUE(dlg.isVisible());
            Field(dlg)->setText(QString::fromUtf8(c.typed));
            Button(dlg, c.nButton)->click();
        });
        EXPECT_EQ(dlg.DoModal(), c.nResult) << c.typed;
    }
}

TEST_F(PasswordDlgTest, AFreshInstallAcceptsItsInitialKeyAndAWrongKeySaysSo)
{
    // Fault: without the folder of ZavSetup.INI every call made a new salted
    // record, two of which were compared, so no key was ever accepted.
    const std::filesystem::path windows = m_root / "fresh" / "windows";
    setenv("ZAV_WINDOWS_DIR", windows.c_str(), 1);
    CTools::ResetStoredPaths();
    TextSink sink;
    CPasswordDlg dlg;
    EXPECT_TRUE(std::filesystem::exists(windows / "ZavSetup.INI"));
    EXPECT_EQ(SetupIni().find("Zimmerei7"), std::string::npos);
    Field(dlg)->setText(QStringLiteral("Zimmerei8"));
    Button(dlg, IDOK)->click();
    EXPECT_FALSE(Accepted(dlg));
    ASSERT_EQ(sink.texts.size(), 1u);
    EXPECT_EQ(sink.texts[0], "Das Passwort ist falsch.");
    Field(dlg)->setText(QStringLiteral("zimmerei7"));
    Button(dlg, IDOK)->click();
    EXPECT_TRUE(Accepted(dlg));
    EXPECT_EQ(sink.texts.size(), 1u);
}
