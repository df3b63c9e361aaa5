// CQtMessageSink: the box types mapped onto QMessageBox.
#include "app/CQtMessageSink.h"

#include "core/CUiLanguage.h"
#include "platform/TermSignal.h"

#include <QApplication>
#include <QCursor>
#include <QMessageBox>
#include <QPushButton>

#include <vector>

namespace
{
struct Button
{
    QMessageBox::StandardButton qt;
    int answer;
};

// The button's text in the program's language (a system box speaks the
// system's language; the program's is the one its user chose).
int TextIdOf(int nAnswer)
{
    switch (nAnswer)
    {
    case IDOK: return 22390;
    case IDCANCEL: return 22391;
    case IDYES: return 22392;
    case IDNO: return 22393;
    case IDRETRY: return 22394;
    case IDIGNORE: return 22395;
    default: return 22396; // IDABORT
    }
}

std::vector<Button> ButtonsOf(UINT nType)
{
    switch (nType & MB_TYPEMASK)
    {
    case MB_OKCANCEL: return {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}};
    case MB_ABORTRETRYIGNORE:
        return {{QMessageBox::Abort, IDABORT},
                {QMessageBox::Retry, IDRETRY},
                {QMessageBox::Ignore, IDIGNORE}};
    case MB_YESNOCANCEL:
        return {
            {QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}};
    case MB_YESNO: return {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}};
    case MB_RETRYCANCEL: return {{QMessageBox::Retry, IDRETRY}, {QMessageBox::Cancel, IDCANCEL}};
    default: return {{QMessageBox::Ok, IDOK}};
    }
}

QMessageBox::Icon IconOf(UINT nType)
{
    switch (nType & MB_ICONMASK)
    {
    case MB_ICONERROR: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONWARNING: return QMessageBox::Warning;
    case MB_ICONINFORMATION: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}
// The answer of a box that nobody is left to answer, the program being
// asked to end: Cancel where it has one, else No, else its one button.
int EndingAnswer(const std::vector<Button>& buttons)
{
    for (const int nAnswer : {IDCANCEL, IDNO})
        for (const Button& b : buttons)
            if (b.answer == nAnswer)
                return nAnswer;
    return buttons.front().answer;
}
} // namespace

int CQtMessageSink::Show(LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType)
{
    const QString caption = lpszCaption != nullptr && *lpszCaption != 0
                                ? QString::fromWCharArray(lpszCaption)
                                : QStringLiteral("ZavEditor");
    QMessageBox box(IconOf(nType), caption, QString::fromWCharArray(lpszText),
                    QMessageBox::NoButton, QApplication::activeWindow());
    const std::vector<Button> buttons = ButtonsOf(nType);
    if (ZavTermSignal() != 0)
        return EndingAnswer(buttons);
    for (const Button& b : buttons)
    {
        QPushButton* pButton = box.addButton(b.qt);
        const CString text = CUiLanguage::Text(TextIdOf(b.answer), L"");
        if (!text.IsEmpty())
            pButton->setText(QString::fromStdWString(text.Str()));
    }
    const size_t nDefault = (nType & MB_DEFMASK) >> 8;
    box.setDefaultButton(buttons[nDefault < buttons.size() ? nDefault : 0].qt);
    const int nCancel = (nType & MB_TYPEMASK) == MB_YESNO ? -1 : IDCANCEL;
    // A box asked during a long task shows the arrow, as a desktop message
    // box does; the task's wait cursor comes back once it is answered.
    const bool bWaiting = QGuiApplication::overrideCursor() != nullptr;
    if (bWaiting)
        QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
    const QMessageBox::StandardButton clicked =
        static_cast<QMessageBox::StandardButton>(box.exec());
    if (bWaiting)
        QGuiApplication::restoreOverrideCursor();
    if (ZavTermSignal() != 0)
        return EndingAnswer(buttons);
    for (const Button& b : buttons)
    {
        if (b.qt == clicked)
            return b.answer;
    }
    return nCancel == -1 ? ZavDefaultAnswer(nType) : IDCANCEL;
}

void CQtMessageSink::Beep(DWORD, DWORD) { QApplication::beep(); }
