/*
 * Checks that catalogue definition blocks written by WriteCatalogueDefinition read back through
 * ReadCatalogueDefinition and rewrite to the same bytes. It also checks that cut, overlong or
 * inflated blocks read as no value, with ParseCatalogueDefinition naming the matching
 * DefinitionFault. A small 66-byte block is copied and patched at known offsets so that each count
 * and byte count can be bent on its own. The remaining tests pin InitialCatalogue's content: its
 * leading and closing stored bytes, group and entry counts, icons, reserved values and tips. Its
 * texts are checked through a GBK decoder, including the entry number marks that run one behind
 * position in group 1.
 */
#include "catalogue/stored/cataloguedefinition.h"
#include "catalogue/stored/initialcatalogue.h"

#include <QSet>
#include <QStringDecoder>
#include <QTest>
#include <QtEndian>

using namespace catalogue;

namespace catalogue {
// A failing row names both reasons in words.
char *toString(DefinitionFault fault)
{
    // QTest calls this overload when a QCOMPARE of two faults fails; qstrdup hands it a heap copy,
    // which QTest frees after printing.
    return qstrdup(ToText(fault));
}
} // namespace catalogue

namespace {

QByteArray Hex(const char *spaced)
{
    // Spaces only group the bytes for reading and are stripped before fromHex, so "ffffffff
    // 00000000" gives eight bytes.
    return QByteArray::fromHex(QByteArray(spaced).replace(' ', ""));
}

QString Gbk(const QByteArray &bytes)
{
    // A fresh decoder per call, so no partial character carries from one text into the next.
    QStringDecoder decoder("GBK");
    return decoder(bytes);
}

// One group "g" with one entry "e": small enough to see where each field lies.
//   0 lead, 4 group count, 8 name "g", 13 reserved, 17 icon, 21 four reserved, 37 reserved,
//   41 tip "", 45 entry count, 49 text "e", 54 icon, 58 reserved, 62 tip "", 66 end.
QByteArray OneGroupOneEntry()
{
    CatalogueDefinition definition;
    CatalogueGroup group;
    group.name = "g";
    CatalogueEntry entry;
    entry.text = "e";
    group.entries.push_back(entry);
    definition.groups.push_back(group);
    // The offsets listed above follow from the writer's output; malformedBlockGivesNoValue_data
    // confirms the 66-byte total before patching at them.
    return WriteCatalogueDefinition(definition);
}

QByteArray Patched(QByteArray block, int offset, quint32 value)
{
    // Writes four bytes at offset in little-endian order; block arrives by value, so each row
    // patches its own copy and the shared block stays as written.
    qToLittleEndian(value, block.data() + offset);
    return block;
}

} // namespace

class TestCatalogueDefinition : public QObject
{
    Q_OBJECT

private slots:
    void roundTripIsByteExact_data();
    void roundTripIsByteExact();
    void malformedBlockGivesNoValue_data();
    void malformedBlockGivesNoValue();
    void everyTruncationOfTheInitialCatalogueIsMalformed();

    void initialCatalogueStoredRecords();
    void initialCatalogueShape();
    void initialCatalogueTexts_data();
    void initialCatalogueTexts();
    void numberMarksFollowPositionButLagInGroupOne();
};

void TestCatalogueDefinition::roundTripIsByteExact_data()
{
    QTest::addColumn<QByteArray>("block");

    // Reading the written initial catalogue and writing it again must give the same bytes, so
    // reader and writer agree on every field it uses.
    QTest::newRow("initial catalogue") << WriteCatalogueDefinition(InitialCatalogue());
    // Lead value -1 and group count 0 with nothing after: eight bytes, the smallest block here
    // that reads.
    QTest::newRow("no groups") << Hex("ffffffff 00000000");

    // Reserved values other than the usual ones, and text bytes that are not valid
    // code page 936 (a lone lead byte, 0xFF), must come back as they went in.
    CatalogueDefinition odd;
    odd.leadValue = 0x12345678;
    CatalogueGroup group;
    // Four bytes with an embedded zero, so the text's length has to come from its stored byte
    // count, not from a terminator.
    group.name = QByteArray("\x81\xFF\x00z", 4);
    group.reservedA = 0xDEADBEEF;
    group.icon = 7;
    group.reservedB = {{1, 2, -3, 0x7FFFFFFF}};
    group.reservedC = 0xFFFFFFFF;
    group.tip = "\xA2";
    CatalogueEntry entry;
    entry.text = "";
    entry.icon = -2;
    entry.reserved = 42;
    // A tip of two zero bytes must keep its length of 2 and not come back empty.
    entry.tip = QByteArray("\0\0", 2);
    // Two identical entries and a default-constructed second group add repeated records and an
    // all-default group to the round trip.
    group.entries = {entry, entry};
    odd.groups = {group, CatalogueGroup()};
    QTest::newRow("odd values and bytes") << WriteCatalogueDefinition(odd);
}

void TestCatalogueDefinition::roundTripIsByteExact()
{
    QFETCH(QByteArray, block);
    const auto definition = ReadCatalogueDefinition(block);
    QVERIFY(definition.has_value());
    // The comparison covers the reserved fields too, since any byte the reader drops would be
    // missing on writing.
    QCOMPARE(WriteCatalogueDefinition(*definition), block);
}

void TestCatalogueDefinition::malformedBlockGivesNoValue_data()
{
    QTest::addColumn<QByteArray>("block");
    QTest::addColumn<DefinitionFault>("fault");

    const QByteArray small = OneGroupOneEntry();
    QVERIFY(ReadCatalogueDefinition(small).has_value());
    // The patch offsets below assume this layout; if the writer's output changed size they would
    // land on other fields, so the row data stops here first.
    QCOMPARE(small.size(), 66);

    using F = DefinitionFault;
    QTest::newRow("empty") << QByteArray() << F::FieldCutShort;
    QTest::newRow("lead value only") << Hex("ffffffff") << F::FieldCutShort;
    QTest::newRow("group count cut short") << Hex("ffffffff 0100") << F::FieldCutShort;
    // The count itself reads in full but no bytes follow for a group, and the row expects
    // CountPastEnd rather than FieldCutShort.
    QTest::newRow("one group announced, none there") << Hex("ffffffff 01000000") << F::CountPastEnd;
    // Four billion groups in a few bytes: refused before anything is allocated for them.
    QTest::newRow("group count 0xFFFFFFFF") << Patched(small, 4, 0xFFFFFFFF) << F::CountPastEnd;
    // Only one group's 58 bytes follow the count of 2; the row expects the count itself to be
    // refused, not a short read inside the second group.
    QTest::newRow("two groups announced, one there") << Patched(small, 4, 2) << F::CountPastEnd;
    // Offset 8 is the name's byte count: 200 claimed where only 54 bytes remain after it.
    QTest::newRow("name runs past the end") << Patched(small, 8, 200) << F::TextPastEnd;
    // The largest possible byte count must also give TextPastEnd.
    QTest::newRow("name byte count 0xFFFFFFFF") << Patched(small, 8, 0xFFFFFFFF) << F::TextPastEnd;
    // Offset 41 is the group tip's byte count: 30 claimed where 21 bytes remain.
    QTest::newRow("tip runs past the end") << Patched(small, 41, 30) << F::TextPastEnd;
    QTest::newRow("entry count 0xFFFFFFFF") << Patched(small, 45, 0xFFFFFFFF) << F::CountPastEnd;
    QTest::newRow("two entries announced, one there") << Patched(small, 45, 2) << F::CountPastEnd;
    // Offset 49 is the entry text's byte count: 17 claimed where 13 bytes remain.
    QTest::newRow("entry text runs past the end") << Patched(small, 49, 17) << F::TextPastEnd;
    // Offset 62 is the entry tip's byte count, which ends the block, so even one byte is past the
    // end.
    QTest::newRow("entry tip runs past the end") << Patched(small, 62, 1) << F::TextPastEnd;
    QTest::newRow("entry tip byte count 0xFFFFFFFF") << Patched(small, 62, 0xFFFFFFFF)
                                                     << F::TextPastEnd;
    // Cut where the counts still fit: the initial catalogue's last group is 46 bytes,
    // its icon at 14 to 17.
    const QByteArray initial = WriteCatalogueDefinition(InitialCatalogue());
    // initial.size() - 46 is where the last group starts, and + 16 leaves two of its four icon
    // bytes; every count read before the cut fits, so the fault is FieldCutShort.
    QTest::newRow("cut in the last group's icon") << initial.left(initial.size() - 46 + 16)
                                                  << F::FieldCutShort;
    // Nothing follows the last group: a byte after it could not be written back.
    QTest::newRow("one byte after the last group") << small + '\0' << F::BytesAfterLastGroup;
    // Even with no groups, a trailing byte is refused.
    QTest::newRow("no groups, then a byte") << Hex("ffffffff 00000000 00") << F::BytesAfterLastGroup;
}

void TestCatalogueDefinition::malformedBlockGivesNoValue()
{
    QFETCH(QByteArray, block);
    QFETCH(DefinitionFault, fault);
    QCOMPARE(ParseCatalogueDefinition(block).fault, fault);
    // Both entry points are checked: the parse result names the fault and the read gives no value.
    QVERIFY(!ReadCatalogueDefinition(block).has_value());
}

void TestCatalogueDefinition::everyTruncationOfTheInitialCatalogueIsMalformed()
{
    const QByteArray stored = WriteCatalogueDefinition(InitialCatalogue());
    // Every proper prefix, from empty to one byte short, must be refused; the full block is
    // covered by the round trip.
    for (qsizetype size = 0; size < stored.size(); ++size) {
        // A detached copy, so that a read past the cut would leave the allocation.
        const QByteArray cut(stored.constData(), size);
        if (ReadCatalogueDefinition(cut).has_value())
            QFAIL(qPrintable(QStringLiteral("accepted a block cut at %1 bytes").arg(size)));
    }
}

void TestCatalogueDefinition::initialCatalogueStoredRecords()
{
    const QByteArray stored = WriteCatalogueDefinition(InitialCatalogue());

    // Lead value -1, eleven groups, then group 1 "一、平面" with icon 156 and 15 entries,
    // and its first entry "⒈PhotoshopCS5" (byte count 14) with icon 147 and no tip.
    const QByteArray head = Hex("ffffffff 0b000000"
                                " 08000000 d2bba1a2c6bdc3e6 00000000 9c000000"
                                " ffffffff ffffffff ffffffff ffffffff 00000000 00000000 0f000000"
                                " 0e000000 a2b1 50686f746f73686f70435335 93000000 00000000 00000000");
    // Compared as spaced hex so that a failure prints which bytes differ.
    QCOMPARE(stored.left(head.size()).toHex(' '), head.toHex(' '));

    // Group 11 "新类型": 6 bytes of name and 40 fixed bytes, icon -1, no entries.
    const QByteArray group11 = Hex("06000000 d0c2c0e0d0cd 00000000 ffffffff"
                                   " ffffffff ffffffff ffffffff ffffffff 00000000 00000000 00000000");
    QCOMPARE(group11.size(), 46);
    // The last group has no entries, so the block must end with exactly its 46 bytes; this is also
    // the 46 the truncation row in malformedBlockGivesNoValue_data relies on.
    QVERIFY(stored.endsWith(group11));

    // Group 5: icon 160 for the group, -1 (FF FF FF FF) for each of its four entries.
    CatalogueDefinition groupFive;
    groupFive.groups.push_back(InitialCatalogue().groups.at(4));
    // A definition holding only group 5 is written, and its first 8 bytes, the lead value and
    // group count, are dropped to leave the group's record.
    const QByteArray record = WriteCatalogueDefinition(groupFive).mid(8);
    const QByteArray expected = Hex("08000000 cee5a1a2d3cecfb7 00000000 a0000000"
                                    " ffffffff ffffffff ffffffff ffffffff 00000000 00000000 04000000"
                                    " 0b000000 a2b1 c4a7caded5f9b0d433 ffffffff 00000000 00000000"
                                    " 0c000000 a2b2 4353b7b4bfd6beabd3a2 ffffffff 00000000 00000000"
                                    " 0a000000 a2b3 d0c7bccad5f9b0d4 ffffffff 00000000 00000000"
                                    " 0a000000 a2b4 baecc9abbeafbde4 ffffffff 00000000 00000000");
    QCOMPARE(record.toHex(' '), expected.toHex(' '));
}

void TestCatalogueDefinition::initialCatalogueShape()
{
    const CatalogueDefinition catalogue = InitialCatalogue();
    QCOMPARE(catalogue.leadValue, -1);
    QCOMPARE(int(catalogue.groups.size()), 11);

    const std::vector<int> entryCounts = {15, 13, 14, 6, 4, 11, 8, 9, 11, 13, 0};
    QSet<qint32> entryIcons;
    int entries = 0;
    for (int g = 0; g < 11; ++g) {
        const CatalogueGroup &group = catalogue.groups.at(g);
        QCOMPARE(int(group.entries.size()), entryCounts.at(g));
        // Group icons run 156 to 165 for groups 1 to 10; the eleventh group has -1.
        QCOMPARE(group.icon, g < 10 ? 156 + g : -1);
        QCOMPARE(group.reservedA, 0u);
        QCOMPARE(group.reservedB, (std::array<qint32, 4>{{-1, -1, -1, -1}}));
        QCOMPARE(group.reservedC, 0u);
        // Only group 10 has a tip.
        QCOMPARE(group.tip.isEmpty(), g != 9);
        for (int i = 0; i < int(group.entries.size()); ++i) {
            const CatalogueEntry &entry = group.entries.at(i);
            QCOMPARE(entry.reserved, 0u);
            // Only the first entry of group 2 has a tip.
            QCOMPARE(entry.tip.isEmpty(), !(g == 1 && i == 0));
            // Group 5's entries all have icon -1 and are kept out of the icon set.
            if (g == 4)
                QCOMPARE(entry.icon, -1);
            else
                entryIcons.insert(entry.icon);
            ++entries;
        }
    }
    // The counts above sum to 104.
    QCOMPARE(entries, 104);

    // 53 title pictures: all of 147 to 201 but the two red crosses 152 and 155.
    QSet<qint32> expectedIcons;
    for (qint32 icon = 147; icon <= 201; ++icon) {
        if (icon != 152 && icon != 155)
            expectedIcons.insert(icon);
    }
    // Compared as sets, so the order and repeats of entry icons are not checked.
    QCOMPARE(entryIcons, expectedIcons);
}

void TestCatalogueDefinition::initialCatalogueTexts_data()
{
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("entry");   // -1: the group itself
    QTest::addColumn<bool>("tip");
    QTest::addColumn<QString>("expected");

    const char16_t *names[] = {u"一、平面", u"二、网页", u"三、三维", u"四、编程", u"五、游戏",
                               u"六、影音", u"七、演示", u"八、排版", u"九、工业", u"十、基本",
                               u"新类型"};
    // Row names count from 1 so that they match the group numbers used in the rows below.
    for (int g = 0; g < 11; ++g)
        QTest::addRow("group %d name", g + 1) << g << -1 << false << QString::fromUtf16(names[g]);

    QTest::newRow("group 10 tip") << 9 << -1 << true << QStringLiteral(u"如：XP/五笔/unix等");
    QTest::newRow("group 2 entry 1 tip") << 1 << 0 << true << QStringLiteral(u"DR8网站编辑");
    QTest::newRow("group 1 entry 1") << 0 << 0 << false << QStringLiteral(u"⒈PhotoshopCS5");
    QTest::newRow("group 1 entry 15") << 0 << 14 << false << QStringLiteral(u"⒕FreeHand10");
    QTest::newRow("group 5 entry 1") << 4 << 0 << false << QStringLiteral(u"⒈魔兽争霸3");
    QTest::newRow("group 5 entry 2") << 4 << 1 << false << QStringLiteral(u"⒉CS反恐精英");
    QTest::newRow("group 5 entry 3") << 4 << 2 << false << QStringLiteral(u"⒊星际争霸");
    QTest::newRow("group 5 entry 4") << 4 << 3 << false << QStringLiteral(u"⒋红色警戒");
    QTest::newRow("group 8 entry 4") << 7 << 3 << false << QStringLiteral(u"⒋FIT方正飞腾4.1");
    QTest::newRow("group 9 entry 8") << 8 << 7 << false << QStringLiteral(u"⒏Pro/ENGINEER3.0");
    QTest::newRow("group 10 entry 13") << 9 << 12 << false << QStringLiteral(u"⒔Excel2000");
}

void TestCatalogueDefinition::initialCatalogueTexts()
{
    QFETCH(int, group);
    QFETCH(int, entry);
    QFETCH(bool, tip);
    QFETCH(QString, expected);

    const CatalogueDefinition catalogue = InitialCatalogue();
    const CatalogueGroup &g = catalogue.groups.at(group);
    QByteArray bytes;
    // An entry of -1 selects the group's own name or tip; otherwise the entry at that index.
    if (entry < 0)
        bytes = tip ? g.tip : g.name;
    else
        bytes = tip ? g.entries.at(entry).tip : g.entries.at(entry).text;
    // The stored texts are raw code page 936 bytes; they are decoded before comparing with the
    // expected strings.
    QCOMPARE(Gbk(bytes), expected);
}

void TestCatalogueDefinition::numberMarksFollowPositionButLagInGroupOne()
{
    // The mark is plain text, so the document of an entry comes from its position;
    // only in group 1 do the two differ, from its second entry on.
    const CatalogueDefinition catalogue = InitialCatalogue();
    for (int g = 0; g < 10; ++g) {
        const auto &entries = catalogue.groups.at(g).entries;
        for (int i = 0; i < int(entries.size()); ++i) {
            const int position = i + 1;
            // Group 1's marks run 1, 1, 2, 3, and so on: from its second entry on, each mark is
            // one below the position.
            const int mark = (g == 0 && i > 0) ? position - 1 : position;
            const QByteArray text = entries.at(i).text;
            // Each text starts with byte A2 and then B0 plus the mark, e.g. mark 3 gives A2 B3.
            QCOMPARE(text.left(2).toHex(), Hex("a2").append(char(0xB0 + mark)).toHex());
            // The same two bytes decode to code point 0x2487 plus the mark, e.g. mark 1 gives
            // U+2488.
            QCOMPARE(Gbk(text.left(2)), QString(QChar(0x2487 + mark)));
        }
    }
    // Positions 2 and 3 of group 1 carry marks 1 and 2.
    QCOMPARE(Gbk(catalogue.groups.at(0).entries.at(1).text), QStringLiteral(u"⒈PhotoshopCS3"));
    QCOMPARE(Gbk(catalogue.groups.at(0).entries.at(2).text), QStringLiteral(u"⒉PhotoshopCS2"));
}

// A QCoreApplication is enough, as nothing here needs a display.
QTEST_GUILESS_MAIN(TestCatalogueDefinition)
#include "tst_cataloguedefinition.moc"
