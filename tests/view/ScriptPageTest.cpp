// The script page: the macro preview scaled into the page with white bands,
// and the page found by the element window as its script engine's home.
#include "ElementWindowKit.h"

#include "view/CDetViewMakro.h"

#include <QImage>

namespace
{
// Saves small one-colour bitmaps in the program folder under m_root, hands their paths to a
// CDetViewMakro and checks where the picture lands, by PictureRect, by pixels grabbed from the
// widget, or by both. No bitmap is white, so one pixel tells picture from background. Each page
// gets its size and is shown before a picture is loaded, and the expected rectangles follow from
// that size. The last test needs no bitmap: it asks an open element window for its page and script
// control.
class ScriptPageTest : public ViewWindowTest
{};
} // namespace

TEST_F(ScriptPageTest, AWidePictureIsCentredBetweenWhiteBands)
{
    const std::string path = (m_root / "program" / "preview.bmp").string();
    QImage red(200, 100, QImage::Format_RGB32);
    red.fill(QColor(255, 0, 0));
    ASSERT_TRUE(red.save(QString::fromStdString(path), "BMP"));
    CDetViewMakro page;
    page.resize(400, 400);
    WaitShown(&page);
    page.ShowPreview(CString(std::wstring(path.begin(), path.end()).c_str()));
    ASSERT_TRUE(page.HasPicture());
    // The smaller ratio counts: min(400/200, 400/100) = 2 gives 400x200, and the 200 rows left
    // over split into 100 above and 100 below.
    EXPECT_EQ(page.PictureRect(), QRect(0, 100, 400, 200));
    const QImage shot = page.grab().toImage();
    EXPECT_EQ(shot.pixelColor(200, 50), QColor(255, 255, 255));
    EXPECT_EQ(shot.pixelColor(200, 200), QColor(255, 0, 0));
    EXPECT_EQ(shot.pixelColor(200, 350), QColor(255, 255, 255));
    page.resize(200, 400);
    // Now min(200/200, 400/100) = 1, so the top is (400 - 100) / 2 = 150.
    EXPECT_EQ(page.PictureRect(), QRect(0, 150, 200, 100)) << "a resize scales the picture";
    page.ShowPreview(L"/no/such/picture.bmp");
    EXPECT_FALSE(page.HasPicture());
    // This point lay inside the red picture, so white shows that the failed load also removed the
    // old one from the screen.
    EXPECT_EQ(page.grab().toImage().pixelColor(100, 200), QColor(255, 255, 255));
}

TEST_F(ScriptPageTest, APicturePathInAnotherLetterCaseLoads)
{
    // Fault: the macro tree's upper-cased preview path passed the file test but did not load.
    const std::string path = (m_root / "program" / "Wand.bmp").string();
    QImage green(50, 50, QImage::Format_RGB32);
    green.fill(QColor(0, 255, 0));
    ASSERT_TRUE(green.save(QString::fromStdString(path), "BMP"));
    CDetViewMakro page;
    page.resize(100, 100);
    WaitShown(&page);
    CString strUpper = CString::FromUtf8(path);
    // MakeUpper changes the folder names too, so on a case-sensitive file system matching the file
    // name alone would not be enough.
    page.ShowPreview(strUpper.MakeUpper());
    EXPECT_TRUE(page.HasPicture());
    EXPECT_EQ(page.grab().toImage().pixelColor(50, 50), QColor(0, 255, 0));
}

TEST_F(ScriptPageTest, TallSquareAndMissingPicturesAsATable)
{
    struct Case
    {
        int w, h;
        QRect rect;
    } const cases[] = {
        {100, 400, QRect(150, 0, 100, 400)}, // tall: full height, centred across
        {300, 300, QRect(0, 0, 400, 400)},   // the page's proportions: the whole page
        {0, 0, QRect(0, 0, 400, 400)},       // no picture: the whole page
    };
    CDetViewMakro page;
    page.resize(400, 400);
    WaitShown(&page);
    for (const Case& c : cases)
    {
        // Both pictures use this one path, so the second case also fails if the page keeps the
        // first picture for a path it already knows.
        const std::string path = (m_root / "program" / "preview.bmp").string();
        const CString strPath(std::wstring(path.begin(), path.end()).c_str());
        if (c.w > 0)
        {
            QImage picture(c.w, c.h, QImage::Format_RGB32);
            picture.fill(QColor(0, 0, 255));
            ASSERT_TRUE(picture.save(QString::fromStdString(path), "BMP"));
            page.ShowPreview(strPath);
        }
        else
            page.ClearPreview();
        EXPECT_EQ(page.PictureRect(), c.rect) << c.w << "x" << c.h;
    }
}

TEST_F(ScriptPageTest, TheElementWindowRunsMacrosThroughItsScriptPage)
{
    CSpyHost host;
    auto w = OpenElementWindow(Fixture("layers.zav"));
    // Fatal, because the next line dereferences the page.
    ASSERT_NE(w->frame->GetScriptPage(), nullptr);
    EXPECT_NE(w->frame->GetScriptPage()->GetScriptControl(), nullptr);
}
