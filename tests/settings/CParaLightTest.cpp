// The light source page: its INI section, the colour sliders and fields,
// the typed position and spot numbers, the enabled states and OK.
#include "settings/CParaLight.h"

#include "ParaPageTestTools.h"
#include "SettingsTestApp.h"
#include "platform/CRecordingMessageSink.h"
#include "view/CLightSource.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>

#include <algorithm>
#include <iterator>
#include <memory>
#include <vector>

using ParaPageTest::Control;
using ParaPageTest::CReports;
using ParaPageTest::IniValue;

namespace
{
// The keys of one light in reading order, the index appended.
const char* const kKeys[] = {
    "AmbientRED_",     "AmbientGREEN_", "AmbientBLUE_",   "DiffuseRED_",     "DiffuseGREEN_",
    "DiffuseBLUE_",    "SpecularRED_",  "SpecularGREEN_", "SpecularBLUE_",   "PositionX_",
    "PositionY_",      "PositionZ_",    "LightSpot_",     "SpotDirectionX_", "SpotDirectionY_",
    "SpotDirectionZ_", "SpotAngle_",    "SpotExponent_",  "Enabled_Light_"};
} // namespace

class ParaLightTest : public ParaPageFixture
{
protected:
    // The section is a parameter because each light has its own, named after its index; the key
    // carries the same index at its end.
    std::string Ini(const char* section, const std::string& key) const
    {
        return IniValue(EditorIni(), section, key.c_str());
    }
};

TEST_F(ParaLightTest, AMissingSectionShowsADisabledBlackLightWithTheSwitchesUsable)
{
    // Caption id and index have to move together: index 2 gets the third caption, and the light
    // numbers start at 0.
    CParaLight page(CParaLight::kTemplateId, CParaLight::kFirstCaptionId + 2, 2);
    QWidget* p = Show(page);
    EXPECT_EQ(page.GetCaption().ToUtf8(), "Light 2");
    EXPECT_FALSE(page.IsChanged());
    // The nine colour fields. The slider of a field has the next id, which the loop uses with
    // nField + 1.
    for (int nField : {22263, 22266, 22269, 22273, 22276, 22279, 22283, 22286, 22289})
    {
        EXPECT_EQ(Control<QLineEdit>(p, nField)->text(), QStringLiteral("0.00")) << nField;
        EXPECT_TRUE(Control<QLineEdit>(p, nField)->isReadOnly()) << nField;
        EXPECT_EQ(Control<QSlider>(p, nField + 1)->value(), 0) << nField;
    }
    // Position, spot direction, angle and exponent show three decimals, matching the thousandths
    // in which they are stored; the colours above show two.
    for (int nField : {22293, 22295, 22297, 22301, 22303, 22305, 22307, 22309})
        EXPECT_EQ(Control<QLineEdit>(p, nField)->text(), QStringLiteral("0.000")) << nField;
    EXPECT_FALSE(Control<QCheckBox>(p, 22299)->isChecked());
    EXPECT_FALSE(Control<QCheckBox>(p, 22310)->isChecked());
    // Colours, position and the spot frame off; the switches and the spot
    // fields keep their state.
    EXPECT_FALSE(Control<QGroupBox>(p, 22261)->isEnabled());
    EXPECT_FALSE(Control<QSlider>(p, 22274)->isEnabled());
    EXPECT_FALSE(Control<QLineEdit>(p, 22295)->isEnabled());
    EXPECT_FALSE(Control<QGroupBox>(p, 22298)->isEnabled());
    EXPECT_TRUE(Control<QCheckBox>(p, 22299)->isEnabled());
    EXPECT_TRUE(Control<QCheckBox>(p, 22310)->isEnabled());
    // Light and spot are both off here, yet the spot fields are enabled: the spot flag is applied
    // to them while the light is on. With the light on and the spot off they are disabled.
    EXPECT_TRUE(Control<QLineEdit>(p, 22307)->isEnabled());
    EXPECT_TRUE(Control<QLabel>(p, 22300)->isEnabled());
}

TEST_F(ParaLightTest, TheLightOfIndexThreeReadsAndWritesItsOwnSectionAndKeys)
{
    // Section Light0 with the same key names must not be taken.
    std::string text = "[Light0]\r\nAmbientRED_3=999\r\n[Light3]\r\n";
    // One value for each entry of kKeys, in the same order: entry 9 is PositionX_ with -1500,
    // entry 17 SpotExponent_ with 64000. A new key has to be added to both arrays, and the size 19
    // changed in the loops and in written.
    const int values[] = {100,  200,   300, 400,  500, 600,  700,   800,   900, -1500,
                          2500, 12345, 1,   -250, 0,   1000, 45000, 64000, 1};
    for (int i = 0; i < 19; ++i)
        text += std::string(kKeys[i]) + "3=" + std::to_string(values[i]) + "\r\n";
    WriteIni(text);
    CParaLight page(CParaLight::kTemplateId, CParaLight::kFirstCaptionId + 3, 3);
    EXPECT_EQ(page.GetIndex(), 3);
    // The file holds thousandths: 100 is read as 0.1, -1500 as -1.5 and 12345 as 12.345. The two
    // switches are plain 0 or 1.
    EXPECT_FLOAT_EQ(page.GetAmbientRed(), 0.1f);
    EXPECT_FLOAT_EQ(page.GetSpecularBlue(), 0.9f);
    EXPECT_FLOAT_EQ(page.GetPositionX(), -1.5f);
    EXPECT_FLOAT_EQ(page.GetPositionZ(), 12.345f);
    EXPECT_EQ(page.IsSpotEnabled(), 1);
    EXPECT_FLOAT_EQ(page.GetSpotDirectionX(), -0.25f);
    EXPECT_FLOAT_EQ(page.GetSpotDirectionZ(), 1.0f);
    EXPECT_FLOAT_EQ(page.GetSpotCutoff(), 45.0f);
    EXPECT_FLOAT_EQ(page.GetSpotExponent(), 64.0f);
    EXPECT_EQ(page.IsEnabled(), 1);

    // The colours are single precision: 0.7 and 0.9 lie just below and are
    // written one thousandth lower.
    int written[19];
    std::copy(std::begin(values), std::end(values), written);
    // Entry 6 is SpecularRED_ with 700. Its float is about 0.69999999, which times 1000 is cut to
    // 699; 800 survives because the float of 0.8 lies just above.
    written[6] = 699;
    written[8] = 899;
    // The emptied file makes sure that the keys found below come from WriteSettings and not from
    // the text written at the start.
    WriteIni("");
    page.WriteSettings();
    for (int i = 0; i < 19; ++i)
        EXPECT_EQ(Ini("Light3", std::string(kKeys[i]) + "3"), std::to_string(written[i]))
            << kKeys[i];
    // Writing light 3 must not create anything in the section of another light.
    EXPECT_EQ(Ini("Light0", "AmbientRED_0"), "<missing>");
}

TEST_F(ParaLightTest, TypedPositionsAreStoredInThousandthsTruncatedTowardZero)
{
    // The sink is not handed to the page; it just has to exist while the page runs to collect the
    // message boxes.
    CRecordingMessageSink sink;
    CParaLight page(CParaLight::kTemplateId, CParaLight::kFirstCaptionId, 0);
    QWidget* p = Show(page);
    // Cutting and rounding are told apart here: -0.0019 is -1.9 thousandths and becomes -1, where
    // rounding, or cutting downwards, would give -2. 0.0004 is 0.4 thousandths and becomes 0.
    // Blanks around a number are accepted, and 90 is the highest allowed spot angle.
    const struct
    {
        int nField;
        const char* typed;
        const char* key;
        const char* stored;
    } cases[] = {
        {22293, "-1.5", "PositionX_0", "-1500"}, {22295, "0.0004", "PositionY_0", "0"},
        {22297, "-0.0019", "PositionZ_0", "-1"}, {22301, " 2.75 ", "SpotDirectionX_0", "2750"},
        {22307, "90", "SpotAngle_0", "90000"},   {22309, "0", "SpotExponent_0", "0"},
    };
    // setText emits textChanged but not textEdited, so the change mark checked below has to hang
    // on the former.
    for (const auto& c : cases)
        Control<QLineEdit>(p, c.nField)->setText(QString::fromLatin1(c.typed));
    EXPECT_TRUE(page.IsChanged());
    // The typed texts are turned into numbers when OK reads the fields, which is why WriteSettings
    // has to come after it.
    ASSERT_TRUE(page.OnOK());
    EXPECT_TRUE(sink.Boxes().empty());
    page.WriteSettings();
    for (const auto& c : cases)
        EXPECT_EQ(Ini("Light0", c.key), c.stored) << c.typed;
    CParaLight again(CParaLight::kTemplateId, CParaLight::kFirstCaptionId, 0);
    EXPECT_FLOAT_EQ(again.GetPositionX(), -1.5f);
    // The 0.0004 was stored as 0 and is gone after reading it again.
    EXPECT_FLOAT_EQ(again.GetPositionY(), 0.0f);
}

TEST_F(ParaLightTest, SlidersGiveTheTwoDecimalValueTheirFieldShowsOnceThePageIsLeft)
{
    CParaLight page(CParaLight::kTemplateId, CParaLight::kFirstCaptionId, 0);
    QWidget* p = Show(page);
    ASSERT_FALSE(page.IsChanged());
    Control<QSlider>(p, 22264)->setValue(537); // ambient red
    EXPECT_EQ(Control<QLineEdit>(p, 22263)->text(), QStringLiteral("0.54"));
    // While the page is open it keeps the exact slider position; the two decimals are just shown.
    EXPECT_FLOAT_EQ(page.GetAmbientRed(), 0.537f);
    EXPECT_TRUE(page.IsChanged());
    Control<QSlider>(p, 22290)->setValue(570); // specular blue
    EXPECT_EQ(Control<QLineEdit>(p, 22289)->text(), QStringLiteral("0.57"));
    Control<QSlider>(p, 22277)->setValue(1000); // diffuse green
    // Leaving the page reads the colour fields back, so the shown 0.54 replaces 0.537. The general
    // page differs: there the slider value 537 is written unchanged.
    ASSERT_TRUE(page.OnKillActive());
    EXPECT_FLOAT_EQ(page.GetAmbientRed(), 0.54f);
    page.WriteSettings();
    EXPECT_EQ(Ini("Light0", "AmbientRED_0"), "540");
    // 0.57 is unchanged by the two decimals, but its float lies just below and is cut to 569. The
    // float of 0.54 lies just above, so 540 stays.
    EXPECT_EQ(Ini("Light0", "SpecularBLUE_0"), "569");
    EXPECT_EQ(Ini("Light0", "DiffuseGREEN_0"), "1000");
    // A colour whose slider was not touched goes through field and file as 0.
    EXPECT_EQ(Ini("Light0", "AmbientGREEN_0"), "0");
}

TEST_F(ParaLightTest, OutOfRangeAndNonNumericSpotValuesKeepThePageOpen)
{
    // Both limits belong to the range: 100 for the exponent and 90 for the angle pass, 90.5 and -1
    // do not. An empty field is refused like a text that is no number.
    const struct
    {
        int nField;
        const char* typed;
        const char* message; // nullptr: accepted
    } cases[] = {
        {22309, "120", "Geben Sie eine Zahl zwischen 0 und 100 ein."},
        {22309, "100", nullptr},
        {22307, "90", nullptr},
        {22307, "90.5", "Geben Sie eine Zahl zwischen 0 und 90 ein."},
        {22307, "-1", "Geben Sie eine Zahl zwischen 0 und 90 ein."},
        {22293, "abc", "Geben Sie eine Zahl ein."},
        {22303, "", "Geben Sie eine Zahl ein."},
    };
    for (const auto& c : cases)
    {
        // Sink, sheet and page are new for each case, so that the counts below start at zero and
        // an earlier refused value cannot block the next one.
        CRecordingMessageSink sink;
        CReports sheet;
        CParaLight page(CParaLight::kTemplateId, CParaLight::kFirstCaptionId, 0);
        page.SetReportTarget(&sheet);
        QWidget* p = Show(page);
        Control<QLineEdit>(p, c.nField)->setText(QString::fromLatin1(c.typed));
        // OnOK has to return true exactly for the cases without a message.
        EXPECT_EQ(page.OnOK(), c.message == nullptr) << c.typed;
        if (c.message)
        {
            EXPECT_EQ(sink.LastText().ToUtf8(), c.message) << c.typed;
            // One box, not several: a refused value is reported once.
            EXPECT_EQ(sink.Boxes().size(), 1u) << c.typed;
            // A page that stays open must not tell the sheet that the light settings changed.
            EXPECT_TRUE(sheet.m_reports.empty()) << c.typed;
        }
        else
        {
            EXPECT_TRUE(sink.Boxes().empty()) << c.typed;
            EXPECT_EQ(sheet.m_reports, std::vector<int>{CSettingsPage::kLightSettingsChanged});
        }
    }
}

TEST_F(ParaLightTest, SwitchingTheLightLeavesTheSpotItemsUntilItIsOnAgain)
{
    // Light on and spot off, the state in which the spot fields are really disabled, so that both
    // switches can be followed from here.
    WriteIni("[Light1]\r\nEnabled_Light_1=1\r\nLightSpot_1=0\r\n");
    CParaLight page(CParaLight::kTemplateId, CParaLight::kFirstCaptionId + 1, 1);
    QWidget* p = Show(page);
    auto* pLight = Control<QCheckBox>(p, 22310);
    auto* pSpot = Control<QCheckBox>(p, 22299);
    EXPECT_TRUE(Control<QSlider>(p, 22264)->isEnabled());
    EXPECT_FALSE(Control<QLineEdit>(p, 22301)->isEnabled()); // spot off
    // Switching the light off disables colours and position at once and leaves the spot fields as
    // they are.
    pLight->click();
    EXPECT_EQ(page.IsEnabled(), 0);
    EXPECT_FALSE(Control<QSlider>(p, 22264)->isEnabled());
    EXPECT_FALSE(Control<QLineEdit>(p, 22293)->isEnabled());
    pSpot->click(); // the light is off: the spot fields stay as they were
    // The flag is taken over even while the light is off; just the enabling of the fields waits.
    EXPECT_EQ(page.IsSpotEnabled(), 1);
    EXPECT_FALSE(Control<QLineEdit>(p, 22301)->isEnabled());
    EXPECT_TRUE(pSpot->isEnabled());
    // Without applying the spot flag again at this point the fields would stay disabled although
    // the spot was switched on meanwhile.
    pLight->click(); // on again: the spot fields follow the spot flag
    EXPECT_TRUE(Control<QSlider>(p, 22264)->isEnabled());
    EXPECT_TRUE(Control<QLineEdit>(p, 22301)->isEnabled());
    EXPECT_TRUE(Control<QLineEdit>(p, 22309)->isEnabled());
    // With the light on, the spot switch acts at once, and on the labels as well as on the fields.
    pSpot->click();
    EXPECT_FALSE(Control<QLineEdit>(p, 22309)->isEnabled());
    EXPECT_FALSE(Control<QLabel>(p, 22308)->isEnabled());
}

TEST_F(ParaLightTest, LoadFromLightSourceReplacesTheValuesAndTheControlsShowThem)
{
    CParaLight page(CParaLight::kTemplateId, CParaLight::kFirstCaptionId, 0);
    // A null light is accepted and leaves the page as it was, here with the light off.
    page.LoadFromLightSource(nullptr);
    EXPECT_EQ(page.IsEnabled(), 0);
    CLightSource light;
    light.SetAmbient(0.25, 0.5, 0.75);
    light.SetDiffuse(0.1, 0.2, 0.3);
    light.SetSpecular(1, 0.9, 0.8);
    // 0.0004 is smaller than one thousandth, so it shows below when the value passes through the
    // three-decimal text.
    light.SetPosition(-1.5, 2, 0.0004);
    light.SetSpotDirection(0, -1, 0.5);
    light.SetSpotCutoff(30.25);
    light.SetSpotExponent(12.5);
    light.SetSpotEnabled(1);
    light.SetEnabled(1);
    // Copies the light into the page before it is shown; Show then fills the controls from these
    // values, not from the INI file.
    page.LoadFromLightSource(&light);
    EXPECT_FLOAT_EQ(page.GetAmbientBlue(), 0.75f);
    EXPECT_FLOAT_EQ(page.GetDiffuseGreen(), 0.2f);
    EXPECT_FLOAT_EQ(page.GetSpecularRed(), 1.0f);
    EXPECT_FLOAT_EQ(page.GetSpotDirectionY(), -1.0f);
    EXPECT_FLOAT_EQ(page.GetSpotCutoff(), 30.25f);
    EXPECT_FLOAT_EQ(page.GetSpotExponent(), 12.5f);
    QWidget* p = Show(page);
    // 0.75 stands at slider position 750, as the slider counts in thousandths.
    EXPECT_EQ(Control<QSlider>(p, 22270)->value(), 750);
    EXPECT_EQ(Control<QLineEdit>(p, 22269)->text(), QStringLiteral("0.75"));
    EXPECT_EQ(Control<QLineEdit>(p, 22293)->text(), QStringLiteral("-1.500"));
    EXPECT_EQ(Control<QLineEdit>(p, 22307)->text(), QStringLiteral("30.250"));
    EXPECT_TRUE(Control<QCheckBox>(p, 22299)->isChecked());
    EXPECT_TRUE(Control<QLineEdit>(p, 22301)->isEnabled());
    // Showing the page keeps the full value until the field is read back.
    EXPECT_NEAR(page.GetPositionZ(), 0.0004f, 1e-9);
    ASSERT_TRUE(page.OnOK());
    // OK reads the field, which shows 0.000, and so the fraction is lost. An OK without any edit
    // can therefore change a value taken from a light.
    EXPECT_FLOAT_EQ(page.GetPositionZ(), 0.0f);
}

TEST_F(ParaLightTest, TheTextsComeFromTheLanguageFileByControlId)
{
    WriteProgramFile("ZavWorksdeu.ini",
                     "[Editor-Texte]\r\n22310=Licht an\r\n22261=Umgebung\r\n22292=X-Achse:\r\n");
    CParaLight page(CParaLight::kTemplateId, CParaLight::kFirstCaptionId, 0);
    QWidget* p = Show(page);
    EXPECT_EQ(Control<QCheckBox>(p, 22310)->text(), QStringLiteral("Licht an"));
    EXPECT_EQ(Control<QGroupBox>(p, 22261)->title(), QStringLiteral("Umgebung"));
    EXPECT_EQ(Control<QLabel>(p, 22292)->text(), QStringLiteral("X-Achse:"));
    // 22299 and 22308 have no entry in the file written above and keep the page's own text.
    EXPECT_EQ(Control<QCheckBox>(p, 22299)->text(), QStringLiteral("Spot-effect enabled"));
    EXPECT_EQ(Control<QLabel>(p, 22308)->text(), QStringLiteral("Exponent:"));
}
