// Small tools of the settings page tests: the editor INI as text and by key,
// the page's controls by their control id, a recording report target and
// a fixture that shows a page on a parent of its own.
#pragma once

#include "SettingsTestApp.h"
#include "settings/CSettingsPage.h"

#include <QString>
#include <QWidget>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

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

// A sheet that records the page's reports.
struct CReports : CSettingsPage::CReportTarget
{
    void OnPageReport(int nMessage) override { m_reports.push_back(nMessage); }
    std::vector<int> m_reports;
};
} // namespace ParaPageTest

// A settings test that builds a page's controls on a parent of its own.
class ParaPageFixture : public SettingsTest
{
protected:
    QWidget* Show(CSettingsPage& page)
    {
        m_parent = std::make_unique<QWidget>();
        return page.Create(m_parent.get());
    }
    // Replaces the editor INI by the text.
    void WriteIni(const std::string& text) const { ParaPageTest::WriteIni(EditorIni(), text); }

    std::unique_ptr<QWidget> m_parent;
};
