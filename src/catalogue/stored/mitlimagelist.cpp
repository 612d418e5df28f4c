#include "catalogue/stored/mitlimagelist.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <limits>

namespace catalogue {

namespace {

// Tag, colour key and the image-list header up to the first bitmap.
constexpr qsizetype kListHeaderBytes = 36;
// BITMAPFILEHEADER (14) and BITMAPINFOHEADER (40).
constexpr qsizetype kBitmapHeadersBytes = 54;
constexpr qsizetype kMaskColourTableBytes = 8;
constexpr qsizetype kTrailerBytes = 22;

constexpr quint16 kMagic = 0x4C49;
constexpr quint16 kVersion = 0x0101;
constexpr quint16 kFlagMask = 0x0001;
constexpr quint16 kStoredFlags = 0x1021;
constexpr quint16 kGrowStep = 4;
constexpr quint32 kNoColour = 0xFF000000u;
constexpr quint32 kBackground = 0x00FFFFFFu;
constexpr int kSlotsPerRow = 4;
constexpr int kLargestField = std::numeric_limits<quint16>::max();

quint16 u16At(const uchar *p) { return qFromLittleEndian<quint16>(p); }
quint32 u32At(const uchar *p) { return qFromLittleEndian<quint32>(p); }
qint32 i32At(const uchar *p) { return qFromLittleEndian<qint32>(p); }

qint64 slotRows(int capacity) { return (qint64(capacity) + kSlotsPerRow - 1) / kSlotsPerRow; }

qint64 strideFor(qint64 width, int bitCount) { return (width * bitCount + 31) / 32 * 4; }

class Writer
{
public:
    explicit Writer(QByteArray &out) : m_out(out) {}
    void bytes(const char *data, qsizetype size) { m_out.append(data, size); }
    void u16(quint16 v) { put(qToLittleEndian(v)); }
    void i16(qint16 v) { put(qToLittleEndian(v)); }
    void u32(quint32 v) { put(qToLittleEndian(v)); }
    void i32(qint32 v) { put(qToLittleEndian(v)); }

private:
    template<typename T> void put(T littleEndian)
    {
        m_out.append(reinterpret_cast<const char *>(&littleEndian), sizeof littleEndian);
    }
    QByteArray &m_out;
};

// The two headers as this program writes them; bfSize deliberately holds only the size
// of the headers (and colour table), as in every stored list.
void writeBitmapHeaders(Writer &w, quint32 headerBytes, qint32 width, qint32 height,
                        quint16 bitCount, quint32 imageBytes)
{
    w.bytes("BM", 2);
    w.u32(headerBytes);      // bfSize
    w.u16(0);                // bfReserved1
    w.u16(0);                // bfReserved2
    w.u32(headerBytes);      // bfOffBits
    w.u32(40);               // biSize
    w.i32(width);
    w.i32(height);
    w.u16(1);                // biPlanes
    w.u16(bitCount);
    w.u32(0);                // biCompression
    w.u32(imageBytes);       // biSizeImage
    w.i32(0);                // biXPelsPerMeter
    w.i32(0);                // biYPelsPerMeter
    w.u32(0);                // biClrUsed
    w.u32(0);                // biClrImportant
}

QByteArray storedForm(const std::vector<QImage> &pictures, int capacity, QSize imageSize)
{
    const int count = int(std::min<size_t>(pictures.size(), kLargestField));
    capacity = std::clamp(capacity, count, kLargestField);
    const int imageWidth = std::clamp(imageSize.width(), 0, kLargestField);
    const int imageHeight = std::clamp(imageSize.height(), 0, kLargestField);

    const qint64 width = qint64(kSlotsPerRow) * imageWidth;
    const qint64 height = slotRows(capacity) * imageHeight;
    const qint64 colourStride = strideFor(width, 32);
    const qint64 maskStride = strideFor(width, 1);

    // Spare slots stay black with mask 0, which is what zero-filled bitmaps already hold.
    QByteArray colour(colourStride * height, '\0');
    QByteArray mask(maskStride * height, '\0');
    const quint32 background = qToLittleEndian(kBackground); // B, G, R, 0 in memory

    for (int k = 0; k < count; ++k) {
        const QImage picture = pictures[size_t(k)].convertToFormat(QImage::Format_ARGB32);
        const qint64 left = qint64(k % kSlotsPerRow) * imageWidth;
        const qint64 top = qint64(k / kSlotsPerRow) * imageHeight;
        for (int y = 0; y < imageHeight; ++y) {
            const qint64 storedRow = height - 1 - (top + y);
            uchar *colourRow = reinterpret_cast<uchar *>(colour.data()) + storedRow * colourStride;
            uchar *maskRow = reinterpret_cast<uchar *>(mask.data()) + storedRow * maskStride;
            const QRgb *source = y < picture.height()
                    ? reinterpret_cast<const QRgb *>(picture.constScanLine(y))
                    : nullptr;
            for (int x = 0; x < imageWidth; ++x) {
                const qint64 column = left + x;
                uchar *pixel = colourRow + column * 4;
                const bool covered = source && x < picture.width();
                const QRgb rgba = covered ? source[x] : 0;
                if (!covered || qAlpha(rgba) < 128) {
                    memcpy(pixel, &background, 4);
                    maskRow[column / 8] |= uchar(0x80u >> (column % 8));
                } else {
                    pixel[0] = uchar(qBlue(rgba));
                    pixel[1] = uchar(qGreen(rgba));
                    pixel[2] = uchar(qRed(rgba));
                    pixel[3] = 0;
                }
            }
        }
    }

    QByteArray out;
    out.reserve(kListHeaderBytes + 2 * kBitmapHeadersBytes + kMaskColourTableBytes
                + colour.size() + mask.size() + kTrailerBytes);
    Writer w(out);
    w.bytes("MITL", 4);
    w.u32(kNoColour);
    w.u16(kMagic);
    w.u16(kVersion);
    w.u16(quint16(count));
    w.u16(quint16(capacity));
    w.u16(kGrowStep);
    w.u16(quint16(imageWidth));
    w.u16(quint16(imageHeight));
    w.u32(kBackground);
    w.u16(kStoredFlags);
    for (int i = 0; i < 4; ++i)
        w.i16(-1); // no overlay images

    writeBitmapHeaders(w, kBitmapHeadersBytes, qint32(width), qint32(height), 32,
                       quint32(colour.size()));
    out.append(colour);

    writeBitmapHeaders(w, kBitmapHeadersBytes + kMaskColourTableBytes, qint32(width),
                       qint32(height), 1, quint32(mask.size()));
    w.u32(0x00000000u); // black
    w.u32(0x00FFFFFFu); // white
    out.append(mask);

    out.append(QByteArray(kTrailerBytes, '\0'));
    return out;
}

} // namespace

MitlImageList::MitlImageList()
{
    parse(storedForm({}, 0, QSize()));
}

std::optional<MitlImageList> MitlImageList::read(const QByteArray &block)
{
    MitlImageList list;
    if (!list.parse(block))
        return std::nullopt;
    return list;
}

QByteArray MitlImageList::write() const
{
    return m_bytes;
}

MitlImageList MitlImageList::fromPictures(const std::vector<QImage> &pictures, int capacity,
                                          QSize imageSize)
{
    MitlImageList list;
    const bool ok = list.parse(storedForm(pictures, capacity, imageSize));
    Q_ASSERT(ok);
    Q_UNUSED(ok);
    return list;
}

std::optional<MitlImageList::Bitmap>
MitlImageList::readBitmap(const QByteArray &block, qsizetype start, qint64 minWidth,
                          qint64 minHeight, quint16 bitCount)
{
    const qint64 left = qint64(block.size()) - start;
    if (start < 0 || left < kBitmapHeadersBytes)
        return std::nullopt;
    const uchar *headers = reinterpret_cast<const uchar *>(block.constData()) + start;
    const quint32 offBits = u32At(headers + 10);
    const qint32 width = i32At(headers + 18);
    const qint32 height = i32At(headers + 22);
    const quint16 bits = u16At(headers + 28);

    if (bits != bitCount || width < minWidth || height < minHeight)
        return std::nullopt;
    // The pixels may not start inside the headers nor past the block.
    if (offBits < kBitmapHeadersBytes || offBits > left)
        return std::nullopt;

    Bitmap bitmap;
    bitmap.stride = strideFor(width, bits);
    bitmap.height = height;
    const qint64 room = left - offBits;
    // Compared by division so that huge dimensions cannot overflow the product.
    if (height > 0 && bitmap.stride > room / height)
        return std::nullopt;
    bitmap.pixelsOffset = start + qsizetype(offBits);
    return bitmap;
}

bool MitlImageList::parse(const QByteArray &block)
{
    if (block.size() < kListHeaderBytes)
        return false;
    const uchar *head = reinterpret_cast<const uchar *>(block.constData());
    if (memcmp(head, "MITL", 4) != 0 || u16At(head + 8) != kMagic || u16At(head + 10) != kVersion)
        return false;

    const int count = u16At(head + 12);
    const int capacity = u16At(head + 14);
    const int imageWidth = u16At(head + 18);
    const int imageHeight = u16At(head + 20);
    const quint16 flags = u16At(head + 26);
    if (capacity < count)
        return false;

    const qint64 minWidth = qint64(kSlotsPerRow) * imageWidth;
    const qint64 minHeight = slotRows(capacity) * imageHeight;

    const std::optional<Bitmap> colour =
            readBitmap(block, kListHeaderBytes, minWidth, minHeight, 32);
    if (!colour)
        return false;

    std::optional<Bitmap> mask;
    if (flags & kFlagMask) {
        const qsizetype maskStart = colour->pixelsOffset + colour->stride * colour->height;
        mask = readBitmap(block, maskStart, minWidth, minHeight, 1);
        if (!mask)
            return false;
    }

    // Whatever follows the last bitmap is the trailer; it stays in m_bytes untouched.
    m_bytes = block;
    m_count = count;
    m_capacity = capacity;
    m_imageSize = QSize(imageWidth, imageHeight);
    m_colour = *colour;
    m_mask = mask;
    return true;
}

QImage MitlImageList::picture(int index) const
{
    if (index < 0 || index >= m_count || m_imageSize.isEmpty())
        return QImage();

    const int w = m_imageSize.width();
    const int h = m_imageSize.height();
    QImage image(w, h, QImage::Format_ARGB32);
    if (image.isNull())
        return image;

    const uchar *bytes = reinterpret_cast<const uchar *>(m_bytes.constData());
    const qint64 left = qint64(index % kSlotsPerRow) * w;
    const qint64 top = qint64(index / kSlotsPerRow) * h;
    for (int y = 0; y < h; ++y) {
        const uchar *colourRow = bytes + m_colour.pixelsOffset
                + (m_colour.height - 1 - (top + y)) * m_colour.stride + left * 4;
        const uchar *maskRow = m_mask
                ? bytes + m_mask->pixelsOffset + (m_mask->height - 1 - (top + y)) * m_mask->stride
                : nullptr;
        QRgb *out = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const uchar *pixel = colourRow + qint64(x) * 4;
            bool transparent = false;
            if (maskRow) {
                const qint64 column = left + x;
                transparent = maskRow[column / 8] & (0x80u >> (column % 8));
            }
            out[x] = qRgba(pixel[2], pixel[1], pixel[0], transparent ? 0 : 255);
        }
    }
    return image;
}

} // namespace catalogue
