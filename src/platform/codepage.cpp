#include "platform/codepage.h"

#include "platform/codepage_icu.h"

#include <memory>
#include <vector>

namespace platform {

namespace {

// The conversion runs on our own tables rather than on a Qt converter directly: the
// "GBK" converter turns what it cannot encode into '?', drops a lead byte cut off at
// the end and does not read four-byte sequences, while the "GB18030" one rejects the
// byte 0x80 (the euro sign of code page 936) and maps about eighty two-byte codes to
// characters other than code page 936's. The tables are filled from the ICU
// converters, so the mappings themselves are still theirs: the one- and two-byte codes
// while the program is built (codepage936_short.inc), since start-up decodes text and
// a converter costs it time and memory; the rest on first need.
#include "codepage936_short.inc"

using namespace codepage;

// Four-byte codes b1 b2 b3 b4 with b1, b3 in 0x81..0xFE and b2, b4 in 0x30..0x39 are
// numbered linearly. 81 30 81 30 up to 84 31 A4 39 cover the rest of the BMP;
// 90 30 81 30 onwards is U+10000 and up, in order.
constexpr int kFourByteBmpCount = 39420;
constexpr int kSupplementaryFirstLinear = 189000; // linear number of 90 30 81 30

int linearFourByte(unsigned char b1, unsigned char b2, unsigned char b3, unsigned char b4)
{
    return (((b1 - 0x81) * 10 + (b2 - 0x30)) * 126 + (b3 - 0x81)) * 10 + (b4 - 0x30);
}

// Writes the four bytes of a linear number at out and gives the position after them.
char *putFourByte(char *out, int linear)
{
    out[3] = char(0x30 + linear % 10);
    linear /= 10;
    out[2] = char(0x81 + linear % 126);
    linear /= 126;
    out[1] = char(0x30 + linear % 10);
    out[0] = char(0x81 + linear / 10);
    return out + 4;
}

// The four-byte codes and the encoder's tables, built on first need.
struct LongCodes {
    std::vector<char16_t> fourByte;                          // BMP part, by linear number
    std::vector<quint16> encodeShort;                        // per BMP unit: byte, or lead<<8|trail; 0 = none
    std::vector<quint16> encodeFourByte;                     // per BMP unit: linear number; 0xFFFF = none
};

// The character of a single byte; 0 for a lead byte or one that names none.
char16_t singleByte(unsigned char b) { return b < 0x80 ? char16_t(b) : kHighSingleBytes[b - 0x80]; }

std::unique_ptr<LongCodes> buildLongCodes()
{
    auto t = std::make_unique<LongCodes>();
    const auto gb18030TwoByte = decodeEach("GB18030", allPairs(), kTwoByteCount);

    QByteArray quads;
    quads.resize(kFourByteBmpCount * 5);
    for (int i = 0; i < kFourByteBmpCount; ++i)
        *putFourByte(quads.data() + i * 5, i) = '\n';
    t->fourByte = decodeEach("GB18030", quads, kFourByteBmpCount);

    t->encodeShort.assign(0x10000, 0);
    for (int b = 0x80; b <= 0xFF; ++b)
        if (singleByte(b) != 0 && t->encodeShort[singleByte(b)] == 0)
            t->encodeShort[singleByte(b)] = quint16(b);
    for (int i = 0; i < kTwoByteCount; ++i) {
        const char16_t c = kTwoByteCodes[i];
        if (c != 0 && t->encodeShort[c] == 0)
            t->encodeShort[c] = quint16((kLeadFirst + i / kTrailCount) << 8 | (kTrailFirst + i % kTrailCount));
    }

    t->encodeFourByte.assign(0x10000, 0xFFFF);
    for (int i = 0; i < kFourByteBmpCount; ++i) {
        const char16_t c = t->fourByte[i];
        if (c != 0 && t->encodeFourByte[c] == 0xFFFF)
            t->encodeFourByte[c] = quint16(i);
    }

    // Where GB18030 gives a two-byte code to a standard character (U+2E81, U+1E3F, ...)
    // that code page 936 maps to a private-use stand-in, that character has no
    // four-byte sequence of its own, while the stand-in has one although code page 936
    // already writes it in two bytes. Giving the stand-in's four-byte sequence to the
    // standard character (as GB18030-2000 did for most of them) keeps it from being lost.
    for (int i = 0; i < kTwoByteCount; ++i) {
        const char16_t standIn = kTwoByteCodes[i];
        const char16_t standard = gb18030TwoByte[i];
        if (standIn == 0 || standard == 0 || standard == kReplacement || standard == standIn)
            continue;
        if (t->encodeShort[standard] != 0 || t->encodeFourByte[standard] != 0xFFFF)
            continue;
        const quint16 slot = t->encodeFourByte[standIn];
        if (slot == 0xFFFF)
            continue;
        t->fourByte[slot] = standard;
        t->encodeFourByte[standard] = slot;
        t->encodeFourByte[standIn] = 0xFFFF;
    }
    return t;
}

const LongCodes &longCodes()
{
    static const std::unique_ptr<LongCodes> instance = buildLongCodes();
    return *instance;
}

bool isLead(unsigned char b) { return b >= 0x81 && b <= 0xFE; }
bool isFourByteSecond(unsigned char b) { return b >= 0x30 && b <= 0x39; }

// The character of a four-byte sequence, or -1 when it names none.
char32_t decodeFourByte(const LongCodes &t, const unsigned char *p)
{
    if (!isLead(p[0]) || !isFourByteSecond(p[1]) || !isLead(p[2]) || !isFourByteSecond(p[3]))
        return char32_t(-1);
    const int linear = linearFourByte(p[0], p[1], p[2], p[3]);
    if (linear < kFourByteBmpCount) {
        const char16_t c = t.fourByte[linear];
        return c != 0 ? char32_t(c) : char32_t(-1);
    }
    if (linear >= kSupplementaryFirstLinear) {
        const char32_t c = char32_t(0x10000 + (linear - kSupplementaryFirstLinear));
        if (c <= 0x10FFFF)
            return c;
    }
    return char32_t(-1);
}

} // namespace

QByteArray EncodeCodePage936(const QString &text)
{
    const LongCodes &t = longCodes();
    // Two bytes a unit is enough but for four-byte sequences of BMP characters.
    QByteArray out(text.size() * 2 + 4, Qt::Uninitialized);
    char *o = out.data();
    const char16_t *p = reinterpret_cast<const char16_t *>(text.utf16());
    const char16_t *const end = p + text.size();
    while (p < end) {
        if (out.size() - (o - out.constData()) < 4) {
            const qsizetype used = o - out.constData();
            out.resize(out.size() * 2);
            o = out.data() + used;
        }
        const char16_t unit = *p++;
        if (unit < 0x80) {
            *o++ = char(unit);
            continue;
        }
        if (QChar::isHighSurrogate(unit) && p < end && QChar::isLowSurrogate(*p)) {
            const char32_t c = QChar::surrogateToUcs4(unit, *p++);
            o = putFourByte(o, kSupplementaryFirstLinear + int(c - 0x10000));
            continue;
        }
        // A lone surrogate is no character; it is written as the replacement character.
        const char16_t c = QChar::isSurrogate(unit) ? kReplacement : unit;
        const quint16 code = t.encodeShort[c];
        if (code > 0xFF) {
            *o++ = char(code >> 8);
            *o++ = char(code & 0xFF);
        } else if (code != 0) {
            *o++ = char(code);
        } else if (t.encodeFourByte[c] != 0xFFFF) {
            o = putFourByte(o, t.encodeFourByte[c]);
        } else {
            *o++ = '?'; // only if the ICU tables were unavailable
        }
    }
    out.truncate(o - out.constData());
    return out;
}

QString DecodeCodePage936(const QByteArray &bytes)
{
    QString out(bytes.size(), Qt::Uninitialized); // never more units than bytes
    char16_t *o = reinterpret_cast<char16_t *>(out.data());
    char16_t *const start = o;
    const unsigned char *p = reinterpret_cast<const unsigned char *>(bytes.constData());
    const unsigned char *const end = p + bytes.size();
    while (p < end) {
        const unsigned char b = *p;
        if (!isLead(b)) {
            const char16_t c = singleByte(b);
            *o++ = c != 0 || b == 0 ? c : kReplacement;
            ++p;
            continue;
        }
        if (end - p >= 2 && p[1] >= kTrailFirst && p[1] != 0x7F && p[1] != 0xFF) {
            const char16_t c = kTwoByteCodes[(b - kLeadFirst) * kTrailCount + (p[1] - kTrailFirst)];
            if (c != 0) {
                *o++ = c;
                p += 2;
                continue;
            }
        } else if (end - p >= 4 && isFourByteSecond(p[1])) {
            const char32_t c = decodeFourByte(longCodes(), p);
            if (c != char32_t(-1)) {
                if (c > 0xFFFF) {
                    *o++ = QChar::highSurrogate(c);
                    *o++ = QChar::lowSurrogate(c);
                } else {
                    *o++ = char16_t(c);
                }
                p += 4;
                continue;
            }
        }
        // A lead byte that starts no valid sequence, including one cut off at the end;
        // the bytes after it are read again on their own.
        *o++ = kReplacement;
        ++p;
    }
    out.truncate(o - start);
    return out;
}

} // namespace platform
