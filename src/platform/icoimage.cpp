#include "icoimage.h"

#include <QtEndian>

namespace platform {

namespace {

quint16 u16(const QByteArray &b, qsizetype at) { return qFromLittleEndian<quint16>(b.constData() + at); }
quint32 u32(const QByteArray &b, qsizetype at) { return qFromLittleEndian<quint32>(b.constData() + at); }

QImage decodeDib(const QByteArray &ico, qsizetype offset, qsizetype size)
{
    constexpr qsizetype kInfoHeader = 40;
    if (size < kInfoHeader || u32(ico, offset) != kInfoHeader)
        return {};
    const qint32 width = qint32(u32(ico, offset + 4));
    const qint32 doubledHeight = qint32(u32(ico, offset + 8));
    const quint16 bits = u16(ico, offset + 14);
    const quint32 compression = u32(ico, offset + 16);
    if (width <= 0 || width > 256 || doubledHeight <= 0 || doubledHeight > 512 || doubledHeight % 2 != 0
        || compression != 0 || (bits != 24 && bits != 32))
        return {};
    const int height = doubledHeight / 2;
    const qsizetype colourStride = ((qsizetype(width) * bits + 31) / 32) * 4;
    const qsizetype maskStride = ((qsizetype(width) + 31) / 32) * 4;
    const qsizetype colourAt = offset + kInfoHeader;
    const qsizetype maskAt = colourAt + colourStride * height;
    if (maskAt + maskStride * height > offset + size)
        return {};

    QImage image(width, height, QImage::Format_ARGB32);
    const auto *data = reinterpret_cast<const uchar *>(ico.constData());
    for (int y = 0; y < height; ++y) {
        const int stored = height - 1 - y; // rows are stored bottom-up
        const uchar *colour = data + colourAt + stored * colourStride;
        const uchar *mask = data + maskAt + stored * maskStride;
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const uchar *pixel = colour + x * (bits / 8);
            const bool transparent = mask[x / 8] & (0x80 >> (x % 8));
            int alpha = bits == 32 ? pixel[3] : 255;
            if (transparent)
                alpha = 0;
            line[x] = qRgba(pixel[2], pixel[1], pixel[0], alpha);
        }
    }
    return image;
}

} // namespace

QImage DecodeIcoImage(const QByteArray &ico)
{
    constexpr qsizetype kDirectory = 6, kEntry = 16;
    if (ico.size() < kDirectory + kEntry || u16(ico, 0) != 0 || u16(ico, 2) != 1 || u16(ico, 4) < 1)
        return {};
    const qsizetype size = u32(ico, kDirectory + 8);
    const qsizetype offset = u32(ico, kDirectory + 12);
    if (offset < kDirectory + kEntry || offset > ico.size() || size > ico.size() - offset)
        return {};
    QImage image = decodeDib(ico, offset, size);
    if (image.isNull())
        image.loadFromData(ico, "ICO");
    return image;
}

} // namespace platform
