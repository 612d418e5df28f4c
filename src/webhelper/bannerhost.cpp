#include "bannerhost.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

BannerHost::BannerHost()
{
    // Never block on the viewer: a request is read as far as it has arrived.
    ::fcntl(STDIN_FILENO, F_SETFL, ::fcntl(STDIN_FILENO, F_GETFL) | O_NONBLOCK);
    m_input = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, this);
    connect(m_input, &QSocketNotifier::activated, this, &BannerHost::readRequests);
}

BannerHost::~BannerHost()
{
    for (auto &[number, view] : m_views)
        delete view;
}

void BannerHost::readRequests()
{
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (got > 0) {
            m_reader.append(QByteArray(buffer, int(got)));
            continue;
        }
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            break;
        // End of input or a broken pipe: the viewer has gone, and so do we.
        m_input->setEnabled(false);
        QCoreApplication::quit();
        return;
    }
    while (const auto line = m_reader.next()) {
        if (const auto request = webprotocol::ParseRequest(*line))
            handle(*request);
    }
    if (m_reader.isBroken()) {
        m_input->setEnabled(false);
        QCoreApplication::quit();
    }
}

void BannerHost::handle(const webprotocol::Request &request)
{
    switch (request.kind) {
    case webprotocol::Request::Kind::Open:
        open(request.view, request.size, request.url);
        break;
    case webprotocol::Request::Kind::Show:
        if (const auto it = m_views.find(request.view); it != m_views.end())
            it->second->show();
        break;
    }
}

void BannerHost::open(int number, const QSize &size, const QUrl &url)
{
    if (m_views.count(number) != 0)
        return;
    // Never managed by a window manager: the viewer puts it inside its own window, and
    // until then it must not appear anywhere on its own.
    auto *view = new QWebEngineView;
    view->setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint);
    view->resize(size);
    view->setCursor(Qt::PointingHandCursor);
    m_views.emplace(number, view);

    // The first answer for the start page decides; later navigation is the page's own.
    auto reported = std::make_shared<bool>(false);
    connect(view->page(), &QWebEnginePage::loadingChanged, this,
            [this, number, reported](const QWebEngineLoadingInfo &info) {
                if (*reported)
                    return;
                if (info.status() == QWebEngineLoadingInfo::LoadSucceededStatus) {
                    *reported = true;
                    // Only now: the engine replaces a view's native window when it first
                    // attaches its page surface, and an id taken earlier names a window
                    // that is gone by the time the viewer embeds it.
                    report({webprotocol::Report::Kind::Window, number, quint64(m_views.at(number)->winId())});
                    report({webprotocol::Report::Kind::Loaded, number, 0});
                } else if (info.status() == QWebEngineLoadingInfo::LoadFailedStatus) {
                    *reported = true;
                    report({webprotocol::Report::Kind::Failed, number, 0});
                }
            });
    view->load(url);
}

void BannerHost::report(const webprotocol::Report &report)
{
    const QByteArray line = webprotocol::FormatReport(report);
    // The viewer reads whole lines; a pipe it has closed ends this process anyway.
    if (std::fwrite(line.constData(), 1, size_t(line.size()), stdout) != size_t(line.size()) || std::fflush(stdout) != 0)
        QCoreApplication::quit();
}
