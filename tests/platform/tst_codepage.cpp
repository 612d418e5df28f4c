/*
 * Tests EncodeCodePage936 and DecodeCodePage936 as a pair. Table rows must convert exactly in both
 * directions. Two wider sweeps cover every Unicode scalar value (above the BMP one in every 97),
 * and every single byte and valid two-byte pair that code page 936 defines. Malformed input must
 * decode to U+FFFD, with decoding picking up again at the following byte, and a lone surrogate
 * must encode as the bytes of U+FFFD.
 */
#include "platform/codepage.h"

#include <QTest>

using namespace platform;

class TestCodePage : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip_data();
    void roundTrip();
    void everyCharacterSurvivesAWriteAndARead();
    void codePage936BytesStayByteForByte();
    void badBytes_data();
    void badBytes();
    void loneSurrogateIsWrittenAsReplacement();
};

void TestCodePage::roundTrip_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("empty") << QString() << QByteArray();
    QTest::newRow("ascii") << QStringLiteral("robot2\\1-1.vrn\r\n") << QByteArray("robot2\\1-1.vrn\r\n");
    QTest::newRow("font name") << QStringLiteral("宋体") << QByteArray("\xCB\xCE\xCC\xE5");
    QTest::newRow("markers") << QStringLiteral("①⑦") << QByteArray("\xA2\xD9\xA2\xDF");
    QTest::newRow("number mark") << QStringLiteral("⒈PhotoshopCS5") << QByteArray("\xA2\xB1PhotoshopCS5");
    QTest::newRow("euro is 0x80") << QStringLiteral("€") << QByteArray("\x80");
    QTest::newRow("byte 0xFF") << QString(QChar(0xF8F5)) << QByteArray("\xFF");
    QTest::newRow("private use in two bytes") << QString(QChar(0xE7C7)) << QByteArray("\xA8\xBC");
    QTest::newRow("outside 936, BMP") << QString(QChar(0x0E01)) << QByteArray("\x81\x32\xCE\x39");
    QTest::newRow("U+0080") << QString(QChar(0x0080)) << QByteArray("\x81\x30\x81\x30", 4);
    QTest::newRow("replacement character") << QString(QChar(0xFFFD)) << QByteArray("\x84\x31\xA4\x37");
    // The literal is split after \x36 because otherwise the following b would join the hex escape.
    QTest::newRow("emoji") << QStringLiteral("a\U0001F600b") << QByteArray("a\x94\x39\xFC\x36" "b");
    QTest::newRow("U+10000") << QStringLiteral("\U00010000") << QByteArray("\x90\x30\x81\x30");
    QTest::newRow("U+10FFFF") << QStringLiteral("\U0010FFFF") << QByteArray("\xE3\x32\x9A\x35");
    // Characters that GB18030 writes in two bytes that mean a private-use character in
    // code page 936 keep a four-byte sequence of their own.
    QTest::newRow("m with acute") << QString(QChar(0x1E3F)) << QByteArray("\x81\x35\xF4\x37");
    QTest::newRow("radical") << QString(QChar(0x2E81)) << QByteArray("\x83\x36\xC9\x34");
    // Built with an explicit count, because a string literal holding only a NUL would give an
    // empty QByteArray.
    QTest::newRow("nul byte") << QString(QChar(0)) << QByteArray(1, '\0');
}

void TestCodePage::roundTrip()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(EncodeCodePage936(text), bytes);
    // Decoding the same bytes must give the text back, so every row is a lossless round trip.
    QCOMPARE(DecodeCodePage936(bytes), text);
}

void TestCodePage::everyCharacterSurvivesAWriteAndARead()
{
    QString all;
    // Steps by 1 through the BMP and by 97 above it, which keeps the string small while still
    // visiting every four-byte range. Surrogates are skipped, because a lone one is written as
    // U+FFFD and would not come back.
    for (char32_t c = 1; c <= 0x10FFFF; c += (c < 0x10000 ? 1 : 97)) {
        if (c >= 0xD800 && c <= 0xDFFF)
            continue;
        all += QString::fromUcs4(&c, 1);
    }
    // The 97 step stops at U+10FFFA, since 0x10000 + 97 × 10810 = 0x10FFFA and the next step
    // passes U+10FFFF, so the last scalar value is added here.
    const char32_t last = 0x10FFFF;
    all += QString::fromUcs4(&last, 1);

    const QByteArray bytes = EncodeCodePage936(all);
    const QString back = DecodeCodePage936(bytes);
    // Sizes are in UTF-16 units, so every character above the BMP counts two on both sides.
    QCOMPARE(back.size(), all.size());
    // The comparison is unit by unit, so a failure above the BMP is reported as a surrogate half
    // rather than the full code point.
    for (qsizetype i = 0; i < all.size(); ++i)
        if (back.at(i) != all.at(i))
            QFAIL(qPrintable(QStringLiteral("U+%1 came back as U+%2")
                                 .arg(all.at(i).unicode(), 4, 16, QLatin1Char('0'))
                                 .arg(back.at(i).unicode(), 4, 16, QLatin1Char('0'))));
}

void TestCodePage::codePage936BytesStayByteForByte()
{
    QByteArray singles;
    for (int b = 0; b < 0x80; ++b)
        singles.append(char(b));
    // Besides ASCII, 0x80 and 0xFF are the only single bytes the round-trip table gives a meaning
    // to.
    singles.append('\x80').append('\xFF');
    QCOMPARE(EncodeCodePage936(DecodeCodePage936(singles)), singles);

    int pairs = 0;
    for (int lead = 0x81; lead <= 0xFE; ++lead) {
        // The trail range 0x40 to 0xFE, minus 0x7F, gives 190 values for each of the 126 lead
        // bytes.
        for (int trail = 0x40; trail <= 0xFE; ++trail) {
            if (trail == 0x7F)
                continue;
            const QByteArray pair = QByteArray(1, char(lead)) + char(trail);
            const QString text = DecodeCodePage936(pair);
            QCOMPARE(text.size(), 1);
            // A pair that decodes to exactly one character other than U+FFFD shows the decoder
            // took both bytes as one valid character.
            QVERIFY(text.at(0) != QChar(0xFFFD));
            QCOMPARE(EncodeCodePage936(text), pair);
            ++pairs;
        }
    }
    // 126 × 190 = 23940 pairs, which confirms that no lead byte or trail byte was skipped.
    QCOMPARE(pairs, 126 * 190);
}

void TestCodePage::badBytes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");

    const QString bad(QChar(0xFFFD));
    QTest::newRow("lead byte cut off at the end") << QByteArray("A\xCB") << QString(u'A') + bad;
    QTest::newRow("lead cut off after a character")
        << QByteArray("\xCB\xCE\xCC") << QStringLiteral("宋") + bad;
    QTest::newRow("lead before a line feed") << QByteArray("\x81\n") << bad + QStringLiteral("\n");
    QTest::newRow("lead before DEL") << QByteArray("\x81\x7F") << bad + QChar(0x7F);
    QTest::newRow("lead before 0xFF") << QByteArray("\x81\xFF") << bad + QChar(0xF8F5);
    QTest::newRow("four-byte cut off")
        << QByteArray("\x81\x30\x81") << bad + QStringLiteral("0") + bad;
    // A lead that cannot start a valid two-byte or four-byte sequence becomes a single U+FFFD. The
    // bytes after it are read again on their own, here as plain ASCII.
    QTest::newRow("four-byte with a bad third byte")
        << QByteArray("\x81\x30 0") << bad + QStringLiteral("0 0");
    // Each failed four-byte sequence costs only its first byte. The second byte is then read as
    // ASCII, the third becomes a lead that fails in turn, and so on.
    QTest::newRow("four-byte past the BMP part")
        << QByteArray("\x84\x31\xA5\x30") << bad + QStringLiteral("1") + bad + QStringLiteral("0");
    QTest::newRow("four-byte past U+10FFFF")
        << QByteArray("\xE3\x32\x9A\x36") << bad + QStringLiteral("2") + bad + QStringLiteral("6");
    QTest::newRow("four-byte in the unused leads")
        << QByteArray("\x85\x30\x81\x30") << bad + QStringLiteral("0") + bad + QStringLiteral("0");
}

void TestCodePage::badBytes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QCOMPARE(DecodeCodePage936(bytes), text);
}

void TestCodePage::loneSurrogateIsWrittenAsReplacement()
{
    const QString text = QStringLiteral("a") + QChar(0xD800) + QStringLiteral("b");
    // The split literal keeps the final b from joining the \x37 escape.
    QCOMPARE(EncodeCodePage936(text), QByteArray("a\x84\x31\xA4\x37" "b"));
}

QTEST_GUILESS_MAIN(TestCodePage)
#include "tst_codepage.moc"
