#include "fontrecord.h"

#include "facestandin.h"

#include <QFont>

#include <algorithm>
#include <cstdlib>

namespace platform {

namespace {

// LOGFONT's weights and QFont's lie on one scale, so a weight passes unchanged; the bold
// flag of a FontDescriptor stands for LOGFONT's bold weight, its absence for the normal.
constexpr int kNormalWeight = 400;
constexpr int kBoldWeight = 700;

struct Style {
    int weight = 0; // 0: the face's own
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
};

QFont styled(QFont font, const Style &style)
{
    if (style.weight > 0)
        font.setWeight(QFont::Weight(std::clamp(style.weight, 1, 1000)));
    font.setItalic(style.italic);
    font.setUnderline(style.underline);
    font.setStrikeOut(style.strikeOut);
    return font;
}

} // namespace

QFont ToQFont(const LogFont &record)
{
    QFont font = InstalledFaceOrStandIn(record.faceName);
    // A positive height measures the cell rather than the character; Qt knows no such
    // request, so it is taken as the character's (no font of the program has one).
    if (record.height != 0)
        font.setPixelSize(std::abs(record.height));
    return styled(font, {record.weight, record.italic, record.underline, record.strikeOut});
}

QFont ToQFont(const FontDescriptor &record)
{
    QFont font = InstalledFaceOrStandIn(record.faceName);
    if (record.size > 0)
        font.setPointSize(record.size);
    const auto &flags = record.styleFlags;
    return styled(font, {flags[0] != 0 ? kBoldWeight : kNormalWeight, flags[1] != 0, flags[2] != 0, flags[3] != 0});
}

FontDescriptor ToFontDescriptor(const QFont &font)
{
    FontDescriptor record;
    record.styleFlags = {
        {font.bold() ? 1 : 0, font.italic() ? 1 : 0, font.underline() ? 1 : 0, font.strikeOut() ? 1 : 0}};
    record.size = font.pointSize();
    record.faceName = font.family();
    return record;
}

} // namespace platform
