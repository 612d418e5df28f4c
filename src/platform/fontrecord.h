#pragma once
// The program's two font records and the one way between them and QFont: the LOGFONTA
// that the window layout gives the edit boxes and the catalogue menu, and the
// FontDescriptor that the font dialog gives the document editor. A face that is not
// installed gets a stand-in (InstalledFaceOrStandIn).
#include <QString>
#include <array>

class QFont;

namespace platform {

// The fields of a Windows LOGFONTA that change what is drawn.
struct LogFont {
    int height = -16; // negative: character height in pixels
    int weight = 400; // 1 to 1000, 400 normal, 700 bold; 0 the face's own
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    QString faceName = QStringLiteral("宋体");
};

// What the Font property of an edit box takes. styleFlags: bold, italic, underline,
// strike-out (non-zero = on); size in points.
struct FontDescriptor {
    int reserved = 0;
    std::array<int, 4> styleFlags{{0, 0, 0, 0}};
    int size = 9;
    QString faceName = QStringLiteral("宋体");
};

QFont ToQFont(const LogFont &record);
QFont ToQFont(const FontDescriptor &record);
// The font dialog's choice as the editor takes it; reserved stays 0.
FontDescriptor ToFontDescriptor(const QFont &font);

} // namespace platform
