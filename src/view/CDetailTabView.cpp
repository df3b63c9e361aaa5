// The two tab views of the element window.
#include "view/CDetailTabView.h"

#include "view/CChildDialog.h"
#include "view/CElementWindowCalls.h"
#include "view/CViewText.h"

#include <QFont>

namespace
{
QFont CaptionFont()
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(8);
    return f;
}

QString LanguageText(int nTextId) { return CViewText::ToQt(CViewText::Get(nTextId)); }
} // namespace

CDetailTabView::CDetailTabView(QWidget* pParent) : CTabView(pParent)
{
    setFont(CaptionFont());
    AddPage(QStringLiteral("ZavDatei"), 131, 131);
    AddPage(QStringLiteral("Makro"), 210, 210);
}

void CDetailTabView::SetTabTexts()
{
    // A page's text is picked by its page id, not by its tab position: 210 takes 22341, any other
    // id 22340. At most two tabs are visited, and an empty text leaves the caption given in the
    // constructor.
    const int nTextIds[2] = {22340, 22341};
    for (int i = 0; i < count() && i < 2; ++i)
    {
        const QString text = LanguageText(nTextIds[GetPageId(i) == 210 ? 1 : 0]);
        if (!text.isEmpty())
            SetPageCaption(i, text);
    }
}

CMyTabView::CMyTabView(QWidget* pParent) : CTabView(pParent)
{
    setFont(CaptionFont());
    AddPageDefault(QStringLiteral("Ansicht"), kNavigatorPage, 1);
    AddPageDefault(QStringLiteral("Makro"), kMacroTreePage, 1);
    // Runs after the pages are added, since it only touches tabs that exist. During construction
    // the virtual call ends in this class's own version.
    SetTabTexts();
}

void CMyTabView::SetTabTexts()
{
    // By page id: without the navigator the macro tree is tab 0.
    for (int i = 0; i < count(); ++i)
    {
        const int nPageId = GetPageId(i);
        // 0 marks a page without a language text, which keeps its caption.
        const int nTextId = nPageId == kNavigatorPage   ? 22337
                            : nPageId == kMacroTreePage ? 22338
                                                        : 0;
        const QString text = nTextId ? LanguageText(nTextId) : QString();
        if (!text.isEmpty())
            SetPageCaption(i, text);
    }
    for (int i = 0; i < count(); ++i)
    {
        if (CChildDialog* pPage = GetPage(i))
            pPage->UpdatePage();
    }
}

void CMyTabView::OnPageActivated(int nIndex, int nPageId)
{
    (void)nIndex;
    if (nPageId != kNavigatorPage)
        return;
    // The element window may sit several parents up, so the walk stops at the first ancestor that
    // implements CElementWindowCalls. Without one, activating the navigator changes nothing else.
    for (QWidget* p = parentWidget(); p; p = p->parentWidget())
    {
        if (CElementWindowCalls* pFrame = dynamic_cast<CElementWindowCalls*>(p))
            return pFrame->ShowFormPage(); // 2052
    }
}
