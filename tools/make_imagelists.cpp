// Draws the pictures of the built-in image lists and writes them, through the same
// writer the program uses, to resources/imagelists/. Run: make_imagelists <repo root>
//
// The toolbar pictures come from the Tango icon theme (public domain), read from the
// Debian package tango-icon-theme at generation time; the title, badge, group and
// default pictures are drawn here. Output is the same bytes on every run: the
// platform is fixed to offscreen and text is drawn as outlines of a font file given
// by path, so no desktop font setting takes part.

#include "catalogue/stored/mitlimagelist.h"
#include "generatedfile.h"

#include <QColor>
#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// Size of every picture in both small lists, 16 wide and 15 high. stockPicture fits each theme
// picture to it, and every drawn small picture paints on a blank of this size, centring its
// content on (8, 7.5).
const QSize kSmallSize(16, 15);
const QSize kDefaultSize(32, 32);
// Capacity passed with the entry pictures. entryPictures yields 147 stock pictures plus 56 tile
// pictures, 203 in all, which is four fewer than this.
constexpr int kEntryCapacity = 207;
// Capacity passed with the group pictures. groupPictures yields 147 stock pictures, 7 digit
// badges, a dot badge, a figure and 10 group pictures, 166 in all.
constexpr int kGroupCapacity = 169;
constexpr int kDefaultCapacity = 6;

// Each stock picture is read from this folder plus its kStockIcons path plus ".png". The path is
// fixed, so the theme must be installed exactly here.
const char *const kTangoRoot = "/usr/share/icons/Tango/16x16/";
// Loaded once by outlineFont. If the file cannot be loaded, main stops before any picture is drawn
// or any list is written.
const char *const kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf";

// The stock toolbar pictures 0 to 146 of both small lists, in list order.
const char *const kStockIcons[] = {
    // 0: documents
    "mimetypes/text-x-generic",
    "actions/document-new",
    "actions/document-open",
    "actions/document-save",
    "actions/document-save-as",
    "actions/document-properties",
    "actions/document-print",
    "actions/document-print-preview",
    "mimetypes/x-office-document",
    "mimetypes/x-office-document-template",
    "mimetypes/text-x-generic-template",
    "mimetypes/text-x-script",
    // 12: folders
    "places/folder",
    "status/folder-open",
    "actions/folder-new",
    "places/folder-remote",
    "places/folder-saved-search",
    "status/folder-drag-accept",
    "status/folder-visiting",
    // 19: disks
    "devices/media-floppy",
    "devices/drive-harddisk",
    "devices/drive-optical",
    "devices/drive-removable-media",
    "devices/media-optical",
    "devices/media-flash",
    // 25: printing
    "devices/printer",
    "status/printer-error",
    // 27: editing, cut and paste, undo, search
    "actions/edit-cut",
    "actions/edit-copy",
    "actions/edit-paste",
    "actions/edit-undo",
    "actions/edit-redo",
    "actions/edit-delete",
    "actions/edit-clear",
    "actions/edit-select-all",
    "actions/edit-find",
    "actions/edit-find-replace",
    "actions/system-search",
    // 38: text formatting and alignment
    "actions/format-text-bold",
    "actions/format-text-italic",
    "actions/format-text-underline",
    "actions/format-text-strikethrough",
    "actions/format-justify-left",
    "actions/format-justify-center",
    "actions/format-justify-right",
    "actions/format-justify-fill",
    "actions/format-indent-more",
    "actions/format-indent-less",
    "apps/preferences-desktop-font",
    "mimetypes/font-x-generic",
    "apps/accessories-character-map",
    "apps/accessories-text-editor",
    // 52: tables, sums and office documents
    "mimetypes/x-office-spreadsheet",
    "mimetypes/x-office-spreadsheet-template",
    "apps/accessories-calculator",
    "mimetypes/x-office-presentation",
    "mimetypes/x-office-presentation-template",
    "mimetypes/x-office-drawing",
    "mimetypes/x-office-drawing-template",
    "mimetypes/x-office-calendar",
    "apps/office-calendar",
    "mimetypes/x-office-address-book",
    // 62: sorting and moving
    "actions/go-up",
    "actions/go-down",
    "actions/go-top",
    "actions/go-bottom",
    "actions/go-first",
    "actions/go-last",
    "actions/go-previous",
    "actions/go-next",
    "actions/go-home",
    "actions/go-jump",
    "actions/list-add",
    "actions/list-remove",
    // 74: views
    "actions/view-refresh",
    "actions/view-fullscreen",
    "actions/window-new",
    "actions/tab-new",
    "actions/process-stop",
    // 79: help and messages
    "apps/help-browser",
    "status/dialog-information",
    "status/dialog-warning",
    "status/dialog-error",
    "emblems/emblem-important",
    // 84: databases, servers and system
    "places/network-server",
    "apps/utilities-system-monitor",
    "categories/applications-system",
    "categories/preferences-system",
    "categories/preferences-desktop",
    "apps/system-file-manager",
    "apps/utilities-terminal",
    "mimetypes/application-x-executable",
    "mimetypes/package-x-generic",
    "apps/system-installer",
    "apps/system-software-update",
    "apps/system-users",
    "actions/system-lock-screen",
    "actions/system-log-out",
    "actions/system-shutdown",
    "apps/internet-mail",
    "actions/mail-message-new",
    // 101: mail and contacts
    "actions/mail-reply-sender",
    "actions/mail-reply-all",
    "actions/mail-forward",
    "actions/mail-send-receive",
    "status/mail-attachment",
    "actions/address-book-new",
    "actions/contact-new",
    "actions/appointment-new",
    "actions/bookmark-new",
    "mimetypes/image-x-generic",
    "mimetypes/audio-x-generic",
    // 112: media
    "mimetypes/video-x-generic",
    "actions/media-playback-start",
    "actions/media-playback-pause",
    "actions/media-playback-stop",
    "actions/media-record",
    "actions/media-seek-backward",
    "actions/media-seek-forward",
    "actions/media-skip-backward",
    "actions/media-skip-forward",
    "actions/media-eject",
    "apps/internet-web-browser",
    "mimetypes/text-html",
    // 124: network and places
    "places/network-workgroup",
    "devices/network-wired",
    "devices/network-wireless",
    "places/user-home",
    "places/user-desktop",
    "places/user-trash",
    "status/user-trash-full",
    "devices/computer",
    "devices/video-display",
    // 133: devices
    "devices/input-keyboard",
    "devices/input-mouse",
    "devices/camera-photo",
    "devices/audio-card",
    "devices/multimedia-player",
    "emblems/emblem-favorite",
    "emblems/emblem-readonly",
    // 140: marks and settings
    "emblems/emblem-system",
    "emblems/emblem-symbolic-link",
    "mimetypes/application-certificate",
    "status/software-update-available",
    "apps/preferences-desktop-keyboard-shortcuts",
    "apps/preferences-desktop-locale",
    "apps/preferences-desktop-theme",
};
// Derived from the array itself, so the assertion below catches a name that is added or removed.
constexpr int kStockCount = int(sizeof kStockIcons / sizeof kStockIcons[0]);
static_assert(kStockCount == 147, "both small lists start with 147 stock pictures");

// Entry pictures 147 to 202: a tile with a title's initials, coloured by the catalogue
// group the title is first listed in and shaded apart where one title has several
// pictures. A null initials marks the red cross placeholder that no entry uses.
struct TitleTile
{
    // Null for a red cross placeholder. titlePicture gives a single letter a larger font than two
    // letters.
    const char *initials;
    // Picks the fill colour through groupColour. The value 0 appears only on placeholders, whose
    // colour is never used.
    int group;
    // Darkening step: 0 keeps the plain group colour, and each further step darkens it more (see
    // titlePicture).
    int shade;
};

// Used in list order after the stock pictures, so position k here becomes entry picture 147 + k.
// The trailing comments give those resulting numbers.
const TitleTile kTitleTiles[] = {
    {"PS", 1, 0}, {"PS", 1, 1}, {"PS", 1, 2}, {"AI", 1, 0}, {"AI", 1, 1}, // 147-151
    {nullptr, 0, 0},                                                    // 152
    {"CD", 1, 0}, {"CD", 1, 1},                                         // 153-154
    {nullptr, 0, 0},                                                    // 155
    {"CD", 1, 2}, {"FH", 1, 0},                                         // 156-157
    {"DW", 2, 0}, {"DW", 2, 1}, {"DW", 2, 2}, {"DW", 2, 3},             // 158-161
    {"FL", 2, 0}, {"FL", 2, 1}, {"FW", 2, 0}, {"GL", 2, 0},             // 162-165
    {"3D", 3, 0}, {"3D", 3, 1}, {"3D", 3, 2}, {"MY", 3, 0},             // 166-169
    {"RH", 3, 0}, {"LW", 3, 0},                                         // 170-171
    {"VS", 4, 0}, {"EC", 4, 0}, {"OM", 4, 0}, {"EP", 4, 0},             // 172-175
    {"PR", 6, 0}, {"PR", 6, 1}, {"AE", 6, 0}, {"CB", 6, 0}, {"AU", 6, 0}, // 176-180
    {"CP", 7, 0}, {"CT", 7, 0}, {"PP", 7, 0}, {"PP", 7, 1}, {"DR", 7, 0}, // 181-185
    {"ID", 8, 0}, {"ID", 8, 1}, {"FT", 8, 0}, {"PM", 8, 0},             // 186-189
    {"W", 8, 0}, {"W", 8, 1},                                           // 190-191
    {"AC", 9, 0}, {"SW", 9, 0}, {"PE", 9, 0}, {"NX", 9, 0},             // 192-195
    {"WV", 10, 0}, {"WN", 10, 0}, {"OS", 10, 0}, {"AS", 10, 0},         // 196-199
    {"X", 10, 1}, {"X", 10, 2},                                         // 200-201
    {nullptr, 0, 0},                                                    // 202
};
// Together with the 147 stock pictures, this fixes the entry list at 203 pictures, ending at index
// 202.
static_assert(sizeof kTitleTiles / sizeof kTitleTiles[0] == 56, "entry pictures 147 to 202");

// Fill colour of a title tile by catalogue group. Groups 5 and 10, and any other number, fall
// through to the default colour.
QColor groupColour(int group)
{
    switch (group) {
    case 1: return QColor(0x1f, 0x8a, 0x8a);
    case 2: return QColor(0xb0, 0x60, 0x20);
    case 3: return QColor(0x6a, 0x4c, 0x9c);
    case 4: return QColor(0x4a, 0x62, 0x78);
    case 6: return QColor(0xa8, 0x32, 0x79);
    case 7: return QColor(0x6b, 0x8e, 0x23);
    case 8: return QColor(0x8b, 0x5a, 0x2b);
    case 9: return QColor(0x2e, 0x6b, 0x9e);
    default: return QColor(0x3c, 0x7a, 0x4a);
    }
}

QFont outlineFont(int pixelSize)
{
    // Initialised once, on the first call, which must come after main builds QGuiApplication
    // because the font database needs it. On failure addApplicationFont returns -1, the family
    // list is then empty, and the family is an empty string, which main tests for.
    static const QString family = [] {
        const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(kFontFile));
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        return families.isEmpty() ? QString() : families.first();
    }();
    QFont font(family);
    font.setPixelSize(pixelSize);
    // No hinting, no substitution of missing glyphs from other fonts, and outline glyphs
    // preferred, so glyph shapes depend on the font file alone.
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::StyleStrategy(QFont::NoFontMerging | QFont::PreferOutline));
    return font;
}

// Transparent premultiplied canvas. Every drawn picture starts from one, so any pixel it leaves
// untouched stays fully transparent.
QImage blank(QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// Antialiasing is on for smooth shapes. The pen is off, so a fill gets an outline only where a
// picture sets a pen itself.
void beginPainting(QPainter &p)
{
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
}

// Text centred on a point, drawn as a filled outline so that no glyph cache, hinting
// or subpixel setting changes the result.
void drawCentredText(QPainter &p, const QString &text, const QFont &font, QPointF centre,
                     const QColor &colour)
{
    // The text is added with its baseline at the origin, and then the ink box of the path is
    // centred rather than the font metrics. For "PS" at size 8, the middle of the two letters'
    // outline lands on (8, 7.5), the middle of the 16 x 15 tile.
    QPainterPath path;
    path.addText(0, 0, font, text);
    const QRectF box = path.boundingRect();
    path.translate(centre - box.center());
    p.fillPath(path, colour);
}

QImage stockPicture(int index)
{
    const QString file = QString::fromLatin1(kTangoRoot) + QLatin1String(kStockIcons[index])
            + QLatin1String(".png");
    QImage icon(file);
    if (icon.isNull()) {
        std::fprintf(stderr, "make_imagelists: cannot read %s (install tango-icon-theme)\n",
                     qPrintable(file));
        // The run exits instead of returning an empty image. entryPictures reads every stock
        // picture before the first list is written, so a missing file ends the run with no output.
        std::exit(1);
    }
    // Converted to straight ARGB32 so that each scan line holds one QRgb per pixel. This lets
    // rowIsEmpty read true alpha with qAlpha.
    icon = icon.convertToFormat(QImage::Format_ARGB32);
    if (icon.size() == kSmallSize)
        return icon;
    // The theme's 16 x 16 pictures lose one row: an empty one where there is one,
    // otherwise the picture is scaled.
    if (icon.size() == QSize(16, 16)) {
        // A row counts as empty when no pixel reaches alpha 128, so a row that holds only faint
        // antialiased edge pixels can still be dropped.
        auto rowIsEmpty = [&icon](int y) {
            const QRgb *row = reinterpret_cast<const QRgb *>(icon.constScanLine(y));
            for (int x = 0; x < icon.width(); ++x)
                if (qAlpha(row[x]) >= 128)
                    return false;
            return true;
        };
        // The bottom row is tried first: a 16 x 16 picture with an empty last row keeps rows 0 to
        // 14. Only when that row has ink but the top row is empty are rows 1 to 15 kept.
        if (rowIsEmpty(15))
            return icon.copy(0, 0, 16, 15);
        if (rowIsEmpty(0))
            return icon.copy(0, 1, 16, 15);
    }
    // Pictures of any other size, and 16 x 16 pictures with ink in both the top and bottom rows,
    // are squeezed to 16 x 15 with smooth filtering.
    return icon.scaled(kSmallSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QImage titlePicture(const TitleTile &tile)
{
    QImage image = blank(kSmallSize);
    QPainter p(&image);
    beginPainting(p);
    // darker(100) leaves the colour unchanged, so shade 0 is the plain group colour. Shade 1 gives
    // darker(122) and shade 3 gives darker(166). The border is the fill made a further
    // darker(140).
    const QColor fill = groupColour(tile.group).darker(100 + 22 * tile.shade);
    p.setPen(QPen(fill.darker(140), 1));
    p.setBrush(fill);
    // The half-pixel offsets put the 1-pixel pen on pixel centres, so the rounded outline spans
    // pixels 0 to 15 across and 0 to 14 down, covering the whole image.
    p.drawRoundedRect(QRectF(0.5, 0.5, 15, 14), 2.5, 2.5);
    const QString text = QString::fromLatin1(tile.initials);
    // Two initials are drawn at size 8; a single letter such as "W" or "X" is drawn at size 10 so
    // it fills the tile.
    drawCentredText(p, text, outlineFont(text.size() > 1 ? 8 : 10), QPointF(8, 7.5), Qt::white);
    return image;
}

// beginPainting is not called here, so antialiasing stays off and the diagonals are hard pixel
// lines on an opaque white ground.
QImage redCrossPicture()
{
    QImage image = blank(kSmallSize);
    QPainter p(&image);
    p.fillRect(image.rect(), Qt::white);
    p.setPen(QPen(QColor(0xd0, 0x10, 0x10), 1));
    // i takes eight values, -15, -11 and so on up to 13. Each gives a line and its mirror image,
    // and the parts outside the image are clipped away, leaving a lattice of crosses.
    for (int i = -15; i < 16; i += 4) {
        p.drawLine(i, 0, i + 15, 15);
        p.drawLine(i + 15, 0, i, 15);
    }
    p.setPen(QPen(QColor(0xd0, 0x10, 0x10), 1));
    // Border along the outermost pixels of the 16 x 15 image.
    p.drawRect(0, 0, 15, 14);
    return image;
}

// Round blue badge shared by digitBadgePicture and dotBadgePicture. The gradient centre sits above
// and to the left of the disc centre, so the disc looks lit from there.
void drawBadge(QPainter &p)
{
    QRadialGradient shine(QPointF(6, 5), 9);
    shine.setColorAt(0, QColor(0x6f, 0xa8, 0xf0));
    shine.setColorAt(1, QColor(0x1a, 0x4f, 0xb0));
    p.setPen(QPen(QColor(0x10, 0x36, 0x80), 1));
    p.setBrush(shine);
    p.drawEllipse(QRectF(1.5, 1, 13, 13));
    // Pen off again so the digit or dot drawn next gets no outline.
    p.setPen(Qt::NoPen);
}

QImage digitBadgePicture(int digit)
{
    QImage image = blank(kSmallSize);
    QPainter p(&image);
    beginPainting(p);
    drawBadge(p);
    drawCentredText(p, QString::number(digit), outlineFont(10), QPointF(8, 7.5), Qt::white);
    return image;
}

QImage dotBadgePicture()
{
    QImage image = blank(kSmallSize);
    QPainter p(&image);
    beginPainting(p);
    drawBadge(p);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(8, 7.5), 2.2, 2.2);
    return image;
}

QImage figurePicture()
{
    QImage image = blank(kSmallSize);
    QPainter p(&image);
    beginPainting(p);
    p.setBrush(QColor(0x80, 0x80, 0x80));
    p.drawEllipse(QPointF(8, 4), 2.8, 2.8);
    QPainterPath body;
    body.moveTo(3, 14.5);
    body.cubicTo(3, 8, 13, 8, 13, 14.5);
    body.closeSubpath();
    p.drawPath(body);
    return image;
}

QImage applePicture()
{
    QImage image = blank(kSmallSize);
    QPainter p(&image);
    beginPainting(p);
    QRadialGradient skin(QPointF(6, 7), 8);
    skin.setColorAt(0, QColor(0xff, 0x60, 0x50));
    skin.setColorAt(1, QColor(0xb0, 0x10, 0x10));
    p.setBrush(skin);
    p.drawEllipse(QRectF(1.5, 4, 7.5, 10.5));
    p.drawEllipse(QRectF(7, 4, 7.5, 10.5));
    p.setPen(QPen(QColor(0x6b, 0x40, 0x20), 1.2));
    p.drawLine(QPointF(8, 5), QPointF(8.8, 1.5));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x40, 0xa0, 0x30));
    QPainterPath leaf;
    leaf.moveTo(9, 2.5);
    leaf.quadTo(11, 0, 14, 1.5);
    leaf.quadTo(12, 4, 9, 2.5);
    p.drawPath(leaf);
    return image;
}

QImage globePicture()
{
    QImage image = blank(kSmallSize);
    QPainter p(&image);
    beginPainting(p);
    const QRectF ball(1, 0.5, 14, 14);
    QRadialGradient sea(QPointF(5.5, 4.5), 10);
    sea.setColorAt(0, QColor(0x80, 0xc0, 0xff));
    sea.setColorAt(1, QColor(0x10, 0x50, 0xb0));
    p.setBrush(sea);
    p.drawEllipse(ball);
    QPainterPath clip;
    clip.addEllipse(ball);
    // Clipping to the ball cuts the land ellipses off where they reach past its round edge.
    p.setClipPath(clip);
    p.setBrush(QColor(0x40, 0xa0, 0x40));
    p.drawEllipse(QRectF(2, 2, 6, 5));
    p.drawEllipse(QRectF(4, 7, 4, 6));
    p.drawEllipse(QRectF(10, 4, 5, 7));
    // Clipping is switched off before the meridian, equator and outline are drawn. This lets the
    // outline's pen, half of which lies outside the ball, appear in full.
    p.setClipping(false);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 255, 255, 150), 0.8));
    p.drawEllipse(QRectF(4.5, 0.5, 7, 14));
    p.drawLine(QPointF(1, 7.5), QPointF(15, 7.5));
    p.setPen(QPen(QColor(0x10, 0x40, 0x90), 1));
    p.drawEllipse(ball);
    return image;
}

QImage pyramidPicture()
{
    QImage image = blank(kSmallSize);
    QPainter p(&image);
    beginPainting(p);
    // Both faces share the apex (8, 1) and the edge down to (9.5, 14.5). The left face is filled
    // lighter than the right.
    QPolygonF left({QPointF(8, 1), QPointF(1, 13), QPointF(9.5, 14.5)});
    QPolygonF right({QPointF(8, 1), QPointF(9.5, 14.5), QPointF(15, 12)});
    p.setBrush(QColor(0x60, 0xc8, 0x40));
    p.drawPolygon(left);
    p.setBrush(QColor(0x2c, 0x80, 0x20));
    p.drawPolygon(right);
    return image;
}

QImage pencilAndRulerPicture()
{
    QImage image = blank(kSmallSize);
    QPainter p(&image);
    beginPainting(p);
    // The ruler lies along the bottom, its marks upwards.
    p.setBrush(QColor(0xf0, 0xd0, 0x60));
    p.setPen(QPen(QColor(0x90, 0x70, 0x20), 1));
    p.drawRect(QRectF(0.5, 10.5, 15, 4));
    // Marks sit at x = 2, 4 and so on up to 14, each drawn from the ruler's top edge. Those
    // divisible by 4 reach y 13 and the others stop at y 12, so x = 4 is a long mark and x = 6 a
    // short one.
    for (int x = 2; x < 15; x += 2)
        p.drawLine(QPointF(x + 0.5, 10.5), QPointF(x + 0.5, x % 4 == 0 ? 13 : 12));
    // The pencil runs diagonally above it, tip at the lower left.
    p.setPen(Qt::NoPen);
    // save and restore confine the translation and rotation to the pencil.
    p.save();
    p.translate(2, 9);
    // In the rotated frame the pencil lies along the x axis with its tip at the origin, which is
    // (2, 9) in the image. The wood cone runs to x 3, the body to 12 and the eraser to 13.8; the
    // lead is the first unit of the cone.
    p.rotate(-40);
    p.setBrush(QColor(0xe0, 0x60, 0x20));
    p.drawRect(QRectF(3, -1.6, 9, 3.2));
    p.setBrush(QColor(0xf0, 0xc8, 0x90));
    p.drawPolygon(QPolygonF({QPointF(0, 0), QPointF(3, -1.6), QPointF(3, 1.6)}));
    p.setBrush(QColor(0x30, 0x30, 0x30));
    p.drawPolygon(QPolygonF({QPointF(0, 0), QPointF(1, -0.55), QPointF(1, 0.55)}));
    p.setBrush(QColor(0xf0, 0x90, 0xa0));
    p.drawRect(QRectF(12, -1.6, 1.8, 3.2));
    p.restore();
    return image;
}

QImage smilingFacePicture()
{
    QImage image = blank(kSmallSize);
    QPainter p(&image);
    beginPainting(p);
    QRadialGradient skin(QPointF(6, 5), 10);
    skin.setColorAt(0, QColor(0xff, 0xf0, 0x80));
    skin.setColorAt(1, QColor(0xf0, 0xb0, 0x10));
    p.setPen(QPen(QColor(0xa0, 0x70, 0x00), 1));
    p.setBrush(skin);
    p.drawEllipse(QRectF(1, 0.5, 14, 14));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x40, 0x30, 0x00));
    p.drawEllipse(QPointF(5.5, 5.5), 1.1, 1.5);
    p.drawEllipse(QPointF(10.5, 5.5), 1.1, 1.5);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0x40, 0x30, 0x00), 1.2, Qt::SolidLine, Qt::RoundCap));
    // Angles are in sixteenths of a degree. The arc starts at 200 degrees and sweeps 140 degrees
    // further to 340, giving the lower part of the ellipse, so it curves as a smile.
    p.drawArc(QRectF(4, 5, 8, 6), 200 * 16, 140 * 16);
    return image;
}

QImage discWithPlayArrowPicture()
{
    QImage image = blank(kSmallSize);
    QPainter p(&image);
    beginPainting(p);
    // The gradient's last stop repeats its first colour, so the sheen has no seam where the sweep
    // closes.
    QConicalGradient sheen(QPointF(7.5, 7), 30);
    sheen.setColorAt(0, QColor(0xe8, 0xe8, 0xf0));
    sheen.setColorAt(0.25, QColor(0xa8, 0xb0, 0xc8));
    sheen.setColorAt(0.5, QColor(0xf0, 0xe8, 0xe0));
    sheen.setColorAt(0.75, QColor(0xa8, 0xc0, 0xb0));
    sheen.setColorAt(1, QColor(0xe8, 0xe8, 0xf0));
    p.setPen(QPen(QColor(0x70, 0x70, 0x78), 1));
    p.setBrush(sheen);
    QPainterPath disc;
    disc.addEllipse(QPointF(7.5, 7), 6.8, 6.5);
    // Under QPainterPath's default odd-even fill, this inner ellipse is left unfilled and becomes
    // the centre hole.
    disc.addEllipse(QPointF(7.5, 7), 1.6, 1.6);
    p.drawPath(disc);
    p.setPen(QPen(QColor(0x10, 0x60, 0x10), 0.8));
    p.setBrush(QColor(0x30, 0xc0, 0x30));
    p.drawPolygon(QPolygonF({QPointF(9, 7.5), QPointF(15.5, 11), QPointF(9, 14.5)}));
    return image;
}

QImage flatMonitorPicture()
{
    QImage image = blank(kSmallSize);
    QPainter p(&image);
    beginPainting(p);
    p.setBrush(QColor(0x30, 0x30, 0x38));
    p.drawRoundedRect(QRectF(0.5, 1, 15, 10), 1, 1);
    QLinearGradient screen(0, 2, 0, 10);
    screen.setColorAt(0, QColor(0x70, 0xb0, 0xf0));
    screen.setColorAt(1, QColor(0x20, 0x60, 0xc0));
    p.setBrush(screen);
    p.drawRect(QRectF(1.5, 2, 13, 8));
    p.setBrush(QColor(0x50, 0x50, 0x58));
    p.drawRect(QRectF(7, 11, 2, 2));
    p.drawRoundedRect(QRectF(4, 13, 8, 1.8), 0.8, 0.8);
    return image;
}

QImage twoColumnsPicture()
{
    QImage image = blank(kSmallSize);
    QPainter p(&image);
    beginPainting(p);
    // Two columns start at x 1 and x 9, each 6 wide with a 2-pixel gap between them. Each column's
    // gradient runs across it from its own left edge.
    for (const qreal left : {1.0, 9.0}) {
        QLinearGradient shade(left, 0, left + 6, 0);
        shade.setColorAt(0, QColor(0x50, 0x90, 0xe8));
        shade.setColorAt(1, QColor(0x18, 0x48, 0xa8));
        p.setBrush(shade);
        p.drawRect(QRectF(left, 1, 6, 13));
        p.setPen(QPen(QColor(255, 255, 255, 200), 1));
        // Five light lines are drawn per column, at y 3.5 to 11.5. The pen is then turned off so
        // the next column's rectangle gets no outline.
        for (int y = 3; y < 13; y += 2)
            p.drawLine(QPointF(left + 1, y + 0.5), QPointF(left + 5, y + 0.5));
        p.setPen(Qt::NoPen);
    }
    return image;
}

QImage gearPicture()
{
    QImage image = blank(kSmallSize);
    QPainter p(&image);
    beginPainting(p);
    const QPointF centre(8, 7.5);
    QPainterPath gear;
    constexpr int kTeeth = 8;
    constexpr qreal kPi = 3.14159265358979323846;
    // 32 points around the centre, four per tooth: two at the outer radius 7.2, then two at the
    // root radius 5.2. The half-step offset puts points 0 and 1 at -0.5 and +0.5 steps, so the
    // first tooth is centred on angle 0 and points right.
    for (int i = 0; i < kTeeth * 4; ++i) {
        const qreal angle = (i - 0.5) * 2 * kPi / (kTeeth * 4);
        const qreal radius = (i % 4 < 2) ? 7.2 : 5.2;
        const QPointF point = centre + QPointF(std::cos(angle), std::sin(angle)) * radius;
        if (i == 0)
            gear.moveTo(point);
        else
            gear.lineTo(point);
    }
    gear.closeSubpath();
    // Added to the same path, this circle becomes the axle hole under the default odd-even fill.
    gear.addEllipse(centre, 2.2, 2.2);
    p.setPen(QPen(QColor(0x50, 0x50, 0x50), 0.8));
    p.setBrush(QColor(0x98, 0x98, 0x98));
    p.drawPath(gear);
    return image;
}

QImage fourColouredFlagPicture()
{
    QImage image = blank(kSmallSize);
    QPainter p(&image);
    beginPainting(p);
    p.setBrush(QColor(0x60, 0x40, 0x20));
    p.drawRect(QRectF(1.5, 0.5, 1.5, 14.5));
    const QColor stripes[] = {QColor(0xe0, 0x30, 0x20), QColor(0x30, 0xb0, 0x30),
                              QColor(0x20, 0x60, 0xd0), QColor(0xf0, 0xc0, 0x10)};
    // Four stripes of height 2 span y 1 to 9 and hang from the pole, which covers x 1.5 to 3.
    for (int i = 0; i < 4; ++i) {
        p.setBrush(stripes[i]);
        p.drawRect(QRectF(3, 1 + 2 * i, 12, 2));
    }
    return image;
}

QImage defaultPicture()
{
    QImage image = blank(kDefaultSize);
    QPainter p(&image);
    beginPainting(p);
    // The page, its top right corner folded over.
    QPainterPath page;
    // Coordinates end in .5 so the 1-pixel outline lands on pixel centres.
    page.moveTo(5.5, 1.5);
    page.lineTo(20.5, 1.5);
    page.lineTo(27.5, 8.5);
    page.lineTo(27.5, 30.5);
    page.lineTo(5.5, 30.5);
    page.closeSubpath();
    p.setPen(QPen(QColor(0x70, 0x70, 0x70), 1));
    p.setBrush(Qt::white);
    p.drawPath(page);
    p.setBrush(QColor(0xd8, 0xd8, 0xd8));
    // The fold triangle is drawn after the page so it covers the corner that the page's diagonal
    // edge cuts off.
    p.drawPolygon(QPolygonF({QPointF(20.5, 1.5), QPointF(20.5, 8.5), QPointF(27.5, 8.5)}));
    // The small window on it.
    p.setPen(QPen(QColor(0x20, 0x40, 0x80), 1));
    p.setBrush(QColor(0xf4, 0xf8, 0xff));
    p.drawRect(QRectF(8.5, 11.5, 16, 15));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x30, 0x60, 0xc0));
    p.drawRect(QRectF(9, 12, 15, 3));
    p.setBrush(QColor(0xe0, 0x30, 0x30));
    p.drawEllipse(QRectF(10.5, 16.5, 6, 6));
    p.setBrush(QColor(0x30, 0xb0, 0x40));
    p.drawPolygon(QPolygonF({QPointF(19.5, 16.5), QPointF(23, 22.5), QPointF(16, 22.5)}));
    p.setBrush(QColor(0xf0, 0xb0, 0x10));
    p.drawRect(QRectF(13, 21.5, 5, 4));
    return image;
}

// Both small lists begin with the same 147 theme pictures in kStockIcons order. The pictures are
// read again from disk for each list.
std::vector<QImage> stockPictures()
{
    std::vector<QImage> pictures;
    for (int i = 0; i < kStockCount; ++i)
        pictures.push_back(stockPicture(i));
    return pictures;
}

std::vector<QImage> entryPictures()
{
    std::vector<QImage> pictures = stockPictures();
    for (const TitleTile &tile : kTitleTiles)
        pictures.push_back(tile.initials ? titlePicture(tile) : redCrossPicture());
    return pictures;
}

std::vector<QImage> groupPictures()
{
    std::vector<QImage> pictures = stockPictures();
    // Digit badges 1 to 7 take indices 147 to 153, the dot badge takes 154 and the figure 155. The
    // ten group pictures follow at 156 to 165.
    for (int digit = 1; digit <= 7; ++digit)
        pictures.push_back(digitBadgePicture(digit));
    pictures.push_back(dotBadgePicture());
    pictures.push_back(figurePicture());
    // One for each named group, in group order.
    pictures.push_back(applePicture());
    pictures.push_back(globePicture());
    pictures.push_back(pyramidPicture());
    pictures.push_back(pencilAndRulerPicture());
    pictures.push_back(smilingFacePicture());
    pictures.push_back(discWithPlayArrowPicture());
    pictures.push_back(flatMonitorPicture());
    pictures.push_back(twoColumnsPicture());
    pictures.push_back(gearPicture());
    pictures.push_back(fourColouredFlagPicture());
    return pictures;
}

void writeList(const QDir &folder, const char *name, const catalogue::MitlImageList &list)
{
    generated::WriteFile(folder.filePath(QString::fromLatin1(name)), list.write());
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_imagelists <repo root>\n");
        return 2;
    }
    // Must be set before QGuiApplication is constructed, since the platform plugin is chosen at
    // construction. The offscreen platform needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    // Checks the font once, before anything is drawn. An empty family means the file at kFontFile
    // could not be loaded.
    if (outlineFont(8).family().isEmpty())
        generated::Fail(QStringLiteral("cannot load %1 (install fonts-dejavu-core)").arg(QLatin1String(kFontFile)));

    const QDir root(QString::fromLocal8Bit(argv[1]));
    const QDir folder(root.filePath(QStringLiteral("resources/imagelists")));

    using catalogue::MitlImageList;
    writeList(folder, "entryicons.mitl", MitlImageList::fromPictures(entryPictures(), kEntryCapacity, kSmallSize));
    writeList(folder, "groupicons.mitl", MitlImageList::fromPictures(groupPictures(), kGroupCapacity, kSmallSize));
    writeList(folder, "defaultimagelist.mitl",
              MitlImageList::fromPictures({defaultPicture()}, kDefaultCapacity, kDefaultSize));
    return 0;
}
