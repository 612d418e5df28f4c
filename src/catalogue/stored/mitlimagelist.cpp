/*
 * Reads and writes a stored image list: a fixed 36-byte header, a 32-bit colour bitmap and, when
 * flag bit 0 is set, a 1-bit mask bitmap, then a trailer. Images sit in slots four to a row, slot
 * k at column k % 4 and slot row k / 4, and bitmap rows are stored bottom-up. load validates the
 * header and each bitmap through readBitmap, remembering only where each bitmap's pixels start,
 * and keeps the whole block so that write returns it unchanged. storedForm builds the form this
 * program writes; the constructor and fromPictures both pass it through load, so every list is
 * held the same way, and picture() cuts one slot back out.
 */
#include "catalogue/stored/mitlimagelist.h"

#include "bytes/bytereader.h"
#include "bytes/bytewriter.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <limits>

namespace catalogue {

namespace {

using bytes::ByteReader;
using bytes::ByteWriter;

// Tag, colour key and the image-list header up to the first bitmap.
constexpr qsizetype kListHeaderBytes = 36;
// BITMAPFILEHEADER (14) and BITMAPINFOHEADER (40).
constexpr qsizetype kBitmapHeadersBytes = 54;
// The mask's two four-byte colour table entries, black then white.
constexpr qsizetype kMaskColourTableBytes = 8;
// Written as zeros after the mask; load reads nothing past the last bitmap, so a longer trailer is
// kept as well.
constexpr qsizetype kTrailerBytes = 22;

// The 36 header bytes are the tag (4), colour key (4), seven u16 fields (14), background (4),
// flags (2) and four i16 overlay indices (8).
constexpr quint16 kMagic = 0x4C49;
constexpr quint16 kVersion = 0x0101;
constexpr quint16 kFlagMask = 0x0001;
// Bit 0 of 0x1021 is kFlagMask, so every list storedForm writes carries a mask.
constexpr quint16 kStoredFlags = 0x1021;
// Only written; load skips the grow step field.
constexpr quint16 kGrowStep = 4;
// Written as the colour key; load skips it.
constexpr quint32 kNoColour = 0xFF000000u;
// Written as the background field and into every transparent colour pixel; all three colour bytes
// are FF.
constexpr quint32 kBackground = 0x00FFFFFFu;
constexpr int kSlotsPerRow = 4;
// 65535, the largest value the u16 count, capacity and image size fields hold.
constexpr int kLargestField = std::numeric_limits<quint16>::max();

// What each bitmap must be, and how a refusal names it.
struct BitmapRules
{
    // readBitmap checks both bitmaps with one piece of code and takes the required bit count and
    // the fault to report from these rules, so a refusal names the bitmap it came from.
    quint16 bitCount;
    ImageListFault headersCutShort;
    ImageListFault wrongBitCount;
    ImageListFault tooNarrow;
    ImageListFault tooLow;
    ImageListFault pixelsInHeaders;
    ImageListFault pixelsPastEnd;
};

constexpr BitmapRules kColourRules{32,
                                   ImageListFault::ColourHeadersCutShort,
                                   ImageListFault::ColourNotThirtyTwoBits,
                                   ImageListFault::ColourTooNarrow,
                                   ImageListFault::ColourTooLow,
                                   ImageListFault::ColourPixelsInHeaders,
                                   ImageListFault::ColourPixelsPastEnd};
constexpr BitmapRules kMaskRules{1,
                                 ImageListFault::MaskHeadersCutShort,
                                 ImageListFault::MaskNotOneBit,
                                 ImageListFault::MaskTooNarrow,
                                 ImageListFault::MaskTooLow,
                                 ImageListFault::MaskPixelsInHeaders,
                                 ImageListFault::MaskPixelsPastEnd};

// Slot rows needed for the capacity, rounded up: capacity 5 gives 2 rows, 4 gives 1 and 0 gives 0.
qint64 slotRows(int capacity) { return (qint64(capacity) + kSlotsPerRow - 1) / kSlotsPerRow; }

// Bytes per stored row, rounded up to a multiple of four: a width of 64 gives 256 at 32 bits and 8
// at 1 bit; a width of 20 at 1 bit gives 4.
qint64 strideFor(qint64 width, int bitCount) { return (width * bitCount + 31) / 32 * 4; }

// The two headers as this program writes them; bfSize deliberately holds only the size
// of the headers (and colour table), as in every stored list.
void writeBitmapHeaders(ByteWriter &w, quint32 headerBytes, qint32 width, qint32 height,
                        quint16 bitCount, quint32 imageBytes)
{
    w.bytes("BM");
    w.u32(headerBytes);      // bfSize
    w.u16(0);                // bfReserved1
    w.u16(0);                // bfReserved2
    // bfOffBits equals the header bytes passed in, so the pixels follow directly; the mask passes
    // 62 so that its offset also covers its colour table.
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
    // The count is capped at 65535 before capacity is clamped, so the clamp's lower bound never
    // exceeds its upper one and capacity ends at least as large as count.
    const int count = int(std::min<size_t>(pictures.size(), kLargestField));
    capacity = std::clamp(capacity, count, kLargestField);
    const int imageWidth = std::clamp(imageSize.width(), 0, kLargestField);
    const int imageHeight = std::clamp(imageSize.height(), 0, kLargestField);

    // The bitmaps are exactly four slots wide and as many slot rows high as the capacity needs:
    // capacity 6 with 16 x 16 images gives 64 x 32 pixels.
    const qint64 width = qint64(kSlotsPerRow) * imageWidth;
    const qint64 height = slotRows(capacity) * imageHeight;
    const qint64 colourStride = strideFor(width, 32);
    const qint64 maskStride = strideFor(width, 1);

    // Spare slots stay black with mask 0, which is what zero-filled bitmaps already hold.
    QByteArray colour(colourStride * height, '\0');
    QByteArray mask(maskStride * height, '\0');
    // qToLittleEndian makes the stored bytes independent of the host's byte order.
    const quint32 background = qToLittleEndian(kBackground); // B, G, R, 0 in memory

    for (int k = 0; k < count; ++k) {
        // Converting to ARGB32 lets each scan line be read as QRgb values, whatever the picture's
        // own format.
        const QImage picture = pictures[size_t(k)].convertToFormat(QImage::Format_ARGB32);
        const qint64 left = qint64(k % kSlotsPerRow) * imageWidth;
        const qint64 top = qint64(k / kSlotsPerRow) * imageHeight;
        for (int y = 0; y < imageHeight; ++y) {
            // Bitmaps are stored bottom-up, so image row top + y goes to stored row height - 1 -
            // (top + y).
            const qint64 storedRow = height - 1 - (top + y);
            uchar *colourRow = reinterpret_cast<uchar *>(colour.data()) + storedRow * colourStride;
            uchar *maskRow = reinterpret_cast<uchar *>(mask.data()) + storedRow * maskStride;
            // A picture shorter than the image size has no source row below its last line; those
            // rows become transparent.
            const QRgb *source = y < picture.height()
                    ? reinterpret_cast<const QRgb *>(picture.constScanLine(y))
                    : nullptr;
            for (int x = 0; x < imageWidth; ++x) {
                const qint64 column = left + x;
                uchar *pixel = colourRow + column * 4;
                const bool covered = source && x < picture.width();
                const QRgb rgba = covered ? source[x] : 0;
                // Uncovered and mostly transparent pixels get the background colour and a set mask
                // bit; bits run from the high bit of each byte, so column 10 sets 0x20 in byte 1.
                if (!covered || qAlpha(rgba) < 128) {
                    memcpy(pixel, &background, 4);
                    maskRow[column / 8] |= uchar(0x80u >> (column % 8));
                } else {
                    pixel[0] = uchar(qBlue(rgba));
                    pixel[1] = uchar(qGreen(rgba));
                    pixel[2] = uchar(qRed(rgba));
                    // The fourth colour byte is stored as 0; transparency lives only in the mask.
                    pixel[3] = 0;
                }
            }
        }
    }

    QByteArray out;
    // Reserves the exact final size: 36 header bytes, 108 bytes of bitmap headers, the 8-byte
    // colour table, both pixel arrays and the 22-byte trailer.
    out.reserve(kListHeaderBytes + 2 * kBitmapHeadersBytes + kMaskColourTableBytes
                + colour.size() + mask.size() + kTrailerBytes);
    ByteWriter w(out);
    // The fields are written in the order load reads them back; the u16 casts cannot truncate
    // after the clamps above.
    w.bytes("MITL");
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

    // biSizeImage receives the colour pixel byte count.
    writeBitmapHeaders(w, kBitmapHeadersBytes, qint32(width), qint32(height), 32,
                       quint32(colour.size()));
    w.bytes(colour);

    writeBitmapHeaders(w, kBitmapHeadersBytes + kMaskColourTableBytes, qint32(width),
                       qint32(height), 1, quint32(mask.size()));
    // The mask's colour table sits between its headers and its bits, which is why its bfOffBits is
    // 8 bytes larger.
    w.u32(0x00000000u); // black
    w.u32(0x00FFFFFFu); // white
    w.bytes(mask);

    w.zeros(kTrailerBytes);
    return out;
}

} // namespace

const char *ToText(ImageListFault fault)
{
    switch (fault) {
    case ImageListFault::None: return "none";
    case ImageListFault::HeaderCutShort: return "cut short before the colour bitmap";
    case ImageListFault::WrongTag: return "no MITL tag";
    case ImageListFault::WrongMagic: return "no image-list magic";
    case ImageListFault::WrongVersion: return "an image-list version other than 0x0101";
    case ImageListFault::CapacityBelowCount: return "fewer slots than images";
    case ImageListFault::ColourHeadersCutShort: return "colour bitmap: headers cut short";
    case ImageListFault::ColourNotThirtyTwoBits: return "colour bitmap: not 32 bits a pixel";
    case ImageListFault::ColourTooNarrow: return "colour bitmap: narrower than four images";
    case ImageListFault::ColourTooLow: return "colour bitmap: lower than the slot rows";
    case ImageListFault::ColourPixelsInHeaders: return "colour bitmap: pixels inside the headers";
    case ImageListFault::ColourPixelsPastEnd: return "colour bitmap: pixels past the end";
    case ImageListFault::MaskHeadersCutShort: return "mask bitmap: headers cut short";
    case ImageListFault::MaskNotOneBit: return "mask bitmap: not 1 bit a pixel";
    case ImageListFault::MaskTooNarrow: return "mask bitmap: narrower than four images";
    case ImageListFault::MaskTooLow: return "mask bitmap: lower than the slot rows";
    case ImageListFault::MaskPixelsInHeaders: return "mask bitmap: bits inside the headers";
    case ImageListFault::MaskPixelsPastEnd: return "mask bitmap: bits past the end";
    }
    return "unknown";
}

// The empty stored form has 0 x 0 bitmaps and no pixel bytes, 174 bytes in all; the result of load
// is not checked here.
MitlImageList::MitlImageList()
{
    load(storedForm({}, 0, QSize()));
}

bytes::Parsed<MitlImageList, ImageListFault> MitlImageList::parse(const QByteArray &block)
{
    // load fills a default-constructed list; on a fault only the fault is returned.
    MitlImageList list;
    const ImageListFault fault = list.load(block);
    if (fault != ImageListFault::None)
        return fault;
    return list;
}

std::optional<MitlImageList> MitlImageList::read(const QByteArray &block)
{
    return parse(block).value;
}

QByteArray MitlImageList::write() const
{
    // The kept block is returned as is, including every byte load skipped.
    return m_bytes;
}

MitlImageList MitlImageList::fromPictures(const std::vector<QImage> &pictures, int capacity,
                                          QSize imageSize)
{
    MitlImageList list;
    // Q_ASSERT checks in debug builds that the built form loads; Q_UNUSED keeps release builds
    // free of an unused-variable warning.
    const ImageListFault fault = list.load(storedForm(pictures, capacity, imageSize));
    Q_ASSERT(fault == ImageListFault::None);
    Q_UNUSED(fault);
    return list;
}

bytes::Parsed<MitlImageList::Bitmap, ImageListFault>
MitlImageList::readBitmap(ByteReader &in, BitmapKind kind, qint64 minWidth, qint64 minHeight)
{
    // Colour and mask share this code; only the rules differ.
    const BitmapRules &rules = kind == BitmapKind::Colour ? kColourRules : kMaskRules;
    in.skip(10);                // bfType, bfSize, bfReserved1, bfReserved2: bfSize is no length
    const quint32 offBits = in.u32();
    in.skip(4);                 // biSize
    const qint32 width = in.i32();
    const qint32 height = in.i32();
    in.skip(2);                 // biPlanes
    const quint16 bitCount = in.u16();
    in.skip(24);                // biCompression to biClrImportant
    // The reader is asked once, after all header fields; a short block fails here before any field
    // is used.
    if (!in.ok())
        return rules.headersCutShort;

    if (bitCount != rules.bitCount)
        return rules.wrongBitCount;
    // As load passes them, minWidth and minHeight are not negative, so these checks also refuse
    // negative widths and negative (top-down) heights. A bitmap may be larger than the slots need;
    // picture() follows its own stride and height.
    if (width < minWidth)
        return rules.tooNarrow;
    if (height < minHeight)
        return rules.tooLow;
    // bfOffBits counts from the bitmap's first byte; the mask's counts its colour table.
    if (offBits < kBitmapHeadersBytes)
        return rules.pixelsInHeaders;
    // Skips any gap between headers and pixels, which for the mask holds its colour table; a gap
    // reaching past the end refuses the bitmap.
    if (!in.skip(qsizetype(offBits) - kBitmapHeadersBytes))
        return rules.pixelsPastEnd;

    Bitmap bitmap;
    bitmap.stride = strideFor(width, bitCount);
    bitmap.height = height;
    // Compared by division so that huge dimensions cannot overflow the product.
    if (height > 0 && bitmap.stride > in.left() / height)
        return rules.pixelsPastEnd;
    // Only the offset is kept; pixels are read later from m_bytes.
    bitmap.pixelsOffset = in.position();
    in.skip(bitmap.stride * bitmap.height);
    return bitmap;
}

ImageListFault MitlImageList::load(const QByteArray &block)
{
    ByteReader in(block);
    // All header fields are read before any is checked, relying on the single ok() test that
    // follows.
    const QByteArrayView tag = in.bytes(4);
    in.skip(4);                 // colour key
    const quint16 magic = in.u16();
    const quint16 version = in.u16();
    const int count = in.u16();
    const int capacity = in.u16();
    in.skip(2);                 // grow step
    const int imageWidth = in.u16();
    const int imageHeight = in.u16();
    in.skip(4);                 // background colour
    const quint16 flags = in.u16();
    in.skip(8);                 // overlay indices
    if (!in.ok())
        return ImageListFault::HeaderCutShort;
    if (tag != QByteArrayView("MITL"))
        return ImageListFault::WrongTag;
    if (magic != kMagic)
        return ImageListFault::WrongMagic;
    if (version != kVersion)
        return ImageListFault::WrongVersion;
    // Checked before the bitmaps because their required height comes from the capacity: capacity 9
    // with images 16 high needs at least 48 rows.
    if (capacity < count)
        return ImageListFault::CapacityBelowCount;

    const qint64 minWidth = qint64(kSlotsPerRow) * imageWidth;
    const qint64 minHeight = slotRows(capacity) * imageHeight;

    const auto colour = readBitmap(in, BitmapKind::Colour, minWidth, minHeight);
    if (!colour.value)
        return colour.fault;

    std::optional<Bitmap> mask;
    // Without flag bit 0 there is no mask bitmap, and picture() makes every pixel opaque.
    if (flags & kFlagMask) {
        const auto read = readBitmap(in, BitmapKind::Mask, minWidth, minHeight);
        if (!read.value)
            return read.fault;
        mask = read.value;
    }

    // Whatever follows the last bitmap is the trailer; it stays in m_bytes untouched.
    m_bytes = block;
    m_count = count;
    m_capacity = capacity;
    m_imageSize = QSize(imageWidth, imageHeight);
    m_colour = *colour.value;
    m_mask = mask;
    return ImageListFault::None;
}

QImage MitlImageList::picture(int index) const
{
    // An empty image size gives no picture, even for an index within the count.
    if (index < 0 || index >= m_count || m_imageSize.isEmpty())
        return QImage();

    const int w = m_imageSize.width();
    const int h = m_imageSize.height();
    QImage image(w, h, QImage::Format_ARGB32);
    // A null image, from a failed allocation, is returned as is.
    if (image.isNull())
        return image;

    const uchar *bytes = reinterpret_cast<const uchar *>(m_bytes.constData());
    // Slot 5, for example, lies in column 1 and slot row 1, at left = w and top = h.
    const qint64 left = qint64(index % kSlotsPerRow) * w;
    const qint64 top = qint64(index / kSlotsPerRow) * h;
    for (int y = 0; y < h; ++y) {
        // The stored row for image row top + y is height - 1 - (top + y), as in storedForm; load
        // required the bitmap to be at least four slots wide and as many slot rows high as the
        // capacity needs.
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
                // Mask bits run from the high bit of each byte, matching storedForm.
                transparent = maskRow[column / 8] & (0x80u >> (column % 8));
            }
            // Stored bytes are blue, green, red, so they are passed to qRgba in reverse; the
            // fourth stored byte is ignored.
            out[x] = qRgba(pixel[2], pixel[1], pixel[0], transparent ? 0 : 255);
        }
    }
    return image;
}

} // namespace catalogue
