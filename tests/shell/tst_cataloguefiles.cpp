// The catalogue's two files in the program directory: the default image list written
// on a first start, both files loaded at start-up and written back at a close request.
#include "support/dialoganswerer.h"
#include "support/diskfaults.h"
#include "support/programfixture.h"
#include "support/nonregularfiles.h"

#include "catalogue/stored/builtinimagelists.h"
#include "catalogue/stored/cataloguedefinition.h"
#include "catalogue/stored/initialcatalogue.h"
#include "names/controlnames.h"
#include "platform/rollupmenu.h"
#include "platform/application.h"
#include "shell/programentry.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>

#include <optional>

namespace {

// Each test gets a fresh program directory from ProgramFixture, puts chosen bytes, a directory, an
// immutable file, a size limit or a non-regular file at the definition or image list path, then
// starts the program. It checks that the menu still shows the built-in catalogue, requests a
// close, and compares what lies on disk with what the menu held just before. A DialogAnswerer
// created before start counts message boxes, and every test that uses one expects none. menu() is
// found by name on each use, so the tests follow whatever control the running program holds.
const QString kDefinition = QStringLiteral("tuvo.pkx");
const QString kImageList = QStringLiteral("pelk.pkx");

// Looks the control up by name on every call instead of keeping a pointer, so after the menu is
// deleted later calls see what the program sees.
platform::RollUpMenu *menu() { return platform::Control<platform::RollUpMenu>(names::kCatalogueMenu); }

bool showsBuiltInCatalogue()
{
    // Recognises the built-in catalogue by its group count and its first entry's text; a missing
    // menu gives false through the short-circuit instead of a null dereference.
    return menu() && menu()->store().groupCount() == 11
        && menu()->getEntryText(0, 0) == QStringLiteral("⒈PhotoshopCS5");
}

} // namespace


class TestCatalogueFiles : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { platform::InstallChineseTranslations(); }
    void firstStart();
    void existingImageListIsKept_data();
    void existingImageListIsKept();
    void unusableDefinitionKeepsTheMenu_data();
    void unusableDefinitionKeepsTheMenu();
    void failedWriteAtShutdown_data();
    void failedWriteAtShutdown();
    void interruptedWritesLeaveTheOldFiles();
    void noMenuWritesNothing();
    void notARegularFile_data();
    void notARegularFile();
};

// Nothing exists in the program directory beforehand, so this is the first-start path that writes
// the default image list.
void TestCatalogueFiles::firstStart()
{
    ProgramFixture program;
    DialogAnswerer answerer;
    QVERIFY(program.start());

    // The default was written and then loaded; the definition has no default file.
    const QByteArray written = ReadWholeFile(program.programFile(kImageList));
    // The prefix is checked before the full comparison, so a failure shows whether an image list
    // was written at all or only a different one.
    QVERIFY(written.startsWith("MITL"));
    QCOMPARE(written, catalogue::DefaultImageListBlock());
    QCOMPARE(menu()->imageListData(), written);
    QVERIFY(!QFile::exists(program.programFile(kDefinition)));
    QVERIFY(showsBuiltInCatalogue());

    // A close request writes both files from the menu as it then stands.
    const QByteArray definition = menu()->definitionData();
    QVERIFY(!definition.isEmpty());
    QVERIFY(program.requestClose());
    QCOMPARE(ReadWholeFile(program.programFile(kDefinition)), definition);
    QCOMPARE(ReadWholeFile(program.programFile(kImageList)), written);
    QCOMPARE(int(answerer.messageBoxes().size()), 0);
}

void TestCatalogueFiles::existingImageListIsKept_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty") << QByteArray("");
    QTest::newRow("not an image list") << QByteArray("not an image list");
}

// A file that is present is never replaced by the default, even when it is empty or unreadable as
// an image list, and the menu still falls back to the built-in catalogue.
void TestCatalogueFiles::existingImageListIsKept()
{
    QFETCH(QByteArray, bytes);

    ProgramFixture program;
    QVERIFY(WriteWholeFile(program.programFile(kImageList), bytes));
    QVERIFY(program.start());
    QCOMPARE(ReadWholeFile(program.programFile(kImageList)), bytes);
    QVERIFY(showsBuiltInCatalogue());
}

void TestCatalogueFiles::unusableDefinitionKeepsTheMenu_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // Both cut rows are prefixes of a real definition, so the reader must notice a file that ends
    // early, not only bytes that make no sense.
    const QByteArray whole = catalogue::WriteCatalogueDefinition(catalogue::InitialCatalogue());
    QTest::newRow("empty") << QByteArray("");
    QTest::newRow("not a definition") << QByteArray("\x01\x02garbage\xFF\xFF\xFF\xFF");
    QTest::newRow("cut in half") << whole.left(whole.size() / 2);
    QTest::newRow("one byte short") << whole.left(whole.size() - 1);
}

void TestCatalogueFiles::unusableDefinitionKeepsTheMenu()
{
    QFETCH(QByteArray, bytes);

    ProgramFixture program;
    QVERIFY(WriteWholeFile(program.programFile(kDefinition), bytes));
    DialogAnswerer answerer;
    QVERIFY(program.start());
    QVERIFY(showsBuiltInCatalogue());
    // The first group holds every initial entry, so a truncated file did not leave a partly filled
    // menu.
    QCOMPARE(menu()->store().entryCount(0), int(catalogue::InitialCatalogue().groups.front().entries.size()));
    QCOMPARE(int(answerer.messageBoxes().size()), 0);
}

void TestCatalogueFiles::failedWriteAtShutdown_data()
{
    QTest::addColumn<QString>("blocked");
    QTest::addColumn<QString>("obstacle");
    QTest::newRow("definition: a directory in its place") << kDefinition << "directory";
    QTest::newRow("image list: a directory in its place") << kImageList << "directory";
    QTest::newRow("definition: the old file immutable") << kDefinition << "immutable";
}

// "directory" puts a directory where the file should be; "immutable" writes the old definition
// there and sets the immutable flag, and the row is skipped where the filesystem cannot set it.
void TestCatalogueFiles::failedWriteAtShutdown()
{
    QFETCH(QString, blocked);
    QFETCH(QString, obstacle);

    ProgramFixture program;
    const QString blockedPath = program.programFile(blocked);
    const QString other = blocked == kDefinition ? kImageList : kDefinition;
    const QByteArray old = catalogue::WriteCatalogueDefinition(catalogue::InitialCatalogue());
    if (obstacle == QLatin1String("directory")) {
        QVERIFY(QDir().mkpath(blockedPath));
    } else {
        QVERIFY(WriteWholeFile(blockedPath, old));
        if (!SetImmutable(blockedPath, true))
            QSKIP("this filesystem cannot make a file immutable");
    }
    // Clears the flag on every return, including an early one from a failed check, so the file is
    // not left immutable.
    const auto release = qScopeGuard([&] {
        if (obstacle == QLatin1String("immutable"))
            SetImmutable(blockedPath, false);
    });

    DialogAnswerer answerer;
    QVERIFY(program.start());
    // Changing an entry makes the new definition differ from old, so finding old afterwards proves
    // the blocked file was not touched.
    menu()->setEntryText(0, QStringLiteral("changed"), 0);
    QVERIFY(program.requestClose());

    // The failure is silent, the other file is still written, the blocked one is whole.
    QCOMPARE(int(answerer.messageBoxes().size()), 0);
    QVERIFY(ReadWholeFile(program.programFile(other)).size() > 0);
    if (obstacle == QLatin1String("directory"))
        QVERIFY(QFileInfo(blockedPath).isDir());
    else
        QCOMPARE(ReadWholeFile(blockedPath), old);
    // No temporary file is left behind.
    QStringList files = {other};
    if (obstacle == QLatin1String("immutable"))
        files << blocked;
    files.sort();
    // Only files are listed, so a directory obstacle is left out: with the definition blocked by a
    // directory the list must be exactly {pelk.pkx}, and any temporary file would show up here.
    QCOMPARE(QDir(program.programDir()).entryList(QDir::Files | QDir::Hidden, QDir::Name), files);
}

void TestCatalogueFiles::interruptedWritesLeaveTheOldFiles()
{
    ProgramFixture program;
    const QByteArray oldDefinition = catalogue::WriteCatalogueDefinition(catalogue::InitialCatalogue());
    const QByteArray oldImageList = catalogue::DefaultImageListBlock();
    QVERIFY(WriteWholeFile(program.programFile(kDefinition), oldDefinition));
    QVERIFY(WriteWholeFile(program.programFile(kImageList), oldImageList));
    DialogAnswerer answerer;
    QVERIFY(program.start());
    menu()->setEntryText(0, QStringLiteral("changed"), 0);
    {
        // Both new files fill up part way.
        FileSizeLimit limit(100);
        if (!limit.isActive())
            QSKIP("the file size limit cannot be set");
        QVERIFY(program.requestClose());
    }
    QCOMPARE(ReadWholeFile(program.programFile(kDefinition)), oldDefinition);
    QCOMPARE(ReadWholeFile(program.programFile(kImageList)), oldImageList);
    QCOMPARE(QDir(program.programDir()).entryList(QDir::Files | QDir::Hidden).size(), 2);
    QCOMPARE(int(answerer.messageBoxes().size()), 0);
}

// A catalogue that cannot be found at shutdown has nothing to say: empty files in
// place of the user's would lose every rename.
void TestCatalogueFiles::noMenuWritesNothing()
{
#ifndef QT_NO_DEBUG
    // Skipped in debug builds, where a missing control stops the program at once.
    QSKIP("a debug build stops at once when a control is missing");
#endif
    ProgramFixture program;
    catalogue::CatalogueDefinition renamed = catalogue::InitialCatalogue();
    // The renamed entry makes the files on disk differ from the defaults, so an overwrite with
    // defaults or with empty files would be caught.
    renamed.groups[0].entries[0].text = "1.renamed";
    const QByteArray definition = catalogue::WriteCatalogueDefinition(renamed);
    const QByteArray imageList = catalogue::DefaultImageListBlock();
    QVERIFY(WriteWholeFile(program.programFile(kDefinition), definition));
    QVERIFY(WriteWholeFile(program.programFile(kImageList), imageList));
    QVERIFY(program.start());
    // The program warns once it finds no menu at the close request; the message is expected rather
    // than treated as a failure.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("no .* named ") + names::kCatalogueMenu));
    delete menu();

    QVERIFY(program.requestClose());
    QCOMPARE(ReadWholeFile(program.programFile(kDefinition)), definition);
    QCOMPARE(ReadWholeFile(program.programFile(kImageList)), imageList);
}

void TestCatalogueFiles::notARegularFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<NonRegularFile>("kind");

    // Four kinds for each of the two file names gives eight rows.
    const std::pair<NonRegularFile, const char *> kinds[] = {
        {NonRegularFile::Fifo, "a FIFO"},
        {NonRegularFile::Directory, "a directory"},
        {NonRegularFile::DanglingLink, "a link to nothing"},
        {NonRegularFile::LoopingLink, "a link to itself"},
    };
    for (const QString &name : {kDefinition, kImageList}) {
        for (const auto &[kind, what] : kinds)
            QTest::addRow("%s: %s", qPrintable(name), what) << name << kind;
    }
}

// Whatever stands in place of a catalogue file, the program starts with its catalogue
// and closes normally; only a link to nothing, which is a missing file, gets written.
void TestCatalogueFiles::notARegularFile()
{
    QFETCH(QString, name);
    QFETCH(NonRegularFile, kind);

    ProgramFixture program;
    const QString standIn = program.programFile(name);
    const QString other = name == kDefinition ? kImageList : kDefinition;
    QVERIFY(MakeNonRegularFile(kind, standIn));
    const QString kindBefore = KindAt(standIn);
    DialogAnswerer answerer;
    // Made only for the FIFO row; a released watchdog means start-up or shutdown waited on the
    // FIFO, as the two check messages say.
    std::optional<FifoWatchdog> watchdog;
    if (kind == NonRegularFile::Fifo)
        watchdog.emplace(standIn);

    QVERIFY(program.start());
    QVERIFY2(!watchdog || !watchdog->released(), "start-up waited on the FIFO");
    QVERIFY(showsBuiltInCatalogue());
    QVERIFY(!menu()->imageListData().isEmpty());
    // A dangling link counts as a missing file, so only it gets a file created where it leads; the
    // other kinds are left as they are.
    const bool creates = kind == NonRegularFile::DanglingLink;
    if (name == kImageList) {
        // Missing to the program: the default goes where the link leads, and is loaded.
        QCOMPARE(ReadWholeFile(DanglingLinkTarget(standIn)), creates ? catalogue::DefaultImageListBlock() : QByteArray());
        if (creates)
            QCOMPARE(menu()->imageListData(), catalogue::DefaultImageListBlock());
    }

    menu()->setEntryText(0, QStringLiteral("changed"), 0);
    // Captured before closing, since the files written at the close request must equal the menu as
    // it then stood.
    const QByteArray definition = menu()->definitionData();
    const QByteArray imageList = menu()->imageListData();
    QVERIFY(program.requestClose());
    QVERIFY2(!watchdog || !watchdog->released(), "shutdown waited on the FIFO");

    QCOMPARE(KindAt(standIn), kindBefore);
    QCOMPARE(ReadWholeFile(DanglingLinkTarget(standIn)),
             creates ? (name == kDefinition ? definition : imageList) : QByteArray());
    QCOMPARE(ReadWholeFile(program.programFile(other)), other == kDefinition ? definition : imageList);
    // Nothing else was left in the program directory.
    QStringList entries = {name, other};
    if (creates)
        entries << QFileInfo(DanglingLinkTarget(standIn)).fileName();
    entries.sort();
    // System and Hidden are included so that FIFOs, broken links and dot-files are listed too; for
    // a dangling image list link the list is the two names plus the link's target.
    QCOMPARE(QDir(program.programDir())
                 .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name),
             entries);
    QCOMPARE(int(answerer.messageBoxes().size()), 0);
}

QTEST_MAIN(TestCatalogueFiles)
#include "tst_cataloguefiles.moc"
