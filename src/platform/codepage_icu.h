#pragma once
// Where the code page 936 tables come from: the ICU converters behind QStringDecoder.
// Shared by the converter, which fills its rarely needed tables at run time, and by the
// generator that fills the everyday ones while the program is built.
#include <QByteArray>
#include <QString>
#include <QStringDecoder>

#include <vector>

namespace platform::codepage {

constexpr char16_t kReplacement = 0xFFFD;

// Two-byte codes: lead 0x81..0xFE, trail 0x40..0xFE.
constexpr int kLeadFirst = 0x81;
constexpr int kLeadCount = 0xFE - 0x81 + 1;
constexpr int kTrailFirst = 0x40;
constexpr int kTrailCount = 0xFE - 0x40 + 1;
constexpr int kTwoByteCount = kLeadCount * kTrailCount;

// Decodes many short sequences at once, each followed by a line feed, and gives the
// single character each one decodes to, or 0 where it does not decode to exactly one.
inline std::vector<char16_t> decodeEach(const char *codec, const QByteArray &sequences, int count)
{
    std::vector<char16_t> result(size_t(count), 0);
    QStringDecoder decoder(codec, QStringConverter::Flag::Stateless);
    if (!decoder.isValid())
        return result;
    const QString text = decoder.decode(sequences);
    qsizetype pos = 0;
    for (int i = 0; i < count && pos < text.size(); ++i) {
        const qsizetype end = text.indexOf(u'\n', pos);
        if (end < 0)
            break;
        if (end - pos == 1)
            result[size_t(i)] = text.at(pos).unicode();
        pos = end + 1;
    }
    return result;
}

// Every two-byte code, in table order, each followed by a line feed.
inline QByteArray allPairs()
{
    QByteArray pairs;
    pairs.reserve(kTwoByteCount * 3);
    for (int lead = 0; lead < kLeadCount; ++lead)
        for (int trail = 0; trail < kTrailCount; ++trail)
            pairs.append(char(kLeadFirst + lead)).append(char(kTrailFirst + trail)).append('\n');
    return pairs;
}

// The characters of the single bytes 0x80..0xFF and of the two-byte codes in code page
// 936; 0 where a byte or a code names none.
inline std::vector<char16_t> highSingleBytes()
{
    QByteArray singles;
    for (int b = 0x80; b <= 0xFF; ++b)
        singles.append(char(b)).append('\n');
    std::vector<char16_t> table = decodeEach("windows-936", singles, 0x80);
    for (char16_t &c : table)
        if (c == kReplacement)
            c = 0;
    return table;
}

inline std::vector<char16_t> twoByteCodes()
{
    std::vector<char16_t> table = decodeEach("windows-936", allPairs(), kTwoByteCount);
    for (char16_t &c : table)
        if (c == kReplacement)
            c = 0;
    return table;
}

} // namespace platform::codepage
