/*
 * Writes and reads the helper protocol's one-line messages. Both parsers share splitMessage for
 * the name and view number, and they return nothing on any fault, so a line is used whole or not
 * at all. LineReader sits before them, cutting incoming bytes into lines and refusing the stream
 * for good once a line runs too long.
 */
#include "webprotocol.h"

#include <QList>

namespace webprotocol {

namespace {

// Accepts 0 to kMaxViews - 1, so "63" is read and "64", "-1" or "x" are not.
std::optional<int> viewNumber(const QByteArray &word)
{
    bool ok = false;
    const int view = word.toInt(&ok);
    if (!ok || view < 0 || view >= kMaxViews)
        return std::nullopt;
    return view;
}

// A size a banner view may have: positive and no larger than any screen.
std::optional<int> extent(const QByteArray &word)
{
    bool ok = false;
    const int value = word.toInt(&ok);
    if (!ok || value <= 0 || value > 16384)
        return std::nullopt;
    return value;
}

} // namespace

QByteArray FormatRequest(const Request &request)
{
    const QByteArray view = QByteArray::number(request.view);
    switch (request.kind) {
    case Request::Kind::Open:
        return "open " + view + ' ' + QByteArray::number(request.size.width()) + ' '
            + QByteArray::number(request.size.height()) + ' ' + request.url.toEncoded() + '\n';
    case Request::Kind::Show:
        return "show " + view + '\n';
    }
    // Reached only for a kind value outside the enum.
    return {};
}

QByteArray FormatReport(const Report &report)
{
    const QByteArray view = QByteArray::number(report.view);
    switch (report.kind) {
    case Report::Kind::Window:
        return "window " + view + ' ' + QByteArray::number(report.windowId) + '\n';
    case Report::Kind::Loaded:
        return "loaded " + view + '\n';
    case Report::Kind::Failed:
        return "failed " + view + '\n';
    }
    return {};
}

namespace {

// A message's words: its name, the view it is about, and what follows.
struct Words {
    QByteArray name;
    int view = 0;
    QList<QByteArray> rest;
};

std::optional<Words> splitMessage(const QByteArray &line)
{
    // Words are cut at single spaces, so two spaces in a row, or a trailing space, leave an empty
    // word that fails the view check or the word count.
    QList<QByteArray> words = line.split(' ');
    if (words.size() < 2)
        return std::nullopt;
    const auto view = viewNumber(words.at(1));
    if (!view)
        return std::nullopt;
    // takeFirst moves the name out and removeFirst then drops the view word, leaving rest; "open 2
    // 300 60 url" gives a rest of three words.
    Words message{words.takeFirst(), *view, {}};
    words.removeFirst();
    message.rest = words;
    return message;
}

} // namespace

std::optional<Request> ParseRequest(const QByteArray &line)
{
    const auto words = splitMessage(line);
    // A show takes no further word, so "show 3 x" is refused.
    if (words && words->name == "show" && words->rest.isEmpty())
        return Request{Request::Kind::Show, words->view, {}, {}};
    if (!words || words->name != "open" || words->rest.size() != 3)
        return std::nullopt;
    const auto width = extent(words->rest.at(0));
    const auto height = extent(words->rest.at(1));
    // Only web pages: the helper must never be talked into opening a local file.
    const QUrl url = QUrl::fromEncoded(words->rest.at(2), QUrl::StrictMode);
    if (!width || !height || !url.isValid() || (url.scheme() != u"http" && url.scheme() != u"https"))
        return std::nullopt;
    return Request{Request::Kind::Open, words->view, QSize(*width, *height), url};
}

std::optional<Report> ParseReport(const QByteArray &line)
{
    const auto words = splitMessage(line);
    if (words && words->rest.isEmpty() && words->name == "loaded")
        return Report{Report::Kind::Loaded, words->view, 0};
    if (words && words->rest.isEmpty() && words->name == "failed")
        return Report{Report::Kind::Failed, words->view, 0};
    if (!words || words->name != "window" || words->rest.size() != 1)
        return std::nullopt;
    bool ok = false;
    const quint64 windowId = words->rest.at(0).toULongLong(&ok);
    // A zero id is refused, so a Window report that was read always carries a nonzero id.
    if (!ok || windowId == 0)
        return std::nullopt;
    return Report{Report::Kind::Window, words->view, windowId};
}

void LineReader::append(const QByteArray &bytes)
{
    // Once broken, further bytes are dropped.
    if (m_broken)
        return;
    m_buffer += bytes;
}

std::optional<QByteArray> LineReader::next()
{
    if (m_broken)
        return std::nullopt;
    const qsizetype end = m_buffer.indexOf('\n');
    if (end < 0) {
        // No line end yet: more than kMaxLineLength bytes already waiting means the line is too
        // long.
        if (m_buffer.size() > kMaxLineLength) {
            m_broken = true;
            m_buffer.clear();
        }
        return std::nullopt;
    }
    // A line of exactly kMaxLineLength bytes (end 4096) is still read; one byte more breaks the
    // stream.
    if (end > kMaxLineLength) {
        m_broken = true;
        m_buffer.clear();
        return std::nullopt;
    }
    QByteArray line = m_buffer.left(end);
    m_buffer.remove(0, end + 1);
    // A line ended by "\r\n" loses its '\r' too.
    if (line.endsWith('\r'))
        line.chop(1);
    return line;
}

} // namespace webprotocol
