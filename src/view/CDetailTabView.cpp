// The two tab views of the element window.
#include "view/CDetailTabView.h"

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
    AddPage(QStringLiteral("Ansicht"), 202, 202);
    AddPage(QStringLiteral("Makro"), 203, 203);
}
