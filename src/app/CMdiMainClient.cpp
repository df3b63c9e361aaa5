// CMdiMainClient: the background picture of the MDI area.
#include "app/CMdiMainClient.h"

#include <QImageReader>
#include <QPainter>

// The resource of a static library is registered by hand.
static void InitPictureResource() { Q_INIT_RESOURCE(ZavEditor); }

CMdiMainClient::CMdiMainClient(QWidget* pParent) : QMdiArea(pParent)
{
    // Must come before the reader, which would otherwise not find the ":/" path.
    InitPictureResource();
    QImageReader reader(QStringLiteral(":/Background.jpg"));
    // A failed read leaves a null image, and paintEvent then fills the whole area white.
    m_picture = reader.read();
}

CMdiMainClient::Layout CMdiMainClient::CalcLayout(int cx, int cy, int nPictureWidth,
                                                  int nPictureHeight)
{
    Layout l;
    const CPictureRect client{0, 0, cx, cy};
    l.picture = CalcPictureRect(client, CReal(nPictureWidth), CReal(nPictureHeight), 1);
    const int dx = client.Width() - l.picture.Width();
    const int dy = client.Height() - l.picture.Height();
    // Each band overlaps the picture's edge by a pixel.
    if (dx > 0)
    {
        // With an area 1000 wide and a picture rectangle 600 wide, dx is 400 and the bands run
        // from 0 to 201 and from 799 to 1000.
        l.bands[0] = {0, 0, dx / 2 + 1, cy};
        l.bands[1] = {cx - (dx / 2 + 1), 0, cx, cy};
    }
    else if (dy > 0)
    {
        l.bands[0] = {0, 0, cx, dy / 2 + 1};
        l.bands[1] = {0, cy - (dy / 2 + 1), cx, cy};
    }
    return l;
}

void CMdiMainClient::paintEvent(QPaintEvent*)
{
    // QMdiArea is a scroll area, so the painting goes to its viewport and not to the widget
    // itself.
    QPainter painter(viewport());
    const int cx = viewport()->width();
    const int cy = viewport()->height();
    if (m_picture.isNull())
    {
        painter.fillRect(0, 0, cx, cy, Qt::white);
        return;
    }
    // Worked out anew for each paint, so the picture follows a change of size.
    const Layout l = CalcLayout(cx, cy, m_picture.width(), m_picture.height());
    for (const CPictureRect& b : l.bands)
        painter.fillRect(b.left, b.top, b.Width(), b.Height(), Qt::white);
    // Drawn after the bands, so the picture covers the pixel by which they overlap it.
    painter.drawImage(QRect(l.picture.left, l.picture.top, l.picture.Width(), l.picture.Height()),
                      m_picture);
}
