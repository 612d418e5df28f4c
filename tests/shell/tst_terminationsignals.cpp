// SIGTERM, SIGHUP and SIGINT end the program as the window's destruction does: the
// catalogue files are written and the tray icon goes, whatever question is open, and
// the document's unsaved text stays unsaved. The signals are raised in this process,
// whose real handlers are installed, and reach the window through the event loop.
#include "support/dialoganswerer.h"
#include "support/programfixture.h"
#include "support/userinput.h"

#include "catalogue/stored/builtinimagelists.h"
#include "catalogue/stored/cataloguedefinition.h"
#include "catalogue/stored/initialcatalogue.h"
#include "names/controlnames.h"
#include "platform/application.h"
#include "platform/editbox.h"
#include "platform/rollupmenu.h"
#include "platform/terminationsignals.h"
#include "platform/window.h"

#include <QInputDialog>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSystemTrayIcon>
#include <QTest>

#include <csignal>

namespace {

const QString kDefinition = QStringLiteral("tuvo.pkx");
const QString kImageList = QStringLiteral("pelk.pkx");
const QByteArray kDocumentBytes("saved text\r\n");

enum class Moment {
    Running,           // nothing open
    TwiceInARow,       // two signals, one after the other
    BeforeTheWindow,   // raised before start-up, handled once it has run
    LeaveQuestionOfAClose,
    LeaveQuestionOfAPick,
    RenameBox,
};

platform::RollUpMenu *menu() { return platform::Control<platform::RollUpMenu>(names::kCatalogueMenu); }

// The catalogue as written after a rename of its first entry.
QByteArray renamedDefinition(const QByteArray &text)
{
    catalogue::CatalogueDefinition renamed = catalogue::InitialCatalogue();
    renamed.groups[0].entries[0].text = text;
    return catalogue::WriteCatalogueDefinition(renamed);
}

} // namespace

Q_DECLARE_METATYPE(Moment)

class TestTerminationSignals : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void endsInOrder_data();
    void endsInOrder();
};

void TestTerminationSignals::initTestCase()
{
    platform::InstallChineseTranslations();
    platform::CatchTerminationSignals();
    platform::WatchTerminationSignals();
}

void TestTerminationSignals::endsInOrder_data()
{
    QTest::addColumn<int>("signal");
    QTest::addColumn<Moment>("moment");
    const std::pair<int, const char *> kinds[] = {{SIGTERM, "SIGTERM"}, {SIGHUP, "SIGHUP"}, {SIGINT, "SIGINT"}};
    const std::pair<Moment, const char *> moments[] = {
        {Moment::Running, "while the window runs"},
        {Moment::TwiceInARow, "twice in a row"},
        {Moment::BeforeTheWindow, "before the window shows"},
        {Moment::LeaveQuestionOfAClose, "while a close request's leave question is open"},
        {Moment::LeaveQuestionOfAPick, "while a pick's leave question is open"},
        {Moment::RenameBox, "while the rename box is open"},
    };
    for (const auto &[signal, signalName] : kinds) {
        for (const auto &[moment, momentName] : moments)
            QTest::addRow("%s %s", signalName, momentName) << signal << moment;
    }
}

void TestTerminationSignals::endsInOrder()
{
    QFETCH(int, signal);
    QFETCH(Moment, moment);

    ProgramFixture program;
    program.writeDocument(QStringLiteral("1-1.vrn"), kDocumentBytes);
    program.writeDocument(QStringLiteral("1-2.vrn"), "second");
    // Renamed in an earlier run; this run renames the same entry once more.
    const QByteArray earlier = renamedDefinition("1.earlier");
    QVERIFY(WriteWholeFile(program.programFile(kDefinition), earlier));

    DialogAnswerer answerer;
    bool dismissed = true;
    // Raised from inside the question's or box's own loop; waits there until the end
    // has closed it, so that neither the answerer nor anything else answers it.
    const auto raiseAndWait = [&](QWidget *shown) {
        std::raise(signal);
        dismissed = QTest::qWaitFor([shown] { return !shown->isVisible(); }, 10000);
    };

    QPointer<platform::SkinnedWindow> window;
    if (moment == Moment::BeforeTheWindow) {
        std::raise(signal);
        // Loaded only: the end may come before the window is on the screen.
        window = program.load();
    } else {
        window = program.start();
        QVERIFY(window);
        menu()->setEntryText(0, QStringLiteral("1.now"), 0);
        auto *editor = program.control<platform::MultiLineEditBox>(names::kDocumentEditor);
        editor->plainTextEdit()->moveCursor(QTextCursor::Start);
        TypeText(editor->plainTextEdit(), QStringLiteral("unsaved "));
    }
    QPointer<QSystemTrayIcon> tray = window ? window->trayIcon() : nullptr;

    switch (moment) {
    case Moment::Running:
        std::raise(signal);
        break;
    case Moment::TwiceInARow:
        std::raise(signal);
        std::raise(signal);
        break;
    case Moment::BeforeTheWindow:
        break;
    case Moment::LeaveQuestionOfAClose:
        answerer.answer<QMessageBox>(raiseAndWait);
        window->close();
        break;
    case Moment::LeaveQuestionOfAPick:
        answerer.answer<QMessageBox>(raiseAndWait);
        QVERIFY(ClickCatalogueEntry(0, 1));
        break;
    case Moment::RenameBox:
        answerer.answer<QInputDialog>(raiseAndWait);
        QVERIFY(ChooseFromEntryMenu(answerer, 0, 2, QStringLiteral("重命名")));
        break;
    }

    QTRY_VERIFY_WITH_TIMEOUT(!window || window->isBeingDestroyed(), 10000);
    QVERIFY2(dismissed, "the open question was not closed");
    QCOMPARE(platform::ExitCode(), 0);
    // Nothing was answered but by the end itself, and a question that it closed did not
    // go on to save.
    QCOMPARE(answerer.unexpected(), 0);
    QCOMPARE(program.readDocument(QStringLiteral("1-1.vrn")), kDocumentBytes);
    QCOMPARE(program.readDocument(QStringLiteral("1-2.vrn")), QByteArray("second"));
    // The catalogue as it stood, renames included, and the image list, both whole.
    const QByteArray expected = moment == Moment::BeforeTheWindow ? earlier : renamedDefinition("1.now");
    QCOMPARE(ReadWholeFile(program.programFile(kDefinition)), expected);
    QCOMPARE(ReadWholeFile(program.programFile(kImageList)), catalogue::DefaultImageListBlock());
    QVERIFY(!tray || !tray->isVisible());
}

QTEST_MAIN(TestTerminationSignals)
#include "tst_terminationsignals.moc"
