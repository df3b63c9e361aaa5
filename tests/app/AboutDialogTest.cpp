// The About command in the started editor: the dialog shows the program
// icon, the version line, the picture and the web address, and OK ends it.
#include "ModalStep.h"
#include "ShellFixture.h"

#include "app/CAboutDlg.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>

#include <set>

namespace
{
// The number of colours of a picture: a blank one has one.
size_t Colours(const QPixmap& pm)
{
    const QImage image = pm.toImage();
    std::set<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            colours.insert(image.pixel(x, y));
    return colours.size();
}

class AboutDialogTest : public ShellFixture
{};

TEST_F(AboutDialogTest, AboutShowsIconVersionPictureAndWebAddress)
{
    bool bChecked = false;
    CModalStep step([&](QWidget& window) {
        auto* pDialog = qobject_cast<QDialog*>(&window);
        ASSERT_NE(pDialog, nullptr);
        auto* pVersion = pDialog->findChild<QLabel*>(QStringLiteral("Control1319"));
        ASSERT_NE(pVersion, nullptr);
        EXPECT_TRUE(pVersion->text().startsWith(QStringLiteral("ZavEditor Professional Version ")));
        for (const char* pszName : {"ProgramIcon", "Bitmap228"})
        {
            auto* pLabel = pDialog->findChild<QLabel*>(QString::fromUtf8(pszName));
            ASSERT_NE(pLabel, nullptr) << pszName;
            EXPECT_GT(Colours(pLabel->pixmap()), 2u) << pszName << " shows a picture";
        }
        auto* pWeb = pDialog->findChild<QLabel*>(QStringLiteral("WebAddress"));
        ASSERT_NE(pWeb, nullptr);
        EXPECT_EQ(pWeb->text(), QString::fromWCharArray(CAboutDlg::kWebAddress));
        bChecked = true;
        pDialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    EXPECT_TRUE(Frame()->OnCommand(57664));
    EXPECT_TRUE(step.Ran());
    EXPECT_TRUE(bChecked);
}
} // namespace
