// Finding text in the document from the search box, the modifier markers, and the
// search box's text across deactivation and activation of the window.
#include "support/programfixture.h"

#include "documents/search.h"
#include "names/controlnames.h"
#include "platform/editbox.h"
#include "platform/application.h"
#include "shell/programentry.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

using namespace names;

namespace {

// An editor selection as (start, length).
using Selection = QPoint;

// The first document as code page 936 bytes: "②C 复制", "①②Z 撤消", "Ａｂ" (full-width).
const QByteArray kChineseDocument = QByteArray("\xA2\xDA" "C \xB8\xB4\xD6\xC6\r\n"
                                               "\xA2\xD9\xA2\xDA" "Z \xB3\xB7\xCF\xFB\r\n"
                                               "\xA3\xC1\xA3\xE2");

// The order matters: clicking them all in this order yields ① through ⑦, so kShiftMarkerButton
// inserts ① and kShiftCtrlAltMarkerButton inserts ⑦.
const QStringList kMarkerButtons = {kShiftMarkerButton,    kCtrlMarkerButton,   kShiftCtrlMarkerButton,
                                    kAltMarkerButton,      kShiftAltMarkerButton, kCtrlAltMarkerButton,
                                    kShiftCtrlAltMarkerButton};

// Types text as the keyboard would; QTest::keyClicks takes Latin-1 only.
void typeText(QWidget *widget, const QString &text)
{
    // One key event per QChar, with Qt::Key_unknown and the character as its text, so characters
    // beyond Latin-1, such as ②, arrive as typed text.
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

class Program : public ProgramFixture
{
public:
    // Writes the given bytes as the first document, then starts the program. The start's result is
    // not checked, so a failed start shows up in the first check that follows.
    explicit Program(const QByteArray &document)
    {
        writeDocument(QStringLiteral("1-1.vrn"), document);
        start();
    }

    // Each accessor looks its control up by name on every call instead of holding a pointer.
    platform::MultiLineEditBox *editor() const { return control<platform::MultiLineEditBox>(kDocumentEditor); }
    QPlainTextEdit *editorEdit() const { return editor()->plainTextEdit(); }
    platform::SingleLineEditBox *searchBox() const { return control<platform::SingleLineEditBox>(kSearchBox); }
    QLineEdit *searchEdit() const { return searchBox()->lineEdit(); }

    Selection selection() const { return {editor()->selectionStart(), editor()->selectionLength()}; }
    // As the user would: a stretch dragged out with the mouse, or the caret put somewhere.
    void selectInEditor(int start, int length) const
    {
        // The first setPosition moves the anchor to start; the second, with KeepAnchor, extends to
        // start+length. A length of 0 leaves just the caret at start.
        QTextCursor cursor = editorEdit()->textCursor();
        cursor.setPosition(start);
        cursor.setPosition(start + length, QTextCursor::KeepAnchor);
        editorEdit()->setTextCursor(cursor);
    }
    void typeSearchText(const QString &text) const
    {
        // Select-all plus Backspace empties the box first; with empty text the box is simply left
        // empty.
        searchEdit()->selectAll();
        QTest::keyClick(searchEdit(), Qt::Key_Backspace);
        typeText(searchEdit(), text);
    }
    void click(const QString &button) const
    {
        // (10,10) lies inside every button clicked this way.
        QTest::mouseClick(control<QWidget>(button), Qt::LeftButton, {}, QPoint(10, 10));
    }
};

} // namespace

class TestSearch : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { platform::InstallChineseTranslations(); }
    // The program-wide texts start empty in every program; here many run in one process.
    void init()
    {
        // init() runs before every test function and every data row, so each program starts with
        // these texts empty.
        documents::searchText.clear();
        documents::savedSearchBoxText.clear();
    }
    void finds_data();
    void finds();
    void enterAndButtonAgree_data();
    void enterAndButtonAgree();
    void emptySearchBoxLeavesSelection_data();
    void emptySearchBoxLeavesSelection();
    void foundSelectionIsScrolledIntoView_data();
    void foundSelectionIsScrolledIntoView();
    void markers_data();
    void markers();
    void focusStaysInSearchBox();
    void startupSelectsLayoutTextUntilFirstActivation();
    void activationRoundTrip();
};

// selections lists the editor selection expected after each successive find. (0,0) means nothing
// more was found and the selection went back to the top; the next find then starts over from
// there.
void TestSearch::finds_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<QString>("needle");
    QTest::addColumn<bool>("copyAllFirst");
    QTest::addColumn<Selection>("userSelection"); // (-1, -1): the caret where loading left it
    QTest::addColumn<QList<Selection>>("selections");

    const Selection none(-1, -1);
    const Selection top(0, 0);
    // In "ab a b" the only blank followed by b is at index 4; the blank at 2 is followed by a.
    QTest::newRow("blanks are searched for") << QByteArray("ab a b") << QStringLiteral(" b") << false << none
                                             << QList<Selection>{{4, 2}, top};
    QTest::newRow("blanks only") << QByteArray("a b  c") << QStringLiteral("  ") << false << none
                                 << QList<Selection>{{3, 2}, top};
    // The CRLF counts as one character in the editor: "Ctrl+C" takes indices 0 to 5, \n is 6, so
    // the second "Ctrl" starts at 7.
    QTest::newRow("occurrence at the very top, also after going back there")
        << QByteArray("Ctrl+C\r\nCtrl+V") << QStringLiteral("Ctrl") << false << none
        << QList<Selection>{{0, 4}, {7, 4}, top, {0, 4}};
    // After the match at 0 to 1, the search continues at 2, so "aa" in "aaaa" is found at 0 and 2
    // but never at 1.
    QTest::newRow("occurrences do not overlap") << QByteArray("aaaa") << QStringLiteral("aa") << false << none
                                                << QList<Selection>{{0, 2}, {2, 2}, top, {0, 2}};
    QTest::newRow("nothing found") << QByteArray("abc") << QStringLiteral("x") << false << Selection(1, 1)
                                   << QList<Selection>{top, top};
    // After copy-all, the first find returns to the top and only the later finds reach the
    // occurrences.
    QTest::newRow("after copy-all") << QByteArray("ab ab") << QStringLiteral("ab") << true << none
                                    << QList<Selection>{top, {0, 2}, {3, 2}};
    // The search runs from the selection's end: (1,4) ends at 5, so in "ab ab ab" the next match
    // is at 6, not 3.
    QTest::newRow("after a user selection") << QByteArray("ab ab ab") << QStringLiteral("ab") << false
                                            << Selection(1, 4) << QList<Selection>{{6, 2}, top};
    QTest::newRow("from the caret") << QByteArray("ab ab") << QStringLiteral("ab") << false << Selection(1, 0)
                                    << QList<Selection>{{3, 2}, top};
    // Line one has 5 characters plus \n, so line two starts at 6, and its ② sits at 7.
    QTest::newRow("marker") << kChineseDocument << QStringLiteral("②") << false << none
                            << QList<Selection>{{0, 1}, {7, 1}, top};
    // At 6 plus the four characters "①②Z " lies index 10.
    QTest::newRow("Chinese word") << kChineseDocument << QStringLiteral("撤消") << false << none
                                  << QList<Selection>{{10, 2}, top};
    // Lower-case z matches the document's upper-case Z, so the match is case-insensitive.
    QTest::newRow("markers and a letter of the other case") << kChineseDocument << QStringLiteral("①②z") << false
                                                             << none << QList<Selection>{{6, 3}, top};
    // Line two has 6 characters plus \n, so line three starts at 13; full-width letters also match
    // regardless of case.
    QTest::newRow("full-width letters of the other case") << kChineseDocument << QStringLiteral("ａＢ") << false
                                                           << none << QList<Selection>{{13, 2}, top};
    QTest::newRow("ASCII of mixed case") << QByteArray("Copy COPY copy") << QStringLiteral("cOPY") << false << none
                                         << QList<Selection>{{0, 4}, {5, 4}, {10, 4}, top};
    // With an empty document the only result is the top.
    QTest::newRow("empty document") << QByteArray() << QStringLiteral("a") << false << none
                                    << QList<Selection>{top};
}

void TestSearch::finds()
{
    QFETCH(QByteArray, document);
    QFETCH(QString, needle);
    QFETCH(bool, copyAllFirst);
    QFETCH(Selection, userSelection);
    QFETCH(QList<Selection>, selections);

    Program program(document);
    // Read after loading, so it can be shown below that the finds left the text untouched.
    const QString text = program.editor()->content();
    if (copyAllFirst)
        program.click(kCopyAllButton);
    if (userSelection.x() >= 0)
        program.selectInEditor(userSelection.x(), userSelection.y());
    program.typeSearchText(needle);

    for (int i = 0; i < selections.size(); ++i) {
        program.click(kFindButton);
        QCOMPARE(program.selection(), selections.at(i));
        // The selection covers the occurrence itself, character for character.
        if (selections.at(i).y() > 0)
            QCOMPARE(program.editor()->selectedText().toCaseFolded(), needle.toCaseFolded());
    }
    // Each find stores the box's text as the program-wide search text.
    QCOMPARE(documents::searchText, needle);
    // A find moves the selection only.
    QCOMPARE(program.editor()->content(), text);
    QVERIFY(!program.editor()->isModified());
}

void TestSearch::enterAndButtonAgree_data()
{
    // 0 means clicking the find button instead of pressing a key.
    QTest::addColumn<int>("key"); // 0: the find button
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("finds");

    QTest::newRow("find button") << 0 << int(Qt::NoModifier) << true;
    QTest::newRow("Enter") << int(Qt::Key_Return) << int(Qt::NoModifier) << true;
    // Any Enter finds, whether on the keypad or with Shift or Ctrl held; Escape does not.
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << true;
    QTest::newRow("Shift+Enter") << int(Qt::Key_Return) << int(Qt::ShiftModifier) << true;
    QTest::newRow("Ctrl+Enter") << int(Qt::Key_Return) << int(Qt::ControlModifier) << true;
    QTest::newRow("another key") << int(Qt::Key_Escape) << int(Qt::NoModifier) << false;
}

void TestSearch::enterAndButtonAgree()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, finds);

    Program program("ab ab");
    program.typeSearchText(QStringLiteral("ab"));
    // Records whether the line edit itself still receives Enter, showing that the find does not
    // swallow the key.
    QSignalSpy boxHandledEnter(program.searchEdit(), &QLineEdit::returnPressed);

    // In "ab ab" the finds give 0, then 3, then the top. Without a find the caret stays at (0,0),
    // where loading left it.
    const QList<Selection> expected = finds ? QList<Selection>{{0, 2}, {3, 2}, {0, 0}}
                                            : QList<Selection>{{0, 0}, {0, 0}, {0, 0}};
    for (const Selection &selection : expected) {
        if (key == 0)
            program.click(kFindButton);
        else
            QTest::keyClick(program.searchEdit(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(program.selection(), selection);
    }
    // The key went on to the box, which took nothing from it.
    QCOMPARE(program.searchBox()->content(), QStringLiteral("ab"));
    // Only Enter keys emit returnPressed, once per press: three in all.
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        QCOMPARE(boxHandledEnter.count(), expected.size());
}

void TestSearch::emptySearchBoxLeavesSelection_data()
{
    QTest::addColumn<bool>("byEnter");
    QTest::newRow("find button") << false;
    QTest::newRow("Enter") << true;
}

void TestSearch::emptySearchBoxLeavesSelection()
{
    QFETCH(bool, byEnter);

    Program program("ab ab ab");
    // An earlier find must not be repeated once the box has been emptied.
    program.typeSearchText(QStringLiteral("ab"));
    // Sets the stored search text to "ab"; the user selection is then changed so a repeated find
    // would be visible.
    program.click(kFindButton);
    program.selectInEditor(1, 3);
    program.typeSearchText(QString());

    for (int i = 0; i < 2; ++i) {
        if (byEnter)
            QTest::keyClick(program.searchEdit(), Qt::Key_Return);
        else
            program.click(kFindButton);
        // With the box empty, the selection (1,3) stays put each time.
        QCOMPARE(program.selection(), Selection(1, 3));
    }
    // The find with an empty box stores the empty text, replacing the earlier "ab".
    QVERIFY(documents::searchText.isEmpty());
}

void TestSearch::foundSelectionIsScrolledIntoView_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<bool>("vertical");

    // 400 lines make the document taller than the view; 2000 dots make it wider.
    QByteArray tall;
    for (int i = 0; i < 400; ++i)
        tall += "line\r\n";
    QTest::newRow("far down") << tall + "target" << true;
    QTest::newRow("far right") << QByteArray(2000, '.') + "target" << false;
}

void TestSearch::foundSelectionIsScrolledIntoView()
{
    QFETCH(QByteArray, document);
    QFETCH(bool, vertical);

    Program program(document);
    QPlainTextEdit *edit = program.editorEdit();
    QScrollBar *bar = vertical ? edit->verticalScrollBar() : edit->horizontalScrollBar();
    // The view starts scrolled to the origin, so the target lies outside it.
    QCOMPARE(bar->value(), 0);

    program.typeSearchText(QStringLiteral("target"));
    program.click(kFindButton);
    QCOMPARE(program.editor()->selectedText(), QStringLiteral("target"));
    QVERIFY(bar->value() > 0);
    // The centre of the caret's rectangle lies in the viewport, so the found text is scrolled into
    // sight.
    QVERIFY(edit->viewport()->rect().contains(edit->cursorRect().center()));
}

void TestSearch::markers_data()
{
    QTest::addColumn<QString>("initialText");
    // boxSelection is (start, length) in the search box; length 0 places just the caret.
    QTest::addColumn<Selection>("boxSelection");
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<QString>("expected");

    QTest::newRow("all seven in order") << QString() << Selection(0, 0) << kMarkerButtons
                                        << QStringLiteral("①②③④⑤⑥⑦");
    QTest::newRow("replaces the whole text selected") << QStringLiteral("外发光") << Selection(0, 3)
                                                      << QStringList{kAltMarkerButton} << QStringLiteral("④");
    QTest::newRow("replaces part of the text") << QStringLiteral("abc") << Selection(1, 1)
                                               << QStringList{kShiftCtrlAltMarkerButton} << QStringLiteral("a⑦c");
    QTest::newRow("inserts at the caret") << QStringLiteral("ab") << Selection(1, 0)
                                          << QStringList{kCtrlMarkerButton, kCtrlAltMarkerButton}
                                          << QStringLiteral("a②⑥b");
}

void TestSearch::markers()
{
    QFETCH(QString, initialText);
    QFETCH(Selection, boxSelection);
    QFETCH(QStringList, buttons);
    QFETCH(QString, expected);

    Program program("ab ab");
    // The earlier find of "b" leaves the selection (1,1) and the search text "b", so the checks at
    // the end can show that markers change neither.
    program.typeSearchText(QStringLiteral("b"));
    program.click(kFindButton);
    program.typeSearchText(initialText);
    // setSelection takes start and length, like the Selection pairs.
    program.searchEdit()->setSelection(boxSelection.x(), boxSelection.y());

    for (const QString &button : buttons)
        program.click(button);

    QCOMPARE(program.searchBox()->content(), expected);
    // A marker only goes into the box: no find runs and the last search text stays.
    QCOMPARE(documents::searchText, QStringLiteral("b"));
    QCOMPARE(program.selection(), Selection(1, 1));
}

void TestSearch::focusStaysInSearchBox()
{
    Program program("ab ab");
    QTRY_VERIFY(program.window()->isActiveWindow());
    program.searchEdit()->setFocus();
    QTRY_VERIFY(program.searchEdit()->hasFocus());

    // "a" followed by the Shift marker gives "a①"; Backspace removes the ① and "b" makes "ab".
    typeText(QApplication::focusWidget(), QStringLiteral("a"));
    program.click(kShiftMarkerButton);
    QVERIFY(program.searchEdit()->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
    typeText(QApplication::focusWidget(), QStringLiteral("b"));
    program.click(kFindButton);
    QVERIFY(program.searchEdit()->hasFocus());
    QCOMPARE(program.selection(), Selection(0, 2));
    // Enter in the box, which still has the focus, finds again.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(program.selection(), Selection(3, 2));
    QCOMPARE(program.searchBox()->content(), QStringLiteral("ab"));

    // The editor shows the match although it does not have the focus.
    QPlainTextEdit *edit = program.editorEdit();
    QVERIFY(!edit->hasFocus());
    // Looks for any viewport pixel in the active highlight colour, so the selection shows even
    // while the editor has no focus.
    const QColor highlight = edit->palette().color(QPalette::Active, QPalette::Highlight);
    const QImage shown = edit->viewport()->grab().toImage();
    bool highlighted = false;
    for (int y = 0; y < shown.height() && !highlighted; ++y) {
        for (int x = 0; x < shown.width() && !highlighted; ++x)
            highlighted = shown.pixelColor(x, y) == highlight;
    }
    QVERIFY(highlighted);
}

void TestSearch::startupSelectsLayoutTextUntilFirstActivation()
{
    ProgramFixture program;
    // Started by hand to look at the box before the window's first activation arrives.
    QPointer<platform::SkinnedWindow> window = shell::StartMainWindow();
    auto *box = program.control<platform::EditBox>(kSearchBox);
    // Before activation, the box shows its text from the layout, fully selected.
    QCOMPARE(box->content(), QStringLiteral("外发光"));
    QCOMPARE(box->selectedText(), QStringLiteral("外发光"));

    QTRY_VERIFY(window->isActiveWindow());
    // Activation puts back the kept text, still empty at this point.
    QCOMPARE(box->content(), QString());
    // QPointer turns null if the window is destroyed elsewhere, making this delete a no-op in that
    // case.
    delete window.data();
}

void TestSearch::activationRoundTrip()
{
    Program program("ab");
    QTRY_VERIFY(program.window()->isActiveWindow());
    QCOMPARE(program.searchBox()->content(), QString());
    // typeText is used because ② lies outside what QTest::keyClicks accepts.
    program.typeSearchText(QStringLiteral("ab②"));

    // A plain shown widget takes activation away from the program's window.
    QWidget otherProgram;
    otherProgram.show();
    otherProgram.activateWindow();
    QTRY_VERIFY(!program.window()->isActiveWindow());
    // What the box shows in the meantime does not matter: activation puts back the
    // text that it showed when the window lost activation.
    program.searchBox()->setContent(QStringLiteral("other"));

    program.window()->activateWindow();
    QTRY_VERIFY(program.window()->isActiveWindow());
    QCOMPARE(program.searchBox()->content(), QStringLiteral("ab②"));
    // The text came back; the search did not run on its own.
    QVERIFY(documents::searchText.isEmpty());
}

// Generates main() for this test object; the .moc include supplies the Q_OBJECT code for the class
// declared in this file.
QTEST_MAIN(TestSearch)
#include "tst_search.moc"
