// The page base: control texts from the language file by control id, the
// controls' lifetime and the change report to the sheet.
#include "settings/CSettingsPage.h"

#include "SettingsTestApp.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

#include <memory>

namespace
{
class CTestPage : public CSettingsPage
{
public:
    CTestPage() : CSettingsPage(170, 60455, CString(L"Zoom")) {}
    void WriteSettings() override {}
    BOOL OnOK() override
    {
        m_strValue = ItemAs<QLineEdit>(3)->text();
        ReportChange();
        return TRUE;
    }
    QString m_strValue = QStringLiteral("start");

protected:
    void BuildControls(QWidget* pPage) override
    {
        AddItem(1, new QLabel(QStringLiteral("built-in label"), pPage));
        AddItem(2, new QCheckBox(QStringLiteral("built-in box"), pPage));
        AddItem(3, new QLineEdit(pPage));
    }
    void OnInitPage() override { ItemAs<QLineEdit>(3)->setText(m_strValue); }
};

struct CCountingTarget : CSettingsPage::CReportTarget
{
    void OnPageReport(int nMessage) override { m_reports.push_back(nMessage); }
    std::vector<int> m_reports;
};
} // namespace

class SettingsPageTest : public SettingsTest
{
};

TEST_F(SettingsPageTest, TextsByControlIdValuesRoundTripAndTheReportReachesTheSheet)
{
    // Language 0 is German; the label has a text there, the box has none and
    // keeps its own, and a field never takes a text.
    WriteProgramFile("ZavWorksdeu.ini", "[Editor-Texte]\r\n1=Zoomstufe\r\n3=no text here\r\n");
    CTestPage page;
    CCountingTarget sheet;
    page.SetReportTarget(&sheet);
    auto parent = std::make_unique<QWidget>();
    QWidget* pWidget = page.Create(parent.get());
    ASSERT_NE(pWidget, nullptr);
    EXPECT_EQ(pWidget->findChild<QLabel*>()->text(), QStringLiteral("Zoomstufe"));
    EXPECT_EQ(pWidget->findChild<QCheckBox*>()->text(), QStringLiteral("built-in box"));
    auto* pEdit = pWidget->findChild<QLineEdit*>();
    EXPECT_EQ(pEdit->text(), QStringLiteral("start"));
    pEdit->setText(QStringLiteral("typed"));
    EXPECT_TRUE(page.OnOK());
    EXPECT_EQ(page.m_strValue, QStringLiteral("typed"));
    EXPECT_EQ(sheet.m_reports, std::vector<int>{CSettingsPage::kLightSettingsChanged});
    page.Destroy();
    EXPECT_FALSE(page.HasControls());
    EXPECT_FALSE(page.SetItemText(1, L"gone"));
}
