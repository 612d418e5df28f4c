// The little-endian reader and writer that every stored binary form goes through.
#include "bytes/bytereader.h"
#include "bytes/bytewriter.h"

#include <QTest>

using bytes::ByteReader;
using bytes::ByteWriter;
using bytes::ReadFault;

namespace {

// Hex written with blanks for readability: the spaces are dropped before decoding, so "ab 3412"
// gives the three bytes ab, 34, 12.
QByteArray Hex(const char *spaced)
{
    return QByteArray::fromHex(QByteArray(spaced).replace(' ', ""));
}

// Which read a readPastTheEnd row tries.
enum class Read { U8, U16, U32, FiveBytes, NegativeRun };

} // namespace

class TestByteReader : public QObject
{
    Q_OBJECT

private slots:
    void writesLittleEndian();
    void readsBackWhatItWrote();
    void readPastTheEnd_data();
    void readPastTheEnd();
    void stoppedReaderReadsNothingMore();
    void countMustFitTheBytesLeft_data();
    void countMustFitTheBytesLeft();
};

void TestByteReader::writesLittleEndian()
{
    QByteArray out;
    ByteWriter w(out);
    w.u8(0xAB);
    w.u16(0x1234);
    w.i16(-2);
    w.u32(0xDEADBEEF);
    w.i32(-1);
    w.bytes("MITL");
    w.zeros(3);
    // Each value comes out low byte first, e.g. 0x1234 as 34 12 and -2 as fe ff in two's
    // complement; bytes and zeros add their bytes unchanged.
    QCOMPARE(out.toHex(' '), Hex("ab 3412 feff efbeadde ffffffff 4d49544c 000000").toHex(' '));
}

void TestByteReader::readsBackWhatItWrote()
{
    QByteArray block;
    ByteWriter w(block);
    w.u8(0xFF);
    w.u16(0xFFFF);
    w.i16(-32768);
    w.u32(0xFFFFFFFF);
    // Written this way because the literal 2147483648 does not fit an int.
    w.i32(-2147483647 - 1);
    w.bytes("tail");

    ByteReader in(block);
    QCOMPARE(in.u8(), quint8(0xFF));
    QCOMPARE(in.u16(), quint16(0xFFFF));
    QCOMPARE(in.i16(), qint16(-32768));
    QCOMPARE(in.u32(), 0xFFFFFFFFu);
    QCOMPARE(in.i32(), qint32(-2147483647 - 1));
    QCOMPARE(in.left(), 4);
    QCOMPARE(in.bytes(4), QByteArrayView("tail"));
    // Having read everything, the position reaches the block's size and nothing is left.
    QCOMPARE(in.position(), block.size());
    QCOMPARE(in.left(), 0);
    QVERIFY(in.ok());
}

void TestByteReader::readPastTheEnd_data()
{
    QTest::addColumn<QByteArray>("block");
    QTest::addColumn<Read>("read");
    QTest::addColumn<ReadFault>("fault");

    QTest::newRow("u8 of nothing") << QByteArray() << Read::U8 << ReadFault::FieldCutShort;
    QTest::newRow("u16 of one byte") << Hex("01") << Read::U16 << ReadFault::FieldCutShort;
    QTest::newRow("u32 of three bytes") << Hex("010203") << Read::U32 << ReadFault::FieldCutShort;
    // Five bytes from four and a skip of -1 both count as running past the end, not as a cut
    // field.
    QTest::newRow("run of five in four") << Hex("01020304") << Read::FiveBytes
                                         << ReadFault::RunPastEnd;
    QTest::newRow("run of negative size") << Hex("01020304") << Read::NegativeRun
                                          << ReadFault::RunPastEnd;
}

void TestByteReader::readPastTheEnd()
{
    QFETCH(QByteArray, block);
    QFETCH(Read, read);
    QFETCH(ReadFault, fault);

    ByteReader in(block);
    switch (read) {
    // A failed read gives zero, an empty run or false.
    case Read::U8: QCOMPARE(in.u8(), quint8(0)); break;
    case Read::U16: QCOMPARE(in.u16(), quint16(0)); break;
    case Read::U32: QCOMPARE(in.u32(), 0u); break;
    case Read::FiveBytes: QVERIFY(in.bytes(5).isEmpty()); break;
    case Read::NegativeRun: QVERIFY(!in.skip(-1)); break;
    }
    QCOMPARE(in.fault(), fault);
    QVERIFY(!in.ok());
    // Nothing was taken: the bytes are still there, but the reader has stopped.
    QCOMPARE(in.position(), 0);
    QCOMPARE(in.left(), block.size());
}

void TestByteReader::stoppedReaderReadsNothingMore()
{
    ByteReader in(Hex("0102 0304"));
    // This first read fails. Every later read, even skip(0) and a count, fails too and yields
    // zero.
    QCOMPARE(in.bytes(5).size(), 0);
    QCOMPARE(in.u16(), quint16(0));
    QCOMPARE(in.u8(), quint8(0));
    QVERIFY(!in.skip(0));
    QCOMPARE(in.count(1), 0u);
    // The first fault is the one that counts.
    QCOMPARE(in.fault(), ReadFault::RunPastEnd);
}

void TestByteReader::countMustFitTheBytesLeft_data()
{
    QTest::addColumn<QByteArray>("block");
    QTest::addColumn<quint32>("count");
    QTest::addColumn<ReadFault>("fault");

    // Records of at least 4 bytes each.
    QTest::newRow("none") << Hex("00000000") << 0u << ReadFault::None;
    // count(4) reads a 32-bit count and wants count times 4 bytes left after it: two records fit
    // the 8 bytes exactly, but not 7.
    QTest::newRow("two in exactly eight") << Hex("02000000 0000000000000000") << 2u
                                          << ReadFault::None;
    QTest::newRow("two in seven") << Hex("02000000 00000000000000") << 0u
                                  << ReadFault::CountPastEnd;
    // 0xffffffff records of 4 bytes could never fit the 4 bytes left; a failed count reads as 0.
    QTest::newRow("four billion in four") << Hex("ffffffff 00000000") << 0u
                                          << ReadFault::CountPastEnd;
    // Only three bytes: the count field itself is cut short.
    QTest::newRow("count cut short") << Hex("020000") << 0u << ReadFault::FieldCutShort;
}

void TestByteReader::countMustFitTheBytesLeft()
{
    QFETCH(QByteArray, block);
    QFETCH(quint32, count);
    QFETCH(ReadFault, fault);

    ByteReader in(block);
    QCOMPARE(in.count(4), count);
    QCOMPARE(in.fault(), fault);
}

// No GUI class is used, so no GUI application is created.
QTEST_GUILESS_MAIN(TestByteReader)
#include "tst_bytereader.moc"
