// Text conversions between the platform's CString and Qt's QString.
#pragma once

#include "platform/CString.h"

#include <QString>

inline QString ToQt(const CString& s) { return QString::fromStdWString(s.Str()); }
inline CString FromQt(const QString& s) { return CString(s.toStdWString()); }

// A menu item's text as a window title: without its accelerator column
// ("\t" as the language files spell it, or a tab), its mnemonic
// ampersands and a trailing "...".
inline QString MenuTextAsTitle(QString text)
{
    text = text.section(QStringLiteral("\\t"), 0, 0).section(QLatin1Char('\t'), 0, 0);
    text.remove(QLatin1Char('&'));
    if (text.endsWith(QStringLiteral("...")))
        text.chop(3);
    return text.trimmed();
}
