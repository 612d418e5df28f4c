// Writes resources/tray/trayicon.ico, the 16 x 16 icon of the tray and of the window:
// five red squares set out like the dark cells of a 3 x 3 checker, edged in paler red,
// transparent between them.
//
//   make_trayicon <repository root>
//
// The file is one 24-bit image with an AND mask, 894 bytes, written field by field so
// that every byte is fixed by this program and not by an image library.
#include "bytes/bytewriter.h"
#include "generatedfile.h"

#include <QByteArray>
#include <QDir>
#include <QString>

#include <array>
#include <cstdio>

namespace {

constexpr int kSize = 16;

enum class Cell { Clear, Edge, Solid };
using Picture = std::array<std::array<Cell, kSize>, kSize>; // [y][x]

struct Box {
    int left, top, right, bottom; // inclusive
};

Picture drawPicture()
{
    Picture picture{};
    auto set = [&picture](int x, int y, Cell cell) {
        if (x >= 0 && x < kSize && y >= 0 && y < kSize && picture[y][x] != Cell::Solid)
            picture[y][x] = cell;
    };

    const Box squares[] = {
        {1, 1, 4, 4}, {11, 1, 14, 4}, {6, 6, 9, 9}, {11, 11, 14, 14}, {1, 12, 4, 14},
    };
    for (const Box &s : squares)
        for (int y = s.top; y <= s.bottom; ++y)
            for (int x = s.left; x <= s.right; ++x)
                picture[y][x] = Cell::Solid;

    // A one-pixel edge along each side, the corners left out so the squares look rounded.
    for (const Box &s : squares) {
        for (int x = s.left; x <= s.right; ++x) {
            set(x, s.top - 1, Cell::Edge);
            set(x, s.bottom + 1, Cell::Edge);
        }
        for (int y = s.top; y <= s.bottom; ++y) {
            set(s.left - 1, y, Cell::Edge);
            set(s.right + 1, y, Cell::Edge);
        }
    }
    // The edges of the centre and right-hand squares run on into lines; the top-left
    // square's lower edge stays open, so row 5 is pale only where the line runs.
    for (int x = 0; x < 4; ++x)
        picture[5][x] = Cell::Clear;
    for (int x = 4; x < kSize; ++x) {
        set(x, 5, Cell::Edge);
        set(x, 10, Cell::Edge);
    }
    for (int y = 0; y < kSize; ++y)
        set(10, y, Cell::Edge);
    return picture;
}

bool touchesSolid(const Picture &picture, int x, int y)
{
    const int dx[] = {1, -1, 0, 0}, dy[] = {0, 0, 1, -1};
    for (int i = 0; i < 4; ++i) {
        const int nx = x + dx[i], ny = y + dy[i];
        if (nx >= 0 && nx < kSize && ny >= 0 && ny < kSize && picture[ny][nx] == Cell::Solid)
            return true;
    }
    return false;
}

QByteArray encodeIcon(const Picture &picture)
{
    constexpr int headerSize = 40;
    constexpr int colourBytes = kSize * kSize * 3; // 48-byte rows need no padding
    constexpr int maskBytes = kSize * 4;           // 2 bytes of bits, 2 of padding per row
    constexpr int imageSize = headerSize + colourBytes + maskBytes;
    constexpr int imageOffset = 6 + 16;

    QByteArray out;
    bytes::ByteWriter w(out);
    // Icon directory.
    w.u16(0);
    w.u16(1);
    w.u16(1);
    // Its one entry.
    w.u8(kSize);
    w.u8(kSize);
    w.u8(0);
    w.u8(0);
    w.u16(1);
    w.u16(24);
    w.u32(imageSize);
    w.u32(imageOffset);
    // BITMAPINFOHEADER; the height counts the colour rows and the mask rows.
    w.u32(headerSize);
    w.u32(kSize);
    w.u32(2 * kSize);
    w.u16(1);
    w.u16(24);
    w.u32(0);
    w.u32(colourBytes);
    for (int i = 0; i < 4; ++i)
        w.u32(0);

    // Colour rows, bottom row first, blue green red. Transparent pixels are black so
    // that the mask alone decides what shows.
    for (int y = kSize - 1; y >= 0; --y) {
        for (int x = 0; x < kSize; ++x) {
            int red = 0, paler = 0;
            switch (picture[y][x]) {
            case Cell::Clear: break;
            case Cell::Solid: red = 255; break;
            case Cell::Edge:
                red = 255;
                paler = touchesSolid(picture, x, y) ? 96 : 176;
                break;
            }
            w.u8(paler);
            w.u8(paler);
            w.u8(red);
        }
    }
    // AND mask, bottom row first, most significant bit leftmost, 1 = transparent.
    for (int y = kSize - 1; y >= 0; --y) {
        int bits = 0;
        for (int x = 0; x < kSize; ++x)
            if (picture[y][x] == Cell::Clear)
                bits |= 0x8000 >> x;
        w.u8(bits >> 8);
        w.u8(bits);
        w.u8(0);
        w.u8(0);
    }
    Q_ASSERT(out.size() == imageOffset + imageSize);
    return out;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_trayicon <repository root>\n");
        return 2;
    }
    const QDir root(QString::fromLocal8Bit(argv[1]));
    generated::WriteFile(root.filePath(QStringLiteral("resources/tray/trayicon.ico")), encodeIcon(drawPicture()));
    return 0;
}
