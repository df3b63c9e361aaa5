// FileDialogTexts: the texts come from the language file (section
// "Editor-Texte"), the English built-in ones where it has none.
#include "app/FileDialogTexts.h"

#include "app/AppText.h"
#include "app/QtText.h"

#include <QFileDialog>

namespace
{
// Turns text ids into the strings a QFileDialog shows. Filter joins looked-up names and patterns
// into Qt's filter syntax and ZavFilter supplies the ZAV case, while Apply sends five labels
// through SetLabel, which looks up each text.
constexpr int kZavFiles = 21923;
constexpr int kAllFiles = 21924;
constexpr int kLookIn = 21925;
constexpr int kFileName = 21926;
constexpr int kFileType = 21927;
constexpr int kOpenButton = 21928;
constexpr int kSaveButton = 21929;
constexpr int kCancelButton = 22391;

void SetLabel(QFileDialog& dlg, QFileDialog::DialogLabel label, int nTextId)
{
    const QString text = ToQt(AppText::Get(nTextId));
    // An empty text leaves the dialog's present label in place instead of blanking it.
    if (!text.isEmpty())
        dlg.setLabelText(label, text);
}
} // namespace

namespace FileDialogTexts
{
QString Filter(int nKindTextId, const char* pszPatterns)
{
    return ToQt(AppText::Get(nKindTextId)) + QStringLiteral(" (") +
           QString::fromLatin1(pszPatterns) + QStringLiteral(");;") +
           ToQt(AppText::Get(kAllFiles)) + QStringLiteral(" (*)");
}

QString ZavFilter() { return Filter(kZavFiles, "*.zav *.ZAV"); }

void Apply(QFileDialog& dlg)
{
    SetLabel(dlg, QFileDialog::LookIn, kLookIn);
    SetLabel(dlg, QFileDialog::FileName, kFileName);
    SetLabel(dlg, QFileDialog::FileType, kFileType);
    // The accept button's text depends on acceptMode, so the mode must be set before Apply runs.
    SetLabel(dlg, QFileDialog::Accept,
             dlg.acceptMode() == QFileDialog::AcceptSave ? kSaveButton : kOpenButton);
    SetLabel(dlg, QFileDialog::Reject, kCancelButton);
}
} // namespace FileDialogTexts
