// The Zoom page: its INI keys and defaults, the read-only fields driven by
// their spin buttons, the validation when the page is left, OK and the
// change flag, the language texts, and the page inside a modal sheet.
#include "settings/CParaZoom.h"

#include "ParaPageTestTools.h"
#include "SettingsTestApp.h"
#include "platform/CRecordingMessageSink.h"
#include "platform/PrivateProfile.h"
#include "settings/CSettingsSheet.h"
#include "settings/CSpinButton.h"

#include <QTest>
#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

using ParaPageTest::Control;

namespace
{
// The field and spin button ids of each value, its spin range and getter.
struct Spun
{
    const char* name;
    int nField;
    int nSpin;
    // Both limits belong to the range: the spin button stops on them, and a stored step beyond
    // them is refused when the page is left.
    int nLower;
    int nUpper;
    // The member pointer lets one loop read the different steps as (page.*s.get)(). The tests call
    // OnOK first, so that the fields have been read into the page.
    int (CParaZoom::*get)() const;
};
// The order of the rows matters: the test of the keys pairs its own list of numbers with this
// table by index, so a row added or moved here needs the same change there.
const Spun kSpun[] = {
    {"coarse in", 22214, 22215, 1, 9, &CParaZoom::GetZoomPlusGrobStep},
    {"coarse out", 22217, 22218, 1, 9, &CParaZoom::GetZoomMinusGrobStep},
    {"fine in", 22221, 22222, 1, 20, &CParaZoom::GetZoomPlusFineStep},
    {"fine out", 22224, 22225, 1, 20, &CParaZoom::GetZoomMinusFineStep},
    {"move", 14443, 14444, 1, 500, &CParaZoom::GetMoveStep},
    {"turn", 14442, 14441, 1, 359, &CParaZoom::GetTurnStep},
    {"explode", 14449, 14450, 50, 1000, &CParaZoom::GetExplodeStep},
};

} // namespace

// The helpers search below m_parent and so work only after Show has built the page there.
class ParaZoomTest : public ParaPageFixture
{
protected:
    // The default of -99 is no value the tests expect, so a missing key cannot pass for a stored
    // 0. The file is read directly, past the page, to see what was really written.
    int IniInt(const wchar_t* pszKey, int nDefault = -99) const
    {
        return static_cast<int>(
            GetPrivateProfileInt(L"Zoom", pszKey, nDefault, CString::FromUtf8(EditorIni())));
    }
    QLineEdit* Field(int nId) const { return Control<QLineEdit>(m_parent.get(), nId); }
    CSpinButton* SpinOf(int nId) const { return Control<CSpinButton>(m_parent.get(), nId); }
    void Press(int nSpin, const char* pszArrow, int nTimes = 1) const
    {
        // The arrows are tool buttons named "up" and "down" inside the spin button; one click is
        // one step, so two clicks on "up" take 45 to 47.
        auto* pButton = SpinOf(nSpin)->findChild<QToolButton*>(QString::fromLatin1(pszArrow));
        for (int i = 0; i < nTimes; ++i)
            pButton->click();
    }
};

TEST_F(ParaZoomTest, AnEmptyIniGivesTheDefaultsAndOpeningThePageLeavesItUnchanged)
{
    WriteIni("");
    CParaZoom page(170, 60455);
    EXPECT_EQ(page.GetCaption().ToUtf8(), "Zoom");
    EXPECT_EQ(page.GetTemplateId(), 170);
    EXPECT_EQ(page.GetCaptionId(), 60455);
    Show(page);
    for (const Spun& s : kSpun)
    {
        // The explode step is the exception: it starts at 100, inside its range of 50 to 1000,
        // while the others start at their lower limit of 1.
        const QString expected = QString::number(s.nField == 14449 ? 100 : 1);
        EXPECT_EQ(Field(s.nField)->text(), expected) << s.name;
        EXPECT_FALSE(Field(s.nField)->isReadOnly()) << s.name;
        // The buddy is the field whose text the spin button changes; a button tied to the wrong
        // field would alter another step.
        EXPECT_EQ(SpinOf(s.nSpin)->GetBuddy(), Field(s.nField)) << s.name;
    }
    auto* pCheck = Control<QCheckBox>(m_parent.get(), 22226);
    EXPECT_FALSE(pCheck->isChecked());
    // This test writes no language file, so the German text is the program's own.
    EXPECT_EQ(pCheck->text(), QStringLiteral("Zoomen beim Loslassen der Maus"));
    EXPECT_FALSE(page.IsChanged());
    EXPECT_TRUE(page.OnOK());
    // OnOK reads the fields back into the page; the numbers must survive the way into text and
    // back without counting as a change.
    EXPECT_FALSE(page.IsChanged());
    EXPECT_EQ(page.GetExplodeStep(), 100);
    EXPECT_EQ(page.GetZoomAtMouseRelease(), 0);
}

TEST_F(ParaZoomTest, KeysAreReadAndWrittenBackInSectionZoom)
{
    // The steps all differ, so two mixed-up keys would be noticed. The Turn_Step=7 in another
    // section must be passed over in favour of the 45.
    WriteIni(
        "[Zoom]\r\nZoom_plus_Grob_Step=3\r\nZoom_minus_Grob_Step=4\r\nZoom_plus_Fine_Step=15\r\n"
        "Zoom_minus_Fine_Step=16\r\nZoom_at_Mouse_release=1\r\nMove_Step=250\r\n"
        "Turn_Step=45\r\nExplode_Step=700\r\n[Other]\r\nTurn_Step=7\r\n");
    CParaZoom page;
    const int expected[] = {3, 4, 15, 16, 250, 45, 700};
    for (size_t i = 0; i < std::size(kSpun); ++i)
        EXPECT_EQ((page.*kSpun[i].get)(), expected[i]) << kSpun[i].name;
    EXPECT_EQ(page.GetZoomAtMouseRelease(), 1);

    Show(page);
    EXPECT_TRUE(Control<QCheckBox>(m_parent.get(), 22226)->isChecked());
    Press(14441, "up", 2); // turn 45 -> 47
    // The click takes the box from 1 to 0, the value expected for Zoom_at_Mouse_release after the
    // writing.
    Control<QCheckBox>(m_parent.get(), 22226)->click();
    EXPECT_TRUE(page.IsChanged());
    EXPECT_TRUE(page.OnOK());
    EXPECT_EQ(page.GetTurnStep(), 47);
    EXPECT_EQ(IniInt(L"Turn_Step"), 45); // the INI waits for the saving
    page.WriteSettings();
    // The untouched values are written too: beside the changed 47 and 0, the other six must stand
    // as they were read.
    const struct
    {
        const wchar_t* key;
        int value;
    } written[] = {{L"Zoom_plus_Grob_Step", 3},
                   {L"Zoom_minus_Grob_Step", 4},
                   {L"Zoom_plus_Fine_Step", 15},
                   {L"Zoom_minus_Fine_Step", 16},
                   {L"Zoom_at_Mouse_release", 0},
                   {L"Move_Step", 250},
                   {L"Turn_Step", 47},
                   {L"Explode_Step", 700}};
    for (const auto& w : written)
        EXPECT_EQ(IniInt(w.key), w.value) << CString(w.key).ToUtf8();
}

TEST_F(ParaZoomTest, MissingAndNonNumericKeys)
{
    // A key without a number reads as 0, and the default serves only a missing key: "abc" and the
    // empty entry give 0, the absent Zoom_plus_Grob_Step gives 1.
    WriteIni("[Zoom]\r\nMove_Step=abc\r\nTurn_Step=\r\n");
    CParaZoom page;
    EXPECT_EQ(page.GetMoveStep(), 0);
    EXPECT_EQ(page.GetTurnStep(), 0);
    EXPECT_EQ(page.GetZoomPlusGrobStep(), 1);
    EXPECT_EQ(page.GetExplodeStep(), 100);
    // The page is written without having been shown. The range is checked on the controls, so the
    // 0 goes out as it is although the move step's range starts at 1.
    page.WriteSettings();
    EXPECT_EQ(IniInt(L"Move_Step"), 0);
    EXPECT_EQ(IniInt(L"Zoom_at_Mouse_release"), 0);
    EXPECT_EQ(IniInt(L"Explode_Step"), 100);
}

TEST_F(ParaZoomTest, TheSpinButtonsStopAtTheirLimits)
{
    WriteIni("");
    CParaZoom page;
    Show(page);
    for (const Spun& s : kSpun)
    {
        // Five clicks more than the limit overshoot from each starting value: coarse in goes from
        // 1 to 9 in 8 of its 14 clicks, and the other 6 must change nothing.
        Press(s.nSpin, "up", s.nUpper + 5);
        EXPECT_EQ(Field(s.nField)->text(), QString::number(s.nUpper)) << s.name;
    }
    EXPECT_TRUE(page.OnOK());
    for (const Spun& s : kSpun)
        EXPECT_EQ((page.*s.get)(), s.nUpper) << s.name;
    // The way down begins at the upper limit; for the explode step 1005 clicks are enough for the
    // 950 from 1000 to 50.
    for (const Spun& s : kSpun)
    {
        Press(s.nSpin, "down", s.nUpper + 5);
        EXPECT_EQ(Field(s.nField)->text(), QString::number(s.nLower)) << s.name;
    }
    EXPECT_TRUE(page.OnOK());
    for (const Spun& s : kSpun)
        EXPECT_EQ((page.*s.get)(), s.nLower) << s.name;
}

TEST_F(ParaZoomTest, TheSheetsZoomStepsAreShownAndTheOkReportReachesTheSheet)
{
    WriteIni("");
    CParaZoom page;
    // Set after the constructor has read the INI and before Show, so these numbers replace the
    // defaults and are what the fields receive.
    page.SetZoomPlusGrobStep(5);
    page.SetZoomMinusGrobStep(6);
    page.SetZoomPlusFineStep(17);
    page.SetZoomMinusFineStep(18);
    ParaPageTest::CReports sheet;
    page.SetReportTarget(&sheet);
    Show(page);
    EXPECT_EQ(Field(22214)->text(), QStringLiteral("5"));
    EXPECT_EQ(Field(22217)->text(), QStringLiteral("6"));
    EXPECT_EQ(Field(22221)->text(), QStringLiteral("17"));
    EXPECT_EQ(Field(22224)->text(), QStringLiteral("18"));
    Press(22225, "down");
    EXPECT_TRUE(page.OnOK());
    EXPECT_EQ(page.GetZoomMinusFineStep(), 17);
    EXPECT_EQ(page.GetZoomPlusGrobStep(), 5);
    // One OK gives exactly one report.
    EXPECT_EQ(sheet.m_reports, std::vector<int>{CSettingsPage::kLightSettingsChanged});
}

TEST_F(ParaZoomTest, AStoredStepOutsideItsRangeIsShownAndRefusedTwiceWhenThePageIsLeft)
{
    WriteIni("[Zoom]\r\nZoom_plus_Grob_Step=12\r\n");
    // Collects the message boxes, so the refusal can be counted and read without anyone closing a
    // box.
    CRecordingMessageSink sink;
    CParaZoom page;
    Show(page);
    // Reading and showing do not force the stored 12 into the range of 1 to 9; the check comes
    // when the page is left.
    EXPECT_EQ(Field(22214)->text(), QStringLiteral("12"));
    EXPECT_FALSE(page.OnKillActive());
    // Copied before OnOK is called, so messages from that call cannot enter the count.
    const auto boxes = sink.Boxes();
    ASSERT_EQ(boxes.size(), 2u);
    for (const auto& box : boxes)
        EXPECT_EQ(box.m_strText.ToUtf8(), "Geben Sie eine ganze Zahl zwischen 1 und 9 ein.");
    EXPECT_FALSE(page.OnOK());
    Press(22215, "up"); // the spin button brings the field back into range
    EXPECT_EQ(Field(22214)->text(), QStringLiteral("9"));
    EXPECT_TRUE(page.OnKillActive());
    EXPECT_TRUE(page.OnOK());
    EXPECT_EQ(page.GetZoomPlusGrobStep(), 9);
}

TEST_F(ParaZoomTest, GroupAndLabelTextsComeFromTheLanguageFile)
{
    WriteIni("");
    // The ids without an entry must keep their German text even though English is chosen, as 22219
    // does. 22214 is a field, so its entry must not replace the value 1.
    WriteProgramFile("ZavWorksenu.ini",
                     "[Editor-Texte]\r\n22212=Coarse step\r\n22226=Zoom on release\r\n"
                     "22380=Step\r\n22214=not a value\r\n");
    CParaZoom page;
    // The language is set before Show, because the texts are put in when the controls are made; 1
    // leads to the file ending in "enu".
    page.SetLanguage(1); // English
    Show(page);
    const struct
    {
        int nId;
        const char* text;
    } texts[] = {{22212, "Coarse step"},
                 {22219, "Schrittweite FINE"},
                 {22357, "Drehen"},
                 {22358, "Verschieben"},
                 {22379, "Explosion"}};
    for (const auto& t : texts)
        EXPECT_EQ(Control<QGroupBox>(m_parent.get(), t.nId)->title(), QString::fromUtf8(t.text));
    EXPECT_EQ(Control<QLabel>(m_parent.get(), 22380)->text(), QStringLiteral("Step"));
    EXPECT_EQ(Control<QLabel>(m_parent.get(), 22360)->text(), QStringLiteral("Schrittweite"));
    EXPECT_EQ(Control<QLabel>(m_parent.get(), 22213)->text(), QStringLiteral("Zoom + "));
    EXPECT_EQ(Control<QCheckBox>(m_parent.get(), 22226)->text(), QStringLiteral("Zoom on release"));
    EXPECT_EQ(Field(22214)->text(), QStringLiteral("1"));
    EXPECT_FALSE(page.IsChanged());
}

TEST_F(ParaZoomTest, InASheetThePageKeepsTheOperatorUntilItsValuesAreValid)
{
    WriteIni("");
    // Pages read the INI while being constructed. This one must be made before the file is
    // rewritten, or it would also hold the 25 that is out of range.
    CParaZoom other; // valid values
    WriteIni("[Zoom]\r\nZoom_minus_Fine_Step=25\r\n");
    CRecordingMessageSink sink;
    CParaZoom zoom;
    other.SetCaption(CString(L"Other"));
    CSettingsSheet sheet(CString(L"Parameters"));
    sheet.AddPage(&zoom);
    sheet.AddPage(&other);
    bool bRan = false;
    // DoModal blocks until the sheet closes, so the steps are queued first and run inside its
    // event loop.
    QTimer::singleShot(0, [&] {
        bRan = true;
        auto* pTabs = sheet.GetDialog()->findChild<QTabWidget*>();
        // Changing the tab asks the Zoom page to let go; its refusal puts the tab back to 0 and
        // leaves two messages.
        pTabs->setCurrentIndex(1);
        EXPECT_EQ(pTabs->currentIndex(), 0);
        EXPECT_EQ(sink.Boxes().size(), 2u);
        EXPECT_EQ(sink.LastText().ToUtf8(), "Geben Sie eine ganze Zahl zwischen 1 und 20 ein.");
        auto* pSpin = Control<CSpinButton>(sheet.GetDialog(), 22225);
        // The step first comes back into range and then moves: 25 becomes 20, less 1 gives the 19
        // expected at the end. After that the same change of tab succeeds.
        pSpin->Step(-1);
        pTabs->setCurrentIndex(1);
        EXPECT_EQ(pTabs->currentIndex(), 1);
        sheet.GetDialog()
            ->findChild<QPushButton*>(QString::fromLatin1(CSettingsSheet::kOkName))
            ->click();
    });
    // If the steps fail to close the sheet, DoModal would not return. After five seconds the timer
    // records a failure and closes it.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [&] {
        ADD_FAILURE() << "sheet left open";
        sheet.GetDialog()->reject();
    });
    watchdog.start(5000);
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_TRUE(bRan);
    EXPECT_EQ(zoom.GetZoomMinusFineStep(), 19);
    EXPECT_TRUE(zoom.IsChanged());
    EXPECT_FALSE(other.IsChanged());
    // The controls are gone once the sheet has closed, yet the page still answers for its values.
    EXPECT_FALSE(zoom.HasControls());
}

// The step fields took no typing: a typed step is taken, within the range.
TEST_F(ParaZoomTest, AStepTypedIntoAFieldIsTaken)
{
    WriteIni("[Zoom]\r\nMove_Step=250\r\n");
    CParaZoom page;
    Show(page);
    QLineEdit* pField = Field(14443);
    pField->setFocus();
    // Ctrl+A selects the old number so that typing replaces it; without it the digits would be
    // added to the 250.
    QTest::keyClick(pField, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(pField, QStringLiteral("320"));
    EXPECT_TRUE(page.IsChanged());
    ASSERT_TRUE(page.OnOK());
    EXPECT_EQ(page.GetMoveStep(), 320);
    QTest::keyClick(pField, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(pField, QStringLiteral("900"));
    // A typed 900 is brought down to 500 and accepted, unlike the stored 12 in the test above,
    // which makes OnOK refuse.
    ASSERT_TRUE(page.OnOK());
    EXPECT_EQ(page.GetMoveStep(), 500) << "the spin button's upper limit";
}
