// Draws the main window's background and the pictures of its thirteen picture buttons,
// and writes them as PNG files into resources/artwork/.
//
//   QT_QPA_PLATFORM=offscreen make_artwork <repository root>
//
// Every button picture starts as a copy of the background under the button, so a button
// at rest blends into the window and only what is drawn on top of that copy shows.
// PNG keeps the colours exact, which the pixel tests of the window rely on.
#include "generatedfile.h"
#include "names/windowplaces.h"

#include <QBuffer>
#include <QColor>
#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr int kWidth = places::kMainWindow.width();
constexpr int kHeight = places::kMainWindow.height();

// Frame and band colours.
const QColor kOutside(246, 249, 252);
const QColor kNavy(9, 52, 144);
const QColor kCyan(51, 216, 235);
const QColor kHeaderTop(80, 176, 218);
const QColor kHeaderBottom(47, 144, 189);
const QColor kHeaderLine(39, 136, 181);
const QColor kBody(54, 151, 193);
constexpr int kHeaderFirstRow = 2;   // the first row inside the frame's two lines
constexpr int kHeaderLineRow = places::kHeaderHeight - 1;
constexpr int kHeaderLastRow = kHeaderLineRow - 1;
constexpr double kCornerRadius = 4.0;

// Search field.
const QColor kFieldBlue(18, 62, 138);
const QColor kFieldOutline(8, 36, 94);
const QColor kWhite(255, 255, 255);

using generated::Fail;

QColor mix(const QColor &a, const QColor &b, double t)
{
    auto channel = [t](int x, int y) { return int(std::lround(x + (y - x) * t)); };
    return QColor(channel(a.red(), b.red()), channel(a.green(), b.green()), channel(a.blue(), b.blue()),
                  channel(a.alpha(), b.alpha()));
}

// ---------------------------------------------------------------------------------------
// Fonts

// The labels are Chinese; the Latin texts use the same family so that every picture
// depends on one font only.
QString labelFamily()
{
    const QStringList installed = QFontDatabase::families();
    for (const QString &family : {QStringLiteral("Noto Sans CJK SC"), QStringLiteral("WenQuanYi Zen Hei")}) {
        if (installed.contains(family)
            && QFontDatabase::writingSystems(family).contains(QFontDatabase::SimplifiedChinese))
            return family;
    }
    Fail(QStringLiteral("no CJK font: install fonts-noto-cjk or fonts-wqy-zenhei (scripts/setup)"));
}

QFont labelFont(int pixelSize, bool bold = true)
{
    QFont font(labelFamily());
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

// The rectangle that the ink of `text` covers, relative to its baseline origin.
QRect inkRect(const QFont &font, const QString &text)
{
    return QFontMetrics(font).tightBoundingRect(text);
}

// Draws `text` so that the top-left pixel of its ink lands on `inkTopLeft`.
void drawInkAt(QPainter &p, const QFont &font, const QString &text, QPoint inkTopLeft, const QColor &colour)
{
    const QRect ink = inkRect(font, text);
    p.setFont(font);
    p.setPen(colour);
    p.drawText(inkTopLeft - ink.topLeft(), text);
}

// The largest pixel size, not above `largest`, at which `text` fits `box`.
QFont fittingFont(const QString &text, QSize box, int largest, bool bold = true)
{
    for (int size = largest; size >= 6; --size) {
        const QFont font = labelFont(size, bold);
        const QRect ink = inkRect(font, text);
        if (ink.width() <= box.width() && ink.height() <= box.height())
            return font;
    }
    Fail(QStringLiteral("text does not fit: ") + text);
}

// Draws a white label with a soft dark shadow, its ink centred on `centre`.
void drawShadowedLabel(QPainter &p, const QFont &font, const QString &text, QPointF centre, const QColor &colour)
{
    const QRect ink = inkRect(font, text);
    const QPoint topLeft(int(std::lround(centre.x() - ink.width() / 2.0)),
                         int(std::lround(centre.y() - ink.height() / 2.0)));
    drawInkAt(p, font, text, topLeft + QPoint(1, 1), QColor(10, 48, 96, 150));
    drawInkAt(p, font, text, topLeft, colour);
}

// ---------------------------------------------------------------------------------------
// Background

QColor rowColour(int y)
{
    if (y <= kHeaderLastRow) {
        const double t = double(std::max(y, kHeaderFirstRow) - kHeaderFirstRow) / (kHeaderLastRow - kHeaderFirstRow);
        return mix(kHeaderTop, kHeaderBottom, t);
    }
    if (y == kHeaderLineRow)
        return kHeaderLine;
    return kBody;
}

// How far the point lies inside the window's rounded outline; negative outside it.
double depthInside(double x, double y)
{
    const double dx = std::max({kCornerRadius - x, 0.0, x - (kWidth - kCornerRadius)});
    const double dy = std::max({kCornerRadius - y, 0.0, y - (kHeight - kCornerRadius)});
    if (dx > 0 && dy > 0)
        return kCornerRadius - std::hypot(dx, dy);
    return std::min({x, kWidth - x, y, kHeight - y});
}

// The two frame lines with the rounded corners, smoothed by sampling each edge pixel
// 4 x 4 times; away from the edges every pixel is its band's plain colour.
void paintFrameAndBands(QImage &image)
{
    for (int y = 0; y < kHeight; ++y) {
        const QColor inside = rowColour(y);
        for (int x = 0; x < kWidth; ++x) {
            const bool nearEdge = x < 6 || y < 6 || x >= kWidth - 6 || y >= kHeight - 6;
            if (!nearEdge) {
                image.setPixel(x, y, inside.rgb());
                continue;
            }
            int r = 0, g = 0, b = 0;
            for (int sy = 0; sy < 4; ++sy) {
                for (int sx = 0; sx < 4; ++sx) {
                    const double d = depthInside(x + (sx + 0.5) / 4, y + (sy + 0.5) / 4);
                    const QColor &c = d < 0 ? kOutside : d < 1 ? kNavy : d < 2 ? kCyan : inside;
                    r += c.red();
                    g += c.green();
                    b += c.blue();
                }
            }
            image.setPixel(x, y, qRgb((r + 8) / 16, (g + 8) / 16, (b + 8) / 16));
        }
    }
}

// Our own mark: an amber key cap carrying a "V", beside a small staggered keyboard.
void paintLogo(QPainter &p)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);

    // The key cap, x 11..38, y 10..37.
    const QRectF cap(11, 10, 28, 28);
    QPainterPath capShape;
    capShape.addRoundedRect(cap, 6, 6);
    p.fillPath(capShape.translated(0.8, 1.2), QColor(12, 50, 104, 90));
    QLinearGradient capFill(cap.topLeft(), cap.bottomLeft());
    capFill.setColorAt(0, QColor(255, 203, 84));
    capFill.setColorAt(1, QColor(226, 120, 18));
    p.fillPath(capShape, capFill);
    const QRectF face = cap.adjusted(4, 3, -4, -6);
    QPainterPath faceShape;
    faceShape.addRoundedRect(face, 4, 4);
    QLinearGradient faceFill(face.topLeft(), face.bottomLeft());
    faceFill.setColorAt(0, QColor(255, 228, 140));
    faceFill.setColorAt(1, QColor(250, 172, 50));
    p.fillPath(faceShape, faceFill);
    p.setPen(QPen(QColor(176, 88, 8), 1));
    p.drawPath(capShape);

    QPainterPath vee;
    vee.moveTo(face.left() + 4, face.top() + 4);
    vee.lineTo(face.center().x(), face.bottom() - 3.5);
    vee.lineTo(face.right() - 4, face.top() + 4);
    p.setPen(QPen(QColor(150, 62, 0, 110), 4.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(vee.translated(0.6, 0.8));
    p.setPen(QPen(Qt::white, 3.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(vee);

    // The keyboard, x 43..87, y 13..37: two rows of keys, offset like real rows, and a
    // space bar; one key picks up the cap's amber.
    auto key = [&p](const QRectF &r, const QColor &top, const QColor &bottom) {
        QPainterPath shape;
        shape.addRoundedRect(r, 2, 2);
        p.fillPath(shape.translated(0.5, 0.8), QColor(12, 50, 104, 80));
        QLinearGradient fill(r.topLeft(), r.bottomLeft());
        fill.setColorAt(0, top);
        fill.setColorAt(1, bottom);
        p.fillPath(shape, fill);
    };
    const QColor keyTop(255, 255, 255, 245), keyBottom(214, 232, 246, 235);
    for (int i = 0; i < 5; ++i)
        key(QRectF(43 + i * 8.8, 13, 7.2, 7), keyTop, keyBottom);
    for (int i = 0; i < 4; ++i) {
        const bool amber = i == 2;
        key(QRectF(47 + i * 8.8, 22, 7.2, 7), amber ? QColor(255, 214, 110) : keyTop,
            amber ? QColor(240, 150, 30) : keyBottom);
    }
    key(QRectF(43, 31, 7.2, 6), keyTop, keyBottom);
    key(QRectF(52, 31, 26, 6), keyTop, keyBottom);
    key(QRectF(79.8, 31, 7.2, 6), keyTop, keyBottom);
    p.restore();
}

// The product title in large white letters and its version, with a soft shadow and a
// faint reflection under them. The ink covers x 97..255 and y 13..35; the reflection
// fades out before the large buttons begin at y 46.
void paintTitle(QImage &image)
{
    const QString title = QStringLiteral("Vornaki");
    const QString version = QStringLiteral("1.2");
    constexpr int left = 97, right = 255, top = 13, bottom = 35, gap = 5;

    QFont titleFont, versionFont;
    QRect titleInk, versionInk;
    for (int size = 40;; --size) {
        if (size < 10)
            Fail(QStringLiteral("the title does not fit"));
        titleFont = labelFont(size);
        versionFont = labelFont(std::max(8, size * 11 / 20));
        titleInk = inkRect(titleFont, title);
        versionInk = inkRect(versionFont, version);
        if (titleInk.height() <= bottom - top + 1 && titleInk.width() + gap + versionInk.width() <= right - left + 1)
            break;
    }

    // Both texts sit on one baseline, the title's ink ending on the row `bottom`.
    const int baseline = bottom - titleInk.bottom();
    QImage letters(image.size(), QImage::Format_ARGB32_Premultiplied);
    letters.fill(Qt::transparent);
    {
        QPainter lp(&letters);
        lp.setRenderHint(QPainter::TextAntialiasing);
        lp.setFont(titleFont);
        lp.setPen(kWhite);
        lp.drawText(QPoint(left - titleInk.left(), baseline), title);
        const int versionLeft = left + titleInk.width() + gap;
        lp.setFont(versionFont);
        lp.setPen(QColor(255, 236, 150));
        lp.drawText(QPoint(versionLeft - versionInk.left(), baseline), version);
    }

    QImage shadow = letters;
    {
        QPainter sp(&shadow);
        sp.setCompositionMode(QPainter::CompositionMode_SourceIn);
        sp.fillRect(shadow.rect(), QColor(10, 56, 110, 130));
    }

    // The reflection: the band of letters mirrored about the baseline, fading out row by
    // row.
    constexpr int reflectionRows = 10;
    const QRect band(0, bottom - reflectionRows + 1, image.width(), reflectionRows);
    QImage reflection = letters.copy(band).mirrored(false, true);
    for (int y = 0; y < reflection.height(); ++y) {
        const double strength = 0.34 * (1.0 - double(y) / reflectionRows);
        QRgb *row = reinterpret_cast<QRgb *>(reflection.scanLine(y));
        for (int x = 0; x < reflection.width(); ++x) {
            const QRgb c = row[x];
            row[x] = qRgba(int(qRed(c) * strength), int(qGreen(c) * strength), int(qBlue(c) * strength),
                           int(qAlpha(c) * strength));
        }
    }

    QPainter p(&image);
    p.drawImage(QPoint(1, 1), shadow);
    p.drawImage(QPoint(0, bottom + 1), reflection);
    p.drawImage(QPoint(0, 0), letters);
}

// The painted search field: the label, a dark-blue field with a white inner area for the
// search box and an end cap for the find button.
void paintSearchField(QImage &image)
{
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    const QString label = QStringLiteral("搜索:");
    const QRect labelBox(313, 63, 37, 16);
    const QFont labelFont = fittingFont(label, labelBox.size(), 16);
    const QRect ink = inkRect(labelFont, label);
    const QPoint labelAt(labelBox.left(), labelBox.top() + (labelBox.height() - ink.height()) / 2);
    drawInkAt(p, labelFont, label, labelAt + QPoint(1, 1), QColor(10, 48, 96, 140));
    drawInkAt(p, labelFont, label, labelAt, kWhite);

    // The field, x 360..609 and y 54..90: a full round end on the left, a tighter one on
    // the right so that the end cap keeps its plain colour all around the find button.
    const QRectF field(360, 54, 250, 37);
    const double r = field.height() / 2;
    const double rightRadius = 8;
    auto capsule = [](const QRectF &f, double leftRadius, double rightR) {
        QPainterPath path;
        path.moveTo(f.left() + leftRadius, f.top());
        path.lineTo(f.right() - rightR, f.top());
        path.arcTo(QRectF(f.right() - 2 * rightR, f.top(), 2 * rightR, 2 * rightR), 90, -90);
        path.lineTo(f.right(), f.bottom() - rightR);
        path.arcTo(QRectF(f.right() - 2 * rightR, f.bottom() - 2 * rightR, 2 * rightR, 2 * rightR), 0, -90);
        path.lineTo(f.left() + leftRadius, f.bottom());
        path.arcTo(QRectF(f.left(), f.top(), 2 * leftRadius, f.height()), 270, -180);
        path.closeSubpath();
        return path;
    };
    // A faint light edge below the field lifts it off the header.
    p.fillPath(capsule(field.translated(0, 1), r, rightRadius), QColor(170, 224, 248, 120));
    p.fillPath(capsule(field, r, rightRadius), kFieldOutline);
    const QRectF body = field.adjusted(1, 1, -1, -1);
    p.fillPath(capsule(body, r - 1, rightRadius - 1), kFieldBlue);
    // A thin gloss along the upper rim, kept outside the end cap's plain area.
    p.save();
    p.setClipRect(QRectF(360, 55, 250, 2));
    p.fillPath(capsule(body, r - 1, rightRadius - 1), QColor(80, 130, 200));
    p.restore();

    // The white inner area, x 369..571 and y 59..84, with a hairline of shade along its
    // top edge, above where the search box begins.
    const QRectF inner(369, 59, 203, 26);
    QPainterPath innerShape;
    innerShape.addRoundedRect(inner, inner.height() / 2, inner.height() / 2);
    p.fillPath(innerShape, kWhite);
    p.save();
    p.setClipRect(QRectF(360, 59, 250, 1));
    p.fillPath(innerShape, QColor(196, 208, 224));
    p.restore();
    p.save();
    p.setClipRect(QRectF(360, 60, 250, 1));
    p.fillPath(innerShape, QColor(236, 241, 247));
    p.restore();
}

QImage paintBackground()
{
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    paintFrameAndBands(image);
    {
        QPainter p(&image);
        paintLogo(p);
    }
    paintTitle(image);
    paintSearchField(image);
    return image;
}

// ---------------------------------------------------------------------------------------
// Buttons

// A button picture begins as the background under the button.
struct Canvas {
    QImage image;
    QPainter painter;
    explicit Canvas(const QImage &background, const QRect &place) : image(background.copy(place)), painter(&image)
    {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
    }
};

// --- close and minimise --------------------------------------------------------------

enum class Look { Normal, Hover, Pressed };

void paintSmallTile(QPainter &p, const QRectF &tile, Look look)
{
    QPainterPath shape;
    shape.addRoundedRect(tile, 5, 5);
    p.fillPath(shape.translated(0, 1), QColor(10, 50, 110, 60));
    QLinearGradient fill(tile.topLeft(), tile.bottomLeft());
    if (look == Look::Hover) {
        fill.setColorAt(0, QColor(242, 250, 255));
        fill.setColorAt(1, QColor(206, 232, 249));
    } else {
        fill.setColorAt(0, QColor(212, 236, 251));
        fill.setColorAt(1, QColor(160, 206, 238));
    }
    p.fillPath(shape, fill);
    p.save();
    p.setPen(QPen(QColor(255, 255, 255, 150), 1));
    p.drawLine(QPointF(tile.left() + 4, tile.top() + 1.5), QPointF(tile.right() - 4, tile.top() + 1.5));
    p.restore();
    p.setPen(QPen(QColor(34, 88, 160), 1));
    p.drawPath(shape);
}

// The two tiles leave the three columns where the buttons overlap (close x 0..2,
// minimise x 37..39) as plain backdrop.
const QRectF kMinimiseTile(1.5, 3.5, 33, 31);
const QRectF kCloseTile(5.5, 3.5, 33, 31);

QImage paintClose(const QImage &background, const QRect &place, Look look)
{
    Canvas c(background, place);
    QPainter &p = c.painter;
    paintSmallTile(p, kCloseTile, look);
    const QPointF centre = kCloseTile.center();
    const double arm = 6.5;
    QPainterPath cross;
    cross.moveTo(centre + QPointF(-arm, -arm));
    cross.lineTo(centre + QPointF(arm, arm));
    cross.moveTo(centre + QPointF(arm, -arm));
    cross.lineTo(centre + QPointF(-arm, arm));
    p.setPen(QPen(QColor(120, 10, 10, 110), 4.6, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(cross.translated(0.5, 0.8));
    p.setPen(QPen(QColor(214, 30, 30), 3.6, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(cross);
    p.end();
    return c.image;
}

QImage paintMinimise(const QImage &background, const QRect &place, Look look)
{
    Canvas c(background, place);
    QPainter &p = c.painter;
    paintSmallTile(p, kMinimiseTile, look);
    const QPointF centre = kMinimiseTile.center();
    const QRectF bar(centre.x() - 8, centre.y() + 3, 16, 4);
    QPainterPath shape;
    shape.addRoundedRect(bar, 1.5, 1.5);
    p.fillPath(shape.translated(0.4, 0.8), QColor(10, 40, 90, 90));
    p.fillPath(shape, QColor(20, 62, 146));
    p.end();
    return c.image;
}

// --- the three large buttons ---------------------------------------------------------

const QRectF kLargeTile(2.5, 2.5, 91, 88);

void paintRaisedTile(QPainter &p)
{
    QPainterPath shape;
    shape.addRoundedRect(kLargeTile, 9, 9);
    p.fillPath(shape.translated(0, 1.5), QColor(8, 44, 96, 70));
    QLinearGradient fill(kLargeTile.topLeft(), kLargeTile.bottomLeft());
    fill.setColorAt(0, QColor(58, 136, 206));
    fill.setColorAt(1, QColor(20, 84, 160));
    p.fillPath(shape, fill);
    // The gloss: a pale sheen over the upper half, fading downwards.
    QPainterPath gloss;
    gloss.addRoundedRect(kLargeTile.adjusted(2, 2, -2, -kLargeTile.height() * 0.52), 7, 7);
    QLinearGradient sheen(kLargeTile.topLeft(), QPointF(kLargeTile.left(), kLargeTile.top() + kLargeTile.height() * 0.48));
    sheen.setColorAt(0, QColor(255, 255, 255, 120));
    sheen.setColorAt(1, QColor(255, 255, 255, 18));
    p.fillPath(gloss, sheen);
    p.setPen(QPen(QColor(150, 214, 250, 150), 1));
    QPainterPath inner;
    inner.addRoundedRect(kLargeTile.adjusted(1, 1, -1, -1), 8, 8);
    p.drawPath(inner);
    p.setPen(QPen(QColor(14, 56, 120), 1));
    p.drawPath(shape);
}

void paintSunkenTile(QPainter &p)
{
    QPainterPath shape;
    shape.addRoundedRect(kLargeTile, 9, 9);
    QLinearGradient fill(kLargeTile.topLeft(), kLargeTile.bottomLeft());
    fill.setColorAt(0, QColor(16, 66, 128));
    fill.setColorAt(1, QColor(30, 96, 164));
    p.fillPath(shape, fill);
    // Shade along the top and left inner edges: the tile looks pressed in.
    p.save();
    p.setClipPath(shape);
    p.setPen(QPen(QColor(4, 24, 60, 150), 3));
    p.drawPath(shape.translated(1.5, 1.5));
    p.restore();
    p.setPen(QPen(QColor(140, 200, 240, 120), 1));
    p.drawLine(QPointF(kLargeTile.left() + 8, kLargeTile.bottom() + 1),
               QPointF(kLargeTile.right() - 8, kLargeTile.bottom() + 1));
    p.setPen(QPen(QColor(8, 40, 92), 1));
    p.drawPath(shape);
}

// A printed sheet with a folded corner and lines of print.
void paintSheet(QPainter &p, const QRectF &r, int firstLine, const QColor &print)
{
    const double fold = 7;
    QPainterPath sheet;
    sheet.moveTo(r.topLeft());
    sheet.lineTo(r.right() - fold, r.top());
    sheet.lineTo(r.right(), r.top() + fold);
    sheet.lineTo(r.bottomRight());
    sheet.lineTo(r.bottomLeft());
    sheet.closeSubpath();
    p.fillPath(sheet.translated(1.5, 2), QColor(6, 36, 80, 70));
    QLinearGradient paper(r.topLeft(), r.bottomRight());
    paper.setColorAt(0, QColor(255, 255, 255));
    paper.setColorAt(1, QColor(226, 234, 244));
    p.fillPath(sheet, paper);
    p.setPen(QPen(QColor(110, 132, 162), 1));
    p.drawPath(sheet);
    QPainterPath corner;
    corner.moveTo(r.right() - fold, r.top());
    corner.lineTo(r.right() - fold, r.top() + fold);
    corner.lineTo(r.right(), r.top() + fold);
    corner.closeSubpath();
    p.fillPath(corner, QColor(200, 212, 228));
    p.drawPath(corner);
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    const int left = int(r.left()) + 4;
    for (int y = int(r.top()) + firstLine, i = 0; y + 2 < int(r.bottom()) - 2; y += 4, ++i) {
        const int right = int(r.right()) - (i % 3 == 2 ? 10 : 4) - (y < r.top() + fold + 1 ? int(fold) : 0);
        p.fillRect(QRect(left, y, right - left, 2), print);
    }
    p.restore();
}

void paintCopyIcon(QPainter &p, QPointF o)
{
    paintSheet(p, QRectF(o + QPointF(5.5, 1.5), QSizeF(23, 30)), 7, QColor(160, 176, 198));
    paintSheet(p, QRectF(o + QPointF(16.5, 11.5), QSizeF(23, 31)), 7, QColor(92, 130, 190));
}

void paintFontIcon(QPainter &p, QPointF o)
{
    const QRectF sheet(o + QPointF(7.5, 2.5), QSizeF(28, 38));
    paintSheet(p, sheet, 27, QColor(160, 176, 198));
    const QFont font = labelFont(34);
    QPainterPath letter;
    letter.addText(0, 0, font, QStringLiteral("A"));
    const QRectF bounds = letter.boundingRect();
    letter.translate(sheet.center().x() + 4 - bounds.center().x(), o.y() + 26 - bounds.bottom());
    p.fillPath(letter.translated(1, 1.5), QColor(6, 36, 80, 80));
    QLinearGradient blue(letter.boundingRect().topLeft(), letter.boundingRect().bottomLeft());
    blue.setColorAt(0, QColor(40, 120, 240));
    blue.setColorAt(1, QColor(12, 66, 190));
    p.fillPath(letter, blue);
    p.setPen(QPen(QColor(8, 40, 120), 0.8));
    p.drawPath(letter);
}

void paintMagnifier(QPainter &p, QPointF centre, double radius, double handle, const QColor &rim,
                    const QColor &handleColour, bool glass)
{
    const QPointF unit(std::sqrt(0.5), std::sqrt(0.5));
    if (glass) {
        QRadialGradient lens(centre - QPointF(radius / 3, radius / 3), radius * 1.3);
        lens.setColorAt(0, QColor(255, 255, 255, 230));
        lens.setColorAt(1, QColor(170, 220, 250, 190));
        p.setPen(Qt::NoPen);
        p.setBrush(lens);
        p.drawEllipse(centre, radius, radius);
        p.setBrush(Qt::NoBrush);
    }
    p.setPen(QPen(handleColour, radius * 0.55, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(centre + unit * (radius + 1), centre + unit * (radius + handle));
    p.setPen(QPen(rim, radius * 0.36));
    p.drawEllipse(centre, radius, radius);
}

void paintHelpIcon(QPainter &p, QPointF o)
{
    // The back of the folder with its tab.
    QPainterPath back;
    back.moveTo(o + QPointF(2, 11));
    back.lineTo(o + QPointF(13, 11));
    back.lineTo(o + QPointF(16, 14));
    back.lineTo(o + QPointF(36, 14));
    back.lineTo(o + QPointF(36, 40));
    back.lineTo(o + QPointF(2, 40));
    back.closeSubpath();
    p.fillPath(back.translated(1.5, 2), QColor(6, 36, 80, 70));
    QLinearGradient backFill(o + QPointF(0, 11), o + QPointF(0, 40));
    backFill.setColorAt(0, QColor(236, 178, 56));
    backFill.setColorAt(1, QColor(204, 138, 24));
    p.fillPath(back, backFill);
    p.setPen(QPen(QColor(150, 96, 10), 1));
    p.drawPath(back);

    // Sheets standing in it.
    p.save();
    p.translate(o + QPointF(19, 22));
    p.rotate(-8);
    paintSheet(p, QRectF(-13, -20, 20, 24), 6, QColor(170, 184, 204));
    p.restore();
    paintSheet(p, QRectF(o + QPointF(11.5, 3.5), QSizeF(20, 24)), 6, QColor(120, 148, 190));

    // The front flap, opened forwards.
    QPainterPath front;
    front.moveTo(o + QPointF(0.5, 22));
    front.lineTo(o + QPointF(33, 22));
    front.lineTo(o + QPointF(37.5, 40.5));
    front.lineTo(o + QPointF(4, 40.5));
    front.closeSubpath();
    QLinearGradient frontFill(o + QPointF(0, 22), o + QPointF(0, 40));
    frontFill.setColorAt(0, QColor(255, 226, 124));
    frontFill.setColorAt(1, QColor(242, 180, 52));
    p.fillPath(front, frontFill);
    p.setPen(QPen(QColor(160, 104, 12), 1));
    p.drawPath(front);

    paintMagnifier(p, o + QPointF(30.5, 29.5), 7, 8, QColor(46, 58, 84), QColor(70, 44, 26), true);
}

enum class LargeIcon { Copy, Font, Help };

QImage paintLargeButton(const QImage &background, const QRect &place, LargeIcon icon, const QString &label, Look look)
{
    Canvas c(background, place);
    QPainter &p = c.painter;
    if (look == Look::Hover)
        paintRaisedTile(p);
    else if (look == Look::Pressed)
        paintSunkenTile(p);

    // A pressed button's content moves down and right by a pixel, into the tile.
    const QPointF shift = look == Look::Pressed ? QPointF(1, 1) : QPointF(0, 0);
    const QPointF iconOrigin = QPointF(26, 11) + shift;
    switch (icon) {
    case LargeIcon::Copy: paintCopyIcon(p, iconOrigin); break;
    case LargeIcon::Font: paintFontIcon(p, iconOrigin); break;
    case LargeIcon::Help: paintHelpIcon(p, iconOrigin); break;
    }
    drawShadowedLabel(p, labelFont(16), label, QPointF(48, 70) + shift, kWhite);
    p.end();
    return c.image;
}

// --- find ------------------------------------------------------------------------------

QImage paintFind(const QImage &background, const QRect &place, Look look)
{
    Canvas c(background, place);
    QPainter &p = c.painter;
    const QPointF centre(12.5, 12.5);
    if (look == Look::Normal) {
        paintMagnifier(p, centre + QPointF(1.5, 1.5), 6.5, 8, QColor(2, 14, 44, 200), QColor(2, 14, 44, 200), false);
        paintMagnifier(p, centre, 6.5, 8, QColor(214, 228, 242), QColor(214, 228, 242), false);
    } else {
        paintMagnifier(p, centre, 6.5, 8, kWhite, kWhite, false);
    }
    p.end();
    return c.image;
}

// --- markers -------------------------------------------------------------------------

struct Marker {
    int digit;
    QString label;
    QRect place;
};

const Marker kMarkers[] = {
    {1, QStringLiteral("Shift"), places::kShiftMarkerButton},
    {2, QStringLiteral("Ctrl"), places::kCtrlMarkerButton},
    {3, QStringLiteral("Shift+Ctrl"), places::kShiftCtrlMarkerButton},
    {4, QStringLiteral("Alt"), places::kAltMarkerButton},
    {5, QStringLiteral("Shift+Alt"), places::kShiftAltMarkerButton},
    {6, QStringLiteral("Ctrl+Alt"), places::kCtrlAltMarkerButton},
    {7, QStringLiteral("Shift+Ctrl+Alt"), places::kShiftCtrlAltMarkerButton},
};

// Neighbouring marker buttons may overlap by up to two columns; both keep those columns
// plain, so the disc starts and the label ends this far from the button's sides.
constexpr int kMarkerMargin = 3;

QRectF markerDisc(const QRect &place)
{
    const double d = place.height() - 4;
    return QRectF(kMarkerMargin + 0.5, (place.height() - d) / 2, d, d);
}

// One label size for all seven, the largest at which every label fits its button.
QFont markerLabelFont()
{
    for (int size = 14; size >= 8; --size) {
        const QFont font = labelFont(size);
        bool fits = true;
        for (const Marker &m : kMarkers) {
            const QRectF disc = markerDisc(m.place);
            const int room = m.place.width() - kMarkerMargin - int(std::ceil(disc.right())) - 4;
            const QRect ink = inkRect(font, m.label);
            fits = fits && ink.width() <= room && ink.height() <= m.place.height() - 6;
        }
        if (fits)
            return font;
    }
    Fail(QStringLiteral("the marker labels do not fit"));
}

QImage paintMarker(const QImage &background, const Marker &m, Look look)
{
    Canvas c(background, m.place);
    QPainter &p = c.painter;
    const QRectF disc = markerDisc(m.place);

    p.setPen(Qt::NoPen);
    p.setBrush(QColor(8, 44, 96, 70));
    p.drawEllipse(disc.translated(0.5, 1));
    QRadialGradient fill(disc.center() - QPointF(disc.width() / 4, disc.height() / 4), disc.width() * 0.8);
    fill.setColorAt(0, QColor(255, 255, 255));
    fill.setColorAt(1, QColor(214, 230, 244));
    p.setBrush(fill);
    p.setPen(QPen(QColor(18, 60, 142), 1.6));
    p.drawEllipse(disc.adjusted(0.8, 0.8, -0.8, -0.8));

    const QColor digitColour = look == Look::Hover ? QColor(222, 0, 0) : QColor(0, 0, 0);
    const QColor labelColour = look == Look::Hover ? QColor(255, 232, 0) : kWhite;

    const QString digit = QString::number(m.digit);
    const QFont digitFont = labelFont(int(disc.height() * 0.68));
    const QRect digitInk = inkRect(digitFont, digit);
    const QPoint digitAt(int(std::lround(disc.center().x() - digitInk.width() / 2.0)),
                         int(std::lround(disc.center().y() - digitInk.height() / 2.0)));
    drawInkAt(p, digitFont, digit, digitAt, digitColour);

    const QFont font = markerLabelFont();
    const QRect ink = inkRect(font, m.label);
    const QPoint labelAt(int(std::ceil(disc.right())) + 4,
                         int(std::lround((m.place.height() - ink.height()) / 2.0)));
    drawInkAt(p, font, m.label, labelAt + QPoint(1, 1), QColor(8, 40, 90, 150));
    drawInkAt(p, font, m.label, labelAt, labelColour);
    p.end();
    return c.image;
}

// ---------------------------------------------------------------------------------------

void save(const QImage &image, const QDir &dir, const QString &file)
{
    QByteArray png;
    QBuffer buffer(&png);
    if (!buffer.open(QIODevice::WriteOnly) || !image.convertToFormat(QImage::Format_RGB32).save(&buffer, "PNG"))
        Fail(QStringLiteral("cannot encode ") + file);
    generated::WriteFile(dir.filePath(file), png);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_artwork <repository root>\n");
        return 2;
    }
    const QDir dir(QDir(QString::fromLocal8Bit(argv[1])).filePath(QStringLiteral("resources/artwork")));

    const QImage background = paintBackground();
    save(background, dir, QStringLiteral("background.png"));

    const QRect close = places::kCloseButton, minimise = places::kMinimiseButton;
    save(paintClose(background, close, Look::Normal), dir, QStringLiteral("close_normal.png"));
    save(paintClose(background, close, Look::Hover), dir, QStringLiteral("close_hover.png"));
    save(paintMinimise(background, minimise, Look::Normal), dir, QStringLiteral("minimise_normal.png"));
    save(paintMinimise(background, minimise, Look::Hover), dir, QStringLiteral("minimise_hover.png"));

    struct Large {
        QString name;
        QRect place;
        LargeIcon icon;
        QString label;
    };
    const Large large[] = {
        {QStringLiteral("copyall"), places::kCopyAllButton, LargeIcon::Copy, QStringLiteral("复制")},
        {QStringLiteral("font"), places::kFontButton, LargeIcon::Font, QStringLiteral("字体")},
        {QStringLiteral("help"), places::kHelpButton, LargeIcon::Help, QStringLiteral("帮助")},
    };
    for (const Large &b : large) {
        save(paintLargeButton(background, b.place, b.icon, b.label, Look::Normal), dir, b.name + "_normal.png");
        save(paintLargeButton(background, b.place, b.icon, b.label, Look::Hover), dir, b.name + "_hover.png");
        save(paintLargeButton(background, b.place, b.icon, b.label, Look::Pressed), dir, b.name + "_pressed.png");
    }

    const QRect find = places::kFindButton;
    save(paintFind(background, find, Look::Normal), dir, QStringLiteral("find_normal.png"));
    save(paintFind(background, find, Look::Hover), dir, QStringLiteral("find_hover.png"));

    for (const Marker &m : kMarkers) {
        const QString stem = QStringLiteral("marker%1_").arg(m.digit);
        save(paintMarker(background, m, Look::Normal), dir, stem + "normal.png");
        save(paintMarker(background, m, Look::Hover), dir, stem + "hover.png");
    }
    return 0;
}
