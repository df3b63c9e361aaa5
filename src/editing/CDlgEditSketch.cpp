// CDlgEdit: the sketches of a record's corner naming, drawn on a white
// ground: 238 the six-corner outline, 239 the four-corner outline, 240 the
// rectangle with its corner LU, 241 a beam with its edges e1 to e6 and
// hatched saw cuts.
#include "editing/CDlgEdit.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>

namespace
{
const QColor kRed(255, 0, 0);
const QColor kGreen(0, 160, 0);
const QColor kYellow(230, 200, 0);
const QColor kLabel(0, 0, 0);

// The axes X (red, right), Y (green, up) and Z (yellow, towards the
// viewer) from an origin.
void DrawAxes(QPainter& p, QPointF o)
{
    p.setPen(QPen(kRed, 2));
    p.drawLine(o, o + QPointF(28, 0));
    p.drawText(o + QPointF(30, 4), QStringLiteral("X"));
    p.setPen(QPen(kGreen, 2));
    p.drawLine(o, o + QPointF(0, -24));
    p.drawText(o + QPointF(-4, -26), QStringLiteral("Y"));
    p.setPen(QPen(kYellow, 2));
    p.drawLine(o, o + QPointF(-16, 12));
    p.drawText(o + QPointF(-26, 14), QStringLiteral("Z"));
}

void DrawOutline(QPainter& p, const QPolygonF& poly)
{
    p.setPen(QPen(kRed, 2));
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(poly);
}

void Label(QPainter& p, QPointF at, const char* psz)
{
    p.setPen(kLabel);
    p.drawText(at, QString::fromLatin1(psz));
}

void DrawSixCorners(QPainter& p)
{
    const QPolygonF poly({{70, 10}, {260, 10}, {290, 36}, {260, 62}, {70, 62}, {40, 36}});
    DrawOutline(p, poly);
    Label(p, {58, 9}, "LU");
    Label(p, {262, 9}, "LO");
    Label(p, {18, 40}, "MU");
    Label(p, {294, 40}, "MO");
    Label(p, {50, 70}, "RU");
    Label(p, {262, 70}, "RO");
    DrawAxes(p, {70, 62});
}

void DrawFourCorners(QPainter& p)
{
    const QPolygonF poly({{80, 10}, {250, 10}, {280, 62}, {50, 62}});
    DrawOutline(p, poly);
    Label(p, {64, 9}, "LU");
    Label(p, {252, 9}, "LO");
    Label(p, {30, 70}, "RU");
    Label(p, {282, 70}, "RO");
    DrawAxes(p, {50, 62});
}

void DrawRectangle(QPainter& p)
{
    DrawOutline(p, QPolygonF(QRectF(60, 10, 220, 50)));
    Label(p, {36, 70}, "LU");
    DrawAxes(p, {60, 60});
}

void DrawBeam(QPainter& p)
{
    // The box: front face, top face and end face.
    const QPointF f0(60, 62), f1(250, 62), f2(250, 30), f3(60, 30);
    const QPointF d(30, -20);
    const QColor edges[6] = {QColor(255, 0, 0),   QColor(0, 0, 255),   QColor(0, 160, 0),
                             QColor(255, 0, 255), QColor(0, 160, 160), QColor(160, 80, 0)};
    const QLineF lines[6] = {{f0, f1}, {f3, f2}, {f3 + d, f2 + d},
                             {f0, f3}, {f1, f2}, {f2, f2 + d}};
    // Hatched saw cuts at both ends of the top face.
    p.setPen(Qt::NoPen);
    p.setBrush(QBrush(QColor(120, 120, 120), Qt::BDiagPattern));
    p.drawPolygon(QPolygonF({f3, f3 + QPointF(30, 0), f3 + d + QPointF(30, 0), f3 + d}));
    p.drawPolygon(QPolygonF({f2 - QPointF(30, 0), f2, f2 + d, f2 + d - QPointF(30, 0)}));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0, 0, 0), 1));
    p.drawLine(f3 + d, f3);
    p.drawLine(f1, f1 + d);
    p.drawLine(f1 + d, f2 + d);
    for (int i = 0; i < 6; ++i)
    {
        p.setPen(QPen(edges[i], 2));
        p.drawLine(lines[i]);
        p.drawText(lines[i].center() + QPointF(4, -3), QStringLiteral("e%1").arg(i + 1));
    }
    DrawAxes(p, f0);
}
} // namespace

QPixmap CDlgEdit::DrawSketch(int nBitmapId)
{
    if (nBitmapId < 238 || nBitmapId > 241)
        return QPixmap();
    QPixmap pixmap(nBitmapId == 241 ? 333 : 334, 72);
    pixmap.fill(Qt::white);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing, false);
    switch (nBitmapId)
    {
    case 238: DrawSixCorners(p); break;
    case 239: DrawFourCorners(p); break;
    case 240: DrawRectangle(p); break;
    default: DrawBeam(p); break;
    }
    return pixmap;
}

void CDlgEdit::ShowSketch(int nBitmapId)
{
    const QPixmap pixmap = DrawSketch(nBitmapId);
    if (pixmap.isNull())
        return;
    m_nSketchId = nBitmapId;
    m_picSketch->setPixmap(pixmap);
    m_picSketch->show();
}

QPixmap CDlgEdit::SketchPixmap() const { return m_picSketch->pixmap(); }
