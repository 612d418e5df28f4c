#pragma once
#include <QByteArray>
#include <QImage>

namespace platform {

// The first picture of a Windows .ico file, with its transparency. Qt's own icon
// reader ignores the AND mask of 24-bit pictures and shows their transparent pixels
// black, so uncompressed 24- and 32-bit pictures are decoded here; other kinds go to
// Qt's reader. A null image when the bytes are not an icon.
QImage DecodeIcoImage(const QByteArray &ico);

} // namespace platform
