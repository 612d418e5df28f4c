// Icon pictures keep their transparency, which Qt's own reader loses for 24-bit icons.
#include "platform/icoimage.h"

#include <QTest>
#include <QtEndian>

using platform::IcoFault;

namespace platform {
// A failing row names both reasons in words.
char *toString(IcoFault fault)
{
    // QTest finds a toString overload in the type's namespace to print a failed QCOMPARE and frees
    // the result with delete[], so the text is copied with qstrdup.
    return qstrdup(ToText(fault));
}
} // namespace platform

namespace {

// Both writers store little-endian: the low byte first, and put32 writes the low 16 bits before
// the high ones.
void put16(QByteArray &b, quint16 v) { b.append(char(v & 0xFF)).append(char(v >> 8)); }
void put32(QByteArray &b, quint32 v) { put16(b, quint16(v & 0xFFFF)); put16(b, quint16(v >> 16)); }

// A 2 x 2, 24-bit icon: top-left red, top-right transparent, bottom row green and blue.
QByteArray tinyIcon()
{
    QByteArray b;
    // Six bytes of header and one 16-byte entry put the picture at offset 6 + 16 = 22; the
    // malformed rows patch the entry's size at byte 14 and its offset at byte 18.
    put16(b, 0); put16(b, 1); put16(b, 1);
    b.append(char(2)).append(char(2)).append(char(0)).append(char(0));
    put16(b, 1); put16(b, 24);
    // 40 bytes of bitmap header, two colour rows of 6 pixel bytes plus 2 padding bytes, and two
    // mask rows of 4 bytes: 40 + 16 + 8 = 64.
    const quint32 dataSize = 40 + 2 * 8 + 2 * 4;
    put32(b, dataSize); put32(b, 22);
    put32(b, 40); put32(b, 2); put32(b, 4); put16(b, 1); put16(b, 24); put32(b, 0); put32(b, 16);
    for (int i = 0; i < 4; ++i) put32(b, 0);
    // colour rows, bottom first: green, blue; then top: red, black (transparent)
    b.append(QByteArray::fromHex("00ff00ff0000" "0000")); // bottom row + 2 padding bytes
    b.append(QByteArray::fromHex("0000ff000000" "0000"));  // top row + padding
    // mask rows, bottom first
    b.append(QByteArray::fromHex("00000000"));
    // The top row's mask comes last because rows run bottom first; it is the only row with a bit
    // set, matching the transparent top-right pixel the test expects.
    b.append(QByteArray::fromHex("40000000"));
    return b;
}

} // namespace

class TestIcoImage : public QObject
{
    Q_OBJECT
private slots:
    void maskMakesPixelsTransparent();
    void malformed_data();
    void malformed();
    void builtInTrayIcon();
};

void TestIcoImage::maskMakesPixelsTransparent()
{
    const QImage image = platform::DecodeIcoImage(tinyIcon());
    QCOMPARE(image.size(), QSize(2, 2));
    QCOMPARE(image.pixel(0, 0), qRgba(255, 0, 0, 255));
    QCOMPARE(qAlpha(image.pixel(1, 0)), 0);
    QCOMPARE(image.pixel(0, 1), qRgba(0, 255, 0, 255));
    QCOMPARE(image.pixel(1, 1), qRgba(0, 0, 255, 255));
}

void TestIcoImage::malformed_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<IcoFault>("fault");
    const QByteArray good = tinyIcon();
    QTest::newRow("empty") << QByteArray() << IcoFault::DirectoryCutShort;
    QTest::newRow("directory only") << good.left(6) << IcoFault::DirectoryCutShort;
    // Dropping 5 bytes removes the last 4-byte mask row and one byte before it, so the declared
    // size reaches past the end.
    QTest::newRow("cut in the pixels") << good.left(good.size() - 5) << IcoFault::ImagePastEnd;
    QByteArray farOffset = good;
    qToLittleEndian<quint32>(0x7FFFFFF0u, farOffset.data() + 18);
    QTest::newRow("offset past the end") << farOffset << IcoFault::ImageOffsetOutside;
    QByteArray offsetInDirectory = good;
    // Offset 6 points into the directory entry itself, inside the first 22 bytes, and counts as
    // outside just as a far offset does.
    qToLittleEndian<quint32>(6u, offsetInDirectory.data() + 18);
    QTest::newRow("offset inside the directory") << offsetInDirectory
                                                 << IcoFault::ImageOffsetOutside;
    QByteArray hugeSize = good;
    qToLittleEndian<quint32>(0xFFFFFFFFu, hugeSize.data() + 14);
    QTest::newRow("size past the end") << hugeSize << IcoFault::ImagePastEnd;
    QByteArray wrongType = good;
    wrongType[2] = 2;
    QTest::newRow("a cursor, not an icon") << wrongType << IcoFault::NotAnIcon;
}

void TestIcoImage::malformed()
{
    QFETCH(QByteArray, bytes);
    QFETCH(IcoFault, fault);
    QCOMPARE(platform::ParseIcoImage(bytes).fault, fault);
    QVERIFY(platform::DecodeIcoImage(bytes).isNull());
}

void TestIcoImage::builtInTrayIcon()
{
    // The icon comes from the Qt resource system, so the resource must be built into the test
    // binary.
    QFile file(QStringLiteral(":/tray/trayicon.ico"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QImage image = platform::DecodeIcoImage(file.readAll());
    QCOMPARE(image.size(), QSize(16, 16));
    int transparent = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            transparent += qAlpha(image.pixel(x, y)) == 0;
    // Counting fully transparent pixels checks that the mask reached the decoded image, not just
    // the colours.
    QCOMPARE(transparent, 96);
}

QTEST_GUILESS_MAIN(TestIcoImage)
#include "tst_icoimage.moc"
