/*
 * Reads an .ico file's directory and the size and offset of its first entry, checks them, then
 * decodes that entry's bitmap with decodeDib. When decodeDib refuses the bitmap, the whole file
 * goes to Qt's ICO reader, whose picture wins if it loads; otherwise decodeDib's fault stands.
 * DecodeIcoImage drops the fault and gives a null image.
 */
#include "icoimage.h"

#include "bytes/bytereader.h"

namespace platform {

namespace {

using bytes::ByteReader;

// Six bytes of directory (reserved word, type, image count) and one sixteen-byte entry. The image
// offset counts from the file's start, so it cannot be below this.
constexpr qsizetype kDirectoryBytes = 6 + 16; // the directory and its first entry
constexpr qsizetype kInfoHeaderBytes = 40;

// The image data of the first entry: a BITMAPINFOHEADER whose height counts the colour
// rows and the mask rows together, the colour rows, then the AND mask, both bottom-up.
bytes::Parsed<QImage, IcoFault> decodeDib(ByteReader dib)
{
    const quint32 headerSize = dib.u32();
    const qint32 width = dib.i32();
    const qint32 doubledHeight = dib.i32();
    dib.skip(2);                // planes
    const quint16 bits = dib.u16();
    const quint32 compression = dib.u32();
    dib.skip(20);               // image size, resolutions and palette counts
    // A single ok() test after all the reads covers a header that is cut short anywhere.
    if (!dib.ok() || headerSize != kInfoHeaderBytes)
        return IcoFault::NotAPlainBitmap;
    if (width <= 0 || width > 256 || doubledHeight <= 0 || doubledHeight > 512 || doubledHeight % 2 != 0
        || compression != 0 || (bits != 24 && bits != 32))
        return IcoFault::UnsupportedBitmap;
    // The header's height counts the colour rows and the mask rows together, so a 32x32 icon
    // stores 64.
    const int height = doubledHeight / 2;
    // Rows pad to four bytes: width 10 at 24 bits gives (240+31)/32*4 = 32 bytes, of which 30 hold
    // pixels.
    const qsizetype colourStride = ((qsizetype(width) * bits + 31) / 32) * 4;
    // The mask has one bit per pixel and pads the same way: width 10 gives (10+31)/32*4 = 4 bytes.
    const qsizetype maskStride = ((qsizetype(width) + 31) / 32) * 4;
    const QByteArrayView colourRows = dib.bytes(colourStride * height);
    const QByteArrayView maskRows = dib.bytes(maskStride * height);
    if (!dib.ok())
        return IcoFault::BitmapPastImage;

    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y) {
        const int stored = height - 1 - y; // rows are stored bottom-up
        const auto *colour = reinterpret_cast<const uchar *>(colourRows.data()) + stored * colourStride;
        const auto *mask = reinterpret_cast<const uchar *>(maskRows.data()) + stored * maskStride;
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const uchar *pixel = colour + x * (bits / 8);
            // Mask bits run from the high bit down: pixel 9 is bit 0x40 of byte 1.
            const bool transparent = mask[x / 8] & (0x80 >> (x % 8));
            int alpha = bits == 32 ? pixel[3] : 255;
            if (transparent)
                alpha = 0;
            // Stored pixels are blue, green, red, with alpha fourth at 32 bits.
            line[x] = qRgba(pixel[2], pixel[1], pixel[0], alpha);
        }
    }
    return image;
}

} // namespace

const char *ToText(IcoFault fault)
{
    switch (fault) {
    case IcoFault::None: return "none";
    case IcoFault::DirectoryCutShort: return "the icon directory is cut short";
    case IcoFault::NotAnIcon: return "not an icon file";
    case IcoFault::ImageOffsetOutside: return "the image starts in the directory or past the end";
    case IcoFault::ImagePastEnd: return "the image reaches past the end";
    case IcoFault::NotAPlainBitmap: return "no 40-byte bitmap header; Qt refuses it too";
    case IcoFault::UnsupportedBitmap: return "a bitmap kind not decoded here; Qt refuses it too";
    case IcoFault::BitmapPastImage: return "the bitmap outgrows the image; Qt refuses it too";
    }
    return "unknown";
}

bytes::Parsed<QImage, IcoFault> ParseIcoImage(const QByteArray &ico)
{
    ByteReader in(ico);
    const quint16 reserved = in.u16();
    const quint16 type = in.u16();
    const quint16 images = in.u16();
    in.skip(8);                 // width, height, colours, reserved, planes, bits
    const quint32 size = in.u32();
    const quint32 offset = in.u32();
    if (!in.ok())
        return IcoFault::DirectoryCutShort;
    if (reserved != 0 || type != 1 || images < 1)
        return IcoFault::NotAnIcon;
    if (offset < kDirectoryBytes || !in.skip(qsizetype(offset) - kDirectoryBytes))
        return IcoFault::ImageOffsetOutside;
    const QByteArrayView image = in.bytes(size);
    if (!in.ok())
        return IcoFault::ImagePastEnd;

    auto decoded = decodeDib(ByteReader(image));
    // Only a refusal tries Qt's reader, which gets the whole file; if Qt fails too, decodeDib's
    // fault is returned.
    if (!decoded.value) {
        QImage byQt;
        if (byQt.loadFromData(ico, "ICO"))
            return byQt;
    }
    return decoded;
}

QImage DecodeIcoImage(const QByteArray &ico)
{
    return ParseIcoImage(ico).value.value_or(QImage());
}

} // namespace platform
