// The start-up probe, the banner panels it opens, and the help button. Runs on a
// virtual X display with the real web helper (vornaki-web), against a small HTTP server
// on the loopback; helpers of the test's own stand in for a helper gone wrong.
#include "support/dialoganswerer.h"
#include "support/programfixture.h"

#include "names/controlnames.h"
#include "platform/editbox.h"
#include "platform/http.h"
#include "platform/shapebox.h"
#include "platform/webhelperprocess.h"
#include "platform/webview.h"
#include "shell/banners.h"
#include "shell/onlinesettings.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QWindow>

#include <csignal>
#include <optional>
#include <utility>
#include <vector>
#include <sys/prctl.h>
#include <unistd.h>

using namespace names;

namespace {

const QStringList kFrames = {kTopBannerFrame, kSideBannerFrame, kBottomBannerFrame};
const QStringList kViews = {kTopBannerView, kSideBannerView, kBottomBannerView};
const QStringList kPages = {QStringLiteral("/top.html"), QStringLiteral("/vq.html"), QStringLiteral("/vrn.html")};

// The web engine starts processes of its own first: give it time, not a deadline.
constexpr int kEngineTimeout = 120000;

// Answers every GET: the probe's body for "/", a small page with the status that the
// test set for its path (200 unless told otherwise). Remembers the paths asked for.
class TinyHttpServer : public QObject
{
public:
    explicit TinyHttpServer(const QByteArray &probeBody)
        : m_probeBody(probeBody)
    {
        connect(&m_server, &QTcpServer::newConnection, this, &TinyHttpServer::accept);
        m_server.listen(QHostAddress::LocalHost);
    }

    QString url(const QString &path = QStringLiteral("/")) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path);
    }
    const QStringList &paths() const { return m_paths; }
    void setStatus(const QString &path, int status) { m_status.insert(path, status); }
    // The probe's answer promises one byte more than its body and the connection stays
    // open: an answer that never finishes.
    void holdProbe() { m_holdProbe = true; }

    // Points the program's probe and banner site at this server.
    void serveProgram() const
    {
        shell::Online().ProbeUrl = url();
        shell::Online().BannerBaseUrl = url();
    }

private:
    void accept()
    {
        while (QTcpSocket *socket = m_server.nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    }

    void serve(QTcpSocket *socket)
    {
        QByteArray &request = m_pending[socket];
        request += socket->readAll();
        if (!request.contains("\r\n\r\n"))
            return;
        const QList<QByteArray> requestLine = request.left(request.indexOf("\r\n")).split(' ');
        m_pending.remove(socket);
        const QString path = requestLine.size() > 1 ? QString::fromLatin1(requestLine.at(1)) : QString();
        m_paths.append(path);
        const int status = m_status.value(path, 200);
        const QByteArray body = path == u"/" ? m_probeBody : QByteArray("<html><body>banner</body></html>");
        const bool hold = path == u"/" && m_holdProbe;
        socket->write("HTTP/1.1 " + QByteArray::number(status) + " Whatever\r\nContent-Type: text/html\r\n"
                      "Content-Length: " + QByteArray::number(body.size() + (hold ? 1 : 0))
                      + "\r\nConnection: close\r\n\r\n" + body);
        if (!hold)
            socket->disconnectFromHost();
    }

    QTcpServer m_server;
    QByteArray m_probeBody;
    QHash<QTcpSocket *, QByteArray> m_pending;
    QHash<QString, int> m_status;
    QStringList m_paths;
    bool m_holdProbe = false;
};

// The processes that are still alive among this process's children. The test makes
// itself the reaper of its orphans, so a helper's own children that outlive it show
// up here too; the dead that nobody has reaped yet do not count.
QList<pid_t> liveChildren()
{
    QList<pid_t> children;
    const QString self = QString::number(::getpid());
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        // pid (name) state ppid ...: the name may hold blanks, so read from its end.
        const QByteArray line = stat.readAll();
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 1 && fields.at(0) != "Z" && fields.at(1) == self.toLatin1())
            children.append(entry.toInt());
    }
    return children;
}

platform::WebHelperProcess *helperOf(ProgramFixture &program)
{
    return program.window() ? program.window()->findChild<platform::WebHelperProcess *>() : nullptr;
}

bool frameShown(const QString &name) { return platform::Control<platform::ShapeBox>(name)->isVisible(); }

// What the viewer says, once, when the web engine will not run as root with its sandbox.
const char kSandboxLine[] = "The web pages stay hidden: the web engine refuses to run as root with its sandbox on; "
                            "set QTWEBENGINE_DISABLE_SANDBOX=1 to let it run without the sandbox.";

// Changes environment variables for as long as it lives, then puts back what was there.
class EnvironmentChange
{
public:
    EnvironmentChange() = default;
    EnvironmentChange(const EnvironmentChange &) = delete;
    EnvironmentChange &operator=(const EnvironmentChange &) = delete;
    ~EnvironmentChange()
    {
        for (auto it = m_saved.crbegin(); it != m_saved.crend(); ++it) {
            if (it->second)
                qputenv(it->first, *it->second);
            else
                qunsetenv(it->first);
        }
    }

    void set(const char *name, const QByteArray &value)
    {
        save(name);
        qputenv(name, value);
    }
    void remove(const char *name)
    {
        save(name);
        qunsetenv(name);
    }

private:
    void save(const char *name)
    {
        m_saved.emplace_back(name, qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt);
    }

    std::vector<std::pair<const char *, std::optional<QByteArray>>> m_saved;
};

// What stands in the helper's place in a row of helperGoneWrong.
enum class Helper {
    Missing,          // no program at all
    Script,           // a shell script of the test's own
    RealWithSandbox,  // the real one, with the web engine's sandbox left on
};

// What a row of helperGoneWrong waits for before it looks.
enum class Settle {
    Lost,           // the viewer gives the helper up
    FirstAnswer,    // the first view's answer, which the script reports last: by then the
                    // viewer has read every line before it
    Time,           // nothing: the helper stays silent, so only time can tell
};

} // namespace

Q_DECLARE_METATYPE(Helper)
Q_DECLARE_METATYPE(Settle)

// Stands in for the user's web browser.
class BrowserStandIn : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void openUrl(const QUrl &url) { opened.append(url); }
};

class TestBanners : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void pagesShowInsideTheirFrames();
    void framesShowOnlyPagesThatLoaded_data();
    void framesShowOnlyPagesThatLoaded();
    void helperThatDiesTakesItsPagesAlong();
    void noHelperOutlivesTheWindow();
    void probeAnswers_data();
    void probeAnswers();
    void offlineStartsNoHelper_data();
    void offlineStartsNoHelper();
    void helperGoneWrong_data();
    void helperGoneWrong();
    void helpButtonOpensHelpPage_data();
    void helpButtonOpensHelpPage();

private:
    BrowserStandIn m_browser;
    QTemporaryDir m_scripts;
    int m_fetchTimeLimit = 0;
};

void TestBanners::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    QVERIFY(!platform::WebHelperProcess::programPath().isEmpty());
    QVERIFY(::prctl(PR_SET_CHILD_SUBREAPER, 1) == 0);
    m_fetchTimeLimit = platform::FetchTimeLimit();
}

void TestBanners::init()
{
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &m_browser, "openUrl");
    m_browser.opened.clear();
    // The suite runs with the web engine's sandbox off: the viewer has no reason to
    // speak of it. The one row that leaves the sandbox on expects the line itself.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX")));
}

void TestBanners::cleanup()
{
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    platform::WebHelperProcess::overrideProgramPath(QString());
    platform::SetFetchTimeLimit(m_fetchTimeLimit);
}

void TestBanners::pagesShowInsideTheirFrames()
{
    TinyHttpServer server("x"); // one byte is online
    ProgramFixture program;
    server.serveProgram();
    program.writeDocument(QStringLiteral("1-1.vrn"), "first");

    QVERIFY(program.start());
    // Start-up never waits for the pages: they cannot have arrived yet.
    for (const QString &frame : kFrames)
        QVERIFY2(!frameShown(frame), qPrintable(frame));
    QCOMPARE(program.control<platform::EditBox>(kDocumentEditor)->content(), QStringLiteral("first"));

    for (int i = 0; i < kViews.size(); ++i) {
        auto *view = program.control<platform::WebView>(kViews.at(i));
        QCOMPARE(view->startUrl(), QUrl(server.url(kPages.at(i))));
        QTRY_VERIFY2_WITH_TIMEOUT(view->hasPage() && frameShown(kFrames.at(i)), qPrintable(kViews.at(i)),
                                  kEngineTimeout);
        // The helper's window lies inside the view's, at its corner and with its size,
        // so that the frame clips it.
        QVERIFY(view->windowHandle());
        const QWindow *page = view->windowHandle()->findChild<QWindow *>();
        QVERIFY(page);
        QCOMPARE(page->geometry(), QRect(QPoint(0, 0), view->size()));
    }
    QCOMPARE(server.paths().value(0), QStringLiteral("/"));
    for (const QString &page : kPages)
        QVERIFY2(server.paths().contains(page), qPrintable(page));
}

void TestBanners::framesShowOnlyPagesThatLoaded_data()
{
    QTest::addColumn<int>("sideStatus"); // 0: the banner site refuses the connection
    QTest::addColumn<QList<bool>>("shown");
    QTest::newRow("the side page is not found") << 404 << QList<bool>{true, false, true};
    QTest::newRow("the side page has a server error") << 500 << QList<bool>{true, false, true};
    QTest::newRow("the banner site refuses") << 0 << QList<bool>{false, false, false};
}

void TestBanners::framesShowOnlyPagesThatLoaded()
{
    QFETCH(int, sideStatus);
    QFETCH(QList<bool>, shown);

    TinyHttpServer server("x");
    ProgramFixture program;
    server.serveProgram();
    if (sideStatus == 0)
        shell::Online().BannerBaseUrl = QStringLiteral("http://127.0.0.1:1/");
    else
        server.setStatus(QStringLiteral("/vq.html"), sideStatus);

    QVERIFY(program.start());
    std::vector<std::unique_ptr<QSignalSpy>> answers;
    for (const QString &view : kViews)
        answers.push_back(std::make_unique<QSignalSpy>(program.control<platform::WebView>(view),
                                                       &platform::WebView::loadFinished));
    for (size_t i = 0; i < answers.size(); ++i) {
        QTRY_VERIFY_WITH_TIMEOUT(answers[i]->size() == 1, kEngineTimeout);
        QCOMPARE(answers[i]->constFirst().constFirst().toBool(), shown.at(int(i)));
    }
    QCoreApplication::processEvents();
    for (int i = 0; i < kFrames.size(); ++i) {
        QCOMPARE(frameShown(kFrames.at(i)), shown.at(i));
        QCOMPARE(program.control<platform::WebView>(kViews.at(i))->hasPage(), shown.at(i));
    }
}

void TestBanners::helperThatDiesTakesItsPagesAlong()
{
    TinyHttpServer server("x");
    ProgramFixture program;
    server.serveProgram();
    program.writeDocument(QStringLiteral("1-1.vrn"), "ab ab");
    QVERIFY(program.start());
    for (const QString &frame : kFrames)
        QTRY_VERIFY_WITH_TIMEOUT(frameShown(frame), kEngineTimeout);

    auto *process = helperOf(program)->findChild<QProcess *>();
    QVERIFY(process);
    QVERIFY(::kill(pid_t(process->processId()), SIGKILL) == 0);

    for (const QString &frame : kFrames)
        QTRY_VERIFY2(!frameShown(frame), qPrintable(frame));
    for (const QString &view : kViews)
        QVERIFY(!program.control<platform::WebView>(view)->hasPage());
    // The viewer goes on as if it had been offline.
    QVERIFY(program.window()->isVisible());
    program.control<platform::EditBox>(kSearchBox)->setContent(QStringLiteral("ab"));
    QTest::mouseClick(program.control<QWidget>(kFindButton), Qt::LeftButton, {}, QPoint(15, 15));
    QCOMPARE(program.control<platform::EditBox>(kDocumentEditor)->selectionLength(), 2);
    QVERIFY(program.requestClose());
    QCOMPARE(platform::ExitCode(), 0);
}

void TestBanners::noHelperOutlivesTheWindow()
{
    TinyHttpServer server("x");
    {
        ProgramFixture program;
        server.serveProgram();
        QVERIFY(program.start());
        for (const QString &frame : kFrames)
            QTRY_VERIFY_WITH_TIMEOUT(frameShown(frame), kEngineTimeout);
        QVERIFY(!liveChildren().isEmpty());
        QVERIFY(program.requestClose());
    }
    // Neither the helper nor any process of its own is left.
    QTRY_VERIFY_WITH_TIMEOUT(liveChildren().isEmpty(), 30000);
}

void TestBanners::probeAnswers_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("online");
    QTest::newRow("first byte of an answer that never finishes") << 200 << true;
    QTest::newRow("server error with a body") << 500 << false;
}

void TestBanners::probeAnswers()
{
    QFETCH(int, status);
    QFETCH(bool, online);

    TinyHttpServer server("x");
    server.setStatus(QStringLiteral("/"), status);
    server.holdProbe();
    ProgramFixture program;
    server.serveProgram();
    // Far longer than any probe should take: one that waits for the end of the answer
    // runs into the limit and counts as offline.
    platform::SetFetchTimeLimit(60000);
    QCOMPARE(shell::ProbeInternet(), online);
}

void TestBanners::offlineStartsNoHelper_data()
{
    QTest::addColumn<bool>("serverAnswers");
    QTest::newRow("connection refused") << false;
    QTest::newRow("empty body") << true;
}

void TestBanners::offlineStartsNoHelper()
{
    QFETCH(bool, serverAnswers);

    TinyHttpServer server("");
    ProgramFixture program;
    program.writeDocument(QStringLiteral("1-1.vrn"), "first");
    if (serverAnswers)
        server.serveProgram();

    // Start-up runs the probe, and would start the helper, before it returns.
    QVERIFY(program.start());

    for (const QString &frame : kFrames)
        QVERIFY2(!frameShown(frame), qPrintable(frame));
    QVERIFY(!helperOf(program));
    QVERIFY(liveChildren().isEmpty());
    QCOMPARE(server.paths(), serverAnswers ? QStringList{QStringLiteral("/")} : QStringList());
    // The steps before the probe have all run.
    QCOMPARE(program.control<platform::EditBox>(kDocumentEditor)->content(), QStringLiteral("first"));
    QVERIFY(program.window()->findChild<QSystemTrayIcon *>());
}

void TestBanners::helperGoneWrong_data()
{
    QTest::addColumn<Helper>("helper");
    QTest::addColumn<QByteArray>("script");
    QTest::addColumn<Settle>("settle");
    QTest::newRow("missing") << Helper::Missing << QByteArray() << Settle::Lost;
    QTest::newRow("ends at once") << Helper::Script << QByteArray("exit 3\n") << Settle::Lost;
    QTest::newRow("closes its output and lingers")
        << Helper::Script << QByteArray("exec >&-\nexec cat >/dev/null\n") << Settle::Time;
    QTest::newRow("never answers") << Helper::Script << QByteArray("exec cat >/dev/null\n") << Settle::Time;
    QTest::newRow("prints garbage")
        << Helper::Script
        << QByteArray("printf 'hello\\nwindow\\nwindow 0\\nwindow 0 0\\nwindow x 12\\nloaded\\nloaded 99\\n"
                      "failed -1\\nloaded 0 extra\\n\\001\\002\\377\\nfailed 0\\n'\nexec cat >/dev/null\n")
        << Settle::FirstAnswer;
    QTest::newRow("never ends a line")
        << Helper::Script << QByteArray("head -c 100000 /dev/zero | tr '\\0' 'w'\nexec cat >/dev/null\n")
        << Settle::Lost;
    QTest::newRow("a page that loaded but no window")
        << Helper::Script << QByteArray("printf 'loaded 0\\nloaded 1\\nloaded 2\\nfailed 0\\n'\nexec cat >/dev/null\n")
        << Settle::FirstAnswer;
    // The web engine refuses to run as root with its sandbox on; the helper ends at once
    // and says why only to its own standard error.
    QTest::newRow("the real one, as root with the sandbox on") << Helper::RealWithSandbox << QByteArray()
                                                               << Settle::Lost;
}

void TestBanners::helperGoneWrong()
{
    QFETCH(Helper, helper);
    QFETCH(QByteArray, script);
    QFETCH(Settle, settle);

    EnvironmentChange environment;
    if (helper == Helper::RealWithSandbox) {
        if (::geteuid() != 0)
            QSKIP("The web engine refuses only root with its sandbox on, and this test does not run as root");
        environment.remove("QTWEBENGINE_DISABLE_SANDBOX");
        QList<QByteArray> flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS").split(' ');
        flags.removeAll("--no-sandbox");
        environment.set("QTWEBENGINE_CHROMIUM_FLAGS", flags.join(' '));
        // Exactly once: failOnWarning catches a second time.
        QTest::ignoreMessage(QtWarningMsg, kSandboxLine);
    } else {
        const QString path = m_scripts.filePath(QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-'));
        if (helper == Helper::Script) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("#!/bin/sh\n" + script);
            QVERIFY(file.setPermissions(file.permissions() | QFile::ExeOwner));
        }
        platform::WebHelperProcess::overrideProgramPath(path);
    }

    TinyHttpServer server("x");
    ProgramFixture program;
    server.serveProgram();
    // Listen before any event is handled: a helper that goes wrong at once may be heard
    // from while the window is still on its way to the screen.
    QVERIFY(program.load());
    QVERIFY(helperOf(program));
    QSignalSpy lost(helperOf(program), &platform::WebHelperProcess::lost);
    std::vector<std::unique_ptr<QSignalSpy>> answers;
    for (const QString &view : kViews)
        answers.push_back(std::make_unique<QSignalSpy>(program.control<platform::WebView>(view),
                                                       &platform::WebView::loadFinished));
    QVERIFY(QTest::qWaitForWindowExposed(program.window()));
    switch (settle) {
    case Settle::Lost:
        QTRY_COMPARE_WITH_TIMEOUT(lost.size(), 1, kEngineTimeout);
        break;
    case Settle::FirstAnswer:
        QTRY_VERIFY(!answers.front()->isEmpty());
        break;
    case Settle::Time:
        // Long enough for a lost helper to be noticed.
        QTest::qWait(1000);
        break;
    }

    for (const QString &frame : kFrames)
        QVERIFY2(!frameShown(frame), qPrintable(frame));
    for (const auto &answer : answers) {
        QVERIFY(answer->size() <= 1);
        if (!answer->isEmpty())
            QCOMPARE(answer->constFirst().constFirst().toBool(), false);
    }
    // A close request still ends the program, and no stand-in is left running.
    DialogAnswerer answerer;
    QVERIFY(program.requestClose());
    QCOMPARE(platform::ExitCode(), 0);
    QCOMPARE(int(answerer.messageBoxes().size()), 0);
    QTRY_VERIFY(liveChildren().isEmpty());
}

void TestBanners::helpButtonOpensHelpPage_data()
{
    QTest::addColumn<bool>("online");
    QTest::newRow("banners asked for") << true;
    QTest::newRow("offline") << false;
}

void TestBanners::helpButtonOpensHelpPage()
{
    QFETCH(bool, online);

    TinyHttpServer server("x");
    ProgramFixture program;
    if (online)
        server.serveProgram();
    const QString helpPage = shell::Online().HelpPageUrl;
    QVERIFY(program.start());
    QCOMPARE(helperOf(program) != nullptr, online);

    auto *helpButton = program.control<QWidget>(kHelpButton);
    QTest::mouseClick(helpButton, Qt::LeftButton, {}, QPoint(48, 46));
    QCOMPARE(m_browser.opened, QList<QUrl>{QUrl(helpPage)});
    QTest::mouseClick(helpButton, Qt::LeftButton, {}, QPoint(48, 46));
    QCOMPARE(m_browser.opened.size(), 2);
}

QTEST_MAIN(TestBanners)
#include "tst_banners.moc"
