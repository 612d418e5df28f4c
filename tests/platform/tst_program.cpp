// The program's window and control table: which window a control lookup reaches, and
// what a lookup that misses does.
#include "platform/program.h"
#include "platform/shapebox.h"
#include "platform/window.h"

#include <QPointer>
#include <QTest>

using namespace platform;

namespace {

// Builds a 200×100 window holding one 10×10 ShapeBox called `box`, so loading it twice puts two
// controls with the same name into the table.
WindowLayout layoutWithABox(const QString &box)
{
    WindowLayout layout;
    layout.caption = QStringLiteral("window");
    layout.width = 200;
    layout.height = 100;
    ControlLayout c;
    c.name = box;
    c.kind = ControlKind::ShapeBox;
    c.width = 10;
    c.height = 10;
    layout.controls.push_back(c);
    return layout;
}

} // namespace

class TestProgram : public QObject
{
    Q_OBJECT
private slots:
    void windowThatGoesLateKeepsTheNewerOnesControls();
    void missIsReportedOnceAndGivesNull();
};

// Loading a second main window makes lookups reach its controls. Deleting the older window
// afterwards must leave both that lookup and MainWindow() on the newer one. Once the newer window
// goes too, the name finds nothing.
void TestProgram::windowThatGoesLateKeepsTheNewerOnesControls()
{
    QPointer<SkinnedWindow> first = LoadMainWindow(layoutWithABox(QStringLiteral("box")), {});
    QPointer<SkinnedWindow> second = LoadMainWindow(layoutWithABox(QStringLiteral("box")), {});
    QVERIFY(first && second);
    QObject *secondBox = FindControl(QStringLiteral("box"));
    // Each box is a child of the window that loaded it, so its parent shows which window the
    // lookup reached.
    QCOMPARE(secondBox->parent(), second.data());

    delete first.data();
    QCOMPARE(FindControl(QStringLiteral("box")), secondBox);
    QCOMPARE(MainWindow(), second.data());

    delete second.data();
    QCOMPARE(FindControl(QStringLiteral("box")), nullptr);
}

void TestProgram::missIsReportedOnceAndGivesNull()
{
#ifndef QT_NO_DEBUG
    QSKIP("a lookup that misses stops a debug build at once");
#endif
    QPointer<SkinnedWindow> window = LoadMainWindow(layoutWithABox(QStringLiteral("box")), {});
    QVERIFY(Control<ShapeBox>(QStringLiteral("box")));

    QTest::ignoreMessage(QtWarningMsg, "platform::Control: no platform::ShapeBox named nothing");
    QCOMPARE(Control<ShapeBox>(QStringLiteral("nothing")), nullptr);
    QTest::ignoreMessage(QtWarningMsg, "platform::Control: no platform::SkinnedWindow named box");
    // A name held by a control of another type misses as well: `box` is a ShapeBox, so asking for
    // a SkinnedWindow gives null with its own warning.
    QCOMPARE(Control<SkinnedWindow>(QStringLiteral("box")), nullptr);
    // Each name once: a handler run on every key press must not flood the log.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
    // The same miss again must stay silent: from here on, failOnWarning fails the test on any
    // warning at all.
    QCOMPARE(Control<ShapeBox>(QStringLiteral("nothing")), nullptr);
    delete window.data();
}

QTEST_MAIN(TestProgram)
#include "tst_program.moc"
