#include "platform/http.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

#include <algorithm>

namespace platform {

namespace {
// What Qt may hold of an answer that the fetch has not read yet; the rest waits in the
// socket until the fetch has room for it, or is never read when the fetch stops early.
constexpr qint64 kReadBufferSize = 64 * 1024;

int httpStatus(const QNetworkReply *reply)
{
    return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

bool isSuccess(int status) { return status >= 200 && status < 300; }

int &fetchTimeLimit()
{
    static int milliseconds = 3000;
    return milliseconds;
}
} // namespace

int FetchTimeLimit()
{
    return fetchTimeLimit();
}

void SetFetchTimeLimit(int milliseconds)
{
    fetchTimeLimit() = milliseconds;
}

QByteArray FetchUrl(const QString &url, qint64 enough)
{
    const QUrl address(url);
    if (!address.isValid() || (address.scheme() != u"http" && address.scheme() != u"https"))
        return {};
    enough = std::clamp(enough, qint64(1), kFetchBodyCap);

    QNetworkAccessManager manager;
    QNetworkRequest request(address);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply *reply = manager.get(request);
    // Without a bound Qt reads the socket as fast as it fills, whatever we keep.
    reply->setReadBufferSize(kReadBufferSize);

    // The caller waits for the answer (it runs inside the window's creation handler),
    // so the wait keeps the user's input for later while the transfer goes on.
    QEventLoop loop;
    QByteArray body;
    bool settled = false; // enough has arrived, or the answer cannot succeed any more
    const auto settle = [&](bool keepBody) {
        if (!keepBody)
            body.clear();
        settled = true;
        loop.quit();
    };
    const auto keep = [&] {
        while (body.size() < enough && reply->bytesAvailable() > 0)
            body += reply->read(enough - body.size());
    };
    // Qt follows redirects itself and hands on only the final answer's body, but every
    // answer's headers: a 3xx may be on its way elsewhere, a 4xx or 5xx is final.
    QObject::connect(reply, &QNetworkReply::metaDataChanged, &loop, [&] {
        if (httpStatus(reply) >= 400)
            settle(false);
    });
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, [&] {
        if (!isSuccess(httpStatus(reply))) {
            settle(false);
            return;
        }
        keep();
        if (body.size() >= enough)
            settle(true);
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer timeLimit;
    timeLimit.setSingleShot(true);
    QObject::connect(&timeLimit, &QTimer::timeout, &loop, &QEventLoop::quit);
    timeLimit.start(FetchTimeLimit());
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);

    if (!settled) {
        if (reply->isFinished() && reply->error() == QNetworkReply::NoError && isSuccess(httpStatus(reply)))
            keep();
        else
            body.clear();
    }
    reply->disconnect(&loop);
    if (!reply->isFinished())
        reply->abort();
    delete reply;
    return body;
}

} // namespace platform
