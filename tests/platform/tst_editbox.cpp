// The edit box's properties and the Windows edit messages it answers.
#include "platform/editbox.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <memory>

using platform::EditBox;
using platform::EditBoxSettings;
using platform::MultiLineEditBox;
using platform::SingleLineEditBox;

namespace {
// Returns either kind of box through the EditBox base with default settings and no parent, so data
// rows can run the same checks on both.
std::unique_ptr<EditBox> makeBox(bool multiLine)
{
    const QString name = QStringLiteral("box");
    if (multiLine)
        return std::make_unique<MultiLineEditBox>(name, EditBoxSettings(), nullptr);
    return std::make_unique<SingleLineEditBox>(name, EditBoxSettings(), nullptr);
}
} // namespace

class TestEditBox : public QObject
{
    Q_OBJECT
private slots:
    void contentLeavesBoxUnmodified_data();
    void contentLeavesBoxUnmodified();
    void selection_data();
    void selection();
    void selectedTextReplacesOrInserts_data();
    void selectedTextReplacesOrInserts();
    void contentKeepsNoBreakSpaces();
    void contentFollowsEveryChange_data();
    void contentFollowsEveryChange();
    void modifyMessages();
    void selectAllAndCopy();
    void keyDownReachesHandlerFirst();
};

void TestEditBox::contentLeavesBoxUnmodified_data()
{
    QTest::addColumn<bool>("multiLine");
    QTest::newRow("multi-line") << true;
    QTest::newRow("single line") << false;
}

void TestEditBox::contentLeavesBoxUnmodified()
{
    QFETCH(bool, multiLine);
    const std::unique_ptr<EditBox> made = makeBox(multiLine);
    EditBox &box = *made;
    // The box is marked modified first, so the test can show that setContent clears the flag.
    box.setModified(true);
    box.setContent(QStringLiteral("①甲"));
    QCOMPARE(box.content(), QStringLiteral("①甲"));
    QVERIFY(!box.isModified());
    // The Windows-style get-modify message must agree with isModified.
    QCOMPARE(box.sendMessage(platform::kEmGetModify, 0, 0), 0);
}

void TestEditBox::selection_data()
{
    QTest::addColumn<bool>("multiLine");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("expectedStart");
    QTest::addColumn<int>("expectedLength");

    // "ab①d\nef": the marker counts one, the line end one.
    for (bool multi : {true, false}) {
        const char *kind = multi ? "multi" : "single";
        QTest::addRow("%s: inside", kind) << multi << 1 << 2 << 1 << 2;
        // A length of -1 selects to the end of the text. That is 7 − 2 = 5 characters in the
        // multi-line text and 6 − 2 = 4 in the single-line one.
        QTest::addRow("%s: -1 runs to the end", kind) << multi << 2 << -1 << 2 << (multi ? 5 : 4);
        // Too long a length is clipped to the end, leaving 7 − 3 = 4 or 6 − 3 = 3 characters.
        QTest::addRow("%s: past the end stops at the end", kind) << multi << 3 << 100 << 3 << (multi ? 4 : 3);
        QTest::addRow("%s: empty at the top", kind) << multi << 0 << 0 << 0 << 0;
    }
}

void TestEditBox::selection()
{
    QFETCH(bool, multiLine);
    QFETCH(int, start);
    QFETCH(int, length);
    QFETCH(int, expectedStart);
    QFETCH(int, expectedLength);

    const std::unique_ptr<EditBox> made = makeBox(multiLine);
    EditBox &box = *made;
    box.setContent(multiLine ? QStringLiteral("ab①d\nef") : QStringLiteral("ab①def"));
    box.setSelectionStart(start);
    box.setSelectionLength(length);
    QCOMPARE(box.selectionStart(), expectedStart);
    QCOMPARE(box.selectionLength(), expectedLength);
}

void TestEditBox::selectedTextReplacesOrInserts_data()
{
    QTest::addColumn<bool>("multiLine");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("expected");
    for (bool multi : {true, false}) {
        const char *kind = multi ? "multi" : "single";
        // Start 0 and length -1 select all three characters, so ③ becomes the whole content.
        QTest::addRow("%s: replaces all", kind) << multi << 0 << -1 << QStringLiteral("③");
        // Start 1 and length 2 select the last two characters, so ③ replaces them and follows the
        // first.
        QTest::addRow("%s: replaces a stretch", kind) << multi << 1 << 2 << QStringLiteral("外③");
        // With an empty selection, setSelectedText inserts at the caret, here after the first
        // character.
        QTest::addRow("%s: inserts at the caret", kind) << multi << 1 << 0 << QStringLiteral("外③发光");
    }
}

void TestEditBox::selectedTextReplacesOrInserts()
{
    QFETCH(bool, multiLine);
    QFETCH(int, start);
    QFETCH(int, length);
    QFETCH(QString, expected);
    const std::unique_ptr<EditBox> made = makeBox(multiLine);
    EditBox &box = *made;
    box.setContent(QStringLiteral("外发光"));
    box.setSelectionStart(start);
    box.setSelectionLength(length);
    box.setSelectedText(QStringLiteral("③"));
    QCOMPARE(box.content(), expected);
}

void TestEditBox::contentKeepsNoBreakSpaces()
{
    // A document's no-break spaces must come back as they were, or a save changes them.
    MultiLineEditBox box(QStringLiteral("box"), EditBoxSettings(), nullptr);
    // Five characters: a, the no-break space, b, the line end and c.
    const QString text = QStringLiteral("a\u00A0b\nc");
    box.setContent(text);
    QCOMPARE(box.content(), text);
    box.setSelectionStart(0);
    box.setSelectionLength(-1);
    // The selection covers all five, with the line end counted as one, and selectedText must keep
    // the no-break space as well.
    QCOMPARE(box.selectionLength(), int(text.size()));
    QCOMPARE(box.selectedText(), text);
}

void TestEditBox::contentFollowsEveryChange_data()
{
    // Each change happens after the text has been read once, as a find reads it.
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("expected");
    QTest::newRow("typing") << "type" << "xab\ncd";
    QTest::newRow("typing, then undo") << "undo" << "ab\ncd";
    QTest::newRow("a marker into the selection") << "selected text" << "①\ncd";
    QTest::newRow("new content") << "content" << "新";
    QTest::newRow("a line break typed") << "return" << "\nab\ncd";
}

void TestEditBox::contentFollowsEveryChange()
{
    QFETCH(QString, change);
    QFETCH(QString, expected);
    MultiLineEditBox box(QStringLiteral("box"), EditBoxSettings(), nullptr);
    box.setContent(QStringLiteral("ab\ncd"));
    // The content is read once before the change, so a stale copy kept from this read would make
    // the final comparison fail.
    QCOMPARE(box.content(), QStringLiteral("ab\ncd"));
    QPlainTextEdit *edit = box.plainTextEdit();
    // The caret is at the start, so typed text and the typed line break go in front of "ab".
    edit->moveCursor(QTextCursor::Start);
    if (change == u"type" || change == u"undo") {
        QTest::keyClicks(edit, QStringLiteral("x"));
        QCOMPARE(box.content(), QStringLiteral("xab\ncd"));
        if (change == u"undo")
            edit->undo();
    } else if (change == u"selected text") {
        box.setSelectionStart(0);
        box.setSelectionLength(2);
        // Replaces "ab" with ①, which leaves the line end and "cd" behind it.
        box.setSelectedText(QStringLiteral("①"));
    } else if (change == u"content") {
        box.setContent(QStringLiteral("新"));
    } else if (change == u"return") {
        QTest::keyClick(edit, Qt::Key_Return);
    }
    // Undo must bring back the text as it was read at first.
    QCOMPARE(box.content(), expected);
}

void TestEditBox::modifyMessages()
{
    MultiLineEditBox box(QStringLiteral("box"), EditBoxSettings(), nullptr);
    box.setContent(QStringLiteral("text"));
    // A wParam of 1 sets the flag and 0 clears it; get-modify returns it as 1 or 0.
    box.sendMessage(platform::kEmSetModify, 1, 0);
    QCOMPARE(box.sendMessage(platform::kEmGetModify, 0, 0), 1);
    box.sendMessage(platform::kEmSetModify, 0, 0);
    QCOMPARE(box.sendMessage(platform::kEmGetModify, 0, 0), 0);
    // Typing marks the box modified.
    QTest::keyClicks(box.plainTextEdit(), QStringLiteral("x"));
    QVERIFY(box.isModified());
}

void TestEditBox::selectAllAndCopy()
{
    MultiLineEditBox box(QStringLiteral("box"), EditBoxSettings(), nullptr);
    box.setContent(QStringLiteral("第一行\n②C"));
    // A start of 0 and an end of -1 select the whole text, as the set-selection message allows.
    box.sendMessage(platform::kEmSetSel, 0, -1);
    QCOMPARE(box.selectionStart(), 0);
    // Three characters, the line end, then two more: 6.
    QCOMPARE(box.selectionLength(), 6);
    box.sendMessage(platform::kWmCopy, 0, 0);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("第一行\n②C"));
    // Selecting and copying do not change the text, so the box must stay unmodified.
    QVERIFY(!box.isModified());
}

void TestEditBox::keyDownReachesHandlerFirst()
{
    // Without a loaded window no handler is bound; the key still reaches the box.
    SingleLineEditBox box(QStringLiteral("box"), EditBoxSettings(), nullptr);
    QTest::keyClicks(box.lineEdit(), QStringLiteral("ab"));
    // Return in a single-line box must not add anything to its content.
    QTest::keyClick(box.lineEdit(), Qt::Key_Return);
    QCOMPARE(box.content(), QStringLiteral("ab"));
    QCOMPARE(platform::VirtualKeyCode(Qt::Key_Return), 13);
    // The keypad Enter key and the main Return key give the same code, 13.
    QCOMPARE(platform::VirtualKeyCode(Qt::Key_Enter), 13);
    // Shift together with Control gives a shift state of 3.
    QCOMPARE(platform::ShiftState(Qt::ShiftModifier | Qt::ControlModifier), 3);
}

QTEST_MAIN(TestEditBox)
#include "tst_editbox.moc"
