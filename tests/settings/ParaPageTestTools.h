// Small tools of the display page tests: the editor INI as text and by key,
// and the page's controls by their control id.
#pragma once

#include <QString>
#include <QWidget>

#include <fstream>
#include <string>

namespace ParaPageTest
{
inline void WriteIni(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// The value text of a key, "<missing>" when the section has no such key.
std::string IniValue(const std::string& path, const char* section, const char* key);

template <class T>
T* Control(QWidget* pPage, int nId)
{
    return pPage->findChild<T*>(QStringLiteral("id%1").arg(nId));
}
} // namespace ParaPageTest
