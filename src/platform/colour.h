#pragma once
#include <QColor>
#include <QtGlobal>

namespace platform {

// Colours are stored as 0x00BBGGRR, red in the low byte.
using Colour = quint32;

inline QColor ToQColor(Colour c) { return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)); }
inline Colour FromQColor(const QColor &c)
{
    return Colour(c.red()) | (Colour(c.green()) << 8) | (Colour(c.blue()) << 16);
}

} // namespace platform
