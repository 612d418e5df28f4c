/*
 * Gives the stored form of a LOGFONTA and the values the roll-up menu settings start with, taking
 * the two icon list blocks and the initial catalogue from their own builders.
 */
#include "rollupmenusettings.h"

#include "builtinimagelists.h"
#include "initialcatalogue.h"

#include "bytes/bytewriter.h"

#include <cstring>

namespace catalogue {

QByteArray LogFontA::faceNameBytes() const
{
    // qstrnlen stops at 32 bytes, so a face name with no zero byte is returned whole.
    return QByteArray(faceName.data(), qsizetype(qstrnlen(faceName.data(), faceName.size())));
}

// Five i32 fields (20 bytes), eight u8 fields (8) and the 32-byte face name make the 60 stored
// bytes.
QByteArray LogFontA::stored() const
{
    QByteArray out;
    bytes::ByteWriter w(out);
    w.i32(height);
    w.i32(width);
    w.i32(escapement);
    w.i32(orientation);
    w.i32(weight);
    for (quint8 value : {italic, underline, strikeOut, charSet, outPrecision, clipPrecision,
                         quality, pitchAndFamily})
        w.u8(value);
    // All 32 face name bytes are written, the zero padding included.
    w.bytes(QByteArrayView(faceName.data(), qsizetype(faceName.size())));
    Q_ASSERT(out.size() == kStoredSize);
    return out;
}

LogFontA BuiltInMenuFont()
{
    LogFontA font;
    font.height = -12;
    font.weight = 400;
    font.charSet = 134; // GB2312_CHARSET
    const char songTi[] = "\xCB\xCE\xCC\xE5"; // 宋体
    // sizeof songTi - 1 leaves out the terminator; the remaining face name bytes stay zero from
    // faceName{}.
    std::memcpy(font.faceName.data(), songTi, sizeof songTi - 1);
    return font;
}

RollUpMenuSettings BuiltInRollUpMenuSettings()
{
    RollUpMenuSettings settings;
    settings.reserved1 = 0;
    settings.reserved2 = 0;
    settings.unsetColour = kNoStoredColour;
    settings.firstNumber = 6;
    settings.secondNumber = 1;
    settings.entryIconList = EntryIconListBlock();
    // A copy of the same block, so the two fields start out equal.
    settings.entryIconListCopy = settings.entryIconList;
    settings.catalogue = InitialCatalogue();
    settings.unsetColours = {{kNoStoredColour, kNoStoredColour, kNoStoredColour, kNoStoredColour}};
    settings.reservedZeros = {{0, 0, 0, 0, 0}};
    settings.entryTextColour = 0x00FF0000;       // blue
    settings.highlightColour = 0x00E03058;       // violet blue
    settings.groupTextColour = 0x00FFFFFF;       // white
    settings.groupBackgroundColour = 0x00733C00; // dark blue
    settings.reserved3 = 0;
    settings.groupFont = BuiltInMenuFont();
    // Each font slot gets its own value from a separate call.
    settings.entryFont = BuiltInMenuFont();
    settings.groupHeaderHeight = 25;
    settings.closingNumbers = {{250, 1, 4, 1}};
    settings.groupIconList = GroupIconListBlock();
    settings.closingReserved = {{0, 0, 0}};
    return settings;
}

} // namespace catalogue
