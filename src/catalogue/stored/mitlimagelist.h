#pragma once

#include "bytes/parsed.h"

#include <QByteArray>
#include <QImage>
#include <QSize>

#include <optional>
#include <vector>

namespace bytes {
class ByteReader;
}

namespace catalogue {

// Why a block is no image list. Each bitmap has its own reasons, so that a refusal
// says which of the two it lies in.
enum class ImageListFault {
    None,
    HeaderCutShort, // shorter than the tag, colour key and header before the first bitmap
    WrongTag,
    WrongMagic,
    WrongVersion,
    CapacityBelowCount,
    ColourHeadersCutShort,
    ColourNotThirtyTwoBits,
    ColourTooNarrow,    // for four images to a row
    ColourTooLow,       // for the slot rows of the capacity
    ColourPixelsInHeaders,
    ColourPixelsPastEnd,
    MaskHeadersCutShort,
    MaskNotOneBit,
    MaskTooNarrow,
    MaskTooLow,
    MaskPixelsInHeaders,
    MaskPixelsPastEnd,
};

const char *ToText(ImageListFault fault);

// The stored image list of the catalogue menu: a "MITL" tag and colour key, an
// image-list stream (header, 32-bit colour bitmap, 1-bit mask bitmap) and a trailer.
//
// A list keeps the exact bytes it was read from, so writing it back gives the same
// bytes even where a block carries values that this program would not write itself
// (another colour key, padding before the pixels, larger bitmaps, a longer trailer).
class MitlImageList
{
public:
    // An empty list: no images, no slots, images of 0 x 0 pixels.
    MitlImageList();

    // Refuses a malformed block; never reads outside the block, never throws.
    static bytes::Parsed<MitlImageList, ImageListFault> parse(const QByteArray &block);
    // No value for a block that parse() refuses.
    static std::optional<MitlImageList> read(const QByteArray &block);
    QByteArray write() const;

    // Builds the stored form this program writes. A pixel with alpha below 128 becomes
    // transparent (mask bit 1); every other pixel is stored opaque. Pixels of the image
    // area that a smaller picture does not cover are transparent. The capacity is raised
    // to the number of pictures where it is lower, and the count and the image size are
    // limited to what the 16-bit fields hold.
    static MitlImageList fromPictures(const std::vector<QImage> &pictures, int capacity,
                                      QSize imageSize);

    int count() const { return m_count; }
    int capacity() const { return m_capacity; }
    QSize imageSize() const { return m_imageSize; }

    // ARGB32, alpha 0 where the mask bit is 1 (the stored colour is kept in those
    // pixels), alpha 255 elsewhere; a null QImage outside 0..count-1.
    QImage picture(int index) const;

private:
    struct Bitmap
    {
        qsizetype pixelsOffset = 0; // from the first byte of the block
        qint64 height = 0;          // stored rows, bottom-up
        qint64 stride = 0;          // bytes per stored row
    };

    enum class BitmapKind { Colour, Mask };

    static bytes::Parsed<Bitmap, ImageListFault> readBitmap(bytes::ByteReader &in,
                                                            BitmapKind kind, qint64 minWidth,
                                                            qint64 minHeight);
    ImageListFault load(const QByteArray &block);

    QByteArray m_bytes;
    int m_count = 0;
    int m_capacity = 0;
    QSize m_imageSize;
    Bitmap m_colour;
    std::optional<Bitmap> m_mask;
};

} // namespace catalogue
