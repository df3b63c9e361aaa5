// Draws the editor's pictures into src/resources: the toolbar icons
// (16 x 15, icons/<command>.png), the function-key icons (32 x 32,
// icons/key<command>.png) and the background picture of the main window
// (Background.jpg). Run it after changing a drawing:
//   g++ -std=c++20 -fPIC scripts/draw-resources.cpp $(pkg-config --cflags --libs Qt6Gui) \
//       -o /tmp/draw-resources && QT_QPA_PLATFORM=offscreen /tmp/draw-resources src/resources
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <functional>
#include <map>

namespace
{
// Paints icons and a background with QPainter and writes them to disk. ToolbarIcons and KeyIcons
// each build a map from a number to a drawing function; Save runs each function on a fresh
// transparent image and uses the number in the file name. The small helpers work in the 16 x 15
// toolbar grid and leave pen, brush and font changed, which does no harm because each icon gets
// its own painter. Key icons reuse toolbar drawings by doubling the scale first. Background
// returns a finished image, and main chains the three outputs into one exit code.
const QColor kInk(40, 40, 40);
const QColor kBlue(30, 90, 170);
const QColor kWood(196, 140, 70);
const QColor kBoard(120, 170, 120);
const QColor kRed(200, 40, 40);

using Draw = std::function<void(QPainter&)>;

// Outlines a sheet from (3, 1) to (13, 14) whose upper right corner is cut off between (10, 1) and
// (13, 4); the two extra lines draw the fold there. The ink pen and the fill stay set afterwards,
// so callers choose their own pen before adding marks.
void Page(QPainter& p, const QColor& fill = Qt::white)
{
    QPainterPath path;
    path.moveTo(3, 1);
    path.lineTo(10, 1);
    path.lineTo(13, 4);
    path.lineTo(13, 14);
    path.lineTo(3, 14);
    path.closeSubpath();
    p.setPen(kInk);
    p.setBrush(fill);
    p.drawPath(path);
    p.drawLine(10, 1, 10, 4);
    p.drawLine(10, 4, 13, 4);
}

// Fills a rounded plate and centres bold text on it. The plate is about 15 pixels wide, so the
// text must be short: two letters go with the default of 8 pixels, while the three characters of
// "1:1" are passed with 7.
void Label(QPainter& p, const QString& text, const QColor& back, const QColor& ink = Qt::white,
           int nPixel = 8)
{
    p.setPen(Qt::NoPen);
    p.setBrush(back);
    p.drawRoundedRect(QRectF(0.5, 1.5, 15, 12), 2, 2);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(nPixel);
    f.setBold(true);
    p.setFont(f);
    p.setPen(ink);
    p.drawText(QRect(0, 1, 16, 13), Qt::AlignCenter, text);
}

// The polygon points right at angle 0 and turns about (8, 7.5), the middle of the 16 x 15 grid.
// Since y grows downwards, positive angles turn clockwise: 90 points down, 180 left, 270 up. Save
// and restore keep the shift and rotation from moving what a caller draws next.
void Arrow(QPainter& p, double angle, const QColor& c = kBlue)
{
    p.save();
    p.translate(8, 7.5);
    p.rotate(angle);
    QPolygonF poly({{-6, -2}, {1, -2}, {1, -5}, {6, 0}, {1, 5}, {1, 2}, {-6, 2}});
    p.setPen(c.darker());
    p.setBrush(c);
    p.drawPolygon(poly);
    p.restore();
}

// Draws the lens, then the handle from just outside its rim, then the sign in the lens. An empty
// sign leaves the lens free for the caller to draw in, as icon 32776 does with its dotted frame.
void Magnifier(QPainter& p, const QString& sign)
{
    p.setPen(QPen(kInk, 1.5));
    p.setBrush(QColor(220, 235, 255));
    p.drawEllipse(QRectF(1.5, 1.5, 9, 9));
    p.setPen(QPen(kInk, 2.5));
    p.drawLine(QPointF(9.5, 9.5), QPointF(14, 14));
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(9);
    f.setBold(true);
    p.setFont(f);
    p.setPen(kBlue);
    p.drawText(QRect(1, 1, 10, 10), Qt::AlignCenter, sign);
}

// Draws the three visible faces of a box. nFace picks the face painted red: 0 is the front, 1 the
// side, 2 the top, and -1 none. Without bSolid the faces stay unfilled, and without bWire they
// have no outline, so at least one of the two must be set for a plain cube to show.
void Cube(QPainter& p, bool bSolid, bool bWire, int nFace = -1)
{
    const QPointF a(2, 5), b(10, 5), c(10, 13), d(2, 13), e(6, 1), f(14, 1), g(14, 9);
    const QColor faces[3] = {QColor(200, 160, 100), QColor(170, 130, 80), QColor(225, 190, 130)};
    p.setPen(bWire ? QPen(kInk, 1) : Qt::NoPen);
    const QPolygonF front({a, b, c, d}), top({a, e, f, b}), side({b, f, g, c});
    // This order gives nFace its meaning and also pairs each face with its shade in faces, so the
    // two arrays must be reordered together.
    const QPolygonF polys[3] = {front, side, top};
    for (int i = 0; i < 3; ++i)
    {
        p.setBrush(bSolid ? (i == nFace ? QBrush(kRed) : QBrush(faces[i])) : QBrush(Qt::NoBrush));
        // The line above leaves a wire cube unfilled; this lets a chosen face be red there too.
        if (!bSolid && i == nFace)
            p.setBrush(kRed);
        p.drawPolygon(polys[i]);
    }
}

void Turn(QPainter& p, const QString& axis, bool bPlus)
{
    p.setPen(QPen(kBlue, 1.6));
    p.setBrush(Qt::NoBrush);
    const QRectF r(1.5, 1.5, 12, 12);
    // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three o'clock. Plus
    // runs from 30 by 260 to 290 degrees; minus starts at 150 and runs 260 degrees the other way
    // to -110, which is the mirror image about the vertical axis.
    p.drawArc(r, bPlus ? 30 * 16 : 150 * 16, bPlus ? 260 * 16 : -260 * 16);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(7);
    f.setBold(true);
    p.setFont(f);
    p.setPen(kInk);
    p.drawText(QRect(2, 2, 12, 11), Qt::AlignCenter, axis + (bPlus ? "+" : "-"));
}

// Draws a framed window with a blue title bar. The menu strip takes row 5, above the content that
// starts at row 7. With bDialog a grey column fills x 2 to 5 and the content shrinks to 7 pixels
// from x 7; otherwise it is 12 pixels from x 2. Both end at the same right edge.
void Window(QPainter& p, bool bMenu, bool bDialog)
{
    p.setPen(kInk);
    p.setBrush(Qt::white);
    p.drawRect(1, 1, 13, 12);
    p.fillRect(2, 2, 12, 2, kBlue);
    if (bMenu)
        p.fillRect(2, 5, 12, 1, Qt::gray);
    if (bDialog)
        p.fillRect(2, 7, 4, 5, Qt::gray);
    p.fillRect(bDialog ? 7 : 2, 7, bDialog ? 7 : 12, 5, kBoard);
}

// The key becomes the file name, so it must be the command's id. Assigning an id a second time
// replaces the first drawing without a message. The functions run after this method has returned,
// so they have to capture local values by copy.
std::map<int, Draw> ToolbarIcons()
{
    std::map<int, Draw> m;
    m[57600] = [](QPainter& p) { Page(p); };
    m[57601] = [](QPainter& p) {
        p.setPen(kInk);
        p.setBrush(QColor(240, 200, 80));
        p.drawPolygon(QPolygonF({{1, 4}, {5, 4}, {6, 5}, {13, 5}, {13, 13}, {1, 13}}));
        p.setBrush(QColor(250, 220, 120));
        p.drawPolygon(QPolygonF({{3, 8}, {15, 8}, {13, 13}, {1, 13}}));
    };
    m[57603] = [](QPainter& p) {
        p.setPen(kInk);
        p.setBrush(kBlue);
        p.drawRect(1, 1, 13, 13);
        p.fillRect(4, 2, 8, 5, Qt::white);
        p.fillRect(4, 9, 8, 5, QColor(200, 200, 200));
    };
    m[57639] = [](QPainter& p) {
        Page(p);
        p.fillRect(4, 3, 6, 3, kBlue);
    };
    m[57642] = [](QPainter& p) {
        Page(p);
        p.setPen(QPen(kRed, 2));
        p.drawLine(5, 12, 12, 5);
    };
    m[57696] = [](QPainter& p) {
        Page(p);
        p.setPen(QPen(QColor(0, 140, 0), 2));
        p.drawLine(8, 6, 8, 12);
        p.drawLine(5, 9, 11, 9);
    };
    m[57643] = [](QPainter& p) { Arrow(p, 180, QColor(0, 140, 0)); };
    m[57644] = [](QPainter& p) { Arrow(p, 0, QColor(0, 140, 0)); };
    m[57635] = [](QPainter& p) {
        p.setPen(QPen(kInk, 1.3));
        p.drawLine(4, 1, 10, 10);
        p.drawLine(11, 1, 5, 10);
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(1.5, 9.5, 4, 4));
        p.drawEllipse(QRectF(9.5, 9.5, 4, 4));
    };
    m[57634] = [](QPainter& p) {
        p.translate(-2, -1);
        Page(p, QColor(230, 230, 230));
        // This shift adds to the first one, so the white page ends up at (1, 1), three pixels
        // right of and two below the grey page at (-2, -1). It must be drawn second to cover the
        // grey one.
        p.translate(3, 2);
        Page(p);
    };
    m[57637] = [](QPainter& p) {
        p.setPen(kInk);
        p.setBrush(kWood);
        p.drawRect(2, 2, 11, 12);
        p.setBrush(Qt::white);
        p.drawRect(5, 5, 8, 9);
        p.fillRect(5, 1, 5, 3, Qt::gray);
    };
    m[57641] = [](QPainter& p) {
        p.setPen(QPen(kRed, 2.5));
        p.drawLine(3, 3, 12, 12);
        p.drawLine(12, 3, 3, 12);
    };
    m[57607] = [](QPainter& p) {
        p.setPen(kInk);
        p.setBrush(Qt::white);
        p.drawRect(4, 1, 7, 5);
        p.setBrush(QColor(170, 170, 170));
        p.drawRect(1, 6, 13, 6);
        p.setBrush(Qt::white);
        p.drawRect(4, 10, 7, 4);
    };
    m[57664] = [](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(kBlue);
        p.drawEllipse(QRectF(1, 0.5, 14, 14));
        p.setPen(Qt::white);
        QFont f(QStringLiteral("DejaVu Serif"));
        f.setPixelSize(11);
        f.setBold(true);
        p.setFont(f);
        p.drawText(QRect(1, 0, 14, 15), Qt::AlignCenter, QStringLiteral("i"));
    };
    m[32776] = [](QPainter& p) {
        Magnifier(p, QString());
        p.setPen(QPen(kRed, 1, Qt::DotLine));
        p.drawRect(3, 3, 5, 5);
    };
    m[32777] = [](QPainter& p) { Magnifier(p, QStringLiteral("+")); };
    m[32785] = [](QPainter& p) { Magnifier(p, QStringLiteral("-")); };
    m[32838] = [](QPainter& p) { Label(p, QStringLiteral("1:1"), kBlue, Qt::white, 7); };
    m[32843] = [](QPainter& p) {
        Cube(p, true, true);
        p.setPen(QPen(QColor(0, 140, 0), 1.5));
        p.drawArc(QRectF(0.5, 0.5, 14, 14), 0, 270 * 16);
    };
    m[32844] = [](QPainter& p) {
        p.setPen(QPen(kInk, 1, Qt::DotLine));
        p.drawRect(1, 1, 13, 12);
        p.setPen(QPen(kRed, 1.5));
        p.drawLine(5, 4, 10, 10);
        p.drawLine(10, 4, 5, 10);
    };
    m[33334] = [](QPainter& p) {
        for (int a = 0; a < 360; a += 90)
        {
            p.save();
            p.translate(8, 7.5);
            // Gives four diagonal spokes at 45, 135, 225 and 315 degrees, each from radius 2 to 7.
            // Restoring the painter in each pass keeps the rotations from adding up.
            p.rotate(a + 45);
            p.setPen(QPen(kBlue, 1.5));
            p.drawLine(QPointF(2, 0), QPointF(7, 0));
            p.restore();
        }
        p.fillRect(6, 5, 4, 4, kWood);
    };
    // Runs parallel to letters, and the position also selects the red face: 0 and 1 front, 2 and 3
    // side, 4 and 5 top. For i = 4 the icon is 32784 with "U" and a red top. The last two ids are
    // not in numeric order, so sorting this list would swap their letters.
    const int views[6] = {32779, 32780, 32781, 32782, 32784, 32783};
    const char* letters[6] = {"V", "H", "L", "R", "U", "O"};
    for (int i = 0; i < 6; ++i)
    {
        const QString letter = QString::fromLatin1(letters[i]);
        m[views[i]] = [letter, i](QPainter& p) {
            Cube(p, true, true, i < 2 ? 0 : (i < 4 ? 1 : 2));
            QFont f(QStringLiteral("DejaVu Sans"));
            f.setPixelSize(7);
            f.setBold(true);
            p.setFont(f);
            p.setPen(Qt::white);
            // The rectangle is the front face of Cube, from (2, 5) and 8 pixels square, so the
            // letter sits there whichever face is red.
            p.drawText(QRect(2, 5, 8, 8), Qt::AlignCenter, letter);
        };
    }
    m[32809] = [](QPainter& p) { Window(p, false, true); };
    m[32810] = [](QPainter& p) { Window(p, true, false); };
    m[32811] = [](QPainter& p) { Window(p, false, false); };
    m[32789] = [](QPainter& p) { Cube(p, true, false); };
    m[32790] = [](QPainter& p) { Cube(p, false, true); };
    m[32865] = [](QPainter& p) { Cube(p, true, true); };
    const int turns[6] = {32826, 32827, 32831, 32830, 32828, 32829};
    const char* axes[6] = {"X", "X", "Y", "Y", "Z", "Z"};
    for (int i = 0; i < 6; ++i)
    {
        const QString axis = QString::fromLatin1(axes[i]);
        // The direction is tied to the id and not to its place in the list, because the pairs
        // differ: for X and Z the lower id is plus, for Y it is the higher one, 32831.
        const bool bPlus = turns[i] == 32826 || turns[i] == 32831 || turns[i] == 32828;
        m[turns[i]] = [axis, bPlus](QPainter& p) { Turn(p, axis, bPlus); };
    }
    m[32901] = [](QPainter& p) {
        Turn(p, QString(), true);
        p.setPen(kInk);
        p.setBrush(Qt::white);
        p.drawPolygon(QPolygonF({{6, 4}, {6, 13}, {8, 11}, {10, 14}, {11, 13}, {9, 10}, {12, 10}}));
    };
    // The four plain arrows follow from the clockwise rotation: 32834 left, 32835 right, 32832 up
    // and 32833 down.
    m[32834] = [](QPainter& p) { Arrow(p, 180); };
    m[32835] = [](QPainter& p) { Arrow(p, 0); };
    m[32832] = [](QPainter& p) { Arrow(p, 270); };
    m[32833] = [](QPainter& p) { Arrow(p, 90); };
    m[32907] = [](QPainter& p) {
        p.setPen(QPen(kBlue, 1.5));
        p.drawLine(8, 1, 8, 14);
        p.drawLine(1, 7, 15, 7);
        p.setBrush(kBlue);
        p.drawPolygon(QPolygonF({{8, 0}, {5, 3}, {11, 3}}));
        p.drawPolygon(QPolygonF({{8, 15}, {5, 12}, {11, 12}}));
        p.drawPolygon(QPolygonF({{0, 7}, {3, 4}, {3, 10}}));
        p.drawPolygon(QPolygonF({{16, 7}, {13, 4}, {13, 10}}));
    };
    struct Layer
    {
        int nId;
        const char* pszText;
        QColor back;
    };
    const Layer layers[] = {
        {32815, "OG", kWood},
        {32816, "UG", kWood},
        {32817, "LS", kWood},
        {32818, "QS", kWood},
        {32824, "EB", kWood},
        {32819, "B4", QColor(150, 100, 50)},
        {32820, "B6", QColor(150, 100, 50)},
        {32870, "SI", kBoard},
        {32871, "SA", kBoard},
        {32823, "NR", kInk},
        {32866, "SG", kRed},
        {32867, "BO", kBlue},
        {32868, "FR", kBlue},
        {32869, "MP", QColor(140, 60, 160)},
        {32873, "TX", QColor(90, 90, 90)},
    };
    for (const Layer& l : layers)
    {
        const QString text = QString::fromLatin1(l.pszText);
        // Text and colour are copied because layers is a local array that is gone when Save calls
        // the function; a captured reference to l would dangle.
        const QColor back = l.back;
        m[l.nId] = [text, back](QPainter& p) { Label(p, text, back); };
    }
    return m;
}

// These drawings have 32 x 32 pixels to fill. The local helper big is captured by copy, since it
// no longer exists when the icons are painted.
std::map<int, Draw> KeyIcons()
{
    std::map<int, Draw> m;
    const auto big = [](QPainter& p, const QString& text, const QColor& back) {
        p.setPen(Qt::NoPen);
        p.setBrush(back);
        p.drawRoundedRect(QRectF(2, 2, 28, 28), 5, 5);
        QFont f(QStringLiteral("DejaVu Sans"));
        // One or two characters get 16 pixels, longer texts 10, to stay within the 28 pixel plate.
        f.setPixelSize(text.size() > 2 ? 10 : 16);
        f.setBold(true);
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(QRect(2, 2, 28, 28), Qt::AlignCenter, text);
    };
    m[163] = [big](QPainter& p) { big(p, QStringLiteral("?"), kBlue); };
    m[246] = [](QPainter& p) {
        p.setPen(kInk);
        p.setBrush(Qt::white);
        p.drawRect(3, 3, 26, 26);
        // Draws four text lines at y 8, 13, 18 and 23, with the second one in blue; 28 ends the
        // loop.
        for (int y = 8; y < 28; y += 5)
            p.fillRect(6, y, 20, 2, y == 13 ? kBlue : QColor(120, 120, 120));
    };
    m[165] = [](QPainter& p) {
        p.scale(2, 2);
        // Doubling turns the 16 x 15 drawing into 32 x 30, so the bottom two rows stay
        // transparent. The id must exist in ToolbarIcons: looking up an absent one would insert an
        // empty function, and calling that throws.
        ToolbarIcons()[57601](p);
    };
    m[168] = [](QPainter& p) {
        p.setPen(kInk);
        p.setBrush(Qt::white);
        p.drawRect(3, 3, 26, 12);
        p.setBrush(QColor(220, 235, 255));
        p.drawRect(3, 17, 26, 12);
        p.fillRect(6, 20, 10, 2, kBlue);
    };
    m[182] = [big](QPainter& p) { big(p, QStringLiteral("ZW"), QColor(0, 120, 80)); };
    m[174] = [big](QPainter& p) { big(p, QStringLiteral("//"), QColor(90, 90, 90)); };
    m[167] = [](QPainter& p) {
        p.scale(2, 2);
        Arrow(p, 270, QColor(0, 140, 0));
    };
    m[166] = [](QPainter& p) {
        p.scale(2, 2);
        Arrow(p, 90, QColor(0, 140, 0));
    };
    return m;
}

// A timber-frame wall element on a light ground, with the program's name.
QImage Background()
{
    // The format has no alpha channel, and a new image holds undefined pixels, so the gradient has
    // to cover the whole area before anything else is painted.
    QImage img(1280, 800, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 800);
    sky.setColorAt(0, QColor(225, 235, 248));
    sky.setColorAt(1, Qt::white);
    p.fillRect(img.rect(), sky);
    // Moves the origin to the wall's upper left corner; 140 centres the 1000 wide wall in 1280
    // pixels.
    p.translate(140, 170);
    const QColor wood(205, 160, 95), edge(120, 85, 40);
    p.setPen(QPen(edge, 2));
    p.setBrush(wood);
    p.drawRect(0, 0, 1000, 30);
    p.drawRect(0, 440, 1000, 30);
    for (int x = 0; x <= 960; x += 80)
    {
        // Leaves out the studs at 480 and 560 to make room for an opening. The stud added at 600
        // closes it on the right, so it spans x 440 to 600, the 160 pixels that the two cross
        // pieces below fill. The last stud, at 960, ends flush with the plates at 1000.
        if (x > 400 && x < 640)
            continue;
        p.drawRect(x, 30, 40, 410);
    }
    p.drawRect(400, 30, 40, 410);
    p.drawRect(600, 30, 40, 410);
    p.drawRect(440, 130, 160, 30);
    p.drawRect(440, 330, 160, 30);
    // An alpha of 90 out of 255 lets the timber show through, which is why the boards come after
    // it. They end at 410 and start again at 640, leaving the opening uncovered.
    p.setBrush(QColor(120, 170, 120, 90));
    p.setPen(QPen(QColor(60, 110, 60), 2));
    p.drawRect(-10, -10, 420, 490);
    p.drawRect(640, -10, 370, 490);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 60, 60));
    // Dots run down the middle of the 40 wide studs, hence the start at 20. The test drops the
    // columns at 420, 500 and 580, where no board lies.
    for (int x = 20; x < 1000; x += 80)
        for (int y = 60; y < 440; y += 40)
            if (x < 400 || x > 640)
                p.drawEllipse(QPointF(x, y), 3, 3);
    // The title is placed in picture coordinates, so the wall's offset must go first.
    p.resetTransform();
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(64);
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(30, 70, 130));
    p.drawText(QRect(0, 40, 1280, 100), Qt::AlignCenter, QStringLiteral("ZavEditor"));
    return img;
}

// Writes one PNG per entry and stops at the first that fails, leaving those already written in
// place. The icons folder must exist beforehand; main creates it.
bool Save(const std::map<int, Draw>& icons, const QString& folder, const QString& prefix,
          const QSize& size)
{
    for (const auto& [id, draw] : icons)
    {
        QImage img(size, QImage::Format_ARGB32);
        img.fill(Qt::transparent);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        draw(p);
        // Painting has to be finished before the image is read for saving.
        p.end();
        // An empty prefix gives icons/57600.png, the prefix "key" gives icons/key165.png.
        if (!img.save(folder + QStringLiteral("/icons/%1%2.png").arg(prefix).arg(id)))
            return false;
    }
    return true;
}
} // namespace

int main(int argc, char** argv)
{
    // Fonts and text drawing need the application object, so it must exist before the first
    // picture is painted.
    QGuiApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    // Also creates the target folder itself and succeeds when both are already there. The result
    // is not tested; if the folder is missing, the first save fails instead.
    QDir().mkpath(folder + QStringLiteral("/icons"));
    // The steps run in order and the first failure skips the rest, giving exit code 1.
    const bool bOk = Save(ToolbarIcons(), folder, QString(), QSize(16, 15)) &&
                     Save(KeyIcons(), folder, QStringLiteral("key"), QSize(32, 32)) &&
                     Background().save(folder + QStringLiteral("/Background.jpg"), "JPG", 85);
    return bOk ? 0 : 1;
}
