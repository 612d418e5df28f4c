// The start-up probe and the banner panels it shows, and the help button, against a
// small HTTP server on the loopback.
#include "support/programfixture.h"

#include "names/controlnames.h"
#include "platform/editbox.h"
#include "platform/shapebox.h"
#include "platform/webview.h"
#include "shell/onlinesettings.h"

#include <QDesktopServices>
#include <QSystemTrayIcon>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QUrl>

using namespace names;

namespace {

const QStringList kFrames = {kTopBannerFrame, kSideBannerFrame, kBottomBannerFrame};
const QStringList kViews = {kTopBannerView, kSideBannerView, kBottomBannerView};

// Answers every GET with 200 and a fixed body: the probe's body for "/", a small page
// for anything else. Remembers the paths asked for.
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
        const QByteArray body = path == u"/" ? m_probeBody : QByteArray("<html><body>banner</body></html>");
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: "
                      + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
        socket->disconnectFromHost();
    }

    QTcpServer m_server;
    QByteArray m_probeBody;
    QHash<QTcpSocket *, QByteArray> m_pending;
    QStringList m_paths;
};

// Records the order in which the banner frames are made visible. setVisible(true) on
// a frame sends it ShowToParent at once, even before the window itself is on screen.
class FrameShowRecorder : public QObject
{
public:
    FrameShowRecorder() { qApp->installEventFilter(this); }
    ~FrameShowRecorder() override { qApp->removeEventFilter(this); }
    QStringList shown;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::ShowToParent && kFrames.contains(watched->objectName()))
            shown.append(watched->objectName());
        return false;
    }
};

} // namespace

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
    void init();
    void cleanup();
    void oneByteShowsBannersInOrder();
    void offlineLeavesBannersHidden_data();
    void offlineLeavesBannersHidden();
    void helpButtonOpensHelpPage_data();
    void helpButtonOpensHelpPage();

private:
    BrowserStandIn m_browser;
};

void TestBanners::init()
{
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &m_browser, "openUrl");
    m_browser.opened.clear();
}

void TestBanners::cleanup() { QDesktopServices::unsetUrlHandler(QStringLiteral("http")); }

void TestBanners::oneByteShowsBannersInOrder()
{
    TinyHttpServer server("x");
    ProgramFixture program;
    shell::Online().ProbeUrl = server.url();
    shell::Online().BannerBaseUrl = server.url();
    FrameShowRecorder recorder;

    QVERIFY(program.start());

    QCOMPARE(recorder.shown, kFrames);
    for (const QString &frame : kFrames)
        QVERIFY2(program.control<platform::ShapeBox>(frame)->isVisible(), qPrintable(frame));
    const QStringList pages = {QStringLiteral("/top.html"), QStringLiteral("/vq.html"), QStringLiteral("/vrn.html")};
    for (int i = 0; i < kViews.size(); ++i) {
        auto *view = program.control<platform::WebView>(kViews.at(i));
        QCOMPARE(view->startUrl(), QUrl(server.url(pages.at(i))));
        QVERIFY2(view->browser(), qPrintable(kViews.at(i)));
    }
    QCOMPARE(server.paths().value(0), QStringLiteral("/"));
    // The engine starts its own processes first; give it time, not a deadline to meet.
    for (const QString &page : pages)
        QTRY_VERIFY2_WITH_TIMEOUT(server.paths().contains(page), qPrintable(page), 120000);
}

void TestBanners::offlineLeavesBannersHidden_data()
{
    QTest::addColumn<bool>("serverAnswers");
    QTest::newRow("connection refused") << false;
    QTest::newRow("empty body") << true;
}

void TestBanners::offlineLeavesBannersHidden()
{
    QFETCH(bool, serverAnswers);

    TinyHttpServer server("");
    ProgramFixture program;
    program.writeDocument(QStringLiteral("1-1.vrn"), "first");
    if (serverAnswers) {
        shell::Online().ProbeUrl = server.url();
        shell::Online().BannerBaseUrl = server.url();
    }

    QVERIFY(program.start());
    QCoreApplication::processEvents();

    for (const QString &frame : kFrames)
        QVERIFY2(!program.control<platform::ShapeBox>(frame)->isVisible(), qPrintable(frame));
    for (const QString &view : kViews)
        QVERIFY2(!program.control<platform::WebView>(view)->browser(), qPrintable(view));
    QCOMPARE(server.paths(), serverAnswers ? QStringList{QStringLiteral("/")} : QStringList());
    // The steps before the probe have all run.
    QCOMPARE(program.control<platform::EditBox>(kDocumentEditor)->content(), QStringLiteral("first"));
    QVERIFY(program.window()->findChild<QSystemTrayIcon *>());
}

void TestBanners::helpButtonOpensHelpPage_data()
{
    QTest::addColumn<bool>("online");
    QTest::newRow("banners shown") << true;
    QTest::newRow("banners hidden") << false;
}

void TestBanners::helpButtonOpensHelpPage()
{
    QFETCH(bool, online);

    TinyHttpServer server("x");
    ProgramFixture program;
    if (online) {
        shell::Online().ProbeUrl = server.url();
        shell::Online().BannerBaseUrl = server.url();
    }
    const QString helpPage = shell::Online().HelpPageUrl;
    QVERIFY(program.start());
    QCOMPARE(program.control<platform::ShapeBox>(kTopBannerFrame)->isVisible(), online);

    auto *helpButton = program.control<QWidget>(kHelpButton);
    QTest::mouseClick(helpButton, Qt::LeftButton, {}, QPoint(48, 46));
    QCOMPARE(m_browser.opened, QList<QUrl>{QUrl(helpPage)});
    QTest::mouseClick(helpButton, Qt::LeftButton, {}, QPoint(48, 46));
    QCOMPARE(m_browser.opened.size(), 2);
}

QTEST_MAIN(TestBanners)
#include "tst_banners.moc"
