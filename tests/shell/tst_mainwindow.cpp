// The main window as built from its layout, its start-up order, the close query and
// the immediate end.
#include "support/dialoganswerer.h"
#include "support/programfixture.h"
#include "support/userinput.h"

#include "catalogue/stored/builtinimagelists.h"
#include "documents/currentdocument.h"
#include "documents/search.h"
#include "names/controlnames.h"
#include "platform/commondialog.h"
#include "platform/editbox.h"
#include "platform/hyperlinkbox.h"
#include "platform/picturebutton.h"
#include "platform/rollupmenu.h"
#include "platform/shapebox.h"
#include "platform/webview.h"
#include "platform/application.h"
#include "shell/programentry.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QSystemTrayIcon>
#include <QTest>

using namespace names;

class TestMainWindow : public QObject
{
    Q_OBJECT
private slots:
    // Runs once, before any test function. The Chinese titles, tips and captions compared below
    // assume these translations are installed.
    void initTestCase() { platform::InstallChineseTranslations(); }
    void windowItself();
    void controls_data();
    void controls();
    void startupOrder();
    void startupWithoutAnyFiles();
    void closeRequest_data();
    void closeRequest();
    void closeButton_data();
    void closeButton();
    void clicksLeaveTheFocusInTheSearchBox();
};

void TestMainWindow::windowItself()
{
    ProgramFixture program;
    // start() returns the window, or null if starting failed, as the QVERIFY shows.
    auto *window = program.start();
    QVERIFY(window);
    QCOMPARE(window->windowTitle(), QStringLiteral("Vornaki1.2"));
    QCOMPARE(window->size(), QSize(810, 666));
    QCOMPARE(window->pos(), QPoint(50, 50));
    // Frameless, so the window has no system title bar; closing goes through its own close button,
    // as closeButton() tests.
    QVERIFY(window->windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(window->isVisible());
}

// There is one row per named control. kind is the exact class name with namespace, geometry is
// relative to the parent, and an empty parent stands for the main window itself.
void TestMainWindow::controls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<bool>("shown");

    const QString window;
    // The control name doubles as the row tag; newRow takes const char *, hence the UTF-8
    // conversion.
    auto row = [&](const QString &name, const char *kind, QRect r, const QString &parent, bool shown) {
        QTest::newRow(name.toUtf8().constData()) << name << QString::fromLatin1(kind) << r << parent << shown;
    };
    row(kCloseButton, "platform::PictureButton", QRect(762, 8, 40, 38), window, true);
    row(kMinimiseButton, "platform::PictureButton", QRect(725, 8, 40, 38), window, true);
    row(kCopyAllButton, "platform::PictureButton", QRect(7, 46, 96, 93), window, true);
    row(kFontButton, "platform::PictureButton", QRect(106, 46, 96, 93), window, true);
    row(kHelpButton, "platform::PictureButton", QRect(204, 46, 96, 93), window, true);
    row(kSearchBox, "platform::SingleLineEditBox", QRect(382, 61, 184, 22), window, true);
    row(kFindButton, "platform::PictureButton", QRect(575, 57, 30, 31), window, true);
    row(kShiftMarkerButton, "platform::PictureButton", QRect(303, 96, 65, 24), window, true);
    row(kCtrlMarkerButton, "platform::PictureButton", QRect(371, 96, 65, 24), window, true);
    row(kShiftCtrlMarkerButton, "platform::PictureButton", QRect(437, 96, 109, 24), window, true);
    row(kAltMarkerButton, "platform::PictureButton", QRect(547, 96, 65, 24), window, true);
    row(kShiftAltMarkerButton, "platform::PictureButton", QRect(303, 120, 90, 21), window, true);
    row(kCtrlAltMarkerButton, "platform::PictureButton", QRect(398, 120, 90, 21), window, true);
    row(kShiftCtrlAltMarkerButton, "platform::PictureButton", QRect(486, 120, 125, 21), window, true);
    row(kCatalogueMenu, "platform::RollUpMenu", QRect(7, 152, 150, 482), window, true);
    row(kDocumentEditor, "platform::MultiLineEditBox", QRect(162, 152, 641, 480), window, true);
    // The banner frames start hidden, and their views count as not visible because visibility
    // follows the parent. Each view sits at (-2,-2) and overhangs its frame by 19 on the right and
    // bottom. For example, the top view spans 471-2=469 against the frame's 450, and 53-2=51
    // against 32.
    row(kTopBannerFrame, "platform::ShapeBox", QRect(274, 9, 450, 32), window, false);
    row(kTopBannerView, "platform::WebView", QRect(-2, -2, 471, 53), kTopBannerFrame, false);
    row(kSideBannerFrame, "platform::ShapeBox", QRect(622, 49, 180, 90), window, false);
    row(kSideBannerView, "platform::WebView", QRect(-2, -2, 201, 111), kSideBannerFrame, false);
    row(kBottomBannerFrame, "platform::ShapeBox", QRect(7, 643, 795, 20), window, false);
    row(kBottomBannerView, "platform::WebView", QRect(-2, -2, 816, 41), kBottomBannerFrame, false);
}

void TestMainWindow::controls()
{
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QFETCH(QRect, geometry);
    QFETCH(QString, parent);
    QFETCH(bool, shown);

    ProgramFixture program;
    auto *window = program.start();
    auto *widget = program.control<QWidget>(name);
    QVERIFY2(widget, "no control of that name");
    // Compares the exact class name, so a subclass of the expected kind would not match.
    QCOMPARE(QString::fromLatin1(widget->metaObject()->className()), kind);
    QCOMPARE(widget->geometry(), geometry);
    // The static_cast gives both branches of the conditional a common QWidget * type.
    QWidget *expectedParent = parent.isEmpty() ? static_cast<QWidget *>(window) : program.control<QWidget>(parent);
    QCOMPARE(widget->parentWidget(), expectedParent);
    // isVisible() also depends on every ancestor, so a hidden frame hides its view.
    QCOMPARE(widget->isVisible(), shown);
    // Only web views are checked for the pointing-hand cursor.
    if (kind == QLatin1String("platform::WebView"))
        QCOMPARE(widget->cursor().shape(), Qt::PointingHandCursor);
}

void TestMainWindow::startupOrder()
{
    ProgramFixture program;
    // The bytes are in the program's code page, with a CRLF line end. The comparison below shows
    // them decoded, with the CRLF reduced to a single \n.
    program.writeDocument(QStringLiteral("1-1.vrn"), QByteArray("\xA2\xDA" "C \xB8\xB4\xD6\xC6\r\nline two"));
    // The start's result is not checked here; the checks that follow fail if it did not come up.
    program.start();

    // The first document is in the editor, unmodified, and is the current document.
    auto *editor = program.control<platform::EditBox>(kDocumentEditor);
    QCOMPARE(editor->content(), QStringLiteral("②C 复制\nline two"));
    QVERIFY(!editor->isModified());
    QCOMPARE(documents::currentDocumentName, QStringLiteral("1-1.vrn"));
    // The default image list was written before the catalogue was loaded.
    QFile imageList(program.programFile(QStringLiteral("pelk.pkx")));
    QVERIFY(imageList.open(QIODevice::ReadOnly));
    // pelk.pkx holds exactly the built-in default block.
    QCOMPARE(imageList.readAll(), catalogue::DefaultImageListBlock());
    // tuvo.pkx is not written at start; closeRequest() shows it appearing only when the window
    // goes away.
    QVERIFY(!QFile::exists(program.programFile(QStringLiteral("tuvo.pkx"))));
    // The tray icon is in place with its tip.
    auto *tray = program.window()->findChild<QSystemTrayIcon *>();
    QVERIFY(tray);
    QCOMPARE(tray->toolTip(), QStringLiteral("双击恢复窗口"));
    // No network: the banners stay hidden.
    QVERIFY(!program.control<QWidget>(kTopBannerFrame)->isVisible());
    // The window has been activated once, which puts back the (still empty) kept text.
    QTRY_VERIFY(program.window()->isActiveWindow());
    QCOMPARE(program.control<platform::EditBox>(kSearchBox)->content(), QString());
}

void TestMainWindow::startupWithoutAnyFiles()
{
    // A missing first document and no catalogue files: the start completes quietly.
    ProgramFixture program;
    // Created before start, so any message box raised during start-up is recorded and counted.
    DialogAnswerer answerer;
    QVERIFY(program.start());
    QCOMPARE(program.control<platform::EditBox>(kDocumentEditor)->content(), QString());
    QCOMPARE(documents::currentDocumentName, QStringLiteral("1-1.vrn"));
    // Even without catalogue files, the menu shows its built-in first entry.
    QCOMPARE(program.control<platform::RollUpMenu>(kCatalogueMenu)->getEntryText(0, 0), QStringLiteral("⒈PhotoshopCS5"));
    // Lets queued events run so that a box raised late in start-up would still be counted.
    QCoreApplication::processEvents();
    QCOMPARE(int(answerer.messageBoxes().size()), 0);
}

// answer is a QMessageBox button as an int; the unmodified row never uses its NoButton.
void TestMainWindow::closeRequest_data()
{
    QTest::addColumn<bool>("modify");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<QByteArray>("documentAfter");

    QTest::newRow("unmodified: no prompt") << false << int(QMessageBox::NoButton) << true << QByteArray("old");
    QTest::newRow("modified, cancel") << true << int(QMessageBox::Cancel) << false << QByteArray("old");
    QTest::newRow("modified, no") << true << int(QMessageBox::No) << true << QByteArray("old");
    // Typing "new" and Return at the start of "old" gives "new\nold" in the editor; the save
    // writes the line end as CRLF.
    QTest::newRow("modified, yes") << true << int(QMessageBox::Yes) << true << QByteArray("new\r\nold");
}

void TestMainWindow::closeRequest()
{
    QFETCH(bool, modify);
    QFETCH(int, answer);
    QFETCH(bool, closes);
    QFETCH(QByteArray, documentAfter);

    ProgramFixture program;
    program.writeDocument(QStringLiteral("1-1.vrn"), "old");
    program.start();
    DialogAnswerer answerer;
    if (modify) {
        // Typing through the real widget marks the editor modified, which is what makes the close
        // ask.
        auto *edit = program.control<platform::MultiLineEditBox>(kDocumentEditor)->plainTextEdit();
        edit->moveCursor(QTextCursor::Start);
        QTest::keyClicks(edit, QStringLiteral("new"));
        QTest::keyClick(edit, Qt::Key_Return);
        // Queued only when a prompt is expected, since an unmodified close asks nothing.
        answerer.answerMessageBoxes({QMessageBox::StandardButton(answer)});
    }

    // requestClose() reports whether the window went away; Cancel keeps it.
    QCOMPARE(program.requestClose(), closes);
    QCOMPARE(int(answerer.messageBoxes().size()), modify ? 1 : 0);
    if (modify) {
        const SeenMessageBox &box = answerer.messageBoxes().front();
        QCOMPARE(box.text, QStringLiteral("文件已经被修改，是否需要保存？"));
        QCOMPARE(box.caption, QStringLiteral("请问您，需要保存吗？"));
        QCOMPARE(box.icon, QMessageBox::Question);
        QCOMPARE(box.buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        QCOMPARE(box.defaultButton, QMessageBox::Yes);
    }
    QCOMPARE(program.readDocument(QStringLiteral("1-1.vrn")), documentAfter);
    // Shutdown writes both catalogue files exactly when the window went away.
    QCOMPARE(QFile::exists(program.programFile(QStringLiteral("tuvo.pkx"))), closes);
    // After Cancel the edits and the tray icon remain.
    if (!closes) {
        QVERIFY(program.control<platform::EditBox>(kDocumentEditor)->isModified());
        QVERIFY(program.window()->findChild<QSystemTrayIcon *>());
        // The next close request asks again.
        answerer.answerMessageBoxes({QMessageBox::No});
        QVERIFY(program.requestClose());
        QCOMPARE(int(answerer.messageBoxes().size()), 2);
    }
}

void TestMainWindow::closeButton_data()
{
    QTest::addColumn<bool>("modify");
    // The answers are consumed in order. In the failing row, Yes answers the leave question and Ok
    // answers the error box that follows the failed save.
    QTest::addColumn<QList<int>>("answers"); // the leave question's, then the error box's
    QTest::addColumn<bool>("failingSave");
    QTest::addColumn<bool>("ends");
    QTest::addColumn<QByteArray>("documentAfter");

    const QList<int> none;
    QTest::newRow("unmodified: ends at once") << false << none << false << true << QByteArray("old");
    QTest::newRow("modified, cancel keeps the window") << true << QList<int>{QMessageBox::Cancel} << false << false
                                                       << QByteArray("old");
    QTest::newRow("modified, no") << true << QList<int>{QMessageBox::No} << false << true << QByteArray("old");
    // "unsaved" is typed at the start with no Return, so the saved content is "unsavedold".
    QTest::newRow("modified, yes saves") << true << QList<int>{QMessageBox::Yes} << false << true
                                         << QByteArray("unsavedold");
    // The path becomes a directory, so the expected content is empty and the program must stay
    // open.
    QTest::newRow("modified, yes but the save fails")
        << true << QList<int>{QMessageBox::Yes, QMessageBox::Ok} << true << false << QByteArray();
}

// The red close button is the window's only close control: it ends the program, but not
// over unsaved edits without asking.
void TestMainWindow::closeButton()
{
    QFETCH(bool, modify);
    QFETCH(QList<int>, answers);
    QFETCH(bool, failingSave);
    QFETCH(bool, ends);
    QFETCH(QByteArray, documentAfter);

    ProgramFixture program;
    program.writeDocument(QStringLiteral("1-1.vrn"), "old");
    program.start();
    DialogAnswerer answerer;
    // A program-wide text is set so it can be checked: cleared by the exit routine, or kept when
    // the window stays.
    documents::searchText = QStringLiteral("kept until the end");
    auto *editor = program.control<platform::MultiLineEditBox>(kDocumentEditor);
    if (modify) {
        editor->plainTextEdit()->moveCursor(QTextCursor::Start);
        QTest::keyClicks(editor->plainTextEdit(), QStringLiteral("unsaved"));
    }
    if (failingSave) {
        // A directory where the document would be written.
        QVERIFY(QFile::remove(program.documentPath(QStringLiteral("1-1.vrn"))));
        QVERIFY(QDir().mkpath(program.documentPath(QStringLiteral("1-1.vrn"))));
    }
    // Each answer is queued separately, in the order the boxes will appear.
    for (int answer : answers)
        answerer.answerMessageBoxes({QMessageBox::StandardButton(answer)});

    // (30,20) lies inside the 40x38 close button.
    QTest::mouseClick(program.control<QWidget>(kCloseButton), Qt::LeftButton, {}, QPoint(30, 20));
    // Lets the queued close and exit work run before anything is checked.
    ProgramFixture::settle();

    // One box per queued answer, so none at all when unmodified.
    QCOMPARE(int(answerer.messageBoxes().size()), int(answers.size()));
    if (modify)
        QCOMPARE(answerer.messageBoxes().front().caption, QStringLiteral("请问您，需要保存吗？"));
    QCOMPARE(answerer.unexpected(), 0);
    QCOMPARE(program.readDocument(QStringLiteral("1-1.vrn")), documentAfter);
    // window() is null once the window is gone, so !window() equals ends.
    QCOMPARE(!program.window(), ends);
    QCOMPARE(QFile::exists(program.programFile(QStringLiteral("tuvo.pkx"))), ends);
    if (ends) {
        // An end through the close button exits with code 0.
        QCOMPARE(platform::ExitCode(), 0);
        // The exit routine released the program-wide texts.
        QVERIFY(documents::searchText.isEmpty());
        QVERIFY(documents::currentDocumentName.isEmpty());
    } else {
        // Nothing is lost: the text stays, still to be saved.
        QCOMPARE(editor->content(), QStringLiteral("unsavedold"));
        QVERIFY(editor->isModified());
        QCOMPARE(documents::searchText, QStringLiteral("kept until the end"));
        QVERIFY(program.window()->isVisible());
    }
}

void TestMainWindow::clicksLeaveTheFocusInTheSearchBox()
{
    ProgramFixture program;
    program.writeDocument(QStringLiteral("1-2.vrn"), "xx ab");
    program.start();
    auto *search = program.control<platform::EditBox>(kSearchBox);
    search->setFocus();
    QTRY_VERIFY(search->editWidget()->hasFocus());
    // Clicks at (10,10) on four picture buttons. qPrintable(name) names the button in the failure
    // message.
    for (const QString &name : {kCopyAllButton, kFindButton, kShiftMarkerButton, kShiftCtrlAltMarkerButton}) {
        QTest::mouseClick(program.control<QWidget>(name), Qt::LeftButton, {}, QPoint(10, 10));
        QVERIFY2(search->editWidget()->hasFocus(), qPrintable(name));
    }

    // A pick in the catalogue leaves the keyboard where it was: typing and Enter still
    // reach the search box and find in the newly opened document.
    search->setContent(QString());
    QVERIFY(ClickCatalogueEntry(0, 1));
    QCOMPARE(documents::currentDocumentName, QStringLiteral("1-2.vrn"));
    QVERIFY(search->editWidget()->hasFocus());
    // Keys are sent to whatever has focus, not to the box directly, so the find only happens if
    // the focus really stayed in the search box.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("ab"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    auto *editor = program.control<platform::EditBox>(kDocumentEditor);
    QCOMPARE(search->content(), QStringLiteral("ab"));
    // In "xx ab" the match "ab" starts at index 3 and has length 2.
    QCOMPARE(editor->selectionStart(), 3);
    QCOMPARE(editor->selectionLength(), 2);
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
