// The general page: section General, the spin fields, the basic ambient
// sliders, the pointer items, the light count with the sheet's light pages
// and OK.
#include "settings/CParaAllgemein.h"

#include "ParaPageTestTools.h"
#include "SettingsTestApp.h"
#include "settings/CParaLight.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

using ParaPageTest::Control;
using ParaPageTest::IniValue;

namespace
{
// A sheet of pages in order: four pages that are no light pages, then the
// light pages; reports come back here too.
struct CFakeSheet : CParaAllgemein::CLightPageHost, CSettingsPage::CReportTarget
{
    int GetPageCount() const override { return static_cast<int>(m_pages.size()); }
    // The index must lie between 0 and GetPageCount() - 1, since nothing here checks it. Erasing
    // moves the later pages down by one, so a caller that removes several pages has to work from
    // the end or recompute its index.
    void RemovePage(int nIndex) override { m_pages.erase(m_pages.begin() + nIndex); }
    void AddPage(CSettingsPage* pPage) override { m_pages.push_back(pPage); }
    void OnPageReport(int nMessage) override { m_reports.push_back(nMessage); }
    // Borrowed pointers: the test that fills the list owns the pages, and removing one here does
    // not destroy it.
    std::vector<CSettingsPage*> m_pages;
    // Messages are kept in order of arrival, so comparing with a one-element vector also proves
    // that nothing was reported twice.
    std::vector<int> m_reports;
};
} // namespace

class ParaAllgemeinTest : public ParaPageFixture
{
protected:
    // Reads the file and not the page, so a page value is seen here once WriteSettings has run.
    std::string Ini(const char* key) const { return IniValue(EditorIni(), "General", key); }
};

TEST_F(ParaAllgemeinTest, AnEmptyIniShowsTheDefaults)
{
    CParaAllgemein page(CParaAllgemein::kTemplateId, CParaAllgemein::kCaptionId);
    // The page does not take the count from the INI file itself, so it is set here the way a sheet
    // would do it, before the controls are filled.
    page.SetLightCount(1);
    QWidget* p = Show(page);
    EXPECT_FALSE(page.IsChanged());
    // Pairs of control id and expected number. The id is streamed into each failure message,
    // because the loop alone would not tell which field was wrong.
    const struct
    {
        int nField;
        int nShown;
    } spins[] = {{22162, 1},   {22179, 100}, {22182, 100}, {22185, 1},  {22199, 0}, {22189, 2},
                 {22192, 100}, {22195, 30},  {14440, 100}, {22315, 50}, {22318, 5}, {22201, 0}};
    for (const auto& s : spins)
        EXPECT_EQ(Control<QSpinBox>(p, s.nField)->value(), s.nShown) << s.nField;
    for (int nField : {22168, 22169, 22170})
        EXPECT_EQ(Control<QLineEdit>(p, nField)->text(), QStringLiteral("0.00")) << nField;
    EXPECT_TRUE(Control<QRadioButton>(p, 22175)->isChecked());
    EXPECT_FALSE(Control<QRadioButton>(p, 22176)->isChecked());
    EXPECT_FALSE(Control<QCheckBox>(p, 22197)->isChecked());
    EXPECT_TRUE(Control<QRadioButton>(p, 22312)->isChecked());
    EXPECT_TRUE(Control<QCheckBox>(p, 22320)->isChecked());
    EXPECT_TRUE(Control<QCheckBox>(p, 22348)->isChecked());
    EXPECT_FALSE(Control<QCheckBox>(p, 22367)->isChecked());
    EXPECT_FALSE(Control<QCheckBox>(p, 22375)->isChecked());
    // Pointer off: its items are disabled.
    for (int nId : {22312, 22313, 22314, 22315, 22317, 22318, 22320})
        EXPECT_FALSE(Control<QWidget>(p, nId)->isEnabled()) << nId;
    // The frame around the pointer items stays enabled, so the items above are not switched off
    // through it but by their own state.
    EXPECT_TRUE(Control<QGroupBox>(p, 22311)->isEnabled());
    // The getters give the defaults before OK, so they do not depend on a transfer from the
    // controls.
    EXPECT_EQ(page.GetWerkzeugGroesse(), 0);
    EXPECT_EQ(page.GetSchriftgroesse(), 100);
    EXPECT_EQ(page.GetTxtAll(), 1);
}

// A round trip: file to page, page to controls, controls back to page and page to an emptied file.
// A key that is lost on any of these ways shows up in the last loop.
TEST_F(ParaAllgemeinTest, AllKeysAreReadAndWrittenBackTheLightCountIncluded)
{
    // The values differ from the defaults of the first test, so a key that is not read comes back
    // as its default and fails. The basic light keys hold thousandths: 500 is read as 0.5.
    const struct
    {
        const char* key;
        const char* value;
    } keys[] = {
        {"Light_count", "4"},
        {"BasicLightRED", "250"},
        {"BasicLightGREEN", "500"},
        {"BasicLightBLUE", "1000"},
        {"Select_mode", "1"},
        {"Platten_Transparency", "40"},
        {"Modul_Transparency", "200"},
        {"Saw_width", "12"},
        {"TXT_All", "0"},
        {"Kennzeichnen_LineWidth", "3"},
        {"Kennzeichnen_Length", "250"},
        {"Kennzeichnen_Width_Percent", "45"},
        {"Pointer_active", "1"},
        {"Schriftgroesse", "640"},
        {"Wire_linewidth", "5"},
        {"Pointer_type", "1"},
        {"Pointer_transparency", "9"},
        {"Pointer_size", "77"},
        {"Sphere_draw", "0"},
        {"Werkzeug_groesse", "33"},
        {"Z_adjusting", "1"},
        {"HandleZValuesNew", "1"},
    };
    std::string text = "[General]\r\n";
    for (const auto& k : keys)
        text += std::string(k.key) + "=" + k.value + "\r\n";
    // The file has to be written before the page is constructed, because the getters below already
    // return its values before the page is shown.
    ParaPageTest::WriteIni(EditorIni(), text);
    CParaAllgemein page(CParaAllgemein::kTemplateId, CParaAllgemein::kCaptionId);
    EXPECT_EQ(page.GetLightCount(), 1); // the sheet reads the count
    page.SetLightCount(4);
    // 500 / 1000 gives 0.5.
    EXPECT_DOUBLE_EQ(page.GetBasicAmbientGreen(), 0.5);
    EXPECT_DOUBLE_EQ(page.GetBasicAmbientBlue(), 1.0);
    EXPECT_EQ(page.GetSelectionMode(), 1);
    EXPECT_EQ(page.GetModuleTransparency(), 200);
    EXPECT_FLOAT_EQ(page.GetMarkingLength(), 250.0f);
    EXPECT_FLOAT_EQ(page.GetOutlineWidth(), 5.0f);
    EXPECT_EQ(page.GetPointerStyle(), 1);
    EXPECT_EQ(page.IsSphereAtStart(), 0);
    EXPECT_EQ(page.GetZAdjusting(), 1);
    // Shown and confirmed without a change, every value stays.
    QWidget* p = Show(page);
    EXPECT_EQ(Control<QLineEdit>(p, 22170)->text(), QStringLiteral("1.00"));
    EXPECT_TRUE(Control<QRadioButton>(p, 22313)->isChecked());
    // OK carries the shown values back into the page. A field whose range cut a stored number, or
    // whose text dropped digits, would change the result here.
    EXPECT_TRUE(page.OnOK());
    // Without emptying the file the old keys would still be there, and the comparison would pass
    // even if WriteSettings wrote nothing.
    ParaPageTest::WriteIni(EditorIni(), "");
    page.WriteSettings();
    for (const auto& k : keys)
        EXPECT_EQ(Ini(k.key), k.value) << k.key;
}

TEST_F(ParaAllgemeinTest, BasicAmbientSlidersAreSinglePrecisionThousandths)
{
    CFakeSheet sheet;
    CParaAllgemein page(CParaAllgemein::kTemplateId, CParaAllgemein::kCaptionId);
    page.SetReportTarget(&sheet);
    QWidget* p = Show(page);
    // setValue emits the slider's change signal just as dragging does, so field, value and change
    // mark are updated without OK.
    Control<QSlider>(p, 22171)->setValue(537);
    EXPECT_TRUE(page.IsChanged());
    Control<QSlider>(p, 22172)->setValue(570);
    Control<QSlider>(p, 22173)->setValue(1000);
    // The field rounds to two decimals, 0.537 to 0.54, while the page keeps the three-decimal
    // position, as the getter and the stored 537 below show.
    EXPECT_EQ(Control<QLineEdit>(p, 22168)->text(), QStringLiteral("0.54"));
    EXPECT_EQ(Control<QLineEdit>(p, 22169)->text(), QStringLiteral("0.57"));
    EXPECT_EQ(Control<QLineEdit>(p, 22170)->text(), QStringLiteral("1.00"));
    // The expected value has to be narrowed to float and widened again. The plain double 0.537
    // differs from it by more than EXPECT_DOUBLE_EQ allows.
    EXPECT_DOUBLE_EQ(page.GetBasicAmbientRed(), static_cast<double>(0.537f));
    ASSERT_TRUE(page.OnOK());
    EXPECT_EQ(sheet.m_reports, std::vector<int>{CSettingsPage::kLightSettingsChanged});
    page.WriteSettings();
    EXPECT_EQ(Ini("BasicLightRED"), "537");
    // 0.57 as a float lies just below 0.57, so times 1000 it is 569.99... and is cut to 569. The
    // float of 0.537 lies just above its decimal value and 1.0 is exact, so 537 and 1000 survive.
    EXPECT_EQ(Ini("BasicLightGREEN"), "569");
    EXPECT_EQ(Ini("BasicLightBLUE"), "1000");
    CParaAllgemein again(CParaAllgemein::kTemplateId, CParaAllgemein::kCaptionId);
    // A value read from the file is 569 / 1000 in double precision, so no float cast is needed
    // here. The slider position 570 is not restored.
    EXPECT_DOUBLE_EQ(again.GetBasicAmbientGreen(), 0.569);
    // The sheet's basic ambient from light 0.
    again.SetBasicAmbient(0.25f, 0.125f, 0.7f);
    // Values handed over from a light are floats, so the cast is needed again, unlike for the
    // value read from the file above.
    EXPECT_DOUBLE_EQ(again.GetBasicAmbientBlue(), static_cast<double>(0.7f));
    EXPECT_EQ(Control<QLineEdit>(Show(again), 22170)->text(), QStringLiteral("0.70"));
}

TEST_F(ParaAllgemeinTest, TheLightCountAddsAndRemovesTheSheetsLightPages)
{
    CFakeSheet sheet;
    std::vector<std::unique_ptr<CParaLight>> lights;
    std::vector<CParaLight*> list;
    // Eight is the upper limit of the count. The light pages all exist beforehand, so a change of
    // the count just moves pages in and out of the sheet.
    for (int i = 0; i < 8; ++i)
    {
        lights.push_back(std::make_unique<CParaLight>(CParaLight::kTemplateId,
                                                      CParaLight::kFirstCaptionId + i, i));
        list.push_back(lights.back().get());
    }
    CParaAllgemein general(CParaAllgemein::kTemplateId, CParaAllgemein::kCaptionId);
    CParaLight other0, other1, other2; // stand-ins for ZavWorks, Zoom, Material
    // Four other pages and three light pages: the sheet has to agree with the count of 3 set next,
    // as the page adds and removes relative to it.
    sheet.m_pages = {&other0, &general, &other1, &other2, list[0], list[1], list[2]};
    // The count is set while the page knows no sheet and no list yet, so no page is added for it
    // and the seven pages stay as they are.
    general.SetLightCount(3);
    general.SetSheet(&sheet);
    general.SetLightPageList(&list);
    auto* pSpin = Control<QSpinBox>(Show(general), 22162);
    ASSERT_EQ(pSpin->value(), 3);
    ASSERT_FALSE(general.IsChanged());

    // From 3 to 2: the last light page, list[2], leaves the sheet, and the four other pages keep
    // their places.
    pSpin->stepBy(-1);
    EXPECT_EQ(general.GetLightCount(), 2);
    EXPECT_TRUE(general.IsChanged());
    const std::vector<CSettingsPage*> two = {&other0, &general, &other1, &other2, list[0], list[1]};
    EXPECT_EQ(sheet.m_pages, two);

    // One step of 6 takes the count from 2 to 8, so six pages have to be added at once and in list
    // order, starting with list[2] that was removed before.
    pSpin->stepBy(6);
    EXPECT_EQ(general.GetLightCount(), 8);
    std::vector<CSettingsPage*> eight = {&other0, &general, &other1, &other2};
    eight.insert(eight.end(), list.begin(), list.end());
    EXPECT_EQ(sheet.m_pages, eight);

    // A step past 8 or below 1 changes nothing and marks nothing.
    general.SetChanged(FALSE);
    pSpin->stepBy(1);
    EXPECT_EQ(general.GetLightCount(), 8);
    EXPECT_FALSE(general.IsChanged());
    // 8 - 7 = 1 is still allowed and leaves 4 + 1 = 5 pages in the sheet.
    pSpin->stepBy(-7);
    EXPECT_EQ(general.GetLightCount(), 1);
    EXPECT_EQ(sheet.m_pages.size(), 5u);
    general.SetChanged(FALSE);
    pSpin->stepBy(-1);
    EXPECT_EQ(general.GetLightCount(), 1);
    EXPECT_FALSE(general.IsChanged());
    EXPECT_EQ(sheet.m_pages.size(), 5u);
    general.WriteSettings();
    EXPECT_EQ(Ini("Light_count"), "1");
}

// Switching the pointer off changes what can be operated, not what is stored: the size edited
// before survives OK and is written.
TEST_F(ParaAllgemeinTest, PointerOnBeginSwitchesThePointerItemsAndTheValuesStay)
{
    ParaPageTest::WriteIni(EditorIni(), "[General]\r\nPointer_active=1\r\nPointer_size=40\r\n");
    CParaAllgemein page(CParaAllgemein::kTemplateId, CParaAllgemein::kCaptionId);
    QWidget* p = Show(page);
    auto* pPointer = Control<QCheckBox>(p, 22197);
    EXPECT_TRUE(Control<QSpinBox>(p, 22318)->isEnabled());
    // The stored 40 becomes 42, which is expected in the file at the end although the field is
    // disabled by then.
    Control<QSpinBox>(p, 22318)->stepBy(2);
    EXPECT_TRUE(page.IsChanged());
    pPointer->click();
    EXPECT_EQ(page.IsPointerOnBegin(), 0);
    // The pointer is tested before isEnabled is called, so an id without a widget is not
    // dereferenced and counts as not enabled. The list also holds 22316 and 22319, which the
    // defaults test leaves out.
    for (int nId : {22312, 22313, 22314, 22315, 22316, 22317, 22318, 22319, 22320})
        EXPECT_FALSE(Control<QWidget>(p, nId) && Control<QWidget>(p, nId)->isEnabled()) << nId;
    EXPECT_TRUE(Control<QCheckBox>(p, 22348)->isEnabled());
    ASSERT_TRUE(page.OnOK());
    page.WriteSettings();
    EXPECT_EQ(Ini("Pointer_active"), "0");
    // OK also reads the disabled spin field; skipping it would leave 40 here.
    EXPECT_EQ(Ini("Pointer_size"), "42");
    pPointer->click();
    EXPECT_TRUE(Control<QRadioButton>(p, 22313)->isEnabled());
}

TEST_F(ParaAllgemeinTest, EveryControlMarksAChangeAndTheSpinsKeepTheirRanges)
{
    // Field id with its lowest and highest value. The light count is not listed, as its limits are
    // tested together with the sheet's pages.
    const struct
    {
        int nField;
        int nMin;
        int nMax;
    } spins[] = {{22179, 0, 255}, {22182, 0, 255}, {22185, 1, 100}, {22199, 0, 6},
                 {22189, 0, 6},   {22192, 1, 500}, {22195, 0, 100}, {14440, 0, 1000},
                 {22315, 0, 255}, {22318, 1, 100}, {22201, 0, 100}};
    for (const auto& s : spins)
    {
        // A new page for each field, so that the change mark starts clear and belongs to this
        // field alone.
        CParaAllgemein page(CParaAllgemein::kTemplateId, CParaAllgemein::kCaptionId);
        auto* pSpin = Control<QSpinBox>(Show(page), s.nField);
        // The widest range spans 1000, so a step of 2000 reaches the end from anywhere and the
        // spin box stops there. stepBy works on a disabled field too, so the pointer fields need
        // no switching on here.
        pSpin->stepBy(-2000);
        EXPECT_EQ(pSpin->value(), s.nMin) << s.nField;
        pSpin->stepBy(2000);
        EXPECT_EQ(pSpin->value(), s.nMax) << s.nField;
        EXPECT_TRUE(page.IsChanged()) << s.nField;
        EXPECT_FALSE(pSpin->findChild<QLineEdit*>()->isReadOnly()) << s.nField;
    }
    for (int nId : {22176, 22313, 22320, 22348, 22367, 22375})
    {
        CParaAllgemein page(CParaAllgemein::kTemplateId, CParaAllgemein::kCaptionId);
        QWidget* p = Show(page);
        // Pointer items answer only with the pointer on.
        Control<QCheckBox>(p, 22197)->click();
        // Switching the pointer on is a change itself and has to be cleared before the item under
        // test is clicked.
        page.SetChanged(FALSE);
        Control<QAbstractButton>(p, nId)->click();
        EXPECT_TRUE(page.IsChanged()) << nId;
    }
}

TEST_F(ParaAllgemeinTest, RadioPairsAreSeparateGroupsAndConfirmTheirValues)
{
    CParaAllgemein page(CParaAllgemein::kTemplateId, CParaAllgemein::kCaptionId);
    QWidget* p = Show(page);
    Control<QCheckBox>(p, 22197)->click();
    // Qt makes radio buttons with the same parent exclusive unless they are grouped. If both pairs
    // shared one group, this click would uncheck 22312.
    Control<QRadioButton>(p, 22176)->click(); // multiple elements
    EXPECT_TRUE(Control<QRadioButton>(p, 22312)->isChecked());
    Control<QRadioButton>(p, 22313)->click(); // wire
    EXPECT_TRUE(Control<QRadioButton>(p, 22176)->isChecked());
    Control<QCheckBox>(p, 22375)->click();
    // Leaving the page is enough to take over the controls; the getters below are right without
    // OnOK.
    ASSERT_TRUE(page.OnKillActive());
    EXPECT_EQ(page.GetSelectionMode(), 1);
    EXPECT_EQ(page.GetPointerStyle(), 1);
    page.WriteSettings();
    EXPECT_EQ(Ini("Select_mode"), "1");
    EXPECT_EQ(Ini("Pointer_type"), "1");
    EXPECT_EQ(Ini("HandleZValuesNew"), "1");
}

TEST_F(ParaAllgemeinTest, TheTextsComeFromTheLanguageFileByControlId)
{
    WriteProgramFile("ZavWorksdeu.ini", "[Editor-Texte]\r\n22161=Anzahl Lichtquellen:\r\n"
                                        "22197=Zeiger am Anfang\r\n22311=Zeiger\r\n");
    CParaAllgemein page(CParaAllgemein::kTemplateId, CParaAllgemein::kCaptionId);
    QWidget* p = Show(page);
    EXPECT_EQ(Control<QLabel>(p, 22161)->text(), QStringLiteral("Anzahl Lichtquellen:"));
    EXPECT_EQ(Control<QCheckBox>(p, 22197)->text(), QStringLiteral("Zeiger am Anfang"));
    EXPECT_EQ(Control<QGroupBox>(p, 22311)->title(), QStringLiteral("Zeiger"));
    // Neither 22355 nor 22375 is in the language file written above, so both keep the page's own
    // text.
    EXPECT_EQ(Control<QLabel>(p, 22355)->text(), QString::fromUtf8("Grösse:"));
    EXPECT_EQ(Control<QCheckBox>(p, 22375)->text(),
              QStringLiteral("Neue Z-Koordinaten Behandlung"));
}

// Typing 8 into the saw width left 6: the spin fields took no typing.
TEST_F(ParaAllgemeinTest, ANumberTypedIntoASpinFieldIsTaken)
{
    WriteIni("[General]\r\nSaw_width=6\r\n");
    CParaAllgemein page(CParaAllgemein::kTemplateId, CParaAllgemein::kCaptionId);
    auto* pSpin = Control<QSpinBox>(Show(page), 22185);
    ASSERT_EQ(pSpin->value(), 6);
    QLineEdit* pLine = pSpin->findChild<QLineEdit*>();
    pLine->setFocus();
    // Select all first, so that the 8 replaces the 6. Otherwise the field would hold 68 or 86,
    // which the range 1 to 100 accepts as well.
    QTest::keyClick(pLine, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(pLine, QStringLiteral("8"));
    // The spin box follows each key stroke, so the value is there without Enter or a change of
    // focus.
    EXPECT_EQ(pSpin->value(), 8);
    EXPECT_TRUE(page.IsChanged());
    ASSERT_TRUE(page.OnOK());
    EXPECT_EQ(page.GetSawWidth(), 8);
}
