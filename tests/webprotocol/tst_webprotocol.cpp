// The lines between the viewer and its web helper: what one side writes, the other
// reads back; what a broken or hostile peer writes is not read at all.
#include "webprotocol/webprotocol.h"

#include <QTest>

using namespace webprotocol;

// Lets QTest data columns hold Request and Report values.
Q_DECLARE_METATYPE(webprotocol::Request)
Q_DECLARE_METATYPE(webprotocol::Report)

class TestWebProtocol : public QObject
{
    Q_OBJECT
private slots:
    void requestRoundTrip_data();
    void requestRoundTrip();
    void reportRoundTrip_data();
    void reportRoundTrip();
    void unreadableRequests_data();
    void unreadableRequests();
    void unreadableReports_data();
    void unreadableReports();
    void linesArriveInPieces();
    void endlessLineBreaksTheStream();
};

void TestWebProtocol::requestRoundTrip_data()
{
    QTest::addColumn<Request>("request");
    // A request must format to one line ending in exactly one newline and parse back field by
    // field.
    QTest::newRow("open") << Request{Request::Kind::Open, 0, QSize(471, 53),
                                     QUrl(QStringLiteral("http://www.vornaki.example.org/top.html"))};
    QTest::newRow("open, an address with blanks and Chinese")
        << Request{Request::Kind::Open, 63, QSize(816, 41), QUrl(QStringLiteral("https://例子.example/a b?q=横幅 x"))};
    // A show request carries only kind and view; size and url are left default and must read back
    // as default.
    QTest::newRow("show") << Request{Request::Kind::Show, 2, {}, {}};
}

void TestWebProtocol::requestRoundTrip()
{
    QFETCH(Request, request);
    const QByteArray line = FormatRequest(request);
    QVERIFY(line.endsWith('\n'));
    // Exactly one newline: a field character written as a newline would split the line in two.
    QCOMPARE(line.count('\n'), 1);
    // The parser gets the line without its trailing newline, the same form in which
    // LineReader::next hands lines over.
    const auto read = ParseRequest(line.chopped(1));
    QVERIFY(read);
    QCOMPARE(read->kind, request.kind);
    QCOMPARE(read->view, request.view);
    QCOMPARE(read->size, request.size);
    QCOMPARE(read->url, request.url);
}

void TestWebProtocol::reportRoundTrip_data()
{
    QTest::addColumn<Report>("report");
    QTest::newRow("window") << Report{Report::Kind::Window, 1, 0x3a00007ULL};
    // 0x1234567890 needs 37 bits, so a field of 32 bits would lose its top bits and the comparison
    // would fail.
    QTest::newRow("a window id past 32 bits") << Report{Report::Kind::Window, 0, 0x1234567890ULL};
    // These kinds carry window id 0, while a window report with id zero is refused further down.
    QTest::newRow("loaded") << Report{Report::Kind::Loaded, 2, 0};
    QTest::newRow("failed") << Report{Report::Kind::Failed, 0, 0};
}

void TestWebProtocol::reportRoundTrip()
{
    QFETCH(Report, report);
    const QByteArray line = FormatReport(report);
    QVERIFY(line.endsWith('\n'));
    const auto read = ParseReport(line.chopped(1));
    QVERIFY(read);
    QCOMPARE(read->kind, report.kind);
    QCOMPARE(read->view, report.view);
    QCOMPARE(read->windowId, report.windowId);
}

void TestWebProtocol::unreadableRequests_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("unknown word") << QByteArray("close 0");
    QTest::newRow("no view") << QByteArray("show");
    QTest::newRow("view not a number") << QByteArray("show x");
    // Views below 0 are refused, just as 64 is in the next row.
    QTest::newRow("negative view") << QByteArray("show -1");
    QTest::newRow("view past the last") << QByteArray("show 64");
    QTest::newRow("show with more") << QByteArray("show 1 2");
    // open needs a view, width, height and address; three numbers with no address are refused.
    QTest::newRow("open without address") << QByteArray("open 0 10 10");
    // A zero width is refused here, and a width of 100000 in the next row.
    QTest::newRow("open with a zero size") << QByteArray("open 0 0 10 http://a/");
    QTest::newRow("open with a huge size") << QByteArray("open 0 100000 10 http://a/");
    // Only web addresses are taken: the file and javascript schemes below are refused even though
    // they parse as addresses.
    QTest::newRow("a local file") << QByteArray("open 0 10 10 file:///etc/passwd");
    QTest::newRow("a script address") << QByteArray("open 0 10 10 javascript:alert(1)");
    QTest::newRow("not an address") << QByteArray("open 0 10 10 %%%");
    // Fields are separated by exactly one blank; a doubled blank leaves an empty field, and the
    // line is refused.
    QTest::newRow("two blanks") << QByteArray("open  0 10 10 http://a/");
}

void TestWebProtocol::unreadableRequests()
{
    QFETCH(QByteArray, line);
    QVERIFY(!ParseRequest(line));
}

void TestWebProtocol::unreadableReports_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("unknown word") << QByteArray("shown 0");
    QTest::newRow("loaded without view") << QByteArray("loaded");
    QTest::newRow("loaded with more") << QByteArray("loaded 0 200");
    QTest::newRow("view past the last") << QByteArray("failed 64");
    QTest::newRow("window without id") << QByteArray("window 0");
    // Zero is not a window id a report may carry.
    QTest::newRow("window id zero") << QByteArray("window 0 0");
    // Ids are read in decimal only, so 0x1f is refused and not read as hexadecimal.
    QTest::newRow("window id not a number") << QByteArray("window 0 0x1f");
    // A number too large for 64 bits is refused rather than wrapped.
    QTest::newRow("window id too large") << QByteArray("window 0 99999999999999999999999");
    // Three bytes that are not text, and none of them forms a known word.
    QTest::newRow("binary") << QByteArray("\x01\x02\xff", 3);
}

void TestWebProtocol::unreadableReports()
{
    QFETCH(QByteArray, line);
    QVERIFY(!ParseReport(line));
}

void TestWebProtocol::linesArriveInPieces()
{
    LineReader reader;
    // One complete line, then the start of another: only the first line is ready.
    reader.append("loaded 1\nwin");
    QCOMPARE(reader.next().value_or("none"), QByteArray("loaded 1"));
    QVERIFY(!reader.next());
    // The \r before \n is dropped, and the extra \n yields an empty line, which next returns as an
    // empty array, unlike "no line".
    reader.append("dow 0 5\r\n\n");
    QCOMPARE(reader.next().value_or("none"), QByteArray("window 0 5"));
    QCOMPARE(reader.next().value_or("none"), QByteArray());
    QVERIFY(!reader.next());
    QVERIFY(!reader.isBroken());
}

void TestWebProtocol::endlessLineBreaksTheStream()
{
    LineReader reader;
    // Exactly kMaxLineLength bytes with no newline are still allowed, and the reader waits for
    // more.
    reader.append(QByteArray(kMaxLineLength, 'w'));
    QVERIFY(!reader.next());
    QVERIFY(!reader.isBroken());
    // Two more bytes pass the limit, so the reader marks itself broken.
    reader.append("ww");
    QVERIFY(!reader.next());
    QVERIFY(reader.isBroken());
    // Nothing is read from a broken stream, even a good line that follows.
    reader.append("\nloaded 0\n");
    QVERIFY(!reader.next());
}

QTEST_APPLESS_MAIN(TestWebProtocol)
#include "tst_webprotocol.moc"
