// The catalogue's two files in the program directory: the default image list written
// on a first start, both files loaded at start-up and written back at a close request.
#include "support/dialoganswerer.h"
#include "support/diskfaults.h"
#include "support/programfixture.h"

#include "catalogue/stored/builtinimagelists.h"
#include "catalogue/stored/cataloguedefinition.h"
#include "catalogue/stored/initialcatalogue.h"
#include "names/controlnames.h"
#include "platform/rollupmenu.h"
#include "platform/application.h"
#include "shell/programentry.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTest>

namespace {

const QString kDefinition = QStringLiteral("tuvo.pkx");
const QString kImageList = QStringLiteral("pelk.pkx");

platform::RollUpMenu *menu() { return platform::Control<platform::RollUpMenu>(names::kCatalogueMenu); }

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

bool showsBuiltInCatalogue()
{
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
};

void TestCatalogueFiles::firstStart()
{
    ProgramFixture program;
    DialogAnswerer answerer;
    QVERIFY(program.start());

    // The default was written and then loaded; the definition has no default file.
    const QByteArray written = readFile(program.programFile(kImageList));
    QCOMPARE(written.size(), 33966);
    QVERIFY(written.startsWith("MITL"));
    QCOMPARE(written, catalogue::DefaultImageListBlock());
    QCOMPARE(menu()->imageListData(), written);
    QVERIFY(!QFile::exists(program.programFile(kDefinition)));
    QVERIFY(showsBuiltInCatalogue());

    // A close request writes both files from the menu as it then stands.
    const QByteArray definition = menu()->definitionData();
    QVERIFY(!definition.isEmpty());
    QVERIFY(program.requestClose());
    QCOMPARE(readFile(program.programFile(kDefinition)), definition);
    QCOMPARE(readFile(program.programFile(kImageList)), written);
    QCOMPARE(int(answerer.messageBoxes().size()), 0);
}

void TestCatalogueFiles::existingImageListIsKept_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty") << QByteArray("");
    QTest::newRow("not an image list") << QByteArray("not an image list");
}

void TestCatalogueFiles::existingImageListIsKept()
{
    QFETCH(QByteArray, bytes);

    ProgramFixture program;
    QVERIFY(writeFile(program.programFile(kImageList), bytes));
    QVERIFY(program.start());
    QCOMPARE(readFile(program.programFile(kImageList)), bytes);
    QVERIFY(showsBuiltInCatalogue());
}

void TestCatalogueFiles::unusableDefinitionKeepsTheMenu_data()
{
    QTest::addColumn<QByteArray>("bytes");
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
    QVERIFY(writeFile(program.programFile(kDefinition), bytes));
    DialogAnswerer answerer;
    QVERIFY(program.start());
    QVERIFY(showsBuiltInCatalogue());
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
        QVERIFY(writeFile(blockedPath, old));
        if (!SetImmutable(blockedPath, true))
            QSKIP("this filesystem cannot make a file immutable");
    }
    const auto release = qScopeGuard([&] {
        if (obstacle == QLatin1String("immutable"))
            SetImmutable(blockedPath, false);
    });

    DialogAnswerer answerer;
    QVERIFY(program.start());
    menu()->setEntryText(0, QStringLiteral("changed"), 0);
    QVERIFY(program.requestClose());

    // The failure is silent, the other file is still written, the blocked one is whole.
    QCOMPARE(int(answerer.messageBoxes().size()), 0);
    QVERIFY(readFile(program.programFile(other)).size() > 0);
    if (obstacle == QLatin1String("directory"))
        QVERIFY(QFileInfo(blockedPath).isDir());
    else
        QCOMPARE(readFile(blockedPath), old);
    // No temporary file is left behind.
    QStringList files = {other};
    if (obstacle == QLatin1String("immutable"))
        files << blocked;
    files.sort();
    QCOMPARE(QDir(program.programDir()).entryList(QDir::Files | QDir::Hidden, QDir::Name), files);
}

void TestCatalogueFiles::interruptedWritesLeaveTheOldFiles()
{
    ProgramFixture program;
    const QByteArray oldDefinition = catalogue::WriteCatalogueDefinition(catalogue::InitialCatalogue());
    const QByteArray oldImageList = catalogue::DefaultImageListBlock();
    QVERIFY(writeFile(program.programFile(kDefinition), oldDefinition));
    QVERIFY(writeFile(program.programFile(kImageList), oldImageList));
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
    QCOMPARE(readFile(program.programFile(kDefinition)), oldDefinition);
    QCOMPARE(readFile(program.programFile(kImageList)), oldImageList);
    QCOMPARE(QDir(program.programDir()).entryList(QDir::Files | QDir::Hidden).size(), 2);
    QCOMPARE(int(answerer.messageBoxes().size()), 0);
}

QTEST_MAIN(TestCatalogueFiles)
#include "tst_cataloguefiles.moc"
