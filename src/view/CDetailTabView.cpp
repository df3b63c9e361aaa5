// The two tab views of the element window.
#include "view/CDetailTabView.h"

#include "view/CViewHost.h"

#include "core/CTools.h"

#include <QFont>

namespace
{
QFont CaptionFont()
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(8);
    return f;
}

QString LanguageText(int nTextId)
{
    const CString file = CTools::GetLanguageFilePath(CViewHost::Get()->GetLanguage(), L"ZavWorks");
    const CString text = CTools::GetText(file, L"Editor-Texte", nullptr, nTextId, false);
    return QString::fromWCharArray(static_cast<LPCTSTR>(text));
}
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
