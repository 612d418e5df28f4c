#include "platform/http.h"

#include <QEventLoop>
#include <QHash>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

using namespace platform;

namespace {

// What the server does once it has sent a canned response.
enum class Ending {
    Close,
    Hold, // keeps the connection open and sends nothing more
    Endless, // goes on with the endless body, as fast as the socket takes it
};

// The endless body: byte k is k % 251, so that a cut at any length can be told from a
// cut elsewhere.
QByteArray endlessBody(qint64 size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (qint64 k = 0; k < size; ++k)
        bytes[k] = char(k % 251);
    return bytes;
}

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
    void setResponse(const QByteArray &path, const QByteArray &response, Ending ending = Ending::Close)
    {
        m_responses[path] = {response, ending};
    }
    QString url(const QString &path) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path);
    }
    bool listening() const { return m_server.isListening(); }

private:
    struct Canned {
        QByteArray response;
        Ending ending = Ending::Close;
    };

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
        const Canned canned = m_responses.value(path);
        socket->write(canned.response);
        if (canned.ending == Ending::Close) {
            socket->disconnectFromHost();
        } else if (canned.ending == Ending::Endless) {
            connect(socket, &QTcpSocket::bytesWritten, this, [this, socket] { sendMore(socket); });
            sendMore(socket);
        }
    }
    // Keeps one piece of the endless body waiting in the socket. It stops far past any
    // cap and then holds the connection, so that the answer never ends for the client,
    // yet a fetch that keeps everything fails by its result, not by filling the machine.
    void sendMore(QTcpSocket *socket)
    {
        static const QByteArray piece = endlessBody(251 * 256);
        qint64 &sent = m_sent[socket];
        if (socket->bytesToWrite() < piece.size() && sent < 64 * kFetchBodyCap) {
            socket->write(piece);
            sent += piece.size();
        }
    }

    QTcpServer m_server;
    QHash<QByteArray, Canned> m_responses;
    QHash<QTcpSocket *, QByteArray> m_requests;
    QHash<QTcpSocket *, qint64> m_sent;
};

QByteArray response(const QByteArray &status, const QByteArray &body, const QByteArray &headers = {})
{
    return "HTTP/1.1 " + status + "\r\nContent-Length: " + QByteArray::number(body.size())
        + "\r\nConnection: close\r\n" + headers + "\r\n" + body;
}

} // namespace

Q_DECLARE_METATYPE(Ending)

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
    void unfinishedAnswerGivesEmptyAfterTheTimeLimit_data();
    void unfinishedAnswerGivesEmptyAfterTheTimeLimit();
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
    QTest::addColumn<Ending>("ending");
    QTest::addColumn<qint64>("enough");
    QTest::addColumn<QByteArray>("body");

    const Ending close = Ending::Close;
    const qint64 all = kFetchBodyCap;
    // Headers without a length: the body lasts until the server closes.
    const QByteArray endless200 = "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n";
    const QByteArray endless500 = "HTTP/1.1 500 Internal Server Error\r\nConnection: close\r\n\r\n";

    QTest::newRow("one byte") << response("200 OK", "x") << close << all << QByteArray("x");
    QTest::newRow("empty body") << response("200 OK", "") << close << all << QByteArray();
    QTest::newRow("no content") << response("204 No Content", "") << close << all << QByteArray();
    QTest::newRow("binary body") << response("200 OK", QByteArray("\0\xFF\r\n", 4)) << close << all
                                 << QByteArray("\0\xFF\r\n", 4);
    QTest::newRow("not found") << response("404 Not Found", "missing") << close << all << QByteArray();
    QTest::newRow("server error") << response("500 Internal Server Error", "oops") << close << all << QByteArray();
    QTest::newRow("redirect followed") << response("302 Found", "", "Location: /final\r\n") << close << all
                                       << QByteArray("done");

    QTest::newRow("body of exactly the cap") << response("200 OK", endlessBody(kFetchBodyCap)) << close << all
                                             << endlessBody(kFetchBodyCap);
    QTest::newRow("body one byte over the cap") << response("200 OK", endlessBody(kFetchBodyCap + 1)) << close
                                                << all << endlessBody(kFetchBodyCap);
    QTest::newRow("endless body") << endless200 << Ending::Endless << all << endlessBody(kFetchBodyCap);

    // What the start-up probe asks: is there a first byte of a successful answer?
    QTest::newRow("probe: stalled after the first byte")
        << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nx") << Ending::Hold << qint64(1)
        << QByteArray("x");
    QTest::newRow("probe: endless body") << endless200 << Ending::Endless << qint64(1) << endlessBody(1);
    QTest::newRow("probe: server error with a body") << endless500 << Ending::Endless << qint64(1) << QByteArray();
    QTest::newRow("probe: redirect with a body") << response("302 Found", "moved", "Location: /final\r\n")
                                                 << close << qint64(1) << QByteArray("d");
}

void TestHttp::fetch()
{
    QFETCH(QByteArray, answer);
    QFETCH(Ending, ending);
    QFETCH(qint64, enough);
    QFETCH(QByteArray, body);
    CannedServer server;
    QVERIFY(server.listening());
    server.setResponse("/probe", answer, ending);
    server.setResponse("/final", response("200 OK", "done"));
    // Answers that never end would be cut by the time limit and give nothing: make it
    // long, so that only a fetch that stops on its own gives the expected body.
    SetFetchTimeLimit(60000);
    const QByteArray fetched = FetchUrl(server.url("/probe"), enough);
    QCOMPARE(fetched.size(), body.size());
    QCOMPARE(fetched, body);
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

void TestHttp::unfinishedAnswerGivesEmptyAfterTheTimeLimit_data()
{
    QTest::addColumn<QByteArray>("answer"); // empty: no answer at all
    QTest::newRow("silent server") << QByteArray();
    QTest::newRow("stalled after the first byte")
        << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nx");
}

void TestHttp::unfinishedAnswerGivesEmptyAfterTheTimeLimit()
{
    QFETCH(QByteArray, answer);
    CannedServer server;
    QVERIFY(server.listening());
    if (!answer.isEmpty())
        server.setResponse("/silent", answer, Ending::Hold);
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
