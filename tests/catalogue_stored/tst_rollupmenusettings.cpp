/*
 * Checks the settings that BuiltInRollUpMenuSettings returns against separately built expected
 * values. Both font records must match one 60-byte block, built from hex and padded with zeros.
 * The two icon lists must match their own built-in blocks, and the catalogue must write the same
 * definition as InitialCatalogue.
 */
#include "catalogue/stored/builtinimagelists.h"
#include "catalogue/stored/initialcatalogue.h"
#include "catalogue/stored/rollupmenusettings.h"

#include <QTest>

using namespace catalogue;

class TestRollUpMenuSettings : public QObject
{
    Q_OBJECT

private slots:
    void fontRecordIsTheSixtyBytesOfALogFont();
    void builtInImageListsAndCatalogue();
};

void TestRollUpMenuSettings::fontRecordIsTheSixtyBytesOfALogFont()
{
    // lfHeight -12, lfWeight 400 at offset 16, lfCharSet 134 at offset 23, the face
    // name "宋体" at offset 28 padded with zero bytes to 60.
    QByteArray expected = QByteArray::fromHex("f4ffffff 00000000 00000000 00000000 90010000"
                                              " 00000086 00000000 cbcecce5");
    // The hex is 32 bytes, so this appends 28 zeros to reach 60, and the comparison then also
    // checks that every byte after the face name is zero.
    expected.append(QByteArray(60 - expected.size(), '\0'));

    const RollUpMenuSettings settings = BuiltInRollUpMenuSettings();
    // Comparing spaced hex instead of raw bytes makes a failure show the offset where the records
    // differ.
    QCOMPARE(settings.groupFont.stored().toHex(' '), expected.toHex(' '));
    QCOMPARE(settings.entryFont.stored().toHex(' '), expected.toHex(' '));
    QCOMPARE(settings.groupFont.faceNameBytes(), QByteArray("\xCB\xCE\xCC\xE5"));
}

void TestRollUpMenuSettings::builtInImageListsAndCatalogue()
{
    // The built-in lists themselves are checked where their form is.
    const RollUpMenuSettings settings = BuiltInRollUpMenuSettings();
    QCOMPARE(settings.entryIconList, EntryIconListBlock());
    // The copy is checked against the settings' own list, so a mismatch here means the two fields
    // have drifted apart, not that the built-in block changed.
    QCOMPARE(settings.entryIconListCopy, settings.entryIconList);
    QCOMPARE(settings.groupIconList, GroupIconListBlock());

    // The catalogues are compared through what WriteCatalogueDefinition produces for each, so they
    // pass whenever both write identically.
    QCOMPARE(WriteCatalogueDefinition(settings.catalogue),
             WriteCatalogueDefinition(InitialCatalogue()));
}

QTEST_GUILESS_MAIN(TestRollUpMenuSettings)
#include "tst_rollupmenusettings.moc"
