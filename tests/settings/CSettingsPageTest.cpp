// The page base: control texts from the language file by control id, the
// controls' lifetime and the change report to the sheet.
#include "settings/CSettingsPage.h"

#include "ParaPageTestTools.h"
#include "SettingsTestApp.h"
#include "platform/CRecordingMessageSink.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

#include <clocale>
#include <memory>

namespace
{
// A minimal page with one label, one check box and one field, enough to see which kinds of control
// take a text from the language file. m_strValue stands for the page's data: OnInitPage puts it
// into the field and OnOK takes it back.
class CTestPage : public CSettingsPage
{
public:
    CTestPage() : CSettingsPage(170, 60455, CString(L"Zoom")) {}
    void WriteSettings() override {}
    BOOL OnOK() override
    {
        // The value is stored before the report goes out, so a target that looks at the page on
        // being told finds the new value.
        m_strValue = ItemAs<QLineEdit>(3)->text();
        ReportChange();
        return TRUE;
    }
    QString m_strValue = QStringLiteral("start");

protected:
    void BuildControls(QWidget* pPage) override
    {
        // The number is the control id, under which ItemAs finds the control again and the
        // language file holds its text.
        AddItem(1, new QLabel(QStringLiteral("built-in label"), pPage));
        AddItem(2, new QCheckBox(QStringLiteral("built-in box"), pPage));
        AddItem(3, new QLineEdit(pPage));
    }
    void OnInitPage() override { ItemAs<QLineEdit>(3)->setText(m_strValue); }
};
} // namespace

class SettingsPageTest : public SettingsTest
{};

TEST_F(SettingsPageTest, TextsByControlIdValuesRoundTripAndTheReportReachesTheSheet)
{
    // Language 0 is German; the label has a text there, the box has none and
    // keeps its own, and a field never takes a text.
    WriteProgramFile("ZavWorksdeu.ini", "[Editor-Texte]\r\n1=Zoomstufe\r\n3=no text here\r\n");
    CTestPage page;
    ParaPageTest::CReports sheet;
    // The target is set before OnOK, whose report would otherwise not reach this recorder.
    page.SetReportTarget(&sheet);
    auto parent = std::make_unique<QWidget>();
    QWidget* pWidget = page.Create(parent.get());
    ASSERT_NE(pWidget, nullptr);
    EXPECT_EQ(pWidget->findChild<QLabel*>()->text(), QStringLiteral("Zoomstufe"));
    EXPECT_EQ(pWidget->findChild<QCheckBox*>()->text(), QStringLiteral("built-in box"));
    auto* pEdit = pWidget->findChild<QLineEdit*>();
    // Create has already run OnInitPage, so the field shows m_strValue and not the file's text for
    // id 3.
    EXPECT_EQ(pEdit->text(), QStringLiteral("start"));
    pEdit->setText(QStringLiteral("typed"));
    EXPECT_TRUE(page.OnOK());
    EXPECT_EQ(page.m_strValue, QStringLiteral("typed"));
    // Comparing the whole list proves a single report, not just that the right one was among
    // several.
    EXPECT_EQ(sheet.m_reports, std::vector<int>{CSettingsPage::kLightSettingsChanged});
    // The parent is still alive here, so the page gives up its controls by itself. The pointers
    // fetched above must not be used from here on; a late SetItemText finds no control and returns
    // FALSE.
    page.Destroy();
    EXPECT_FALSE(page.HasControls());
    EXPECT_FALSE(page.SetItemText(1, L"gone"));
}

namespace
{
// The using declarations make the base's reading and writing helpers callable from the test, which
// needs no page logic beyond one field with id 5.
class CFieldPage : public CSettingsPage
{
public:
    CFieldPage() : CSettingsPage(172, 60454, CString(L"General")) {}
    void WriteSettings() override {}
    using CSettingsPage::ReadDouble;
    using CSettingsPage::ReadInt;
    using CSettingsPage::ShowDouble;
    using CSettingsPage::ShowInt;

protected:
    void BuildControls(QWidget* pPage) override { AddItem(5, new QLineEdit(pPage)); }
};
} // namespace

TEST_F(SettingsPageTest, FieldsReadWholeNumbersInRangeAndRefuseTheRest)
{
    CRecordingMessageSink sink;
    CFieldPage page;
    auto parent = std::make_unique<QWidget>();
    auto* pEdit = page.Create(parent.get())->findChild<QLineEdit*>();
    // The limits count only where the third argument turns them on, which the loop does for "12"
    // and "12.5" alone. So " 42 " is read despite the limits 1 and 9, and "1e3" gives 1000 despite
    // 10.5. "0,25" is refused because the decimal sign is a point.
    const struct
    {
        const char* text;
        bool bInt;
        double value;      // when read
        const char* error; // else
    } cases[] = {
        {" 42 ", true, 42, nullptr},
        {"+7", true, 7, nullptr},
        {"4.5", true, 0, "Geben Sie eine ganze Zahl ein."},
        {"", true, 0, "Geben Sie eine ganze Zahl ein."},
        {"12", true, 0, "Geben Sie eine ganze Zahl zwischen 1 und 9 ein."},
        {"0.25", false, 0.25, nullptr},
        {"1e3", false, 1000, nullptr},
        {"0,25", false, 0, "Geben Sie eine Zahl ein."},
        {"12.5", false, 0, "Geben Sie eine Zahl zwischen 0 und 10.5 ein."},
    };
    for (const auto& c : cases)
    {
        // Cleared for each case, so that LastText cannot return the message of the case before.
        sink.Clear();
        pEdit->setText(QString::fromUtf8(c.text));
        // No case expects -1, so a reader that reports success without storing a value is noticed.
        int n = -1;
        double d = -1;
        const BOOL b = c.bInt ? page.ReadInt(5, n, std::string(c.text) == "12", 1, 9)
                              : page.ReadDouble(5, d, std::string(c.text) == "12.5", 0, 10.5);
        EXPECT_EQ(b, c.error == nullptr) << c.text;
        if (c.error)
            EXPECT_EQ(sink.LastText().ToUtf8(), c.error) << c.text;
        else
            EXPECT_DOUBLE_EQ(c.bInt ? n : d, c.value) << c.text;
    }
    // 0.1f widened to double is about 0.10000000149; the limit of 6 keeps those surplus digits out
    // of the field.
    page.ShowDouble(5, 0.1f, 6);
    EXPECT_EQ(pEdit->text(), QStringLiteral("0.1"));
    // Fault pinned: "%g" wrote "0,1" under a locale with a decimal comma,
    // which the field's own reading then refused.
    const std::string old = std::setlocale(LC_ALL, nullptr);
    // The locale goes by either spelling, and setlocale returns null where it is not installed;
    // the check is then skipped.
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") || std::setlocale(LC_ALL, "de_DE.utf8"))
    {
        page.ShowDouble(5, 0.25);
        // The locale belongs to the whole process, so it is put back at once for the code and
        // tests that follow.
        std::setlocale(LC_ALL, old.c_str());
        EXPECT_EQ(pEdit->text(), QStringLiteral("0.25"));
    }
    page.ShowInt(5, -3);
    EXPECT_EQ(pEdit->text(), QStringLiteral("-3"));
}
