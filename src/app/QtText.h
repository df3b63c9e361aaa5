// Text conversions between the platform's CString and Qt's QString.
#pragma once

#include "platform/CString.h"

#include <QString>

inline QString ToQt(const CString& s) { return QString::fromStdWString(s.Str()); }
inline CString FromQt(const QString& s) { return CString(s.toStdWString()); }
