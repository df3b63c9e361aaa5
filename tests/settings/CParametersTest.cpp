// The settings sheet: its page set by light count and access, the copies
// between the pages and the light sources, the ZavWorks settings sent to the
// main window, and the changed pages' writing.
#include "settings/CParameters.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>

#include "ParaPageTestTools.h"
#include "SettingsTestApp.h"
#include "settings/CParaLight.h"
#include "settings/CParaMat.h"
#include "settings/CParaWorks.h"
#include "settings/CParaZoom.h"
#include "settings/CSettingsHost.h"
#include "view/CLightSource.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Plays the main window: its notifications become strings in one log, so the tests can check which
// calls came and in what order.
class CRecordingHost : public CSettingsHost
{
public:
    int GetLanguage() const override { return 0; }
    void NotifySettingsChanged() override { m_log.push_back("notify"); }
    void RecreateLights() override { m_log.push_back("recreate"); }
    void OnWorksSetting(int nIndex, const CString& strText, int nValue) override
    {
        // An entry reads index=text. Index 4 sends its switch as a number with an empty text, so
        // the number is added, as in "4=#1"; index 8 carries its switch in the text.
        m_log.push_back(std::to_string(nIndex) + "=" + strText.ToUtf8() +
                        (nIndex == 4 ? "#" + std::to_string(nValue) : ""));
    }
    std::vector<std::string> m_log;
};

// What of the page's controls cannot be seen whole: a control that its
// page or the tab's view cuts, that is smaller than it needs, or that runs
// over the border of the frame drawn behind it.
std::vector<std::string> CutControls(QScrollArea& tab)
{
    // A missing page must not look like success: an empty result means nothing is cut, so a
    // message is returned instead.
    QWidget* pPage = tab.widget()->findChild<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    if (!pPage)
        return {"no page"};
    std::vector<QWidget*> controls;
    std::vector<QGroupBox*> frames;
    // Only direct children are taken, because geometry() is relative to the parent; this way the
    // rectangles share the page's coordinates and can be compared.
    for (QWidget* p : pPage->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
    {
        auto* pFrame = qobject_cast<QGroupBox*>(p);
        // isVisibleTo leaves out controls hidden within the page itself, whatever the state of the
        // windows around it.
        if (!p->isVisibleTo(pPage))
            continue;
        // A group box without children is just a frame lying behind its sibling controls, and
        // those are measured against it. One with children is checked like a control.
        if (pFrame && pFrame->findChildren<QWidget*>().isEmpty())
            frames.push_back(pFrame);
        else
            controls.push_back(p);
    }
    std::vector<std::string> cut;
    // The viewport's width leaves out a vertical scroll bar. The height is not checked against it,
    // since a tall page may scroll.
    const int nSeen = tab.viewport()->width();
    for (QWidget* p : controls)
    {
        const QRect rc = p->geometry();
        const std::string name =
            p->objectName().toStdString() + " (" + p->metaObject()->className() + ")";
        // Line edits and spin boxes can be narrower than their preferred size and still work, so
        // their minimum is enough. Labels, buttons and the rest must get the full size hint, or
        // their text may be cut.
        const bool bField = qobject_cast<QLineEdit*>(p) || qobject_cast<QAbstractSpinBox*>(p);
        const QSize need = bField ? p->minimumSizeHint() : p->sizeHint();
        if (!pPage->rect().contains(rc))
            cut.push_back(name + " lies outside its page");
        // The corner is moved from page to viewport coordinates. topRight is the last pixel inside
        // the rectangle, so in a view 400 wide 399 still fits and 400 is cut.
        if (pPage->mapTo(tab.viewport(), rc.topRight()).x() >= nSeen)
            cut.push_back(name + " is cut by the tab's right edge");
        if (rc.width() < need.width() || rc.height() < need.height())
            cut.push_back(name + " is smaller than it needs");
        for (const QGroupBox* pFrame : frames)
        {
            // contentsRect counts from the frame's own corner and is shifted to page coordinates.
            // A control beside the frame does not intersect it, one inside lies within inner; what
            // remains crosses the border.
            const QRect inner = pFrame->contentsRect().translated(pFrame->pos());
            if (pFrame->geometry().intersects(rc) && !inner.contains(rc))
                cut.push_back(name + " runs over the border of " +
                              pFrame->objectName().toStdString());
        }
    }
    return cut;
}

std::vector<std::string> Captions(const CParameters& sheet)
{
    std::vector<std::string> v;
    for (int i = 0; i < sheet.GetPageCount(); ++i)
        v.push_back(sheet.GetPage(i)->GetCaption().ToUtf8());
    return v;
}
} // namespace

class ParametersTest : public SettingsTest
{
protected:
    void TearDown() override
    {
        // m_pSheet is declared before the lights and the host and would be destroyed after them.
        // Resetting it here ends the sheet while what it points to still exists.
        m_pSheet.reset();
        SettingsTest::TearDown();
    }
    CParameters& Sheet(const std::string& ini)
    {
        // The INI must be written before the sheet is built, as its pages read it during
        // construction. A second call replaces the sheet, so a reference from an earlier call is
        // no longer valid.
        ParaPageTest::WriteIni(EditorIni(), ini);
        m_pSheet = std::make_unique<CParameters>(CString(L"Parameters"), nullptr, 0);
        return *m_pSheet;
    }
    // Eight lights as the main window holds them.
    void MakeLights()
    {
        for (int i = 0; i < 8; ++i)
        {
            // m_owned keeps the lights alive, and m_lights lists the same objects as plain
            // pointers, the form the sheet takes. When m_owned grows, the owners move but the
            // lights stay in place, so the pointers remain good.
            m_owned.push_back(std::make_unique<CLightSource>());
            m_owned.back()->SetIndex(i);
            m_lights.push_back(m_owned.back().get());
        }
    }
    // Runs the sheet; the steps run once it shows and must close it.
    INT_PTR RunShown(BOOL bFullAccess, const std::function<void(QDialog&)>& steps)
    {
        QTimer watchdog;
        watchdog.setSingleShot(true);
        QObject::connect(&watchdog, &QTimer::timeout, [&] {
            ADD_FAILURE() << "sheet left open";
            m_pSheet->GetDialog()->reject();
        });
        // Fault mended: the guard ran from before the sheet was built and
        // fired in the steps' own event processing on a busy machine. It
        // starts behind the steps, for a sheet they left open.
        QTimer::singleShot(0, [&] {
            steps(*m_pSheet->GetDialog());
            watchdog.start(5000);
        });
        // ShowSheet blocks until the sheet closes, so the steps queued above run meanwhile, and
        // the references the lambdas hold stay valid. The result tells which button closed it,
        // IDOK or IDCANCEL.
        return m_pSheet->ShowSheet(bFullAccess);
    }
    static void Press(QDialog& dialog, const char* pszName)
    {
        dialog.findChild<QPushButton*>(QString::fromLatin1(pszName))->click();
    }

    std::unique_ptr<CParameters> m_pSheet;
    std::vector<std::unique_ptr<CLightSource>> m_owned;
    std::vector<CLightSource*> m_lights;
    CRecordingHost m_host;
};

TEST_F(ParametersTest, TheLightCountDecidesHowManyLightPagesAreShown)
{
    struct Case
    {
        const char* ini;
        int nPages;
    };
    // Four pages are fixed and each light adds one, up to eight: a count of 2 gives 6 pages, a
    // count of 12 gives 4 + 8 = 12.
    const Case cases[] = {
        {"", 5}, // missing: one light
        {"[General]\r\nLight_count=2\r\n", 6},
        {"[General]\r\nLight_count=0\r\n", 4},
        {"[General]\r\nLight_count=abc\r\n", 4}, // non-numeric: 0
        {"[General]\r\nLight_count=12\r\n", 12}, // all eight
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.ini);
        CParameters& sheet = Sheet(c.ini);
        EXPECT_EQ(sheet.GetPageCount(), c.nPages);
        // The light pages 0 to 7 exist whatever the count; it decides only which of them are put
        // into the sheet. An index outside that range gives null.
        EXPECT_NE(sheet.GetLightPage(7), nullptr);
        EXPECT_EQ(sheet.GetLightPage(8), nullptr);
        EXPECT_EQ(sheet.GetLightPage(-1), nullptr);
    }
    CParameters& sheet = Sheet("[General]\r\nLight_count=2\r\n");
    const std::vector<std::string> order = {"ZavWorks", "General", "Zoom",
                                            "Material", "Light 0", "Light 1"};
    EXPECT_EQ(Captions(sheet), order);
    EXPECT_TRUE(sheet.ContainsPage(sheet.GetLightPage(1)));
    EXPECT_FALSE(sheet.ContainsPage(sheet.GetLightPage(2)));
}

TEST_F(ParametersTest, GetInstanceMakesOneSheetAndIgnoresLaterArguments)
{
    ParaPageTest::WriteIni(EditorIni(), "");
    // The first call makes the sheet and fixes its title and main window; the second returns the
    // same object, so its host and title have no effect.
    CParameters* pFirst = CParameters::GetInstance(CString(L"Parameters"), nullptr, 0);
    CParameters* pSecond = CParameters::GetInstance(CString(L"Other"), &m_host, 2);
    EXPECT_EQ(pFirst, pSecond);
    EXPECT_EQ(pFirst->GetTitle().ToUtf8(), "Parameters");
    EXPECT_EQ(pFirst->GetMainFrame(), nullptr);
    EXPECT_EQ(CParameters::GetExisting(), pFirst);
    // The caller deletes the sheet, and the deletion also clears the remembered pointer. Without
    // it, later tests in this process would find this sheet.
    delete pFirst;
    EXPECT_EQ(CParameters::GetExisting(), nullptr);
}

TEST_F(ParametersTest, SetLightSourceFillsLightsInUseAndResetsTheOthers)
{
    // The INI holds thousandths: 250 becomes 0.25, -1500 becomes -1.5 and the angle 45000 becomes
    // 45 degrees.
    CParameters& sheet =
        Sheet("[General]\r\nLight_count=2\r\nSaw_width=9\r\n"
              "[Light1]\r\nAmbientRED_1=250\r\nPositionZ_1=-1500\r\nEnabled_Light_1=1\r\n"
              "SpotAngle_1=45000\r\n[Zoom]\r\nZoom_plus_Grob_Step=7\r\n"
              "[Material]\r\nShininess=33\r\n");
    CLightSource light;
    // An index and a saw width that must not survive: the light is set back before it is filled,
    // so 99 gives way to the default of a new light.
    light.SetIndex(5);
    light.SetSawWidth(99);
    sheet.SetLightSource(1, &light);
    EXPECT_EQ(light.GetIndex(), 1);
    EXPECT_TRUE(light.IsEnabled());
    EXPECT_FLOAT_EQ(light.GetAmbientRed(), 0.25f);
    EXPECT_FLOAT_EQ(light.GetPositionZ(), -1.5f);
    EXPECT_DOUBLE_EQ(light.GetSpotCutoff(), 45.0);
    // Only light 0 carries the display values.
    EXPECT_EQ(light.GetSawWidth(), CLightSource().GetSawWidth());
    EXPECT_EQ(light.GetZoomInCoarse(), 0);

    // The same light now goes in as light 0 and receives the display values as well: the zoom step
    // 7, the shininess and the saw width from their pages.
    sheet.SetLightSource(0, &light);
    EXPECT_EQ(light.GetIndex(), 0);
    EXPECT_EQ(light.GetZoomInCoarse(), 7);
    EXPECT_EQ(light.GetShininess(), sheet.GetMaterialPage()->GetShininess());
    EXPECT_EQ(light.GetSawWidth(), sheet.GetGeneralPage()->GetSawWidth());

    // With two lights in use, index 2 is beyond the count. The light is reset, so the index
    // becomes -1 and the 7 from the call before is gone.
    sheet.SetLightSource(2, &light);
    EXPECT_EQ(light.GetIndex(), -1);
    EXPECT_FALSE(light.IsEnabled());
    EXPECT_EQ(light.GetZoomInCoarse(), 0);
    EXPECT_EQ(light.GetSawWidth(), CLightSource().GetSawWidth());
}

TEST_F(ParametersTest, LoadFromLightSourcesGivesLightZeroToTheDisplayPagesAndEachLightItsPage)
{
    CParameters& sheet = Sheet("[General]\r\nLight_count=3\r\n");
    MakeLights();
    m_lights[0]->SetZoomInCoarse(11);
    m_lights[0]->SetZoomOutFine(4);
    // Fractions such as 0.5, 0.25 and 0.125 are exact in binary, so the comparison is not
    // disturbed by rounding. The three differ, so swapped colours would show.
    m_lights[0]->SetBasicAmbient(0.5, 0.25, 0.125);
    m_lights[0]->SetShininess(17);
    m_lights[2]->SetDiffuse(0.75, 0, 0);
    m_lights[2]->SetEnabled(1);
    m_lights[2]->SetZoomInCoarse(99); // not light 0: ignored
    sheet.LoadFromLightSources(&m_lights);
    EXPECT_EQ(sheet.GetZoomPage()->GetZoomPlusGrobStep(), 11);
    EXPECT_EQ(sheet.GetZoomPage()->GetZoomMinusFineStep(), 4);
    EXPECT_DOUBLE_EQ(sheet.GetGeneralPage()->GetBasicAmbientGreen(), 0.25);
    EXPECT_EQ(sheet.GetMaterialPage()->GetShininess(), 17);
    EXPECT_FLOAT_EQ(sheet.GetLightPage(2)->GetDiffuseRed(), 0.75f);
    EXPECT_TRUE(sheet.GetLightPage(2)->IsEnabled());

    // A shorter or missing list does nothing beyond its ends.
    std::vector<CLightSource*> one = {m_lights[0]};
    sheet.LoadFromLightSources(&one);
    // After this call the sheet has no lights to copy into; the change report that follows must
    // get by without them.
    sheet.LoadFromLightSources(nullptr);
    sheet.OnLightSettingsChanged(0, 0);
    EXPECT_FLOAT_EQ(sheet.GetLightPage(2)->GetDiffuseRed(), 0.75f);
}

TEST_F(ParametersTest, WithoutFullAccessOnlyTheWorksPageIsLeftAndANewGeneralPageComesBack)
{
    CParameters& sheet = Sheet("[General]\r\nLight_count=2\r\nTXT_All=0\r\n");
    sheet.SetFullAccess(FALSE);
    ASSERT_EQ(sheet.GetPageCount(), 1);
    EXPECT_EQ(sheet.GetPage(0), sheet.GetWorksPage());
    // The General page is built again from the INI file.
    ParaPageTest::WriteIni(EditorIni(), "[General]\r\nLight_count=3\r\nTXT_All=5\r\n");
    sheet.SetFullAccess(TRUE);
    const std::vector<std::string> order = {"ZavWorks", "General", "Zoom",   "Material",
                                            "Light 0",  "Light 1", "Light 2"};
    EXPECT_EQ(Captions(sheet), order);
    EXPECT_EQ(sheet.GetPage(1), sheet.GetGeneralPage());
    EXPECT_EQ(sheet.GetTxtAll(), 5);
    EXPECT_EQ(sheet.GetGeneralPage()->GetLightCount(), 3);
    EXPECT_EQ(sheet.GetLightCount(), 3);
    // Full access again keeps the page set.
    sheet.SetFullAccess(TRUE);
    EXPECT_EQ(Captions(sheet), order);
}

TEST_F(ParametersTest, ApplyWorksPageKeepsTheFoldersWithABackslashAndSendsAllTen)
{
    CParameters& sheet = Sheet("");
    // Without a main window there would be nobody to receive the ten settings, so the host is set
    // first.
    sheet.SetMainFrame(&m_host);
    // The folders cover the cases of completion: a missing backslash is added, trailing blanks go
    // first, an existing backslash is not doubled and an empty folder stays empty.
    sheet.ApplyWorksPage(CString(L"C:\\Setup"), CString(L""), CString(L"D:\\Data  "),
                         CString(L"E:\\Two\\"), CString(L""), 1, CString(L"ZavWorks.exe"),
                         CString(L"ZavWorks"), CString(L"calc.exe"), 2);
    // The last number passed is 2, yet index 8 sends "1": the main window gets a plain switch,
    // while GetMultipleFiles keeps the 2. Index 9 is sent with an empty text.
    const std::vector<std::string> sent = {
        "0=C:\\Setup\\",  "1=",         "2=D:\\Data\\", "3=E:\\Two\\", "4=#1",
        "5=ZavWorks.exe", "6=ZavWorks", "7=calc.exe",   "8=1",         "9="};
    EXPECT_EQ(m_host.m_log, sent);
    EXPECT_EQ(sheet.GetZavWorksPath().ToUtf8(), "D:\\Data\\");
    EXPECT_EQ(sheet.GetMacroPath().ToUtf8(), "");
    EXPECT_EQ(sheet.GetMultipleFiles(), 2);
    EXPECT_EQ(sheet.GetUseZavWorksSettings(), 1);

    m_host.m_log.clear();
    sheet.ApplyWorksPage(CString(), CString(), CString(), CString(), CString(), 0, CString(),
                         CString(), CString(), 0);
    // Empty values are sent too, so the main window can clear what it held before.
    ASSERT_EQ(m_host.m_log.size(), 10u);
    EXPECT_EQ(m_host.m_log[4], "4=#0");
    EXPECT_EQ(m_host.m_log[8], "8=0");
}

TEST_F(ParametersTest, CancelStillCopiesThePagesIntoTheLightsAndNotifiesTheMainWindow)
{
    CParameters& sheet = Sheet("[General]\r\nLight_count=1\r\n[Light0]\r\nEnabled_Light_0=1\r\n");
    MakeLights();
    sheet.SetMainFrame(&m_host);
    sheet.LoadFromLightSources(&m_lights);
    // Switched on after the loading, so this light can end up disabled only if closing the sheet
    // copied the pages back and reset the lights beyond the count.
    m_lights[3]->SetEnabled(1);
    const INT_PTR nResult = RunShown(TRUE, [&](QDialog& dialog) {
        EXPECT_EQ(dialog.findChild<QTabWidget*>()->count(), 5);
        Press(dialog, CSettingsSheet::kCancelName);
    });
    EXPECT_EQ(nResult, IDCANCEL);
    // The notice comes before the lights are made anew. No works setting is in the log, as Cancel
    // does not confirm the works page.
    const std::vector<std::string> calls = {"notify", "recreate"};
    EXPECT_EQ(m_host.m_log, calls);
    EXPECT_EQ(m_lights[0]->GetIndex(), 0);
    EXPECT_EQ(m_lights[3]->GetIndex(), -1); // beyond the light count
    EXPECT_FALSE(m_lights[3]->IsEnabled());
}

TEST_F(ParametersTest, TheSheetFitsTheScreenWithItsButtonsOnIt)
{
    // Fault: the sheet was as high as its tallest page (789 px), so on a
    // 768 px screen OK and Cancel lay below its edge and the General page
    // was cut off. A page taller than the screen scrolls instead.
    CParameters& sheet = Sheet("[General]\r\nLight_count=2\r\n");
    (void)sheet;
    RunShown(TRUE, [&](QDialog& dialog) {
        const QRect screen = dialog.screen()->availableGeometry();
        auto* pTabs = dialog.findChild<QTabWidget*>();
        ASSERT_GE(pTabs->count(), 5);
        for (int i = 0; i < pTabs->count(); ++i)
        {
            // The new tab is laid out through queued events; they must run before sizes and
            // positions are read.
            pTabs->setCurrentIndex(i);
            QApplication::processEvents();
            // frameGeometry includes the title bar and borders, which have to fit on the screen as
            // well.
            EXPECT_TRUE(screen.contains(dialog.frameGeometry())) << "tab " << i;
            for (const char* pszName : {CSettingsSheet::kOkName, CSettingsSheet::kCancelName})
            {
                auto* pButton = dialog.findChild<QPushButton*>(QString::fromLatin1(pszName));
                // The button's corner is turned into global coordinates, the ones the screen
                // rectangle uses.
                const QRect rc(pButton->mapToGlobal(QPoint(0, 0)), pButton->size());
                EXPECT_TRUE(pButton->isVisible() && screen.contains(rc)) << pszName << " " << i;
            }
            // Every part of the page can be scrolled to.
            auto* pScroll = qobject_cast<QScrollArea*>(pTabs->currentWidget());
            ASSERT_NE(pScroll, nullptr);
            // What is visible plus how far it scrolls must reach the height of the page: a view of
            // 600 with a scroll maximum of 189 covers a page of 789.
            EXPECT_GE(pScroll->viewport()->height() + pScroll->verticalScrollBar()->maximum(),
                      pScroll->widget()->sizeHint().height())
                << "tab " << i;
        }
        Press(dialog, CSettingsSheet::kCancelName);
    });
}

TEST_F(ParametersTest, EveryControlOfEveryPageIsSeenWhole)
{
    // Fault: the colour sliders ran over the right and lower border of their
    // frames, a page shown after the first was cut at the sheet's right
    // edge (the sheet was fitted to it while it counted as empty), and the
    // tabs beyond the fourth hid behind scroll arrows.
    CParameters& sheet = Sheet("[General]\r\nLight_count=2\r\n");
    (void)sheet;
    RunShown(TRUE, [&](QDialog& dialog) {
        auto* pTabs = dialog.findChild<QTabWidget*>();
        // Four fixed pages and two lights, so the loop also reaches the tabs beyond the fourth.
        ASSERT_GE(pTabs->count(), 6);
        for (int i = 0; i < pTabs->count(); ++i)
        {
            pTabs->setCurrentIndex(i);
            QApplication::processEvents();
            auto* pScroll = qobject_cast<QScrollArea*>(pTabs->currentWidget());
            ASSERT_NE(pScroll, nullptr);
            // Comparing with an empty list makes a failure print the names of the cut controls and
            // what is wrong with them.
            EXPECT_EQ(CutControls(*pScroll), std::vector<std::string>())
                << pTabs->tabText(i).toStdString();
            EXPECT_GE(pTabs->tabBar()->width(), pTabs->tabBar()->sizeHint().width())
                << "every tab shows";
        }
        Press(dialog, CSettingsSheet::kCancelName);
    });
}

TEST_F(ParametersTest, ShowingWithoutFullAccessShowsTheWorksPageOnly)
{
    CParameters& sheet = Sheet("[General]\r\nLight_count=2\r\n");
    const INT_PTR nResult = RunShown(FALSE, [&](QDialog& dialog) {
        EXPECT_EQ(dialog.findChild<QTabWidget*>()->count(), 1);
        Press(dialog, CSettingsSheet::kOkName);
    });
    EXPECT_EQ(nResult, IDOK);
    // The reduced page set and the missing access remain after the sheet has closed.
    EXPECT_EQ(sheet.GetPageCount(), 1);
    EXPECT_FALSE(sheet.GetFullAccess());
}

TEST_F(ParametersTest, OnlyTheDisplayPagesCountAsChangedButTheWorksPageIsWritten)
{
    CParameters& sheet = Sheet("[General]\r\nLight_count=2\r\n[ZavWorks]\r\nDoku_viewer=v\r\n");
    EXPECT_FALSE(sheet.IsAnyPageChanged());
    // The works page's flag does not make the sheet count as changed, but WriteChangedPages still
    // writes the page.
    sheet.GetWorksPage()->SetChanged(TRUE);
    EXPECT_FALSE(sheet.IsAnyPageChanged());
    sheet.WriteChangedPages();
    EXPECT_EQ(ParaPageTest::IniValue(EditorIni(), "ZavWorks", "Doku_viewer"), "v");
    // The INI had no such key, so its 0 shows that the works page was written. The missing
    // Turn_Step shows that the unchanged Zoom page was left out.
    EXPECT_EQ(ParaPageTest::IniValue(EditorIni(), "ZavWorks", "Multiple_Files"), "0");
    EXPECT_EQ(ParaPageTest::IniValue(EditorIni(), "Zoom", "Turn_Step"), "<missing>");

    // A light page counts while the sheet shows it.
    sheet.GetLightPage(1)->SetChanged(TRUE);
    EXPECT_TRUE(sheet.IsAnyPageChanged());
    sheet.WriteChangedPages();
    EXPECT_EQ(ParaPageTest::IniValue(EditorIni(), "Light1", "Enabled_Light_1"), "0");
    // Only the marked light page is written; its neighbour, also in the sheet, gets no section.
    EXPECT_EQ(ParaPageTest::IniValue(EditorIni(), "Light0", "Enabled_Light_0"), "<missing>");
    // The flag of light page 1 is still set, but the page has left the sheet and so no longer
    // counts.
    sheet.SetFullAccess(FALSE);
    EXPECT_FALSE(sheet.IsAnyPageChanged());

    // The Zoom page differs from the light pages here: it counts and is written although the sheet
    // now holds just the works page.
    sheet.GetZoomPage()->SetChanged(TRUE);
    EXPECT_TRUE(sheet.IsAnyPageChanged());
    sheet.WriteChangedPages();
    EXPECT_EQ(ParaPageTest::IniValue(EditorIni(), "Zoom", "Turn_Step"), "1");
}

TEST_F(ParametersTest, TheGeneralPageGettersGiveTheHalvedToolSizeAndTheFontSize)
{
    CParameters& sheet =
        Sheet("[General]\r\nWerkzeug_groesse=7\r\nSchriftgroesse=120\r\nTXT_All=0\r\n");
    // 7 is halved as a floating-point number, so the result is 3.5 and not 3. The font size is
    // passed on as stored.
    EXPECT_FLOAT_EQ(sheet.GetWerkzeugGroesse(), 3.5f);
    EXPECT_FLOAT_EQ(sheet.GetSchriftgroesse(), 120.0f);
    EXPECT_EQ(sheet.GetTxtAll(), 0);
}

TEST_F(ParametersTest, ApplyOnAPageFillsTheLightsAtOnceWhileTheSheetStaysOpen)
{
    CParameters& sheet = Sheet("[General]\r\nLight_count=1\r\n");
    MakeLights();
    // Steps within the Zoom page's ranges.
    m_lights[0]->SetZoomInCoarse(3);
    m_lights[0]->SetZoomOutCoarse(3);
    m_lights[0]->SetZoomInFine(2);
    m_lights[0]->SetZoomOutFine(2);
    sheet.SetMainFrame(&m_host);
    sheet.LoadFromLightSources(&m_lights);
    std::vector<std::string> logAtApply;
    const INT_PTR nResult = RunShown(TRUE, [&](QDialog& dialog) {
        dialog.findChild<QTabWidget*>()->setCurrentIndex(2); // Zoom
        Press(dialog, CSettingsSheet::kApplyName);
        // Copied while the sheet is still open, because the OK that follows adds to the same log.
        logAtApply = m_host.m_log;
        Press(dialog, CSettingsSheet::kOkName);
    });
    EXPECT_EQ(nResult, IDOK);
    // Apply: the ZavWorks page's ten values, then the Zoom page's report;
    // OK does both again.
    ASSERT_EQ(logAtApply.size(), 12u);
    EXPECT_EQ(logAtApply[0], "0=");
    EXPECT_EQ(logAtApply[10], "notify");
    EXPECT_EQ(logAtApply[11], "recreate");
    ASSERT_EQ(m_host.m_log.size(), 24u);
    EXPECT_EQ(m_host.m_log[23], "recreate");
    // The steps have gone from the light to the page and back, and must arrive unchanged.
    EXPECT_EQ(m_lights[0]->GetZoomInCoarse(), 3);
    EXPECT_EQ(m_lights[0]->GetZoomOutFine(), 2);
}
