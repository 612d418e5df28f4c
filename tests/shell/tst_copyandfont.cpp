// Copying the whole document to the clipboard, and choosing the editor's font and text
// colour in the font dialog.
#include "support/dialoganswerer.h"
#include "support/programfixture.h"

#include "documents/search.h"
#include "names/controlnames.h"
#include "platform/editbox.h"
#include "platform/fontcolourdialog.h"
#include "platform/application.h"
#include "platform/codepage.h"
#include "shell/programentry.h"

#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace names;

namespace {

// "第一行", "②C 复制" in code page 936.
const QByteArray kDocument = QByteArray("\xB5\xDA\xD2\xBB\xD0\xD0\r\n"
                                        "\xA2\xDA" "C \xB8\xB4\xD6\xC6");

void click(const ProgramFixture &program, const QString &button)
{
    QTest::mouseClick(program.control<QWidget>(button), Qt::LeftButton, {}, QPoint(10, 10));
}

// Works the next font dialog through the answerer as a user would: sets a font, picks a
// colour through the colour button and the colour dialog, then leaves with OK, Cancel,
// Escape or Enter. Records what the dialog showed and held when it was left.
class FontDialogUser
{
public:
    enum Leave { Ok, Cancel, Escape, Enter };

    FontDialogUser(DialogAnswerer &answerer, const QFont &font, const QColor &colour, Leave leave)
        : m_font(font)
        , m_colour(colour)
        , m_leave(leave)
    {
        answerer.answer<platform::FontColourDialog>([this, &answerer](platform::FontColourDialog *dialog) {
            ++timesShown;
            if (!m_font.family().isEmpty())
                dialog->setCurrentFont(m_font);
            if (m_colour.isValid()) {
                // The colour dialog is modal too: the answerer answers it while the
                // click waits for it to close.
                const QColor colour = m_colour;
                answerer.answer<QColorDialog>([colour](QColorDialog *colours) {
                    colours->setCurrentColor(colour);
                    colours->accept();
                });
                dialog->colourButton()->click();
            }
            leaveDialog(dialog);
        });
    }

    int timesShown = 0;
    QString title, okText, cancelText;
    QFont fontAtLeaving;
    QColor colourAtLeaving;

private:
    void leaveDialog(platform::FontColourDialog *dialog)
    {
        auto *buttons = dialog->findChild<QDialogButtonBox *>();
        title = dialog->windowTitle();
        okText = buttons->button(QDialogButtonBox::Ok)->text();
        cancelText = buttons->button(QDialogButtonBox::Cancel)->text();
        fontAtLeaving = dialog->currentFont();
        colourAtLeaving = dialog->currentColour();
        switch (m_leave) {
        case Ok: QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton); break;
        case Cancel: QTest::mouseClick(buttons->button(QDialogButtonBox::Cancel), Qt::LeftButton); break;
        case Escape:
        case Enter:
            // Pressed in the font part, which is a dialog of its own inside this one.
            QTest::keyClick(dialog->findChild<QFontDialog *>()->findChild<QLineEdit *>(),
                            m_leave == Escape ? Qt::Key_Escape : Qt::Key_Return);
            break;
        }
    }

    QFont m_font;
    QColor m_colour;
    Leave m_leave;
};

// An installed family other than the one the dialog opens on, so a choice shows.
QString someOtherFamily()
{
    const QStringList families = QFontDatabase::families();
    if (families.contains(QStringLiteral("DejaVu Serif")))
        return QStringLiteral("DejaVu Serif");
    for (const QString &family : families) {
        if (family != QApplication::font().family())
            return family;
    }
    return QString();
}

} // namespace

Q_DECLARE_METATYPE(FontDialogUser::Leave)

class TestCopyAndFont : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { platform::InstallChineseTranslations(); }
    void init() { documents::searchText.clear(); }
    void copyAll_data();
    void copyAll();
    void fontDialog_data();
    void fontDialog();
    void fontDialogOpensOnLastChoice();
    void fontDialogOpensOnTheEditorsFont();
    void editBoxFontsLineUpColumns_data();
    void editBoxFontsLineUpColumns();
};

void TestCopyAndFont::copyAll_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("clipboard");

    QTest::newRow("saved document") << kDocument << QString() << QStringLiteral("第一行\n②C 复制");
    QTest::newRow("unsaved edits included") << kDocument << QStringLiteral("X") << QStringLiteral("X第一行\n②C 复制");
    // "存储为", no-break space, "Web", "③S", two no-break spaces, "保存", each line ended;
    // the no-break space is stored as its four-byte sequence.
    QTest::newRow("no-break spaces, markers and line ends kept")
        << QByteArray("\xB4\xE6\xB4\xA2\xCE\xAA" "\x81\x30\x84\x32" "Web\r\n"
                      "\xA2\xDB" "S" "\x81\x30\x84\x32\x81\x30\x84\x32" "\xB1\xA3\xB4\xE6\r\n")
        << QString() << QStringLiteral("存储为\u00A0Web\n③S\u00A0\u00A0保存\n");
    // Nothing to copy: the clipboard keeps what it held.
    QTest::newRow("empty document") << QByteArray() << QString() << QStringLiteral("held before");
}

void TestCopyAndFont::copyAll()
{
    QFETCH(QByteArray, document);
    QFETCH(QString, typed);
    QFETCH(QString, clipboard);

    ProgramFixture program;
    program.writeDocument(QStringLiteral("1-1.vrn"), document);
    program.start();
    auto *editor = program.control<platform::MultiLineEditBox>(kDocumentEditor);
    if (!typed.isEmpty()) {
        editor->plainTextEdit()->moveCursor(QTextCursor::Start);
        QTest::keyClicks(editor->plainTextEdit(), typed);
    }
    const bool modified = editor->isModified();
    QGuiApplication::clipboard()->setText(QStringLiteral("held before"));

    click(program, kCopyAllButton);

    QCOMPARE(QGuiApplication::clipboard()->text(), clipboard);
    if (!document.isEmpty())
        QCOMPARE(QGuiApplication::clipboard()->text(), editor->content());
    const int length = int(editor->content().size());
    QCOMPARE(editor->selectionStart(), 0);
    QCOMPARE(editor->selectionLength(), length);
    QCOMPARE(editor->plainTextEdit()->textCursor().position(), length);
    QCOMPARE(editor->isModified(), modified);
    QCOMPARE(program.readDocument(QStringLiteral("1-1.vrn")), document);

    // The next find starts behind the whole text, so it goes back to the top.
    auto *search = program.control<platform::SingleLineEditBox>(kSearchBox)->lineEdit();
    search->setText(QStringLiteral("第"));
    click(program, kFindButton);
    QCOMPARE(editor->selectionStart(), 0);
    QCOMPARE(editor->selectionLength(), 0);
}

void TestCopyAndFont::fontDialog_data()
{
    QTest::addColumn<QString>("family"); // empty: the font is left as the dialog shows it
    QTest::addColumn<QList<int>>("styles"); // bold, italic, underline, strike-out
    QTest::addColumn<QColor>("colour");    // invalid: no colour picked
    QTest::addColumn<FontDialogUser::Leave>("leave");

    const QString family = someOtherFamily();
    const QColor colour(0x12, 0x34, 0x56);
    QTest::newRow("OK: bold, underline and a colour") << family << QList<int>{1, 0, 1, 0} << colour << FontDialogUser::Ok;
    QTest::newRow("OK: italic and strike-out, no colour")
        << family << QList<int>{0, 1, 0, 1} << QColor() << FontDialogUser::Ok;
    QTest::newRow("Enter in the font part: OK") << family << QList<int>{1, 1, 0, 0} << colour << FontDialogUser::Enter;
    QTest::newRow("OK: only the colour changed") << QString() << QList<int>{0, 0, 0, 0} << colour << FontDialogUser::Ok;
    QTest::newRow("Cancel") << family << QList<int>{1, 1, 1, 1} << colour << FontDialogUser::Cancel;
    QTest::newRow("Escape") << family << QList<int>{1, 1, 1, 1} << colour << FontDialogUser::Escape;
}

void TestCopyAndFont::fontDialog()
{
    QFETCH(QString, family);
    QFETCH(QList<int>, styles);
    QFETCH(QColor, colour);
    QFETCH(FontDialogUser::Leave, leave);

    ProgramFixture program;
    program.writeDocument(QStringLiteral("1-1.vrn"), kDocument);
    program.start();
    auto *editor = program.control<platform::EditBox>(kDocumentEditor);
    const QFont fontBefore = editor->editWidget()->font();
    const QColor textBefore = editor->editWidget()->palette().color(QPalette::Text);
    const platform::FontDescriptor descriptorBefore = editor->fontDescriptor();

    QFont font;
    if (!family.isEmpty()) {
        font = QFont(family);
        font.setPointSize(15);
        font.setBold(styles[0]);
        font.setItalic(styles[1]);
        font.setUnderline(styles[2]);
        font.setStrikeOut(styles[3]);
    }
    DialogAnswerer answerer;
    FontDialogUser user(answerer, font, colour, leave);
    click(program, kFontButton);

    QCOMPARE(user.timesShown, 1);
    // Nothing else showed, and the dialog did not stay open after the user left it.
    QCOMPARE(answerer.unexpected(), 0);
    QCOMPARE(user.title, QStringLiteral("选择字体"));
    QCOMPARE(user.okText, QStringLiteral("确定"));
    QCOMPARE(user.cancelText, QStringLiteral("取消"));
    // Neither the font nor the colour touches the text or its modified state.
    QCOMPARE(editor->content(), QStringLiteral("第一行\n②C 复制"));
    QVERIFY(!editor->isModified());

    const QFont shown = editor->editWidget()->font();
    const QColor text = editor->editWidget()->palette().color(QPalette::Text);
    const platform::FontDescriptor descriptor = editor->fontDescriptor();
    if (leave == FontDialogUser::Cancel || leave == FontDialogUser::Escape) {
        QCOMPARE(shown, fontBefore);
        QCOMPARE(text, textBefore);
        QCOMPARE(descriptor.faceName, descriptorBefore.faceName);
        QCOMPARE(descriptor.size, descriptorBefore.size);
        return;
    }

    // The editor takes what the dialog held at OK, every member of it.
    const QFont &chosen = user.fontAtLeaving;
    if (!family.isEmpty()) {
        QCOMPARE(chosen.family(), family);
        QCOMPARE(chosen.pointSize(), 15);
    }
    const std::array<int, 4> flags{{chosen.bold(), chosen.italic(), chosen.underline(), chosen.strikeOut()}};
    if (!family.isEmpty())
        QCOMPARE(flags, (std::array<int, 4>{{styles[0], styles[1], styles[2], styles[3]}}));
    QCOMPARE(descriptor.reserved, 0);
    QCOMPARE(descriptor.faceName, chosen.family());
    QCOMPARE(descriptor.size, chosen.pointSize());
    QCOMPARE(descriptor.styleFlags, flags);
    QCOMPARE(shown.family(), chosen.family());
    QCOMPARE(shown.pointSize(), chosen.pointSize());
    QCOMPARE(shown.bold(), chosen.bold());
    QCOMPARE(shown.italic(), chosen.italic());
    QCOMPARE(shown.underline(), chosen.underline());
    QCOMPARE(shown.strikeOut(), chosen.strikeOut());
    const QColor expectedColour = colour.isValid() ? colour : QColor(Qt::black);
    QCOMPARE(user.colourAtLeaving, expectedColour);
    QCOMPARE(text, expectedColour);
    QCOMPARE(editor->textColour(), platform::FromQColor(expectedColour));
}

void TestCopyAndFont::fontDialogOpensOnLastChoice()
{
    ProgramFixture program;
    program.start();
    QFont italic(someOtherFamily());
    italic.setPointSize(13);
    italic.setItalic(true);
    const QColor colour(0xAB, 0xCD, 0xEF);
    DialogAnswerer answerer;
    {
        FontDialogUser user(answerer, italic, colour, FontDialogUser::Ok);
        click(program, kFontButton);
        QCOMPARE(user.timesShown, 1);
    }
    // Opened again and left as it came up: it shows what the last OK took.
    FontDialogUser user(answerer, QFont(QString()), QColor(), FontDialogUser::Cancel);
    click(program, kFontButton);
    QCOMPARE(user.timesShown, 1);
    QCOMPARE(answerer.unexpected(), 0);
    QCOMPARE(user.fontAtLeaving.family(), italic.family());
    QCOMPARE(user.fontAtLeaving.pointSize(), 13);
    QVERIFY(user.fontAtLeaving.italic());
    QVERIFY(!user.fontAtLeaving.bold());
    QCOMPARE(user.colourAtLeaving, colour);
}

void TestCopyAndFont::fontDialogOpensOnTheEditorsFont()
{
    ProgramFixture program;
    program.start();
    auto *editor = program.control<platform::EditBox>(kDocumentEditor);
    const platform::Colour colour = 0x00563412;
    editor->setTextColour(colour);
    const QFont font = editor->shownFont();
    QVERIFY(font.family() != QApplication::font().family());

    // Left as it came up: it showed the editor's face, size, style and colour.
    DialogAnswerer answerer;
    FontDialogUser user(answerer, QFont(QString()), QColor(), FontDialogUser::Cancel);
    click(program, kFontButton);
    QCOMPARE(user.timesShown, 1);
    QCOMPARE(answerer.unexpected(), 0);
    QCOMPARE(user.fontAtLeaving.family(), font.family());
    QCOMPARE(user.fontAtLeaving.pointSize(), QFontInfo(font).pointSize());
    QCOMPARE(user.fontAtLeaving.bold(), font.bold());
    QCOMPARE(user.fontAtLeaving.italic(), font.italic());
    QCOMPARE(user.colourAtLeaving, platform::ToQColor(colour));
    // Cancel still changes nothing.
    QCOMPARE(editor->shownFont(), font);
    QCOMPARE(editor->textColour(), colour);
}

void TestCopyAndFont::editBoxFontsLineUpColumns_data()
{
    QTest::addColumn<QString>("document");
    QTest::newRow("robot2/1-1.vrn") << QStringLiteral("1-1.vrn");
    QTest::newRow("robot2/10-2.vrn") << QStringLiteral("10-2.vrn");
}

// The documents align their shortcuts in columns with blanks, counting a Chinese
// character or a marker two and a letter one, as wide as they are in code page 936. With
// the fonts of this machine both edit boxes show 16-pixel letters of one width, half
// that of a Chinese character, so every column starts where its byte count says.
void TestCopyAndFont::editBoxFontsLineUpColumns()
{
    QFETCH(QString, document);
    QFile shipped(QDir(QStringLiteral(SAMPLE_DOCUMENTS_DIR)).filePath(document));
    QVERIFY(shipped.open(QIODevice::ReadOnly));

    ProgramFixture program;
    program.writeDocument(QStringLiteral("1-1.vrn"), shipped.readAll());
    program.start();
    for (const QString &name : {kDocumentEditor, kSearchBox}) {
        const QFont font = program.control<platform::EditBox>(name)->editWidget()->font();
        QCOMPARE(font.pixelSize(), 16);
        const QFontMetricsF metrics(font);
        const qreal half = metrics.horizontalAdvance(u'a');
        QVERIFY(half > 0);
        for (const QChar c : QStringLiteral("iMW0 .:+"))
            QCOMPARE(metrics.horizontalAdvance(c), half);
        QCOMPARE(metrics.horizontalAdvance(u'中'), 2 * half);
    }

    auto *editor = program.control<platform::EditBox>(kDocumentEditor);
    const QFontMetricsF metrics(editor->editWidget()->font());
    const qreal half = metrics.horizontalAdvance(u'a');
    const QStringList lines = editor->content().split(u'\n');
    QVERIFY(lines.size() > 10);
    for (const QString &line : lines)
        QVERIFY2(metrics.horizontalAdvance(line) == half * platform::EncodeCodePage936(line).size(), qPrintable(line));
}

QTEST_MAIN(TestCopyAndFont)
#include "tst_copyandfont.moc"
