// The current document through the real window: its name, loading it, the question
// before a modified document is left for another catalogue entry, and saving it.
#include "support/dialoganswerer.h"
#include "support/diskfaults.h"
#include "support/programfixture.h"
#include "support/nonregularfiles.h"
#include "support/userinput.h"

#include "documents/currentdocument.h"
#include "documents/leaveprompt.h"
#include "names/controlnames.h"
#include "platform/editbox.h"
#include "platform/application.h"
#include "shell/programentry.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QTest>

#include <optional>

using names::kDocumentEditor;

namespace {

const QString kFirst = QStringLiteral("1-1.vrn");
const QString kSecond = QStringLiteral("1-2.vrn");

// Looks the editor up by its control name on every call instead of keeping a pointer, so each
// helper works on the window of whichever fixture has been started last.
platform::MultiLineEditBox *editor() { return platform::Control<platform::MultiLineEditBox>(kDocumentEditor); }
QPlainTextEdit *editWidget() { return editor()->plainTextEdit(); }

void selectAll() { editWidget()->selectAll(); }
// The cursor goes to the start first so the typed text becomes a prefix: typing "X" into "第一\nA"
// gives "X第一\nA", which is the edited text the leaving rows expect.
void typeAtStart(const QString &text)
{
    editWidget()->moveCursor(QTextCursor::Start);
    TypeText(editWidget(), text);
}

// Every file and folder under a directory with the bytes of each file, to show that a
// failed save left everything as it was (no stray temporary file either).
QByteArray snapshot(const QString &root)
{
    // A root that does not exist snapshots as "missing", so when the whole documents folder has
    // been removed, before and after compare equal only if the save did not create it again.
    if (!QFileInfo::exists(root))
        return "missing";
    QByteArray out;
    // Hidden entries are listed so that a hidden temporary file left behind would show, and
    // subdirectories are walked so the contents of a directory standing in for a document are
    // covered too.
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    QStringList paths;
    while (it.hasNext())
        paths << it.next();
    // Sorted because the iterator gives no fixed order; two snapshots of the same tree then come
    // out byte for byte equal.
    paths.sort();
    for (const QString &path : paths) {
        // Each entry adds its path relative to the root; a directory adds "/" and a line end, a
        // readable file adds ": " and its bytes in hex, and a file that cannot be opened adds only
        // its name.
        out += QDir(root).relativeFilePath(path).toUtf8();
        QFile file(path);
        if (QFileInfo(path).isDir())
            out += "/\n";
        else if (file.open(QIODevice::ReadOnly))
            out += ": " + file.readAll().toHex() + "\n";
    }
    return out;
}

} // namespace


class TestDocuments : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { platform::InstallChineseTranslations(); }
    void documentName_data();
    void documentName();
    void loading_data();
    void loading();
    void leavingForAnEntry_data();
    void leavingForAnEntry();
    void failedSave_data();
    void failedSave();
    void savedFile_data();
    void savedFile();
    void documentsFollowTheCurrentDirectory();
    void notARegularFile_data();
    void notARegularFile();
};

// Group and entry are counted from zero and the name from one: group 2, entry 11 gives "3-12.vrn".
// The last two rows both spell the digits 1, 1, 2, so only the dash keeps "1-12" and "11-2" apart.
void TestDocuments::documentName_data()
{
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("name");
    QTest::newRow("first entry") << 0 << 0 << "1-1.vrn";
    QTest::newRow("two-digit entry") << 2 << 11 << "3-12.vrn";
    QTest::newRow("two digits each") << 9 << 9 << "10-10.vrn";
    QTest::newRow("eleventh group") << 10 << 0 << "11-1.vrn";
    QTest::newRow("not confused with 11-2") << 0 << 11 << "1-12.vrn";
    QTest::newRow("not confused with 1-12") << 10 << 1 << "11-2.vrn";
}

void TestDocuments::documentName()
{
    QFETCH(int, group);
    QFETCH(int, entry);
    QFETCH(QString, name);
    QCOMPARE(documents::MakeDocumentName(group, entry), name);
}

// Both CR LF and a lone LF become one "\n". Undecodable bytes become U+FFFD: 0x81 followed by a
// blank gives U+FFFD and the blank is kept, and a trailing 0xA2 with no second byte gives U+FFFD
// at the end.
void TestDocuments::loading_data()
{
    QTest::addColumn<bool>("present");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");

    QTest::newRow("missing file") << false << QByteArray() << QString();
    QTest::newRow("empty file") << true << QByteArray() << QString();
    QTest::newRow("lone LF ends a line too") << true << QByteArray("a\nb\r\nc") << QStringLiteral("a\nb\nc");
    // A lead byte before a blank, and one cut off at the end.
    QTest::newRow("bytes invalid in the code page")
        << true << QByteArray("\x81 ok\r\n\xA2") << QStringLiteral("\uFFFD ok\n\uFFFD");
}

void TestDocuments::loading()
{
    QFETCH(bool, present);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);

    ProgramFixture program;
    // In the missing-file row no file is written, yet the editor must still open empty and
    // unmodified under the first entry's name.
    if (present)
        program.writeDocument(kFirst, bytes);
    // The answerer exists before the start, so any box raised while loading would be counted in
    // the zero checked below.
    DialogAnswerer answerer;
    QVERIFY(program.start());
    QCOMPARE(editor()->content(), text);
    QVERIFY(!editor()->isModified());
    QCOMPARE(documents::currentDocumentName, kFirst);

    // Left untouched, the document goes without a question and its file stays as it was.
    QVERIFY(ClickCatalogueEntry(0, 1));
    QCOMPARE(documents::currentDocumentName, kSecond);
    QCOMPARE(int(answerer.messageBoxes().size()), 0);
    // Leaving an untouched document must not create a file that was missing.
    QCOMPARE(QFile::exists(program.documentPath(kFirst)), present);
    QCOMPARE(program.readDocument(kFirst), bytes);
}

void TestDocuments::leavingForAnEntry_data()
{
    QTest::addColumn<bool>("modify");
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("pickedEntry");
    QTest::addColumn<QString>("textAfter");
    QTest::addColumn<QString>("nameAfter");
    QTest::addColumn<bool>("modifiedAfter");
    QTest::addColumn<QByteArray>("firstFileAfter");

    // No box is expected when the document is unmodified, so NoButton only fills the column.
    const int none = QMessageBox::NoButton;
    const QString edited = QStringLiteral("X第一\nA");
    const QByteArray onDiskBytes("\xB5\xDA\xD2\xBB\r\nA");
    // The saved bytes are the file's bytes with "X" in front, because typeAtStart puts the letter
    // before the first character and the text is written back as CR LF and GBK.
    const QByteArray editedBytes("X\xB5\xDA\xD2\xBB\r\nA");

    QTest::newRow("another entry, unmodified: no question")
        << false << none << 1 << QStringLiteral("second") << kSecond << false << onDiskBytes;
    QTest::newRow("another entry, yes: the document left is saved under its own name")
        << true << int(QMessageBox::Yes) << 1 << QStringLiteral("second") << kSecond << false << editedBytes;
    QTest::newRow("another entry, no: the changes are dropped")
        << true << int(QMessageBox::No) << 1 << QStringLiteral("second") << kSecond << false << onDiskBytes;
    QTest::newRow("another entry, cancel: everything stays")
        << true << int(QMessageBox::Cancel) << 1 << edited << kFirst << true << onDiskBytes;

    // Picking the entry that is open reads its file again; the file was changed on disk
    // after the start to show that.
    const QByteArray changedBytes("changed on disk");
    QTest::newRow("same entry, unmodified: read again from disk")
        << false << none << 0 << QStringLiteral("changed on disk") << kFirst << false << changedBytes;
    QTest::newRow("same entry, no: the edits are lost")
        << true << int(QMessageBox::No) << 0 << QStringLiteral("changed on disk") << kFirst << false << changedBytes;
    QTest::newRow("same entry, yes: saved, then read back")
        << true << int(QMessageBox::Yes) << 0 << edited << kFirst << false << editedBytes;
    QTest::newRow("same entry, cancel: the edits stay")
        << true << int(QMessageBox::Cancel) << 0 << edited << kFirst << true << changedBytes;
}

void TestDocuments::leavingForAnEntry()
{
    QFETCH(bool, modify);
    QFETCH(int, answer);
    QFETCH(int, pickedEntry);
    QFETCH(QString, textAfter);
    QFETCH(QString, nameAfter);
    QFETCH(bool, modifiedAfter);
    QFETCH(QByteArray, firstFileAfter);

    ProgramFixture program;
    program.writeDocument(kFirst, "\xB5\xDA\xD2\xBB\r\nA");
    program.writeDocument(kSecond, "second");
    QVERIFY(program.start());
    DialogAnswerer answerer;
    // The file is rewritten only after the start, so the editor still holds the old text and a
    // reread from disk can be told apart from the text already shown.
    if (pickedEntry == 0)
        program.writeDocument(kFirst, "changed on disk");
    if (modify) {
        typeAtStart(QStringLiteral("X"));
        // A reply is queued only when the text was modified, because only then is the save
        // question expected.
        answerer.answerMessageBoxes({QMessageBox::StandardButton(answer)});
    }

    QVERIFY(ClickCatalogueEntry(0, pickedEntry));

    QCOMPARE(int(answerer.messageBoxes().size()), modify ? 1 : 0);
    if (modify) {
        QCOMPARE(answerer.messageBoxes().front().text, QStringLiteral("文件已经被修改，是否需要保存？"));
        QCOMPARE(answerer.messageBoxes().front().caption, QStringLiteral("请问您，需要保存吗？"));
    }
    QCOMPARE(editor()->content(), textAfter);
    QCOMPARE(documents::currentDocumentName, nameAfter);
    // The catalogue marks the entry whose document is open, also after a Cancel.
    QCOMPARE(MarkedCatalogueEntry(), qMakePair(0, nameAfter == kFirst ? 0 : 1));
    QCOMPARE(editor()->isModified(), modifiedAfter);
    QCOMPARE(program.readDocument(kFirst), firstFileAfter);
    QCOMPARE(program.readDocument(kSecond), QByteArray("second"));

    // Only the Cancel rows leave the text modified.
    if (modifiedAfter) {
        // Kept after Cancel: the next attempt to leave asks again.
        answerer.answerMessageBoxes({QMessageBox::No});
        QVERIFY(ClickCatalogueEntry(0, 1));
        QCOMPARE(int(answerer.messageBoxes().size()), 2);
        QCOMPARE(documents::currentDocumentName, kSecond);
    }
    QCOMPARE(answerer.unexpected(), 0);
}

// Each obstacle has to make the save fail without anything on disk changing.
void TestDocuments::failedSave_data()
{
    QTest::addColumn<QString>("obstacle");
    QTest::newRow("a directory where the file would go") << "directory";
    QTest::newRow("the documents folder is gone") << "no folder";
    QTest::newRow("the file is immutable") << "immutable";
    // The temporary copy fills up part way; the old file must not have been cut first.
    QTest::newRow("the disk fills up during the write") << "full";
}

void TestDocuments::failedSave()
{
    QFETCH(QString, obstacle);

    ProgramFixture program;
    program.writeDocument(kFirst, "kept\r\n");
    program.writeDocument(kSecond, "second");
    QVERIFY(program.start());
    // "edit " typed before "kept\r\n" gives the editor text "edit kept\n", which is 11 bytes once
    // it is saved with CR LF.
    typeAtStart(QStringLiteral("edit "));

    const QString robot2 = QDir(program.currentDir()).filePath(QStringLiteral("robot2"));
    const QString target = program.documentPath(kFirst);
    // The document is replaced by a directory with a file inside, so the save cannot write there,
    // and the snapshot also covers the inner file.
    if (obstacle == QLatin1String("directory")) {
        QVERIFY(QFile::remove(target));
        QVERIFY(QDir().mkpath(target));
        QFile inner(QDir(target).filePath(QStringLiteral("inner.txt")));
        QVERIFY(inner.open(QIODevice::WriteOnly));
        inner.write("inside");
    } else if (obstacle == QLatin1String("no folder")) {
        QVERIFY(QDir(robot2).removeRecursively());
    } else if (obstacle == QLatin1String("immutable") && !SetImmutable(target, true)) {
        QSKIP("this filesystem cannot make a file immutable");
    }
    // The guard clears the immutable flag when the function returns, also when a failed check
    // returns early, so the flag does not outlive the row.
    const auto release = qScopeGuard([&] {
        if (obstacle == QLatin1String("immutable"))
            SetImmutable(target, false);
    });
    // Taken after the obstacle is in place and before the save, so it records exactly the state
    // the failed save must leave alone.
    const QByteArray before = snapshot(robot2);

    DialogAnswerer answerer;
    // Yes answers the save question and Ok dismisses the error box that should follow.
    answerer.answerMessageBoxes({QMessageBox::Yes, QMessageBox::Ok});
    {
        // Smaller than the new text ("edit kept" and CR LF), larger than the old one.
        std::optional<FileSizeLimit> limit;
        // The limit lives inside the block, so it is lifted before the checks read and snapshot
        // the files. 8 bytes is above the old file's 6 and below the new text's 11, so only the
        // new write can hit it.
        if (obstacle == QLatin1String("full")) {
            limit.emplace(8);
            if (!limit->isActive())
                QSKIP("the file size limit cannot be set");
        }
        QVERIFY(ClickCatalogueEntry(0, 1));
    }

    // The question, then exactly one error box.
    QCOMPARE(int(answerer.messageBoxes().size()), 2);
    // The last box must be the error: a critical icon with OK as its only button and the support
    // text after the message.
    const SeenMessageBox &error = answerer.messageBoxes().back();
    QCOMPARE(error.caption, QStringLiteral("错误"));
    QCOMPARE(error.text, QStringLiteral("保存文件失败！") + documents::SupportContactText);
    QCOMPARE(error.icon, QMessageBox::Critical);
    QCOMPARE(error.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));

    // Nothing on disk changed, the text is still in the editor and the pick was abandoned.
    QCOMPARE(snapshot(robot2), before);
    QCOMPARE(editor()->content(), QStringLiteral("edit kept\n"));
    QVERIFY(editor()->isModified());
    QCOMPARE(documents::currentDocumentName, kFirst);
    // After a failed save the catalogue still marks the first entry, matching the name of the open
    // document.
    QCOMPARE(MarkedCatalogueEntry(), qMakePair(0, 0));

    // Since the text was not saved, leaving it asks again.
    answerer.answerMessageBoxes({QMessageBox::No});
    QVERIFY(ClickCatalogueEntry(0, 1));
    QCOMPARE(int(answerer.messageBoxes().size()), 3);
    QCOMPARE(answerer.messageBoxes().back().caption, QStringLiteral("请问您，需要保存吗？"));
    QCOMPARE(documents::currentDocumentName, kSecond);
    QCOMPARE(answerer.unexpected(), 0);
}

void TestDocuments::savedFile_data()
{
    // A null array means no file is written at all, which differs from an empty file.
    QTest::addColumn<QByteArray>("initial"); // null: no file yet
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("bytes");

    // The old file holds 100 long lines, so any tail left over from it after the much shorter save
    // would show in the bytes compared.
    QByteArray longer;
    for (int i = 0; i < 100; ++i)
        longer += "\xB3\xA4\xD0\xD0 line that is long enough\r\n"; // 长行
    QTest::newRow("over a longer file: exactly the editor's text, CR LF, GBK")
        << longer << QStringLiteral("短\nab") << QByteArray("\xB6\xCC\r\nab");
    // Nothing is appended on saving: "new" is stored as exactly those three bytes, without a line
    // end.
    QTest::newRow("a document that did not exist is created") << QByteArray() << QStringLiteral("new") << QByteArray("new");
    // U+0100 and U+1F600 are not in code page 936: their GB18030 sequences, while
    // the rest stays GBK.
    QTest::newRow("characters outside GBK")
        << QByteArray("old") << QStringLiteral("短Ā😀")
        << QByteArray("\xB6\xCC" "\x81\x30\x8B\x38" "\x94\x39\xFC\x36");
}

void TestDocuments::savedFile()
{
    QFETCH(QByteArray, initial);
    QFETCH(QString, typed);
    QFETCH(QByteArray, bytes);

    ProgramFixture program;
    // isNull rather than isEmpty, so only the row built from QByteArray() leaves the first
    // document without a file.
    if (!initial.isNull())
        program.writeDocument(kFirst, initial);
    program.writeDocument(kSecond, "second");
    QVERIFY(program.start());
    // Everything is selected first, so the typed text replaces the whole document rather than
    // being added to it.
    selectAll();
    TypeText(editWidget(), typed);
    QCOMPARE(editor()->content(), typed);

    DialogAnswerer answerer;
    answerer.answerMessageBoxes({QMessageBox::Yes});
    QVERIFY(ClickCatalogueEntry(0, 1));
    QCOMPARE(program.readDocument(kFirst), bytes);
    QCOMPARE(editor()->content(), QStringLiteral("second"));

    // Read back through the catalogue, the text is what was typed.
    QVERIFY(ClickCatalogueEntry(0, 0));
    QCOMPARE(editor()->content(), typed);
    QVERIFY(!editor()->isModified());
    // Leaving the second document unmodified raises no question, so the only box counted is the
    // first save question.
    QCOMPARE(int(answerer.messageBoxes().size()), 1);
}

// Documents are read from and saved under the current directory, while the decoy with the same
// relative path in the program directory must stay unread and untouched; the two .pkx files must
// appear only in the program directory.
void TestDocuments::documentsFollowTheCurrentDirectory()
{
    ProgramFixture program;
    program.writeDocument(kFirst, "from the current directory");
    QVERIFY(QDir(program.programDir()).mkpath(QStringLiteral("robot2")));
    QFile decoy(QDir(program.programDir()).filePath(QStringLiteral("robot2/1-1.vrn")));
    QVERIFY(decoy.open(QIODevice::WriteOnly));
    decoy.write("from the program directory");
    decoy.close();

    QVERIFY(program.start());
    QCOMPARE(editor()->content(), QStringLiteral("from the current directory"));
    QVERIFY(QFile::exists(program.programFile(QStringLiteral("pelk.pkx"))));
    QVERIFY(!QFile::exists(QDir(program.currentDir()).filePath(QStringLiteral("pelk.pkx"))));

    typeAtStart(QStringLiteral("saved "));
    DialogAnswerer answerer;
    answerer.answerMessageBoxes({QMessageBox::Yes});
    // Closing asks the save question, and the queued Yes writes the edited text before the program
    // ends.
    QVERIFY(program.requestClose());
    QCOMPARE(program.readDocument(kFirst), QByteArray("saved from the current directory"));
    QVERIFY(decoy.open(QIODevice::ReadOnly));
    QCOMPARE(decoy.readAll(), QByteArray("from the program directory"));
    QVERIFY(QFile::exists(program.programFile(QStringLiteral("tuvo.pkx"))));
    QVERIFY(!QFile::exists(QDir(program.currentDir()).filePath(QStringLiteral("tuvo.pkx"))));
}

void TestDocuments::notARegularFile_data()
{
    AddNonRegularFileRows();
}

// Picked, such a document opens empty at once; saved over, it fails with the error box
// and keeps the text, except a link to nothing: a missing file, which the save creates.
void TestDocuments::notARegularFile()
{
    QFETCH(NonRegularFile, kind);

    ProgramFixture program;
    program.writeDocument(kFirst, "first");
    // The second entry's document path is the node replaced by the non-regular file for this row.
    const QString standIn = program.documentPath(kSecond);
    QVERIFY(MakeNonRegularFile(kind, standIn));
    // The kind of node is recorded now so it can be checked afterwards that neither the load nor
    // the save replaced it.
    const QString kindBefore = KindAt(standIn);
    QVERIFY(program.start());
    DialogAnswerer answerer;
    // Only a FIFO gets a watchdog; it must still be unreleased after the pick and after the save,
    // which the messages below report as waiting on the FIFO.
    std::optional<FifoWatchdog> watchdog;
    if (kind == NonRegularFile::Fifo)
        watchdog.emplace(standIn);

    QVERIFY(ClickCatalogueEntry(0, 1));
    QVERIFY2(!watchdog || !watchdog->released(), "the pick waited on the FIFO");
    QCOMPARE(documents::currentDocumentName, kSecond);
    QCOMPARE(editor()->content(), QString());
    QVERIFY(!editor()->isModified());
    QCOMPARE(int(answerer.messageBoxes().size()), 0);

    typeAtStart(QStringLiteral("new"));
    // Ok is consumed only if the error box appears; for a link to nothing the save succeeds and
    // only the Yes is used.
    answerer.answerMessageBoxes({QMessageBox::Yes, QMessageBox::Ok});
    QVERIFY(ClickCatalogueEntry(0, 0));
    QVERIFY2(!watchdog || !watchdog->released(), "the save waited on the FIFO");

    QCOMPARE(KindAt(standIn), kindBefore);
    QStringList entries = {kFirst, kSecond};
    // A link to nothing is saved through: the target file is created with "new", the pick goes
    // ahead, and the target's name joins the expected directory listing.
    if (kind == NonRegularFile::DanglingLink) {
        QCOMPARE(int(answerer.messageBoxes().size()), 1);
        QCOMPARE(program.readDocument(kSecond), QByteArray("new"));
        QCOMPARE(documents::currentDocumentName, kFirst);
        QCOMPARE(editor()->content(), QStringLiteral("first"));
        entries << QFileInfo(DanglingLinkTarget(standIn)).fileName();
    } else {
        QCOMPARE(int(answerer.messageBoxes().size()), 2);
        QCOMPARE(answerer.messageBoxes().back().caption, QStringLiteral("错误"));
        QCOMPARE(documents::currentDocumentName, kSecond);
        QCOMPARE(editor()->content(), QStringLiteral("new"));
        QVERIFY(editor()->isModified());
    }
    entries.sort();
    // System is included so that broken links and special files are listed, and the listing is
    // sorted by name to match the sorted expected list.
    QCOMPARE(QDir(QFileInfo(standIn).path())
                 .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name),
             entries);
    QCOMPARE(program.readDocument(kFirst), QByteArray("first"));
    QCOMPARE(answerer.unexpected(), 0);
}

QTEST_MAIN(TestDocuments)
#include "tst_documents.moc"
