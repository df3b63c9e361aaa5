// CDetViewMakro: the script engine's page and the macro preview.
#include "view/CDetViewMakro.h"

#include "view/CChildFrame.h"
#include "view/CTabView.h"

#include "core/CTools.h"
#include "core/CalcPictureRect.h"
#include "platform/MessageSink.h"
#include "platform/Paths.h"
#include "script/ScriptEngine.h"

#include <QPainter>
#include <QResizeEvent>

CDetViewMakro::CDetViewMakro(QWidget* pParent)
    : CChildDialog(kPageId, pParent), m_pEngine(std::make_unique<ScriptEngine>())
{
    setAttribute(Qt::WA_OpaquePaintEvent); // painting covers the whole page
    CChildFrame* pFrame = nullptr;
    for (QWidget* p = pParent; p && !pFrame; p = p->parentWidget())
        pFrame = qobject_cast<CChildFrame*>(p);
    if (pFrame)
        pFrame->SetScriptPage(this);
    else
        AfxMessageBox(L"Error: CDetViewMakro::OnInitDialog() -> Couldn't init.", MB_OK);
}

CDetViewMakro::~CDetViewMakro() = default;

void CDetViewMakro::RegisterPage()
{
    CTabView::RegisterPage(
        kPageId, [](CTabView* pTabView) -> CChildDialog* { return new CDetViewMakro(pTabView); });
}

void CDetViewMakro::ShowPreview(const CString& strPath)
{
    m_picture = QImage();
    if (!CTools::FileExists(strPath))
        return ClearPreview();
    m_strPicturePath = strPath;
    // The macro tree sends the path upper-cased: load the file as it is spelt on disk.
    m_picture.load(QString::fromStdString(ZavNativePath(strPath)));
    update();
}

void CDetViewMakro::ClearPreview()
{
    m_picture = QImage();
    update();
}

void CDetViewMakro::resizeEvent(QResizeEvent* e)
{
    CChildDialog::resizeEvent(e);
    m_cx = e->size().width();
    m_cy = e->size().height();
    update();
}

QRect CDetViewMakro::PictureRect() const
{
    const int w = m_picture.width(), h = m_picture.height();
    // No picture, or an empty page: the whole page.
    if (w <= 0 || h <= 0 || m_cx <= 0 || m_cy <= 0)
        return QRect(0, 0, m_cx, m_cy);
    const CPictureRect r = CalcPictureRect({0, 0, m_cx, m_cy}, CReal(w), CReal(h), 1);
    return QRect(r.left, r.top, r.Width(), r.Height());
}

void CDetViewMakro::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect client(0, 0, m_cx, m_cy);
    const QColor white(255, 255, 255);
    if (m_picture.isNull())
        return painter.fillRect(client, white);
    const QRect target = PictureRect();
    const int nMarginX = m_cx - target.width(), nMarginY = m_cy - target.height();
    // The bands overlap the picture by a pixel, so that no seam is left.
    if (nMarginX > 0)
    {
        const int b = nMarginX / 2 + 1;
        painter.fillRect(QRect(0, 0, b, m_cy), white);
        painter.fillRect(QRect(m_cx - b, 0, b, m_cy), white);
    }
    else if (nMarginY > 0)
    {
        const int b = nMarginY / 2 + 1;
        painter.fillRect(QRect(0, 0, m_cx, b), white);
        painter.fillRect(QRect(0, m_cy - b, m_cx, b), white);
    }
    painter.drawImage(target, m_picture);
}
