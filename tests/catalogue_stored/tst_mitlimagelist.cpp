/*
 * Tests the reader and writer of the MITL image list container: a 36-byte header, a 32-bit colour
 * bitmap, a 1-bit mask bitmap when flags bit 0 is set, and a trailer. Fixture and build assemble
 * such blocks field by field, with pixels set by colourAt and maskedAt from their position. This
 * lets readsValidLayouts predict every picture through expectedPicture, and lets
 * rejectsMalformedBlocks bend one field or cut the block at a chosen byte and expect a given
 * ImageListFault. Other tests check that the three built-in lists read and rewrite unchanged, the
 * slot layout fromPictures stores, and that pictures read back as storedFormOf predicts.
 */
#include "catalogue/stored/builtinimagelists.h"
#include "catalogue/stored/mitlimagelist.h"

#include <QtEndian>
#include <QtTest>

using catalogue::ImageListFault;
using catalogue::MitlImageList;

namespace catalogue {
// A failing row names both reasons in words.
char *toString(ImageListFault fault)
{
    // Heap copy for QTest, which frees it after printing a failed comparison of two faults.
    return qstrdup(ToText(fault));
}
} // namespace catalogue

namespace {

// A container assembled field by field, independently of the program's writer, so that
// each header value can be bent on its own. Picture pixels follow a formula of their
// position so that any misplaced row, column or slot shows.
struct BitmapFields
{
    // Written as given into the file header; the readsValidLayouts rows expect any value to be
    // accepted.
    quint32 bfSize;
    // Offset of the pixels from the bitmap's own start; values above 54, or 62 for the mask, leave
    // a gap that appendBitmap fills with 0xAB.
    quint32 offBits;
    qint32 extraWidth = 0;  // beyond 4 x image width
    qint32 extraHeight = 0; // beyond slot rows x image height
    // 32 for colour and 1 for the mask in a valid block; other values only exercise the reader's
    // refusal.
    quint16 bitCount;
};

struct Fixture
{
    QByteArray tag = "MITL";
    quint16 magic = 0x4C49;
    quint16 version = 0x0101;
    // Defaults of 5 pictures of 3 x 2 in 6 slots give two slot rows and bitmaps of 12 x 4 pixels.
    quint16 count = 5;
    quint16 capacity = 6;
    quint16 width = 3;
    quint16 height = 2;
    // Bit 0 makes build append the mask bitmap; 0x1020 leaves it out.
    quint16 flags = 0x1021;
    // bfSize and offBits of 54: the pixels follow the 14-byte file header and 40-byte info header
    // directly.
    BitmapFields colour{54, 54, 0, 0, 32};
    // 62 for the mask: its headers plus a two-entry colour table of 8 bytes.
    BitmapFields mask{62, 62, 0, 0, 1};
    // Bytes appended after the last bitmap.
    int trailerBytes = 22;

    // Four slots per bitmap row, so the defaults give 4 x 3 = 12 pixels.
    qint32 bitmapWidth(const BitmapFields &b) const { return 4 * width + b.extraWidth; }
    qint32 bitmapHeight(const BitmapFields &b) const
    {
        // Slot rows are the capacity rounded up to a multiple of four, then divided by four:
        // capacity 6 gives 2 rows, 4 pixels high at height 2; capacity 9 gives 3.
        return (capacity + 3) / 4 * height + b.extraHeight;
    }
};

QRgb colourAt(int column, int row)
{
    // Each channel is a different function of column and row, so a swapped channel, row or column
    // changes the value; qRgb keeps only the low 8 bits of each, so wide bitmaps wrap but stay
    // predictable.
    return qRgb((column + row) * 5 + 3, row * 11 + 2, column * 9 + 1);
}

// Every fourth value of column * 3 + row is masked, e.g. (0,0), (1,1) and (4,0).
bool maskedAt(int column, int row) { return (column * 3 + row) % 4 == 0; }

// Rows are padded to whole 32-bit words: 12 pixels take 4 bytes at 1 bit and 48 at 32 bits.
qint64 strideOf(qint64 width, int bits) { return (width * bits + 31) / 32 * 4; }

void appendU16(QByteArray &out, quint16 v)
{
    // Written little-endian whatever the host byte order.
    v = qToLittleEndian(v);
    out.append(reinterpret_cast<const char *>(&v), 2);
}

void appendU32(QByteArray &out, quint32 v)
{
    v = qToLittleEndian(v);
    out.append(reinterpret_cast<const char *>(&v), 4);
}

void appendBitmap(QByteArray &out, const Fixture &f, const BitmapFields &b, bool isMask)
{
    const qint32 w = f.bitmapWidth(b);
    const qint32 h = f.bitmapHeight(b);
    const qint64 stride = strideOf(w, b.bitCount);
    // File header of 14 bytes: tag, bfSize, two reserved words and bfOffBits.
    out.append("BM", 2);
    appendU32(out, b.bfSize);
    appendU32(out, 0); // both reserved words
    appendU32(out, b.offBits);
    // Info header of 40 bytes: its size, width, height, one plane, bit count, compression 0, image
    // byte size, then 16 zero bytes.
    appendU32(out, 40);
    appendU32(out, quint32(w));
    appendU32(out, quint32(h));
    appendU16(out, 1);
    appendU16(out, b.bitCount);
    appendU32(out, 0);
    appendU32(out, quint32(stride * h));
    out.append(QByteArray(16, '\0'));
    if (isMask) {
        // Two colour table entries, 0x000000 and 0xFFFFFF, bringing the mask's headers to 62
        // bytes.
        appendU32(out, 0x00000000);
        appendU32(out, 0x00FFFFFF);
    }
    // Whatever lies between the headers and the pixels must survive a round trip.
    const qsizetype headerEnd = isMask ? 62 : 54;
    // An offBits below the header end gives no gap rather than a negative size; those blocks are
    // the ones the reader must refuse.
    out.append(QByteArray(qMax<qint64>(0, b.offBits - headerEnd), '\xAB'));

    QByteArray pixels(stride * h, '\0');
    for (int storedRow = 0; storedRow < h; ++storedRow) {
        // Bitmaps are stored bottom-up, so stored row 0 holds the bitmap's last row.
        const int row = h - 1 - storedRow;
        char *line = pixels.data() + storedRow * stride;
        for (int column = 0; column < w; ++column) {
            // Other bit counts leave the pixels zero; those blocks only test the header checks.
            if (isMask && b.bitCount == 1 && maskedAt(column, row))
                line[column / 8] = char(line[column / 8] | (0x80 >> (column % 8)));
            if (!isMask && b.bitCount == 32) {
                const QRgb c = colourAt(column, row);
                // Stored in B, G, R order with the fourth byte left zero.
                line[column * 4] = char(qBlue(c));
                line[column * 4 + 1] = char(qGreen(c));
                line[column * 4 + 2] = char(qRed(c));
            }
        }
    }
    out.append(pixels);
}

QByteArray build(const Fixture &f)
{
    // Header of 36 bytes: tag, colour key, magic, version, count, capacity, a constant 4, image
    // width and height, background colour, flags, and two overlay index words.
    QByteArray out = f.tag;
    appendU32(out, 0xFF000000);
    appendU16(out, f.magic);
    appendU16(out, f.version);
    appendU16(out, f.count);
    appendU16(out, f.capacity);
    appendU16(out, 4);
    appendU16(out, f.width);
    appendU16(out, f.height);
    appendU32(out, 0x00FFFFFF);
    appendU16(out, f.flags);
    appendU32(out, 0xFFFFFFFF);
    appendU32(out, 0xFFFFFFFF);
    appendBitmap(out, f, f.colour, false);
    // The mask follows only when flags bit 0 is set.
    if (f.flags & 1)
        appendBitmap(out, f, f.mask, true);
    for (int i = 0; i < f.trailerBytes; ++i)
        out.append(char(i == 0 ? 0 : i)); // not all zero: the trailer is kept as read
    return out;
}

QImage expectedPicture(const Fixture &f, int k)
{
    QImage image(f.width, f.height, QImage::Format_ARGB32);
    for (int y = 0; y < f.height; ++y) {
        for (int x = 0; x < f.width; ++x) {
            // Picture k takes slot column k % 4 and slot row k / 4, counted from the top; with 3 x
            // 2 pictures, k = 5 starts at column 3, row 2.
            const int column = (k % 4) * f.width + x;
            const int row = (k / 4) * f.height + y;
            const bool masked = (f.flags & 1) && maskedAt(column, row);
            // Masked pixels keep their colour with alpha 0, and all others are opaque; without a
            // mask every pixel is opaque.
            image.setPixel(x, y, (colourAt(column, row) & 0xFFFFFF) | (masked ? 0 : 0xFF000000));
        }
    }
    return image;
}

quint32 u32At(const QByteArray &bytes, qsizetype offset)
{
    return qFromLittleEndian<quint32>(bytes.constData() + offset);
}

// What a picture should read back as: opaque below the threshold of transparency,
// masked pixels white and transparent.
QImage storedFormOf(const QImage &picture)
{
    QImage out = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            line[x] = qAlpha(line[x]) < 128 ? qRgba(255, 255, 255, 0) : (line[x] | 0xFF000000);
    }
    return out;
}

} // namespace

class TestMitlImageList : public QObject
{
    Q_OBJECT

private slots:
    void builtInLists_data();
    void builtInLists();
    void entryAndGroupListsShareTheStockPictures();
    void readsValidLayouts_data();
    void readsValidLayouts();
    void rejectsMalformedBlocks_data();
    void rejectsMalformedBlocks();
    void storedSlotLayout();
    void fromPicturesReadsBack();
};

// The built-in lists' sizes are asserted here and nowhere else.
void TestMitlImageList::builtInLists_data()
{
    QTest::addColumn<QByteArray>("block");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("capacity");
    QTest::addColumn<QSize>("imageSize");

    QTest::newRow("entry icons") << catalogue::EntryIconListBlock() << 206094 << 203 << 207
                                 << QSize(16, 15);
    QTest::newRow("group icons") << catalogue::GroupIconListBlock() << 170454 << 166 << 169
                                 << QSize(16, 15);
    QTest::newRow("default list") << catalogue::DefaultImageListBlock() << 33966 << 1 << 6
                                  << QSize(32, 32);
}

void TestMitlImageList::builtInLists()
{
    QFETCH(QByteArray, block);
    QFETCH(int, size);
    QFETCH(int, count);
    QFETCH(int, capacity);
    QFETCH(QSize, imageSize);

    QCOMPARE(block.size(), size);
    const std::optional<MitlImageList> list = MitlImageList::read(block);
    QVERIFY(list);
    QCOMPARE(list->count(), count);
    QCOMPARE(list->capacity(), capacity);
    QCOMPARE(list->imageSize(), imageSize);
    // Writing the list again gives the built-in block byte for byte.
    QCOMPARE(list->write(), block);

    // bfSize holds only the header sizes although the bitmaps are far larger.
    const qsizetype colourPixels = u32At(block, 36 + 34);
    QCOMPARE(u32At(block, 36 + 2), 54u);
    QCOMPARE(u32At(block, 36 + 54 + colourPixels + 2), 62u);
    // Each built-in list ends in a 22-byte trailer of zeros.
    QCOMPARE(block.right(22), QByteArray(22, '\0'));

    for (int k = 0; k < count; ++k) {
        const QImage picture = list->picture(k);
        QCOMPARE(picture.size(), imageSize);
        bool drawsSomething = false;
        // Each picture needs at least one opaque pixel, so a misplaced slot that reads back empty
        // fails.
        for (int y = 0; y < picture.height() && !drawsSomething; ++y)
            for (int x = 0; x < picture.width() && !drawsSomething; ++x)
                drawsSomething = qAlpha(picture.pixel(x, y)) == 255;
        QVERIFY2(drawsSomething, qPrintable(QStringLiteral("picture %1 is empty").arg(k)));
    }
    // An index outside 0 to count - 1 gives a null image.
    QVERIFY(list->picture(count).isNull());
    QVERIFY(list->picture(-1).isNull());
}

void TestMitlImageList::entryAndGroupListsShareTheStockPictures()
{
    const std::optional<MitlImageList> entries = MitlImageList::read(catalogue::EntryIconListBlock());
    const std::optional<MitlImageList> groups = MitlImageList::read(catalogue::GroupIconListBlock());
    QVERIFY(entries && groups);
    // Pictures below 147 must be equal in both lists; the initial catalogue's entry icons start at
    // 147.
    for (int k = 0; k < 147; ++k)
        QCOMPARE(entries->picture(k), groups->picture(k));
}

void TestMitlImageList::readsValidLayouts_data()
{
    QTest::addColumn<QByteArray>("block");
    QTest::addColumn<int>("count");

    auto add = [](const char *name, const Fixture &f) {
        // Each row carries the block and the count the reader should report.
        QTest::newRow(name) << build(f) << int(f.count);
    };
    Fixture f;
    add("stored form", f);

    f = Fixture();
    // Neither value matches the real bitmap size, so the reader must not use bfSize as a length.
    f.colour.bfSize = 0xFFFFFFFF;
    f.mask.bfSize = 0;
    add("bfSize is no length", f);

    f = Fixture();
    // Gaps of 16 and 13 bytes of 0xAB between the headers and the pixels.
    f.colour.offBits = 70;
    f.mask.offBits = 75;
    add("gap before the pixels", f);

    f = Fixture();
    // A colour bitmap of 17 x 7 instead of 12 x 4; the extra area lies outside every slot.
    f.colour.extraWidth = 5;
    f.colour.extraHeight = 3;
    f.mask.extraWidth = 29; // a wider mask row crosses a 32-bit boundary
    f.mask.extraHeight = 1;
    add("bitmaps larger than needed", f);

    f = Fixture();
    // Bit 0 cleared: no mask bitmap is written, and every picture must read fully opaque.
    f.flags = 0x1020;
    add("no mask", f);

    f = Fixture();
    f.trailerBytes = 0;
    add("no trailer", f);

    f = Fixture();
    f.trailerBytes = 100;
    add("long trailer", f);

    f = Fixture();
    f.count = 4;
    // Capacity equal to count: exactly one full slot row and no spare slot.
    f.capacity = 4;
    add("no spare slot", f);

    f = Fixture();
    f.count = 0;
    // Zero capacity and size give zero slot rows, so both bitmaps are 0 x 0 with no pixel bytes.
    f.capacity = 0;
    f.width = 0;
    f.height = 0;
    add("empty", f);

    f = Fixture();
    f.count = 9;
    f.capacity = 9;
    f.width = 13;
    f.height = 1;
    // Capacity 9 gives three slot rows, and width 13 makes both bitmaps 52 pixels wide, so a mask
    // row is 52 bits padded to two words.
    add("odd widths and three slot rows", f);
}

void TestMitlImageList::readsValidLayouts()
{
    QFETCH(QByteArray, block);
    QFETCH(int, count);

    const std::optional<MitlImageList> list = MitlImageList::read(block);
    QVERIFY(list);
    QCOMPARE(list->count(), count);
    QCOMPARE(list->write(), block);

    // Every fixture fills its bitmaps by the same formula of picture column and row, so
    // the expected pictures follow from the fields the block was built with.
    Fixture f;
    f.count = quint16(count);
    f.width = quint16(list->imageSize().width());
    f.height = quint16(list->imageSize().height());
    // Flags are read back from offset 26 so that the no-mask row expects opaque pictures; the
    // extra bitmap size of other rows does not move any slot.
    f.flags = qFromLittleEndian<quint16>(block.constData() + 26);
    for (int k = 0; k < count; ++k)
        QCOMPARE(list->picture(k), expectedPicture(f, k));
    QVERIFY(list->picture(count).isNull());
}

void TestMitlImageList::rejectsMalformedBlocks_data()
{
    QTest::addColumn<QByteArray>("block");
    QTest::addColumn<ImageListFault>("fault");

    const QByteArray good = build(Fixture());
    // 36 header bytes and 54 colour header bytes, then 12 x 4 pixels of 4 bytes: the mask starts
    // at 282.
    const qsizetype maskStart = 36 + 54 + 12 * 4 * 4; // 12 x 4 colour pixels
    // The mask's 62 header bytes, then four rows of 4 bytes, since 12 bits pad to one word.
    const qsizetype maskBitsEnd = maskStart + 62 + 4 * 4;
    // 360 plus the 22-byte trailer gives 382; if build changed size, every cut below would land
    // elsewhere.
    QVERIFY(good.size() == maskBitsEnd + 22);

    using F = ImageListFault;
    struct Cut {
        qsizetype size;
        const char *where;
        ImageListFault fault;
    };
    // A cut inside the 36-byte header gives HeaderCutShort, and one inside a bitmap's headers
    // gives that bitmap's HeadersCutShort. A cut inside its pixels gives PixelsPastEnd, and for
    // the mask that includes a cut inside its 8-byte colour table.
    const Cut cuts[] = {
        {0, "empty", F::HeaderCutShort},
        {3, "in the tag", F::HeaderCutShort},
        {6, "in the colour key", F::HeaderCutShort},
        {9, "in the magic", F::HeaderCutShort},
        {11, "in the version", F::HeaderCutShort},
        {13, "in the count", F::HeaderCutShort},
        {19, "in the image width", F::HeaderCutShort},
        {24, "in the background colour", F::HeaderCutShort},
        {33, "in the overlay indices", F::HeaderCutShort},
        {35, "one byte before the colour bitmap", F::HeaderCutShort},
        {36, "at the colour bitmap", F::ColourHeadersCutShort},
        {36 + 12, "in bfOffBits", F::ColourHeadersCutShort},
        {36 + 20, "in biWidth", F::ColourHeadersCutShort},
        {36 + 29, "in biBitCount", F::ColourHeadersCutShort},
        {36 + 53, "in biClrImportant", F::ColourHeadersCutShort},
        {36 + 54, "at the colour pixels", F::ColourPixelsPastEnd},
        {maskStart - 1, "one byte before the end of the colour pixels", F::ColourPixelsPastEnd},
        {maskStart, "at the mask bitmap", F::MaskHeadersCutShort},
        {maskStart + 53, "in the mask info header", F::MaskHeadersCutShort},
        {maskStart + 60, "in the mask colour table", F::MaskPixelsPastEnd},
        {maskBitsEnd - 1, "one byte before the end of the mask bits", F::MaskPixelsPastEnd},
    };
    for (const Cut &cut : cuts)
        QTest::addRow("cut %s", cut.where) << good.left(cut.size) << cut.fault;

    auto add = [](const char *name, const Fixture &f, ImageListFault fault) {
        QTest::newRow(name) << build(f) << fault;
    };
    Fixture f;
    // Each row changes one field from the valid default, so only that check can fail.
    f.tag = "MITK";
    add("wrong tag", f, F::WrongTag);
    f = Fixture();
    f.magic = 0x4C4A;
    add("wrong magic", f, F::WrongMagic);
    f = Fixture();
    f.version = 0x0100;
    add("wrong version", f, F::WrongVersion);
    f = Fixture();
    // Capacity 4 is below the count of 5.
    f.capacity = 4;
    add("capacity below count", f, F::CapacityBelowCount);

    f = Fixture();
    // One pixel short of four slot widths.
    f.colour.extraWidth = -1;
    add("colour bitmap too narrow", f, F::ColourTooNarrow);
    f = Fixture();
    // One row short of two slot rows of pictures.
    f.colour.extraHeight = -1;
    add("colour bitmap too low", f, F::ColourTooLow);
    f = Fixture();
    f.mask.extraWidth = -1;
    add("mask too narrow", f, F::MaskTooNarrow);
    f = Fixture();
    f.mask.extraHeight = -1;
    add("mask too low", f, F::MaskTooLow);

    f = Fixture();
    f.colour.bitCount = 24;
    add("colour of 24 bits", f, F::ColourNotThirtyTwoBits);
    f = Fixture();
    f.colour.bitCount = 1;
    add("colour of 1 bit", f, F::ColourNotThirtyTwoBits);
    f = Fixture();
    f.mask.bitCount = 32;
    add("mask of 32 bits", f, F::MaskNotOneBit);
    f = Fixture();
    f.mask.bitCount = 8;
    add("mask of 8 bits", f, F::MaskNotOneBit);

    f = Fixture();
    // 40 points inside the 54 header bytes.
    f.colour.offBits = 40;
    add("colour pixels inside the headers", f, F::ColourPixelsInHeaders);
    f = Fixture();
    // 0 points before the mask's own headers end.
    f.mask.offBits = 0;
    add("mask bits inside the headers", f, F::MaskPixelsInHeaders);

    // Header values that claim more than the block holds.
    QByteArray block = good;
    // The colour bfOffBits, 10 bytes into its file header, is set to the block's size, so the
    // pixels would start at its end.
    qToLittleEndian<quint32>(quint32(good.size()), block.data() + 36 + 10);
    QTest::newRow("colour bfOffBits past the end") << block << F::ColourPixelsPastEnd;
    block = good;
    // The largest offset for the mask pixels.
    qToLittleEndian<quint32>(0xFFFFFFFF, block.data() + maskStart + 10);
    QTest::newRow("mask bfOffBits past the end") << block << F::MaskPixelsPastEnd;
    block = good;
    // A colour biHeight of 200 rows needs 200 rows of 48 bytes, far more than the block holds.
    qToLittleEndian<qint32>(200, block.data() + 36 + 22);
    QTest::newRow("colour pixels past the end") << block << F::ColourPixelsPastEnd;
    block = good;
    // A mask biWidth of 5000 gives 628-byte rows.
    qToLittleEndian<qint32>(5000, block.data() + maskStart + 18);
    QTest::newRow("mask bits past the end") << block << F::MaskPixelsPastEnd;
    block = good;
    // Width and height both 0x7FFFFFFF make stride times height about 2^64, beyond a signed 64-bit
    // size; the row still expects ColourPixelsPastEnd.
    qToLittleEndian<qint32>(0x7FFFFFFF, block.data() + 36 + 18);
    qToLittleEndian<qint32>(0x7FFFFFFF, block.data() + 36 + 22);
    QTest::newRow("colour size overflowing 64 bits") << block << F::ColourPixelsPastEnd;

    // 65535 x 65535 images: refused by the room left, before anything is allocated.
    block = good.left(36 + 54);
    qToLittleEndian<quint16>(1, block.data() + 12);
    qToLittleEndian<quint16>(1, block.data() + 14);
    qToLittleEndian<quint16>(65535, block.data() + 18);
    qToLittleEndian<quint16>(65535, block.data() + 20);
    qToLittleEndian<qint32>(4 * 65535, block.data() + 36 + 18);
    qToLittleEndian<qint32>(65535, block.data() + 36 + 22);
    QTest::newRow("huge images") << block << F::ColourPixelsPastEnd;
}

void TestMitlImageList::rejectsMalformedBlocks()
{
    QFETCH(QByteArray, block);
    QFETCH(ImageListFault, fault);
    // Both entry points are checked: the parse result names the fault and the read gives no value.
    QCOMPARE(MitlImageList::parse(block).fault, fault);
    QVERIFY(!MitlImageList::read(block));
}

void TestMitlImageList::storedSlotLayout()
{
    // Five 2 x 3 pictures in six slots: two slot rows, bitmaps of 8 x 6 pixels.
    const QRgb colours[] = {0xFF102030, 0xFF405060, 0xFF708090, 0xFFA0B0C0, 0xFFD0E0F0};
    std::vector<QImage> pictures;
    for (QRgb c : colours) {
        QImage picture(2, 3, QImage::Format_ARGB32);
        picture.fill(c);
        pictures.push_back(picture);
    }
    pictures[0].setPixel(1, 0, qRgba(1, 2, 3, 0)); // top right of image 0 is transparent

    // Each picture fills one 2 x 3 slot, and pictures 0 to 3 make up the upper slot row.
    const QByteArray bytes = MitlImageList::fromPictures(pictures, 6, QSize(2, 3)).write();
    const int colourStride = 8 * 4;
    const int maskStride = 4;
    // 174 = 36 header + 54 colour headers + 62 mask headers + 22 trailer; colour rows take 32
    // bytes and mask rows 4, six rows each.
    QCOMPARE(bytes.size(), 174 + colourStride * 6 + maskStride * 6);

    QCOMPARE(bytes.left(8), QByteArray("MITL\x00\x00\x00\xFF", 8));
    // Same field order as build: count 5, capacity 6, width 2, height 3 and flags 0x1021 with the
    // mask present.
    QCOMPARE(bytes.mid(8, 28),
             QByteArray("\x49\x4C\x01\x01\x05\x00\x06\x00\x04\x00\x02\x00\x03\x00"
                        "\xFF\xFF\xFF\x00\x21\x10\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF",
                        28));
    QCOMPARE(u32At(bytes, 36 + 2), 54u);
    const qsizetype maskStart = 36 + 54 + colourStride * 6;
    QCOMPARE(u32At(bytes, maskStart + 2), 62u);
    // The mask's colour table as build writes it.
    QCOMPARE(bytes.mid(maskStart + 54, 8), QByteArray("\0\0\0\0\xFF\xFF\xFF\0", 8));
    QCOMPARE(bytes.right(22), QByteArray(22, '\0'));

    auto colourAtStored = [&](int column, int storedRow) {
        return bytes.mid(36 + 54 + storedRow * colourStride + column * 4, 4);
    };
    auto maskBitAtStored = [&](int column, int storedRow) {
        const uchar byte = uchar(bytes.at(maskStart + 62 + storedRow * maskStride + column / 8));
        return (byte >> (7 - column % 8)) & 1;
    };
    // Image 0 is top left, so its top row is the last stored row.
    QCOMPARE(colourAtStored(0, 5), QByteArray("\x30\x20\x10\x00", 4));
    // Stored row 3 holds the picture's bottom row: 6 - 1 - 2.
    QCOMPARE(colourAtStored(0, 3), QByteArray("\x30\x20\x10\x00", 4));
    QCOMPARE(maskBitAtStored(0, 5), 0);
    // Its transparent pixel holds white, with the mask bit set.
    QCOMPARE(colourAtStored(1, 5), QByteArray("\xFF\xFF\xFF\x00", 4));
    QCOMPARE(maskBitAtStored(1, 5), 1);
    // Image 3 ends the first slot row; image 4 starts the second, at the bottom.
    QCOMPARE(colourAtStored(6, 5), QByteArray("\xC0\xB0\xA0\x00", 4));
    // Picture 4 fills stored rows 0 to 2 of the lower slot row.
    QCOMPARE(colourAtStored(0, 0), QByteArray("\xF0\xE0\xD0\x00", 4));
    QCOMPARE(colourAtStored(1, 2), QByteArray("\xF0\xE0\xD0\x00", 4));
    // Spare slots 5 to 7: black, drawn.
    for (int storedRow = 0; storedRow < 3; ++storedRow) {
        for (int column = 2; column < 8; ++column) {
            QCOMPARE(colourAtStored(column, storedRow), QByteArray(4, '\0'));
            QCOMPARE(maskBitAtStored(column, storedRow), 0);
        }
    }
}

void TestMitlImageList::fromPicturesReadsBack()
{
    // Alpha at and around the threshold of transparency, and colours in every channel.
    std::vector<QImage> pictures;
    // Alpha cycles through six values by x + y + k, so each 5 x 4 picture has pixels on both sides
    // of 128.
    const int alphas[] = {0, 1, 127, 128, 200, 255};
    for (int k = 0; k < 7; ++k) {
        QImage picture(5, 4, QImage::Format_ARGB32);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 5; ++x)
                picture.setPixel(x, y, qRgba(x * 50 + k, y * 60, 255 - k * 30,
                                             alphas[(x + y + k) % 6]));
        pictures.push_back(picture);
    }

    // Capacity 9 leaves two spare slots and gives three slot rows.
    const MitlImageList written = MitlImageList::fromPictures(pictures, 9, QSize(5, 4));
    const std::optional<MitlImageList> list = MitlImageList::read(written.write());
    QVERIFY(list);
    QCOMPARE(list->count(), 7);
    QCOMPARE(list->capacity(), 9);
    QCOMPARE(list->imageSize(), QSize(5, 4));
    for (int k = 0; k < 7; ++k) {
        // written.picture already shows the stored form before any write, and the block read back
        // agrees with it.
        QCOMPARE(list->picture(k), storedFormOf(pictures[size_t(k)]));
        QCOMPARE(written.picture(k), storedFormOf(pictures[size_t(k)]));
    }
}

// A QCoreApplication is enough; the images are only built and compared, never shown.
QTEST_GUILESS_MAIN(TestMitlImageList)
#include "tst_mitlimagelist.moc"
