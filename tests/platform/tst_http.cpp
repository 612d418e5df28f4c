#include "platform/http.h"

#include <QEventLoop>
#include <QHash>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

using namespace platform;

namespace {

// Answers each request with the canned response for its path; a path without one
// gets no answer at all.
class CannedServer : public QObject
{
public:
    CannedServer()
    {
        connect(&m_server, &QTcpServer::newConnection, this, &CannedServer::accept);
        m_server.listen(QHostAddress::LocalHost);
    }
    void setResponse(const QByteArray &path, const QByteArray &response) { m_responses[path] = response; }
    QString url(const QString &path) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path);
    }
    bool listening() const { return m_server.isListening(); }

private:
    void accept()
    {
        while (QTcpSocket *socket = m_server.nextPendingConnection()) {
            socket->setParent(this);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { answer(socket); });
        }
    }
    void answer(QTcpSocket *socket)
    {
        QByteArray &request = m_requests[socket];
        request += socket->readAll();
        if (!request.contains("\r\n\r\n"))
            return;
        const QByteArray path = request.split(' ').value(1);
        request.clear();
        if (!m_responses.contains(path))
            return;
        socket->write(m_responses.value(path));
        socket->disconnectFromHost();
    }

    QTcpServer m_server;
    QHash<QByteArray, QByteArray> m_responses;
    QHash<QTcpSocket *, QByteArray> m_requests;
};

QByteArray response(const QByteArray &status, const QByteArray &body, const QByteArray &headers = {})
{
    return "HTTP/1.1 " + status + "\r\nContent-Length: " + QByteArray::number(body.size())
        + "\r\nConnection: close\r\n" + headers + "\r\n" + body;
}

} // namespace

class TestHttp : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { m_defaultTimeLimit = FetchTimeLimit(); }
    void cleanup();

    void fetch_data();
    void fetch();
    void unusableAddressGivesEmpty_data();
    void unusableAddressGivesEmpty();
    void refusedConnectionGivesEmpty();
    void silentServerGivesEmptyAfterTheTimeLimit();
    void fetchesFromInsideARunningLoop();

private:
    int m_defaultTimeLimit = 0;
};

void TestHttp::cleanup()
{
    SetFetchTimeLimit(m_defaultTimeLimit);
}

void TestHttp::fetch_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QByteArray>("body");

    QTest::newRow("one byte") << response("200 OK", "x") << QByteArray("x");
    QTest::newRow("empty body") << response("200 OK", "") << QByteArray();
    QTest::newRow("binary body") << response("200 OK", QByteArray("\0\xFF\r\n", 4)) << QByteArray("\0\xFF\r\n", 4);
    QTest::newRow("not found") << response("404 Not Found", "missing") << QByteArray();
    QTest::newRow("server error") << response("500 Internal Server Error", "oops") << QByteArray();
    QTest::newRow("redirect followed") << response("302 Found", "", "Location: /final\r\n") << QByteArray("done");
}

void TestHttp::fetch()
{
    QFETCH(QByteArray, answer);
    QFETCH(QByteArray, body);
    CannedServer server;
    QVERIFY(server.listening());
    server.setResponse("/probe", answer);
    server.setResponse("/final", response("200 OK", "done"));
    QCOMPARE(FetchUrl(server.url("/probe")), body);
}

void TestHttp::unusableAddressGivesEmpty_data()
{
    QTest::addColumn<QString>("url");
    QTest::newRow("empty") << QString();
    QTest::newRow("not an address") << QStringLiteral("::not a url::");
    QTest::newRow("local file") << QStringLiteral("file:///etc/hostname");
}

void TestHttp::unusableAddressGivesEmpty()
{
    QFETCH(QString, url);
    QCOMPARE(FetchUrl(url), QByteArray());
}

void TestHttp::refusedConnectionGivesEmpty()
{
    quint16 port = 0;
    {
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        port = probe.serverPort();
    }
    QCOMPARE(FetchUrl(QStringLiteral("http://127.0.0.1:%1/").arg(port)), QByteArray());
}

void TestHttp::silentServerGivesEmptyAfterTheTimeLimit()
{
    CannedServer server;
    QVERIFY(server.listening());
    SetFetchTimeLimit(300);
    QCOMPARE(FetchTimeLimit(), 300);
    QCOMPARE(FetchUrl(server.url("/silent")), QByteArray());
    // The server still works for the next fetch.
    server.setResponse("/probe", response("200 OK", "x"));
    QCOMPARE(FetchUrl(server.url("/probe")), QByteArray("x"));
}

void TestHttp::fetchesFromInsideARunningLoop()
{
    CannedServer server;
    QVERIFY(server.listening());
    server.setResponse("/probe", response("200 OK", "x"));
    QByteArray body;
    QEventLoop loop;
    QTimer::singleShot(0, &loop, [&] {
        body = FetchUrl(server.url("/probe"));
        loop.quit();
    });
    loop.exec();
    QCOMPARE(body, QByteArray("x"));
}

QTEST_GUILESS_MAIN(TestHttp)
#include "tst_http.moc"
