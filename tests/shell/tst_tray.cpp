// The tray icon from start-up to the window's destruction, the minimise button and
// the restoring tray gesture.
#include "support/programfixture.h"

#include "names/controlnames.h"
#include "platform/events.h"
#include "platform/tray.h"
#include "shell/traystate.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QGuiApplication>
#include <QMutex>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QSystemTrayIcon>
#include <QTest>
#include <QThread>

using namespace names;

namespace {

// Counts the window-state changes that reach a widget.
class StateChangeCounter : public QObject
{
public:
    explicit StateChangeCounter(QWidget *watched) { watched->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::WindowStateChange)
            ++count;
        return false;
    }
};

void clickMinimiseButton(const ProgramFixture &program)
{
    QTest::mouseClick(program.control<QWidget>(kMinimiseButton), Qt::LeftButton, {}, QPoint(20, 19));
}

} // namespace

// Plays the desktop's StatusNotifierWatcher, with a tray host registered. It answers
// from a thread and a bus connection of its own: Qt asks the watcher with blocking
// calls from the GUI thread.
class FakeTrayWatcher : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
    Q_PROPERTY(bool IsStatusNotifierHostRegistered READ hostRegistered)
    Q_PROPERTY(int ProtocolVersion READ protocolVersion)
    Q_PROPERTY(QStringList RegisteredStatusNotifierItems READ items)
public:
    bool hostRegistered() const { return true; }
    int protocolVersion() const { return 0; }
    QStringList items() const
    {
        QMutexLocker lock(&m_mutex);
        return m_items;
    }
public slots:
    void RegisterStatusNotifierItem(const QString &service)
    {
        QMutexLocker lock(&m_mutex);
        m_items.append(service);
    }
    void RegisterStatusNotifierHost(const QString &) {}

private:
    mutable QMutex m_mutex;
    QStringList m_items;
};

class FakeTrayDesktop
{
public:
    FakeTrayDesktop()
        : m_bus(QDBusConnection::connectToBus(QDBusConnection::SessionBus, kConnection))
    {
        m_watcher.moveToThread(&m_thread);
        m_thread.start();
        m_ready = m_bus.registerObject(QStringLiteral("/StatusNotifierWatcher"), &m_watcher,
                                       QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllProperties)
            && m_bus.registerService(QStringLiteral("org.kde.StatusNotifierWatcher"));
    }
    ~FakeTrayDesktop()
    {
        m_bus.unregisterService(QStringLiteral("org.kde.StatusNotifierWatcher"));
        m_bus.unregisterObject(QStringLiteral("/StatusNotifierWatcher"));
        QDBusConnection::disconnectFromBus(kConnection);
        m_thread.quit();
        m_thread.wait();
    }
    bool isReady() const { return m_ready; }
    QStringList items() const { return m_watcher.items(); }

    // A gesture on the icon, sent as the tray host sends it. The call waits for its
    // reply, so the gesture has been handled when it returns.
    bool gesture(const QString &item, const char *method)
    {
        QDBusMessage call = QDBusMessage::createMethodCall(item, QStringLiteral("/StatusNotifierItem"),
                                                           QStringLiteral("org.kde.StatusNotifierItem"),
                                                           QString::fromLatin1(method));
        call << 0 << 0;
        return m_bus.call(call, QDBus::BlockWithGui).type() == QDBusMessage::ReplyMessage;
    }

private:
    inline static const QString kConnection = QStringLiteral("tray desktop");
    QDBusConnection m_bus;
    QThread m_thread;
    FakeTrayWatcher m_watcher;
    bool m_ready = false;
};

class TestTray : public QObject
{
    Q_OBJECT
private slots:
    void iconFromStartUntilDestroyed();
    void trayGestures_data();
    void trayGestures();
    void restoreOnNormalWindowChangesNothing();
    void removalNeedsNoIconAtAll();
    void activationRestoresOnStatusNotifierDesktop();
};

void TestTray::iconFromStartUntilDestroyed()
{
    ProgramFixture program;
    auto *window = program.start();
    QVERIFY(window);
    QPointer<QSystemTrayIcon> tray = window->findChild<QSystemTrayIcon *>();
    QVERIFY(tray);
    QCOMPARE(window->trayIcon(), tray.data());
    QCOMPARE(tray->toolTip(), QStringLiteral("双击恢复窗口"));
    QVERIFY(tray->isVisible());
    // The picture keeps its transparent cells: red squares, nothing between them.
    const QImage picture = tray->icon().pixmap(QSize(16, 16)).toImage().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(picture.size(), QSize(16, 16));
    QCOMPARE(picture.pixel(7, 7), qRgb(255, 0, 0));
    QCOMPARE(qAlpha(picture.pixel(0, 0)), 0);
    QCOMPARE(qAlpha(picture.pixel(7, 2)), 0);
    QVERIFY(!window->windowIcon().isNull());

    // Shown while minimised too, unchanged.
    clickMinimiseButton(program);
    QCOMPARE(window->trayIcon(), tray.data());
    QVERIFY(tray->isVisible());
    QCOMPARE(tray->toolTip(), QStringLiteral("双击恢复窗口"));

    QVERIFY(program.requestClose());
    QVERIFY(tray.isNull());
}

void TestTray::trayGestures_data()
{
    QTest::addColumn<QSystemTrayIcon::ActivationReason>("reason");
    QTest::addColumn<bool>("restores");

    // Without a StatusNotifierItem host (as here) a plain activation is a single click.
    QTest::newRow("single click") << QSystemTrayIcon::Trigger << false;
    QTest::newRow("double-click") << QSystemTrayIcon::DoubleClick << true;
    QTest::newRow("context click") << QSystemTrayIcon::Context << false;
    QTest::newRow("middle click") << QSystemTrayIcon::MiddleClick << false;
    QTest::newRow("unknown") << QSystemTrayIcon::Unknown << false;
}

void TestTray::trayGestures()
{
    QFETCH(QSystemTrayIcon::ActivationReason, reason);
    QFETCH(bool, restores);

    ProgramFixture program;
    auto *window = program.start();
    QVERIFY(window);
    clickMinimiseButton(program);
    QCOMPARE(window->windowStateCode(), 2);
    QVERIFY(window->windowState() & Qt::WindowMinimized);
    // Minimising does not hide the window.
    QVERIFY(window->isVisible());

    auto *tray = window->trayIcon();
    QVERIFY(tray);
    emit tray->activated(reason);
    QCoreApplication::processEvents();

    QCOMPARE(window->windowStateCode(), restores ? 0 : 2);
    QCOMPARE(bool(window->windowState() & Qt::WindowMinimized), !restores);
    QVERIFY(window->isVisible());
}

void TestTray::restoreOnNormalWindowChangesNothing()
{
    ProgramFixture program;
    auto *window = program.start();
    QVERIFY(window);
    const QRect geometry = window->geometry();
    StateChangeCounter changes(window);

    platform::RaiseEvent(QString(), platform::Event::TrayEvent, 2);
    QCoreApplication::processEvents();

    QCOMPARE(window->windowStateCode(), 0);
    QCOMPARE(changes.count, 0);
    QCOMPARE(window->geometry(), geometry);
    QVERIFY(window->isVisible());

    // The same gesture after a minimise does change the state, so the counter sees it.
    clickMinimiseButton(program);
    platform::RaiseEvent(QString(), platform::Event::TrayEvent, 2);
    QCOMPARE(window->windowStateCode(), 0);
    QCOMPARE(changes.count, 2);
}

void TestTray::removalNeedsNoIconAtAll()
{
    ProgramFixture program;
    auto *window = program.start();
    QVERIFY(window);
    QPointer<QSystemTrayIcon> tray = window->trayIcon();
    QVERIFY(tray);

    // An empty icon with an empty tip is not the removal: the icon stays as it was.
    platform::SetTrayIcon(window, QByteArray(), QString());
    QCOMPARE(window->trayIcon(), tray.data());
    QVERIFY(tray->isVisible());
    QCOMPARE(tray->toolTip(), QStringLiteral("双击恢复窗口"));

    shell::RemoveTrayIcon();
    QVERIFY(!window->trayIcon());
    ProgramFixture::settle();
    QVERIFY(tray.isNull());
    QVERIFY(program.window());
}

// Desktops whose tray speaks StatusNotifierItem send one activation and never a
// double-click. The test needs a real X display and a session bus on which it plays
// the desktop's watcher, so it runs itself again under xvfb-run and dbus-run-session.
void TestTray::activationRestoresOnStatusNotifierDesktop()
{
    const QString function = QString::fromLatin1(QTest::currentTestFunction());
    if (QGuiApplication::platformName() != u"xcb") {
        const QString runSession = QStandardPaths::findExecutable(QStringLiteral("dbus-run-session"));
        const QString xvfbRun = QStandardPaths::findExecutable(QStringLiteral("xvfb-run"));
        if (runSession.isEmpty() || xvfbRun.isEmpty())
            QSKIP("needs dbus-run-session (Debian package dbus-daemon) and xvfb-run (xvfb)");
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(runSession, {QStringLiteral("--"), xvfbRun, QStringLiteral("-a"),
                                 QCoreApplication::applicationFilePath(), function});
        QVERIFY(child.waitForStarted());
        QVERIFY(child.waitForFinished(240000));
        const QByteArray output = child.readAll();
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, output.constData());
        QVERIFY2(output.contains("PASS   : TestTray::" + function.toLatin1() + "()"), output.constData());
        return;
    }

    FakeTrayDesktop desktop;
    QVERIFY(desktop.isReady());

    ProgramFixture program;
    auto *window = program.start();
    QVERIFY(window);
    QVERIFY(window->trayIcon());
    QTRY_COMPARE(desktop.items().size(), 1);
    const QString item = desktop.items().constFirst();

    clickMinimiseButton(program);
    QCOMPARE(window->windowStateCode(), 2);
    QVERIFY(desktop.gesture(item, "ContextMenu"));
    QVERIFY(desktop.gesture(item, "SecondaryActivate"));
    QCOMPARE(window->windowStateCode(), 2);
    QVERIFY(desktop.gesture(item, "Activate"));
    QCOMPARE(window->windowStateCode(), 0);
}

QTEST_MAIN(TestTray)
#include "tst_tray.moc"
