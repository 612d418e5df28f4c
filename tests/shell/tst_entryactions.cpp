// What the catalogue's entries do besides opening their document: take a new title
// from the rename box, and start the program that "wo.ini" names for them.
#include "support/dialoganswerer.h"
#include "support/programfixture.h"
#include "support/nonregularfiles.h"
#include "support/startedprograms.h"
#include "support/userinput.h"

#include "documents/currentdocument.h"
#include "names/controlnames.h"
#include "platform/editbox.h"
#include "platform/events.h"
#include "platform/rollupmenu.h"
#include "platform/application.h"
#include "shell/programentry.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

using names::kCatalogueMenu;

namespace {

platform::RollUpMenu *menu() { return platform::Control<platform::RollUpMenu>(kCatalogueMenu); }

// The context menu's rename item on the entry, as the user asks for it.
void requestRename(DialogAnswerer &answerer, int group, int entry)
{
    // The answerer is passed in so that dialogs opened by the chosen item are met by answers
    // queued on it. Any answer must therefore be queued before this call, as rename() does.
    QVERIFY(ChooseFromEntryMenu(answerer, group, entry, QStringLiteral("重命名")));
}

// Writes the text as GBK bytes so the ini's section and key names reach the disk in that encoding.
// The && chain stops at the first failure: with no GBK codec the file is never opened, so no empty
// wo.ini is left behind. Unencodable characters or a short write also give false.
bool writeGbk(const QString &path, const QString &text)
{
    QStringEncoder gbk("GBK");
    const QByteArray bytes = gbk.encode(text);
    QFile file(path);
    // encode() runs before this line, so hasError() already reflects every character in the text.
    return gbk.isValid() && !gbk.hasError() && file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace


// QTest runs each private slot as a test function. A slot named X_data supplies rows, and X then
// runs once per row, reading the columns through QFETCH.
class TestEntryActions : public QObject
{
    Q_OBJECT
private slots:
    // Runs once, before any test function. The labels, titles and menu items compared below are
    // the ones shown with these translations installed.
    void initTestCase() { platform::InstallChineseTranslations(); }
    void rename_data();
    void rename();
    void renamedEntrySurvivesRestart();
    void openDocumentsEntryStaysMarked_data();
    void openDocumentsEntryStaysMarked();
    void launch_data();
    void launch();
    void launchWithoutARegularIni_data();
    void launchWithoutARegularIni();
};

// The expected text is the entry's one-based number, a dot, then the answer exactly as typed. For
// example, entry 2 gives "3.Foo", and entry 1 of group 3 gives "2.Bar" because only the entry
// index counts.
void TestEntryActions::rename_data()
{
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("answer"); // null: the box is cancelled
    QTest::addColumn<QString>("textAfter"); // null: unchanged

    QTest::newRow("third entry of a group") << 0 << 2 << "Foo" << "3.Foo";
    QTest::newRow("the number is the entry's, not the group's") << 3 << 1 << "Bar" << "2.Bar";
    QTest::newRow("blanks are kept as typed") << 0 << 2 << "  " << "3.  ";
    // The box's initial text here has no number of its own. Confirmed as it is, it still gains
    // "1.", because entry 0 is numbered 1.
    QTest::newRow("the initial text confirmed") << 0 << 0 << "⒈PhotoshopCS5" << "1.⒈PhotoshopCS5";
    // A null QString() answer stands for cancelling, while "" is empty but not null. Both leave
    // the entry as it was.
    QTest::newRow("cancelled") << 0 << 2 << QString() << QString();
    QTest::newRow("empty answer") << 0 << 2 << "" << QString();
}

void TestEntryActions::rename()
{
    QFETCH(int, group);
    QFETCH(int, entry);
    QFETCH(QString, answer);
    QFETCH(QString, textAfter);

    ProgramFixture program;
    QVERIFY(program.start());
    // The entry and the one below it are read before the rename, so the later comparisons show
    // that only the asked entry changed.
    const QString before = menu()->getEntryText(entry, group);
    const QString neighbour = menu()->getEntryText(entry + 1, group);
    // Without text at this place, comparing the box's initial text with before would prove
    // nothing.
    QVERIFY(!before.isEmpty());
    DialogAnswerer answerer;
    // Queued before the request, because the input box opens while requestRename runs.
    answerer.answerInputBox(answer);

    requestRename(answerer, group, entry);

    // Exactly one box appears, whether the answer was text, empty or a cancel.
    QCOMPARE(int(answerer.inputBoxes().size()), 1);
    const SeenInputBox &box = answerer.inputBoxes().front();
    QCOMPARE(box.label, QStringLiteral("请输入新姓名，★注意前面的序号不需要输入"));
    QCOMPARE(box.title, QStringLiteral("重命名"));
    // The box is pre-filled with the entry's full current text, whatever prefix it shows.
    QCOMPARE(box.initialText, before);
    // A null textAfter means the entry must still read as before.
    QCOMPARE(menu()->getEntryText(entry, group), textAfter.isNull() ? before : textAfter);
    QCOMPARE(menu()->getEntryText(entry + 1, group), neighbour);
    // Nothing reaches the disk before the window goes, and nothing is opened.
    QVERIFY(!QFile::exists(program.programFile(QStringLiteral("tuvo.pkx"))));
    QCOMPARE(documents::currentDocumentName, QStringLiteral("1-1.vrn"));
    // Asked on another entry, the rename leaves the open document's entry marked.
    QCOMPARE(MarkedCatalogueEntry(), qMakePair(0, 0));
    QCOMPARE(int(answerer.messageBoxes().size()), 0);
    QCOMPARE(answerer.unexpected(), 0);
}

// A document is named after its entry's place, one-based: group 0, entry 2 opens "1-3.vrn", just
// as (0,0) opens "1-1.vrn" and (0,1) opens "1-2.vrn".
void TestEntryActions::renamedEntrySurvivesRestart()
{
    ProgramFixture program;
    // Written before start so the document exists when the entry is clicked.
    program.writeDocument(QStringLiteral("1-3.vrn"), "third");
    QVERIFY(program.start());
    DialogAnswerer answerer;
    answerer.answerInputBox(QStringLiteral("新名字"));
    requestRename(answerer, 0, 2);
    QCOMPARE(menu()->getEntryText(2, 0), QStringLiteral("3.新名字"));

    // The document still follows the entry's place, not its text.
    QVERIFY(ClickCatalogueEntry(0, 2));
    QCOMPARE(documents::currentDocumentName, QStringLiteral("1-3.vrn"));
    QCOMPARE(program.control<platform::EditBox>(names::kDocumentEditor)->content(), QStringLiteral("third"));

    QVERIFY(program.requestClose());
    // The rename reaches the disk only at shutdown. In rename() tuvo.pkx was still absent after
    // renaming; now that the window has closed, it has content.
    QVERIFY(QFile(program.programFile(QStringLiteral("tuvo.pkx"))).size() > 0);

    // Started again from the same directories, the menu shows the new text.
    QVERIFY(program.start());
    QCOMPARE(menu()->getEntryText(2, 0), QStringLiteral("3.新名字"));
    QVERIFY(ClickCatalogueEntry(0, 2));
    QCOMPARE(documents::currentDocumentName, QStringLiteral("1-3.vrn"));
    QCOMPARE(program.control<platform::EditBox>(names::kDocumentEditor)->content(), QStringLiteral("third"));
    // The one answerer spans both runs, so no message box appeared in either.
    QCOMPARE(int(answerer.messageBoxes().size()), 0);
}

// Only the rename row changes entry 3 of group 0, giving "4." in front of the answer, since index
// 3 is numbered 4.
void TestEntryActions::openDocumentsEntryStaysMarked_data()
{
    QTest::addColumn<QString>("item"); // of the context menu; empty: dismissed
    QTest::addColumn<QString>("textAfter");
    QTest::newRow("rename") << QStringLiteral("重命名") << QStringLiteral("4.新名字");
    QTest::newRow("launch") << QStringLiteral("启动程序") << QString();
    QTest::newRow("menu dismissed") << QString() << QString();
}

// The context menu marks the entry it was opened on while it is open; afterwards the
// marked entry is again the one whose document is in the editor.
void TestEntryActions::openDocumentsEntryStaysMarked()
{
    QFETCH(QString, item);
    QFETCH(QString, textAfter);

    ProgramFixture program;
    program.writeDocument(QStringLiteral("1-2.vrn"), "second");
    QVERIFY(program.start());
    // Opening the second document marks (0,1), so the context menu can be used on a different
    // entry, (0,3).
    QVERIFY(ClickCatalogueEntry(0, 1));
    QCOMPARE(MarkedCatalogueEntry(), qMakePair(0, 1));
    const QString before = menu()->getEntryText(3, 0);
    // Only the rename row queues an answer; the launch and dismiss rows expect no input box at
    // all.
    const bool rename = item == QStringLiteral("重命名");
    DialogAnswerer answerer;
    if (rename)
        answerer.answerInputBox(QStringLiteral("新名字"));
    // Set up before the menu choice, as in launch(), so a program started by the launch item falls
    // within it and can be waited for at the end.
    StartedPrograms started;

    QVERIFY(ChooseFromEntryMenu(answerer, 0, 3, item));

    // Once the menu is done, the mark is back on the open document's entry, not on the entry the
    // menu was opened on.
    QCOMPARE(MarkedCatalogueEntry(), qMakePair(0, 1));
    QCOMPARE(documents::currentDocumentName, QStringLiteral("1-2.vrn"));
    // The rename still went to the entry it was asked on.
    QCOMPARE(menu()->getEntryText(3, 0), textAfter.isNull() ? before : textAfter);
    QCOMPARE(int(answerer.inputBoxes().size()), rename ? 1 : 0);
    QCOMPARE(answerer.unexpected(), 0);
    // Waits up to 10000 ms so that no started program outlives the test.
    QVERIFY(started.waitForEnd(10000));
}

// Only a wo.ini in the program directory is used: the same file in the current directory starts
// nothing.
void TestEntryActions::launch_data()
{
    // %1 is the script that leaves the marker, %2 the test's own folder.
    QTest::addColumn<QString>("iniFolder"); // "program" or "current"
    QTest::addColumn<QString>("ini");
    QTest::addColumn<bool>("starts");
    QTest::addColumn<QStringList>("arguments");

    // Lines end in CRLF. The section is named after entry (0,0)'s text, and the key holds the
    // command line; %1 becomes the script path.
    QTest::newRow("the command of the entry's section")
        << "program" << "[⒈PhotoshopCS5]\r\n原路径名=%1\r\n" << true << QStringList();
    // The command line is split on blanks into separate arguments, and each word arrives as its
    // own argument. No shell acts on them, so the touches must not create x, y, z or w in the
    // folder. The leading ';' line does not stop the section from being found.
    QTest::newRow("shell metacharacters are plain arguments")
        << "program"
        << "; the characters a shell would act on\r\n[⒈PhotoshopCS5]\r\n"
           "原路径名=%1 one ; touch %2/x $(touch %2/y) | touch %2/z && touch %2/w\r\n"
        << true
        << QStringList{"one", ";", "touch", "%2/x", "$(touch", "%2/y)", "|", "touch", "%2/z", "&&", "touch", "%2/w"};
    QTest::newRow("no wo.ini in the program directory")
        << "current" << "[⒈PhotoshopCS5]\r\n原路径名=%1\r\n" << false << QStringList();
    // The section name differs from the entry's text, so nothing is started.
    QTest::newRow("no section for the entry")
        << "program" << "[⒉PhotoshopCS5]\r\n原路径名=%1\r\n" << false << QStringList();
    QTest::newRow("the section without the key")
        << "program" << "[⒈PhotoshopCS5]\r\n路径名=%1\r\n" << false << QStringList();
    // The key is present but empty, which starts nothing.
    QTest::newRow("an empty command line") << "program" << "[⒈PhotoshopCS5]\r\n原路径名=\r\n" << false << QStringList();
}

void TestEntryActions::launch()
{
    QFETCH(QString, iniFolder);
    QFETCH(QString, ini);
    QFETCH(bool, starts);
    QFETCH(QStringList, arguments);

    // The temporary folder and everything in it are removed when the test ends.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString marker = folder.filePath(QStringLiteral("marker"));
    const QString script = folder.filePath(QStringLiteral("launched.sh"));
    {
        QFile file(script);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The marker appears whole: written aside, then renamed.
        file.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1.part' && mv '%1.part' '%1'\n")
                       .arg(marker)
                       .toUtf8());
        // The executable bits let the script be started directly by its path through its #! line.
        QVERIFY(file.setPermissions(file.permissions() | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther));
    }

    ProgramFixture program;
    const QString iniDir = iniFolder == QLatin1String("program") ? program.programDir() : program.currentDir();
    // QString::arg with two strings replaces %1 with the script path and %2 with the folder path.
    QVERIFY(writeGbk(QDir(iniDir).filePath(QStringLiteral("wo.ini")), ini.arg(script, folder.path())));
    QVERIFY(program.start());
    // Guards that the section name in the ini matches the text of entry (0,0).
    QCOMPARE(menu()->getEntryText(0, 0), QStringLiteral("⒈PhotoshopCS5"));
    DialogAnswerer answerer;
    StartedPrograms started;

    // The launch event is raised on the menu itself, for entry (0,0), without going through the
    // context menu.
    menu()->setCurrentEntry(0, 0);
    platform::RaiseEvent(kCatalogueMenu, platform::Event::EntryLaunchRequest, 0, 0);

    // A program is started before the request returns, or not at all.
    QCOMPARE(started.processIds().size(), size_t(starts ? 1 : 0));
    // With nothing started this returns at once; otherwise it waits up to 10000 ms for the script
    // to finish writing the marker.
    QVERIFY2(started.waitForEnd(10000), "the started program did not end");
    if (starts) {
        QFile file(marker);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QStringList expected;
        // launch_data cannot know the temporary path, so %2 in the expected arguments is filled in
        // here.
        for (const QString &argument : arguments)
            expected << QString(argument).replace(QLatin1String("%2"), folder.path());
        // The trailing newline leaves one last empty element after split, which is dropped next.
        // For no arguments the marker holds just "\n": split gives ["",""], removeLast leaves
        // [""], and that is cleared to match an empty expected list.
        QStringList received = QString::fromUtf8(file.readAll()).split(u'\n');
        received.removeLast(); // after the last line end
        if (received == QStringList{QString()})
            received.clear(); // printf with no argument still writes one empty line
        QCOMPARE(received, expected);
    } else {
        QVERIFY(!QFile::exists(marker));
    }
    // None of the touch targets may exist in any row, whether or not a program started.
    for (const char *name : {"x", "y", "z", "w"})
        QVERIFY2(!QFile::exists(folder.filePath(QString::fromLatin1(name))), name);
    QCOMPARE(int(answerer.messageBoxes().size()), 0);
    // Launching opens no document: the first one stays current.
    QCOMPARE(documents::currentDocumentName, QStringLiteral("1-1.vrn"));
}

void TestEntryActions::launchWithoutARegularIni_data()
{
    // Supplies the rows, each with a NonRegularFile "kind" column fetched below.
    AddNonRegularFileRows();
}

// "wo.ini" reads as missing: the launch gets the empty command line, at once.
void TestEntryActions::launchWithoutARegularIni()
{
    QFETCH(NonRegularFile, kind);

    ProgramFixture program;
    const QString ini = program.programFile(QStringLiteral("wo.ini"));
    // Puts something of the given non-regular kind at wo.ini's place before the program starts.
    QVERIFY(MakeNonRegularFile(kind, ini));
    // Recorded so that afterwards the launch can be shown to have neither replaced nor removed it.
    const QString kindBefore = KindAt(ini);
    QVERIFY(program.start());
    DialogAnswerer answerer;
    StartedPrograms started;
    // Only the FIFO kind gets a watchdog. For the other kinds the optional stays empty, and the
    // check after the request passes on !watchdog.
    std::optional<FifoWatchdog> watchdog;
    if (kind == NonRegularFile::Fifo)
        watchdog.emplace(ini);

    menu()->setCurrentEntry(0, 0);
    platform::RaiseEvent(kCatalogueMenu, platform::Event::EntryLaunchRequest, 0, 0);

    QVERIFY2(!watchdog || !watchdog->released(), "the launch waited on the FIFO");
    QVERIFY(started.processIds().empty());
    QCOMPARE(KindAt(ini), kindBefore);
    QCOMPARE(int(answerer.messageBoxes().size()), 0);
    QCOMPARE(documents::currentDocumentName, QStringLiteral("1-1.vrn"));
    // Failing to find a command does not close the program.
    QVERIFY(program.window()->isVisible());
}

// Generates main(), which creates the application and runs every private slot. The .moc include is
// needed because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestEntryActions)
#include "tst_entryactions.moc"
