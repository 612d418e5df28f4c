#pragma once
#include "bytes/parsed.h"

#include <QByteArray>
#include <QImage>

namespace platform {

// Why bytes give no icon picture.
enum class IcoFault {
    None,
    DirectoryCutShort,  // shorter than the directory and its first entry
    NotAnIcon,          // reserved word not 0, a type other than icon, or no image
    ImageOffsetOutside, // the image starts inside the directory or past the end
    ImagePastEnd,
    // The picture's own header refused it, and Qt's reader could not read it either.
    NotAPlainBitmap,    // no 40-byte info header: not a kind decoded here
    UnsupportedBitmap,  // compressed, of another depth, or of an unlikely size
    BitmapPastImage,    // the colour rows and the mask need more than the image holds
};

const char *ToText(IcoFault fault);

// The first picture of a Windows .ico file, with its transparency. Qt's own icon
// reader ignores the AND mask of 24-bit pictures and shows their transparent pixels
// black, so uncompressed 24- and 32-bit pictures are decoded here; other kinds go to
// Qt's reader.
bytes::Parsed<QImage, IcoFault> ParseIcoImage(const QByteArray &ico);

// A null image when ParseIcoImage refuses the bytes.
QImage DecodeIcoImage(const QByteArray &ico);

} // namespace platform
