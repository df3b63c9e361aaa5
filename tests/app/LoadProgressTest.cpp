// The progress shown while a large element loads.
#include "ShellFixture.h"

#include "app/CLoadProgressDialog.h"
#include "zavfile/CLoadProgress.h"

#include <QApplication>
#include <QProgressDialog>

namespace
{
QProgressDialog* ShownProgress()
{
    for (QWidget* p : QApplication::topLevelWidgets())
        if (auto* pDialog = qobject_cast<QProgressDialog*>(p); pDialog && pDialog->isVisible())
            return pDialog;
    return nullptr;
}
} // namespace

using LoadProgressTest = ShellFixture;

// The bar of a 20,000-line load went empty when the last line was read,
// while the element was still being set up.
TEST_F(LoadProgressTest, TheBarStaysFullAfterTheLastLine)
{
    CLoadProgressDialog progress(L"/work/big.zav");
    CLoadProgress::Report(2000, 20000);
    QProgressDialog* pDialog = ShownProgress();
    ASSERT_NE(pDialog, nullptr);
    EXPECT_EQ(pDialog->value(), 2000);
    CLoadProgress::Report(20000, 20000);
    EXPECT_EQ(pDialog->value(), pDialog->maximum());
    EXPECT_TRUE(pDialog->isVisible());
}
