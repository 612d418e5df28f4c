#pragma once
// Holds the banners' web views for the viewer that started this process: creates a
// view per "open" request on standard input, reports its native window and whether
// its page arrived on standard output, shows it once the viewer has embedded it, and
// ends the process when standard input closes (the viewer has gone).
#include "webprotocol/webprotocol.h"

#include <QObject>
#include <map>

class QSocketNotifier;
class QWebEngineView;

class BannerHost : public QObject
{
    Q_OBJECT
public:
    BannerHost();
    ~BannerHost() override;

private:
    void readRequests();
    void handle(const webprotocol::Request &request);
    void open(int view, const QSize &size, const QUrl &url);
    void report(const webprotocol::Report &report);

    QSocketNotifier *m_input = nullptr;
    webprotocol::LineReader m_reader;
    std::map<int, QWebEngineView *> m_views;
};
