// The tray icon file, read field by field as the desktop reads it. Its size is asserted
// here and nowhere else.
#include "shell/traystate.h"

#include <QImage>
#include <QRect>
#include <QtTest>

namespace {

quint32 readLittleEndian(const QByteArray &bytes, int offset, int size)
{
    quint32 value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | quint8(bytes.at(offset + i));
    return value;
}

constexpr int kColourOffset = 22 + 40;
constexpr int kMaskOffset = kColourOffset + 16 * 16 * 3;

// Pixels count from the top left; the file stores its rows bottom first.
QRgb colourAt(const QByteArray &bytes, int x, int y)
{
    const int at = kColourOffset + (15 - y) * 48 + x * 3;
    return qRgb(quint8(bytes.at(at + 2)), quint8(bytes.at(at + 1)), quint8(bytes.at(at)));
}

bool transparentAt(const QByteArray &bytes, int x, int y)
{
    const quint8 byte = quint8(bytes.at(kMaskOffset + (15 - y) * 4 + x / 8));
    return byte & (0x80 >> (x % 8));
}

enum class Expect { Red, Pale, Transparent };

} // namespace

Q_DECLARE_METATYPE(Expect)

class TestTrayIconImage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void headerFields_data();
    void headerFields();
    void maskAndColoursAgree();
    void picture_data();
    void picture();
    void decodesAsA16By16Image();

private:
    QByteArray m_bytes;
};

void TestTrayIconImage::initTestCase()
{
    m_bytes = shell::TrayIconImage();
    QCOMPARE(m_bytes.size(), 894);
}

void TestTrayIconImage::headerFields_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("size");
    QTest::addColumn<quint32>("value");
    // Icon directory.
    QTest::newRow("reserved") << 0 << 2 << 0u;
    QTest::newRow("type: icon") << 2 << 2 << 1u;
    QTest::newRow("image count") << 4 << 2 << 1u;
    // Its entry.
    QTest::newRow("entry width") << 6 << 1 << 16u;
    QTest::newRow("entry height") << 7 << 1 << 16u;
    QTest::newRow("entry colour count") << 8 << 1 << 0u;
    QTest::newRow("entry reserved") << 9 << 1 << 0u;
    QTest::newRow("entry planes") << 10 << 2 << 1u;
    QTest::newRow("entry bits per pixel") << 12 << 2 << 24u;
    QTest::newRow("entry image size") << 14 << 4 << 872u;
    QTest::newRow("entry image offset") << 18 << 4 << 22u;
    // BITMAPINFOHEADER.
    QTest::newRow("header size") << 22 << 4 << 40u;
    QTest::newRow("width") << 26 << 4 << 16u;
    QTest::newRow("height: colour and mask rows") << 30 << 4 << 32u;
    QTest::newRow("planes") << 34 << 2 << 1u;
    QTest::newRow("bits per pixel") << 36 << 2 << 24u;
    QTest::newRow("compression") << 38 << 4 << 0u;
    QTest::newRow("colour data size") << 42 << 4 << 768u;
    QTest::newRow("x resolution") << 46 << 4 << 0u;
    QTest::newRow("y resolution") << 50 << 4 << 0u;
    QTest::newRow("palette colours used") << 54 << 4 << 0u;
    QTest::newRow("palette colours important") << 58 << 4 << 0u;
}

void TestTrayIconImage::headerFields()
{
    QFETCH(int, offset);
    QFETCH(int, size);
    QFETCH(quint32, value);
    QCOMPARE(readLittleEndian(m_bytes, offset, size), value);
}

void TestTrayIconImage::maskAndColoursAgree()
{
    int transparent = 0;
    for (int y = 0; y < 16; ++y) {
        // Only the first two bytes of a mask row hold bits; the other two fill it out.
        const int row = kMaskOffset + (15 - y) * 4;
        QCOMPARE(int(m_bytes.at(row + 2)), 0);
        QCOMPARE(int(m_bytes.at(row + 3)), 0);
        for (int x = 0; x < 16; ++x) {
            const QRgb c = colourAt(m_bytes, x, y);
            const QString where = QStringLiteral("(%1, %2)").arg(x).arg(y);
            if (transparentAt(m_bytes, x, y)) {
                ++transparent;
                // Black under the mask, so that nothing shows through where it is set.
                QVERIFY2(c == qRgb(0, 0, 0), qPrintable(where));
            } else {
                // Red, or red blended with white: 255, n, n with n at most 215.
                QVERIFY2(qRed(c) == 255 && qGreen(c) == qBlue(c) && qGreen(c) <= 215, qPrintable(where));
            }
        }
    }
    QCOMPARE(transparent, 96);
}

void TestTrayIconImage::picture_data()
{
    QTest::addColumn<QRect>("area");
    QTest::addColumn<Expect>("expect");
    // The five squares, away from their pale edges.
    QTest::newRow("top-left square") << QRect(2, 2, 2, 2) << Expect::Red;
    QTest::newRow("top-right square") << QRect(12, 2, 2, 2) << Expect::Red;
    QTest::newRow("centre square") << QRect(7, 7, 2, 2) << Expect::Red;
    QTest::newRow("bottom-right square") << QRect(12, 12, 2, 2) << Expect::Red;
    QTest::newRow("bottom-left square") << QRect(2, 13, 2, 1) << Expect::Red;
    // The light cells of the checker.
    QTest::newRow("top middle") << QRect(6, 0, 4, 5) << Expect::Transparent;
    QTest::newRow("middle left") << QRect(0, 6, 5, 4) << Expect::Transparent;
    QTest::newRow("middle right") << QRect(11, 6, 5, 4) << Expect::Transparent;
    QTest::newRow("bottom middle") << QRect(6, 11, 4, 5) << Expect::Transparent;
    // The edges of the centre and right-hand squares joined into lines.
    QTest::newRow("row 5") << QRect(4, 5, 12, 1) << Expect::Pale;
    QTest::newRow("row 10") << QRect(4, 10, 12, 1) << Expect::Pale;
    QTest::newRow("column 10") << QRect(10, 0, 1, 16) << Expect::Pale;
}

void TestTrayIconImage::picture()
{
    QFETCH(QRect, area);
    QFETCH(Expect, expect);
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QString where = QStringLiteral("(%1, %2)").arg(x).arg(y);
            const QRgb c = colourAt(m_bytes, x, y);
            switch (expect) {
            case Expect::Red:
                QVERIFY2(!transparentAt(m_bytes, x, y) && c == qRgb(255, 0, 0), qPrintable(where));
                break;
            case Expect::Pale:
                QVERIFY2(!transparentAt(m_bytes, x, y) && qRed(c) == 255 && qGreen(c) >= 1 && qGreen(c) <= 215,
                         qPrintable(where));
                break;
            case Expect::Transparent:
                QVERIFY2(transparentAt(m_bytes, x, y), qPrintable(where));
                break;
            }
        }
}

void TestTrayIconImage::decodesAsA16By16Image()
{
    // The tray and the window's icon hand these bytes to Qt's icon reader.
    const QImage image = QImage::fromData(m_bytes, "ICO");
    QVERIFY(!image.isNull());
    QCOMPARE(image.size(), QSize(16, 16));
    QCOMPARE(QColor(image.pixel(7, 7)), QColor(255, 0, 0));
}

QTEST_MAIN(TestTrayIconImage)
#include "tst_trayiconimage.moc"
