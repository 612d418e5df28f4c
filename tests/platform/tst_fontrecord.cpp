// The font records as Qt draws them: the layout's LOGFONTA and the font dialog's
// FontDescriptor go through one conversion, so a weight or a style means the same in
// both, and a face that is not installed gets a stand-in that keeps columns aligned.
#include "platform/fontrecord.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QtTest>

using platform::FontDescriptor;
using platform::LogFont;

namespace {

// An installed face without Chinese characters of its own: whatever stands in for a
// missing face, it is not this one.
QString installedLatinFace()
{
    for (const QString &family : QFontDatabase::families()) {
        if (!QFontDatabase::writingSystems(family).contains(QFontDatabase::SimplifiedChinese))
            return family;
    }
    return QString();
}

bool hasHalfWidthLatin(const QFont &font)
{
    const QFontMetricsF metrics(font);
    const qreal letter = metrics.horizontalAdvance(u'a');
    return letter > 0 && metrics.horizontalAdvance(u'W') == letter && metrics.horizontalAdvance(u'中') == 2 * letter;
}

} // namespace

class TestFontRecord : public QObject
{
    Q_OBJECT
private slots:
    void logFont_data();
    void logFont();
    void descriptor_data();
    void descriptor();
    void boldMeansTheSameInBothRecords();
    void songTiOrItsStandInHasHalfWidthLetters();
    void dialogChoiceComesBackUnchanged();
};

void TestFontRecord::logFont_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("weight");
    QTest::addColumn<bool>("styled"); // italic, underline and strike-out together
    QTest::addColumn<int>("expectedPixels");
    QTest::addColumn<int>("expectedWeight");

    QTest::newRow("edit boxes: 16-pixel characters, normal") << -16 << 400 << false << 16 << int(QFont::Normal);
    QTest::newRow("catalogue menu: 12-pixel characters") << -12 << 400 << false << 12 << int(QFont::Normal);
    QTest::newRow("bold, styled") << -12 << 700 << true << 12 << int(QFont::Bold);
    QTest::newRow("a light weight stays light") << -12 << 300 << false << 12 << int(QFont::Light);
    QTest::newRow("beyond the scale: clamped") << -12 << 5000 << false << 12 << 1000;
    QTest::newRow("positive height taken as the character's") << 14 << 400 << false << 14 << int(QFont::Normal);
}

void TestFontRecord::logFont()
{
    QFETCH(int, height);
    QFETCH(int, weight);
    QFETCH(bool, styled);
    QFETCH(int, expectedPixels);
    QFETCH(int, expectedWeight);

    LogFont record;
    record.faceName = installedLatinFace();
    record.height = height;
    record.weight = weight;
    record.italic = record.underline = record.strikeOut = styled;
    const QFont font = platform::ToQFont(record);
    QCOMPARE(font.family(), record.faceName);
    QCOMPARE(font.pixelSize(), expectedPixels);
    QCOMPARE(int(font.weight()), expectedWeight);
    QCOMPARE(font.italic(), styled);
    QCOMPARE(font.underline(), styled);
    QCOMPARE(font.strikeOut(), styled);
}

void TestFontRecord::descriptor_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<QList<int>>("flags");
    QTest::newRow("as a new descriptor") << 9 << QList<int>{0, 0, 0, 0};
    QTest::newRow("bold") << 15 << QList<int>{1, 0, 0, 0};
    QTest::newRow("italic, underlined, struck out") << 11 << QList<int>{0, 1, 1, 1};
    QTest::newRow("any non-zero flag is on") << 11 << QList<int>{-1, 2, 0, 0};
}

void TestFontRecord::descriptor()
{
    QFETCH(int, size);
    QFETCH(QList<int>, flags);

    FontDescriptor record;
    record.faceName = installedLatinFace();
    record.size = size;
    record.styleFlags = {{flags[0], flags[1], flags[2], flags[3]}};
    const QFont font = platform::ToQFont(record);
    QCOMPARE(font.family(), record.faceName);
    QCOMPARE(font.pointSize(), size);
    QCOMPARE(font.bold(), flags[0] != 0);
    QCOMPARE(font.italic(), flags[1] != 0);
    QCOMPARE(font.underline(), flags[2] != 0);
    QCOMPARE(font.strikeOut(), flags[3] != 0);
}

void TestFontRecord::boldMeansTheSameInBothRecords()
{
    for (const bool bold : {false, true}) {
        LogFont logFont;
        logFont.weight = bold ? 700 : 400;
        FontDescriptor descriptor;
        descriptor.styleFlags[0] = bold ? 1 : 0;
        QCOMPARE(platform::ToQFont(logFont).weight(), platform::ToQFont(descriptor).weight());
    }
}

void TestFontRecord::songTiOrItsStandInHasHalfWidthLetters()
{
    // Where 宋体 is missing, as on the test machines, what stands in has its proportions.
    const QFont fromLayout = platform::ToQFont(LogFont());
    QVERIFY2(hasHalfWidthLatin(fromLayout), qPrintable(fromLayout.family()));
    QCOMPARE(fromLayout.pixelSize(), 16);
    // Both records of one face get one stand-in.
    QCOMPARE(platform::ToQFont(FontDescriptor()).family(), fromLayout.family());
}

void TestFontRecord::dialogChoiceComesBackUnchanged()
{
    QFont chosen(installedLatinFace());
    chosen.setPointSize(13);
    chosen.setBold(true);
    chosen.setUnderline(true);
    const FontDescriptor record = platform::ToFontDescriptor(chosen);
    QCOMPARE(record.reserved, 0);
    QCOMPARE(record.styleFlags, (std::array<int, 4>{{1, 0, 1, 0}}));
    QCOMPARE(record.size, 13);
    QCOMPARE(record.faceName, chosen.family());
    QCOMPARE(platform::ToQFont(record), chosen);
}

QTEST_MAIN(TestFontRecord)
#include "tst_fontrecord.moc"
