/*
 * Tests the catalogue menu store made by MakeCatalogueMenuStore against its stored forms. A fresh
 * store holds the initial catalogue. readDefinition and readImageList replace the store's contents
 * only with a block they accept, and otherwise leave everything as it was. Renames are written in
 * the stored encoding and read back by a fresh store as the same text and bytes. Indexes outside
 * the catalogue or the picture lists change nothing and read as empty, -1 or a null picture.
 */
#include "catalogue/cataloguemenustore.h"
#include "catalogue/stored/builtinimagelists.h"
#include "catalogue/stored/cataloguedefinition.h"
#include "catalogue/stored/initialcatalogue.h"

#include <QTest>

using namespace catalogue;

namespace {

// The bytes that a store holding the initial catalogue writes: the yardstick for "nothing
// changed".
QByteArray InitialStoredForm()
{
    return WriteCatalogueDefinition(InitialCatalogue());
}

// The raw stored bytes of one entry's text in a definition block. An unreadable block gives a
// marker text, so the comparison fails rather than the lookup; out-of-range indexes make at()
// throw std::out_of_range.
QByteArray StoredEntryText(const QByteArray &definitionBlock, int group, int entry)
{
    const auto definition = ReadCatalogueDefinition(definitionBlock);
    if (!definition)
        return "(unreadable)";
    return definition->groups.at(size_t(group)).entries.at(size_t(entry)).text;
}

} // namespace

class TestCatalogueMenuStore : public QObject
{
    Q_OBJECT

private slots:
    void startsWithTheInitialCatalogue();
    void unreadableDefinitionKeepsWhatTheMenuHolds_data();
    void unreadableDefinitionKeepsWhatTheMenuHolds();
    void validDefinitionReplacesTheCatalogue();
    void renameRoundTripsThroughTheDefinition_data();
    void renameRoundTripsThroughTheDefinition();
    void renameOutsideTheCatalogueChangesNothing();
    void imageListBlockIsKeptByteForByte_data();
    void imageListBlockIsKeptByteForByte();
    void pictures_data();
    void pictures();
    void iconsStillShowAfterTheDefaultImageList();
    void lookComesFromTheMenuSettings();
};

void TestCatalogueMenuStore::startsWithTheInitialCatalogue()
{
    const auto store = MakeCatalogueMenuStore();
    // A fresh store writes exactly the initial catalogue, byte for byte.
    QCOMPARE(store->writeDefinition(), InitialStoredForm());
    QCOMPARE(store->groupCount(), 11);
    QCOMPARE(store->groupCaption(0), QStringLiteral(u"一、平面"));
    QCOMPARE(store->groupCaption(10), QStringLiteral(u"新类型"));
    QCOMPARE(store->groupIcon(4), 160);
    QCOMPARE(store->groupTip(9), QStringLiteral(u"如：XP/五笔/unix等"));
    // Group 0 holds 15 entries and group 10, the last of 11, holds none; these are the bounds that
    // renameOutsideTheCatalogueChangesNothing steps past.
    QCOMPARE(store->entryCount(0), 15);
    QCOMPARE(store->entryCount(10), 0);
    QCOMPARE(store->entryText(0, 0), QStringLiteral(u"⒈PhotoshopCS5"));
    QCOMPARE(store->entryText(4, 1), QStringLiteral(u"⒉CS反恐精英"));
    QCOMPARE(store->entryIcon(4, 1), -1);
    QCOMPARE(store->entryTip(1, 0), QStringLiteral(u"DR8网站编辑"));
}

void TestCatalogueMenuStore::unreadableDefinitionKeepsWhatTheMenuHolds_data()
{
    QTest::addColumn<QByteArray>("block");
    const QByteArray stored = InitialStoredForm();
    QTest::newRow("empty") << QByteArray();
    // The reader accepts neither a truncated block nor trailing bytes, and an image list block is
    // not a definition.
    QTest::newRow("cut short") << stored.left(stored.size() - 1);
    QTest::newRow("a byte too many") << stored + 'x';
    QTest::newRow("an image list") << DefaultImageListBlock();
}

void TestCatalogueMenuStore::unreadableDefinitionKeepsWhatTheMenuHolds()
{
    QFETCH(QByteArray, block);
    const auto store = MakeCatalogueMenuStore();
    // The rename before reading shows that a refused block neither resets the store to the initial
    // catalogue nor clears the edit.
    store->setEntryText(2, 1, QStringLiteral("2.Renamed"));
    const QByteArray before = store->writeDefinition();

    QVERIFY(!store->readDefinition(block));
    QCOMPARE(store->writeDefinition(), before);
    QCOMPARE(store->entryText(2, 1), QStringLiteral("2.Renamed"));
}

void TestCatalogueMenuStore::validDefinitionReplacesTheCatalogue()
{
    CatalogueDefinition definition;
    CatalogueGroup group;
    group.name = "\xD0\xC2"; // 新
    group.icon = 3;
    CatalogueEntry entry;
    entry.text = "A";
    entry.icon = 7;
    entry.tip = "\xB5\xC8"; // 等
    group.entries = {entry};
    definition.groups = {group};
    const QByteArray block = WriteCatalogueDefinition(definition);

    const auto store = MakeCatalogueMenuStore();
    // The one-group definition replaces all 11 groups, its stored bytes come back as the
    // characters named in the comments above, and writing gives back the very same block.
    QVERIFY(store->readDefinition(block));
    QCOMPARE(store->groupCount(), 1);
    QCOMPARE(store->groupCaption(0), QStringLiteral(u"新"));
    QCOMPARE(store->groupIcon(0), 3);
    QCOMPARE(store->entryCount(0), 1);
    QCOMPARE(store->entryText(0, 0), QStringLiteral("A"));
    QCOMPARE(store->entryIcon(0, 0), 7);
    QCOMPARE(store->entryTip(0, 0), QStringLiteral(u"等"));
    QCOMPARE(store->writeDefinition(), block);
}

void TestCatalogueMenuStore::renameRoundTripsThroughTheDefinition_data()
{
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("stored");

    // The stored column holds the expected bytes of the entry's text. The text is kept whole,
    // number prefix included, and trailing blanks survive.
    QTest::newRow("latin") << 2 << 2 << QStringLiteral("3.Foo") << QByteArray("3.Foo");
    QTest::newRow("unchanged text behind the number") << 0 << 0
        << QStringLiteral(u"1.⒈PhotoshopCS5") << QByteArray("1.\xA2\xB1PhotoshopCS5");
    QTest::newRow("blanks only") << 0 << 1 << QStringLiteral("2.   ") << QByteArray("2.   ");
    QTest::newRow("chinese") << 9 << 12 << QStringLiteral(u"13.表格") << QByteArray("13.\xB1\xED\xB8\xF1");
    // Characters that code page 936 cannot hold are stored as GB18030 sequences, not '?'.
    QTest::newRow("outside the code page") << 4 << 3 << QStringLiteral(u"4.한😀")
        << QByteArray("4.\x83\x36\x84\x33\x94\x39\xFC\x36");
}

void TestCatalogueMenuStore::renameRoundTripsThroughTheDefinition()
{
    QFETCH(int, group);
    QFETCH(int, entry);
    QFETCH(QString, text);
    QFETCH(QByteArray, stored);

    const auto before = MakeCatalogueMenuStore();
    before->setEntryText(group, entry, text);
    QCOMPARE(before->entryText(group, entry), text);
    const QByteArray block = before->writeDefinition();
    // Compared as spaced hex so a mismatch shows which byte differs.
    QCOMPARE(StoredEntryText(block, group, entry).toHex(' '), stored.toHex(' '));

    // The next start: a fresh menu reads the file that the last one wrote.
    const auto after = MakeCatalogueMenuStore();
    QVERIFY(after->readDefinition(block));
    QCOMPARE(after->entryText(group, entry), text);
    // Writing after reading reproduces the block, so read and write are exact inverses for this
    // text.
    QCOMPARE(after->writeDefinition(), block);

    // Nothing but that one text changed.
    auto expected = InitialCatalogue();
    expected.groups.at(size_t(group)).entries.at(size_t(entry)).text = stored;
    QCOMPARE(block, WriteCatalogueDefinition(expected));
}

void TestCatalogueMenuStore::renameOutsideTheCatalogueChangesNothing()
{
    const auto store = MakeCatalogueMenuStore();
    store->setEntryText(10, 0, QStringLiteral("x"));  // the empty eleventh group
    // (0, 15) is one past group 0's 15 entries and (11, 0) one past the 11 groups; none of these
    // calls may alter the written catalogue.
    store->setEntryText(0, 15, QStringLiteral("x"));
    store->setEntryText(11, 0, QStringLiteral("x"));
    store->setEntryText(-1, -1, QStringLiteral("x"));
    QCOMPARE(store->writeDefinition(), InitialStoredForm());
    // Reading outside the catalogue gives an empty text and icon -1 rather than failing.
    QCOMPARE(store->entryText(0, 15), QString());
    QCOMPARE(store->entryIcon(11, 0), -1);
}

void TestCatalogueMenuStore::imageListBlockIsKeptByteForByte_data()
{
    QTest::addColumn<QByteArray>("block");
    QTest::addColumn<bool>("accepted");

    // Accepted blocks are kept as given. The refused ones are the empty block, the default list
    // less 100 bytes, and a definition block.
    const QByteArray defaultList = DefaultImageListBlock();
    QTest::newRow("default list") << defaultList << true;
    QTest::newRow("group icon list") << GroupIconListBlock() << true;
    // Not what this program writes, but a valid container: kept as it came.
    QTest::newRow("default list, longer trailer") << defaultList + QByteArray(5, '\x01') << true;
    QTest::newRow("empty") << QByteArray() << false;
    QTest::newRow("default list cut short") << defaultList.left(defaultList.size() - 100) << false;
    QTest::newRow("a definition") << InitialStoredForm() << false;
}

void TestCatalogueMenuStore::imageListBlockIsKeptByteForByte()
{
    QFETCH(QByteArray, block);
    QFETCH(bool, accepted);

    const auto store = MakeCatalogueMenuStore();
    // The menu's own copy of the entry list until a valid block replaces it.
    QCOMPARE(store->writeImageList(), EntryIconListBlock());
    QCOMPARE(store->readImageList(block), accepted);
    // A refused block leaves the store's own list in place, so writing still gives
    // EntryIconListBlock.
    QCOMPARE(store->writeImageList(), accepted ? block : EntryIconListBlock());
}

void TestCatalogueMenuStore::pictures_data()
{
    QTest::addColumn<bool>("group");
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("shown");

    // Entry pictures exist for indexes 0 to 202 and group pictures for 0 to 165. One past either
    // end, and -1, give a null pixmap.
    QTest::newRow("entry -1") << false << -1 << false;
    QTest::newRow("entry 0") << false << 0 << true;
    QTest::newRow("entry 202, the last") << false << 202 << true;
    QTest::newRow("entry 203, past the list") << false << 203 << false;
    QTest::newRow("group -1") << true << -1 << false;
    QTest::newRow("group 165, the last") << true << 165 << true;
    QTest::newRow("group 166, past the list") << true << 166 << false;
}

void TestCatalogueMenuStore::pictures()
{
    QFETCH(bool, group);
    QFETCH(int, index);
    QFETCH(bool, shown);

    const auto store = MakeCatalogueMenuStore();
    const QPixmap picture = group ? store->groupPicture(index) : store->entryPicture(index);
    QCOMPARE(!picture.isNull(), shown);
    // Every picture that exists is 16 by 15 pixels.
    if (shown)
        QCOMPARE(picture.size(), QSize(16, 15));
}

void TestCatalogueMenuStore::iconsStillShowAfterTheDefaultImageList()
{
    const auto store = MakeCatalogueMenuStore();
    // Reading the default image list, which the store accepts, must not take the pictures away
    // from the icon indexes the catalogue uses, e.g. group 0's icon 156 and entry (9, 12)'s icon
    // 201.
    QVERIFY(store->readImageList(DefaultImageListBlock()));

    QCOMPARE(store->groupIcon(0), 156);
    QCOMPARE(store->groupPicture(store->groupIcon(0)).size(), QSize(16, 15));
    QCOMPARE(store->entryIcon(9, 12), 201);
    QCOMPARE(store->entryPicture(store->entryIcon(9, 12)).size(), QSize(16, 15));
    // Group 5 has its picture; its entries have none.
    QVERIFY(!store->groupPicture(store->groupIcon(4)).isNull());
    QVERIFY(store->entryPicture(store->entryIcon(4, 0)).isNull());
}

void TestCatalogueMenuStore::lookComesFromTheMenuSettings()
{
    // The colours, header height and fonts the menu is drawn with; both fonts must match in face,
    // size and style.
    const platform::RollUpMenuLook look = MakeCatalogueMenuStore()->look();
    QCOMPARE(look.groupBackground, platform::Colour(0x00733C00));
    QCOMPARE(look.groupText, platform::Colour(0x00FFFFFF));
    QCOMPARE(look.entryText, platform::Colour(0x00FF0000));
    QCOMPARE(look.highlightText, platform::Colour(0x00E03058));
    QCOMPARE(look.groupHeaderHeight, 25);
    for (const platform::LogFont &font : {look.groupFont, look.entryFont}) {
        QCOMPARE(font.faceName, QStringLiteral(u"宋体"));
        QCOMPARE(font.height, -12);
        QCOMPARE(font.weight, 400);
        QVERIFY(!font.italic && !font.underline && !font.strikeOut);
    }
}

// QTEST_MAIN creates a GUI application here because the tests build QPixmap objects, which need
// one.
QTEST_MAIN(TestCatalogueMenuStore)
#include "tst_cataloguemenustore.moc"
