#pragma once
// What the viewer and its web helper process say to each other, one line per message
// over the helper's standard input and output. The helper holds the web views; the
// viewer embeds their native windows.
//
//   viewer -> helper   "open <view> <width> <height> <url>"   create a view, load url
//                      "show <view>"                          map the view's window
//   helper -> viewer   "window <view> <native id>"            the view's window, to embed
//                      "loaded <view>"                        its page arrived with 2xx
//                      "failed <view>"                        its page did not
//
// The helper sends "window" just before "loaded"; a view whose page failed has none.
//
// Views are numbered by the viewer from 0. Either side ignores a line it cannot read.
#include <QByteArray>
#include <QSize>
#include <QUrl>
#include <optional>

namespace webprotocol {

// A view number that a peer may use; anything else is not read.
constexpr int kMaxViews = 64;
// Longer lines are not read, so that a peer that never ends a line cannot make the
// other side hold an endless buffer.
constexpr int kMaxLineLength = 4096;

struct Request {
    enum class Kind { Open, Show };
    Kind kind = Kind::Open;
    int view = 0;
    QSize size;  // Open
    QUrl url;    // Open
};

struct Report {
    enum class Kind { Window, Loaded, Failed };
    Kind kind = Kind::Window;
    int view = 0;
    quint64 windowId = 0; // Window
};

QByteArray FormatRequest(const Request &request);
QByteArray FormatReport(const Report &report);
std::optional<Request> ParseRequest(const QByteArray &line);
std::optional<Report> ParseReport(const QByteArray &line);

// Cuts a stream of bytes into lines. A line that grows past kMaxLineLength marks the
// stream as broken: the peer is not speaking this protocol.
class LineReader
{
public:
    void append(const QByteArray &bytes);
    // The next whole line without its line end, or nothing while none is complete.
    std::optional<QByteArray> next();
    bool isBroken() const { return m_broken; }

private:
    QByteArray m_buffer;
    bool m_broken = false;
};

} // namespace webprotocol
