#pragma once
// The settings stored with the catalogue menu in the window layout, value for value in
// their stored order. Only the three image lists, the catalogue, the four colours, the
// two fonts and the header height have a role in this program; the others are kept so
// that the record is whole.
#include "cataloguedefinition.h"

#include <QByteArray>
#include <QtGlobal>

#include <array>

namespace catalogue {

// 0x00BBGGRR, red in the low byte; 0xFF000000 is the value stored for no colour.
using StoredColour = quint32;
constexpr StoredColour kNoStoredColour = 0xFF000000u;

// A Windows LOGFONTA: 60 bytes, the face name in code page 936 padded with zero bytes.
struct LogFontA {
    static constexpr int kStoredSize = 60;

    qint32 height = 0;            // negative: character height in pixels
    qint32 width = 0;
    qint32 escapement = 0;
    qint32 orientation = 0;
    qint32 weight = 0;
    quint8 italic = 0;
    quint8 underline = 0;
    quint8 strikeOut = 0;
    quint8 charSet = 0;
    quint8 outPrecision = 0;
    quint8 clipPrecision = 0;
    quint8 quality = 0;
    quint8 pitchAndFamily = 0;
    std::array<char, 32> faceName{};

    QByteArray faceNameBytes() const;   // up to the first zero byte
    QByteArray stored() const;          // the 60 bytes
};

// Every value in stored order; BuiltInRollUpMenuSettings gives the values the menu is
// created with.
struct RollUpMenuSettings {
    quint32 reserved1 = 0;
    quint32 reserved2 = 0;
    StoredColour unsetColour = 0;
    quint32 firstNumber = 0;
    quint32 secondNumber = 0;
    QByteArray entryIconList;        // a MitlImageList container
    QByteArray entryIconListCopy;    // what the menu's ImageListData starts as
    CatalogueDefinition catalogue;
    std::array<StoredColour, 4> unsetColours{};
    std::array<quint32, 5> reservedZeros{};
    StoredColour entryTextColour = 0;
    StoredColour highlightColour = 0;
    StoredColour groupTextColour = 0;
    StoredColour groupBackgroundColour = 0;
    quint32 reserved3 = 0;
    LogFontA groupFont;
    LogFontA entryFont;
    quint32 groupHeaderHeight = 0;
    std::array<quint32, 4> closingNumbers{};
    QByteArray groupIconList;        // a MitlImageList container
    std::array<quint32, 3> closingReserved{};
};

// The 宋体 12-pixel font of both font slots.
LogFontA BuiltInMenuFont();

RollUpMenuSettings BuiltInRollUpMenuSettings();

} // namespace catalogue
