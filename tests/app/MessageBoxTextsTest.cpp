// The program's question boxes and file dialogs in the language its user
// chose: the buttons and labels come from the language files, not from Qt.
#include "ModalStep.h"
#include "ShellFixture.h"

#include "app/CQtMessageSink.h"
#include "app/FileDialogTexts.h"

#include <QCursor>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>

#include <set>

namespace
{
class MessageBoxTextsTest : public ShellFixture
{};

// The texts of a widget's push buttons.
std::set<QString> ButtonTexts(QWidget& window)
{
    std::set<QString> texts;
    for (QPushButton* p : window.findChildren<QPushButton*>())
        if (p->isVisible())
            texts.insert(p->text());
    return texts;
}

TEST_F(MessageBoxTextsTest, QuestionBoxesSpeakTheProgramsLanguage)
{
    // Fault: in the German program a question's buttons read "Yes" and "No".
    struct Case
    {
        int nLanguage;
        UINT nType;
        std::set<QString> buttons;
        const char* pszPress; // the button the test presses
        int nAnswer;          // its answer
    } cases[] = {
        {0, MB_YESNO, {"&Ja", "&Nein"}, "&Nein", IDNO},
        {0, MB_YESNOCANCEL, {"&Ja", "&Nein", "Abbrechen"}, "Abbrechen", IDCANCEL},
        {0, MB_OKCANCEL, {"OK", "Abbrechen"}, "OK", IDOK},
        {1, MB_YESNO, {"&Yes", "&No"}, "&Yes", IDYES},
    };
    for (const Case& c : cases)
    {
        Frame()->OnLanguage(c.nLanguage);
        std::set<QString> shown;
        CModalStep step([&](QWidget& window) {
            shown = ButtonTexts(window);
            for (QPushButton* p : window.findChildren<QPushButton*>())
                if (p->text() == QString::fromUtf8(c.pszPress))
                    return p->click();
            ADD_FAILURE() << "no button " << c.pszPress;
            window.close();
        });
        CQtMessageSink sink;
        EXPECT_EQ(sink.Show(L"Weiter?", L"ZavEditor", c.nType | MB_ICONQUESTION), c.nAnswer);
        EXPECT_TRUE(step.Ran());
        EXPECT_EQ(shown, c.buttons) << c.nLanguage << " " << c.nType;
    }
}

// Fault mended: a question asked under a wait cursor (Cancel in the record
// dialog after an edit) showed the wait cursor over its buttons.
TEST_F(MessageBoxTextsTest, AQuestionUnderAWaitCursorShowsTheArrow)
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    Qt::CursorShape shape = Qt::WaitCursor;
    CModalStep step([&](QWidget& window) {
        shape = QGuiApplication::overrideCursor()->shape();
        window.close();
    });
    CQtMessageSink sink;
    sink.Show(L"Weiter?", L"ZavEditor", MB_YESNO | MB_ICONQUESTION);
    EXPECT_TRUE(step.Ran());
    EXPECT_EQ(shape, Qt::ArrowCursor);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    QGuiApplication::restoreOverrideCursor();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(MessageBoxTextsTest, FileDialogsSpeakTheProgramsLanguage)
{
    // Fault: in the German program the file dialogs' filters and labels
    // were English ("Zav Files", "File name:").
    Frame()->OnLanguage(0);
    EXPECT_EQ(FileDialogTexts::ZavFilter(),
              QStringLiteral("ZAV-Dateien (*.zav *.ZAV);;Alle Dateien (*)"));
    QFileDialog dlg(nullptr, QStringLiteral("Öffnen"));
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    FileDialogTexts::Apply(dlg);
    EXPECT_EQ(dlg.labelText(QFileDialog::FileName), QStringLiteral("Dateiname:"));
    EXPECT_EQ(dlg.labelText(QFileDialog::Accept), QStringLiteral("&Öffnen"));
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    FileDialogTexts::Apply(dlg);
    EXPECT_EQ(dlg.labelText(QFileDialog::Accept), QStringLiteral("&Speichern"));
    Frame()->OnLanguage(1);
    EXPECT_EQ(FileDialogTexts::ZavFilter(),
              QStringLiteral("Zav Files (*.zav *.ZAV);;All Files (*)"));
}
} // namespace
