// The program speaks one language: the German program's menus, status
// prompts, settings sheet, password dialog and folder browser show no
// English text, and after a switch to English the same places speak
// English.
#include "ModalStep.h"
#include "ShellFixture.h"

#include "platform/Registry.h"
#include "settings/CPasswordDlg.h"
#include "settings/CSettingsSheet.h"
#include "view/CommandIds.h"

#include <QAbstractButton>
#include <QAction>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>

#include <map>
#include <string>
#include <vector>

namespace
{
class ProgramLanguageTest : public ShellFixture
{
protected:
    // Every shortcut the menus show, as they show it.
    std::vector<QString> MenuShortcuts() const
    {
        std::vector<QString> out;
        std::vector<QMenu*> menus;
        for (QAction* pTop : Frame()->menuBar()->actions())
            if (pTop->menu())
                menus.push_back(pTop->menu());
        while (!menus.empty())
        {
            QMenu* pMenu = menus.back();
            menus.pop_back();
            for (QAction* p : pMenu->actions())
            {
                if (p->menu())
                    menus.push_back(p->menu());
                if (!p->shortcut().isEmpty())
                    out.push_back(p->shortcut().toString(QKeySequence::NativeText));
                const qsizetype nTab = p->text().indexOf(QLatin1Char('\t'));
                if (nTab >= 0)
                    out.push_back(p->text().mid(nTab + 1));
            }
        }
        return out;
    }
    // The settings sheet's title and buttons, and one label of its page;
    // with pControls, the text of every control with an id on every page
    // ("id<n>" -> text).
    std::vector<QString> SheetTexts(std::map<QString, QString>* pControls = nullptr)
    {
        HKEY h = nullptr;
        ZavRegCreateKeyEx(HKEY_CLASSES_ROOT, L"Software\\Tovra", 0, nullptr, 0, KEY_ALL_ACCESS,
                          nullptr, &h, nullptr);
        ZavRegSetDword(h, L"OperatorLevel", 5);
        ZavRegCloseKey(h);
        std::vector<QString> texts;
        CModalStep sheet([&](QWidget& window) {
            if (pControls)
                *pControls = PageControlTexts(window);
            texts.push_back(window.windowTitle());
            for (const char* pszName :
                 {CSettingsSheet::kOkName, CSettingsSheet::kCancelName, CSettingsSheet::kApplyName})
                texts.push_back(
                    window.findChild<QPushButton*>(QString::fromLatin1(pszName))->text());
            texts.push_back(window.findChild<QLabel*>(QStringLiteral("id22208"))->text());
            window.findChild<QPushButton*>(QString::fromLatin1(CSettingsSheet::kCancelName))
                ->click();
        });
        Frame()->findChild<QAction*>(QStringLiteral("Command32872"))->trigger();
        EXPECT_TRUE(sheet.Ran());
        return texts;
    }
    // Shows every page of the sheet and gives the texts of its controls
    // that have an id.
    static std::map<QString, QString> PageControlTexts(QWidget& window)
    {
        std::map<QString, QString> texts;
        auto* pTabs = window.findChild<QTabWidget*>();
        if (!pTabs)
            return texts;
        static const QRegularExpression kId(QStringLiteral("^id\\d+$"));
        for (int i = 0; i < pTabs->count(); ++i)
        {
            pTabs->setCurrentIndex(i);
            for (QWidget* p : pTabs->widget(i)->findChildren<QWidget*>(kId))
            {
                if (auto* pButton = qobject_cast<QAbstractButton*>(p))
                    texts[p->objectName()] = pButton->text();
                else if (auto* pLabel = qobject_cast<QLabel*>(p))
                    texts[p->objectName()] = pLabel->text();
                else if (auto* pGroup = qobject_cast<QGroupBox*>(p))
                    texts[p->objectName()] = pGroup->title();
            }
        }
        pTabs->setCurrentIndex(0);
        return texts;
    }
    // The texts of section "Editor-Texte" of the program's German file
    // ("id<n>" -> text).
    std::map<QString, QString> GermanEditorTexts() const
    {
        std::map<QString, QString> texts;
        QFile file(QString::fromStdString(m_env.Program() + "/ZavWorksdeu.INI"));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        QString section;
        while (!file.atEnd())
        {
            const QString line = QString::fromLatin1(file.readLine()).trimmed();
            if (line.startsWith(QLatin1Char('[')))
                section = line;
            const qsizetype nEq = line.indexOf(QLatin1Char('='));
            if (section == QStringLiteral("[Editor-Texte]") && nEq > 0)
                texts.emplace(QStringLiteral("id") + line.left(nEq), line.mid(nEq + 1));
        }
        return texts;
    }
    static QString PasswordCancel()
    {
        CPasswordDlg dlg(nullptr);
        return dlg.findChild<QPushButton*>(QStringLiteral("id%1").arg(IDCANCEL))->text();
    }
    static QString FolderBrowserLookIn()
    {
        QFileDialog dlg;
        dlg.setOption(QFileDialog::DontUseNativeDialog);
        dlg.setFileMode(QFileDialog::Directory);
        return dlg.labelText(QFileDialog::LookIn);
    }
};
} // namespace

// The German program showed "Ctrl+Z" and "Del" beside "Strg+N", "Cancel"
// in its dialogs, "OK/Cancel/Apply" and "Parameters" on the settings sheet,
// English status prompts and an English folder browser.
TEST_F(ProgramLanguageTest, TheGermanProgramShowsNoEnglishText)
{
    Frame()->OnLanguage(0);
    const std::vector<QString> shortcuts = MenuShortcuts();
    ASSERT_FALSE(shortcuts.empty());
    bool bUndo = false;
    for (const QString& s : shortcuts)
    {
        EXPECT_FALSE(s.contains(QStringLiteral("Ctrl"))) << s.toStdString();
        EXPECT_FALSE(s.contains(QStringLiteral("Del"))) << s.toStdString();
        bUndo = bUndo || s == QStringLiteral("Strg+Z");
    }
    EXPECT_TRUE(bUndo) << "undo shows its shortcut in German";
    EXPECT_EQ(Frame()->GetMessageString(CommandId::kRotateWithMouse).ToUtf8(),
              "Mit der Maus drehen");
    EXPECT_EQ(Frame()->GetToolTipString(CommandId::kExplode).ToUtf8(), "Explosionsansicht");
    const std::vector<QString> sheet = SheetTexts();
    ASSERT_EQ(sheet.size(), 5u);
    EXPECT_EQ(sheet[0], QStringLiteral("Einstellungen"));
    EXPECT_EQ(sheet[1], QStringLiteral("OK"));
    EXPECT_EQ(sheet[2], QStringLiteral("Abbrechen"));
    EXPECT_EQ(sheet[3], QStringLiteral("Übernehmen"));
    EXPECT_FALSE(sheet[4].contains(QStringLiteral("EXE Name"))) << sheet[4].toStdString();
    EXPECT_EQ(PasswordCancel(), QStringLiteral("Abbrechen"));
    EXPECT_EQ(FolderBrowserLookIn(), QStringLiteral("Suchen in:"));
    QDialogButtonBox box(QDialogButtonBox::Cancel);
    EXPECT_EQ(box.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Abbrechen"));
}

// The material and light pages showed their built-in English texts
// ("Set own colors of material", "Ambient", "Shininess:", "SpotLight
// Properties", "Light enabled", ...): their ids had no text in the
// language files.
TEST_F(ProgramLanguageTest, EveryControlTextOfTheGermanSheetComesFromTheGermanFile)
{
    Frame()->OnLanguage(0);
    // An open element file: the sheet shows its display pages.
    AppTestEnv::Write(m_env.Work("e.zav"), "VERSION 3.2;\r\nANR     1;\r\n");
    ASSERT_NE(m_app->OpenDocumentFile(CString::FromUtf8(m_env.Work("e.zav"))), nullptr);
    ASSERT_TRUE(Frame()->HasChildWindows());
    std::map<QString, QString> shown;
    SheetTexts(&shown);
    // The general, zoom, ZavWorks, material and first light page were shown.
    for (const char* pszId : {"id22161", "id22212", "id22202", "id22227", "id22310"})
        EXPECT_EQ(shown.count(QString::fromLatin1(pszId)), 1u) << pszId;
    const std::map<QString, QString> german = GermanEditorTexts();
    for (const auto& [id, text] : shown)
    {
        const auto it = german.find(id);
        if (it == german.end())
            ADD_FAILURE() << id.toStdString() << " has no text: " << text.toStdString();
        else
            EXPECT_EQ(text, it->second) << id.toStdString();
    }
    const char* const english[] = {"Set own colors of material",
                                   "Ambient",
                                   "Diffuse",
                                   "Specular",
                                   "Shininess:",
                                   "X-axis:",
                                   "SpotLight Properties",
                                   "Spot-effect enabled",
                                   "X-direction:",
                                   "Angle:",
                                   "Light enabled"};
    for (const auto& [id, text] : shown)
        for (const char* pszEnglish : english)
            EXPECT_NE(text, QString::fromLatin1(pszEnglish)) << id.toStdString();
}

TEST_F(ProgramLanguageTest, AfterTheSwitchToEnglishTheSamePlacesSpeakEnglish)
{
    Frame()->OnLanguage(0);
    Frame()->OnLanguage(1);
    bool bUndo = false;
    for (const QString& s : MenuShortcuts())
        bUndo = bUndo || s == QStringLiteral("Ctrl+Z");
    EXPECT_TRUE(bUndo);
    EXPECT_EQ(Frame()->GetMessageString(CommandId::kRotateWithMouse).ToUtf8(), "Rotate with mouse");
    const std::vector<QString> sheet = SheetTexts();
    ASSERT_EQ(sheet.size(), 5u);
    EXPECT_EQ(sheet[0], QStringLiteral("Parameters"));
    EXPECT_EQ(sheet[2], QStringLiteral("Cancel"));
    EXPECT_EQ(PasswordCancel(), QStringLiteral("Cancel"));
    EXPECT_EQ(FolderBrowserLookIn(), QStringLiteral("Look in:"));
}
