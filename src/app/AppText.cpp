// AppText: texts by id, from the language files or the built-in English file.
#include "app/AppText.h"

#include "app/CMainFrame.h"
#include "core/CTools.h"
#include "core/ZavConstants.h"
#include "platform/MessageSink.h"
#include "platform/PrivateProfile.h"

#include <QFile>
#include <QHash>
#include <QString>

#include <string>

// The resource of a static library is registered by hand.
static void InitTextResource() { Q_INIT_RESOURCE(ZavEditor); }

namespace
{
// The [Editor-Texte] entries of the English language file compiled into
// the program (resource :/ZavWorksenu.INI).
QHash<int, QString> LoadBuiltIn()
{
    QHash<int, QString> texts;
    // Has to come before the open, because the file is found only once the resource is registered.
    InitTextResource();
    QFile file(QStringLiteral(":/ZavWorksenu.INI"));
    // Without the file the table stays empty, and BuiltIn then returns an empty string for each
    // id.
    if (!file.open(QIODevice::ReadOnly))
        return texts;
    const QString all = QString::fromUtf8(file.readAll());
    bool bInSection = false;
    for (QString line : all.split(QLatin1Char('\n')))
    {
        line = line.trimmed();
        if (line.startsWith(QLatin1Char('[')))
        {
            // Any header ends the section before it, so only lines under the wanted one count.
            bInSection = line.compare(QStringLiteral("[Editor-Texte]"), Qt::CaseInsensitive) == 0;
            continue;
        }
        const int eq = line.indexOf(QLatin1Char('='));
        bool bOk = false;
        // Lines without "=", with nothing before it or with a key that is no number leave bOk
        // false and are skipped. The first "=" splits the line, so a text may contain more of
        // them.
        const int id = eq > 0 ? line.left(eq).trimmed().toInt(&bOk) : 0;
        if (bInSection && bOk)
            texts.insert(id, line.mid(eq + 1).trimmed());
    }
    return texts;
}
} // namespace

namespace AppText
{
int CurrentLanguage()
{
    if (CMainFrame* pFrame = CMainFrame::Get())
        return pFrame->GetLanguage();
    return CMainFrame::ReadLanguageSetting();
}

CString BuiltIn(int nTextId)
{
    // Parsed on the first call and kept until the program ends; it does not depend on the current
    // language.
    static const QHash<int, QString> s_texts = LoadBuiltIn();
    return CString(s_texts.value(nTextId).toStdWString());
}

CString Get(int nTextId)
{
    // The language is asked for on each call, so a change shows in the next text fetched.
    const CString strFile =
        CTools::GetLanguageFilePath(CurrentLanguage(), CString(ZavText::kLanguageFileBase));
    CString str = CTools::GetText(strFile, nTextId);
    // An entry that is present but empty counts as missing and also gets the English text.
    if (str.IsEmpty())
        str = BuiltIn(nTextId);
    return str;
}

CString SettingLabel(int nTextId)
{
    CString str = Get(nTextId);
    str.Trim();
    // The first trim makes the colon the last character, and the final one removes a blank that
    // stood before it: " Width : " becomes "Width".
    str.TrimRight(L":");
    str.Trim();
    return str;
}

int Box(const CString& strText, int nCaptionId, const wchar_t* pszTag, unsigned nType)
{
    CString strCaption = Get(nCaptionId);
    if (pszTag != nullptr)
        strCaption += pszTag;
    return ZavMessageBox(strText, strCaption, nType);
}
} // namespace AppText
