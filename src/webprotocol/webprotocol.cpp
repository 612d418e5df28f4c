#include "webprotocol.h"

#include <QList>

namespace webprotocol {

namespace {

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

std::optional<Request> ParseRequest(const QByteArray &line)
{
    const QList<QByteArray> words = line.split(' ');
    if (words.size() < 2)
        return std::nullopt;
    const auto view = viewNumber(words.at(1));
    if (!view)
        return std::nullopt;
    Request request;
    request.view = *view;
    if (words.at(0) == "show" && words.size() == 2) {
        request.kind = Request::Kind::Show;
        return request;
    }
    if (words.at(0) != "open" || words.size() != 5)
        return std::nullopt;
    const auto width = extent(words.at(2));
    const auto height = extent(words.at(3));
    // Only web pages: the helper must never be talked into opening a local file.
    const QUrl url = QUrl::fromEncoded(words.at(4), QUrl::StrictMode);
    if (!width || !height || !url.isValid() || (url.scheme() != u"http" && url.scheme() != u"https"))
        return std::nullopt;
    request.kind = Request::Kind::Open;
    request.size = QSize(*width, *height);
    request.url = url;
    return request;
}

std::optional<Report> ParseReport(const QByteArray &line)
{
    const QList<QByteArray> words = line.split(' ');
    if (words.size() < 2)
        return std::nullopt;
    const auto view = viewNumber(words.at(1));
    if (!view)
        return std::nullopt;
    Report report;
    report.view = *view;
    if (words.at(0) == "loaded" && words.size() == 2) {
        report.kind = Report::Kind::Loaded;
        return report;
    }
    if (words.at(0) == "failed" && words.size() == 2) {
        report.kind = Report::Kind::Failed;
        return report;
    }
    if (words.at(0) != "window" || words.size() != 3)
        return std::nullopt;
    bool ok = false;
    report.windowId = words.at(2).toULongLong(&ok);
    if (!ok || report.windowId == 0)
        return std::nullopt;
    report.kind = Report::Kind::Window;
    return report;
}

void LineReader::append(const QByteArray &bytes)
{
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
        if (m_buffer.size() > kMaxLineLength) {
            m_broken = true;
            m_buffer.clear();
        }
        return std::nullopt;
    }
    if (end > kMaxLineLength) {
        m_broken = true;
        m_buffer.clear();
        return std::nullopt;
    }
    QByteArray line = m_buffer.left(end);
    m_buffer.remove(0, end + 1);
    if (line.endsWith('\r'))
        line.chop(1);
    return line;
}

} // namespace webprotocol
