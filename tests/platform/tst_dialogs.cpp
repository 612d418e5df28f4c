/*
 * Drives ShowMessageBox and ShowInputBox through a DialogAnswerer. The answerer runs a callback on
 * each QMessageBox or QInputDialog that appears, and records what the dialog showed. Each test
 * registers its callback before calling the function under test, because the dialogs are modal and
 * would otherwise block. It then checks the value that came back and the single recorded dialog.
 * The message box tests map Windows-style flag combinations to an icon and a button set, and map
 * each way of closing the box to an answer code.
 */
#include "support/dialoganswerer.h"

#include "platform/dialogs.h"

#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

using namespace platform;

class TestDialogs : public QObject
{
    Q_OBJECT

private slots:
    void messageBox_data();
    void messageBox();
    void messageBoxShowsTextCaptionAndParent();
    void inputBox_data();
    void inputBox();
};

void TestDialogs::messageBox_data()
{
    QTest::addColumn<unsigned>("flags");
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("icon");
    QTest::addColumn<int>("buttons");

    // Yes, No and Cancel with a question icon; the rows below close this box in every supported
    // way.
    const unsigned prompt = kMbYesNoCancel | kMbIconQuestion;
    const int yesNoCancel = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    QTest::newRow("prompt, Yes") << prompt << "Yes" << kIdYes << int(QMessageBox::Question) << yesNoCancel;
    QTest::newRow("prompt, No") << prompt << "No" << kIdNo << int(QMessageBox::Question) << yesNoCancel;
    QTest::newRow("prompt, Cancel") << prompt << "Cancel" << kIdCancel << int(QMessageBox::Question) << yesNoCancel;
    // Esc and closing the window both count as Cancel when the box has a Cancel button.
    QTest::newRow("prompt, Esc") << prompt << "Esc" << kIdCancel << int(QMessageBox::Question) << yesNoCancel;
    QTest::newRow("prompt, closed") << prompt << "close" << kIdCancel << int(QMessageBox::Question) << yesNoCancel;
    // Enter presses Yes, so Yes must be the box's default button.
    QTest::newRow("prompt, Enter takes Yes") << prompt << "Enter" << kIdYes << int(QMessageBox::Question)
                                             << yesNoCancel;
    const unsigned error = kMbOk | kMbIconError;
    QTest::newRow("error, OK") << error << "OK" << kIdOk << int(QMessageBox::Critical) << int(QMessageBox::Ok);
    // A box with only OK answers OK even when it is dismissed with Esc.
    QTest::newRow("error, Esc") << error << "Esc" << kIdOk << int(QMessageBox::Critical) << int(QMessageBox::Ok);
    // No icon flag gives NoIcon; Enter still reaches OK.
    QTest::newRow("plain OK") << kMbOk << "Enter" << kIdOk << int(QMessageBox::NoIcon) << int(QMessageBox::Ok);
}

void TestDialogs::messageBox()
{
    QFETCH(unsigned, flags);
    QFETCH(QString, action);
    QFETCH(int, answer);
    QFETCH(int, icon);
    QFETCH(int, buttons);

    DialogAnswerer answerer;
    // The callback runs while the box is showing, so it must close the box on every path. The
    // final else covers OK.
    answerer.answer<QMessageBox>([&](QMessageBox *box) {
        if (action == "Esc")
            QTest::keyClick(box, Qt::Key_Escape);
        else if (action == "Enter")
            QTest::keyClick(box, Qt::Key_Return);
        else if (action == "close")
            box->close();
        else if (action == "Yes")
            box->button(QMessageBox::Yes)->click();
        else if (action == "No")
            box->button(QMessageBox::No)->click();
        else if (action == "Cancel")
            box->button(QMessageBox::Cancel)->click();
        else
            box->button(QMessageBox::Ok)->click();
    });
    QCOMPARE(ShowMessageBox(QStringLiteral("文件已经被修改，是否需要保存？"), flags,
                            QStringLiteral("请问您，需要保存吗？")),
             answer);
    // Exactly one box must appear, and the recorded icon and button set must match the row.
    QCOMPARE(int(answerer.messageBoxes().size()), 1);
    QCOMPARE(int(answerer.messageBoxes().front().icon), icon);
    QCOMPARE(int(answerer.messageBoxes().front().buttons), buttons);
}

void TestDialogs::messageBoxShowsTextCaptionAndParent()
{
    QWidget window;
    // The window must be truly active before the call, since the box's parent is checked against
    // it.
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    QWidget *parent = nullptr;
    bool modal = false;
    DialogAnswerer answerer;
    answerer.answer<QMessageBox>([&](QMessageBox *box) {
        // Parent and modality are captured inside the callback because the box no longer exists
        // once ShowMessageBox returns.
        parent = box->parentWidget();
        modal = box->isModal();
        QTest::keyClick(box, Qt::Key_Escape);
    });
    ShowMessageBox(QStringLiteral("保存文件失败！"), kMbOk | kMbIconError, QStringLiteral("错误"));
    QCOMPARE(int(answerer.messageBoxes().size()), 1);
    QCOMPARE(answerer.messageBoxes().front().caption, QStringLiteral("错误"));
    QCOMPARE(answerer.messageBoxes().front().text, QStringLiteral("保存文件失败！"));
    QCOMPARE(parent, &window);
    QVERIFY(modal);
}

void TestDialogs::inputBox_data()
{
    QTest::addColumn<QString>("typed"); // "-" types nothing
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("answer");

    QTest::newRow("typed and confirmed") << "Foo" << "OK" << "Foo";
    QTest::newRow("initial text confirmed") << "-" << "OK" << QStringLiteral("⒈PhotoshopCS5");
    // An empty string with Enter still counts as confirmed, so the result becomes empty rather
    // than staying kept.
    QTest::newRow("emptied and confirmed") << "" << "Enter" << "";
    QTest::newRow("blanks confirmed") << "  " << "OK" << "  ";
    // Cancel and Esc leave the caller's string as it was, even after typing.
    QTest::newRow("typed and cancelled") << "Foo" << "Cancel" << "kept";
    QTest::newRow("escape") << "Foo" << "Esc" << "kept";
}

void TestDialogs::inputBox()
{
    QFETCH(QString, typed);
    QFETCH(QString, action);
    QFETCH(QString, answer);

    QString initial;
    DialogAnswerer answerer;
    answerer.answer<QInputDialog>([&](QInputDialog *box) {
        auto *field = box->findChild<QLineEdit *>();
        auto *buttons = box->findChild<QDialogButtonBox *>();
        // If the dialog does not have the expected widgets, it is rejected so the call returns
        // instead of blocking. The comparisons below then report the failure.
        if (field == nullptr || buttons == nullptr) {
            box->reject();
            return;
        }
        initial = field->text();
        if (typed != "-") {
            // Select all and then Delete empties the field before typing, so the empty and blank
            // rows replace the initial text entirely.
            field->selectAll();
            QTest::keyClick(field, Qt::Key_Delete);
            QTest::keyClicks(field, typed);
        }
        if (action == "OK")
            buttons->button(QDialogButtonBox::Ok)->click();
        else if (action == "Cancel")
            buttons->button(QDialogButtonBox::Cancel)->click();
        else if (action == "Enter")
            QTest::keyClick(field, Qt::Key_Return);
        else
            QTest::keyClick(field, Qt::Key_Escape);
    });
    // The result is an in-out argument, preset so the test can tell a confirmed answer from one
    // left untouched.
    QString result = QStringLiteral("kept");
    ShowInputBox(QStringLiteral("请输入新姓名，★注意前面的序号不需要输入"), QStringLiteral("重命名"),
                 QStringLiteral("⒈PhotoshopCS5"), result);
    QCOMPARE(result, answer);
    QCOMPARE(int(answerer.inputBoxes().size()), 1);
    QCOMPARE(answerer.inputBoxes().front().label, QStringLiteral("请输入新姓名，★注意前面的序号不需要输入"));
    QCOMPARE(answerer.inputBoxes().front().title, QStringLiteral("重命名"));
    QCOMPARE(initial, QStringLiteral("⒈PhotoshopCS5"));
}

// Uses QTEST_MAIN rather than the GUI-less form, because message boxes and input dialogs need a
// widget application.
QTEST_MAIN(TestDialogs)
#include "tst_dialogs.moc"
