// The material page: section Material, the colour-material switch and the
// items it disables, sliders, shininess and OK.
#include "settings/CParaMat.h"

#include "ParaPageTestTools.h"
#include "SettingsTestApp.h"
#include "platform/CRecordingMessageSink.h"
#include "view/CLightSource.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QSpinBox>

#include <memory>
#include <vector>

using ParaPageTest::Control;
using ParaPageTest::CReports;
using ParaPageTest::IniValue;

namespace
{
// The items of the ambient and the diffuse group; colour material disables
// them.
const int kOwnColorItems[] = {22228, 22229, 22230, 22231, 22236, 22237,
                              22238, 22240, 22241, 22245, 22246, 22247};
// These stay usable in both positions of the switch. 22227 is the switch itself: if it were
// disabled with the others, colour material could not be turned off again.
const int kAlwaysEnabled[] = {22227, 22248, 22250, 22251, 22257, 22258, 22259};
} // namespace

class ParaMatTest : public ParaPageFixture
{
protected:
    // Reads from the file, so it shows what WriteSettings wrote and not what the page holds.
    std::string Ini(const char* key) const { return IniValue(EditorIni(), "Material", key); }
};

TEST_F(ParaMatTest, AnEmptyIniShowsColourMaterialOnAndTheOwnColoursDisabled)
{
    CParaMat page(CParaMat::kTemplateId, CParaMat::kCaptionId);
    // Without a stored key the switch counts as on, and that already before the page is shown.
    EXPECT_EQ(page.IsColorMaterial(), 1);
    QWidget* p = Show(page);
    EXPECT_FALSE(page.IsChanged());
    EXPECT_TRUE(Control<QCheckBox>(p, 22227)->isChecked());
    for (int nId : kOwnColorItems)
        EXPECT_FALSE(Control<QWidget>(p, nId)->isEnabled()) << nId;
    for (int nId : kAlwaysEnabled)
        EXPECT_TRUE(Control<QWidget>(p, nId)->isEnabled()) << nId;
    // The nine colour fields, disabled or not, are filled from the page: colour material locks the
    // fields but does not blank them.
    for (int nField : {22230, 22233, 22236, 22240, 22243, 22246, 22250, 22253, 22256})
        EXPECT_EQ(Control<QLineEdit>(p, nField)->text(), QStringLiteral("0.00")) << nField;
    EXPECT_EQ(Control<QSpinBox>(p, 22259)->value(), 0);
}

TEST_F(ParaMatTest, TheStoredSwitchDecidesAndUncheckingEnablesTheOwnColours)
{
    // A stored 0 has to win over the default of on; a page that ignored the key would show the box
    // checked.
    WriteIni("[Material]\r\nMat_Original_Colors=0\r\n");
    CParaMat page(CParaMat::kTemplateId, CParaMat::kCaptionId);
    QWidget* p = Show(page);
    auto* pBox = Control<QCheckBox>(p, 22227);
    EXPECT_FALSE(pBox->isChecked());
    for (int nId : kOwnColorItems)
        EXPECT_TRUE(Control<QWidget>(p, nId)->isEnabled()) << nId;
    // Checking the box disables the items at once, without OK, and already changes the value the
    // getter returns.
    pBox->click();
    EXPECT_EQ(page.IsColorMaterial(), 1);
    EXPECT_TRUE(page.IsChanged());
    for (int nId : kOwnColorItems)
        EXPECT_FALSE(Control<QWidget>(p, nId)->isEnabled()) << nId;
    for (int nId : kAlwaysEnabled)
        EXPECT_TRUE(Control<QWidget>(p, nId)->isEnabled()) << nId;
    pBox->click();
    EXPECT_EQ(page.IsColorMaterial(), 0);
    // One item is enough here, as the whole list was checked in the enabled state at the start.
    EXPECT_TRUE(Control<QSlider>(p, 22247)->isEnabled());
}

TEST_F(ParaMatTest, SliderPositionsAreShownWithTwoDecimalsAndWrittenInThousandths)
{
    CReports sheet;
    CParaMat page(CParaMat::kTemplateId, CParaMat::kCaptionId);
    page.SetReportTarget(&sheet);
    QWidget* p = Show(page);
    // Slider, position, shown text, key and stored number. 570 comes back as 569 because the float
    // of 0.57 lies just below and is cut. 537 stays 537 although the field shows 0.54, so the
    // stored number does not come from the text.
    const struct
    {
        int nSlider;
        int nPosition;
        const char* shown;
        const char* key;
        const char* written;
    } cases[] = {
        {22231, 250, "0.25", "Mat_AbmientRED", "250"},
        {22244, 570, "0.57", "Mat_DiffuseGREEN", "569"},
        {22257, 1000, "1.00", "Mat_SpecBLUE", "1000"},
        {22251, 537, "0.54", "Mat_SpecRED", "537"},
    };
    for (const auto& c : cases)
    {
        // Colour material is on by default, so slider 22231 is disabled here. setValue works all
        // the same, since Qt blocks user input on a disabled widget and not calls.
        Control<QSlider>(p, c.nSlider)->setValue(c.nPosition);
        // The field belonging to a slider has the id one below it.
        EXPECT_EQ(Control<QLineEdit>(p, c.nSlider - 1)->text().toStdString(), c.shown);
    }
    EXPECT_TRUE(page.IsChanged());
    // 0.25 is exact in binary, so it needs no cast; 0.57 is not and has to go through float first.
    EXPECT_DOUBLE_EQ(page.GetMaterialAmbientRed(), 0.25);
    EXPECT_DOUBLE_EQ(page.GetMaterialDiffuseGreen(), static_cast<double>(0.57f));
    ASSERT_TRUE(page.OnOK());
    EXPECT_EQ(sheet.m_reports, std::vector<int>{CSettingsPage::kLightSettingsChanged});
    page.WriteSettings();
    for (const auto& c : cases)
        EXPECT_EQ(Ini(c.key), c.written) << c.key;
    EXPECT_EQ(Ini("Mat_Original_Colors"), "1");
    EXPECT_EQ(Ini("Mat_Shininess"), "0");
    EXPECT_EQ(Ini("Mat_AbmientGREEN"), "0");
    // The key in the file is spelled Mat_AbmientRED. Writing the other spelling would leave
    // existing files unread, so its absence is checked.
    EXPECT_EQ(Ini("Mat_AmbientRED"), "<missing>");
}

TEST_F(ParaMatTest, TheShininessSpinStopsAtZeroAndAt128)
{
    WriteIni("[Material]\r\nMat_Shininess=127\r\n");
    CParaMat page(CParaMat::kTemplateId, CParaMat::kCaptionId);
    QWidget* p = Show(page);
    auto* pSpin = Control<QSpinBox>(p, 22259);
    EXPECT_EQ(pSpin->value(), 127);
    // 127 + 1 reaches the limit of 128, and the second step has no effect.
    pSpin->stepBy(1);
    pSpin->stepBy(1);
    EXPECT_EQ(pSpin->value(), 128);
    EXPECT_TRUE(page.IsChanged());
    // Leaving the page copies the spin value into the page; the getter is checked after it for
    // that reason.
    ASSERT_TRUE(page.OnKillActive());
    EXPECT_EQ(page.GetShininess(), 128);
    // 128 - 200 would be negative; the spin box stops at 0.
    pSpin->stepBy(-200);
    EXPECT_EQ(pSpin->value(), 0);
    ASSERT_TRUE(page.OnOK());
    EXPECT_EQ(page.GetShininess(), 0);
    // The field takes a typed number.
    EXPECT_FALSE(pSpin->findChild<QLineEdit*>()->isReadOnly());
}

TEST_F(ParaMatTest, LoadFromLightSourceTakesLightZerosMaterial)
{
    WriteIni("[Material]\r\nMat_SpecRED=300\r\nMat_Shininess=7\r\n");
    CParaMat page(CParaMat::kTemplateId, CParaMat::kCaptionId);
    // 300 / 1000 in double precision equals the literal 0.3. The values taken from a light further
    // down are floats and need the cast.
    EXPECT_DOUBLE_EQ(page.GetMaterialSpecularRed(), 0.3);
    EXPECT_EQ(page.GetShininess(), 7);
    // A null light must leave the values read from the file in place, so 7 is expected again.
    page.LoadFromLightSource(nullptr);
    EXPECT_EQ(page.GetShininess(), 7);
    CLightSource light;
    // The default is on, so 0 proves that the switch is taken from the light as well.
    light.SetColorMaterial(0);
    light.SetMaterialAmbient(0.1, 0.2, 0.3);
    light.SetMaterialDiffuse(0.4, 0.5, 0.6);
    light.SetMaterialSpecular(0.7, 0.8, 0.9);
    light.SetShininess(64);
    page.LoadFromLightSource(&light);
    EXPECT_EQ(page.IsColorMaterial(), 0);
    EXPECT_DOUBLE_EQ(page.GetMaterialAmbientBlue(), static_cast<double>(0.3f));
    // 0.5 is the same as float and as double, so this line does without the cast.
    EXPECT_DOUBLE_EQ(page.GetMaterialDiffuseGreen(), 0.5);
    EXPECT_DOUBLE_EQ(page.GetMaterialSpecularRed(), static_cast<double>(0.7f));
    EXPECT_EQ(page.GetShininess(), 64);
    // Shown after loading, so the controls have to hold the light's values and not those of the
    // INI file: 0.4 is slider position 400, and 64 replaces 7.
    QWidget* p = Show(page);
    EXPECT_EQ(Control<QSlider>(p, 22241)->value(), 400);
    EXPECT_EQ(Control<QLineEdit>(p, 22256)->text(), QStringLiteral("0.90"));
    EXPECT_EQ(Control<QSpinBox>(p, 22259)->value(), 64);
    EXPECT_FALSE(Control<QCheckBox>(p, 22227)->isChecked());
}

TEST_F(ParaMatTest, TheTextsComeFromTheLanguageFileByControlId)
{
    WriteProgramFile(
        "ZavWorksdeu.ini",
        "[Editor-Texte]\r\n22227=Eigene Farben\r\n22248=Glanz\r\n22258=Glanzgrad:\r\n");
    CParaMat page(CParaMat::kTemplateId, CParaMat::kCaptionId);
    QWidget* p = Show(page);
    EXPECT_EQ(Control<QCheckBox>(p, 22227)->text(), QStringLiteral("Eigene Farben"));
    EXPECT_EQ(Control<QGroupBox>(p, 22248)->title(), QStringLiteral("Glanz"));
    EXPECT_EQ(Control<QLabel>(p, 22258)->text(), QStringLiteral("Glanzgrad:"));
    // 22238 has no entry in the file written above, so the group keeps the title the page brings
    // along.
    EXPECT_EQ(Control<QGroupBox>(p, 22238)->title(), QStringLiteral("Diffuse"));
    // A label without a language text speaks the program's language.
    EXPECT_EQ(Control<QLabel>(p, 22255)->text(), QStringLiteral("Blau:"));
}
