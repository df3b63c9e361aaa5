// CManual: the manual's file name by language and the viewer's arguments.
#include "app/CManual.h"

#include "core/CTools.h"
#include "platform/MessageSink.h"
#include "platform/Paths.h"
#include "settings/CEinstellungen.h"
#include "settings/CParaWorks.h"
#include "app/AppText.h"
#include "app/QtText.h"
#include "view/ProgramText.h"

namespace
{
CString Trimmed(CString s)
{
    s.Trim(L" \t");
    return s;
}

CString Upper(CString s)
{
    s.MakeUpper();
    return s;
}

// The dot is part of the result. A dot inside a folder name does not count: in "C:\a.b\manual" the
// last dot is at 4 and the last separator at 6, so the result is empty.
CString Extension(const CString& strPath)
{
    const int nSep = std::max(strPath.ReverseFind(L'\\'), strPath.ReverseFind(L'/'));
    const int nDot = strPath.ReverseFind(L'.');
    return nDot > nSep ? strPath.Mid(nDot) : CString();
}
} // namespace

CString CManual::LanguageCode(int nLanguage)
{
    switch (nLanguage)
    {
    case 0: return L"DEU";
    case 2: return L"FRA";
    default: return L"ENU";
    }
}

// An empty or blank setting stays empty, which BuildCommand and ShowManual both rely on to
// recognise that no manual is set.
CString CManual::SheetForLanguage(const CString& strSheet, int nLanguage)
{
    CString sheet = Trimmed(strSheet);
    // The search runs on an upper-case copy, but the cut is made in the original, which keeps its
    // case. "Zav_deu.pdf" with language 2 is found at 3 and becomes "Zav_FRA.PDF".
    const int nAt = Upper(sheet).Find(L"_DEU.PDF");
    if (nAt >= 0)
        sheet = sheet.Left(nAt) + L"_" + LanguageCode(nLanguage) + L".PDF";
    if (!sheet.IsEmpty() && sheet.FindOneOf(L"\\/") < 0)
        sheet = CTools::GetExeDir() + sheet;
    return sheet;
}

std::vector<CString> CManual::BuildCommand(const CString& strViewer, const CString& strSheet,
                                           int nLanguage)
{
    CString viewer = Trimmed(strViewer);
    const CString sheet = SheetForLanguage(strSheet, nLanguage);
    // A viewer that does not exist is treated like an unset one, so the registered program gets
    // its chance.
    if (!CTools::FileExists(viewer))
        viewer.Empty();
    if (sheet.IsEmpty())
        return {};
    // The fallback applies to PDF files alone; a sheet of another type needs a viewer from the
    // settings.
    if (viewer.IsEmpty() && Upper(Extension(sheet)) == L".PDF")
        viewer = CTools::GetShellOpenCommand(L".PDF");
    if (viewer.IsEmpty() || !CTools::FileExists(sheet))
        return {};
    // The order is fixed: the program first, then its single argument.
    return {ZavResolvePath(viewer), ZavResolvePath(sheet)};
}

void CManual::ShowManual(const CEinstellungen& settings, int nLanguage)
{
    const std::vector<CString> args =
        BuildCommand(settings.GetDokuViewer(), settings.GetDokuSheet(), nLanguage);
    if (!args.empty())
    {
        CTools::StartProgramAndWait(args);
        return;
    }
    // Without the file or a program to show it F1 would do nothing at all:
    // say which one is missing.
    const CString sheet = SheetForLanguage(settings.GetDokuSheet(), nLanguage);
    // An empty setting is named by its label in the settings sheet.
    const CString viewer = Trimmed(settings.GetDokuViewer());
    // The tests follow the order in which BuildCommand gives up, so the message names the first
    // obstacle. The last two branches are reached only with an existing manual, which leaves the
    // viewer as the cause. Its name is taken from the settings again because BuildCommand blanks
    // only its own copy.
    QString text;
    if (sheet.IsEmpty())
        text = ProgramText::TrIn(nLanguage, "No manual is set: fill in \"%1\" in the settings.")
                   .arg(ToQt(AppText::SettingLabel(CParaWorks::IDC_SHEET_LABEL)));
    else if (!CTools::FileExists(sheet))
        text = ProgramText::TrIn(nLanguage, "The manual is missing: %1").arg(ToQt(sheet));
    else if (viewer.IsEmpty())
        text = ProgramText::TrIn(nLanguage,
                                 "No program shows the manual: fill in \"%1\" in the settings.")
                   .arg(ToQt(AppText::SettingLabel(CParaWorks::IDC_VIEWER_LABEL)));
    else
        text = ProgramText::TrIn(nLanguage, "No program shows the manual: %1").arg(ToQt(viewer));
    AfxMessageBox(FromQt(text), MB_OK | MB_ICONEXCLAMATION);
}
